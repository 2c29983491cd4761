// The waiter-call board against the stand-in backend with its request log: one load after the
// first frame, then one every interval; a new interval restarts the timer without a load; none
// after the board closes. A simulated call sends the table, the request and the area only.
// A second of the interval lasts an hour here, so that the timer never ticks by itself: the test
// reads the interval the board set and gives each tick.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "AwaitTask.h"
#include "DemoSignIn.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/models/RestaurantWaiterRequest.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/waiter_requests/RestaurantWaiterBoard.h"
#include "restaurant/widgets/CompactToast.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

using quenmora::DependencyContainer;
using quenmora::test::recordedRequests;
using quenmora::test::StandInSession;
using Json = quenmora::wire::Json;

namespace {

constexpr int waiterBoardSecondMs = 3600 * 1000;

}  // namespace

class TestWaiterBoardEndToEnd : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString recordFile;
    std::unique_ptr<StandInSession> session;

    int loads() const { return int(recordedRequests(recordFile, "GET", "/api/v1/waiter-requests").size()); }

private Q_SLOTS:
    void init()
    {
        recordFile = dir.filePath(QStringLiteral("requests-%1.jsonl").arg(QTest::currentTestFunction()));
        QUENMORA_STAND_IN_START(session, StandInSession::SignedIn, QStringList{QStringLiteral("--record"), recordFile});
    }
    void cleanup()
    {
        QUENMORA_STAND_IN_FINISH(session);
    }

    void pollsEveryIntervalWhileShown()
    {
        RestaurantController c;
        auto board = std::make_unique<RestaurantWaiterBoard>(c);
        board->setSecondLength(std::chrono::milliseconds(waiterBoardSecondMs));
        QCOMPARE(board->pollSeconds(), 10);
        QCOMPARE(board->statusFilter(), QStringLiteral("pending"));
        QCOMPARE(board->zoneFilter(), QStringLiteral("all"));
        QTimer &timer = board->pollTimer();
        // Each load ends before the next tick, so the loads are counted exactly.
        const auto loadsAfter = [&](int expected) {
            return QTest::qWaitFor([&] { return loads() >= expected && !c.floor().isWaiterRequestsLoading(); }, 5000)
                && loads() == expected;
        };
        const auto tick = [&] { return QMetaObject::invokeMethod(&timer, "timeout"); };

        board->start();
        QVERIFY(loadsAfter(1));
        QVERIFY(!c.floor().waiterRequests().isEmpty());
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 10 * waiterBoardSecondMs);
        // One load each interval.
        QVERIFY(tick());
        QVERIFY(loadsAfter(2));
        QVERIFY(tick());
        QVERIFY(loadsAfter(3));

        // "1m": no load now; the timer starts a whole minute again.
        board->setPollSeconds(60);
        QVERIFY(!c.floor().isWaiterRequestsLoading());
        QCOMPARE(loads(), 3);
        QVERIFY(timer.isActive());
        QCOMPARE(timer.interval(), 60 * waiterBoardSecondMs);
        QVERIFY(timer.remainingTime() > 59 * waiterBoardSecondMs);
        QVERIFY(tick());
        QVERIFY(loadsAfter(4));

        // The screen closes: the timer stops.
        board->stop();
        QVERIFY(!timer.isActive());
        QVERIFY(!board->isPolling());
        QCOMPARE(loads(), 4);
    }

    void simulatedCallSendsOnlyTheTableRequestAndArea()
    {
        RestaurantController c;
        c.admin().setUserRoles({QStringLiteral("Admin")});  // the stand-in's admin is signed in
        c.admin().setUserIsAdministrator(true);
        RestaurantWaiterBoard board(c);
        // T1 is not among the loaded POS tables: the call goes by its number.
        board.raiseCall(QStringLiteral("T1"), QStringLiteral("Main Dining Hall"), QStringLiteral("Water & Glasses"));
        QCOMPARE(c.floor().waiterRequests().at(0).tableCode, QStringLiteral("T1"));
        QCOMPARE(c.floor().waiterRequests().at(0).hasActiveOrder, false);
        QTRY_COMPARE_WITH_TIMEOUT(recordedRequests(recordFile, "POST", "/api/v1/waiter-requests").size(), 1, 5000);
        // The toast once the server accepted the call.
        QTRY_COMPARE_WITH_TIMEOUT(board.toast()->message(), QStringLiteral("Bell alert triggered for T1: Water & Glasses"), 5000);
        const Json body = recordedRequests(recordFile, "POST", "/api/v1/waiter-requests").at(0)["body"];
        QCOMPARE(QString::fromStdString(body.dump()),
                 QStringLiteral(R"({"table_number":"T1","request_type":"Water & Glasses","area_name":"Main Dining Hall"})"));
        // The reload brings the server's call in place of the local one.
        QTRY_VERIFY_WITH_TIMEOUT(
            loads() >= 1 && !c.floor().waiterRequests().at(0).id.startsWith(QStringLiteral("req_")), 5000);

        // "Mark Attended" tells the server; the board says so at once.
        const QString id = c.floor().waiterRequests().at(0).id;
        const int loadsBefore = loads();
        board.markAttended(id);
        QVERIFY(c.floor().waiterRequests().at(0).isResolved);
        QTRY_VERIFY_WITH_TIMEOUT(!recordedRequests(recordFile, "POST", "/api/v1/waiter-requests/" + id.toStdString() + "/complete").isEmpty()
                                     || !recordedRequests(recordFile, "POST", "/api/v1/waiter-requests/complete").isEmpty(),
                                 5000);
        // The reload that follows ends before the controller goes.
        QTRY_COMPARE_WITH_TIMEOUT(loads(), loadsBefore + 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!c.floor().isWaiterRequestsLoading(), 5000);
        QVERIFY(quenmora::test::requestsEnded());
    }
};

QUENMORA_TEST(TestWaiterBoardEndToEnd)
#include "tst_waiter_board_end_to_end.moc"
