// The floor: tables and areas with their loads, changes and the table QR code.
#include "restaurant/controllers/floor/FloorDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/common/LoadedIds.h"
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
    // c is read from the closure again after the first co_await, so the closure and the domain
    // must both live until the second reload ends.
    return [c](const Json &) -> QCoro::Task<> {
        co_await c->fetchTablesApi();
        co_await c->fetchAreasApi();
    };
}

// Used after an area is created or renamed; deleting one has its own reload, which fetches the
// tables as well.
FloorDomain::OnAccepted reloadAreas(FloorDomain *c)
{
    return [c](const Json &) -> QCoro::Task<> { co_await c->fetchAreasApi(); };
}

// The source for the table read-backs: the same call and the same "tables" key that fetchTablesApi
// uses.
ListRead allTables()
{
    return listOf([](RestaurantApiService &api) { return api.getTables(); }, {"tables"});
}

ListRead allAreas()
{
    return listOf([](RestaurantApiService &api) { return api.getAreasAnswer(); }, {"areas"});
}

// What a table read back holds of a save.
Match carriesTable(Json areaId, int seatingCapacity, const QString &status, const QString &tableCode)
{
    // The area id stays Json, so an integer id is compared as a number and a text id as text.
    Json sent = Json::object();
    sent["table_code"] = quenmora::wire::toUtf8(tableCode);
    sent["area_id"] = std::move(areaId);
    sent["seating_capacity"] = seatingCapacity;
    sent["status"] = quenmora::wire::toUtf8(status);
    return carriesAll(std::move(sent), {"table_code", "area_id", "seating_capacity", "status"});
}

// The name is the one field compared, since an area save sends nothing else apart from the id.
Match carriesAreaName(const QString &areaName)
{
    Json sent = Json::object();
    sent["area_name"] = quenmora::wire::toUtf8(areaName);
    return carriesAll(std::move(sent), {"area_name"});
}

// The code is trimmed first: " 5 " gives "Table 5", and a blank code gives "The table".
QString tableSubject(const QString &code) { return code.trimmed().isEmpty() ? QStringLiteral("The table") : QStringLiteral("Table ") + code.trimmed(); }
QString areaSubject(const QString &name) { return name.trimmed().isEmpty() ? QStringLiteral("The area") : QStringLiteral("Area \"") + name.trimmed() + QLatin1Char('"'); }

}  // namespace

FloorDomain::FloorDomain(Neighbours neighbours, Answers answers, QObject *parent)
    : DomainBase(std::move(answers), parent), m_neighbours(std::move(neighbours))
{
    // The pending-call count has no setter to announce it, so a change of the waiter-call model
    // sends its notify signal. Without this, QML bindings would keep showing an old count.
    connect(m_waiterRequests.model(), &RestaurantListModel::changed, this, &FloorDomain::pendingWaiterCallsCountChanged);
}

// Defined here because FloorDomain.h only forward-declares the record types, and destroying the
// lists needs their full definitions, which this file includes.
FloorDomain::~FloorDomain() = default;

const RecordList<PosTable> *FloorDomain::_posTables() const
{
    // Calling an unset std::function would throw, so it is tested first. Callers must handle the
    // null result, as assignReservationTable does.
    return m_neighbours.posTables ? m_neighbours.posTables() : nullptr;
}

// Goes further than clearLoadedData: besides the lists it resets the load records, the reservation
// counts and the area filter. The loading flags are left to resetBusyFlags.
void FloorDomain::clearSessionState()
{
    m_tables.clear();
    m_reservations.clear();
    // The load records go with the lists they describe; loadedIds is given both, so a record kept
    // from before would speak for a list that is now empty.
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

// Drops the four lists but keeps the area filter, the reservation counts and the load records.
void FloorDomain::clearLoadedData()
{
    m_tables.clear();
    m_reservations.clear();
    m_waiterRequests.clear();
    m_areas.clear();
    // This mark must fall together with the areas, because createAreaApi uses it to decide whether
    // the held ids count as the server's.
    setAreasFromServer(false);
}

QCoro::Task<> FloorDomain::fetchTablesApi()
{
    // Held by the coroutine itself instead of being passed in Load, as fetchAreasApi does, so that
    // it also covers the wait for the POS tables.
    BusyFlag busy([this](bool on) { setIsTablesLoading(on); }, true, &m_answers);
    // Taken before the first wait, so the check after the load can tell whether this request still
    // counts; if it does not, the POS tables are not fetched.
    const AnswerGuard::Ticket asked = m_answers.ticket();
    // Kept apart from the result of take: an accepted answer with no tables is a good load, yet it
    // replaces nothing.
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
        // No value here means the reply has no "tables" list, which counts as a failed load; an
        // empty list is a valid answer.
        std::optional<QList<RestaurantTable>> parsed = recordsUnder<RestaurantTable>(reply, {"tables"});
        if (!parsed)
            return false;
        // For an empty "tables" list m_tables is left alone here and replaced stays false, so the
        // load succeeds and the POS tables are still fetched below.
        if (!parsed->isEmpty()) {
            m_tables.replace(std::move(*parsed));
            replaced = true;
        }
        return true;
    };
    // Awaited to its end because take writes to replaced by reference and the test below needs the
    // final value.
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
        // Reached only for an accepted answer, so a refused load leaves the mark as it was, along
        // with the areas.
        setAreasFromServer(true);
        return true;
    };
    co_await runListLoad(load, record, request, take);
}

QCoro::Task<bool> FloorDomain::createTableApi(Json areaId, int seatingCapacity, QString tableCode,
                                                       QString status)
{
    // The service takes the status before the table code, the reverse of this method's own order;
    // both are strings, so a mix-up would compile.
    Request request = [=](RestaurantApiService &api) {
        return api.createTable(areaId, seatingCapacity, status, tableCode);
    };
    Operation op = floorChange("createTableApi", "Failed to add table", "Error adding table: ");
    op.subject = tableSubject(tableCode);
    // A new table has no id to look up yet, so the read-back gets the ids already held and the
    // values sent, to tell the new record from the known ones.
    op.readBack = created(allTables(), loadedIds(m_tables, m_tablesLoad), carriesTable(areaId, seatingCapacity, status, tableCode));
    co_return co_await runOperation(op, std::move(request), reloadTablesThenAreas(this));
}

QCoro::Task<bool> FloorDomain::updateTableApi(Json areaId, int seatingCapacity, QString tableId,
                                                       QString status, QString tableCode)
{
    // The service takes the area id as text, so 3 is sent as "3", while the read-back below
    // compares the id in its original Json form.
    Request request = [=](RestaurantApiService &api) {
        return api.updateTable(textForm(areaId), tableId, seatingCapacity, status, tableCode);
    };
    Operation op = floorChange("updateTableApi", "Failed to update table", "Error updating table: ", tableId);
    op.subject = tableSubject(tableCode);
    // The table is looked up by its id, so the code itself may change in the same save.
    op.readBack = changed(recordIn(allTables(), tableId), carriesTable(areaId, seatingCapacity, status, tableCode));
    co_return co_await runOperation(op, std::move(request), reloadTablesThenAreas(this));
}

QCoro::Task<bool> FloorDomain::deleteTableApi(QString tableId)
{
    Request request = [=](RestaurantApiService &api) { return api.deleteTable(tableId); };
    Operation op = floorChange("deleteTableApi", "Failed to delete table", "Error deleting table: ", tableId);
    // The code is looked up before the request, since the reload after an accepted deletion
    // replaces the list. A table that is not listed is called "The table".
    const qsizetype listed = m_tables.indexWhere([&](const RestaurantTable &t) { return t.id == tableId; });
    op.subject = tableSubject(listed >= 0 ? m_tables.at(listed).tableCode : QString());
    op.readBack = removed(recordIn(allTables(), tableId));
    co_return co_await runOperation(op, std::move(request), reloadTablesThenAreas(this));
}

QCoro::Task<bool> FloorDomain::createAreaApi(QString areaName)
{
    Request request = [=](RestaurantApiService &api) { return api.createArea(areaName); };
    Operation op = floorChange("createAreaApi", "Failed to add area", "Error adding area: ");
    op.subject = areaSubject(areaName);
    // The areas held are the server's only after a load of them (not those made up from the tables).
    const std::function<std::optional<QSet<QString>>()> held = loadedIds(m_areas, m_areasLoad);
    // The mark is read when the read-back asks for the ids, not when the operation is built. No
    // value means there is no known set to compare with, which differs from an empty set.
    op.readBack = created(allAreas(), [this, held]() { return areasFromServer() ? held() : std::nullopt; },
                          carriesAreaName(areaName));
    co_return co_await runOperation(op, std::move(request), reloadAreas(this));
}

QCoro::Task<bool> FloorDomain::updateAreaApi(Json areaId, QString areaName)
{
    Request request = [=](RestaurantApiService &api) { return api.updateArea(textForm(areaId), areaName); };
    // The target, the request and the read-back lookup all use the text form of the id, so an
    // integer 3 and the text "3" name the same area.
    Operation op = floorChange("updateAreaApi", "Failed to update area", "Error updating area: ", textForm(areaId));
    op.subject = areaSubject(areaName);
    op.readBack = changed(recordIn(allAreas(), textForm(areaId)), carriesAreaName(areaName));
    co_return co_await runOperation(op, std::move(request), reloadAreas(this));
}

QCoro::Task<bool> FloorDomain::deleteAreaApi(Json areaId)
{
    Request request = [=](RestaurantApiService &api) { return api.deleteArea(textForm(areaId)); };
    // Unlike the other area changes, a deletion also reloads the tables, after the areas have been
    // fetched.
    OnAccepted reload = [this](const Json &) -> QCoro::Task<> {
        co_await fetchAreasApi();
        co_await fetchTablesApi();
    };
    Operation op = floorChange("deleteAreaApi", "Failed to delete area", "Error deleting area: ", textForm(areaId));
    // Listed areas hold their ids as text, so the Json id is converted before comparing.
    const qsizetype listed = m_areas.indexWhere([&](const RestaurantArea &a) { return a.id == textForm(areaId); });
    op.subject = areaSubject(listed >= 0 ? m_areas.at(listed).name : QString());
    op.readBack = removed(recordIn(allAreas(), textForm(areaId)));
    co_return co_await runOperation(op, std::move(request), std::move(reload));
}

QCoro::Task<bool> FloorDomain::regenerateTableQrCodeApi(QString tableKey)
{
    Operation op = floorChange("regenerateTableQrCodeApi", "Failed to regenerate QR code",
                               "Error regenerating QR code: ", tableKey);
    // Overrides the silent default of floorChange: a new QR code is confirmed with a banner.
    op.successBanner = SuccessBanner::serverText;
    op.successText = QStringLiteral("QR Code regenerated");
    // Done when the table's hash is no longer the one it had.
    const qsizetype listed = m_tables.indexWhere(
        [&](const RestaurantTable &t) { return t.id == tableKey || (t.hash && *t.hash == tableKey); });
    // For a table that is not listed there is no old hash to compare with, so the request still
    // goes out but without a read-back or subject.
    if (listed >= 0) {
        const RestaurantTable table = m_tables.at(listed);
        // A table without a hash counts as having an empty one, so the first non-empty hash read
        // back is a change. With an old hash "a1", reading "a1" again is not.
        const QString oldHash = table.hash.value_or(QString());
        op.subject = QStringLiteral("The QR code of ") + tableSubject(table.tableCode);
        // Looked up by the table's id and not by tableKey, which may be the old hash and would no
        // longer match once the hash has changed.
        op.readBack = changed(
            recordIn(allTables(), table.id),
            [oldHash](const Json &record) {
                const Json *hash = present(record, "hash");
                return hash && hash->is_string() && QString::fromStdString(hash->get<std::string>()) != oldHash;
            },
            ReadBack::Kind::action);
    }
    Request request = [=](RestaurantApiService &api) { return api.regenerateTableQrCode(tableKey); };
    // The hash is part of the table record, so reloading the tables is enough and the areas are
    // left alone.
    OnAccepted reload = [this](const Json &) -> QCoro::Task<> { co_await fetchTablesApi(); };
    co_return co_await runOperation(op, std::move(request), std::move(reload));
}
