#pragma once
// The one rule for freeing a table (its order paid or closed, tables merged away, a table set
// free by hand): it is available and holds no order and no running bill.
struct RestaurantTable;

namespace quenmora::controller {

// The table freed; everything else about it (code, area, seats, QR addresses) stays.
RestaurantTable releasedTable(RestaurantTable table);

}  // namespace quenmora::controller
