// The order operations under network faults and answers that confirm nothing: placing a KOT,
// adding to an ongoing order, billing a cart with its payment, paying an order and advancing a
// kitchen ticket, each against a refused connection, a connection reset after the request was
// read, a 500 HTML page, a 200 login page, an empty 200, a cut JSON body, a JSON null, a 500
// whose body claims success, an answer that never comes (ended by the client's own answer wait)
// and a refusal. A refusal (or a request that never left) is told with its reason and changes
// nothing here. Every other fault leaves the outcome open: the client reads back what the server
// holds, and the difference from before the send is what the write did. A server that did not
// write, or one that cannot be read, leaves the cart, the editing state and the lists as they
// were, with nothing marked sent or paid; one that wrote has the write taken as done, never sent
// again.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "OrdersFixture.h"

using namespace quenmora::test;
using quenmora::wire::Json;

namespace {

enum class FaultOp { submitKot, ongoingUpdate, billCart, pay, advanceTicket };
enum class Fault {
    refused,
    resetAfterRead,
    htmlPage,
    loginPage200,
    empty200,
    cutJson200,
    null200,
    successClaimed500,
    orderMissing200,
    neverAnswered,
    refusal
};

// A proxy's error page: no JSON, and none of the words a kitchen reply may carry as success.
const QByteArray faultPage =
    "<!DOCTYPE html><html><head><title>Unavailable</title></head><body><h1>Something went wrong</h1>"
    "<p>Please try again in a moment.</p></body></html>";

// Everything a reply could carry as a sign of success, for the answers that must still not count.
const Json claimedSuccess{{"status", true},
                          {"success", true},
                          {"message", "Order placed"},
                          {"is_paid", 1},
                          {"payment_status", 1},
                          {"kot", {{"id", 101}, {"kot_number", "13"}}},
                          {"order", {{"id", 58}, {"order_number", "ORD-58"}}}};

// How long the client waits in silence here (the setting is 30 s).
constexpr std::chrono::milliseconds testAnswerWait{400};

// Scripts the fault on a route the operation sends to.
void scriptFault(ScriptedHttpServer &server, const QByteArray &method, const QString &path, Fault fault)
{
    ScriptedHttpServer::Route &route = server.on(method, path);
    switch (fault) {
    case Fault::refused:
        route.reply(200, Json{{"status", true}});  // never reached: the server stops first
        break;
    case Fault::resetAfterRead:
        route.dropConnection();
        break;
    case Fault::htmlPage:
        route.replyText(500, faultPage, "text/html; charset=utf-8");
        break;
    case Fault::loginPage200:
        route.replyText(200, "<html><body><form action=\"/login\">Sign in to the guest Wi-Fi</form></body></html>",
                        "text/html");
        break;
    case Fault::empty200:
        route.replyText(200, QByteArray(), "application/json");
        break;
    case Fault::cutJson200:
        route.replyText(200, QByteArray::fromStdString(claimedSuccess.dump()).left(40), "application/json");
        break;
    case Fault::null200:
        route.replyText(200, "null", "application/json");
        break;
    case Fault::successClaimed500:
        route.reply(500, claimedSuccess);
        break;
    case Fault::orderMissing200:
        route.reply(200, Json{{"status", true}, {"message", "Order placed"}});
        break;
    case Fault::neverAnswered:
        route.reply(200, claimedSuccess).delay(600000);
        break;
    case Fault::refusal:
        route.reply(422, Json{{"status", false}, {"message", "The till is closed for the night."}});
        break;
    }
}

// What the server holds when the client reads back after an answer that confirmed nothing.
enum class Holds { unread, unchanged, written };

// Whether the fault leaves the outcome open (the request may have been carried out).
bool outcomeOpen(Fault fault) { return fault != Fault::refused && fault != Fault::refusal; }

Json order57(bool withNaan, double paid)
{
    Json items = Json::array({{{"menu_item_id", 21}, {"item_name", "Dal"}, {"quantity", 2}, {"price", 120}}});
    if (withNaan)
        items.push_back({{"menu_item_id", 12}, {"item_name", "Butter Naan"}, {"quantity", 1}, {"price", 40}});
    return {{"id", 57},
            {"order_number", "ORD-57"},
            {"order_type", "dine_in"},
            {"table_code", "T4"},
            {"status", "in_kitchen"},
            {"payment_status", paid > 0 ? "paid" : "unpaid"},
            {"total", 240},
            {"amount_paid", paid},
            {"all_kot_numbers", withNaan ? "12 / 14" : "12"},
            {"items", items}};
}

Json order58()
{
    return {{"id", 58},
            {"order_number", "ORD-58"},
            {"order_type", "takeaway"},
            {"status", "placed"},
            {"payment_status", "unpaid"},
            {"total", 120},
            {"items", Json::array({{{"menu_item_id", 12}, {"item_name", "Butter Naan"}, {"quantity", 3}, {"price", 40}}})}};
}

Json kots(const char *stage)
{
    return {{"status", true},
            {"kots", Json::array({{{"id", 101},
                                   {"kot_number", 12},
                                   {"status", stage},
                                   {"order_id", 57},
                                   {"order_number", "ORD-57"},
                                   {"items", Json::array({{{"id", 1}, {"item_name", "Dal"}, {"quantity", 2}}})}}})}};
}

// The read the operation makes after an answer that confirmed nothing, answered as the server
// holds it: read once (the reloads after it are refused, so that only a local change would show).
void scriptReadBack(ScriptedHttpServer &server, FaultOp op, Holds holds)
{
    const Json down{{"status", false}};
    const bool wrote = holds == Holds::written;
    switch (op) {
    case FaultOp::submitKot:
    case FaultOp::billCart: {
        Json listed = Json::array({order57(false, 0)});
        if (wrote)
            listed.push_back(order58());
        auto &route = server.on("GET", "/api/v1/orders");
        if (holds != Holds::unread)
            route.reply(200, Json{{"status", true}, {"orders", listed}});
        route.reply(503, down);
        return;
    }
    case FaultOp::ongoingUpdate:
    case FaultOp::pay: {
        auto &route = server.on("GET", "/api/v1/orders/57");
        if (holds != Holds::unread)
            route.reply(200, Json{{"status", true},
                                  {"order", order57(wrote && op == FaultOp::ongoingUpdate,
                                                    wrote && op == FaultOp::pay ? 240.0 : 0.0)}});
        route.reply(503, down);
        return;
    }
    case FaultOp::advanceTicket: {
        auto &route = server.on("GET", "/api/v1/kots");
        if (holds != Holds::unread)
            route.reply(200, kots(wrote ? "food_ready" : "in_kitchen"));
        route.reply(503, down);
        return;
    }
    }
}

}  // namespace

Q_DECLARE_METATYPE(FaultOp)
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Holds)

class TestOrderFaultMatrix : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { quenmora::DependencyContainer::reset(); }

    void faultOutcome_data()
    {
        QTest::addColumn<FaultOp>("op");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<Holds>("holds");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<bool>("wholeBanner");  // false: the banner begins with it

        const struct {
            FaultOp op;
            const char *name;
            const char *failureText;  // the operation's own text where the answer gives none
        } ops[] = {{FaultOp::submitKot, "submit KOT", "error: Failed to send KOT"},
                   {FaultOp::ongoingUpdate, "ongoing update", "error: Failed to send KOT"},
                   {FaultOp::billCart, "bill the cart with its payment", "error: Failed to submit order"},
                   {FaultOp::pay, "pay", "error: Failed to settle payment"},
                   {FaultOp::advanceTicket, "ticket advance", "error: Failed to update KOT status on server"}};
        const struct {
            Fault fault;
            const char *name;
        } faults[] = {{Fault::refused, "connection refused"},
                      {Fault::resetAfterRead, "reset after reading"},
                      {Fault::htmlPage, "500 HTML page"},
                      {Fault::loginPage200, "200 login page"},
                      {Fault::empty200, "empty 200"},
                      {Fault::cutJson200, "cut JSON 200"},
                      {Fault::null200, "JSON null 200"},
                      {Fault::successClaimed500, "500 claiming success"},
                      {Fault::orderMissing200, "200 without the created order"},
                      {Fault::neverAnswered, "never answered"},
                      {Fault::refusal, "refusal"}};
        const struct {
            Holds holds;
            const char *name;
        } holdings[] = {{Holds::unread, "server unread"}, {Holds::unchanged, "server unchanged"},
                        {Holds::written, "server wrote"}};
        for (const auto &op : ops) {
            const bool newOrder = op.op == FaultOp::submitKot || op.op == FaultOp::billCart;
            for (const auto &fault : faults) {
                // Only a new order's confirmation must name what it created.
                if (fault.fault == Fault::orderMissing200 && !newOrder)
                    continue;
                if (!outcomeOpen(fault.fault)) {
                    QString banner = fault.fault == Fault::refused ? QStringLiteral("error: Connection error: ")
                                                                   : QStringLiteral("error: The till is closed for the night.");
                    // The kitchen shows one fixed text for every refusal.
                    const bool fixed = op.op == FaultOp::advanceTicket;
                    if (fixed)
                        banner = QString::fromUtf8(op.failureText);
                    QTest::addRow("%s, %s", op.name, fault.name)
                        << op.op << fault.fault << Holds::unchanged << banner << (fault.fault == Fault::refusal || fixed);
                    continue;
                }
                for (const auto &h : holdings) {
                    // An answer that never came used the write's whole wait: nothing is left to
                    // wait for a read-back, and the order is read again before anything more is
                    // sent for it. (A kitchen step holds nothing up: it reads back after it.)
                    if (fault.fault == Fault::neverAnswered && h.holds != Holds::unread && op.op != FaultOp::advanceTicket)
                        continue;
                    QString banner;
                    switch (h.holds) {
                    case Holds::unread:
                        banner = op.op == FaultOp::pay
                                     ? QStringLiteral("error: No confirmation from the server for the payment of ₹240.00 for Order ORD-57 (")
                                     : QStringLiteral("error: No confirmation from the server (");
                        break;
                    case Holds::unchanged:
                        banner = newOrder ? QStringLiteral("warning: Nothing was recorded: no order made from this cart is on "
                                                           "the server. Send it again?")
                                 : op.op == FaultOp::ongoingUpdate ? QStringLiteral("error: Nothing was recorded for Order ORD-57: "
                                                                                     "Butter Naan ×1 was not added (")
                                 : op.op == FaultOp::pay ? QStringLiteral("error: Nothing was recorded for Order ORD-57: the "
                                                                          "payment of ₹240.00 did not reach it (")
                                                         : QStringLiteral("error: Nothing was recorded for KOT #12: it is "
                                                                          "Cooking on the server (");
                        break;
                    case Holds::written:
                        banner = op.op == FaultOp::submitKot ? QStringLiteral("info: Order ORD-58 was placed from this cart "
                                                                              "before its answer was lost: it was not sent again.")
                                 : op.op == FaultOp::billCart ? QStringLiteral("success: Payment of ₹120.00 settled for Order ORD-58 via Cash!")
                                 : op.op == FaultOp::ongoingUpdate ? QStringLiteral("info: The server has Butter Naan ×1 added "
                                                                                    "(ticket #14) to Order ORD-57: it was not sent again.")
                                 : op.op == FaultOp::pay ? QStringLiteral("success: ₹240.00 was recorded for Order ORD-57 before its "
                                                                          "answer was lost. Payment of ₹240.00 settled for Order "
                                                                          "ORD-57 via Cash!")
                                                         : QStringLiteral("success: KOT #12: Food is Ready");
                        break;
                    }
                    const bool whole = h.holds == Holds::written || (h.holds == Holds::unchanged && newOrder);
                    QTest::addRow("%s, %s, %s", op.name, fault.name, h.name) << op.op << fault.fault << h.holds << banner << whole;
                }
            }
        }
    }

    void faultOutcome()
    {
        QFETCH(FaultOp, op);
        QFETCH(Fault, fault);
        QFETCH(Holds, holds);
        QFETCH(QString, banner);
        QFETCH(bool, wholeBanner);
        OrdersFixture f;
        RestaurantController &c = *f.c;

        // Order 57 (ORD-57) at table T4, in the kitchen under ticket 101; a second table with
        // another order; the catalogue the carts come from.
        const RestaurantMenuItem dal = dish(QStringLiteral("21"), QStringLiteral("Dal"), 120);
        const RestaurantMenuItem naan = dish(QStringLiteral("12"), QStringLiteral("Butter Naan"), 40);
        c.catalogue().menuItems().replace({dal, naan});
        c.floor().tables().replace(
            {table(QStringLiteral("4"), QStringLiteral("T4"), TableStatus::occupied, QStringLiteral("57"), 240),
                table(QStringLiteral("9"), QStringLiteral("T9"), TableStatus::occupied, QStringLiteral("157"), 80)});
        RestaurantOrder o57 = order(QStringLiteral("57"), QStringLiteral("ORD-57"),
                                    {.status = OrderStatus::inKitchen, .table = QStringLiteral("T4")});
        o57.total = 240;
        o57.items = {RestaurantCartItem(dal, 2)};
        c.orders().orders().replace({o57, order(QStringLiteral("157"), QStringLiteral("ORD-157"))});

        QList<std::pair<QByteArray, QString>> routes;
        f.api->setAnswerWait(testAnswerWait);
        if (op == FaultOp::submitKot || op == FaultOp::billCart) {
            c.cart().assignOrderType(OrderType::takeaway);
            c.cart().cartItems().append(RestaurantCartItem(naan, 3, QStringLiteral("extra butter")));
            c.cart().setOrderNote(QStringLiteral("pack separately"));
            c.cart().setDraftOrderId(77);
            routes = {{"POST", QStringLiteral("/api/v1/pos/orders")}};
        } else if (op == FaultOp::ongoingUpdate) {
            f.server->on("GET", "/api/v1/pos/orders/57").reply(200, Json{{"status", false}});
            o57.allKotNumbers = QStringLiteral("12");
            c.orders().loadOngoingOrder(o57);
            f.drain();
            c.cart().cartItems().append(RestaurantCartItem(naan, 1));
            routes = {{"POST", QStringLiteral("/api/v1/pos/orders")}};
        } else if (op == FaultOp::pay) {
            routes = {{"POST", QStringLiteral("/api/v1/pos/orders/57/pay")},
                      {"POST", QStringLiteral("/api/v1/orders/57/status")}};
        } else {
            routes = {{"PUT", QStringLiteral("/api/v1/kots/101/status")}, {"POST", QStringLiteral("/api/v1/kots/101/status")}};
        }
        RestaurantKOT kot = ticket(QStringLiteral("101"), QStringLiteral("KOT #12"), QStringLiteral("ORD-57"), 57);
        kot.status = KotStatus::preparing;
        kot.statusText = QStringLiteral("in_kitchen");
        c.kitchen().kots().replace(
            {kot, ticket(QStringLiteral("102"), QStringLiteral("KOT #13"), QStringLiteral("ORD-157"))});
        // Whatever the operation would send to settle the order afterwards answers, so a fault
        // taken for success would show; the lists it reloads afterwards are refused, so they keep
        // what is known here and only a local change would show.
        f.server->on("PUT", "/api/v1/orders/57/status").reply(200, Json{{"status", true}});
        // The next number the server gives, read before a new order is sent.
        f.server->on("GET", "/api/v1/pos/order-number").reply(200, Json{{"status", true}, {"formatted_order_number", "ORD-58"}});
        f.server->on("POST", "/api/v1/pos/orders/58/pay")
            .reply(200, Json{{"status", true}, {"is_paid", 1}, {"payment_status", 1}, {"message", "Paid"}});
        for (const char *list : {"/api/v1/kots", "/api/v1/orders", "/api/v1/pos/tables"})
            f.server->on("GET", QString::fromLatin1(list)).reply(503, Json{{"status", false}});
        if (outcomeOpen(fault))
            scriptReadBack(*f.server, op, holds);
        for (const auto &[method, path] : routes)
            scriptFault(*f.server, method, path, fault);

        const QList<RestaurantCartItem> cartBefore = c.cart().cartItems().items();
        const auto editing = [&c]() -> std::optional<RestaurantOrder> {
            return c.cart().editingOrder() ? std::optional<RestaurantOrder>(*c.cart().editingOrder()) : std::nullopt;
        };
        const std::optional<RestaurantOrder> editingBefore = editing();
        const QList<RestaurantCartItem> originalBefore = c.cart().editingOrderOriginalItems().items();
        const QList<RestaurantKOT> kotsBefore = c.kitchen().kots().items();
        const QList<RestaurantOrder> ordersBefore = c.orders().orders().items();
        const QList<RestaurantTable> tablesBefore = c.floor().tables().items();
        f.banners->clear();
        if (fault == Fault::refused)
            f.server->stop();

        auto operation = [&]() -> QCoro::Task<bool> {
            switch (op) {
            case FaultOp::submitKot:
            case FaultOp::ongoingUpdate: {
                QCoro::Task<RestaurantOrderSubmission> submitting = c.orders().submitPosOrderApi({QStringLiteral("kot")});
                const RestaurantOrderSubmission r = co_await std::move(submitting);
                co_return r.created;
            }
            case FaultOp::billCart: {
                QCoro::Task<RestaurantOrderSubmission> billing =
                    c.orders().submitPosOrderApi({QStringLiteral("bill_payment")}, QStringLiteral("Cash"), 120);
                const RestaurantOrderSubmission r = co_await std::move(billing);
                co_return r.created || r.paid;
            }
            case FaultOp::pay: {
                QCoro::Task<bool> paying = c.orders().payPosOrderApi(57, QStringLiteral("Cash"), 240);
                co_return co_await std::move(paying);
            }
            case FaultOp::advanceTicket: {
                QCoro::Task<> advancing = c.kitchen().advanceKotStatus(QStringLiteral("101"));
                co_await std::move(advancing);
                co_return c.kitchen().kots().at(0).status != KotStatus::preparing;
            }
            }
            co_return true;
        };
        // A request that never gets its answer ends by itself after the answer wait.
        const bool reportedDone = await(operation());
        QVERIFY(quenmora::test::requestsEnded());  // whatever the operation started meanwhile

        const bool done = outcomeOpen(fault) && holds == Holds::written;
        QCOMPARE(reportedDone, done);
        if (wholeBanner)
            QCOMPARE(f.banners->last(), banner);
        else
            QVERIFY2(f.banners->last().startsWith(banner) && f.banners->last().size() > banner.size(),
                     qPrintable(f.banners->last()));
        // One banner; a bill found on the server is told found, then paid.
        QCOMPARE(f.banners->requests.size(), done && op == FaultOp::billCart ? 2 : 1);
        if (fault != Fault::refused) {
            // Sent once, never again: neither by the failure, nor by the end of the wait, nor by
            // the read-back.
            for (const auto &[method, path] : routes)
                QVERIFY2(f.server->count(method, path) <= 1, qPrintable(QString::fromLatin1(method) + QLatin1Char(' ') + path));
            QCOMPARE(f.server->count("PUT", "/api/v1/orders/57/status"), done && op == FaultOp::advanceTicket ? 1 : 0);
        }
        QVERIFY(!c.cart().isOrderProcessing());
        if (done) {
            // The server's write is taken as done here.
            switch (op) {
            case FaultOp::submitKot:
                QVERIFY(c.cart().cartItems().isEmpty());
                break;
            case FaultOp::billCart:
                QVERIFY(c.cart().cartItems().isEmpty());
                QCOMPARE(f.server->count("POST", "/api/v1/pos/orders/58/pay"), 1);
                QCOMPARE(c.money().payments().size(), 1);
                break;
            case FaultOp::ongoingUpdate:
                QVERIFY(!c.cart().editingOrder().has_value());
                break;
            case FaultOp::pay:
                QVERIFY(c.orders().isClosedOrder(o57));
                QCOMPARE(c.money().payments().size(), 1);
                break;
            case FaultOp::advanceTicket:
                QCOMPARE(c.kitchen().kots().at(0).status, KotStatus::ready);
                break;
            }
            return;
        }

        // The cart and the editing state as they were.
        QCOMPARE(c.cart().cartItems().items(), cartBefore);
        QCOMPARE(editing(), editingBefore);
        QCOMPARE(c.cart().editingOrderOriginalItems().items(), originalBefore);
        if (op == FaultOp::submitKot || op == FaultOp::billCart) {
            QCOMPARE(c.cart().draftOrderId(), std::optional<qint64>(77));
            QCOMPARE(c.cart().orderNote(), QStringLiteral("pack separately"));
        }
        if (op == FaultOp::ongoingUpdate)
            QVERIFY(c.cart().editingOrder().has_value());
        // Nothing sent, paid or closed locally.
        QCOMPARE(c.kitchen().kots().items(), kotsBefore);
        if (outcomeOpen(fault) && holds == Holds::unchanged && (op == FaultOp::ongoingUpdate || op == FaultOp::pay)) {
            // The order read back takes the listed copy's place: as the server holds it, unpaid.
            QCOMPARE(c.orders().orders().size(), ordersBefore.size());
            QCOMPARE(c.orders().orders().at(0).id, QStringLiteral("57"));
            QVERIFY(!c.orders().orders().at(0).isPaid);
            QCOMPARE(c.orders().orders().at(0).amountPaid, 0.0);
            QCOMPARE(c.orders().orders().at(1), ordersBefore.at(1));
        } else {
            QCOMPARE(c.orders().orders().items(), ordersBefore);
        }
        QCOMPARE(c.floor().tables().items(), tablesBefore);
        QVERIFY(c.orders().closedOrderKeys().isEmpty());
        QVERIFY(c.orders().orderOverrides()->isEmpty());
        QVERIFY(c.money().payments().isEmpty());
        // The bill's payment is asked for only once its order was placed.
        QCOMPARE(f.server->count("POST", "/api/v1/pos/orders/58/pay"), 0);

        // What the server holds could not be read: a second attempt reads again and sends nothing
        // for the order (a kitchen step may go again: it moves a ticket forward only).
        if (outcomeOpen(fault) && holds == Holds::unread && op != FaultOp::advanceTicket) {
            f.banners->clear();
            QVERIFY(!await(operation()));
            QVERIFY(quenmora::test::requestsEnded());
            for (const auto &[method, path] : routes)
                QVERIFY2(f.server->count(method, path) <= 1, qPrintable(QString::fromLatin1(method) + QLatin1Char(' ') + path));
            QCOMPARE(f.banners->requests.size(), 1);
            QVERIFY2(f.banners->last().startsWith(QStringLiteral("error: ")), qPrintable(f.banners->last()));
        }
    }
};

QUENMORA_TEST(TestOrderFaultMatrix)
#include "tst_fault_matrix.moc"
