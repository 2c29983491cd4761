/*
 * Returns a freed copy of a table; the argument comes by value, so the caller must store the
 * result.
 */
#include "restaurant/controllers/floor/TableRelease.h"

#include "restaurant/models/RestaurantTable.h"

namespace quenmora::controller {

RestaurantTable releasedTable(RestaurantTable table)
{
    table.status = RestaurantEnums::TableStatus::available;
    table.activeOrderTotal = 0.0;
    table.activeOrderId.reset();
    table.activeOrderNumber.reset();
    table.activeOrderStatus.reset();
    return table;
}

}  // namespace quenmora::controller
