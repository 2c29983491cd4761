/*
 * Checks the rules that pick what the main area shows and what Back does, then the page list of
 * the navigation service. The routing rules are called as static functions of a tab and an
 * optional sub-view id, so table rows share no state and may be reordered freely. Qt Test runs
 * each table-driven slot once for every row its `_data` partner adds, matching columns to QFETCH
 * by name and type. Enum values travel through the tables as int and are cast back to int for each
 * comparison.
 */
#include "TestMain.h"
#include "restaurant/utils/RestaurantNavigationService.h"
#include "restaurant/views/shell/RestaurantMainRouter.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using Router = RestaurantMainRouter;
using P = Router::Placement;
using R = Router::Refresh;
using B = Router::Back;
using OptId = std::optional<int>;

// Lets an optional id be a column of the tables below. An empty OptId() means that no sub-view is
// open, which is a different case from an id of 0.
Q_DECLARE_METATYPE(OptId)

class TestRouter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Ids 1 to 34 each have a screen of their own; any other id tried here falls back to the
    // dashboard. A new module needs its row here, and if it takes id 35, the fallback row and the
    // Back row that use 35 as an unknown id must move on.
    void subViewTable_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("placement");
        QTest::addColumn<int>("refresh");
        // The id doubles as the row's tag, so a failure names the sub-view directly. The refresh
        // defaults to None because a sub-view normally has no refresh of its own.
        const auto row = [](int id, const char *screen, const char *title, P p, R r = R::None) {
            QTest::addRow("%d", id) << id << QString::fromLatin1(screen) << QString::fromUtf8(title) << int(p) << int(r);
        };
        row(1, "RestaurantPosView", "POS Terminal", P::Fills);
        row(2, "RestaurantKotView", "Kitchen KOT", P::Scroll);
        row(3, "RestaurantOrdersView", "Orders", P::Scroll);
        row(4, "RestaurantOrderBoardView", "Order Pickup Board", P::Fills);
        row(5, "RestaurantTablesView", "Tables", P::Scroll);
        row(6, "RestaurantAreasView", "Areas", P::Scroll);
        row(7, "RestaurantQRCodesView", "Table QR Codes", P::Scroll);
        row(8, "RestaurantMenuView", "Menu Items", P::Fills);
        row(9, "RestaurantModifiersView", "Modifier Groups", P::Scroll);
        row(10, "RestaurantReservationsView", "Table Reservations", P::Scroll);
        row(11, "RestaurantWaiterRequestsView", "Waiter Call Requests", P::Scroll);
        row(12, "RestaurantCustomersView", "Customers", P::AlwaysScroll);
        row(13, "RestaurantStaffView", "Staff & Waiters", P::AlwaysScroll);
        row(14, "RestaurantDeliveryView", "Delivery Executives", P::AlwaysScroll);
        row(15, "RestaurantExpensesView", "Expenses", P::AlwaysScroll);
        row(16, "RestaurantPaymentsView", "Payments", P::AlwaysScroll);
        row(17, "RestaurantReportsView", "Reports", P::AlwaysScroll);
        row(18, "RestaurantSettingsView", "Restaurant Settings", P::Fills);
        row(19, "RestaurantMenusView", "Menus", P::Fills);
        row(20, "RestaurantCategoriesView", "Item Categories", P::Scroll);
        row(21, "RestaurantExpenseCategoriesView", "Expense Categories", P::Scroll);
        // The one sub-view in this table that brings its own refresh, so the default argument is
        // overridden.
        row(22, "RestaurantDuePaymentsView", "Due Payments", P::AlwaysScroll, R::DuePayments);
        row(23, "RestaurantSalesReportView", "Sales Report", P::Scroll);
        row(24, "RestaurantItemReportView", "Item Report", P::Scroll);
        row(25, "RestaurantCategoryReportView", "Category Report", P::Scroll);
        row(26, "RestaurantDeliveryReportView", "Delivery App Report", P::Scroll);
        row(27, "RestaurantExpenseReportView", "Expense Reports", P::Scroll);
        row(28, "RestaurantCancelledOrdersReportView", "Cancelled Order Report", P::Scroll);
        row(29, "RestaurantRemovedKotItemsReportView", "Removed KOT Item Report", P::Scroll);
        row(30, "RestaurantTaxReportView", "Tax Report", P::Scroll);
        row(31, "RestaurantBranchManagementView", "Branch Management", P::Fills);
        row(32, "RestaurantCustomerDisplayView", "Customer Display", P::Fills);
        row(33, "RestaurantWhatsAppSettingsView", "WhatsApp Settings", P::Scroll);
        row(34, "RestaurantRolePermissionsView", "Roles & Permissions", P::Scroll);
        // Both edges of the range (0 and 35) and a negative id. The dashboard reached this way is
        // placed as Scroll with no refresh, unlike the dashboard of tab 0, which is AlwaysScroll
        // with the Dashboard refresh.
        row(0, "RestaurantDashboardView", "Dashboard", P::Scroll);
        row(-1, "RestaurantDashboardView", "Dashboard", P::Scroll);
        row(35, "RestaurantDashboardView", "Dashboard", P::Scroll);
    }
    void subViewTable()
    {
        QFETCH(int, id);
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(int, placement);
        QFETCH(int, refresh);
        const Router::Content c = Router::renderSubWidget(id);
        QCOMPARE(c.screen, screen);
        QCOMPARE(c.title, title);
        QCOMPARE(int(c.placement), placement);
        QCOMPARE(int(c.refresh), refresh);
        // Only the role permissions screen is handed a role name; every other id, the fallbacks
        // included, must leave the flag off.
        QCOMPARE(c.takesRoleName, id == 34);
        // Under tab 4 (or any tab above 3) the sub-view shows; the bottom bar hides.
        QCOMPARE(Router::content(4, id), c);
        QCOMPARE(Router::content(9, id), c);
        // Holds for the fallback ids 0, -1 and 35 as well: the bar hides because an id is set,
        // whether or not it is a known one.
        QVERIFY(!Router::bottomBarVisible(id));
    }

    // Tabs 0 to 3 have their own pages. With no sub-view open, any other number tried, negative
    // ones included, gives the module directory, whose title is empty.
    void tabs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<OptId>("subView");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("placement");
        QTest::addColumn<int>("refresh");
        QTest::addColumn<bool>("directory");
        QTest::addColumn<QString>("title");
        QTest::newRow("dashboard") << 0 << OptId() << QString("RestaurantDashboardView") << int(P::AlwaysScroll)
                                   << int(R::Dashboard) << false << QString("Dashboard");
        QTest::newRow("pos") << 1 << OptId() << QString("RestaurantPosView") << int(P::Fills) << int(R::None) << false << QString("POS Terminal");
        QTest::newRow("kot tab has its pull") << 2 << OptId() << QString("RestaurantKotView") << int(P::AlwaysScroll)
                                              << int(R::Kots) << false << QString("Kitchen KOT");
        QTest::newRow("orders") << 3 << OptId() << QString("RestaurantOrdersView") << int(P::AlwaysScroll)
                                << int(R::Orders) << false << QString("Orders");
        QTest::newRow("directory") << 4 << OptId() << QString("RestaurantModuleDirectory") << int(P::Scroll)
                                   << int(R::None) << true << QString("");
        QTest::newRow("tab 7: directory") << 7 << OptId() << QString("RestaurantModuleDirectory") << int(P::Scroll)
                                          << int(R::None) << true << QString("");
        QTest::newRow("tab -1: directory") << -1 << OptId() << QString("RestaurantModuleDirectory") << int(P::Scroll)
                                           << int(R::None) << true << QString("");
        // Tabs with their own page ignore the sub-view id when content is chosen: tab 1 with id 5
        // shows the POS, not Tables. The id still counts for the bottom bar and for Back.
        QTest::newRow("pos tab wins over sub-view 5") << 1 << OptId(5) << QString("RestaurantPosView") << int(P::Fills)
                                                      << int(R::None) << false << QString("POS Terminal");
        // Same screen as tab 2, but reached from the directory: it is placed as Scroll instead of
        // AlwaysScroll and loses the Kots refresh.
        QTest::newRow("kot as sub-view: no pull") << 4 << OptId(2) << QString("RestaurantKotView") << int(P::Scroll)
                                                  << int(R::None) << false << QString("Kitchen KOT");
    }
    void tabs()
    {
        QFETCH(int, tab);
        QFETCH(OptId, subView);
        QFETCH(QString, screen);
        QFETCH(int, placement);
        QFETCH(int, refresh);
        QFETCH(bool, directory);
        QFETCH(QString, title);
        const Router::Content c = Router::content(tab, subView);
        QCOMPARE(c.screen, screen);
        QCOMPARE(int(c.placement), placement);
        QCOMPARE(int(c.refresh), refresh);
        QCOMPARE(c.isDirectory, directory);
        QCOMPARE(c.title, title);
        // Visibility depends on the sub-view alone, not on the tab. In the row with tab 1 and id 5
        // the bar is therefore hidden although the tab's own page is showing.
        QCOMPARE(Router::bottomBarVisible(subView), !subView.has_value());
    }

    // The sub-view is looked at before the tab: an open one is closed first, then a tab other than
    // 0 goes to the dashboard, and only tab 0 with nothing open leaves. So tab 4 with id 12 gives
    // CloseSubView, tab 4 alone ToDashboard, and tab 0 alone Leave.
    void backRules_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<OptId>("subView");
        QTest::addColumn<int>("back");
        QTest::newRow("dashboard leaves") << 0 << OptId() << int(B::Leave);
        QTest::newRow("kitchen to dashboard") << 2 << OptId() << int(B::ToDashboard);
        QTest::newRow("directory to dashboard") << 4 << OptId() << int(B::ToDashboard);
        QTest::newRow("module to directory") << 4 << OptId(12) << int(B::CloseSubView);
        // Id 35 shows the dashboard screen, yet it is still an open sub-view, so Back closes it
        // rather than treating it as the dashboard tab.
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

    // QML passes the sub-view as a QVariant, so here the conversion to an optional id is checked,
    // not the routing table again.
    void qmlFacingValues()
    {
        Router r;
        // An invalid QVariant is what QML's undefined becomes, and the nullptr variant on the next
        // line stands for null; both must count as no sub-view.
        QCOMPARE(r.contentFor(4, QVariant()).value(QStringLiteral("isDirectory")).toBool(), true);
        QCOMPARE(r.contentFor(4, QVariant::fromValue(nullptr)).value(QStringLiteral("isDirectory")).toBool(), true);
        // Zero is a set id, not an absent one: it gives the dashboard fallback. A plain truth test
        // on the value would wrongly give the directory.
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
        // The spy is in place before the first page is set, so the count of 1 further down also
        // shows that setting the first page asks for no push.
        QSignalSpy pushes(&nav, &RestaurantNavigationService::pushRequested);
        nav.setFirstPage(RestaurantNavigationService::loginScreen);
        nav.navigateToWidget(RestaurantNavigationService::registerScreen);
        nav.navigateToWidget(RestaurantNavigationService::registerScreen);  // a second quick tap
        QCOMPARE(pushes.count(), 1);
        // Called without a page, the replacement puts the sign-in page on top. The list then holds
        // that page twice, so the check that drops a repeated push does not apply to replacements.
        nav.navigateReplacementToWidget();
        QCOMPARE(nav.pages(), QStringList({RestaurantNavigationService::loginScreen, RestaurantNavigationService::loginScreen}));
        nav.navigateToWidget(RestaurantNavigationService::forgotPasswordScreen);
        // The count rises only from 1 to 2, which shows that the replacement in between did not go
        // out as a push.
        QCOMPARE(pushes.count(), 2);
        QVERIFY(nav.back());
        QCOMPARE(nav.topPage(), RestaurantNavigationService::loginScreen);
        nav.replaceAllWith(RestaurantNavigationService::desktopShell);
        QCOMPARE(nav.pages(), QStringList({RestaurantNavigationService::desktopShell}));
        // Back returns false when it has nothing to go back to, so the caller can tell that no
        // page was removed.
        QVERIFY(!nav.back());  // the only page stays
    }
};

QUENMORA_GUI_TEST(TestRouter)

#include "tst_router.moc"
