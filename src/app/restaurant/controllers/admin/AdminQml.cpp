// QML starters of the admin operations, and the permission gate for JavaScript actions.
#include "restaurant/controllers/RestaurantController.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/models/RestaurantRole.h"

#include <QtCore/QPointer>

using quenmora::controller::logLine;

namespace {

// Bridges QML calls to the admin domain: a starter calls the matching coroutine of m_admin and
// hands the task, with its name, to _start, so JavaScript gets control back without waiting for
// the server. Where the script wants the result it passes onDone, which goes to _start as well.
// Creating a role is the exception: its result is a role record or nothing, so a small wrapper
// coroutine awaits it and calls the script itself. The permission gate starts no task; it wraps
// the JavaScript action in a std::function and lets the domain decide whether it runs.
std::optional<QString> optionalText(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace

void RestaurantController::enforcePermission(QObject *context, const QString &name, const QJSValue &action)
{
    m_admin.enforcePermission(context, name, std::function<void()>([action] {
                          // The domain sees a std::function that is never empty, so the script
                          // value has to be tested here. With the permission held and no function
                          // given, nothing happens and no dialog appears.
                          if (!action.isCallable())
                              return;
                          // A JavaScript exception does not cross into C++: call() returns it as
                          // an error value, which would vanish unless it is logged here.
                          const QJSValue out = action.call();
                          if (out.isError())
                              logLine(QStringLiteral("RestaurantController action error: ") + out.toString());
                      }));
}

void RestaurantController::startFetchUserPermissionsApi() { _start(m_admin.fetchUserPermissionsApi(), "fetchUserPermissionsApi"); }

void RestaurantController::startFetchRolesAndPermissions()
{
    _start(m_admin.fetchRolesAndPermissions(), "fetchRolesAndPermissions");
}

void RestaurantController::startTogglePermission(qint64 roleId, qint64 permissionId)
{
    // No callback is taken: the cell changes in the role matrix at once and is put back there if
    // the write fails.
    _start(m_admin.togglePermission(roleId, permissionId), "togglePermission");
}

void RestaurantController::startDeleteRoleApi(qint64 roleId, const QJSValue &onDone)
{
    // onDone gets false for a default role, and also when a deletion of the same role is still
    // running.
    _start(m_admin.deleteRoleApi(roleId), "deleteRoleApi", onDone);
}

void RestaurantController::startCreateRoleApi(const QString &roleName, const QVariant &copyFromRoleId,
                                              const QJSValue &onDone)
{
    std::optional<qint64> copyFrom;
    // JavaScript's undefined arrives as an invalid variant and null as a null one; both mean a
    // role that copies nothing.
    if (copyFromRoleId.isValid() && !copyFromRoleId.isNull())
        copyFrom = copyFromRoleId.toLongLong();
    // The lambda captures nothing on purpose. Its parameters are copied into the coroutine's
    // frame, while captures would live in the lambda object, which is gone once this method
    // returns and the request is still under way.
    auto run = [](QPointer<RestaurantController> self, QString name, std::optional<qint64> from,
                  QJSValue cb) -> QCoro::Task<> {
        const std::optional<RestaurantRole> role = co_await self->admin().createRoleApi(name, from);
        // The controller may have been destroyed during the wait, so the QPointer is tested before
        // it is used again. The script gets the new role, or null when none was made or found.
        if (self)
            self->callBack(cb, role ? QVariant::fromValue(*role) : QVariant::fromValue(nullptr));
    };
    _start(run(this, roleName, copyFrom, onDone), "createRoleApi");
}

void RestaurantController::startFetchWhatsAppStatusLiveApi(bool silent)
{
    _start(m_admin.fetchWhatsAppStatusLiveApi(silent), "fetchWhatsAppStatusLiveApi");
}

void RestaurantController::startRestartWhatsAppClientLiveApi(const QJSValue &onDone)
{
    _start(m_admin.restartWhatsAppClientLiveApi(), "restartWhatsAppClientLiveApi", onDone);
}

void RestaurantController::startLogoutWhatsAppClientLiveApi(const QJSValue &onDone)
{
    _start(m_admin.logoutWhatsAppClientLiveApi(), "logoutWhatsAppClientLiveApi", onDone);
}

void RestaurantController::startSendWhatsAppTestMessageLiveApi(const QString &message, const QString &phone,
                                                               const QJSValue &onDone)
{
    // This task yields a WriteOutcome where restart and logout yield a bool, because a lost answer
    // leaves open whether the message went out.
    _start(m_admin.sendWhatsAppTestMessageLiveApi(message, phone), "sendWhatsAppTestMessageLiveApi", onDone);
}

// ---- Settings and taxes ----------------------------------------------------------------------

void RestaurantController::startFetchTaxesApi() { _start(m_admin.fetchTaxesApi(), "fetchTaxesApi"); }

void RestaurantController::startFetchRestaurantSettingsApi()
{
    _start(m_admin.fetchRestaurantSettingsApi(), "fetchRestaurantSettingsApi");
}

void RestaurantController::startUpdateRestaurantSettingsApi(const QString &name, const QString &address,
                                                            const QString &email, const QString &phoneNumber,
                                                            const QString &upiId, const QString &themeHex,
                                                            const QString &logoPath, const QJSValue &onDone)
{
    // Name and the six optional values are all strings, so a swapped pair would still compile;
    // keep the order in step with the domain method's parameters.
    _start(m_admin.updateRestaurantSettingsApi(name, optionalText(address), optionalText(email), optionalText(phoneNumber),
                                       optionalText(upiId), optionalText(themeHex), optionalText(logoPath)),
           "updateRestaurantSettingsApi", onDone);
}

void RestaurantController::startCreateTaxApi(const QString &name, double percent, const QJSValue &onDone)
{
    _start(m_admin.createTaxApi(name, percent), "createTaxApi", onDone);
}

void RestaurantController::startUpdateTaxApi(qint64 taxId, const QString &name, double percent,
                                             const QJSValue &onDone)
{
    _start(m_admin.updateTaxApi(taxId, name, percent), "updateTaxApi", onDone);
}

void RestaurantController::startDeleteTaxApi(qint64 taxId, const QJSValue &onDone)
{
    _start(m_admin.deleteTaxApi(taxId), "deleteTaxApi", onDone);
}
