/*
 * Drives the sign-in, sign-up and password-reset forms against a scripted HTTP server and checks
 * what they send, show and leave behind. The fixture builds the platform doubles, the server and
 * the registered service and controller anew around a test, so state does not leak from one to the
 * next. A test scripts its replies first, then fills a form, waits for its handler and compares
 * the recorded requests, the form's fields, the banners and the page list. The handler's result is
 * true when the server accepted and false when the form or the server refused.
 */
#include "TestMain.h"
#include "AwaitTask.h"
#include "FixedClock.h"
#include "PlatformDoubles.h"
#include "ScriptedHttpServer.h"
#include "SnackbarRecorder.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/utils/RestaurantNavigationService.h"
#include "restaurant/views/auth/RestaurantAuthForms.h"
#include "restaurant/views/auth/RestaurantAuthRules.h"

#include <QtTest/QTest>

using quenmora::DependencyContainer;
using quenmora::test::Json;
using quenmora::test::ScriptedHttpServer;

namespace {
// The tests depend on these values: "tok-9" is looked up in the secure store after sign-in, and
// "Asha" appears in the welcome banner. Change them together with those checks.
Json loginAccepted()
{
    return Json::parse(R"({"status": true, "message": "auth.success", "token": "tok-9",
        "user": {"id": 7, "name": "Asha", "email": "asha@spice.test", "roles": ["Admin"], "permissions": []},
        "restaurant": {"id": 1, "name": "Spice Hub"},
        "branch": {"id": 2, "name": "Andheri"},
        "branches": [{"id": 2, "name": "Andheri"}]})");
}
}  // namespace

// Qt Test calls init() before and cleanup() after a test function, and again for a data row, so
// the rows of invalidSignInSendsNothing() do not share a server or its request log.
class TestAuthForms : public QObject {
    Q_OBJECT
    std::unique_ptr<quenmora::test::PlatformDoubles> doubles;
    std::unique_ptr<ScriptedHttpServer> server;

private Q_SLOTS:
    void init()
    {
        // Empties the container first, so that the registrations below do not meet objects left
        // from elsewhere.
        DependencyContainer::reset();
        doubles = std::make_unique<quenmora::test::PlatformDoubles>();
        server = std::make_unique<ScriptedHttpServer>();
        // The server has to exist by now, because the service is given its origin as the address
        // to call.
        DependencyContainer::put(new RestaurantApiService(server->origin(), nullptr), true);
        DependencyContainer::put(new RestaurantController(nullptr));
        // The navigation service is reached through instance() and not through the container, so
        // its page list is put back to the login page by hand. refusedSignInKeepsTheFields()
        // relies on that starting point.
        RestaurantNavigationService::instance()->setFirstPage(RestaurantNavigationService::loginScreen);
    }
    // Empties the container while the server and the doubles its objects were set up against still
    // exist, then drops those two in the reverse of the order in init().
    void cleanup()
    {
        DependencyContainer::reset();
        server.reset();
        doubles.reset();
    }

    // A row holds the typed email and password and the message expected beside each field; an
    // empty message means the field is accepted. In "no dot" the password "pw" passes while the
    // email fails, so the two fields are judged separately.
    void invalidSignInSendsNothing_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("passwordError");
        QTest::newRow("empty") << QString() << QString() << QString("Please enter your email address")
                               << QString("Please enter your password");
        QTest::newRow("no dot") << QString("asha@spice") << QString("pw") << QString("Please enter a valid email address")
                                << QString();
        // Three spaces count as no password, although spaces around a real one are kept, as the
        // next test shows.
        QTest::newRow("password of spaces") << QString("asha@spice.test") << QString("   ") << QString()
                                            << QString("Please enter your password");
    }
    void invalidSignInSendsNothing()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, emailError);
        QFETCH(QString, passwordError);
        RestaurantLoginForm form(nullptr);
        form.setEmail(email);
        form.setPassword(password);
        QVERIFY(!quenmora::test::await(form.handleLogin()));
        QCOMPARE(form.emailError(), emailError);
        QCOMPARE(form.passwordError(), passwordError);
        // Looks at requests of any path, not just the login one, so a stray call elsewhere would
        // fail the row too.
        QVERIFY(server->requests().isEmpty());
        QVERIFY(!form.isLoading());
    }

    // Follows an accepted sign-in from the request body to the session, the page list and the
    // stored token. The form is not told to remember the user, so the stored token also shows that
    // the option starts ticked.
    void signInSendsTheTrimmedEmailAndOpensTheShell()
    {
        quenmora::test::SnackbarRecorder banners;
        server->on("POST", "/api/v1/auth/login").reply(200, loginAccepted());
        RestaurantLoginForm form(nullptr);
        form.setEmail(QStringLiteral("  asha@spice.test "));
        form.setPassword(QStringLiteral(" pass word "));
        // Leaves a tab other than the first selected, so that the 0 compared after sign-in can
        // only come from a reset.
        RestaurantController::to().session().setSelectedTabIndex(3);
        QVERIFY(quenmora::test::await(form.handleLogin()));
        const auto sent = server->requestsTo("POST", QStringLiteral("/api/v1/auth/login"));
        // QCOMPARE leaves the function when it fails, so first() below is not reached with an
        // empty list.
        QCOMPARE(sent.size(), 1);
        const Json body = sent.first().json();
        QCOMPARE(QString::fromStdString(body["email"].get<std::string>()), QStringLiteral("asha@spice.test"));
        // The password goes out exactly as typed, since its spaces may be part of it; only the
        // email is trimmed.
        QCOMPARE(QString::fromStdString(body["password"].get<std::string>()), QStringLiteral(" pass word "));
        QVERIFY(RestaurantController::to().session().isLoggedIn());
        QCOMPARE(RestaurantController::to().session().selectedTabIndex(), 0);
        QVERIFY(form.email().isEmpty());
        QVERIFY(form.password().isEmpty());
        QVERIFY(!form.isLoading());
        // Comparing the whole list shows that the shell replaced the login page and was not
        // stacked on top of it.
        QCOMPARE(RestaurantNavigationService::instance()->pages(), QStringList{RestaurantNavigationService::desktopShell});
        QVERIFY(banners.lines().contains(QStringLiteral("success: Welcome back, Asha! Logged in successfully.")));
        // "Remember Me" ticked: the session is kept for the next start.
        QCOMPARE(doubles->secureStore->values.value(QString::fromLatin1(RestaurantApiService::tokenKey)), QStringLiteral("tok-9"));
    }

    // Without "Remember Me" the user is signed in for this run, but neither the token nor the user
    // record reaches the stores.
    void rememberMeUntickedStoresNothing()
    {
        server->on("POST", "/api/v1/auth/login").reply(200, loginAccepted());
        RestaurantLoginForm form(nullptr);
        form.setEmail(QStringLiteral("asha@spice.test"));
        form.setPassword(QStringLiteral("secret"));
        form.setRememberMe(false);
        QVERIFY(quenmora::test::await(form.handleLogin()));
        QVERIFY(RestaurantController::to().session().isLoggedIn());
        // value() gives an empty string for a missing key, so this holds whether the token is
        // absent or blank; the user key below must be absent altogether.
        QVERIFY(doubles->secureStore->values.value(QString::fromLatin1(RestaurantApiService::tokenKey)).isEmpty());
        QVERIFY(!doubles->preferences->values.contains(QString::fromLatin1(RestaurantApiService::userKey)));
    }

    // A refusal leaves both fields as typed, so the user can correct them, and stays on the login
    // page.
    void refusedSignInKeepsTheFields()
    {
        quenmora::test::SnackbarRecorder banners;
        server->on("POST", "/api/v1/auth/login").reply(401, Json{{"status", false}, {"message", "auth.failed"}});
        RestaurantLoginForm form(nullptr);
        form.setEmail(QStringLiteral("asha@spice.test"));
        form.setPassword(QStringLiteral("wrong"));
        QVERIFY(!quenmora::test::await(form.handleLogin()));
        QCOMPARE(form.email(), QStringLiteral("asha@spice.test"));
        QCOMPARE(form.password(), QStringLiteral("wrong"));
        QVERIFY(!form.isLoading());
        // The server sent the key "auth.failed"; the banner must show a readable sentence in its
        // place.
        QCOMPARE(banners.last(), QStringLiteral("error: The provided credentials are incorrect."));
        QCOMPARE(RestaurantNavigationService::instance()->pages(), QStringList{RestaurantNavigationService::loginScreen});
    }

    // A sign-in refused for too many failed attempts: the form counts the server's wait down
    // for that e-mail and sends nothing for it meanwhile.
    void signInWaitIsCountedDown()
    {
        quenmora::test::SnackbarRecorder banners;
        // Holds the time at 10:00, so the wait read after the refusal is exactly 75 seconds
        // however slowly the test runs.
        quenmora::test::FixedClock clock(QDateTime(QDate(2025, 3, 1), QTime(10, 0)));
        const QString refusal = QStringLiteral("Too many failed sign-ins. Try again in 75 seconds.");
        server->on("POST", "/api/v1/auth/login")
            .reply(429, Json{{"status", false}, {"message", refusal.toStdString()},
                             {"errors", {{"email", {refusal.toStdString()}}}}})
            .header("Retry-After", "75");
        RestaurantLoginForm form(nullptr);
        form.setEmail(QStringLiteral("asha@spice.test"));
        form.setPassword(QStringLiteral("right-one"));
        QVERIFY(!quenmora::test::await(form.handleLogin()));
        QCOMPARE(banners.last(), QStringLiteral("error: ") + refusal);
        QCOMPARE(form.waitSeconds(), 75);
        // 75 seconds are one minute and 15 seconds, hence 1:15.
        QCOMPARE(form.waitText(), QStringLiteral("Too many failed sign-ins. Try again in 1:15."));

        // Meanwhile nothing goes for the e-mail, typed in any case.
        form.setEmail(QStringLiteral(" ASHA@spice.test"));
        // Trimmed and compared without regard to case, this is the address that is waiting, so the
        // handler stops early and the request count stays at 1.
        QVERIFY(!quenmora::test::await(form.handleLogin()));
        QCOMPARE(server->count("POST", "/api/v1/auth/login"), 1);
        // Another e-mail has no wait of its own.
        form.setEmail(QStringLiteral("ravi@spice.test"));
        // The wait belongs to the refused address, not to the form as a whole.
        QCOMPARE(form.waitSeconds(), 0);
        QCOMPARE(form.waitText(), QString());
        form.setEmail(QStringLiteral("asha@spice.test"));

        // The countdown follows the clock, and ends.
        clock.advanceSecs(66);
        // 75 - 66 leaves 9 seconds, shown with two digits as 0:09. QTRY_COMPARE keeps the event
        // loop running until the text matches, which gives the form time to notice the moved
        // clock.
        QTRY_COMPARE(form.waitText(), QStringLiteral("Too many failed sign-ins. Try again in 0:09."));
        clock.advanceSecs(9);
        // 66 + 9 makes the full 75 seconds, so the wait is over.
        QTRY_COMPARE(form.waitSeconds(), 0);
        QCOMPARE(form.waitText(), QString());
        server->on("POST", "/api/v1/auth/login").reply(200, loginAccepted());
        QVERIFY(quenmora::test::await(form.handleLogin()));
        // The refused attempt and this one make 2; the attempt during the wait is not among them.
        // The password typed at the start is still in the form, so it needs no refilling.
        QCOMPARE(server->count("POST", "/api/v1/auth/login"), 2);
    }

    void signUpWithoutTheTokenSendsNothing()
    {
        // Whether registration is possible depends on the build. With a token the handler would go
        // past the refusal tested here, so the test is skipped.
        if (RestaurantRegisterForm(nullptr).registrationAvailable())
            QSKIP("this build has an admin-creation token");
        quenmora::test::SnackbarRecorder banners;
        RestaurantRegisterForm form(nullptr);
        // These values are all valid, so the refusal below can only come from the missing token.
        form.setFields(QStringLiteral("Royal Spice"), QStringLiteral("Tavin"), QStringLiteral("t@royal.test"),
                       QStringLiteral("9876543210"), QStringLiteral("secret1"), QStringLiteral("secret1"));
        QVERIFY(!quenmora::test::await(form.handleRegister()));
        QVERIFY(server->requests().isEmpty());
        QCOMPARE(banners.last(), QStringLiteral("error: ") + RestaurantAuthRules::registrationUnavailableText);
        QVERIFY(!form.isLoading());
    }

    // Two fields are wrong at once, a phone number of five digits and a confirmation that differs
    // in its last character, and both must be reported by a single validate().
    void signUpValidation()
    {
        RestaurantRegisterForm form(nullptr);
        form.setFields(QStringLiteral("Royal Spice"), QStringLiteral("Tavin"), QStringLiteral("t@royal.test"),
                       QStringLiteral("98765"), QStringLiteral("secret1"), QStringLiteral("secret2"));
        QVERIFY(!form.validate());
        QCOMPARE(form.errors().value(QStringLiteral("phone")).toString(), QStringLiteral("Please enter valid 10-digit mobile number"));
        QCOMPARE(form.errors().value(QStringLiteral("confirmPassword")).toString(), QStringLiteral("Passwords do not match"));
        // A field that passes has no key in errors(), rather than a key with an empty message.
        QVERIFY(!form.errors().contains(QStringLiteral("email")));
    }

    void resetRequestTurnsTheFormIntoItsSentState()
    {
        // Sanctum's cookie-based flow fetches this cookie before posting, so it needs a reply of
        // its own.
        server->on("GET", "/sanctum/csrf-cookie").reply(204, Json::object());
        // The replies are used in order: the first request is refused with 422, the second
        // accepted with 200.
        server->on("POST", "/forgot-password")
            .reply(422, Json{{"message", "x"}, {"errors", {{"email", {"We can't find a user with that email address."}}}}})
            .reply(200, Json{{"message", "We have emailed your password reset link."}});
        RestaurantForgotPasswordForm form(nullptr);
        form.setEmail(QStringLiteral(" owner@spice.test "));
        QVERIFY(!quenmora::test::await(form.handleReset()));
        QVERIFY(!form.emailSent());
        // After the refusal the text is untouched, spaces included, so the second handleReset()
        // can run without refilling the form. Trimming shows in the sent body alone.
        QCOMPARE(form.email(), QStringLiteral(" owner@spice.test "));
        QVERIFY(quenmora::test::await(form.handleReset()));
        QVERIFY(form.emailSent());
        const Json body = server->requestsTo("POST", QStringLiteral("/forgot-password")).last().json();
        QCOMPARE(QString::fromStdString(body["email"].get<std::string>()), QStringLiteral("owner@spice.test"));
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in a source file and not
// in a header.
QUENMORA_GUI_TEST(TestAuthForms)

#include "tst_auth_forms.moc"
