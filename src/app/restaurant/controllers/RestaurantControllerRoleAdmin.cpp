// Role administration: deleting a role (default roles are kept).
#include "restaurant/controllers/RestaurantController.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/RestaurantSnackbar.h"

using namespace quenmora::controller;

// Deletes a role from the local list first and then asks the server, keeping a copy so that the
// operation's undo step can put the role back. A default role ends the call before the list or the
// server is touched. An id missing from the list is still sent to the server, with "Role" standing
// in for the name in the success text.
QCoro::Task<> RestaurantController::deleteRoleApi(qint64 roleId)
{
    std::optional<RestaurantRole> found;
    if (const qsizetype at = m_roles.indexWhere([&](const RestaurantRole &r) { return r.id == roleId; }); at >= 0)
        found = m_roles.at(at);
    // Which roles are default is decided by the flag alone.
    if (found && found->isDefault) {
        RestaurantSnackbar::error(QStringLiteral("Default role cannot be deleted"));
        co_return;
    }
    // Runs after the copy was taken, since the success text and the undo step both need the role
    // once it has left the list.
    m_roles.edit([&](QList<RestaurantRole> &list) { list.removeIf([&](const RestaurantRole &r) { return r.id == roleId; }); });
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
                               // The role returns at the end of the list, not at its former place;
                               // with no copy there is nothing to restore.
                               if (found)
                                   m_roles.append(*found);
                           }};
    const Request request = [roleId](RestaurantApiService &api) { return api.deleteRole(roleId); };
    co_await _runOperation(op, request);
}

void RestaurantController::startDeleteRoleApi(qint64 roleId, const QJSValue &onDone)
{
    _start(deleteRoleApi(roleId), "deleteRoleApi", onDone);
}
