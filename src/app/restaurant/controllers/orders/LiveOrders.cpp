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
#include "restaurant/services/RestaurantApiService.h"

using namespace quenmora::controller;
using quenmora::wire::Json;

namespace {

// A flag answer of the backend client as a reply the operation pattern reads.
quenmora::api::Reply flagReply(bool accepted)
{
    Json reply = Json::object();
    reply["status"] = accepted;
    return quenmora::api::Reply(std::move(reply), quenmora::api::Reply::unknownStatus);
}

}  // namespace

QCoro::Task<std::optional<Json>> OrdersDomain::fetchOrderDetailApi(qint64 orderId)
{
    try {
        co_await ensureApiServiceRegistered();
        const Json reply = co_await RestaurantApiService::to().getOrderDetails(orderId);
        if (passes(reply, SuccessTest::status)) {
            if (const Json *order = quenmora::wire::present(reply, "order"); order && order->is_object())
                co_return *order;
        }
    } catch (...) {
        logLine(QStringLiteral("Error fetching order detail: ") + errorText(std::current_exception()));
    }
    co_return std::nullopt;
}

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
    const Operation op{.name = "updateOrderStatusLiveApi",
                       .successBanner = SuccessBanner::fixedText,
                       .successText = QStringLiteral("Order status moved to ") + status,
                       .failureText = QStringLiteral("Failed to update order status"),
                       .exceptionPrefix = QStringLiteral("Error updating order status: "),
                       .target = QString::number(orderId)};
    Request request = [orderId, status](RestaurantApiService &api) -> QCoro::Task<Reply> {
        co_return flagReply(co_await api.updateOrderStatusApi(orderId, status));
    };
    OnAccepted reload = [this](const Json &) -> QCoro::Task<> {
        startDetached(fetchOrdersApi(), "fetchOrdersApi");
        startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
        co_return;
    };
    co_return co_await runOperation(op, std::move(request), std::move(reload));
}

QCoro::Task<bool> OrdersDomain::updateOrderWaiterLiveApi(qint64 orderId, qint64 waiterId)
{
    const Operation op{.name = "updateOrderWaiterLiveApi",
                       .successBanner = SuccessBanner::fixedText,
                       .successText = QStringLiteral("Waiter assigned successfully"),
                       .refusalBanner = false,
                       .exceptionLog = QStringLiteral("Error updating waiter: "),
                       .target = QString::number(orderId)};
    Request request = [orderId, waiterId](RestaurantApiService &api) -> QCoro::Task<Reply> {
        co_return flagReply(co_await api.updateOrderWaiterApi(orderId, waiterId));
    };
    co_return co_await runOperation(op, std::move(request));
}

QCoro::Task<std::optional<Json>> OrdersDomain::deleteOrderItemLiveApi(qint64 orderId, qint64 itemId)
{
    std::optional<Json> updated;
    const Operation op{.name = "deleteOrderItemLiveApi",
                       .successBanner = SuccessBanner::fixedText,
                       .successText = QStringLiteral("Item removed from order"),
                       .failureText = QStringLiteral("Failed to delete item"),
                       .exceptionPrefix = QStringLiteral("Error removing item: "),
                       .target = QString::number(orderId) + QLatin1Char('/') + QString::number(itemId)};
    Request request = [orderId, itemId](RestaurantApiService &api) { return api.deleteOrderItemApi(orderId, itemId); };
    OnAccepted accepted = [this, &updated](const Json &reply) -> QCoro::Task<> {
        startDetached(fetchOrdersApi(), "fetchOrdersApi");
        if (const Json *order = quenmora::wire::present(reply, "order"); order && order->is_object())
            updated = *order;
        co_return;
    };
    co_await runOperation(op, std::move(request), std::move(accepted));
    co_return updated;
}

QCoro::Task<bool> OrdersDomain::cancelOrderLiveApi(qint64 orderId, QString comment, std::optional<qint64> reasonId)
{
    const Operation op{.name = "cancelOrderLiveApi",
                       .successBanner = SuccessBanner::fixedText,
                       .successText = orderReferenceOf(orderId) + QStringLiteral(" has been cancelled"),
                       .failureText = QStringLiteral("Failed to cancel order"),
                       .exceptionPrefix = QStringLiteral("Error cancelling order: "),
                       .target = QString::number(orderId)};
    Request request = [orderId, comment, reasonId](RestaurantApiService &api) -> QCoro::Task<Reply> {
        co_return flagReply(co_await api.cancelOrderApi(orderId, comment, reasonId));
    };
    OnAccepted reload = [this](const Json &) -> QCoro::Task<> {
        startDetached(fetchOrdersApi(), "fetchOrdersApi");
        startDetached(m_catalogue.fetchPosTables(), "fetchPosTables");
        co_return;
    };
    co_return co_await runOperation(op, std::move(request), std::move(reload));
}

QCoro::Task<bool> OrdersDomain::deleteOrderLiveApi(qint64 orderId)
{
    const Operation op{.name = "deleteOrderLiveApi",
                       .successBanner = SuccessBanner::fixedText,
                       .successText = orderReferenceOf(orderId) + QStringLiteral(" deleted successfully"),
                       .failureText = QStringLiteral("Failed to delete order"),
                       .exceptionPrefix = QStringLiteral("Error deleting order: "),
                       .target = QString::number(orderId)};
    Request request = [orderId](RestaurantApiService &api) -> QCoro::Task<Reply> {
        co_return flagReply(co_await api.deleteOrderApi(orderId));
    };
    OnAccepted accepted = [this, orderId](const Json &) -> QCoro::Task<> {
        const QString id = QString::number(orderId);
        const QString prefixed = prefixedOrderNumber(id);
        QList<RestaurantOrder> kept;
        for (const RestaurantOrder &o : m_orders) {
            if (o.id != id && o.id != prefixed)
                kept.append(o);
        }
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
    const Operation op{.name = "sendWhatsAppBillLiveApi",
                       .test = SuccessTest::statusOrSuccess,
                       .successText = QStringLiteral("WhatsApp bill sent to customer successfully!"),
                       .refusal = Chain::errorMessage,
                       .failureText = QStringLiteral("Failed to send WhatsApp bill"),
                       .exceptionPrefix = QStringLiteral("Error sending WhatsApp bill: "),
                       .target = QString::number(orderId)};
    Request request = [orderId](RestaurantApiService &api) { return api.sendWhatsAppBillApi(orderId); };
    co_return co_await runOperation(op, std::move(request));
}

// ---- QML entry points ----------------------------------------------------------------------
