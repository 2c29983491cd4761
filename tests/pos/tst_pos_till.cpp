// The POS view models as a cashier meets them at the till: "Bill" after a KOT at the table, the
// fee box, the chooser's way to the tables, the names of tables and areas in texts, the
// customer search of a closed dialog, the riders with the POS data and the drafts' question.
#include "TestMain.h"
#include "PosFixtures.h"

#include "restaurant/views/pos/PosCartModel.h"
#include "restaurant/views/pos/PosCustomerModel.h"
#include "restaurant/views/pos/PosOrderSheetModels.h"
#include "restaurant/views/pos/PosOrderTypeModel.h"
#include "restaurant/views/pos/PosScreenModel.h"
#include "restaurant/views/pos/PosTableDialogModel.h"

#include <QtTest/QSignalSpy>

using namespace quenmora::test;

class TestPosTill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { DependencyContainer::reset(); }

    // KOT at the selected table, then "Bill" with the emptied cart: the table's running order
    // (known from the tables reloaded after the KOT) is billed.
    void billAfterAKotFindsTheTablesOrder()
    {
        SnackbarRecorder banners;
        ScriptedBackend server;
        server->otherwise().reply(200, Json{{"status", true}});
        server->on("POST", QStringLiteral("/api/v1/pos/orders"))
            .reply(200, Json{{"status", true}, {"order", Json{{"id", 57}, {"order_number", 57}, {"total", 409.5}}}});
        server->on("GET", QStringLiteral("/api/v1/pos/tables"))
            .reply(200, Json{{"status", true},
                             {"tables", Json::array({Json{{"id", 4},
                                                          {"table_code", "T4"},
                                                          {"active_order", {{"id", 57}, {"order_number", "ORD-57"}, {"total", 409.5}}}}})}});
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        c.floor().tables().replace({table(QStringLiteral("4"), QStringLiteral("T4"), TableStatus::available)});
        const RestaurantTable free = c.floor().tables().at(0);
        c.cart().setTable(&free);
        c.cart().addToCart(posDish("1", "Dal", 390));
        PosCartModel m;
        await(m.runKot());
        QVERIFY(c.cart().cartItems().isEmpty());
        QVERIFY(settle([&] {
            return server->count("GET", QStringLiteral("/api/v1/pos/tables")) > 0
                && c.floor().tables().at(0).activeOrderId;
        }));

        QSignalSpy payment(&m, &PosCartModel::paymentRequested);
        await(m.runBill());
        QCOMPARE(payment.count(), 1);
        QCOMPARE(payment.at(0).at(0).toLongLong(), 57);
        QCOMPARE(payment.at(0).at(1).toDouble(), 409.5);
        QVERIFY(!banners.lines().contains(QStringLiteral("error: ") + PosCartModel::emptyCartForBill));
    }

    // The fee box keeps what was typed while it reads as the fee charged, else shows the fee.
    void feeBoxShowsTheFeeCharged_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("fee");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a platform's fee") << QStringLiteral("0") << 40.0 << QStringLiteral("40");
        QTest::newRow("the fee typed") << QStringLiteral("40.50") << 40.5 << QStringLiteral("40.50");
        QTest::newRow("an emptied box") << QString() << 0.0 << QString();
        QTest::newRow("dropped with the type") << QStringLiteral("40") << 0.0 << QStringLiteral("0");
    }
    void feeBoxShowsTheFeeCharged()
    {
        QFETCH(QString, typed);
        QFETCH(double, fee);
        RegisteredController reg;
        PosCartModel m;
        QSignalSpy changed(&m, &PosCartModel::feeChanged);
        reg.c.cart().setDeliveryFee(fee);
        QCOMPARE(changed.count(), fee == 0.0 ? 0 : 1);
        QTEST(m.shownFeeText(typed), "shown");
    }

    // Dine In tells the screen about the tables before the chooser goes (with its handlers).
    void dineInAsksForTheTablesBeforeClosing()
    {
        RegisteredController reg;
        PosOrderTypeModel m;
        QStringList order;
        connect(&m, &PosOrderTypeModel::tableSelectionDue, &m, [&] { order.append(QStringLiteral("tables")); });
        connect(&m, &PosOrderTypeModel::closed, &m, [&] { order.append(QStringLiteral("closed")); });
        m.chooseType(int(OrderType::dineIn));
        QCOMPARE(order, (QStringList{QStringLiteral("tables"), QStringLiteral("closed")}));
        order.clear();
        m.chooseType(int(OrderType::takeaway));
        QCOMPARE(order, QStringList{QStringLiteral("closed")});
    }

    // Table codes and area names are put into texts as they are, "%1" included.
    void namesAreTakenAsWritten()
    {
        SnackbarRecorder banners;
        RegisteredController reg;
        RestaurantTable t = table(QStringLiteral("9"), QStringLiteral("T%2"), TableStatus::available);
        t.areaName = QStringLiteral("Roof %1");
        t.seatingCapacity = 6;
        reg.c.floor().tables().replace({t});
        PosTableDialogModel dialog;
        dialog.choose(0);
        QCOMPARE(banners.last(), QStringLiteral("success: Assigned Table T%2 (6 Seater • Roof %1)"));
        QCOMPARE(dialog.footerText(), QStringLiteral("Current: Table T%2 (6 Pax • Roof %1)"));
        PosCartModel cart;
        QCOMPARE(cart.orderTypeChip(), QStringLiteral("T%2"));

        t.tableCode = QStringLiteral("5");
        reg.c.cart().setTable(&t);
        QCOMPARE(dialog.footerText(), QStringLiteral("Current: Table T-5 (6 Pax • Roof %1)"));
        QCOMPARE(cart.orderTypeChip(), QStringLiteral("T-5"));
    }

    // A search still waiting when the dialog closes is never sent.
    void closedDialogSendsNoSearch()
    {
        ScriptedBackend server;
        server->otherwise().reply(200, Json{{"status", true}, {"customers", Json::array()}});
        DependencyContainer::put(new RestaurantController(nullptr));
        PosCustomerModel m;
        m.setSearchText(QStringLiteral("asha"));
        QVERIFY(m.searchTimer()->isActive());
        m.end();
        QVERIFY(!m.searchTimer()->isActive());
        QVERIFY(!m.isSearching());
    }

    // The riders of a delivery order come with the POS data, not only with the Delivery screen.
    void ridersComeWithThePosData()
    {
        ScriptedBackend server;
        server->otherwise().reply(200, Json{{"status", true}});
        server->on("GET", QStringLiteral("/api/v1/delivery-executives"))
            .reply(200, Json{{"status", true}, {"data", Json::array({Json{{"id", 3}, {"name", "Arjun"}}})}});
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        PosScreenModel screen;
        screen.start();
        QVERIFY(settle([&] { return c.people().deliveryExecutives().size() == 1; }));
        QCOMPARE(c.people().deliveryExecutives().at(0).name, QStringLiteral("Arjun"));
    }

    void draftCardAsksBeforeDeleting()
    {
        RegisteredController reg;
        RestaurantOrder draft;
        draft.id = QStringLiteral("77");
        draft.orderNumber = QStringLiteral("ORD-77");
        draft.status = OrderStatus::draft;
        reg.c.orders().draftOrders().replace({draft});
        PosDraftsModel m;
        const QVariantMap card = m.cards().value(0).toMap();
        QCOMPARE(card.value(QStringLiteral("id")).toString(), QStringLiteral("77"));
        QCOMPARE(card.value(QStringLiteral("deleteQuestion")).toString(),
                 QStringLiteral("Delete draft ORD-77? Its items are not kept anywhere else."));
    }
};

QUENMORA_TEST(TestPosTill)
#include "tst_pos_till.moc"
