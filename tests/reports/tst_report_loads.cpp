// What every report screen shows while its figures are not the period's own: a load that runs, a
// load that failed (with its reason and a retry), and an export that writes nothing meanwhile.
// One table over the eight report screens, against a scripted server.
#include "TestMain.h"
#include "PlatformDoubles.h"
#include "ReportFixture.h"

#include "restaurant/views/reports/RestaurantCancelledOrdersReportModel.h"
#include "restaurant/views/reports/RestaurantCategoryReportModel.h"
#include "restaurant/views/reports/RestaurantDeliveryReportModel.h"
#include "restaurant/views/reports/RestaurantExpenseReportModel.h"
#include "restaurant/views/reports/RestaurantItemReportModel.h"
#include "restaurant/views/reports/RestaurantRemovedKotItemsReportModel.h"
#include "restaurant/views/reports/RestaurantSalesReportModel.h"
#include "restaurant/views/reports/RestaurantTaxReportModel.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using quenmora::test::await;
using quenmora::test::ReportFixture;
using Json = quenmora::wire::Json;

namespace {

using MakeReport = std::function<std::unique_ptr<RestaurantReportScreenModel>()>;

template <class Model>
MakeReport reportOf()
{
    return [] { return std::make_unique<Model>(); };
}

}  // namespace

Q_DECLARE_METATYPE(MakeReport)

class TestReportLoads : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void figuresStandOnlyForTheirOwnPeriod_data()
    {
        QTest::addColumn<MakeReport>("make");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("nextPreset");
        QTest::newRow("sales") << reportOf<RestaurantSalesReportModel>() << "/api/v1/reports/sales" << "Last Month";
        QTest::newRow("items") << reportOf<RestaurantItemReportModel>() << "/api/v1/reports/items" << "Current Month";
        QTest::newRow("categories") << reportOf<RestaurantCategoryReportModel>() << "/api/v1/reports/categories"
                                    << "Current Month";
        QTest::newRow("delivery apps") << reportOf<RestaurantDeliveryReportModel>() << "/api/v1/reports/delivery-apps"
                                       << "Current Month";
        QTest::newRow("tax") << reportOf<RestaurantTaxReportModel>() << "/api/v1/reports/tax" << "Today";
        QTest::newRow("cancelled orders") << reportOf<RestaurantCancelledOrdersReportModel>()
                                          << "/api/v1/reports/cancelled-orders" << "Today";
        QTest::newRow("removed ticket items") << reportOf<RestaurantRemovedKotItemsReportModel>()
                                              << "/api/v1/reports/removed-kot-items" << "Today";
        QTest::newRow("expenses") << reportOf<RestaurantExpenseReportModel>() << "/api/v1/reports/expenses" << "Today";
    }

    void figuresStandOnlyForTheirOwnPeriod()
    {
        QFETCH(MakeReport, make);
        QFETCH(QString, path);
        QFETCH(QString, nextPreset);
        quenmora::test::PlatformDoubles doubles;
        ReportFixture f;
        const Json answered{{"success", true}, {"status", true}, {"data", Json::object()}};
        f.server->on("GET", path)
            .reply(200, answered)
            .reply(503, Json{{"success", false}, {"message", "Service Unavailable"}})
            .reply(200, answered);
        const std::unique_ptr<RestaurantReportScreenModel> report = make();
        // Until its first answer the screen shows no figures: the controller's may be another period's.
        QVERIFY(report->loading());
        QVERIFY(!report->showsFigures());

        await(report->reload());
        QVERIFY(report->showsFigures());
        QVERIFY(!report->loading() && !report->loadFailed());
        QCOMPARE(report->loadStateText(), QString());

        // Another period: the figures go at once, and the failed load says so where they stood.
        report->chooseDateRangeType(nextPreset);
        QVERIFY(report->loading());
        QVERIFY(!report->showsFigures());
        QTRY_VERIFY(report->loadFailed());
        QVERIFY(!report->showsFigures());
        QCOMPARE(report->loadStateText(), QStringLiteral("Could not load the report: Service Unavailable"));

        // An export now writes nothing: no dialog, no file, and the banner says why.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("report.csv"));
        doubles.filePicking->nextSave = quenmora::platform::PickResult::picked(file);
        QVERIFY(!await(report->exportToFile()));
        QVERIFY(doubles.filePicking->suggestedNames.isEmpty());
        QVERIFY(!QFile::exists(file));
        QCOMPARE(f.banners->last(), QStringLiteral("error: ") + RestaurantReportScreenModel::exportRefusedText());

        // "Retry" loads the same period again.
        const int sent = f.server->count("GET", path);
        report->loadReport();
        QVERIFY(report->loading());
        QTRY_VERIFY(report->showsFigures());
        QCOMPARE(f.server->count("GET", path), sent + 1);
        QVERIFY(await(report->exportToFile()));
        QVERIFY(QFile::exists(file));
    }

    void onlyTheNewestLoadOfAScreenDecides()
    {
        quenmora::test::PlatformDoubles doubles;
        ReportFixture f;
        // The first period's answer is slow and fails; the second's is quick and taken.
        f.server->on("GET", "/api/v1/reports/items")
            .reply(500, Json{{"success", false}, {"message", "Timeout"}})
            .delay(300)
            .reply(200, Json{{"success", true}, {"data", {{"items", Json::array()}}}});
        RestaurantItemReportModel report;
        auto first = report.reload();
        // The first request has reached the server (and took the slow answer) before the second leaves.
        QTRY_COMPARE(f.server->count("GET", "/api/v1/reports/items"), 1);
        report.chooseDateRangeType(QStringLiteral("Current Month"));
        await(std::move(first));  // the slow answer has come, after the quick one
        QCOMPARE(f.server->count("GET", "/api/v1/reports/items"), 2);
        QVERIFY(report.showsFigures());
        QVERIFY(!report.loadFailed());
    }

    // A load that a newer request of the same report (another screen's) took the place of is no
    // failure: the screen says nothing went wrong.
    void aSupersededLoadIsNoFailure()
    {
        quenmora::test::PlatformDoubles doubles;
        ReportFixture f;
        const Json answered{{"success", true}, {"status", true}, {"data", Json::object()}};
        f.server->on("GET", "/api/v1/reports/sales").reply(200, answered).delay(200).reply(200, answered);
        RestaurantSalesReportModel first;
        RestaurantSalesReportModel second;
        auto older = first.reload();
        auto newer = second.reload();
        await(std::move(newer));
        await(std::move(older));
        QCOMPARE(f.server->count("GET", "/api/v1/reports/sales"), 2);
        QVERIFY(second.showsFigures());
        QVERIFY(!first.loadFailed());
        QVERIFY(!first.loadStateText().startsWith(QStringLiteral("Could not load")));
    }
};

QUENMORA_GUI_TEST(TestReportLoads)

#include "tst_report_loads.moc"
