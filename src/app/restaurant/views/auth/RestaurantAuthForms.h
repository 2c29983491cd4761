#pragma once
// The state and actions of the sign-in, sign-up and password reset forms. Each screen owns one;
// the QML binds its fields to the properties and calls the actions. Validation runs only when
// a form is submitted; the field messages are then shown under the fields.
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include "restaurant/views/common/ViewDomains.h"

class SessionDomain;

class RestaurantLoginForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    Q_PROPERTY(bool obscurePassword READ obscurePassword WRITE setObscurePassword NOTIFY changed)
    Q_PROPERTY(bool rememberMe READ rememberMe WRITE setRememberMe NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString emailError READ emailError NOTIFY changed)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed)
    // After a sign-in refused for too many failed attempts: the seconds until the typed e-mail
    // may try again (0 when it may), and the countdown shown under the button.
    Q_PROPERTY(int waitSeconds READ waitSeconds NOTIFY waitChanged)
    Q_PROPERTY(QString waitText READ waitText NOTIFY waitChanged)

public:
    explicit RestaurantLoginForm(QObject *parent = nullptr);
    RestaurantLoginForm(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString &v);
    QString password() const { return m_password; }
    void setPassword(const QString &v);
    bool obscurePassword() const { return m_obscurePassword; }
    void setObscurePassword(bool v);
    bool rememberMe() const { return m_rememberMe; }
    void setRememberMe(bool v);
    bool isLoading() const { return m_isLoading; }
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }
    int waitSeconds() const;
    QString waitText() const;

    // Validates both fields and shows their messages; true when both pass.
    Q_INVOKABLE bool validate();
    // The sign-in action: validate, sign in through the controller, and on success clear the
    // fields, select the dashboard and replace the page stack with the shell. While the typed
    // e-mail must wait, nothing is sent.
    Q_INVOKABLE void submit();
    QCoro::Task<bool> handleLogin();
    // Fills the demo account and says so in the banner; does not sign in.
    Q_INVOKABLE void fillDemoCredentials();
    // "Forgot Password?" and "  Sign Up".
    Q_INVOKABLE void openForgotPassword();
    Q_INVOKABLE void openSignUp();
    // "Continue as Guest to Dashboard": the shell without signing in.
    Q_INVOKABLE void continueAsGuest();

Q_SIGNALS:
    void changed();
    void waitChanged();
    // The sign-in succeeded (emitted before the page stack is replaced).
    void signedIn();

private:
    void setLoading(bool v);
    // The server asked the e-mail to wait: the countdown runs until then.
    void startWait(const QString &email, int seconds);
    void tickWait();
    void scheduleWaitTick();
    SessionDomain &m_session;
    QString m_waitEmail;
    QDateTime m_waitUntil;
    QTimer *m_waitTimer = nullptr;
    QString m_email;
    QString m_password;
    bool m_obscurePassword = true;
    bool m_rememberMe = true;
    bool m_isLoading = false;
    QString m_emailError;
    QString m_passwordError;
};

class RestaurantRegisterForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString restaurantName MEMBER m_restaurantName NOTIFY changed)
    Q_PROPERTY(QString ownerName MEMBER m_ownerName NOTIFY changed)
    Q_PROPERTY(QString email MEMBER m_email NOTIFY changed)
    Q_PROPERTY(QString phone MEMBER m_phone NOTIFY changed)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY changed)
    Q_PROPERTY(QString confirmPassword MEMBER m_confirmPassword NOTIFY changed)
    Q_PROPERTY(bool obscurePassword MEMBER m_obscurePassword NOTIFY changed)
    Q_PROPERTY(bool obscureConfirmPassword MEMBER m_obscureConfirmPassword NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QVariantMap errors READ errors NOTIFY changed)
    Q_PROPERTY(bool registrationAvailable READ registrationAvailable CONSTANT)

public:
    explicit RestaurantRegisterForm(QObject *parent = nullptr);
    RestaurantRegisterForm(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    // Field messages by field name: restaurantName, ownerName, email, phone, password, confirmPassword.
    QVariantMap errors() const { return m_errors; }
    bool registrationAvailable() const;

    void setFields(const QString &restaurantName, const QString &ownerName, const QString &email, const QString &phone,
                   const QString &password, const QString &confirmPassword);

    Q_INVOKABLE bool validate();
    // The sign-up action: validate, register through the controller (which then signs the new
    // administrator in); on an accepted registration clear the fields, select the dashboard and
    // replace the page stack with the shell. Without an admin-creation token nothing is sent.
    Q_INVOKABLE void submit();
    QCoro::Task<bool> handleRegister();
    // "  Sign In": a sign-in page in place of this one.
    Q_INVOKABLE void openSignIn();

Q_SIGNALS:
    void changed();
    void registered();

private:
    void setLoading(bool v);
    SessionDomain &m_session;
    QString m_restaurantName;
    QString m_ownerName;
    QString m_email;
    QString m_phone;
    QString m_password;
    QString m_confirmPassword;
    bool m_obscurePassword = true;
    bool m_obscureConfirmPassword = true;
    bool m_isLoading = false;
    QVariantMap m_errors;
};

class RestaurantForgotPasswordForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email MEMBER m_email NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool emailSent READ emailSent NOTIFY changed)
    Q_PROPERTY(QString emailError READ emailError NOTIFY changed)

public:
    explicit RestaurantForgotPasswordForm(QObject *parent = nullptr);
    RestaurantForgotPasswordForm(const quenmora::views::Domains &domains, QObject *parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString &v);
    bool isLoading() const { return m_isLoading; }
    bool emailSent() const { return m_emailSent; }
    QString emailError() const { return m_emailError; }

    Q_INVOKABLE bool validate();
    // The reset action: validate, ask for the link; an accepted request turns the form into
    // its sent state for good.
    Q_INVOKABLE void submit();
    QCoro::Task<bool> handleReset();
    // "Back to Sign In".
    Q_INVOKABLE void backToSignIn();

Q_SIGNALS:
    void changed();

private:
    void setLoading(bool v);
    SessionDomain &m_session;
    QString m_email;
    bool m_isLoading = false;
    bool m_emailSent = false;
    QString m_emailError;
};
