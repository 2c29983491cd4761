/*
 * Answers permission questions from AdminDomain at each call and caches nothing, so the change
 * callback only has to make the screen ask again.
 */
#include "restaurant/views/common/ActionRights.h"

#include "restaurant/controllers/admin/AdminDomain.h"

namespace quenmora::views {

ActionRights::ActionRights(AdminDomain &admin, QObject *owner, const std::function<void()> &changed)
    : m_admin(admin), m_owner(owner)
{
    if (!changed)
        return;
    // owner is the connection context, so these connections end when it is destroyed; admin must
    // outlive this object, which keeps a reference.
    QObject::connect(&admin, &AdminDomain::userPermissionsChanged, owner, changed);
    QObject::connect(&admin, &AdminDomain::userRolesChanged, owner, changed);
    QObject::connect(&admin, &AdminDomain::userIsAdministratorChanged, owner, changed);
}

bool ActionRights::allows(const QString &permission) const { return m_admin.hasUserPermission(permission); }

bool ActionRights::enforce(const QString &permission) const
{
    if (allows(permission))
        return true;
    m_admin.showPermissionDeniedDialog(m_owner, permission);
    return false;
}

}  // namespace quenmora::views
