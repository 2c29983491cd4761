// The order operations under network faults and answers that confirm nothing: placing a KOT,
// adding to an ongoing order, billing a cart with its payment, paying an order and advancing a
// kitchen ticket, each against a refused connection, a connection reset after the request was
// read, a 500 HTML page, a 200 login page, an empty 200, a cut JSON body, a JSON null, a 500
// whose body claims success, an answer that never comes (ended by the client's own answer wait)
// and a refusal. Every time the banner tells the failure, the cart and the editing state stay,
// the busy flag is cleared, and nothing is marked sent or paid here.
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

}  // namespace

Q_DECLARE_METATYPE(FaultOp)
Q_DECLARE_METATYPE(Fault)

class TestOrderFaultMatrix : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { quenmora::DependencyContainer::reset(); }

    void faultKeepsEverything_data()
    {
        QTest::addColumn<FaultOp>("op");
        QTest::addColumn<Fault>("fault");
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
        const QString notJson = QStringLiteral("error: No confirmation from the server: its answer (HTTP 200: OK) is not JSON");
        const struct {
            Fault fault;
            const char *name;
            QString banner;  // for the operations that show the reply's text
            bool whole;
        } faults[] = {
            {Fault::refused, "connection refused", QStringLiteral("error: Connection error: "), false},
            {Fault::resetAfterRead, "reset after reading", QStringLiteral("error: Connection error: "), false},
            {Fault::htmlPage, "500 HTML page", QStringLiteral("error: HTTP 500: Internal Server Error"), true},
            {Fault::loginPage200, "200 login page", notJson, true},
            {Fault::empty200, "empty 200",
             QStringLiteral("error: No confirmation from the server: its answer (HTTP 200: OK) was empty"), true},
            {Fault::cutJson200, "cut JSON 200", notJson, true},
            {Fault::null200, "JSON null 200",
             QStringLiteral("error: No confirmation from the server: its answer (HTTP 200: OK) is not a JSON object"), true},
            // Its message may say it succeeded: the operation's own text stands in.
            {Fault::successClaimed500, "500 claiming success", QString(), true},
            {Fault::orderMissing200, "200 without the created order",
             QStringLiteral("error: No confirmation from the server: its answer does not name the order it placed, so "
                            "it may be on the server. This cart is looked for among the server's open orders before "
                            "it is sent again."),
             true},
            {Fault::neverAnswered, "never answered",
             QStringLiteral("error: Connection error: No answer from the server within 0.4 seconds"), true},
            {Fault::refusal, "refusal", QStringLiteral("error: The till is closed for the night."), true}};
        // No answer, or one that does not name the order: the outcome is told as unknown.
        const QString orderLost = QStringLiteral(
            "error: No answer from the server: the order may have been placed. This cart is looked for among the "
            "server's open orders before it is sent again.");
        const QString paymentLost = QStringLiteral(
            "error: No answer from the server for the payment of ₹240.00 for Order ORD-57: it may have been "
            "recorded. The order is read back before anything more is sent for it.");
        for (const auto &op : ops) {
            for (const auto &fault : faults) {
                // Only a new order's confirmation must name what it created.
                if (fault.fault == Fault::orderMissing200 && op.op != FaultOp::submitKot && op.op != FaultOp::billCart)
                    continue;
                const bool lost = fault.fault == Fault::refused || fault.fault == Fault::resetAfterRead
                                  || fault.fault == Fault::neverAnswered;
                // The kitchen shows one fixed text for every failure.
                const bool fixed = op.op == FaultOp::advanceTicket;
                QString banner = fixed || fault.banner.isEmpty() ? QString::fromUtf8(op.failureText) : fault.banner;
                bool whole = fixed || fault.whole;
                if (lost && (op.op == FaultOp::submitKot || op.op == FaultOp::billCart)) {
                    banner = orderLost;
                    whole = true;
                } else if (lost && op.op == FaultOp::pay) {
                    banner = paymentLost;
                    whole = true;
                }
                QTest::addRow("%s, %s", op.name, fault.name) << op.op << fault.fault << banner << whole;
            }
        }
    }

    void faultKeepsEverything()
    {
        QFETCH(FaultOp, op);
        QFETCH(Fault, fault);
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
        for (const char *list : {"/api/v1/kots", "/api/v1/orders", "/api/v1/pos/tables"})
            f.server->on("GET", QString::fromLatin1(list)).reply(503, Json{{"status", false}});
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

        QVERIFY(!reportedDone);
        QCOMPARE(f.banners->requests.size(), 1);
        if (wholeBanner)
            QCOMPARE(f.banners->last(), banner);
        else
            QVERIFY2(f.banners->last().startsWith(banner) && f.banners->last().size() > banner.size(),
                     qPrintable(f.banners->last()));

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
        QCOMPARE(c.orders().orders().items(), ordersBefore);
        QCOMPARE(c.floor().tables().items(), tablesBefore);
        QVERIFY(c.orders().closedOrderKeys().isEmpty());
        QVERIFY(c.orders().orderOverrides()->isEmpty());
        QVERIFY(c.money().payments().isEmpty());
        QVERIFY(!c.cart().isOrderProcessing());
        if (fault != Fault::refused) {
            QCOMPARE(f.server->count("PUT", "/api/v1/orders/57/status"), 0);
            // Sent once, never again: neither by the failure nor by the end of the wait.
            for (const auto &[method, path] : routes)
                QVERIFY2(f.server->count(method, path) <= 1, qPrintable(QString::fromLatin1(method) + QLatin1Char(' ') + path));
        }
        // The bill's payment is asked for only once its order was placed.
        QCOMPARE(f.server->count("POST", "/api/v1/pos/orders/58/pay"), 0);
    }
};

QUENMORA_TEST(TestOrderFaultMatrix)
#include "tst_fault_matrix.moc"
