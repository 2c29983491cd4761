/*
 * Keeps the two choices that narrow a void report and tests rows against them. A choice is stored
 * as text and followed by refilter(), where a derived report can ask chosen() about each of its
 * rows.
 */
#include "restaurant/views/reports/RestaurantVoidReportScreenModel.h"

#include "restaurant/views/reports/RestaurantAuditReportRows.h"

using namespace quenmora::reports;

RestaurantVoidReportScreenModel::RestaurantVoidReportScreenModel(const quenmora::views::Domains &domains,
                                                                 const Settings &settings, const QString &allReasons,
                                                                 const QString &allStaff, QObject *parent)
    : RestaurantReportScreenModel(domains, settings, parent),
      m_allReasons(allReasons),
      m_allStaff(allStaff),
      m_reason(allReasons),
      m_staff(allStaff)
{
}

int RestaurantVoidReportScreenModel::reasonIndex() const
{
    return shownOption(m_reasonOptions, m_reason);
}

int RestaurantVoidReportScreenModel::staffIndex() const
{
    return shownOption(m_staffOptions, m_staff);
}

void RestaurantVoidReportScreenModel::chooseReason(const QString &reason)
{
    if (reason.isNull())
        return;
    m_reason = reason;
    refilter();
}

void RestaurantVoidReportScreenModel::chooseStaff(const QString &staff)
{
    if (staff.isNull())
        return;
    m_staff = staff;
    refilter();
}

// Leaves m_reason and m_staff alone, so a choice outlives a reload whose rows no longer offer it.
// It neither refilters nor signals; that is up to the caller.
void RestaurantVoidReportScreenModel::setChoices(const QStringList &reasons, const QStringList &staff)
{
    m_reasonOptions = filterOptions(m_allReasons, reasons);
    m_staffOptions = filterOptions(m_allStaff, staff);
}

// A filter still on its "all" text passes every row; otherwise the texts must be equal, case
// included.
bool RestaurantVoidReportScreenModel::chosen(const QString &reason, const QString &staff) const
{
    return (m_reason == m_allReasons || reason == m_reason) && (m_staff == m_allStaff || staff == m_staff);
}
