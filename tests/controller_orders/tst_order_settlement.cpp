// Payment settlement, the local bill, the local order state (closed keys, overrides laid over
// the server's lists) and the ongoing orders: their list, the POS view, loading one into the
// cart and the next order number.
#include "TestMain.h"
#include "OrdersFixture.h"

#include "FixedClock.h"

using namespace quenmora::test;
using quenmora::wire::Json;

namespace {

// Builds one entry of the ongoing-orders reply. The number of lines is the part that tests vary:
// id 57 with 2 items gives ORD-57 with "Dish 0" and "Dish 1", so two entries for the same id can
// be told apart by their line count. Entries share one default creation time, so a test that
// depends on time has to pass its own.
Json ongoingEntry(qint64 id, int items, const char *status = "kot", const char *created = "2026-03-02T12:00:00")
{
    Json lines = Json::array();
    for (int i = 0; i < items; ++i)
        lines.push_back(Json{{"item_name", "Dish " + std::to_string(i)}, {"quantity", 1}, {"price", 10.0}});
    return Json{{"id", id},
                {"formatted_order_number", "ORD-" + std::to_string(id)},
                {"status", status},
                {"date_time", created},
                {"items", lines}};
}

}  // namespace

class TestOrderSettlement : public QObject {
    Q_OBJECT

    // Order 57 (number ORD-57) at table T4, with its served ticket, another order's ticket and
    // tables.
    static void floorWithOrder57(RestaurantController &c)
    {
        // Tests rely on these positions: order 57 is row 0 and order 157 row 1. The second id ends
        // in the digits of the first, so a match on part of an id would touch both orders and show
        // up in the checks.
        c.orders().orders().replace(
            {order(QStringLiteral("57"), QStringLiteral("ORD-57"),
                 {.status = OrderStatus::served, .table = QStringLiteral("T4"), .total = 450}),
                order(QStringLiteral("157"), QStringLiteral("ORD-157"))});
        // The ticket points at its order by order number, not by id. It is marked served because
        // settling removes the order's served ticket, which the tests see as the ticket count
        // going from 2 to 1.
        RestaurantKOT servedTicket = ticket(QStringLiteral("301"), QStringLiteral("KOT #12"), QStringLiteral("ORD-57"));
        servedTicket.status = KotStatus::served;
        c.kitchen().kots().replace(
            {servedTicket, ticket(QStringLiteral("302"), QStringLiteral("KOT #13"), QStringLiteral("ORD-157"))});
        // A table points at its order by id, unlike the tickets. Table T4 is row 0 and carries the
        // order's own total of 450.
        c.floor().tables().replace(
            {table(QStringLiteral("4"), QStringLiteral("T4"), TableStatus::occupied, QStringLiteral("57"), 450),
                table(QStringLiteral("9"), QStringLiteral("T9"), TableStatus::occupied, QStringLiteral("157"), 80)});
        // The POS has the other table selected.
        c.cart().setSelectedTable(c.floor().tables().at(1));
    }

private Q_SLOTS:
    // QtTest calls this after each test and each data row, so nothing registered in the container
    // by one run is still there for the next.
    void cleanup() { quenmora::DependencyContainer::reset(); }

    // ---- Settlement ----

    void settledPaymentClosesTheOrderEverywhere()
    {
        // The fullest settlement test: one accepted payment has to reach the closed keys, tickets,
        // tables, order list, overrides and payments, while everything belonging to order 157
        // stays as it was.
        OrdersFixture f;
        // Holds the time still, so that the creation time of the payment can be compared for
        // equality further down.
        FixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(13, 30)));
        RestaurantController &c = *f.c;
        floorWithOrder57(c);
        f.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, Json{{"status", true}, {"message", "Paid"}});
        // The reload answers with an empty list, which would wipe the rows checked below. The 300
        // ms delay keeps that answer away until the checks are done; without it they would race
        // against the reload.
        f.server->on("GET", "/api/v1/orders").reply(200, Json{{"status", true}, {"orders", Json::array()}}).delay(300);

        QVERIFY(await(c.orders().payPosOrderApi(57, QStringLiteral("Cash"), 450)));
        // The body is compared byte for byte, so key order and the number format count: the method
        // goes out in lower case and the amount as 450.0.
        QCOMPARE(f.bodiesTo("POST", "/api/v1/pos/orders/57/pay"),
                 QList<QByteArray>{QByteArray("{\"payment_method\":\"cash\",\"amount\":450.0}")});
        // The banner keeps the method as the caller wrote it, "Cash", although the request, the
        // order and the payment entry hold "cash".
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("success: Payment of ₹450.00 settled for Order ORD-57 via Cash!")});
        // Both the id and the number are closed, because a later list may identify the order by
        // either one.
        QCOMPARE(c.orders().closedOrderKeys(), (QSet<QString> {QStringLiteral("57"), QStringLiteral("ORD-57")}));
        // Only the settled order's served ticket goes (ORD-157 is another order).
        QCOMPARE(c.kitchen().kots().size(), 1);
        QCOMPARE(c.kitchen().kots().at(0).orderNumber, QStringLiteral("ORD-157"));
        // The remaining ticket had no order status before, and must not have picked one up from
        // the settlement of the other order.
        QCOMPARE(c.kitchen().kots().at(0).orderStatus, std::nullopt);
        // The order's own table is freed, not the one the POS has selected.
        QCOMPARE(c.floor().tables().at(0).status, TableStatus::available);
        // Status, total and order link are reset together; a table that is available but still
        // linked to order 57 would fail here.
        QCOMPARE(c.floor().tables().at(0).activeOrderTotal, 0.0);
        QVERIFY(!c.floor().tables().at(0).activeOrderId);
        QCOMPARE(c.floor().tables().at(1).status, TableStatus::occupied);
        // The paid order stays in the list at its old position and is changed in place rather than
        // removed.
        const RestaurantOrder &paid = c.orders().orders().at(0);
        QVERIFY(paid.isPaid);
        QCOMPARE(paid.status, OrderStatus::completed);
        QCOMPARE(paid.paymentMethod, QStringLiteral("cash"));
        // The table code stays on the paid order even though the table itself has been freed.
        QCOMPARE(paid.tableCode, std::optional<QString>(QStringLiteral("T4")));
        QCOMPARE(c.orders().orders().at(1).status, OrderStatus::inKitchen);
        // The same copy is stored under the id and under the number, so that a server list read
        // later can be matched by either key.
        QCOMPARE(c.orders().orderOverrides()->value(QStringLiteral("57")), paid);
        QCOMPARE(c.orders().orderOverrides()->value(QStringLiteral("ORD-57")), paid);
        // This entry is local: the payments list has been asked for again by now, but the entry
        // does not wait for that answer.
        QCOMPARE(c.money().payments().size(), 1);
        const RestaurantPayment &p = c.money().payments().at(0);
        QCOMPARE(p.orderNumber, QStringLiteral("ORD-57"));
        QCOMPARE(p.orderId, std::optional<qint64>(57));
        QCOMPARE(p.amount, 450.0);
        QCOMPARE(p.paymentMethod, QStringLiteral("cash"));
        QCOMPARE(p.createdAt, clock.currentDateTime());
        // The order of requests matters: the payment goes first, and the three reloads start only
        // after it has been answered, so they can already reflect it.
        QCOMPARE(f.sent(), (QStringList{QStringLiteral("> POST /api/v1/pos/orders/57/pay"), QStringLiteral("> GET /api/v1/payments"),
                                        QStringLiteral("> GET /api/v1/pos/tables"), QStringLiteral("> GET /api/v1/orders")}));
        // The reloads were started, not awaited.
        QVERIFY(!f.events().contains(QStringLiteral("< GET /api/v1/orders")));
        // The processing flag has to be down again once the payment returns, on success here and
        // on refusals in the tests that follow.
        QVERIFY(!c.cart().isOrderProcessing());
    }

    // The payments list is the server's: after a payment it is read again, and the local entry
    // gives way to what the server recorded. A failed read keeps the list, without a banner.
    void paymentsAreReadAgainAfterAPayment_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("read") << 200;
        QTest::newRow("refused") << 403;
    }
    // Runs the same payment twice, once with the payments list readable and once with it refused,
    // and compares the list before and after the reload.
    void paymentsAreReadAgainAfterAPayment()
    {
        QFETCH(int, status);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        floorWithOrder57(c);
        f.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, Json{{"status", true}});
        // The server's ledger says 300 where the terminal took 450, and has an entry for ORD-12
        // that the terminal does not know. Both differences show that the local list was replaced
        // and not merged.
        const Json ledger = status == 200
            ? Json{{"success", true},
                   {"data", Json::array({Json{{"order_id", 57}, {"order_number", "ORD-57"}, {"amount", 300}, {"payment_method", "cash"}},
                                         Json{{"order_id", 12}, {"order_number", "ORD-12"}, {"amount", 80}, {"payment_method", "upi"}}})}}
            : Json{{"status", false}, {"message", "This action is unauthorized."}};
        f.server->on("GET", "/api/v1/payments").reply(status, ledger);

        QVERIFY(await(c.orders().payPosOrderApi(57, QStringLiteral("Cash"), 450)));
        // Checked before draining: at this point the list still holds the local entry of 450,
        // whichever way the reload will end.
        QCOMPARE(c.money().payments().at(0).amount, 450.0);
        // Lets the reloads started by the payment finish; the checks below are about the state
        // after their answers.
        f.drain();
        QCOMPARE(f.server->count("GET", "/api/v1/payments"), 1);
        QStringList listed;
        for (const RestaurantPayment &p : c.money().payments())
            listed.append(p.orderNumber + QLatin1Char(' ') + QString::number(p.amount));
        // QString::number prints 300.0 as "300". With a 200 the server's two entries are listed in
        // its order; with a 403 the local "ORD-57 450" is still there.
        QCOMPARE(listed, status == 200 ? (QStringList{"ORD-57 300", "ORD-12 80"}) : QStringList{"ORD-57 450"});
        // The one banner is that of the payment, so a refused reload stays silent in the second
        // row.
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("success: Payment of ₹450.00 settled for Order ORD-57 via Cash!")});
        // The loading flag must come down after a refused read too, not just after a good one.
        QVERIFY(!c.money().isPaymentsLoading());
    }

    // A payment made while the list is being read may be missing from that answer: another
    // read follows it.
    void aPaymentDuringAPaymentsLoadIsFollowedByAnotherLoad()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        floorWithOrder57(c);
        f.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, Json{{"status", true}});
        // The first read answers with an empty list after 300 ms, which leaves time to pay while
        // it is running. Applied as the last word, that answer would lose the payment.
        f.server->on("GET", "/api/v1/payments").reply(200, Json{{"success", true}, {"data", Json::array()}}).delay(300);
        // A QCoro task starts running when it is created, which is why the flag is already up on
        // the next line. The task is kept so that it can be awaited later.
        QCoro::Task<> running = c.money().fetchPaymentsApi();
        QVERIFY(c.money().isPaymentsLoading());
        QVERIFY(await(c.orders().payPosOrderApi(57, QStringLiteral("Cash"), 450)));
        // The payment does not start a second read next to the running one; the count stays at 1
        // until the first has ended.
        QCOMPARE(f.server->count("GET", "/api/v1/payments"), 1);
        // Scripts the answer for the follow-up read, which now contains the payment.
        f.server->on("GET", "/api/v1/payments")
            .reply(200, Json{{"success", true},
                             {"data", Json::array({Json{{"order_id", 57}, {"order_number", "ORD-57"}, {"amount", 450}}})}});
        await(std::move(running));
        // The follow-up read is started by the code and not by this test, so there is no task to
        // await; the check polls until the second request arrives.
        QTRY_COMPARE(f.server->count("GET", "/api/v1/payments"), 2);
        f.drain();
        // One entry and not two: the follow-up list takes the place of the local entry instead of
        // being added to it.
        QCOMPARE(c.money().payments().size(), 1);
        QCOMPARE(c.money().payments().at(0).orderId, std::optional<qint64>(57));
        QVERIFY(!c.money().isPaymentsLoading());
    }

    // Which replies settle. The order-status request marks the order paid only where the server
    // has no pay route (404, 405), for the whole balance; a refusal is told with its reason and
    // nothing else is sent; an answer that says the order is paid (is_paid or payment_status 1)
    // while refusing this payment is an order paid before, with nothing taken.
    void settlementReplies_data()
    {
        // Each row gives the pay route's status and raw body, the amount, the answer of the
        // order-status route and the expected result. An empty fallback also means that the
        // order-status route must not be called.
        QTest::addColumn<int>("payStatus");
        QTest::addColumn<QByteArray>("pay");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QByteArray>("fallback");  // empty: not asked
        QTest::addColumn<bool>("settled");
        QTest::addColumn<QString>("banner");
        const QString ok = QStringLiteral("success: Payment of ₹450.00 settled for Order ORD-57 via UPI!");
        const QString paidBefore = QStringLiteral("error: Order ORD-57 is paid already: nothing was taken.");
        // The plain case: a 200 whose status is the boolean true settles the order without the
        // second route.
        QTest::newRow("pay accepted") << 200 << QByteArray("{\"status\":true}") << 450.0 << QByteArray() << true << ok;
        QTest::newRow("no pay route, marked paid") << 404 << QByteArray("{\"status\":false,\"message\":\"Not Found\"}") << 450.0
                                                   << QByteArray("{\"status\":true}") << true << ok;
        // When marking is refused as well, the banner repeats the pay route's message, "Method Not
        // Allowed", and not the "Not allowed" of the second reply.
        QTest::newRow("no pay route (405), marking refused")
            << 405 << QByteArray("{\"status\":false,\"message\":\"Method Not Allowed\"}") << 450.0
            << QByteArray("{\"status\":false,\"message\":\"Not allowed\"}") << false << QStringLiteral("error: Method Not Allowed");
        // 200 of 450 is offered. Marking the order paid would close it with 250 still open, so the
        // missing pay route is reported and nothing else is sent.
        QTest::newRow("no pay route, part of the bill: never marked paid")
            << 404 << QByteArray("{\"status\":false,\"message\":\"Not Found\"}") << 200.0 << QByteArray() << false
            << QStringLiteral("error: Not Found");
        // A 422 means that the route exists and said no, so this is not a case for the
        // order-status route.
        QTest::newRow("refused with a reason") << 422 << QByteArray("{\"status\":false,\"message\":\"Amount exceeds what is due\"}")
                                               << 450.0 << QByteArray() << false
                                               << QStringLiteral("error: Amount exceeds what is due");
        // HTTP 200 alone does not settle; a body with status false is a refusal, with its message
        // in the banner.
        QTest::newRow("refused in a 200") << 200 << QByteArray("{\"status\":false,\"message\":\"Gateway down\"}") << 450.0
                                          << QByteArray() << false << QStringLiteral("error: Gateway down");
        // The refusal carries no message, but is_paid 1 explains it: the order was paid earlier.
        // It does not count as settled by this call, so no payment is entered.
        QTest::newRow("refused, is_paid 1: paid before") << 200 << QByteArray("{\"status\":false,\"is_paid\":1}") << 450.0
                                                         << QByteArray() << false << paidBefore;
        QTest::newRow("refused, payment_status 1: paid before")
            << 200 << QByteArray("{\"status\":false,\"payment_status\":1}") << 450.0 << QByteArray() << false << paidBefore;
        // The text "1" is not taken for the number 1. With no message in the reply, the general
        // failure banner is shown.
        QTest::newRow("payment_status text 1") << 200 << QByteArray("{\"status\":false,\"payment_status\":\"1\"}") << 450.0
                                               << QByteArray() << false << QStringLiteral("error: Failed to settle payment");
        // The text "true" is not taken for the boolean either, so this reply does not settle
        // although it looks like success.
        QTest::newRow("status text true") << 200 << QByteArray("{\"status\":\"true\"}") << 450.0 << QByteArray() << false
                                          << QStringLiteral("error: Failed to settle payment");
    }
    // The row's flag decides every local check at the end: with settled true the ticket, table,
    // order and payment all change, with false none of them does.
    void settlementReplies()
    {
        QFETCH(int, payStatus);
        QFETCH(QByteArray, pay);
        QFETCH(double, amount);
        QFETCH(QByteArray, fallback);
        QFETCH(bool, settled);
        QFETCH(QString, banner);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        floorWithOrder57(c);
        // The body is sent as raw text, so that the rows with "1" and "true" as strings reach the
        // client with those types.
        f.server->on("POST", "/api/v1/pos/orders/57/pay").replyText(payStatus, pay, "application/json");
        // A row that expects no fallback still gets this route, answering 500, and the request
        // count below proves that it was not used.
        f.server->on("POST", "/api/v1/orders/57/status").replyText(fallback.isEmpty() ? 500 : 200,
                                                                   fallback.isEmpty() ? QByteArray("{}") : fallback,
                                                                   "application/json");
        QCOMPARE(await(c.orders().payPosOrderApi(57, QStringLiteral("UPI"), amount)), settled);
        QCOMPARE(f.banners->lines(), QStringList{banner});
        if (fallback.isEmpty()) {
            QCOMPARE(f.server->count("POST", "/api/v1/orders/57/status"), 0);
        } else {
            // The marking request names no amount, which is why it is limited to payments of the
            // whole balance. The method is in lower case here as well.
            QCOMPARE(f.bodiesTo("POST", "/api/v1/orders/57/status"),
                     QList<QByteArray>{QByteArray(
                         "{\"order_status\":\"paid\",\"status\":\"paid\",\"is_paid\":1,\"payment_method\":\"upi\"}")});
        }
        // Nothing local changes unless settled.
        QCOMPARE(c.orders().closedOrderKeys().isEmpty(), !settled);
        // Two tickets at the start: a settlement removes the served one of ORD-57, a refusal
        // leaves both.
        QCOMPARE(c.kitchen().kots().size(), settled ? 1 : 2);
        QCOMPARE(c.floor().tables().at(0).status, settled ? TableStatus::available : TableStatus::occupied);
        QCOMPARE(c.orders().orders().at(0).isPaid, settled);
        QCOMPARE(c.money().payments().size(), settled ? 1 : 0);
        QVERIFY(!c.cart().isOrderProcessing());
    }

    // A payment whose answer never came is told as unknown, never followed by "mark paid", and
    // the order is read back before anything more is sent for it: when the read back fails too,
    // the next payment reads it back first and sends nothing, so that the cashier confirms
    // again with what the server holds.
    void lostPaymentAnswerIsReadBackFirst()
    {
        // Two scenarios in one test. In the first the lost payment turns out to have been
        // recorded; in the second the server holds a different payment.
        OrdersFixture f;
        RestaurantController &c = *f.c;
        floorWithOrder57(c);
        // The connection closes without an answer, so the client cannot know whether the server
        // took the payment.
        f.server->on("POST", "/api/v1/pos/orders/57/pay").dropConnection();
        f.server->on("GET", "/api/v1/orders/57").dropConnection();
        // settlePosOrderApi returns the whole settlement, where payPosOrderApi gives a plain bool.
        // The outcome is needed here to tell unknown and notSent from a refusal.
        const RestaurantSettlement lost = await(c.orders().settlePosOrderApi(57, QStringLiteral("Cash"), 450));
        QCOMPARE(lost.outcome, RestaurantSettlement::Outcome::unknown);
        // There is no order in the result because the read back failed too.
        QVERIFY(!lost.order);
        QCOMPARE(f.banners->lines(),
                 QStringList{QStringLiteral("error: No confirmation from the server for the payment of ₹450.00 for Order "
                                            "ORD-57 (Connection error: The server closed the connection without answering), "
                                            "and the order could not be read back: it may have been recorded. Nothing more "
                                            "is sent for it until it is read back.")});
        // Marking the order paid would be a second statement about money whose fate is unknown, so
        // the order-status route stays unused.
        QCOMPARE(f.server->count("POST", "/api/v1/orders/57/status"), 0);
        // This mark outlives the call. It makes the next payment for order 57 begin with a read
        // back instead of a new charge.
        QVERIFY(c.orders().awaitsReadBack(57));
        // Nothing local changes.
        QVERIFY(c.orders().closedOrderKeys().isEmpty());
        // The order stays open and no payment is entered, because neither can be claimed without
        // the server's word.
        QVERIFY(!c.orders().orders().at(0).isPaid);
        QVERIFY(c.money().payments().isEmpty());

        // The server answers again: the order is read back first, and holds the payment this
        // terminal sent: it is settled as recorded, and nothing is sent again.
        f.banners->clear();
        // The server now shows 450.0 received on a total of 450.0, the amount that was sent before
        // the answer was lost.
        f.server->on("GET", "/api/v1/orders/57")
            .reply(200, Json{{"status", true},
                             {"order", {{"id", 57}, {"formatted_order_number", "ORD-57"}, {"total", 450.0},
                                        {"amount_paid", 450.0}, {"payment_status", "paid"}}}});
        // The same call with the same arguments as before. This time it reads the order first, and
        // finding the payment there is enough to settle.
        const RestaurantSettlement next = await(c.orders().settlePosOrderApi(57, QStringLiteral("Cash"), 450));
        QCOMPARE(next.outcome, RestaurantSettlement::Outcome::settled);
        // The recorded amount is that of the earlier payment; nothing was added by this call.
        QCOMPARE(next.recorded, 450.0);
        // Still the one request from the first attempt. A count of 2 would mean that the customer
        // was charged twice.
        QCOMPARE(f.server->count("POST", "/api/v1/pos/orders/57/pay"), 1);
        QCOMPARE(f.banners->lines(),
                 QStringList{QStringLiteral("success: ₹450.00 was recorded for Order ORD-57 before its answer was lost: "
                                            "nothing more was taken. Payment of ₹450.00 settled for Order ORD-57 via Cash!")});
        // The successful read back clears the mark, so the order is no longer held up.
        QVERIFY(!c.orders().awaitsReadBack(57));
        QVERIFY(c.orders().closedOrderKeys().contains(QStringLiteral("57")));
        // One entry, although two calls were made for the same money.
        QCOMPARE(c.money().payments().size(), 1);

        // Another terminal's payment read back is not this one's: the cashier sees what the
        // server holds and confirms again.
        OrdersFixture g;
        // A second fixture is used because order 57 is closed in the first one.
        floorWithOrder57(*g.c);
        g.server->on("POST", "/api/v1/pos/orders/57/pay").dropConnection();
        // Two replies in sequence for the same route: the read back right after the lost payment
        // fails, and the one at the start of the next payment succeeds.
        g.server->on("GET", "/api/v1/orders/57")
            .dropConnection()
            .reply(200, Json{{"status", true},
                             {"order", {{"id", 57}, {"formatted_order_number", "ORD-57"}, {"total", 450.0},
                                        {"amount_paid", 200.0}, {"payment_status", "partial"}}}});
        // The result is not checked here; the call serves to leave the order waiting for its read
        // back.
        await(g.c->orders().settlePosOrderApi(57, QStringLiteral("Cash"), 450));
        g.banners->clear();
        const RestaurantSettlement other = await(g.c->orders().settlePosOrderApi(57, QStringLiteral("Cash"), 450));
        // Reading back 200 where 450 was sent does not confirm this terminal's payment, so the
        // call stops before sending. The pay count of 1 below is the first attempt.
        QCOMPARE(other.outcome, RestaurantSettlement::Outcome::notSent);
        QCOMPARE(g.server->count("POST", "/api/v1/pos/orders/57/pay"), 1);
        // The numbers come from the order read back: 450 less 200 received leaves 250 due. It is
        // an info and not an error, since the cashier is asked to confirm again.
        QCOMPARE(g.banners->lines(),
                 QStringList{QStringLiteral("info: Order ORD-57 as the server holds it now: ₹200.00 of ₹450.00 received, "
                                            "₹250.00 due. Nothing was sent: confirm the payment again.")});
    }

    // A part payment, or an amount that pays nothing, settles nothing; more than the bill is
    // recorded as the bill.
    void paymentAmounts_data()
    {
        // The recorded column matters for settled rows; for the others it is 0.0 and is not read.
        QTest::addColumn<double>("amount");
        QTest::addColumn<QByteArray>("pay");  // empty: nothing is sent
        QTest::addColumn<bool>("settled");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<double>("recorded");
        const QString refused = QStringLiteral("error: Enter a payment amount above ₹0.00 for Order ORD-57");
        // The reply's total of 126 takes precedence over the 450 in the local list: 126 less 63
        // leaves the 63 in the banner.
        QTest::newRow("part payment") << 63.0
                                      << QByteArray(R"({"status":true,"message":"Part payment of ₹63.00 received; ₹63.00 is still due.",)"
                                                    R"("is_paid":0,"payment_status":0,"order":{"id":57,"total":126.0,"payment_status":"partial"}})")
                                      << false << QStringLiteral("info: Part payment of ₹63.00 recorded for Order ORD-57: ₹63.00 is still due.") << 0.0;
        // Without an order in the reply the listed total counts: 450 less 63 leaves 387. The text
        // "partial" is enough to keep the order open although status is true.
        QTest::newRow("payment status other than paid")
            << 63.0 << QByteArray(R"({"status":true,"payment_status":"partial"})") << false
            << QStringLiteral("info: Part payment of ₹63.00 recorded for Order ORD-57: ₹387.00 is still due.") << 0.0;
        // Zero and negative amounts are turned away before any request, so these rows have no
        // reply to script.
        QTest::newRow("zero") << 0.0 << QByteArray() << false << refused << 0.0;
        QTest::newRow("negative") << -10.0 << QByteArray() << false << refused << 0.0;
        // 200 is below the listed 450, so the local list gives no reason to cut it. The server's
        // total of 126 does: 126 is recorded and 200 less 126 gives 74 in change.
        QTest::newRow("over-tender") << 200.0
                                     << QByteArray(R"({"status":true,"is_paid":1,"payment_status":1,"order":{"id":57,"total":126.0}})")
                                     << true
                                     << QStringLiteral("success: Payment of ₹126.00 settled for Order ORD-57 via Cash! Change: ₹74.00")
                                     << 126.0;
    }
    // Compares the result with all the local state that a settlement touches, so a part payment
    // that closed the order halfway would be noticed.
    void paymentAmounts()
    {
        QFETCH(double, amount);
        QFETCH(QByteArray, pay);
        QFETCH(bool, settled);
        QFETCH(QString, banner);
        QFETCH(double, recorded);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        floorWithOrder57(c);
        if (!pay.isEmpty())
            f.server->on("POST", "/api/v1/pos/orders/57/pay").replyText(200, pay, "application/json");
        QCOMPARE(await(c.orders().payPosOrderApi(57, QStringLiteral("Cash"), amount)), settled);
        QCOMPARE(f.banners->lines(), QStringList{banner});
        // Counts requests as well as banners: a refused amount must not reach the server, and the
        // other rows send one payment each.
        QCOMPARE(f.server->count("POST", "/api/v1/pos/orders/57/pay"), pay.isEmpty() ? 0 : 1);
        QCOMPARE(f.server->count("POST", "/api/v1/orders/57/status"), 0);
        QCOMPARE(c.orders().closedOrderKeys().isEmpty(), !settled);
        QCOMPARE(c.orders().orders().at(0).isPaid, settled);
        QCOMPARE(c.kitchen().kots().size(), settled ? 1 : 2);
        QCOMPARE(c.floor().tables().at(0).status, settled ? TableStatus::available : TableStatus::occupied);
        // A part payment must not leave a local copy behind, since that copy would show the order
        // as paid over the server's later lists.
        QCOMPARE(c.orders().orderOverrides()->isEmpty(), !settled);
        QCOMPARE(c.money().payments().size(), settled ? 1 : 0);
        // The guard is needed because an unsettled row has no payment entry to read.
        if (settled)
            QCOMPARE(c.money().payments().at(0).amount, recorded);
        QVERIFY(!c.cart().isOrderProcessing());
    }

    // More than is due of a listed order: what is due is sent and recorded, the change is only
    // shown. A part-paid order is due its balance.
    void overTenderRecordsWhatIsDue_data()
    {
        QTest::addColumn<double>("paidBefore");
        QTest::addColumn<double>("tendered");
        QTest::addColumn<double>("recorded");
        QTest::addColumn<QString>("banner");
        // 500 offered for 450 due: 450 is recorded and the banner names 50 as change.
        QTest::newRow("whole bill") << 0.0 << 500.0 << 450.0
                                    << QStringLiteral("success: Payment of ₹450.00 settled for Order ORD-57 via Cash! Change: ₹50.00");
        // With 300 already paid, 450 less 300 leaves 150 due; 200 offered then gives 50 in change.
        // Measuring against the full 450 would have recorded all 200.
        QTest::newRow("balance of a part-paid bill")
            << 300.0 << 200.0 << 150.0
            << QStringLiteral("success: Payment of ₹150.00 settled for Order ORD-57 via Cash! Change: ₹50.00");
        // With the exact amount the banner has no change part at all, rather than one of zero.
        QTest::newRow("exact") << 0.0 << 450.0 << 450.0
                               << QStringLiteral("success: Payment of ₹450.00 settled for Order ORD-57 via Cash!");
    }
    // Here the listed order decides what is due, in contrast to the over-tender row above, where
    // the total came with the reply.
    void overTenderRecordsWhatIsDue()
    {
        QFETCH(double, paidBefore);
        QFETCH(double, tendered);
        QFETCH(double, recorded);
        QFETCH(QString, banner);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        floorWithOrder57(c);
        // The row is copied, given its earlier payment and written back at the same position, so
        // the order is part-paid before the payment starts.
        RestaurantOrder listed = c.orders().orders().at(0);
        listed.amountPaid = paidBefore;
        c.orders().orders().update(0, listed);
        // The reply names no total, so the amount due has to come from the listed order.
        f.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, Json{{"status", true}, {"is_paid", 1}});
        const RestaurantSettlement settlement = await(c.orders().settlePosOrderApi(57, QStringLiteral("Cash"), tendered));
        QVERIFY(settlement.settled());
        QCOMPARE(settlement.recorded, recorded);
        // The limit applies before sending: for 500 offered, the request itself says 450, so the
        // server never sees the change.
        QCOMPARE(f.server->requestsTo("POST", "/api/v1/pos/orders/57/pay").at(0).json().value("amount", 0.0), recorded);
        QCOMPARE(f.banners->lines(), QStringList{banner});
        QCOMPARE(c.money().payments().size(), 1);
        QCOMPARE(c.money().payments().at(0).amount, recorded);
    }

    // "Due" puts the bill on the customer's account: an answer that shows the order due settles
    // it; a part payment does not, whatever the method.
    void billOnAccount_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QByteArray>("pay");
        QTest::addColumn<bool>("settled");
        // At the top level this reply looks unpaid, with is_paid 0 and payment_status 0. The "due"
        // inside the order is what shows that the bill is on the account.
        const QByteArray due = R"({"status":true,"message":"₹126.00 of order ORD-57 is marked as due.","is_paid":0,)"
                               R"("payment_status":0,"order":{"id":57,"total":126.0,"payment_status":"due"}})";
        const QByteArray partial = R"({"status":true,"is_paid":0,"payment_status":0,)"
                                   R"("order":{"id":57,"total":126.0,"payment_status":"partial"}})";
        // The rows differ in method and reply. Settling needs the method "Due", an accepted reply,
        // and an order that is not shown as part paid.
        QTest::newRow("due, order due") << "Due" << due << true;
        // With the method "Due", an accepted reply that says nothing about the order's state still
        // settles.
        QTest::newRow("due, no order state") << "Due" << QByteArray(R"({"status":true,"is_paid":0})") << true;
        QTest::newRow("due, part paid") << "Due" << partial << false;
        // The refusal wins over the state: status false does not settle even with "due" beside it.
        QTest::newRow("due, refused") << "Due" << QByteArray(R"({"status":false,"payment_status":"due"})") << false;
        // The same reply as in the first row, but cash was to be taken and the order is not paid,
        // so it stays open.
        QTest::newRow("cash, order due") << "Cash" << due << false;
    }
    void billOnAccount()
    {
        QFETCH(QString, method);
        QFETCH(QByteArray, pay);
        QFETCH(bool, settled);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        floorWithOrder57(c);
        f.server->on("POST", "/api/v1/pos/orders/57/pay").replyText(200, pay, "application/json");
        // The order-status route refuses, so a row cannot come out as settled by way of it.
        f.server->on("POST", "/api/v1/orders/57/status").reply(422, Json{{"status", false}});
        QCOMPARE(await(c.orders().payPosOrderApi(57, method, 126)), settled);
        QCOMPARE(c.orders().closedOrderKeys().isEmpty(), !settled);
        // A bill put on the account gets a payment entry like any other settlement.
        QCOMPARE(c.money().payments().size(), settled ? 1 : 0);
    }

    // An order's id is never another order's number: order 57 (number #12) and order 140 (number
    // #57) are two open orders, and paying one leaves the other open.
    void anIdIsNeverAnotherOrdersNumber()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        // Gives the ids of the ongoing view as one text, so that both membership and order are
        // checked in a single comparison.
        const auto open = [&c] {
            QStringList ids;
            for (const RestaurantOrder &o : c.orders().ongoingOrders())
                ids.append(o.id);
            return ids.join(QLatin1Char(','));
        };
        // The number of the second order has the digits of the first one's id. If closing "57"
        // were compared with numbers, order 140 would vanish as well.
        c.orders().orders().replace(
            {order(QStringLiteral("57"), QStringLiteral("#12")), order(QStringLiteral("140"), QStringLiteral("#57"))});
        QCOMPARE(open(), QStringLiteral("57,140"));
        f.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, Json{{"status", true}});
        // The reload still shows both orders as "kot", so it is the closed keys that have to keep
        // order 57 out of the view.
        f.server->on("GET", "/api/v1/orders")
            .reply(200, Json{{"status", true},
                             {"orders", Json::array({Json{{"id", 57}, {"order_number", 12}, {"status", "kot"}},
                                                     Json{{"id", 140}, {"order_number", 57}, {"status", "kot"}}})}});
        QVERIFY(await(c.orders().payPosOrderApi(57, QStringLiteral("Cash"), 100)));
        f.drain();
        // Both orders are still in the full list after the reload; it is the ongoing view that
        // leaves out the paid one.
        QCOMPARE(c.orders().orders().size(), 2);
        QCOMPARE(open(), QStringLiteral("140"));
    }

    // A settled order that is not in the order list still shows paid in the lists that follow.
    void settledOrderOutsideTheListGetsAnOverrideFromTheReply()
    {
        // The order list is empty here, so the reply to the payment is the sole source for the
        // number and the rest of the copy.
        OrdersFixture f;
        RestaurantController &c = *f.c;
        f.server->on("POST", "/api/v1/pos/orders/58/pay")
            .reply(200, Json{{"status", true},
                             {"order", {{"id", 58}, {"formatted_order_number", "ORD-58"}, {"status", "kot"}, {"total", 90.0}}}});
        QVERIFY(await(c.orders().payPosOrderApi(58, QStringLiteral("Due"), 90)));
        // The number ORD-58 was not known before the call; it is closed because the reply names
        // it.
        QCOMPARE(c.orders().closedOrderKeys(), (QSet<QString> {QStringLiteral("58"), QStringLiteral("ORD-58")}));
        QVERIFY(c.orders().orders().isEmpty());
        // The copy lives in the overrides alone. The order is not added to the list, but a later
        // list that contains it will show this state.
        const RestaurantOrder copy = c.orders().orderOverrides()->value(QStringLiteral("58"));
        QCOMPARE(copy.orderNumber, QStringLiteral("ORD-58"));
        // Put on the customer's account: billed, not paid.
        QVERIFY(!copy.isPaid);
        QCOMPARE(copy.paymentMethod, QStringLiteral("due"));
        // The payment entry too takes its number from the reply.
        QCOMPARE(c.money().payments().at(0).orderNumber, QStringLiteral("ORD-58"));
    }

    // The rows cover the three order types with three methods. A label other than the table code
    // and a transaction id are expected from the takeaway and delivery rows.
    void localBillOfTheCart_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("transaction");
        QTest::newRow("dine-in cash") << int(OrderType::dineIn) << QString("Cash") << QString("T4") << false;
        QTest::newRow("takeaway upi") << int(OrderType::takeaway) << QString("UPI") << QString("Takeaway") << true;
        QTest::newRow("delivery due") << int(OrderType::delivery) << QString("Due") << QString("Delivery") << true;
    }
    // completePayment bills the cart locally, without the server. The test covers the order,
    // payment and table it leaves, then a second call on the emptied cart.
    void localBillOfTheCart()
    {
        QFETCH(int, type);
        QFETCH(QString, method);
        QFETCH(QString, label);
        QFETCH(bool, transaction);
        OrdersFixture f;
        // Number and ids are cut from this time in milliseconds: the last six digits give
        // ORD-800123, the last eight TXN43800123, and the whole value ord_1772443800123.
        FixedClock clock(QDateTime::fromMSecsSinceEpoch(1772443800123));
        RestaurantController &c = *f.c;
        c.cart().assignOrderType(OrderType(type));
        // The table is occupied in every row, so that the checks can tell a freed table from one
        // left alone.
        c.floor().tables().replace(
            {table(QStringLiteral("4"), QStringLiteral("T4"), TableStatus::occupied, std::nullopt, 250)});
        c.cart().setSelectedTable(c.floor().tables().at(0));
        c.cart().setCustomerName(QString());
        // One dish at 250 makes a bill of 250.00, so the amounts below need no further sums.
        c.cart().cartItems().append(
            RestaurantCartItem(dish(QStringLiteral("11"), QStringLiteral("Paneer Tikka"), 250), 1));

        // Nothing is awaited: order, payment and banner are in place when the call returns.
        c.orders().completePayment(method);
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("success: Paid ₹250.00 via ") + method
                                                 + QStringLiteral(" for ORD-800123!")});
        // No request goes out, neither for the payment nor for a reload.
        QVERIFY(f.sent().isEmpty());
        QVERIFY(c.orders().closedOrderKeys().contains(QStringLiteral("ORD-800123")));
        const RestaurantPayment &p = c.money().payments().at(0);
        QCOMPARE(p.amount, 250.0);
        // The payment entry has the method in lower case, while the order created here keeps it as
        // given, "UPI" for instance. An order settled through the server holds the lower-case
        // form.
        QCOMPARE(p.paymentMethod, method.toLower());
        // Cash has no transaction id; UPI and Due both get one.
        QCOMPARE(p.transactionId, transaction ? std::optional<QString>(QStringLiteral("TXN43800123")) : std::nullopt);
        const RestaurantOrder &o = c.orders().orders().at(0);
        QCOMPARE(o.id, QStringLiteral("ord_1772443800123"));
        QCOMPARE(o.tableCode, std::optional<QString>(label));
        QCOMPARE(o.customerName, QStringLiteral("Walk-in Guest"));
        QCOMPARE(o.paymentMethod, method);
        QVERIFY(o.isPaid);
        QCOMPARE(o.status, OrderStatus::completed);
        // The selected table is freed for a dine-in order. For takeaway and delivery it stays
        // occupied even though it was selected in the POS.
        QCOMPARE(c.floor().tables().at(0).status,
            type == int(OrderType::dineIn) ? TableStatus::available : TableStatus::occupied);
        QVERIFY(c.cart().cartItems().isEmpty());

        f.banners->clear();
        // The first bill emptied the cart, so the second call stops with an error and the payment
        // count stays at 1.
        c.orders().completePayment(method);
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("error: No items in cart to bill.")});
        QCOMPARE(c.money().payments().size(), 1);
    }

    // ---- Local copies over the server's lists ----

    // A local copy stays over the server's record until the server shows its state or a later one.
    void overrideHoldsUntilTheServerCatchesUp_data()
    {
        // The enum values travel as int columns and are cast back in the test. The last column
        // tells whether the server's record replaces the local copy.
        QTest::addColumn<int>("local");
        QTest::addColumn<bool>("localPaid");
        QTest::addColumn<int>("server");
        QTest::addColumn<bool>("serverPaid");
        QTest::addColumn<bool>("dropped");
        // The server is behind, so the copy stays and the order does not go back to cooking on
        // screen.
        QTest::newRow("paid copy, server still cooking") << int(OrderStatus::completed) << true << int(OrderStatus::inKitchen) << false << false;
        // Status alone does not decide: both sides say completed, but the server lacks the
        // payment, so the copy holds.
        QTest::newRow("paid copy, server completed unpaid") << int(OrderStatus::completed) << true << int(OrderStatus::completed) << false << false;
        QTest::newRow("paid copy, server paid") << int(OrderStatus::completed) << true << int(OrderStatus::completed) << true << true;
        // A cancellation overtakes even a paid copy, and the server's record is shown.
        QTest::newRow("paid copy, server cancelled") << int(OrderStatus::completed) << true << int(OrderStatus::cancelled) << false << true;
        // Served comes after ready, so the server has not caught up yet.
        QTest::newRow("served copy, server ready") << int(OrderStatus::served) << false << int(OrderStatus::ready) << false << false;
        QTest::newRow("served copy, server served") << int(OrderStatus::served) << false << int(OrderStatus::served) << false << true;
        QTest::newRow("kitchen copy, server cooking") << int(OrderStatus::inKitchen) << false << int(OrderStatus::inKitchen) << false << true;
    }
    // applyOrderOverrides returns the list to show and also erases copies that the server has
    // caught up with, so both the result and the overrides are checked.
    void overrideHoldsUntilTheServerCatchesUp()
    {
        QFETCH(int, local);
        QFETCH(bool, localPaid);
        QFETCH(int, server);
        QFETCH(bool, serverPaid);
        QFETCH(bool, dropped);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        RestaurantOrder copy = order(QStringLiteral("57"), QStringLiteral("ORD-57"), {.status = OrderStatus(local)});
        copy.isPaid = localPaid;
        // An odd total that the server's record does not carry, so the copy cannot be mistaken for
        // that record.
        copy.total = 999;
        // The copy is stored under both keys, as a settlement does it.
        c.orders().orderOverrides()->insert(QStringLiteral("57"), copy);
        c.orders().orderOverrides()->insert(QStringLiteral("ORD-57"), copy);
        RestaurantOrder fromServer = order(QStringLiteral("57"), QStringLiteral("ORD-57"),
                                           {.status = OrderStatus(server)});
        fromServer.isPaid = serverPaid;
        const RestaurantOrder other = order(QStringLiteral("58"), QStringLiteral("ORD-58"));

        const QList<RestaurantOrder> shown = c.orders().applyOrderOverrides({fromServer, other});
        QCOMPARE(shown.at(0), dropped ? fromServer : copy);
        // An order without a copy passes through unchanged, whichever way the first one goes.
        QCOMPARE(shown.at(1), other);
        // Both keys have to go together; a copy left under the number would come back with the
        // next list.
        QCOMPARE(c.orders().orderOverrides()->isEmpty(), dropped);
        // Once dropped, a later change of the server shows.
        if (dropped) {
            // Served and unpaid is an earlier state than the copy had. It shows all the same,
            // which proves that the copy is really gone.
            RestaurantOrder later = fromServer;
            later.status = OrderStatus::served;
            later.isPaid = false;
            QCOMPARE(c.orders().applyOrderOverrides({later}).at(0), later);
        }
    }

    // A copy is found under the order's id, else under its number, by exact keys: an id is never
    // matched against a number.
    void overrideMatchesIdToIdAndNumberToNumber()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        RestaurantOrder copy = order(QStringLiteral("57"), QStringLiteral("ORD-3"), {.status = OrderStatus::completed});
        copy.isPaid = true;
        c.orders().orderOverrides()->insert(QStringLiteral("57"), copy);
        c.orders().orderOverrides()->insert(QStringLiteral("ORD-3"), copy);
        // Its number has the digits of the copy's id, yet it has to pass unchanged.
        const RestaurantOrder numberedLikeTheId = order(QStringLiteral("200"), QStringLiteral("#57"));
        // No copy is stored under this id, so the lookup goes on to the number ORD-3 and finds
        // one. The copy then takes the place of the whole row.
        const RestaurantOrder sameNumber = order(QStringLiteral("ord_local"), QStringLiteral("ORD-3"));
        // The number differs from the stored key in case and separator, and keys are compared as
        // they stand, so this order keeps its own data.
        const RestaurantOrder spelledOtherwise = order(QStringLiteral("ord_other"), QStringLiteral("ord 3"));
        const QList<RestaurantOrder> shown = c.orders().applyOrderOverrides({numberedLikeTheId, sameNumber, spelledOtherwise});
        QCOMPARE(shown.at(0), numberedLikeTheId);
        QCOMPARE(shown.at(1), copy);
        QCOMPARE(shown.at(2), spelledOtherwise);
    }

    // The dashboard's list of today's orders gets the local copies too; once the server shows
    // the payment the copy goes, and a later change of the server shows.
    void paidOrderStaysPaidWhenTheDashboardAnswersLate()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        c.orders().orders().replace({order(QStringLiteral("57"), QStringLiteral("ORD-57"))});
        f.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, Json{{"status", true}});
        QVERIFY(await(c.orders().payPosOrderApi(57, QStringLiteral("Cash"), 100)));
        // Lets the payment's own reloads end first, so that from here on the dashboard replies
        // alone change the list.
        f.drain();

        // Scripts one dashboard reply with the given state of order 57 plus order 60, loads it and
        // checks that both are listed. A failed check inside returns from the lambda only, so the
        // test body goes on to the next statement.
        const auto dashboardWith = [&](const Json &entry) {
            Json other{{"id", 60}, {"formatted_order_number", "ORD-60"}, {"status", "kot"}, {"total", 50.0}};
            f.server->on("GET", "/api/v1/dashboard")
                .reply(200, Json{{"status", true}, {"today_orders_list", Json::array({entry, other})}});
            await(c.session().fetchDashboardData(false));
            QCOMPARE(c.orders().orders().size(), 2);
            QCOMPARE(c.orders().orders().at(1).id, QStringLiteral("60"));
        };
        // An answer that still has the order cooking.
        dashboardWith(Json{{"id", 57}, {"formatted_order_number", "ORD-57"}, {"status", "kot"}, {"total", 100.0}});
        // The reply said "kot" and unpaid; what is listed is the local copy, including its method,
        // which the reply does not name.
        QVERIFY(c.orders().orders().at(0).isPaid);
        QCOMPARE(c.orders().orders().at(0).status, OrderStatus::completed);
        QCOMPARE(c.orders().orders().at(0).paymentMethod, QStringLiteral("cash"));
        // The server shows it paid: the local copy goes.
        dashboardWith(Json{{"id", 57}, {"formatted_order_number", "ORD-57"}, {"status", "completed"}, {"is_paid", 1}});
        QVERIFY(c.orders().orders().at(0).isPaid);
        // The server's paid record matches the copy, so the copy has done its work and is erased.
        QVERIFY(c.orders().orderOverrides()->isEmpty());
        // A later change of the server is not masked.
        dashboardWith(Json{{"id", 57}, {"formatted_order_number", "ORD-57"}, {"status", "served"}});
        // With the copy gone the unpaid "served" is shown as the server sent it.
        QVERIFY(!c.orders().orders().at(0).isPaid);
        QCOMPARE(c.orders().orders().at(0).status, OrderStatus::served);
    }

    // A list asked for before the payment and answered after the server's newer list (which took
    // the local copy's place) never brings the unpaid order back.
    void staleListAfterANewerOneIsDropped_data()
    {
        // The late answer can come from either of two routes that fill the order list, so each
        // gets a row.
        QTest::addColumn<bool>("staleFromDashboard");
        QTest::newRow("dashboard") << true;
        QTest::newRow("order list") << false;
    }
    // The paid list removes the local copy when it arrives, so the copy cannot protect the order
    // from the older answer that follows. That answer has to be dropped because it was requested
    // earlier.
    void staleListAfterANewerOneIsDropped()
    {
        QFETCH(bool, staleFromDashboard);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        c.orders().orders().replace({order(QStringLiteral("57"), QStringLiteral("ORD-57"))});
        // The two states of order 57: cooking is the one from before the payment, paid the one
        // from after it.
        const Json cooking{{"id", 57}, {"formatted_order_number", "ORD-57"}, {"status", "kot"}, {"total", 100.0}};
        const Json paid{{"id", 57}, {"formatted_order_number", "ORD-57"}, {"status", "completed"}, {"is_paid", 1},
                        {"total", 100.0}};
        const Json cookingList{{"status", true}, {"orders", Json::array({cooking})}};
        const Json paidList{{"status", true}, {"orders", Json::array({paid})}};
        if (staleFromDashboard) {
            // The dashboard takes 500 ms, while the order list asked for after the payment answers
            // at once, so the older answer arrives last.
            f.server->on("GET", "/api/v1/dashboard")
                .reply(200, Json{{"status", true}, {"today_orders_list", Json::array({cooking})}})
                .delay(500);
            f.server->on("GET", "/api/v1/orders").reply(200, paidList);
        } else {
            // One route with two replies in sequence: the first request gets the slow, outdated
            // list, and the reload after the payment gets the paid one.
            f.server->on("GET", "/api/v1/orders").reply(200, cookingList).delay(500).reply(200, paidList);
        }
        f.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, Json{{"status", true}});

        // The load is started without waiting for it, since the payment has to happen while it is
        // still running.
        if (staleFromDashboard)
            DomainBase::startDetached(c.session().fetchDashboardData(false), "fetchDashboardData");
        else
            DomainBase::startDetached(c.orders().fetchOrdersApi(), "fetchOrdersApi");
        // The load is under way (its answer comes late) when the payment is made.
        QTRY_COMPARE(f.server->count("GET", staleFromDashboard ? "/api/v1/dashboard" : "/api/v1/orders"), 1);
        QVERIFY(await(c.orders().payPosOrderApi(57, QStringLiteral("Cash"), 100)));
        // Waits until the late answer has come in as well; checking earlier would pass without
        // testing anything.
        f.drain();
        // Confirms the scenario: one dashboard request, or two for the order list, the second
        // being the reload after the payment.
        QCOMPARE(f.server->count("GET", staleFromDashboard ? "/api/v1/dashboard" : "/api/v1/orders"), staleFromDashboard ? 1 : 2);

        QCOMPARE(c.orders().orders().size(), 1);
        // Paid and completed come from the newer list; had the late answer been applied, the order
        // would be unpaid here.
        QVERIFY(c.orders().orders().at(0).isPaid);
        QCOMPARE(c.orders().orders().at(0).status, OrderStatus::completed);

        // A list asked for later applies as usual.
        f.server->on("GET", "/api/v1/orders").reply(200, cookingList);
        // The same cooking list is accepted when it is requested last. What counts is the order of
        // the requests, not whether the order was paid before.
        await(c.orders().fetchOrdersApi());
        QVERIFY(!c.orders().orders().at(0).isPaid);
    }

    // ---- Ongoing orders ----

    void fetchKeepsOneEntryPerOrder_data()
    {
        // Both entries have the id 57. The one with more lines is kept, and on a tie the later
        // one.
        QTest::addColumn<int>("firstItems");
        QTest::addColumn<int>("secondItems");
        QTest::addColumn<int>("keptItems");
        QTest::addColumn<bool>("laterKept");
        QTest::newRow("more lines later") << 2 << 3 << 3 << true;
        QTest::newRow("tie: the later") << 3 << 3 << 3 << true;
        QTest::newRow("fewer lines later") << 3 << 2 << 3 << false;
    }
    // Covers a server list that names an order twice, which must end up as a single row.
    void fetchKeepsOneEntryPerOrder()
    {
        QFETCH(int, firstItems);
        QFETCH(int, secondItems);
        QFETCH(int, keptItems);
        QFETCH(bool, laterKept);
        OrdersFixture f;
        // The table codes T1 and T2 mark the two entries; on a tie of 3 lines each, the line count
        // could not show which one was kept.
        Json first = ongoingEntry(57, firstItems);
        first["table_code"] = "T1";
        Json second = ongoingEntry(57, secondItems);
        second["table_code"] = "T2";
        f.server->on("GET", "/api/v1/pos/orders")
            .reply(200, Json{{"status", true}, {"orders", Json::array({first, second})}});
        await(f.c->orders().fetchOngoingOrdersApi());
        QCOMPARE(f.c->orders().fetchedOngoingOrders().size(), 1);
        QCOMPARE(f.c->orders().fetchedOngoingOrders().at(0).items.size(), keptItems);
        QCOMPARE(f.c->orders().fetchedOngoingOrders().at(0).tableCode,
            std::optional<QString>(laterKept ? QStringLiteral("T2") : QStringLiteral("T1")));
        // The loading flag is down again once the fetch has returned.
        QVERIFY(!f.c->orders().isOngoingOrdersLoading());
    }

    // One reply goes through each step of the fetch: closed orders out, local copies laid over,
    // entries that are not objects skipped, and the rest merged into the order list.
    void fetchDropsClosedOrdersAndMergesIntoTheOrderList()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        // Closed by number alone, with no id. The entry with id 58 has to be recognised by its
        // number ORD-58.
        c.orders().addClosedOrder(std::nullopt, QStringLiteral("ORD-58"));
        // The total of 777 exists in this copy alone, so seeing it later proves that the copy was
        // laid over the fetched entry.
        RestaurantOrder local = order(QStringLiteral("59"), QStringLiteral("ORD-59"), {.status = OrderStatus::served});
        local.total = 777;
        c.orders().orderOverrides()->insert(QStringLiteral("59"), local);
        // Order 57 is listed twice, with order 3 in between, to show that the merge replaces the
        // first row and drops the second. Order 3 is not in the reply and has to stay.
        c.orders().orders().replace(
            {order(QStringLiteral("57"), QStringLiteral("ORD-57"), {.status = OrderStatus::ready}),
                order(QStringLiteral("3"), QStringLiteral("ORD-3"), {.status = OrderStatus::completed}),
                order(QStringLiteral("57"), QStringLiteral("ORD-57"))});
        // Only 57 comes with two lines, which marks its replaced row below. The text entry at the
        // end must not spoil the valid ones.
        f.server->on("GET", "/api/v1/pos/orders")
            .reply(200, Json{{"status", true},
                             {"orders", Json::array({ongoingEntry(57, 2), ongoingEntry(58, 1), ongoingEntry(59, 1),
                                                     ongoingEntry(60, 1), "not an order"})}});
        QList<bool> busy;
        // Records the flag at every change signal, so a flag raised twice or never lowered would
        // be seen.
        connect(&c.orders(), &OrdersDomain::isOngoingOrdersLoadingChanged, this,
            [&] { busy.append(c.orders().isOngoingOrdersLoading()); });
        await(c.orders().fetchOngoingOrdersApi());
        QCOMPARE(busy, (QList<bool>{true, false}));
        QStringList fetched;
        for (const RestaurantOrder &o : c.orders().fetchedOngoingOrders())
            fetched.append(o.id);
        // 58 is gone as closed and the text entry as unusable; the others keep the server's order.
        QCOMPARE(fetched, (QStringList{QStringLiteral("57"), QStringLiteral("59"), QStringLiteral("60")}));
        QCOMPARE(c.orders().fetchedOngoingOrders().at(1).total, 777.0);
        QStringList listed;
        for (const RestaurantOrder &o : c.orders().orders())
            listed.append(o.id);
        // 60 and 59 new in front; 57 replaced in place; its duplicate dropped.
        QCOMPARE(listed, (QStringList{QStringLiteral("60"), QStringLiteral("59"), QStringLiteral("57"), QStringLiteral("3")}));
        // Row 2 is order 57, now with the two lines from the reply, so the old row was really
        // replaced.
        QCOMPARE(c.orders().orders().at(2).items.size(), 2);
    }

    // Covers two kinds of unusable answer, an HTTP error and a 200 whose orders field is text.
    // Neither may empty the list.
    void fetchRefusedChangesNothing()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        c.orders().fetchedOngoingOrders().replace({order(QStringLiteral("57"), QStringLiteral("ORD-57"))});
        f.server->on("GET", "/api/v1/pos/orders").reply(500, Json{{"status", false}});
        await(c.orders().fetchOngoingOrdersApi(false));
        QCOMPARE(c.orders().fetchedOngoingOrders().size(), 1);
        f.server->on("GET", "/api/v1/pos/orders").reply(200, Json{{"status", true}, {"orders", "none"}});
        await(c.orders().fetchOngoingOrdersApi(false));
        QCOMPARE(c.orders().fetchedOngoingOrders().size(), 1);
    }

    // One row for each reason to leave an order out, together with open orders at different hours
    // to check the sorting.
    void ongoingViewFiltersAndSortsNewestFirst()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        // Takes the order by value and returns the dated copy, so it can be used directly inside
        // the list below.
        auto at = [](RestaurantOrder o, int hour) {
            o.createdAt = QDateTime(QDate(2026, 3, 2), QTime(hour, 0));
            return o;
        };
        // Served would count as ongoing; the payment alone keeps this one out.
        RestaurantOrder paid = at(order(QStringLiteral("5"), QStringLiteral("ORD-5"),
                                        {.status = OrderStatus::served}), 15);
        paid.isPaid = true;
        // Order 1 appears twice, at 10:00 and at 18:00. The first row is the one that counts: with
        // 18:00 it would come before order 6 of 12:00.
        c.orders().orders().replace({at(order(QStringLiteral("1"), QStringLiteral("ORD-1")), 10),
            at(order(QStringLiteral("2"), QStringLiteral("ORD-2"), {.status = OrderStatus::completed}), 16),
            at(order(QStringLiteral("3"), QStringLiteral("ORD-3"), {.status = OrderStatus::cancelled}), 16),
            at(order(QStringLiteral("4"), QStringLiteral("ORD-4"), {.status = OrderStatus::draft}), 16), paid,
            at(order(QStringLiteral("6"), QStringLiteral("ORD-6"), {.status = OrderStatus::ready}), 12),
            at(order(QStringLiteral("7"), QStringLiteral("ORD-7"), {.status = OrderStatus::served}), 14),
            at(order(QStringLiteral("1"), QStringLiteral("ORD-1"), {.status = OrderStatus::ready}), 18)});
        // Order 7 is served and unpaid, so its closed number is what removes it.
        c.orders().addClosedOrder(std::nullopt, QStringLiteral("ORD-7"));
        QStringList ids;
        for (const RestaurantOrder &o : c.orders().ongoingOrders())
            ids.append(o.id);
        // Order 6 of 12:00 comes before order 1 of 10:00, the newest first.
        QCOMPARE(ids, (QStringList{QStringLiteral("6"), QStringLiteral("1")}));
        // With fetched ongoing orders, those are the source.
        c.orders().fetchedOngoingOrders().replace({at(order(QStringLiteral("9"), QStringLiteral("ORD-9")), 9)});
        // The two sources are not mixed: orders 6 and 1 are still in the order list but no longer
        // in the view.
        QCOMPARE(c.orders().ongoingOrders().size(), 1);
        QCOMPARE(c.orders().ongoingOrders().at(0).id, QStringLiteral("9"));
    }

    // Follows one order into the cart and out again: its lines are matched to the catalogue, table
    // and customer are set, the detail arrives later, and cancelling the edit empties the cart.
    void loadOngoingOrderFillsTheCart()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        RestaurantMenuItemVariation half{QStringLiteral("31"), QStringLiteral("Half"), 150};
        // The catalogue entry holds the real ids, 21 for the dish and 31 for the variation. The
        // order's lines carry "0" for both.
        c.catalogue().menuItems().replace(
            {dish(QStringLiteral("21"), QStringLiteral("Dal Makhani"), 180, {.variations = {half}})});
        // Both tables fit the order's code 5, one with the T- prefix and one literally, so the
        // choice depends on their position.
        c.floor().tables().replace(
            {table(QStringLiteral("4"), QStringLiteral("T-5")), table(QStringLiteral("6"), QStringLiteral("5"))});
        RestaurantOrder o = order(QStringLiteral("57"), QStringLiteral("ORD-57"),
                                  {.status = OrderStatus::inKitchen, .table = QStringLiteral("5")});
        o.customerName = QStringLiteral("Walk-in Guest");
        // Lines as an order reply gives them: the dish by name, the variation in another case.
        RestaurantMenuItem fromOrder(QStringLiteral("0"), QStringLiteral(" dal makhani "), QStringLiteral("1"), QString(),
                                     FoodType::veg, QString(), 150);
        // Dish and variation match the catalogue by name, ignoring case and outer spaces: " dal
        // makhani " finds Dal Makhani and " HALF " finds Half.
        o.items = {RestaurantCartItem(fromOrder, 2, QStringLiteral("no cream"),
                                      RestaurantMenuItemVariation{QStringLiteral("0"), QStringLiteral(" HALF "), 150})};
        // The detail has a waiter but no lines, which lets the test check that its arrival does
        // not clear the cart.
        f.server->on("GET", "/api/v1/pos/orders/57")
            .reply(200, Json{{"status", true},
                             {"order", {{"id", 57}, {"formatted_order_number", "ORD-57"}, {"waiter_name", "Ravi"}}}});

        c.cart().setDraftOrderId(77);  // a draft was in the cart before
        // The call is not awaited, yet the cart is filled when it returns; the detail request goes
        // on in the background.
        c.orders().loadOngoingOrder(o);
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("success: Editing ongoing order ORD-57. Add items and send KOT.")});
        // The earlier draft id has to go, since the cart now belongs to order 57.
        QVERIFY(!c.cart().draftOrderId());
        QCOMPARE(c.cart().cartItems().size(), 1);
        const RestaurantCartItem &line = c.cart().cartItems().at(0);
        // The line has the catalogue's id instead of the order's "0".
        QCOMPARE(line.menuItem.id, QStringLiteral("21"));
        QCOMPARE(line.quantity, 2);
        QCOMPARE(line.note, std::optional<QString>(QStringLiteral("no cream")));
        QCOMPARE(line.selectedVariation->variantId, QStringLiteral("31"));
        QCOMPARE(line.sent, std::optional<int>(2));  // the kitchen has all of it
        // A second copy of the lines is kept as they were loaded, next to the cart that the user
        // goes on to change.
        QCOMPARE(c.cart().editingOrderOriginalItems().size(), 1);
        // The original lines are stored without the sent count, so it is cleared on the copy
        // before the two are compared for equality.
        RestaurantCartItem loaded = line;
        loaded.sent.reset();
        QCOMPARE(c.cart().editingOrderOriginalItems().at(0), loaded);
        // Code 5 selects the table coded T-5 (the first that fits).
        QCOMPARE(c.cart().selectedTable()->id, QStringLiteral("4"));
        // "Walk-in Guest" is the name given to orders without a customer, so it is not entered in
        // the cart as if it were one.
        QCOMPARE(c.cart().customerName(), QString());
        QCOMPARE(c.cart().customerPhone(), QString());
        // The detail replaces the loaded order, not the cart.
        QTRY_COMPARE(c.cart().editingOrder()->waiterName, std::optional<QString>(QStringLiteral("Ravi")));
        QCOMPARE(c.cart().cartItems().size(), 1);

        // Cancelling clears the edited order, the cart and the original lines together; lines left
        // in the cart would otherwise look like a new order.
        c.orders().cancelOngoingOrderEdit();
        QVERIFY(!c.cart().editingOrder());
        QVERIFY(c.cart().cartItems().isEmpty());
        QVERIFY(c.cart().editingOrderOriginalItems().isEmpty());
        QCOMPARE(f.banners->last(), QStringLiteral("info: Ongoing order edit cancelled."));
    }

    // The T- prefix may be missing on either side, and case and outer spaces do not count. What
    // remains is compared as text: T-05 leaves "05", which is not "5".
    void tableCodeRuleOfLoading_data()
    {
        QTest::addColumn<QString>("orderCode");
        QTest::addColumn<QString>("tableCode");
        QTest::addColumn<bool>("selected");
        QTest::newRow("5 finds T-5") << QString("5") << QString("T-5") << true;
        QTest::newRow("T-5 finds 5") << QString("T-5") << QString("5") << true;
        QTest::newRow("case and spaces") << QString(" t4 ") << QString("T4") << true;
        QTest::newRow("T-05 does not find 5") << QString("T-05") << QString("5") << false;
    }
    // One table and one order code per row, so that the selection depends on the rule alone.
    void tableCodeRuleOfLoading()
    {
        QFETCH(QString, orderCode);
        QFETCH(QString, tableCode);
        QFETCH(bool, selected);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        c.floor().tables().replace({table(QStringLiteral("6"), tableCode)});
        c.orders().loadOngoingOrder(order(QStringLiteral("ord_x"), QString(),
                                              {.status = OrderStatus::inKitchen, .table = orderCode}));
        QCOMPARE(bool(c.cart().selectedTable()), selected);
    }

    // The first fetch ends with ORD-0101 shown, which is the value that the two poorer answers
    // after it have to leave alone.
    void nextOrderNumberKeepsTheShownOneOnEmptyAnswers()
    {
        OrdersFixture f;
        await(f.c->orders().fetchPosOrderNumber());
        QCOMPARE(f.c->catalogue().posOrderNumber(), QStringLiteral("ORD-0101"));
        // A successful reply without a number must not blank the one on screen.
        f.server->on("GET", "/api/v1/pos/order-number").reply(200, Json{{"status", true}});
        await(f.c->orders().fetchPosOrderNumber());
        QCOMPARE(f.c->catalogue().posOrderNumber(), QStringLiteral("ORD-0101"));
        // Here no answer comes at all, and the number shown has to survive that as well.
        f.server->on("GET", "/api/v1/pos/order-number").dropConnection();
        await(f.c->orders().fetchPosOrderNumber());
        QCOMPARE(f.c->catalogue().posOrderNumber(), QStringLiteral("ORD-0101"));
    }

    // An order settled here never comes back as ongoing, whatever the server still lists.
    void settledOrderStaysOutOfTheOngoingOrders()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        f.server->on("POST", "/api/v1/pos/orders/57/pay").reply(200, Json{{"status", true}});
        c.orders().orders().replace({order(QStringLiteral("57"), QStringLiteral("ORD-57"))});
        QVERIFY(await(c.orders().payPosOrderApi(57, QStringLiteral("Cash"), 100)));
        // Lets the reloads started by the payment finish before the ongoing list is scripted and
        // fetched.
        f.drain();
        // The server still lists order 57 as being in the kitchen, next to order 60, which really
        // is open.
        f.server->on("GET", "/api/v1/pos/orders")
            .reply(200, Json{{"status", true}, {"orders", Json::array({ongoingEntry(57, 1), ongoingEntry(60, 1)})}});
        await(c.orders().fetchOngoingOrdersApi());
        // The closed order is left out of the fetched list itself, not just of the view built from
        // it.
        QCOMPARE(c.orders().fetchedOngoingOrders().size(), 1);
        QCOMPARE(c.orders().fetchedOngoingOrders().at(0).id, QStringLiteral("60"));
        QCOMPARE(c.orders().ongoingOrders().size(), 1);
    }
};

QUENMORA_TEST(TestOrderSettlement)
#include "tst_order_settlement.moc"
