// Order submission: the cart placed with the server as a new order, or, while an ongoing order
// is loaded, the quantities added to it sent as a further kitchen ticket.
#include "restaurant/controllers/orders/OrdersDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/QmlJson.h"
#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/controllers/kitchen/KitchenDomain.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/controllers/orders/OrderLocalCopy.h"
#include "restaurant/controllers/orders/OrderReadBack.h"
#include "restaurant/controllers/orders/OngoingUpdate.h"
#include "restaurant/controllers/orders/OrderTypeLabel.h"
#include "restaurant/models/RestaurantOrderSubmission.h"
#include "restaurant/core/Clock.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtCore/QMap>
#include <QtGui/QGuiApplication>
#include <QtGui/QStyleHints>

#include <algorithm>

using namespace quenmora::controller;
using quenmora::wire::Json;
using quenmora::wire::optText;
using quenmora::wire::present;
using quenmora::wire::textForm;
using quenmora::wire::toUtf8;
using quenmora::api::WriteOutcome;
using quenmora::api::writeOutcomeOf;

// A missing order is given as a null pointer value and not as an empty QVariant, because QML sees
// the first as null and the second as undefined.
QVariant RestaurantOrderSubmission::orderValue() const
{
    return order ? QVariant::fromValue(*order) : QVariant::fromValue(nullptr);
}

QVariant RestaurantOrderSubmission::replyValue() const
{
    return reply ? jsonToVariant(*reply) : QVariant::fromValue(nullptr);
}

namespace {

// An id read as an integer, 0 when it is not one.
qint64 integerOr0(const QString &id) { return quenmora::wire::parseIntegerText(id).value_or(0); }

// A line without a variation sends null, while a variation whose id is not an integer sends 0, so
// the two cases stay apart in the order body.
Json variantIdOf(const RestaurantCartItem &line)
{
    if (!line.selectedVariation)
        return nullptr;
    return integerOr0(line.selectedVariation->variantId);
}

Json textList(const QStringList &texts)
{
    Json list = Json::array();
    for (const QString &t : texts)
        list.push_back(toUtf8(t));
    return list;
}

// Matches a configured order type by its exact type word or by a fragment of its slug, so a slug
// such as "dine-in" still counts as dine-in. _newOrderBody takes the first type that fits, which
// makes the order of the configured list matter.
bool fitsOrderType(const PosOrderType &t, OrderType type)
{
    switch (type) {
    case OrderType::dineIn:
        return t.type == u"dine_in" || t.slug.contains(u"dine");
    case OrderType::takeaway:
        return t.type == u"takeaway" || t.slug.contains(u"take");
    case OrderType::delivery:
        return t.type == u"delivery" || t.slug.contains(u"del");
    }
    return false;
}

// The map under key of a reply: absent, or a map; any other value is an error.
const Json *mapOrAbsent(const Json &reply, std::string_view key)
{
    const Json *v = present(reply, key);
    if (v && !v->is_object())
        throw quenmora::wire::ParseError("the reply's \"" + std::string(key) + "\" is not a map");
    return v;
}

// The order's display number as the order records read it; none when the order names no number.
std::optional<QString> displayNumberOf(const Json *order)
{
    if (!order || (!present(*order, "formatted_order_number") && !present(*order, "order_number")))
        return std::nullopt;
    return displayOrderNumber(optText(*order, {"formatted_order_number"}), optText(*order, {"order_number"}));
}

}  // namespace

namespace {
// The one key for both the claim in submitPosOrderApi and the question in submissionRunning; they
// must use the same text to speak of the same write.
const QString submissionWrite = QStringLiteral("submitPosOrderApi");

// The platform's double-click time (a screen-less test has the usual 400 ms).
int doubleTapInterval()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::styleHints()->mouseDoubleClickInterval();
    return 400;
}
}  // namespace

bool OrdersDomain::submissionRunning() { return WriteGate::running(submissionWrite); }

// Records the cashier's answer that a lost write did not reach the server; nothing is sent from
// here. The next submission uses the answer up, in _settleLostOrder for a new order or in
// _submitOngoingUpdate for added lines. It is noted only while a loss is on record, so it cannot
// approve in advance a loss that has not happened yet.
void OrdersDomain::confirmCartNotPlaced()
{
    if (m_lostOrder)
        m_lostOrderResend = true;
    // The order whose added lines the cashier was asked about is the one the cart edits.
    if (const auto &editing = m_cart.editingOrder())
        if (const std::optional<qint64> id = serverId(editing->id); id && m_lostAdditions.contains(*id))
            m_additionResend.insert(*id);
}

// Settles a lost order by the cashier's choice among the candidates that _reportLostOrder kept. It
// returns false and changes nothing when no order is lost or the id is not one of the candidates,
// for instance because the choice was already made.
bool OrdersDomain::takePlacedOrder(const QString &orderId)
{
    const auto found = std::find_if(m_lostOrderCandidates.cbegin(), m_lostOrderCandidates.cend(),
                                    [&](const RestaurantOrder &o) { return o.id == orderId.trimmed(); });
    const qsizetype i = found == m_lostOrderCandidates.cend() ? -1 : found - m_lostOrderCandidates.cbegin();
    if (!m_lostOrder || i < 0)
        return false;
    // A copy, because the candidate list it comes from is cleared two lines below.
    const RestaurantOrder placed = m_lostOrderCandidates.at(i);
    m_lostOrder.reset();
    m_lostOrderCandidates.clear();
    m_lostOrderResend = false;
    RestaurantOrderSubmission ignored;
    _takeAsPlaced(placed, ignored);
    return true;
}

// Describes the server's side and the cart as they stand just before a send, so that
// placedCandidates can later tell the new order from those that were there before. It must be
// taken before the send: afterwards a reload could bring the new order into the lists and make it
// look known.
NewOrderNote OrdersDomain::_newOrderNote() const
{
    NewOrderNote note;
    for (const RecordList<RestaurantOrder> *list : {&m_orders, &m_fetchedOngoingOrders, &m_draftOrders})
        for (const RestaurantOrder &order : list->items())
            if (!order.id.trimmed().isEmpty())
                note.knownIds.insert(order.id.trimmed());
    // A draft placed now keeps its id: it is the order this send places.
    if (m_cart.draftOrderId()) {
        note.draftId = QString::number(*m_cart.draftOrderId());
        // The draft is in the lists read above, so its id would count as known and rule out the
        // very order being placed. It is taken out again here.
        note.knownIds.remove(*note.draftId);
    }
    // The number the cart shows is a first value; _submitNewOrder replaces it when the server
    // gives a fresh one in time.
    note.shownNumber = orderNumberValue(m_catalogue.posOrderNumber());
    note.shownText = m_catalogue.posOrderNumber();
    note.lines = m_cart.cartItems().items();
    note.units = dishUnits(note.lines);
    note.orderType = m_cart.orderType();
    // The table counts for dine-in alone: a table still selected while the cart is a pickup must
    // not narrow the search.
    if (m_cart.orderType() == OrderType::dineIn && m_cart.selectedTable())
        note.tableCode = m_cart.selectedTable()->tableCode;
    note.sentAt = quenmora::Clock::now();
    return note;
}

// Reads the server's order list once. No value means the list could not be read, which
// placedOutcome takes as "cannot tell"; an empty list means it was read and holds nothing, which
// it takes as "not done". Mixing the two up would offer a resend while the order may be on the
// server.
QCoro::Task<std::optional<QList<RestaurantOrder>>> OrdersDomain::_ordersNow()
{
    Reply reply;
    try {
        reply = co_await RestaurantApiService::to().getOrders();
    } catch (...) {
        co_return std::nullopt;
    }
    const Json *list = present(reply, "orders");
    // An answer that reports failure, or has no array under "orders", counts as unread and not as
    // an empty list.
    if (!passes(reply, SuccessTest::status, reply.httpStatus()) || !list || !list->is_array())
        co_return std::nullopt;
    QList<RestaurantOrder> orders;
    for (const Json &entry : *list) {
        if (!entry.is_object())
            continue;
        try {
            orders.append(RestaurantOrder::fromJson(entry));
        } catch (...) {
            // An entry that does not read is no candidate.
        }
    }
    co_return orders;
}

// Looks for the lost order in a fresh list, within the submission's deadline. m_lostOrder must be
// set on entry, since it is read without a check.
QCoro::Task<OrderWriteOutcome> OrdersDomain::_readBackLostOrder(QDeadlineTimer deadline)
{
    // Copied before the wait: m_lostOrder can be reset while this coroutine is suspended, and the
    // comparison still needs what was sent.
    const NewOrderNote note = *m_lostOrder;
    const std::function<QCoro::Task<std::optional<QList<RestaurantOrder>>>()> read = [this] { return _ordersNow(); };
    const std::optional<QList<RestaurantOrder>> listed = co_await _within(read, deadline);
    co_return placedOutcome(listed, note);
}

QCoro::Task<std::optional<RestaurantOrder>> OrdersDomain::_readOrderBackWithin(qint64 orderId, QDeadlineTimer deadline)
{
    // The lambda is a plain function that returns the member's task, not a coroutine itself, so
    // the running read does not lean on the lambda's captures staying alive. The id is captured by
    // value for the same reason.
    const std::function<QCoro::Task<std::optional<RestaurantOrder>>()> read = [this, orderId] {
        return readOrderBack(orderId);
    };
    co_return co_await _within(read, deadline);
}

namespace {
const QString lostCartQuestion = QStringLiteral(" Send it as a new order?");
}  // namespace

// Decides what becomes of a cart whose earlier send got no clear answer. "send" lets the caller
// place it as a new order, "placed" means the server already has exactly this cart, "sendAsUpdate"
// means the cart now edits the placed order and the rest goes there, and "stop" ends the
// submission with nothing sent.
QCoro::Task<OrdersDomain::LostOrderStep> OrdersDomain::_settleLostOrder(RestaurantOrderSubmission &outcome,
                                                                         const OrderFlags &flags)
{
    // The cashier has answered that it is not on the server.
    if (m_lostOrderResend) {
        // Forgetting the loss also drops the cashier's answer, so one answer allows one resend.
        _forgetLostOrder();
        co_return LostOrderStep::send;
    }
    const OrderWriteOutcome found = co_await _readBackLostOrder(flags.deadline);
    // The user may have changed during the read; the loss and the cart are then left untouched and
    // nothing is reported.
    if (!flags.asked.current())
        co_return LostOrderStep::stop;
    if (!found.done()) {
        _reportLostOrder(found, outcome);
        co_return LostOrderStep::stop;
    }
    // Taken out before _forgetLostOrder empties the member, because the comparison and the
    // messages below still need the units that were sent.
    const NewOrderNote sent = *m_lostOrder;
    _forgetLostOrder();
    const RestaurantOrder &placed = *found.order;
    outcome.foundPlaced = true;
    outcome.order = placed;
    // Compared by units of each dish and not line by line, so two lines of one Samosa equal one
    // line of two.
    const DishUnits now = dishUnits(m_cart.cartItems().items());
    if (now == sent.units) {
        reportInfo(orderReference(placed.orderNumber)
                   + QStringLiteral(" was placed from this cart before its answer was lost: it was not sent again."));
        co_return LostOrderStep::placed;
    }
    // The cart changed since: what it holds beyond the placed order goes to that order.
    bool grown = true;
    // The cart has grown when it still holds at least what was sent of each dish. With Samosa 1
    // and Egg Bhurji 2 sent, a cart of 1 and 3 has grown; a cart of Samosa 2 and Egg Bhurji 1 has
    // not, because one sent unit is gone.
    for (auto it = sent.units.cbegin(); it != sent.units.cend(); ++it)
        grown = grown && now.value(it.key()) >= it.value();
    // Done in both cases. For a grown cart it marks the sent units, so that the update carries the
    // difference alone; otherwise it brings back what the order still holds, so that the cart
    // shows the truth.
    _editPlacedOrder(placed);
    if (grown) {
        reportInfo(orderReference(placed.orderNumber)
                   + QStringLiteral(" was placed from this cart before its answer was lost: what was added since goes to it."));
        co_return LostOrderStep::sendAsUpdate;
    }
    // Taking dishes out of the cart does not take them off the placed order, so the submission
    // stops here and leaves the next move to the cashier.
    reportWarning(orderReference(placed.orderNumber) + QStringLiteral(" was placed from this cart with ")
                  + unitsText(sent.units, sent.lines)
                  + QStringLiteral(" before its answer was lost: nothing was sent again. The cart shows it now; what was "
                                   "taken out of the cart since is still on the order."));
    co_return LostOrderStep::stop;
}

// The note, the candidates and the cashier's answer belong to one lost send and are dropped
// together; a leftover answer would let a later loss be sent again without a question.
void OrdersDomain::_forgetLostOrder()
{
    m_lostOrder.reset();
    m_lostOrderCandidates.clear();
    m_lostOrderResend = false;
}

// Tells the cashier why the cart is held back, for an outcome that is not done. m_lostOrder stays
// set in each branch, so the next submission goes through _settleLostOrder again. A failure text
// is passed when the send has just gone unanswered; without one, this submission sent nothing and
// the wording says so.
void OrdersDomain::_reportLostOrder(const OrderWriteOutcome &found, RestaurantOrderSubmission &outcome,
                                    const QString &failure)
{
    outcome.unknown = true;
    // The list was read and shows no such order, so a resend is offered. It still waits for
    // confirmCartNotPlaced, because the next submission without that answer reads the list again.
    if (found.held == Held::notDone) {
        outcome.needsResendConfirmation = true;
        outcome.question = QStringLiteral("Nothing was recorded: no order made from this cart is on the server.")
                           + lostCartQuestion;
        reportWarning(QStringLiteral("Nothing was recorded: no order made from this cart is on the server. "
                                     "Send it again?"));
        return;
    }
    if (!found.candidates.isEmpty()) {
        // Kept in the domain as well as in the outcome: takePlacedOrder looks the chosen id up in
        // this list.
        m_lostOrderCandidates = found.candidates;
        outcome.candidates = found.candidates;
        outcome.question = QStringLiteral("Which of these orders was placed from this cart when its answer was lost? "
                                          "Nothing is sent until you choose.");
        reportWarning(QStringLiteral("%1 new orders on the server could be the one placed from this cart: choose it, "
                                     "or send the cart as a new order. Nothing is sent until then.")
                          .arg(found.candidates.size()));
        return;
    }
    if (!failure.isEmpty()) {
        reportError(QStringLiteral("No confirmation from the server (") + failure
                    + QStringLiteral("), and its orders could not be read: the order may have been placed. Nothing is "
                                     "sent for this cart until it is read back."));
        return;
    }
    reportError(QStringLiteral("The server's orders could not be read, so nothing was sent: the order placed from "
                               "this cart when its answer was lost may be on the server. Try again when the server "
                               "answers."));
}

// Accepts an order from the server as the one this cart placed. When both hold the same units the
// cart is cleared and the lists reload, with true as the result. When they differ the cart is kept
// and switched to editing that order, and the result is false.
bool OrdersDomain::_takeAsPlaced(const RestaurantOrder &placed, RestaurantOrderSubmission &outcome)
{
    outcome.created = true;
    outcome.foundPlaced = true;
    outcome.order = placed;
    // Clearing at once would lose dishes added since the send; as an edit of the placed order they
    // can still be sent.
    if (dishUnits(m_cart.cartItems().items()) != dishUnits(placed.items)) {
        _editPlacedOrder(placed);
        return false;
    }
    m_cart.setDraftOrderId(std::nullopt);
    m_cart.clearPlacedOrder();
    startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
    startDetached(m_kitchen.fetchKots(false), "fetchKots");
    startDetached(fetchOrdersApi(), "fetchOrdersApi");
    startDetached(fetchOngoingOrdersApi(false), "fetchOngoingOrdersApi");
    startDetached(fetchPosOrderNumber(), "fetchPosOrderNumber");
    return true;
}

// Turns the cart into an edit of an order the server already holds. Units on the order are marked
// as sent and units beyond them stay as additions, so a later update sends the difference and not
// the whole cart.
void OrdersDomain::_editPlacedOrder(const RestaurantOrder &placed)
{
    // What the order holds of each dish counts as sent, line by line in the cart's order.
    DishUnits held = dishUnits(placed.items);
    QList<RestaurantCartItem> lines = m_cart.cartItems().items();
    for (RestaurantCartItem &line : lines) {
        // Each line takes what it can from the units held and leaves the rest to later lines of
        // the same dish. With 2 held and cart lines of 1 and 3, the first is marked sent 1 and the
        // second sent 1, which leaves 2 units to add. A dish the order lacks gives 0.
        const int has = std::min(line.quantity, held.value(line.menuItem.id));
        line.sent = has;
        held[line.menuItem.id] -= has;
    }
    // Lines the order holds and the cart no longer does come back, as sent.
    for (const RestaurantCartItem &line : placed.items) {
        // What is left in held is on the order but not in the cart. With 3 placed and 1 in the
        // cart, 2 are left and a line of 2 comes back.
        const int left = held.value(line.menuItem.id);
        if (left <= 0)
            continue;
        RestaurantCartItem back = line;
        // Capped by the placed line's own quantity, so a dish the server lists on several lines
        // comes back spread over them and not all on the first.
        back.quantity = std::min(left, line.quantity);
        back.sent = back.quantity;
        held[line.menuItem.id] -= back.quantity;
        lines.append(back);
    }
    // The cart now stands for a placed order. With the draft id still set, a later new order from
    // the cart would carry it as order_id.
    m_cart.setDraftOrderId(std::nullopt);
    m_cart.setEditingOrder(placed);
    m_cart.editingOrderOriginalItems().replace(placed.items);
    m_cart.cartItems().replace(lines);
}

// Tells whether a submission succeeded within the last double-click time. The second tap of a
// double tap finds the cart already cleared, and this keeps it from reporting an empty cart.
bool OrdersDomain::justSubmitted() const
{
    if (!m_lastSubmitted.isValid())
        return false;
    const qint64 since = m_lastSubmitted.msecsTo(quenmora::Clock::now());
    // A negative difference, from a clock set back, does not count as recent. With an interval of
    // 400 ms, a tap after 250 ms counts and one after 400 ms does not.
    return since >= 0 && since < doubleTapInterval();
}

// Entry point for sending the cart. It claims the write, reads the flags from the actions, settles
// a new order whose answer was lost, and then sends the cart either as an update of the order
// being edited or as a new order. Exceptions from these steps end here as one error message.
QCoro::Task<RestaurantOrderSubmission> OrdersDomain::submitPosOrderApi(QStringList actions,
                                                                       std::optional<QString> paymentMethod,
                                                                       std::optional<double> paidAmount)
{
    // One submission of the POS at a time: a tap while one runs sends nothing.
    const WriteHold hold = WriteGate::claim(submissionWrite);
    if (!hold)
        co_return RestaurantOrderSubmission();
    if (m_cart.cartItems().isEmpty()) {
        if (!justSubmitted())
            reportError(QStringLiteral("Cart is empty. Add items to place order."));
        co_return RestaurantOrderSubmission();
    }
    // Held in an optional so that the catch block can drop the flag before it reports, instead of
    // waiting for the end of the function.
    std::optional<BusyFlag> busy;
    busy.emplace([this](bool on) { m_cart.setIsOrderProcessing(on); }, true, &m_answers);
    OrderFlags flags;
    // Taken before the first wait. After each wait the ticket is compared again, and a ticket that
    // is no longer current means the answer belongs to a user who has left, so cart, lists and
    // messages are not touched for it.
    flags.asked = m_answers.ticket();
    try {
        co_await ensureApiServiceRegistered();
        // One deadline covers the whole submission, read-backs and payment included, so the waits
        // do not add up. It is replaced only when the service names a positive wait.
        const std::chrono::milliseconds wait = RestaurantApiService::to().answerWait();
        if (wait.count() > 0)
            flags.deadline = QDeadlineTimer(wait);
        for (const QString &action : actions) {
            // Flags come from parts of the action's name: "kot_bill_payment" sets all three, while
            // "kot_bill_print" sets kot and bill but not pay.
            const QString a = action.toLower();
            flags.kot = flags.kot || a.contains(u"kot");
            flags.pay = flags.pay || a.contains(u"pay");
            flags.bill = flags.bill || a.contains(u"bill");
        }
        // A payment method asks for payment even when no action names one.
        flags.pay = flags.pay || paymentMethod.has_value();
        // Narrower than pay: it takes the two exact actions or a payment method. New orders settle
        // by this flag, while updates of an ongoing order settle by pay.
        flags.billPayment = actions.contains(QStringLiteral("bill_payment"))
                            || actions.contains(QStringLiteral("kot_bill_payment")) || paymentMethod.has_value();
        RestaurantOrderSubmission outcome;
        // An order sent from this cart whose answer was lost is settled before anything more is
        // sent for the cart.
        if (!m_cart.editingOrder() && m_lostOrder) {
            const LostOrderStep step = co_await _settleLostOrder(outcome, flags);
            if (!flags.asked.current() || step == LostOrderStep::stop)
                co_return outcome;
            // The order is already on the server with the same units, so the send is skipped, but
            // payment, closing and reloads still have to follow as after a normal send.
            if (step == LostOrderStep::placed) {
                // Read before the outcome is moved into the call: arguments have no set order.
                const Placed placed = _placedOf(*outcome.order, std::nullopt, false);
                outcome = co_await _afterNewOrder(actions, flags, paymentMethod, paidAmount, std::move(outcome), placed);
                co_return outcome;
            }
        }
        // Asked after the settlement and not before it: a "sendAsUpdate" step has just set the
        // editing order, and that is what leads the cart into the update.
        if (m_cart.editingOrder())
            outcome = co_await _submitOngoingUpdate(actions, flags, paymentMethod, paidAmount);
        else
            outcome = co_await _submitNewOrder(actions, flags, paymentMethod, paidAmount);
        if (outcome.created)
            m_lastSubmitted = quenmora::Clock::now();
        co_return outcome;
    } catch (...) {
        // Released before the message, so the cart no longer shows as processing when the error
        // appears.
        busy.reset();
        if (flags.asked.current())
            reportError(QStringLiteral("Failed to submit order: ") + errorText(std::current_exception()));
    }
    co_return RestaurantOrderSubmission();
}

// Builds the new order's request from the cart without changing anything. _submitNewOrder later
// reads the body as a record of what was sent: "order_id" in it means a draft was placed,
// "table_id" that a table went along.
Json OrdersDomain::_newOrderBody(const QStringList &actions, const OrderFlags &flags,
                                         const std::optional<QString> &paymentMethod,
                                         const std::optional<double> &paidAmount) const
{
    Json body = Json::object();
    if (m_cart.draftOrderId())
        body["order_id"] = *m_cart.draftOrderId();

    Json items = Json::array();
    for (const RestaurantCartItem &line : m_cart.cartItems()) {
        // The price depends on the order type, so one dish can cost differently for pickup and for
        // dine-in; the line total is built from that same price.
        const double price = line.unitPriceFor(m_cart.orderType());
        const qint64 id = integerOr0(line.menuItem.id);
        Json l = Json::object();
        l["id"] = id;
        l["item_id"] = id;
        l["name"] = toUtf8(line.menuItem.name);
        l["quantity"] = line.quantity;
        l["price"] = price;
        l["total"] = price * line.quantity;
        l["variant_id"] = variantIdOf(line);
        l["note"] = toUtf8(line.note.value_or(QString()));
        Json modifiers = Json::array();
        for (const RestaurantModifierItem &m : line.selectedModifiers) {
            // A modifier id that is not a positive integer is left out of the list instead of
            // being sent as 0.
            if (const qint64 mid = integerOr0(m.id); mid > 0)
                modifiers.push_back(mid);
        }
        l["modifier_ids"] = std::move(modifiers);
        items.push_back(std::move(l));
    }
    body["items"] = std::move(items);

    if (m_cart.selectedCustomer())
        body["customer_id"] = integerOr0(m_cart.selectedCustomer()->id);
    Json customer = Json::object();
    // The server gets a name in any case: a cart without one goes as "Walk-in Guest".
    customer["name"] =
        toUtf8(m_cart.customerName().isEmpty() ? QStringLiteral("Walk-in Guest") : m_cart.customerName());
    customer["phone"] = toUtf8(m_cart.customerPhone());
    customer["email"] = toUtf8(m_cart.customerEmail());
    body["customer"] = std::move(customer);

    Json taxes = Json::array();
    for (const Json &entry : m_cart.taxBreakdown()) {
        Json t = Json::object();
        const Json id = entry.value("id", Json());
        t["id"] = id;
        t["tax_id"] = id;
        t["tax_name"] = entry.value("name", Json());
        t["tax_percent"] = entry.value("percent", Json());
        const Json *amount = present(entry, "amount");
        // The tax amount goes as text with two decimals, while the order's totals below go as
        // numbers. A missing amount, or one that cannot be read as a number, counts as 0.
        t["amount"] = toUtf8(quenmora::money::fixed(amount ? quenmora::wire::realOf(*amount).value_or(0.0) : 0.0, 2));
        taxes.push_back(std::move(t));
    }
    body["taxes"] = std::move(taxes);

    body["actions"] = textList(actions);
    body["send_kot"] = flags.kot;
    body["create_kot"] = flags.kot;
    body["is_kot"] = flags.kot ? 1 : 0;

    // Points into the catalogue's own list and stays null when no configured type fits; the
    // built-in values below then fill the three type fields.
    const PosOrderType *match = nullptr;
    for (const PosOrderType &t : m_catalogue.posOrderTypes()) {
        if (fitsOrderType(t, m_cart.orderType())) {
            match = &t;
            break;
        }
    }
    // Indexed by the enum's value, so OrderType has to keep the order dine-in, takeaway, delivery.
    // Without a configured match, the value 1 gives the slug "takeaway" and the id 2. Reordering
    // the enum would send wrong types with no error.
    static const char *const slugs[] = {"dine_in", "takeaway", "delivery"};
    const int type = static_cast<int>(m_cart.orderType());
    body["order_type"] = match ? Json(toUtf8(match->slug)) : Json(slugs[type]);
    body["order_type_id"] = match ? match->id : qint64(type + 1);
    body["order_type_name"] = match ? Json(toUtf8(match->name)) : Json(toUtf8(orderTypeLabel(m_cart.orderType())));

    if (m_cart.orderType() == OrderType::dineIn && m_cart.selectedTable()) {
        // A table whose id the server would not know is left out, and the order goes without a
        // table.
        if (const auto tableId = serverId(m_cart.selectedTable()->id))
            body["table_id"] = *tableId;
    }
    body["pax"] = m_cart.guestCount();
    const double sub = m_cart.subtotal();
    body["sub_total"] = sub;
    body["subtotal"] = sub;
    body["discount_type"] = toUtf8(m_cart.discountType());
    body["discount_value"] = m_cart.discountValue();
    body["discount_amount"] = m_cart.discountAmount();
    body["tax_amount"] = m_cart.tax();
    body["total"] = m_cart.totalAmount();
    body["note"] = toUtf8(m_cart.orderNote());

    if (m_cart.orderType() == OrderType::delivery) {
        body["delivery_platform"] = toUtf8(m_cart.deliveryPlatform());
        body["platform"] = toUtf8(m_cart.deliveryPlatform());
        body["delivery_fee"] = m_cart.deliveryFee();
        if (m_cart.deliveryPlatformId() && *m_cart.deliveryPlatformId() > 0)
            body["delivery_platform_id"] = *m_cart.deliveryPlatformId();
        if (m_cart.selectedDeliveryExecutive())
            body["delivery_executive_id"] = toUtf8(m_cart.selectedDeliveryExecutive()->id);
    }
    // An amount that was not given goes as null and not as 0, which would read as a payment of
    // nothing.
    if (paymentMethod) {
        body["payment_method"] = toUtf8(paymentMethod->toLower());
        body["paid_amount"] = paidAmount ? Json(*paidAmount) : Json(nullptr);
        body["amount"] = paidAmount ? Json(*paidAmount) : Json(nullptr);
    }
    return body;
}

// Gives an order found on the server the same shape as a confirmed one, so _afterNewOrder handles
// both alike. The id comes from the server's order and the display number stays unset when the
// order has none.
OrdersDomain::Placed OrdersDomain::_placedOf(const RestaurantOrder &order, std::optional<QString> tableId,
                                             bool wasDraft) const
{
    Placed placed;
    placed.id = serverId(order.id);
    if (!order.orderNumber.trimmed().isEmpty())
        placed.displayNumber = order.orderNumber;
    placed.tableId = std::move(tableId);
    // Without a table id from the caller, a dine-in order's table code is looked up on the floor;
    // when no table there matches, the id stays empty.
    if (!placed.tableId && order.orderType == OrderType::dineIn && order.tableCode) {
        const qsizetype i = m_floor.tables().indexWhere(
            [&](const RestaurantTable &t) { return tableCodeMatches(t.tableCode, *order.tableCode); });
        if (i >= 0)
            placed.tableId = m_floor.tables().at(i).id;
    }
    // A listed order without a positive total falls back to the cart's, which is why this must run
    // before the cart is cleared.
    placed.total = order.total > 0 ? order.total : m_cart.totalAmount();
    placed.wasDraft = wasDraft;
    return placed;
}

// Shared by the refused and the unconfirmed send. The reloads run detached and the cart is freed
// straight away, but its lines and its draft id stay for another try.
void OrdersDomain::_refreshAfterNothingPlaced(const OrderFlags &flags)
{
    // The lists reload without holding the till for another wait: a ticket may have reached the kitchen.
    startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
    if (flags.kot)
        startDetached(m_kitchen.fetchKots(false), "fetchKots");
    if (m_hooks.refreshDashboard)
        startDetached(m_hooks.refreshDashboard(), "fetchDashboardData");
    startDetached(fetchOrdersApi(), "fetchOrdersApi");
    startDetached(fetchPosOrderNumber(), "fetchPosOrderNumber");
    m_cart.setIsOrderProcessing(false);
}

// Sends the cart as a new order: note what the server holds, send, then judge the answer. A
// confirmation goes on to _afterNewOrder, a refusal is reported, and an unknown answer is checked
// against the server's list and goes on only when exactly one order fits.
QCoro::Task<RestaurantOrderSubmission> OrdersDomain::_submitNewOrder(const QStringList &actions,
                                                                     const OrderFlags &flags,
                                                                     std::optional<QString> paymentMethod,
                                                                     std::optional<double> paidAmount)
{
    // Built before the first wait, as is the note below, so both describe the same cart even if it
    // changes while the next number is being read.
    const Json body = _newOrderBody(actions, flags, paymentMethod, paidAmount);
    RestaurantOrderSubmission result;
    result.paymentRequested = flags.billPayment;
    // What the server holds before the send: the orders this terminal knows, and the next number
    // it gives (read now, briefly; else the number the cart shows): an order made by another
    // till since the cart's number was read is numbered lower than this one.
    NewOrderNote note = _newOrderNote();
    const std::function<QCoro::Task<std::optional<QString>>()> nextNumber = [] {
        return RestaurantApiService::to().getPosOrderNumber();
    };
    // At most 3 seconds, and no more than the submission has left: with 10000 ms left the wait is
    // 3000, with 1200 left it is 1200, and an expired deadline still gives 1.
    const QDeadlineTimer numberWait(std::min<qint64>(3000, std::max<qint64>(1, flags.deadline.remainingTime())));
    const std::optional<QString> next = co_await _within(nextNumber, numberWait);
    if (!flags.asked.current())
        co_return result;
    // Takes a number only when it has digits. Say the cart shows ORD-37 and another till has used
    // it: the server now gives ORD-38, and the other till's order falls below the limit and is no
    // candidate.
    if (const std::optional<qint64> value = next ? orderNumberValue(*next) : std::nullopt) {
        note.shownNumber = value;
        note.shownText = *next;
        m_catalogue.setPosOrderNumber(*next);
    }
    const Reply answer = co_await RestaurantApiService::to().submitPosOrder(body);
    const Json reply = answer;
    result.reply = reply;
    // The user who placed it has signed out: the next user's cart, lists and banners stay as they are.
    if (!flags.asked.current())
        co_return result;

    const Json *order = mapOrAbsent(reply, "order");
    std::optional<qint64> id;
    if (order) {
        // The id is read apart from the full record, so an order whose other fields fail to parse
        // below can still be recognised as placed.
        if (const Json *v = present(*order, "id"))
            id = quenmora::wire::parseIntegerText(textForm(*v));
        try {
            result.order = RestaurantOrder::fromJson(*order);
        } catch (...) {
            logLine(QStringLiteral("Error parsing newly created order: ") + errorText(std::current_exception()));
        }
    }
    // Placed only when the confirmation names the order it created: an answer without it says
    // nothing of an order on the server.
    const WriteOutcome answered = writeOutcomeOf(answer, passes(reply, SuccessTest::status), id && *id > 0);
    Placed placed;
    placed.id = id;
    placed.displayNumber = displayNumberOf(order);
    if (body.contains("table_id"))
        placed.tableId = m_cart.selectedTable()->id;
    // Taken from the body and not from the cart, so the bill is the one the server was sent.
    placed.total = body.value("total", 0.0);
    placed.wasDraft = body.contains("order_id");

    if (answered == WriteOutcome::unknown) {
        // What the server holds now says what the send did.
        m_lostOrder = note;
        // An answer or a choice left from an earlier loss must not apply to this one. The note
        // itself is set first, because _readBackLostOrder takes it from the member.
        m_lostOrderResend = false;
        m_lostOrderCandidates.clear();
        const OrderWriteOutcome found = co_await _readBackLostOrder(flags.deadline);
        if (!flags.asked.current())
            co_return result;
        if (!found.done()) {
            // The loss stays on record here, which is what makes the next submission settle it
            // before it sends.
            _reportLostOrder(found, result, unconfirmedText(reply, answer.httpStatus()));
            _refreshAfterNothingPlaced(flags);
            co_return result;
        }
        _forgetLostOrder();
        result.foundPlaced = true;
        result.order = *found.order;
        // Id, number and total now come from the order found, while the table that was sent and
        // the draft mark carry over, because the list does not say whether the order was a draft.
        placed = _placedOf(*found.order, placed.tableId, placed.wasDraft);
        reportInfo(orderReference(found.order->orderNumber)
                   + QStringLiteral(" was placed from this cart before its answer was lost: it was not sent again."));
    } else if (answered == WriteOutcome::refused) {
        // A refusal is never reported as sent; the cart and the draft stay.
        _refreshAfterNothingPlaced(flags);
        reportError(refusalText(
            reply, Chain::message,
            flags.kot ? QStringLiteral("Failed to send KOT") : QStringLiteral("Failed to submit order")));
        co_return result;
    }
    co_return co_await _afterNewOrder(actions, flags, paymentMethod, paidAmount, std::move(result), placed);
}

// Carries out what follows once the server has the order, whether it was confirmed or found by a
// read-back: payment first, then closing, reloads, the local copy, clearing the cart and the
// message. The payment comes first because closing depends on it and because its default amount is
// read from the cart.
QCoro::Task<RestaurantOrderSubmission> OrdersDomain::_afterNewOrder(const QStringList &actions, const OrderFlags &flags,
                                                                    std::optional<QString> paymentMethod,
                                                                    std::optional<double> paidAmount,
                                                                    RestaurantOrderSubmission result, Placed placed)
{
    result.created = true;
    result.paymentRequested = flags.billPayment;
    const std::optional<qint64> id = placed.id;
    const std::optional<QString> displayNumber = placed.displayNumber;

    // The payment of a billed order, once the server took the order.
    if (flags.billPayment && id && *id > 0) {
        // The settlement shares the submission's ticket and deadline, so it stops for the same
        // user change and does not start a wait of its own.
        SettlementHint hint{.orderNumber = displayNumber,
                            .tableId = placed.tableId,
                            .billTotal = placed.total,
                            .withinSubmission = true,
                            .asked = flags.asked,
                            .deadline = flags.deadline};
        QString method = paymentMethod.value_or(QStringLiteral("cash"));
        const double amount = paidAmount.value_or(m_cart.totalAmount());
        const RestaurantSettlement settlement = co_await _settlePosOrder(*id, std::move(method), amount, std::move(hint));
        result.paid = settlement.settled();
        result.settlement = settlement;
        if (!flags.asked.current())
            co_return result;
    }

    // An order billed at once (not for the kitchen) is closed here, once the server took it and,
    // when it was to be paid, once the payment was settled.
    const bool closing = !flags.kot && (!flags.billPayment || result.paid);
    // A bill alone closes the order; a bill with payment closes it once the payment settled; an
    // order with a kitchen ticket stays open in either case.
    if (closing)
        addClosedOrder(id ? std::optional<QString>(QString::number(*id)) : std::nullopt, displayNumber);

    startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
    if (flags.kot) {
        // The new ticket is awaited within the submission's wait; past it the reload runs on.
        QCoro::Task<> tickets = m_kitchen.fetchKots(false);
        co_await awaitUntil(std::move(tickets), flags.deadline, "fetchKots");
        if (!flags.asked.current())
            co_return result;
    }
    if (m_hooks.refreshDashboard)
        startDetached(m_hooks.refreshDashboard(), "fetchDashboardData");
    startDetached(fetchOrdersApi(), "fetchOrdersApi");

    if (closing && id) {
        const QString idText = QString::number(*id);
        const OrderKeys keys = OrderKeys::of(idText, displayNumber);
        const qsizetype i = m_orders.indexWhere([&](const RestaurantOrder &o) { return isSameOrder(o, keys); });
        if (i >= 0) {
            const RestaurantOrder &found = m_orders.at(i);
            // A separate copy is changed and then put back through update, rather than editing the
            // record inside the list.
            RestaurantOrder copy = localOrderCopy(found);
            if (paymentMethod && !paymentMethod->isEmpty())
                copy.paymentMethod = *paymentMethod;
            // This block runs only when closing is true, and with a bill payment that already
            // means the payment settled, so the request itself can stand for "paid" here.
            if (flags.billPayment)
                copy.isPaid = true;
            copy.status = flags.billPayment ? OrderStatus::completed : OrderStatus::served;
            // Billed without the kitchen: the lists say "Billed", not "Served".
            if (!flags.billPayment)
                copy.orderStatusText = QStringLiteral("billed");
            m_orders.update(i, copy);
            // Stored under the id and again under the display number, so the copy can be found by
            // whichever of the two a later record carries.
            m_orderOverrides->insert(idText, copy);
            if (displayNumber)
                m_orderOverrides->insert(*displayNumber, copy);
        }
    }
    startDetached(fetchPosOrderNumber(), "fetchPosOrderNumber");
    m_cart.setIsOrderProcessing(false);

    // A saved draft keeps its cart and its draft id, so a later send continues the same draft; a
    // placed order leaves an empty cart.
    if (!actions.contains(QStringLiteral("draft"))) {
        m_cart.setDraftOrderId(std::nullopt);
        m_cart.clearPlacedOrder();
    }
    // A draft placed or saved: the drafts list no longer offers what the server has placed.
    if (placed.wasDraft || actions.contains(QStringLiteral("draft")))
        startDetached(fetchDraftOrders(), "fetchDraftOrders");
    if (result.foundPlaced)
        startDetached(fetchOngoingOrdersApi(false), "fetchOngoingOrdersApi");
    // An order found on the server after its answer was lost was told as such already.
    if (result.foundPlaced || flags.billPayment)
        co_return result;
    // The first match decides the words: an order printed for kitchen and bill is named as both, a
    // plain bill comes next, and the order's number is used for the rest.
    QString text;
    if (actions.contains(QStringLiteral("kot_print")) || actions.contains(QStringLiteral("kot_bill_print")))
        text = QStringLiteral("KOT sent to kitchen & Bill generated");
    else if (actions.contains(QStringLiteral("bill")) || actions.contains(QStringLiteral("bill_print"))
             || actions.contains(QStringLiteral("bill_payment")))
        text = QStringLiteral("Bill generated successfully!");
    else if (displayNumber && !displayNumber->isEmpty())
        text = orderReference(*displayNumber) + QStringLiteral(" processed successfully!");
    else
        text = QStringLiteral("Order processed successfully!");
    reportSuccess(text);
    co_return result;
}

// Sends what was added to an order already on the server. It settles an earlier lost addition
// first, then sends the difference, checks an unclear answer against the order itself, takes a
// payment, and finally writes the result into the tickets, lists and table held here. Refusals and
// unsettled answers return before those local changes.
QCoro::Task<RestaurantOrderSubmission> OrdersDomain::_submitOngoingUpdate(const QStringList &actions,
                                                                          const OrderFlags &flags,
                                                                          std::optional<QString> paymentMethod,
                                                                          std::optional<double> paidAmount)
{
    namespace ongoing = quenmora::controller::ongoing;
    // A copy, because the cart's editing order can be replaced or cleared before this function
    // ends, and its number, table and paid amount are needed until then.
    const RestaurantOrder editing = *m_cart.editingOrder();
    // Compares the cart with its sent quantities at the moment of the call. It is called again
    // after a lost addition was found, when those quantities have moved.
    const auto addedNow = [this] {
        return ongoing::addedLines(m_cart.cartItems().items(),
                                   [this](const RestaurantCartItem &line) { return m_cart.sentQuantity(line); });
    };

    // What the kitchen does not have yet.
    QList<ongoing::AddedLine> added = addedNow();
    if (flags.kot && added.isEmpty()) {
        reportInfo(QStringLiteral("No new items added to send to Kitchen"));
        // With nothing new, a submission for the kitchen alone ends here; one that also bills or
        // pays goes on with an empty addition.
        if (ongoing::onlyKitchenActions(actions))
            co_return RestaurantOrderSubmission();
    }

    // Only the server's id names the order.
    const std::optional<qint64> orderId = co_await serverOrderId(editing);
    if (!flags.asked.current())
        co_return RestaurantOrderSubmission();
    if (!orderId) {
        reportError(orderReference(editing.orderNumber)
                    + QStringLiteral(" was not found on the server. Refresh the ongoing orders and try again."));
        co_return RestaurantOrderSubmission();
    }
    const QString reference = orderReference(editing.orderNumber);
    RestaurantOrderSubmission result;
    result.paymentRequested = flags.pay;

    // Lines sent to the order before whose answer was lost: settled before anything more goes.
    if (m_lostAdditions.contains(*orderId)) {
        // remove() is true when the cashier had approved a resend, and takes the approval away in
        // the same step, so it serves for one send.
        if (m_additionResend.remove(*orderId)) {
            m_lostAdditions.remove(*orderId);
        } else {
            const AdditionNote lost = m_lostAdditions.value(*orderId);
            const std::optional<RestaurantOrder> held = co_await _readOrderBackWithin(*orderId, flags.deadline);
            if (!flags.asked.current())
                co_return RestaurantOrderSubmission();
            if (!held) {
                reportError(QStringLiteral("The last answer for ") + reference
                            + QStringLiteral(" was lost and the order could not be read back, so nothing was sent. "
                                             "Try again when the server answers."));
                co_return RestaurantOrderSubmission();
            }
            const Held found = additionHeld(lost, *held);
            if (found == Held::cannotTell) {
                _askAboutAddition(lost, *held, reference, result);
                co_return result;
            }
            // The loss is settled in both remaining cases. When the server has nothing of it,
            // added is still the full difference and goes out below as a normal update.
            m_lostAdditions.remove(*orderId);
            if (found == Held::done) {
                // The server has them: they count as sent, and only what was added since goes.
                reportInfo(QStringLiteral("The server has ") + unitsText(lost.added, lost.addedLines)
                           + QStringLiteral(" added to ") + reference + QStringLiteral(": it was not sent again."));
                // Marks what the server holds as sent. With 1 Samosa sent, 2 lost and found again,
                // and 4 in the cart now, the order holds 3 and the new difference is 1.
                _editPlacedOrder(*held);
                added = addedNow();
                if (added.isEmpty()) {
                    m_cart.setEditingOrder(std::nullopt);
                    m_cart.editingOrderOriginalItems().clear();
                    m_cart.clearPlacedOrder();
                    startDetached(fetchOngoingOrdersApi(false), "fetchOngoingOrdersApi");
                    startDetached(m_kitchen.fetchKots(false), "fetchKots");
                    result.created = true;
                    result.foundPlaced = true;
                    result.order = *held;
                    co_return result;
                }
            }
        }
    }
    // The order's own table, never another one the POS has selected: sent when the selection is
    // that table, and the one whose running bill follows the order.
    const std::optional<QString> orderTableId = _orderTableId(editing);
    // Reads the selection when called, so the ticket and the order copy below use the table
    // selected then, not the one at the start.
    const auto selectedCode = [this]() -> std::optional<QString> {
        const auto &selected = m_cart.selectedTable();
        return selected ? std::optional<QString>(selected->tableCode) : std::nullopt;
    };
    ongoing::UpdateRequest request{.orderId = *orderId,
                                   .actions = actions,
                                   .orderNote = m_cart.orderNote(),
                                   .added = added,
                                   .orderType = m_cart.orderType(),
                                   .kot = flags.kot,
                                   .subtotal = m_cart.subtotal(),
                                   .total = m_cart.totalAmount(),
                                   .customerName = m_cart.customerName(),
                                   .customerPhone = m_cart.customerPhone()};
    if (m_cart.selectedCustomer())
        if (const qint64 customer = integerOr0(m_cart.selectedCustomer()->id); customer > 0)
            request.customerId = customer;
    // Without a match the field stays unset, so the update cannot move the order to a table that
    // merely happens to be selected.
    if (orderTableId && m_cart.selectedTable() && m_cart.selectedTable()->id == *orderTableId)
        request.tableId = serverId(*orderTableId);

    // What the order holds before the send, as this terminal knows it, and what goes.
    const AdditionNote note = _additionNote(*orderId, added);
    Reply answer;
    try {
        answer = co_await RestaurantApiService::to().submitPosOrder(ongoing::updateBody(request));
    } catch (...) {
        logLine(QStringLiteral("❌ [SUBMIT ONGOING POS ORDER API ERROR]: ") + errorText(std::current_exception()));
        // A send that throws becomes an empty reply with the unknown status, so it is judged with
        // the other answers below instead of leaving through the exception.
        answer = Reply(Json::object(), Reply::unknownStatus);
    }
    Json reply = answer;
    result.reply = reply;
    if (!flags.asked.current())
        co_return result;
    // No order id is asked of the answer here, unlike for a new order, because the order is
    // already known by its id.
    const WriteOutcome answered = writeOutcomeOf(answer, passes(reply, SuccessTest::status));
    if (answered == WriteOutcome::refused) {
        // Refused: nothing local changes; the cart and the editing stay for another try.
        reportError(refusalText(
            reply, Chain::message,
            flags.kot ? QStringLiteral("Failed to send KOT") : QStringLiteral("Failed to update order")));
        co_return result;
    }
    if (answered == WriteOutcome::unknown) {
        // What the order holds now says what the send did.
        const std::optional<RestaurantOrder> held = co_await _readOrderBackWithin(*orderId, flags.deadline);
        if (!flags.asked.current())
            co_return result;
        // An order that could not be read back counts as "cannot tell", which keeps a failed read
        // from being taken for an addition that did not arrive.
        const Held found = held ? additionHeld(note, *held) : Held::cannotTell;
        const QString why = unconfirmedText(reply, answer.httpStatus());
        // The order holds what it held before, so no loss is recorded and the added lines stay
        // unsent in the cart: the next tap simply sends them again.
        if (found == Held::notDone) {
            reportError(QStringLiteral("Nothing was recorded for ") + reference + QStringLiteral(": ")
                        + unitsText(note.added, note.addedLines) + QStringLiteral(" was not added (") + why
                        + QStringLiteral("). Send again?"));
            co_return result;
        }
        result.unknown = found != Held::done;
        if (!held) {
            // From now on a submission for this order first compares it with this note.
            m_lostAdditions.insert(*orderId, note);
            reportError(QStringLiteral("No confirmation from the server (") + why + QStringLiteral("), and ") + reference
                          + QStringLiteral(" could not be read back: ") + unitsText(note.added, note.addedLines)
                          + QStringLiteral(" may have been added. Nothing is sent for it until it is read back."));
            co_return result;
        }
        if (found == Held::cannotTell) {
            m_lostAdditions.insert(*orderId, note);
            _askAboutAddition(note, *held, reference, result);
            co_return result;
        }
        // The server has them: the rest goes on as after a confirmation, from the order it holds.
        const QString ticket = held->allKotNumbers ? held->allKotNumbers->split(QLatin1Char('/')).last().trimmed() : QString();
        reportInfo(QStringLiteral("The server has ") + unitsText(note.added, note.addedLines) + QStringLiteral(" added")
                   + (ticket.isEmpty() ? QString() : QStringLiteral(" (ticket #") + ticket + QLatin1Char(')'))
                   + QStringLiteral(" to ") + reference + QStringLiteral(": it was not sent again."));
        // Stands in for the answer that was lost, so the code below can read it like a
        // confirmation. It has no "kot" and no "order" map, and those readers then work without
        // them.
        reply = Json::object();
        reply["status"] = true;
        if (held->allKotNumbers)
            reply["all_kot_numbers"] = toUtf8(*held->allKotNumbers);
        result.foundPlaced = true;
    }
    result.created = true;

    // The kitchen ticket: the order's listed one extended, else its first.
    const Json *kot = mapOrAbsent(reply, "kot");
    const std::optional<QString> allNumbers =
        ongoing::updatedKotNumbers(reply, kot ? present(*kot, "kot_number") : nullptr, editing.allKotNumbers);
    // A name cleared in the cart does not wipe the one the order already has.
    const QString customer = m_cart.customerName().isEmpty() ? editing.customerName : m_cart.customerName();
    if (flags.kot) {
        const ongoing::TicketUpdate update{.order = editing,
                                           .added = added,
                                           .allNumbers = allNumbers,
                                           .kot = kot,
                                           .customer = customer,
                                           .orderType = m_cart.orderType(),
                                           .selectedTableCode = selectedCode()};
        // The order's ticket is extended in place when the kitchen list has one; otherwise a first
        // one goes to the top, so the ticket shows before any reload.
        const qsizetype at = m_kitchen.kots().indexWhere([&](const RestaurantKOT &t) { return isSameOrder(t, editing); });
        if (at < 0)
            m_kitchen.kots().prepend(ongoing::firstTicket(update, m_kitchen.kots().size(), quenmora::Clock::now()));
        else
            m_kitchen.kots().update(at, ongoing::extendedTicket(m_kitchen.kots().at(at), update));
    }

    if (flags.pay) {
        // What is due: the whole bill less what the order has already received.
        const double balance = std::max(0.0, m_cart.totalAmount() - editing.amountPaid);
        // The bill passed on is the balance: with a total of 500 and 200 received, 300 is due, and
        // an order that has received more than its total is due 0. The same balance is the default
        // amount paid.
        SettlementHint hint{.orderNumber = editing.orderNumber,
                            .tableId = orderTableId,
                            .billTotal = balance,
                            .withinSubmission = true,
                            .asked = flags.asked,
                            .deadline = flags.deadline};
        QString method = paymentMethod.value_or(QStringLiteral("cash"));
        const double amount = paidAmount.value_or(balance);
        const RestaurantSettlement settlement =
            co_await _settlePosOrder(*orderId, std::move(method), amount, std::move(hint));
        result.paid = settlement.settled();
        result.settlement = settlement;
        if (!flags.asked.current())
            co_return result;
    }
    // Found in the tables as they are now: a reload may have answered during the payment.
    const qsizetype tableIndex =
        orderTableId ? m_floor.tables().indexWhere([&](const RestaurantTable &t) { return t.id == *orderTableId; }) : -1;
    // Same rule as for a new order: nothing for the kitchen, and a requested payment has to be
    // settled.
    if (!flags.kot && (!flags.pay || result.paid)) {
        addClosedOrder(editing.id, editing.orderNumber);
    }

    // The local copy of the order with the whole cart, in the lists and over later loads.
    const quenmora::controller::BillFigures bill = m_cart.bill();
    // Built while the cart still holds the lines, names and counts it takes; the clearing further
    // down has to stay after it.
    const RestaurantOrder copy = ongoing::updatedOrderCopy({.order = editing,
                                                            .orderType = m_cart.orderType(),
                                                            .selectedTableCode = selectedCode(),
                                                            .customer = customer,
                                                            .customerPhone = m_cart.customerPhone(),
                                                            .lines = m_cart.cartItems().items(),
                                                            .subtotal = bill.subtotal,
                                                            .tax = bill.tax,
                                                            .discount = bill.discount,
                                                            .total = bill.total,
                                                            .paymentMethod = paymentMethod,
                                                            .paid = result.paid,
                                                            .kot = flags.kot,
                                                            .paxCount = m_cart.paxCount(),
                                                            .guestCount = m_cart.guestCount(),
                                                            .allNumbers = allNumbers,
                                                            .serverOrder = mapOrAbsent(reply, "order")});
    // Both lists get the same copy, so a screen on either shows the same order while the reloads
    // run.
    m_orders.replace(ongoing::withOrderCopy(m_orders.items(), copy, editing));
    m_fetchedOngoingOrders.replace(ongoing::withOrderCopy(m_fetchedOngoingOrders.items(), copy, editing));
    // Stored under each key of the order, so later loads that name it by id or by number find the
    // copy.
    for (const QString &key : orderRecordKeys(editing.id, editing.orderNumber))
        m_orderOverrides->insert(key, copy);

    // No wait lies between finding the index and using it, so the index still points to the same
    // table.
    if (tableIndex >= 0)
        m_floor.tables().update(tableIndex, ongoing::tableAfterUpdate(m_floor.tables().at(tableIndex), result.paid,
                                                                      flags.bill, copy.total));

    m_cart.setEditingOrder(std::nullopt);
    m_cart.editingOrderOriginalItems().clear();
    m_cart.clearPlacedOrder();
    m_cart.setIsOrderProcessing(false);
    startDetached(fetchOngoingOrdersApi(false), "fetchOngoingOrdersApi");
    startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
    if (!result.foundPlaced)
        reportSuccess(orderReference(editing.orderNumber) + QStringLiteral(" updated!"));

    // Replaces the server's answer with one composed from the local copy, so the caller sees the
    // order with the whole cart and not just the lines sent.
    result.reply = ongoing::updatedOrderReply(*orderId, copy, m_cart.orderType(), result.paid, flags.bill);
    result.order = copy;
    co_return result;
}

// Notes the addition in two parts: what the order held, from the cart's sent quantities, and what
// goes now. With 3 Samosa in the cart and 1 sent, before is 1 and added is 2; additionHeld then
// reads 3 on the server as done and 1 as not done.
AdditionNote OrdersDomain::_additionNote(qint64 orderId, const QList<ongoing::AddedLine> &added) const
{
    AdditionNote note;
    note.orderId = orderId;
    QList<RestaurantCartItem> sent;
    for (const RestaurantCartItem &line : m_cart.cartItems()) {
        // dishUnits counts a line's quantity, so each copied line has its quantity replaced by the
        // part in question, with 0 for a line that was not sent yet.
        RestaurantCartItem held = line;
        held.quantity = m_cart.sentQuantity(line).value_or(0);
        sent.append(held);
    }
    note.before = dishUnits(sent);
    for (const ongoing::AddedLine &line : added) {
        RestaurantCartItem sending = line.line;
        sending.quantity = line.added;
        note.addedLines.append(sending);
    }
    note.added = dishUnits(note.addedLines);
    return note;
}

// Asks the cashier when the order matches neither state of the note, for example because another
// till changed it. The note has to be in m_lostAdditions, as it is at both calls, or
// confirmCartNotPlaced would ignore the answer.
void OrdersDomain::_askAboutAddition(const AdditionNote &note, const RestaurantOrder &held, const QString &reference,
                                     RestaurantOrderSubmission &result)
{
    result.unknown = true;
    result.needsResendConfirmation = true;
    result.order = held;
    result.question = reference + QStringLiteral(" holds ") + unitsText(dishUnits(held.items), held.items)
                      + QStringLiteral(" on the server now, which is neither what it held before nor that with ")
                      + unitsText(note.added, note.addedLines) + QStringLiteral(" added. Send ")
                      + unitsText(note.added, note.addedLines) + QStringLiteral(" to it again?");
    reportWarning(QStringLiteral("No confirmation from the server, and ") + reference
                  + QStringLiteral(" has changed otherwise since: nothing is sent for it until you say."));
}

// Finds the id of the table the order sits at, or none for an order that is not dine-in, has no
// table code, or names a table the floor does not list.
std::optional<QString> OrdersDomain::_orderTableId(const RestaurantOrder &order) const
{
    if (m_cart.orderType() != OrderType::dineIn || !order.tableCode)
        return std::nullopt;
    // The selected table is used only when its code matches the order's; otherwise the floor is
    // searched, so a different selection does not lend its id.
    if (m_cart.selectedTable() && tableCodeMatches(m_cart.selectedTable()->tableCode, *order.tableCode))
        return m_cart.selectedTable()->id;
    const qsizetype i =
        m_floor.tables().indexWhere([&](const RestaurantTable &t) { return tableCodeMatches(t.tableCode, *order.tableCode); });
    return i >= 0 ? std::optional<QString>(m_floor.tables().at(i).id) : std::nullopt;
}
