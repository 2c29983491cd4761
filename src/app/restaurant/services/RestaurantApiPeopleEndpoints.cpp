// People endpoints: customers, staff, roles and permissions, delivery executives.
#include "restaurant/services/RestaurantApiService.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/services/ApiReplies.h"

using quenmora::api::apiPath;
using quenmora::api::Json;
using quenmora::api::Reply;
using quenmora::api::Write;
using quenmora::api::Query;
using quenmora::wire::toUtf8;

namespace {
// Each constant enters itself in the list behind Write::all() when it is constructed and leaves it
// when destroyed. The marks %1 and %2 are the places for ids, in the order they are given.
const Write createCustomerWrite{"POST", u"/api/v1/customers"};
const Write updateCustomerWrite{"PUT", u"/api/v1/customers/%1"};
const Write deleteCustomerWrite{"DELETE", u"/api/v1/customers/%1"};
const Write createStaffWrite{"POST", u"/api/v1/staff"};
const Write updateStaffWrite{"PUT", u"/api/v1/staff/%1"};
const Write updateStaffRoleWrite{"PUT", u"/api/v1/staff/%1/role"};
const Write deleteStaffWrite{"DELETE", u"/api/v1/staff/%1"};
const Write createRoleWrite{"POST", u"/api/v1/roles"};
const Write deleteRoleWrite{"DELETE", u"/api/v1/roles/%1"};
const Write toggleRolePermissionWrite{"POST", u"/api/v1/roles/%1/permissions/%2"};
const Write createDeliveryExecutiveWrite{"POST", u"/api/v1/delivery-executives"};
const Write updateDeliveryExecutiveWrite{"PUT", u"/api/v1/delivery-executives/%1"};
const Write deleteDeliveryExecutiveWrite{"DELETE", u"/api/v1/delivery-executives/%1"};
}  // namespace

QCoro::Task<Reply> RestaurantApiService::getCustomers(std::optional<QString> search)
{
    // Page and page size are fixed, so a caller reaches customers beyond the first 15 only by
    // narrowing the search. A missing search is handed on as an empty text.
    Query query;
    query.add(QStringLiteral("page"), QStringLiteral("1")).add(QStringLiteral("per_page"), QStringLiteral("15"));
    query.addTrimmed(QStringLiteral("search"), search.value_or(QString()));
    co_return co_await get("/api/v1/customers", query.entries());
}

QCoro::Task<Reply> RestaurantApiService::createCustomer(Json body)
{
    const Write::Target target = createCustomerWrite.at();
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::updateCustomer(QString customerId, Json body)
{
    // The target carries its path with it, and send looks at that path first: a refused one comes
    // back as a failure reply marked notSent, with no request made.
    const Write::Target target = updateCustomerWrite.at({customerId});
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::deleteCustomer(QString customerId)
{
    const Write::Target target = deleteCustomerWrite.at({customerId});
    co_return co_await send(target);
}

QCoro::Task<Reply> RestaurantApiService::getCustomerOrders(QString customerId)
{
    // A text id is percent-encoded into one segment, so "a/b" becomes "a%2Fb" and cannot reach
    // another route. An empty id, "." or ".." gives a refused path, which get answers with a
    // failure reply.
    const ApiPath path = apiPath(u"/api/v1/customers/%1/orders", {customerId});
    const QueryParams query{{QStringLiteral("page"), QStringLiteral("1")},
                            {QStringLiteral("per_page"), QStringLiteral("15")}};
    co_return co_await get(path, query);
}

QCoro::Task<Reply> RestaurantApiService::getStaffList()
{
    co_return co_await get("/api/v1/staff");
}

QCoro::Task<Reply> RestaurantApiService::createStaff(Json body)
{
    const Write::Target target = createStaffWrite.at();
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::updateStaffApi(QString staffId, Json body)
{
    const Write::Target target = updateStaffWrite.at({staffId});
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::updateStaffRoleApi(QString staffId, QString roleName)
{
    Json body = Json::object();
    // The role name travels in the body, so it needs no path encoding, but JSON texts are UTF-8
    // while a QString is UTF-16, hence the conversion.
    body["role"] = toUtf8(roleName);
    const Write::Target target = updateStaffRoleWrite.at({staffId});
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::deleteStaffApi(QString staffId)
{
    const Write::Target target = deleteStaffWrite.at({staffId});
    co_return co_await send(target);
}

QCoro::Task<Reply> RestaurantApiService::getRoles()
{
    using quenmora::wire::present;
    // The staff route is asked only when this reply has neither a true status nor a "roles" or
    // "data" entry. A connection failure carries just a status and a message, so it leads to the
    // second request too, and the caller then sees only the second reply.
    Reply reply = co_await get("/api/v1/roles");
    if (quenmora::api::statusIsTrue(reply) || present(reply, "roles") || present(reply, "data"))
        co_return reply;
    co_return co_await get("/api/v1/staff/roles");
}

QCoro::Task<Reply> RestaurantApiService::createRole(QString roleName, std::optional<qint64> copyFromRoleId,
                                                   std::optional<QList<qint64>> permissionIds)
{
    Json body = Json::object();
    body["display_name"] = toUtf8(roleName);
    body["name"] = toUtf8(roleName);
    // An empty list is treated like a missing one: "permission_ids" is left out of the body rather
    // than sent as [].
    if (permissionIds && !permissionIds->isEmpty()) {
        Json ids = Json::array();
        for (qint64 id : *permissionIds)
            ids.push_back(id);
        body["permission_ids"] = std::move(ids);
    }
    // Independent of the permission list: when both are given, both keys are sent and the server
    // has to combine them.
    if (copyFromRoleId)
        body["copy_from"] = *copyFromRoleId;
    const Write::Target target = createRoleWrite.at();
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::deleteRole(qint64 roleId)
{
    const Write::Target target = deleteRoleWrite.at({roleId});
    co_return co_await send(target);
}

QCoro::Task<Reply> RestaurantApiService::getRolePermissions(qint64 roleId)
{
    // A numeric id is put in as its digits, without encoding or refusal, so role 7 gives
    // /api/v1/roles/7/permissions.
    const ApiPath path = apiPath(u"/api/v1/roles/%1/permissions", {roleId});
    co_return co_await get(path);
}

QCoro::Task<Reply> RestaurantApiService::toggleRolePermission(qint64 roleId, qint64 permissionId, bool enabled)
{
    Json body = Json::object();
    // The wanted state is stated in the body, so the request says on or off rather than asking for
    // a flip of whatever is stored.
    body["enabled"] = enabled;
    const Write::Target target = toggleRolePermissionWrite.at({roleId, permissionId});
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::getAllPermissions()
{
    co_return co_await get("/api/v1/permissions");
}

QCoro::Task<Reply> RestaurantApiService::getUserPermissions()
{
    // No user id goes with the request. The bearer token added by _buildHeaders is the only thing
    // sent from here that tells whose permissions are meant.
    co_return co_await get("/api/v1/user/permissions");
}

QCoro::Task<Reply> RestaurantApiService::getDeliveryExecutives(std::optional<QString> search,
                                                              std::optional<QString> statusFilter)
{
    Query query;
    query.addNonEmpty(QStringLiteral("search"), search.value_or(QString())); // as typed
    // The filter is lowercased before the comparison, so "All" and "all" both mean no status
    // parameter. "On Leave" is sent as "on_leave"; the replacement works on a copy because replace
    // changes its string in place.
    const QString status = statusFilter.value_or(QString()).toLower();
    if (status != QLatin1String("all"))
        query.addNonEmpty(QStringLiteral("status"), QString(status).replace(QLatin1Char(' '), QLatin1Char('_')));
    // Sent with or without a status filter; it is a parameter of its own and has nothing to do
    // with the filter value "all" dropped above.
    query.add(QStringLiteral("all"), QStringLiteral("true"));
    co_return co_await get("/api/v1/delivery-executives", query.entries());
}

QCoro::Task<Reply> RestaurantApiService::createDeliveryExecutive(Json body)
{
    const Write::Target target = createDeliveryExecutiveWrite.at();
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::updateDeliveryExecutiveApi(QString executiveId, Json body)
{
    const Write::Target target = updateDeliveryExecutiveWrite.at({executiveId});
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::deleteDeliveryExecutiveApi(QString executiveId)
{
    const Write::Target target = deleteDeliveryExecutiveWrite.at({executiveId});
    co_return co_await send(target);
}

QCoro::Task<Reply> RestaurantApiService::getDeliveryPhoneCodes()
{
    co_return co_await get("/api/v1/delivery-executives/phone-codes");
}
