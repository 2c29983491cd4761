// The POS screens' requests against the stand-in backend's demo restaurant.
#include "TestMain.h"
#include "PosFixtures.h"

#include "BackendProcess.h"
#include "DemoSignIn.h"
#include "PlatformDoubles.h"

#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"

#include <QtTest/QSignalSpy>

#include <algorithm>
#include "restaurant/views/pos/PosCartModel.h"
#include "restaurant/views/pos/PosMenuPanelModel.h"
#include "restaurant/views/pos/PosOrderSheetModels.h"
#include "restaurant/views/pos/PosScreenModel.h"

using namespace quenmora::test;

// One order runs through the whole slot: ticketed for a table, found in the kitchen, reopened with
// one more dish, then billed. Each stage needs the one before it, and the order number taken from
// the success banner is the key that finds the order in each list.
class TestPosEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Dine in at a table, two dishes, "KOT": the ticket is on the server and the cart is empty.
    void kitchenTicketForATable()
    {
        QUENMORA_REQUIRE_STAND_IN();
        StandInSession session;
        QVERIFY2(session.problem().isEmpty(), qPrintable(session.problem()));
        auto &c = *DependencyContainer::put(new RestaurantController(nullptr));
        SnackbarRecorder banners;

        PosScreenModel screen;
        await(c.catalogue().fetchPosInitialData());
        const qsizetype free = c.floor().tables().indexWhere(
            [](const RestaurantTable &t) { return t.status == TableStatus::available; });
        // The index is -1 when no table is free, and stopping here keeps at(free) within range.
        // The table is then copied, so its code can still be compared after later fetches.
        QVERIFY(free >= 0);
        screen.closeOrderTypeChooser();
        c.cart().setOrderType(OrderType::dineIn);
        const RestaurantTable table = c.floor().tables().at(free);
        c.cart().setTable(&table);

        PosMenuPanelModel menu;
        // Two of the dishes go on the first ticket and the third is kept for the edit. Adding the
        // second one twice gives 3 units on two lines, so a count of lines cannot pass for a count
        // of units.
        const QList<int> rows = plainDishRows(*menu.grid(), 3);
        QCOMPARE(rows.size(), 3);
        menu.grid()->increase(rows.at(0));
        menu.grid()->increase(rows.at(1));
        menu.grid()->increase(rows.at(1));
        QCOMPARE(c.cart().cartCount(), 3);
        const QString first = c.cart().cartItems().at(0).menuItem.name;

        PosCartModel cart;
        await(cart.runKot());
        QVERIFY(c.cart().cartItems().isEmpty());
        const QString done = banners.lines().filter(QStringLiteral("processed successfully!")).value(0);
        QVERIFY2(done.startsWith(QStringLiteral("success: Order ORD-")), qPrintable(banners.lines().join(QLatin1Char('\n'))));
        // From "success: Order ORD-36 processed successfully!" the prefix is cut off and the text
        // up to the next space kept, which leaves "ORD-36".
        const QString number = done.mid(QStringLiteral("success: Order ").size()).section(QLatin1Char(' '), 0, 0);

        // The banner names the order by the number every screen shows ("ORD-36").
        const auto sameNumber = [&](const QString &orderNumber) { return orderNumber == number; };
        await(c.kitchen().fetchKots());
        const qsizetype ticket
            = c.kitchen().kots().indexWhere([&](const RestaurantKOT &k) { return sameNumber(k.orderNumber); });
        QStringList seen;
        for (const RestaurantKOT &k : c.kitchen().kots())
            seen.append(k.orderNumber);
        QVERIFY2(ticket >= 0, qPrintable(number + QStringLiteral(" among ") + seen.join(QLatin1Char(','))));
        QCOMPARE(c.kitchen().kots().at(ticket).tableCode, table.tableCode);
        int units = 0;
        for (const RestaurantKOTItem &item : c.kitchen().kots().at(ticket).items)
            units += item.quantity;
        QCOMPARE(units, 3);
        // The dish may be the first or the last item, so the order of items within a ticket is
        // left open.
        QVERIFY(c.kitchen().kots().at(ticket).items.first().name == first
            || c.kitchen().kots().at(ticket).items.last().name == first);

        // The ongoing order again: "Edit / Add", one more dish, "KOT" sends only that dish.
        PosOngoingOrdersModel ongoing;
        await(c.orders().fetchOngoingOrdersApi(false));
        const QList<RestaurantOrder> running = c.orders().ongoingOrders();
        // The distance from the start is the row to edit, and equals the list's size when the
        // order is not found. The list is held in a local copy so that both iterators belong to
        // the same one.
        const qsizetype row = std::find_if(running.begin(), running.end(),
                                           [&](const RestaurantOrder &o) { return sameNumber(o.orderNumber); })
                              - running.begin();
        QVERIFY2(row < running.size(), qPrintable(number));
        await(ongoing.runEditOrder(int(row)));
        QVERIFY2(c.cart().editingOrder(), qPrintable(banners.last()));
        QCOMPARE(c.cart().cartCount(), 3);
        menu.grid()->increase(rows.at(2));
        QCOMPARE(c.cart().cartCount(), 4);
        await(cart.runKot());
        QVERIFY2(!c.cart().editingOrder(), qPrintable(banners.last()));
        await(c.kitchen().fetchKots());
        const qsizetype merged
            = c.kitchen().kots().indexWhere([&](const RestaurantKOT &k) { return sameNumber(k.orderNumber); });
        QVERIFY(merged >= 0);
        const QString shown = c.kitchen().kots().at(merged).displayKotNumber();
        // The order now has two kitchen tickets shown as one entry, whose number joins theirs with
        // " / ". The quantities below tell a correct addition from a resend: sending the whole
        // cart again would give 3 + 4 = 7 units.
        QVERIFY2(shown.startsWith(QStringLiteral("KOT #")) && shown.contains(QStringLiteral(" / ")), qPrintable(shown));
        int sent = 0;
        for (const RestaurantKOTItem &item : c.kitchen().kots().at(merged).items)
            sent += item.quantity;
        QCOMPARE(sent, 4);  // 3 before, 1 added: the added dish was sent once

        // "Bill & Pay" on the running order asks the payment for its server id.
        await(c.orders().fetchOngoingOrdersApi(false));
        // The list is read again after the edit, because the row found earlier need not be the
        // order's place any more.
        const QList<RestaurantOrder> again = c.orders().ongoingOrders();
        const qsizetype billRow = std::find_if(again.begin(), again.end(),
                                               [&](const RestaurantOrder &o) { return sameNumber(o.orderNumber); })
                                  - again.begin();
        QVERIFY(billRow < again.size());
        QSignalSpy payment(&ongoing, &PosOngoingOrdersModel::paymentRequested);
        await(ongoing.runBillAndPay(int(billRow)));
        QCOMPARE(payment.count(), 1);
        // An id that is not a number would convert to 0, so this shows that the request carries a
        // server id and not the "ORD-" number.
        QVERIFY(payment.at(0).at(0).toLongLong() > 0);

        QCOMPARE(session.finish(), 0);
    }
};

QUENMORA_TEST(TestPosEndToEnd)
#include "tst_pos_end_to_end.moc"
