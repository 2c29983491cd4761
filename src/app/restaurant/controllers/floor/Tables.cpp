// The floor: tables and areas with their loads, changes and the table QR code.
#include "restaurant/controllers/floor/FloorDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/models/PosTable.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/models/RestaurantWaiterRequest.h"
#include "restaurant/services/RestaurantApiService.h"

using namespace quenmora::controller;
using quenmora::wire::present;
using quenmora::wire::textForm;

namespace {

// A table or area change: "status" true, no banner of its own, the server's message or the
// fixed text on a refusal, the prefix on an exception.
// target: the table or area changed; none for a new one.
Operation floorChange(const char *name, const char *failureText, const char *exceptionPrefix, QString target = {})
{
    return Operation{.name = name,
                     .successBanner = SuccessBanner::none,
                     .failureText = QString::fromUtf8(failureText),
                     .exceptionPrefix = QString::fromUtf8(exceptionPrefix),
                     .target = std::move(target)};
}

// The reloads after a table or an area change, each awaited in turn.
FloorDomain::OnAccepted reloadTablesThenAreas(FloorDomain *c)
{
    return [c](const Json &) -> QCoro::Task<> {
        co_await c->fetchTablesApi();
        co_await c->fetchAreasApi();
    };
}

FloorDomain::OnAccepted reloadAreas(FloorDomain *c)
{
    return [c](const Json &) -> QCoro::Task<> { co_await c->fetchAreasApi(); };
}

}  // namespace

FloorDomain::FloorDomain(Neighbours neighbours, Answers answers, QObject *parent)
    : DomainBase(std::move(answers), parent), m_neighbours(std::move(neighbours))
{
    connect(m_waiterRequests.model(), &RestaurantListModel::changed, this, &FloorDomain::pendingWaiterCallsCountChanged);
}

FloorDomain::~FloorDomain() = default;

const RecordList<PosTable> *FloorDomain::_posTables() const
{
    return m_neighbours.posTables ? m_neighbours.posTables() : nullptr;
}

void FloorDomain::clearSessionState()
{
    m_tables.clear();
    m_reservations.clear();
    setReservationsLoad({});
    setWaiterRequestsLoad({});
    setTablesLoad({});
    setAreasLoad({});
    m_waiterRequests.clear();
    setReservationCounts(Json::object());
    setSelectedAreaFilter(QStringLiteral("All"));
    m_areas.clear();
    setAreasFromServer(false);
}

void FloorDomain::resetBusyFlags()
{
    setIsReservationsLoading(false);
    setIsWaiterRequestsLoading(false);
    setIsAreasLoading(false);
    setIsTablesLoading(false);
}

void FloorDomain::clearLoadedData()
{
    m_tables.clear();
    m_reservations.clear();
    m_waiterRequests.clear();
    m_areas.clear();
    setAreasFromServer(false);
}

QCoro::Task<> FloorDomain::fetchTablesApi()
{
    BusyFlag busy([this](bool on) { setIsTablesLoading(on); }, true, &m_answers);
    const AnswerGuard::Ticket asked = m_answers.ticket();
    bool replaced = false;
    const Load load{.name = "fetchTablesApi", .exceptionLog = QStringLiteral("Error fetching tables: ")};
    const ListLoadRecord record{.get = [this]() -> const ListLoad & { return tablesLoad(); },
                                .set = [this](const ListLoad &l) { setTablesLoad(l); },
                                .failureText = QStringLiteral("Failed to load tables")};
    const Request request = [](RestaurantApiService &api) { return api.getTables(); };
    // An accepted answer without tables is taken too: the POS tables then stand in.
    const Take take = [this, &replaced](const Json &reply) {
        if (!passes(reply, SuccessTest::status))
            return false;
        std::optional<QList<RestaurantTable>> parsed = recordsUnder<RestaurantTable>(reply, {"tables"});
        if (!parsed)
            return false;
        if (!parsed->isEmpty()) {
            m_tables.replace(std::move(*parsed));
            replaced = true;
        }
        return true;
    };
    co_await runListLoad(load, record, request, take);
    // Without a usable table list the POS tables stand in.
    if (!replaced && asked.current() && m_neighbours.fetchPosTables)
        co_await m_neighbours.fetchPosTables();
}

QCoro::Task<> FloorDomain::fetchAreasApi()
{
    const Load load{.name = "fetchAreasApi",
                    .busy = [this](bool on) { setIsAreasLoading(on); },
                    .exceptionLog = QStringLiteral("Error fetching areas: ")};
    const ListLoadRecord record{.get = [this]() -> const ListLoad & { return areasLoad(); },
                                .set = [this](const ListLoad &l) { setAreasLoad(l); },
                                .failureText = QStringLiteral("Failed to load areas")};
    const Request request = [](RestaurantApiService &api) { return api.getAreasAnswer(); };
    // A refused or failed load keeps the areas the screens show; an accepted one without a list
    // has none.
    const Take take = [this](const Json &reply) {
        if (!passes(reply, SuccessTest::status))
            return false;
        m_areas.replace(recordsUnder<RestaurantArea>(reply, {"areas"}).value_or(QList<RestaurantArea>{}));
        setAreasFromServer(true);
        return true;
    };
    co_await runListLoad(load, record, request, take);
}

QCoro::Task<bool> FloorDomain::createTableApi(Json areaId, int seatingCapacity, QString tableCode,
                                                       QString status)
{
    Request request = [=](RestaurantApiService &api) {
        return api.createTable(areaId, seatingCapacity, status, tableCode);
    };
    co_return co_await runOperation(floorChange("createTableApi", "Failed to add table", "Error adding table: "),
                                     std::move(request), reloadTablesThenAreas(this));
}

QCoro::Task<bool> FloorDomain::updateTableApi(Json areaId, int seatingCapacity, QString tableId,
                                                       QString status, QString tableCode)
{
    Request request = [=](RestaurantApiService &api) {
        return api.updateTable(textForm(areaId), tableId, seatingCapacity, status, tableCode);
    };
    co_return co_await runOperation(floorChange("updateTableApi", "Failed to update table", "Error updating table: ", tableId),
                                     std::move(request), reloadTablesThenAreas(this));
}

QCoro::Task<bool> FloorDomain::deleteTableApi(QString tableId)
{
    Request request = [=](RestaurantApiService &api) { return api.deleteTable(tableId); };
    co_return co_await runOperation(floorChange("deleteTableApi", "Failed to delete table", "Error deleting table: ", tableId),
                                     std::move(request), reloadTablesThenAreas(this));
}

QCoro::Task<bool> FloorDomain::createAreaApi(QString areaName)
{
    Request request = [=](RestaurantApiService &api) { return api.createArea(areaName); };
    co_return co_await runOperation(floorChange("createAreaApi", "Failed to add area", "Error adding area: "),
                                     std::move(request), reloadAreas(this));
}

QCoro::Task<bool> FloorDomain::updateAreaApi(Json areaId, QString areaName)
{
    Request request = [=](RestaurantApiService &api) { return api.updateArea(textForm(areaId), areaName); };
    co_return co_await runOperation(floorChange("updateAreaApi", "Failed to update area", "Error updating area: ", textForm(areaId)),
                                     std::move(request), reloadAreas(this));
}

QCoro::Task<bool> FloorDomain::deleteAreaApi(Json areaId)
{
    Request request = [=](RestaurantApiService &api) { return api.deleteArea(textForm(areaId)); };
    OnAccepted reload = [this](const Json &) -> QCoro::Task<> {
        co_await fetchAreasApi();
        co_await fetchTablesApi();
    };
    co_return co_await runOperation(floorChange("deleteAreaApi", "Failed to delete area", "Error deleting area: ", textForm(areaId)),
                                     std::move(request), std::move(reload));
}

QCoro::Task<bool> FloorDomain::regenerateTableQrCodeApi(QString tableKey)
{
    Operation op = floorChange("regenerateTableQrCodeApi", "Failed to regenerate QR code",
                               "Error regenerating QR code: ", tableKey);
    op.successBanner = SuccessBanner::serverText;
    op.successText = QStringLiteral("QR Code regenerated");
    Request request = [=](RestaurantApiService &api) { return api.regenerateTableQrCode(tableKey); };
    OnAccepted reload = [this](const Json &) -> QCoro::Task<> { co_await fetchTablesApi(); };
    co_return co_await runOperation(op, std::move(request), std::move(reload));
}
