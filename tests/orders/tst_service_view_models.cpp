// The kitchen board and the orders register over a controller whose server is scripted: what
// the board lists and counts, what its dialogs send, what a reprint prints, and which order the
// register hands to the checkout dialogs.
#include "TestMain.h"
#include "../controller_orders/OrdersFixture.h"
#include "ServiceRecords.h"

#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/printer/TicketLayouts.h"
#include "restaurant/views/orders/RestaurantKotBoard.h"
#include "restaurant/views/orders/RestaurantOrdersRegister.h"
#include "restaurant/views/pos/PosReceiptPreviewModel.h"

#include <QtTest/QSignalSpy>

using quenmora::test::kot;
using quenmora::test::kotLine;
using quenmora::test::evening;
using quenmora::test::order;
using quenmora::test::OrdersFixture;

namespace {

// Reads the ids through rowData in row order, so a comparison with its result checks the order of
// the rows as well as which tickets pass the filter.
QStringList boardIds(const RestaurantKotBoard &board)
{
    QStringList ids;
    for (int row = 0; row < board.rowCount(); ++row)
        ids.append(board.rowData(row).value(QStringLiteral("ticketId")).toString());
    return ids;
}

// Joins each chip to text such as "Served=1", so that one list comparison covers the labels, the
// counts and the order of the chips.
QStringList chipTexts(const RestaurantKotBoard &board)
{
    QStringList out;
    for (const quenmora::kitchen::StageChip &c : board.chips())
        out.append(c.label + QLatin1Char('=') + QString::number(c.count));
    return out;
}

}  // namespace

// Each test builds its own OrdersFixture, so no state passes between tests. The fixture is
// declared before the board or register that takes its controller by reference; locals are
// destroyed in reverse order, so the view model goes first.
class TestServiceViewModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void boardSearchKeepsTheCounts()
    {
        OrdersFixture f;
        // Each search below can match one ticket only: the first by the name of its line, the
        // second by its table "t4". The served one matches neither.
        f.c->kitchen().kots().replace(
            {kot(QStringLiteral("1"), KotStatus::newKot, {kotLine(QStringLiteral("Paneer Tikka"))}),
                kot(QStringLiteral("2"), KotStatus::preparing, {}, QStringLiteral("t4")),
                kot(QStringLiteral("3"), KotStatus::served)});
        RestaurantKotBoard board(*f.c);
        // The counts cover the whole list: 3 = 1 + 1 + 0 + 1. A stage without tickets keeps its
        // chip at 0, but there is no "Cancelled" chip while no ticket is cancelled.
        const QStringList counts{"All Tickets=3", "New Orders=1", "Cooking=1", "Ready for Pickup=0", "Served=1"};
        QCOMPARE(chipTexts(board), counts);
        // The query is stored trimmed with its case kept, while matching ignores case: "  T4 "
        // becomes "T4" and still finds table "t4".
        board.setSearchQuery(QStringLiteral("  T4 "));
        QCOMPARE(board.searchQuery(), QStringLiteral("T4"));
        QCOMPARE(boardIds(board), QStringList{"2"});
        // One row is listed now, yet the chips read as before: they count tickets before the
        // search is applied.
        QCOMPARE(chipTexts(board), counts);
        board.setSearchQuery(QStringLiteral("paneer"));
        QCOMPARE(boardIds(board), QStringList{"1"});
        QVERIFY(board.showClearFilters());
        board.clearFilters();
        QCOMPARE(boardIds(board), (QStringList{"1", "2", "3"}));
        QVERIFY(!board.showClearFilters());

        // A served ticket: "Completed", no cancel or line removal.
        const QVariantMap served = board.rowData(2);
        QCOMPARE(served.value(QStringLiteral("stageButton")).toString(), QStringLiteral("Completed"));
        QCOMPARE(served.value(QStringLiteral("badge")).toString(), QStringLiteral("Served"));
        QCOMPARE(served.value(QStringLiteral("active")).toBool(), false);
    }

    // The "Cancelled" chip exists only while there are cancelled tickets, but the selected status
    // is kept separately and outlives the chip.
    void cancelledChipLeavesWhileSelected()
    {
        OrdersFixture f;
        f.c->kitchen().kots().replace({kot(QStringLiteral("1"), KotStatus::cancelled)});
        RestaurantKotBoard board(*f.c);
        // With no status selected, a cancelled ticket is left out of the list, so the board counts
        // as empty although the chip below shows 1.
        QCOMPARE(board.contentState(), QStringLiteral("empty"));
        QVERIFY(!board.showClearFilters());
        QCOMPARE(chipTexts(board).last(), QStringLiteral("Cancelled=1"));
        board.setSelectedStatus(int(KotStatus::cancelled));
        QCOMPARE(boardIds(board), QStringList{"1"});
        f.c->kitchen().kots().replace({kot(QStringLiteral("2"), KotStatus::newKot)});
        QCOMPARE(chipTexts(board).size(), 5);
        // The selection is not reset when its chip goes. It now hides ticket 2, so the board is
        // "empty" and the clear button has to be offered as the way back.
        QCOMPARE(board.selectedStatus(), int(KotStatus::cancelled));
        QCOMPARE(board.contentState(), QStringLiteral("empty"));
        QVERIFY(board.showClearFilters());
        board.clearFilters();
        QCOMPARE(boardIds(board), QStringList{"2"});
    }

    // "loading" needs both the loading flag and an empty list, so a refresh doesn't replace
    // tickets that are already on screen.
    void loadingOnlyWhileTheListIsEmpty()
    {
        OrdersFixture f;
        RestaurantKotBoard board(*f.c);
        f.c->kitchen().setIsKotsLoading(true);
        QCOMPARE(board.contentState(), QStringLiteral("loading"));
        QVERIFY(board.isSyncing());
        // The flag is still set here; the arrival of a ticket alone moves the state from "loading"
        // to "tickets".
        f.c->kitchen().kots().replace({kot(QStringLiteral("1"), KotStatus::newKot)});
        QCOMPARE(board.contentState(), QStringLiteral("tickets"));
        f.c->kitchen().setIsKotsLoading(false);
    }

    // A line dialog passes back both the row index and the key it was opened with. The list can
    // change meanwhile, so the key has to decide which line is meant.
    void lineDialogsAddressTheLineTheyWereOpenedFor()
    {
        OrdersFixture f;
        f.server->on("POST", "/api/v1/kots/items/502/cancel").reply(200, {{"status", true}});
        f.c->kitchen().kots().replace({kot(QStringLiteral("10"), KotStatus::preparing,
            {kotLine(QStringLiteral("Dal"), 1, false, 501), kotLine(QStringLiteral("Naan"), 2, false, 502)})});
        RestaurantKotBoard board(*f.c);
        const QVariantList lines = board.rowData(0).value(QStringLiteral("lines")).toList();
        // The key is taken from the row data, as a dialog gets it, and is built from the line's
        // id: 502 gives "id:502".
        const QString naanKey = lines.at(1).toMap().value(QStringLiteral("key")).toString();
        QCOMPARE(naanKey, QStringLiteral("id:502"));

        // A fetch put another line in front while the dialog was open.
        f.c->kitchen().kots().replace({kot(QStringLiteral("10"), KotStatus::preparing,
            {kotLine(QStringLiteral("Raita"), 1, false, 500), kotLine(QStringLiteral("Dal"), 1, false, 501),
                kotLine(QStringLiteral("Naan"), 2, false, 502)})});
        // Index 1 was Naan when the dialog opened and is Dal after the fetch; Naan now sits at
        // index 2. The note must follow the key there, and is trimmed to "crisp".
        board.saveNote(QStringLiteral("10"), 1, naanKey, QStringLiteral("  crisp  "));
        QCOMPARE(f.c->kitchen().kots().at(0).items.at(2).note, std::optional<QString>(QStringLiteral("crisp")));
        // Dal holds the stale index 1, so a note here would mean that the index had been used
        // instead of the key.
        QCOMPARE(f.c->kitchen().kots().at(0).items.at(1).note, std::nullopt);

        board.removeLine(QStringLiteral("10"), 1, naanKey);
        // Lets the scripted reply be handled before the list, the requests and the banner are
        // read.
        f.drain();
        QCOMPARE(f.c->kitchen().kots().at(0).items.size(), 2);
        QCOMPARE(f.c->kitchen().kots().at(0).items.at(1).name, QStringLiteral("Dal"));
        QCOMPARE(f.server->requestsTo("POST", QStringLiteral("/api/v1/kots/items/502/cancel")).size(), 1);
        QCOMPARE(f.banners->last(), QStringLiteral("info: Naan removed from KOT"));

        // The line is gone: nothing happens.
        board.removeLine(QStringLiteral("10"), 1, naanKey);
        // Drained again so that a removal finishing late would still show up in the count.
        f.drain();
        QCOMPARE(f.c->kitchen().kots().at(0).items.size(), 2);

        QCOMPARE(RestaurantKotBoard::removeMessage(QStringLiteral("Dal - Half")), QStringLiteral("Remove 'Dal - Half' from this KOT?"));
        QCOMPARE(RestaurantKotBoard::cancelTitle(QStringLiteral("KOT #10")), QStringLiteral("Cancel KOT #10?"));
        QCOMPARE(RestaurantKotBoard::noteTitle(QStringLiteral("Dal")), QStringLiteral("Cooking Note: Dal"));
    }

    // Advancing from the details dialog gives two banners: a general one first, then the one that
    // names the ticket and its new stage.
    void detailsAdvanceSaysSoFirst()
    {
        OrdersFixture f;
        f.server->on("PUT", "/api/v1/kots/10/status").reply(200, {{"status", true}});
        f.c->kitchen().kots().replace({kot(QStringLiteral("10"), KotStatus::newKot, {kotLine(QStringLiteral("Dal"))})});
        RestaurantKotBoard board(*f.c);
        const QVariantMap details = board.ticketDetails(QStringLiteral("10"));
        QCOMPARE(details.value(QStringLiteral("subtitle")).toString(), QStringLiteral("Order ORD-10 • Created 07:45 PM"));
        QCOMPARE(details.value(QStringLiteral("caption")).toString(), QStringLiteral("KITCHEN LINE ITEMS (1)"));
        QCOMPARE(details.value(QStringLiteral("canAdvance")).toBool(), true);
        // Hands back the status that the details showed, not one read again from the list.
        board.advanceFromDetails(QStringLiteral("10"), details.value(QStringLiteral("status")).toInt());
        // Checked before the drain: the ticket moves from new to preparing at once, without
        // waiting for the server's reply.
        QCOMPARE(f.c->kitchen().kots().at(0).status, KotStatus::preparing);
        f.drain();
        QCOMPARE(f.banners->lines().first(), QStringLiteral("success: KOT status advanced!"));
        QCOMPARE(f.banners->last(), QStringLiteral("success: KOT #10: Preparing"));
        QVERIFY(board.ticketDetails(QStringLiteral("missing")).isEmpty());
    }

    // A reprint must take its values from the ticket. The POS is therefore filled with conflicting
    // ones: takeaway against dine-in, T9 against T3, 2 guests against 5, and a note that the
    // ticket lacks.
    void reprintIgnoresThePosSelection()
    {
        OrdersFixture f;
        f.c->cart().setOrderType(OrderType::takeaway);
        f.c->cart().setSelectedTable(quenmora::test::table(QStringLiteral("9"), QStringLiteral("T9")));
        f.c->cart().setPaxCount(2);
        f.c->cart().setOrderNote(QStringLiteral("extra spicy"));
        RestaurantInfo info;
        info.name = QStringLiteral("Spice Hub");
        f.c->session().setRestaurant(info);
        // The catalogue has "Dal" and the ticket line says "dal". The match ignores case, so the
        // line gets menu item 5 and prints with the catalogue's spelling.
        f.c->catalogue().menuItems().replace({RestaurantMenuItem(QStringLiteral("5"), QStringLiteral("Dal"),
            QStringLiteral("cat_curry"), QString(), FoodType::veg, QString(), 180)});
        RestaurantKOT t = kot(QStringLiteral("31"), KotStatus::ready, {kotLine(QStringLiteral("dal"), 2)}, QStringLiteral("T3"));
        // The title uses this combined text rather than the ticket's own number, giving "KOT #31 /
        // 32".
        t.allKotNumbers = QStringLiteral("31 / 32");
        t.waiterName = QStringLiteral("Ravi");
        t.guests = 5;
        f.c->kitchen().kots().replace({t});
        RestaurantKotBoard board(*f.c);
        // A spy records only what is emitted after it is created, so it comes before the print
        // calls. The unknown id "gone" emits nothing, which leaves one preview.
        QSignalSpy previews(&board, &RestaurantKotBoard::previewRequested);
        board.printTicket(QStringLiteral("31"));
        board.printTicket(QStringLiteral("gone"));
        QCOMPARE(previews.size(), 1);
        const QVariant order = previews.at(0).at(0);
        const QVariantList lines = previews.at(0).at(1).toList();
        QCOMPARE(previews.at(0).at(2).toString(), QStringLiteral("KOT #31 / 32"));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.at(0).value<RestaurantCartItem>().menuItem.id, QStringLiteral("5"));

        // What the preview prints from those inputs, over this controller's POS values.
        const QList<RestaurantCartItem> cartLines{lines.at(0).value<RestaurantCartItem>()};
        const quenmora::receipt::Inputs inputs{true, order.value<RestaurantOrder>(), cartLines, QStringLiteral("KOT #31 / 32")};
        // Built from the live controllers, so the conflicting POS values are really on offer when
        // the receipt values are worked out.
        const quenmora::receipt::PosContext pos =
            quenmora::receipt::PosContext::of(f.c->session(), f.c->cart(), f.c->orders(), f.c->kitchen());
        const quenmora::printing::KitchenTicket paper =
            quenmora::receipt::kitchenTicket(quenmora::receipt::receiptValues(inputs, pos));
        QCOMPARE(paper.restaurantName, QStringLiteral("Spice Hub"));
        QCOMPARE(paper.kotNumber, QStringLiteral("KOT #31 / 32"));
        QCOMPARE(paper.tableLabel, QStringLiteral("T3"));
        QCOMPARE(paper.orderType, QStringLiteral("dineIn"));
        // The order's own guests, not the POS's two.
        QCOMPARE(paper.guests, QStringLiteral("5"));
        // The ticket's creation time, not the time of the reprint.
        QCOMPARE(paper.dateTime, QDateTime(QDate(2026, 3, 5), QTime(19, 45), Qt::LocalTime));
        QCOMPARE(paper.waiterName, QStringLiteral("Ravi"));
        // The cart's "extra spicy" must not reach the paper.
        QCOMPARE(paper.note, QString());
        QCOMPARE(paper.items.size(), 1);
        QCOMPARE(paper.items.at(0).name, QStringLiteral("Dal"));
        QCOMPARE(paper.items.at(0).quantity, 2);
    }

    void registerCountsAndClearFilters()
    {
        OrdersFixture f;
        // The register sorts the rows itself: order 2 is given second but comes out as row 0, and
        // order 1 as row 1.
        f.c->orders().orders().replace(
            {order(QStringLiteral("1"), QStringLiteral("#1"), {.status = OrderStatus::inKitchen}),
                order(QStringLiteral("2"), QStringLiteral("#2"),
                    {.status = OrderStatus::completed, .paid = true, .createdAt = evening(5)})});
        RestaurantOrdersRegister reg(*f.c);
        QCOMPARE(reg.rowCount(), 2);
        QVERIFY(!reg.showResultPill());
        QCOMPARE(reg.rowData(0).value(QStringLiteral("orderId")).toString(), QStringLiteral("2"));
        // Filters by payment rather than by stage: order 1 stays and the paid order 2 drops out.
        reg.setStatusFilter(QStringLiteral("unpaid"));
        QCOMPARE(reg.resultPill(), QStringLiteral("1 result"));
        reg.setStatusFilter(QStringLiteral("ready"));
        // The pill stays visible when nothing matches, and zero takes the plural.
        QCOMPARE(reg.resultPill(), QStringLiteral("0 results"));
        QVERIFY(reg.showResultPill());
        reg.clearFilters();
        QCOMPARE(reg.statusFilter(), QStringLiteral("all"));
        QCOMPARE(reg.rowCount(), 2);
        QVERIFY(!reg.showResultPill());
        // An empty filter falls back to "all", so the register is never left with a blank one.
        reg.setStatusFilter(QString());
        QCOMPARE(reg.statusFilter(), QStringLiteral("all"));

        QSignalSpy receipts(&reg, &RestaurantOrdersRegister::receiptRequested);
        // The argument is a row, not an id: row 1 holds order 1 because order 2 sorts above it.
        reg.receipt(1);
        QCOMPARE(receipts.size(), 1);
        QCOMPARE(receipts.at(0).at(0).value<RestaurantOrder>().id, QStringLiteral("1"));
    }

    void markPaidNamesTheOrdersServerId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("number");
        QTest::addColumn<qint64>("expected");  // 0: refused
        // A numeric id is used directly, although no other order in the list has the number "#57".
        QTest::newRow("whole number id") << "57" << "#57" << qint64(57);
        // "ord_1702" is no server id, so the order is looked up by its number: "#58" matches the
        // listed order whose id is 58.
        QTest::newRow("local copy found by number") << "ord_1702" << "#58" << qint64(58);
        QTest::newRow("unknown to the server") << "ord_1703" << "#404" << qint64(0);
        // The digits inside "ORD-60" are not taken as an id, and no other order has the number
        // "#60", so the payment is refused.
        QTest::newRow("display id") << "ORD-60" << "#60" << qint64(0);
    }
    void markPaidNamesTheOrdersServerId()
    {
        QFETCH(QString, id);
        QFETCH(QString, number);
        QFETCH(qint64, expected);
        OrdersFixture f;
        // Its creation time places this order in row 0, the row that markPaidTask(0) addresses.
        RestaurantOrder unpaid = order(id, QStringLiteral("#") + id,
                                       {.status = OrderStatus::served, .createdAt = evening(30)});
        unpaid.orderNumber = number;
        unpaid.total = 420.5;
        // The counterpart with a numeric id. Only the "ord_1702" case shares its number.
        RestaurantOrder listed = order(QStringLiteral("58"), QStringLiteral("#58"), {.status = OrderStatus::served});
        listed.orderNumber = QStringLiteral("#58");
        f.c->orders().orders().replace({unpaid, listed});
        RestaurantOrdersRegister reg(*f.c);
        QSignalSpy payments(&reg, &RestaurantOrdersRegister::paymentRequested);
        // Waits for the task to end, so that a missing signal means a refusal and not a payment
        // still on its way.
        quenmora::test::await(reg.markPaidTask(0));
        if (expected == 0) {
            QCOMPARE(payments.size(), 0);
            QCOMPARE(f.banners->last(), QStringLiteral("error: Order ") + number
                                            + QStringLiteral(" was not found on the server, so it cannot be marked paid"));
            return;
        }
        QCOMPARE(payments.size(), 1);
        const QVariantMap request = payments.at(0).at(0).toMap();
        QCOMPARE(request.value(QStringLiteral("existingOrderId")).toLongLong(), expected);
        // The amount comes from the chosen row even when the id comes from the other order: in the
        // "#58" case, id 58 goes out with 420.5.
        QCOMPARE(request.value(QStringLiteral("customAmount")).toDouble(), 420.5);
        QCOMPARE(request.value(QStringLiteral("customOrderNumber")).toString(), number);
    }

    // A completed status is enough for the order to count as settled: the test sets nothing else,
    // and the chip reads "PAID".
    void markPaidDoesNothingForASettledOrder()
    {
        OrdersFixture f;
        f.c->orders().orders().replace(
            {order(QStringLiteral("5"), QStringLiteral("#5"), {.status = OrderStatus::completed})});
        RestaurantOrdersRegister reg(*f.c);
        QSignalSpy payments(&reg, &RestaurantOrdersRegister::paymentRequested);
        quenmora::test::await(reg.markPaidTask(0));
        QCOMPARE(payments.size(), 0);
        // Unlike an order that can't be found, a settled one is passed over silently, without an
        // error banner.
        QVERIFY(f.banners->lines().isEmpty());
        QCOMPARE(reg.rowData(0).value(QStringLiteral("paymentChip")).toString(), QStringLiteral("PAID"));
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included here, after the class.
QUENMORA_TEST(TestServiceViewModels)
#include "tst_service_view_models.moc"
