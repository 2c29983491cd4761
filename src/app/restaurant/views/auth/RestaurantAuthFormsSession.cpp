// The forms' calls into the session.
#include "restaurant/views/auth/RestaurantAuthForms.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/utils/RestaurantNavigationService.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/auth/RestaurantAuthRules.h"

using quenmora::controller::BusyFlag;

namespace {

// Only a JSON boolean true counts as acceptance. A non-object answer, a missing status, or a
// status such as 1 or "true" gives false, and the type is checked before get<bool>() reads it.
bool statusIsTrue(const quenmora::wire::Json &answer)
{
    if (!answer.is_object())
        return false;
    const auto it = answer.find("status");
    return it != answer.end() && it->is_boolean() && it->get<bool>();
}

// Takes the texts by value so that the coroutine's frame owns them across the await. References to
// the form's fields could dangle if the form were destroyed before the answer came; session is a
// reference and must outlive the call.
QCoro::Task<RestaurantLoginResponse> signIn(SessionDomain &session, QString email, QString password, bool remember)
{
    co_return co_await session.login(email, password, remember);
}

QCoro::Task<bool> registerAdmin(SessionDomain &session, QString email, QString fullName, QString password,
                                QString phone, QString restaurantName)
{
    co_return statusIsTrue(co_await session.registerRestaurantAdmin(email, fullName, password, phone, restaurantName));
}

QCoro::Task<bool> requestReset(SessionDomain &session, QString email)
{
    co_return statusIsTrue(co_await session.sendPasswordResetLink(email));
}

}  // namespace

QCoro::Task<bool> RestaurantLoginForm::handleLogin()
{
    // validate() runs first, so both fields are checked even while a wait blocks the sending.
    if (!validate() || waitSeconds() > 0)
        co_return false;
    QPointer<RestaurantLoginForm> self(this);
    // Kept in a local because m_email can change or vanish during the request; the wait below must
    // belong to the address that was sent.
    const QString email = m_email.trimmed();
    RestaurantLoginResponse response;
    {
        // Cleared on every path, exceptions included, while the form still exists.
        BusyFlag busy([self](bool on) { if (self) self->setLoading(on); });
        // "Remember Me" unticked keeps the session for this run only.
        response = co_await signIn(m_session, email, m_password, m_rememberMe);
    }
    const bool success = response.success;
    // The screen may be gone (the main screen put its content in place of the sign-in form).
    if (!self)
        co_return success;
    if (response.retryAfter)
        startWait(email, *response.retryAfter);
    // Order matters: the fields are emptied and the dashboard selected before the stack is
    // replaced, which may destroy this form. After that call only the local success is used.
    if (success) {
        m_email.clear();
        m_password.clear();
        Q_EMIT changed();
        m_session.resetToDashboard();
        Q_EMIT signedIn();
        RestaurantNavigationService::instance()->replaceAllWith(RestaurantNavigationService::desktopShell);
    }
    co_return success;
}

QCoro::Task<bool> RestaurantRegisterForm::handleRegister()
{
    if (!registrationAvailable()) {
        // Without the admin-creation token the server would refuse: nothing is sent.
        RestaurantSnackbar::error(RestaurantAuthRules::registrationUnavailableText);
        co_return false;
    }
    if (!validate())
        co_return false;
    QPointer<RestaurantRegisterForm> self(this);
    bool accepted = false;
    {
        BusyFlag busy([self](bool on) { if (self) self->setLoading(on); });
        // The order here is e-mail, owner, password, phone, restaurant, unlike setFields(). All
        // are QStrings, so a swap would compile. The password alone is sent untrimmed.
        accepted = co_await registerAdmin(m_session, m_email.trimmed(), m_ownerName.trimmed(), m_password,
                                          m_phone.trimmed(), m_restaurantName.trimmed());
    }
    if (!self)
        co_return accepted;
    if (accepted) {
        setFields({}, {}, {}, {}, {}, {});
        m_session.resetToDashboard();
        Q_EMIT registered();
        RestaurantNavigationService::instance()->replaceAllWith(RestaurantNavigationService::desktopShell);
    }
    co_return accepted;
}

QCoro::Task<bool> RestaurantForgotPasswordForm::handleReset()
{
    if (!validate())
        co_return false;
    QPointer<RestaurantForgotPasswordForm> self(this);
    bool accepted = false;
    {
        BusyFlag busy([self](bool on) { if (self) self->setLoading(on); });
        accepted = co_await requestReset(m_session, m_email.trimmed());
    }
    // The busy scope has closed by now, its callback guarded by self as well; only past this check
    // may members be touched again.
    if (!self)
        co_return accepted;
    if (accepted) {
        m_emailSent = true;
        Q_EMIT changed();
    }
    co_return accepted;
}
