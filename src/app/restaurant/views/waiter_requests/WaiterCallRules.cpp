/*
 * Works out what a waiter-call board and its order sheet show, as free functions that keep no
 * state between calls. For the board, indexRequests() sorts the calls and lower-cases their
 * searched texts, filteredRequests() narrows that order, and groupByArea() splits the result into
 * sections. What passes between these steps is positions into the caller's list, so that list must
 * stay the same until the positions have been used. The raise-call helpers derive their choices
 * from the tables, and chooseOrderSheet() picks between a bill known by its order id and a summary
 * put together here.
 */
#include "restaurant/views/waiter_requests/WaiterCallRules.h"

#include "restaurant/controllers/cart/BillFigures.h"
#include "restaurant/controllers/orders/OrderStatusWords.h"
#include "restaurant/controllers/orders/OrderTypeLabel.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/OrderNumber.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantWaiterRequest.h"

#include <algorithm>
#include <numeric>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

namespace quenmora::waiter_calls {

namespace {

const QString mainDiningHall = QStringLiteral("Main Dining Hall");

// A whole decimal number of at least 1; anything else (a real, letters, 0) is none.
std::optional<qint64> positiveWhole(const QString &text)
{
    bool ok = false;
    // Base 10 keeps out forms such as "0x10", and a number too large for 64 bits clears ok, so
    // both give none. " 12 " gives 12.
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    return ok && v >= 1 ? std::optional<qint64>(v) : std::nullopt;
}

std::optional<qint64> positiveWhole(const wire::Json &value)
{
    // The number 12 and the string "12" both give 12, while 12.5 is no integer and ends as none.
    if (value.is_number_integer())
        return value.get<qint64>() >= 1 ? std::optional<qint64>(value.get<qint64>()) : std::nullopt;
    if (value.is_string())
        return positiveWhole(QString::fromStdString(value.get<std::string>()));
    return std::nullopt;
}

}  // namespace

QString areaOf(const RestaurantWaiterRequest &request)
{
    // Only a truly empty name is replaced; a name made of spaces stays an area of its own.
    return request.areaName.isEmpty() ? mainDiningHall : request.areaName;
}

namespace {

// The order of the four texts matters: the filter reads the area at position 3. A call without a
// waiter gets an empty text there, which no non-empty search matches.
std::array<QString, 4> callSearchTexts(const RestaurantWaiterRequest &r)
{
    return {r.tableCode.toLower(), r.requestType.toLower(), r.waiterName.value_or(QString()).toLower(),
            areaOf(r).toLower()};
}

// The area's lower-case text stands last in the search texts.
bool passesFilter(const RestaurantWaiterRequest &r, const std::array<QString, 4> &texts, const BoardFilter &filter)
{
    // Any status other than these two words lets open and resolved calls through, which is how
    // "all" works.
    if (filter.status == QLatin1String("pending") && r.isResolved)
        return false;
    if (filter.status == QLatin1String("resolved") && !r.isResolved)
        return false;
    // The word "all" is matched in this exact case; any other text is taken as an area name.
    if (filter.zone != QLatin1String("all") && texts[3] != filter.zone.toLower())
        return false;
    if (filter.search.isEmpty())
        return true;
    // One text containing the search is enough: "bil" finds a call of type "Bill Generation".
    // Calls with no area name are found by "main", as their text holds the default area.
    const QString q = filter.search.toLower();
    return std::any_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return t.contains(q); });
}

}  // namespace

bool passesFilter(const RestaurantWaiterRequest &r, const BoardFilter &filter)
{
    return passesFilter(r, callSearchTexts(r), filter);
}

QList<int> filteredRequests(const QList<RestaurantWaiterRequest> &requests, const BoardFilter &filter)
{
    // The index built here is dropped after one use; to filter the same list repeatedly, keep an
    // index and call the other overload.
    return filteredRequests(requests, indexRequests(requests), filter);
}

BoardIndex indexRequests(const QList<RestaurantWaiterRequest> &requests)
{
    BoardIndex index;
    index.order.resize(requests.size());
    // Positions 0 to n-1 are sorted in place of the calls, so the list itself is left as it is.
    std::iota(index.order.begin(), index.order.end(), 0);
    // With call 0 resolved at 10:05, call 1 open at 10:00 and call 2 open at 10:03, the order
    // becomes 2, 1, 0. Calls equal in state and time compare false both ways, as the sort
    // requires, and keep their order in the list.
    std::stable_sort(index.order.begin(), index.order.end(), [&](int a, int b) {
        const RestaurantWaiterRequest &x = requests.at(a);
        const RestaurantWaiterRequest &y = requests.at(b);
        if (x.isResolved != y.isResolved)
            return !x.isResolved;
        return x.requestedAt > y.requestedAt;
    });
    index.searchTexts.reserve(requests.size());
    // These texts follow the list's order and not the sorted one, so one position reads both a
    // call and its texts.
    for (const RestaurantWaiterRequest &r : requests)
        index.searchTexts.append(callSearchTexts(r));
    return index;
}

QList<int> filteredRequests(const QList<RestaurantWaiterRequest> &requests, const BoardIndex &index,
                            const BoardFilter &filter)
{
    // The index's order narrowed: the same as ordering the calls that pass, as the order is stable.
    QList<int> rows;
    // The index must come from this very list: after a call is added, removed or moved, positions
    // would pair a call with another's texts or run past the end.
    for (const int i : index.order) {
        if (passesFilter(requests.at(i), index.searchTexts.at(i), filter))
            rows.append(i);
    }
    return rows;
}

QList<AreaGroup> groupByArea(const QList<RestaurantWaiterRequest> &requests, const QList<int> &filtered)
{
    QList<AreaGroup> groups;
    for (int at : filtered) {
        const QString area = areaOf(requests.at(at));
        // Names are compared in their exact case, unlike in the zone filter. For filtered
        // positions 2, 0, 1 with areas Patio, Hall, Patio, the groups are Patio {2, 1} and Hall
        // {0}.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const AreaGroup &g) { return g.area == area; });
        if (it == groups.end())
            groups.append({area, {at}});
        else
            it->requests.append(at);
    }
    return groups;
}

QStringList zoneNames(const QList<RestaurantWaiterRequest> &requests)
{
    QStringList zones;
    // Runs over the unfiltered calls, resolved ones too, so the names do not change with the
    // filter chosen.
    for (const RestaurantWaiterRequest &r : requests) {
        const QString area = areaOf(r);
        if (!zones.contains(area))
            zones.append(area);
    }
    return zones;
}

int pendingCount(const QList<RestaurantWaiterRequest> &requests)
{
    return int(std::count_if(requests.cbegin(), requests.cend(), [](const RestaurantWaiterRequest &r) { return !r.isResolved; }));
}

QString timeAgoText(const QDateTime &moment, const QDateTime &now)
{
    // A moment later than now gives a negative number and so reads "Just now", which covers clocks
    // that differ slightly.
    const qint64 seconds = moment.secsTo(now);
    if (seconds < 45)
        return QStringLiteral("Just now");
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QStringLiteral("%1 %2 ago").arg(minutes).arg(minutes == 1 ? QStringLiteral("min") : QStringLiteral("mins"));
    // Each division drops the remainder: 119 minutes read "1 hr ago", and 47 hours read "1d ago".
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QStringLiteral("%1 %2 ago").arg(hours).arg(hours == 1 ? QStringLiteral("hr") : QStringLiteral("hrs"));
    return QStringLiteral("%1d ago").arg(hours / 24);
}

TypeLook requestTypeLook(const QString &requestType)
{
    // The first word found wins, so the order of these tests counts: a type naming both water and
    // cleaning gets the water look. Whatever matches no word gets the bell.
    const QString t = requestType.toLower();
    if (t.contains(QLatin1String("water")))
        return {QStringLiteral("water"), QColor(theme::selection)};
    if (t.contains(QLatin1String("bill")))
        return {QStringLiteral("receipt"), QColor(theme::emerald500)};
    if (t.contains(QLatin1String("cutlery")))
        return {QStringLiteral("cutlery"), QColor(theme::amber600)};
    if (t.contains(QLatin1String("clean")))
        return {QStringLiteral("clean"), QColor(theme::teal600)};
    return {QStringLiteral("bell"), QColor(theme::selection)};
}

QString heroBadgeText(int pending)
{
    return pending == 0 ? QStringLiteral("All Clear") : QStringLiteral("%1 Active").arg(pending);
}

QString emptyStateLine(const BoardFilter &filter)
{
    // The default status "pending" counts as a filter here; the second text needs the status "all"
    // and an empty search.
    if (!filter.search.isEmpty() || filter.status != QLatin1String("all"))
        return QStringLiteral("No waiter requests match the current filters");
    return QStringLiteral("All guest table requests have been attended to promptly");
}

QString areaCountText(int count)
{
    return count == 1 ? QStringLiteral("1 Table") : QStringLiteral("%1 Tables").arg(count);
}

int gridColumns(double width)
{
    // The limits are exclusive: a width of exactly 1000 gives 2 columns and exactly 650 gives 1.
    if (width > 1000)
        return 3;
    if (width > 650)
        return 2;
    return 1;
}

BadgeLook availabilityLook(const QString &availability)
{
    // The whole word must match once lower-cased, with no trimming; anything else, an empty text
    // included, takes the last look.
    const QString a = availability.toLower();
    if (a == QLatin1String("available"))
        return {QColor(theme::emerald700), QColor(theme::emerald100)};
    if (a == QLatin1String("reserved"))
        return {QColor(theme::amber700), QColor(theme::amber100)};
    return {QColor(theme::selection), QColor(theme::divider)};
}

bool isReserved(const RestaurantWaiterRequest &request)
{
    return request.tableAvailability.toLower() == QLatin1String("reserved");
}

QColor clockColor(const RestaurantWaiterRequest &request, const QDateTime &now)
{
    if (request.isResolved)
        return QColor(theme::textMuted);
    // Whole minutes are compared: 359 seconds count as 5 and keep the first colour, 360 count as 6
    // and turn amber.
    const qint64 minutes = request.requestedAt.secsTo(now) / 60;
    return minutes <= 5 ? QColor(theme::selection) : QColor(theme::amber600);
}

QString waiterText(const RestaurantWaiterRequest &request)
{
    // A missing name and an empty one are treated alike.
    const QString name = request.waiterName.value_or(QString());
    return name.isEmpty() ? QStringLiteral("Unassigned Staff") : name;
}

QString amountText(const RestaurantWaiterRequest &request)
{
    // The test is whether a total is present, not its value, so an active order with a total of 0
    // still gets a text.
    if (!request.hasActiveOrder || !request.orderTotal)
        return {};
    return money::plainRupees(*request.orderTotal, 0);
}

QList<PollChoice> pollChoices()
{
    return {{5, QStringLiteral("5s")},
            {10, QStringLiteral("10s")},
            {15, QStringLiteral("15s")},
            {30, QStringLiteral("30s")},
            {60, QStringLiteral("1m")}};
}

QStringList raiseCallTables(const QList<PosTable> &posTables)
{
    QStringList codes;
    for (const PosTable &t : posTables) {
        if (!codes.contains(t.tableCode))
            codes.append(t.tableCode);
    }
    return codes;
}

QStringList raiseCallAreas(const QList<PosTable> &posTables)
{
    QStringList areas;
    for (const PosTable &t : posTables) {
        // Blank names are skipped, but the others are kept untrimmed, because raiseCallAreaOf()
        // looks for a table's exact name in this list.
        if (!t.areaName.trimmed().isEmpty() && !areas.contains(t.areaName))
            areas.append(t.areaName);
    }
    // The list is never empty, so position 0, the fallback of raiseCallAreaOf(), always names an
    // area.
    if (areas.isEmpty())
        areas.append(mainDiningHall);
    return areas;
}

int raiseCallAreaOf(const QList<PosTable> &posTables, const QString &tableCode)
{
    const auto table = std::find_if(posTables.cbegin(), posTables.cend(),
                                    [&](const PosTable &t) { return t.tableCode == tableCode; });
    if (table == posTables.cend())
        return 0;
    // A table with a blank area is not in the list, and indexOf() gives -1, which becomes 0. With
    // areas Hall and Patio, a Patio table gives 1.
    return std::max(0, int(raiseCallAreas(posTables).indexOf(table->areaName)));
}

// requestTypeLook() finds its words in these texts, so rewording one can change its icon; "Call
// Waiter" holds none of them and gets the bell.
QStringList raiseCallTypes()
{
    return {QStringLiteral("Water & Glasses"), QStringLiteral("Bill Generation"), QStringLiteral("Extra Cutlery"),
            QStringLiteral("Call Waiter"), QStringLiteral("Clean Table")};
}

OrderSheetChoice chooseOrderSheet(const RestaurantWaiterRequest &request, const QList<RestaurantOrder> &orders)
{
    OrderSheetChoice choice;
    choice.fallbackTable = request.tableCode;
    // The request's own order id comes first and needs no search of the orders. An id that is not
    // a whole number of at least 1 falls through to the search by table.
    if (request.orderId) {
        if (const auto id = positiveWhole(*request.orderId)) {
            choice.billOrderId = id;
            choice.amount = request.orderTotal;
            return choice;
        }
    }
    // Takes the first order in the list with exactly this table code; orders without a code are
    // passed over.
    const auto found = std::find_if(orders.cbegin(), orders.cend(), [&](const RestaurantOrder &o) {
        return o.tableCode && *o.tableCode == request.tableCode;
    });
    if (found != orders.cend()) {
        if (const auto id = positiveWhole(found->id)) {
            choice.billOrderId = id;
            // The total sent with the request wins over the order's: 250 on the request and 240 on
            // the order give 250.
            choice.amount = request.orderTotal ? *request.orderTotal : found->total;
            choice.fallbackOrderNumber = found->orderNumber;
            return choice;
        }
        if (!found->orderNumber.trimmed().isEmpty())
            choice.badges.append(orders::orderReference(found->orderNumber));
        choice.badges.append(controller::orderStatusLabel(*found));
        choice.badges.append(controller::orderTypeLabel(found->orderType));
        for (const RestaurantCartItem &line : found->items) {
            QString variation;
            // The line's note stands in only when no variation was selected.
            if (line.selectedVariation)
                variation = line.selectedVariation->variationName;
            else
                variation = line.note.value_or(QString());
            choice.lines.append({line.menuItem.name, line.quantity, line.totalPriceFor(found->orderType), variation});
        }
    }
    // The table's order's own figures; an order known only by the request's total, else nothing.
    const controller::BillFigures bill = found != orders.cend() ? controller::orderBillFigures(*found)
                                                                : controller::billOfTotal(request.orderTotal.value_or(0.0));
    choice.subtotal = bill.subtotal;
    choice.tax = bill.tax;
    // The request's total takes precedence here too, while subtotal and tax stay those of the
    // bill.
    choice.total = request.orderTotal ? *request.orderTotal : bill.total;
    return choice;
}

QString sheetMoney(double amount)
{
    return money::plainRupees(amount, 2);
}

}  // namespace quenmora::waiter_calls
