/*
 * Decides which orders the register lists, in what order, and how a card words them. Listing takes
 * two steps: indexOrders sorts row numbers newest first and prepares lowered search texts, then
 * visibleOrders walks that index and keeps the rows that pass the filter. A caller can keep the
 * index while the filter changes and build it anew when the orders change. The results are
 * positions in the caller's list, not copies of orders. The remaining functions turn one order, a
 * count or a width into text, colours or a layout choice.
 */
#include "restaurant/views/orders/OrdersRegisterRules.h"

#include "restaurant/core/DateText.h"
#include "restaurant/controllers/orders/OrderLocalCopy.h"
#include "restaurant/controllers/orders/OrderStatusWords.h"
#include "restaurant/controllers/orders/OrderTypeLabel.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantOrder.h"

#include <QtCore/QLocale>

#include <algorithm>
#include <numeric>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

namespace quenmora::register_view {

namespace {

// Each test rejects on behalf of one filter key, so "all" and any unknown key let everything
// through. "unpaid" and "completed" go by settlement and not by status: a served order not yet
// settled passes both "unpaid" and "served".
bool passesStatus(const RestaurantOrder &order, const QString &s)
{
    if (s == QLatin1String("unpaid") && controller::isSettledOrder(order))
        return false;
    if (s == QLatin1String("completed") && !controller::isSettledOrder(order))
        return false;
    if (s == QLatin1String("inKitchen") && order.status != OrderStatus::inKitchen)
        return false;
    if (s == QLatin1String("ready") && order.status != OrderStatus::ready)
        return false;
    if (s == QLatin1String("served") && order.status != OrderStatus::served)
        return false;
    return true;
}

std::array<QString, 3> registerSearchTexts(const RestaurantOrder &order)
{
    // A missing table becomes an empty text, which no non-empty search can match.
    return {order.orderNumber.toLower(), order.customerName.toLower(), order.tableCode.value_or(QString()).toLower()};
}

bool holdsKey(const std::array<QString, 3> &texts, const QString &key)
{
    return std::any_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return t.contains(key); });
}

}  // namespace

bool passesFilter(const RestaurantOrder &order, const RegisterFilter &filter)
{
    if (!passesStatus(order, filter.status))
        return false;
    // An empty search returns before any search text is built.
    return filter.search.isEmpty() || holdsKey(registerSearchTexts(order), filter.search.toLower());
}

QList<int> visibleOrders(const QList<RestaurantOrder> &orders, const RegisterFilter &filter)
{
    // Builds a fresh index for this one call; use the overload with an index when filtering the
    // same orders repeatedly.
    return visibleOrders(orders, indexOrders(orders), filter);
}

RegisterIndex indexOrders(const QList<RestaurantOrder> &orders)
{
    RegisterIndex index;
    index.newestFirst.resize(orders.size());
    // Fills in 0, 1, 2 and so on; the sort then moves these row numbers while the orders stay in
    // place.
    std::iota(index.newestFirst.begin(), index.newestFirst.end(), 0);
    // Orders of one time by their server id, the higher first: any list of the same orders gives
    // the same cards in the same places. Ids that are not server ids keep the list's order, after.
    QList<qint64> serverIds(orders.size(), 0);
    QList<qint64> times(orders.size(), 0);
    index.searchTexts.reserve(orders.size());
    for (qsizetype i = 0; i < orders.size(); ++i) {
        serverIds[i] = controller::serverId(orders.at(i).id).value_or(0);
        // Times are converted once per order, so the sort mostly compares plain numbers and not
        // date-times.
        times[i] = orders.at(i).createdAt.toMSecsSinceEpoch();
        index.searchTexts.append(registerSearchTexts(orders.at(i)));
    }
    // With ids 7 and 9 at the same time, 9 comes first; a later time comes first whatever the ids.
    // Rows equal in both keep their list order, which is why the sort must be stable.
    std::stable_sort(index.newestFirst.begin(), index.newestFirst.end(), [&](int a, int b) {
        const QDateTime &ta = orders.at(a).createdAt;
        const QDateTime &tb = orders.at(b).createdAt;
        // Invalid times compare as the date-time class compares them.
        if (ta.isValid() && tb.isValid() ? times.at(a) != times.at(b) : ta != tb)
            return ta.isValid() && tb.isValid() ? times.at(a) > times.at(b) : ta > tb;
        return serverIds.at(a) > serverIds.at(b);
    });
    return index;
}

QList<int> visibleOrders(const QList<RestaurantOrder> &orders, const RegisterIndex &index, const RegisterFilter &filter)
{
    // The index's order narrowed: the same as ordering the orders that pass, as the order is stable.
    const QString key = filter.search.toLower();
    QList<int> rows;
    // The index must come from this same list: its row numbers are used on the orders and on the
    // search texts, which are both in list order. After a change to the list, an old index could
    // point at the wrong order or past the end.
    for (const int i : index.newestFirst) {
        if (passesStatus(orders.at(i), filter.status) && (key.isEmpty() || holdsKey(index.searchTexts.at(i), key)))
            rows.append(i);
    }
    return rows;
}

StatusBadge statusBadge(const RestaurantOrder &order)
{
    // The label is worked out from the whole order, while icon and colours below follow the status
    // alone.
    const QString label = controller::orderStatusLabel(order);
    switch (order.status) {
    case OrderStatus::inKitchen:
        return {label, QStringLiteral("clock"), QColor(theme::amber600), QColor(theme::amber50)};
    case OrderStatus::ready:
        return {label, QStringLiteral("bell"), QColor(theme::amber600), QColor(theme::amber50)};
    case OrderStatus::served:
        return {label, QStringLiteral("doubleTick"), QColor(theme::teal600), QColor(theme::teal50)};
    case OrderStatus::completed:
        return {label, QStringLiteral("tickCircle"), QColor(theme::green700), QColor(theme::emerald50)};
    case OrderStatus::cancelled:
        return {label, QStringLiteral("cancelCircle"), QColor(theme::danger), QColor(theme::red50)};
    // Shares the neutral look below with any value outside the listed statuses.
    case OrderStatus::draft:
        break;
    }
    return {label, QStringLiteral("draft"), QColor(theme::textSecondary), QColor(theme::pageBackground)};
}

QList<FilterEntry> filterEntries()
{
    // The first text is the key that passesStatus tests, the second what the user reads. A key
    // changed here and not there would filter nothing.
    return {{QStringLiteral("all"), QStringLiteral("All Statuses")},
            {QStringLiteral("unpaid"), QStringLiteral("Unpaid")},
            {QStringLiteral("completed"), QStringLiteral("Paid")},
            {QStringLiteral("inKitchen"), QStringLiteral("In Kitchen")},
            {QStringLiteral("ready"), QStringLiteral("Ready")},
            {QStringLiteral("served"), QStringLiteral("Served")}};
}

QString customerText(const RestaurantOrder &order)
{
    return order.customerName.isEmpty() ? QStringLiteral("Walk-in Guest") : order.customerName;
}

QString typeText(const RestaurantOrder &order)
{
    return controller::orderTypeLabel(order.orderType, order.tableCode.value_or(QString()));
}

QString dateTimeText(const RestaurantOrder &order)
{
    return quenmora::dates::text(order.createdAt, quenmora::dates::Style::dayTime);
}

QString countText(const RestaurantOrder &order)
{
    // A stored count below 1 is treated as missing and the order's lines are counted instead,
    // without their quantities: no count and three lines give "3 items".
    const int n = order.itemsCount && *order.itemsCount >= 1 ? *order.itemsCount : int(order.items.size());
    return n == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(n);
}

QString totalText(const RestaurantOrder &order)
{
    return money::plainRupees(order.total, 0);
}

QString paymentChipText(const RestaurantOrder &order)
{
    // Settlement is checked first, so an open order reads "Unpaid" even if it already has a
    // payment method. A settled one with "credit_card" reads "CREDIT CARD".
    if (!controller::isSettledOrder(order))
        return QStringLiteral("Unpaid");
    if (order.paymentMethod.isEmpty())
        return QStringLiteral("PAID");
    return order.paymentMethod.toUpper().replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString kotTagText(const RestaurantOrder &order)
{
    // Trimming is for the blank test only; the numbers are shown exactly as stored.
    if (!order.allKotNumbers || order.allKotNumbers->trimmed().isEmpty())
        return {};
    return QStringLiteral("KOT: ") + *order.allKotNumbers;
}

QString lineChipText(const QString &name, int quantity)
{
    // Two give "Tea x2"; a quantity of 1 or less shows the bare name.
    return quantity > 1 ? name + QStringLiteral(" x") + QString::number(quantity) : name;
}

QString resultPillText(int count)
{
    return count == 1 ? QStringLiteral("1 result") : QStringLiteral("%1 results").arg(count);
}

int gridColumns(double width)
{
    // Widest first, so 1050 gives 3 columns, 1049 gives 2 and 679 gives 1.
    if (width >= 1050)
        return 3;
    if (width >= 680)
        return 2;
    return 1;
}

bool headerInOneRow(double width)
{
    return width >= 780;
}

}  // namespace quenmora::register_view
