/*
 * Turns the server's payment JSON into two records: a payment received and a balance still due.
 * Both readers combine a nested "order" object with the record's own keys, and the order of the
 * lookups decides which source wins. When no creation date is read, the clock's current time
 * stands in. The due record's paid state is worked out once, while reading; the later getters use
 * the stored fields, so changing an amount afterwards does not update isPaid.
 */
#include "restaurant/models/RestaurantPayment.h"

#include "restaurant/core/Clock.h"
#include "restaurant/core/IsoDate.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/OrderNumber.h"
#include "restaurant/models/StatusWords.h"

#include <algorithm>

using namespace quenmora::wire;

namespace {

// The display number of the record's order id or own id; "N/A" when it names neither.
QString fallbackOrderNumber(const Json &json)
{
    // "order_id" goes first because "id" names the record itself, not its order. No order number
    // is passed on, so the display text comes from the id alone.
    if (const Json *v = firstPresent(json, {"order_id", "id"}))
        return quenmora::orders::displayOrderNumber(std::nullopt, textForm(*v));
    return QStringLiteral("N/A");
}

QDateTime createdOrNow(const Json &json)
{
    return optDate(json, {"created_at"}).value_or(quenmora::Clock::now());
}

}  // namespace

RestaurantPayment RestaurantPayment::fromJson(const Json &json)
{
    RestaurantPayment p;
    if (const Json *order = object(json, {"order"})) {
        p.orderNumber = text(*order, {"order_number"});
        p.orderId = optInteger(*order, {"id"});
    }
    if (p.orderNumber.isEmpty()) {
        if (const Json *v = present(json, "order_number"))
            p.orderNumber = textForm(*v);
    }
    // Tests for a missing id, not for zero: an id of 0 read from the nested order is kept.
    if (!p.orderId)
        p.orderId = optInteger(json, {"order_id"});
    p.createdAt = createdOrNow(json);
    p.amount = real(json, {"amount"}, 0.0);
    // Last resort, after the nested and the flat "order_number" both gave nothing.
    if (p.orderNumber.isEmpty())
        p.orderNumber = fallbackOrderNumber(json);
    p.paymentMethod = text(json, {"payment_method"}, QStringLiteral("cash"));
    p.transactionId = optText(json, {"transaction_id"});
    return p;
}

RestaurantDuePaymentRecord RestaurantDuePaymentRecord::fromJson(const Json &json)
{
    // Stands in for a missing order or customer so that the lookups below need no null checks. It
    // is static because the references bound to it must stay valid.
    static const Json emptyObject = Json::object();
    RestaurantDuePaymentRecord r;
    const Json *orderPtr = object(json, {"order"});
    const Json &order = orderPtr ? *orderPtr : emptyObject;
    const Json *customerPtr = object(order, {"customer"});
    const Json &customer = customerPtr ? *customerPtr : emptyObject;

    // Read before the total, which falls back on it: with 40 due and an unreadable total,
    // orderTotal becomes 40. With no total key at all it stays 0.
    r.dueAmount = real(json, {"amount"}, 0.0);
    // A total that is given but unreadable stands for the due amount.
    if (const Json *total = firstPresent(order, {"total", "grand_total", "sub_total"}))
        r.orderTotal = realOf(*total).value_or(r.dueAmount);
    r.amountPaid = real(order, {"amount_paid"}, 0.0);
    r.createdAt = createdOrNow(json);

    // An absent name keeps the walk-in default, while a name of only spaces replaces it with empty
    // text.
    if (const Json *name = present(customer, "name"))
        r.customerName = textForm(*name).trimmed();
    r.customerPhone = text(customer, {"phone", "mobile"}).trimmed();

    if (const Json *number = present(order, "order_number"))
        r.orderNumber = textForm(*number);
    else
        r.orderNumber = fallbackOrderNumber(json);
    r.statusText = text(json, {"status"});

    using quenmora::words::Says;
    // One sign of payment is enough. The amounts count only with a total above 0, so 0 paid of 0
    // proves nothing by itself, but a due amount of 0 or less, also when "amount" is missing,
    // marks the record paid.
    r.isPaid = quenmora::words::payment(r.statusText, Says::paid)
        || quenmora::words::order(text(order, {"status"}), Says::paid)
        || flag(order, {"is_paid"}, FlagTrue | FlagOne | FlagOneReal | FlagTextOne)
        || quenmora::words::payment(text(order, {"payment_status"}), Says::paid)
        || (r.amountPaid >= r.orderTotal && r.orderTotal > 0) || r.dueAmount <= 0;

    if (const Json *v = present(json, "restaurant_id"))
        r.restaurantId = textForm(*v);
    else
        r.restaurantId = text(order, {"restaurant_id"});
    r.orderId = text(json, {"order_id"});
    return r;
}

qint64 RestaurantDuePaymentRecord::dueDaysRelative(const QDateTime &now) const
{
    constexpr qint64 msecsPerDay = 86'400'000;
    // Counts full 24-hour spans, not calendar dates: 47 hours give 1.
    return createdAt.msecsTo(now) / msecsPerDay;
}

qint64 RestaurantDuePaymentRecord::dueDaysRelative() const
{
    return dueDaysRelative(quenmora::Clock::now());
}

bool RestaurantDuePaymentRecord::isOverdue(const QDateTime &now) const
{
    return !isPaid && createdAt < now;
}

bool RestaurantDuePaymentRecord::isOverdue() const
{
    return isOverdue(quenmora::Clock::now());
}

double RestaurantDuePaymentRecord::paidPercent() const
{
    // Written as a negation so that a NaN total also returns 0 instead of reaching the division.
    // Paying 30 of 120 gives 0.25, and 150 of 120 is held at 1.
    if (!(orderTotal > 0))
        return 0;
    return std::clamp(amountPaid / orderTotal, 0.0, 1.0);
}
