// Floor endpoints: tables with their QR codes, areas and reservations.
#include "restaurant/services/RestaurantApiService.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/services/ApiReplies.h"

using quenmora::api::apiPath;
using quenmora::api::Json;
using quenmora::wire::toUtf8;

namespace {

Json _tableBody(Json areaId, int seatingCapacity, const QString &status, const QString &tableCode)
{
    Json body = Json::object();
    body["table_code"] = toUtf8(tableCode);
    body["area_id"] = std::move(areaId);
    body["seating_capacity"] = seatingCapacity;
    body["status"] = toUtf8(status);
    return body;
}

Json _areaBody(const QString &areaName)
{
    Json body = Json::object();
    body["area_name"] = toUtf8(areaName);
    return body;
}

}  // namespace

QCoro::Task<Json> RestaurantApiService::getTables()
{
    co_return co_await get("/api/v1/tables");
}

QCoro::Task<Json> RestaurantApiService::createTable(Json areaId, int seatingCapacity, QString status, QString tableCode)
{
    co_return co_await post("/api/v1/tables", _tableBody(std::move(areaId), seatingCapacity, status, tableCode));
}

QCoro::Task<Json> RestaurantApiService::updateTable(QString areaId, QString tableId, int seatingCapacity,
                                                    QString status, QString tableCode)
{
    const ApiPath path = apiPath(u"/api/v1/tables/%1", {tableId});
    co_return co_await put(path,
                           _tableBody(toUtf8(areaId), seatingCapacity, status, tableCode));
}

QCoro::Task<Json> RestaurantApiService::deleteTable(QString tableId)
{
    const ApiPath path = apiPath(u"/api/v1/tables/%1", {tableId});
    co_return co_await deleteRequest(path);
}

QCoro::Task<Json> RestaurantApiService::regenerateTableQrCode(QString tableKey)
{
    const ApiPath path = apiPath(u"/api/v1/qrcodes/regenerate/%1", {tableKey});
    co_return co_await post(path); // no body at all
}

QCoro::Task<QList<RestaurantArea>> RestaurantApiService::getAreas()
{
    std::optional<QList<RestaurantArea>> areas = co_await getAreasIfAnswered();
    co_return quenmora::api::orEmpty(std::move(areas));
}

QCoro::Task<Json> RestaurantApiService::getAreasAnswer()
{
    co_return co_await get("/api/v1/areas");
}

QCoro::Task<std::optional<QList<RestaurantArea>>> RestaurantApiService::getAreasIfAnswered()
{
    const Json reply = co_await getAreasAnswer();
    if (!quenmora::api::statusIsTrue(reply))
        co_return std::nullopt;
    QList<RestaurantArea> areas;
    if (const Json *list = quenmora::api::listAt(reply, "areas")) {
        for (const Json &entry : *list) {
            if (entry.is_object()) // other entries are skipped
                areas.append(RestaurantArea::fromJson(entry));
        }
    }
    co_return areas;
}

QCoro::Task<Json> RestaurantApiService::createArea(QString areaName)
{
    co_return co_await post("/api/v1/areas", _areaBody(areaName));
}

QCoro::Task<Json> RestaurantApiService::updateArea(QString areaId, QString areaName)
{
    const ApiPath path = apiPath(u"/api/v1/areas/%1", {areaId});
    co_return co_await put(path, _areaBody(areaName));
}

QCoro::Task<Json> RestaurantApiService::deleteArea(QString areaId)
{
    const ApiPath path = apiPath(u"/api/v1/areas/%1", {areaId});
    co_return co_await deleteRequest(path);
}

QCoro::Task<Json> RestaurantApiService::getReservationsApi()
{
    co_return co_await get("/api/v1/reservations");
}

QCoro::Task<Json> RestaurantApiService::createReservationApi(Json body)
{
    co_return co_await post("/api/v1/reservations", std::move(body));
}

QCoro::Task<Json> RestaurantApiService::updateReservationApi(QString reservationId, Json body)
{
    const ApiPath path = apiPath(u"/api/v1/reservations/%1", {reservationId});
    co_return co_await put(path, std::move(body));
}

QCoro::Task<Json> RestaurantApiService::deleteReservationApi(QString reservationId)
{
    const ApiPath path = apiPath(u"/api/v1/reservations/%1", {reservationId});
    co_return co_await deleteRequest(path);
}
