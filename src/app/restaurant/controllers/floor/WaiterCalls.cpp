// Waiter calls: the merged load, a simulated call, resolving one call or all of them.
#include "restaurant/controllers/floor/FloorPart.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/core/Clock.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantWaiterRequest.h"
#include "restaurant/services/RestaurantApiService.h"

using namespace quenmora::controller;
using quenmora::wire::parseRealText;
using quenmora::wire::present;
using quenmora::wire::textForm;
using quenmora::wire::toUtf8;

namespace {

using Json = quenmora::wire::Json;

// The POS table id of a table code (any case); none when no POS table has it.
std::optional<qint64> posTableIdOf(const RecordList<PosTable> *tables, const QString &code)
{
    if (!tables)
        return std::nullopt;
    const QString key = code.toLower();
    const qsizetype i = tables->indexWhere([&](const PosTable &t) { return t.tableCode.toLower() == key; });
    return i >= 0 ? std::optional<qint64>(tables->at(i).id) : std::nullopt;
}

// Whether a reply holds any of the lists that calls are read from.
bool holdsCallList(const Json &reply)
{
    for (const char *key : {"requests_list", "areas", "data", "waiter_requests", "requests"}) {
        if (const Json *list = present(reply, key); list && list->is_array())
            return true;
    }
    return false;
}

// The calls of a reply: the call list, merged with the active call of each table of "areas";
// when that gives none, the first of "data", "waiter_requests", "requests" that is a list.
QList<RestaurantWaiterRequest> mergedCalls(const Json &reply)
{
    QList<RestaurantWaiterRequest> calls;
    if (const Json *list = present(reply, "requests_list"); list && list->is_array() && !list->empty()) {
        for (const Json &entry : *list) {
            if (entry.is_object())
                calls.append(RestaurantWaiterRequest::fromJson(entry));
        }
    }

    static const Json noAreas = Json::array();
    const Json *areas = present(reply, "areas");
    for (const Json &area : (areas && areas->is_array()) ? *areas : noAreas) {
        if (!area.is_object())
            continue;
        const QString areaName = quenmora::wire::text(area, {"area_name"}, QStringLiteral("Main Dining Hall"));
        const Json *tables = present(area, "tables");
        if (!tables || !tables->is_array())
            continue;
        for (const Json &table : *tables) {
            if (!table.is_object())
                continue;
            const Json *active = present(table, "active_request");
            if (!active || !active->is_object())
                continue;

            const QString requestId = present(*active, "id") ? textForm((*active)["id"]) : QString();
            const Json *openOrder = present(table, "active_order");
            if (openOrder && !openOrder->is_object())
                openOrder = nullptr;
            std::optional<double> orderTotal;
            Json orderId;  // null: none
            if (openOrder) {
                const Json *total = present(*openOrder, "total");
                orderTotal = parseRealText(total ? textForm(*total) : QStringLiteral("0"));
                if (const Json *id = present(*openOrder, "id"))
                    orderId = *id;
            }
            auto given = [&](const char *key) {
                const Json *v = present(table, key);
                return v ? *v : Json();
            };

            const qsizetype listed = [&] {
                for (qsizetype i = 0; i < calls.size(); ++i) {
                    if (calls.at(i).id == requestId)
                        return i;
                }
                return qsizetype(-1);
            }();
            if (listed < 0) {
                Json copy = *active;
                copy["table_id"] = given("id");
                copy["table_code"] = given("table_code");
                copy["area_name"] = toUtf8(areaName);
                copy["available_status"] = given("available_status");
                copy["order_total"] = orderTotal ? Json(*orderTotal) : Json();
                copy["order_id"] = orderId;
                copy["has_active_order"] = openOrder != nullptr;
                calls.append(RestaurantWaiterRequest::fromJson(copy));
            } else {
                RestaurantWaiterRequest merged = calls.at(listed);
                merged.areaName = areaName;
                if (const Json *status = present(table, "available_status"))
                    merged.tableAvailability = textForm(*status);
                if (const Json *id = present(table, "id"))
                    merged.tableId = *id;
                if (!merged.orderTotal)
                    merged.orderTotal = orderTotal;
                if (!merged.orderId && !orderId.is_null())
                    merged.orderId = orderId;
                calls[listed] = merged;
            }
        }
    }

    if (calls.isEmpty())
        calls = recordsUnder<RestaurantWaiterRequest>(reply, {"data", "waiter_requests", "requests"})
                    .value_or(QList<RestaurantWaiterRequest>{});
    return calls;
}

}  // namespace

// No simulated call names it any more; the table order sheet shows it for a call without a waiter.
QString FloorPart::simulatedCallWaiterName() { return QStringLiteral("Floor Staff"); }

int FloorPart::pendingWaiterCallsCount() const
{
    int n = 0;
    for (const RestaurantWaiterRequest &r : m_waiterRequests) {
        if (!r.isResolved)
            ++n;
    }
    return n;
}

QCoro::Task<> FloorPart::fetchWaiterRequestsApi()
{
    const Load load{.name = "fetchWaiterRequestsApi",
                    .busy = [this](bool on) { setIsWaiterRequestsLoading(on); },
                    .onException = [this](const QString &) { setWaiterRequestsReachable(false); }};
    co_await _runLoad(load, [](RestaurantApiService &api) { return api.getWaiterRequests(); },
                      [this](const Json &reply) {
                          // A refused or failed request keeps the board: nobody stopped calling. A
                          // reply without "status" counts only when it holds one of the call lists
                          // (a server error answers with just a message).
                          const bool answered =
                              present(reply, "status") ? passes(reply, SuccessTest::status) : holdsCallList(reply);
                          setWaiterRequestsReachable(answered);
                          if (!answered)
                              return;
                          m_waiterRequests.replace(mergedCalls(reply));
                      });
}

QCoro::Task<> FloorPart::createWaiterRequest(QString tableCode, QString requestType, QString areaName)
{
    try {
        const std::optional<qint64> tableId = posTableIdOf(_posTables(), tableCode);
        const QDateTime now = quenmora::Clock::now();

        RestaurantWaiterRequest local;
        local.id = QStringLiteral("req_") + QString::number(now.toMSecsSinceEpoch());
        local.tableCode = tableCode;
        local.areaName = areaName;
        local.requestType = requestType;
        local.tableAvailability = QStringLiteral("running");
        // A simulated call names the table, the request and the area only: no waiter, order or
        // total that nobody entered.
        local.hasActiveOrder = false;
        local.requestedAt = now;
        local.isResolved = false;
        if (tableId)
            local.tableId = Json(*tableId);
        m_waiterRequests.prepend(local);

        Json body = Json::object();
        if (tableId)
            body["table_id"] = *tableId;
        body["table_number"] = toUtf8(tableCode);
        body["request_type"] = toUtf8(requestType);
        body["area_name"] = toUtf8(areaName);

        co_await _ensureApiServiceRegistered();
        co_await RestaurantApiService::to().createWaiterRequest(body);
        co_await fetchWaiterRequestsApi();
    } catch (...) {
        logFailure("createWaiterRequest", errorText(std::current_exception()));
    }
}

QCoro::Task<> FloorPart::resolveWaiterRequest(QString requestId)
{
    auto byId = [requestId](const RestaurantWaiterRequest &r) { return r.id == requestId; };
    const qsizetype i = m_waiterRequests.indexWhere(byId);
    Json tableId;
    if (i >= 0) {
        RestaurantWaiterRequest call = m_waiterRequests.at(i);
        call.isResolved = true;
        if (call.tableId)
            tableId = *call.tableId;
        else if (const auto id = posTableIdOf(_posTables(), call.tableCode))
            tableId = *id;
        m_waiterRequests.update(i, call);
    }
    try {
        co_await _ensureApiServiceRegistered();
        // A refusal is not undone here: the reload shows the server's state.
        co_await RestaurantApiService::to().resolveWaiterRequestApi(requestId, tableId);
        co_await fetchWaiterRequestsApi();
    } catch (...) {
        if (i >= 0) {
            if (const qsizetype j = m_waiterRequests.indexWhere(byId); j >= 0) {
                RestaurantWaiterRequest call = m_waiterRequests.at(j);
                call.isResolved = false;
                m_waiterRequests.update(j, call);
            }
        }
        logFailure("resolveWaiterRequest", errorText(std::current_exception()));
    }
}

QCoro::Task<> FloorPart::markAllWaiterRequestsCompleted()
{
    QStringList open;
    for (const RestaurantWaiterRequest &r : m_waiterRequests) {
        if (!r.isResolved)
            open.append(r.id);
    }
    m_waiterRequests.edit([](QList<RestaurantWaiterRequest> &list) {
        for (RestaurantWaiterRequest &r : list)
            r.isResolved = true;
    });
    QString failure;
    try {
        co_await _ensureApiServiceRegistered();
        co_await RestaurantApiService::to().resolveAllWaiterRequestsApi(open);
        co_await fetchWaiterRequestsApi();
        co_return;
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    co_await fetchWaiterRequestsApi();
    logFailure("markAllWaiterRequestsCompleted", failure);
}
