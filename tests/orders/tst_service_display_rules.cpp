// The rules of the kitchen ticket display and the orders register that need no window.
#include "TestMain.h"
#include "ServiceRecords.h"

#include "restaurant/controllers/orders/OrderStatusWords.h"
#include "restaurant/controllers/orders/OrderTypeLabel.h"
#include "restaurant/models/OrderNumber.h"
#include "restaurant/services/printer/TicketLayouts.h"
#include "restaurant/views/orders/KitchenDisplayRules.h"
#include "restaurant/views/orders/OrdersRegisterRules.h"
#include "restaurant/views/pos/PosOrderBillSheetModel.h"
#include "restaurant/views/pos/PosReceiptPreviewModel.h"

#include <QtTest/QTest>

using namespace quenmora::kitchen;
namespace reg = quenmora::register_view;
using quenmora::test::kot;
using quenmora::test::kotLine;
using quenmora::test::evening;
using quenmora::test::order;
using quenmora::test::orderLine;

// Checks the kitchen and register rules as plain functions over records made in each case. The
// kitchen's names are used bare, but the register's need their prefix, since both sides have a
// gridColumns with different steps.
class TestServiceDisplayRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The cards share the width left after gaps of 14 between them: at 1400, four columns have
    // three gaps, and (1400 - 42) / 4 is 339.5. The rows stand on each step and one below it.
    void kitchenGridColumns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("cardWidth");
        QTest::newRow("1400") << 1400.0 << 4 << 339.5;
        QTest::newRow("1350") << 1350.0 << 4 << 327.0;
        // One pixel less drops a column, so the card grows from 327 to (1349 - 28) / 3, about 440.
        QTest::newRow("1349") << 1349.0 << 3 << 440.3333333333333;
        QTest::newRow("980") << 980.0 << 3 << 317.3333333333333;
        QTest::newRow("979") << 979.0 << 2 << 482.5;
        QTest::newRow("640") << 640.0 << 2 << 313.0;
        // A single column has no gap, so the card takes the full width.
        QTest::newRow("639") << 639.0 << 1 << 639.0;
    }
    void kitchenGridColumns()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(double, cardWidth);
        QCOMPARE(gridColumns(width), columns);
        // The fetched column hides the function of the same name, hence the full name. QCOMPARE
        // compares doubles with a tolerance, so the thirds need not match to the last bit.
        QCOMPARE(quenmora::kitchen::cardWidth(width), cardWidth);
    }

    // Each row gives a stage, a search text and the tickets that must remain. A ticket has to pass
    // both.
    void boardFilterAndSearch_data()
    {
        QTest::addColumn<int>("status");  // -1: all tickets
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("all drops cancelled") << -1 << "" << QStringList{"1", "2", "3", "5"};
        QTest::newRow("new") << int(KotStatus::newKot) << "" << QStringList{"1", "5"};
        // Asking for the cancelled stage by name is what brings ticket 4 back, which the
        // unfiltered board leaves out.
        QTest::newRow("cancelled stage") << int(KotStatus::cancelled) << "" << QStringList{"4"};
        QTest::newRow("line name any case") << -1 << "paneer" << QStringList{"2"};
        // Ticket 3 has no lines, so it can only be found through its table; the other tickets
        // stand at T1.
        QTest::newRow("table code") << -1 << "t4" << QStringList{"3"};
        // The number is searched as it is displayed, with its prefix and in any case.
        QTest::newRow("ticket number") << -1 << "kot #5" << QStringList{"5"};
        QTest::newRow("order number") << -1 << "ord-1" << QStringList{"1"};
        QTest::newRow("nothing") << -1 << "biryani" << QStringList{};
    }
    void boardFilterAndSearch()
    {
        QFETCH(int, status);
        QFETCH(QString, search);
        QFETCH(QStringList, ids);
        RestaurantKOT servedWord = kot(QStringLiteral("5"), KotStatus::newKot);
        servedWord.statusText = QStringLiteral("Canceled");  // the server's word: not in "All Tickets"
        const QList<RestaurantKOT> tickets{
            kot(QStringLiteral("1"), KotStatus::newKot, {kotLine(QStringLiteral("Dal"))}),
            kot(QStringLiteral("2"), KotStatus::preparing, {kotLine(QStringLiteral("Paneer Tikka"))}),
            kot(QStringLiteral("3"), KotStatus::ready, {}, QStringLiteral("T4")),
            kot(QStringLiteral("4"), KotStatus::cancelled),
            kot(QStringLiteral("5"), KotStatus::newKot),
        };
        BoardFilter filter;
        // The value -1 leaves the filter's optional stage unset, which means all tickets; 0 and
        // above are real stages.
        if (status >= 0)
            filter.status = KotStatus(status);
        filter.search = search;
        QStringList passed;
        // The rule decides on one ticket at a time, so the ids come out in the order of the list.
        for (const RestaurantKOT &t : tickets)
            if (passesFilter(t, filter))
                passed.append(t.id);
        QCOMPARE(passed, ids);
        // The server's "Canceled" keeps a new ticket out of "All Tickets" only.
        QVERIFY(!passesFilter(servedWord, BoardFilter{}));
        // Under a named stage the ticket's own status decides, and that is still newKot whatever
        // word the server sent.
        QVERIFY(passesFilter(servedWord, BoardFilter{KotStatus::newKot, QString()}));
    }

    // The counts are taken over all the tickets given, before any filter, so choosing a stage does
    // not change the numbers on the chips.
    void chipsCountOverTheWholeList()
    {
        const QList<RestaurantKOT> onlyCancelled{kot(QStringLiteral("1"), KotStatus::cancelled),
                                                 kot(QStringLiteral("2"), KotStatus::cancelled)};
        const QList<StageChip> chips = stageChips(onlyCancelled);
        QCOMPARE(chips.size(), 6);
        // Cancelled tickets do not count as "All Tickets", so a list of nothing else shows 0 there
        // and 2 on its own chip. The missing status marks this chip as the one that selects no
        // stage.
        QCOMPARE(chips.first(), (StageChip{QStringLiteral("All Tickets"), std::nullopt, 0}));
        QCOMPARE(chips.last(), (StageChip{QStringLiteral("Cancelled"), KotStatus::cancelled, 2}));

        // Served tickets do count in the total: 1 new and 2 served make 3.
        const QList<StageChip> mixed = stageChips({kot(QStringLiteral("1"), KotStatus::newKot),
                                                   kot(QStringLiteral("2"), KotStatus::served),
                                                   kot(QStringLiteral("3"), KotStatus::served)});
        QStringList texts;
        for (const StageChip &c : mixed)
            texts.append(c.label + QLatin1Char('=') + QString::number(c.count));
        // Stages without tickets keep a chip with 0, except Cancelled: it made the sixth chip
        // above and is absent here, where no ticket is cancelled.
        QCOMPARE(texts, (QStringList{"All Tickets=3", "New Orders=1", "Cooking=0", "Ready for Pickup=0", "Served=2"}));
    }

    // One order, as the server sends it to each screen, is named one way wherever a person reads
    // it: the order lists' number, the bill sheet's title, the kitchen card (its order listed or
    // not) and a message.
    void oneOrderNumberForm_data()
    {
        QTest::addColumn<QByteArray>("order");     // the order as the order lists get it
        QTest::addColumn<QByteArray>("ticket");    // its kitchen ticket
        QTest::addColumn<QString>("listed");       // the number the lists show
        QTest::addColumn<QString>("named");        // how every screen names it
        QTest::addColumn<QString>("ticketAlone");  // the kitchen card while the order is not listed
        // The formatted number wins over the plain 28. The ticket brings only the plain number,
        // and its card still has to arrive at the same name.
        QTest::newRow("number and formatted number") << QByteArray(R"({"id":57,"order_number":28,"formatted_order_number":"ORD-28"})")
                                                      << QByteArray(R"({"id":301,"kot_number":12,"order_id":57,"order_number":28})")
                                                      << "ORD-28" << "Order ORD-28" << "Order ORD-28";
        // Here the ticket carries its order as a nested object, with the number already formatted,
        // instead of separate fields.
        QTest::newRow("number as text, formatted") << QByteArray(R"({"id":57,"order_number":"28","formatted_order_number":"ORD-28"})")
                                                   << QByteArray(R"({"id":301,"kot_number":12,"order":{"id":57,"order_number":"ORD-28"}})")
                                                   << "ORD-28" << "Order ORD-28" << "Order ORD-28";
        // With no formatted number the lists show "#57". The ticket alone writes "ORD-57", so the
        // two forms agree only once the order is found in a list.
        QTest::newRow("bare number") << QByteArray(R"({"id":57,"order_number":57})")
                                     << QByteArray(R"({"id":301,"kot_number":12,"order_id":57,"order_number":57})")
                                     << "#57" << "Order #57" << "Order ORD-57";
    }
    void oneOrderNumberForm()
    {
        QFETCH(QByteArray, order);
        QFETCH(QByteArray, ticket);
        QFETCH(QString, listed);
        QFETCH(QString, named);
        QFETCH(QString, ticketAlone);
        // The parsed order is kept as well as the record read from it, because the bill sheet
        // takes its number from the JSON itself.
        const quenmora::wire::Json o = quenmora::wire::Json::parse(order.toStdString());
        const RestaurantOrder read = RestaurantOrder::fromJson(o);
        const RestaurantKOT t = RestaurantKOT::fromJson(quenmora::wire::Json::parse(ticket.toStdString()));
        QCOMPARE(read.orderNumber, listed);
        QCOMPARE(quenmora::orders::orderReference(read.orderNumber), named);
        // A second way to the same name: it goes through the raw order rather than through the
        // record, and has to end in the same words.
        QCOMPARE(quenmora::orders::orderReference(quenmora::billsheet::orderNumber(&o, {}, QString())), named);
        // The ticket is first matched with its order in the lists, and the card then uses that
        // order's number.
        QCOMPARE(orderNumberText(t, ticketOrder(t, {read}, {})), named);
        // Without the order the card falls back on what the ticket itself knows.
        QCOMPARE(orderNumberText(t), ticketAlone);
    }

    // An order's stage in the lists: billed without reaching the kitchen's serving reads "Billed".
    void billedOrderStage_data()
    {
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<QString>("label");
        QTest::newRow("billed, never in the kitchen") << QByteArray(R"({"id":1,"status":"billed","order_status":"billed"})") << "Billed";
        // A payment still due does not change the stage; it reads the same as the row above.
        QTest::newRow("on the customer's account") << QByteArray(R"({"id":1,"status":"billed","order_status":"billed","payment_status":"due"})")
                                                   << "Billed";
        // The kitchen's state comes first: once served, the order reads "Served" although its
        // status is billed.
        QTest::newRow("billed once served") << QByteArray(R"({"id":1,"status":"billed","order_status":"served"})") << "Served";
        QTest::newRow("served") << QByteArray(R"({"id":1,"status":"kot","order_status":"served"})") << "Served";
        // The label is the list's own word; the server's "preparing" is shown as "In Kitchen".
        QTest::newRow("cooking") << QByteArray(R"({"id":1,"status":"kot","order_status":"preparing"})") << "In Kitchen";
    }
    void billedOrderStage()
    {
        QFETCH(QByteArray, order);
        QFETCH(QString, label);
        const RestaurantOrder o = RestaurantOrder::fromJson(quenmora::wire::Json::parse(order.toStdString()));
        QCOMPARE(reg::statusBadge(o).label, label);
    }

    // The texts of a kitchen card, first with nothing known but the ticket, then with names, table
    // and lines filled in.
    void cardTexts()
    {
        // An empty table code and the bare name "Guest" both stand for nothing known, and the
        // texts must not show them as if they were real values.
        RestaurantKOT t = kot(QStringLiteral("1042"), KotStatus::served, {}, QString());
        t.customerName = QStringLiteral("Guest");
        QCOMPARE(customerLine(t), QStringLiteral("Customer: Walk-in Guest"));
        QCOMPARE(waiterLine(t), QStringLiteral("Waiter: Unassigned"));
        // Without a table the separator goes too, leaving just the type.
        QCOMPARE(categoryText(t), QStringLiteral("Dine In"));
        QCOMPARE(orderNumberText(t), QStringLiteral("Order ORD-1042"));
        QCOMPARE(itemsCaption(t), QStringLiteral("ITEMS (0)"));
        QCOMPARE(readyPillText(t), QStringLiteral("0/0 Ready"));
        // A ticket without lines is not ready, even though none of its lines is uncooked: 0 of 0
        // must not pass for done.
        QVERIFY(!allReady(t));
        QVERIFY(!quenmora::controller::isActiveTicket(t));
        QCOMPARE(orderTimeText(t), QStringLiteral("05 Mar, 07:45 PM"));
        QCOMPARE(clockText(t), QStringLiteral("07:45 PM"));

        t.customerName = QStringLiteral("Asha");
        t.waiterName = QStringLiteral("Ravi");
        t.tableCode = QStringLiteral("T4");
        // Readiness counts lines, not portions: two Naan and one Dal make 2/2, not 3/3.
        t.items = {kotLine(QStringLiteral("Naan"), 2, true), kotLine(QStringLiteral("Dal"), 1, true)};
        QCOMPARE(customerLine(t), QStringLiteral("Customer: Asha"));
        QCOMPARE(waiterLine(t), QStringLiteral("Waiter: Ravi"));
        QCOMPARE(categoryText(t), QStringLiteral("Dine In • T4"));
        QCOMPARE(readyPillText(t), QStringLiteral("2/2 Ready"));
        QVERIFY(allReady(t));
        // The table code is still T4 here, but only dine-in shows it.
        t.orderType = OrderType::takeaway;
        QCOMPARE(categoryText(t), QStringLiteral("Takeaway"));
        t.orderType = OrderType::delivery;
        QCOMPARE(categoryText(t), QStringLiteral("Delivery"));

        RestaurantKOTItem line = kotLine(QStringLiteral("Lassi"));
        QCOMPARE(lineText(line), QStringLiteral("Lassi"));
        // The name being set is what adds the separator, not its having any text: an unset
        // variation leaves the dish name alone, a set but empty one still gets the dash.
        line.variationName = QString();
        QCOMPARE(lineText(line), QStringLiteral("Lassi - "));
        line.variationName = QStringLiteral("Large");
        QCOMPARE(lineText(line), QStringLiteral("Lassi - Large"));
    }

    // Whether a ticket is still active depends on its status and on the server's own word for it;
    // either can end it.
    void activeFollowsTheServersWord()
    {
        RestaurantKOT t = kot(QStringLiteral("1"), KotStatus::ready);
        QVERIFY(quenmora::controller::isActiveTicket(t));
        // The status still says ready, so only the server's word can make this ticket inactive.
        t.statusText = QStringLiteral("Delivered");
        QVERIFY(!quenmora::controller::isActiveTicket(t));
        // A new ticket is built here so that the word set above is gone and the cancelled status
        // is tested alone.
        t = kot(QStringLiteral("1"), KotStatus::cancelled);
        QVERIFY(!quenmora::controller::isActiveTicket(t));
    }

    // One lookup gives each stage its badge, button and colours. In the first three stages the
    // button names the next step; for served and cancelled it names the state the ticket ended in.
    void stageTable()
    {
        QCOMPARE(stageLook(KotStatus::newKot).button, QStringLiteral("Start Cooking"));
        // Badge and button differ on purpose in this check: the badge says where the ticket is,
        // the button what to do next.
        QCOMPARE(stageLook(KotStatus::preparing).badge, QStringLiteral("In Kitchen"));
        QCOMPARE(stageLook(KotStatus::preparing).button, QStringLiteral("Food is Ready"));
        QCOMPARE(stageLook(KotStatus::ready).button, QStringLiteral("Serve Order"));
        QCOMPARE(stageLook(KotStatus::served).button, QStringLiteral("Completed"));
        QCOMPARE(stageLook(KotStatus::served).text, QColor(0x0D9488));
        QCOMPARE(stageLook(KotStatus::cancelled).button, QStringLiteral("Ticket Cancelled"));
        QCOMPARE(stageLook(KotStatus::cancelled).ground, QColor(0xFEF2F2));
    }

    // Where the number on a card comes from, in order: the ticket's own joined numbers, those of
    // its listed order, those of its ongoing order, and last the ticket's single number.
    void ticketNumberRule()
    {
        RestaurantKOT t = kot(QStringLiteral("12"), KotStatus::newKot);
        // The ticket has no order id here, so this number is what ties it to the orders below.
        t.orderNumber = QStringLiteral("ORD-57");
        RestaurantOrder listed = order(QStringLiteral("900"), QStringLiteral("#900"), {.status = OrderStatus::inKitchen});
        listed.orderNumber = QStringLiteral("ORD-57");
        listed.allKotNumbers = QStringLiteral("12 / 13");
        RestaurantOrder ongoing = listed;
        // The same order with its numbers worded differently, so that the result tells which of
        // the two lists was used.
        ongoing.allKotNumbers = QStringLiteral("KOT 12, 13");

        QCOMPARE(displayNumber(t, {}, {}), QStringLiteral("KOT #12"));
        // The listed order wins over the ongoing one, and "12 / 13" is given the prefix it lacks.
        QCOMPARE(displayNumber(t, {listed}, {ongoing}), QStringLiteral("KOT #12 / 13"));
        // This text already begins with KOT, so no second prefix is added.
        QCOMPARE(displayNumber(t, {}, {ongoing}), QStringLiteral("KOT 12, 13"));
        RestaurantOrder other = listed;
        // Only the order number differs now. The joined numbers are still there, but they belong
        // to another order and must not be taken.
        other.orderNumber = QStringLiteral("ORD-58");
        QCOMPARE(displayNumber(t, {other}, {}), QStringLiteral("KOT #12"));
        // The ticket's own joined numbers come first; a reprint never looks at the orders.
        t.allKotNumbers = QStringLiteral("12 / 14");
        QCOMPARE(displayNumber(t, {listed}, {}), QStringLiteral("KOT #12 / 14"));
        QCOMPARE(printNumber(t), QStringLiteral("KOT #12 / 14"));
        // Blanks alone count as no joined numbers, so the ticket's own number is used again.
        t.allKotNumbers = QStringLiteral("  ");
        QCOMPARE(printNumber(t), QStringLiteral("KOT #12"));
    }

    // Follows a reprint from the ticket to the paper: the ticket becomes cart lines and an order,
    // these become receipt values, and the values become the printed ticket.
    void reprintCarriesTheTicketsOwnValues()
    {
        // The first dish is written in small letters so that it can only match the menu in any
        // case; the second is not on the menu at all.
        RestaurantKOT t = kot(QStringLiteral("77"), KotStatus::preparing,
                              {kotLine(QStringLiteral("dal makhani"), 2), kotLine(QStringLiteral("Naan"), 3)}, QStringLiteral("T7"));
        t.items[0].variationName = QStringLiteral("Half");
        // The note belongs to the line, not to the order; it must reach the cart line below
        // without turning into the paper's order note.
        t.items[0].note = QStringLiteral("no onion");
        t.waiterName = QStringLiteral("Ravi");
        t.customerName = QStringLiteral("Asha");
        t.orderId = 570;
        // The first dish of that name, in any case.
        const QList<RestaurantMenuItem> menu{
            RestaurantMenuItem(QStringLiteral("12"), QStringLiteral("Dal Makhani"), QStringLiteral("cat_curry"), QString(),
                               FoodType::veg, QStringLiteral("https://img/dal.png"), 220),
            RestaurantMenuItem(QStringLiteral("13"), QStringLiteral("DAL MAKHANI"), QStringLiteral("cat_curry"), QString(),
                               FoodType::veg, QString(), 1)};

        const QList<RestaurantCartItem> lines = reprintLines(t, menu);
        QCOMPARE(lines.size(), 2);
        // Two dishes have this name in some spelling. The first in menu order is taken, so the one
        // with id 13 and price 1 must not appear.
        QCOMPARE(lines.at(0).menuItem.id, QStringLiteral("12"));
        QCOMPARE(lines.at(0).menuItem.name, QStringLiteral("Dal Makhani"));
        // A matched dish brings the menu's spelling and price, since the ticket line itself holds
        // no price.
        QCOMPARE(lines.at(0).menuItem.price, 220.0);
        QCOMPARE(lines.at(0).quantity, 2);
        QCOMPARE(lines.at(0).note, std::optional<QString>(QStringLiteral("no onion")));
        QVERIFY(!lines.at(0).selectedVariation);
        QVERIFY(lines.at(0).selectedModifiers.isEmpty());
        // Not on the menu: a dish of its own.
        QCOMPARE(lines.at(1).menuItem.id, QStringLiteral("Naan"));
        QCOMPARE(lines.at(1).menuItem.name, QStringLiteral("Naan"));
        // A dish that is not on the menu gets its name as its id, a default category and food
        // type, no picture and a price of 0, so the line still prints.
        QCOMPARE(lines.at(1).menuItem.categoryId, QStringLiteral("cat_main"));
        QCOMPARE(lines.at(1).menuItem.foodType, FoodType::veg);
        QCOMPARE(lines.at(1).menuItem.price, 0.0);
        QCOMPARE(lines.at(1).menuItem.imageUrl, QString());
        QCOMPARE(lines.at(1).quantity, 3);
        // A line without a note stays without one, which is different from having an empty note.
        QCOMPARE(lines.at(1).note, std::nullopt);

        // The guests are passed in rather than read from the ticket; reprintGuests finds that
        // number.
        const RestaurantOrder o = reprintOrder(t, 4);
        // The ticket's numeric order id becomes the order's text id.
        QCOMPARE(o.id, QStringLiteral("570"));
        QCOMPARE(o.orderNumber, QStringLiteral("ORD-77"));
        QCOMPARE(o.orderType, OrderType::dineIn);
        QCOMPARE(o.tableCode, std::optional<QString>(QStringLiteral("T7")));
        QCOMPARE(o.customerName, QStringLiteral("Asha"));
        QCOMPARE(o.createdAt, QDateTime(QDate(2026, 3, 5), QTime(19, 45), Qt::LocalTime));
        QCOMPARE(o.waiterName, std::optional<QString>(QStringLiteral("Ravi")));
        QCOMPARE(o.numberOfPax, 4);

        // On paper through the preview: the ticket's own values, whatever the POS has selected.
        quenmora::receipt::PosContext pos;
        // The POS is filled with values that all differ from the ticket's: another type, table,
        // customer, guest count and day. Any of them leaking into the reprint would fail a check
        // below; the restaurant's name is the one that belongs on the paper.
        pos.restaurantName = QStringLiteral("Spice Hub");
        pos.orderType = OrderType::delivery;
        pos.selectedTableCode = QStringLiteral("T9");
        pos.customerName = QStringLiteral("Meera");
        pos.orderNote = QStringLiteral("extra spicy");
        pos.paxCount = 2;
        pos.kotCount = 5;
        pos.cart = {orderLine(QStringLiteral("Tea"), 1)};
        pos.now = QDateTime(QDate(2026, 3, 6), QTime(9, 0), Qt::LocalTime);
        // Builds the paper anew for the ticket as it is at each call, so the changes made to it
        // further down show up. The menu and the POS values are captured by reference and stay the
        // same.
        const auto paperOf = [&](const RestaurantKOT &ticket, int guests) {
            const quenmora::receipt::Inputs inputs{true, reprintOrder(ticket, guests), reprintLines(ticket, menu), printNumber(ticket)};
            return quenmora::receipt::kitchenTicket(quenmora::receipt::receiptValues(inputs, pos));
        };
        const quenmora::printing::KitchenTicket paper = paperOf(t, 4);
        QCOMPARE(paper.restaurantName, QStringLiteral("Spice Hub"));
        // The number comes from the ticket, not from the count of 5 that the POS holds.
        QCOMPARE(paper.kotNumber, QStringLiteral("KOT #77"));
        QCOMPARE(paper.tableLabel, QStringLiteral("T7"));
        QCOMPARE(paper.orderType, QStringLiteral("dineIn"));
        QCOMPARE(paper.guests, QStringLiteral("4"));
        // The time is the ticket's own evening, not the next morning that the POS takes as now.
        QCOMPARE(paper.dateTime, QDateTime(QDate(2026, 3, 5), QTime(19, 45), Qt::LocalTime));
        QCOMPARE(paper.waiterName, QStringLiteral("Ravi"));
        // Empty means that neither the POS's "extra spicy" nor the line's "no onion" was taken for
        // the order's note.
        QCOMPARE(paper.note, QString());
        QCOMPARE(paper.items.size(), 2);
        QCOMPARE(paper.items.at(0).quantity, 2);
        QCOMPARE(paper.items.at(0).name, QStringLiteral("Dal Makhani"));
        QCOMPARE(paper.items.at(0).variationName, QString());
        QCOMPARE(paper.items.at(1).name, QStringLiteral("Naan"));
        // A table of blanks becomes no table at all in the order, and a dine-in paper then says so
        // in words.
        t.tableCode = QStringLiteral("  ");
        QCOMPARE(reprintOrder(t, 1).tableCode, std::nullopt);
        QCOMPARE(paperOf(t, 1).tableLabel, QStringLiteral("No Table"));
        // Other types print their own name where the table would stand, so the missing table is no
        // longer mentioned.
        t.orderType = OrderType::takeaway;
        QCOMPARE(paperOf(t, 1).tableLabel, QStringLiteral("Takeaway"));
        QCOMPARE(paperOf(t, 1).orderType, QStringLiteral("takeaway"));
        // No order id known: none is made up.
        t.orderId.reset();
        // The id stays empty; the order number is still known here but is not put in its place.
        QCOMPARE(reprintOrder(t, 1).id, QString());
    }

    // The guests a reprint prints: the ticket's order's own, never the POS's count.
    void reprintGuests_data()
    {
        QTest::addColumn<int>("ticketGuests");  // 0: the ticket brings none
        QTest::addColumn<int>("listedGuests");  // 0: the order is not listed
        QTest::addColumn<int>("ongoingGuests"); // 0: not among the ongoing orders
        QTest::addColumn<int>("printed");
        // The ticket's own number wins over the listed order's 2.
        QTest::newRow("the ticket's order says") << 4 << 2 << 0 << 4;
        // Both lists have the order, with 3 and 6 guests; the listed one is asked first.
        QTest::newRow("the listed order says") << 0 << 3 << 6 << 3;
        QTest::newRow("the ongoing order says") << 0 << 0 << 6 << 6;
        // With no number anywhere the paper shows one guest, never zero.
        QTest::newRow("nobody says") << 0 << 0 << 0 << 1;
    }
    void reprintGuests()
    {
        QFETCH(int, ticketGuests);
        QFETCH(int, listedGuests);
        QFETCH(int, ongoingGuests);
        RestaurantKOT t = kot(QStringLiteral("31"), KotStatus::preparing);
        // The id is what links the ticket to order 570 in the lists; their order numbers, "#570"
        // and "ORD-31", do not match.
        t.orderId = 570;
        // Zero leaves the field unset, so the rule sees a ticket that says nothing rather than one
        // that says 0.
        if (ticketGuests > 0)
            t.guests = ticketGuests;
        // Both lists begin with a different order of 9 guests, so a lookup that took the first
        // order, or any order, would print 9.
        const auto listOf = [](int guests) {
            QList<RestaurantOrder> list{order(QStringLiteral("569"), QStringLiteral("#569"), {.status = OrderStatus::inKitchen})};
            list.first().numberOfPax = 9;
            if (guests > 0) {
                list.append(order(QStringLiteral("570"), QStringLiteral("#570"), {.status = OrderStatus::inKitchen}));
                list.last().numberOfPax = guests;
            }
            return list;
        };
        // QTEST compares with the row's "printed" column. The full name is needed because this
        // slot hides the function it tests.
        QTEST(quenmora::kitchen::reprintGuests(t, listOf(listedGuests), listOf(ongoingGuests)), "printed");
    }

    // ---- Orders register ----

    void registerFilters_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("ids");
        // Newest first: 6 (19:50), 5, 4, 3, 2, 1 (19:00).
        QTest::newRow("all") << "all" << "" << QStringList{"6", "5", "4", "3", "2", "1"};
        // Unpaid means not settled, whatever the stage: the cancelled order 6 is in, while order
        // 4, completed without being marked paid, is out.
        QTest::newRow("unpaid") << "unpaid" << "" << QStringList{"6", "3", "2", "1"};
        QTest::newRow("paid") << "completed" << "" << QStringList{"5", "4"};
        QTest::newRow("in kitchen") << "inKitchen" << "" << QStringList{"1"};
        QTest::newRow("ready") << "ready" << "" << QStringList{"2"};
        // The stage is compared alone here, so paid order 5 and unpaid order 3 both remain.
        QTest::newRow("served, paid or not") << "served" << "" << QStringList{"5", "3"};
        QTest::newRow("table any case") << "all" << "t4" << QStringList{"2"};
        QTest::newRow("customer") << "all" << "ASHA" << QStringList{"5"};
        // The number is searched with its hash, as it is shown on the card.
        QTest::newRow("number") << "all" << "#6" << QStringList{"6"};
        // The text is not trimmed: no field contains a blank followed by t4, so nothing is found,
        // unlike the same search without the blank.
        QTest::newRow("spaces are searched") << "all" << " t4" << QStringList{};
        // Asha's order is paid, so it passes the search but not the status; both have to agree.
        QTest::newRow("unpaid and search") << "unpaid" << "asha" << QStringList{};
    }
    void registerFilters()
    {
        QFETCH(QString, status);
        QFETCH(QString, search);
        QFETCH(QStringList, ids);
        // The orders are given oldest first, the reverse of what the register shows, so the
        // expected order can only come from sorting by time.
        const QList<RestaurantOrder> orders{
            order(QStringLiteral("1"), QStringLiteral("#1"), {.status = OrderStatus::inKitchen}),
            order(QStringLiteral("2"), QStringLiteral("#2"),
                  {.status = OrderStatus::ready, .table = QStringLiteral("T4"), .customer = QStringLiteral("Walk-in Guest"), .createdAt = evening(10)}),
            order(QStringLiteral("3"), QStringLiteral("#3"), {.status = OrderStatus::served, .createdAt = evening(20)}),
            order(QStringLiteral("4"), QStringLiteral("#4"),
                  {.status = OrderStatus::completed, .createdAt = evening(30)}),  // completed on account: settled
            order(QStringLiteral("5"), QStringLiteral("#5"),
                  {.status = OrderStatus::served, .customer = QStringLiteral("Asha"), .paid = true, .createdAt = evening(40)}),
            order(QStringLiteral("6"), QStringLiteral("#6"),
                  {.status = OrderStatus::cancelled, .createdAt = evening(50)}),
        };
        QStringList visible;
        // The result holds positions in this list, not orders, so they are looked up in the same
        // list.
        for (int at : reg::visibleOrders(orders, reg::RegisterFilter{status, search}))
            visible.append(orders.at(at).id);
        QCOMPARE(visible, ids);
    }

    // Orders of one time stand in the same places whichever list gives them (the dashboard's or the
    // order list's, each in its own order): the higher server id first, local orders after.
    void registerOrderDoesNotFollowTheList()
    {
        // Four orders share 19:30 and only the id can place them. Order 9 is later and has the
        // lowest number, which shows that the time is compared before the id.
        const QList<RestaurantOrder> dashboard{
            order(QStringLiteral("12"), QStringLiteral("#12"), {.createdAt = evening(30)}),
            order(QStringLiteral("LOCAL-1"), QStringLiteral("#L1"), {.createdAt = evening(30)}),
            order(QStringLiteral("9"), QStringLiteral("#9"), {.createdAt = evening(40)}),
            order(QStringLiteral("10"), QStringLiteral("#10"), {.createdAt = evening(30)}),
            order(QStringLiteral("11"), QStringLiteral("#11"), {.createdAt = evening(30)}),
        };
        // Reversed, the list reads 11, 10, 9, LOCAL-1, 12.
        QList<RestaurantOrder> ownLoad(dashboard.crbegin(), dashboard.crend());
        // The swap makes it 9, 10, 11, LOCAL-1, 12, so the second list is not simply the first one
        // backwards.
        std::swap(ownLoad[0], ownLoad[2]);
        const auto cards = [](const QList<RestaurantOrder> &orders) {
            QStringList ids;
            for (int at : reg::visibleOrders(orders, {}))
                ids.append(orders.at(at).id);
            return ids;
        };
        // By time 9 comes first; then 12, 11 and 10 by falling id. The local id is not a number
        // and goes last.
        const QStringList expected{"9", "12", "11", "10", "LOCAL-1"};
        QCOMPARE(cards(dashboard), expected);
        QCOMPARE(cards(ownLoad), expected);
    }

    // The texts on a register card. The same orders are changed step by step, so each check builds
    // on the fields set before it.
    void registerCardTexts()
    {
        RestaurantOrder o = order(QStringLiteral("9"), QStringLiteral("#9"),
                                  {.status = OrderStatus::completed, .table = QStringLiteral("T4"), .customer = QString(), .createdAt = evening(45)});
        // A completed order counts as settled even though it was never marked paid; the payment
        // texts below depend on this.
        QVERIFY(quenmora::controller::isSettledOrder(o));
        // A settled order without a payment method still has to say that it is paid.
        QCOMPARE(reg::paymentChipText(o), QStringLiteral("PAID"));
        // The method is shown in capitals with its underscore as a blank.
        o.paymentMethod = QStringLiteral("bank_transfer");
        QCOMPARE(reg::paymentChipText(o), QStringLiteral("BANK TRANSFER"));
        o.paymentMethod = QStringLiteral("upi");
        QCOMPARE(reg::paymentChipText(o), QStringLiteral("UPI"));
        QCOMPARE(reg::customerText(o), QStringLiteral("Walk-in Guest"));
        QCOMPARE(reg::typeText(o), QStringLiteral("Dine In • T4"));
        QCOMPARE(reg::dateTimeText(o), QStringLiteral("05 Mar, 07:45 PM"));
        QCOMPARE(reg::statusBadge(o).label, QStringLiteral("Paid"));
        // Without ticket numbers the tag is empty, so the card does not show a bare "KOT:".
        QCOMPARE(reg::kotTagText(o), QString());
        o.allKotNumbers = QStringLiteral("12 / 13");
        QCOMPARE(reg::kotTagText(o), QStringLiteral("KOT: 12 / 13"));

        // The cancelled order is not settled, so the chip says so while the badge gives the stage.
        RestaurantOrder unpaid = order(QStringLiteral("10"), QStringLiteral("#10"), {.status = OrderStatus::cancelled});
        QCOMPARE(reg::paymentChipText(unpaid), QStringLiteral("Unpaid"));
        QCOMPARE(reg::statusBadge(unpaid).label, QStringLiteral("Cancelled"));
        RestaurantOrder draft = unpaid;
        draft.status = OrderStatus::draft;
        QCOMPARE(reg::statusBadge(draft).text, QColor(0x64748B));
        unpaid.orderType = OrderType::delivery;
        QCOMPARE(reg::typeText(unpaid), QStringLiteral("Delivery"));

        // The total is rounded to whole rupees, a half going up, and has no grouping comma.
        unpaid.total = 1234.5;
        QCOMPARE(reg::totalText(unpaid), QStringLiteral("₹1235"));
        unpaid.items = {orderLine(QStringLiteral("Dal"), 1)};
        QCOMPARE(reg::countText(unpaid), QStringLiteral("1 item"));
        // Without a count from elsewhere the lines are counted, not the portions: one Dal and
        // three Naan are 2 items.
        unpaid.items.append(orderLine(QStringLiteral("Naan"), 3));
        QCOMPARE(reg::countText(unpaid), QStringLiteral("2 items"));
        // A stored count wins over the two lines held here.
        unpaid.itemsCount = 5;
        QCOMPARE(reg::countText(unpaid), QStringLiteral("5 items"));
        // A count of 0 is treated as not known while there are lines, so the two lines are counted
        // again.
        unpaid.itemsCount = 0;
        QCOMPARE(reg::countText(unpaid), QStringLiteral("2 items"));
        // Neither lines nor a stored count remain, and the text must still be a number.
        unpaid.items.clear();
        unpaid.itemsCount.reset();
        QCOMPARE(reg::countText(unpaid), QStringLiteral("0 items"));
        // A single portion shows just the dish; the multiplier appears only from two on.
        QCOMPARE(reg::lineChipText(QStringLiteral("Dal"), 1), QStringLiteral("Dal"));
        QCOMPARE(reg::lineChipText(QStringLiteral("Naan"), 3), QStringLiteral("Naan x3"));
    }

    void registerPillAndGrid()
    {
        // Only 1 takes the singular, so zero reads as a plural.
        QCOMPARE(reg::resultPillText(0), QStringLiteral("0 results"));
        QCOMPARE(reg::resultPillText(1), QStringLiteral("1 result"));
        QCOMPARE(reg::resultPillText(12), QStringLiteral("12 results"));
        // The steps include their own width: 1050 already has three columns and 680 two. The
        // header below follows the same pattern at 780.
        QCOMPARE(reg::gridColumns(1050), 3);
        QCOMPARE(reg::gridColumns(1049), 2);
        QCOMPARE(reg::gridColumns(680), 2);
        QCOMPARE(reg::gridColumns(679), 1);
        QVERIFY(reg::headerInOneRow(780));
        QVERIFY(!reg::headerInOneRow(779));
        QStringList labels;
        // Value and label are checked as a pair, because the value is what the filter compares
        // while the label is only shown: "completed" stands behind "Paid". These are the same
        // values that the filter rows above use.
        for (const reg::FilterEntry &e : reg::filterEntries())
            labels.append(e.value + QLatin1Char('=') + e.label);
        QCOMPARE(labels, (QStringList{"all=All Statuses", "unpaid=Unpaid", "completed=Paid", "inKitchen=In Kitchen",
                                      "ready=Ready", "served=Served"}));
    }

    // The words every screen, ticket and export shows for an order type.
    void orderTypeLabels_data()
    {
        // Each row holds three wordings of one type: alone, with a table, and as a choice the user
        // picks.
        QTest::addColumn<OrderType>("type");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("withTable");
        QTest::addColumn<QString>("choice");
        QTest::newRow("dine in") << OrderType::dineIn << QStringLiteral("T4") << QStringLiteral("Dine In") << QStringLiteral("Dine In • T4") << QStringLiteral("Dine In");
        // An empty table gives the same text as no table argument, without a loose separator.
        QTest::newRow("dine in, no table") << OrderType::dineIn << QString() << QStringLiteral("Dine In") << QStringLiteral("Dine In") << QStringLiteral("Dine In");
        // The table is ignored for anything but dine-in. This is also the one type whose choice
        // has a word of its own, "Pickup".
        QTest::newRow("takeaway") << OrderType::takeaway << QStringLiteral("T4") << QStringLiteral("Takeaway") << QStringLiteral("Takeaway") << QStringLiteral("Pickup");
        QTest::newRow("delivery") << OrderType::delivery << QStringLiteral("T4") << QStringLiteral("Delivery") << QStringLiteral("Delivery") << QStringLiteral("Delivery");
    }
    void orderTypeLabels()
    {
        QFETCH(OrderType, type);
        QFETCH(QString, table);
        QFETCH(QString, label);
        QFETCH(QString, withTable);
        QFETCH(QString, choice);
        QCOMPARE(quenmora::controller::orderTypeLabel(type), label);
        QCOMPARE(quenmora::controller::orderTypeLabel(type, table), withTable);
        QCOMPARE(quenmora::controller::orderTypeChoiceLabel(type), choice);
    }
};

QUENMORA_TEST(TestServiceDisplayRules)
#include "tst_service_display_rules.moc"
