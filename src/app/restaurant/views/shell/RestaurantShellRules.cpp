/*
 * Keeps the sidebar's fixed table of entries and decides which entry is lit and which branch row
 * is current. The static functions hold the logic on plain C++ types; the invokable ones wrap them
 * for QML, first turning an optional id that arrives as a QVariant into a std::optional. An entry
 * is known by its position in the table, so the list handed to QML and the index passed back for
 * highlighting must keep the same order.
 */
#include "restaurant/views/shell/RestaurantShellRules.h"

#include "restaurant/views/shell/RestaurantMainRouter.h"

RestaurantShellRules::RestaurantShellRules(QObject *parent) : QObject(parent) {}

const QList<RestaurantShellRules::SidebarEntry> &RestaurantShellRules::sidebarEntries()
{
    // Built once, at the first call, so the returned reference stays valid between calls.
    static const QList<SidebarEntry> entries = {
        {QStringLiteral("Dashboard"), QStringLiteral("house"), 0, 0},
        {QStringLiteral("POS Terminal"), QStringLiteral("shop"), 1, 0},
        {QStringLiteral("Live KOT"), QStringLiteral("pot"), 2, 0},
        {QStringLiteral("Orders & Bills"), QStringLiteral("receipt"), 3, 0},
        {QStringLiteral("Tables & QR"), QStringLiteral("qr"), -1, quenmora::screens::tables},
        {QStringLiteral("Menu Hub"), QStringLiteral("cutlery"), -1, quenmora::screens::menuItems},
        {QStringLiteral("Reservations"), QStringLiteral("calendar"), -1, quenmora::screens::reservations},
        {QStringLiteral("Staff & Roles"), QStringLiteral("people"), -1, quenmora::screens::staff},
        {QStringLiteral("Reports"), QStringLiteral("barChart"), -1, quenmora::screens::salesReport},
        {QStringLiteral("Settings"), QStringLiteral("gear"), 4, 0},
        {QStringLiteral("Branch Management"), QStringLiteral("shop"), -1, quenmora::screens::branchManagement},
    };
    return entries;
}

bool RestaurantShellRules::isHighlighted(int index, int tab, std::optional<int> subViewId)
{
    const auto &entries = sidebarEntries();
    if (index < 0 || index >= entries.size())
        return false;
    const SidebarEntry &e = entries.at(index);
    if (subViewId) {
        // "Reports" opens the sales report and lights under every report.
        if (e.tab < 0 && quenmora::screens::isReport(e.subViewId))
            return quenmora::screens::isReport(*subViewId);
        // Tab entries stay dark while a sub-view is open, whatever tab lies beneath it.
        return e.tab < 0 && e.subViewId == *subViewId;
    }
    if (e.tab < 0)
        return false;
    // Settings takes the tabs above its own too: with tab 6 and no sub-view, index 9 is lit, since
    // 6 >= 4.
    if (e.tab == 4)
        return tab >= 4;
    return tab == e.tab;
}

bool RestaurantShellRules::isCurrentBranch(int branchId, const QString &branchName, std::optional<int> currentBranchId,
                                           const QString &currentBranchName)
{
    if (currentBranchId && *currentBranchId == branchId)
        return true;
    // Also reached when the ids differ: row 7 named " Main " is current when the current branch is
    // 3, named "main".
    return branchName.trimmed().toLower() == currentBranchName.trimmed().toLower();
}

QVariantList RestaurantShellRules::sidebar() const
{
    QVariantList out;
    for (const SidebarEntry &e : sidebarEntries())
        out.append(QVariantMap{{QStringLiteral("label"), e.label},
                               {QStringLiteral("icon"), e.icon},
                               {QStringLiteral("tab"), e.tab},
                               {QStringLiteral("subViewId"), e.subViewId}});
    return out;
}

bool RestaurantShellRules::highlighted(int index, int tab, const QVariant &subViewId) const
{
    return isHighlighted(index, tab, RestaurantMainRouter::subViewFrom(subViewId));
}

bool RestaurantShellRules::branchIsCurrent(int branchId, const QString &branchName, const QVariant &currentBranchId,
                                           const QString &currentBranchName) const
{
    // Here subViewFrom just reads an optional int; the value is a branch id.
    return isCurrentBranch(branchId, branchName, RestaurantMainRouter::subViewFrom(currentBranchId), currentBranchName);
}
