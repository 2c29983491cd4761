#include "TestMain.h"
#include "restaurant/views/main/RestaurantModuleDirectory.h"
#include "restaurant/widgets/StrokeIcon.h"

#include <QtTest/QTest>

using Dir = RestaurantModuleDirectory;

class TestDirectory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupsInDisplayOrder()
    {
        QStringList titles;
        for (const auto &g : Dir::groups())
            titles.append(g.title);
        QCOMPARE(titles, QStringList({"MENU MANAGEMENT", "TABLES & SPACES", "ORDERS & BILLING", "PEOPLE & CRM", "EXPENSES",
                                      "PAYMENTS", "SERVICE & BOOKINGS", "SETTINGS & CONFIGURATION",
                                      "SALES & OPERATIONS REPORTS", "AUDIT & TAX REPORTS"}));
    }

    void entries_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<int>("id");
        const auto row = [](const char *t, const char *s, const char *p, int id) {
            QTest::newRow(t) << QString::fromUtf8(t) << QString::fromUtf8(s) << QString::fromLatin1(p) << id;
        };
        row("Menus", "Dining menus & timings", "Show Menu", 19);
        row("Menu Items", "Dishes catalog & pricing", "Show Menu", 8);
        row("Item Categories", "Food categories & taxonomy", "Show Menu", 20);
        row("Areas", "Dining zones & sections", "Show Table", 6);
        row("Tables", "Table layout & live occupancy", "Show Table", 5);
        row("Table QR Codes", "Contactless QR standees", "Show Table", 7);
        row("POS Terminal", "Quick billing & order checkout", "Show POS", 1);
        row("Kitchen KOT", "Kitchen live cooking tickets", "Show Order", 2);
        row("Orders", "Order receipts & history", "Show Order", 3);
        row("Customers", "Customer CRM & history", "Show Customer", 12);
        row("Staff & Waiters", "Staff directory & shifts", "Show Staff", 13);
        row("Delivery Executives", "Delivery fleet & riders", "Show Delivery", 14);
        row("Expenses", "Expense vouchers & bills", "Show Expense", 15);
        row("Expense Categories", "Procurement & expense heads", "Show Expense", 21);
        row("Payments", "Cash, UPI & card logs", "Show Payments", 16);
        row("Due Payments", "Customer credit dues & ledger", "Show Payments", 22);
        row("Waiter Call Requests", "Table service & buzzer alerts", "Show Order", 11);
        row("Table Reservations", "Guest bookings & calendar", "Show Order", 10);
        row("Restaurant Settings", "Outlet info, tax rates & thermal printer", "Show Settings", 18);
        row("Branch Management", "Manage restaurant branches and outlets", "Show Settings", 31);
        row("Sales Report", "Revenue, cash & UPI splits", "Show Reports", 23);
        row("Item Report", "Quantity sold & item ranking", "Show Reports", 24);
        row("Category Report", "Category revenue share %", "Show Reports", 25);
        row("Delivery App Report", "Zomato, Swiggy vs direct", "Show Reports", 26);
        row("Expense Reports", "Expenses & net margin %", "Show Reports", 27);
        row("Cancelled Order Report", "Cancelled orders & lost sales", "Show Reports", 28);
        row("Removed KOT Item Report", "Voided items from kitchen", "Show Reports", 29);
        row("Tax Report", "GST CGST & SGST collections", "Show Reports", 30);
    }
    void entries()
    {
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, permission);
        QFETCH(int, id);
        const Dir::Entry e = Dir::entry(title);
        QCOMPARE(e.subtitle, subtitle);
        QCOMPARE(e.permission, permission);
        QCOMPARE(e.subViewId, id);
        QVERIFY2(!StrokeIcon::elements(e.icon).isEmpty(), qPrintable(e.icon));
        QVERIFY(e.badgeText.isEmpty());  // no counts, no badge
    }

    void entryCountPerGroup()
    {
        QList<int> sizes;
        int total = 0;
        for (const auto &g : Dir::groups()) {
            sizes.append(g.entries.size());
            total += g.entries.size();
        }
        QCOMPARE(sizes, QList<int>({3, 3, 3, 3, 2, 2, 2, 2, 4, 4}));
        QCOMPARE(total, 28);
    }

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
        QTest::newRow("no cap") << 250 << 120 << 0 << 0 << QStringList({"250 KOTs", "120 Active", "", ""});
    }
    void badges()
    {
        QFETCH(int, kots);
        QFETCH(int, active);
        QFETCH(int, dues);
        QFETCH(int, calls);
        QFETCH(QStringList, expected);
        const Dir::Counts c{kots, active, dues, calls};
        const QStringList titles = {"Kitchen KOT", "Orders", "Due Payments", "Waiter Call Requests"};
        const QList<QColor> colours = {QColor("#F97316"), QColor("#3B82F6"), QColor("#E11D48"), QColor("#EC4899")};
        for (int i = 0; i < titles.size(); ++i) {
            const Dir::Entry e = Dir::entry(titles[i], c);
            QCOMPARE(e.badgeText, expected[i]);
            if (!expected[i].isEmpty()) {
                QCOMPARE(e.badgeColor, colours[i]);
                QCOMPARE(e.accent, colours[i]);
            }
        }
        // Other entries never carry a badge.
        QVERIFY(Dir::entry(QStringLiteral("Menus"), c).badgeText.isEmpty());
    }

    void pairsStandSideBySideFrom720()
    {
        QVERIFY(!Dir::pairsSideBySide(719.5));
        QVERIFY(Dir::pairsSideBySide(720));
    }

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
        QTest::newRow("order board: no entry") << 4 << QString();
    }
    void controlsNeedTheirModulesPermission()
    {
        QFETCH(int, id);
        QFETCH(QString, permission);
        QCOMPARE(Dir::permissionForSubView(id), permission);
    }

    void tabsNeedTheirModulesPermission()
    {
        QCOMPARE(Dir::permissionForTab(0), QString());
        QCOMPARE(Dir::permissionForTab(1), QStringLiteral("Show POS"));
        QCOMPARE(Dir::permissionForTab(2), QStringLiteral("Show Order"));
        QCOMPARE(Dir::permissionForTab(3), QStringLiteral("Show Order"));
        QCOMPARE(Dir::permissionForTab(4), QString());
    }

    void qmlGroups()
    {
        Dir d;
        const QVariantList g = d.groupsFor({{QStringLiteral("pendingKots"), 2}});
        QCOMPARE(g.size(), 10);
        const QVariantList orders = g.at(2).toMap().value(QStringLiteral("entries")).toList();
        QCOMPARE(orders.at(1).toMap().value(QStringLiteral("badgeText")).toString(), QStringLiteral("2 KOTs"));
        QCOMPARE(orders.at(1).toMap().value(QStringLiteral("subViewId")).toInt(), 2);
    }
};

QUENMORA_GUI_TEST(TestDirectory)

#include "tst_directory.moc"
