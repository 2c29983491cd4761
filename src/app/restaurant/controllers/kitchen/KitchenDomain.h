#pragma once
// The kitchen: today's tickets, merged per order (KitchenTickets.cpp), and the kitchen's actions
// on a ticket. Joining ticket lines (TicketLines.h), the stage steps and which tickets the board
// shows (KitchenStages.h) are rules of their own.
#include "restaurant/controllers/ControllerFields.h"
#include "restaurant/controllers/DomainBase.h"
#include "restaurant/controllers/common/ListLoad.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <optional>

struct RestaurantKOT;
struct RestaurantOrder;
namespace quenmora::kitchen {
struct StageStep;
}

namespace quenmora::controller {
class OrderKeys;
}  // namespace quenmora::controller

class KitchenDomain : public DomainBase {
    Q_OBJECT

public:
    // What the kitchen needs of the orders domain, which owns the order list. A domain built
    // alone has none: no order is listed or known to the server.
    struct Neighbours {
        // The order list: an advanced ticket moves its order along (and back when refused).
        std::function<RecordList<RestaurantOrder> *()> orders;
        // The server id of a listed order (asking the server by its number when needed).
        std::function<QCoro::Task<std::optional<qint64>>(const RestaurantOrder &)> serverOrderId;
        // Reloads the order list after a ticket advanced.
        std::function<void()> reloadOrders;
    };

    explicit KitchenDomain(Neighbours neighbours = {}, Answers answers = {}, QObject *parent = nullptr);
    void setNeighbours(Neighbours neighbours) { m_neighbours = std::move(neighbours); }
    ~KitchenDomain() override;

    QM_LIST(RestaurantKOT, kots);
    QM_OBSERVABLE(bool, isKotsLoading, setIsKotsLoading) = false;
    // How the ticket loads went (a failed load keeps the tickets).
    QM_CPP_OBSERVABLE(quenmora::controller::ListLoad, kotsLoad, setKotsLoad);
    // Whether the last ticket load was answered with the tickets: false after a refused or failed
    // load, true again after a good one (and before any load).
    QM_OBSERVABLE(bool, kotsReachable, setKotsReachable) = true;

public:
    // Tickets not served (cancelled ones count).
    Q_PROPERTY(int pendingKotsCount READ pendingKotsCount NOTIFY pendingKotsCountChanged)
    int pendingKotsCount() const;
    Q_SIGNAL void pendingKotsCountChanged();

    // Today's tickets that the board shows (KitchenStages.h), the tickets of one order merged.
    QCoro::Task<> fetchKots(bool showLoading = true);
    // New to preparing to ready to served, at once on screen; undone when the server refuses.
    // One step at a time for a ticket: a start while its step runs does nothing. A step names
    // the stage it steps from (the one the tapped card showed): when the ticket stands elsewhere
    // now, it does nothing.
    QCoro::Task<> advanceKotStatus(QString ticketId, std::optional<KotStatus> from = std::nullopt);
    bool stageStepRunning(const QString &ticketId) const;
    QCoro::Task<bool> cancelKot(QString ticketId);
    // Removes the line at index (and the ticket with its last line); undone when refused.
    QCoro::Task<bool> removeKotItem(QString ticketId, int index);
    // Local only: nothing is sent. An invalid or null note clears it.
    void updateKotItemNote(const QString &ticketId, int index, const QVariant &note);
    // Flips the line's cooked mark; the last line cooked moves a preparing ticket to ready.
    void toggleKotItemCooked(const QString &ticketId, int index);
    // The order was settled here: its tickets carry the settled order, as the next load will
    // bring them, and those the board no longer shows leave (KitchenStages.h).
    void settleOrderTickets(const quenmora::controller::OrderKeys &order);

    void clearSessionState() override;
    void resetBusyFlags() override;
    void clearLoadedData() override;

private:
    // Each ticket's stage as the server lists it now, by its server id (the board stays as it
    // is); none when the list could not be read.
    QCoro::Task<std::optional<QHash<qint64, KotStatus>>> _serverStages();
    // A stage step's answer: taken (confirmed, or found at the server after an unknown outcome),
    // else what to tell the kitchen (empty: the general failure).
    struct StepAnswer {
        bool accepted = false;
        QString failure{};
    };
    QCoro::Task<StepAnswer> _sendStageStep(RestaurantKOT before, QList<qint64> serverIds,
                                           quenmora::kitchen::StageStep step);
    void _undoStageStep(const QString &ticketId, const RestaurantKOT &before, KotStatus next,
                        RecordList<RestaurantOrder> *orders, const std::optional<RestaurantOrder> &orderBefore,
                        std::optional<OrderStatus> orderAfter);
    // The ticket's order follows a step the server took; true when the order was not found there.
    QCoro::Task<bool> _stepOrder(RestaurantKOT before, std::optional<RestaurantOrder> orderBefore, QString orderWord,
                                 quenmora::controller::AnswerGuard::Ticket asked);
    Neighbours m_neighbours;
    // The tickets a write of this board changed: a list asked for before such a write ended may
    // show the ticket as it was, so the board keeps its own record of them (KitchenTickets.cpp).
    class TicketWrite;
    quint64 m_writeTurn = 0;
    QHash<QString, quint64> m_ticketWritten;  // the turn its last write ended
    QHash<QString, int> m_ticketWriting;      // writes on their way
};
