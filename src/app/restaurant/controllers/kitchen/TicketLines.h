#pragma once
// The one rule for the lines of an order's kitchen tickets: which two lines are the same line,
// and how the units of a later ticket (or of a further batch) join an earlier ticket's lines.
// The ticket load merges the tickets of one order with it; the ongoing-order update adds its
// new batch to the order's local ticket with it.
#include <QtCore/QList>

struct RestaurantKOTItem;

namespace quenmora::controller {

// The same dish name and the same portion (variation), each trimmed and in any case: "Half"
// and "Full" of one dish stay two lines.
bool sameTicketLine(const RestaurantKOTItem &a, const RestaurantKOTItem &b);

// What the added units are: cooked marks as the later ticket says (two tickets the kitchen
// works on), or a new batch that still has to be cooked.
enum class AddedUnits { asTheyAre, toCook };

// The earlier lines with the later ones added: a same line takes the sum of the quantities, the
// later note when it has one, its earlier id, dish id, name, portion and add-ons (each else the
// later one's); any other line is appended.
QList<RestaurantKOTItem> joinTicketLines(const QList<RestaurantKOTItem> &earlier,
                                         const QList<RestaurantKOTItem> &later, AddedUnits added);

}  // namespace quenmora::controller
