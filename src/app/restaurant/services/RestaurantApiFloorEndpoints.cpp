// Floor endpoints: tables with their QR codes, areas and reservations.
#include "restaurant/services/RestaurantApiService.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/services/ApiReplies.h"

using quenmora::api::apiPath;
using quenmora::api::Json;
using quenmora::api::Reply;
using quenmora::api::Write;
using quenmora::wire::toUtf8;

namespace {

// Writes all four keys each time, so an update sends the full set and not just what changed. The
// area id comes as Json so that it keeps the type its caller gave it.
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

// A route without %1 is resolved with at(), one with %1 with at({value}); a new route needs the
// call that matches its placeholders.
const Write createTableWrite{"POST", u"/api/v1/tables"};
const Write updateTableWrite{"PUT", u"/api/v1/tables/%1"};
const Write deleteTableWrite{"DELETE", u"/api/v1/tables/%1"};
const Write regenerateTableQrCodeWrite{"POST", u"/api/v1/qrcodes/regenerate/%1"};
const Write createAreaWrite{"POST", u"/api/v1/areas"};
const Write updateAreaWrite{"PUT", u"/api/v1/areas/%1"};
const Write deleteAreaWrite{"DELETE", u"/api/v1/areas/%1"};
const Write createReservationWrite{"POST", u"/api/v1/reservations"};
const Write updateReservationWrite{"PUT", u"/api/v1/reservations/%1"};
const Write deleteReservationWrite{"DELETE", u"/api/v1/reservations/%1"};

}  // namespace

QCoro::Task<Reply> RestaurantApiService::getTables()
{
    co_return co_await get("/api/v1/tables");
}

// The parameters are taken by value because the coroutine may be suspended after the caller's own
// strings are gone.
QCoro::Task<Reply> RestaurantApiService::createTable(Json areaId, int seatingCapacity, QString status, QString tableCode)
{
    const Write::Target target = createTableWrite.at();
    co_return co_await send(target, _tableBody(std::move(areaId), seatingCapacity, status, tableCode));
}

// The area id comes before the table id and both are strings, so the compiler does not notice a
// swap. The table id goes into the path, the area id into the body.
QCoro::Task<Reply> RestaurantApiService::updateTable(QString areaId, QString tableId, int seatingCapacity,
                                                    QString status, QString tableCode)
{
    const Write::Target target = updateTableWrite.at({tableId});
    // Sends "area_id" as a JSON string: area 3 goes out as "3", while createTable passes on
    // whatever JSON type it was given.
    co_return co_await send(target, _tableBody(toUtf8(areaId), seatingCapacity, status, tableCode));
}

QCoro::Task<Reply> RestaurantApiService::deleteTable(QString tableId)
{
    const Write::Target target = deleteTableWrite.at({tableId});
    co_return co_await send(target);
}

QCoro::Task<Reply> RestaurantApiService::regenerateTableQrCode(QString tableKey)
{
    const Write::Target target = regenerateTableQrCodeWrite.at({tableKey});
    co_return co_await send(target); // no body at all
}

QCoro::Task<QList<RestaurantArea>> RestaurantApiService::getAreas()
{
    // The plain list returned here cannot tell a failed request from a restaurant without areas;
    // callers that must know use getAreasIfAnswered().
    std::optional<QList<RestaurantArea>> areas = co_await getAreasIfAnswered();
    co_return quenmora::api::orEmpty(std::move(areas));
}

// Gives the whole Reply, HTTP status included, for callers that need more than the parsed list.
QCoro::Task<Reply> RestaurantApiService::getAreasAnswer()
{
    co_return co_await get("/api/v1/areas");
}

QCoro::Task<std::optional<QList<RestaurantArea>>> RestaurantApiService::getAreasIfAnswered()
{
    // Copying into a plain Json leaves the HTTP status behind, so the envelope's own status
    // decides below. The copy must outlive the loop, because list points into it.
    const Json reply = co_await getAreasAnswer();
    if (!quenmora::api::statusIsTrue(reply))
        co_return std::nullopt;
    QList<RestaurantArea> areas;
    // An accepted answer without an "areas" list gives an empty list, not nullopt, which is kept
    // for a failed status. With one object and a null in "areas", the result has one area.
    if (const Json *list = quenmora::api::listAt(reply, "areas")) {
        for (const Json &entry : *list) {
            if (entry.is_object()) // other entries are skipped
                areas.append(RestaurantArea::fromJson(entry));
        }
    }
    co_return areas;
}

QCoro::Task<Reply> RestaurantApiService::createArea(QString areaName)
{
    const Write::Target target = createAreaWrite.at();
    co_return co_await send(target, _areaBody(areaName));
}

QCoro::Task<Reply> RestaurantApiService::updateArea(QString areaId, QString areaName)
{
    // The target is a local of this coroutine, so it lives until the awaited send has ended.
    const Write::Target target = updateAreaWrite.at({areaId});
    co_return co_await send(target, _areaBody(areaName));
}

QCoro::Task<Reply> RestaurantApiService::deleteArea(QString areaId)
{
    const Write::Target target = deleteAreaWrite.at({areaId});
    co_return co_await send(target);
}

QCoro::Task<Reply> RestaurantApiService::getReservationsApi()
{
    co_return co_await get("/api/v1/reservations");
}

// The body goes out as the caller built it: no key is checked or added here.
QCoro::Task<Reply> RestaurantApiService::createReservationApi(Json body)
{
    const Write::Target target = createReservationWrite.at();
    co_return co_await send(target, std::move(body));
}

// The reservation id goes into the path alone, so a body that must name it has to carry it
// already.
QCoro::Task<Reply> RestaurantApiService::updateReservationApi(QString reservationId, Json body)
{
    const Write::Target target = updateReservationWrite.at({reservationId});
    co_return co_await send(target, std::move(body));
}

QCoro::Task<Reply> RestaurantApiService::deleteReservationApi(QString reservationId)
{
    const Write::Target target = deleteReservationWrite.at({reservationId});
    // Sent without a body, like the table and area deletions: the path alone names what is
    // removed.
    co_return co_await send(target);
}
