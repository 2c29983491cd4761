// People endpoints: customers, staff, roles and permissions, delivery executives.
#include "restaurant/services/RestaurantApiService.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/services/ApiReplies.h"

using quenmora::api::apiPath;
using quenmora::api::Json;
using quenmora::api::Query;
using quenmora::wire::toUtf8;

QCoro::Task<Json> RestaurantApiService::getCustomers(std::optional<QString> search)
{
    Query query;
    query.add(QStringLiteral("page"), QStringLiteral("1")).add(QStringLiteral("per_page"), QStringLiteral("15"));
    query.addTrimmed(QStringLiteral("search"), search.value_or(QString()));
    co_return co_await get("/api/v1/customers", query.entries());
}

QCoro::Task<Json> RestaurantApiService::createCustomer(Json body)
{
    co_return co_await post("/api/v1/customers", std::move(body));
}

QCoro::Task<Json> RestaurantApiService::updateCustomer(QString customerId, Json body)
{
    const ApiPath path = apiPath(u"/api/v1/customers/%1", {customerId});
    co_return co_await put(path, std::move(body));
}

QCoro::Task<Json> RestaurantApiService::deleteCustomer(QString customerId)
{
    const ApiPath path = apiPath(u"/api/v1/customers/%1", {customerId});
    co_return co_await deleteRequest(path);
}

QCoro::Task<Json> RestaurantApiService::getCustomerOrders(QString customerId)
{
    const ApiPath path = apiPath(u"/api/v1/customers/%1/orders", {customerId});
    const QueryParams query{{QStringLiteral("page"), QStringLiteral("1")},
                            {QStringLiteral("per_page"), QStringLiteral("15")}};
    co_return co_await get(path, query);
}

QCoro::Task<Json> RestaurantApiService::getStaffList()
{
    co_return co_await get("/api/v1/staff");
}

QCoro::Task<Json> RestaurantApiService::createStaff(Json body)
{
    co_return co_await post("/api/v1/staff", std::move(body));
}

QCoro::Task<Json> RestaurantApiService::updateStaffApi(QString staffId, Json body)
{
    const ApiPath path = apiPath(u"/api/v1/staff/%1", {staffId});
    co_return co_await put(path, std::move(body));
}

QCoro::Task<Json> RestaurantApiService::updateStaffRoleApi(QString staffId, QString roleName)
{
    Json body = Json::object();
    body["role"] = toUtf8(roleName);
    const ApiPath path = apiPath(u"/api/v1/staff/%1/role", {staffId});
    co_return co_await put(path, std::move(body));
}

QCoro::Task<Json> RestaurantApiService::deleteStaffApi(QString staffId)
{
    const ApiPath path = apiPath(u"/api/v1/staff/%1", {staffId});
    co_return co_await deleteRequest(path);
}

QCoro::Task<Json> RestaurantApiService::getRoles()
{
    using quenmora::wire::present;
    Json reply = co_await get("/api/v1/roles");
    if (quenmora::api::statusIsTrue(reply) || present(reply, "roles") || present(reply, "data"))
        co_return reply;
    co_return co_await get("/api/v1/staff/roles");
}

QCoro::Task<Json> RestaurantApiService::createRole(QString roleName, std::optional<qint64> copyFromRoleId,
                                                   std::optional<QList<qint64>> permissionIds)
{
    Json body = Json::object();
    body["display_name"] = toUtf8(roleName);
    body["name"] = toUtf8(roleName);
    if (permissionIds && !permissionIds->isEmpty()) {
        Json ids = Json::array();
        for (qint64 id : *permissionIds)
            ids.push_back(id);
        body["permission_ids"] = std::move(ids);
    }
    if (copyFromRoleId)
        body["copy_from"] = *copyFromRoleId;
    co_return co_await post("/api/v1/roles", std::move(body));
}

QCoro::Task<Json> RestaurantApiService::deleteRole(qint64 roleId)
{
    const ApiPath path = apiPath(u"/api/v1/roles/%1", {roleId});
    co_return co_await deleteRequest(path);
}

QCoro::Task<Json> RestaurantApiService::getRolePermissions(qint64 roleId)
{
    const ApiPath path = apiPath(u"/api/v1/roles/%1/permissions", {roleId});
    co_return co_await get(path);
}

QCoro::Task<Json> RestaurantApiService::toggleRolePermission(qint64 roleId, qint64 permissionId, bool enabled)
{
    Json body = Json::object();
    body["enabled"] = enabled;
    const ApiPath path = apiPath(u"/api/v1/roles/%1/permissions/%2", {roleId, permissionId});
    co_return co_await post(path, std::move(body));
}

QCoro::Task<Json> RestaurantApiService::getAllPermissions()
{
    co_return co_await get("/api/v1/permissions");
}

QCoro::Task<Json> RestaurantApiService::getUserPermissions()
{
    co_return co_await get("/api/v1/user/permissions");
}

QCoro::Task<Json> RestaurantApiService::getDeliveryExecutives(std::optional<QString> search,
                                                              std::optional<QString> statusFilter)
{
    Query query;
    query.addNonEmpty(QStringLiteral("search"), search.value_or(QString())); // as typed
    const QString status = statusFilter.value_or(QString()).toLower();
    if (status != QLatin1String("all"))
        query.addNonEmpty(QStringLiteral("status"), QString(status).replace(QLatin1Char(' '), QLatin1Char('_')));
    query.add(QStringLiteral("all"), QStringLiteral("true"));
    co_return co_await get("/api/v1/delivery-executives", query.entries());
}

QCoro::Task<Json> RestaurantApiService::createDeliveryExecutive(Json body)
{
    co_return co_await post("/api/v1/delivery-executives", std::move(body));
}

QCoro::Task<Json> RestaurantApiService::updateDeliveryExecutiveApi(QString executiveId, Json body)
{
    const ApiPath path = apiPath(u"/api/v1/delivery-executives/%1", {executiveId});
    co_return co_await put(path, std::move(body));
}

QCoro::Task<Json> RestaurantApiService::deleteDeliveryExecutiveApi(QString executiveId)
{
    const ApiPath path = apiPath(u"/api/v1/delivery-executives/%1", {executiveId});
    co_return co_await deleteRequest(path);
}

QCoro::Task<Json> RestaurantApiService::getDeliveryPhoneCodes()
{
    co_return co_await get("/api/v1/delivery-executives/phone-codes");
}
