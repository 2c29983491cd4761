#pragma once
// The rules of the orders and bills register that need no window: the settled test, the filter
// and search, the order of the cards, the texts of a card, the result pill and the grid.
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <array>
#include <optional>

struct RestaurantOrder;

namespace quenmora::register_view {

// statusFilter: "all", "unpaid", "completed", "inKitchen", "ready" or "served"; search as typed.
struct RegisterFilter {
    QString status = QStringLiteral("all");
    QString search;
};
bool passesFilter(const RestaurantOrder &order, const RegisterFilter &filter);
// Positions of the orders that pass, newest first; orders of one time by server id, the higher
// first, then in the list's order.
QList<int> visibleOrders(const QList<RestaurantOrder> &orders, const RegisterFilter &filter);

// What a search key needs of a list, worked out once per list: every position in the cards'
// order and each order's searched texts (number, customer, table) in lower case.
struct RegisterIndex {
    QList<int> newestFirst;
    QList<std::array<QString, 3>> searchTexts;
};
RegisterIndex indexOrders(const QList<RestaurantOrder> &orders);
// visibleOrders over a list's index.
QList<int> visibleOrders(const QList<RestaurantOrder> &orders, const RegisterIndex &index, const RegisterFilter &filter);

struct StatusBadge {
    QString label;
    QString icon;
    QColor text;
    QColor ground;
};
// The order's stage badge (the label of controller::orderStatusLabel, "Billed" included).
StatusBadge statusBadge(const RestaurantOrder &order);

// The drop-down's entries in order: {value, label}.
struct FilterEntry {
    QString value;
    QString label;
};
QList<FilterEntry> filterEntries();

QString customerText(const RestaurantOrder &order);
// "Dine In • T4", "Dine In", "Takeaway" or "Delivery".
QString typeText(const RestaurantOrder &order);
// "Mar 05, 07:45 PM" in local time.
QString dateTimeText(const RestaurantOrder &order);
// "<n> item" / "<n> items": itemsCount when present and at least 1, else the lines.
QString countText(const RestaurantOrder &order);
// "₹" and the total in whole rupees, no grouping.
QString totalText(const RestaurantOrder &order);
// Settled: the method upper-cased with "_" as spaces, else "PAID"; otherwise "Unpaid".
QString paymentChipText(const RestaurantOrder &order);
// "KOT: <numbers>" when the order has ticket numbers, else empty.
QString kotTagText(const RestaurantOrder &order);
// The line chip: the dish's name, then " x<qty>" above 1.
QString lineChipText(const QString &name, int quantity);
// "1 result", "<n> results".
QString resultPillText(int count);

// Columns for the available width: 3 from 1050, 2 from 680, else 1.
int gridColumns(double width);
// Whether the header stands in one row (780 points and wider).
bool headerInOneRow(double width);

}  // namespace quenmora::register_view
