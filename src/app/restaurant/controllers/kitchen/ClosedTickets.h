#pragma once
// The one rule for the tickets of closed orders (billed, paid or closed during this run): they
// leave the kitchen, whether they are on screen or come back with a later ticket load. A ticket
// belongs to a closed order when its order id, its order number or its ticket number is among
// the closed keys (OrderKeyIndex).
#include <QtCore/QList>

struct RestaurantKOT;

namespace quenmora::controller {

class OrderKeyIndex;

// The tickets, in order, without those of closed orders.
QList<RestaurantKOT> withoutClosedTickets(QList<RestaurantKOT> tickets, const OrderKeyIndex &closed);

}  // namespace quenmora::controller
