// The order operations under network faults: placing a KOT, adding to an ongoing order, paying
// and advancing a kitchen ticket, each against a refused connection, a connection reset after the
// request was read, a 500 HTML page, an answer that never comes (the test cancels it) and a
// refusal. Every time the banner tells the failure, the cart and the editing state stay, and
// nothing is marked sent or paid here.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "OrdersFixture.h"

#include "restaurant/services/HttpExchange.h"

using namespace quenmora::test;
using quenmora::wire::Json;

namespace {

enum class FaultOp { submitKot, ongoingUpdate, pay, advanceTicket };
enum class Fault { refused, resetAfterRead, htmlPage, neverAnswered, refusal };

// A proxy's error page: no JSON, and none of the words a kitchen reply may carry as success.
const QByteArray faultPage =
    "<!DOCTYPE html><html><head><title>Unavailable</title></head><body><h1>Something went wrong</h1>"
    "<p>Please try again in a moment.</p></body></html>";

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
    case Fault::neverAnswered:
        route.reply(200, Json{{"status", true}, {"is_paid", 1}}).delay(600000);
        break;
    case Fault::refusal:
        route.reply(422, Json{{"status", false}, {"message", "The till is closed for the night."}});
        break;
    }
}

// Runs the task; for an answer that never comes, cancels each request on the faulty routes once
// it has been delivered (the client itself waits without a time-out).
template <typename T>
T runCancellingHungRequests(OrdersFixture &f, QCoro::Task<T> &&task, const QList<std::pair<QByteArray, QString>> &routes)
{
    bool done = false;
    std::optional<T> result;
    auto runner = [&]() -> QCoro::Task<> {
        result.emplace(co_await std::move(task));
        done = true;
    };
    runner();
    int cancelled = 0;
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 15000) {
        QTest::qWait(10);
        int delivered = 0;
        for (const auto &[method, path] : routes)
            delivered += f.server->count(method, path);
        if (delivered > cancelled) {
            for (auto *exchange : f.api->findChildren<quenmora::api::http::Exchange *>())
                exchange->abort();
            cancelled = delivered;
        }
    }
    if (!done)
        qFatal("runCancellingHungRequests: the operation did not end after its requests were cancelled");
    return std::move(*result);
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
        } ops[] = {{FaultOp::submitKot, "submit KOT"},
                   {FaultOp::ongoingUpdate, "ongoing update"},
                   {FaultOp::pay, "pay"},
                   {FaultOp::advanceTicket, "ticket advance"}};
        const struct {
            Fault fault;
            const char *name;
            const char *banner;  // for the operations that show the reply's text
            bool whole;
        } faults[] = {{Fault::refused, "connection refused", "error: Connection error: ", false},
                      {Fault::resetAfterRead, "reset after reading", "error: Connection error: ", false},
                      {Fault::htmlPage, "500 HTML page", "error: HTTP 500: Internal Server Error", true},
                      {Fault::neverAnswered, "never answered, cancelled", "error: Connection error: Operation canceled", true},
                      {Fault::refusal, "refusal", "error: The till is closed for the night.", true}};
        for (const auto &op : ops) {
            for (const auto &fault : faults) {
                // The kitchen shows one fixed text for every failure.
                const bool fixed = op.op == FaultOp::advanceTicket;
                QTest::addRow("%s, %s", op.name, fault.name)
                    << op.op << fault.fault
                    << (fixed ? QStringLiteral("error: Failed to update KOT status on server") : QString::fromUtf8(fault.banner))
                    << (fixed || fault.whole);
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
        if (op == FaultOp::submitKot) {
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
        const bool reportedDone = fault == Fault::neverAnswered ? runCancellingHungRequests(f, operation(), routes)
                                                                : await(operation());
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
        if (op == FaultOp::submitKot) {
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
        if (fault != Fault::refused)
            QCOMPARE(f.server->count("PUT", "/api/v1/orders/57/status"), 0);
    }
};

QUENMORA_TEST(TestOrderFaultMatrix)
#include "tst_fault_matrix.moc"
