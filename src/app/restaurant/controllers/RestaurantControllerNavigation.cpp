// Navigation: the main tab and the module screen under the directory tab.
#include "restaurant/controllers/RestaurantController.h"

void RestaurantController::resetToDashboard()
{
    setSelectedTabIndex(0);
    setActiveSubViewId(std::nullopt);
}

void RestaurantController::openMenuSubView(int id)
{
    setSelectedTabIndex(4);
    setActiveSubViewId(id);
    // The loads the module screen needs, started without waiting.
    switch (id) {
    case 34:
        _start(fetchRolesAndPermissions(), "fetchRolesAndPermissions");
        break;
    default:
        break;
    }
}

void RestaurantController::closeMenuSubView()
{
    setActiveSubViewId(std::nullopt);
    setSelectedTabIndex(4);
}
