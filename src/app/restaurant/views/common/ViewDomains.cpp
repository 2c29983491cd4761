/*
 * Gathers references to the controller's domains in one bundle, so a view model can take them from
 * a given controller or from the application's own.
 */
#include "restaurant/views/common/ViewDomains.h"

#include "restaurant/controllers/RestaurantController.h"

namespace quenmora::views {

Domains::Domains(RestaurantController &c)
    : controller(c), session(c.session()), catalogue(c.catalogue()), cart(c.cart()), orders(c.orders()),
      kitchen(c.kitchen()), floor(c.floor()), people(c.people()), money(c.money()), reports(c.reports()),
      admin(c.admin())
{
}

Domains appDomains()
{
    // The bundle keeps bare references and owns nothing, so the controller must outlive it.
    return Domains(*RestaurantController::create(nullptr, nullptr));
}

}  // namespace quenmora::views
