#include "restaurant/views/staff/RestaurantAdminNavigation.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/views/main/RestaurantModuleDirectory.h"

namespace quenmora::admin {

RestaurantController &controllerOf(RestaurantController *given)
{
    if (given)
        return *given;
    return *RestaurantController::create(nullptr, nullptr);
}

bool openModule(RestaurantController &controller, QObject *context, int subViewId,
                const std::function<void()> &before)
{
    bool opened = false;
    const QString permission = RestaurantModuleDirectory::permissionForSubView(subViewId);
    auto open = [&] {
        if (before)
            before();
        controller.session().openMenuSubView(subViewId);
        opened = true;
    };
    if (permission.isEmpty())
        open();
    else
        controller.admin().enforcePermission(context, permission, std::function<void()>(open));
    return opened;
}

}  // namespace quenmora::admin
