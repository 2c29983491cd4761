#pragma once
// The floor: tables, areas and table QR codes (Tables.cpp), reservations (Reservations.cpp) and
// waiter calls (WaiterCalls.cpp). Freeing a table is one rule of its own (TableRelease.h).
#include "restaurant/controllers/ControllerFields.h"
#include "restaurant/controllers/DomainBase.h"
#include "restaurant/controllers/common/ListLoad.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

struct RestaurantTable;
struct RestaurantArea;
struct RestaurantReservation;
struct RestaurantWaiterRequest;
class PosTable;

class FloorDomain : public DomainBase {
    Q_OBJECT

public:
    // What the floor needs of the POS catalogue, which owns the POS tables. A domain built alone
    // has neither: no POS table is known and nothing stands in for a table list.
    struct Neighbours {
        // The POS tables: a reservation's table reference and a waiter call's table code are
        // looked up there too (their integer ids are what the server takes).
        std::function<const RecordList<PosTable> *()> posTables;
        // Loads the POS tables, which then stand in for a table list that cannot be had.
        std::function<QCoro::Task<>()> fetchPosTables;
    };

    explicit FloorDomain(Neighbours neighbours = {}, Answers answers = {}, QObject *parent = nullptr);
    void setNeighbours(Neighbours neighbours) { m_neighbours = std::move(neighbours); }
    ~FloorDomain() override;

    QM_LIST(RestaurantTable, tables);
    QM_SELECTION(QString, selectedAreaFilter, setSelectedAreaFilter) = QStringLiteral("All");
    QM_LIST(RestaurantReservation, reservations);
    QM_OBSERVABLE(bool, isReservationsLoading, setIsReservationsLoading) = false;
    QM_JSON(reservationCounts, setReservationCounts);
    // How the loads of the bookings, the waiter calls, the tables and the areas went (a failed
    // load keeps its list; the waiter calls' reachable flag says the same for the board).
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, reservationsLoad, setReservationsLoad);
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, waiterRequestsLoad, setWaiterRequestsLoad);
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, tablesLoad, setTablesLoad);
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, areasLoad, setAreasLoad);
    QM_LIST(RestaurantWaiterRequest, waiterRequests);
    QM_OBSERVABLE(bool, isWaiterRequestsLoading, setIsWaiterRequestsLoading) = false;
    // Whether the last waiter-call load was answered with the calls: false after a refused or
    // failed load, true again after a good one (and before any load).
    QM_OBSERVABLE(bool, waiterRequestsReachable, setWaiterRequestsReachable) = true;
    QM_LIST(RestaurantArea, areas);
    QM_OBSERVABLE(bool, isAreasLoading, setIsAreasLoading) = false;
    // areas holds the server's areas (an accepted areas load), not the ones made up from the
    // POS tables' area names: only the server's ids may be sent.
    QM_OBSERVABLE(bool, areasFromServer, setAreasFromServer) = false;
    QM_OBSERVABLE(bool, isTablesLoading, setIsTablesLoading) = false;

public:
    // ---- Tables, areas and table QR codes (floor/Tables.cpp) ----
    // The full table list; the POS tables stand in when it cannot be had.
    QCoro::Task<> fetchTablesApi();
    // A refused or failed load keeps the areas.
    QCoro::Task<> fetchAreasApi();
    // areaId: sent as given (integer or text).
    QCoro::Task<bool> createTableApi(Json areaId, int seatingCapacity, QString tableCode,
                                     QString status = QStringLiteral("active"));
    QCoro::Task<bool> updateTableApi(Json areaId, int seatingCapacity, QString tableId, QString status,
                                     QString tableCode);
    QCoro::Task<bool> deleteTableApi(QString tableId);
    QCoro::Task<bool> createAreaApi(QString areaName);
    QCoro::Task<bool> updateAreaApi(Json areaId, QString areaName);
    QCoro::Task<bool> deleteAreaApi(Json areaId);
    // tableKey: the table's hash, or its id.
    QCoro::Task<bool> regenerateTableQrCodeApi(QString tableKey);

    // ---- Reservations (floor/Reservations.cpp) ----
    QCoro::Task<> fetchReservationsApi();
    // The booking goes to the top of the list at once; a refusal removes it again.
    QCoro::Task<bool> addReservation(RestaurantReservation reservation);
    QCoro::Task<bool> updateReservationStatus(QString reservationId, QString status);
    // tableRef: a table code or id; none takes the table away.
    QCoro::Task<bool> assignReservationTable(QString reservationId, std::optional<QString> tableRef);
    QCoro::Task<bool> deleteReservation(QString reservationId);

    // ---- Waiter calls (floor/WaiterCalls.cpp) ----
    // The server's call list merged with each table's active call. A refused or failed load
    // keeps the calls.
    QCoro::Task<> fetchWaiterRequestsApi();
    // A simulated call: shown at once, sent, then the calls are reloaded. These three are true
    // when the server accepted; a refusal (or a failure) takes the change back and shows the
    // server's message in the error banner.
    QCoro::Task<bool> createWaiterRequest(QString tableCode, QString requestType, QString areaName);
    QCoro::Task<bool> resolveWaiterRequest(QString requestId);
    QCoro::Task<bool> markAllWaiterRequestsCompleted();
    // The call's "Mark Attended", or "Resolve All", waits for the server.
    bool callBeingResolved(const QString &requestId) const;
    bool allCallsBeingResolved() const;
    // Calls not resolved.
    Q_PROPERTY(int pendingWaiterCallsCount READ pendingWaiterCallsCount NOTIFY pendingWaiterCallsCountChanged)
    int pendingWaiterCallsCount() const;
    Q_SIGNAL void pendingWaiterCallsCountChanged();
    // The waiter named on a simulated call.
    static QString simulatedCallWaiterName();

    void clearSessionState() override;
    void resetBusyFlags() override;
    void clearLoadedData() override;

private:
    // The POS tables of the neighbours; none for a domain built alone.
    const RecordList<PosTable> *_posTables() const;
    // A listed call's resolved flag, by id.
    void setCallResolved(const QString &requestId, bool resolved);

    Neighbours m_neighbours;
};
