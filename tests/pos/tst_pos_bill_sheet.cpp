// The order bill sheet: its values from the raw order object (money rows, number, type,
// customer, time), the status stepper and its advance, and the footer and line actions against
// a scripted server.
#include "TestMain.h"
#include "PosFixtures.h"

#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/controllers/orders/OrderStatusWords.h"
#include "restaurant/views/pos/PosOrderBillSheetModel.h"

#include <QtTest/QSignalSpy>

#include <ctime>

using namespace quenmora::test;
using namespace quenmora::billsheet;

namespace {

// Empty text becomes a null Json, which the tests turn into a null order pointer or leave
// unscripted. Text that is not empty must be valid JSON, because parse throws otherwise.
Json parsed(const QByteArray &text)
{
    return text.isEmpty() ? Json() : Json::parse(text.toStdString());
}

// A scripted server, a registered controller and the sheet for order 42.
struct Sheet {
    // Members are built in this order and destroyed in reverse, so the order matters. The backend
    // exists before the controller is registered, and the model comes after both. At the end the
    // model goes first, then the registration is reset, and the backend goes last.
    ScriptedBackend server;
    RegisteredController reg;
    SnackbarRecorder banners;
    PosOrderBillSheetModel m;
    // A reference into reg, so it has to stay declared below it.
    RestaurantController &c = reg.c;

    // With a null order no answer is scripted for the details of order 42. Tests that use this
    // form open the sheet without an order id.
    explicit Sheet(const Json &order = Json())
    {
        // Cancel reasons get an empty list by default, so a test that does not care about them
        // need not script the route. cancelWithAReason scripts it again before opening.
        server->on("GET", "/api/v1/orders/cancel-reasons").reply(200, Json{{"status", true}, {"cancel_reasons", Json::array()}});
        if (!order.is_null())
            server->on("GET", "/api/v1/orders/42").reply(200, Json{{"status", true}, {"order", order}});
        PosWaiter w;
        // The only waiter in the catalogue. In the sheet's waiter list he is entry 1, because
        // entry 0 is the hint.
        w.id = 7;
        w.name = QStringLiteral("Ravi");
        c.catalogue().posWaiters().replace({w});
    }
    // Sets the inputs before start() and returns once loading has ended, plus a short spin for
    // work still queued. A null id stands for a sheet without an order. It can be called again on
    // the same sheet to load a newly scripted order. A failed QVERIFY here records the failure but
    // leaves only this helper, not the calling test.
    void open(QVariant id = 42, QVariant amount = QVariant())
    {
        m.setOrderId(id);
        m.setAmount(amount);
        m.start();
        QVERIFY(settle([&] { return !m.isLoading(); }));
        spin(50);
    }
    // Flattens each row to "label=value", so that a test can compare the labels, the values and
    // their order as one string.
    QStringList summary() const
    {
        QStringList out;
        for (const QVariant &r : m.summaryRows())
            out.append(r.toMap().value("label").toString() + QLatin1Char('=') + r.toMap().value("value").toString());
        return out;
    }
    // One flag per step of the stepper, in order: placed, confirmed, in the kitchen.
    QList<bool> reached() const
    {
        QList<bool> out;
        for (const QVariant &s : m.steps())
            out.append(s.toMap().value("reached").toBool());
        return out;
    }
};

// The base order for most tests, which copy it before changing anything. Its figures agree: the
// lines make 400 + 100 = 500, and the total of 525 leaves 25 of tax, shown as two halves of 12.50.
// The second line has its name only inside menu_item, so the nested lookup is covered too.
const Json placedOrder{{"id", 42},
                       {"order_number", "Order #0012"},
                       {"order_type", "dine_in"},
                       {"order_status", "placed"},
                       {"status", "kot"},
                       {"table", {{"table_code", "T4"}}},
                       {"sub_total", 500},
                       {"total", 525},
                       {"items",
                        Json::array({Json{{"id", 901}, {"item_name", "Paneer Tikka"}, {"quantity", 2}, {"price", 200}, {"amount", 400}},
                                     Json{{"id", 902}, {"menu_item", {{"item_name", "Lassi"}}}, {"quantity", 1}, {"price", 100},
                                          {"amount", 100}, {"note", "less sugar"}}})}};

}  // namespace

// QtTest runs each private slot as a test, and a slot ending in _data fills the table for the slot
// of the same name. Tests that need a sheet build their own, so the scripted answers and the
// controller's lists do not carry over between them.
class TestPosBillSheet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void moneyRows_data()
    {
        QTest::addColumn<QByteArray>("order");  // empty: no order object
        QTest::addColumn<double>("amount");     // 0: none from the caller
        QTest::addColumn<QString>("rows");      // sub total | each tax half | total
        // With no tax stated, the tax is the gap between total and subtotal: 525 - 500 = 25, so
        // 12.50 for each half.
        QTest::newRow("total above subtotal") << QByteArray("{\"sub_total\":500,\"total\":525}") << 0.0
                                              << "₹500.00|₹12.50|₹525.00";
        // The other way round: with no total, the stated tax is added to the subtotal, 500 + 30 =
        // 530.
        QTest::newRow("tax amount, no total") << QByteArray("{\"sub_total\":500,\"total_tax_amount\":30}") << 0.0
                                              << "₹500.00|₹15.00|₹530.00";
        // The caller's amount stands in for a missing total, and the tax follows from it: (600 -
        // 500) / 2 = 50.
        QTest::newRow("caller's amount") << QByteArray("{\"sub_total\":500}") << 600.0 << "₹500.00|₹50.00|₹600.00";
        // No tax is made up from a fixed rate: the order's stated figures only.
        QTest::newRow("total below subtotal") << QByteArray("{\"sub_total\":500,\"total\":400}") << 0.0
                                              << "₹500.00|₹0.00|₹400.00";
        // A stated tax wins over the gap. The gap here is 60, but only 25 is tax, and the total
        // stays as given.
        QTest::newRow("stated tax, a total holding a fee")
            << QByteArray("{\"sub_total\":500,\"total\":560,\"total_tax_amount\":25}") << 0.0
            << "₹500.00|₹12.50|₹560.00";
        // Without an order the caller's 600 is the total only. No tax is worked out from the gap
        // to the zero subtotal.
        QTest::newRow("no order object") << QByteArray() << 600.0 << "₹0.00|₹0.00|₹600.00";
        // The subtotal adds up the lines' amounts alone. The text "120" counts, while the line
        // with only price and quantity and the one with "n/a" add nothing.
        QTest::newRow("lines without subtotal")
            << QByteArray("{\"items\":[{\"amount\":\"120\"},{\"price\":50,\"quantity\":2},{\"amount\":\"n/a\",\"price\":10}]}") << 0.0
            << "₹120.00|₹0.00|₹120.00";
        QTest::newRow("text numbers") << QByteArray("{\"sub_total\":\"200.5\",\"total\":\"210.5\"}") << 0.0
                                      << "₹200.50|₹5.00|₹210.50";
    }
    void moneyRows()
    {
        // The expected text joins subtotal, one tax half and total. The tax is halved because the
        // sheet shows it as two equal rows, SGST and CGST.
        QFETCH(QByteArray, order);
        QFETCH(double, amount);
        QFETCH(QString, rows);
        const Json o = parsed(order);
        const Json *p = o.is_null() ? nullptr : &o;
        Fallbacks f;
        // The fallback is set only for a positive amount, so a 0 in the table means the caller
        // gave none, not an amount of zero.
        if (amount > 0)
            f.amount = amount;
        const QStringList shown{money(subtotal(p)), money(taxAmount(p, f) / 2), money(total(p, f))};
        QCOMPARE(shown.join(QLatin1Char('|')), rows);
    }

    // Where the payment stands decides the chip, the money rows after the total and which
    // deletes are offered (the server refuses to change a paid order or delete one that took money).
    void paymentStates_data()
    {
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("tail");  // the summary rows after "Total"
        QTest::addColumn<bool>("removable");
        QTest::addColumn<bool>("deletable");
        // Shared by every row, so the total is ₹735.00 throughout (700 + 35). The test relies on
        // that exact text to find where the tail of the summary begins.
        const QByteArray money = "\"sub_total\":700,\"total_tax_amount\":35,\"total\":735";
        // Nothing paid yet: the chip reads BILLED although the status is still "kot", and both the
        // line and the order may be deleted.
        QTest::newRow("open") << "{\"status\":\"kot\"," + money + "}" << "BILLED" << "Balance Returned=₹0.00" << true << true;
        // Money already taken blocks deleting the order, but single lines may still be removed.
        QTest::newRow("part-paid") << "{\"status\":\"billed\",\"payment_status\":\"partial\",\"amount_paid\":200,"
                                      "\"amount_due\":535," + money + "}"
                                   << "PART PAID" << "Paid=₹200.00|Balance Due=₹535.00" << true << false;
        // No payment_status here: the paid amount alone, given as text, makes the order part-paid.
        // The balance is worked out as 735 - 100.50 = 634.50.
        QTest::newRow("part-paid, no amount due given") << "{\"status\":\"kot\",\"amount_paid\":\"100.5\"," + money + "}"
                                                        << "PART PAID" << "Paid=₹100.50|Balance Due=₹634.50" << true << false;
        // Put on the customer's account: owed, not settled; its debt is not deleted with it.
        QTest::newRow("on account, nothing paid") << "{\"status\":\"billed\",\"order_status\":\"billed\",\"payment_status\":\"due\","
                                                     "\"payment_method\":\"due\",\"amount_paid\":0," + money + "}"
                                                  << "DUE" << "Paid=₹0.00|Balance Due=₹735.00" << true << false;
        // "due" decides the chip even though a part was paid, and the balance is what remains: 735
        // - 200 = 535.
        QTest::newRow("on account after a part") << "{\"status\":\"billed\",\"payment_status\":\"due\",\"amount_paid\":200," + money + "}"
                                                 << "DUE" << "Paid=₹200.00|Balance Due=₹535.00" << true << false;
        QTest::newRow("paid") << "{\"status\":\"paid\",\"order_status\":\"completed\",\"payment_status\":\"paid\","
                                 "\"amount_paid\":735," + money + "}"
                              << "PAID" << "Balance Returned=₹0.00" << false << false;
        // The is_paid flag, here the number 1, is enough by itself, although the status still says
        // "billed".
        QTest::newRow("paid by its flag") << "{\"status\":\"billed\",\"is_paid\":1," + money + "}" << "PAID"
                                          << "Balance Returned=₹0.00" << false << false;
        // The reverse of a part-paid order: the lines are fixed, but the order itself may be
        // deleted.
        QTest::newRow("cancelled") << "{\"status\":\"cancelled\",\"order_status\":\"cancelled\"," + money + "}"
                                   << "CANCELLED" << "Balance Returned=₹0.00" << false << true;
    }
    void paymentStates()
    {
        QFETCH(QByteArray, order);
        QFETCH(QString, chip);
        QFETCH(QString, tail);
        QFETCH(bool, removable);
        QFETCH(bool, deletable);
        Json o = parsed(order);
        // The id and the single line are the same for every row, so the table holds only payment
        // fields. The line's amount of 700 matches the shared subtotal.
        o["id"] = 42;
        o["items"] = Json::array({Json{{"id", 901}, {"item_name", "Thali"}, {"quantity", 2}, {"price", 350}, {"amount", 700}}});
        Sheet s(o);
        // Both deletes are answered with a refusal, so the order stays as loaded and the second
        // attempt meets the same payment state as the first. The test needs only the number of
        // requests sent.
        s.server->on("DELETE", "/api/v1/orders/42").reply(422, Json{{"status", false}, {"message", "refused"}});
        s.server->on("DELETE", "/api/v1/orders/42/items/901").reply(422, Json{{"status", false}, {"message", "refused"}});
        s.open();
        QCOMPARE(s.m.billChip(), chip);
        const QStringList rows = s.summary();
        // Takes the rows after the total. If the total row were missing, indexOf would give -1 and
        // mid(0) would return the whole summary, so the comparison would fail instead of passing
        // by chance.
        QCOMPARE(rows.mid(rows.indexOf(QStringLiteral("Total=₹735.00")) + 1).join(QLatin1Char('|')), tail);
        QCOMPARE(s.m.lines().value(0).toMap().value("removable").toBool(), removable);
        // An empty question is how the model says that a line cannot be removed, so it has to
        // agree with the removable flag.
        QCOMPARE(s.m.lineDeleteQuestion(0).isEmpty(), !removable);
        QCOMPARE(s.m.showsDelete(), deletable);
        // Nothing the server would refuse is sent.
        await(s.m.runDeleteLine(901));
        await(s.m.runDeleteOrder());
        // The run methods are called directly, past any button state, so these counts show that
        // the model itself holds the request back.
        QCOMPARE(s.server->count("DELETE", "/api/v1/orders/42/items/901"), removable ? 1 : 0);
        QCOMPARE(s.server->count("DELETE", "/api/v1/orders/42"), deletable ? 1 : 0);
    }

    void lineColumns()
    {
        // Three shapes of a line: a complete one with a text price and a fractional quantity, one
        // with nested names and no id, quantity or amount, and one with a text quantity and an
        // unreadable amount.
        const Json lines = Json::parse(std::string("[{\"id\":5,\"item_name\":\"Dal\",\"quantity\":2.0,\"price\":\"60\",\"amount\":120,")
                                       + "\"variation_name\":\"Half\"},"
                                       + "{\"menu_item\":{\"item_name\":\"Roti\"},\"price\":20,\"menu_item_variation\":{\"variation\":\"Butter\"}},"
                                       + "{\"item_name\":\"Tea\",\"quantity\":\"3\",\"price\":15,\"amount\":\"?\"}]");
        QCOMPARE(lineName(lines[0]), QStringLiteral("Dal"));
        QCOMPARE(lineVariation(lines[0]), QStringLiteral("Half"));
        // The quantity column keeps the number as it was written, so 2.0 does not become 2.
        QCOMPARE(lineQuantity(lines[0]), QStringLiteral("2.0"));
        QCOMPARE(money(linePrice(lines[0])), QStringLiteral("₹60.00"));
        QCOMPARE(lineId(lines[0]), std::optional<qint64>(5));
        QCOMPARE(lineName(lines[1]), QStringLiteral("Roti"));
        QCOMPARE(lineVariation(lines[1]), QStringLiteral("Butter"));
        QCOMPARE(lineQuantity(lines[1]), QStringLiteral("1"));
        // Without an amount and a quantity the line amounts to zero, although the quantity column
        // shows 1. The shown 1 is not multiplied with the price of 20.
        QCOMPARE(money(lineAmount(lines[1])), QStringLiteral("₹0.00"));
        QVERIFY(!lineId(lines[1]));
        // The amount "?" cannot be read, so price times quantity is used: 15 x 3 = 45.
        QCOMPARE(money(lineAmount(lines[2])), QStringLiteral("₹45.00"));

        // As receipt lines: the line's id, else "0"; quantity 1 when it is no whole number.
        const RestaurantCartItem first = receiptLine(lines[0]);
        QCOMPARE(first.menuItem.id, QStringLiteral("5"));
        // The quantity 2.0 is a fractional JSON number, so the receipt falls back to 1, while the
        // text "3" below is read as 3.
        QCOMPARE(first.quantity, 1);
        QCOMPARE(first.menuItem.price, 60.0);
        QCOMPARE(receiptLine(lines[1]).menuItem.id, QStringLiteral("0"));
        QCOMPARE(receiptLine(lines[2]).quantity, 3);
    }

    void orderNumber_data()
    {
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("number");
        // The word and the sign are cut off, but the leading zeros stay, because the number is
        // handled as text.
        QTest::newRow("word and sign") << QByteArray("{\"order_number\":\"Order #0012\"}") << "" << "0012";
        // Nothing is left once the signs are gone, so the last default "1" applies, the same as
        // for no number at all.
        QTest::newRow("only signs") << QByteArray("{\"order_number\":\"###\"}") << "" << "1";
        QTest::newRow("display prefix") << QByteArray("{\"order_number\":\"ORD-0012\"}") << "" << "ORD-0012";
        QTest::newRow("formatted") << QByteArray("{\"formatted_order_number\":\"#A-7\"}") << "" << "A-7";
        // The order's own number, even a bare numeric one, goes before the caller's fallback.
        QTest::newRow("number") << QByteArray("{\"order_number\":36}") << "#9" << "36";
        // The number the order lists show, not the bare one beside it.
        QTest::newRow("number and formatted") << QByteArray("{\"order_number\":28,\"formatted_order_number\":\"ORD-28\"}") << ""
                                              << "ORD-28";
        // The fallback is trimmed in the same way, whatever the case of the word and the spaces
        // around the sign.
        QTest::newRow("fallback") << QByteArray() << "order # 9" << "9";
        QTest::newRow("nothing") << QByteArray() << "" << "1";
    }
    void orderNumber()
    {
        QFETCH(QByteArray, order);
        QFETCH(QString, fallback);
        QFETCH(QString, number);
        const Json o = parsed(order);
        Fallbacks f;
        if (!fallback.isEmpty())
            f.orderNumber = fallback;
        // The qualified name is needed: inside this class the plain name finds the test slot,
        // which hides the free function.
        QCOMPARE(quenmora::billsheet::orderNumber(o.is_null() ? nullptr : &o, f, QString()), number);
    }

    void headerValues()
    {
        // Parses an order and returns the shown type. The pointer to the local object is used only
        // within the call, and the result is a string of its own.
        const auto type = [](const char *text) {
            const Json o = Json::parse(text);
            return orderTypeDisplay(orderType(&o));
        };
        QCOMPARE(type("{\"order_type\":\"TAKEAWAY\"}"), QStringLiteral("Pickup"));
        // When the text names two types, dine-in is matched before delivery. A type that is not
        // known also ends as "Dine In".
        QCOMPARE(type("{\"order_type\":\"dine or delivery\"}"), QStringLiteral("Dine In"));
        QCOMPARE(type("{\"order_type\":\"Delivery\"}"), QStringLiteral("Delivery"));
        QCOMPARE(type("{\"order_type\":\"online\"}"), QStringLiteral("Dine In"));
        QCOMPARE(orderTypeDisplay(orderType(nullptr)), QStringLiteral("Dine In"));

        // The walk-in placeholder does not count as a customer name, so the result is empty, not
        // that text.
        Fallbacks walkIn;
        walkIn.customer = QStringLiteral("Walk-in Guest");
        QVERIFY(!customerName(nullptr, walkIn));
        Fallbacks named;
        named.customer = QStringLiteral("Meera");
        // A customer given as plain text is passed over for the caller's name. One given as an
        // object with a name goes before the caller's.
        const Json textCustomer = Json::parse("{\"customer\":\"Asha\"}");
        QCOMPARE(customerName(&textCustomer, named), std::optional<QString>(QStringLiteral("Meera")));
        const Json objectCustomer = Json::parse("{\"customer\":{\"name\":\"Asha\"}}");
        QCOMPARE(customerName(&objectCustomer, named), std::optional<QString>(QStringLiteral("Asha")));

        Fallbacks table;
        QCOMPARE(tableDisplay(nullptr, table), QStringLiteral("Assign Table"));
        table.table = QStringLiteral("T9");
        QCOMPARE(tableDisplay(nullptr, table), QStringLiteral("T9"));
        // An empty table code in the order is still an answer: it shows as empty and does not fall
        // back to "T9".
        const Json emptyCode = Json::parse("{\"table\":{\"table_code\":\"\"}}");
        QCOMPARE(tableDisplay(&emptyCode, table), QString());

        QCOMPARE(quenmora::controller::orderStepLabel(QStringLiteral("in_kitchen")), QStringLiteral("KOT Sent"));
        QCOMPARE(quenmora::controller::orderStepLabel(QStringLiteral("canceled")), QStringLiteral("Order Cancelled"));
        // A word without a label of its own is shown with its first letter raised and the
        // underscore kept. A blank comes back unchanged.
        QCOMPARE(quenmora::controller::orderStepLabel(QStringLiteral("food_ready")), QStringLiteral("Food_ready"));
        QCOMPARE(quenmora::controller::orderStepLabel(QStringLiteral(" ")), QStringLiteral(" "));
    }

    // An instant with a zone shows in local time; a local time shows as it is. The marker is
    // written "AM" / "PM", as on every other screen.
    void timesInLocalTime()
    {
        // The zone belongs to the whole process, so the old value is kept and put back for the
        // tests that follow.
        const QByteArray previous = qgetenv("TZ");
        qputenv("TZ", "Asia/Kolkata");
        // Makes the C library read TZ again. The variable alone may not change a zone that is
        // already in use.
        tzset();
        // India is five and a half hours ahead of UTC, so 08:07Z becomes 13:37, the same moment as
        // the local text below.
        const Json utc = Json::parse("{\"date_time\":\"2024-03-05T08:07:00Z\"}");
        const Json local = Json::parse("{\"date_time\":\"2024-03-05 13:37:00\"}");
        const QDateTime now(QDate(2024, 1, 2), QTime(9, 5));
        // All three texts are made before the zone is restored and compared only afterwards. A
        // failing QCOMPARE leaves the function at once, so comparing earlier could leave the
        // changed zone in place.
        const QString fromUtc = formattedDateTime(&utc, now);
        const QString fromLocal = formattedDateTime(&local, now);
        const QString fallback = formattedDateTime(nullptr, now);
        // qgetenv gives a null array for an unset variable, and an empty one for a variable set to
        // nothing. This restores the two cases differently.
        if (previous.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", previous);
        tzset();
        QCOMPARE(fromUtc, QStringLiteral("05 Mar 2024, 01:37 PM"));
        QCOMPARE(fromLocal, QStringLiteral("05 Mar 2024, 01:37 PM"));
        QCOMPARE(fallback, QStringLiteral("02 Jan 2024, 09:05 AM"));
    }

    // The stepper and its advance: confirmed, then the kitchen with a local ticket.
    void stepperAdvances()
    {
        Sheet s(placedOrder);
        s.server->on("PUT", "/api/v1/orders/42/status").reply(200, Json{{"status", true}});
        s.open();
        QCOMPARE(s.m.title(), QStringLiteral("Order #0012"));
        QCOMPARE(s.m.statusChip(), QStringLiteral("Order Placed"));
        QCOMPARE(s.reached(), (QList<bool>{true, false, false}));
        QCOMPARE(s.m.advanceText(), QStringLiteral("Confirm Order"));
        QVERIFY(s.m.showsAddPayment());
        // Item(s) counts lines, not pieces: the order has two lines with 2 + 1 pieces.
        QCOMPARE(s.summary().join(QLatin1Char('|')),
                 QStringLiteral("Item(s)=2|Sub Total=₹500.00|SGST (2.5%)=₹12.50|CGST (2.5%)=₹12.50|Total=₹525.00|"
                                "Balance Returned=₹0.00"));
        QSignalSpy changed(&s.m, &PosOrderBillSheetModel::orderChanged);

        await(s.m.runAdvanceStatus());
        QCOMPARE(s.m.currentStatus(), QStringLiteral("confirmed"));
        QCOMPARE(s.reached(), (QList<bool>{true, true, false}));
        // Bars join neighbouring steps, so three steps have two bars. Only the one between placed
        // and confirmed is filled.
        QCOMPARE(s.m.bars(), (QVariantList{true, false}));
        QCOMPARE(s.m.advanceText(), QStringLiteral("Move Order to KOT"));
        QCOMPARE(changed.count(), 1);
        // Confirming sends nothing to the kitchen. The ticket is made only by the next step.
        QVERIFY(s.c.kitchen().kots().isEmpty());

        // Three tickets of another order are already listed, so none of them may be taken for this
        // order's ticket. They also set the expected number of the new one, 104.
        RestaurantKOT other;
        other.id = QStringLiteral("1");
        other.kotNumber = QStringLiteral("KOT #1");
        other.orderNumber = QStringLiteral("ORD-7");
        s.c.kitchen().kots().replace({other, other, other});
        // The order names no waiter, so the name on the ticket has to come from this choice.
        s.m.chooseWaiter(1);
        await(s.m.runAdvanceStatus());
        const QList<RecordedRequest> sent = s.server->requestsTo("PUT", QStringLiteral("/api/v1/orders/42/status"));
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(1).json().value("order_status", ""), "in_kitchen");
        QCOMPARE(s.reached(), (QList<bool>{true, true, true}));
        QVERIFY(!s.m.showsAdvance());
        // The scripted details still say "placed", so this value can only come from the model
        // updating its own copy of the order.
        QCOMPARE(s.m.orderData()->value("order_status", ""), "in_kitchen");
        QCOMPARE(s.c.kitchen().kots().size(), 4);
        // The new ticket goes to the front of the list, before the three older ones.
        const RestaurantKOT ticket = s.c.kitchen().kots().at(0);
        QCOMPARE(ticket.kotNumber, QStringLiteral("KOT #104"));
        QCOMPARE(ticket.orderNumber, QStringLiteral("0012"));
        QCOMPARE(ticket.tableCode, QStringLiteral("T4"));
        QCOMPARE(ticket.waiterName, std::optional<QString>(QStringLiteral("Ravi")));
        // The order has no customer, so the ticket says "Guest".
        QCOMPARE(ticket.customerName, std::optional<QString>(QStringLiteral("Guest")));
        QCOMPARE(ticket.items.size(), 2);
        QCOMPARE(ticket.items.at(1).name, QStringLiteral("Lassi"));
        QCOMPARE(ticket.items.at(1).note, std::optional<QString>(QStringLiteral("less sugar")));
        QCOMPARE(s.banners.last(), QStringLiteral("success: Order moved to KOT & sent to kitchen!"));
        QCOMPARE(changed.count(), 2);
    }

    void advanceIntoTheKitchenWithATicket()
    {
        Json confirmed = placedOrder;
        confirmed["order_status"] = "confirmed";
        Sheet s(confirmed);
        s.server->on("PUT", "/api/v1/orders/42/status").reply(200, Json{{"status", true}});
        s.open();
        // This ticket already belongs to order 42, so moving the order to the kitchen must not add
        // a second one. The list stays at one, while the status change and its banner go through
        // as usual.
        RestaurantKOT same;
        same.id = QStringLiteral("77");
        same.kotNumber = QStringLiteral("KOT #3");
        same.orderNumber = QStringLiteral("ORD-0012");
        same.orderId = 42;
        s.c.kitchen().kots().replace({same});
        await(s.m.runAdvanceStatus());
        QCOMPARE(s.c.kitchen().kots().size(), 1);
        QCOMPARE(s.banners.last(), QStringLiteral("success: Order moved to KOT & sent to kitchen!"));
    }

    void refusedAdvanceAndOtherStatuses()
    {
        Sheet s(placedOrder);
        s.server->on("PUT", "/api/v1/orders/42/status").reply(422, Json{{"status", false}, {"message", "No"}});
        s.open();
        QSignalSpy changed(&s.m, &PosOrderBillSheetModel::orderChanged);
        await(s.m.runAdvanceStatus());
        // After a refusal the status stays where it was, the busy flag is cleared so that the user
        // can try again, and neither a ticket nor a change signal is produced.
        QCOMPARE(s.m.currentStatus(), QStringLiteral("placed"));
        QVERIFY(!s.m.isUpdatingStatus());
        QCOMPARE(changed.count(), 0);
        QVERIFY(s.c.kitchen().kots().isEmpty());
        QVERIFY(!s.banners.last().startsWith(QStringLiteral("success")));

        // The same sheet is opened again with a status in capitals, which has to be recognised as
        // the kitchen step, and with a waiter id that is not in the catalogue.
        Json inKitchen = placedOrder;
        inKitchen["order_status"] = "IN_KITCHEN";
        inKitchen["waiter_id"] = 99;
        s.server->on("GET", "/api/v1/orders/42").reply(200, Json{{"status", true}, {"order", inKitchen}});
        s.open();
        QCOMPARE(s.m.currentStatus(), QStringLiteral("in_kitchen"));
        QCOMPARE(s.m.statusChip(), QStringLiteral("KOT Sent"));
        QCOMPARE(s.reached(), (QList<bool>{true, true, true}));
        QVERIFY(!s.m.showsAdvance());
        QCOMPARE(s.m.waiterIndex(), 0);  // not among the waiters: the hint
        QSignalSpy closed(&s.m, &PosOrderBillSheetModel::closeRequested);
        // In the kitchen the sheet closes at once. For a placed order the same call raises the
        // notice first, as kitchenNotice shows.
        s.m.requestClose();
        QCOMPARE(closed.count(), 1);
    }

    // "Move Order to KOT" from placed: two updates, a ticket, and the sheet closes; a refused
    // first step ends the advancing there.
    void kitchenNotice_data()
    {
        QTest::addColumn<bool>("accepted");
        // Accepted takes two updates, placed to confirmed to in_kitchen. Refused stops after the
        // first and makes no ticket.
        QTest::addColumn<int>("updates");
        QTest::addColumn<int>("tickets");
        QTest::newRow("accepted") << true << 2 << 1;
        QTest::newRow("refused") << false << 1 << 0;
    }
    void kitchenNotice()
    {
        QFETCH(bool, accepted);
        QFETCH(int, updates);
        QFETCH(int, tickets);
        Sheet s(placedOrder);
        s.server->on("PUT", "/api/v1/orders/42/status").reply(accepted ? 200 : 422, Json{{"status", accepted}});
        s.open();
        QSignalSpy notice(&s.m, &PosOrderBillSheetModel::kotNoticeRequested);
        QSignalSpy closed(&s.m, &PosOrderBillSheetModel::closeRequested);
        // Asking to close a placed order only raises the notice. The sheet stays open until the
        // user has answered it.
        s.m.requestClose();
        QCOMPARE(notice.count(), 1);
        QCOMPARE(closed.count(), 0);
        await(s.m.runMoveToKitchenAndClose());
        QCOMPARE(s.server->count("PUT", "/api/v1/orders/42/status"), updates);
        QCOMPARE(s.c.kitchen().kots().size(), tickets);
        // The sheet closes in both cases: a refused update does not keep the user in it.
        QCOMPARE(closed.count(), 1);
    }

    void deleteOrder_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("banner");
        // The banner names the order by its id, 42, while the title of the question uses the order
        // number, 0012.
        QTest::newRow("accepted") << true << "success: Order #42 deleted successfully";
        QTest::newRow("refused") << false << "error: Failed to delete order";
    }
    void deleteOrder()
    {
        QFETCH(bool, accepted);
        QFETCH(QString, banner);
        Sheet s(placedOrder);
        s.server->on("DELETE", "/api/v1/orders/42").reply(accepted ? 200 : 422, Json{{"status", accepted}});
        s.open();
        QCOMPARE(s.m.deleteTitle(), QStringLiteral("Delete Order #0012?"));
        QSignalSpy changed(&s.m, &PosOrderBillSheetModel::orderChanged);
        QSignalSpy closed(&s.m, &PosOrderBillSheetModel::closeRequested);
        await(s.m.runDeleteOrder());
        // Looks for the banner about the delete among all those recorded, so other messages do not
        // matter. With no match, value(0) gives an empty string and the comparison fails.
        QCOMPARE(s.banners.lines().filter(QStringLiteral("delete")).value(0), banner);
        QCOMPARE(changed.count(), accepted ? 1 : 0);
        QCOMPARE(closed.count(), accepted ? 1 : 0);
        QVERIFY(!s.m.isDeleting());
    }

    // The first reason is marked; a comment of blanks is not sent; the sheet shows the order cancelled.
    void cancelWithAReason()
    {
        Sheet s(placedOrder);
        // Has to be scripted before open(), which loads the reasons. The third reason has no text
        // and is listed under the general label "Reason".
        s.server->on("GET", "/api/v1/orders/cancel-reasons")
            .reply(200, Json{{"status", true},
                             {"cancel_reasons", Json::array({Json{{"id", 3}, {"reason", "Customer left"}},
                                                             Json{{"id", 4}, {"reason", "Duplicate"}}, Json{{"id", 5}}})}});
        s.server->on("POST", "/api/v1/orders/42/cancel").reply(200, Json{{"status", true}});
        s.open();
        QCOMPARE(s.m.cancelTitle(), QStringLiteral("Cancel Order #0012"));
        QCOMPARE(s.m.firstReasonId(), QVariant::fromValue(qint64(3)));
        QCOMPARE(s.m.cancelReasons().value(2).toMap().value("label").toString(), QStringLiteral("Reason"));
        QSignalSpy changed(&s.m, &PosOrderBillSheetModel::orderChanged);
        await(s.m.runCancelOrder(3, QStringLiteral("   ")));
        const Json cancelBody = s.server->requestsTo("POST", QStringLiteral("/api/v1/orders/42/cancel")).value(0).json();
        // The whole body is compared, so a comment key sent with blanks would fail here. The body
        // is printed on failure.
        QVERIFY2(cancelBody == Json({{"cancel_reason_id", 3}}), cancelBody.dump().c_str());
        QCOMPARE(s.m.statusChip(), QStringLiteral("Order Cancelled"));
        QVERIFY(!s.m.showsCancel());
        // The two fields spell the word differently, "canceled" in status and "cancelled" in
        // order_status. Both spellings are kept.
        QCOMPARE(s.m.orderData()->value("status", ""), "canceled");
        QCOMPARE(s.m.orderData()->value("order_status", ""), "cancelled");
        QCOMPARE(changed.count(), 1);
    }

    // The line dialog keeps the line it was opened for: gone from the order, nothing is sent.
    void lineRemoval()
    {
        Sheet s(placedOrder);
        // The order as the server returns it once the first line is gone. The sheet takes its new
        // list from this answer.
        Json without = placedOrder;
        without["items"].erase(0);
        // Two answers are scripted, so a second delete would succeed if it were sent. The count of
        // one below then proves that it was held back, not refused.
        s.server->on("DELETE", "/api/v1/orders/42/items/901")
            .reply(200, Json{{"status", true}, {"order", without}})
            .reply(200, Json{{"status", true}});
        s.open();
        QCOMPARE(s.m.lineDeleteQuestion(0), QStringLiteral("Are you sure you want to remove \"Paneer Tikka\" from this order?"));
        const QVariant line = s.m.lineIdAt(0);
        QCOMPARE(line.toLongLong(), 901);
        QSignalSpy changed(&s.m, &PosOrderBillSheetModel::orderChanged);
        await(s.m.runDeleteLine(901));
        QCOMPARE(s.m.lines().size(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(s.banners.last(), QStringLiteral("success: Item removed from order"));

        // The same question answered again, after the list changed under it.
        await(s.m.runDeleteLine(901));
        QCOMPARE(s.server->count("DELETE", "/api/v1/orders/42/items/901"), 1);
        QCOMPARE(s.banners.last(), QStringLiteral("info: That item is no longer in this order; nothing was removed."));
        QCOMPARE(changed.count(), 1);
    }

    void lineWithoutNameOrId()
    {
        Json order = placedOrder;
        // The first line has an id but no name, the second a name but no id. Only the first can be
        // removed, and its question speaks of "this item".
        order["items"] = Json::array({Json{{"id", 903}, {"quantity", 1}}, Json{{"item_name", "Water"}}});
        Sheet s(order);
        s.server->on("DELETE", "/api/v1/orders/42/items/903").reply(200, Json{{"status", true}});
        s.open();
        QCOMPARE(s.m.lineDeleteQuestion(0), QStringLiteral("Are you sure you want to remove \"this item\" from this order?"));
        QCOMPARE(s.m.lineDeleteQuestion(1), QString());
        QVERIFY(s.m.lineIdAt(1).isNull());
        // Removed without an order in the answer: the details are fetched again, no change callback.
        QSignalSpy changed(&s.m, &PosOrderBillSheetModel::orderChanged);
        // Counted just before the delete, so the check asks for exactly one more fetch and does
        // not depend on how many the opening needed.
        const int fetches = s.server->count("GET", "/api/v1/orders/42");
        await(s.m.runDeleteLine(903));
        QVERIFY(settle([&] { return s.server->count("GET", "/api/v1/orders/42") == fetches + 1; }));
        QCOMPARE(changed.count(), 0);
    }

    // Print: the order object's receipt with its lines; without details, the sheet's own order.
    void printReceipt()
    {
        Json order = placedOrder;
        // The line has no id, so the receipt gives its menu item the id "0".
        order["items"] = Json::array({Json{{"item_name", "Dal"}, {"quantity", 2}, {"price", 60}}});
        Sheet s(order);
        s.open();
        QSignalSpy receipt(&s.m, &PosOrderBillSheetModel::receiptRequested);
        s.m.printReceipt();
        QCOMPARE(receipt.count(), 1);
        QCOMPARE(receipt.at(0).at(0).value<RestaurantOrder>().id, QStringLiteral("42"));
        // The lines travel as a list of variants in the signal's second argument, so each one has
        // to be unpacked to its own type.
        const RestaurantCartItem line = receipt.at(0).at(1).toList().value(0).value<RestaurantCartItem>();
        QCOMPARE(line.menuItem.id, QStringLiteral("0"));
        QCOMPARE(line.quantity, 2);
    }

    // No details, no id, and another order listed: never that order.
    void printWithoutDetails()
    {
        Sheet bare;
        RestaurantOrder listed;
        listed.id = QStringLiteral("5");
        listed.orderNumber = QStringLiteral("#5");
        // A listed order that a careless lookup could pick up. The receipt must instead carry the
        // fallback number 9, the caller's amount of 300 and no items.
        bare.c.orders().orders().replace({listed});
        bare.m.setFallbackOrderNumber(QStringLiteral("9"));
        bare.open(QVariant(), 300.0);
        QSignalSpy bareReceipt(&bare.m, &PosOrderBillSheetModel::receiptRequested);
        bare.m.printReceipt();
        const RestaurantOrder shown = bareReceipt.at(0).at(0).value<RestaurantOrder>();
        QCOMPARE(shown.orderNumber, QStringLiteral("9"));
        QCOMPARE(shown.total, 300.0);
        QVERIFY(shown.items.isEmpty());
    }

    // Without an order id: WhatsApp says so; the payment dialog opens without an id; no fetch.
    void withoutAnOrderId()
    {
        Sheet s;
        s.open(QVariant(), 600.0);
        QVERIFY(!s.m.hasOrderId());
        QCOMPARE(s.server->count("GET", "/api/v1/orders/42"), 0);
        QVERIFY(!s.m.showsAddPayment());
        QCOMPARE(s.m.lines().size(), 0);
        // Row 4 is the total, after the item count, the subtotal and the two tax rows.
        QCOMPARE(s.summary().value(4), QStringLiteral("Total=₹600.00"));
        await(s.m.runSendWhatsApp());
        QCOMPARE(s.banners.last(), QStringLiteral("info: No order ID found to send WhatsApp bill"));
        QSignalSpy payment(&s.m, &PosOrderBillSheetModel::paymentRequested);
        s.m.openPayment();
        QVERIFY(payment.at(0).at(0).isNull());
        QCOMPARE(payment.at(0).at(1).toDouble(), 600.0);
        // With neither an order nor a fallback number, the dialog receives the default number "1".
        QCOMPARE(payment.at(0).at(2).toString(), QStringLiteral("1"));
    }

    // After the payment dialog: the details again, and the change callback.
    void paymentClosedRefetches()
    {
        Sheet s(placedOrder);
        s.open();
        QSignalSpy payment(&s.m, &PosOrderBillSheetModel::paymentRequested);
        s.m.openPayment();
        QCOMPARE(payment.at(0).at(0).toLongLong(), 42);
        // The dialog is given the order's own total, since open() passed no amount here.
        QCOMPARE(payment.at(0).at(1).toDouble(), 525.0);
        QCOMPARE(payment.at(0).at(2).toString(), QStringLiteral("0012"));
        Json paid = placedOrder;
        paid["status"] = "paid";
        // Scripted only after the sheet has loaded, so that the next fetch, and not the first one,
        // reports the order as paid.
        s.server->on("GET", "/api/v1/orders/42").reply(200, Json{{"status", true}, {"order", paid}});
        QSignalSpy changed(&s.m, &PosOrderBillSheetModel::orderChanged);
        s.m.paymentClosed();
        // The change signal is out by the time paymentClosed() returns, while the new details
        // arrive later and have to be waited for.
        QCOMPARE(changed.count(), 1);
        QVERIFY(settle([&] { return !s.m.showsAddPayment(); }));
    }

    void waiterField()
    {
        Json order = placedOrder;
        order["waiter"] = Json{{"id", 7}, {"name", "Ravi"}};
        Sheet s(order);
        s.server->on("POST", "/api/v1/orders/42/waiter").reply(200, Json{{"status", true}});
        s.open();
        QCOMPARE(s.m.waiterIndex(), 1);
        QCOMPARE(s.m.waiterEntries().value(1).toMap().value("label").toString(), QStringLiteral("Ravi"));
        // Entry 0 is the hint: choosing it clears the selection in the sheet and sends nothing to
        // the server.
        await(s.m.runChooseWaiter(0));
        QCOMPARE(s.m.waiterIndex(), 0);
        QCOMPARE(s.server->count("POST", "/api/v1/orders/42/waiter"), 0);
        await(s.m.runChooseWaiter(1));
        // The request carries the waiter's id, 7, and not his place in the list, 1.
        const Json waiterBody = s.server->requestsTo("POST", QStringLiteral("/api/v1/orders/42/waiter")).value(0).json();
        QVERIFY2(waiterBody == Json({{"waiter_id", 7}}), waiterBody.dump().c_str());
        QCOMPARE(s.banners.last(), QStringLiteral("success: Waiter assigned successfully"));
    }
};

// The .moc include has to follow the class, because a Q_OBJECT class declared in a .cpp file gets
// its meta-object code from there.
QUENMORA_TEST(TestPosBillSheet)
#include "tst_pos_bill_sheet.moc"
