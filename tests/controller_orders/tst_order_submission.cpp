// Order submission against the scripted server: the exact bodies of new dine-in, takeaway and
// delivery orders and of an ongoing update, the banners per action list, the refreshes after
// each (awaited or not), refusals, and the local state the submission leaves.
#include "TestMain.h"
#include "FixedClock.h"
#include "OrdersFixture.h"
#include "SubmissionBodies.h"

#include "restaurant/controllers/orders/OrderStatusWords.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/utils/RestaurantSnackbar.h"

#include <QtQml/QJSEngine>

using namespace quenmora::test;
using quenmora::wire::Json;

namespace {

// Builds an order type as the server's catalogue lists it. The slug, the name and the type are
// separate values and need not agree: the dine-in test uses slug "table-service" with type
// "dine_in", and the delivery test uses slug "delivery-app" with type "pos". Fields not set here
// keep their defaults.
PosOrderType orderType(qint64 id, const QString &slug, const QString &name, const QString &type)
{
    PosOrderType t;
    t.id = id;
    t.slug = slug;
    t.name = name;
    t.type = type;
    return t;
}

// Builds the answer of a server that accepted an order: placed(57, 57) names id 57 and "ORD-57",
// placed(77, 12) names id 77 and "ORD-12". The total is a constant 240.0 whatever the cart holds,
// so it matches simpleCart but not, for example, a cart of one Dal at 120. Tests that need another
// shape erase keys from the result or write their own Json.
Json placed(qint64 id, qint64 number)
{
    // "status" has to be the boolean true: refusalKeepsTheCart shows that a 1 in its place is
    // taken as a refusal. The order's id matters as much, because
    // billPaymentWithoutOrderIdPaysNothing shows that an answer naming no order confirms none.
    return Json{{"status", true},
                {"message", "Order placed."},
                {"order",
                 {{"id", id},
                  {"order_number", number},
                  {"formatted_order_number", "ORD-" + std::to_string(number)},
                  {"status", "kot"},
                  {"total", 240.0}}}};
}

}  // namespace

// Each test builds its own OrdersFixture, scripts the routes it needs, fills the cart, awaits
// submitPosOrderApi and then compares request bodies, banners and controller state. Qt Test runs
// the private slots as tests and feeds a slot named like another plus _data to its partner as
// rows. The two helpers stand above the slots section, so they are not run as tests.
class TestOrderSubmission : public QObject {
    Q_OBJECT

    // A takeaway cart of one dish at 240.
    static void simpleCart(RestaurantController &c)
    {
        // The order type is assigned and no table is selected, so tests built on this cart have no
        // table to free or to bill. The price of 240 equals the total in placed(), which lets
        // payment tests use one figure for both.
        c.cart().assignOrderType(OrderType::takeaway);
        c.cart().cartItems().append(
            RestaurantCartItem(dish(QStringLiteral("11"), QStringLiteral("Paneer Tikka"), 240), 1));
    }

    // An ongoing dine-in order ORD-57 (server id 57) at table T4 with 2 x Dal, loaded into the cart.
    static void loadOngoing(OrdersFixture &f, const QString &id = QStringLiteral("57"))
    {
        // The catalogue holds Dal first and Butter Naan second, and later tests rely on that
        // order: menuItems().at(1) is the naan they add to the loaded order. Likewise
        // tables().at(0) is T4, the order's own table, and at(1) is T5, the bystander that should
        // stay as it is.
        RestaurantController &c = *f.c;
        c.catalogue().menuItems().replace({dish(QStringLiteral("21"), QStringLiteral("Dal"), 120),
            dish(QStringLiteral("12"), QStringLiteral("Butter Naan"), 40)});
        c.floor().tables().replace(
            {table(QStringLiteral("4"), QStringLiteral("T4")), table(QStringLiteral("5"), QStringLiteral("T5"))});
        // The order's detail is answered with status false, so the cart keeps the lines of the
        // order built below. Its one line is 2 x Dal, and the tests count what was added from
        // there: raising Dal to 3 means one new unit.
        f.server->on("GET", QStringLiteral("/api/v1/pos/orders/%1").arg(id)).reply(200, Json{{"status", false}});
        RestaurantOrder o = order(id, QStringLiteral("ORD-57"),
                                  {.status = OrderStatus::inKitchen, .table = QStringLiteral("T4")});
        // The ticket number and the waiter are carried by the order alone. Tests later expect "12"
        // to be joined with the server's "13", and expect Ravi on the local ticket and on the
        // updated order.
        o.allKotNumbers = QStringLiteral("12");
        o.waiterName = QStringLiteral("Ravi");
        o.items = {RestaurantCartItem(dish(QStringLiteral("21"), QStringLiteral("Dal"), 120), 2)};
        c.orders().loadOngoingOrder(o);
        // The requests started by the load have to finish before the banners and the log are
        // cleared. Clearing first would let late answers leave entries that the tests would then
        // read as the submission's own. After this, f.sent() and the banner list begin empty.
        f.drain();
        f.banners->clear();
        f.log->clear();
    }

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row. By then the fixture, a local
    // of the test, is gone, and resetting the container keeps what one test registered from
    // reaching the next.
    void cleanup() { quenmora::DependencyContainer::reset(); }

    void emptyCartSendsNothing()
    {
        // An empty cart ends the submission before anything goes out: sent() and created are both
        // false and the log shows no request at all, not even the read of the next order number
        // that precedes a new order. The processing flag must be down again, or the POS would stay
        // locked after a stray tap.
        OrdersFixture f;
        const RestaurantOrderSubmission r = await(f.c->orders().submitPosOrderApi({QStringLiteral("kot")}));
        QVERIFY(!r.sent());
        QVERIFY(!r.created);
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("error: Cart is empty. Add items to place order.")});
        QVERIFY(f.sent().isEmpty());
        QVERIFY(!f.c->cart().isOrderProcessing());
    }

    // A double-tapped "KOT": the first tap places the order and empties the cart; the second,
    // landing on the emptied cart, sends nothing and says nothing, so the success message
    // stays. A tap on an empty cart after the double-click time is told the cart is empty.
    void secondTapOfADoubleTapSaysNothing()
    {
        OrdersFixture f;
        // The clock is held still so that the double-tap window is measured in chosen steps and
        // not in the time the test takes. It is declared after the fixture and is therefore
        // destroyed before it.
        FixedClock clock(QDateTime(QDate(2026, 12, 17), QTime(20, 15)));
        RestaurantController &c = *f.c;
        c.cart().cartItems().append(RestaurantCartItem(dish(QStringLiteral("11"), QStringLiteral("Dal"), 120), 1));
        f.server->on("POST", "/api/v1/pos/orders").reply(200, placed(57, 57));
        // This first submission must succeed, since it is what starts the window and empties the
        // cart. Its success banner is cleared afterwards, so an empty banner list further down
        // speaks for the second tap alone.
        QVERIFY(await(c.orders().submitPosOrderApi({QStringLiteral("kot")})).created);
        QVERIFY(c.cart().cartItems().isEmpty());
        f.banners->clear();

        // 250 ms after the first submission justSubmitted() still holds, so the empty cart is
        // passed over in silence. The later step of one second brings the distance to 1250 ms,
        // where the same tap gets the "Cart is empty" error. The limit lies somewhere between the
        // two, and the test does not fix it more closely.
        clock.set(clock.currentDateTime().addMSecs(250));
        QVERIFY(c.orders().justSubmitted());
        QVERIFY(!await(c.orders().submitPosOrderApi({QStringLiteral("kot")})).sent());
        QVERIFY(f.banners->lines().isEmpty());
        QCOMPARE(f.bodiesTo("POST", "/api/v1/pos/orders").size(), 1);

        clock.advanceSecs(1);
        QVERIFY(!c.orders().justSubmitted());
        QVERIFY(!await(c.orders().submitPosOrderApi({QStringLiteral("kot")})).sent());
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("error: Cart is empty. Add items to place order.")});
        QCOMPARE(f.bodiesTo("POST", "/api/v1/pos/orders").size(), 1);
    }

    void dineInBodyCarriesEveryKeyInOrder()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        // The rates and prices give whole shares: 12.5 percent of 224 is 28 and 25 percent is 56.
        // A difference in the compared body therefore does not come from rounding these shares.
        c.catalogue().posTaxes().replace(
            {posTax(1, QStringLiteral("GST"), 12.5), posTax(2, QStringLiteral("Service"), 25)});
        // Two types are listed, so the body also shows which one is picked for a dine-in order.
        // Only the first has the type "dine_in"; the second is typed "pos" and names delivery in
        // its slug and name.
        c.catalogue().posOrderTypes().replace(
            {orderType(7, QStringLiteral("table-service"), QStringLiteral("Table Service"), QStringLiteral("dine_in")),
                orderType(9, QStringLiteral("delivery-app"), QStringLiteral("Delivery App"), QStringLiteral("pos"))});
        // This line carries both taxes and a note, while the naan below has one tax, a variation,
        // add-ons and no note. Together they cover the filled and the empty form of the optional
        // parts of a line.
        RestaurantCartItem tikka(
            dish(QStringLiteral("11"), QStringLiteral("Paneer Tikka"), 224, {.taxIds = QList<qint64>{1, 2}}), 2,
            QStringLiteral("less spicy"));
        RestaurantMenuItemVariation garlic{QStringLiteral("5"), QStringLiteral("Garlic"), 48};
        // The add-on ids are "5", "x" and "0": a usable number, text that is no number, and zero.
        // Server ids are sent as numbers, so the last two are the cases where a conversion would
        // yield nothing useful; bodies::dineInKot fixes the outcome.
        RestaurantCartItem naan(
            dish(QStringLiteral("12"), QStringLiteral("Butter Naan"), 40, {.taxIds = QList<qint64>{1}, .variations = {garlic}}),
            1, std::nullopt, garlic,
            {addOn(QStringLiteral("5"), 8), addOn(QStringLiteral("x"), 8), addOn(QStringLiteral("0"), 0)});
        c.cart().cartItems().replace({tikka, naan});
        c.cart().setSelectedTable(table(QStringLiteral("4"), QStringLiteral("T4")));
        // Zero guests is the edge value of the guest count. It is set explicitly so the expected
        // body covers a count that nobody filled in sensibly.
        c.cart().setPaxCount(0);
        RestaurantCustomer asha;
        asha.id = QStringLiteral("33");
        asha.name = QStringLiteral("Asha");
        c.cart().setSelectedCustomer(asha);
        c.cart().setCustomerName(QStringLiteral("Asha"));
        c.cart().setCustomerPhone(QStringLiteral("98450 11111"));
        c.cart().setCustomerEmail(QStringLiteral("asha@example.in"));
        c.cart().setDiscountType(QStringLiteral("fixed"));
        c.cart().setDiscountValue(64);
        c.cart().setOrderNote(QStringLiteral("window seat"));
        // With a draft id set, the new order is the completion of draft 77. The id has to be gone
        // after success, as checked below, or the next cart would be sent under the same order_id.
        c.cart().setDraftOrderId(77);
        f.server->on("POST", "/api/v1/pos/orders").reply(200, placed(57, 57));

        const RestaurantOrderSubmission r = await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        // The comparison is made on the bytes sent, so the order of keys and the form of numbers
        // count along with the values. Comparing with a list of one body also proves that a single
        // POST went out.
        QCOMPARE(f.bodiesTo("POST", "/api/v1/pos/orders"), QList<QByteArray>{wireText(parse(bodies::dineInKot))});
        QVERIFY(r.created);
        QVERIFY(!r.paymentRequested);
        // An accepted order clears the draft, the lines, the note and the discount together.
        // Anything left over would be carried into the next customer's order.
        QVERIFY(!c.cart().draftOrderId());
        QVERIFY(c.cart().cartItems().isEmpty());
        QCOMPARE(c.cart().orderNote(), QString());
        QCOMPARE(c.cart().discountValue(), 0.0);
    }

    void takeawayBodyHasTheFallbackTypeAndNoTable()
    {
        // No order types are put into the catalogue here, so the body has to use the fallback for
        // takeaway. The dine-in and delivery tests fill posOrderTypes for the opposite case.
        OrdersFixture f;
        RestaurantController &c = *f.c;
        c.cart().assignOrderType(OrderType::takeaway);
        // A table is selected although the order is takeaway. This is the case where a table could
        // slip into the body, and the expected text settles that it does not.
        c.cart().setSelectedTable(table(QStringLiteral("4"), QStringLiteral("T4")));
        c.cart().setCustomerName(QString());
        // The dish costs 250 in general and 240 under "Takeaway". The price in the body thus tells
        // which of the two was used for the line.
        RestaurantOrderTypePrices prices{{QStringLiteral("Takeaway"), 240.0}};
        c.cart().cartItems().append(RestaurantCartItem(
            dish(QStringLiteral("11"), QStringLiteral("Paneer Tikka"), 250, {.orderTypePrices = prices}), 1));
        f.server->on("POST", "/api/v1/pos/orders").reply(200, placed(58, 58));

        const RestaurantOrderSubmission r = await(c.orders().submitPosOrderApi({QStringLiteral("kot_print")}));
        QCOMPARE(f.bodiesTo("POST", "/api/v1/pos/orders"), QList<QByteArray>{wireText(parse(bodies::takeawayKotPrint))});
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("success: KOT sent to kitchen & Bill generated")});
        // What "KOT & Print" hands the preview: the order the server created.
        QVERIFY(r.order);
        QCOMPARE(r.order->id, QStringLiteral("58"));
        QCOMPARE(r.order->orderNumber, QStringLiteral("ORD-58"));
    }

    void deliveryBillPaymentPlacesThenSettles()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        // No entry has a type that says delivery: the second is typed "pos" and is recognisable by
        // its slug and name alone. Matching by type would miss it.
        c.catalogue().posOrderTypes().replace(
            {orderType(7, QStringLiteral("table-service"), QStringLiteral("Table Service"), QStringLiteral("dine_in")),
                orderType(9, QStringLiteral("delivery-app"), QStringLiteral("Delivery App"), QStringLiteral("pos"))});
        c.cart().assignOrderType(OrderType::delivery);
        c.cart().setCustomerName(QString());
        c.cart().setDeliveryPlatform(QStringLiteral("Swiggy"));
        c.cart().setDeliveryPlatformId(4);
        // The fee brings the bill to 240 + 40 = 280, the amount tendered below. The scripted
        // answer still says total 240, yet 280.0 is what gets paid, so the payment is not cut down
        // to the total in the server's answer.
        c.cart().setDeliveryFee(40);
        RestaurantDeliveryExecutive rider;
        rider.id = QStringLiteral("r7");
        c.cart().setSelectedDeliveryExecutive(rider);
        c.cart().cartItems().append(
            RestaurantCartItem(dish(QStringLiteral("11"), QStringLiteral("Paneer Tikka"), 240), 1));
        f.server->on("POST", "/api/v1/pos/orders").reply(200, placed(58, 58));
        // The payment route contains the id from the first answer, 58. The payment can therefore
        // only be asked for after the order's answer has been read, which is why one call here
        // yields two POSTs in a fixed order.
        f.server->on("POST", "/api/v1/pos/orders/58/pay").reply(200, Json{{"status", true}, {"is_paid", 1}});

        const RestaurantOrderSubmission r =
            await(c.orders().submitPosOrderApi({QStringLiteral("bill_payment")}, QStringLiteral("UPI"), 280.0));
        QCOMPARE(f.bodiesTo("POST", "/api/v1/pos/orders"), QList<QByteArray>{wireText(parse(bodies::deliveryBillPayment))});
        // The method goes out in lower case, while the banner below keeps "UPI" as the cashier's
        // screen names it. The amount is written as 280.0, a floating-point number, and the text
        // comparison would notice a change to 280.
        QCOMPARE(f.bodiesTo("POST", "/api/v1/pos/orders/58/pay"),
                 QList<QByteArray>{QByteArray("{\"payment_method\":\"upi\",\"amount\":280.0}")});
        QVERIFY(r.created);
        QVERIFY(r.paymentRequested);
        QVERIFY(r.paid);
        // Only the payment's banner.
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("success: Payment of ₹280.00 settled for Order ORD-58 via UPI!")});
        // A settled order is remembered as closed under its id and under its number. Lists may
        // know it by either one, so a single key would leave it open for the other lookup.
        QVERIFY(c.orders().closedOrderKeys().contains(QStringLiteral("58")));
        QVERIFY(c.orders().closedOrderKeys().contains(QStringLiteral("ORD-58")));
        QVERIFY(c.cart().cartItems().isEmpty());
    }

    // The banner of an accepted order, by action list.
    void successBannerPerActionList_data()
    {
        // "withNumber" shapes the scripted answer and "sendKot" is the flag expected in the
        // request. The rows separate the kitchen actions (kot, kot_print, kot_bill_print) from the
        // bill actions (bill, bill_print): the first group sends send_kot true, the second false.
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<bool>("withNumber");
        QTest::addColumn<bool>("sendKot");
        QTest::newRow("kot") << QStringList{QStringLiteral("kot")} << QString("success: Order ORD-57 processed successfully!") << true << true;
        QTest::newRow("kot without number") << QStringList{QStringLiteral("kot")}
                                            << QString("success: Order processed successfully!") << false << true;
        QTest::newRow("kot_print") << QStringList{QStringLiteral("kot_print")}
                                   << QString("success: KOT sent to kitchen & Bill generated") << true << true;
        QTest::newRow("kot_bill_print") << QStringList{QStringLiteral("kot_bill_print")}
                                        << QString("success: KOT sent to kitchen & Bill generated") << true << true;
        QTest::newRow("bill") << QStringList{QStringLiteral("bill")} << QString("success: Bill generated successfully!") << true << false;
        QTest::newRow("bill_print") << QStringList{QStringLiteral("bill_print")}
                                    << QString("success: Bill generated successfully!") << true << false;
        QTest::newRow("KOT capitals") << QStringList{QStringLiteral("KOT")}
                                      << QString("success: Order ORD-57 processed successfully!") << true << true;
    }
    void successBannerPerActionList()
    {
        QFETCH(QStringList, actions);
        QFETCH(QString, banner);
        QFETCH(bool, withNumber);
        QFETCH(bool, sendKot);
        OrdersFixture f;
        simpleCart(*f.c);
        Json reply = placed(57, 57);
        // Both the plain and the formatted number are erased, because either one left behind could
        // still supply a number for the banner. The id stays, so the order counts as created and
        // only the wording changes, to "Order processed successfully!".
        if (!withNumber) {
            reply["order"].erase("order_number");
            reply["order"].erase("formatted_order_number");
        }
        f.server->on("POST", "/api/v1/pos/orders").reply(200, reply);
        const RestaurantOrderSubmission r = await(f.c->orders().submitPosOrderApi(actions));
        QVERIFY(r.created);
        QCOMPARE(f.banners->lines(), QStringList{banner});
        QVERIFY(f.c->cart().cartItems().isEmpty());
        // "KOT" in capitals is a kitchen order too.
        const Json sent = Json::parse(f.bodiesTo("POST", "/api/v1/pos/orders").value(0).toStdString());
        // get<bool>() throws if send_kot holds something other than a boolean, so this checks the
        // kind of the value along with the value itself.
        QCOMPARE(sent["send_kot"].get<bool>(), sendKot);
    }

    // A refused or failed submission is never reported as sent; the cart and the draft stay.
    void refusalKeepsTheCart_data()
    {
        // The rows vary where the banner comes from. A message in the answer is shown as it is;
        // without one the text depends on the action, "Failed to send KOT" for a kitchen order and
        // "Failed to submit order" for a bill.
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("banner");
        QTest::newRow("kot refused with message") << QStringList{QStringLiteral("kot")} << 422
                                                  << QByteArray("{\"status\":false,\"message\":\"Kitchen is closed\"}")
                                                  << QString("error: Kitchen is closed");
        QTest::newRow("kot refused without message") << QStringList{QStringLiteral("kot")} << 422
                                                     << QByteArray("{\"status\":false}")
                                                     << QString("error: Failed to send KOT");
        // Here the HTTP status is 200 and the answer even names order 57, but "status" is the
        // number 1. Success requires the boolean true, so this counts as a refusal and the cart
        // stays.
        QTest::newRow("status 1 is no success") << QStringList{QStringLiteral("kot")} << 200
                                                << QByteArray("{\"status\":1,\"order\":{\"id\":57}}")
                                                << QString("error: Failed to send KOT");
        QTest::newRow("bill refused") << QStringList{QStringLiteral("bill")} << 422 << QByteArray("{\"status\":false}")
                                      << QString("error: Failed to submit order");
    }
    void refusalKeepsTheCart()
    {
        QFETCH(QStringList, actions);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, banner);
        OrdersFixture f;
        simpleCart(*f.c);
        f.c->cart().setDraftOrderId(77);
        f.server->on("POST", "/api/v1/pos/orders").replyText(status, reply, "application/json");
        const RestaurantOrderSubmission r = await(f.c->orders().submitPosOrderApi(actions));
        // sent() is true for a refusal, since the server did answer. Callers have to look at
        // created to learn whether an order exists.
        QVERIFY(r.sent());
        QVERIFY(!r.created);
        QCOMPARE(f.banners->lines(), QStringList{banner});
        QCOMPARE(f.c->cart().cartItems().size(), 1);
        // Draft 77 must survive a refusal, so that a corrected retry still completes the same
        // draft and does not open a second order beside it. Closed keys and overrides stay empty
        // for the same reason: nothing happened to an order.
        QCOMPARE(f.c->cart().draftOrderId(), std::optional<qint64>(77));
        QVERIFY(f.c->orders().closedOrderKeys().isEmpty());
        QVERIFY(f.c->orders().orderOverrides()->isEmpty());
        QVERIFY(!f.c->cart().isOrderProcessing());
    }

    // A new order whose answer was lost is looked for among the server's orders at once: found
    // (not known before the send, not made well before it, same type, table and dishes), it is
    // taken as placed and never sent again; not found, nothing more is sent until the cashier
    // confirms it is not there.
    void lostOrderIsLookedForBeforeItGoesAgain_data()
    {
        QTest::addColumn<QByteArray>("listed");  // the server's orders after the lost send
        QTest::addColumn<bool>("found");
        // This order fits the cart sent below in type, dish (id 7, quantity 2) and time. The next
        // three rows each change one property, the quantity, the type or the year, so each shows
        // that this one difference is enough to reject the match.
        const QByteArray mine = R"([{"id":90,"formatted_order_number":"ORD-90","order_type":"takeaway",)"
                                R"("date_time":"2030-01-01T10:00:00","items":[{"menu_item_id":7,"item_name":"Thali","quantity":2}]}])";
        QTest::newRow("placed before the answer was lost") << mine << true;
        QTest::newRow("another dish count") << QByteArray(mine).replace("\"quantity\":2", "\"quantity\":1") << false;
        QTest::newRow("another order type") << QByteArray(mine).replace("takeaway", "delivery") << false;
        QTest::newRow("placed long before") << QByteArray(mine).replace("2030-01-01", "2020-01-01") << false;
        QTest::newRow("no orders") << QByteArray("[]") << false;
    }
    void lostOrderIsLookedForBeforeItGoesAgain()
    {
        QFETCH(QByteArray, listed);
        QFETCH(bool, found);
        OrdersFixture f;
        // The clock stands at the date_time of the listed order, 10:00 on 1 January 2030. That
        // makes the row with the year 2020 ten years older than the send, far outside what could
        // belong to this cart.
        FixedClock clock(QDateTime(QDate(2030, 1, 1), QTime(10, 0)));
        RestaurantController &c = *f.c;
        c.cart().assignOrderType(OrderType::takeaway);
        c.cart().cartItems().append(RestaurantCartItem(dish(QStringLiteral("7"), QStringLiteral("Thali"), 120), 2));
        // The first POST loses its connection and a second would be answered with order 91. If the
        // code sent again on its own, the count would be 2 and the id 91 in place of 90.
        f.server->on("POST", "/api/v1/pos/orders").dropConnection().reply(200, placed(91, 91));
        // The next number, read just before the send, is ORD-90. The listed order 90 is not below
        // it and so can be the lost one; a lower number would mark an order that already existed.
        f.server->on("GET", "/api/v1/pos/order-number").reply(200, Json{{"status", true}, {"formatted_order_number", "ORD-90"}});
        f.server->on("GET", "/api/v1/orders").replyText(200, R"({"status":true,"orders":)" + listed + "}", "application/json");
        const RestaurantOrderSubmission lost = await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        QCOMPARE(f.server->count("POST", "/api/v1/pos/orders"), 1);
        QCOMPARE(lost.created, found);
        QCOMPARE(lost.foundPlaced, found);
        QCOMPARE(lost.needsResendConfirmation, !found);
        // When the order is found, the result looks like an ordinary success, with created set and
        // the cart emptied, plus foundPlaced to tell it apart. The open question about the cart is
        // closed as well, so the next cart starts clear.
        if (found) {
            QCOMPARE(lost.order->id, QStringLiteral("90"));
            QVERIFY(c.cart().cartItems().isEmpty());
            QVERIFY(!c.orders().orderOutcomeOpen());
            QCOMPARE(f.banners->lines().first(),
                     QStringLiteral("info: Order ORD-90 was placed from this cart before its answer was lost: it was "
                                    "not sent again."));
            return;
        }
        QCOMPARE(c.cart().cartItems().size(), 1);
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("warning: Nothing was recorded: no order made from this "
                                                                "cart is on the server. Send it again?")});
        // Tapped again without an answer to the question: read again, nothing sent.
        f.banners->clear();
        // A second tap does not count as a confirmation. It reads the server's orders once more,
        // finds nothing again and asks again, and the POST count stays at 1.
        const RestaurantOrderSubmission again = await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        QVERIFY(again.needsResendConfirmation);
        QCOMPARE(f.server->count("POST", "/api/v1/pos/orders"), 1);
        // Confirmed: sent as a new order.
        c.orders().confirmCartNotPlaced();
        // After confirmCartNotPlaced() the same cart may go out again. This POST takes the second
        // scripted answer, which raises the count to 2, and the question is closed by its success.
        const RestaurantOrderSubmission sent = await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        QVERIFY(sent.created);
        QCOMPARE(f.server->count("POST", "/api/v1/pos/orders"), 2);
        QVERIFY(!c.orders().orderOutcomeOpen());
    }

    // Another till's order of the same dishes is never taken for the one whose answer was lost:
    // it is known here, or numbered below the next number read just before the send. Where more
    // than one new order could be it, the cashier chooses; nothing is sent meanwhile.
    void anotherTillsIdenticalOrderIsNeverTakenForTheLostOne_data()
    {
        QTest::addColumn<bool>("carriedOut");
        QTest::addColumn<QByteArray>("others");    // orders of another till, listed after the send
        QTest::addColumn<bool>("knownHere");       // the other till's ORD-36 is in this till's ongoing list
        QTest::addColumn<QString>("outcome");      // "asked", "found 37", "choose"
        // Order 36 has the same type, dish and quantity as the cart and was placed a minute before
        // the send, at 09:59. Neither the contents nor the time can rule it out, which leaves its
        // number and the local list to do so.
        const QByteArray ord36 = R"({"id":36,"formatted_order_number":"ORD-36","order_type":"takeaway",)"
                                 R"("date_time":"2030-01-01T09:59:00","items":[{"menu_item_id":11,"item_name":"Paneer Tikka","quantity":1}]})";
        const QByteArray ord37 = QByteArray(ord36).replace("36", "37").replace("09:59", "10:00");
        // replace() changes each occurrence of "36", so the id and the formatted number move
        // together to 38. With the time moved to 10:00 this is an order that arrived after the
        // number was read and cannot be told from the lost one.
        const QByteArray ord38 = QByteArray(ord36).replace("36", "38").replace("09:59", "10:00");
        QTest::newRow("lost before it was read, an older number beside it") << false << ord36 << false << "asked";
        QTest::newRow("lost before it was read, known here") << false << ord36 << true << "asked";
        QTest::newRow("placed, an older number beside it") << true << ord36 << false << "found 37";
        QTest::newRow("placed, a newer one like it beside it") << true << QByteArray(ord36 + "," + ord38) << false << "choose";
        Q_UNUSED(ord37);
    }
    void anotherTillsIdenticalOrderIsNeverTakenForTheLostOne()
    {
        QFETCH(bool, carriedOut);
        QFETCH(QByteArray, others);
        QFETCH(bool, knownHere);
        QFETCH(QString, outcome);
        OrdersFixture f;
        FixedClock clock(QDateTime(QDate(2030, 1, 1), QTime(10, 0)));
        RestaurantController &c = *f.c;
        simpleCart(c);
        // In this row the other till's order is already in the fetched ongoing orders before the
        // send. An order known beforehand cannot have been created by the lost request.
        if (knownHere) {
            RestaurantOrder other = order(QStringLiteral("36"), QStringLiteral("ORD-36"));
            other.orderType = OrderType::takeaway;
            c.orders().fetchedOngoingOrders().replace({other});
        }
        // The cart's number was read long ago; the next number read before the send is 37.
        c.catalogue().setPosOrderNumber(QStringLiteral("ORD-0030"));
        // The number read just before the send, 37, is the limit, not the older ORD-0030 held in
        // the catalogue. With 30 as the limit, order 36 would pass as new and be taken for this
        // cart's order; with 37 it is ruled out.
        f.server->on("GET", "/api/v1/pos/order-number").reply(200, Json{{"status", true}, {"formatted_order_number", "ORD-37"}});
        f.server->on("POST", "/api/v1/pos/orders").dropConnection();
        // The list is put together as text: the other till's orders come first, and when the lost
        // request was carried out, order 37 is added behind them. In the last row the server thus
        // lists 36, 38 and 37.
        QByteArray listed = "[" + others;
        if (carriedOut)
            listed += R"(,{"id":37,"formatted_order_number":"ORD-37","order_type":"takeaway","date_time":"2030-01-01T10:00:00",)"
                      R"("items":[{"menu_item_id":11,"item_name":"Paneer Tikka","quantity":1}]})";
        listed += "]";
        f.server->on("GET", "/api/v1/orders").replyText(200, R"({"status":true,"orders":)" + listed + "}", "application/json");
        const RestaurantOrderSubmission r = await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        QCOMPARE(f.server->count("POST", "/api/v1/pos/orders"), 1);
        // The outcome follows from what remains once order 36 is ruled out. Nothing left means the
        // cashier is asked about sending again, one order left (37) is taken as placed, and two
        // left (38 and 37) are offered as a choice.
        if (outcome == u"asked") {
            QVERIFY(!r.created);
            QVERIFY(r.needsResendConfirmation);
            QCOMPARE(c.cart().cartItems().size(), 1);
        } else if (outcome == u"found 37") {
            QVERIFY(r.created && r.foundPlaced);
            QCOMPARE(r.order->id, QStringLiteral("37"));
            QVERIFY(c.cart().cartItems().isEmpty());
        } else {
            // Two candidates leave created false and the cart untouched, because taking the wrong
            // one would tie this cart to another till's guest. candidateText gives the cashier the
            // details to tell them apart: number, kind, guest, dishes and time.
            QVERIFY(!r.created);
            QCOMPARE(r.candidates.size(), 2);
            QCOMPARE(r.candidates.at(0).id, QStringLiteral("38"));
            QCOMPARE(quenmora::controller::candidateText(r.candidates.at(1)), QStringLiteral("ORD-37 · Pickup · Walk-in Guest · Paneer Tikka ×1 · 10:00 AM"));
            QCOMPARE(c.cart().cartItems().size(), 1);
            // Tapped again before choosing: read again, nothing sent.
            await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
            // Choosing is the way out of this state; tapping again does not resolve it. The count
            // is checked before the choice and once more at the end of the test, so neither the
            // tap nor the choice sends the cart.
            QCOMPARE(f.server->count("POST", "/api/v1/pos/orders"), 1);
            // The cashier chooses ORD-37: the cart is taken as placed there.
            QVERIFY(!c.orders().takePlacedOrder(QStringLiteral("36")));
            // Order 36 was refused just before because it is not among the candidates, and that
            // refusal leaves the question open. Otherwise this valid choice would find nothing
            // left to answer.
            QVERIFY(c.orders().takePlacedOrder(QStringLiteral("37")));
            QVERIFY(c.cart().cartItems().isEmpty());
            QVERIFY(!c.orders().orderOutcomeOpen());
        }
        // Nothing was ever sent twice, whatever was tapped.
        QCOMPARE(f.server->count("POST", "/api/v1/pos/orders"), 1);
    }

    // A cart changed after its order's answer was lost is settled before it goes: the order the
    // server placed is found, and only what was added since goes to it, as an update.
    void aCartChangedAfterALostOrderSendsOnlyWhatWasAdded()
    {
        OrdersFixture f;
        FixedClock clock(QDateTime(QDate(2030, 1, 1), QTime(10, 0)));
        RestaurantController &c = *f.c;
        // The two dishes have different ids, 11 and 14, so the update's single line shows at once
        // which of them was sent.
        const RestaurantMenuItem bhurji = dish(QStringLiteral("11"), QStringLiteral("Egg Bhurji"), 150);
        const RestaurantMenuItem samosa = dish(QStringLiteral("14"), QStringLiteral("Samosa"), 60);
        c.catalogue().menuItems().replace({bhurji, samosa});
        c.cart().assignOrderType(OrderType::takeaway);
        c.cart().cartItems().append(RestaurantCartItem(bhurji, 1));
        f.server->on("GET", "/api/v1/pos/order-number").reply(200, Json{{"status", true}, {"formatted_order_number", "ORD-36"}});
        // The first POST is lost. The second is answered as an update is, with a ticket and no
        // order, since by then the cart belongs to order 36.
        f.server->on("POST", "/api/v1/pos/orders")
            .dropConnection()
            .reply(200, Json{{"status", true}, {"kot", {{"id", 502}, {"kot_number", "41"}}}});
        // The server's orders cannot be read at first: the outcome stays open.
        const QByteArray ord36 = R"({"status":true,"orders":[{"id":36,"formatted_order_number":"ORD-36","order_type":"takeaway",)"
                                 R"("date_time":"2030-01-01T10:00:00","items":[{"menu_item_id":11,"item_name":"Egg Bhurji","quantity":1}]}]})";
        // The order list fails on its first read and answers on the second. The first submission
        // can therefore decide nothing, and the question is settled at the start of the next one,
        // after the cart has changed.
        f.server->on("GET", "/api/v1/orders").reply(503, Json{{"status", false}}).replyText(200, ord36, "application/json");
        const RestaurantOrderSubmission lost = await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        QVERIFY(lost.unknown);
        QVERIFY(c.orders().orderOutcomeOpen());
        // A samosa is added before the next tap.
        c.cart().cartItems().append(RestaurantCartItem(samosa, 1));
        f.banners->clear();
        // The detail of order 36 answers with status false, so its lines are known from the order
        // list alone: one Egg Bhurji.
        f.server->on("GET", "/api/v1/pos/orders/36").reply(200, Json{{"status", false}});
        const RestaurantOrderSubmission next = await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        QVERIFY(next.created);
        const QList<QByteArray> bodies = f.bodiesTo("POST", "/api/v1/pos/orders");
        QCOMPARE(bodies.size(), 2);
        const Json update = Json::parse(bodies.at(1).toStdString());
        // The cart holds one bhurji and one samosa, and the order found on the server already has
        // the bhurji. What is left is one samosa (id 14, quantity 1), sent with order_id 36.
        // Sending the whole cart would cook the bhurji twice, and leaving out order_id would open
        // a second order.
        QCOMPARE(update["order_id"].get<qint64>(), 36);
        QCOMPARE(update["items"].size(), size_t(1));
        QCOMPARE(update["items"][0]["id"].get<qint64>(), 14);
        QCOMPARE(update["items"][0]["quantity"].get<int>(), 1);
        QCOMPARE(f.banners->lines().first(),
                 QStringLiteral("info: Order ORD-36 was placed from this cart before its answer was lost: what was added "
                                "since goes to it."));
        QVERIFY(!c.orders().orderOutcomeOpen());
    }

    // The connection dropped after the order was sent and the server's orders cannot be read:
    // the server may have placed it. That is said, the cart stays, and nothing goes for it until
    // the server has been read.
    void lostAnswerIsToldAsUnknown()
    {
        OrdersFixture f;
        simpleCart(*f.c);
        // Both the send and the check afterwards fail, so neither "placed" nor "not placed" can be
        // said. The result is unknown, which differs from a refusal: there the cart may be sent
        // again at once, here it may not.
        f.server->on("POST", "/api/v1/pos/orders").dropConnection();
        f.server->on("GET", "/api/v1/orders").reply(503, Json{{"status", false}});
        const RestaurantOrderSubmission r = await(f.c->orders().submitPosOrderApi({QStringLiteral("kot")}));
        QVERIFY(!r.created);
        QVERIFY(r.unknown);
        QCOMPARE(f.banners->requests.size(), 1);
        // The banner requests are read directly because this test checks the style and the message
        // separately. The message has to name the failure, say that the order may exist and say
        // that sending is held back.
        QCOMPARE(f.banners->requests.first().style, RestaurantSnackbar::Style::error);
        QCOMPARE(f.banners->requests.first().message,
                 QStringLiteral("No confirmation from the server (Connection error: The server closed the connection "
                                "without answering), and its orders could not be read: the order may have been placed. "
                                "Nothing is sent for this cart until it is read back."));
        QCOMPARE(f.c->cart().cartItems().size(), 1);
        // The open question is what blocks the next tap. It stays until a read of the server's
        // orders succeeds, which does not happen here since the list keeps answering 503.
        QVERIFY(f.c->orders().orderOutcomeOpen());
        // Another tap reads first and sends nothing.
        await(f.c->orders().submitPosOrderApi({QStringLiteral("kot")}));
        QCOMPARE(f.server->count("POST", "/api/v1/pos/orders"), 1);
    }

    void replyOrderOfAnotherKindIsAnError()
    {
        OrdersFixture f;
        simpleCart(*f.c);
        // The answer claims success, but "order" is a text where an object belongs, so no id can
        // be read from it.
        f.server->on("POST", "/api/v1/pos/orders").reply(200, Json{{"status", true}, {"order", "ORD-57"}});
        const RestaurantOrderSubmission r = await(f.c->orders().submitPosOrderApi({QStringLiteral("kot")}));
        // sent() is false although the POST went out and was answered, so it must not be read as
        // "no request was made". The banner is compared by its beginning, as the rest is the
        // detail of the failure. The processing flag has to come down on this path too.
        QVERIFY(!r.sent());
        QCOMPARE(f.banners->requests.size(), 1);
        QVERIFY(f.banners->last().startsWith(QStringLiteral("error: Failed to submit order: ")));
        QVERIFY(!f.c->cart().isOrderProcessing());
        QCOMPARE(f.c->cart().cartItems().size(), 1);
    }

    void draftActionKeepsTheDraft()
    {
        // Saving a draft is not the end of a cart: the lines and the draft id stay so that work
        // can go on. The body carries order_id 77, which makes a repeated save go to the same
        // draft instead of creating a further one.
        OrdersFixture f;
        simpleCart(*f.c);
        f.c->cart().setDraftOrderId(77);
        f.server->on("POST", "/api/v1/pos/orders").reply(200, placed(77, 12));
        await(f.c->orders().submitPosOrderApi({QStringLiteral("draft")}));
        QCOMPARE(f.c->cart().draftOrderId(), std::optional<qint64>(77));
        QCOMPARE(f.c->cart().cartItems().size(), 1);
        QCOMPARE_JSON(Json::parse(f.bodiesTo("POST", "/api/v1/pos/orders").value(0).toStdString())["order_id"], Json(77));
    }

    // KOT: tables started, tickets awaited, then dashboard, orders and the next number started.
    void kotRefreshSequence()
    {
        OrdersFixture f;
        simpleCart(*f.c);
        f.server->on("POST", "/api/v1/pos/orders").reply(200, placed(57, 57));
        // The delays make the waiting visible. Tables are asked for first but answer after 400 ms,
        // tickets after 100 ms. If the code awaited the tables too, their answer would appear in
        // the event list, and the dashboard request would come after it.
        f.server->on("GET", "/api/v1/pos/tables").reply(200, Json{{"status", true}, {"tables", Json::array()}}).delay(400);
        f.server->on("GET", "/api/v1/kots")
            .reply(200, Json{{"status", true},
                             {"kots", Json::array({Json{{"id", 301}, {"kot_number", "12"}, {"order_number", "ORD-57"},
                                                        {"status", "in_kitchen"}}})}})
            .delay(100);
        f.server->on("GET", "/api/v1/dashboard").reply(200, Json{{"status", false}}).delay(400);
        f.server->on("GET", "/api/v1/orders").reply(200, Json{{"status", true}, {"orders", Json::array()}}).delay(400);
        await(f.c->orders().submitPosOrderApi({QStringLiteral("kot")}));
        // The next order number is read first: it is the note of what the server held before.
        QCOMPARE(f.events(), (QStringList{QStringLiteral("> GET /api/v1/pos/order-number"),
                                          QStringLiteral("< GET /api/v1/pos/order-number"),
                                          QStringLiteral("> POST /api/v1/pos/orders"), QStringLiteral("< POST /api/v1/pos/orders"),
                                          QStringLiteral("> GET /api/v1/pos/tables"), QStringLiteral("> GET /api/v1/kots"),
                                          QStringLiteral("< GET /api/v1/kots"), QStringLiteral("> GET /api/v1/dashboard"),
                                          QStringLiteral("> GET /api/v1/orders"), QStringLiteral("> GET /api/v1/pos/order-number")}));
        // The awaited ticket load is in place when the submission completes.
        QCOMPARE(f.c->kitchen().kots().size(), 1);
        QVERIFY(!f.c->cart().isOrderProcessing());
        // The refreshes that were started without waiting finish here. The number for the next
        // order is checked after that, because its request had no answer yet when the submission
        // returned.
        f.drain();
        QCOMPARE(f.c->catalogue().posOrderNumber(), QStringLiteral("ORD-0101"));
    }

    // A bill (not for the kitchen): the order is closed here without a ticket load. Its tickets
    // stay: a bill is no payment, and the kitchen shows what the server lists.
    void billClosesTheOrderLocally()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        simpleCart(c);
        // The listed copy has a count of 2 items so that the test can see it cleared once the
        // order is closed here. ORD-3 is the neighbour that must stay as it is.
        RestaurantOrder listed = order(QStringLiteral("57"), QStringLiteral("ORD-57"));
        listed.itemsCount = 2;
        c.orders().orders().replace({listed, order(QStringLiteral("3"), QStringLiteral("ORD-3"))});
        // One ticket belongs to ORD-57, one to ORD-157, whose number ends in the same digits, and
        // one to ORD-3 with 57 as a further argument. All three have to stay, so neither the right
        // match nor a loose one may remove a ticket.
        c.kitchen().kots().replace({ticket(QStringLiteral("301"), QStringLiteral("KOT #12"), QStringLiteral("ORD-57")),
            ticket(QStringLiteral("302"), QStringLiteral("KOT #13"), QStringLiteral("ORD-157")),
            ticket(QStringLiteral("303"), QStringLiteral("KOT #14"), QStringLiteral("ORD-3"), 57)});
        f.server->on("POST", "/api/v1/pos/orders").reply(200, placed(57, 57));
        f.server->on("GET", "/api/v1/dashboard").reply(200, Json{{"status", false}}).delay(300);
        // The order list will answer with no orders at all. The delay keeps that answer away until
        // the checks are done; without it the local copy could be replaced before it is examined.
        f.server->on("GET", "/api/v1/orders").reply(200, Json{{"status", true}, {"orders", Json::array()}}).delay(300);

        const RestaurantOrderSubmission r = await(c.orders().submitPosOrderApi({QStringLiteral("bill")}));
        QVERIFY(r.created);
        QVERIFY(!r.paid);
        // There is no request for tickets in this list, unlike the one for a KOT: a bill sends
        // nothing to the kitchen, so the submission has no ticket load to wait for.
        QCOMPARE(f.sent(), (QStringList{QStringLiteral("> GET /api/v1/pos/order-number"),
                                        QStringLiteral("> POST /api/v1/pos/orders"), QStringLiteral("> GET /api/v1/pos/tables"),
                                        QStringLiteral("> GET /api/v1/dashboard"), QStringLiteral("> GET /api/v1/orders"),
                                        QStringLiteral("> GET /api/v1/pos/order-number")}));
        // The order is closed under both its id and its number, though it is not paid. In
        // billPaymentWhosePaymentFailsIsCreatedNotPaid the same set stays empty, so closing
        // depends on the action and its outcome, not on the order having been created.
        QCOMPARE(c.orders().closedOrderKeys(), (QSet<QString> {QStringLiteral("57"), QStringLiteral("ORD-57")}));
        QCOMPARE(c.kitchen().kots().size(), 3);
        QCOMPARE(c.kitchen().kots().at(0).orderStatus, std::nullopt);
        const RestaurantOrder &copy = c.orders().orders().at(0);
        QCOMPARE(copy.status, OrderStatus::served);
        // Billed without the kitchen: the lists call it billed, not served.
        QCOMPARE(quenmora::controller::orderStatusLabel(copy), QStringLiteral("Billed"));
        QVERIFY(!copy.isPaid);
        QVERIFY(!copy.itemsCount);
        QCOMPARE(c.orders().orders().at(1).orderNumber, QStringLiteral("ORD-3"));
        // The same copy is stored as an override under both keys. A list that names the order by
        // id or by number thus gets the billed state, also after a reload.
        QCOMPARE(c.orders().orderOverrides()->value(QStringLiteral("57")), copy);
        QCOMPARE(c.orders().orderOverrides()->value(QStringLiteral("ORD-57")), copy);
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("success: Bill generated successfully!")});
    }

    // bill_payment: the payment is awaited before the refreshes, and the order's table is freed.
    void billPaymentSettlesBeforeTheRefreshes()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        c.cart().cartItems().append(
            RestaurantCartItem(dish(QStringLiteral("11"), QStringLiteral("Paneer Tikka"), 240), 1));
        // T4 is occupied with a total of 240 but names no order, and T5 is occupied by order 61.
        // Freeing has to go by the order's table; an order id on T4 is not there to be compared.
        c.floor().tables().replace(
            {table(QStringLiteral("4"), QStringLiteral("T4"), TableStatus::occupied, std::nullopt, 240),
                table(QStringLiteral("5"), QStringLiteral("T5"), TableStatus::occupied, QStringLiteral("61"), 99)});
        c.cart().setSelectedTable(c.floor().tables().at(0));
        f.server->on("POST", "/api/v1/pos/orders").reply(200, placed(57, 57));
        f.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, Json{{"status", true}});

        const RestaurantOrderSubmission r =
            await(c.orders().submitPosOrderApi({QStringLiteral("bill_payment")}, QStringLiteral("Cash"), std::nullopt));
        QVERIFY(r.paid);
        // The payment brings its own refreshes, payments, tables and orders, right after the pay
        // request. The submission's refreshes follow: tables, dashboard, orders and the next
        // number. That is why tables and orders appear twice, and why the pay request has to come
        // before both groups.
        QCOMPARE(f.sent(), (QStringList{QStringLiteral("> GET /api/v1/pos/order-number"),
                                        QStringLiteral("> POST /api/v1/pos/orders"),
                                        QStringLiteral("> POST /api/v1/pos/orders/57/pay"), QStringLiteral("> GET /api/v1/payments"),
                                        QStringLiteral("> GET /api/v1/pos/tables"), QStringLiteral("> GET /api/v1/orders"),
                                        QStringLiteral("> GET /api/v1/pos/tables"), QStringLiteral("> GET /api/v1/dashboard"),
                                        QStringLiteral("> GET /api/v1/orders"), QStringLiteral("> GET /api/v1/pos/order-number")}));
        // Without an amount the payment is the present total.
        QCOMPARE(f.bodiesTo("POST", "/api/v1/pos/orders/57/pay"),
                 QList<QByteArray>{QByteArray("{\"payment_method\":\"cash\",\"amount\":240.0}")});
        // The settled order's table becomes available and its total drops from 240 to 0. T5 keeps
        // its guests, which guards against freeing tables too widely.
        QCOMPARE(c.floor().tables().at(0).status, TableStatus::available);
        QCOMPARE(c.floor().tables().at(0).activeOrderTotal, 0.0);
        QCOMPARE(c.floor().tables().at(1).status, TableStatus::occupied);
    }

    // A created order whose payment failed is neither paid nor closed: it stays findable.
    void billPaymentWhosePaymentFailsIsCreatedNotPaid()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        simpleCart(c);
        c.orders().orders().replace({order(QStringLiteral("57"), QStringLiteral("ORD-57"))});
        f.server->on("POST", "/api/v1/pos/orders").reply(200, placed(57, 57));
        // Both the pay route and the order's status route refuse. Neither can then mark the order
        // as paid, and the result has to report the failure.
        f.server->on("POST", "/api/v1/pos/orders/57/pay").reply(422, Json{{"status", false}, {"message", "UPI declined"}});
        f.server->on("POST", "/api/v1/orders/57/status").reply(422, Json{{"status", false}});

        const RestaurantOrderSubmission r =
            await(c.orders().submitPosOrderApi({QStringLiteral("bill_payment")}, QStringLiteral("UPI"), 240.0));
        // The three flags are independent: the order was created and a payment was asked for, but
        // it was not paid. A caller that looked at created alone would hand out an order as
        // settled.
        QVERIFY(r.created);
        QVERIFY(r.paymentRequested);
        QVERIFY(!r.paid);
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("error: UPI declined")});
        // Closing the order here would hide it from the cashier while money is still owed. The
        // listed order therefore stays in the kitchen state and unpaid, no override is stored and
        // no payment is recorded.
        QVERIFY(c.orders().closedOrderKeys().isEmpty());
        QVERIFY(c.orders().orderOverrides()->isEmpty());
        QCOMPARE(c.orders().orders().at(0).status, OrderStatus::inKitchen);
        QVERIFY(!c.orders().orders().at(0).isPaid);
        QVERIFY(c.money().payments().isEmpty());
    }

    void billPaymentWithoutOrderIdPaysNothing()
    {
        OrdersFixture f;
        simpleCart(*f.c);
        f.server->on("POST", "/api/v1/pos/orders").reply(200, Json{{"status", true}});
        // The lines are copied before the submission, so the later comparison covers the contents
        // of the cart and not just its size.
        const QList<RestaurantCartItem> cart = f.c->cart().cartItems().items();
        const RestaurantOrderSubmission r =
            await(f.c->orders().submitPosOrderApi({QStringLiteral("bill_payment")}, QStringLiteral("Cash"), 240.0));
        // An answer that names no order confirms none: nothing is placed or paid, the cart stays.
        QVERIFY(!r.created);
        QVERIFY(!r.paid);
        QVERIFY(!r.order);
        QCOMPARE(f.c->cart().cartItems().items(), cart);
        // unknown and needsResendConfirmation are set together: the answer itself confirmed
        // nothing, and the read that followed found no order. In lostAnswerIsToldAsUnknown that
        // read fails, so the order may exist and the banner says so instead of asking.
        QVERIFY(r.unknown);
        // The server's orders (none) are read at once: nothing was recorded, and the cashier is asked.
        QVERIFY(r.needsResendConfirmation);
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("warning: Nothing was recorded: no order made from this "
                                                                "cart is on the server. Send it again?")});
        QCOMPARE(f.server->count("POST", "/api/v1/orders/57/status"), 0);
        // The filter looks for "/pay" anywhere in the request, so it also catches
        // "/api/v1/payments". Neither a payment nor a reload of the payments may have happened.
        QVERIFY(f.sent().filter(QStringLiteral("/pay")).isEmpty());
    }

    // ---- Ongoing order update ----

    void ongoingKotSendsOnlyTheAddedUnits()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        loadOngoing(f);
        QCOMPARE(c.cart().cartItems().size(), 1);
        // The line is copied, changed and written back through update(). Going from 2 to 3 leaves
        // one new Dal, since the original lines of the order say 2.
        RestaurantCartItem dal = c.cart().cartItems().at(0);
        dal.quantity = 3;
        c.cart().cartItems().update(0, dal);
        // The naan is new as a whole and has a note. The expected update has one Dal and one naan,
        // not the three Dal now standing in the cart.
        c.cart().cartItems().append(RestaurantCartItem(c.catalogue().menuItems().at(1), 1, QStringLiteral("crisp")));
        c.kitchen().kots().replace(
            {ticket(QStringLiteral("301"), QStringLiteral("KOT #12"), QStringLiteral("ORD-57"))});
        c.orders().orders().replace({order(QStringLiteral("57"), QStringLiteral("ORD-57")),
            order(QStringLiteral("3"), QStringLiteral("ORD-3"))});
        // The answer names the new ticket and the joined numbers but no order. What the lists, the
        // table and the caller show has to be built from the cart.
        f.server->on("POST", "/api/v1/pos/orders")
            .reply(200, Json{{"status", true}, {"kot", {{"id", 302}, {"kot_number", "13"}}}, {"all_kot_numbers", "12 / 13"}});

        const RestaurantOrderSubmission r = await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        QCOMPARE(f.bodiesTo("POST", "/api/v1/pos/orders"), QList<QByteArray>{wireText(parse(bodies::ongoingKot))});
        QVERIFY(r.created);
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("success: Order ORD-57 updated!")});
        // An update does not read the next order number first: it names an existing order, so a
        // lost answer is not searched for by number. The POST is therefore the first request.
        QCOMPARE(f.sent(), (QStringList{QStringLiteral("> POST /api/v1/pos/orders"), QStringLiteral("> GET /api/v1/pos/orders"),
                                        QStringLiteral("> GET /api/v1/pos/tables")}));
        // The ticket grows: Dal 2 + 1, Naan appended, the numbers joined.
        const RestaurantKOT &k = c.kitchen().kots().at(0);
        QCOMPARE(k.kotNumber, QStringLiteral("KOT #12 / 13"));
        QCOMPARE(k.allKotNumbers, std::optional<QString>(QStringLiteral("12 / 13")));
        QCOMPARE(k.items.size(), 2);
        QCOMPARE(k.items.at(0).quantity, 3);
        QCOMPARE(k.items.at(1).name, QStringLiteral("Butter Naan"));
        // The ticket returns to the state of a new one because units were added to it, while its
        // text says "in_kitchen". The two fields are set separately and both are checked.
        QCOMPARE(k.status, KotStatus::newKot);
        QCOMPARE(k.statusText, QStringLiteral("in_kitchen"));
        // The order: the whole cart, in the kitchen, under its keys.
        QCOMPARE(c.orders().orders().size(), 2);
        const RestaurantOrder &copy = c.orders().orders().at(0);
        QCOMPARE(copy.id, QStringLiteral("57"));
        // The total covers the whole cart: 3 x 120 + 1 x 40 = 400. The request carried just the
        // additions, worth 160, so taking the figure from the request would give a wrong bill.
        QCOMPARE(copy.total, 400.0);
        QCOMPARE(copy.items.size(), 2);
        QCOMPARE(copy.status, OrderStatus::inKitchen);
        QCOMPARE(copy.waiterName, std::optional<QString>(QStringLiteral("Ravi")));
        // The copy is stored under the id, the number as written and a plain form of it, lower
        // case without the hyphen. Lookups that spell the number differently then reach the same
        // order.
        for (const char *key : {"57", "ORD-57", "ord57"})
            QCOMPARE(c.orders().orderOverrides()->value(QString::fromLatin1(key)), copy);
        QCOMPARE(c.floor().tables().at(0).status, TableStatus::occupied);
        QCOMPARE(c.floor().tables().at(0).activeOrderTotal, 400.0);
        // The edited order, the cart and the original lines are dropped together. If the original
        // lines stayed behind, the next cart would be compared with an order it has nothing to do
        // with.
        QVERIFY(!c.cart().editingOrder());
        QVERIFY(c.cart().cartItems().isEmpty());
        QVERIFY(c.cart().editingOrderOriginalItems().isEmpty());
        QVERIFY(c.orders().closedOrderKeys().isEmpty());
        // The reply the caller gets, built from the local copy.
        QCOMPARE_JSON((*r.reply)["order"]["id"], Json(57));
        QCOMPARE_JSON((*r.reply)["order"]["order_status"], Json("confirmed"));
        QCOMPARE_JSON((*r.reply)["message"], Json("Order updated successfully"));
        QCOMPARE(r.order->total, 400.0);
    }

    // The server's order in the answer is what the lists and the table show: its lines and
    // figures, not the cart's guess (here it priced the naan its own way and part was paid).
    void ongoingUpdateShowsTheServersOrder()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        loadOngoing(f);
        // By the catalogue the cart is worth 2 x 120 + 40 = 280. The server's answer prices the
        // naan at 60, which gives 300, and adds 15 tax for 315. The two totals differ on purpose,
        // so each check below tells which source was used.
        c.cart().cartItems().append(RestaurantCartItem(c.catalogue().menuItems().at(1), 1));
        f.server->on("POST", "/api/v1/pos/orders")
            .reply(200, Json{{"status", true},
                             {"order", {{"id", 57}, {"formatted_order_number", "ORD-57"}, {"sub_total", 300},
                                        {"total_tax_amount", 15}, {"total", 315}, {"amount_paid", 100},
                                        {"items", Json::array({Json{{"item_name", "Dal"}, {"quantity", 2}, {"price", 120}},
                                                               Json{{"item_name", "Butter Naan"}, {"quantity", 1}, {"price", 60}}})}}}});
        QVERIFY(await(c.orders().submitPosOrderApi({QStringLiteral("kot")})).created);
        // The list is kept in a variable because the iterators below must both come from one list
        // that is still alive when the checks read through them.
        const QList<RestaurantOrder> ongoing = c.orders().ongoingOrders();
        const auto it = std::find_if(ongoing.cbegin(), ongoing.cend(), [](const RestaurantOrder &o) { return o.id == u"57"; });
        QVERIFY(it != ongoing.cend());
        QCOMPARE(it->total, 315.0);
        QCOMPARE(it->subtotal, 300.0);
        QCOMPARE(it->tax, 15.0);
        QCOMPARE(it->amountPaid, 100.0);
        QCOMPARE(it->items.size(), 2);
        // The naan's price is 60 as the server says, not the catalogue's 40. The table's running
        // total further down follows the server's 315 as well.
        QCOMPARE(it->items.at(1).unitPriceFor(it->orderType), 60.0);
        QCOMPARE(c.floor().tables().at(0).activeOrderTotal, 315.0);
    }

    void ongoingKotWithNothingNewSendsNothing()
    {
        OrdersFixture f;
        // The cart equals the loaded order, 2 x Dal against 2 x Dal, so no units are left to send.
        // The order stays open for editing, and the message is information rather than an error,
        // since nothing went wrong.
        loadOngoing(f);
        const RestaurantOrderSubmission r = await(f.c->orders().submitPosOrderApi({QStringLiteral("kot")}));
        QVERIFY(!r.sent());
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("info: No new items added to send to Kitchen")});
        QVERIFY(f.sent().isEmpty());
        QVERIFY(f.c->cart().editingOrder());
        QCOMPARE(f.c->cart().cartItems().size(), 1);
        QVERIFY(!f.c->cart().isOrderProcessing());
    }

    void ongoingRefusalKeepsEverything()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        loadOngoing(f);
        c.cart().cartItems().append(RestaurantCartItem(c.catalogue().menuItems().at(1), 1));
        c.kitchen().kots().replace(
            {ticket(QStringLiteral("301"), QStringLiteral("KOT #12"), QStringLiteral("ORD-57"))});
        // A copy is taken before the submission, so the comparison afterwards covers the whole
        // ticket. A refused update must not leave added units on the kitchen screen.
        const RestaurantKOT before = c.kitchen().kots().at(0);
        f.server->on("POST", "/api/v1/pos/orders")
            .reply(422, Json{{"status", false}, {"message", "The order is closed; start a new order."}});

        const RestaurantOrderSubmission r = await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        QVERIFY(r.sent());
        QVERIFY(!r.created);
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("error: The order is closed; start a new order.")});
        QVERIFY(c.cart().editingOrder());
        QCOMPARE(c.cart().cartItems().size(), 2);
        // The cart has two lines and the original still one. The difference, one naan, is thus the
        // same as before, and a further attempt would send the same addition.
        QCOMPARE(c.cart().editingOrderOriginalItems().size(), 1);
        QCOMPARE(c.kitchen().kots().at(0), before);
        QVERIFY(c.orders().orders().isEmpty());
        QVERIFY(c.orders().orderOverrides()->isEmpty());
        QCOMPARE(c.floor().tables().at(0).activeOrderTotal, 0.0);
        QCOMPARE(f.sent(), QStringList{QStringLiteral("> POST /api/v1/pos/orders")});
    }

    // Without a server ticket, a local one: numbered from the reply, else by the count.
    void ongoingKotWithoutATicketCreatesOne_data()
    {
        // The loaded order knows ticket "12". When the server answers with "13" both are joined as
        // "KOT #12 / 13" and the ticket takes the id 302. Without numbers in the answer the known
        // "12" is used alone, and the empty id in the row stands for an id made here.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("id");
        QTest::newRow("server numbers") << QByteArray("{\"status\":true,\"kot\":{\"id\":302,\"kot_number\":\"13\"}}")
                                        << QString("KOT #12 / 13") << QString("302");
        QTest::newRow("no numbers at all") << QByteArray("{\"status\":true}") << QString("KOT #12") << QString();
    }
    void ongoingKotWithoutATicketCreatesOne()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, number);
        QFETCH(QString, id);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        loadOngoing(f);
        c.cart().cartItems().append(RestaurantCartItem(c.catalogue().menuItems().at(1), 1));
        // The one ticket present belongs to ORD-3, so none matches the order and a new one has to
        // be made. It is expected in front, with ORD-3's ticket still behind it.
        c.kitchen().kots().replace({ticket(QStringLiteral("400"), QStringLiteral("KOT #20"), QStringLiteral("ORD-3"))});
        f.server->on("POST", "/api/v1/pos/orders").replyText(200, reply, "application/json");
        await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        QCOMPARE(c.kitchen().kots().size(), 2);
        const RestaurantKOT &k = c.kitchen().kots().at(0);
        QCOMPARE(k.kotNumber, number);
        // A ticket without a server id gets a local one beginning with "kot_". The prefix keeps it
        // apart from the numeric ids the server gives.
        if (!id.isEmpty())
            QCOMPARE(k.id, id);
        else
            QVERIFY(k.id.startsWith(QStringLiteral("kot_")));
        QCOMPARE(k.orderNumber, QStringLiteral("ORD-57"));
        QCOMPARE(k.tableCode, QStringLiteral("T4"));
        QCOMPARE(k.waiterName, std::optional<QString>(QStringLiteral("Ravi")));
        // The new ticket lists the added naan and not the two Dal, which the kitchen received
        // earlier. The numeric dish id 12 comes along with the name.
        QCOMPARE(k.items.size(), 1);
        QCOMPARE(k.items.at(0).name, QStringLiteral("Butter Naan"));
        QCOMPARE(k.items.at(0).menuItemId, std::optional<qint64>(12));
    }

    void ongoingTicketCountNumbersALocalTicket()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        loadOngoing(f);
        // The edited order is copied, its ticket numbers are removed and it is set again. With the
        // server's answer silent too, no known number is left, and the count of tickets has to
        // supply one.
        RestaurantOrder e = *c.cart().editingOrder();
        e.allKotNumbers = std::nullopt;
        c.cart().setEditingOrder(e);
        c.cart().cartItems().append(RestaurantCartItem(c.catalogue().menuItems().at(1), 1));
        c.kitchen().kots().replace({ticket(QStringLiteral("400"), QStringLiteral("KOT #20"), QStringLiteral("ORD-3")),
            ticket(QStringLiteral("401"), QStringLiteral("KOT #21"), QStringLiteral("ORD-4")),
            ticket(QStringLiteral("402"), QStringLiteral("KOT #22"), QStringLiteral("ORD-5"))});
        f.server->on("POST", "/api/v1/pos/orders").reply(200, Json{{"status", true}});
        await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        // Three tickets on the screen lead to 104. The number comes from the count and not from
        // the highest number shown, which is 22.
        QCOMPARE(c.kitchen().kots().at(0).kotNumber, QStringLiteral("KOT #104"));
    }

    // Only server ids are sent: a local id is looked up by the order's number.
    void ongoingUpdateFindsTheServerId_data()
    {
        // The two flags say where the number ORD-57 can be turned into the server id 57: in the
        // orders already loaded, in the list asked from the server, or nowhere.
        QTest::addColumn<bool>("listedLocally");
        QTest::addColumn<bool>("listedByServer");
        QTest::newRow("in the loaded orders") << true << false;
        QTest::newRow("asked from the server") << false << true;
        QTest::newRow("nowhere") << false << false;
    }
    void ongoingUpdateFindsTheServerId()
    {
        QFETCH(bool, listedLocally);
        QFETCH(bool, listedByServer);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        // The order is loaded under an id made on this till, which the server could not know. Its
        // number, ORD-57, is the link to the server's order.
        loadOngoing(f, QStringLiteral("ord_1700000000000"));
        c.cart().cartItems().append(RestaurantCartItem(c.catalogue().menuItems().at(1), 1));
        if (listedLocally)
            c.orders().orders().replace({order(QStringLiteral("57"), QStringLiteral("ORD-57"))});
        if (listedByServer)
            f.server->on("GET", "/api/v1/pos/orders")
                .reply(200, Json{{"status", true},
                                 {"orders", Json::array({Json{{"id", 57}, {"formatted_order_number", "ORD-57"}}})}});
        // The POST is scripted for the row without a match as well. A count of 0 there means that
        // the code held the update back, not that the route was lacking.
        f.server->on("POST", "/api/v1/pos/orders").reply(200, Json{{"status", true}});

        const RestaurantOrderSubmission r = await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        // Without a server id the update stops before it is sent. The edited order and both lines
        // stay, so after a refresh of the ongoing orders the cashier can try again without
        // entering anything anew.
        if (!listedLocally && !listedByServer) {
            QVERIFY(!r.sent());
            QCOMPARE(f.server->count("POST", "/api/v1/pos/orders"), 0);
            QCOMPARE(f.banners->lines(),
                     QStringList{QStringLiteral("error: Order ORD-57 was not found on the server. Refresh the ongoing orders and try again.")});
            QVERIFY(c.cart().editingOrder());
            QCOMPARE(c.cart().cartItems().size(), 2);
            return;
        }
        QVERIFY(r.created);
        QCOMPARE_JSON(Json::parse(f.bodiesTo("POST", "/api/v1/pos/orders").value(0).toStdString())["order_id"], Json(57));
    }

    // A table id that is not a number is left out; the digits of its code are never sent.
    void ongoingUpdateSendsNoTableCodeDigits()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        loadOngoing(f);
        // The table's id is text while its code, "T4", has a digit in it. Sending 4 would look
        // plausible but would be a guess at another table's id, so the key is left out and the
        // update still goes to order 57.
        c.cart().setSelectedTable(table(QStringLiteral("tbl-x"), QStringLiteral("T4")));
        c.cart().cartItems().append(RestaurantCartItem(c.catalogue().menuItems().at(1), 1));
        f.server->on("POST", "/api/v1/pos/orders").reply(200, Json{{"status", true}});
        await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        const Json body = Json::parse(f.bodiesTo("POST", "/api/v1/pos/orders").value(0).toStdString());
        QVERIFY(!body.contains("table_id"));
        QCOMPARE_JSON(body["order_id"], Json(57));
    }

    void ongoingUpdateWithPaymentClosesWhenSettled_data()
    {
        QTest::addColumn<bool>("settles");
        QTest::newRow("settled") << true;
        QTest::newRow("payment refused") << false;
    }
    void ongoingUpdateWithPaymentClosesWhenSettled()
    {
        QFETCH(bool, settles);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        loadOngoing(f);
        // The POS has another table selected: the order's own table is the one freed.
        c.cart().setSelectedTable(std::nullopt);
        f.server->on("POST", "/api/v1/pos/orders").reply(200, Json{{"status", true}});
        // In the refusing case the status route refuses too, as in
        // billPaymentWhosePaymentFailsIsCreatedNotPaid, so no second way can settle the order.
        if (settles)
            f.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, Json{{"status", true}});
        else {
            f.server->on("POST", "/api/v1/pos/orders/57/pay").reply(422, Json{{"status", false}});
            f.server->on("POST", "/api/v1/orders/57/status").reply(422, Json{{"status", false}});
        }
        // The amount is the loaded bill, 2 x 120 = 240. No dish was added, yet the update is sent
        // with an empty item list and send_kot false. A KOT with nothing new is stopped instead;
        // here the payment still has to follow.
        const RestaurantOrderSubmission r =
            await(c.orders().submitPosOrderApi({QStringLiteral("bill_payment")}, QStringLiteral("Cash"), 240.0));
        QVERIFY(r.created);
        QCOMPARE(r.paid, settles);
        const Json body = Json::parse(f.bodiesTo("POST", "/api/v1/pos/orders").value(0).toStdString());
        QCOMPARE_JSON(body["send_kot"], Json(false));
        QCOMPARE_JSON(body["items"], Json::array());
        QVERIFY(!body.contains("table_id"));
        const RestaurantOrder &copy = c.orders().orders().at(0);
        // One flag decides the whole group. Settled means paid, completed, closed and T4
        // available; refused means unpaid, served, not closed and T4 marked as billed, so the
        // order stays visible with its table.
        QCOMPARE(copy.isPaid, settles);
        QCOMPARE(copy.status, settles ? OrderStatus::completed : OrderStatus::served);
        QCOMPARE(c.orders().closedOrderKeys().contains(QStringLiteral("ORD-57")), settles);
        QCOMPARE(c.floor().tables().at(0).status, settles ? TableStatus::available : TableStatus::billed);
        QCOMPARE(c.floor().tables().at(1).status, TableStatus::occupied);
        // The reply handed to the caller is built here, and is_paid is the number 1 or 0, not a
        // boolean. The status is "completed" or "billed" to match the local copy.
        QCOMPARE_JSON((*r.reply)["order"]["is_paid"], Json(settles ? 1 : 0));
        QCOMPARE_JSON((*r.reply)["order"]["order_status"], Json(settles ? "completed" : "billed"));
    }

    // A table reload that answers while the payment runs: the order's table is found in the list
    // as it is after the payment, not at the position it had before.
    void ongoingPaymentFindsTheTableAfterATableReload()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        loadOngoing(f);
        QCOMPARE(c.cart().selectedTable()->id, QStringLiteral("4"));
        f.server->on("POST", "/api/v1/pos/orders").reply(200, Json{{"status", true}});
        // The payment answers after 300 ms and the table list is replaced after 100 ms, so the
        // change falls while the submission is waiting for the payment.
        f.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, Json{{"status", true}}).delay(300);
        // The new list has the same tables in reverse order, moving T4 from position 0 to 1. A
        // position remembered from before would free T5 and leave T4 occupied. Passing the
        // controller as context keeps the timer from firing once it is gone.
        QTimer::singleShot(100, &c, [&c] {
            c.floor().tables().replace(
                {table(QStringLiteral("5"), QStringLiteral("T5")), table(QStringLiteral("4"), QStringLiteral("T4"))});
        });
        const RestaurantOrderSubmission r =
            await(c.orders().submitPosOrderApi({QStringLiteral("bill_payment")}, QStringLiteral("Cash"), 240.0));
        QVERIFY(r.paid);
        QCOMPARE(c.floor().tables().size(), 2);
        QCOMPARE(c.floor().tables().at(0).id, QStringLiteral("5"));
        QCOMPARE(c.floor().tables().at(0).status, TableStatus::occupied);
        QCOMPARE(c.floor().tables().at(1).status, TableStatus::available);
        QCOMPARE(c.floor().tables().at(1).activeOrderTotal, 0.0);
    }

    // An update carries the order's own table or none, never the table the POS happens to have
    // selected; only the order's own table takes its running bill.
    void ongoingUpdateKeepsToTheOrdersOwnTable_data()
    {
        // "tableIdSent" is empty when the body must have no table_id. "bills" lists each table as
        // id and running total: "4:280,7:0" means T4 carries 2 x 120 + 40 and T7 nothing.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("selected");  // index in tables: 0 is T4, 1 is T7
        QTest::addColumn<QString>("tableIdSent");
        QTest::addColumn<QString>("bills");
        QTest::newRow("takeaway order, a table selected") << int(OrderType::takeaway) << 1 << QString() << QStringLiteral("4:0,7:0");
        // T7 is selected but the order sits at T4. No table is sent, since sending 7 would move
        // the order, and the bill still goes to T4.
        QTest::newRow("dine-in order at T4, T7 selected") << int(OrderType::dineIn) << 1 << QString() << QStringLiteral("4:280,7:0");
        QTest::newRow("dine-in order at T4, T4 selected") << int(OrderType::dineIn) << 0 << QStringLiteral("4")
                                                           << QStringLiteral("4:280,7:0");
    }
    void ongoingUpdateKeepsToTheOrdersOwnTable()
    {
        QFETCH(int, type);
        QFETCH(int, selected);
        QFETCH(QString, tableIdSent);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        c.catalogue().menuItems().replace({dish(QStringLiteral("21"), QStringLiteral("Dal"), 120),
            dish(QStringLiteral("12"), QStringLiteral("Butter Naan"), 40)});
        c.floor().tables().replace(
            {table(QStringLiteral("4"), QStringLiteral("T4")), table(QStringLiteral("7"), QStringLiteral("T7"))});
        f.server->on("GET", "/api/v1/pos/orders/57").reply(200, Json{{"status", false}});
        const bool dineIn = type == int(OrderType::dineIn);
        // A takeaway order has no table at all, whereas the dine-in order names T4 by its code.
        // Without a table of its own, the order must not put its total on whichever table happens
        // to be selected.
        RestaurantOrder o = order(QStringLiteral("57"), QStringLiteral("ORD-57"),
                                  {.table = dineIn ? std::optional<QString>(QStringLiteral("T4")) : std::nullopt,
                                   .type = OrderType(type)});
        o.items = {RestaurantCartItem(dish(QStringLiteral("21"), QStringLiteral("Dal"), 120), 2)};
        c.orders().loadOngoingOrder(o);
        f.drain();
        // The selection is made after the load, because loading an order selects that order's
        // table itself. Done earlier, the load could replace it and the rows would not differ.
        c.cart().setSelectedTable(c.floor().tables().at(selected));
        c.cart().cartItems().append(RestaurantCartItem(c.catalogue().menuItems().at(1), 1));
        f.server->on("POST", "/api/v1/pos/orders").reply(200, Json{{"status", true}});

        QVERIFY(await(c.orders().submitPosOrderApi({QStringLiteral("kot")})).created);
        const Json body = Json::parse(f.bodiesTo("POST", "/api/v1/pos/orders").value(0).toStdString());
        QCOMPARE(body.contains("table_id") ? QString::number(body["table_id"].get<qint64>()) : QString(), tableIdSent);
        QStringList bills;
        for (const RestaurantTable &t : c.floor().tables())
            bills.append(t.id + QLatin1Char(':') + QString::number(t.activeOrderTotal));
        // QTEST compares with the "bills" column of the current row directly, which is why that
        // column is not fetched above.
        QTEST(bills.join(QLatin1Char(',')), "bills");
    }

    // A further batch of another portion of a dish stays a line of its own on the order's ticket.
    void ongoingKotKeepsPortionsApart()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        // Both portions belong to one dish with one id and one name, so the variation is the only
        // thing that tells the lines apart.
        const RestaurantMenuItemVariation half{QStringLiteral("1"), QStringLiteral("Half"), 150};
        const RestaurantMenuItemVariation full{QStringLiteral("2"), QStringLiteral("Full"), 250};
        const RestaurantMenuItem tikka = dish(QStringLiteral("31"), QStringLiteral("Paneer Tikka"), 250, {.variations = {half, full}});
        c.catalogue().menuItems().replace({tikka});
        f.server->on("GET", "/api/v1/pos/orders/57").reply(200, Json{{"status", false}});
        RestaurantOrder o = order(QStringLiteral("57"), QStringLiteral("ORD-57"));
        o.orderType = OrderType::takeaway;
        o.items = {RestaurantCartItem(tikka, 2, std::nullopt, half)};
        c.orders().loadOngoingOrder(o);
        f.drain();
        RestaurantKOT k = ticket(QStringLiteral("301"), QStringLiteral("KOT #12"), QStringLiteral("ORD-57"));
        // The ticket's first line is made to match the half portion already ordered. Its quantity
        // of 2 is left as the ticket helper gives it.
        k.items.first().name = QStringLiteral("Paneer Tikka");
        k.items.first().variationName = QStringLiteral("Half");
        c.kitchen().kots().replace({k});
        c.cart().cartItems().append(RestaurantCartItem(tikka, 1, std::nullopt, full));
        f.server->on("POST", "/api/v1/pos/orders").reply(200, Json{{"status", true}});

        QVERIFY(await(c.orders().submitPosOrderApi({QStringLiteral("kot")})).created);
        QStringList lines;
        for (const RestaurantKOTItem &i : c.kitchen().kots().at(0).items)
            lines.append(i.name + QLatin1Char('/') + i.variationName.value_or(QString()) + QLatin1Char('x')
                         + QString::number(i.quantity));
        // The full portion is a line of its own. If lines were joined by dish name, the ticket
        // would read "Halfx3" and the kitchen would cook the wrong portion.
        QCOMPARE(lines, (QStringList{QStringLiteral("Paneer Tikka/Halfx2"), QStringLiteral("Paneer Tikka/Fullx1")}));
    }

    // A draft line comes back with the portion it was saved with, and the resumed order sends it
    // with its id and price.
    void draftLineKeepsItsPortion_data()
    {
        // The rows give the ways a draft line can name its portion: by id, by name alone, or not
        // at all. The name " large " has spaces and lower case and still finds "Large". A line
        // without a portion is sent with variant_id null at the dish's price of 200.
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("firstSent");  // "variant_id price" of the first line sent
        QTest::newRow("by the portion's id") << QByteArray(R"([{"menu_item_id":31,"variation_id":6,"variation_name":"Large","quantity":1}])")
                                             << QStringLiteral("6 300");
        QTest::newRow("by the portion's name") << QByteArray(R"([{"menu_item_id":31,"variation_name":" large ","quantity":1}])")
                                               << QStringLiteral("6 300");
        QTest::newRow("a plain line") << QByteArray(R"([{"menu_item_id":31,"quantity":1}])") << QStringLiteral("null 200");
        // Portion 9 no longer exists, so that line is dropped rather than sent at some other
        // portion's price. The naan behind it then becomes the first line sent. It has no quantity
        // in the draft and is still accepted.
        QTest::newRow("a portion the dish no longer has is skipped")
            << QByteArray(R"([{"menu_item_id":31,"variation_id":9,"variation_name":"Family","quantity":1},{"menu_item_id":12}])")
            << QStringLiteral("null 40");
    }
    void draftLineKeepsItsPortion()
    {
        QFETCH(QByteArray, lines);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        c.cart().assignOrderType(OrderType::takeaway);
        c.catalogue().menuItems().replace(
            {dish(QStringLiteral("31"), QStringLiteral("Biryani"), 200,
                 {.variations = {variation(QStringLiteral("5"), QStringLiteral("Regular"), 200),
                      variation(QStringLiteral("6"), QStringLiteral("Large"), 300)}}),
                dish(QStringLiteral("12"), QStringLiteral("Butter Naan"), 40)});
        f.server->on("GET", "/api/v1/pos/orders/77")
            .reply(200, Json{{"status", true},
                             {"order", {{"id", 77}, {"order_type", "takeaway"}, {"items", Json::parse(lines.toStdString())}}}});
        // Loading has to be finished before the submission, since it fills the cart and sets the
        // draft id. The id is what makes the order below go out as order 77.
        await(c.orders().loadDraftOrder(77));
        QCOMPARE(c.cart().draftOrderId(), std::optional<qint64>(77));
        f.server->on("POST", "/api/v1/pos/orders").reply(200, placed(77, 77));

        QVERIFY(await(c.orders().submitPosOrderApi({QStringLiteral("kot")})).created);
        const Json body = Json::parse(f.bodiesTo("POST", "/api/v1/pos/orders").value(0).toStdString());
        QCOMPARE_JSON(body["order_id"], Json(77));
        // dump() turns a missing variant into the text "null" and an id into its digits, and
        // QString::number writes 300 without decimals. Both cases thus fit the one text column,
        // such as "6 300" or "null 40".
        const Json &first = body["items"][0];
        QTEST(QString::fromStdString(first["variant_id"].dump()) + QLatin1Char(' ') + QString::number(first["price"].get<double>()),
              "firstSent");
    }

    // Paid with more than the bill: the bill is what is paid; the change is only shown.
    void billPaymentOverTenderPaysTheBill()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        simpleCart(c);
        f.server->on("POST", "/api/v1/pos/orders").reply(200, placed(57, 57));
        f.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, Json{{"status", true}});
        // 500 is tendered for a bill of 240. The request and the recorded payment both say 240,
        // and the remaining 260 appears in the banner alone; recording 500 would overstate the
        // takings.
        QVERIFY(await(c.orders().submitPosOrderApi({QStringLiteral("bill_payment")}, QStringLiteral("Cash"), 500.0)).paid);
        QCOMPARE(f.bodiesTo("POST", "/api/v1/pos/orders/57/pay"),
                 QList<QByteArray>{QByteArray("{\"payment_method\":\"cash\",\"amount\":240.0}")});
        QCOMPARE(c.money().payments().at(0).amount, 240.0);
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("success: Payment of ₹240.00 settled for Order ORD-57 via Cash! Change: ₹260.00")});
    }

    // Nothing the previous user started reaches the next user's session: a late order, a refused
    // booking or ticket-line removal change nothing of it, and a load still running for the
    // previous user does not hold up the next user's load.
    void answersForASignedOutUserAreDropped()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        simpleCart(c);
        c.cart().setDraftOrderId(77);
        RestaurantKOT k = ticket(QStringLiteral("301"), QStringLiteral("KOT #12"), QStringLiteral("ORD-57"));
        // The line's id is 1 because the cancel route scripted below contains it. The removal
        // names the line by its position, 0, and the request names it by this id.
        k.items.first().id = 1;
        c.kitchen().kots().replace({k});
        RestaurantReservation booking;
        booking.id = QStringLiteral("r1");
        // The four delays of 400 ms keep the actions unfinished when the user signs out. Without
        // them the answers could arrive before the logout, and nothing late would be left to test.
        f.server->on("POST", "/api/v1/pos/orders").reply(200, placed(57, 57)).delay(400);
        f.server->on("POST", "/api/v1/reservations").reply(422, Json{{"status", false}, {"message", "Slot taken"}}).delay(400);
        f.server->on("POST", "/api/v1/kots/items/1/cancel").reply(200, Json{{"status", false}}).delay(400);
        f.server->on("GET", "/api/v1/payments").reply(200, Json{{"status", true}, {"data", Json::array()}}).delay(400);

        // A QCoro task begins to run when it is called, so all four actions are under way without
        // being awaited, as the two flags checked below confirm. The tasks are kept in variables
        // so that their ends can be awaited later.
        QCoro::Task<RestaurantOrderSubmission> placing = c.orders().submitPosOrderApi({QStringLiteral("bill")});
        QCoro::Task<bool> booked = c.floor().addReservation(booking);
        QCoro::Task<bool> removal = c.kitchen().removeKotItem(QStringLiteral("301"), 0);
        QCoro::Task<> payments = c.money().fetchPaymentsApi();
        QVERIFY(c.cart().isOrderProcessing());
        QVERIFY(c.money().isPaymentsLoading());
        await(c.session().logout());
        // The flags are down as soon as the logout returns, while the old answers are still to
        // come. Otherwise the next user would find the POS busy with work that is not theirs.
        QVERIFY(!c.cart().isOrderProcessing());
        QVERIFY(!c.money().isPaymentsLoading());

        // The next user.
        c.cart().cartItems().append(
            RestaurantCartItem(dish(QStringLiteral("12"), QStringLiteral("Butter Naan"), 40), 1));
        c.cart().setDraftOrderId(88);
        RestaurantReservation theirs;
        theirs.id = QStringLiteral("r2");
        // Each area the late answers could touch gets something of the next user's: a cart line,
        // draft 88, a booking and a ticket. Clearing the banners after this leaves out whatever
        // the logout itself showed.
        c.floor().reservations().replace({theirs});
        c.kitchen().kots().replace({ticket(QStringLiteral("401"), QStringLiteral("KOT #1"), QStringLiteral("ORD-1"))});
        f.banners->clear();
        // The next user's load starts while the previous one is still running. A guard that merely
        // asked whether a load was running would skip it; the count of 2 below shows that it was
        // sent.
        QCoro::Task<> nextLoad = c.money().fetchPaymentsApi();
        // The tasks are moved into await, as a task cannot be copied. All five are awaited before
        // the checks, so the late answers have had their chance to do damage. The booking reports
        // false because it was not made.
        await(std::move(placing));
        QVERIFY(!await(std::move(booked)));
        await(std::move(removal));
        await(std::move(payments));
        await(std::move(nextLoad));

        QCOMPARE(f.server->count("GET", "/api/v1/payments"), 2);
        // One line, draft 88, booking r2 and ticket 401 mean that the late order did not empty the
        // cart, the refused booking took nothing back, and the failed removal did not restore the
        // old tickets. The empty banner list shows that the old refusals stayed silent.
        QCOMPARE(c.cart().cartItems().size(), 1);
        QCOMPARE(c.cart().cartItems().at(0).menuItem.name, QStringLiteral("Butter Naan"));
        QCOMPARE(c.cart().draftOrderId(), std::optional<qint64>(88));
        QVERIFY(c.orders().closedOrderKeys().isEmpty());
        QCOMPARE(c.floor().reservations().size(), 1);
        QCOMPARE(c.floor().reservations().at(0).id, QStringLiteral("r2"));
        QCOMPARE(c.kitchen().kots().size(), 1);
        QCOMPARE(c.kitchen().kots().at(0).id, QStringLiteral("401"));
        QVERIFY(f.banners->lines().isEmpty());
        QVERIFY(!c.cart().isOrderProcessing());
        QVERIFY(!c.money().isPaymentsLoading());
    }

};

// The class uses Q_OBJECT inside a .cpp file, so the generated .moc file is included after it. The
// generated code needs the complete class, and without the include the class's meta-object would
// be missing at link time.
QUENMORA_TEST(TestOrderSubmission)
#include "tst_order_submission.moc"
