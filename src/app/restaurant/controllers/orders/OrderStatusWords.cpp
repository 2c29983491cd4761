#include "restaurant/controllers/orders/OrderStatusWords.h"

#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"

#include <initializer_list>

namespace quenmora::controller {

namespace {

bool statusWordIs(QStringView word, std::initializer_list<const char *> words)
{
    const QString lower = word.trimmed().toString().toLower();
    for (const char *w : words) {
        if (lower == QLatin1String(w))
            return true;
    }
    return false;
}

}  // namespace

bool isCancelledWord(QStringView word) { return statusWordIs(word, {"cancelled", "canceled"}); }

bool isKitchenWord(QStringView word) { return statusWordIs(word, {"kot", "in_kitchen", "cooking"}); }

bool isFinishedTicketWord(QStringView word) { return statusWordIs(word, {"served", "delivered"}); }

bool isPaidWord(QStringView word) { return statusWordIs(word, {"paid"}); }

bool isDraftWord(QStringView word) { return word.trimmed().isEmpty() || statusWordIs(word, {"draft"}); }

bool isSettledOrder(const RestaurantOrder &order)
{
    return order.isPaid || order.status == OrderStatus::completed;
}

bool isCancelledOrder(const RestaurantOrder &order)
{
    return order.status == OrderStatus::cancelled || isCancelledWord(order.statusText.value_or(QString()));
}

bool isCancelledTicket(const RestaurantKOT &ticket)
{
    return ticket.status == KotStatus::cancelled || isCancelledWord(ticket.statusText);
}

bool isActiveTicket(const RestaurantKOT &ticket)
{
    return ticket.status != KotStatus::served && ticket.status != KotStatus::cancelled
           && !isFinishedTicketWord(ticket.statusText);
}

QStringList orderSteps()
{
    return {QStringLiteral("placed"), QStringLiteral("confirmed"), QStringLiteral("kot")};
}

int orderStepIndex(const QString &status)
{
    return int(orderSteps().indexOf(status));
}

QString orderStepLabel(const QString &status)
{
    if (status == u"placed")
        return QStringLiteral("Order Placed");
    if (status == u"confirmed")
        return QStringLiteral("Order Confirmed");
    if (isKitchenWord(status))
        return QStringLiteral("KOT Sent");
    if (isCancelledWord(status))
        return QStringLiteral("Order Cancelled");
    if (status.trimmed().isEmpty())
        return status;
    return status.left(1).toUpper() + status.mid(1).toLower();
}

QString orderStepIcon(const QString &status)
{
    if (status == u"placed")
        return QStringLiteral("receipt");
    if (status == u"confirmed")
        return QStringLiteral("check");
    if (isKitchenWord(status))
        return QStringLiteral("pot");
    return QStringLiteral("badge");
}

bool isBeforeKitchen(const QString &status)
{
    return status == u"placed" || status == u"confirmed";
}

std::optional<OrderStep> nextOrderStep(const QString &status)
{
    if (status == u"placed")
        return OrderStep{QStringLiteral("confirmed"), QStringLiteral("confirmed"), QStringLiteral("Confirm Order"), false};
    if (status == u"confirmed")
        return OrderStep{QStringLiteral("kot"), QStringLiteral("in_kitchen"), QStringLiteral("Move Order to KOT"), true};
    return std::nullopt;
}

}  // namespace quenmora::controller
