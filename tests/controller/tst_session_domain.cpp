// The session domain built alone, against the scripted server: what a sign-in, the dashboard load,
// navigation and a sign-out ask of the other domains goes through its hooks, in order, and a domain
// without hooks changes nothing but its own fields.
#include "TestMain.h"
#include "ControllerFixture.h"

#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantSession.h"

#include <QtTest/QTest>

using quenmora::test::await;
using quenmora::test::ControllerFixture;
using quenmora::test::parse;

namespace {

// The user, the restaurant and two branches come in one answer. The test expects the first branch,
// id 1, to become the current one.
const char *const sessionDomainSignIn =
    "{\"status\": true, \"token\": \"tok-5\", \"token_type\": \"Bearer\","
    " \"user\": {\"id\": 4, \"name\": \"Asha\", \"email\": \"asha@cafe.in\", \"roles\": [\"Waiter\"],"
    "  \"permissions\": [\"Show Menu\"]},"
    " \"restaurant\": {\"id\": 1, \"name\": \"Cafe Blue\"},"
    " \"branches\": [{\"id\": 1, \"name\": \"Indiranagar East\"}, {\"id\": 2, \"name\": \"MG Road\"}]}";

// Two orders with ids 11 and 12, which the todayOrders hook is expected to note as "[11,12]".
const char *const sessionDomainTwoOrdersToday =
    "{\"status\": true, \"today_orders_list\":"
    " [{\"id\": 11, \"formatted_order_number\": \"ORD-11\", \"status\": \"kot\"},"
    " {\"id\": 12, \"formatted_order_number\": \"ORD-12\", \"status\": \"kot\"}]}";

// A hook's load: noted when it is started.
QCoro::Task<> notedLoad(QStringList &calls, QString what)
{
    // A QCoro task runs eagerly up to its first suspension, so the call is noted even before the
    // returned task is awaited.
    calls.append(what);
    // Without this statement the function would not be a coroutine and would have no task to
    // return.
    co_return;
}

// Both tests share this script, and both sign in, load the dashboard once more and sign out.
void scriptSessionDomainServer(quenmora::test::ScriptedHttpServer &server)
{
    server.on("POST", "/api/v1/auth/login").reply(200, parse(sessionDomainSignIn));
    // The replies are taken in order: the load that belongs to the sign-in gets the two orders,
    // the explicit load after it gets an empty list.
    server.on("GET", "/api/v1/dashboard")
        .reply(200, parse(sessionDomainTwoOrdersToday))
        .reply(200, parse("{\"status\": true, \"today_orders_list\": []}"));
    server.on("POST", "/api/v1/auth/logout").reply(200, parse("{\"status\": true}"));
}

}  // namespace

// Each test declares the fixture before the domain, so the domain is destroyed first, while the
// server and the registered client still exist.
class TestSessionDomain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void otherDomainsAreReachedThroughTheHooksInOrder()
    {
        ControllerFixture f;
        scriptSessionDomainServer(*f.server);
        f.registerClient();

        QStringList calls;
        // The hooks have to exist before the domain they are given to, yet two of them read that
        // domain. They capture this pointer by reference, and it is filled in right after
        // construction, before a call can reach them.
        SessionDomain *domain = nullptr;
        SessionDomain::Hooks hooks{
            .userAdopted =
                [&](const RestaurantAuthUser &user) { calls.append(QStringLiteral("userAdopted ") + user.name); },
            .fetchUserPermissions = [&] { return notedLoad(calls, QStringLiteral("fetchUserPermissions")); },
            // Called after the domain cleared its own fields.
            .signedOut =
                [&] {
                    // The order is written into the noted text: a domain that still counts as
                    // signed in leaves "signedOut early", and the comparison after the sign-out
                    // fails.
                    calls.append(domain->isLoggedIn() ? QStringLiteral("signedOut early") : QStringLiteral("signedOut"));
                },
            .moduleOpened = [&](int id) { calls.append(QStringLiteral("moduleOpened ") + QString::number(id)); },
            .orderListTicket =
                [&] {
                    calls.append(QStringLiteral("orderListTicket"));
                    // The ticket comes from the domain's own shared answers, under the name
                    // "orders". Its place in the noted calls shows that it is asked for before
                    // today's orders are handed over.
                    return domain->sharedAnswers()->issue("orders");
                },
            .todayOrders =
                [&](QList<RestaurantOrder> today) {
                    QStringList ids;
                    for (const RestaurantOrder &order : today)
                        ids.append(order.id);
                    // Joining the ids makes an empty hand-over visible as "todayOrders []",
                    // different from the hook not being called.
                    calls.append(QStringLiteral("todayOrders [") + ids.join(QLatin1Char(',')) + QLatin1Char(']'));
                },
            .fetchOrders = [&] { return notedLoad(calls, QStringLiteral("fetchOrders")); }};
        SessionDomain session(hooks);
        domain = &session;

        const RestaurantLoginResponse r = await(session.login(QStringLiteral("asha@cafe.in"), QStringLiteral("pw")));
        QVERIFY(r.success);
        QVERIFY(session.isLoggedIn());
        QCOMPARE(session.restaurantName(), QStringLiteral("Cafe Blue"));
        QCOMPARE(session.currentBranchName(), QStringLiteral("Indiranagar East"));
        QCOMPARE(session.currentBranchId(), std::optional<qint64>(1));
        // The sign-in loads the dashboard itself. With two orders today there is no fetchOrders
        // among the calls, and the permissions are asked for last.
        QCOMPARE(calls, (QStringList{QStringLiteral("userAdopted Asha"), QStringLiteral("orderListTicket"),
                                     QStringLiteral("todayOrders [11,12]"), QStringLiteral("fetchUserPermissions")}));

        // No order today: the order list is emptied and loaded.
        calls.clear();
        await(session.fetchDashboardData(true));
        QCOMPARE(calls, (QStringList{QStringLiteral("orderListTicket"), QStringLiteral("todayOrders []"),
                                     QStringLiteral("fetchOrders")}));
        QVERIFY(!session.isDashboardLoading());

        calls.clear();
        // Opening a module selects tab 4 and reports the id. Closing it clears the id without a
        // hook call, so one line is noted for the pair.
        session.openMenuSubView(12);
        QCOMPARE(session.selectedTabIndex(), 4);
        QCOMPARE(session.activeSubViewId(), std::optional<int>(12));
        session.closeMenuSubView();
        QCOMPARE(session.activeSubViewId(), std::nullopt);
        QCOMPARE(calls, QStringList{QStringLiteral("moduleOpened 12")});

        calls.clear();
        // Module 15 is left open on purpose: the sign-out then has a selected tab and an active
        // module to reset.
        session.openMenuSubView(15);
        await(session.logout());
        QCOMPARE(calls, (QStringList{QStringLiteral("moduleOpened 15"), QStringLiteral("signedOut")}));
        QVERIFY(!session.authUser());
        QVERIFY(session.authToken().isEmpty());
        QCOMPARE(session.restaurantName(), QStringLiteral("Quenmora Kitchen"));
        QCOMPARE(session.currentBranchName(), QStringLiteral("Indiranagar"));
        QCOMPARE(session.selectedTabIndex(), 0);
        QCOMPARE(session.activeSubViewId(), std::nullopt);
        // The branch name falls back to a default while the id is empty, so a name alone does not
        // mean that a branch has been chosen.
        QCOMPARE(session.currentBranchId(), std::nullopt);
    }

    // The same steps with a default-constructed domain: signing in, loading, opening a module and
    // signing out must work with no hook set.
    void aDomainWithoutHooksKeepsToItsOwnFields()
    {
        ControllerFixture f;
        scriptSessionDomainServer(*f.server);
        f.registerClient();

        SessionDomain session;
        QCOMPARE(session.restaurantName(), QStringLiteral("Quenmora Kitchen"));
        QCOMPARE(session.branches().size(), 3);
        QCOMPARE(session.branchNames(), (QStringList{QStringLiteral("Indiranagar"), QStringLiteral("Koramangala"),
                                                     QStringLiteral("Whitefield")}));
        QVERIFY(await(session.login(QStringLiteral("asha@cafe.in"), QStringLiteral("pw"))).success);
        QCOMPARE(session.dashboardData()->todayOrdersList.size(), 2);
        await(session.fetchDashboardData());
        // The empty second answer replaces the two orders of the first.
        QCOMPARE(session.dashboardData()->todayOrdersList.size(), 0);
        session.openMenuSubView(34);
        QCOMPARE(session.activeSubViewId(), std::optional<int>(34));
        await(session.logout());
        QVERIFY(!session.isLoggedIn());
        QVERIFY(!session.dashboardData());
        QCOMPARE(session.selectedTabIndex(), 0);
        // Four requests: the sign-in, the dashboard load it starts, the explicit dashboard load
        // and the sign-out. Permissions and the order list go through hooks, so neither adds a
        // request here.
        QCOMPARE(f.server->requests().size(), 4);
    }
};

QUENMORA_TEST(TestSessionDomain)
#include "tst_session_domain.moc"
