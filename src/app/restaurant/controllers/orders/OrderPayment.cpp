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
#include "restaurant/utils/DependencyContainer.h"

#include <QtCore/QDebug>

#include <cmath>
#include <memory>

using namespace quenmora::controller;
using quenmora::wire::Json;
using quenmora::api::WriteOutcome;
using quenmora::api::routeMissing;
using quenmora::api::writeOutcomeOf;

namespace {

// Strict on purpose: true, "1" and 1.0 do not count, only the JSON integer 1.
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
    // A text state that is not a word for paid counts as unpaid, while a number other than 0 does
    // not. A reply with neither field says nothing about a balance, so the function returns false
    // for it.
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
    // The state shown on the order decides alone when it is there; the state beside it is read
    // only otherwise. With no text state in either place, acceptance by the status test is enough.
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
    // Amounts are doubles, so less than half a paisa counts as nothing: a balance of 0.004 would
    // print as ₹0.00 and is treated as paid.
    if (order.isPaid || order.balanceDue() < 0.005)
        return QStringLiteral("paid in full (") + plainRupees(order.total, 2) + QStringLiteral(")");
    if (order.amountPaid >= 0.005)
        return plainRupees(order.amountPaid, 2) + QStringLiteral(" of ") + plainRupees(order.total, 2)
               + QStringLiteral(" received, ") + plainRupees(order.balanceDue(), 2) + QStringLiteral(" due");
    return QStringLiteral("nothing received, ") + plainRupees(order.total, 2) + QStringLiteral(" due");
}

}  // namespace

// Searches the main list, then the ongoing one. An entry with a blank number does not end the
// search, and the id itself is the last resort.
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
    // A blank number or a total of 0 is left out of the hint, so that _paymentPlan falls back to
    // the listed order instead of taking it as known.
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

// Fetches the order and lets the server's copy win over local state. If the fetch or the read
// fails, the lists and overrides stay as they are.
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
    // The server's copy takes the place of the listed ones, and of a local copy laid over them.
    const OrderKeys keys(*order);
    // Replaces entries that are already listed; an order found in neither list is not added.
    for (RecordList<RestaurantOrder> *list : {&m_orders, &m_fetchedOngoingOrders}) {
        const qsizetype i = list->indexWhere([&](const RestaurantOrder &o) { return isSameOrder(o, keys); });
        if (i >= 0)
            list->update(i, *order);
    }
    // The overrides go under each key a local copy may be kept by. One left behind would be laid
    // over the server's copy again at the next fetchOrdersApi.
    for (const QString &key : orderRecordKeys(order->id, order->orderNumber))
        m_orderOverrides->remove(key);
    co_return order;
}

// Keeps what the order had received before this payment. If the answer is lost, paymentHeld
// compares this note with the order read back to tell whether the money arrived.
PaymentNote OrdersDomain::PaymentPlan::note() const
{
    return PaymentNote{.orderId = orderId,
                       .paidBefore = paidBefore,
                       .paidInFullBefore = paidInFullBefore,
                       .amount = amount,
                       .onAccount = wireMethod == u"due"};
}

// Works out, before anything is sent, what to pay and what the order looked like. It changes no
// state. The hint comes first and the listed order fills the gaps; when neither knows the balance,
// due stays empty and the tendered amount is sent as given.
OrdersDomain::PaymentPlan OrdersDomain::_paymentPlan(qint64 orderId, QString method, double amount,
                                                     SettlementHint hint) const
{
    PaymentPlan plan;
    plan.orderId = orderId;
    plan.wireMethod = method.toLower();
    plan.method = std::move(method);
    plan.tendered = amount;
    const QString id = QString::number(orderId);
    const auto byId = [&](const RestaurantOrder &o) { return o.id == id; };
    // The order as listed here: what it had received, what is due, the number it is shown by.
    std::optional<RestaurantOrder> listed;
    // The main list wins: once an entry is found, a match in the ongoing list is ignored.
    for (const RecordList<RestaurantOrder> *list : {&m_orders, &m_fetchedOngoingOrders})
        if (const qsizetype i = list->indexWhere(byId); !listed && i >= 0)
            listed = list->at(i);
    if (listed) {
        plan.paidBefore = listed->amountPaid;
        plan.paidInFullBefore = listed->isPaid;
    }
    // With 1008 due and 1200 tendered, the amount becomes 1008 while tendered stays 1200, from
    // which _paymentRecorded later works out 192 of change.
    plan.due = hint.billTotal;
    if (!plan.due && listed)
        plan.due = listed->balanceDue();
    // More than is due is tendered: what is due is paid, the rest is change.
    plan.amount = plan.due && *plan.due > 0 && amount > *plan.due ? *plan.due : amount;
    QString number = hint.orderNumber && !hint.orderNumber->trimmed().isEmpty() ? *hint.orderNumber : QString();
    if (number.isEmpty() && listed)
        number = listed->orderNumber;
    plan.reference = orderReference(number);
    plan.hint = std::move(hint);
    // A deadline handed in by the caller is kept, so that a longer operation shares one time
    // limit; otherwise the service's own answer wait starts counting here.
    if (plan.hint.deadline)
        plan.deadline = *plan.hint.deadline;
    else if (const auto *api = quenmora::DependencyContainer::find<RestaurantApiService>(); api && api->answerWait().count() > 0)
        plan.deadline = QDeadlineTimer(api->answerWait());
    return plan;
}

QCoro::Task<DomainBase::Reply> OrdersDomain::_sendPayment(const PaymentPlan &plan)
{
    RestaurantApiService &api = RestaurantApiService::to();
    const Reply paid = co_await api.payPosOrder(plan.orderId, plan.wireMethod, plan.amount);
    // A server without the pay route (404, 405) has the order marked paid instead: only for the
    // whole balance, never for a part of it, and never after another refusal or an unknown outcome.
    const bool wholeBalance = plan.due && std::llround(plan.amount * 100) >= std::llround(*plan.due * 100);
    // The balance test compares whole paise, so 1007.9999999 against 1008 still counts as the full
    // bill (100800 on both sides). When the balance is unknown the test is false and the order is
    // not marked paid.
    if (!routeMissing(paid) || !wholeBalance)
        co_return paid;
    try {
        const Reply marked = co_await api.markOrderAsPaidApi(plan.orderId, plan.wireMethod);
        // An unknown outcome of the second request is returned too, because it may have taken
        // effect and has to be read back. Only a clear refusal or an exception lets the first
        // answer stand.
        if (writeOutcomeOf(marked, passes(marked, SuccessTest::status)) != WriteOutcome::refused)
            co_return marked;
    } catch (...) {
        // The first answer stands.
    }
    co_return paid;
}

// Runs a whole settlement: plan, claim the order, clear up an earlier lost payment, send, then
// branch on the answer. A confirmed payment goes to _paymentAnswered, a refused one to
// _paymentRefused, and one without a clear answer to _paymentReadBack. After each await that leads
// on to further work the session ticket is checked, so that a sign-out ends it silently.
QCoro::Task<RestaurantSettlement> OrdersDomain::_settlePosOrder(qint64 orderId, QString method, double amount,
                                                                SettlementHint hint)
{
    RestaurantSettlement result;
    const PaymentPlan plan = _paymentPlan(orderId, std::move(method), amount, std::move(hint));
    // Nothing is sent for an amount that pays nothing (a payment whose answer was lost is read
    // back all the same: it may be what paid the order).
    if (!(amount > 0) && !m_lostPayments.contains(orderId)) {
        result.text = QStringLiteral("Enter a payment amount above ₹0.00 for ") + plan.reference;
        reportError(result.text);
        co_return result;
    }
    // One settlement at a time for an order: a second start while one runs sends nothing.
    const WriteHold hold = WriteGate::claim(u"settlePosOrder", QString::number(orderId));
    // The claim is per order, so two different orders can be settled side by side. The losing
    // start returns a default result and shows no message.
    if (!hold)
        co_return result;
    const AnswerGuard::Ticket asked = plan.hint.asked.value_or(m_answers.ticket());
    // Within a submission the processing flag belongs to that submission; raising and lowering it
    // here would show the cart as idle too early.
    std::optional<BusyFlag> busy;
    if (!plan.hint.withinSubmission)
        busy.emplace([this](bool on) { m_cart.setIsOrderProcessing(on); }, true, &m_answers);
    try {
        co_await ensureApiServiceRegistered();
        // A payment whose answer was lost before is settled first: the cashier then sees what
        // the server holds.
        if (m_lostPayments.contains(orderId)) {
            // True means the result is final and nothing may be sent; false means the earlier
            // payment did not reach the order, so this one goes ahead.
            const bool ended = co_await _settleLostPayment(plan, result, asked);
            if (ended || !asked.current())
                co_return result;
        }
        // A zero amount passes the first check when a lost payment is waiting to be read back. If
        // that payment turns out not to be recorded, there is still nothing to send.
        if (!(amount > 0)) {
            result.text = QStringLiteral("Enter a payment amount above ₹0.00 for ") + plan.reference;
            reportError(result.text);
            co_return result;
        }
        const PaymentNote note = plan.note();
        const Reply answer = co_await _sendPayment(plan);
        // The user who asked has signed out: nothing of it reaches the next session.
        if (!asked.current())
            co_return result;
        // The answer is in, so the flag is lowered here; the read-backs that may follow run
        // without it.
        busy.reset();
        const Json reply = answer;
        switch (writeOutcomeOf(answer, passes(reply, SuccessTest::status))) {
        case WriteOutcome::confirmed:
            co_return _paymentAnswered(plan, reply);
        case WriteOutcome::refused:
            co_return co_await _paymentRefused(plan, reply, asked);
        case WriteOutcome::unknown:
            break;
        }
        co_return co_await _paymentReadBack(plan, note, unconfirmedText(reply, answer.httpStatus()), asked);
    } catch (...) {
        // An exception lowers the flag at once, but its message is shown only to the user who
        // started the payment.
        busy.reset();
        if (asked.current()) {
            result.text = QStringLiteral("Payment error: ") + errorText(std::current_exception());
            reportError(result.text);
        }
    }
    co_return result;
}

// Finds out what became of a payment whose answer was lost before another is sent, so the customer
// is not charged twice. It returns true when the settlement ends here, with the result filled in,
// and false when the new payment may be sent.
QCoro::Task<bool> OrdersDomain::_settleLostPayment(const PaymentPlan &plan, RestaurantSettlement &result,
                                                   AnswerGuard::Ticket asked)
{
    using Outcome = RestaurantSettlement::Outcome;
    // Copied, because the entry is removed below while the note is still needed.
    const PaymentNote lost = m_lostPayments.value(plan.orderId);
    const std::optional<RestaurantOrder> held = co_await _readOrderBackWithin(plan.orderId, plan.deadline);
    if (!asked.current())
        co_return true;
    // The note stays in m_lostPayments, so the next attempt starts with the read-back again.
    if (!held) {
        result.text = QStringLiteral("The last answer for ") + plan.reference
                      + QStringLiteral(" was lost and the order could not be read back, so nothing was sent. "
                                       "Try again when the server answers.");
        reportError(result.text);
        co_return true;
    }
    // Removed only now that the order has been read: whatever the comparison says, the next
    // attempt starts from known figures.
    m_lostPayments.remove(plan.orderId);
    double recorded = 0;
    const Held found = paymentHeld(lost, *held, &recorded);
    result.order = held;
    if (found == Held::done) {
        const QString text = quenmora::money::plainRupees(recorded, 2) + QStringLiteral(" was recorded for ")
                             + plan.reference + QStringLiteral(" before its answer was lost: nothing more was taken.");
        // A bill put on the customer's account does not become paid, yet the operation is
        // finished, so it is recorded like a full payment.
        if (held->isPaid || lost.onAccount) {
            result = _paymentRecorded(plan, recorded, held, text);
            co_return true;
        }
        result.outcome = Outcome::partlyPaid;
        result.recorded = recorded;
        result.text = text + QStringLiteral(" ") + quenmora::money::plainRupees(held->balanceDue(), 2)
                      + QStringLiteral(" is still due.");
        reportWarning(result.text);
        co_return true;
    }
    if (found == Held::notDone)
        co_return false;
    // Something else changed it meanwhile: the cashier sees what it holds and confirms again.
    result.text = plan.reference + QStringLiteral(" as the server holds it now: ") + heldText(*held)
                  + QStringLiteral(". Nothing was sent: confirm the payment again.");
    reportInfo(result.text);
    co_return true;
}

// Sorts an accepted answer into three cases: nothing new was received, a part was received, or the
// bill is settled. Acceptance alone is not enough, because a part payment and an order paid
// earlier are accepted as well.
RestaurantSettlement OrdersDomain::_paymentAnswered(const PaymentPlan &plan, const Json &reply)
{
    using Outcome = RestaurantSettlement::Outcome;
    RestaurantSettlement result;
    std::optional<RestaurantOrder> answered = answerOrder(reply);
    // Accepted, but the order it shows received nothing more than before: paid before.
    if (answered && plan.paidBefore > 0 && answered->amountPaid - plan.paidBefore < 0.005 && plan.wireMethod != u"due") {
        // With 200 received before and 200 shown now, the difference is 0 and nothing was taken.
        // The test needs an earlier payment to compare with, and skips "due", where no money is
        // expected.
        result.outcome = Outcome::alreadyPaid;
        result.order = answered;
        result.text = plan.reference + QStringLiteral(" is paid already: nothing was taken.");
        reportError(result.text);
        return result;
    }
    // A part of the bill: the server recorded it and a balance is still due.
    if (saysUnpaid(reply) && !(plan.wireMethod == u"due" && putOnAccount(reply))) {
        result.outcome = Outcome::partlyPaid;
        result.recorded = plan.amount;
        result.order = answered;
        // What is left: of the answer's bill when it shows one, else of what was due here.
        const double left =
            answered && answered->total > 0
                ? std::max(0.0, answered->total - std::max(answered->amountPaid, plan.paidBefore + plan.amount))
                : std::max(0.0, plan.due.value_or(0.0) - plan.amount);
        // The larger of the two received sums is used, in case the order shown does not include
        // this payment yet. With a total of 1008, 200 before, 300 now and an answer still showing
        // 200, the received sum is 500 and 508 is left.
        result.text = QStringLiteral("Part payment of ") + quenmora::money::plainRupees(plan.amount, 2)
                      + QStringLiteral(" recorded for ") + plan.reference + QStringLiteral(": ")
                      + quenmora::money::plainRupees(left, 2) + QStringLiteral(" is still due.");
        reportInfo(result.text);
        startDetached(fetchOrdersApi(), "fetchOrdersApi");
        return result;
    }
    // The server's bill, when the answer shows it, caps what is recorded as paid: its total less
    // what was received before.
    double amount = plan.amount;
    // With a bill of 1008 and 200 received before, a payment of 1008 is recorded as 808. The cap
    // applies only when something was left to pay; otherwise the planned amount stands.
    if (const Json *o = quenmora::wire::present(reply, "order"); o && o->is_object()) {
        const Json *total = quenmora::wire::present(*o, "total");
        const std::optional<double> bill = total ? quenmora::wire::realOf(*total) : std::nullopt;
        if (bill && *bill - plan.paidBefore > 0 && amount > *bill - plan.paidBefore)
            amount = *bill - plan.paidBefore;
    }
    return _paymentRecorded(plan, amount, answered, QString());
}

QCoro::Task<RestaurantSettlement> OrdersDomain::_paymentRefused(const PaymentPlan &plan, const Json &reply,
                                                                AnswerGuard::Ticket asked)
{
    using Outcome = RestaurantSettlement::Outcome;
    RestaurantSettlement result;
    // Refused: nothing was taken. An order paid before (on another terminal) is told as such.
    std::optional<RestaurantOrder> held = answerOrder(reply);
    // Read from the reply before the order may be fetched again, so a refusal that reports the
    // order as paid is recognised even if the read-back fails.
    const bool paidAlready =
        isIntegerOne(reply, "is_paid") || isIntegerOne(reply, "payment_status") || (held && held->isPaid);
    // The server is asked again only when the refusal did not show the order itself.
    if (!held) {
        held = co_await readOrderBack(plan.orderId);
        if (!asked.current())
            co_return result;
    }
    result.order = held;
    if (paidAlready || (held && held->isPaid)) {
        result.outcome = Outcome::alreadyPaid;
        result.text = plan.reference + QStringLiteral(" is paid already: nothing was taken.");
        // Paid elsewhere, the order and its table may still look open here, so both are loaded
        // again.
        startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
        startDetached(fetchOrdersApi(), "fetchOrdersApi");
    } else {
        result.outcome = Outcome::refused;
        result.text = refusalText(reply, Chain::message, QStringLiteral("Failed to settle payment"));
    }
    reportError(result.text);
    co_return result;
}

// Handles a payment without a clear answer by reading the order back. The outcome is recorded in
// full, recorded in part, not recorded, or still unknown; only the last leaves a note behind.
QCoro::Task<RestaurantSettlement> OrdersDomain::_paymentReadBack(const PaymentPlan &plan, const PaymentNote &note,
                                                                 QString failure, AnswerGuard::Ticket asked)
{
    using Outcome = RestaurantSettlement::Outcome;
    RestaurantSettlement result;
    // What the order holds now says what the payment did.
    const std::optional<RestaurantOrder> held = co_await _readOrderBackWithin(plan.orderId, plan.deadline);
    if (!asked.current())
        co_return result;
    double recorded = 0;
    // An order that could not be read is treated like one whose figures settle nothing: the
    // payment may have been taken.
    const Held found = held ? paymentHeld(note, *held, &recorded) : Held::cannotTell;
    result.order = held;
    const QString amount = quenmora::money::plainRupees(plan.amount, 2);
    if (found == Held::done) {
        const QString text = quenmora::money::plainRupees(recorded, 2) + QStringLiteral(" was recorded for ")
                             + plan.reference + QStringLiteral(" before its answer was lost.");
        if (held->isPaid || note.onAccount)
            co_return _paymentRecorded(plan, recorded, held, text);
        result.outcome = Outcome::partlyPaid;
        result.recorded = recorded;
        result.text = text + QStringLiteral(" ") + quenmora::money::plainRupees(held->balanceDue(), 2)
                      + QStringLiteral(" is still due.");
        reportWarning(result.text);
        startDetached(fetchOrdersApi(), "fetchOrdersApi");
        co_return result;
    }
    // The order shows that the payment did not arrive, so no note is kept and the cashier's next
    // attempt is sent directly.
    if (found == Held::notDone) {
        result.outcome = Outcome::notRecorded;
        result.text = QStringLiteral("Nothing was recorded for ") + plan.reference + QStringLiteral(": the payment of ")
                      + amount + QStringLiteral(" did not reach it (") + failure + QStringLiteral("). Send again?");
        reportError(result.text);
        co_return result;
    }
    result.outcome = Outcome::unknown;
    // This entry makes the next _settlePosOrder for the order read it back before sending
    // anything, and lets a start with amount 0 through for that purpose.
    m_lostPayments.insert(plan.orderId, note);
    result.text = QStringLiteral("No confirmation from the server for the payment of ") + amount + QStringLiteral(" for ")
                  + plan.reference + QStringLiteral(" (") + failure + QStringLiteral(")")
                  + (held ? QStringLiteral(", and it holds ") + heldText(*held) + QStringLiteral(" now")
                          : QStringLiteral(", and the order could not be read back"))
                  + QStringLiteral(": it may have been recorded. Nothing more is sent for it until it is read back.");
    reportError(result.text);
    // The reloads are started only if the order could be read, as a server that did not answer
    // that read is unlikely to answer these.
    if (held) {
        startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
        startDetached(fetchOrdersApi(), "fetchOrdersApi");
    }
    co_return result;
}

// Applies a finished payment locally: message, closed order, kitchen tickets, table, list entry,
// payment record, and then fresh lists. It has no await, so a sign-out cannot fall between these
// steps. The amount is what was recorded, which may be less than planned; text is an optional lead
// for payments found by a read-back.
RestaurantSettlement OrdersDomain::_paymentRecorded(const PaymentPlan &plan, double amount,
                                                    std::optional<RestaurantOrder> answered, QString text)
{
    RestaurantSettlement result;
    const QString id = QString::number(plan.orderId);
    // The order as known here: the local entry with this server id, else the answer's order.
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
    // The caller's number comes first; the known order supplies one when that is blank.
    std::optional<QString> number = plan.hint.orderNumber;
    if ((!number || number->trimmed().isEmpty()) && known && !known->orderNumber.trimmed().isEmpty())
        number = known->orderNumber;

    const QString settledReference = orderReference(number.value_or(QString()));
    QString settledText;
    if (plan.wireMethod == u"due") {
        // Nothing was received: the customer owes it.
        settledText = quenmora::money::plainRupees(amount, 2) + QStringLiteral(" of ") + settledReference
                      + QStringLiteral(" put on the customer's account.");
    } else {
        settledText = QStringLiteral("Payment of ") + quenmora::money::plainRupees(amount, 2) + QStringLiteral(" settled for ")
                      + settledReference + QStringLiteral(" via ") + plan.method + QStringLiteral("!");
        // Change is measured against the recorded amount and in whole paise: 1200 tendered and
        // 1008 recorded show ₹192.00, while a rounding remainder below half a paisa shows none.
        if (std::llround(plan.tendered * 100) > std::llround(amount * 100))
            settledText += QStringLiteral(" Change: ") + quenmora::money::plainRupees(plan.tendered - amount, 2);
    }
    if (!text.isEmpty())
        settledText = text + QLatin1Char(' ') + settledText;
    reportSuccess(settledText);
    result.outcome = RestaurantSettlement::Outcome::settled;
    result.recorded = amount;
    result.order = answered;
    result.text = settledText;

    // Closed for the rest of the run, known by its id and its number.
    addClosedOrder(id, number);

    // Its kitchen tickets carry the paid order, as the server now lists them (an order put on
    // the customer's account is not paid).
    if (plan.wireMethod != u"due")
        m_kitchen.settleOrderTickets(OrderKeys::of(id, number));

    // Its table is free.
    qsizetype table = -1;
    // The table is sought from the surest clue to the weakest: the id from the hint, then the
    // table whose active order has this server id, then, for dine-in orders, the table code. If
    // none fits, no table is changed.
    if (plan.hint.tableId)
        table = m_floor.tables().indexWhere([&](const RestaurantTable &t) { return t.id == *plan.hint.tableId; });
    if (table < 0)
        table = m_floor.tables().indexWhere([&](const RestaurantTable &t) {
            return t.activeOrderId && serverId(*t.activeOrderId) == plan.orderId;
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
        // An order put on account gets its payment method but keeps its paid flag and status,
        // since the customer still owes the bill.
        copy.paymentMethod = plan.wireMethod;
        if (plan.wireMethod != u"due") {
            copy.isPaid = true;
            copy.status = OrderStatus::completed;
        }
        if (index >= 0)
            m_orders.update(index, copy);
        // Stored under the id and the number, so that the order list fetched below, which may not
        // show the payment yet, still gets this copy laid over it. The next readOrderBack removes
        // it.
        m_orderOverrides->insert(id, copy);
        if (!copy.orderNumber.isEmpty())
            m_orderOverrides->insert(copy.orderNumber, copy);
    }

    RestaurantPayment payment;
    payment.orderId = plan.orderId;
    // Without a number the record gets the prefixed form made from the server id, so the payment
    // can still be traced to its order.
    payment.orderNumber = number ? *number : prefixedOrderNumber(id);
    payment.amount = amount;
    payment.paymentMethod = plan.wireMethod;
    payment.createdAt = quenmora::Clock::now();
    if (m_hooks.paymentRecorded)
        m_hooks.paymentRecorded(payment);

    startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
    startDetached(fetchOrdersApi(), "fetchOrdersApi");
    return result;
}

// Bills the cart as a local order; no request is sent. One time value yields the order id, the
// number and both timestamps, so they agree. Everything needed from the cart is read before
// clearPlacedOrder empties it.
void OrdersDomain::completePayment(const QString &method)
{
    if (m_cart.cartItems().isEmpty()) {
        reportError(QStringLiteral("No items in cart to bill."));
        return;
    }
    const QDateTime now = quenmora::Clock::now();
    const QString millis = QString::number(now.toMSecsSinceEpoch());
    const QString number = localOrderNumber(now);
    // Closed by number alone: the "ord_" id made below is local and is no id key.
    addClosedOrder(std::nullopt, number);

    QString tableLabel = orderTypeLabel(m_cart.orderType());
    // A dine-in bill without a selected table is labelled "T-01". This is a label only: the
    // release below needs a selected table.
    if (m_cart.orderType() == OrderType::dineIn)
        tableLabel = m_cart.selectedTable() ? m_cart.selectedTable()->tableCode : QStringLiteral("T-01");
    const double total = m_cart.totalAmount();

    RestaurantPayment payment;
    payment.orderNumber = number;
    payment.amount = total;
    payment.paymentMethod = method.toLower();
    payment.createdAt = now;
    // Cash has no transaction id. For other methods it is the time without its first five digits:
    // 1712345678901 gives "TXN45678901".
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
        // The table is looked up again by id, because the selection is the cart's own record and
        // the update needs the row in the floor's list.
        const QString tableId = m_cart.selectedTable()->id;
        const qsizetype i = m_floor.tables().indexWhere([&](const RestaurantTable &t) { return t.id == tableId; });
        if (i >= 0)
            m_floor.tables().update(i, releasedTable(m_floor.tables().at(i)));
    }
    // Comes after the order, payment and table have taken their values; the message below uses the
    // local total and number.
    m_cart.clearPlacedOrder();
    reportSuccess(QStringLiteral("Paid ") + quenmora::money::plainRupees(total, 2) + QStringLiteral(" via ")
                  + method + QStringLiteral(" for ") + number + QStringLiteral("!"));
}

// Returns the QR text and, if given, the payee. A failed request is logged and leaves the reply
// null, so the checks below find nothing and the caller gets no value.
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
    // The status has to be the JSON value true; 1 or "success" is not accepted here, nor is a QR
    // field that is not text.
    if (status && status->is_boolean() && status->get<bool>() && text && text->is_string()) {
        UpiQr qr{QString::fromStdString(text->get<std::string>()), std::nullopt};
        if (const Json *payee = quenmora::wire::present(reply, "upi_id"); payee && payee->is_string())
            qr.payee = QString::fromStdString(payee->get<std::string>());
        co_return qr;
    }
    // Logged only when the server did answer, so a request that threw is not reported twice.
    if (reply.is_object() && !reply.empty())
        qDebug().noquote() << QStringLiteral("Error fetching UPI QR: no QR for order ") + QString::number(orderId);
    co_return std::nullopt;
}
