// Payment settlement: a server order settled through the POS pay request (the order-status
// request only where the server has no pay route) and closed locally once settled; and the
// local bill of the cart.
#include "restaurant/controllers/orders/OrdersDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/controllers/floor/TableRelease.h"
#include "restaurant/controllers/kitchen/KitchenDomain.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/controllers/orders/OrderLocalCopy.h"
#include "restaurant/controllers/orders/OrderStatusWords.h"
#include "restaurant/controllers/orders/OrderTypeLabel.h"
#include "restaurant/core/Clock.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantOrderSubmission.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/models/StatusWords.h"
#include "restaurant/services/RestaurantApiService.h"

#include <QtCore/QDebug>

#include <cmath>
#include <memory>

using namespace quenmora::controller;
using quenmora::wire::Json;

namespace {

bool isIntegerOne(const Json &reply, std::string_view key)
{
    const Json *v = quenmora::wire::present(reply, key);
    return v && v->is_number_integer() && v->get<qint64>() == 1;
}

// The answer says the order is still not paid: "is_paid" 0 or false, or a "payment_status" that
// names another state (0, "partial", "due", ...). A part payment is answered that way.
bool saysUnpaid(const Json &reply)
{
    const auto isZeroOrFalse = [](const Json &v) {
        if (v.is_boolean())
            return !v.get<bool>();
        if (v.is_number())
            return v.get<double>() == 0;
        return false;
    };
    if (const Json *v = quenmora::wire::present(reply, "is_paid")) {
        const QString t = v->is_string() ? quenmora::wire::textForm(*v).trimmed().toLower() : QString();
        if (isZeroOrFalse(*v) || t == u"0" || t == u"false")
            return true;
    }
    if (const Json *v = quenmora::wire::present(reply, "payment_status")) {
        if (isZeroOrFalse(*v))
            return true;
        if (v->is_string()) {
            const QString t = quenmora::wire::textForm(*v).trimmed().toLower();
            if (!quenmora::words::payment(t, quenmora::words::Says::paid))
                return true;
        }
    }
    return false;
}

// The bill put on the customer's account ("due"): the answer accepts it and the order it shows
// (when it shows one) is due, not paid in part.
bool putOnAccount(const Json &reply)
{
    if (!passes(reply, SuccessTest::status))
        return false;
    const auto isDueOrPaid = [](const Json *v) {
        const QString t = v && v->is_string() ? quenmora::wire::textForm(*v).trimmed().toLower() : QString();
        return quenmora::words::payment(t, quenmora::words::Says::due) || quenmora::words::payment(t, quenmora::words::Says::paid);
    };
    if (const Json *o = quenmora::wire::present(reply, "order"); o && o->is_object())
        if (const Json *state = quenmora::wire::present(*o, "payment_status"))
            return isDueOrPaid(state);
    const Json *state = quenmora::wire::present(reply, "payment_status");
    return !(state && state->is_string()) || isDueOrPaid(state);
}

// The answer's order as a record; none when it shows none, or one that does not read.
std::optional<RestaurantOrder> answerOrder(const Json &reply)
{
    const Json *o = quenmora::wire::present(reply, "order");
    if (!o || !o->is_object())
        return std::nullopt;
    try {
        return RestaurantOrder::fromJson(*o);
    } catch (...) {
        return std::nullopt;
    }
}

// What the server holds of an order's bill, for a message: "paid in full (₹1008.00)", "₹200.00 of
// ₹1008.00 received, ₹808.00 due", "nothing received, ₹1008.00 due".
QString heldText(const RestaurantOrder &order)
{
    using quenmora::money::plainRupees;
    if (order.isPaid || order.balanceDue() < 0.005)
        return QStringLiteral("paid in full (") + plainRupees(order.total, 2) + QStringLiteral(")");
    if (order.amountPaid >= 0.005)
        return plainRupees(order.amountPaid, 2) + QStringLiteral(" of ") + plainRupees(order.total, 2)
               + QStringLiteral(" received, ") + plainRupees(order.balanceDue(), 2) + QStringLiteral(" due");
    return QStringLiteral("nothing received, ") + plainRupees(order.total, 2) + QStringLiteral(" due");
}

}  // namespace

QString OrdersDomain::orderReferenceOf(qint64 orderId) const
{
    const QString id = QString::number(orderId);
    for (const RecordList<RestaurantOrder> *list : {&m_orders, &m_fetchedOngoingOrders})
        if (const qsizetype i = list->indexWhere([&](const RestaurantOrder &o) { return o.id == id; }); i >= 0)
            if (!list->at(i).orderNumber.trimmed().isEmpty())
                return orderReference(list->at(i).orderNumber);
    return orderReference(id);
}

QCoro::Task<RestaurantSettlement> OrdersDomain::settlePosOrderApi(qint64 orderId, QString method, double amount,
                                                                  std::optional<QString> orderNumber,
                                                                  std::optional<double> billTotal)
{
    SettlementHint hint;
    if (orderNumber && !orderNumber->trimmed().isEmpty())
        hint.orderNumber = std::move(orderNumber);
    if (billTotal && *billTotal > 0)
        hint.billTotal = billTotal;
    co_return co_await _settlePosOrder(orderId, std::move(method), amount, std::move(hint));
}

QCoro::Task<bool> OrdersDomain::payPosOrderApi(qint64 orderId, QString method, double amount)
{
    const RestaurantSettlement settlement = co_await settlePosOrderApi(orderId, std::move(method), amount);
    co_return settlement.settled();
}

QCoro::Task<std::optional<RestaurantOrder>> OrdersDomain::readOrderBack(qint64 orderId)
{
    const std::optional<Json> detail = co_await fetchOrderDetailApi(orderId);
    if (!detail)
        co_return std::nullopt;
    std::optional<RestaurantOrder> order;
    try {
        order = RestaurantOrder::fromJson(*detail);
    } catch (...) {
        logLine(QStringLiteral("Error reading the order back: ") + errorText(std::current_exception()));
        co_return std::nullopt;
    }
    m_unreadOrders.remove(orderId);
    // The server's copy takes the place of the listed ones, and of a local copy laid over them.
    const OrderKeys keys(*order);
    for (RecordList<RestaurantOrder> *list : {&m_orders, &m_fetchedOngoingOrders}) {
        const qsizetype i = list->indexWhere([&](const RestaurantOrder &o) { return isSameOrder(o, keys); });
        if (i >= 0)
            list->update(i, *order);
    }
    for (const QString &key : orderRecordKeys(order->id, order->orderNumber))
        m_orderOverrides->remove(key);
    co_return order;
}

struct OrdersDomain::LateReadBack {
    std::optional<RestaurantOrder> order;
    bool abandoned = false;  // its caller stopped waiting for it
};

QCoro::Task<> OrdersDomain::_readBackInto(qint64 orderId, std::shared_ptr<LateReadBack> into)
{
    into->order = co_await readOrderBack(orderId);
    // Read after its caller stopped waiting: nobody was shown what the server holds, so the order
    // is read again before anything more is sent for it.
    if (into->abandoned)
        m_unreadOrders.insert(orderId);
}

QCoro::Task<RestaurantSettlement> OrdersDomain::_settlePosOrder(qint64 orderId, QString method, double amount,
                                                              SettlementHint hint)
{
    using Outcome = RestaurantSettlement::Outcome;
    RestaurantSettlement result;
    // Messages name the order by the number people see, never by its server id.
    const auto listedNumber = [&]() -> QString {
        if (hint.orderNumber && !hint.orderNumber->trimmed().isEmpty())
            return *hint.orderNumber;
        const QString text = QString::number(orderId);
        for (const RecordList<RestaurantOrder> *list : {&m_orders, &m_fetchedOngoingOrders})
            if (const qsizetype i = list->indexWhere([&](const RestaurantOrder &o) { return o.id == text; }); i >= 0)
                return list->at(i).orderNumber;
        return QString();
    };
    // Nothing is sent for an amount that pays nothing.
    if (!(amount > 0)) {
        result.text = QStringLiteral("Enter a payment amount above ₹0.00 for ") + orderReference(listedNumber());
        reportError(result.text);
        co_return result;
    }
    // One settlement at a time for an order: a second start while one runs sends nothing.
    const WriteHold hold = WriteGate::claim(u"settlePosOrder", QString::number(orderId));
    if (!hold)
        co_return result;
    const AnswerGuard::Ticket asked = hint.asked.value_or(m_answers.ticket());
    std::optional<BusyFlag> busy;
    if (!hint.withinSubmission)
        busy.emplace([this](bool on) { m_cart.setIsOrderProcessing(on); }, true, &m_answers);
    try {
        const QString id = QString::number(orderId);
        const auto byId = [&](const RestaurantOrder &o) { return o.id == id; };
        // What was received before, as the listed order shows it.
        double paidBefore = 0;
        if (const qsizetype i = m_orders.indexWhere(byId); i >= 0)
            paidBefore = m_orders.at(i).amountPaid;
        else if (const qsizetype j = m_fetchedOngoingOrders.indexWhere(byId); j >= 0)
            paidBefore = m_fetchedOngoingOrders.at(j).amountPaid;
        // More than is due is tendered: what is due is paid, the rest is change.
        std::optional<double> due = hint.billTotal;
        if (!due) {
            if (const qsizetype i = m_orders.indexWhere(byId); i >= 0)
                due = m_orders.at(i).balanceDue();
            else if (const qsizetype j = m_fetchedOngoingOrders.indexWhere(byId); j >= 0)
                due = m_fetchedOngoingOrders.at(j).balanceDue();
        }
        const double tendered = amount;
        if (due && *due > 0 && amount > *due)
            amount = *due;
        const QString reference = orderReference(listedNumber());

        co_await ensureApiServiceRegistered();
        // An order whose last answer was lost is read back before anything more is sent for it:
        // the cashier then sees what the server holds and confirms again.
        if (m_unreadOrders.contains(orderId)) {
            const std::optional<RestaurantOrder> held = co_await readOrderBack(orderId);
            if (!asked.current())
                co_return result;
            if (!held) {
                result.text = QStringLiteral("The last answer for ") + reference
                              + QStringLiteral(" was lost and the order could not be read back, so nothing was sent. "
                                               "Try again when the server answers.");
                reportError(result.text);
                co_return result;
            }
            result.order = held;
            result.text = reference + QStringLiteral(" as the server holds it now: ") + heldText(*held)
                          + QStringLiteral(". Nothing was sent: confirm the payment again.");
            reportInfo(result.text);
            co_return result;
        }

        RestaurantApiService &api = RestaurantApiService::to();
        const QString wireMethod = method.toLower();
        // The payment's whole wait, one answer wait from its start: what follows a lost answer
        // is awaited until then at most.
        const QDeadlineTimer deadline(api.answerWait());
        const Reply payAnswer = co_await api.payPosOrder(orderId, wireMethod, amount);
        Json reply = payAnswer;
        int http = payAnswer.httpStatus();
        // A server without the pay route (404, 405) has the order marked paid instead: only for
        // the whole balance, never for a part of it, and never after a refusal or a lost answer.
        const bool wholeBalance = due && std::llround(amount * 100) >= std::llround(*due * 100);
        if ((http == 404 || http == 405) && wholeBalance) {
            try {
                const Reply fallback = co_await api.markOrderAsPaidApi(orderId, wireMethod);
                const int fallbackHttp = fallback.httpStatus();
                if (fallbackHttp == 0 || passes(fallback, SuccessTest::status)) {
                    reply = fallback;
                    http = fallbackHttp;
                }
            } catch (...) {
                // The first reply stands.
            }
        }
        // The user who asked has signed out: nothing of it reaches the next session.
        if (!asked.current())
            co_return result;
        busy.reset();

        // No answer: the server may have recorded it. Told as unknown, and the order read back.
        if (http == 0) {
            result.outcome = Outcome::unknown;
            result.text = QStringLiteral("No answer from the server for the payment of ")
                          + quenmora::money::plainRupees(amount, 2) + QStringLiteral(" for ") + reference
                          + QStringLiteral(": it may have been recorded. The order is read back before anything more is "
                                           "sent for it.");
            reportError(result.text);
            m_unreadOrders.insert(orderId);
            const auto readBack = std::make_shared<LateReadBack>();
            QCoro::Task<> reading = _readBackInto(orderId, readBack);
            const bool read = co_await awaitUntil(std::move(reading), deadline, "readOrderBack");
            readBack->abandoned = !read;
            if (!asked.current())
                co_return result;
            const std::optional<RestaurantOrder> held = read ? readBack->order : std::nullopt;
            if (held) {
                result.order = held;
                reportInfo(reference + QStringLiteral(" as the server holds it now: ") + heldText(*held) + QLatin1Char('.'));
                startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
                startDetached(fetchOrdersApi(), "fetchOrdersApi");
            }
            co_return result;
        }

        if (!passes(reply, SuccessTest::status)) {
            // Refused: nothing was taken. An order paid before (on another terminal) is told as such.
            std::optional<RestaurantOrder> held = answerOrder(reply);
            const bool paidAlready = isIntegerOne(reply, "is_paid") || isIntegerOne(reply, "payment_status")
                                     || (held && held->isPaid);
            if (!held) {
                held = co_await readOrderBack(orderId);
                if (!asked.current())
                    co_return result;
            }
            result.order = held;
            if (paidAlready || (held && held->isPaid)) {
                result.outcome = Outcome::alreadyPaid;
                result.text = reference + QStringLiteral(" is paid already: nothing was taken.");
                startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
                startDetached(fetchOrdersApi(), "fetchOrdersApi");
            } else {
                result.outcome = Outcome::refused;
                result.text = refusalText(reply, Chain::message, QStringLiteral("Failed to settle payment"));
            }
            reportError(result.text);
            co_return result;
        }

        std::optional<RestaurantOrder> answered = answerOrder(reply);
        // Accepted, but the order it shows received nothing more than before: paid before.
        if (answered && paidBefore > 0 && answered->amountPaid - paidBefore < 0.005 && wireMethod != u"due") {
            result.outcome = Outcome::alreadyPaid;
            result.order = answered;
            result.text = reference + QStringLiteral(" is paid already: nothing was taken.");
            reportError(result.text);
            co_return result;
        }
        // A part of the bill: the server recorded it and a balance is still due.
        if (saysUnpaid(reply) && !(wireMethod == u"due" && putOnAccount(reply))) {
            result.outcome = Outcome::partlyPaid;
            result.recorded = amount;
            result.order = answered;
            result.text = refusalText(reply, Chain::message, QStringLiteral("Failed to settle payment"));
            reportError(result.text);
            co_return result;
        }
        // The server's bill, when the answer shows it, caps what is recorded as paid: its total
        // less what was received before.
        if (const Json *o = quenmora::wire::present(reply, "order"); o && o->is_object()) {
            const Json *total = quenmora::wire::present(*o, "total");
            const std::optional<double> bill = total ? quenmora::wire::realOf(*total) : std::nullopt;
            if (bill && *bill - paidBefore > 0 && amount > *bill - paidBefore)
                amount = *bill - paidBefore;
        }
        // The order as known here: the local entry with this server id, else the reply's order.
        const qsizetype index = m_orders.indexWhere([&](const RestaurantOrder &o) { return o.id == id; });
        std::optional<RestaurantOrder> known;
        if (index >= 0)
            known = m_orders.at(index);
        else
            known = answered;
        if (!known) {
            const qsizetype i = m_fetchedOngoingOrders.indexWhere([&](const RestaurantOrder &o) { return o.id == id; });
            if (i >= 0)
                known = m_fetchedOngoingOrders.at(i);
        }
        std::optional<QString> number = hint.orderNumber;
        if ((!number || number->trimmed().isEmpty()) && known && !known->orderNumber.trimmed().isEmpty())
            number = known->orderNumber;

        const QString settledReference = orderReference(number.value_or(QString()));
        QString settledText;
        if (wireMethod == u"due") {
            // Nothing was received: the customer owes it.
            settledText = quenmora::money::plainRupees(amount, 2) + QStringLiteral(" of ") + settledReference
                          + QStringLiteral(" put on the customer's account.");
        } else {
            settledText = QStringLiteral("Payment of ") + quenmora::money::plainRupees(amount, 2) + QStringLiteral(" settled for ")
                          + settledReference + QStringLiteral(" via ") + method + QStringLiteral("!");
            if (std::llround(tendered * 100) > std::llround(amount * 100))
                settledText += QStringLiteral(" Change: ") + quenmora::money::plainRupees(tendered - amount, 2);
        }
        reportSuccess(settledText);
        result.outcome = Outcome::settled;
        result.recorded = amount;
        result.order = answered;
        result.text = settledText;

        // Closed for the rest of the run, known by its id and its number.
        addClosedOrder(id, number);

        // Its kitchen tickets carry the paid order, as the server now lists them (an order put on
        // the customer's account is not paid).
        if (wireMethod != u"due")
            m_kitchen.settleOrderTickets(OrderKeys::of(id, number));

        // Its table is free.
        qsizetype table = -1;
        if (hint.tableId)
            table = m_floor.tables().indexWhere([&](const RestaurantTable &t) { return t.id == *hint.tableId; });
        if (table < 0)
            table = m_floor.tables().indexWhere([&](const RestaurantTable &t) {
                return t.activeOrderId && serverId(*t.activeOrderId) == orderId;
            });
        if (table < 0 && known && known->orderType == OrderType::dineIn && known->tableCode)
            table = m_floor.tables().indexWhere(
                [&](const RestaurantTable &t) { return tableCodeMatches(t.tableCode, *known->tableCode); });
        if (table >= 0)
            m_floor.tables().update(table, releasedTable(m_floor.tables().at(table)));

        // The order shows paid, in the list and in every later list; one put on the customer's
        // account stays unpaid, as the server lists it.
        if (known) {
            RestaurantOrder copy = localOrderCopy(*known);
            copy.paymentMethod = wireMethod;
            if (wireMethod != u"due") {
                copy.isPaid = true;
                copy.status = OrderStatus::completed;
            }
            if (index >= 0)
                m_orders.update(index, copy);
            m_orderOverrides->insert(id, copy);
            if (!copy.orderNumber.isEmpty())
                m_orderOverrides->insert(copy.orderNumber, copy);
        }

        RestaurantPayment payment;
        payment.orderId = orderId;
        payment.orderNumber = number ? *number : prefixedOrderNumber(id);
        payment.amount = amount;
        payment.paymentMethod = wireMethod;
        payment.createdAt = quenmora::Clock::now();
        if (m_hooks.paymentRecorded)
            m_hooks.paymentRecorded(payment);

        startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
        startDetached(fetchOrdersApi(), "fetchOrdersApi");
        co_return result;
    } catch (...) {
        busy.reset();
        if (asked.current()) {
            result.text = QStringLiteral("Payment error: ") + errorText(std::current_exception());
            reportError(result.text);
        }
    }
    co_return result;
}

void OrdersDomain::completePayment(const QString &method)
{
    if (m_cart.cartItems().isEmpty()) {
        reportError(QStringLiteral("No items in cart to bill."));
        return;
    }
    const QDateTime now = quenmora::Clock::now();
    const QString millis = QString::number(now.toMSecsSinceEpoch());
    const QString number = localOrderNumber(now);
    addClosedOrder(std::nullopt, number);

    QString tableLabel = orderTypeLabel(m_cart.orderType());
    if (m_cart.orderType() == OrderType::dineIn)
        tableLabel = m_cart.selectedTable() ? m_cart.selectedTable()->tableCode : QStringLiteral("T-01");
    const double total = m_cart.totalAmount();

    RestaurantPayment payment;
    payment.orderNumber = number;
    payment.amount = total;
    payment.paymentMethod = method.toLower();
    payment.createdAt = now;
    if (method != u"cash" && method.toLower() != u"cash")
        payment.transactionId = QStringLiteral("TXN") + millis.mid(5);
    if (m_hooks.paymentRecorded)
        m_hooks.paymentRecorded(payment);

    RestaurantOrder order;
    order.id = QStringLiteral("ord_") + millis;
    order.orderNumber = number;
    order.orderType = m_cart.orderType();
    order.tableCode = tableLabel;
    order.customerName = m_cart.customerName().isEmpty() ? QStringLiteral("Walk-in Guest") : m_cart.customerName();
    order.customerPhone = m_cart.customerPhone();
    order.items = m_cart.cartItems().items();
    order.subtotal = m_cart.subtotal();
    order.tax = m_cart.tax();
    order.discount = m_cart.discountAmount();
    order.total = total;
    order.paymentMethod = method;
    order.isPaid = true;
    order.status = OrderStatus::completed;
    order.createdAt = now;
    order.numberOfPax = 1;
    m_orders.prepend(std::move(order));

    if (m_cart.orderType() == OrderType::dineIn && m_cart.selectedTable()) {
        const QString tableId = m_cart.selectedTable()->id;
        const qsizetype i = m_floor.tables().indexWhere([&](const RestaurantTable &t) { return t.id == tableId; });
        if (i >= 0)
            m_floor.tables().update(i, releasedTable(m_floor.tables().at(i)));
    }
    m_cart.clearPlacedOrder();
    reportSuccess(QStringLiteral("Paid ") + quenmora::money::plainRupees(total, 2) + QStringLiteral(" via ")
                  + method + QStringLiteral(" for ") + number + QStringLiteral("!"));
}

QCoro::Task<std::optional<OrdersDomain::UpiQr>> OrdersDomain::fetchUpiQrApi(qint64 orderId)
{
    Json reply;
    try {
        co_await ensureApiServiceRegistered();
        reply = co_await RestaurantApiService::to().getUpiQr(orderId);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("Error fetching UPI QR: ") + QString::fromUtf8(e.what());
    }
    const Json *status = quenmora::wire::present(reply, "status");
    const Json *text = quenmora::wire::present(reply, "upi_qr_string");
    if (status && status->is_boolean() && status->get<bool>() && text && text->is_string()) {
        UpiQr qr{QString::fromStdString(text->get<std::string>()), std::nullopt};
        if (const Json *payee = quenmora::wire::present(reply, "upi_id"); payee && payee->is_string())
            qr.payee = QString::fromStdString(payee->get<std::string>());
        co_return qr;
    }
    if (reply.is_object() && !reply.empty())
        qDebug().noquote() << QStringLiteral("Error fetching UPI QR: no QR for order ") + QString::number(orderId);
    co_return std::nullopt;
}
