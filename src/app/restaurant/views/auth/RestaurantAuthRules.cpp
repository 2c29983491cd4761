/*
 * Turns field texts into messages and page widths into layout values. Each check returns the
 * message to show, or an empty string when the text passes. The checks keep no state and see one
 * field at a time, except the confirmation, which is compared with the password. The demo account
 * and the sign-up switch come from the configuration constants, and the two layout maps follow the
 * width thresholds in the header.
 */
#include "restaurant/views/auth/RestaurantAuthRules.h"

#include "QuenmoraConfig.h"

RestaurantAuthRules::RestaurantAuthRules(QObject *parent) : QObject(parent) {}

QString RestaurantAuthRules::emailError(const QString &text)
{
    // Blank is tested first, so an empty field asks for an address instead of calling it invalid.
    if (text.trimmed().isEmpty())
        return QStringLiteral("Please enter your email address");
    if (!text.contains(QLatin1Char('@')) || !text.contains(QLatin1Char('.')))
        return QStringLiteral("Please enter a valid email address");
    return {};
}

QString RestaurantAuthRules::passwordError(const QString &text)
{
    // Trimming serves only this test: a password of spaces is refused, while one with spaces
    // around it passes and handleLogin() sends it as typed.
    if (text.trimmed().isEmpty())
        return QStringLiteral("Please enter your password");
    return {};
}

QString RestaurantAuthRules::restaurantNameError(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("Please enter restaurant name") : QString();
}

QString RestaurantAuthRules::ownerNameError(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("Please enter manager or owner name") : QString();
}

QString RestaurantAuthRules::registerEmailError(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Please enter email address");
    if (!text.contains(QLatin1Char('@')) || !text.contains(QLatin1Char('.')))
        return QStringLiteral("Please enter a valid email address");
    return {};
}

QString RestaurantAuthRules::phoneError(const QString &text)
{
    return text.trimmed().size() < 10 ? QStringLiteral("Please enter valid 10-digit mobile number") : QString();
}

QString RestaurantAuthRules::newPasswordError(const QString &text)
{
    // Spaces count towards the length, since handleRegister() sends the password untrimmed.
    return text.size() < 6 ? QStringLiteral("Password must be at least 6 characters") : QString();
}

QString RestaurantAuthRules::confirmPasswordError(const QString &confirmation, const QString &password)
{
    if (confirmation.isEmpty())
        return QStringLiteral("Please confirm password");
    if (confirmation != password)
        return QStringLiteral("Passwords do not match");
    return {};
}

QString RestaurantAuthRules::waitText(int seconds)
{
    if (seconds <= 0)
        return {};
    // 125 seconds give 2:05: 125 / 60 is 2, and the remainder 5 is padded to two digits.
    return QStringLiteral("Too many failed sign-ins. Try again in %1:%2.")
        .arg(seconds / 60)
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString RestaurantAuthRules::demoEmail()
{
    return QString::fromUtf8(quenmora::config::demoEmail);
}

QString RestaurantAuthRules::demoPassword()
{
    return QString::fromUtf8(quenmora::config::demoPassword);
}

QString RestaurantAuthRules::demoFilledMessage()
{
    return QStringLiteral("Demo Credentials filled: ") + demoEmail();
}

bool RestaurantAuthRules::registrationAvailable()
{
    return quenmora::config::adminCreationToken[0] != '\0';
}

QVariantMap RestaurantAuthRules::frame(qreal pageWidth) const
{
    // The two thresholds differ: at 850 the card is split but the page is not wide, so left is 12,
    // right 18 and formPadding 24. Exactly 900 is still not wide.
    const bool wide = isWidePage(pageWidth);
    return {
        {QStringLiteral("wide"), wide},
        {QStringLiteral("split"), isSplitCard(pageWidth)},
        {QStringLiteral("left"), wide ? 16 : 12},
        {QStringLiteral("top"), wide ? 16 : 12},
        {QStringLiteral("bottom"), wide ? 16 : 12},
        {QStringLiteral("right"), wide ? 24 : 18},
        {QStringLiteral("cardSide"), wide ? 40 : 20},
        {QStringLiteral("formPadding"), wide ? 44 : 24},
    };
}

QVariantMap RestaurantAuthRules::panel(qreal windowWidth) const
{
    // Takes the window's width, unlike frame(): 800 gives the small set, with padding 28 and
    // topGap 16; 801 gives the large one, with 40 and 0.
    const bool large = isLargePanel(windowWidth);
    return {
        {QStringLiteral("large"), large},
        {QStringLiteral("padding"), large ? 40 : 28},
        {QStringLiteral("welcomeSize"), large ? 34 : 26},
        {QStringLiteral("portalSize"), large ? 16 : 13.5},
        {QStringLiteral("logoTile"), large ? 130 : 100},
        {QStringLiteral("logoImage"), large ? 80 : 60},
        {QStringLiteral("fallbackIcon"), large ? 60 : 46},
        {QStringLiteral("topGap"), large ? 0 : 16},
    };
}
