/*
 * Turns the status words and stages of orders and kitchen tickets into the labels, icons and
 * yes/no answers the rest of the program reads. Words go through the shared matcher in
 * StatusWords.h rather than being compared here, and several tests check both the parsed stage and
 * the raw word, so either one is enough. The stepper functions describe one path, placed to
 * confirmed to kitchen, and nextOrderStep gives the single move out of each of the first two.
 * Nothing here keeps state, so the functions can be called in any order.
 */
#include "restaurant/controllers/orders/OrderStatusWords.h"

#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/StatusWords.h"

namespace quenmora::controller {

using quenmora::words::Says;

bool isDraftWord(QStringView word) { return word.trimmed().isEmpty() || words::order(word, Says::draft); }

QString orderStatusLabel(OrderStatus status)
{
    switch (status) {
    case OrderStatus::inKitchen:
        return QStringLiteral("In Kitchen");
    case OrderStatus::ready:
        return QStringLiteral("Ready");
    case OrderStatus::served:
        return QStringLiteral("Served");
    case OrderStatus::completed:
        return QStringLiteral("Paid");
    case OrderStatus::cancelled:
        return QStringLiteral("Cancelled");
    // Draft leaves the switch for the last return, so a value outside the enum also reads "Draft".
    // There is no default case, which lets a compiler warn when a new stage is added without a
    // label.
    case OrderStatus::draft:
        break;
    }
    return QStringLiteral("Draft");
}

QString orderStatusLabel(const RestaurantOrder &order)
{
    // The order status word wins over the general one. A billed order is held as served plus the
    // word "billed", so the word has to be tested before the stage is turned into "Served".
    const QString word = order.orderStatusText.value_or(order.statusText.value_or(QString()));
    if (order.status == OrderStatus::served && words::order(word, Says::billed))
        return QStringLiteral("Billed");
    return orderStatusLabel(order.status);
}

bool isSettledOrder(const RestaurantOrder &order)
{
    return order.isPaid || order.status == OrderStatus::completed;
}

bool isCancelledOrder(const RestaurantOrder &order)
{
    return order.status == OrderStatus::cancelled || words::order(order.statusText.value_or(QString()), Says::cancelled);
}

bool isCancelledTicket(const RestaurantKOT &ticket)
{
    return ticket.status == KotStatus::cancelled || words::ticket(ticket.statusText, Says::cancelled);
}

bool isActiveTicket(const RestaurantKOT &ticket)
{
    return ticket.status != KotStatus::served && ticket.status != KotStatus::cancelled
           && !words::ticket(ticket.statusText, Says::served);
}

QStringList orderSteps()
{
    return {QStringLiteral("placed"), QStringLiteral("confirmed"), QStringLiteral("kot")};
}

int orderStepIndex(const QString &status)
{
    if (words::order(status, Says::placed))
        return 0;
    if (words::order(status, Says::confirmed))
        return 1;
    // Kitchen words share position 2, the last index of orderSteps(); a word that matches no step,
    // a cancelled one for example, gives -1.
    return words::order(status, Says::kitchen) ? 2 : -1;
}

QString orderStepLabel(const QString &status)
{
    if (words::order(status, Says::placed))
        return QStringLiteral("Order Placed");
    if (words::order(status, Says::confirmed))
        return QStringLiteral("Order Confirmed");
    if (words::order(status, Says::kitchen))
        return QStringLiteral("KOT Sent");
    if (words::order(status, Says::cancelled))
        return QStringLiteral("Order Cancelled");
    if (status.trimmed().isEmpty())
        return status;
    // Reached by words no test above knows: "hELD" becomes "Held".
    return status.left(1).toUpper() + status.mid(1).toLower();
}

QString orderStepIcon(const QString &status)
{
    if (words::order(status, Says::placed))
        return QStringLiteral("receipt");
    if (words::order(status, Says::confirmed))
        return QStringLiteral("check");
    if (words::order(status, Says::kitchen))
        return QStringLiteral("pot");
    return QStringLiteral("badge");
}

bool isBeforeKitchen(const QString &status)
{
    return words::order(status, Says::placed) || words::order(status, Says::confirmed);
}

// next is the stepper's own word and wireWord the one for the server. They agree for "confirmed"
// but differ for the kitchen, "kot" against "in_kitchen", so they cannot be swapped.
std::optional<OrderStep> nextOrderStep(const QString &status)
{
    if (words::order(status, Says::placed))
        return OrderStep{QStringLiteral("confirmed"), QStringLiteral("confirmed"), QStringLiteral("Confirm Order"), false};
    if (words::order(status, Says::confirmed))
        return OrderStep{QStringLiteral("kot"), QStringLiteral("in_kitchen"), QStringLiteral("Move Order to KOT"), true};
    return std::nullopt;
}

}  // namespace quenmora::controller
