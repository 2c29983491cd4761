// QML starters of the order operations.
#include "restaurant/controllers/RestaurantController.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/QmlJson.h"
#include "restaurant/models/RestaurantOrderSubmission.h"

using namespace quenmora::controller;

// Passes the order to the callback as a plain Json value. Like most starters here, it builds a
// task on m_ordersPart and hands it to _start with the operation's name and the QML callback. The
// task is wrapped because fetchOrderDetailApi yields an optional.
void RestaurantController::startFetchOrderDetailApi(qint64 orderId, const QJSValue &onDone)
{
    // The lambda captures nothing and takes its values as parameters. Parameters are copied into
    // the coroutine frame, while captures would stay in the temporary closure, which is gone once
    // this statement ends, though the coroutine may still be suspended.
    _start(
        [](OrdersPart *self, qint64 id) -> QCoro::Task<Json> {
            const std::optional<Json> order = co_await self->fetchOrderDetailApi(id);
            // An absent order becomes a default Json value, so QML has to test the result before
            // reading fields from it.
            co_return order.value_or(Json());
        }(&m_ordersPart, orderId),
        "fetchOrderDetailApi", onDone);
}

void RestaurantController::startFetchOrderCancelReasonsApi(const QJSValue &onDone)
{
    _start(
        [](OrdersPart *self) -> QCoro::Task<Json> {
            // Starting from an explicit array makes an empty reason list arrive as an empty array;
            // a default Json value would not be one.
            Json list = Json::array();
            const QList<Json> reasons = co_await self->fetchOrderCancelReasonsApi();
            for (const Json &reason : reasons)
                list.push_back(reason);
            co_return list;
        }(&m_ordersPart),
        "fetchOrderCancelReasonsApi", onDone);
}

void RestaurantController::startUpdateOrderStatusLiveApi(qint64 orderId, const QString &status, const QJSValue &onDone)
{
    _start(m_ordersPart.updateOrderStatusLiveApi(orderId, status), "updateOrderStatusLiveApi", onDone);
}

void RestaurantController::startUpdateOrderWaiterLiveApi(qint64 orderId, qint64 waiterId, const QJSValue &onDone)
{
    _start(m_ordersPart.updateOrderWaiterLiveApi(orderId, waiterId), "updateOrderWaiterLiveApi", onDone);
}

void RestaurantController::startDeleteOrderItemLiveApi(qint64 orderId, qint64 itemId, const QJSValue &onDone)
{
    _start(
        [](OrdersPart *self, qint64 order, qint64 item) -> QCoro::Task<Json> {
            // The optional is flattened as in startFetchOrderDetailApi: no updated order gives a
            // default Json value.
            const std::optional<Json> updated = co_await self->deleteOrderItemLiveApi(order, item);
            co_return updated.value_or(Json());
        }(&m_ordersPart, orderId, itemId),
        "deleteOrderItemLiveApi", onDone);
}

void RestaurantController::startCancelOrderLiveApi(qint64 orderId, const QString &comment, const QVariant &reasonId,
                                                   const QJSValue &onDone)
{
    // The reason comes as a QVariant so that QML can leave it out; optionalInteger turns it into
    // the optional that cancelOrderLiveApi takes.
    _start(m_ordersPart.cancelOrderLiveApi(orderId, comment, optionalInteger(reasonId)), "cancelOrderLiveApi", onDone);
}

void RestaurantController::startDeleteOrderLiveApi(qint64 orderId, const QJSValue &onDone)
{
    _start(m_ordersPart.deleteOrderLiveApi(orderId), "deleteOrderLiveApi", onDone);
}

void RestaurantController::startSendWhatsAppBillLiveApi(qint64 orderId, const QJSValue &onDone)
{
    _start(m_ordersPart.sendWhatsAppBillLiveApi(orderId), "sendWhatsAppBillLiveApi", onDone);
}

void RestaurantController::startFetchOngoingOrdersApi(bool showLoading, const QJSValue &onDone)
{
    _start(m_ordersPart.fetchOngoingOrdersApi(showLoading), "fetchOngoingOrdersApi", onDone);
}

void RestaurantController::startFetchPosOrderNumber(const QJSValue &onDone)
{
    _start(m_ordersPart.fetchPosOrderNumber(), "fetchPosOrderNumber", onDone);
}

void RestaurantController::startFetchOrdersApi(const QVariant &status, bool isDraft, const QJSValue &onDone)
{
    // Undefined or null from QML means no status filter. An empty string is still passed on as a
    // filter value, unlike the payment method in startSubmitPosOrderApi, where empty counts as
    // absent.
    const std::optional<QString> filter =
        status.isValid() && !status.isNull() ? std::optional<QString>(status.toString()) : std::nullopt;
    _start(m_ordersPart.fetchOrdersApi(filter, isDraft), "fetchOrdersApi", onDone);
}

void RestaurantController::startFetchDraftOrders(const QJSValue &onDone)
{
    _start(m_ordersPart.fetchDraftOrders(), "fetchDraftOrders", onDone);
}

void RestaurantController::startLoadDraftOrder(qint64 orderId, const QJSValue &onDone)
{
    _start(m_ordersPart.loadDraftOrder(orderId), "loadDraftOrder", onDone);
}

void RestaurantController::startDeleteDraftOrder(qint64 orderId, const QJSValue &onDone)
{
    _start(m_ordersPart.deleteDraftOrder(orderId), "deleteDraftOrder", onDone);
}

void RestaurantController::startSubmitPosOrderApi(const QStringList &actions, const QVariant &paymentMethod,
                                                  const QVariant &paidAmount, const QJSValue &onDone)
{
    std::optional<QString> method;
    // Undefined, null and "" all leave the method unset. The amount is converted on its own, so it
    // can be passed on without a method.
    if (paymentMethod.isValid() && !paymentMethod.isNull() && !paymentMethod.toString().isEmpty())
        method = paymentMethod.toString();
    const std::optional<double> amount = optionalReal(paidAmount);
    // This starter runs its own coroutine in place of _start, as the result is a
    // RestaurantOrderSubmission. The callback is taken by value because onDone is only a reference
    // to the caller's object, and the QPointer turns null if the controller is destroyed during
    // the wait.
    [](QPointer<RestaurantController> self, QCoro::Task<RestaurantOrderSubmission> task,
       QJSValue callback) -> QCoro::Task<> {
        // Declared outside the try block so that a default submission is still there for the
        // callback after an exception.
        RestaurantOrderSubmission result;
        try {
            result = co_await std::move(task);
        } catch (...) {
            // Nothing awaits this coroutine, so an exception has to end here. It is logged and the
            // callback still runs.
            logFailure("submitPosOrderApi", errorText(std::current_exception()));
        }
        // Tested after the await, since the controller may have gone in the meantime; the callback
        // is then dropped.
        if (self)
            self->callBack(callback, QVariant::fromValue(result));
    }(this, m_ordersPart.submitPosOrderApi(actions, method, amount), onDone);
}

void RestaurantController::startPayPosOrderApi(qint64 orderId, const QString &method, double amount,
                                               const QJSValue &onDone)
{
    _start(m_ordersPart.payPosOrderApi(orderId, method, amount), "payPosOrderApi", onDone);
}
