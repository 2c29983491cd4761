#pragma once
// A controller against the scripted server for the administration screens' view models: the
// controller is registered in the dependency container (the view models find it there), the
// signed-in user's roles and permissions are set by the test, and banners and permission
// refusals are recorded.
#include "../controller_admin/AdminFixture.h"

#include "restaurant/controllers/RestaurantController.h"

#include <QtCore/QStringList>

namespace quenmora::test {

struct AdminScreenFixture : AdminFixture {
    QStringList refusals;  // the permission names of "Access Denied" dialogs

    AdminScreenFixture()
    {
        QObject::connect(&controller.get()->admin(), &AdminDomain::permissionDenied, controller.get(),
            [this](QObject *, const QString &, const QString &text) {
                refusals.append(text.section(QStringLiteral("Required: "), 1).section(QLatin1Char('\n'), 0, 0));
            });
    }

    // The role "Admin" stands for the built-in administrator role.
    void signInWith(const QStringList &roles, const QStringList &permissions)
    {
        c().admin().setUserRoles(roles);
        c().admin().setUserPermissions(permissions);
        c().admin().setUserIsAdministrator(roles.contains(QStringLiteral("Admin")));
    }
};

}  // namespace quenmora::test
