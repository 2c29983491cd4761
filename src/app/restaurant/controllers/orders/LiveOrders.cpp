// Live order operations: one order that the server already holds (detail, cancel reasons,
// status, waiter, line removal, cancel, delete, WhatsApp bill).
#include "restaurant/controllers/orders/OrdersDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/QmlJson.h"
#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/controllers/kitchen/KitchenDomain.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/StatusWords.h"
#include "restaurant/services/RestaurantApiService.h"

using namespace quenmora::controller;
using quenmora::wire::Json;

namespace {

// The order as the server holds it now (its detail); absent once it is gone.
RecordRead liveOrderRecord(qint64 orderId)
{
    // The id is captured by value because the read happens after this function has returned.
    // "order" is the key under which fetchOrderDetailApi also finds the order in this reply.
    return recordOf([orderId](RestaurantApiService &api) { return api.getOrderDetails(orderId); }, {"order"});
}

// What an order status word says, as a set of the things it says.
QList<quenmora::words::Says> orderWordSays(const QString &word)
{
    using quenmora::words::Says;
    // One word may say several things, so each state is tested instead of stopping at the first
    // match. The results are appended in enum order, which lets two lists be compared with ==. The
    // loop relies on draft and cancelled being the ends of a gapless range: a state declared
    // outside it would not be tested. A word that matches nothing gives an empty list.
    QList<Says> says;
    for (int s = int(Says::draft); s <= int(Says::cancelled); ++s)
        if (quenmora::words::order(word, Says(s)))
            says.append(Says(s));
    return says;
}

// Whether the order holds the status sent: its "order_status" (else its "status") says the same
// as the word sent ("in_kitchen" is held as "preparing").
Match holdsOrderStatus(const QString &sent)
{
    // The sent word is translated once and the result is stored in the returned function, which
    // outlives this call.
    return [wanted = orderWordSays(sent)](const Json &order) {
        // An unknown word gives an empty list, and so does an unknown word held by the order.
        // Without this exit the two would compare equal, and any unrecognised status would pass as
        // the one that was sent.
        if (wanted.isEmpty())
            return false;
        // Agreement under either key is enough: if "order_status" says something else, "status" is
        // still tried. Values that are not strings are passed over.
        for (const char *key : {"order_status", "status"}) {
            const Json *held = quenmora::wire::present(order, key);
            if (held && held->is_string() && orderWordSays(quenmora::wire::textForm(*held)) == wanted)
                return true;
        }
        return false;
    };
}

// One of the two keys saying cancelled is enough. An order with neither key counts as not
// cancelled, so missing data never confirms a cancellation.
bool orderCancelled(const Json &order)
{
    for (const char *key : {"status", "order_status"}) {
        const Json *held = quenmora::wire::present(order, key);
        if (held && quenmora::words::order(quenmora::wire::textForm(*held), quenmora::words::Says::cancelled))
            return true;
    }
    return false;
}

// Whether the order no longer lists the line (or lists it cancelled).
Match lacksLine(qint64 itemId)
{
    return [itemId](const Json &order) {
        const Json *items = quenmora::wire::present(order, "items");
        if (!items || !items->is_array())
            return false;
        for (const Json &line : *items) {
            if (quenmora::wire::integer(line, {"id"}, -1) != itemId)
                continue;
            const Json *status = quenmora::wire::present(line, "status");
            return status && quenmora::words::line(quenmora::wire::textForm(*status), quenmora::words::Says::cancelled);
        }
        return true;
    };
}

}  // namespace

// Gives nullopt alike for a refused reply, a reply without an order object and a thrown error.
// Only the thrown error is logged here, and no banner is shown, so a caller that needs to tell the
// user must do it itself.
QCoro::Task<std::optional<Json>> OrdersDomain::fetchOrderDetailApi(qint64 orderId)
{
    try {
        // The service is fetched through to() on the next line, so its registration has to be
        // finished first.
        co_await ensureApiServiceRegistered();
        const Json reply = co_await RestaurantApiService::to().getOrderDetails(orderId);
        if (passes(reply, SuccessTest::status)) {
            // The pointer leads into reply, which ends with this coroutine, so the order itself is
            // returned and not the pointer.
            if (const Json *order = quenmora::wire::present(reply, "order"); order && order->is_object())
                co_return *order;
        }
    } catch (...) {
        logLine(QStringLiteral("Error fetching order detail: ") + errorText(std::current_exception()));
    }
    co_return std::nullopt;
}

// An empty list means either that the server has no reasons or that the read failed; only the log
// tells them apart.
QCoro::Task<QList<Json>> OrdersDomain::fetchOrderCancelReasonsApi()
{
    try {
        co_await ensureApiServiceRegistered();
        co_return co_await RestaurantApiService::to().getOrderCancelReasons();
    } catch (...) {
        logLine(QStringLiteral("Error fetching cancel reasons: ") + errorText(std::current_exception()));
    }
    co_return QList<Json>();
}

// The arguments of an awaited call are built as named values first: GCC 12 may destroy a
// temporary of a co_await expression twice.

QCoro::Task<bool> OrdersDomain::updateOrderStatusLiveApi(qint64 orderId, QString status)
{
    // The designated initialisers here and in the operations below must keep the order in which
    // Operation declares its fields, or the code does not compile. The read-back compares meanings
    // through holdsOrderStatus, so a status word unknown to orderWordSays can never be confirmed
    // by it.
    const Operation op{.name = "updateOrderStatusLiveApi",
                       .successBanner = SuccessBanner::fixedText,
                       .successText = QStringLiteral("Order status moved to ") + status,
                       .failureText = QStringLiteral("Failed to update order status"),
                       .exceptionPrefix = QStringLiteral("Error updating order status: "),
                       .target = QString::number(orderId),
                       .readBack = changed(liveOrderRecord(orderId), holdsOrderStatus(status), ReadBack::Kind::action),
                       .subject = QStringLiteral("The status of ") + orderReferenceOf(orderId)};
    Request request = [orderId, status](RestaurantApiService &api) { return api.updateOrderStatusApi(orderId, status); };
    // Both reloads are detached, so the operation does not wait for them: a caller that gets true
    // may still see the previous orders and tables for a moment. Nothing is awaited here; the
    // co_return is what makes the lambda the coroutine that OnAccepted expects.
    OnAccepted reload = [this](const Json &) -> QCoro::Task<> {
        startDetached(fetchOrdersApi(), "fetchOrdersApi");
        startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
        co_return;
    };
    co_return co_await runOperation(op, std::move(request), std::move(reload));
}

QCoro::Task<bool> OrdersDomain::updateOrderWaiterLiveApi(qint64 orderId, qint64 waiterId)
{
    // The quiet one among these operations: a refusal shows no banner, and the text for an
    // exception is given as exceptionLog where the others give exceptionPrefix. The read-back
    // looks at "waiter_id" alone, so other changes to the order do not affect it.
    const Operation op{.name = "updateOrderWaiterLiveApi",
                       .successBanner = SuccessBanner::fixedText,
                       .successText = QStringLiteral("Waiter assigned successfully"),
                       .refusalBanner = false,
                       .exceptionLog = QStringLiteral("Error updating waiter: "),
                       .target = QString::number(orderId),
                       .readBack = changed(liveOrderRecord(orderId), carriesAll(Json{{"waiter_id", waiterId}}, {"waiter_id"}),
                                           ReadBack::Kind::action),
                       .subject = QStringLiteral("The waiter of ") + orderReferenceOf(orderId)};
    Request request = [orderId, waiterId](RestaurantApiService &api) { return api.updateOrderWaiterApi(orderId, waiterId); };
    // No accepted step is passed, so the order list is not read again here; a caller that shows
    // the waiter has to refresh it.
    co_return co_await runOperation(op, std::move(request));
}

// The result is the updated order, not a success flag. It stays nullopt when the accepted step
// does not run, and also when it runs on a reply that carries no order object, so nullopt alone
// does not prove that the line is still there.
QCoro::Task<std::optional<Json>> OrdersDomain::deleteOrderItemLiveApi(qint64 orderId, qint64 itemId)
{
    std::optional<Json> updated;
    // The target joins both ids, so removals of two lines of one order stay distinct: order 42
    // with item 7 gives "42/7".
    const Operation op{.name = "deleteOrderItemLiveApi",
                       .successBanner = SuccessBanner::fixedText,
                       .successText = QStringLiteral("Item removed from order"),
                       .failureText = QStringLiteral("Failed to delete item"),
                       .exceptionPrefix = QStringLiteral("Error removing item: "),
                       .target = QString::number(orderId) + QLatin1Char('/') + QString::number(itemId),
                       .readBack = changed(liveOrderRecord(orderId), lacksLine(itemId), ReadBack::Kind::remove),
                       .subject = QStringLiteral("The item of ") + orderReferenceOf(orderId)};
    Request request = [orderId, itemId](RestaurantApiService &api) { return api.deleteOrderItemApi(orderId, itemId); };
    // Captures updated by reference, which works because this coroutine awaits runOperation below
    // and so keeps the variable alive while the step runs. Detaching that call would leave the
    // reference dangling.
    OnAccepted accepted = [this, &updated](const Json &reply) -> QCoro::Task<> {
        startDetached(fetchOrdersApi(), "fetchOrdersApi");
        // The server's answer, or the order as a read-back found it.
        if (const Json *order = quenmora::wire::firstPresent(reply, {"order", "data"}); order && order->is_object())
            updated = *order;
        co_return;
    };
    co_await runOperation(op, std::move(request), std::move(accepted));
    co_return updated;
}

QCoro::Task<bool> OrdersDomain::cancelOrderLiveApi(qint64 orderId, QString comment, std::optional<qint64> reasonId)
{
    // orderCancelled is passed as it stands, without a factory like holdsOrderStatus, because the
    // state to look for is the same for each cancellation.
    const Operation op{.name = "cancelOrderLiveApi",
                       .successBanner = SuccessBanner::fixedText,
                       .successText = orderReferenceOf(orderId) + QStringLiteral(" has been cancelled"),
                       .failureText = QStringLiteral("Failed to cancel order"),
                       .exceptionPrefix = QStringLiteral("Error cancelling order: "),
                       .target = QString::number(orderId),
                       .readBack = changed(liveOrderRecord(orderId), orderCancelled),
                       .subject = QStringLiteral("The cancellation of ") + orderReferenceOf(orderId)};
    // An absent reason is handed to the service as an absent optional; no default id is put in its
    // place.
    Request request = [orderId, comment, reasonId](RestaurantApiService &api) {
        return api.cancelOrderApi(orderId, comment, reasonId);
    };
    // The tables are read again along with the orders, since both were loaded before the
    // cancellation.
    OnAccepted reload = [this](const Json &) -> QCoro::Task<> {
        startDetached(fetchOrdersApi(), "fetchOrdersApi");
        startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
        co_return;
    };
    co_return co_await runOperation(op, std::move(request), std::move(reload));
}

QCoro::Task<bool> OrdersDomain::deleteOrderLiveApi(qint64 orderId)
{
    // The read-back uses removed() instead of changed(): here the order being gone is the wanted
    // outcome, so there is no state to match.
    const Operation op{.name = "deleteOrderLiveApi",
                       .successBanner = SuccessBanner::fixedText,
                       .successText = orderReferenceOf(orderId) + QStringLiteral(" deleted successfully"),
                       .failureText = QStringLiteral("Failed to delete order"),
                       .exceptionPrefix = QStringLiteral("Error deleting order: "),
                       .target = QString::number(orderId),
                       .readBack = removed(liveOrderRecord(orderId)),
                       .subject = orderReferenceOf(orderId)};
    Request request = [orderId](RestaurantApiService &api) { return api.deleteOrderApi(orderId); };
    // Takes the order out of the local list before the reload starts, so it disappears at once and
    // does not wait for the server's answer.
    OnAccepted accepted = [this, orderId](const Json &) -> QCoro::Task<> {
        const QString id = QString::number(orderId);
        // A listed order may carry the bare id or its prefixed form, so both are compared; testing
        // only one could leave the deleted order on show until the reload.
        const QString prefixed = prefixedOrderNumber(id);
        QList<RestaurantOrder> kept;
        for (const RestaurantOrder &o : m_orders) {
            if (o.id != id && o.id != prefixed)
                kept.append(o);
        }
        // The list is replaced only if something was dropped: with three orders and one match,
        // kept holds two and replaces it. When the order was not listed the sizes are equal and
        // the list is left untouched.
        if (kept.size() != m_orders.size())
            m_orders.replace(std::move(kept));
        startDetached(fetchOrdersApi(), "fetchOrdersApi");
        startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
        co_return;
    };
    co_return co_await runOperation(op, std::move(request), std::move(accepted));
}

QCoro::Task<bool> OrdersDomain::sendWhatsAppBillLiveApi(qint64 orderId)
{
    // The only operation here without a read-back. Its unsettledWords instead warn that the bill
    // may already have gone out, because sending again could give the customer a second message.
    // Its test is statusOrSuccess, which the other operations here do not set.
    const Operation op{.name = "sendWhatsAppBillLiveApi",
                       .test = SuccessTest::statusOrSuccess,
                       .successText = QStringLiteral("WhatsApp bill sent to customer successfully!"),
                       .refusal = Chain::errorMessage,
                       .failureText = QStringLiteral("Failed to send WhatsApp bill"),
                       .exceptionPrefix = QStringLiteral("Error sending WhatsApp bill: "),
                       .target = QString::number(orderId),
                       .unsettledWords = QStringLiteral("the bill of ") + orderReferenceOf(orderId)
                                         + QStringLiteral(" may have been sent on WhatsApp. Ask the customer before "
                                                          "you send it again.")};
    Request request = [orderId](RestaurantApiService &api) { return api.sendWhatsAppBillApi(orderId); };
    // Sending a bill starts no reload, so no accepted step is passed.
    co_return co_await runOperation(op, std::move(request));
}

// ---- QML entry points ----------------------------------------------------------------------
