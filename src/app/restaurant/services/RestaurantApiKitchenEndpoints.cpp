// Kitchen ticket and waiter call endpoints.
#include "restaurant/services/RestaurantApiService.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/services/ApiReplies.h"

using quenmora::api::apiPath;
using quenmora::api::Json;
using quenmora::api::Reply;
using quenmora::api::Write;
using quenmora::api::statusIsTrue;
using quenmora::wire::present;
using quenmora::wire::toUtf8;

namespace {

// A ticket status change is accepted on "status" true, "true" or 1, or when a "kot" comes back.
bool _kotStatusAccepted(const Json &reply)
{
    using namespace quenmora::wire;
    if (const Json *status = present(reply, "status"); status && flagOf(*status, FlagTrue | FlagTextTrue | FlagOne | FlagOneReal))
        return true;
    return present(reply, "kot") != nullptr;
}

const Write cancelKotWrite{"POST", u"/api/v1/kots/%1/cancel"};
const Write cancelKotItemWrite{"POST", u"/api/v1/kots/items/%1/cancel"};
const Write kotStatusWrite{"PUT", u"/api/v1/kots/%1/status"};
// Servers that take no PUT accept the form-method override.
const Write kotStatusOverrideWrite{"POST", u"/api/v1/kots/%1/status"};
const Write createWaiterRequestWrite{"POST", u"/api/v1/waiter-requests"};
const Write callWaiterWrite{"POST", u"/api/v1/waiter-requests/call"};
const Write completeWaiterRequestWrite{"POST", u"/api/v1/waiter-requests/%1/complete"};
const Write completeWaiterRequestsWrite{"POST", u"/api/v1/waiter-requests/complete"};
const Write resolveWaiterRequestWrite{"PATCH", u"/api/v1/waiter-requests/%1/resolve"};

}  // namespace

QCoro::Task<Reply> RestaurantApiService::getKots()
{
    const QueryParams query{{QStringLiteral("date_range"), QStringLiteral("today")},
                            {QStringLiteral("status"), QStringLiteral("all")}};
    co_return co_await get("/api/v1/kots", query);
}

QCoro::Task<Reply> RestaurantApiService::cancelKot(qint64 kotId)
{
    Json body = Json::object();
    body["cancel_reason_text"] = "Cancelled from Kitchen";
    const Write::Target target = cancelKotWrite.at({kotId});
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::cancelKotItem(qint64 kotItemId)
{
    Json body = Json::object();
    body["cancel_reason_text"] = "Item cancelled from Kitchen";
    const Write::Target target = cancelKotItemWrite.at({kotItemId});
    co_return co_await send(target, std::move(body));
}

bool RestaurantApiService::kotStatusAccepted(const Json &reply) { return _kotStatusAccepted(reply); }

QCoro::Task<Reply> RestaurantApiService::updateKotStatus(qint64 kotId, QString status)
{
    Json body = Json::object();
    body["status"] = toUtf8(status);
    body["kot_status"] = toUtf8(status);

    const Write::Target target = kotStatusWrite.at({kotId});
    Reply viaPut = co_await send(target, body);
    // Only a server without the PUT route gets the form-method override: after any other answer
    // the step may have been taken, and it is never sent twice.
    if (!quenmora::api::routeMissing(viaPut))
        co_return viaPut;

    Json overridden = body;
    overridden["_method"] = "PUT";
    const Write::Target overrideTarget = kotStatusOverrideWrite.at({kotId});
    co_return co_await send(overrideTarget, std::move(overridden));
}

QCoro::Task<Reply> RestaurantApiService::getWaiterRequests()
{
    co_return co_await get("/api/v1/waiter-requests");
}

QCoro::Task<Reply> RestaurantApiService::createWaiterRequest(Json body)
{
    const bool namesTable = body.is_object() && (body.contains("table_id") || body.contains("table_hash"));
    const Write::Target target = createWaiterRequestWrite.at();
    if (!namesTable)
        co_return co_await send(target, std::move(body));

    std::optional<QString> tableHash;
    if (const Json *hash = present(body, "table_hash")) {
        if (!hash->is_string())
            throw quenmora::wire::ParseError("table_hash is neither text nor null: " + hash->dump());
        tableHash = quenmora::wire::fromUtf8(hash->get_ref<const std::string &>());
    }
    const Json tableId = body.contains("table_id") ? body["table_id"] : Json();
    // The call carries what was asked for: water, the bill, cleaning...
    std::optional<QString> requestType;
    if (const Json *type = present(body, "request_type"); type && type->is_string())
        requestType = quenmora::wire::fromUtf8(type->get_ref<const std::string &>());
    // The other route only when this one is not there: any other answer may have raised the call.
    Reply called = co_await callWaiterApi(tableHash, tableId, requestType);
    if (!quenmora::api::routeMissing(called))
        co_return called;
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::callWaiterApi(std::optional<QString> tableHash, Json tableId,
                                                     std::optional<QString> requestType)
{
    Json body = Json::object();
    if (!tableId.is_null())
        body["table_id"] = std::move(tableId);
    if (tableHash)
        body["table_hash"] = toUtf8(*tableHash);
    if (requestType)
        body["request_type"] = toUtf8(*requestType);
    const Write::Target target = callWaiterWrite.at();
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::resolveWaiterRequestApi(QString requestId, Json tableId)
{
    const Write::Target complete = completeWaiterRequestWrite.at({requestId});
    if (complete.path.isRefused())
        co_return failure(complete.path.refusal(), Reply::Delivery::notSent);

    Json first = Json::object();
    if (!tableId.is_null())
        first["table_id"] = tableId;
    // A route is tried after another only when that one is not there (404, 405): any other
    // answer may have resolved the call, and it is never sent twice.
    Reply reply = co_await send(complete, std::move(first));
    if (!quenmora::api::routeMissing(reply))
        co_return reply;

    Json second = Json::object();
    second["table_id"] = tableId;
    second["id"] = toUtf8(requestId);
    const Write::Target target = completeWaiterRequestsWrite.at();
    reply = co_await send(target, std::move(second));
    if (!quenmora::api::routeMissing(reply))
        co_return reply;

    // Last form: PATCH on the resolve path, returned whatever it says.
    const Write::Target resolve = resolveWaiterRequestWrite.at({requestId});
    co_return co_await send(resolve);
}

QCoro::Task<Reply> RestaurantApiService::resolveAllWaiterRequestsApi(QStringList requestIds)
{
    if (requestIds.isEmpty()) {
        const Write::Target target = completeWaiterRequestsWrite.at();
        co_return co_await send(target, Json::object());
    }

    // One after the other, up to the first refusal, whose answer is returned; the callers reload
    // the list to learn what was completed.
    int lastStatus = 0;
    for (const QString &id : requestIds) {
        Reply reply = co_await resolveWaiterRequestApi(id);
        if (!statusIsTrue(reply))
            co_return reply;
        lastStatus = reply.httpStatus();
    }
    Json done = Json::object();
    done["status"] = true;
    done["message"] = "All requests marked completed";
    // Every resolve was confirmed: the status is the last one's.
    co_return Reply(std::move(done), lastStatus);
}
