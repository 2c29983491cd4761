#pragma once
// The kitchen: today's tickets, merged per order (KitchenTickets.cpp), and the kitchen's actions
// on a ticket. Joining ticket lines (TicketLines.h) and dropping the tickets of closed orders
// (ClosedTickets.h) are rules of their own.
#include "restaurant/controllers/ControllerFields.h"
#include "restaurant/controllers/ControllerPart.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <optional>

struct RestaurantKOT;
struct RestaurantOrder;

namespace quenmora::controller {
class OrderKeyIndex;
}  // namespace quenmora::controller

class KitchenPart : public ControllerPart {
    Q_OBJECT

public:
    // What the kitchen needs of the orders domain, which owns the order list and the closed
    // orders. A part built alone has none: no order is closed, listed or known to the server.
    struct Neighbours {
        // The orders closed in this run: their tickets leave the kitchen.
        std::function<const quenmora::controller::OrderKeyIndex *()> closedOrders;
        // The order list: an advanced ticket moves its order along (and back when refused).
        std::function<RecordList<RestaurantOrder> *()> orders;
        // The server id of a listed order (asking the server by its number when needed).
        std::function<QCoro::Task<std::optional<qint64>>(const RestaurantOrder &)> serverOrderId;
        // Reloads the order list after a ticket advanced.
        std::function<void()> reloadOrders;
    };

    explicit KitchenPart(Neighbours neighbours = {}, Answers answers = {}, QObject *parent = nullptr);
    ~KitchenPart() override;

    QM_LIST(RestaurantKOT, kots);
    QM_OBSERVABLE(bool, isKotsLoading, setIsKotsLoading) = false;

public:
    // Tickets not served (cancelled ones count).
    Q_PROPERTY(int pendingKotsCount READ pendingKotsCount NOTIFY pendingKotsCountChanged)
    int pendingKotsCount() const;
    Q_SIGNAL void pendingKotsCountChanged();

    // Today's tickets without those of closed orders, the tickets of one order merged.
    QCoro::Task<> fetchKots(bool showLoading = true);
    // New to preparing to ready to served, at once on screen; undone when the server refuses.
    QCoro::Task<> advanceKotStatus(QString ticketId);
    QCoro::Task<> cancelKot(QString ticketId);
    // Removes the line at index (and the ticket with its last line); undone when refused.
    QCoro::Task<> removeKotItem(QString ticketId, int index);
    // Local only: nothing is sent. An invalid or null note clears it.
    void updateKotItemNote(const QString &ticketId, int index, const QVariant &note);
    // Flips the line's cooked mark; the last line cooked moves a preparing ticket to ready.
    void toggleKotItemCooked(const QString &ticketId, int index);
    // Takes the tickets of closed orders off the list (ClosedTickets.h).
    void dropClosedTickets();

    void clearSessionState() override;
    void resetBusyFlags() override;
    void clearLoadedData() override;

private:
    // The closed orders of the neighbours; none for a part built alone.
    const quenmora::controller::OrderKeyIndex &_closedOrders() const;

    Neighbours m_neighbours;
};
