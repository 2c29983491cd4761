/*
 * Stateless rules for restaurant areas: which areas a search finds, which tables belong to an
 * area, and the labels, colours and error texts shown for them. Search results and sheet counts
 * work on positions in the caller's lists, so a result holds only while that list keeps its order.
 * The two form checks return an empty string for good input. One function also acts on the screen:
 * the check for server areas raises an error banner.
 */
#include "restaurant/views/areas/RestaurantAreasRules.h"

#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/models/OrderNumber.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "ThemeColours.h"

namespace theme = quenmora::theme;

namespace quenmora::areas {

QString searchQuery(const QString &text) { return text.trimmed().toLower(); }

// The query must already have gone through searchQuery: only the names are lower-cased here, so
// "Pat" would not find "Patio" while "pat" does.
QList<int> matchingAreas(const QList<RestaurantArea> &areas, const QString &query)
{
    QList<int> out;
    for (int i = 0; i < areas.size(); ++i) {
        if (query.isEmpty() || areas.at(i).name.toLower().contains(query))
            out.append(i);
    }
    return out;
}

int areaTableCount(const RestaurantArea &area, const QList<RestaurantTable> &tables)
{
    const QString name = area.name.toLower();
    const int n = int(std::count_if(tables.cbegin(), tables.cend(),
                                    [&](const RestaurantTable &t) { return t.areaName.toLower() == name; }));
    return n < 1 ? area.tablesCount : n;
}

QString tableLabel(int count) { return count == 1 ? QStringLiteral("1 Table") : QStringLiteral("%1 Tables").arg(count); }

QString emptyText(const QString &query)
{
    return query.isEmpty() ? QStringLiteral("No areas found") : QStringLiteral("No areas match \"%1\"").arg(query);
}

QString nameError(const QString &name)
{
    return name.trimmed().isEmpty() ? QStringLiteral("Please enter area name") : QString();
}

bool inArea(const RestaurantTable &table, const RestaurantArea &area)
{
    // A different id does not rule the table out; the names are still compared below, so a table
    // with another id but this area's name counts as inside.
    if (table.areaId && !area.id.isEmpty() && table.areaIdText() == area.id)
        return true;
    return table.areaName.trimmed().toLower() == area.name.trimmed().toLower();
}

// The rows must be valid positions in the table list. Reserved tables go into the total only: one
// table of each status gives 4 tables, 1 available and 2 running.
SheetCounts sheetCounts(const QList<RestaurantTable> &tables, const QList<int> &rows)
{
    SheetCounts c;
    for (int i : rows) {
        const TableStatus s = tables.at(i).status;
        ++c.tables;
        if (s == TableStatus::available)
            ++c.available;
        else if (s == TableStatus::occupied || s == TableStatus::billed)
            ++c.running;
    }
    return c;
}

int sheetColumns(double width)
{
    if (width < 480)
        return 1;
    return width >= 640 ? 3 : 2;
}

QString tileColor(TableStatus status)
{
    switch (status) {
    case TableStatus::billed:
        return theme::violet600.name();
    case TableStatus::occupied:
        return theme::selection.name();
    case TableStatus::reserved:
        return theme::rose600.name();
    case TableStatus::available:
        // Available leaves the switch for the colour below it, which also serves as the fallback.
        break;
    }
    return theme::emerald500.name();
}

bool hasOpenOrder(const RestaurantTable &table)
{
    // One sign of an order is enough, so a table with a zero total still has an open order when
    // its number or id is set.
    return table.activeOrderTotal > 0 || table.activeOrderNumber || table.activeOrderId;
}

QString orderText(const RestaurantTable &table)
{
    if (table.activeOrderNumber)
        return orders::displayOrderNumber(std::nullopt, QString::number(*table.activeOrderNumber));
    return orders::displayOrderNumber(std::nullopt, table.activeOrderId.value_or(QString()));
}

QString addTableCodeError(const QString &code)
{
    return code.trimmed().isEmpty() ? QStringLiteral("Please enter table code (e.g. T1, T2)") : QString();
}

bool serverAreasLoaded(const FloorDomain &floor)
{
    if (floor.areasFromServer())
        return true;
    // Each failing call shows the banner again, so call this on a user's action and not from a
    // binding.
    RestaurantSnackbar::error(QStringLiteral("The areas have not loaded from the server yet; pull down to reload them"));
    return false;
}

}  // namespace quenmora::areas
