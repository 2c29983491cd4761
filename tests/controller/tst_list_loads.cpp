// How a list's loads went, kept in one place for every list screen: the load record of a list
// (taken, or why not: no answer, a refusal of this user, another refusal), the notice a screen
// shows of it, and the dashboard's chip and banner.
#include "TestMain.h"
#include "AwaitTask.h"
#include "FixedClock.h"
#include "RequestsEnded.h"
#include "ScriptedSetup.h"

#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/common/ListLoad.h"
#include "restaurant/controllers/people/PeopleDomain.h"
#include "restaurant/controllers/session/SessionDomain.h"
#include "restaurant/models/RestaurantStaff.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/views/dashboard/RestaurantDashboardModel.h"
#include "restaurant/views/staff/RestaurantStaffDirectoryModel.h"

#include <QtTest/QTest>

using namespace quenmora::test;
using quenmora::controller::ListLoad;
using Json = quenmora::wire::Json;

Q_DECLARE_METATYPE(ListLoad)

namespace {

// 2:05 PM on 12 March, local time.
const QDateTime loadTime(QDate(2025, 3, 12), QTime(14, 5));

ListLoad loadedAt(const QDateTime &at)
{
    ListLoad l;
    l.loadedAt = at;
    return l;
}

const Json staffList{{"status", true}, {"data", {{{"id", 7}, {"name", "Asha"}, {"role_name", "Waiter"}}}}};

}  // namespace

class TestListLoads : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { quenmora::DependencyContainer::reset(); }

    // What the notice says, by what failed and what the screen holds.
    void noticeTexts_data()
    {
        QTest::addColumn<ListLoad>("load");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stale");
        const ListLoad never;
        const ListLoad before = loadedAt(loadTime.addSecs(-3600));
        const ListLoad yesterday = loadedAt(loadTime.addDays(-1));
        const Json noText = Json::object();
        QTest::newRow("taken") << before << true << QString() << false;
        QTest::newRow("first load, server down")
            << never.notTaken({{"status", false}, {"message", "Connection error: Connection refused"}}, 0, "Failed")
            << false << "Could not reach the server to load the staff list. Connection error: Connection refused." << false;
        QTest::newRow("first load, missing right")
            << never.notTaken({{"message", "You do not have permission to perform this action. Required: Show Staff."}}, 403,
                              "Failed")
            << false
            << "You do not have the right to see the staff list. You do not have permission to perform this action. "
               "Required: Show Staff."
            << false;
        QTest::newRow("first load, sign-in refused") << never.notTaken({{"message", "Unauthenticated."}}, 401, "Failed")
                                                     << false
                                                     << "The server no longer accepts this sign-in: sign in again to load "
                                                        "the staff list. Unauthenticated."
                                                     << false;
        QTest::newRow("first load, server error without a text")
            << never.notTaken(noText, 500, "Failed to load staff") << false << "Could not load the staff list. Failed to load staff."
            << false;
        QTest::newRow("first load, answer unreadable")
            << never.erred("the answer is not JSON") << false << "Could not load the staff list. the answer is not JSON." << false;
        QTest::newRow("refresh fails, list held")
            << before.notTaken(noText, 0, "Connection error: No answer from the server within 30 seconds") << true
            << "Could not reach the server to load the staff list. Connection error: No answer from the server within 30 "
               "seconds. Showing the staff list as loaded at 1:05 PM."
            << true;
        QTest::newRow("refresh refused, loaded yesterday")
            << yesterday.notTaken({{"error", "Role revoked"}}, 403, "Failed") << true
            << "You do not have the right to see the staff list. Role revoked. Showing the staff list as loaded at 2:05 PM "
               "on 11 Mar."
            << true;
        QTest::newRow("loaded empty, refresh fails") << before.notTaken(noText, 502, "HTTP 502: Bad Gateway") << false
                                                     << "Could not load the staff list. HTTP 502: Bad Gateway. Showing the "
                                                        "staff list as loaded at 1:05 PM."
                                                     << true;
        QTest::newRow("never loaded, list from elsewhere") << never.notTaken(noText, 0, "Connection error: refused") << true
                                                           << "Could not reach the server to load the staff list. Connection "
                                                              "error: refused. Showing the staff list as it was before."
                                                           << true;
    }
    void noticeTexts()
    {
        QFETCH(ListLoad, load);
        QFETCH(bool, held);
        QFETCH(QString, text);
        QFETCH(bool, stale);
        FixedClock clock(loadTime);
        ListLoadNotice notice(QStringLiteral("the staff list"));
        notice.show(load, held);
        QCOMPARE(notice.text(), text);
        QCOMPARE(notice.shown(), !text.isEmpty());
        QCOMPARE(notice.stale(), stale);
        // Nothing loaded and nothing held: no count and no "nothing found" stand in for the list.
        QCOMPARE(notice.listUnknown(), !text.isEmpty() && !stale);
        QCOMPARE(notice.refused(), load.failed && (load.httpStatus == 401 || load.httpStatus == 403));
    }

    // The record follows the loads as they go: a failure keeps the time of the last load taken
    // and stays until another is taken; a sign-out forgets it.
    void aListsLoadsAreRecorded()
    {
        FixedClock clock(loadTime);
        ScriptedSetup s({.recorders = false});
        PeopleDomain &people = s.controller->people();
        s.api->setAnswerWait(std::chrono::milliseconds(400));

        s.server->on("GET", "/api/v1/staff").reply(403, {{"status", false}, {"message", "Required: Show Staff."}});
        await(people.fetchStaffApi());
        QCOMPARE(people.staffLoad().httpStatus, 403);
        QVERIFY(people.staffLoad().refused() && !people.staffLoad().everLoaded());
        QCOMPARE(people.staffLoad().reason, QStringLiteral("Required: Show Staff."));

        s.server->on("GET", "/api/v1/staff").reply(200, staffList);
        await(people.fetchStaffApi());
        QCOMPARE(people.staffLoad(), loadedAt(loadTime));
        QCOMPARE(people.staffMembers().size(), 1);

        // A server that never answers: the load ends after the wait, the directory kept.
        clock.advanceSecs(600);
        s.server->on("GET", "/api/v1/staff").reply(200, staffList).delay(600000);
        await(people.fetchStaffApi());
        QVERIFY(people.staffLoad().unreachable());
        QCOMPARE(people.staffLoad().reason, QStringLiteral("Connection error: No answer from the server within 0.4 seconds"));
        QCOMPARE(people.staffLoad().loadedAt, loadTime);
        QCOMPARE(people.staffMembers().size(), 1);
        QVERIFY(!people.isStaffLoading());

        people.clearSessionState();
        QCOMPARE(people.staffLoad(), ListLoad());
        s.finish();
    }

    // Each answer carries its own status: the dishes' load is refused by the dishes' answers, not
    // by the status of whichever of the catalogue's four answers was read last.
    void theDishesLoadTellsItsOwnRefusal()
    {
        ScriptedSetup s({.recorders = false});
        const Json refused{{"status", false}, {"message", "Required: Show Menu."}};
        s.server->on("GET", "/api/v1/pos/items").reply(403, refused);
        s.server->on("GET", "/api/v1/menu-items").reply(403, refused);
        s.server->on("GET", "/api/v1/pos/menus").reply(200, {{"status", true}, {"menus", Json::array()}}).delay(200);
        s.server->on("GET", "/api/v1/menus").reply(200, {{"status", true}, {"menus", Json::array()}}).delay(200);
        s.server->on("GET", "/api/v1/pos/categories").reply(200, {{"status", true}, {"categories", Json::array()}}).delay(200);
        await(s.controller->catalogue().fetchMenuItemsApi(false));
        const ListLoad &load = s.controller->catalogue().menuItemsLoad();
        QCOMPARE(load.httpStatus, 403);
        QVERIFY(load.refused());
        s.finish();
    }

    // The staff directory after its first load failed: the failure in place of "0 Members" and
    // "No staff members found".
    void staffDirectoryShowsTheFailureNotNobody()
    {
        ScriptedSetup s({.recorders = false});
        RestaurantStaffDirectoryModel m(*s.controller);
        s.server->stop();
        await(s.controller->people().fetchStaffApi());
        QVERIFY(m.loadNotice()->shown());
        QVERIFY(m.loadNotice()->text().startsWith(QStringLiteral("Could not reach the server to load the staff list.")));
        QCOMPARE(m.membersText(), QStringLiteral("Not loaded"));
        QCOMPARE(m.totalText(), QStringLiteral("Not loaded"));
        QCOMPARE(m.showingText(), QString());
        QVERIFY(!m.showsNothingFound());
        s.finish();
    }

    // The dashboard: "Offline" and the failure once a refresh failed, with when the figures
    // shown were loaded; "Live Data" again after a load is taken.
    void dashboardSaysOfflineAndWhenItsFiguresWereLoaded()
    {
        FixedClock clock(loadTime);
        ScriptedSetup s({.recorders = false});
        SessionDomain &session = s.controller->session();
        RestaurantDashboardModel m(*s.controller);
        s.server->on("GET", "/api/v1/orders").reply(200, {{"status", true}, {"orders", Json::array()}});
        s.server->on("GET", "/api/v1/dashboard").reply(200, {{"status", true}});
        await(session.fetchDashboardData(true));
        QCOMPARE(m.chipText(), QStringLiteral("Live Data"));
        QVERIFY(!m.loadNotice()->shown());
        QCOMPARE(m.loadNotice()->loadedText(), QStringLiteral("Loaded at 2:05 PM"));

        clock.advanceSecs(3600);
        s.server->stop();
        await(session.fetchDashboardData(true));
        QCOMPARE(m.chipText(), QStringLiteral("Offline"));
        QVERIFY(m.loadNotice()->stale());
        QVERIFY2(m.loadNotice()->text().startsWith(QStringLiteral("Could not reach the server to load today's figures. Connection error: ")),
                 qPrintable(m.loadNotice()->text()));
        QVERIFY(m.loadNotice()->text().endsWith(QStringLiteral(" Showing today's figures as loaded at 2:05 PM.")));
        QCOMPARE(m.loadNotice()->loadedText(), QStringLiteral("Loaded at 2:05 PM"));
        QVERIFY(session.dashboardData().has_value());
        s.finish();
    }
};

QUENMORA_GUI_TEST(TestListLoads)
#include "tst_list_loads.moc"
