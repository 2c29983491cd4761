/*
 * Opens a module's sub-view in the session once the directory's permission for it is granted; a
 * sub-view without a permission opens directly.
 */
#include "restaurant/views/staff/RestaurantAdminNavigation.h"

#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/views/shell/RestaurantModuleDirectory.h"

namespace quenmora::admin {

bool openModule(SessionDomain &session, AdminDomain &admin, QObject *context, int subViewId,
                const std::function<void()> &before)
{
    bool opened = false;
    const QString permission = RestaurantModuleDirectory::permissionForSubView(subViewId);
    auto open = [&] {
        if (before)
            before();
        session.openMenuSubView(subViewId);
        opened = true;
    };
    // The lambda captures locals by reference, so enforcePermission has to run it before
    // returning; otherwise opened stays false.
    if (permission.isEmpty())
        open();
    else
        admin.enforcePermission(context, permission, std::function<void()>(open));
    return opened;
}

}  // namespace quenmora::admin
