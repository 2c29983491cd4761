// The waiter-call board against the stand-in backend with its request log: one load after the
// first frame, then one every interval; a new interval restarts the timer without a load; none
// after the board closes. A simulated call sends the table, the request and the area only.
// A second of the interval lasts 30 ms here; the intervals themselves are the board's.
#include "TestMain.h"
#include "AwaitTask.h"
#include "DemoSignIn.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantWaiterRequest.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/waiter_requests/RestaurantWaiterBoard.h"
#include "restaurant/widgets/CompactToast.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

using quenmora::DependencyContainer;
using quenmora::test::recordedRequests;
using quenmora::test::StandInSession;
using Json = quenmora::wire::Json;

namespace {

constexpr int secondMs = 30;

// The board's timer is a coarse one: it may fire up to 5% early.
bool lastedAtLeast(qint64 elapsedMs, int seconds)
{
    return elapsedMs >= seconds * secondMs * 95 / 100 - 5;
}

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
        board->setSecondLength(std::chrono::milliseconds(secondMs));
        QCOMPARE(board->pollSeconds(), 10);
        QCOMPARE(board->statusFilter(), QStringLiteral("pending"));
        QCOMPARE(board->zoneFilter(), QStringLiteral("all"));

        board->start();
        QElapsedTimer clock;
        clock.start();
        QTRY_COMPARE_WITH_TIMEOUT(loads(), 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!c.waiterRequests().isEmpty(), 5000);
        // The next load one interval (10 "seconds") later, then the one after.
        QTRY_COMPARE_WITH_TIMEOUT(loads(), 2, 5000);
        const qint64 second = clock.elapsed();
        QVERIFY2(lastedAtLeast(second, 10), qPrintable(QString::number(second)));
        QTRY_COMPARE_WITH_TIMEOUT(loads(), 3, 5000);
        QVERIFY2(lastedAtLeast(clock.elapsed(), 20), qPrintable(QString::number(clock.elapsed())));

        // "1m": no load now; the next one a whole minute later.
        board->setPollSeconds(60);
        clock.restart();
        const int before = loads();
        QTest::qWait(30 * secondMs);
        QCOMPARE(loads(), before);
        QTRY_COMPARE_WITH_TIMEOUT(loads(), before + 1, 10000);
        QVERIFY2(lastedAtLeast(clock.elapsed(), 60), qPrintable(QString::number(clock.elapsed())));

        // The board closes: nothing more.
        board.reset();
        const int atClose = loads();
        QTest::qWait(70 * secondMs);
        QCOMPARE(loads(), atClose);
    }

    void simulatedCallSendsOnlyTheTableRequestAndArea()
    {
        RestaurantController c;
        RestaurantWaiterBoard board(c);
        // T1 is not among the loaded POS tables: the call goes by its number.
        board.raiseCall(QStringLiteral("T1"), QStringLiteral("Main Dining Hall"), QStringLiteral("Water & Glasses"));
        QCOMPARE(c.waiterRequests().at(0).tableCode, QStringLiteral("T1"));
        QCOMPARE(c.waiterRequests().at(0).hasActiveOrder, false);
        QTRY_COMPARE_WITH_TIMEOUT(recordedRequests(recordFile, "POST", "/api/v1/waiter-requests").size(), 1, 5000);
        // The toast once the server accepted the call.
        QTRY_COMPARE_WITH_TIMEOUT(board.toast()->message(), QStringLiteral("Bell alert triggered for T1: Water & Glasses"), 5000);
        const Json body = recordedRequests(recordFile, "POST", "/api/v1/waiter-requests").at(0)["body"];
        QCOMPARE(QString::fromStdString(body.dump()),
                 QStringLiteral(R"({"table_number":"T1","request_type":"Water & Glasses","area_name":"Main Dining Hall"})"));
        // The reload brings the server's call in place of the local one.
        QTRY_VERIFY_WITH_TIMEOUT(loads() >= 1 && !c.waiterRequests().at(0).id.startsWith(QStringLiteral("req_")), 5000);

        // "Mark Attended" tells the server; the board says so at once.
        const QString id = c.waiterRequests().at(0).id;
        const int loadsBefore = loads();
        board.markAttended(id);
        QVERIFY(c.waiterRequests().at(0).isResolved);
        QTRY_VERIFY_WITH_TIMEOUT(!recordedRequests(recordFile, "POST", "/api/v1/waiter-requests/" + id.toStdString() + "/complete").isEmpty()
                                     || !recordedRequests(recordFile, "POST", "/api/v1/waiter-requests/complete").isEmpty(),
                                 5000);
        // The reload that follows ends before the controller goes.
        QTRY_COMPARE_WITH_TIMEOUT(loads(), loadsBefore + 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!c.isWaiterRequestsLoading(), 5000);
        QTest::qWait(50);
    }
};

QUENMORA_TEST(TestWaiterBoardEndToEnd)
#include "tst_waiter_board_end_to_end.moc"
