#pragma once
// The rules of the areas screen, its area dialogs and an area's table sheet: the search, the
// table counts and labels, which tables belong to an area, the sheet's head line and tiles.
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QList>
#include <QtCore/QString>

class FloorDomain;
struct RestaurantTable;
struct RestaurantArea;

namespace quenmora::areas {

// The search as it is matched: trimmed and lower-cased.
QString searchQuery(const QString &text);
// Positions of the areas whose name contains the query in any case (all for an empty query).
QList<int> matchingAreas(const QList<RestaurantArea> &areas, const QString &query);
// Tables whose area name equals the area's name in any case (not trimmed); the server's count
// when none does.
int areaTableCount(const RestaurantArea &area, const QList<RestaurantTable> &tables);
// "1 Table", else "<n> Tables".
QString tableLabel(int count);
// Empty panel: "No areas found", or "No areas match "<query>"".
QString emptyText(const QString &query);
QString nameError(const QString &name);

// A table is in the area by its area id, else by its area name (trimmed, any case).
bool inArea(const RestaurantTable &table, const RestaurantArea &area);
// The sheet's head: "<n> Tables", " • <a> Available", " • <r> Running" (the last two only
// when at least one).
struct SheetCounts {
    int tables = 0;
    int available = 0;
    int running = 0;
};
SheetCounts sheetCounts(const QList<RestaurantTable> &tables, const QList<int> &rows);
// Sheet columns by its width: 1 below 480, 3 from 640, else 2.
int sheetColumns(double width);
// A tile's status colour (its label: quenmora::tables::statusLabel).
QString tileColor(TableStatus status);
bool hasOpenOrder(const RestaurantTable &table);
// "#<order number>", else "#<order id>".
QString orderText(const RestaurantTable &table);
QString addTableCodeError(const QString &code);

// Only the server's areas have ids the server knows: false, with an error banner, while the
// areas shown are the ones made up from the POS tables.
bool serverAreasLoaded(const FloorDomain &floor);

}  // namespace quenmora::areas
