/*
 * Hands out the controller that RestaurantController::create returns for two null arguments, as a
 * reference.
 */
#include "restaurant/views/pos/PosControllerAccess.h"

#include "restaurant/controllers/RestaurantController.h"

namespace quenmora::pos {

RestaurantController &controller()
{
    return *RestaurantController::create(nullptr, nullptr);
}

}  // namespace quenmora::pos
