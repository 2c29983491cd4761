/*
 * Filters its own copy of the ticket list in place, by looking up each ticket's keys in the
 * closed-order index.
 */
#include "restaurant/controllers/kitchen/ClosedTickets.h"

#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/models/RestaurantKOT.h"

namespace quenmora::controller {

QList<RestaurantKOT> withoutClosedTickets(QList<RestaurantKOT> tickets, const OrderKeyIndex &closed)
{
    // With no closed orders, the list passes through without building keys for any ticket.
    if (!closed.isEmpty())
        tickets.removeIf([&](const RestaurantKOT &t) { return closed.matches(OrderKeys(t)); });
    return tickets;
}

}  // namespace quenmora::controller
