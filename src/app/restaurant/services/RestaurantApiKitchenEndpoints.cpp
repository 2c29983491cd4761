// Kitchen ticket and waiter call endpoints.
#include "restaurant/services/RestaurantApiService.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/services/ApiReplies.h"

using quenmora::api::apiPath;
using quenmora::api::Json;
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

}  // namespace

QCoro::Task<Json> RestaurantApiService::getKots()
{
    const QueryParams query{{QStringLiteral("date_range"), QStringLiteral("today")},
                            {QStringLiteral("status"), QStringLiteral("all")}};
    co_return co_await get("/api/v1/kots", query);
}

QCoro::Task<bool> RestaurantApiService::cancelKot(qint64 kotId)
{
    Json body = Json::object();
    body["cancel_reason_text"] = "Cancelled from Kitchen";
    const ApiPath path = apiPath(u"/api/v1/kots/%1/cancel", {kotId});
    co_return statusIsTrue(co_await post(path, std::move(body)));
}

QCoro::Task<bool> RestaurantApiService::cancelKotItem(qint64 kotItemId)
{
    Json body = Json::object();
    body["cancel_reason_text"] = "Item cancelled from Kitchen";
    const ApiPath path = apiPath(u"/api/v1/kots/items/%1/cancel", {kotItemId});
    co_return statusIsTrue(co_await post(path, std::move(body)));
}

QCoro::Task<bool> RestaurantApiService::updateKotStatus(qint64 kotId, QString status)
{
    const ApiPath path = apiPath(u"/api/v1/kots/%1/status", {kotId});
    Json body = Json::object();
    body["status"] = toUtf8(status);
    body["kot_status"] = toUtf8(status);

    const Json viaPut = co_await put(path, body);
    if (_kotStatusAccepted(viaPut))
        co_return true;

    // Servers that take no PUT accept the form-method override.
    Json overridden = body;
    overridden["_method"] = "PUT";
    co_return _kotStatusAccepted(co_await post(path, std::move(overridden)));
}

QCoro::Task<Json> RestaurantApiService::getWaiterRequests()
{
    co_return co_await get("/api/v1/waiter-requests");
}

QCoro::Task<Json> RestaurantApiService::createWaiterRequest(Json body)
{
    const bool namesTable = body.is_object() && (body.contains("table_id") || body.contains("table_hash"));
    if (!namesTable)
        co_return co_await post("/api/v1/waiter-requests", std::move(body));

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
    Json called = co_await callWaiterApi(tableHash, tableId, requestType);
    if (statusIsTrue(called))
        co_return called;
    co_return co_await post("/api/v1/waiter-requests", std::move(body));
}

QCoro::Task<Json> RestaurantApiService::callWaiterApi(std::optional<QString> tableHash, Json tableId,
                                                     std::optional<QString> requestType)
{
    Json body = Json::object();
    if (!tableId.is_null())
        body["table_id"] = std::move(tableId);
    if (tableHash)
        body["table_hash"] = toUtf8(*tableHash);
    if (requestType)
        body["request_type"] = toUtf8(*requestType);
    co_return co_await post("/api/v1/waiter-requests/call", std::move(body));
}

QCoro::Task<Json> RestaurantApiService::resolveWaiterRequestApi(QString requestId, Json tableId)
{
    const ApiPath completePath = apiPath(u"/api/v1/waiter-requests/%1/complete", {requestId});
    if (completePath.isRefused())
        co_return failure(completePath.refusal());

    Json first = Json::object();
    if (!tableId.is_null())
        first["table_id"] = tableId;
    Json reply = co_await post(completePath, std::move(first));
    if (statusIsTrue(reply))
        co_return reply;

    Json second = Json::object();
    second["table_id"] = tableId;
    second["id"] = toUtf8(requestId);
    reply = co_await post("/api/v1/waiter-requests/complete", std::move(second));
    if (statusIsTrue(reply))
        co_return reply;

    // Last form: PATCH on the resolve path, returned whatever it says.
    const ApiPath resolvePath = apiPath(u"/api/v1/waiter-requests/%1/resolve", {requestId});
    const QUrl url = urlFor(resolvePath.text());
    co_return co_await jsonCall("PATCH", QStringLiteral("PATCH"), url, url.toString(QUrl::FullyEncoded), _buildHeaders(url),
                                std::nullopt, true, QStringLiteral("Connection error: "));
}

QCoro::Task<Json> RestaurantApiService::resolveAllWaiterRequestsApi(QStringList requestIds)
{
    if (requestIds.isEmpty())
        co_return co_await post("/api/v1/waiter-requests/complete", Json::object());

    // One after the other, up to the first refusal, whose answer is returned; the callers reload
    // the list to learn what was completed.
    for (const QString &id : requestIds) {
        Json reply = co_await resolveWaiterRequestApi(id);
        if (!statusIsTrue(reply))
            co_return reply;
    }
    Json done = Json::object();
    done["status"] = true;
    done["message"] = "All requests marked completed";
    co_return done;
}
