// The money domain built alone: no controller, the branch it filters by given as a callback, an
// answer guard of its own, the sign-out hooks.
#include "TestMain.h"
#include "AwaitTask.h"
#include "PlatformDoubles.h"
#include "ScriptedHttpServer.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/money/MoneyDomain.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// Runs the money domain against a scripted HTTP server and follows its list of dues, their total
// and the busy flag through three fetches. The branch comes from a local variable read through the
// callback, so the test changes the filter between fetches without building the domain again. The
// last fetch is overtaken by the end of the session, which shows that its late answer is dropped,
// and the two sign-out hooks then have to clear what is left.
class TestMoneyDomain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aDomainAloneKeepsItsBranchsDuesAndClears()
    {
        using quenmora::wire::Json;
        using quenmora::test::await;
        quenmora::test::PlatformDoubles doubles;
        quenmora::test::ScriptedHttpServer server;
        quenmora::test::SnackbarRecorder banners;
        // The domain's constructor is given the branch callback alone, so the service that talks
        // to the scripted server is put in the container before the domain is built.
        auto *api = quenmora::DependencyContainer::put(new RestaurantApiService(server.origin()), true);
        api->setToken(QStringLiteral("test-token"));
        server.on("GET", "/api/v1/payments/due")
            .reply(200, Json{{"success", true},
                             {"data", Json::array({Json{{"order", {{"order_number", "A"}}}, {"restaurant_id", 4}, {"amount", 100}},
                                                   Json{{"order", {{"order_number", "B"}}}, {"restaurant_id", 5}, {"amount", 70}},
                                                   Json{{"order", {{"order_number", "C"}}}, {"amount", 30}}})}});

        // The callback captures this variable by reference. It is declared before the domain, so
        // it is still there whenever the domain asks for the branch.
        std::optional<qint64> branch = 4;
        MoneyDomain money([&branch] { return branch; });
        QSignalSpy total(&money, &MoneyDomain::totalDueAmountChanged);
        await(money.fetchDuePaymentsApi());
        // Branch 4 keeps A, and C, which names no restaurant; B belongs to branch 5 and is left
        // out. The total is 100 + 30 = 130.
        QCOMPARE(money.duePayments().size(), 2);
        QCOMPARE(money.totalDueAmount(), 130.0);
        QCOMPARE(total.size(), 1);

        // With no branch nothing is filtered: 100 + 70 + 30 = 200.
        branch.reset();
        await(money.fetchDuePaymentsApi());
        QCOMPARE(money.duePayments().size(), 3);
        QCOMPARE(money.totalDueAmount(), 200.0);

        // An answer asked for before a sign-out changes nothing; the busy flag is the sign-out's.
        branch = 4;
        // Started but not awaited, so the session ends while the answer is still outstanding.
        auto late = money.fetchDuePaymentsApi();
        money.sharedAnswers()->endSession();
        await(std::move(late));
        // Had the answer been applied for branch 4, two dues would be left instead of three.
        QCOMPARE(money.duePayments().size(), 3);
        QVERIFY(money.isDuePaymentsLoading());
        QVERIFY(banners.lines().isEmpty());

        money.resetBusyFlags();
        money.clearSessionState();
        QVERIFY(!money.isDuePaymentsLoading());
        QVERIFY(money.duePayments().isEmpty());
        QCOMPARE(money.totalDueAmount(), 0.0);

        server.stop();
        quenmora::DependencyContainer::reset();
    }
};

QUENMORA_TEST(TestMoneyDomain)
#include "tst_money_domain.moc"
