// Waiter calls: the merged load, a simulated call, resolving one call or all of them.
#include "restaurant/controllers/floor/FloorDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/common/LoadedIds.h"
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

// The server's calls as the board reads them (the list of calls; the tables' active calls are
// among them).
ListRead allCalls()
{
    return listOf([](RestaurantApiService &api) { return api.getWaiterRequests(); },
                  {"requests_list", "data", "waiter_requests", "requests"});
}

bool callResolved(const Json &record)
{
    const Json *flag = present(record, "is_resolved");
    if (flag && flag->is_boolean())
        return flag->get<bool>();
    const Json *status = present(record, "status");
    return status && status->is_string()
           && QString::fromStdString(status->get<std::string>()).compare(u"completed", Qt::CaseInsensitive) == 0;
}

// A call read back for a write that raised one: open, of the table (its id, else its code) and
// of the request asked for.
Match raisedCall(std::optional<qint64> tableId, const QString &tableCode, const QString &requestType)
{
    return [tableId, tableCode, requestType](const Json &record) {
        if (callResolved(record))
            return false;
        const bool table = tableId ? holdsValue(record, "table_id", Json(*tableId))
                                   : holdsValue(record, "table_code", Json(toUtf8(tableCode)));
        return table && holdsValue(record, "request_type", Json(toUtf8(requestType)));
    };
}

QString callSubject(const QString &tableCode)
{
    return tableCode.trimmed().isEmpty() ? QStringLiteral("The waiter call")
                                         : QStringLiteral("The call from table ") + tableCode.trimmed();
}

// Resolve All: done when none of the calls it sent is open on the server any more.
ReadBack allResolved(QStringList ids)
{
    ReadBack readBack;
    readBack.kind = ReadBack::Kind::action;
    readBack.note = []() -> QCoro::Task<> { co_return; };
    readBack.check = [ids = std::move(ids)]() -> QCoro::Task<ReadBackResult> {
        const ListRead read = allCalls();
        const std::optional<QList<Json>> calls = co_await read();
        if (!calls)
            co_return ReadBackResult{};
        for (const Json &call : *calls)
            if (ids.contains(recordId(call)) && !callResolved(call))
                co_return ReadBackResult{Held::notDone, std::nullopt};
        co_return ReadBackResult{Held::done, std::nullopt};
    };
    return readBack;
}

}  // namespace

// No simulated call names it any more; the table order sheet shows it for a call without a waiter.
QString FloorDomain::simulatedCallWaiterName() { return QStringLiteral("Floor Staff"); }

int FloorDomain::pendingWaiterCallsCount() const
{
    int n = 0;
    for (const RestaurantWaiterRequest &r : m_waiterRequests) {
        if (!r.isResolved)
            ++n;
    }
    return n;
}

QCoro::Task<> FloorDomain::fetchWaiterRequestsApi()
{
    const Load load{.name = "fetchWaiterRequestsApi",
                    .busy = [this](bool on) { setIsWaiterRequestsLoading(on); },
                    .onException = [this](const QString &) { setWaiterRequestsReachable(false); }};
    const ListLoadRecord record{.get = [this]() -> const ListLoad & { return waiterRequestsLoad(); },
                                .set = [this](const ListLoad &l) { setWaiterRequestsLoad(l); },
                                .failureText = QStringLiteral("Failed to load waiter calls")};
    const Request request = [](RestaurantApiService &api) { return api.getWaiterRequests(); };
    const Take take = [this](const Json &reply) {
        // A refused or failed request keeps the board: nobody stopped calling. A reply without
        // "status" counts only when it holds one of the call lists (a server error answers with
        // just a message).
        const bool answered = present(reply, "status") ? passes(reply, SuccessTest::status) : holdsCallList(reply);
        setWaiterRequestsReachable(answered);
        if (answered)
            m_waiterRequests.replace(mergedCalls(reply));
        return answered;
    };
    co_await runListLoad(load, record, request, take);
}

namespace {
const QString resolveCallWrite = QStringLiteral("resolveWaiterRequest");
const QString resolveAllWrite = QStringLiteral("markAllWaiterRequestsCompleted");
}  // namespace

bool FloorDomain::callBeingResolved(const QString &requestId) const { return WriteGate::running(resolveCallWrite, requestId); }

bool FloorDomain::allCallsBeingResolved() const { return WriteGate::running(resolveAllWrite); }

QCoro::Task<bool> FloorDomain::createWaiterRequest(QString tableCode, QString requestType, QString areaName)
{
    // One call at a time for a table: a second tap while it is raised sends nothing.
    const WriteHold hold = WriteGate::claim(u"createWaiterRequest", tableCode);
    if (!hold)
        co_return false;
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

    // A refused call leaves the board as it was and says why.
    const QString localId = local.id;
    // The note: the calls listed before the send (the one just shown is not the server's).
    const std::function<std::optional<QSet<QString>>()> listed = loadedIds(m_waiterRequests, m_waiterRequestsLoad);
    const Operation op{.name = "createWaiterRequest",
                       .successBanner = SuccessBanner::none,
                       .failureText = QStringLiteral("Failed to raise the call"),
                       .exceptionPrefix = QStringLiteral("Failed to raise the call: "),
                       .logException = true,
                       .undo = [this, localId] {
                           if (const qsizetype i = m_waiterRequests.indexWhere(
                                   [&](const RestaurantWaiterRequest &r) { return r.id == localId; });
                               i >= 0)
                               m_waiterRequests.removeAt(i);
                       },
                       .claimed = true,
                       .readBack = created(allCalls(), listed, raisedCall(tableId, tableCode, requestType)),
                       .subject = callSubject(tableCode)};
    Request request = [body](RestaurantApiService &api) { return api.createWaiterRequest(body); };
    OnAccepted reload = [this](const Json &) { return fetchWaiterRequestsApi(); };
    co_return co_await runOperation(op, std::move(request), std::move(reload));
}

// A call's resolved flag, by id (nothing when it is no longer listed).
void FloorDomain::setCallResolved(const QString &requestId, bool resolved)
{
    const qsizetype i = m_waiterRequests.indexWhere([&](const RestaurantWaiterRequest &r) { return r.id == requestId; });
    if (i < 0)
        return;
    RestaurantWaiterRequest call = m_waiterRequests.at(i);
    call.isResolved = resolved;
    m_waiterRequests.update(i, call);
}

QCoro::Task<bool> FloorDomain::resolveWaiterRequest(QString requestId)
{
    const WriteHold hold = WriteGate::claim(resolveCallWrite, requestId);
    if (!hold)
        co_return false;
    const qsizetype i = m_waiterRequests.indexWhere([&](const RestaurantWaiterRequest &r) { return r.id == requestId; });
    Json tableId;
    const bool wasOpen = i >= 0 && !m_waiterRequests.at(i).isResolved;
    const QString tableCode = i >= 0 ? m_waiterRequests.at(i).tableCode : QString();
    if (i >= 0) {
        const RestaurantWaiterRequest &call = m_waiterRequests.at(i);
        if (call.tableId)
            tableId = *call.tableId;
        else if (const auto id = posTableIdOf(_posTables(), call.tableCode))
            tableId = *id;
        setCallResolved(requestId, true);
    }
    // A refusal opens the call again and says why.
    const Operation op{.name = "resolveWaiterRequest",
                       .successBanner = SuccessBanner::none,
                       .failureText = QStringLiteral("Failed to mark the call attended"),
                       .exceptionPrefix = QStringLiteral("Failed to mark the call attended: "),
                       .logException = true,
                       .undo = [this, requestId, wasOpen] {
                           if (wasOpen)
                               setCallResolved(requestId, false);
                       },
                       .claimed = true,
                       .readBack = changed(recordIn(allCalls(), requestId), callResolved, ReadBack::Kind::action),
                       .subject = callSubject(tableCode)};
    Request request = [requestId, tableId](RestaurantApiService &api) {
        return api.resolveWaiterRequestApi(requestId, tableId);
    };
    OnAccepted reload = [this](const Json &) { return fetchWaiterRequestsApi(); };
    co_return co_await runOperation(op, std::move(request), std::move(reload));
}

QCoro::Task<bool> FloorDomain::markAllWaiterRequestsCompleted()
{
    const WriteHold hold = WriteGate::claim(resolveAllWrite);
    if (!hold)
        co_return false;
    QStringList open;
    for (const RestaurantWaiterRequest &r : m_waiterRequests) {
        if (!r.isResolved)
            open.append(r.id);
    }
    m_waiterRequests.edit([](QList<RestaurantWaiterRequest> &list) {
        for (RestaurantWaiterRequest &r : list)
            r.isResolved = true;
    });
    // A refusal opens the calls again; the reload then shows what the server did complete.
    const Operation op{.name = "markAllWaiterRequestsCompleted",
                       .successBanner = SuccessBanner::none,
                       .failureText = QStringLiteral("Failed to mark the calls attended"),
                       .exceptionPrefix = QStringLiteral("Failed to mark the calls attended: "),
                       .logException = true,
                       .undo = [this, open] {
                           for (const QString &id : open)
                               setCallResolved(id, false);
                       },
                       .claimed = true,
                       .readBack = allResolved(open),
                       .subject = QStringLiteral("The call list")};
    Request request = [open](RestaurantApiService &api) { return api.resolveAllWaiterRequestsApi(open); };
    const bool accepted = co_await runOperation(op, std::move(request));
    co_await fetchWaiterRequestsApi();
    co_return accepted;
}
