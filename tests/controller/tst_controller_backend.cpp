// The controller's session, permission and branch operations against the stand-in backend.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "DemoSignIn.h"
#include "AwaitTask.h"
#include "BackendProcess.h"
#include "ControllerTestUtil.h"
#include "PlatformDoubles.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtTest/QTest>

using quenmora::DependencyContainer;
using quenmora::test::await;
using quenmora::test::BackendProcess;
using quenmora::test::PlatformDoubles;
using quenmora::test::SnackbarRecorder;
using Json = quenmora::wire::Json;

// Drives sign-in, restart, permission and branch flows through the controller against one backend
// process. The process starts once for the class, while the platform doubles are made anew and the
// container is reset for each test, so each test signs in for itself. Qt Test runs the slots in
// the order they are declared: the check for two branches comes before the test that adds one to
// the same backend.
class TestControllerBackend : public QObject {
    Q_OBJECT

    std::unique_ptr<BackendProcess> backend;
    std::unique_ptr<PlatformDoubles> doubles;

    RestaurantController *start() { return quenmora::test::startApp(backend->origin()); }

    RestaurantController *signedInAs(const QString &email, const QString &password)
    {
        return quenmora::test::startAppSignedIn(backend->origin(), email, password, true);
    }

    // Lets started loads end before the controller goes.
    void settle() { QVERIFY(quenmora::test::requestsEnded()); }

private Q_SLOTS:
    void initTestCase()
    {
        QUENMORA_REQUIRE_STAND_IN();
        backend = std::make_unique<BackendProcess>();
        // The process output is the failure text, so a backend that doesn't start shows what it
        // printed.
        QVERIFY2(backend->running(), backend->output().constData());
    }
    void cleanupTestCase() { backend.reset(); }
    void init() { doubles = std::make_unique<PlatformDoubles>(); }
    void cleanup()
    {
        // A failed check inside settle() returns only from settle(), so both resets below still
        // run. The doubles go last because the container's objects may use them until the reset.
        settle();
        DependencyContainer::reset();
        doubles.reset();
    }

    void adminSignsInRestoresAndSignsOut()
    {
        // Recording starts before the sign-in, so the count of one covers the welcome banner and
        // would catch a second one.
        SnackbarRecorder banners;
        RestaurantController *c = quenmora::test::startAppAsDemoAdmin(backend->origin(), true);
        QVERIFY(c->session().isLoggedIn());
        QCOMPARE(banners.requests.size(), 1);
        QVERIFY(banners.last().startsWith(QStringLiteral("success: Welcome back, ")));
        QVERIFY(c->session().dashboardData());
        QVERIFY(!c->orders().orders().isEmpty());
        QVERIFY(c->admin().hasUserPermission(QStringLiteral("Manage Roles")));
        QVERIFY(!c->session().restaurantName().isEmpty());
        QCOMPARE(c->session().branches().size(), 2);

        await(c->session().fetchBranchesApi());
        QCOMPARE(c->session().branchNames().size(), 2);
        QVERIFY(c->session().currentBranch());
        QCOMPARE(c->session().currentBranchName(), c->session().currentBranch()->name);

        // A restart: a new client restores the stored session, a new store takes it over.
        settle();
        // With the container emptied, start() gets no email or password: only the stored session
        // can sign the new controller in.
        DependencyContainer::reset();
        RestaurantController *restored = start();
        QVERIFY(restored->session().isLoggedIn());
        QVERIFY(!restored->session().userName().isEmpty());
        // start() returns before the restored session's data is in, so the test waits for the
        // dashboard and the permissions, which the checks below read.
        QTRY_VERIFY_WITH_TIMEOUT(
            restored->session().dashboardData() && !restored->admin().isUserPermissionsLoading(), 5000);
        QVERIFY(!restored->orders().orders().isEmpty());
        QVERIFY(restored->admin().hasUserPermission(QStringLiteral("Show Reports")));

        // Sign-out ends the session on the server too.
        const QString token = RestaurantApiService::to().token().value_or(QString());
        // The token is read before logout() and must hold something: an empty one would be refused
        // anyway and prove nothing about sign-out.
        QVERIFY(!token.isEmpty());
        banners.clear();
        await(restored->session().logout());
        QCOMPARE(banners.lines(), QStringList{QStringLiteral("info: Logged out successfully.")});
        QVERIFY(!restored->session().isLoggedIn());
        QVERIFY(restored->orders().orders().isEmpty());
        // A second client outside the container sends the old token, so the refusal comes from the
        // server and not from state cleared here.
        RestaurantApiService stale(backend->origin());
        stale.setToken(token);
        const Json answer = await(stale.get("/api/v1/dashboard"));
        // The default of true makes an answer without a status fail; only an explicit false
        // passes.
        QCOMPARE(answer.value("status", true), false);
    }

    void waiterPermissionsAndARefusedMatrixChange()
    {
        RestaurantController *c = signedInAs(QStringLiteral("waiter@quenmora.test"),
                                             QString::fromLatin1(quenmora::test::kBackendStaffPassword));
        QVERIFY(c->admin().hasUserPermission(QStringLiteral("Show POS")));
        QVERIFY(c->admin().hasUserPermission(QStringLiteral("show table ")));
        QVERIFY(!c->admin().hasUserPermission(QStringLiteral("Show Reports")));
        QVERIFY(!c->admin().hasUserPermission(QStringLiteral("Show Payments")));

        await(c->admin().fetchRolesAndPermissions());
        QVERIFY(c->admin().roles().size() >= 3);
        QVERIFY(!c->admin().permissions().isEmpty());
        QVERIFY(c->people().staffRoleOptions().contains(QStringLiteral("Waiter")));
        const qsizetype waiter = c->admin().roles().indexWhere(
            [](const RestaurantRole &r) { return r.displayName == QLatin1String("Waiter"); });
        QVERIFY(waiter >= 0);
        const RestaurantRole before = c->admin().roles().at(waiter);
        QVERIFY(!before.permissionIds.isEmpty());

        // A waiter may not change the matrix: the server refuses and the change is undone.
        SnackbarRecorder banners;
        // The role holds this permission, so the toggle is a removal.
        const qint64 held = before.permissionIds.first();
        await(c->admin().togglePermission(before.id, held));
        QCOMPARE(banners.requests.size(), 1);
        QVERIFY(banners.last().startsWith(QStringLiteral("error: ")));
        const RestaurantRole after = c->admin().roles().at(waiter);
        // With ids 4, 7, 9 the toggle takes out 4 and the undo appends it: 7, 9, 4. Size and last
        // id show that, while comparing whole lists would fail on the order.
        QCOMPARE(after.permissionIds.size(), before.permissionIds.size());
        QCOMPARE(after.permissionIds.last(), held);  // put back at the end
    }

    void adminCreatesABranch()
    {
        RestaurantController *c = quenmora::test::startAppAsDemoAdmin(backend->origin(), true);
        // Made after the sign-in, so the welcome banner isn't counted below.
        SnackbarRecorder banners;
        const Json body = Json::parse("{\"name\": \"Jayanagar\", \"address\": \"4th Block\", \"lat\": \"12.93\","
                                      " \"lng\": \"77.58\", \"clone_menu\": true}");
        QVERIFY(await(c->session().createBranchApi(body)));
        QCOMPARE(banners.requests.size(), 1);
        QVERIFY(banners.last().startsWith(QStringLiteral("success: ")));
        // No fetch is made here: the awaited create must itself have brought the branch list up to
        // date.
        QVERIFY(c->session().branchNames().contains(QStringLiteral("Jayanagar")));
    }
};

QUENMORA_GUI_TEST(TestControllerBackend)

#include "tst_controller_backend.moc"
