#pragma once
// What the reports of voids (cancelled orders, removed ticket items) share: their rows are
// narrowed by a reason, by the staff member who voided them and by the search text. Each filter
// offers its "all" entry first, then the values of the loaded rows.
#include "restaurant/views/reports/RestaurantReportScreenModel.h"

class RestaurantVoidReportScreenModel : public RestaurantReportScreenModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QStringList reasonOptions READ reasonOptions NOTIFY contentChanged)
    Q_PROPERTY(QStringList staffOptions READ staffOptions NOTIFY contentChanged)
    Q_PROPERTY(int reasonIndex READ reasonIndex NOTIFY contentChanged)
    Q_PROPERTY(int staffIndex READ staffIndex NOTIFY contentChanged)

public:
    // allReasons and allStaff: the first entries of the two filters, chosen at the start.
    RestaurantVoidReportScreenModel(const quenmora::views::Domains &domains, const Settings &settings,
                                    const QString &allReasons, const QString &allStaff, QObject *parent);

    QStringList reasonOptions() const { return m_reasonOptions; }
    QStringList staffOptions() const { return m_staffOptions; }
    int reasonIndex() const;
    int staffIndex() const;

    // A choice in a filter (a null text changes nothing): the rows are filtered again.
    Q_INVOKABLE void chooseReason(const QString &reason);
    Q_INVOKABLE void chooseStaff(const QString &staff);

protected:
    void periodWasChanged() override { refilter(); }
    // The options of the two filters from the reasons and staff names of the loaded rows.
    void setChoices(const QStringList &reasons, const QStringList &staff);
    // Whether a row of this reason, voided by this staff member, passes the two filters.
    bool chosen(const QString &reason, const QString &staff) const;

private:
    const QString m_allReasons;
    const QString m_allStaff;
    QString m_reason;
    QString m_staff;
    QStringList m_reasonOptions;
    QStringList m_staffOptions;
};
