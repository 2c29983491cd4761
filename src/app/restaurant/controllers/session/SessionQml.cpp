// QML starters of the session, dashboard and branch operations.
#include "restaurant/controllers/RestaurantController.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/QmlJson.h"
#include "restaurant/models/RestaurantSession.h"

using namespace quenmora::controller;

void RestaurantController::startLogin(const QString &email, const QString &password, bool rememberSession,
                                      const QJSValue &onDone)
{
    // Everything arrives as a parameter and nothing is captured: a coroutine copies its by-value
    // parameters into its own frame, while captures would stay in the temporary lambda, which is
    // gone once this statement ends with login still pending.
    [](RestaurantController *self, QString e, QString p, bool remember, QJSValue cb) -> QCoro::Task<> {
        // The controller may be destroyed while login is suspended; the QPointer then reads null
        // after the resume.
        QPointer<RestaurantController> guard(self);
        // Failure is the preset answer, so a login that throws still gives the callback both keys,
        // with success false and an empty message.
        QVariantMap result{{QStringLiteral("success"), false}, {QStringLiteral("message"), QString()}};
        try {
            const RestaurantLoginResponse r = co_await self->m_session.login(e, p, remember);
            result = {{QStringLiteral("success"), r.success},
                      {QStringLiteral("message"), r.message.value_or(QString())}};
        } catch (...) {
            // The exception ends here and its text goes to the log only, not to the script.
            logFailure("login", errorText(std::current_exception()));
        }
        if (guard)
            guard->callBack(cb, result);
    }(this, email, password, rememberSession, onDone);
}

void RestaurantController::startLogout(const QJSValue &onDone) { _start(m_session.logout(), "logout", onDone); }

void RestaurantController::startRegisterRestaurantAdmin(const QString &email, const QString &fullName,
                                                        const QString &password, const QString &phone,
                                                        const QString &restaurantName, const QJSValue &onDone)
{
    _start(m_session.registerRestaurantAdmin(email, fullName, password, phone, restaurantName),
           "registerRestaurantAdmin", onDone);
}

void RestaurantController::startSendPasswordResetLink(const QString &email, const QJSValue &onDone)
{
    _start(m_session.sendPasswordResetLink(email), "sendPasswordResetLink", onDone);
}

// No callback is handed to _start here, so the calling script gets no answer from this call.
void RestaurantController::startFetchDashboardData(bool showLoading)
{
    _start(m_session.fetchDashboardData(showLoading), "fetchDashboardData");
}

void RestaurantController::startFetchBranchesApi() { _start(m_session.fetchBranchesApi(), "fetchBranchesApi"); }

// The script value is turned into JSON before the operation is created, so the session part never
// handles a QJSValue.
void RestaurantController::startCreateBranchApi(const QJSValue &body, const QJSValue &onDone)
{
    _start(m_session.createBranchApi(jsToJson(body)), "createBranchApi", onDone);
}

void RestaurantController::startUpdateBranchApi(qint64 branchId, const QJSValue &body, const QJSValue &onDone)
{
    _start(m_session.updateBranchApi(branchId, jsToJson(body)), "updateBranchApi", onDone);
}

void RestaurantController::startSwitchBranch(const QJSValue &branch, const QJSValue &onDone)
{
    // A branch record of the branch list, or a plain object with its keys.
    const QVariant value = branch.toVariant();
    // A value that converts is taken as the record it holds; anything else goes through JSON and
    // fromJson, so switchBranch receives the same type either way.
    const RestaurantBranchInfo record = value.canConvert<RestaurantBranchInfo>()
                                            ? value.value<RestaurantBranchInfo>()
                                            : RestaurantBranchInfo::fromJson(jsToJson(branch));
    _start(m_session.switchBranch(record), "switchBranch", onDone);
}

void RestaurantController::startDeleteBranchApi(qint64 branchId, const QJSValue &onDone)
{
    _start(m_session.deleteBranchApi(branchId), "deleteBranchApi", onDone);
}
