// Permissions and roles: the permission test and gate, the user's permissions, the role matrix
// with its built-in defaults, and one matrix cell.
#include "restaurant/controllers/RestaurantController.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/models/RestaurantRole.h"

#include <QtCore/QSet>
#include <vector>

using namespace quenmora::controller;
using quenmora::wire::present;

// Decides whether the signed-in user may do something, and builds the built-in roles and
// permissions. Both enforcePermission overloads end in the same gate: it asks hasUserPermission,
// then either runs the action at once or emits permissionDenied with a ready title and text, so
// showing the dialog is left to whoever listens to the signal. The default roles refer to the
// default permissions by number, so the two tables must be changed together.
bool RestaurantController::hasUserPermission(const QString &name) const
{
    // Roles are tested first and by substring, so "Administrator" or "Co-Owner" passes for every
    // name, even when the permission list is empty.
    for (const QString &role : m_userRoles) {
        const QString lower = role.toLower();
        if (lower.contains(QLatin1String("admin")) || lower.contains(QLatin1String("owner")))
            return true;
    }
    // Both sides are trimmed and lowercased, so " show menu " matches "Show Menu"; the rest must
    // be equal, and inner spaces count.
    const QString wanted = name.trimmed().toLower();
    for (const QString &permission : m_userPermissions) {
        if (permission.trimmed().toLower() == wanted)
            return true;
    }
    return false;
}

void RestaurantController::enforcePermission(QObject *context, const QString &name, const std::function<void()> &action)
{
    if (hasUserPermission(name)) {
        // An empty std::function would throw when called, so a permitted call without an action
        // does nothing.
        if (action)
            action();
        return;
    }
    showPermissionDeniedDialog(context, name);
}

void RestaurantController::enforcePermission(QObject *context, const QString &name, const QJSValue &action)
{
    enforcePermission(context, name, std::function<void()>([action] {
                          // The lambda holds its own copy of the script value. A value that is not
                          // a function is skipped, but only after the permission test, so a
                          // refused user still gets the denial.
                          if (!action.isCallable())
                              return;
                          // A script exception comes back as an error value instead of being
                          // thrown, so it has to be looked for here or it would pass unnoticed.
                          const QJSValue out = action.call();
                          if (out.isError())
                              logLine(QStringLiteral("RestaurantController action error: ") + out.toString());
                      }));
}

QString RestaurantController::permissionDeniedTitle() { return QStringLiteral("Access Denied"); }

QString RestaurantController::permissionDeniedText(const QString &name)
{
    return QStringLiteral("You do not have permission to perform this action.\n\nRequired: ") + name
           + QStringLiteral("\n\nPlease contact your Restaurant Admin.");
}

void RestaurantController::showPermissionDeniedDialog(QObject *context, const QString &name)
{
    Q_EMIT permissionDenied(context, permissionDeniedTitle(), permissionDeniedText(name));
}


QList<RestaurantRole> RestaurantController::_getDefaultRoles()
{
    QList<qint64> all;
    // The upper bound equals the number of entries in _getDefaultPermissions; an entry added there
    // reaches the first role only when this bound grows too.
    for (qint64 id = 1; id <= 37; ++id)
        all.append(id);
    return {
        RestaurantRole(1, QStringLiteral("Branch Head"), true, all),
        RestaurantRole(2, QStringLiteral("Waiter"), true, {2, 6, 10, 13, 14, 16, 19, 20, 21, 24, 26}),
        RestaurantRole(3, QStringLiteral("Chef"), true, {2, 6, 20, 21, 24}),
    };
}

const QList<RestaurantPermission> &RestaurantController::_getDefaultPermissions()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid until
    // the program ends.
    static const QList<RestaurantPermission> permissions = [] {
        struct Entry {
            const char *name;
            const char *group;
        };
        // Position gives the id, counted from 1: "Show Menu" is 2 and "Print KOT / Bill" is 24,
        // both held by Waiter and Chef. Add new entries at the end, since one inserted earlier
        // shifts the later ids and changes what those roles grant.
        static constexpr Entry entries[] = {
            {"Create Menu", "MENU"},
            {"Show Menu", "MENU"},
            {"Update Menu", "MENU"},
            {"Delete Menu", "MENU"},
            {"Create Menu Item", "MENU ITEM"},
            {"Show Menu Item", "MENU ITEM"},
            {"Update Menu Item", "MENU ITEM"},
            {"Delete Menu Item", "MENU ITEM"},
            {"Create Table", "TABLE"},
            {"Show Table", "TABLE"},
            {"Update Table", "TABLE"},
            {"Delete Table", "TABLE"},
            {"Show Waiter Request", "WAITER REQUEST"},
            {"Update Waiter Request", "WAITER REQUEST"},
            {"Create Reservation", "RESERVATION"},
            {"Show Reservation", "RESERVATION"},
            {"Update Reservation", "RESERVATION"},
            {"Delete Reservation", "RESERVATION"},
            {"Create Order", "ORDER"},
            {"Show Order", "ORDER"},
            {"Update Order", "ORDER"},
            {"Delete Order", "ORDER"},
            {"Settle Payment", "ORDER"},
            {"Print KOT / Bill", "ORDER"},
            {"Create Customer", "CUSTOMER"},
            {"Show Customer", "CUSTOMER"},
            {"Update Customer", "CUSTOMER"},
            {"Delete Customer", "CUSTOMER"},
            {"Create Staff", "STAFF"},
            {"Show Staff", "STAFF"},
            {"Update Staff", "STAFF"},
            {"Delete Staff", "STAFF"},
            {"Show Reports", "REPORTS"},
            {"Export Reports", "REPORTS"},
            {"Manage Expenses", "EXPENSES"},
            {"Manage Settings", "SETTINGS"},
            {"Manage Roles", "SETTINGS"},
        };
        QList<RestaurantPermission> list;
        qint64 id = 1;
        for (const Entry &e : entries)
            list.append(RestaurantPermission(id++, QString::fromUtf8(e.name), QStringLiteral("web"),
                                             QString::fromUtf8(e.group), std::nullopt, false));
        return list;
    }();
    return permissions;
}

