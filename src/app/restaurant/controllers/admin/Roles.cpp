// Role administration: creating a role (optionally copying another's permissions) and deleting
// one (default roles are kept).
#include "restaurant/controllers/admin/AdminDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/common/LoadedIds.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/services/RestaurantApiService.h"

#include <QtCore/QPointer>

using namespace quenmora::controller;

// Creates and deletes roles through runOperation, with the server's role list as the check for a
// write whose answer was lost. Deletion takes the role out of the loaded list at once and puts it
// back if the write fails. Creation leaves the list alone until the server accepts, then reloads
// the whole matrix and looks the new role up by name. Both rely on the list that
// fetchRolesAndPermissions loaded: for the default flag, for the permissions to copy and for the
// ids known before the write.
ListRead AdminDomain::_rolesOnServer()
{
    return listOf([](RestaurantApiService &api) { return api.getRoles(); }, {"roles", "data"});
}

QCoro::Task<bool> AdminDomain::deleteRoleApi(qint64 roleId)
{
    // A copy, because the entry leaves the list before the request goes out, and the undo and the
    // messages still need it.
    std::optional<RestaurantRole> found;
    if (const qsizetype at = m_roles.indexWhere([&](const RestaurantRole &r) { return r.id == roleId; }); at >= 0)
        found = m_roles.at(at);
    // Which roles are default is decided by the flag alone.
    if (found && found->isDefault) {
        reportError(QStringLiteral("Default role cannot be deleted"));
        co_return false;
    }
    // Claimed before the list changes, so a second call for the same role returns false without a
    // banner or another request.
    const WriteHold hold = WriteGate::claim(u"deleteRoleApi", QString::number(roleId));
    if (!hold)
        co_return false;
    m_roles.edit([&](QList<RestaurantRole> &list) { list.removeIf([&](const RestaurantRole &r) { return r.id == roleId; }); });
    // A role that is not in the loaded list is still sent for deletion; the texts then fall back
    // to "Role deleted" and, for id 7, to Role "7" as the subject, and the undo has nothing to
    // restore.
    const Operation op{.name = "deleteRoleApi",
                       .test = SuccessTest::statusOrSuccess,
                       .successBanner = SuccessBanner::fixedText,
                       .successText = (found ? RestaurantRole::cleanRoleName(found->displayName) : QStringLiteral("Role"))
                                      + QStringLiteral(" deleted"),
                       .refusal = Chain::messageError,
                       .failureText = QStringLiteral("Failed to delete role"),
                       .exceptionPrefix = QStringLiteral("Error deleting role: "),
                       .logException = true,
                       .undo =
                           [this, found] {
                               if (found)
                                   m_roles.append(*found);
                           },
                       .claimed = true,
                       .readBack = removed(recordIn(_rolesOnServer(), QString::number(roleId))),
                       .subject = QStringLiteral("Role \"")
                                  + (found ? RestaurantRole::cleanRoleName(found->displayName) : QString::number(roleId))
                                  + QLatin1Char('"')};
    const Request request = [roleId](RestaurantApiService &api) { return api.deleteRole(roleId); };
    co_return co_await runOperation(op, request);
}

QCoro::Task<std::optional<RestaurantRole>> AdminDomain::createRoleApi(QString roleName,
                                                                               std::optional<qint64> copyFromRoleId)
{
    // The permissions of the role to copy go along when that role holds any.
    std::optional<QList<qint64>> permissionIds;
    if (copyFromRoleId) {
        const qsizetype at = m_roles.indexWhere([&](const RestaurantRole &r) { return r.id == *copyFromRoleId; });
        // A role that is unknown here or holds no permissions sends no id list, but copyFromRoleId
        // still goes with the request.
        if (at >= 0 && !m_roles.at(at).permissionIds.isEmpty())
            permissionIds = m_roles.at(at).permissionIds;
    }
    // Filled by the reload step below and left empty when the write is refused or the role is not
    // found afterwards.
    std::optional<RestaurantRole> made;
    // The read-back is given the ids loaded before the write as well as the display name, so that
    // an older role of the same name is not taken for the new one.
    const Operation op{.name = "createRoleApi",
                       .test = SuccessTest::statusOrSuccess,
                       .successBanner = SuccessBanner::none,
                       .refusal = Chain::messageError,
                       .failureText = QStringLiteral("Failed to create role"),
                       .exceptionPrefix = QStringLiteral("Error creating role: "),
                       .logException = true,
                       .readBack = created(_rolesOnServer(), loadedIds(m_roles, rolesLoad()),
                                           carriesAll(Json{{"display_name", quenmora::wire::toUtf8(roleName)}},
                                                      {"display_name"})),
                       .subject = QStringLiteral("Role \"") + roleName + QLatin1Char('"')};
    const Request request = [roleName, copyFromRoleId, permissionIds](RestaurantApiService &api) {
        return api.createRole(roleName, copyFromRoleId, permissionIds);
    };
    // Holds a reference to made, which is sound because runOperation is awaited below, while this
    // coroutine's frame still exists.
    const OnAccepted reload = [this, roleName, &made](const Json &) -> QCoro::Task<> {
        // The reload must finish before the search: the new role's id and permissions come from
        // the server's list.
        co_await fetchRolesAndPermissions();
        const QString wanted = roleName.toLower();
        // Names are compared cleaned and in lower case, since the server may return the name in
        // another form than it was typed.
        const qsizetype at = m_roles.indexWhere(
            [&](const RestaurantRole &r) { return RestaurantRole::cleanRoleName(r.displayName).toLower() == wanted; });
        // If the reload failed, the old list is searched, finds nothing under a new name, and the
        // caller gets no role although the server accepted it.
        if (at >= 0)
            made = m_roles.at(at);
    };
    co_await runOperation(op, request, reload);
    co_return made;
}
