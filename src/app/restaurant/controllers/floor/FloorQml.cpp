// QML starters of the floor operations.
#include "restaurant/controllers/RestaurantController.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/QmlJson.h"
#include "restaurant/models/RestaurantReservation.h"

using namespace quenmora::controller;

// Calling the domain method creates the task, which is handed to _start with the operation's name
// and the QML callback; the other starters follow the same path and differ in how they prepare
// their arguments.
void RestaurantController::startFetchTablesApi(const QJSValue &onDone)
{
    _start(m_floor.fetchTablesApi(), "fetchTablesApi", onDone);
}

void RestaurantController::startFetchAreasApi(const QJSValue &onDone)
{
    _start(m_floor.fetchAreasApi(), "fetchAreasApi", onDone);
}

// The area id stays a script value up to this point because it may be an integer or text; jsToJson
// turns it into the Json that the domain takes.
void RestaurantController::startCreateTableApi(const QJSValue &areaId, int seatingCapacity, const QString &tableCode,
                                               const QString &status, const QJSValue &onDone)
{
    _start(m_floor.createTableApi(jsToJson(areaId), seatingCapacity, tableCode, status), "createTableApi", onDone);
}

// The order differs from the create starter: here the table id comes third and the table code
// last. These are all strings, so a swapped pair would still compile.
void RestaurantController::startUpdateTableApi(const QJSValue &areaId, int seatingCapacity, const QString &tableId,
                                               const QString &status, const QString &tableCode, const QJSValue &onDone)
{
    _start(m_floor.updateTableApi(jsToJson(areaId), seatingCapacity, tableId, status, tableCode), "updateTableApi",
           onDone);
}

void RestaurantController::startDeleteTableApi(const QString &tableId, const QJSValue &onDone)
{
    _start(m_floor.deleteTableApi(tableId), "deleteTableApi", onDone);
}

void RestaurantController::startCreateAreaApi(const QString &areaName, const QJSValue &onDone)
{
    _start(m_floor.createAreaApi(areaName), "createAreaApi", onDone);
}

void RestaurantController::startUpdateAreaApi(const QJSValue &areaId, const QString &areaName, const QJSValue &onDone)
{
    _start(m_floor.updateAreaApi(jsToJson(areaId), areaName), "updateAreaApi", onDone);
}

void RestaurantController::startDeleteAreaApi(const QJSValue &areaId, const QJSValue &onDone)
{
    _start(m_floor.deleteAreaApi(jsToJson(areaId)), "deleteAreaApi", onDone);
}

void RestaurantController::startRegenerateTableQrCodeApi(const QString &tableKey, const QJSValue &onDone)
{
    _start(m_floor.regenerateTableQrCodeApi(tableKey), "regenerateTableQrCodeApi", onDone);
}

void RestaurantController::startFetchReservationsApi(const QJSValue &onDone)
{
    _start(m_floor.fetchReservationsApi(), "fetchReservationsApi", onDone);
}

void RestaurantController::startAddReservation(const QVariant &reservation, const QJSValue &onDone)
{
    // Without this check, value() on some other type would give a default-constructed booking, and
    // that would be shown and sent.
    if (!reservation.canConvert<RestaurantReservation>()) {
        logFailure("addReservation", QStringLiteral("not a reservation record"));
        // The refusal goes through _start as a task that yields false, like a finished operation.
        // The lambda captures nothing, which matters because its closure is gone once this
        // statement ends.
        _start([]() -> QCoro::Task<bool> { co_return false; }(), "addReservation", onDone);
        return;
    }
    _start(m_floor.addReservation(reservation.value<RestaurantReservation>()), "addReservation", onDone);
}

// The status goes to the server as given; spellings such as "Seated" and "checked_in" are treated
// as one only when a booking read back is compared.
void RestaurantController::startUpdateReservationStatus(const QString &reservationId, const QString &status,
                                                        const QJSValue &onDone)
{
    _start(m_floor.updateReservationStatus(reservationId, status), "updateReservationStatus", onDone);
}

void RestaurantController::startAssignReservationTable(const QString &reservationId, const QJSValue &tableRef,
                                                       const QJSValue &onDone)
{
    // Null and undefined must be caught before toString(), which would turn them into the texts
    // "null" and "undefined" and so into table codes. They leave ref unset, which takes the table
    // away, while a number 5 becomes "5".
    std::optional<QString> ref;
    if (!tableRef.isNull() && !tableRef.isUndefined())
        ref = tableRef.toString();
    _start(m_floor.assignReservationTable(reservationId, ref), "assignReservationTable", onDone);
}

void RestaurantController::startDeleteReservation(const QString &reservationId, const QJSValue &onDone)
{
    _start(m_floor.deleteReservation(reservationId), "deleteReservation", onDone);
}

void RestaurantController::startFetchWaiterRequestsApi(const QJSValue &onDone)
{
    _start(m_floor.fetchWaiterRequestsApi(), "fetchWaiterRequestsApi", onDone);
}

void RestaurantController::startCreateWaiterRequest(const QString &tableCode, const QString &requestType,
                                                    const QString &areaName, const QJSValue &onDone)
{
    _start(m_floor.createWaiterRequest(tableCode, requestType, areaName), "createWaiterRequest", onDone);
}

void RestaurantController::startResolveWaiterRequest(const QString &requestId, const QJSValue &onDone)
{
    _start(m_floor.resolveWaiterRequest(requestId), "resolveWaiterRequest", onDone);
}

void RestaurantController::startMarkAllWaiterRequestsCompleted(const QJSValue &onDone)
{
    _start(m_floor.markAllWaiterRequestsCompleted(), "markAllWaiterRequestsCompleted", onDone);
}
