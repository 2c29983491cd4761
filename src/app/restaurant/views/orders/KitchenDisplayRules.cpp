#include "restaurant/views/orders/KitchenDisplayRules.h"

#include "restaurant/core/DateText.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/controllers/orders/OrderStatusWords.h"
#include "restaurant/controllers/orders/OrderTypeLabel.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"

#include <QtCore/QLocale>

#include <algorithm>
#include "ThemeColours.h"

namespace theme = quenmora::theme;

namespace quenmora::kitchen {

namespace {

// Absent, empty and whitespace-only text all count as blank.
bool isBlankText(const std::optional<QString> &text) { return !text || text->trimmed().isEmpty(); }

}  // namespace

int cookedCount(const RestaurantKOT &ticket)
{
    return int(std::count_if(ticket.items.cbegin(), ticket.items.cend(),
                             [](const RestaurantKOTItem &line) { return line.isCooked; }));
}

bool allReady(const RestaurantKOT &ticket)
{
    // Without the first test, a ticket with no lines would pass as ready, since 0 equals 0.
    return !ticket.items.isEmpty() && cookedCount(ticket) == ticket.items.size();
}

QString lineText(const RestaurantKOTItem &line)
{
    return line.variationName ? line.name + QStringLiteral(" - ") + *line.variationName : line.name;
}

bool passesFilter(const RestaurantKOT &ticket, const BoardFilter &filter)
{
    // The search texts are built only when there is something to search for; the overload below
    // does the filtering.
    return passesFilter(ticket, filter.search.isEmpty() ? QStringList() : ticketSearchTexts(ticket), filter);
}

QStringList ticketSearchTexts(const RestaurantKOT &ticket)
{
    // Lowered here because the search compares with a case-sensitive contains against a lowered
    // search text. Both sides must stay lowered.
    QStringList texts{ticket.kotNumber.toLower(), ticket.tableCode.toLower(), ticket.orderNumber.toLower()};
    for (const RestaurantKOTItem &line : ticket.items)
        texts.append(line.name.toLower());
    return texts;
}

bool passesFilter(const RestaurantKOT &ticket, const QStringList &searchTexts, const BoardFilter &filter)
{
    // A chosen stage must match exactly, so picking the cancelled stage is what brings cancelled
    // tickets onto the board. With no stage chosen they are left out.
    if (filter.status) {
        if (ticket.status != *filter.status)
            return false;
    } else if (controller::isCancelledTicket(ticket)) {
        return false;
    }
    if (filter.search.isEmpty())
        return true;
    // A match anywhere in one text is enough: "04" finds table "T-04". The text is not trimmed
    // here, so a stray space would have to match too.
    const QString q = filter.search.toLower();
    return std::any_of(searchTexts.cbegin(), searchTexts.cend(), [&](const QString &text) { return text.contains(q); });
}

QList<StageChip> stageChips(const QList<RestaurantKOT> &tickets)
{
    const auto count = [&](KotStatus s) {
        return int(std::count_if(tickets.cbegin(), tickets.cend(), [s](const RestaurantKOT &t) { return t.status == s; }));
    };
    // Uses the same cancelled test as passesFilter, so this count equals the number of tickets
    // listed under "All Tickets" with an empty search.
    const int all = int(std::count_if(tickets.cbegin(), tickets.cend(),
                                      [](const RestaurantKOT &t) { return !controller::isCancelledTicket(t); }));
    QList<StageChip> chips{
        {QStringLiteral("All Tickets"), std::nullopt, all},
        {QStringLiteral("New Orders"), KotStatus::newKot, count(KotStatus::newKot)},
        {QStringLiteral("Cooking"), KotStatus::preparing, count(KotStatus::preparing)},
        {QStringLiteral("Ready for Pickup"), KotStatus::ready, count(KotStatus::ready)},
        {QStringLiteral("Served"), KotStatus::served, count(KotStatus::served)},
    };
    // The chip goes away with the last cancelled ticket, so a caller that has this stage selected
    // must cope with a list that lacks it.
    if (const int cancelled = count(KotStatus::cancelled); cancelled >= 1)
        chips.append({QStringLiteral("Cancelled"), KotStatus::cancelled, cancelled});
    return chips;
}

int gridColumns(double width)
{
    // Tested from the widest down, so the first match is the largest number of columns that
    // applies.
    if (width >= 1350)
        return 4;
    if (width >= 980)
        return 3;
    if (width >= 640)
        return 2;
    return 1;
}

double cardWidth(double width)
{
    const int columns = gridColumns(width);
    // Gaps lie between cards and not at the edges, so there is one fewer than the columns. At 1000
    // wide: 3 columns, 2 gaps of 14, (1000 - 28) / 3 = 324.
    return (width - 14.0 * (columns - 1)) / columns;
}

QString customerLine(const RestaurantKOT &ticket)
{
    const QString name = ticket.customerName.value_or(QString());
    // The comparison is exact: "guest" in lower case, or a name of spaces, is shown as it stands.
    const bool walkIn = name.isEmpty() || name == QLatin1String("Guest");
    return QStringLiteral("Customer: ") + (walkIn ? QStringLiteral("Walk-in Guest") : name);
}

QString waiterLine(const RestaurantKOT &ticket)
{
    const QString name = ticket.waiterName.value_or(QString());
    return QStringLiteral("Waiter: ") + (name.isEmpty() ? QStringLiteral("Unassigned") : name);
}

QString categoryText(const RestaurantKOT &ticket)
{
    return controller::orderTypeLabel(ticket.orderType, ticket.tableCode);
}

QString orderTimeText(const RestaurantKOT &ticket)
{
    return quenmora::dates::text(ticket.createdAt, quenmora::dates::Style::dayTime);
}

QString clockText(const RestaurantKOT &ticket)
{
    return quenmora::dates::text(ticket.createdAt, quenmora::dates::Style::clock);
}

QString orderNumberText(const RestaurantKOT &ticket, const RestaurantOrder *order)
{
    // The order may be null; then, or when its number is blank, the ticket's own number is used.
    if (order && !order->orderNumber.trimmed().isEmpty())
        return controller::orderReference(order->orderNumber);
    return controller::orderReference(ticket.orderNumber);
}

QString readyPillText(const RestaurantKOT &ticket)
{
    // Counts lines and not quantities: two cooked lines of three give "2/3 Ready", and an empty
    // ticket gives "0/0 Ready".
    return QStringLiteral("%1/%2 Ready").arg(cookedCount(ticket)).arg(ticket.items.size());
}

QString itemsCaption(const RestaurantKOT &ticket)
{
    return QStringLiteral("ITEMS (%1)").arg(ticket.items.size());
}

StageLook stageLook(KotStatus status)
{
    switch (status) {
    case KotStatus::newKot:
        return {QStringLiteral("New Order"), QColor(theme::selection), QColor(theme::pageBackground), QStringLiteral("Start Cooking")};
    case KotStatus::preparing:
        return {QStringLiteral("In Kitchen"), QColor(theme::amber600), QColor(theme::amber50), QStringLiteral("Food is Ready")};
    case KotStatus::ready:
        return {QStringLiteral("Ready"), QColor(theme::emerald600), QColor(theme::emerald50), QStringLiteral("Serve Order")};
    case KotStatus::served:
        return {QStringLiteral("Served"), QColor(theme::teal600), QColor(theme::teal50), QStringLiteral("Completed")};
    // Leaves the switch for the return below, which also gives a value outside the listed stages a
    // look. Having no default lets the compiler warn about a stage added later.
    case KotStatus::cancelled:
        break;
    }
    return {QStringLiteral("Cancelled"), QColor(theme::danger), QColor(theme::red50), QStringLiteral("Ticket Cancelled")};
}

const RestaurantOrder *ticketOrder(const RestaurantKOT &ticket, const QList<RestaurantOrder> &orders,
                                   const QList<RestaurantOrder> &ongoing)
{
    // The ticket's keys are worked out once and compared with the keys of one order after another.
    const controller::OrderKeys keys(ticket);
    const auto matching = [&](const QList<RestaurantOrder> &list) -> const RestaurantOrder * {
        // The loop variable must stay a reference, because its address is returned. The pointer
        // leads into the caller's list and is valid only until that list changes or goes away.
        for (const RestaurantOrder &o : list) {
            if (OrdersDomain::isSameOrder(controller::OrderKeys(o), keys))
                return &o;
        }
        return nullptr;
    };
    const RestaurantOrder *order = matching(orders);
    return order ? order : matching(ongoing);
}

QString displayNumber(const RestaurantKOT &ticket, const QList<RestaurantOrder> &orders,
                      const QList<RestaurantOrder> &ongoing)
{
    if (!isBlankText(ticket.allKotNumbers))
        return ticket.displayKotNumber();
    // Only the first order found is asked. If its joined numbers are blank, the ticket number is
    // shown, even if the same order in the ongoing list has them.
    const RestaurantOrder *order = ticketOrder(ticket, orders, ongoing);
    if (order && !isBlankText(order->allKotNumbers))
        return orders::kotNumberText(order->allKotNumbers->trimmed());
    return ticket.kotNumber;
}

QString printNumber(const RestaurantKOT &ticket)
{
    // The order lists are not consulted, so a ticket without joined numbers of its own can print a
    // different number from the one displayNumber shows.
    return isBlankText(ticket.allKotNumbers) ? ticket.kotNumber : ticket.displayKotNumber();
}

QList<RestaurantCartItem> reprintLines(const RestaurantKOT &ticket, const QList<RestaurantMenuItem> &menu)
{
    QList<RestaurantCartItem> lines;
    for (const RestaurantKOTItem &line : ticket.items) {
        const QString name = line.name.toLower();
        const auto dish = std::find_if(menu.cbegin(), menu.cend(),
                                       [&](const RestaurantMenuItem &m) { return m.name.toLower() == name; });
        // The dish is copied, so the menu stays as it is. A line whose dish was renamed or removed
        // still prints, under its own name and at price 0.
        RestaurantMenuItem item = dish != menu.cend() ? *dish
                                                      : RestaurantMenuItem(line.name, line.name, QStringLiteral("cat_main"),
                                                                           QString(), FoodType::veg, QString(), 0);
        lines.append(RestaurantCartItem(std::move(item), line.quantity, line.note));
    }
    return lines;
}

int reprintGuests(const RestaurantKOT &ticket, const QList<RestaurantOrder> &orders, const QList<RestaurantOrder> &ongoing)
{
    // A count on the ticket wins as it stands, even 0; the order is looked up only when the ticket
    // has none.
    if (ticket.guests)
        return *ticket.guests;
    const RestaurantOrder *order = ticketOrder(ticket, orders, ongoing);
    return order ? order->numberOfPax : 1;
}

RestaurantOrder reprintOrder(const RestaurantKOT &ticket, int guests)
{
    RestaurantOrder order;
    // A ticket without an order id leaves the new order's id as constructed.
    if (ticket.orderId)
        order.id = QString::number(*ticket.orderId);
    order.orderNumber = ticket.orderNumber;
    order.orderType = ticket.orderType;
    // A blank table code is not copied, so the order does not carry a table made of spaces.
    if (!ticket.tableCode.trimmed().isEmpty())
        order.tableCode = ticket.tableCode;
    order.customerName = ticket.customerName.value_or(QString());
    order.createdAt = ticket.createdAt;
    order.waiterName = ticket.waiterName;
    order.numberOfPax = guests;
    return order;
}

}  // namespace quenmora::kitchen
