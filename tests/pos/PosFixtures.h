#pragma once
// Dishes, the scripted backend and a registered controller for the POS view-model tests.
#include "../controller_cart/CartFixtures.h"

#include "restaurant/utils/DependencyContainer.h"

namespace quenmora::test {

// A dish with the fields the POS screens show.
inline RestaurantMenuItem posDish(const QString &id, const QString &name, double price, FoodType type = FoodType::veg,
                                  RestaurantMenuItemOptions options = {}, const QString &categoryId = QString(),
                                  const QString &description = QString(), const QString &imageUrl = QString())
{
    return RestaurantMenuItem(id, name, categoryId, description, type, imageUrl, price, std::move(options));
}

// The controller the view models find: registered for the length of a test (after the backend).
struct RegisteredController {
    RegisteredController() : c(*DependencyContainer::put(new RestaurantController(nullptr))) {}
    ~RegisteredController() { DependencyContainer::reset(); }
    RestaurantController &c;
};

}  // namespace quenmora::test

using quenmora::DependencyContainer;
