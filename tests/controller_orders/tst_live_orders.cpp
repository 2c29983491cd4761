// Live order operations against the scripted server: each request, its banners, its result and
// the reloads it starts; and the payment list load. Then the order operations against the
// stand-in backend's demo restaurant: a kitchen order, an added batch, its payment, a paid
// takeaway bill and a cancellation.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "DemoSignIn.h"
#include "OrdersFixture.h"

#include "QuenmoraConfig.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/OrderNumber.h"
#include "restaurant/models/RestaurantSession.h"

using namespace quenmora::test;
using quenmora::wire::Json;

// The tests script a route on the fixture's server, await one controller call, and then compare
// its result with what the fixture recorded: sent() for the requests and banners for the messages
// shown. The route has to be scripted before the call, because the call sends its request straight
// away. A fixture is built inside each test, so scripted replies, recorded requests and controller
// lists start fresh.
class TestLiveOrders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this after each test function and after each data row. The container is reached
    // through a static call and would otherwise carry its registrations over into the next case.
    void cleanup() { quenmora::DependencyContainer::reset(); }

    // The result is the inner order object without its envelope, or an empty optional. The same
    // route is scripted again before each further call, so one test covers a good, a malformed and
    // a refused answer.
    void orderDetail()
    {
        OrdersFixture f;
        f.server->on("GET", "/api/v1/orders/57").reply(200, Json{{"status", true}, {"order", {{"id", 57}, {"total", 90.5}}}});
        QCOMPARE_JSON(await(f.c->orders().fetchOrderDetailApi(57)).value_or(Json()), (Json{{"id", 57}, {"total", 90.5}}));
        // The status is 200 and the flag is true, but the order is text instead of an object. That
        // must give an empty optional, not a Json string that callers would then index by key.
        f.server->on("GET", "/api/v1/orders/57").reply(200, Json{{"status", true}, {"order", "ORD-57"}});
        QVERIFY(!await(f.c->orders().fetchOrderDetailApi(57)));
        // The body still holds a usable order object, so this proves that the refusal decides and
        // the order in a refused answer is not handed on.
        f.server->on("GET", "/api/v1/orders/57").reply(404, Json{{"status", false}, {"order", {{"id", 57}}}});
        QVERIFY(!await(f.c->orders().fetchOrderDetailApi(57)));
        // Neither failure puts up a banner. A caller that wants the user to know has to act on the
        // empty optional itself.
        QVERIFY(f.banners->lines().isEmpty());
    }

    void cancelReasons()
    {
        OrdersFixture f;
        const Json reasons = Json::array({Json{{"id", 1}, {"reason", "Customer left"}}, Json{{"id", 2}, {"reason", "Mistake"}}});
        f.server->on("GET", "/api/v1/orders/cancel-reasons").reply(200, Json{{"status", true}, {"cancel_reasons", reasons}});
        const QList<Json> got = await(f.c->orders().fetchOrderCancelReasonsApi());
        QCOMPARE(got.size(), 2);
        QCOMPARE_JSON(got.at(1), reasons[1]);
        // An accepted answer without the cancel_reasons key gives an empty list. The caller gets a
        // plain list and so cannot tell this from a server that has no reasons set up.
        f.server->on("GET", "/api/v1/orders/cancel-reasons").reply(200, Json{{"status", true}});
        QVERIFY(await(f.c->orders().fetchOrderCancelReasonsApi()).isEmpty());
    }

    // Status, cancel and delete: banner, result, and the reloads they start.
    void orderChanges_data()
    {
        // The operation column picks the branch in orderChanges(). Method and path both script the
        // route and find the recorded request. The body is compared byte for byte, so the order of
        // its keys counts: cancel_reason_id comes before cancel_comment, which is not
        // alphabetical, so the request has to be written in the order its keys were added.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("failure");
        // The new status goes out under two keys, order_status and status, with the same value.
        // Dropping either one fails this row.
        QTest::newRow("status") << QString("status") << QByteArray("PUT") << QString("/api/v1/orders/57/status")
                                << QByteArray("{\"order_status\":\"in_kitchen\",\"status\":\"in_kitchen\"}")
                                << QString("success: Order status moved to in_kitchen")
                                << QString("error: Failed to update order status");
        QTest::newRow("cancel") << QString("cancel") << QByteArray("POST") << QString("/api/v1/orders/57/cancel")
                                << QByteArray("{\"cancel_reason_id\":3,\"cancel_comment\":\"Left\"}")
                                << QString("success: Order #57 has been cancelled") << QString("error: Failed to cancel order");
        // An empty comment and an absent reason leave their keys out instead of sending "" or
        // null. The body is then the empty object "{}", which is not the same as no body.
        QTest::newRow("cancel without reason or comment")
            << QString("cancel bare") << QByteArray("POST") << QString("/api/v1/orders/57/cancel") << QByteArray("{}")
            << QString("success: Order #57 has been cancelled") << QString("error: Failed to cancel order");
        // The DELETE carries no body at all, hence the empty byte array here where the bare cancel
        // expects "{}".
        QTest::newRow("delete") << QString("delete") << QByteArray("DELETE") << QString("/api/v1/orders/57") << QByteArray()
                                << QString("success: Order #57 deleted successfully") << QString("error: Failed to delete order");
    }
    void orderChanges()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, success);
        QFETCH(QString, failure);
        // Each row runs twice, first accepted with 200 and then refused with 422. The fixture is
        // built inside the loop so that the banners and requests of the first pass are not counted
        // in the second.
        for (const bool accepted : {true, false}) {
            OrdersFixture f;
            // The refused reply has no message, so the failure banner can only be the operation's
            // own text.
            Json reply{{"status", accepted}};
            if (accepted)
                reply["message"] = "Server text";  // the success banners are the operations' own
            f.server->on(method, path).reply(accepted ? 200 : 422, reply);
            // Whatever matches none of the three names falls through to the delete. A new row with
            // a misspelt operation would therefore run deleteOrderLiveApi and fail on its method
            // or path.
            const auto run = [&]() -> bool {
                if (operation == u"status")
                    return await(f.c->orders().updateOrderStatusLiveApi(57, QStringLiteral("in_kitchen")));
                if (operation == u"cancel")
                    return await(f.c->orders().cancelOrderLiveApi(57, QStringLiteral("Left"), 3));
                if (operation == u"cancel bare")
                    return await(f.c->orders().cancelOrderLiveApi(57, QString(), std::nullopt));
                return await(f.c->orders().deleteOrderLiveApi(57));
            };
            QCOMPARE(run(), accepted);
            // value(0) gives a default-constructed request when none was recorded, so a missing
            // request fails the comparison instead of reading past the list. That the delete,
            // whose body is empty, was sent at all is proved by the sent() comparison below.
            QCOMPARE(f.server->requestsTo(method, path).value(0).body, body);
            QCOMPARE(f.banners->lines(), QStringList{accepted ? success : failure});
            // The whole traffic in order. An accepted cancel gives "> POST
            // /api/v1/orders/57/cancel", then the orders reload, then the tables reload. A refused
            // one gives the first line alone, because nothing changed on the server that would
            // need loading again.
            QStringList expected{QStringLiteral("> ") + QString::fromLatin1(method) + QLatin1Char(' ') + path};
            if (accepted)
                expected << QStringLiteral("> GET /api/v1/orders") << QStringLiteral("> GET /api/v1/pos/tables");
            QCOMPARE(f.sent(), expected);
        }
    }

    void deleteRemovesOnlyThatOrder()
    {
        // Order 57 is matched by its id, written bare or with the ORD- prefix, so "57" and
        // "ORD-57" go. "157" stays, because ending in 57 is not enough, and "58" stays although
        // its number is "#57", because the number is not what is compared.
        OrdersFixture f;
        RestaurantController &c = *f.c;
        c.orders().orders().replace({order(QStringLiteral("57"), QStringLiteral("ORD-3")),
            order(QStringLiteral("ORD-57"), QStringLiteral("ORD-57")),
            order(QStringLiteral("157"), QStringLiteral("ORD-157")),
            order(QStringLiteral("58"), QStringLiteral("#57"))});
        f.server->on("DELETE", "/api/v1/orders/57").reply(200, Json{{"status", true}});
        // The reload that follows the delete would answer with an empty list. Holding it back for
        // 300 ms lets the check below see the removal made locally, before the reload replaces the
        // list.
        f.server->on("GET", "/api/v1/orders").reply(200, Json{{"status", true}, {"orders", Json::array()}}).delay(300);
        QVERIFY(await(c.orders().deleteOrderLiveApi(57)));
        QStringList ids;
        for (const RestaurantOrder &o : c.orders().orders())
            ids.append(o.id);
        QCOMPARE(ids, (QStringList{QStringLiteral("157"), QStringLiteral("58")}));
    }

    void waiterAssignment()
    {
        OrdersFixture f;
        f.server->on("POST", "/api/v1/orders/57/waiter").reply(200, Json{{"status", true}});
        QVERIFY(await(f.c->orders().updateOrderWaiterLiveApi(57, 8)));
        QCOMPARE(f.server->lastRequest().body, QByteArray("{\"waiter_id\":8}"));
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("success: Waiter assigned successfully")});
        // The request for the waiter is the only one. Unlike a status change, a cancel or a
        // delete, an assignment starts no reload.
        QCOMPARE(f.sent().size(), 1);
        // Cleared so that the check after the refusal sees only what the second call shows.
        f.banners->clear();
        // The refusal carries a message, yet no banner is expected for it. The false result is all
        // the caller gets.
        f.server->on("POST", "/api/v1/orders/57/waiter").reply(422, Json{{"status", false}, {"message", "Not a waiter"}});
        QVERIFY(!await(f.c->orders().updateOrderWaiterLiveApi(57, 8)));
        QVERIFY(f.banners->lines().isEmpty());
    }

    void lineRemoval_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("hasOrder");
        QTest::addColumn<QString>("banner");
        QTest::newRow("removed with order") << 200 << QByteArray("{\"status\":true,\"order\":{\"id\":57,\"total\":80.0}}") << true
                                            << QString("success: Item removed from order");
        // An accepted removal may come without the order. The result is then empty just as it is
        // for a refusal, so callers must not read an empty optional as a failed removal. Only the
        // banner tells the two apart.
        QTest::newRow("removed without order") << 200 << QByteArray("{\"status\":true}") << false
                                               << QString("success: Item removed from order");
        // A message from the server takes the place of the operation's own failure text, which the
        // next row gets because it has none.
        QTest::newRow("refused with message") << 422 << QByteArray("{\"status\":false,\"message\":\"Already served\"}") << false
                                              << QString("error: Already served");
        QTest::newRow("refused") << 422 << QByteArray("{\"status\":false}") << false << QString("error: Failed to delete item");
    }
    void lineRemoval()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, hasOrder);
        QFETCH(QString, banner);
        OrdersFixture f;
        // replyText sends the row's bytes as they stand, so the JSON in the table is exactly what
        // the client has to parse.
        f.server->on("DELETE", "/api/v1/orders/57/items/901").replyText(status, reply, "application/json");
        const std::optional<Json> updated = await(f.c->orders().deleteOrderItemLiveApi(57, 901));
        QCOMPARE(updated.has_value(), hasOrder);
        if (hasOrder)
            QCOMPARE_JSON((*updated)["total"], Json(80.0));
        QCOMPARE(f.banners->lines(), QStringList{banner});
        // The orders list is loaded again after a removal, with or without an order in the answer,
        // and is left alone after a refusal.
        QCOMPARE(f.sent().contains(QStringLiteral("> GET /api/v1/orders")), status == 200);
        // Removing a line does not reload the tables in any row, in contrast to cancelling or
        // deleting the whole order.
        QVERIFY(!f.sent().contains(QStringLiteral("> GET /api/v1/pos/tables")));
    }

    void whatsAppBill_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("banner");
        // Either flag, success or status, accepts the bill. This row has the first and the next
        // row the second. Without a message the banner falls back to the operation's own text.
        QTest::newRow("success without message") << QByteArray("{\"success\":true}") << true
                                                 << QString("success: WhatsApp bill sent to customer successfully!");
        QTest::newRow("status with message") << QByteArray("{\"status\":true,\"message\":\"Sent to 98450\"}") << true
                                             << QString("success: Sent to 98450");
        // With both texts present, error wins over message, so the banner reads "Not paired" and
        // not "x".
        QTest::newRow("error before message") << QByteArray("{\"success\":false,\"error\":\"Not paired\",\"message\":\"x\"}")
                                              << false << QString("error: Not paired");
        QTest::newRow("message") << QByteArray("{\"success\":false,\"message\":\"No phone\"}") << false
                                 << QString("error: No phone");
        // The flag is the text "true", not a boolean, and does not count as success. With neither
        // error nor message in the answer, the fallback text is shown.
        QTest::newRow("nothing") << QByteArray("{\"success\":\"true\"}") << false << QString("error: Failed to send WhatsApp bill");
    }
    void whatsAppBill()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, sent);
        QFETCH(QString, banner);
        OrdersFixture f;
        // Every row is answered with HTTP 200, so only the flag in the body can decide between
        // sent and refused.
        f.server->on("POST", "/api/v1/whatsapp/send-bill").replyText(200, reply, "application/json");
        QCOMPARE(await(f.c->orders().sendWhatsAppBillLiveApi(57)), sent);
        QCOMPARE(f.server->lastRequest().body, QByteArray("{\"order_id\":57}"));
        QCOMPARE(f.banners->lines(), QStringList{banner});
    }

    void paymentsLoad_data()
    {
        // A count of -1 means that the list must stay as it was, while 0 means that it must be
        // emptied. A null banner means that nothing may be shown.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("banner");
        // The second entry is the number 7 and not an object. It is skipped without failing the
        // load, so two entries give a count of 1.
        QTest::newRow("data list") << QByteArray("{\"success\":true,\"data\":[{\"order_number\":\"ORD-1\",\"amount\":10},7]}") << 1
                                   << QString();
        // The list may also lie one level deeper, under data.data. Both of its entries count.
        QTest::newRow("data of data") << QByteArray("{\"status\":true,\"data\":{\"data\":[{\"amount\":1},{\"amount\":2}]}}") << 2
                                      << QString();
        // An accepted answer without a list in either place empties the payments and shows no
        // banner. Only a refusal keeps the old ones.
        QTest::newRow("no usable data empties") << QByteArray("{\"status\":true,\"data\":{\"rows\":[]}}") << 0 << QString();
        QTest::newRow("refused keeps") << QByteArray("{\"success\":false,\"message\":\"No access\"}") << -1
                                       << QString("error: No access");
        QTest::newRow("refused without message") << QByteArray("{\"success\":false}") << -1
                                                 << QString("error: Failed to load payments.");
    }
    void paymentsLoad()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, count);
        QFETCH(QString, banner);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        RestaurantPayment old;
        old.orderNumber = QStringLiteral("ORD-OLD");
        // Three old payments, because no row loads three. A size of 3 afterwards can only mean
        // that the list was left alone, while 0, 1 or 2 means that it was replaced.
        c.money().payments().replace({old, old, old});
        f.server->on("GET", "/api/v1/payments").replyText(200, reply, "application/json");
        await(c.money().fetchPaymentsApi());
        QCOMPARE(c.money().payments().size(), count < 0 ? 3 : count);
        QCOMPARE(f.banners->lines(), banner.isEmpty() ? QStringList() : QStringList{banner});
        // The flag has to come down after a refusal too, since a load that finds it raised sends
        // nothing.
        QVERIFY(!c.money().isPaymentsLoading());
    }

    void secondPaymentsLoadWhileOneRunsSendsNothing()
    {
        OrdersFixture f;
        // The delay keeps the first load in flight while the second is called.
        f.server->on("GET", "/api/v1/payments").reply(200, Json{{"success", true}, {"data", Json::array()}}).delay(200);
        // A QCoro task starts running when it is called and goes on to its first suspension. The
        // loading flag is therefore already up on the next line, before anything has been awaited.
        QCoro::Task<> first = f.c->money().fetchPaymentsApi();
        QVERIFY(f.c->money().isPaymentsLoading());
        await(f.c->money().fetchPaymentsApi());
        // The first load is awaited to its end so that its request is counted, its flag is lowered
        // and its coroutine does not outlive the fixture.
        await(std::move(first));
        QCOMPARE(f.server->count("GET", "/api/v1/payments"), 1);
        QVERIFY(!f.c->money().isPaymentsLoading());
    }

    void paymentsLoadWithoutAClientIsAnException()
    {
        OrdersFixture f;
        // Emptied after the fixture has built the controller, so the client is missing only when
        // the load asks for it. This path has its own banner, different from that of a refused
        // load, and must lower the loading flag as well.
        quenmora::DependencyContainer::reset();
        await(f.c->money().fetchPaymentsApi());
        QCOMPARE(f.banners->lines(), QStringList{QStringLiteral("error: Could not fetch payments. Check connection.")});
        QVERIFY(!f.c->money().isPaymentsLoading());
    }
};

// The controller against the stand-in backend, signed in as the demo admin.
struct StandIn {
    // Members are destroyed in reverse order of declaration, so the session declared first
    // outlives the recorder and the controller that work under its sign-in.
    StandInSession session;
    std::unique_ptr<SnackbarRecorder> banners = std::make_unique<SnackbarRecorder>();
    std::unique_ptr<RestaurantController> c = std::make_unique<RestaurantController>();

    ~StandIn()
    {
        // Reloads started by the last operation still belong to the controller, so they must end
        // before it goes. If they do not, QVERIFY records the failure and returns, and the
        // controller is then destroyed with the other members.
        QVERIFY(quenmora::test::requestsEnded());  // started reloads end
        c.reset();
    }
    // The first available table with a server id.
    std::optional<RestaurantTable> freeTable() const
    {
        for (const RestaurantTable &t : c->floor().tables()) {
            // A free table is not enough: one whose id is not a positive number is passed over,
            // since the server would not know it by that id.
            if (t.status == TableStatus::available && serverIdOf(t.id))
                return t;
        }
        return std::nullopt;
    }
    // Turns an id kept as text into the number the order calls take. "57" gives 57, while "0"
    // parses but is turned down, because only positive numbers count as server ids.
    static std::optional<qint64> serverIdOf(const QString &id)
    {
        const auto n = quenmora::wire::parseIntegerText(id);
        return n && *n > 0 ? n : std::nullopt;
    }
};

class TestOrdersStandIn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QUENMORA_REQUIRE_STAND_IN();
    }
    void cleanup() { quenmora::DependencyContainer::reset(); }

    // One order is followed from the kitchen to its payment, and each step needs the result of the
    // one before. The checks in between stop the test at the first step that fails, with the
    // banners as the reason where a submission or the payment was refused.
    void kitchenOrderAddedBatchAndPayment()
    {
        StandIn s;
        QVERIFY2(s.session.problem().isEmpty(), qPrintable(s.session.problem()));
        RestaurantController &c = *s.c;
        // The menu and the tables come from this load, so it has to end before either is read.
        await(c.catalogue().fetchPosInitialData());
        // Two dishes are needed: the first for the order and the second for the batch added to it.
        QVERIFY(c.catalogue().menuItems().size() >= 2);
        const std::optional<RestaurantTable> table = s.freeTable();
        QVERIFY(table);
        c.cart().assignOrderType(OrderType::dineIn);
        c.cart().setSelectedTable(*table);
        c.cart().setPaxCount(2);
        c.cart().cartItems().append(RestaurantCartItem(c.catalogue().menuItems().at(0), 2));

        const RestaurantOrderSubmission placed = await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        QVERIFY2(placed.created, qPrintable(s.banners->lines().join(QLatin1Char('\n'))));
        QVERIFY(placed.order);
        const QString id = placed.order->id;
        // The detail and payment calls further down take the id as a number and dereference this
        // result, so it is checked once here.
        QVERIFY(StandIn::serverIdOf(id));
        QVERIFY(c.cart().cartItems().isEmpty());
        QVERIFY(std::any_of(c.kitchen().kots().begin(), c.kitchen().kots().end(),
            [&](const RestaurantKOT &k) { return k.orderNumber == placed.order->orderNumber; }));

        // The order is ongoing; a second batch goes to it.
        await(c.orders().fetchOngoingOrdersApi());
        // Held as a copy so that begin() and end() belong to the same list, and so that the
        // iterator stays valid while later calls change the controller's own list.
        const QList<RestaurantOrder> ongoing = c.orders().ongoingOrders();
        const auto listed = std::find_if(ongoing.begin(), ongoing.end(), [&](const RestaurantOrder &o) { return o.id == id; });
        QVERIFY(listed != ongoing.end());
        c.orders().loadOngoingOrder(*listed);
        // loadOngoingOrder is not awaited, and a request of its own may still be running when it
        // returns. Waiting here keeps a late answer from changing the cart after the next dish has
        // been added.
        QVERIFY(quenmora::test::requestsEnded());
        c.cart().cartItems().append(RestaurantCartItem(c.catalogue().menuItems().at(1), 1));
        const RestaurantOrderSubmission added = await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        QVERIFY2(added.created, qPrintable(s.banners->lines().join(QLatin1Char('\n'))));
        // Once the added batch is accepted the cart no longer edits that order, so the next
        // submission would place a new one.
        QVERIFY(!c.cart().editingOrder());
        const std::optional<Json> detail = await(c.orders().fetchOrderDetailApi(*StandIn::serverIdOf(id)));
        QVERIFY(detail);
        // The server's copy must hold the dishes of both batches. Seeing only the new one would
        // mean that the second submission replaced the order instead of extending it.
        QVERIFY((*detail)["items"].size() >= 2);

        // Settled: closed here, gone from the ongoing orders.
        const double total = (*detail)["total"].get<double>();
        // The amount is the total the server itself reported after the second batch, so it covers
        // both batches and is not worked out again here.
        QVERIFY2(await(c.orders().payPosOrderApi(*StandIn::serverIdOf(id), QStringLiteral("Cash"), total)),
                 qPrintable(s.banners->last()));
        await(c.orders().fetchOngoingOrdersApi());
        const QList<RestaurantOrder> after = c.orders().ongoingOrders();
        QVERIFY(std::none_of(after.begin(), after.end(), [&](const RestaurantOrder &o) { return o.id == id; }));
        const std::optional<Json> paid = await(c.orders().fetchOrderDetailApi(*StandIn::serverIdOf(id)));
        QVERIFY(paid);
        QCOMPARE(QString::fromStdString((*paid)["payment_status"].get<std::string>()), QStringLiteral("paid"));
    }

    void paidTakeawayBillAndCancellation()
    {
        StandIn s;
        QVERIFY2(s.session.problem().isEmpty(), qPrintable(s.session.problem()));
        RestaurantController &c = *s.c;
        await(c.catalogue().fetchPosInitialData());
        QVERIFY(!c.catalogue().menuItems().isEmpty());
        c.cart().assignOrderType(OrderType::takeaway);
        c.cart().setSelectedTable(std::nullopt);
        c.cart().cartItems().append(RestaurantCartItem(c.catalogue().menuItems().at(0), 1));
        // Taken before the submission, because an accepted order empties the cart and its total
        // with it.
        const double total = c.cart().totalAmount();
        const RestaurantOrderSubmission billed =
            await(c.orders().submitPosOrderApi({QStringLiteral("bill_payment")}, QStringLiteral("UPI"), total));
        // Creation and payment are checked apart, since one call does both and the failure should
        // show which half went wrong.
        QVERIFY2(billed.created, qPrintable(s.banners->lines().join(QLatin1Char('\n'))));
        QVERIFY2(billed.paid, qPrintable(s.banners->lines().join(QLatin1Char('\n'))));
        QVERIFY(s.banners->last().startsWith(QStringLiteral("success: Payment of ")));

        // A kitchen order cancelled with the first reason.
        c.cart().cartItems().append(RestaurantCartItem(c.catalogue().menuItems().at(0), 1));
        const RestaurantOrderSubmission placed = await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        QVERIFY(placed.created && placed.order);
        const qint64 id = *StandIn::serverIdOf(placed.order->id);
        const QList<Json> reasons = await(c.orders().fetchOrderCancelReasonsApi());
        QVERIFY(!reasons.isEmpty());
        // Cancelled from a list that shows it: the reload the KOT started has ended.
        await(c.orders().fetchOrdersApi());
        // indexWhere gives a negative index when nothing matches. The order must be in the list at
        // this point, because the cancel banner checked below takes the order's name from there.
        QVERIFY(c.orders().orders().indexWhere([&](const RestaurantOrder &o) { return o.id == placed.order->id; }) >= 0);
        QVERIFY2(await(c.orders().cancelOrderLiveApi(id, QStringLiteral("Changed mind"), reasons.first()["id"].get<qint64>())),
                 qPrintable(s.banners->last()));
        // Named by the number the lists show, not by the server's id.
        QVERIFY(QString::number(id) != quenmora::orders::bareOrderNumber(placed.order->orderNumber));
        // With the order listed, the banner uses its formatted number. In orderChanges(), which
        // puts no order into the list, the same call names it by id as "#57".
        QCOMPARE(s.banners->last(), QStringLiteral("success: Order %1 has been cancelled").arg(placed.order->orderNumber));
        // The takeaway bill paid above is itself a payment, so the list cannot come back empty.
        await(c.money().fetchPaymentsApi());
        QVERIFY(!c.money().payments().isEmpty());
    }
};

// Both classes are declared with Q_OBJECT in a source file, so the .moc include below is needed
// for their meta-objects to be defined.
QUENMORA_TEST(TestLiveOrders)
QUENMORA_TEST(TestOrdersStandIn)
#include "tst_live_orders.moc"
