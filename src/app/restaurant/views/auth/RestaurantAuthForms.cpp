/*
 * State and actions of the sign-in, sign-up and password-reset forms. Setters store the input and
 * signal the change; validate fills the error texts from RestaurantAuthRules and tells whether
 * there are none. Each submit ignores the tap while its form is loading, and otherwise starts the
 * form's coroutine without waiting for it. Sign-in also keeps a wait bound to one e-mail address:
 * startWait sets its end, a timer refreshes the countdown, and submit does nothing until it is
 * over. Moves to other screens go through the navigation service.
 */
#include "restaurant/views/auth/RestaurantAuthForms.h"

#include "restaurant/core/Clock.h"
#include "restaurant/utils/RestaurantNavigationService.h"
#include "restaurant/utils/RestaurantSnackbar.h"
#include "restaurant/views/auth/RestaurantAuthRules.h"
#include "restaurant/views/common/ViewDomains.h"

#include <algorithm>

namespace {
// Runs a form's action without waiting; an exception is logged (the controller reports its own).
void runDetached(QCoro::Task<bool> task, const char *name)
{
    // The result is dropped here. The name is captured as a bare pointer and read when the task
    // fails, so pass a string literal or other text that outlives the task.
    task.then([](bool) {}, [name](const std::exception &e) { qWarning() << name << "error:" << e.what(); });
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Sign-in

RestaurantLoginForm::RestaurantLoginForm(QObject *parent) : RestaurantLoginForm(quenmora::views::appDomains(), parent) {}

RestaurantLoginForm::RestaurantLoginForm(const quenmora::views::Domains &domains, QObject *parent)
    : QObject(parent), m_session(domains.session), m_waitTimer(new QTimer(this))
{
    // Ticks as the shown second changes: a coarse timer may fire early and leave the count a
    // second behind.
    m_waitTimer->setSingleShot(true);
    m_waitTimer->setTimerType(Qt::PreciseTimer);
    // The timer fires once per start, so each tick arms the next with a freshly measured delay and
    // lateness does not add up.
    connect(m_waitTimer, &QTimer::timeout, this, &RestaurantLoginForm::tickWait);
}

void RestaurantLoginForm::setEmail(const QString &v)
{
    if (m_email == v)
        return;
    m_email = v;
    Q_EMIT changed();
    // The wait belongs to the e-mail it was asked for.
    Q_EMIT waitChanged();
}

// Another address in the field gives 0, and typing the first one again brings its wait back if
// time is left. The time is rounded up: 1 ms and 1000 ms both show 1, 1001 ms shows 2. So 0
// appears only when the wait is really over, never while submit is still blocked.
int RestaurantLoginForm::waitSeconds() const
{
    if (!m_waitUntil.isValid() || RestaurantAuthRules::emailKey(m_email) != m_waitEmail)
        return 0;
    const qint64 left = quenmora::Clock::now().msecsTo(m_waitUntil);
    return left > 0 ? int((left + 999) / 1000) : 0;
}

QString RestaurantLoginForm::waitText() const
{
    return RestaurantAuthRules::waitText(waitSeconds());
}

// Only one wait is held, so a new one replaces that of an earlier address. The end must be set
// before the tick is scheduled, which measures from it. With 0 seconds the first tick comes after
// 1 ms and clears the wait.
void RestaurantLoginForm::startWait(const QString &email, int seconds)
{
    m_waitEmail = RestaurantAuthRules::emailKey(email);
    m_waitUntil = quenmora::Clock::now().addSecs(seconds);
    scheduleWaitTick();
    Q_EMIT waitChanged();
}

void RestaurantLoginForm::scheduleWaitTick()
{
    // The whole seconds shown change when the time left passes a whole second.
    const qint64 left = quenmora::Clock::now().msecsTo(m_waitUntil);
    // With 2500 ms left this gives 2499 % 1000 + 1 = 500, landing on 2000 ms, where the shown
    // count goes from 3 to 2. With exactly 3000 ms left it gives 1000; a plain remainder would
    // give 0 and fire at once. A time already past is taken as 1 ms.
    m_waitTimer->start(int(((std::max<qint64>(left, 1) - 1) % 1000) + 1));
}

void RestaurantLoginForm::tickWait()
{
    // Compares with the end time instead of counting ticks, so a late or early tick cannot shift
    // the end. An early one just arms the timer for the rest.
    if (!m_waitUntil.isValid() || quenmora::Clock::now() >= m_waitUntil) {
        m_waitTimer->stop();
        m_waitUntil = {};
        m_waitEmail.clear();
    } else {
        scheduleWaitTick();
    }
    Q_EMIT waitChanged();
}

void RestaurantLoginForm::setPassword(const QString &v)
{
    if (m_password == v)
        return;
    m_password = v;
    Q_EMIT changed();
}

void RestaurantLoginForm::setObscurePassword(bool v)
{
    if (m_obscurePassword == v)
        return;
    m_obscurePassword = v;
    Q_EMIT changed();
}

void RestaurantLoginForm::setRememberMe(bool v)
{
    if (m_rememberMe == v)
        return;
    m_rememberMe = v;
    Q_EMIT changed();
}

void RestaurantLoginForm::setLoading(bool v)
{
    m_isLoading = v;
    Q_EMIT changed();
}

bool RestaurantLoginForm::validate()
{
    // Both checks run before the result is formed, so the user sees both errors at once and not
    // one after the other.
    m_emailError = RestaurantAuthRules::emailError(m_email);
    m_passwordError = RestaurantAuthRules::passwordError(m_password);
    Q_EMIT changed();
    return m_emailError.isEmpty() && m_passwordError.isEmpty();
}

void RestaurantLoginForm::submit()
{
    // The wait counts only for the address now in the field, so a different account can still sign
    // in meanwhile.
    if (m_isLoading || waitSeconds() > 0)
        return;
    runDetached(handleLogin(), "Sign-in");
}

void RestaurantLoginForm::fillDemoCredentials()
{
    m_email = RestaurantAuthRules::demoEmail();
    m_password = RestaurantAuthRules::demoPassword();
    Q_EMIT changed();
    RestaurantSnackbar::info(RestaurantAuthRules::demoFilledMessage());
}

void RestaurantLoginForm::openForgotPassword()
{
    RestaurantNavigationService::instance()->navigateToWidget(RestaurantNavigationService::forgotPasswordScreen);
}

void RestaurantLoginForm::openSignUp()
{
    RestaurantNavigationService::instance()->navigateToWidget(RestaurantNavigationService::registerScreen);
}

void RestaurantLoginForm::continueAsGuest()
{
    // Opens the shell without touching the session: no sign-in is attempted.
    RestaurantNavigationService::instance()->replaceAllWith(RestaurantNavigationService::desktopShell);
}

// ---------------------------------------------------------------------------------------------
// Sign-up

RestaurantRegisterForm::RestaurantRegisterForm(QObject *parent) : RestaurantRegisterForm(quenmora::views::appDomains(), parent) {}

RestaurantRegisterForm::RestaurantRegisterForm(const quenmora::views::Domains &domains, QObject *parent) : QObject(parent), m_session(domains.session)
{
}

bool RestaurantRegisterForm::registrationAvailable() const
{
    return RestaurantAuthRules::registrationAvailable();
}

// All six fields are stored before the single signal, so a listener does not see a new password
// beside an old confirmation. Errors from the last check stay until validate runs again.
void RestaurantRegisterForm::setFields(const QString &restaurantName, const QString &ownerName, const QString &email,
                                       const QString &phone, const QString &password, const QString &confirmPassword)
{
    m_restaurantName = restaurantName;
    m_ownerName = ownerName;
    m_email = email;
    m_phone = phone;
    m_password = password;
    m_confirmPassword = confirmPassword;
    Q_EMIT changed();
}

void RestaurantRegisterForm::setLoading(bool v)
{
    m_isLoading = v;
    Q_EMIT changed();
}

// Belongs to the password-reset form, although it stands among the sign-up methods.
void RestaurantForgotPasswordForm::setLoading(bool v)
{
    m_isLoading = v;
    Q_EMIT changed();
}

bool RestaurantRegisterForm::validate()
{
    // Starts from an empty map on each run, so a corrected field loses its old message. A field
    // has a key only when it has an error, which is why an empty map means the form passed.
    QVariantMap e;
    const auto put = [&e](const char *field, const QString &message) {
        if (!message.isEmpty())
            e.insert(QString::fromLatin1(field), message);
    };
    put("restaurantName", RestaurantAuthRules::restaurantNameError(m_restaurantName));
    put("ownerName", RestaurantAuthRules::ownerNameError(m_ownerName));
    put("email", RestaurantAuthRules::registerEmailError(m_email));
    put("phone", RestaurantAuthRules::phoneError(m_phone));
    put("password", RestaurantAuthRules::newPasswordError(m_password));
    put("confirmPassword", RestaurantAuthRules::confirmPasswordError(m_confirmPassword, m_password));
    m_errors = e;
    Q_EMIT changed();
    return e.isEmpty();
}

void RestaurantRegisterForm::submit()
{
    if (m_isLoading)
        return;
    runDetached(handleRegister(), "Registration");
}

void RestaurantRegisterForm::openSignIn()
{
    RestaurantNavigationService::instance()->navigateReplacementToWidget();
}

// ---------------------------------------------------------------------------------------------
// Password reset

RestaurantForgotPasswordForm::RestaurantForgotPasswordForm(QObject *parent) : RestaurantForgotPasswordForm(quenmora::views::appDomains(), parent) {}

RestaurantForgotPasswordForm::RestaurantForgotPasswordForm(const quenmora::views::Domains &domains, QObject *parent) : QObject(parent), m_session(domains.session)
{
}

void RestaurantForgotPasswordForm::setEmail(const QString &v)
{
    m_email = v;
    Q_EMIT changed();
}

bool RestaurantForgotPasswordForm::validate()
{
    // The same e-mail check as sign-in; sign-up has its own, registerEmailError.
    m_emailError = RestaurantAuthRules::emailError(m_email);
    Q_EMIT changed();
    return m_emailError.isEmpty();
}

void RestaurantForgotPasswordForm::submit()
{
    // Once the mail is marked as sent, further taps do nothing, so the form does not ask for a
    // second one.
    if (m_isLoading || m_emailSent)
        return;
    runDetached(handleReset(), "Password reset");
}

void RestaurantForgotPasswordForm::backToSignIn()
{
    RestaurantNavigationService::instance()->navigateReplacementToWidget();
}
