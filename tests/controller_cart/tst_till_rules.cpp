// Rules a cashier meets at the till: how a table is named by its code, the selected table kept in
// step with the floor's tables, the guests an order carries, and a dish that needs its portion.
#include "TestMain.h"
#include "CartFixtures.h"

#include "restaurant/controllers/floor/TableCode.h"

using namespace quenmora::test;
using quenmora::wire::Json;

class TestTillRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { DependencyContainer::reset(); }

    void tableCodeLabel_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("digits") << QStringLiteral("5") << QStringLiteral("T-5");
        QTest::newRow("digits first") << QStringLiteral("12A") << QStringLiteral("T-12A");
        QTest::newRow("T and digits") << QStringLiteral("T5") << QStringLiteral("T5");
        QTest::newRow("lower case") << QStringLiteral("t3") << QStringLiteral("t3");
        QTest::newRow("another letter") << QStringLiteral("A1") << QStringLiteral("A1");
        QTest::newRow("a word") << QStringLiteral("Garden 2") << QStringLiteral("Garden 2");
    }
    void tableCodeLabel()
    {
        QFETCH(QString, code);
        QTEST(quenmora::controller::tableCodeLabel(code), "label");
    }

    // The merge banner names the table as the rest of the POS does.
    void mergeBannerNamesTheTable_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("banner");
        QTest::newRow("lettered") << QStringLiteral("T1") << QStringLiteral("success: Merged tables into T1");
        QTest::newRow("numeric") << QStringLiteral("1") << QStringLiteral("success: Merged tables into T-1");
    }
    void mergeBannerNamesTheTable()
    {
        QFETCH(QString, code);
        RestaurantController c;
        c.floor().tables().replace({table(QStringLiteral("1"), code), table(QStringLiteral("2"), QStringLiteral("2"))});
        const RestaurantTable selected = c.floor().tables().at(0);
        c.cart().setTable(&selected);
        SnackbarRecorder banners;
        c.cart().mergeSelectedTables({QStringLiteral("2")});
        QTEST(banners.last(), "banner");
    }

    // A reload of the tables (after a KOT the table has its running order) reaches the selected
    // table; a table the floor no longer lists stays as it was.
    void selectedTableFollowsTheFloor()
    {
        ScriptedBackend server;
        server->on("GET", QStringLiteral("/api/v1/pos/tables"))
            .reply(200, Json{{"status", true},
                             {"tables", Json::array({Json{{"id", 4},
                                                          {"table_code", "T4"},
                                                          {"area_name", "Main"},
                                                          {"active_order", {{"id", 57}, {"order_number", "ORD-57"}, {"total", 409.5}}}}})}});
        RestaurantController c;
        c.floor().tables().replace({table(QStringLiteral("4"), QStringLiteral("T4"), TableStatus::available)});
        const RestaurantTable free = c.floor().tables().at(0);
        c.cart().setTable(&free);
        await(c.catalogue().fetchPosTables());
        QCOMPARE(c.cart().selectedTable()->activeOrderId, std::optional<QString>(QStringLiteral("57")));
        QCOMPARE(c.cart().selectedTable()->activeOrderTotal, 409.5);
        QCOMPARE(c.cart().selectedTable()->status, TableStatus::occupied);

        c.floor().tables().replace({table(QStringLiteral("5"), QStringLiteral("T5"), TableStatus::available)});
        QCOMPARE(c.cart().selectedTable()->id, QStringLiteral("4"));
        QCOMPARE(c.cart().selectedTable()->activeOrderId, std::optional<QString>(QStringLiteral("57")));
    }

    void guestCount_data()
    {
        QTest::addColumn<OrderType>("type");
        QTest::addColumn<int>("pax");
        QTest::addColumn<int>("guests");
        QTest::newRow("dine-in") << OrderType::dineIn << 4 << 4;
        QTest::newRow("dine-in below one") << OrderType::dineIn << 0 << 1;
        QTest::newRow("takeaway") << OrderType::takeaway << 4 << 1;
        QTest::newRow("delivery") << OrderType::delivery << 4 << 1;
    }
    void guestCount()
    {
        QFETCH(OrderType, type);
        QFETCH(int, pax);
        RestaurantController c;
        c.cart().setPaxCount(pax);
        c.cart().setOrderType(type);
        QTEST(c.cart().guestCount(), "guests");
        // The count counted for a table waits for the next dine-in order.
        QCOMPARE(c.cart().paxCount(), pax);
    }

    void dishWithPortionsNeedsOneChosen()
    {
        QVERIFY(!CartDomain::needsPortionChoice(dish(QStringLiteral("1"), QStringLiteral("Dal"), 120)));
        QVERIFY(CartDomain::needsPortionChoice(dish(QStringLiteral("2"), QStringLiteral("Biryani"), 200,
                                                  {.variations = {variation(QStringLiteral("5"), QStringLiteral("Half"), 120),
                                                                  variation(QStringLiteral("6"), QStringLiteral("Full"), 200)}})));
    }
};

QUENMORA_TEST(TestTillRules)
#include "tst_till_rules.moc"
