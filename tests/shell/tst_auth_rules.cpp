/*
 * Calls the rules for the sign-in and sign-up fields directly, with no form or server, and checks
 * the layout values computed from a width. A rule takes the typed text and returns the exact
 * message to show, or an empty string when the text is accepted. Several rows pin how lenient the
 * rules are, so making one stricter fails here. The layout checks sit on both sides of a
 * threshold.
 */
#include "TestMain.h"
#include "restaurant/views/auth/RestaurantAuthRules.h"

#include <QtTest/QTest>

using Auth = RestaurantAuthRules;

// The field rules are called without an object, while frame() and panel() need one, which
// frameThresholds() creates.
class TestAuthRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The text is trimmed, then needs an "@" and a dot somewhere. The position of the dot does not
    // matter, as the last rows show.
    void signInEmail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QString() << QString("Please enter your email address");
        // Spaces alone trim to nothing and give the message for an empty field, not the one for a
        // malformed address.
        QTest::newRow("spaces") << QString("   ") << QString("Please enter your email address");
        QTest::newRow("no at") << QString("owner.example.com") << QString("Please enter a valid email address");
        QTest::newRow("no dot") << QString("owner@example") << QString("Please enter a valid email address");
        QTest::newRow("dot last") << QString("owner@example.") << QString();
        QTest::newRow("spaces around") << QString("  a@b.c  ") << QString();
        // The dot in "a.b@c" stands before the "@" and still counts.
        QTest::newRow("dot before at") << QString("a.b@c") << QString();
    }
    void signInEmail()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QCOMPARE(Auth::emailError(text), error);
    }

    // Text made of spaces alone is treated as missing, but spaces around other characters are no
    // error.
    void signInPassword()
    {
        QCOMPARE(Auth::passwordError(QString()), QStringLiteral("Please enter your password"));
        QCOMPARE(Auth::passwordError(QStringLiteral("    ")), QStringLiteral("Please enter your password"));
        QCOMPARE(Auth::passwordError(QStringLiteral(" pw ")), QString());
    }

    // The first column selects the rule that registerFields() calls; the others are the typed text
    // and the expected message.
    void registerFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("restaurant empty") << QString("restaurant") << QString(" ") << QString("Please enter restaurant name");
        QTest::newRow("restaurant ok") << QString("restaurant") << QString("Royal Spice") << QString();
        QTest::newRow("owner empty") << QString("owner") << QString("") << QString("Please enter manager or owner name");
        QTest::newRow("email empty") << QString("email") << QString(" ") << QString("Please enter email address");
        QTest::newRow("email bad") << QString("email") << QString("a@b") << QString("Please enter a valid email address");
        // Eleven characters as typed, but nine once trimmed, so one short of ten.
        QTest::newRow("phone short") << QString("phone") << QString(" 987654321 ") << QString("Please enter valid 10-digit mobile number");
        // The rule goes by length: ten letters pass as ten digits would.
        QTest::newRow("phone of letters") << QString("phone") << QString("abcdefghij") << QString();
        // Ten is a minimum here, so eleven characters are accepted too.
        QTest::newRow("phone of eleven digits") << QString("phone") << QString("98765432101") << QString();
        QTest::newRow("password short") << QString("password") << QString("12345") << QString("Password must be at least 6 characters");
        // A new password is measured as typed, without trimming, so six spaces reach the minimum
        // of 6 while "12345" above stays one short.
        QTest::newRow("password of six spaces") << QString("password") << QString("      ") << QString();
    }
    void registerFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, error);
        QString got;
        // A name that matches none of the branches falls to the password rule, so a misspelt field
        // in a row would be judged as a password.
        if (field == QLatin1String("restaurant"))
            got = Auth::restaurantNameError(text);
        else if (field == QLatin1String("owner"))
            got = Auth::ownerNameError(text);
        else if (field == QLatin1String("email"))
            got = Auth::registerEmailError(text);
        else if (field == QLatin1String("phone"))
            got = Auth::phoneError(text);
        else
            got = Auth::newPasswordError(text);
        QCOMPARE(got, error);
    }

    // The confirmation is the first argument and the password the second. They are compared
    // without trimming: "secret " does not match "secret", while " secret" matches itself.
    void confirmation()
    {
        QCOMPARE(Auth::confirmPasswordError(QString(), QStringLiteral("secret")), QStringLiteral("Please confirm password"));
        QCOMPARE(Auth::confirmPasswordError(QStringLiteral("secret "), QStringLiteral("secret")), QStringLiteral("Passwords do not match"));
        QCOMPARE(Auth::confirmPasswordError(QStringLiteral(" secret"), QStringLiteral(" secret")), QString());
    }

    // The account differs from build to build, so the test asks that it is filled in and appears
    // in the message, without naming it.
    void demoAccountComesFromTheBuildSettings()
    {
        QVERIFY(!Auth::demoEmail().isEmpty());
        QVERIFY(!Auth::demoPassword().isEmpty());
        QCOMPARE(Auth::demoFilledMessage(), QStringLiteral("Demo Credentials filled: ") + Auth::demoEmail());
    }

    // The thresholds are exclusive: a width of 800 is not yet split and 801 is, and likewise the
    // right margin is 18 at 900 and 24 at 901.
    void frameThresholds()
    {
        Auth a;
        QVERIFY(!a.frame(800).value("split").toBool());
        QVERIFY(a.frame(801).value("split").toBool());
        QVERIFY(!a.frame(900).value("wide").toBool());
        QCOMPARE(a.frame(900).value("right").toInt(), 18);
        QCOMPARE(a.frame(901).value("right").toInt(), 24);
        QCOMPARE(a.frame(901).value("left").toInt(), 16);
        QCOMPARE(a.frame(500).value("cardSide").toInt(), 20);
        QCOMPARE(a.panel(801).value("welcomeSize").toInt(), 34);
        QCOMPARE(a.panel(800).value("welcomeSize").toInt(), 26);
        // Read as a double because toInt() would lose the half.
        QCOMPARE(a.panel(800).value("portalSize").toDouble(), 13.5);
        QCOMPARE(a.panel(800).value("logoTile").toInt(), 100);
    }
};

QUENMORA_GUI_TEST(TestAuthRules)

#include "tst_auth_rules.moc"
