#pragma once
// Rules of the sign-in, sign-up and password reset pages: field validation messages, the demo
// account, whether sign-up is available, and the page frame's layout thresholds and sizes.
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

class RestaurantAuthRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString demoEmail READ demoEmail CONSTANT)
    Q_PROPERTY(bool registrationAvailable READ registrationAvailable CONSTANT)
    Q_PROPERTY(QString registrationUnavailableMessage READ registrationUnavailableMessage CONSTANT)

public:
    explicit RestaurantAuthRules(QObject *parent = nullptr);

    // Sign-in and password reset (an empty text means the field passes).
    static QString emailError(const QString &text);
    static QString passwordError(const QString &text);
    // Sign-up.
    static QString restaurantNameError(const QString &text);
    static QString ownerNameError(const QString &text);
    static QString registerEmailError(const QString &text);
    static QString phoneError(const QString &text);
    static QString newPasswordError(const QString &text);
    static QString confirmPasswordError(const QString &confirmation, const QString &password);

    // An e-mail as the server's sign-in throttle tells e-mails apart: trimmed, lower case.
    static QString emailKey(const QString &email) { return email.trimmed().toLower(); }
    // The countdown of a sign-in wait ("Too many failed sign-ins. Try again in 14:59."); empty
    // when there is no wait.
    static QString waitText(int seconds);

    static QString demoEmail();
    static QString demoPassword();
    static QString demoFilledMessage();
    // Sign-up needs the admin-creation token of the build; without it nothing is sent.
    static bool registrationAvailable();
    static QString registrationUnavailableMessage() { return registrationUnavailableText; }
    static inline const QString registrationUnavailableText =
        QStringLiteral("Restaurant registration is not available on this terminal. Please contact your administrator.");

    // Page frame: the page counts as wide over 900 and splits its card over 800 (the page's
    // own width); the welcome panel is large when the window is wider than 800.
    static bool isWidePage(qreal pageWidth) { return pageWidth > 900; }
    static bool isSplitCard(qreal pageWidth) { return pageWidth > 800; }
    static bool isLargePanel(qreal windowWidth) { return windowWidth > 800; }

    Q_INVOKABLE QString validateEmail(const QString &t) const { return emailError(t); }
    Q_INVOKABLE QString validatePassword(const QString &t) const { return passwordError(t); }
    Q_INVOKABLE QString validateRestaurantName(const QString &t) const { return restaurantNameError(t); }
    Q_INVOKABLE QString validateOwnerName(const QString &t) const { return ownerNameError(t); }
    Q_INVOKABLE QString validateRegisterEmail(const QString &t) const { return registerEmailError(t); }
    Q_INVOKABLE QString validatePhone(const QString &t) const { return phoneError(t); }
    Q_INVOKABLE QString validateNewPassword(const QString &t) const { return newPasswordError(t); }
    Q_INVOKABLE QString validateConfirmPassword(const QString &c, const QString &p) const { return confirmPasswordError(c, p); }

    // Margins around the backdrop {left, top, right, bottom}, the card's side margin and the
    // form column's padding, all for the page's width.
    Q_INVOKABLE QVariantMap frame(qreal pageWidth) const;
    // Sizes of the welcome panel for the window's width.
    Q_INVOKABLE QVariantMap panel(qreal windowWidth) const;
};
