#include "TestMain.h"
#include "restaurant/utils/RestaurantNavigationService.h"
#include "restaurant/views/main/RestaurantMainRouter.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Router = RestaurantMainRouter;
using P = Router::Placement;
using R = Router::Refresh;
using B = Router::Back;
using OptId = std::optional<int>;

Q_DECLARE_METATYPE(OptId)

class TestRouter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void subViewTable_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("placement");
        QTest::addColumn<int>("refresh");
        const auto row = [](int id, const char *screen, P p, R r = R::None) {
            QTest::addRow("%d", id) << id << QString::fromLatin1(screen) << int(p) << int(r);
        };
        row(1, "RestaurantPosView", P::Fills);
        row(2, "RestaurantKotView", P::Scroll);
        row(3, "RestaurantOrdersView", P::Scroll);
        row(4, "RestaurantOrderBoardView", P::Fills);
        row(5, "RestaurantTablesView", P::Scroll);
        row(6, "RestaurantAreasView", P::Scroll);
        row(7, "RestaurantQRCodesView", P::Scroll);
        row(8, "RestaurantMenuView", P::Fills);
        row(9, "RestaurantModifiersView", P::Scroll);
        row(10, "RestaurantReservationsView", P::Scroll);
        row(11, "RestaurantWaiterRequestsView", P::Scroll);
        row(12, "RestaurantCustomersView", P::AlwaysScroll);
        row(13, "RestaurantStaffView", P::AlwaysScroll);
        row(14, "RestaurantDeliveryView", P::AlwaysScroll);
        row(15, "RestaurantExpensesView", P::AlwaysScroll);
        row(16, "RestaurantPaymentsView", P::AlwaysScroll);
        row(17, "RestaurantReportsView", P::AlwaysScroll);
        row(18, "RestaurantSettingsView", P::Fills);
        row(19, "RestaurantMenusView", P::Fills);
        row(20, "RestaurantCategoriesView", P::Scroll);
        row(21, "RestaurantExpenseCategoriesView", P::Scroll);
        row(22, "RestaurantDuePaymentsView", P::AlwaysScroll, R::DuePayments);
        row(23, "RestaurantSalesReportView", P::Scroll);
        row(24, "RestaurantItemReportView", P::Scroll);
        row(25, "RestaurantCategoryReportView", P::Scroll);
        row(26, "RestaurantDeliveryReportView", P::Scroll);
        row(27, "RestaurantExpenseReportView", P::Scroll);
        row(28, "RestaurantCancelledOrdersReportView", P::Scroll);
        row(29, "RestaurantRemovedKotItemsReportView", P::Scroll);
        row(30, "RestaurantTaxReportView", P::Scroll);
        row(31, "RestaurantBranchManagementView", P::Fills);
        row(32, "RestaurantCustomerDisplayView", P::Fills);
        row(33, "RestaurantWhatsAppSettingsView", P::Scroll);
        row(34, "RestaurantRolePermissionsView", P::Scroll);
        row(0, "RestaurantDashboardView", P::Scroll);
        row(-1, "RestaurantDashboardView", P::Scroll);
        row(35, "RestaurantDashboardView", P::Scroll);
    }
    void subViewTable()
    {
        QFETCH(int, id);
        QFETCH(QString, screen);
        QFETCH(int, placement);
        QFETCH(int, refresh);
        const Router::Content c = Router::renderSubWidget(id);
        QCOMPARE(c.screen, screen);
        QCOMPARE(int(c.placement), placement);
        QCOMPARE(int(c.refresh), refresh);
        QCOMPARE(c.takesRoleName, id == 34);
        // Under tab 4 (or any tab above 3) the sub-view shows; the bottom bar hides.
        QCOMPARE(Router::content(4, id), c);
        QCOMPARE(Router::content(9, id), c);
        QVERIFY(!Router::bottomBarVisible(id));
    }

    void tabs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<OptId>("subView");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("placement");
        QTest::addColumn<int>("refresh");
        QTest::addColumn<bool>("directory");
        QTest::newRow("dashboard") << 0 << OptId() << QString("RestaurantDashboardView") << int(P::AlwaysScroll)
                                   << int(R::Dashboard) << false;
        QTest::newRow("pos") << 1 << OptId() << QString("RestaurantPosView") << int(P::Fills) << int(R::None) << false;
        QTest::newRow("kot tab has its pull") << 2 << OptId() << QString("RestaurantKotView") << int(P::AlwaysScroll)
                                              << int(R::Kots) << false;
        QTest::newRow("orders") << 3 << OptId() << QString("RestaurantOrdersView") << int(P::AlwaysScroll)
                                << int(R::Orders) << false;
        QTest::newRow("directory") << 4 << OptId() << QString("RestaurantModuleDirectory") << int(P::Scroll)
                                   << int(R::None) << true;
        QTest::newRow("tab 7: directory") << 7 << OptId() << QString("RestaurantModuleDirectory") << int(P::Scroll)
                                          << int(R::None) << true;
        QTest::newRow("tab -1: directory") << -1 << OptId() << QString("RestaurantModuleDirectory") << int(P::Scroll)
                                           << int(R::None) << true;
        QTest::newRow("pos tab wins over sub-view 5") << 1 << OptId(5) << QString("RestaurantPosView") << int(P::Fills)
                                                      << int(R::None) << false;
        QTest::newRow("kot as sub-view: no pull") << 4 << OptId(2) << QString("RestaurantKotView") << int(P::Scroll)
                                                  << int(R::None) << false;
    }
    void tabs()
    {
        QFETCH(int, tab);
        QFETCH(OptId, subView);
        QFETCH(QString, screen);
        QFETCH(int, placement);
        QFETCH(int, refresh);
        QFETCH(bool, directory);
        const Router::Content c = Router::content(tab, subView);
        QCOMPARE(c.screen, screen);
        QCOMPARE(int(c.placement), placement);
        QCOMPARE(int(c.refresh), refresh);
        QCOMPARE(c.isDirectory, directory);
        QCOMPARE(Router::bottomBarVisible(subView), !subView.has_value());
    }

    void backRules_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<OptId>("subView");
        QTest::addColumn<int>("back");
        QTest::newRow("dashboard leaves") << 0 << OptId() << int(B::Leave);
        QTest::newRow("kitchen to dashboard") << 2 << OptId() << int(B::ToDashboard);
        QTest::newRow("directory to dashboard") << 4 << OptId() << int(B::ToDashboard);
        QTest::newRow("module to directory") << 4 << OptId(12) << int(B::CloseSubView);
        QTest::newRow("unknown id to directory") << 4 << OptId(35) << int(B::CloseSubView);
        QTest::newRow("pos with a table hand-over") << 1 << OptId(5) << int(B::CloseSubView);
        QTest::newRow("dashboard with a stale id") << 0 << OptId(3) << int(B::CloseSubView);
    }
    void backRules()
    {
        QFETCH(int, tab);
        QFETCH(OptId, subView);
        QFETCH(int, back);
        QCOMPARE(int(Router::backAction(tab, subView)), back);
    }

    void qmlFacingValues()
    {
        Router r;
        QCOMPARE(r.contentFor(4, QVariant()).value(QStringLiteral("isDirectory")).toBool(), true);
        QCOMPARE(r.contentFor(4, QVariant::fromValue(nullptr)).value(QStringLiteral("isDirectory")).toBool(), true);
        QCOMPARE(r.contentFor(4, 0).value(QStringLiteral("screen")).toString(), QStringLiteral("RestaurantDashboardView"));
        QCOMPARE(r.backFor(4, 22), int(B::CloseSubView));
        QVERIFY(r.showsBottomBar(QVariant()));
        QVERIFY(!r.showsBottomBar(1));
        // Module screens not built yet have no source: the placeholder stands in.
        QVERIFY(Router::screenSource(QStringLiteral("RestaurantNoSuchView")).isEmpty());
    }

    void navigatorIgnoresThePageOnTop()
    {
        RestaurantNavigationService nav(nullptr);
        QSignalSpy pushes(&nav, &RestaurantNavigationService::pushRequested);
        nav.setFirstPage(RestaurantNavigationService::loginScreen);
        nav.navigateToWidget(RestaurantNavigationService::registerScreen);
        nav.navigateToWidget(RestaurantNavigationService::registerScreen);  // a second quick tap
        QCOMPARE(pushes.count(), 1);
        nav.navigateReplacementToWidget();
        QCOMPARE(nav.pages(), QStringList({RestaurantNavigationService::loginScreen, RestaurantNavigationService::loginScreen}));
        nav.navigateToWidget(RestaurantNavigationService::forgotPasswordScreen);
        QCOMPARE(pushes.count(), 2);
        QVERIFY(nav.back());
        QCOMPARE(nav.topPage(), RestaurantNavigationService::loginScreen);
        nav.replaceAllWith(RestaurantNavigationService::desktopShell);
        QCOMPARE(nav.pages(), QStringList({RestaurantNavigationService::desktopShell}));
        QVERIFY(!nav.back());  // the only page stays
    }
};

QUENMORA_GUI_TEST(TestRouter)

#include "tst_router.moc"
