#pragma once
// Dishes, the scripted backend and a registered controller for the POS view-model tests.
#include "../controller_cart/CartFixtures.h"

#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/pos/PosMenuPanelModel.h"

namespace quenmora::test {

// dish() with the food type first, as the POS tiles show it.
inline RestaurantMenuItem posDish(const QString &id, const QString &name, double price, FoodType type = FoodType::veg,
                                  RestaurantMenuItemOptions options = {}, const QString &categoryId = QString(),
                                  const QString &description = QString(), const QString &imageUrl = QString())
{
    return dish(id, name, price, std::move(options), categoryId, description, type, imageUrl);
}

// The controller the view models find: registered for the length of a test (after the backend).
struct RegisteredController {
    RegisteredController() : c(*DependencyContainer::put(new RestaurantController(nullptr))) {}
    ~RegisteredController() { DependencyContainer::reset(); }
    RestaurantController &c;
};

// The first rows of the dish grid whose dishes a tile adds at once (a dish with portions opens
// the customisation sheet instead).
inline QList<int> plainDishRows(const PosMenuGridModel &grid, int count)
{
    QList<int> rows;
    for (int row = 0; row < grid.count() && rows.size() < count; ++row) {
        if (!CartDomain::needsPortionChoice(*grid.dishAt(row)))
            rows.append(row);
    }
    return rows;
}

}  // namespace quenmora::test

using quenmora::DependencyContainer;
