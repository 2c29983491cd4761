// The floor: tables and areas with their loads, changes and the table QR code.
#include "restaurant/controllers/RestaurantController.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/QmlJson.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/services/RestaurantApiService.h"

using namespace quenmora::controller;
using quenmora::wire::present;
using quenmora::wire::textForm;

namespace {

// A table or area change: "status" true, no banner of its own, the server's message or the
// fixed text on a refusal, the prefix on an exception.
Operation floorChange(const char *name, const char *failureText, const char *exceptionPrefix)
{
    return Operation{.name = name,
                     .successBanner = SuccessBanner::none,
                     .failureText = QString::fromUtf8(failureText),
                     .exceptionPrefix = QString::fromUtf8(exceptionPrefix)};
}

// The reloads after a table or an area change, each awaited in turn.
RestaurantController::OnAccepted reloadTablesThenAreas(RestaurantController *c)
{
    return [c](const Json &) -> QCoro::Task<> {
        co_await c->fetchTablesApi();
        co_await c->fetchAreasApi();
    };
}

RestaurantController::OnAccepted reloadAreas(RestaurantController *c)
{
    return [c](const Json &) -> QCoro::Task<> { co_await c->fetchAreasApi(); };
}

}  // namespace

QCoro::Task<> RestaurantController::fetchTablesApi()
{
    BusyFlag busy([this](bool on) { setIsTablesLoading(on); }, true, &m_answers);
    const AnswerGuard::Ticket asked = m_answers.ticket();
    bool replaced = false;
    const Load load{.name = "fetchTablesApi", .exceptionLog = QStringLiteral("Error fetching tables: ")};
    co_await _runLoad(load, [](RestaurantApiService &api) { return api.getTables(); },
                      [this, &replaced](const Json &reply) {
                          if (!passes(reply, SuccessTest::status))
                              return;
                          std::optional<QList<RestaurantTable>> parsed = recordsUnder<RestaurantTable>(reply, {"tables"});
                          if (!parsed || parsed->isEmpty())
                              return;
                          m_tables.replace(std::move(*parsed));
                          replaced = true;
                      });
    // Without a usable table list the POS tables stand in.
    if (!replaced && asked.current())
        co_await fetchPosTables();
}

QCoro::Task<> RestaurantController::fetchAreasApi()
{
    BusyFlag busy([this](bool on) { setIsAreasLoading(on); }, true, &m_answers);
    const AnswerGuard::Ticket asked = m_answers.ticket();
    try {
        co_await _ensureApiServiceRegistered();
        std::optional<QList<RestaurantArea>> areas = co_await RestaurantApiService::to().getAreasIfAnswered();
        // A refused or failed load keeps the areas the screens show.
        if (areas && asked.current()) {
            m_areas.replace(std::move(*areas));
            setAreasFromServer(true);
        }
    } catch (...) {
        logLine(QStringLiteral("Error fetching areas: ") + errorText(std::current_exception()));
    }
}

QCoro::Task<bool> RestaurantController::createTableApi(Json areaId, int seatingCapacity, QString tableCode,
                                                       QString status)
{
    Request request = [=](RestaurantApiService &api) {
        return api.createTable(areaId, seatingCapacity, status, tableCode);
    };
    co_return co_await _runOperation(floorChange("createTableApi", "Failed to add table", "Error adding table: "),
                                     std::move(request), reloadTablesThenAreas(this));
}

QCoro::Task<bool> RestaurantController::updateTableApi(Json areaId, int seatingCapacity, QString tableId,
                                                       QString status, QString tableCode)
{
    Request request = [=](RestaurantApiService &api) {
        return api.updateTable(textForm(areaId), tableId, seatingCapacity, status, tableCode);
    };
    co_return co_await _runOperation(floorChange("updateTableApi", "Failed to update table", "Error updating table: "),
                                     std::move(request), reloadTablesThenAreas(this));
}

QCoro::Task<bool> RestaurantController::deleteTableApi(QString tableId)
{
    Request request = [=](RestaurantApiService &api) { return api.deleteTable(tableId); };
    co_return co_await _runOperation(floorChange("deleteTableApi", "Failed to delete table", "Error deleting table: "),
                                     std::move(request), reloadTablesThenAreas(this));
}

QCoro::Task<bool> RestaurantController::createAreaApi(QString areaName)
{
    Request request = [=](RestaurantApiService &api) { return api.createArea(areaName); };
    co_return co_await _runOperation(floorChange("createAreaApi", "Failed to add area", "Error adding area: "),
                                     std::move(request), reloadAreas(this));
}

QCoro::Task<bool> RestaurantController::updateAreaApi(Json areaId, QString areaName)
{
    Request request = [=](RestaurantApiService &api) { return api.updateArea(textForm(areaId), areaName); };
    co_return co_await _runOperation(floorChange("updateAreaApi", "Failed to update area", "Error updating area: "),
                                     std::move(request), reloadAreas(this));
}

QCoro::Task<bool> RestaurantController::deleteAreaApi(Json areaId)
{
    Request request = [=](RestaurantApiService &api) { return api.deleteArea(textForm(areaId)); };
    OnAccepted reload = [this](const Json &) -> QCoro::Task<> {
        co_await fetchAreasApi();
        co_await fetchTablesApi();
    };
    co_return co_await _runOperation(floorChange("deleteAreaApi", "Failed to delete area", "Error deleting area: "),
                                     std::move(request), std::move(reload));
}

QCoro::Task<bool> RestaurantController::regenerateTableQrCodeApi(QString tableKey)
{
    Operation op = floorChange("regenerateTableQrCodeApi", "Failed to regenerate QR code",
                               "Error regenerating QR code: ");
    op.successBanner = SuccessBanner::serverText;
    op.successText = QStringLiteral("QR Code regenerated");
    Request request = [=](RestaurantApiService &api) { return api.regenerateTableQrCode(tableKey); };
    OnAccepted reload = [this](const Json &) -> QCoro::Task<> { co_await fetchTablesApi(); };
    co_return co_await _runOperation(op, std::move(request), std::move(reload));
}

// ---- QML entry points ------------------------------------------------------------------------

void RestaurantController::startFetchTablesApi(const QJSValue &onDone) { _start(fetchTablesApi(), "fetchTablesApi", onDone); }

void RestaurantController::startFetchAreasApi(const QJSValue &onDone) { _start(fetchAreasApi(), "fetchAreasApi", onDone); }

void RestaurantController::startCreateTableApi(const QJSValue &areaId, int seatingCapacity, const QString &tableCode,
                                               const QString &status, const QJSValue &onDone)
{
    _start(createTableApi(jsToJson(areaId), seatingCapacity, tableCode, status), "createTableApi", onDone);
}

void RestaurantController::startUpdateTableApi(const QJSValue &areaId, int seatingCapacity, const QString &tableId,
                                               const QString &status, const QString &tableCode, const QJSValue &onDone)
{
    _start(updateTableApi(jsToJson(areaId), seatingCapacity, tableId, status, tableCode), "updateTableApi", onDone);
}

void RestaurantController::startDeleteTableApi(const QString &tableId, const QJSValue &onDone)
{
    _start(deleteTableApi(tableId), "deleteTableApi", onDone);
}

void RestaurantController::startCreateAreaApi(const QString &areaName, const QJSValue &onDone)
{
    _start(createAreaApi(areaName), "createAreaApi", onDone);
}

void RestaurantController::startUpdateAreaApi(const QJSValue &areaId, const QString &areaName, const QJSValue &onDone)
{
    _start(updateAreaApi(jsToJson(areaId), areaName), "updateAreaApi", onDone);
}

void RestaurantController::startDeleteAreaApi(const QJSValue &areaId, const QJSValue &onDone)
{
    _start(deleteAreaApi(jsToJson(areaId)), "deleteAreaApi", onDone);
}

void RestaurantController::startRegenerateTableQrCodeApi(const QString &tableKey, const QJSValue &onDone)
{
    _start(regenerateTableQrCodeApi(tableKey), "regenerateTableQrCodeApi", onDone);
}
