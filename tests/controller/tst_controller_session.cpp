// The controller's start, session restore, sign-in, sign-out, sign-up, password reset, the
// dashboard load and module navigation, against the scripted server.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "ControllerFixture.h"
#include "ControllerTestUtil.h"
#include "LogCapture.h"
#include "SnackbarRecorder.h"

#include "restaurant/core/OffThread.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/RestaurantRazorpayService.h"
#include "restaurant/views/dashboard/RestaurantDashboardModel.h"
#include "restaurant/views/shell/RestaurantShellModel.h"
#include "restaurant/views/shell/RestaurantShellRules.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QSemaphore>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using quenmora::DependencyContainer;
using quenmora::test::await;
using quenmora::test::ControllerFixture;
using quenmora::test::LogCapture;
using quenmora::test::parse;
using quenmora::test::SnackbarRecorder;
using Json = quenmora::wire::Json;

namespace {

// Every scripted sign-in answer is put on this route. A test that calls login() has to script it
// first, except where the server is stopped on purpose.
const char *const loginPath = "/api/v1/auth/login";

// Builds a new value on each call, so a test can erase or replace fields in its own copy. Its
// token "tok-9" differs from the stored "tok-1", and its permissions hold "Show POS" where the
// permission load answers "Show Order", so a check can tell which source filled the session.
Json signInAnswer()
{
    return parse("{\"status\": true, \"message\": \"auth.success\", \"token\": \"tok-9\", \"token_type\": \"Bearer\","
                 " \"user\": {\"id\": 4, \"name\": \"Asha\", \"email\": \"asha@cafe.in\", \"phone_number\": \"9845012345\","
                 "  \"roles\": [\"Waiter\"], \"permissions\": [\"Show Menu\", \"Show POS\"]},"
                 " \"restaurant\": {\"id\": 1, \"name\": \"Cafe Blue\"},"
                 " \"branches\": [{\"id\": 1, \"name\": \"Indiranagar East\"}, {\"id\": 2, \"name\": \"MG Road\"}]}");
}

// Order ids count up from 11: dashboardWith(3) gives orders 11, 12 and 13, numbered "ORD-11" to
// "ORD-13". Tests pick different counts so that the size of the order list shows which dashboard
// answer was taken.
Json dashboardWith(int orders)
{
    // Starts as an explicit array because a default Json is null; with zero orders the field would
    // otherwise be sent as null and not as an empty list.
    Json list = Json::array();
    for (int i = 0; i < orders; ++i)
        list.push_back({{"id", 11 + i}, {"formatted_order_number", "ORD-" + std::to_string(11 + i)}, {"status", "kot"}});
    return {{"status", true}, {"today_orders_list", list}};
}

// Answers for the three loads a session start makes.
void scriptSessionLoads(quenmora::test::ScriptedHttpServer &server)
{
    // Two orders here, so a test that scripts dashboardWith(3) afterwards can tell the new answer
    // from the one taken at the session start.
    server.on("GET", "/api/v1/dashboard").reply(200, dashboardWith(2));
    // Branch 2 is marked as the current one, although it is listed second.
    // restoreWithoutActiveBranchNamesTheFirstListed relies on this to see the current branch
    // change from none to 2.
    server.on("GET", "/api/v1/branches")
        .reply(200, parse("{\"status\": true, \"branches\": [{\"id\": 1, \"name\": \"Indiranagar East\"},"
                          " {\"id\": 2, \"name\": \"MG Road\", \"is_current_active\": true}]}"));
    // The padded " Waiter " and the empty role are deliberate: the restore test expects exactly
    // one role, "Waiter", so names must be trimmed and blank ones dropped when the answer is
    // taken.
    server.on("GET", "/api/v1/user/permissions")
        .reply(200, parse("{\"status\": true, \"roles\": [\" Waiter \", \"\"], \"permissions\": [\"Show Menu\", \"Show Order\"]}"));
}

// Turns the server's recorded requests into "GET /api/v1/dashboard" style texts, in the order the
// server holds them, so that checks can look for method and path together.
QStringList paths(const quenmora::test::ScriptedHttpServer &server)
{
    QStringList out;
    for (const auto &r : server.requests())
        out.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path);
    return out;
}

}  // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data supplies rows, with init() before and cleanup() after. Most tests follow one order: script
// the routes, register the client, start the controller, act, then check the domains and the
// server's recorded requests. Routes come before the start because a restored session sends its
// loads at once. A few tests build a bare RestaurantController on the stack to check behaviour
// that needs no client.
class TestControllerSession : public QObject {
    Q_OBJECT

    std::unique_ptr<ControllerFixture> f;

    // A stored session as a sign-in leaves it.
    void storeSession(bool withUser = true, bool withActiveBranch = true)
    {
        // The token goes to the secure store, while the active branch is looked up in the
        // preferences by a later test. All of this must be stored before the controller starts,
        // since the restore reads it then.
        f->storeToken(QStringLiteral("tok-1"));
        if (withUser)
            f->storePart(RestaurantApiService::userKey,
                         parse("{\"id\": 4, \"name\": \"Asha\", \"email\": \"asha@cafe.in\", \"phone_number\": \"98450\","
                               " \"roles\": [\"Waiter\"], \"permissions\": [\"Show Menu\"]}"));
        f->storePart(RestaurantApiService::restaurantKey, parse("{\"id\": 1, \"name\": \"Cafe Blue\"}"));
        // Branch 2 is stored as active, not the first of the list, so a restored branch cannot be
        // confused with the fallback to the first one listed.
        if (withActiveBranch)
            f->storePart(RestaurantApiService::activeBranchKey, parse("{\"id\": 2, \"name\": \"MG Road\"}"));
        f->storePart(RestaurantApiService::branchesKey,
                     parse("[{\"id\": 1, \"name\": \"Indiranagar East\"}, {\"id\": 2, \"name\": \"MG Road\"}]"));
    }

    // Gives a test a controller with a finished sign-in: token "tok-9", branch 1 current, two
    // orders loaded and the permission answer taken. It reports failure with qFatal, because
    // QVERIFY returns without a value and so cannot be used in a function that returns a pointer.
    RestaurantController *signedIn()
    {
        f->server->on("POST", loginPath).reply(200, signInAnswer());
        scriptSessionLoads(*f->server);
        f->registerClient();
        RestaurantController *c = f->startController();
        const RestaurantLoginResponse r = await(c->session().login(QStringLiteral("asha@cafe.in"), QStringLiteral("pw")));
        if (!r.success)
            qFatal("sign-in failed");
        // Both conditions are needed. The loading flag is also false before the load begins, and
        // the request count reaches 1 before the answer has been read; only together do they show
        // that the load has run and ended. Otherwise a late permission answer could mix with what
        // the test does next.
        if (!QTest::qWaitFor([&] {
                return !c->admin().isUserPermissionsLoading()
                    && f->server->count("GET", "/api/v1/user/permissions") == 1;
            }))
            qFatal("the permission load did not end");
        return c;
    }

private Q_SLOTS:
    // A new fixture for each test and each data row, so no stored session, scripted route or
    // recorded request carries over to the next.
    void init() { f = std::make_unique<ControllerFixture>(); }
    void cleanup()
    {
        // Qt Test calls cleanup() after a failed check too, so the fixture is finished and then
        // destroyed whichever way the test ended.
        f->finish();
        f.reset();
    }

    // ---- Start and restore -----------------------------------------------------------------

    void restoreWithTokenAndUserStartsTheSession()
    {
        storeSession();
        scriptSessionLoads(*f->server);
        f->registerClient();
        RestaurantController *c = f->startController();

        // Copied before the registration returns.
        QVERIFY(c->session().isLoggedIn());
        QCOMPARE(c->session().userName(), QStringLiteral("Asha"));
        QCOMPARE(c->session().userEmail(), QStringLiteral("asha@cafe.in"));
        QCOMPARE(c->session().userPhone(), QStringLiteral("98450"));
        QCOMPARE(c->session().restaurantName(), QStringLiteral("Cafe Blue"));
        QCOMPARE(c->session().authToken(), QStringLiteral("tok-1"));
        QCOMPARE(c->session().currentBranch()->id, qint64(2));
        QCOMPARE(c->session().currentBranchName(), QStringLiteral("MG Road"));
        QCOMPARE(
            c->session().branchNames(), (QStringList {QStringLiteral("Indiranagar East"), QStringLiteral("MG Road")}));
        QCOMPARE(c->admin().userRoles(), QStringList {QStringLiteral("Waiter")});
        // At this point only the stored "Show Menu" is known. The server's list, which adds "Show
        // Order", is checked further down once the permission load has ended, so this check has to
        // come before the first wait.
        QCOMPARE(c->admin().userPermissions(), QStringList {QStringLiteral("Show Menu")});

        // The dashboard, branch and permission loads, each with the bearer token.
        QTRY_COMPARE(f->server->requests().size(), 3);
        // Three recorded requests only prove that the loads were sent. Waiting for the flag makes
        // sure that the permission answer has been taken before roles and permissions are
        // compared.
        QTRY_VERIFY(!c->admin().isUserPermissionsLoading());
        // Each path is looked up on its own, so the test demands no particular order among the
        // three loads.
        const QStringList sent = paths(*f->server);
        QVERIFY(sent.contains(QStringLiteral("GET /api/v1/dashboard")));
        QVERIFY(sent.contains(QStringLiteral("GET /api/v1/branches")));
        QVERIFY(sent.contains(QStringLiteral("GET /api/v1/user/permissions")));
        for (const auto &r : f->server->requests())
            QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok-1"));
        QTRY_COMPARE(c->orders().orders().size(), 2);
        QVERIFY(c->session().dashboardData());
        QCOMPARE(
            c->admin().userPermissions(), (QStringList {QStringLiteral("Show Menu"), QStringLiteral("Show Order")}));
        // The answer's roles were " Waiter " and an empty text; what remains is the single trimmed
        // name.
        QCOMPARE(c->admin().userRoles(), QStringList {QStringLiteral("Waiter")});
        QVERIFY(c->admin().hasUserPermission(QStringLiteral("Show Order")));
        QVERIFY(!c->session().isDashboardLoading());
    }

    // A null and an empty token are different rows: QString() means that no token is stored at
    // all, QString("") that an empty one is. Both must be treated as signed out, even with a user
    // stored beside them.
    void noSessionWithoutTokenOrUser_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("withUser");
        QTest::newRow("token without user") << QString("tok-1") << false;
        QTest::newRow("user without token") << QString() << true;
        QTest::newRow("empty token") << QString("") << true;
    }
    void noSessionWithoutTokenOrUser()
    {
        QFETCH(QString, token);
        QFETCH(bool, withUser);
        // This also stores "tok-1" in every row; the branch below then removes it or overwrites it
        // with the row's token.
        storeSession(withUser);
        // isNull() is true for QString() but false for QString(""), which is what separates the
        // row without a token from the row with an empty one. isEmpty() would merge the two.
        if (token.isNull())
            f->doubles->secureStore->values.clear();
        else
            f->storeToken(token);
        f->registerClient();
        RestaurantController *c = f->startController();
        // Gives a request sent by mistake the chance to reach the server. Without this wait, the
        // final check that no request was recorded could pass merely because it ran too early.
        QVERIFY(quenmora::test::requestsEnded());
        QVERIFY(!c->session().isLoggedIn());
        QVERIFY(c->session().userName().isEmpty());
        // The stored "Cafe Blue" and its two branches are not shown without a session: the name is
        // the sample one and the branches are the three defaults, with branch 1 current.
        QCOMPARE(c->session().restaurantName(), SessionDomain::sampleRestaurantName());
        QCOMPARE(c->session().currentBranch()->id, qint64(1));
        QCOMPARE(c->session().currentBranchName(), SessionDomain::defaultBranches().first().name);
        QCOMPARE(c->session().branches().size(), 3);
        QVERIFY(f->server->requests().isEmpty());
    }

    void restoreWithoutActiveBranchNamesTheFirstListed()
    {
        // The second argument leaves out the active branch, so the restore knows the list of
        // branches but not which one is current.
        storeSession(true, false);
        scriptSessionLoads(*f->server);
        f->registerClient();
        RestaurantController *c = f->startController();
        QVERIFY(c->session().isLoggedIn());
        // The name and the branch deliberately disagree for now: currentBranch() is empty, while
        // currentBranchName() falls back to the first listed branch. Code that needs an id must
        // not infer one from the name.
        QVERIFY(!c->session().currentBranch());
        QCOMPARE(c->session().currentBranchName(), QStringLiteral("Indiranagar East"));
        // The branch load then makes the server's current branch current and stores it.
        QTRY_VERIFY(c->session().currentBranch() && c->session().currentBranch()->id == 2);
        QTRY_VERIFY(f->doubles->preferences->values.value(QString::fromLatin1(RestaurantApiService::activeBranchKey))
                        .contains(QStringLiteral("MG Road")));
    }

    void startRegistersTheClientWhenMissing()
    {
        // No client registered: the controller's start creates, restores and registers one.
        RestaurantController *c = f->startController();
        // Polled because the registration may come after startController() has returned. The
        // fixture has stored no token in this test, so the restored client leaves the controller
        // signed out.
        QTRY_VERIFY(DependencyContainer::isRegistered<RestaurantApiService>());
        QVERIFY(DependencyContainer::isPermanent<RestaurantApiService>());
        QVERIFY(!c->session().isLoggedIn());
    }

    // ---- Sign-in -----------------------------------------------------------------------------

    void signInFillsTheSessionAndWelcomes()
    {
        f->server->on("POST", loginPath).reply(200, signInAnswer());
        scriptSessionLoads(*f->server);
        f->registerClient();
        RestaurantController *c = f->startController();
        SnackbarRecorder banners;
        QStringList sentAtBanner;
        // Replaces the recorder's own listener with one that still feeds the recorder, so
        // banners.lines() keeps working, and that also notes which requests had reached the server
        // when the banner appeared. It has to be set after the recorder is made.
        RestaurantSnackbar::setListener([&](const RestaurantSnackbar::Request &r) {
            banners.requests.append(r);
            // The snapshot is taken inside the callback because a look at the server after the
            // await could not show whether the dashboard was requested before or after the
            // welcome.
            sentAtBanner = paths(*f->server);
        });
        // Collects the flag's value at each change signal. The expected {true, false} means that
        // it was raised once and lowered once, with no repeated or missing signal.
        QList<bool> busy;
        connect(&c->session(), &SessionDomain::isAuthLoadingChanged, this,
            [&] { busy.append(c->session().isAuthLoading()); });

        const RestaurantLoginResponse r = await(c->session().login(QStringLiteral("asha@cafe.in"), QStringLiteral("pw")));
        QVERIFY(r.success);
        QCOMPARE(banners.lines(), QStringList{QStringLiteral("success: Welcome back, Asha! Logged in successfully.")});
        // The dashboard was awaited before the welcome; the permission load was started.
        QVERIFY(sentAtBanner.contains(QStringLiteral("GET /api/v1/dashboard")));
        QCOMPARE(busy, (QList<bool>{true, false}));
        QVERIFY(c->session().isLoggedIn());
        QCOMPARE(c->session().authToken(), QStringLiteral("tok-9"));
        QCOMPARE(c->session().userName(), QStringLiteral("Asha"));
        QCOMPARE(c->session().userPhone(), QStringLiteral("9845012345"));
        QCOMPARE(c->session().restaurantName(), QStringLiteral("Cafe Blue"));
        // No "branch" in the answer: the first listed branch is current.
        QCOMPARE(c->session().currentBranch()->id, qint64(1));
        QCOMPARE(c->session().currentBranchName(), QStringLiteral("Indiranagar East"));
        QCOMPARE(c->session().branches().size(), 2);
        // Compared without polling: login() finishes only after the dashboard's two orders have
        // been taken. The permission load is not awaited by login(), hence the polling in the
        // checks that follow.
        QCOMPARE(c->orders().orders().size(), 2);
        QTRY_COMPARE(f->server->count("GET", "/api/v1/user/permissions"), 1);
        QTRY_COMPARE(
            c->admin().userPermissions(), (QStringList {QStringLiteral("Show Menu"), QStringLiteral("Show Order")}));
        QCOMPARE(f->server->requestsTo("GET", "/api/v1/user/permissions").first().header("Authorization"),
                 QByteArray("Bearer tok-9"));
        // The listener refers to banners and sentAtBanner, which are local to this test, so it is
        // removed before they go out of scope.
        RestaurantSnackbar::setListener(nullptr);
    }

    void signInKeepsTextsTheAnswerLacks()
    {
        // The phone number and the restaurant are missing altogether and the branch list is
        // present but empty, which covers both ways in which an answer can lack something. The
        // sign-in itself must still succeed.
        Json answer = signInAnswer();
        answer["user"].erase("phone_number");
        answer["branches"] = Json::array();
        answer.erase("restaurant");
        f->server->on("POST", loginPath).reply(200, answer);
        scriptSessionLoads(*f->server);
        f->registerClient();
        RestaurantController *c = f->startController();
        // A phone text set before the sign-in. As the answer carries none, "111" has to survive; a
        // missing field must not be taken as an order to blank the text.
        c->session().setUserPhone(QStringLiteral("111"));
        await(c->session().login(QStringLiteral("asha@cafe.in"), QStringLiteral("pw")));
        QVERIFY(c->session().isLoggedIn());
        QCOMPARE(c->session().userPhone(), QStringLiteral("111"));
        QCOMPARE(c->session().restaurantName(), SessionDomain::sampleRestaurantName());
        QCOMPARE(c->session().currentBranchName(), SessionDomain::defaultBranches().first().name);
        // The names shown come from the three default branches while the real list stays empty, so
        // branchNames() and branches() can differ in size.
        QCOMPARE(c->session().branchNames().size(), 3);
        QVERIFY(c->session().branches().isEmpty());
        QVERIFY(!c->session().currentBranch());
    }

    // Two answers that look successful but must not start a session: a complete body with code
    // 201, and a 200 whose body has no token. Login demands both the exact code 200 and a token.
    void signInThatTookNoSessionOverFails_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("withToken");
        QTest::newRow("201") << 201 << true;
        QTest::newRow("no token") << 200 << false;
    }
    void signInThatTookNoSessionOverFails()
    {
        QFETCH(int, code);
        QFETCH(bool, withToken);
        Json answer = signInAnswer();
        if (!withToken)
            answer.erase("token");
        f->server->on("POST", loginPath).reply(code, answer);
        f->registerClient();
        RestaurantController *c = f->startController();
        SnackbarRecorder banners;
        const RestaurantLoginResponse r = await(c->session().login(QStringLiteral("asha@cafe.in"), QStringLiteral("pw")));
        QVERIFY(!r.success);
        QCOMPARE(banners.lines(), QStringList{QStringLiteral("error: Login failed.")});
        QVERIFY(!c->session().isLoggedIn());
        QVERIFY(c->session().userName().isEmpty());
        // Just the sign-in request itself. Had the session been started, its dashboard, branch and
        // permission loads would have been sent as well.
        QCOMPARE(f->server->requests().size(), 1);
        QVERIFY(!c->session().isAuthLoading());
    }

    void refusedSignInShowsTheMessage_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("banner");
        // The message "auth.failed" is a key and not a text for users; the banner shows the
        // readable sentence that belongs to it.
        QTest::newRow("credentials") << 401 << QString("{\"status\": false, \"message\": \"auth.failed\"}")
                                     << QString("error: The provided credentials are incorrect.");
        QTest::newRow("no message") << 422 << QString("{\"status\": false}") << QString("error: Login failed.");
        // Status and token are fine here, yet without a user the sign-in counts as failed and the
        // general text is shown.
        QTest::newRow("success without user") << 200 << QString("{\"status\": true, \"token\": \"t\"}")
                                              << QString("error: Login failed.");
    }
    void refusedSignInShowsTheMessage()
    {
        QFETCH(int, code);
        QFETCH(QString, answer);
        QFETCH(QString, banner);
        f->server->on("POST", loginPath).reply(code, Json::parse(answer.toStdString()));
        f->registerClient();
        RestaurantController *c = f->startController();
        SnackbarRecorder banners;
        await(c->session().login(QStringLiteral("asha@cafe.in"), QStringLiteral("bad")));
        QCOMPARE(banners.lines(), QStringList{banner});
        QVERIFY(!c->session().isLoggedIn());
    }

    void signInWithTheServerDown()
    {
        f->registerClient();
        RestaurantController *c = f->startController();
        // The server is stopped only after the start, so the sign-in is the first call to meet a
        // closed port. The client was registered while the server was still running.
        f->server->stop();
        SnackbarRecorder banners;
        const RestaurantLoginResponse r = await(c->session().login(QStringLiteral("asha@cafe.in"), QStringLiteral("pw")));
        QVERIFY(!r.success);
        QCOMPARE(banners.lines().size(), 1);
        // Only the beginning is compared, because the detail after the opening bracket is not
        // fixed by this test.
        QVERIFY(banners.last().startsWith(QStringLiteral("error: Network error: Please check your internet connection (")));
    }

    // ---- Sign-out ----------------------------------------------------------------------------

    void signOutLeavesNothingOfThePreviousUser()
    {
        RestaurantController *c = signedIn();
        f->server->on("POST", "/api/v1/auth/logout").reply(200, Json{{"status", true}});
        // What a shift leaves behind.
        RestaurantMenuItem dish;
        // Default-made objects are enough here, since the checks only ask whether the lists are
        // empty. The plain values are chosen to differ from what a sign-out restores, for example
        // 6 guests against 3, a fee of 40 against 0 and delivery against dine-in; an equal value
        // would prove nothing.
        c->catalogue().menuItems().replace({dish});
        c->cart().cartItems().replace({RestaurantCartItem(dish, 2)});
        c->cart().setDraftOrderId(77);
        c->cart().setEditingOrder(RestaurantOrder());
        c->cart().editingOrderOriginalItems().replace({RestaurantCartItem(dish, 1)});
        c->cart().setSelectedTable(RestaurantTable());
        c->cart().setSelectedCustomer(RestaurantCustomer());
        c->cart().setCustomerName(QStringLiteral("Ravi"));
        c->cart().setCustomerPhone(QStringLiteral("98860"));
        c->cart().setOrderNote(QStringLiteral("No onion"));
        c->cart().setDeliveryFee(40);
        c->cart().setPaxCount(6);
        c->cart().assignOrderType(OrderType::delivery);
        c->session().updateProfileImage(QStringLiteral("/tmp/me.png"));
        c->people().customers().replace({RestaurantCustomer()});
        c->people().staffMembers().replace({RestaurantStaff()});
        c->money().expenses().replace({RestaurantExpense()});
        c->reports().itemReportItems().replace({Json {{"name", "Tea"}}});
        c->reports().setSalesReport(Json{{"total", 10}});
        c->admin().roles().replace(AdminDomain::defaultRoles());
        c->orders().orderOverrides()->insert(QStringLiteral("57"), RestaurantOrder());
        c->orders().setClosedOrders(quenmora::controller::ClosedOrders({QStringLiteral("57")}));
        c->admin().setWhatsAppStatus(QStringLiteral("connected"));
        // Moves to tab 4 with sub-view 12 open, so the return to tab 0 can be seen. Opening 12
        // also starts the customer load, and the customer list must nevertheless be empty once the
        // sign-out is done.
        c->session().openMenuSubView(12);

        // Made after signedIn(), so the welcome banner of the sign-in is not among the recorded
        // lines and the single expected line belongs to the sign-out.
        SnackbarRecorder banners;
        await(c->session().logout());

        QCOMPARE(banners.lines(), QStringList{QStringLiteral("info: Logged out successfully.")});
        // The request still carries the bearer token, so the sign-out must call the server before
        // it clears the token. In the reverse order the server would not learn which session to
        // end.
        const auto out = f->server->requestsTo("POST", "/api/v1/auth/logout");
        QCOMPARE(out.size(), 1);
        QCOMPARE(out.first().header("Authorization"), QByteArray("Bearer tok-9"));
        QVERIFY(!f->api->isAuthenticated());
        QVERIFY(!f->doubles->secureStore->values.contains(QString::fromLatin1(RestaurantApiService::tokenKey)));

        QVERIFY(!c->session().isLoggedIn());
        // These optional values must be empty, not filled with default-made objects; the texts
        // checked further down are the ones that fall back to samples.
        QVERIFY(!c->session().authUser());
        QVERIFY(!c->session().restaurant());
        QVERIFY(!c->session().currentBranch());
        QVERIFY(c->session().branches().isEmpty());
        QVERIFY(!c->session().dashboardData());
        QVERIFY(c->session().authToken().isEmpty());
        QVERIFY(c->admin().userPermissions().isEmpty());
        QVERIFY(c->admin().userRoles().isEmpty());
        QVERIFY(!c->admin().hasUserPermission(QStringLiteral("Show Menu")));
        QVERIFY(c->admin().roles().isEmpty());
        QVERIFY(c->orders().orders().isEmpty());
        QCOMPARE(c->admin().whatsAppStatus(), QStringLiteral("unknown"));
        // The order being built.
        QVERIFY(c->cart().cartItems().isEmpty());
        QVERIFY(!c->cart().draftOrderId());
        QVERIFY(!c->cart().editingOrder());
        QVERIFY(c->cart().editingOrderOriginalItems().isEmpty());
        QVERIFY(!c->cart().selectedTable());
        QVERIFY(!c->cart().selectedCustomer());
        // The cart returns to the defaults of a new order and not to blanks: a walk-in guest,
        // three people, dine-in and no fee.
        QCOMPARE(c->cart().customerName(), QStringLiteral("Walk-in Guest"));
        QVERIFY(c->cart().customerPhone().isEmpty());
        QVERIFY(c->cart().orderNote().isEmpty());
        QCOMPARE(c->cart().deliveryFee(), 0.0);
        QCOMPARE(c->cart().paxCount(), 3);
        QCOMPARE(c->cart().orderType(), OrderType::dineIn);
        // The user's and restaurant's texts and picture.
        QVERIFY(c->session().userName().isEmpty());
        QVERIFY(c->session().userEmail().isEmpty());
        QVERIFY(c->session().userPhone().isEmpty());
        QCOMPARE(c->session().restaurantName(), SessionDomain::sampleRestaurantName());
        QVERIFY(!c->session().profileImagePath());
        QCOMPARE(c->session().currentBranchName(), SessionDomain::defaultBranches().first().name);
        // Every server list, the local order state.
        QVERIFY(c->catalogue().menuItems().isEmpty());
        QVERIFY(c->people().customers().isEmpty());
        QVERIFY(c->people().staffMembers().isEmpty());
        QVERIFY(c->money().expenses().isEmpty());
        QVERIFY(c->reports().itemReportItems().isEmpty());
        QVERIFY(c->reports().salesReport().empty());
        QVERIFY(c->orders().orderOverrides()->isEmpty());
        QVERIFY(c->orders().closedOrderKeys().isEmpty());
        // Back on the dashboard tab (the shell shows the sign-in form).
        QCOMPARE(c->session().selectedTabIndex(), 0);
        QVERIFY(!c->session().activeSubViewId());
    }

    void signOutWithoutAClientStillClears()
    {
        // This controller is neither started nor registered, and no client exists. The signed-in
        // state is set by hand to show that clearing the session does not depend on reaching a
        // server.
        RestaurantController c;
        c.session().setIsLoggedIn(true);
        c.session().setUserName(QStringLiteral("Asha"));
        SnackbarRecorder banners;
        await(c.session().logout());
        QVERIFY(!c.session().isLoggedIn());
        QVERIFY(c.session().userName().isEmpty());
        QCOMPARE(banners.lines(), QStringList{QStringLiteral("info: Logged out successfully.")});
        // The sign-out must make do without a client and must not register one on the way.
        QVERIFY(!DependencyContainer::isRegistered<RestaurantApiService>());
    }

    void answerArrivingAfterSignOutIsDropped()
    {
        RestaurantController *c = signedIn();
        f->server->on("POST", "/api/v1/auth/logout").reply(200, Json{{"status", true}});
        // Takes the place of the permission answer scripted by signedIn(). The delay holds the
        // answer back while the sign-out, scripted without one, goes ahead. The role "Owner"
        // appears in no other answer, so finding it afterwards would show that the late answer was
        // applied.
        f->server->on("GET", "/api/v1/user/permissions")
            .reply(200, parse("{\"status\": true, \"roles\": [\"Owner\"], \"permissions\": []}"))
            .delay(150);
        // Started without being awaited, so that the request is under way when the sign-out
        // begins. Awaiting it here would let the answer arrive too early for the test.
        DomainBase::startDetached(c->admin().fetchUserPermissionsApi(), "fetchUserPermissionsApi");
        await(c->session().logout());
        // The load has to end before the checks; until then empty roles would only mean that the
        // answer had not arrived yet. The flag must also fall when the answer is dropped.
        QTRY_VERIFY_WITH_TIMEOUT(!c->admin().isUserPermissionsLoading(), 3000);
        QVERIFY(c->admin().userRoles().isEmpty());
        QVERIFY(!c->admin().hasUserPermission(QStringLiteral("Show Reports")));
    }

    // ---- Sign-up and password reset ------------------------------------------------------------

    void signUpThenSignsIn()
    {
        // The sign-up accepts 201, unlike the sign-in, which takes that code as a failure.
        f->server->on("POST", "/api/master-superadmin/create-admin").reply(201, Json{{"message", "Admin ready"}});
        f->server->on("POST", loginPath).reply(200, signInAnswer());
        scriptSessionLoads(*f->server);
        // The token for creating admins is set on the registered client before the sign-up is
        // called.
        f->registerClient()->setAdminCreationToken(QStringLiteral("secret-x"));
        RestaurantController *c = f->startController();
        SnackbarRecorder banners;
        const Json answer = await(c->session().registerRestaurantAdmin(QStringLiteral("asha@cafe.in"), QStringLiteral("Asha"),
                                                             QStringLiteral("pw"), QStringLiteral("98450"),
                                                             QStringLiteral("Cafe Blue")));
        // The scripted answer has no "status" field, so the true value found here was added on the
        // way back, on the strength of the 201.
        QCOMPARE(answer.value("status", false), true);
        QCOMPARE(banners.lines(), (QStringList{QStringLiteral("success: Admin ready"),
                                               QStringLiteral("success: Welcome back, Asha! Logged in successfully.")}));
        QVERIFY(c->session().isLoggedIn());
        QVERIFY(!c->session().isAuthLoading());
    }

    // One table serves both calls, with signUp choosing which is made. The rows cover where the
    // banner text comes from: the answer's message, a fixed text when a successful reset brings
    // none, and the first entry under "errors" when a refusal has no message.
    void signUpAndResetBanners_data()
    {
        QTest::addColumn<bool>("signUp");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("banner");
        QTest::newRow("sign-up refused") << true << 422 << QString("{\"message\": \"Email taken\"}")
                                         << QString("error: Email taken");
        QTest::newRow("reset sent") << false << 200 << QString("{\"message\": \"Check your inbox\"}")
                                    << QString("success: Check your inbox");
        QTest::newRow("reset sent, no message") << false << 200 << QString("{}")
                                                << QString("success: We have emailed your password reset link.");
        QTest::newRow("reset refused") << false << 422
                                       << QString("{\"errors\": {\"email\": [\"We can't find a user with that email.\"]}}")
                                       << QString("error: We can't find a user with that email.");
    }
    void signUpAndResetBanners()
    {
        QFETCH(bool, signUp);
        QFETCH(int, code);
        QFETCH(QString, answer);
        QFETCH(QString, banner);
        const Json body = Json::parse(answer.toStdString());
        f->server->on("POST", "/api/master-superadmin/create-admin").reply(code, body);
        // Answers 204 in every row, whatever the row's code is, so that a refused reset gets its
        // 422 from the reset route itself and not from the cookie request.
        f->server->on("GET", "/sanctum/csrf-cookie").reply(204, Json::object());
        f->server->on("POST", "/forgot-password").reply(code, body);
        f->registerClient()->setAdminCreationToken(QStringLiteral("secret-x"));
        RestaurantController *c = f->startController();
        SnackbarRecorder banners;
        if (signUp)
            await(c->session().registerRestaurantAdmin(QStringLiteral("a@b.in"), QStringLiteral("A"), QStringLiteral("pw"),
                                             QStringLiteral("1"), QStringLiteral("R")));
        else
            await(c->session().sendPasswordResetLink(QStringLiteral("a@b.in")));
        QCOMPARE(banners.lines(), QStringList{banner});
        QVERIFY(!c->session().isLoggedIn());
        QVERIFY(!c->session().isAuthLoading());
    }

    // ---- Dashboard ---------------------------------------------------------------------------------

    void dashboardReplacesTodaysOrders()
    {
        // No sign-in is made in this test: fetchDashboardData() is called directly on a started
        // controller, so the three orders can only come from this answer.
        f->server->on("GET", "/api/v1/dashboard").reply(200, dashboardWith(3));
        f->registerClient();
        RestaurantController *c = f->startController();
        QList<bool> busy;
        connect(&c->session(), &SessionDomain::isDashboardLoadingChanged, this,
            [&] { busy.append(c->session().isDashboardLoading()); });
        await(c->session().fetchDashboardData(true));
        QCOMPARE(c->orders().orders().size(), 3);
        QCOMPARE(c->orders().orders().first().id, QStringLiteral("11"));
        QVERIFY(c->session().dashboardData());
        QCOMPARE(busy, (QList<bool>{true, false}));
        // A dashboard that brings orders makes the separate order list unnecessary.
        // dashboardFallsBackToTheOrderList covers the cases in which it is requested.
        QCOMPARE(f->server->count("GET", "/api/v1/orders"), 0);
    }

    // The answer is read, and its orders made into order records, on the worker thread while the
    // window's thread runs on; a sign-out during either step leaves nothing of the answer, and an
    // answer read after the dashboard closed is there when it opens again.
    void dashboardIsReadOnTheWorker_data()
    {
        QTest::addColumn<int>("signOutAt");  // 0: never; 1: while it is read; 2: while its orders are made
        QTest::addColumn<bool>("closedWhileRead");
        QTest::newRow("taken") << 0 << false;
        QTest::newRow("dashboard closed while read") << 0 << true;
        QTest::newRow("signed out while read") << 1 << false;
        QTest::newRow("signed out while its orders are made") << 2 << false;
    }
    // The test parks the worker with blocking jobs to stop the load at two points. Queue order
    // does the work: first the read gate, then the reading of the answer, then the second gate,
    // then the making of the records. Before each gate opens, the old two orders must still be in
    // place, or none after a sign-out, since neither step may publish early.
    void dashboardIsReadOnTheWorker()
    {
        QFETCH(int, signOutAt);
        QFETCH(bool, closedWhileRead);
        RestaurantController *c = signedIn();
        auto screen = std::make_unique<RestaurantDashboardModel>(*c);
        f->server->on("POST", "/api/v1/auth/logout").reply(200, Json{{"status", true}});
        // Three orders against the two already loaded by signedIn(), so the size alone tells the
        // old state from the new one.
        f->server->on("GET", "/api/v1/dashboard").reply(200, dashboardWith(3));
        // The worker stops at each gate until the test opens it.
        QSemaphore readGate, madeGate, atMadeGate;
        // A failed check returns early and would leave the worker blocked on a gate for good. The
        // guard opens both gates and then waits for a last job, so that no job still uses the
        // local semaphores when they are destroyed. It is declared after them and therefore runs
        // before their destruction. Releasing a gate a second time only raises its count.
        const auto open = qScopeGuard([&] {
            readGate.release();
            madeGate.release();
            await(quenmora::work::offUiThread([] { return true; }));  // the gates' jobs are done
        });
        // Posted before the load starts, so that the worker is already occupied when the answer
        // arrives and the reading has to queue behind this job.
        quenmora::work::post([&readGate] { readGate.acquire(); });
        auto load = c->session().fetchDashboardData(true);
        QVERIFY(quenmora::test::answersIn());  // the answer is in, waiting behind the gate to be read
        QCOMPARE(c->orders().orders().size(), 2);
        QCOMPARE(c->session().dashboardData()->todayOrdersList.size(), 2);
        QVERIFY(c->session().isDashboardLoading());
        // Awaited while the worker is still held, so the sign-out has to complete without any help
        // from the worker.
        if (signOutAt == 1)
            await(c->session().logout());
        if (closedWhileRead)
            screen.reset();
        // Queued behind the reading but ahead of the making of records, which is not posted until
        // the read result has been handed back to this thread. It first reports that it has been
        // reached, then holds the worker.
        quenmora::work::post([&] {
            atMadeGate.release();
            madeGate.acquire();
        });
        readGate.release();
        // Blocks this thread without running its event loop, so the read result stays a pending
        // event here. Once this returns, the worker has finished the reading and stands at the
        // second gate.
        atMadeGate.acquire();                  // read,
        QCoreApplication::sendPostedEvents();  // and handed over to be made into records behind the second gate
        // Signed out while reading gives 0, because the sign-out emptied the list. Every other row
        // still shows the old 2, as the records of the new answer are not made yet.
        QCOMPARE(c->orders().orders().size(), signOutAt == 1 ? 0 : 2);
        if (signOutAt == 2)
            await(c->session().logout());
        madeGate.release();
        // The load has to run to its end in every row; after a sign-out it finishes too, but
        // leaves nothing behind.
        await(std::move(load));

        QVERIFY(!c->session().isDashboardLoading());
        if (signOutAt == 0) {
            QCOMPARE(c->orders().orders().size(), 3);
            QCOMPARE(c->orders().orders().at(2).id, QStringLiteral("13"));
            QCOMPARE(c->session().dashboardData()->todayOrdersList.size(), 3);
            // For the row that closed the dashboard, a new model is made now. Its rows are
            // compared at once, without waiting, so they must come from what the controller
            // already holds.
            if (!screen)
                screen = std::make_unique<RestaurantDashboardModel>(*c);
            QCOMPARE(screen->rowCount(), 3);
            // Row 2 is the third order, with id 11 + 2 = 13.
            QCOMPARE(screen->rowData(2).value("orderId").toString(), QStringLiteral("13"));
        } else {
            QVERIFY(!c->session().isLoggedIn());
            QVERIFY(c->orders().orders().isEmpty());
            QVERIFY(!c->session().dashboardData());
        }
    }

    // In all three rows the order list is requested instead. Only the first is a valid dashboard,
    // one that merely has no orders today, so its data is kept. A status of false with code 200,
    // or a 500 whose body claims true, leaves the dashboard data empty.
    void dashboardFallsBackToTheOrderList_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("replacesDashboard");
        QTest::newRow("no orders today") << 200 << QString("{\"status\": true, \"today_orders_list\": []}") << true;
        QTest::newRow("refused") << 200 << QString("{\"status\": false}") << false;
        QTest::newRow("server error") << 500 << QString("{\"status\": true}") << false;
    }
    void dashboardFallsBackToTheOrderList()
    {
        QFETCH(int, code);
        QFETCH(QString, answer);
        QFETCH(bool, replacesDashboard);
        f->server->on("GET", "/api/v1/dashboard").reply(code, Json::parse(answer.toStdString()));
        f->server->on("GET", "/api/v1/orders")
            .reply(200, parse("{\"status\": true, \"orders\": [{\"id\": 5, \"order_number\": \"ORD-5\"}]}"));
        f->registerClient();
        RestaurantController *c = f->startController();
        // The await covers the fallback as well, which is why the request count and the orders are
        // compared straight away.
        await(c->session().fetchDashboardData());
        QCOMPARE(f->server->count("GET", "/api/v1/orders"), 1);
        QCOMPARE(c->orders().orders().size(), 1);
        QCOMPARE(c->orders().orders().first().id, QStringLiteral("5"));
        QCOMPARE(bool(c->session().dashboardData()), replacesDashboard);
    }

    // ---- Navigation ----------------------------------------------------------------------------------

    void navigationSetsTabAndSubView()
    {
        RestaurantController c;
        // Sub-view 21 starts no load, so this controller can open it without a client.
        c.session().openMenuSubView(21);
        QCOMPARE(c.session().selectedTabIndex(), 4);
        QCOMPARE(c.session().activeSubViewId(), std::optional<int>(21));
        // Closing a sub-view stays on tab 4, where it was opened. Closing again with none open
        // changes nothing, and only resetToDashboard() goes back to tab 0.
        c.session().closeMenuSubView();
        QCOMPARE(c.session().selectedTabIndex(), 4);
        QVERIFY(!c.session().activeSubViewId());
        c.session().closeMenuSubView();
        QCOMPARE(c.session().selectedTabIndex(), 4);
        c.session().openMenuSubView(7);
        c.session().resetToDashboard();
        QCOMPARE(c.session().selectedTabIndex(), 0);
        QVERIFY(!c.session().activeSubViewId());
    }

    // An empty list is a demand in itself: for those ids the opening must send no request
    // whatever. A filled list names the loads that must be sent, in this order.
    void subViewsStartTheirLoads_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("11 waiter calls") << 11 << QStringList{QStringLiteral("/api/v1/waiter-requests")};
        QTest::newRow("12 customers") << 12 << QStringList{QStringLiteral("/api/v1/customers")};
        QTest::newRow("13 staff: the screen loads") << 13 << QStringList();
        QTest::newRow("14 couriers, then their dialling codes")
            << 14
            << QStringList{QStringLiteral("/api/v1/delivery-executives"),
                           QStringLiteral("/api/v1/delivery-executives/phone-codes")};
        QTest::newRow("22 expense categories") << 22 << QStringList{QStringLiteral("/api/v1/expense-categories")};
        // These screens load what they show themselves: the opening sends nothing more.
        QTest::newRow("15 expenses: the screen loads") << 15 << QStringList();
        QTest::newRow("18 settings: the screen loads") << 18 << QStringList();
        QTest::newRow("34 roles: the screen loads") << 34 << QStringList();
        QTest::newRow("21 nothing") << 21 << QStringList();
        QTest::newRow("1 nothing") << 1 << QStringList();
    }
    void subViewsStartTheirLoads()
    {
        QFETCH(int, id);
        QFETCH(QStringList, requests);
        // Answers every route that has no script of its own, so each load gets an answer and ends.
        // The status false keeps the answers from filling any list.
        f->server->otherwise().reply(200, Json{{"status", false}});
        f->registerClient();
        RestaurantController *c = f->startController();
        // Has to exist before the sub-view is opened, since the order of the requests is read from
        // the lines logged while they are sent.
        LogCapture log;
        c->session().openMenuSubView(id);
        QCOMPARE(c->session().selectedTabIndex(), 4);
        QCOMPARE(c->session().activeSubViewId(), std::optional<int>(id));
        QVERIFY(quenmora::test::requestsEnded());
        // The requests in the order the loads sent them (the request log line is written when
        // a request leaves), without origin and query.
        QStringList sent;
        // With the origin as part of the marker, the rest of the line begins at the path. A line
        // that ends in /api/v1/customers?page=1 gives "/api/v1/customers".
        const QString marker = QStringLiteral("[API REQUEST] GET ") + f->server->origin();
        for (const QString &line : log.lines()) {
            const qsizetype at = line.indexOf(marker);
            if (at >= 0)
                sent.append(line.mid(at + marker.size()).section(QLatin1Char('?'), 0, 0));
        }
        if (requests.isEmpty()) {
            QVERIFY(f->server->requests().isEmpty());
            return;
        }
        // Each listed load, in the listed order (a load may send further requests of its own).
        qsizetype from = 0;
        // Each search begins after the previous match, which is what enforces the order. For id 14
        // the dialling codes must come after the couriers. Whole entries are compared, so the
        // shorter courier path does not match the longer one that starts with it.
        for (const QString &path : requests) {
            const qsizetype at = sent.indexOf(path, from);
            QVERIFY2(at >= 0, qPrintable(path + QStringLiteral(" not sent in order: ") + sent.join(QLatin1Char(' '))));
            from = at + 1;
        }
    }

    void openingTwiceLoadsTwice()
    {
        f->server->on("GET", "/api/v1/customers").reply(200, Json{{"status", true}, {"data", Json::array()}});
        f->server->otherwise().reply(200, Json{{"status", false}});
        f->registerClient();
        RestaurantController *c = f->startController();
        c->session().openMenuSubView(12);
        // The same id is already open, yet the second opening has to load again; it must not be
        // skipped as a change to the same view.
        c->session().openMenuSubView(12);
        QTRY_COMPARE(f->server->count("GET", "/api/v1/customers"), 2);
    }

    // A sidebar tap made while the user's permissions are still loading is decided by their
    // answer: the destination opens, or the refusal is shown.
    void sidebarTapWhilePermissionsLoad_data()
    {
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<bool>("opens");
        QTest::newRow("granted by the answer") << QStringLiteral("[\"Show Menu\", \"Show Order\"]") << true;
        QTest::newRow("refused by the answer") << QStringLiteral("[\"Show Menu\"]") << false;
    }
    void sidebarTapWhilePermissionsLoad()
    {
        QFETCH(QString, permissions);
        QFETCH(bool, opens);
        f->server->on("POST", loginPath).reply(200, signInAnswer());
        scriptSessionLoads(*f->server);
        // Scripted after scriptSessionLoads() so that it takes the place of the permission answer
        // given there. The delay keeps the load running through the tap and the checks right after
        // it.
        f->server->on("GET", "/api/v1/user/permissions")
            .reply(200, Json{{"status", true}, {"roles", {"Waiter"}}, {"permissions", Json::parse(permissions.toStdString())}})
            .delay(400);
        f->registerClient();
        RestaurantController *c = f->startController();
        QVERIFY(await(c->session().login(QStringLiteral("asha@cafe.in"), QStringLiteral("pw"))).success);
        // Guards the premise: login() returns while the permission load is still running. If the
        // load had ended already, the tap would be decided at once and the test would prove
        // nothing about waiting.
        QVERIFY(c->admin().isUserPermissionsLoading());

        RestaurantShellModel shell(nullptr);
        QSignalSpy denied(&shell, &RestaurantShellModel::accessDenied);
        const auto &entries = RestaurantShellRules::sidebarEntries();
        // The entry is found by its label, so the test does not depend on its position in the
        // sidebar. The check after the loop catches a changed label before the index is used.
        qsizetype orders = 0;
        while (orders < entries.size() && entries.at(orders).label != QStringLiteral("Orders & Bills"))
            ++orders;
        QVERIFY(orders < entries.size());
        shell.selectSidebarEntry(int(orders));
        // Undecided while the answer is on its way.
        QCOMPARE(c->session().selectedTabIndex(), 0);
        QCOMPARE(denied.size(), 0);

        QTRY_VERIFY(!c->admin().isUserPermissionsLoading());
        // Compared at once after the flag falls, so the waiting tap must be decided by the time
        // the loading is reported as over. The orders entry leads to tab 3; a refusal stays on tab
        // 0.
        QCOMPARE(c->session().selectedTabIndex(), opens ? 3 : 0);
        QVERIFY(!c->session().activeSubViewId());
        if (opens) {
            QCOMPARE(denied.size(), 0);
        } else {
            QCOMPARE(denied.size(), 1);
            // The signal's second argument carries the text shown to the user, and it names the
            // missing permission.
            QCOMPARE(denied.at(0).at(1).toString(), AdminDomain::permissionDeniedText(QStringLiteral("Show Order")));
        }
    }

    // A later choice replaces the waiting one; a sign-out drops it.
    void waitingSidebarTapGivesWayToLaterChoices_data()
    {
        QTest::addColumn<bool>("signOut");
        QTest::newRow("the dashboard chosen next") << false;
        QTest::newRow("signed out before the answer") << true;
    }
    void waitingSidebarTapGivesWayToLaterChoices()
    {
        QFETCH(bool, signOut);
        f->server->on("POST", loginPath).reply(200, signInAnswer());
        f->server->on("POST", "/api/v1/auth/logout").reply(200, Json{{"status", true}});
        scriptSessionLoads(*f->server);
        // Again replaces the standard permission answer and holds it back, so that openCounter()
        // and the later choice both happen before it arrives.
        f->server->on("GET", "/api/v1/user/permissions")
            .reply(200, parse("{\"status\": true, \"permissions\": [\"Show Order\"]}"))
            .delay(400);
        f->registerClient();
        RestaurantController *c = f->startController();
        QVERIFY(await(c->session().login(QStringLiteral("asha@cafe.in"), QStringLiteral("pw"))).success);
        QVERIFY(c->admin().isUserPermissionsLoading());

        RestaurantShellModel shell(nullptr);
        QSignalSpy denied(&shell, &RestaurantShellModel::accessDenied);
        // The choice that has to wait. Nothing opens yet, and the next step either replaces it or
        // signs out.
        shell.openCounter(0);
        QVERIFY(!c->session().activeSubViewId());
        if (signOut) {
            await(c->session().logout());
        } else {
            shell.selectDashboard();
        }
        // The delayed answer must be in before the checks. Otherwise the dashboard would still be
        // showing simply because the waiting choice had had no chance to act.
        QVERIFY(quenmora::test::requestsEnded());
        QVERIFY(!c->admin().isUserPermissionsLoading());
        QCOMPARE(c->session().selectedTabIndex(), 0);
        QVERIFY(!c->session().activeSubViewId());
        // The abandoned choice must not be refused either: it ends without a banner, as if it had
        // not been made.
        QCOMPARE(denied.size(), 0);
    }

    // The shell follows the registered controller from its registration on: the changes of one
    // registered in its place reach the shell before anything reads it, the old one's no longer.
    void theShellFollowsAReplacedController()
    {
        f->registerClient();
        RestaurantController *first = f->startController();
        RestaurantShellModel shell(nullptr);
        QCOMPARE(&shell.domains().controller, first);
        QSignalSpy changed(&shell, &RestaurantShellModel::changed);
        // Registers a second controller in the place of the first while the shell exists. The
        // first is used again below, so it has to outlive its replacement here.
        RestaurantController *second = quenmora::DependencyContainer::put(new RestaurantController());
        second->session().setRestaurantName(QStringLiteral("Cafe Two"));
        // Nothing has read the shell since the replacement, so the signal shows that it connected
        // to the new controller by itself and not on the next access.
        QVERIFY(!changed.isEmpty());
        const qsizetype seen = changed.size();
        first->session().setRestaurantName(QStringLiteral("Cafe One"));
        // The count has to stay where it was: a change on the replaced controller no longer
        // reaches the shell.
        QCOMPARE(changed.size(), seen);
        QCOMPARE(&shell.domains().controller, second);
        QCOMPARE(shell.restaurantNameLine(), QStringLiteral("Cafe Two"));
        QVERIFY(quenmora::test::requestsEnded());
    }

    void profilePicture()
    {
        RestaurantController c;
        // Watches for the change signal, which must be sent exactly once for the new path. The
        // path itself is kept as given.
        QSignalSpy spy(&c.session(), &SessionDomain::profileImagePathChanged);
        c.session().updateProfileImage(QStringLiteral("/home/asha/me.png"));
        QCOMPARE(c.session().profileImagePath(), std::optional<QString>(QStringLiteral("/home/asha/me.png")));
        QCOMPARE(spy.size(), 1);
    }
};

QUENMORA_GUI_TEST(TestControllerSession)

#include "tst_controller_session.moc"
