/*
 * Falls back on the cancellation time: 1500 seconds are 25 minutes.
 */
#include "restaurant/models/RestaurantCancelledOrderRecord.h"

QDateTime RestaurantCancelledOrderRecord::orderDate() const
{
    return placedAt ? *placedAt : cancelledAt.addSecs(-1500);
}
