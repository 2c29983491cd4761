// Order register and POS order endpoints.
#include "restaurant/services/RestaurantApiService.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/services/ApiReplies.h"

using quenmora::api::apiPath;
using quenmora::api::Json;
using quenmora::api::Query;
using quenmora::api::statusIsTrue;
using quenmora::api::Reply;
using quenmora::api::Write;
using quenmora::wire::toUtf8;

namespace {
// The values given to at() fill the placeholders in order, so deleteOrderItemWrite needs the order
// id first and the item id second.
const Write deleteOrderWrite{"DELETE", u"/api/v1/orders/%1"};
const Write orderStatusWrite{"PUT", u"/api/v1/orders/%1/status"};
// The same path as orderStatusWrite with another method: a plain status change is a PUT, marking
// as paid is a POST.
const Write markOrderPaidWrite{"POST", u"/api/v1/orders/%1/status"};
const Write cancelOrderWrite{"POST", u"/api/v1/orders/%1/cancel"};
const Write deleteOrderItemWrite{"DELETE", u"/api/v1/orders/%1/items/%2"};
const Write orderWaiterWrite{"POST", u"/api/v1/orders/%1/waiter"};
const Write submitPosOrderWrite{"POST", u"/api/v1/pos/orders"};
const Write payPosOrderWrite{"POST", u"/api/v1/pos/orders/%1/pay"};
}  // namespace

// The list is limited to today whatever the filter. A filter of "kot" sends date_range=today and
// status=kot, while nullopt and "all" send the date range alone.
QCoro::Task<Reply> RestaurantApiService::getOrders(std::optional<QString> statusFilter)
{
    Query query;
    query.add(QStringLiteral("date_range"), QStringLiteral("today"));
    // Exactly "all" lists every status; any other non-empty filter ("All" included) is sent.
    if (statusFilter && *statusFilter != QLatin1String("all"))
        query.addNonEmpty(QStringLiteral("status"), *statusFilter);
    co_return co_await get("/api/v1/orders", query.entries());
}

QCoro::Task<Reply> RestaurantApiService::getOrderDetails(qint64 orderId)
{
    const ApiPath path = apiPath(u"/api/v1/orders/%1", {orderId});
    co_return co_await get(path);
}

QCoro::Task<Reply> RestaurantApiService::deleteOrderApi(qint64 orderId)
{
    const Write::Target target = deleteOrderWrite.at({orderId});
    co_return co_await send(target);
}

QCoro::Task<Reply> RestaurantApiService::updateOrderStatusApi(qint64 orderId, QString status)
{
    Json body = Json::object();
    // The same text goes under both keys, so they must be kept equal when this body changes.
    body["order_status"] = toUtf8(status);
    body["status"] = toUtf8(status);
    const Write::Target target = orderStatusWrite.at({orderId});
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::markOrderAsPaidApi(qint64 orderId, QString paymentMethod)
{
    Json body = Json::object();
    body["order_status"] = "paid";
    body["status"] = "paid";
    // Sent as the number 1 and not as a JSON true, next to the two status keys that carry "paid".
    body["is_paid"] = 1;
    body["payment_method"] = toUtf8(paymentMethod);
    const Write::Target target = markOrderPaidWrite.at({orderId});
    co_return co_await send(target, std::move(body));
}

// Both details are optional, and with neither of them the body is an empty JSON object. Only the
// presence of the reason id is tested, so an id of 0 is still sent. The comment is not trimmed, so
// one made of spaces counts as given.
QCoro::Task<Reply> RestaurantApiService::cancelOrderApi(qint64 orderId, QString comment, std::optional<qint64> reasonId)
{
    Json body = Json::object();
    if (reasonId)
        body["cancel_reason_id"] = *reasonId;
    if (!comment.isEmpty())
        body["cancel_comment"] = toUtf8(comment);
    const Write::Target target = cancelOrderWrite.at({orderId});
    co_return co_await send(target, std::move(body));
}

// A refused request and a missing list both give an empty result, so callers cannot tell them from
// a server that has no reasons.
QCoro::Task<QList<Json>> RestaurantApiService::getOrderCancelReasons()
{
    const Json reply = co_await get("/api/v1/orders/cancel-reasons");
    QList<Json> reasons;
    if (!statusIsTrue(reply))
        co_return reasons;
    // The pointer leads into reply, which therefore has to outlive the loop. Entries are copied as
    // they come, with no check that each is an object.
    if (const Json *list = quenmora::api::listAt(reply, "cancel_reasons")) {
        for (const Json &entry : *list)
            reasons.append(entry);
    }
    co_return reasons;
}

QCoro::Task<Reply> RestaurantApiService::deleteOrderItemApi(qint64 orderId, qint64 itemId)
{
    // Both ids are qint64, so swapping them would compile and address another item.
    const Write::Target target = deleteOrderItemWrite.at({orderId, itemId});
    co_return co_await send(target);
}

QCoro::Task<Reply> RestaurantApiService::updateOrderWaiterApi(qint64 orderId, qint64 waiterId)
{
    Json body = Json::object();
    body["waiter_id"] = waiterId;
    const Write::Target target = orderWaiterWrite.at({orderId});
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::getOngoingPosOrders()
{
    // The status "kot" is what selects the ongoing orders, and no date range is sent.
    const QueryParams query{{QStringLiteral("status"), QStringLiteral("kot")}};
    co_return co_await get("/api/v1/pos/orders", query);
}

QCoro::Task<Reply> RestaurantApiService::getPosOrderDetails(qint64 orderId)
{
    const ApiPath path = apiPath(u"/api/v1/pos/orders/%1", {orderId});
    co_return co_await get(path);
}

QCoro::Task<Reply> RestaurantApiService::submitPosOrder(Json body)
{
    const Write::Target target = submitPosOrderWrite.at();
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::payPosOrder(qint64 orderId, QString paymentMethod, double amount)
{
    Json body = Json::object();
    body["payment_method"] = toUtf8(paymentMethod);
    body["amount"] = amount; // always a JSON real: 250 travels as 250.0
    const Write::Target target = payPosOrderWrite.at({orderId});
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::getUpiQr(qint64 orderId)
{
    const ApiPath path = apiPath(u"/api/v1/pos/orders/%1/upi-qr", {orderId});
    co_return co_await get(path);
}

// Tries the possible places in a fixed order and returns the first value found as text, or
// nullopt. The formatted number at the top level counts only when the status is true: a reply with
// status false, "A-12" as formatted number and 12 as order number gives "12".
QCoro::Task<std::optional<QString>> RestaurantApiService::getPosOrderNumber()
{
    using quenmora::wire::present;
    using quenmora::wire::textForm;
    const Json reply = co_await get("/api/v1/pos/order-number");

    if (statusIsTrue(reply)) {
        if (const Json *formatted = present(reply, "formatted_order_number"))
            co_return textForm(*formatted);
    }
    // The plain number counts whatever the status says.
    if (const Json *number = present(reply, "order_number"))
        co_return textForm(*number);
    // Reached also after a true status when neither top-level key was present. From here on the
    // status is not looked at.
    if (const Json *data = present(reply, "data")) {
        if (data->is_object()) {
            // Inside data the formatted number wins over the plain one, whatever the status was.
            if (const Json *n = quenmora::wire::firstPresent(*data, {"formatted_order_number", "order_number"}))
                co_return textForm(*n);
            co_return std::nullopt;
        }
        // In a list the number is the second element: [12, "A-12"] gives "A-12". The size test
        // must come first, because indexing a const JSON array past its end is undefined; a list
        // of one element falls through to nullopt.
        if (data->is_array() && data->size() >= 2 && !(*data)[1].is_null())
            co_return textForm((*data)[1]);
    }
    co_return std::nullopt;
}
