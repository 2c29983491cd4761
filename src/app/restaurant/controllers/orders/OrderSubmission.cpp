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

void OrdersDomain::confirmCartNotPlaced() { m_unconfirmedCart.reset(); }

OrdersDomain::UnconfirmedCart OrdersDomain::_cartNow() const
{
    UnconfirmedCart cart;
    // Units of each dish, the lines of one dish added up: the server may list them apart.
    QMap<QString, int> units;
    for (const RestaurantCartItem &line : m_cart.cartItems())
        units[line.menuItem.id] += line.quantity;
    for (auto it = units.cbegin(); it != units.cend(); ++it)
        cart.lines.append(it.key() + QStringLiteral(" x") + QString::number(it.value()));
    cart.orderType = m_cart.orderType();
    if (m_cart.orderType() == OrderType::dineIn && m_cart.selectedTable())
        cart.tableCode = m_cart.selectedTable()->tableCode;
    cart.sentAt = quenmora::Clock::now();
    return cart;
}

QCoro::Task<std::optional<std::optional<RestaurantOrder>>> OrdersDomain::_placedFromCart(UnconfirmedCart cart)
{
    const Json reply = co_await RestaurantApiService::to().getOngoingPosOrders();
    const Json *list = present(reply, "orders");
    if (!passes(reply, SuccessTest::status) || !list || !list->is_array())
        co_return std::nullopt;
    std::optional<RestaurantOrder> found;
    for (const Json &entry : *list) {
        if (!entry.is_object())
            continue;
        RestaurantOrder order;
        try {
            order = RestaurantOrder::fromJson(entry);
        } catch (...) {
            continue;
        }
        // Placed no earlier than a while before the cart was sent (the server's clock may differ).
        if (order.createdAt.isValid() && order.createdAt < cart.sentAt.addSecs(-10 * 60))
            continue;
        if (order.orderType != cart.orderType)
            continue;
        if (cart.tableCode && !(order.tableCode && tableCodeMatches(*order.tableCode, *cart.tableCode)))
            continue;
        QMap<QString, int> units;
        for (const RestaurantCartItem &line : order.items)
            units[line.menuItem.id] += line.quantity;
        QStringList lines;
        for (auto it = units.cbegin(); it != units.cend(); ++it)
            lines.append(it.key() + QStringLiteral(" x") + QString::number(it.value()));
        if (lines != cart.lines)
            continue;
        if (!found || order.createdAt > found->createdAt)
            found = order;
    }
    co_return std::optional<std::optional<RestaurantOrder>>(found);
}

bool OrdersDomain::justSubmitted() const
{
    if (!m_lastSubmitted.isValid())
        return false;
    const qint64 since = m_lastSubmitted.msecsTo(quenmora::Clock::now());
    return since >= 0 && since < doubleTapInterval();
}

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
    std::optional<BusyFlag> busy;
    busy.emplace([this](bool on) { m_cart.setIsOrderProcessing(on); }, true, &m_answers);
    OrderFlags flags;
    flags.asked = m_answers.ticket();
    try {
        co_await ensureApiServiceRegistered();
        const std::chrono::milliseconds wait = RestaurantApiService::to().answerWait();
        if (wait.count() > 0)
            flags.deadline = QDeadlineTimer(wait);
        for (const QString &action : actions) {
            const QString a = action.toLower();
            flags.kot = flags.kot || a.contains(u"kot");
            flags.pay = flags.pay || a.contains(u"pay");
            flags.bill = flags.bill || a.contains(u"bill");
        }
        flags.pay = flags.pay || paymentMethod.has_value();
        flags.billPayment = actions.contains(QStringLiteral("bill_payment"))
                            || actions.contains(QStringLiteral("kot_bill_payment")) || paymentMethod.has_value();
        RestaurantOrderSubmission outcome;
        // A cart sent before without an answer is looked for on the server before it goes again.
        if (!m_cart.editingOrder() && m_unconfirmedCart) {
            const UnconfirmedCart now = _cartNow();
            if (now.lines != m_unconfirmedCart->lines || now.orderType != m_unconfirmedCart->orderType
                || now.tableCode != m_unconfirmedCart->tableCode) {
                m_unconfirmedCart.reset();
            } else {
                const std::optional<std::optional<RestaurantOrder>> placed = co_await _placedFromCart(*m_unconfirmedCart);
                if (!flags.asked.current())
                    co_return outcome;
                if (!placed) {
                    reportError(QStringLiteral("The server's open orders could not be read, so this cart was not sent "
                                               "again: it may have been placed when the answer was lost. Try again "
                                               "when the server answers."));
                    co_return outcome;
                }
                if (!*placed) {
                    outcome.needsResendConfirmation = true;
                    reportWarning(QStringLiteral("No order made from this cart is among the server's open orders. "
                                                 "Confirm to send it as a new order."));
                    co_return outcome;
                }
                // Placed before its answer was lost: taken as placed, not sent again.
                m_unconfirmedCart.reset();
                const RestaurantOrder &found = **placed;
                outcome.created = true;
                outcome.foundPlaced = true;
                outcome.order = found;
                m_cart.setDraftOrderId(std::nullopt);
                m_cart.clearPlacedOrder();
                startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
                startDetached(m_kitchen.fetchKots(false), "fetchKots");
                startDetached(fetchOrdersApi(), "fetchOrdersApi");
                startDetached(fetchOngoingOrdersApi(false), "fetchOngoingOrdersApi");
                reportInfo(orderReference(found.orderNumber)
                           + QStringLiteral(" was placed from this cart before its answer was lost: it was not sent again."));
                co_return outcome;
            }
        }
        if (m_cart.editingOrder())
            outcome = co_await _submitOngoingUpdate(actions, flags, paymentMethod, paidAmount);
        else
            outcome = co_await _submitNewOrder(actions, flags, paymentMethod, paidAmount);
        if (outcome.created)
            m_lastSubmitted = quenmora::Clock::now();
        co_return outcome;
    } catch (...) {
        busy.reset();
        if (flags.asked.current())
            reportError(QStringLiteral("Failed to submit order: ") + errorText(std::current_exception()));
    }
    co_return RestaurantOrderSubmission();
}

Json OrdersDomain::_newOrderBody(const QStringList &actions, const OrderFlags &flags,
                                         const std::optional<QString> &paymentMethod,
                                         const std::optional<double> &paidAmount) const
{
    Json body = Json::object();
    if (m_cart.draftOrderId())
        body["order_id"] = *m_cart.draftOrderId();

    Json items = Json::array();
    for (const RestaurantCartItem &line : m_cart.cartItems()) {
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
        t["amount"] = toUtf8(quenmora::money::fixed(amount ? quenmora::wire::realOf(*amount).value_or(0.0) : 0.0, 2));
        taxes.push_back(std::move(t));
    }
    body["taxes"] = std::move(taxes);

    body["actions"] = textList(actions);
    body["send_kot"] = flags.kot;
    body["create_kot"] = flags.kot;
    body["is_kot"] = flags.kot ? 1 : 0;

    const PosOrderType *match = nullptr;
    for (const PosOrderType &t : m_catalogue.posOrderTypes()) {
        if (fitsOrderType(t, m_cart.orderType())) {
            match = &t;
            break;
        }
    }
    static const char *const slugs[] = {"dine_in", "takeaway", "delivery"};
    const int type = static_cast<int>(m_cart.orderType());
    body["order_type"] = match ? Json(toUtf8(match->slug)) : Json(slugs[type]);
    body["order_type_id"] = match ? match->id : qint64(type + 1);
    body["order_type_name"] = match ? Json(toUtf8(match->name)) : Json(toUtf8(orderTypeLabel(m_cart.orderType())));

    if (m_cart.orderType() == OrderType::dineIn && m_cart.selectedTable()) {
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
    if (paymentMethod) {
        body["payment_method"] = toUtf8(paymentMethod->toLower());
        body["paid_amount"] = paidAmount ? Json(*paidAmount) : Json(nullptr);
        body["amount"] = paidAmount ? Json(*paidAmount) : Json(nullptr);
    }
    return body;
}

QCoro::Task<RestaurantOrderSubmission> OrdersDomain::_submitNewOrder(const QStringList &actions,
                                                                             const OrderFlags &flags,
                                                                             std::optional<QString> paymentMethod,
                                                                             std::optional<double> paidAmount)
{
    const Json body = _newOrderBody(actions, flags, paymentMethod, paidAmount);
    // The table the order is placed at, when one is named.
    std::optional<QString> tableId;
    if (body.contains("table_id"))
        tableId = m_cart.selectedTable()->id;

    RestaurantOrderSubmission result;
    const UnconfirmedCart sending = _cartNow();
    const Reply answer = co_await RestaurantApiService::to().submitPosOrder(body);
    const Json reply = answer;
    // No answer at all: the server may have placed it.
    const bool answered = answer.httpStatus() != 0;
    result.reply = reply;
    const bool confirmed = passes(reply, SuccessTest::status);
    result.paymentRequested = flags.billPayment;
    // The user who placed it has signed out: the next user's cart, lists and banners stay as they are.
    if (!flags.asked.current())
        co_return result;

    const Json *order = mapOrAbsent(reply, "order");
    std::optional<qint64> id;
    if (order) {
        if (const Json *v = present(*order, "id"))
            id = quenmora::wire::parseIntegerText(textForm(*v));
        try {
            result.order = RestaurantOrder::fromJson(*order);
        } catch (...) {
            logLine(QStringLiteral("Error parsing newly created order: ") + errorText(std::current_exception()));
        }
    }
    const std::optional<QString> displayNumber = displayNumberOf(order);
    // Placed only when the confirmation names the order it created: an answer without it says
    // nothing of an order on the server.
    result.created = confirmed && id && *id > 0;

    // The payment of a billed order, once the server took the order.
    if (result.created && flags.billPayment && id && *id > 0) {
        SettlementHint hint{.orderNumber = displayNumber,
                            .tableId = tableId,
                            .billTotal = body.value("total", 0.0),
                            .withinSubmission = true,
                            .asked = flags.asked};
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
    const bool closing = result.created && !flags.kot && (!flags.billPayment || result.paid);
    if (closing)
        addClosedOrder(id ? std::optional<QString>(QString::number(*id)) : std::nullopt, displayNumber);

    startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
    if (flags.kot && result.created) {
        // The new ticket is awaited within the submission's wait; past it the reload runs on.
        QCoro::Task<> tickets = m_kitchen.fetchKots(false);
        co_await awaitUntil(std::move(tickets), flags.deadline, "fetchKots");
        if (!flags.asked.current())
            co_return result;
    } else if (flags.kot) {
        // Nothing was placed: the tickets reload without holding the till for another wait.
        startDetached(m_kitchen.fetchKots(false), "fetchKots");
    }
    if (m_hooks.refreshDashboard)
        startDetached(m_hooks.refreshDashboard(), "fetchDashboardData");
    startDetached(fetchOrdersApi(), "fetchOrdersApi");

    if (closing && id) {
        const QString idText = QString::number(*id);
        const OrderKeys placed = OrderKeys::of(idText, displayNumber);
        const qsizetype i = m_orders.indexWhere([&](const RestaurantOrder &o) { return isSameOrder(o, placed); });
        if (i >= 0) {
            const RestaurantOrder &found = m_orders.at(i);
            RestaurantOrder copy = localOrderCopy(found);
            if (paymentMethod && !paymentMethod->isEmpty())
                copy.paymentMethod = *paymentMethod;
            if (flags.billPayment)
                copy.isPaid = true;
            copy.status = flags.billPayment ? OrderStatus::completed : OrderStatus::served;
            // Billed without the kitchen: the lists say "Billed", not "Served".
            if (!flags.billPayment)
                copy.orderStatusText = QStringLiteral("billed");
            m_orders.update(i, copy);
            m_orderOverrides->insert(idText, copy);
            if (displayNumber)
                m_orderOverrides->insert(*displayNumber, copy);
        }
    }
    startDetached(fetchPosOrderNumber(), "fetchPosOrderNumber");
    m_cart.setIsOrderProcessing(false);

    if (result.created) {
        if (!actions.contains(QStringLiteral("draft"))) {
            m_cart.setDraftOrderId(std::nullopt);
            m_cart.clearPlacedOrder();
        }
        // A draft placed or saved: the drafts list no longer offers what the server has placed.
        if (body.contains("order_id") || actions.contains(QStringLiteral("draft")))
            startDetached(fetchDraftOrders(), "fetchDraftOrders");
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
        if (!flags.billPayment)
            reportSuccess(text);
    } else if (confirmed || !answered) {
        // The outcome is unknown: the cart stays, and is looked for among the server's open
        // orders before it is sent again.
        result.unknown = true;
        m_unconfirmedCart = sending;
        reportError(confirmed ? QStringLiteral("No confirmation from the server: its answer does not name the order it "
                                               "placed, so it may be on the server. This cart is looked for among the "
                                               "server's open orders before it is sent again.")
                              : QStringLiteral("No answer from the server: the order may have been placed. This cart is "
                                               "looked for among the server's open orders before it is sent again."));
    } else {
        // A refusal is never reported as sent; the cart and the draft stay.
        reportError(refusalText(
            reply, Chain::message,
            flags.kot ? QStringLiteral("Failed to send KOT") : QStringLiteral("Failed to submit order")));
    }
    co_return result;
}

QCoro::Task<RestaurantOrderSubmission> OrdersDomain::_submitOngoingUpdate(const QStringList &actions,
                                                                                  const OrderFlags &flags,
                                                                                  std::optional<QString> paymentMethod,
                                                                                  std::optional<double> paidAmount)
{
    namespace ongoing = quenmora::controller::ongoing;
    const RestaurantOrder editing = *m_cart.editingOrder();

    // What the kitchen does not have yet.
    const QList<ongoing::AddedLine> added = ongoing::addedLines(
        m_cart.cartItems().items(), [this](const RestaurantCartItem &line) { return m_cart.sentQuantity(line); });
    if (flags.kot && added.isEmpty()) {
        reportInfo(QStringLiteral("No new items added to send to Kitchen"));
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
    // An earlier answer for the order was lost: it is read back before anything more is sent.
    if (m_unreadOrders.contains(*orderId)) {
        const std::optional<RestaurantOrder> held = co_await readOrderBack(*orderId);
        if (!flags.asked.current())
            co_return RestaurantOrderSubmission();
        if (!held) {
            reportError(QStringLiteral("The last answer for ") + orderReference(editing.orderNumber)
                        + QStringLiteral(" was lost and the order could not be read back, so nothing was sent. "
                                         "Try again when the server answers."));
            co_return RestaurantOrderSubmission();
        }
    }
    // The order's own table, never another one the POS has selected: sent when the selection is
    // that table, and the one whose running bill follows the order.
    const std::optional<QString> orderTableId = _orderTableId(editing);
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
    if (orderTableId && m_cart.selectedTable() && m_cart.selectedTable()->id == *orderTableId)
        request.tableId = serverId(*orderTableId);

    Json reply;
    try {
        reply = co_await RestaurantApiService::to().submitPosOrder(ongoing::updateBody(request));
    } catch (...) {
        logLine(QStringLiteral("❌ [SUBMIT ONGOING POS ORDER API ERROR]: ") + errorText(std::current_exception()));
        reply = Json::object();
    }
    RestaurantOrderSubmission result;
    result.paymentRequested = flags.pay;
    if (!flags.asked.current()) {
        result.reply = reply;
        co_return result;
    }
    if (!passes(reply, SuccessTest::status)) {
        // Refused: nothing local changes; the cart and the editing stay for another try.
        result.reply = reply;
        reportError(refusalText(
            reply, Chain::message,
            flags.kot ? QStringLiteral("Failed to send KOT") : QStringLiteral("Failed to update order")));
        co_return result;
    }
    result.created = true;

    // The kitchen ticket: the order's listed one extended, else its first.
    const Json *kot = mapOrAbsent(reply, "kot");
    const std::optional<QString> allNumbers =
        ongoing::updatedKotNumbers(reply, kot ? present(*kot, "kot_number") : nullptr, editing.allKotNumbers);
    const QString customer = m_cart.customerName().isEmpty() ? editing.customerName : m_cart.customerName();
    if (flags.kot) {
        const ongoing::TicketUpdate update{.order = editing,
                                           .added = added,
                                           .allNumbers = allNumbers,
                                           .kot = kot,
                                           .customer = customer,
                                           .orderType = m_cart.orderType(),
                                           .selectedTableCode = selectedCode()};
        const qsizetype at = m_kitchen.kots().indexWhere([&](const RestaurantKOT &t) { return isSameOrder(t, editing); });
        if (at < 0)
            m_kitchen.kots().prepend(ongoing::firstTicket(update, m_kitchen.kots().size(), quenmora::Clock::now()));
        else
            m_kitchen.kots().update(at, ongoing::extendedTicket(m_kitchen.kots().at(at), update));
    }

    if (flags.pay) {
        // What is due: the whole bill less what the order has already received.
        const double balance = std::max(0.0, m_cart.totalAmount() - editing.amountPaid);
        SettlementHint hint{.orderNumber = editing.orderNumber,
                            .tableId = orderTableId,
                            .billTotal = balance,
                            .withinSubmission = true,
                            .asked = flags.asked};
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
    if (!flags.kot && (!flags.pay || result.paid)) {
        addClosedOrder(editing.id, editing.orderNumber);
    }

    // The local copy of the order with the whole cart, in the lists and over later loads.
    const quenmora::controller::BillFigures bill = m_cart.bill();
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
    m_orders.replace(ongoing::withOrderCopy(m_orders.items(), copy, editing));
    m_fetchedOngoingOrders.replace(ongoing::withOrderCopy(m_fetchedOngoingOrders.items(), copy, editing));
    for (const QString &key : orderRecordKeys(editing.id, editing.orderNumber))
        m_orderOverrides->insert(key, copy);

    if (tableIndex >= 0)
        m_floor.tables().update(tableIndex, ongoing::tableAfterUpdate(m_floor.tables().at(tableIndex), result.paid,
                                                                      flags.bill, copy.total));

    m_cart.setEditingOrder(std::nullopt);
    m_cart.editingOrderOriginalItems().clear();
    m_cart.clearPlacedOrder();
    m_cart.setIsOrderProcessing(false);
    startDetached(fetchOngoingOrdersApi(false), "fetchOngoingOrdersApi");
    startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
    reportSuccess(orderReference(editing.orderNumber) + QStringLiteral(" updated!"));

    result.reply = ongoing::updatedOrderReply(*orderId, copy, m_cart.orderType(), result.paid, flags.bill);
    result.order = copy;
    co_return result;
}

std::optional<QString> OrdersDomain::_orderTableId(const RestaurantOrder &order) const
{
    if (m_cart.orderType() != OrderType::dineIn || !order.tableCode)
        return std::nullopt;
    if (m_cart.selectedTable() && tableCodeMatches(m_cart.selectedTable()->tableCode, *order.tableCode))
        return m_cart.selectedTable()->id;
    const qsizetype i =
        m_floor.tables().indexWhere([&](const RestaurantTable &t) { return tableCodeMatches(t.tableCode, *order.tableCode); });
    return i >= 0 ? std::optional<QString>(m_floor.tables().at(i).id) : std::nullopt;
}
