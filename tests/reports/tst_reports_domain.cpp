// The reports domain built alone: no controller, an answer guard of its own, the sign-out hooks.
#include "TestMain.h"
#include "AwaitTask.h"
#include "PlatformDoubles.h"
#include "ScriptedHttpServer.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/reports/ReportsDomain.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/utils/RestaurantOutcomeBanner.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

class TestReportsDomain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The steps depend on their order: a normal load fills the domain, a second load is overtaken
    // by the end of the session, and then the clearing calls empty what the first load left
    // behind.
    void aDomainAloneLoadsDropsLateAnswersAndClears()
    {
        using quenmora::wire::Json;
        using quenmora::test::await;
        quenmora::test::PlatformDoubles doubles;
        quenmora::test::ScriptedHttpServer server;
        quenmora::test::SnackbarRecorder banners;
        auto *api = quenmora::DependencyContainer::put(new RestaurantApiService(server.origin()), true);
        api->setToken(QStringLiteral("test-token"));
        // The answers are given in turn. The second is empty, so if the late answer were applied
        // the row from the first would vanish, which makes a dropped answer visible.
        server.on("GET", "/api/v1/reports/items")
            .reply(200, Json{{"success", true},
                             {"data", {{"items", Json::array({Json{{"id", 1}}})}, {"summary", {{"total", 1}}}}}})
            .reply(200, Json{{"success", true}, {"data", {{"items", Json::array()}, {"summary", {{"total", 0}}}}}});

        ReportsDomain reports;
        RestaurantOutcomeBanner::follow(reports);
        // Both spies are attached before the first load, so they see its changes from the start.
        QSignalSpy busy(&reports, &ReportsDomain::isReportLoadingChanged);
        QSignalSpy summary(&reports, &ReportsDomain::itemReportSummaryChanged);
        await(reports.fetchItemReportApi(QStringLiteral("today"), QString(), QString(), QString(), QString()));
        QCOMPARE(reports.itemReportItems().size(), 1);
        QVERIFY(reports.itemReportSummary() == (Json{{"total", 1}}));
        // One change when the load begins and one when it ends.
        QCOMPARE(busy.size(), 2);
        QCOMPARE(summary.size(), 1);

        // An answer asked for before a sign-out changes nothing; the busy flag is the sign-out's.
        auto late = reports.fetchItemReportApi(QStringLiteral("today"), QString(), QString(), QString(), QString());
        // Ends the session while the second answer is still being waited for. The request does
        // reach the server, as the count of 2 below shows.
        reports.sharedAnswers()->endSession();
        await(std::move(late));
        QCOMPARE(server.count("GET", "/api/v1/reports/items"), 2);
        QCOMPARE(reports.itemReportItems().size(), 1);
        // The dropped answer does not lower the flag either, so it stays up until resetBusyFlags
        // is called.
        QVERIFY(reports.isReportLoading());
        QVERIFY(banners.lines().isEmpty());

        reports.resetBusyFlags();
        reports.clearSessionState();
        QVERIFY(!reports.isReportLoading());
        QVERIFY(reports.itemReportItems().isEmpty());
        QVERIFY(reports.itemReportSummary() == Json::object());

        // The server stops before the container, which holds the client that talks to it, is
        // emptied.
        server.stop();
        quenmora::DependencyContainer::reset();
    }
};

QUENMORA_TEST(TestReportsDomain)

#include "tst_reports_domain.moc"
