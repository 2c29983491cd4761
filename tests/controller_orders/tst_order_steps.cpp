// The order rules reached without a controller: the status words, the order stepper, the server
// id of an order named by its number, and the steps of sending what was added to an ongoing order.
#include "TestMain.h"

#include "JsonText.h"
#include "RecordBuilders.h"
#include "restaurant/controllers/orders/OngoingUpdate.h"
#include "restaurant/controllers/orders/OrderLookup.h"
#include "restaurant/controllers/orders/OrderStatusWords.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/models/StatusWords.h"

#include <map>

using namespace quenmora::controller;
using quenmora::wire::Json;
using quenmora::words::Says;

// Exercises the order rules as plain function calls: records come from small builders, go into one
// rule, and the result is compared at once, with no controller involved. Qt Test runs each private
// slot as a test, except that a slot ending in _data fills the table of rows for the slot of the
// same name, which then runs once per row. The class has no fields, so every test builds its own
// orders, tickets and JSON and does not depend on the order in which the slots run.
class TestOrderSteps : public QObject {
    Q_OBJECT

private slots:
    // One table of words per kind: the same word may say something for one kind and nothing for
    // another.
    void statusWords_data()
    {
        // Columns must be declared before the rows, and the values streamed into a row must follow
        // the same order and types. The names are looked up as text by QFETCH and QTEST, so
        // renaming one here means renaming it in statusWords() too.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("word");
        QTest::addColumn<Says>("says");
        QTest::addColumn<bool>("expected");
        QTest::newRow("order cancelled") << "order" << "cancelled" << Says::cancelled << true;
        // Spelling with one or two l's, letter case and outer blanks make no difference: "
        // Canceled " reads the same as "cancelled".
        QTest::newRow("order canceled, any case, padded") << "order" << " Canceled " << Says::cancelled << true;
        QTest::newRow("order void is no word") << "order" << "void" << Says::cancelled << false;
        QTest::newRow("line void") << "line" << "void" << Says::cancelled << true;
        QTest::newRow("line voided") << "line" << "VOIDED" << Says::cancelled << true;
        // An order has one broad kitchen meaning that covers both "in_kitchen" and "preparing",
        // while for a ticket "preparing" is a meaning of its own.
        QTest::newRow("order in kitchen") << "order" << "IN_KITCHEN" << Says::kitchen << true;
        QTest::newRow("order preparing") << "order" << "preparing" << Says::kitchen << true;
        QTest::newRow("ticket preparing") << "ticket" << "preparing" << Says::preparing << true;
        QTest::newRow("ticket kot is new") << "ticket" << "kot" << Says::preparing << false;
        // A billed order still counts as served, but the same word on a ticket does not. The
        // implication does not run on to delivery: "served" does not say delivered.
        QTest::newRow("order billed served") << "order" << "billed" << Says::served << true;
        QTest::newRow("ticket billed") << "ticket" << "billed" << Says::served << false;
        QTest::newRow("order delivered") << "order" << "Delivered" << Says::delivered << true;
        QTest::newRow("order served not delivered") << "order" << "served" << Says::delivered << false;
        QTest::newRow("line cooked") << "line" << "cooked" << Says::cooked << true;
        QTest::newRow("ticket food ready") << "ticket" << "food_ready" << Says::ready << true;
        // Settlement belongs to the payment words: "settled" and "1" say paid there, while an
        // order whose status is "settled" is not paid by that word.
        QTest::newRow("payment settled") << "payment" << "settled" << Says::paid << true;
        QTest::newRow("payment one") << "payment" << "1" << Says::paid << true;
        QTest::newRow("order settled") << "order" << "settled" << Says::paid << false;
        QTest::newRow("payment due") << "payment" << "due" << Says::due << true;
        QTest::newRow("payment partial") << "payment" << "partial" << Says::paid << false;
        // A blank order word does not say draft here, whereas isDraftWord() accepts a blank one.
        // The two are not interchangeable for an order without a status.
        QTest::newRow("blank") << "order" << "  " << Says::draft << false;
    }
    void statusWords()
    {
        QFETCH(QString, kind);
        QFETCH(QString, word);
        QFETCH(Says, says);
        // Maps the row's kind to the function that reads its words; all four share one signature.
        // Looking up with at() makes a misspelled kind throw instead of calling a null pointer.
        const std::map<QString, bool (*)(QStringView, Says)> kinds{{QStringLiteral("order"), &quenmora::words::order},
                                                                   {QStringLiteral("ticket"), &quenmora::words::ticket},
                                                                   {QStringLiteral("line"), &quenmora::words::line},
                                                                   {QStringLiteral("payment"), &quenmora::words::payment}};
        QTEST(kinds.at(kind)(word, says), "expected");
    }

    void draftWord()
    {
        QVERIFY(isDraftWord(QStringLiteral(" Draft")));
        // Blank text counts as a draft, so a caller need not test for an empty status first.
        QVERIFY(isDraftWord(QStringLiteral("  ")));
        QVERIFY(!isDraftWord(QStringLiteral("placed")));
    }

    void ordersAndTickets()
    {
        RestaurantOrder o = quenmora::test::order(QStringLiteral("5"), QStringLiteral("#5"));
        QVERIFY(!isSettledOrder(o) && !isCancelledOrder(o));
        // The text alone is enough to cancel the order; the status enum is left as the builder set
        // it.
        o.statusText = QStringLiteral("Canceled");
        QVERIFY(isCancelledOrder(o));
        // The text is cleared so that the next answers come from the enum and the paid flag, not
        // from the "Canceled" left over from the check above.
        o.statusText.reset();
        o.status = OrderStatus::completed;
        QVERIFY(isSettledOrder(o));
        // Moves off completed first, so that this answer rests on served together with isPaid.
        o.status = OrderStatus::served;
        o.isPaid = true;
        QVERIFY(isSettledOrder(o));

        RestaurantKOT t;
        t.status = KotStatus::ready;
        QVERIFY(isActiveTicket(t) && !isCancelledTicket(t));
        // The enum still says ready, yet the ticket stops being active: when a status text is
        // present, it outweighs the enum.
        t.statusText = QStringLiteral("delivered");
        QVERIFY(!isActiveTicket(t));
        // A cancelled ticket still counts as active. Code that wants tickets the kitchen should
        // work on has to ask both questions.
        t.statusText = QStringLiteral("cancelled");
        QVERIFY(isCancelledTicket(t) && isActiveTicket(t));
    }

    void stepper_data()
    {
        // An index of -1 means the status has no place on the stepper. An empty "next" means no
        // further step, and the "sent" and "action" columns are then not compared.
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("action");
        QTest::newRow("placed") << "placed" << 0 << "Order Placed" << "receipt" << "confirmed" << "confirmed"
                                << "Confirm Order";
        // The step's own word and the word for the wire differ here: the order moves to "kot", but
        // "in_kitchen" is what is sent.
        QTest::newRow("confirmed") << "confirmed" << 1 << "Order Confirmed" << "check" << "kot" << "in_kitchen"
                                   << "Move Order to KOT";
        // The three kitchen words share index 2, label and icon, and offer no next step.
        QTest::newRow("kot") << "kot" << 2 << "KOT Sent" << "pot" << "" << "" << "";
        QTest::newRow("in the kitchen") << "in_kitchen" << 2 << "KOT Sent" << "pot" << "" << "" << "";
        QTest::newRow("preparing") << "Preparing" << 2 << "KOT Sent" << "pot" << "" << "" << "";
        QTest::newRow("cancelled") << "canceled" << -1 << "Order Cancelled" << "badge" << "" << "" << "";
        // An unknown status is shown as its own word with the first letter raised and the
        // underscore kept: "food_ready" becomes "Food_ready".
        QTest::newRow("other") << "food_ready" << -1 << "Food_ready" << "badge" << "" << "" << "";
    }
    void stepper()
    {
        QFETCH(QString, status);
        QFETCH(QString, next);
        QTEST(orderStepIndex(status), "index");
        QTEST(orderStepLabel(status), "label");
        QTEST(orderStepIcon(status), "icon");
        const std::optional<OrderStep> step = nextOrderStep(status);
        QCOMPARE(step.has_value(), !next.isEmpty());
        // Being before the kitchen and having a next step must agree for each row, so a new step
        // after the kitchen would break this equality.
        QCOMPARE(isBeforeKitchen(status), step.has_value());
        // The optional is empty for the kitchen, cancelled and unknown rows, so its fields may be
        // read only inside this check.
        if (step) {
            QCOMPARE(step->next, next);
            QTEST(step->wireWord, "sent");
            QTEST(step->actionText, "action");
            QCOMPARE(step->toKitchen, next == u"kot");
        }
    }

    // A number made only of digits is still a number; the first list that has it wins; an order
    // without a server id is passed over.
    void listedServerId()
    {
        const QList<RestaurantOrder> ongoing{quenmora::test::order(QStringLiteral("ord_1"), QStringLiteral("57")),
                                             quenmora::test::order(QStringLiteral("61"), QStringLiteral("ORD-61"))};
        const QList<RestaurantOrder> today{quenmora::test::order(QStringLiteral("57"), QStringLiteral("#57"))};
        // The first ongoing order carries the number 57, but its id "ord_1" gives no server id.
        // The search goes on to today's list, where the order numbered "#57" yields 57.
        QCOMPARE(listedServerOrderId(QStringLiteral("57"), {&ongoing, &today}), std::optional<qint64>(57));
        // Letter case is ignored: "ord-61" finds "ORD-61", and the answer is taken from that
        // order's id, 61.
        QCOMPARE(listedServerOrderId(QStringLiteral("ord-61"), {&ongoing, &today}), std::optional<qint64>(61));
        QCOMPARE(listedServerOrderId(QStringLiteral("ORD-99"), {&ongoing, &today}), std::nullopt);
        // A blank number finds nothing, just like an unknown one, instead of matching some order
        // by accident.
        QCOMPARE(listedServerOrderId(QStringLiteral(" "), {&ongoing, &today}), std::nullopt);
        // With an empty second argument the first is used. In the next line the second is given
        // and is returned as written, with its # kept.
        QCOMPARE(lookupNumber(QStringLiteral("ORD-7"), QString()), QStringLiteral("ORD-7"));
        QCOMPARE(lookupNumber(QStringLiteral("ord_7"), QStringLiteral("#7")), QStringLiteral("#7"));
    }

    // ---- Adding to an ongoing order ----

    void addedLinesAndBody()
    {
        RestaurantCartItem dal(quenmora::test::dish(QStringLiteral("7"), QStringLiteral("Dal"), 100), 3);
        dal.note = QStringLiteral("less salt");
        const RestaurantCartItem tea(quenmora::test::dish(QStringLiteral("9"), QStringLiteral("Tea"), 20), 1);
        // One unit of each was sent before.
        const auto sent = [](const RestaurantCartItem &) -> std::optional<int> { return 1; };
        // Dal has 3 in the cart and 1 sent, leaving 2. Tea has 1 and 1, leaving 0, so it is
        // dropped and the list holds a single line.
        const QList<ongoing::AddedLine> added = ongoing::addedLines({dal, tea}, sent);
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.at(0).added, 2);
        // The line inside carries the added quantity, not the cart's 3, so what is built from it
        // does not order the first unit again.
        QCOMPARE(added.at(0).line.quantity, 2);

        QVERIFY(ongoing::onlyKitchenActions({QStringLiteral("kot"), QStringLiteral("KOT_print")}));
        // One action outside the kitchen is enough to fail the whole list; letter case does not
        // matter, as "KOT_print" shows above.
        QVERIFY(!ongoing::onlyKitchenActions({QStringLiteral("kot"), QStringLiteral("bill")}));

        // The subtotal covers the whole order, 3 x 100 + 20 = 320, although the items hold just
        // the added units. Designated initialisers must keep the order in which the struct
        // declares its fields.
        const Json body = ongoing::updateBody({.orderId = 57,
                                               .tableId = 4,
                                               .actions = {QStringLiteral("kot")},
                                               .added = added,
                                               .kot = true,
                                               .subtotal = 320,
                                               .total = 336});
        QCOMPARE_JSON(body["order_id"], Json(57));
        QCOMPARE_JSON(body["table_id"], Json(4));
        QCOMPARE_JSON(body["note"], Json("less salt"));  // no order note: the first added line's
        QCOMPARE_JSON(body["items"][0]["quantity"], Json(2));
        // The line total follows the added quantity: 2 x 100 = 200, not the 300 for all three
        // units.
        QCOMPARE_JSON(body["items"][0]["total"], Json(200.0));
        QCOMPARE_JSON(body["is_kot"], Json(1));
        QCOMPARE_JSON(body["total"], Json(336.0));
    }

    void kotNumbers_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("newNumber");
        QTest::addColumn<QString>("orderNumbers");
        QTest::addColumn<QString>("numbers");
        // The rows go down the order of preference: the reply's own list, then the one in its
        // order, then the known numbers joined with the new one last, then whichever of the two
        // exists.
        QTest::newRow("the answer's") << R"({"all_kot_numbers": "12 / 13"})" << "13" << "12" << "12 / 13";
        QTest::newRow("the answer's order's") << R"({"order": {"all_kot_numbers": "4"}})" << "" << "" << "4";
        QTest::newRow("joined") << "{}" << "13" << "12" << "12 / 13";
        QTest::newRow("the order's") << "{}" << "" << "12" << "12";
        QTest::newRow("the new one's") << "{}" << "13" << "" << "13";
        QTest::newRow("none") << "{}" << "" << "" << "";
    }
    void kotNumbers()
    {
        QFETCH(QString, reply);
        QFETCH(QString, newNumber);
        QFETCH(QString, orderNumbers);
        // Kept in a named local because its address is passed below; it has to live until the call
        // returns.
        const Json number = Json(newNumber.toStdString());
        // Empty columns are turned into a null pointer and an empty optional, so that "no number"
        // reaches the function as absent and not as blank text.
        const std::optional<QString> numbers = ongoing::updatedKotNumbers(
            Json::parse(reply.toStdString()), newNumber.isEmpty() ? nullptr : &number,
            orderNumbers.isEmpty() ? std::nullopt : std::optional<QString>(orderNumbers));
        QTEST(numbers.value_or(QString()), "numbers");
    }

    void ticketsOfTheUpdate()
    {
        RestaurantOrder order = quenmora::test::order(QStringLiteral("57"), QStringLiteral("#57"));
        const QList<ongoing::AddedLine> added{
            {RestaurantCartItem(quenmora::test::dish(QStringLiteral("7"), QStringLiteral("Dal"), 100), 2), 2}};
        const Json kot = Json::parse(R"({"id": 88, "kot_number": "13"})");
        // No full list of numbers is given, so the ticket numbers have to come from the reply's
        // ticket. That JSON is held by pointer and must outlive this struct.
        const ongoing::TicketUpdate update{.order = order,
                                           .added = added,
                                           .allNumbers = std::nullopt,
                                           .kot = &kot,
                                           .customer = QStringLiteral("Asha"),
                                           .selectedTableCode = QStringLiteral("T4")};
        // The time is passed in, which keeps the result independent of the clock.
        const RestaurantKOT first = ongoing::firstTicket(update, 3, QDateTime::fromMSecsSinceEpoch(1000));
        // The numeric id 88 becomes text, and the bare number "13" gains the "KOT #" prefix.
        QCOMPARE(first.id, QStringLiteral("88"));
        QCOMPARE(first.kotNumber, QStringLiteral("KOT #13"));
        QCOMPARE(first.tableCode, QStringLiteral("T4"));
        // No waiter was named in the update, so the ticket falls back to "Staff".
        QCOMPARE(first.waiterName.value_or(QString()), QStringLiteral("Staff"));
        QCOMPARE(first.items.size(), 1);

        RestaurantKOT old;
        old.id = QStringLiteral("80");
        old.kotNumber = QStringLiteral("KOT #12");
        // Extending keeps the old ticket's id, 80, and does not take 88 from the reply. The new
        // number is appended to the old one without a second prefix, and the added line joins the
        // ticket's items.
        const RestaurantKOT extended = ongoing::extendedTicket(old, update);
        QCOMPARE(extended.id, QStringLiteral("80"));
        QCOMPARE(extended.kotNumber, QStringLiteral("KOT #12 / 13"));
        QCOMPARE(extended.statusText, QStringLiteral("in_kitchen"));
        QCOMPARE(extended.items.size(), 1);
    }

    void copyTableAndReply()
    {
        RestaurantOrder order = quenmora::test::order(QStringLiteral("57"), QStringLiteral("#57"));
        order.customerPhone = QStringLiteral("900");
        order.numberOfPax = 4;
        const RestaurantOrder copy = ongoing::updatedOrderCopy({.order = order,
                                                                .orderType = OrderType::dineIn,
                                                                .customer = QStringLiteral("Asha"),
                                                                .subtotal = 200,
                                                                .tax = 10,
                                                                .total = 210,
                                                                .paid = true,
                                                                .paxCount = 0,
                                                                .guestCount = 1});
        // The phone is not among the values passed in, so it must be carried over from the
        // original order.
        QCOMPARE(copy.customerPhone.value_or(QString()), QStringLiteral("900"));
        // Paying moves the copy to completed, whatever status the order had.
        QCOMPARE(copy.status, OrderStatus::completed);
        QVERIFY(copy.isPaid);
        QCOMPARE(copy.numberOfPax, 4);  // no guest count given: the order's

        // The copy replaces the order where it first appears; its other entries go.
        const RestaurantOrder other = quenmora::test::order(QStringLiteral("9"), QStringLiteral("#9"));
        // Of three entries, two are the same order. The first becomes the copy and the second is
        // removed, leaving the other order at 0 and the copy at 1.
        const QList<RestaurantOrder> listed = ongoing::withOrderCopy({other, order, order}, copy, order);
        QCOMPARE(listed.size(), 2);
        QCOMPARE(listed.at(1).total, 210.0);
        // When the order is not listed at all, the copy is put at the front instead of being lost.
        QCOMPARE(ongoing::withOrderCopy({other}, copy, order).first().total, 210.0);

        RestaurantTable table = quenmora::test::table(QStringLiteral("4"), QStringLiteral("T4"), TableStatus::occupied);
        // The second flag turns the table billed and the first frees it; with neither set, the
        // running total of 210 is recorded on the table.
        QCOMPARE(ongoing::tableAfterUpdate(table, false, true, 210).status, TableStatus::billed);
        QCOMPARE(ongoing::tableAfterUpdate(table, false, false, 210).activeOrderTotal, 210.0);
        QCOMPARE(ongoing::tableAfterUpdate(table, true, false, 210).status, TableStatus::available);

        // Builds a reply from the local copy. The top-level status is a boolean for success, while
        // the order's own state is a word under "order".
        const Json reply = ongoing::updatedOrderReply(57, copy, OrderType::dineIn, true, false);
        QCOMPARE_JSON(reply["status"], Json(true));
        QCOMPARE_JSON(reply["order"]["order_status"], Json("completed"));
        QCOMPARE_JSON(reply["order"]["payment_status"], Json("paid"));
        QCOMPARE_JSON(reply["order"]["total"], Json(210.0));
    }
};

// Because the Q_OBJECT class is defined in a .cpp file, the moc output has to be included here,
// after the class is complete; without it the slots have no meta-object code to run through.
QUENMORA_TEST(TestOrderSteps)
#include "tst_order_steps.moc"
