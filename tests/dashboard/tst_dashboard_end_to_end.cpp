// The dashboard against the stand-in backend: "Live Data" sends one dashboard request however
// often it is tapped while the reload runs, and "Mark Paid" on an unpaid card settles the order
// on the server through the payment dialog, after which the card shows it paid and today's
// takings hold the payment.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "AwaitTask.h"
#include "DemoSignIn.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantOrderSubmission.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/dashboard/RestaurantDashboardModel.h"
#include "restaurant/views/pos/PosMenuPanelModel.h"
#include "restaurant/views/pos/PosPaymentDialogModel.h"
#include "restaurant/views/shell/RestaurantShellModel.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>

using quenmora::DependencyContainer;
using quenmora::test::await;
using quenmora::test::StandInSession;
using Json = quenmora::wire::Json;

namespace {

// The number of recorded requests to the path.
int recordedTo(const QString &recordFile, const std::string &path)
{
    return int(quenmora::test::recordedRequests(recordFile, {}, path).size());
}

int rowOf(const RestaurantDashboardModel &vm, const QString &number)
{
    for (int row = 0; row < vm.rowCount(); ++row)
        if (vm.rowData(row).value(QStringLiteral("orderNumber")).toString() == number)
            return row;
    return -1;
}

}  // namespace

class TestDashboardEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void liveDataAndMarkPaid()
    {
        QUENMORA_REQUIRE_STAND_IN();
        QTemporaryDir dir;
        const QString recordFile = dir.filePath(QStringLiteral("requests.jsonl"));
        StandInSession session(StandInSession::SignedIn, {QStringLiteral("--record"), recordFile});
        QVERIFY2(session.problem().isEmpty(), qPrintable(session.problem()));
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        c.admin().setUserRoles({QStringLiteral("Admin")});
        c.admin().setUserIsAdministrator(true);
        quenmora::test::SnackbarRecorder banners;
        await(c.catalogue().fetchPosInitialData());

        // An unpaid takeaway ticket.
        c.cart().setOrderType(OrderType::takeaway);
        {
            PosMenuPanelModel menu;
            menu.grid()->increase(0);
        }
        const QStringList actions{QStringLiteral("kot")};
        const RestaurantOrderSubmission placed = await(c.orders().submitPosOrderApi(actions));
        QVERIFY2(placed.created && placed.order, qPrintable(banners.last()));
        const RestaurantOrder order = *placed.order;

        RestaurantDashboardModel vm(c);
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(vm, order.orderNumber) >= 0, 10000);
        QVERIFY(quenmora::test::requestsEnded());
        const int before = recordedTo(recordFile, "/api/v1/dashboard");
        QVERIFY(before >= 1);

        // Two taps while the reload runs: one request.
        vm.refresh();
        QCOMPARE(vm.chipText(), QStringLiteral("Syncing..."));
        vm.refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!vm.syncing(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(recordedTo(recordFile, "/api/v1/dashboard"), before + 1, 10000);
        QVERIFY(vm.statCards().at(0).toMap().value(QStringLiteral("value")).toInt() >= 1);

        // "Mark Paid" on the unpaid card, settled in cash through the payment dialog.
        int row = rowOf(vm, order.orderNumber);
        QVERIFY(row >= 0);
        QCOMPARE(vm.rowData(row).value(QStringLiteral("paymentBadge")).toString(), QStringLiteral("UNPAID"));
        QSignalSpy requests(&vm, &RestaurantDashboardModel::paymentRequested);
        vm.markPaid(row);
        QTRY_COMPARE_WITH_TIMEOUT(requests.count(), 1, 10000);
        const QVariantMap request = requests.at(0).at(0).toMap();
        QCOMPARE(request.value(QStringLiteral("existingOrderId")).toLongLong(), order.id.toLongLong());

        const double earnedBefore = c.session().dashboardData()->statistics.todayEarnings.amount;
        const double paid = request.value(QStringLiteral("customAmount")).toDouble();
        QVERIFY(paid > 0);
        PosPaymentDialogModel dialog;
        dialog.setExistingOrderId(request.value(QStringLiteral("existingOrderId")));
        dialog.setCustomAmount(request.value(QStringLiteral("customAmount")));
        dialog.setCustomOrderNumber(request.value(QStringLiteral("customOrderNumber")));
        dialog.start();
        await(dialog.runConfirm());
        QVERIFY2(dialog.isPaymentDone(), qPrintable(banners.lines().join(QLatin1Char('\n'))));

        row = rowOf(vm, order.orderNumber);
        QVERIFY(row >= 0);
        QCOMPARE(vm.rowData(row).value(QStringLiteral("statusText")).toString(), QStringLiteral("Paid"));
        QCOMPARE(vm.rowData(row).value(QStringLiteral("paymentBadge")).toString(), QStringLiteral("CASH"));
        QCOMPARE(vm.rowData(row).value(QStringLiteral("settled")).toBool(), true);
        // The settlement reloads the figures: today's takings hold the payment without "Live Data".
        QTRY_VERIFY_WITH_TIMEOUT(
            std::abs(c.session().dashboardData()->statistics.todayEarnings.amount - (earnedBefore + paid)) < 0.005,
            10000);
        QVERIFY(!vm.syncing());

        // The server holds the payment, and a fresh dashboard shows the order paid.
        bool found = false;
        for (const Json &p : await(session.api().getPayments()).value("data", Json::array()))
            found = found || (p.value("order_id", Json()) == Json(order.id.toLongLong()));
        QVERIFY(found);
        vm.refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!vm.syncing(), 10000);
        row = rowOf(vm, order.orderNumber);
        QVERIFY(row >= 0);
        QCOMPARE(vm.rowData(row).value(QStringLiteral("statusText")).toString(), QStringLiteral("Paid"));

        QCOMPARE(session.finish(), 0);
    }

    // An order another terminal takes shows in the header's "Today's Orders" counter while
    // signed in, with nothing done here.
    void theHeaderCountsAnotherTerminalsOrders()
    {
        QUENMORA_REQUIRE_STAND_IN();
        StandInSession session(StandInSession::SignedIn);
        QVERIFY2(session.problem().isEmpty(), qPrintable(session.problem()));
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        RestaurantShellModel &shell = *RestaurantShellModel::instance();
        // Signed in anew (the restored session may have signed in already), reading every 100 ms.
        RestaurantShellModel::setCountersRefreshMs(100);
        c.session().setIsLoggedIn(false);
        c.session().setIsLoggedIn(true);
        await(c.session().fetchDashboardData(false));
        QVERIFY(c.session().dashboardData());
        const int today = c.session().dashboardData()->headerBadges.todayOrdersCount;
        const auto tooltip = [&] { return shell.counters().at(0).toMap().value(QStringLiteral("tooltip")).toString(); };
        QCOMPARE(tooltip(), QStringLiteral("Today's Orders (%1)").arg(today));

        // The other terminal: the same server, not this controller.
        const Json body{{"order_type", "pickup"}, {"order_type_id", 2}, {"actions", {"kot"}},
                        {"customer", {{"name", "Walk-in Guest"}}}, {"items", {{{"item_id", 4}, {"quantity", 1}}}}};
        const Json placed = await(session.api().submitPosOrder(body));
        QVERIFY2(placed.value("status", Json()) == Json(true), placed.dump().c_str());
        QTRY_COMPARE_WITH_TIMEOUT(tooltip(), QStringLiteral("Today's Orders (%1)").arg(today + 1), 10000);

        // Signed out: no more reads.
        c.session().setIsLoggedIn(false);
        QVERIFY(!shell.refreshingCounters());
        RestaurantShellModel::setCountersRefreshMs(RestaurantShellModel::defaultCountersRefreshMs);
        QVERIFY(quenmora::test::requestsEnded());
        QCOMPARE(session.finish(), 0);
    }
};

QUENMORA_TEST(TestDashboardEndToEnd)
#include "tst_dashboard_end_to_end.moc"
