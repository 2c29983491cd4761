/*
 * Checks the directory of modules: its groups and entries, the badges made from pending counts,
 * the permission that guards a screen or tab, and the variant form handed to QML. Entries are also
 * matched against the router and the icon set, so one that leads nowhere or has no drawing fails
 * here. Ids and titles are written out, which means that renumbering a sub-view or renaming an
 * entry has to be followed in these tests.
 */
#include "TestMain.h"
#include "restaurant/views/shell/RestaurantMainRouter.h"
#include "restaurant/views/shell/RestaurantModuleDirectory.h"
#include "restaurant/widgets/StrokeIcon.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

using Dir = RestaurantModuleDirectory;

// Lookups are made without an object, except for groupsFor(), which qmlGroups() calls on an
// instance.
class TestDirectory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The order is part of what is checked, since the titles are compared as a list. qmlGroups()
    // also picks its group by position.
    void groupsInDisplayOrder()
    {
        QStringList titles;
        for (const auto &g : Dir::groups())
            titles.append(g.title);
        QCOMPARE(titles, QStringList({"MENU MANAGEMENT", "TABLES & SPACES", "ORDERS & BILLING", "PEOPLE & CRM", "EXPENSES",
                                      "PAYMENTS", "SERVICE & BOOKINGS", "SETTINGS & CONFIGURATION",
                                      "SALES & OPERATIONS REPORTS", "AUDIT & TAX REPORTS"}));
    }

    // Every entry opens a screen of its own that needs a permission, under a title of its own,
    // with an icon that draws and no badge while there is nothing to count.
    void everyEntryOpensAScreenOfItsOwn()
    {
        // The sets are filled across the groups, so an id, title or screen may not occur twice
        // anywhere in the directory, not merely within one group.
        QSet<int> ids;
        QSet<QString> titles;
        QSet<QString> screens;
        for (const auto &g : Dir::groups()) {
            QVERIFY2(!g.entries.isEmpty(), qPrintable(g.title));
            for (const Dir::Entry &e : g.entries) {
                QVERIFY2(!ids.contains(e.subViewId) && !titles.contains(e.title), qPrintable(e.title));
                ids.insert(e.subViewId);
                titles.insert(e.title);
                const QString screen = RestaurantMainRouter::renderSubWidget(e.subViewId).screen;
                // An entry that lands on the dashboard has no screen of its own, and one whose
                // screen is already in the set shares it with an earlier entry.
                QVERIFY2(screen != RestaurantMainRouter::dashboardScreen && !screens.contains(screen), qPrintable(e.title));
                screens.insert(screen);
                QVERIFY2(!e.subtitle.isEmpty() && !e.permission.isEmpty(), qPrintable(e.title));
                QVERIFY2(!StrokeIcon::elements(e.icon).isEmpty(), qPrintable(e.icon));
                // groups() is called without counts here, so there is nothing to put in a badge.
                QVERIFY(e.badgeText.isEmpty());
            }
        }
        // With an empty directory the loops above would check nothing and pass; this makes that
        // case fail.
        QVERIFY(!ids.isEmpty());
    }

    // The four counts go in and the badge texts of four entries come out, in the order given
    // beside the last column. A count of zero gives an empty text, not "0".
    void badges_data()
    {
        QTest::addColumn<int>("kots");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("dues");
        QTest::addColumn<int>("calls");
        QTest::addColumn<QStringList>("expected");  // Kitchen KOT, Orders, Due Payments, Waiter Call Requests
        QTest::newRow("none") << 0 << 0 << 0 << 0 << QStringList({"", "", "", ""});
        QTest::newRow("three pending tickets") << 3 << 0 << 0 << 0 << QStringList({"3 KOTs", "", "", ""});
        QTest::newRow("all") << 1 << 2 << 4 << 5 << QStringList({"1 KOTs", "2 Active", "4 Due", "5 Pending"});
        // Large counts are shown in full, so 250 stays "250 KOTs" and is not shortened.
        QTest::newRow("no cap") << 250 << 120 << 0 << 0 << QStringList({"250 KOTs", "120 Active", "", ""});
    }
    void badges()
    {
        QFETCH(int, kots);
        QFETCH(int, active);
        QFETCH(int, dues);
        QFETCH(int, calls);
        QFETCH(QStringList, expected);
        // The values must stand in this order, as they are passed by position.
        const Dir::Counts c{kots, active, dues, calls};
        const QStringList titles = {"Kitchen KOT", "Orders", "Due Payments", "Waiter Call Requests"};
        const QList<QColor> colours = {QColor("#F97316"), QColor("#3B82F6"), QColor("#E11D48"), QColor("#EC4899")};
        // The titles, colours and expected texts run in parallel, so index i means the same entry
        // in all three. In the row "three pending tickets" only index 0 has a badge, and the
        // colours of the others are not compared.
        for (int i = 0; i < titles.size(); ++i) {
            const Dir::Entry e = Dir::entry(titles[i], c);
            QCOMPARE(e.badgeText, expected[i]);
            if (!expected[i].isEmpty()) {
                QCOMPARE(e.badgeColor, colours[i]);
                // The accent of the entry has to be the same colour as its badge.
                QCOMPARE(e.accent, colours[i]);
            }
        }
        // Other entries never carry a badge.
        QVERIFY(Dir::entry(QStringLiteral("Menus"), c).badgeText.isEmpty());
    }

    // Rows pair a sub-view id with the permission its module asks for.
    void controlsNeedTheirModulesPermission_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("permission");
        QTest::newRow("tables") << 5 << QString("Show Table");
        QTest::newRow("menu items") << 8 << QString("Show Menu");
        QTest::newRow("reservations") << 10 << QString("Show Order");
        QTest::newRow("staff") << 13 << QString("Show Staff");
        QTest::newRow("item categories") << 20 << QString("Show Menu");
        QTest::newRow("sales report") << 23 << QString("Show Reports");
        QTest::newRow("branch management") << 31 << QString("Show Settings");
        QTest::newRow("whatsapp settings") << 33 << QString("Show Settings");
        QTest::newRow("restaurant settings") << 18 << QString("Show Settings");
        QTest::newRow("role permission matrix") << 34 << QString("Manage Roles");
        // An id that has no entry in the directory gives an empty permission.
        QTest::newRow("order board: no entry") << 4 << QString();
    }
    void controlsNeedTheirModulesPermission()
    {
        QFETCH(int, id);
        QFETCH(QString, permission);
        QCOMPARE(Dir::permissionForSubView(id), permission);
    }

    // Tabs 0 and 4 give an empty permission, and tabs 2 and 3 share one.
    void tabsNeedTheirModulesPermission()
    {
        QCOMPARE(Dir::permissionForTab(0), QString());
        QCOMPARE(Dir::permissionForTab(1), QStringLiteral("Show POS"));
        QCOMPARE(Dir::permissionForTab(2), QStringLiteral("Show Order"));
        QCOMPARE(Dir::permissionForTab(3), QStringLiteral("Show Order"));
        QCOMPARE(Dir::permissionForTab(4), QString());
    }

    // QML passes the counts as a map with named keys and gets nested lists and maps back. Just
    // pendingKots is given here.
    void qmlGroups()
    {
        Dir d;
        const QVariantList g = d.groupsFor({{QStringLiteral("pendingKots"), 2}});
        QCOMPARE(g.size(), 10);
        // Index 2 is "ORDERS & BILLING" in the order fixed by groupsInDisplayOrder().
        const QVariantList orders = g.at(2).toMap().value(QStringLiteral("entries")).toList();
        // The second entry of that group carries the kitchen tickets, so a count of 2 becomes "2
        // KOTs".
        QCOMPARE(orders.at(1).toMap().value(QStringLiteral("badgeText")).toString(), QStringLiteral("2 KOTs"));
        // This 2 is the id of the sub-view and has nothing to do with the count of 2 passed in.
        QCOMPARE(orders.at(1).toMap().value(QStringLiteral("subViewId")).toInt(), 2);
    }
};

QUENMORA_GUI_TEST(TestDirectory)

#include "tst_directory.moc"
