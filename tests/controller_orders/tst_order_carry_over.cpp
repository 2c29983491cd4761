// What one order leaves to the next: a draft placed once is not offered again, the customer goes
// with the placed order, and an order loaded into the cart brings its own customer and notes.
#include "TestMain.h"
#include "OrdersFixture.h"

#include "restaurant/utils/RestaurantSnackbar.h"

using namespace quenmora::test;
using quenmora::wire::Json;

namespace {

// An accepted submission as the server answers it. For id 57, order_number is the number 57 and
// formatted_order_number is the text "ORD-57".
Json placedAnswer(qint64 id)
{
    return Json{{"status", true},
                {"order", {{"id", id}, {"order_number", id}, {"formatted_order_number", "ORD-" + std::to_string(id)}}}};
}

// Fills only the three fields these tests compare. The rest keep their defaults.
RestaurantCustomer customer(const QString &id, const QString &name, const QString &phone)
{
    RestaurantCustomer c;
    c.id = id;
    c.name = name;
    c.phone = phone;
    return c;
}

// A takeaway draft 77 of one Paneer Tikka; extra keys are laid over it.
Json draftAnswer(const Json &extra)
{
    // No status is set here, which the "no status named" case relies on. The item names its dish
    // by id and quantity alone, so its name and price have to come from the loaded menu.
    Json order = {{"id", 77}, {"formatted_order_number", "ORD-77"}, {"order_type", "takeaway"},
                  {"items", Json::array({Json{{"menu_item_id", 11}, {"quantity", 1}}})}};
    // A key already present is replaced and a new one is added. {"order_type":"delivery"} turns
    // the takeaway into a delivery, and an empty object leaves the order as it is.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        order[it.key()] = it.value();
    return Json{{"status", true}, {"order", order}};
}

}  // namespace

// The tests fill a cart from a scripted order, by resuming a draft or loading an ongoing order,
// and then look at what the cart holds and, in several of them, at the body of the next
// submission. Where an earlier customer or dish could linger, it is put into the cart first so
// that a leftover would show.
class TestOrderCarryOver : public QObject {
    Q_OBJECT

    static void menu(RestaurantController &c)
    {
        // Dish 11 is the one the scripted orders name by menu_item_id. It must be on the menu
        // before an order is loaded, so that the order's lines can be matched to it.
        c.catalogue().menuItems().replace({dish(QStringLiteral("11"), QStringLiteral("Paneer Tikka"), 240)});
    }

private Q_SLOTS:
    void cleanup() { quenmora::DependencyContainer::reset(); }

    // A placed draft leaves the drafts list: the list is loaded again after the submission.
    void placedDraftLeavesTheList()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        menu(c);
        RestaurantOrder listed = order(QStringLiteral("77"), QStringLiteral("ORD-77"), {.status = OrderStatus::draft});
        // Put into the list by hand, so the entry is really there before the submission and its
        // absence at the end means something.
        c.orders().draftOrders().replace({listed});
        // A draft is read from /api/v1/pos/orders/77, while the lists are read from
        // /api/v1/orders.
        f.server->on("GET", "/api/v1/pos/orders/77").reply(200, draftAnswer(Json{{"status", "draft"}}));
        await(c.orders().loadDraftOrder(77));
        // The cart remembers which draft it came from, and the submission below is answered with
        // the same id 77, as the draft itself being placed.
        QCOMPARE(c.cart().draftOrderId(), std::optional<qint64>(77));

        f.server->on("POST", "/api/v1/pos/orders").reply(200, placedAnswer(77));
        QVERIFY(await(c.orders().submitPosOrderApi({QStringLiteral("kot")})).created);
        // The reloads go on after the submission has returned, so they must end before the
        // requests and the list are looked at.
        f.drain();
        // More than one GET can go to this path, since the full list and the drafts share it. Only
        // the query tells them apart, so it is enough that one of them asked for status=draft.
        bool draftsAsked = false;
        for (const RecordedRequest &r : f.server->requestsTo("GET", QStringLiteral("/api/v1/orders")))
            draftsAsked = draftsAsked || r.rawQuery.contains("status=draft");
        QVERIFY(draftsAsked);
        QVERIFY(c.orders().draftOrders().isEmpty());
    }

    // The drafts offer only what Resume takes: an order the drafts answer names placed is left
    // out, and a draft that today's orders name placed (on another screen or terminal) goes once
    // they load.
    void draftsOfferOnlyWhatResumeTakes()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        // The two replies are given in turn, the first to fetchDraftOrders and the second to
        // fetchOrdersApi, so the calls below must keep this order.
        f.server->on("GET", "/api/v1/orders")
            .reply(200, Json::parse(R"({"status": true, "orders": [
                {"id": 77, "formatted_order_number": "ORD-77", "status": "draft"},
                {"id": 78, "formatted_order_number": "ORD-78", "status": "kot"},
                {"id": 79, "formatted_order_number": "ORD-79"}]})"))
            .reply(200, Json::parse(R"({"status": true, "orders": [
                {"id": 77, "formatted_order_number": "ORD-77", "status": "billed"},
                {"id": 79, "formatted_order_number": "ORD-79", "status": "draft"},
                {"id": 80, "formatted_order_number": "ORD-80", "status": "kot"}]})"));
        await(c.orders().fetchDraftOrders());
        QStringList ids;
        for (const RestaurantOrder &o : c.orders().draftOrders())
            ids.append(o.id);
        // 78 is named as sent to the kitchen and is left out. 79 has no status and is kept,
        // because only a status that says otherwise rules a draft out.
        QCOMPARE(ids, (QStringList{"77", "79"}));
        // Loading today's orders also prunes the drafts. 77 is billed by now and goes, and 79 is
        // still a draft and stays. 80 does not join the drafts, because it is already with the
        // kitchen.
        await(c.orders().fetchOrdersApi());
        ids.clear();
        for (const RestaurantOrder &o : c.orders().draftOrders())
            ids.append(o.id);
        QCOMPARE(ids, QStringList{"79"});
    }

    // An order resumes as a draft only while the server still has it as one.
    void resumeOnlyWhileADraft_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<bool>("resumed");
        QTest::newRow("a draft") << QByteArray(R"({"status":"draft"})") << true;
        // A missing status counts as a draft, in line with how the drafts list treats order 79
        // above.
        QTest::newRow("no status named") << QByteArray("{}") << true;
        QTest::newRow("sent to the kitchen") << QByteArray(R"({"status":"kot"})") << false;
        QTest::newRow("billed") << QByteArray(R"({"status":"billed"})") << false;
        QTest::newRow("paid") << QByteArray(R"({"status":"paid"})") << false;
    }
    void resumeOnlyWhileADraft()
    {
        QFETCH(QByteArray, extra);
        QFETCH(bool, resumed);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        menu(c);
        // The cart starts with three of the same dish that the draft holds once. The quantity
        // afterwards tells whether the draft took the cart's place (1) or the cart was left alone
        // (3).
        c.cart().cartItems().append(
            RestaurantCartItem(dish(QStringLiteral("11"), QStringLiteral("Paneer Tikka"), 240), 3));
        f.server->on("GET", "/api/v1/pos/orders/77").reply(200, draftAnswer(Json::parse(extra.toStdString())));
        await(c.orders().loadDraftOrder(77));
        // A turned-down resume starts a reload that is counted below, so it must have been sent
        // before the check.
        f.drain();
        QCOMPARE(c.cart().draftOrderId().has_value(), resumed);
        // A turned-down resume must not cost the user the cart being worked on, so its three
        // portions are still there.
        QCOMPARE(c.cart().cartItems().at(0).quantity, resumed ? 1 : 3);
        if (!resumed) {
            QCOMPARE(f.banners->lines().value(0),
                     QStringLiteral("error: Order ORD-77 has already been placed and is no longer a draft."));
            // Exactly one list request: the stale entry that offered the order calls for one
            // reload, not for several.
            QCOMPARE(f.server->requestsTo("GET", QStringLiteral("/api/v1/orders")).size(), 1);
        }
    }

    // The customer goes with an accepted order; a refused one keeps it for another try.
    void acceptedOrderTakesItsCustomer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("accepted") << 200 << true;
        QTest::newRow("refused") << 422 << false;
    }
    // Both rows send the same order with Asha as its customer, and only the server's answer
    // differs. After a refusal the cart must still hold everything needed to send it again.
    void acceptedOrderTakesItsCustomer()
    {
        QFETCH(int, status);
        QFETCH(bool, cleared);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        c.cart().assignOrderType(OrderType::takeaway);
        c.cart().cartItems().append(
            RestaurantCartItem(dish(QStringLiteral("11"), QStringLiteral("Paneer Tikka"), 240), 1));
        c.cart().setCustomer(customer(QStringLiteral("33"), QStringLiteral("Asha"), QStringLiteral("98450 11111")));
        // The refused reply fails both ways, by its HTTP status and by its flag.
        f.server->on("POST", "/api/v1/pos/orders")
            .reply(status, status == 200 ? placedAnswer(57) : Json{{"status", false}});
        await(c.orders().submitPosOrderApi({QStringLiteral("kot")}));
        QCOMPARE(!c.cart().selectedCustomer(), cleared);
        // A cleared customer does not leave an empty name: it goes back to "Walk-in Guest", while
        // the phone becomes empty.
        QCOMPARE(c.cart().customerName(), cleared ? QStringLiteral("Walk-in Guest") : QStringLiteral("Asha"));
        QCOMPARE(c.cart().customerPhone(), cleared ? QString() : QStringLiteral("98450 11111"));
    }

    // A resumed draft or a loaded ongoing order has its own customer, or none: never the one
    // chosen for the order before.
    void loadedOrderBringsItsOwnCustomer_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("customerId");  // empty: none selected
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        // The id is given twice, in customer_id and inside the customer object, and the name and
        // phone come from the object.
        QTest::newRow("a customer object") << QByteArray(R"({"customer_id":41,"customer":{"id":41,"name":"Meera","phone":"90000 22222"}})")
                                           << QStringLiteral("41") << QStringLiteral("Meera") << QStringLiteral("90000 22222");
        // Without a customer object the flat keys are enough. The id is text here, "42", and must
        // be taken as readily as a number.
        QTest::newRow("flat keys") << QByteArray(R"({"customer_id":"42","customer_name":"Ravi","customer_phone":"90000 33333"})")
                                   << QStringLiteral("42") << QStringLiteral("Ravi") << QStringLiteral("90000 33333");
        // A null customer_id beside a name is a walk-in: the name is shown but no customer is
        // selected.
        QTest::newRow("walk-in") << QByteArray(R"({"customer_id":null,"customer_name":"Walk-in Guest"})") << QString()
                                 << QStringLiteral("Walk-in Guest") << QString();
        QTest::newRow("no customer keys") << QByteArray("{}") << QString() << QStringLiteral("Walk-in Guest") << QString();
    }
    void loadedOrderBringsItsOwnCustomer()
    {
        QFETCH(QByteArray, extra);
        QFETCH(QString, customerId);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        menu(c);
        // Asha belongs to the order before. No row may still show her id, name or phone once the
        // draft is loaded, and that includes the rows where the draft brings no customer to
        // replace her with.
        c.cart().setCustomer(customer(QStringLiteral("33"), QStringLiteral("Asha"), QStringLiteral("98450 11111")));
        f.server->on("GET", "/api/v1/pos/orders/77").reply(200, draftAnswer(Json::parse(extra.toStdString())));
        await(c.orders().loadDraftOrder(77));
        QCOMPARE(c.cart().selectedCustomer() ? c.cart().selectedCustomer()->id : QString(), customerId);
        QCOMPARE(c.cart().customerName(), name);
        QCOMPARE(c.cart().customerPhone(), phone);

        // The order placed from the draft is the draft's customer's.
        f.server->on("POST", "/api/v1/pos/orders").reply(200, placedAnswer(77));
        QVERIFY(await(c.orders().submitPosOrderApi({QStringLiteral("kot")})).created);
        const Json body = Json::parse(f.bodiesTo("POST", "/api/v1/pos/orders").value(0).toStdString());
        // The id goes out as a number even where the draft gave it as text. For a walk-in the key
        // is left out altogether, which is compared here as an empty string.
        QCOMPARE(body.contains("customer_id") ? QString::number(body["customer_id"].get<qint64>()) : QString(), customerId);
        // The customer object is sent in all the rows, walk-ins included, with "Walk-in Guest" as
        // the name.
        QCOMPARE(QString::fromStdString(body["customer"]["name"].get<std::string>()), name);
    }

    void loadedOngoingOrderDropsTheCustomerChosenBefore()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        menu(c);
        c.cart().setCustomer(customer(QStringLiteral("33"), QStringLiteral("Asha"), QStringLiteral("98450 11111")));
        RestaurantOrder o = order(QStringLiteral("57"), QStringLiteral("ORD-57"));
        o.customerName = QStringLiteral("Meera");
        o.customerPhone = QStringLiteral("90000 22222");
        // The detail request is refused, so the cart can only hold what the order object itself
        // brings. That also fits the checks below, which follow the call without waiting for an
        // answer.
        f.server->on("GET", "/api/v1/pos/orders/57").reply(200, Json{{"status", false}});
        c.orders().loadOngoingOrder(o);
        // The order has a name and a phone but no customer id, so both are shown without a
        // customer being selected.
        QVERIFY(!c.cart().selectedCustomer());
        QCOMPARE(c.cart().customerName(), QStringLiteral("Meera"));
        QCOMPARE(c.cart().customerPhone(), QStringLiteral("90000 22222"));
    }

    // A loaded ongoing order or a resumed draft keeps its own customer (by its id), platform,
    // fee and guests.
    void loadedOrderKeepsItsOwnFacts_data()
    {
        QTest::addColumn<bool>("draft");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("customerId");
        QTest::addColumn<qint64>("platformId");  // 0: none
        QTest::addColumn<QString>("platform");
        QTest::addColumn<double>("fee");
        QTest::addColumn<int>("pax");
        // The platform is named by its id alone. Its name has to be looked up among the platforms
        // loaded into the catalogue.
        const QByteArray delivery = R"({"order_type":"delivery","delivery_platform_id":2,"delivery_fee":40,
            "number_of_pax":1,"customer_id":41,"customer":{"id":41,"name":"Meera","phone":"90000 22222"}})";
        QTest::newRow("ongoing delivery") << false << delivery << "41" << qint64(2) << "Zing Eats" << 40.0 << 3;
        QTest::newRow("draft delivery") << true << delivery << "41" << qint64(2) << "Zing Eats" << 40.0 << 1;
        // An order without a platform gives the platform name "Default", no platform id and a fee
        // of 0.
        QTest::newRow("draft dine-in guests") << true << QByteArray(R"({"order_type":"dine_in","number_of_pax":5})") << ""
                                              << qint64(0) << "Default" << 0.0 << 5;
        // The customer comes as a text id and a flat name, without a customer object, and must
        // still be selected as "43".
        QTest::newRow("ongoing takeaway, customer by id alone")
            << false << QByteArray(R"({"order_type":"takeaway","customer_id":"43","customer_name":"Ravi"})") << "43"
            << qint64(0) << "Default" << 0.0 << 3;
    }
    void loadedOrderKeepsItsOwnFacts()
    {
        QFETCH(bool, draft);
        QFETCH(QByteArray, json);
        OrdersFixture f;
        RestaurantController &c = *f.c;
        menu(c);
        PosDeliveryPlatform zing;
        // Has to be in the catalogue before the order is loaded, because this is where id 2 gets
        // the name "Zing Eats" that the delivery rows expect.
        zing.id = 2;
        zing.name = QStringLiteral("Zing Eats");
        c.catalogue().posDeliveryPlatforms().replace({zing});
        const Json extra = Json::parse(json.toStdString());
        // The two ways into the cart are fed from the same JSON: a draft is fetched from the
        // server by its id, while an ongoing order is parsed by RestaurantOrder::fromJson and
        // handed over as an object.
        if (draft) {
            f.server->on("GET", "/api/v1/pos/orders/77").reply(200, draftAnswer(extra));
            await(c.orders().loadDraftOrder(77));
        } else {
            Json whole = draftAnswer(extra)["order"];
            whole["status"] = "kot";
            // With the detail refused, the facts checked below can only come from the parsed
            // order.
            f.server->on("GET", "/api/v1/pos/orders/77").reply(200, Json{{"status", false}});
            c.orders().loadOngoingOrder(RestaurantOrder::fromJson(whole));
        }
        QFETCH(QString, customerId);
        QCOMPARE(c.cart().selectedCustomer() ? c.cart().selectedCustomer()->id : QString(), customerId);
        QFETCH(qint64, platformId);
        // The column cannot hold an absent value, so 0 stands for it and is turned into an empty
        // optional before the comparison.
        QCOMPARE(c.cart().deliveryPlatformId(), platformId ? std::optional<qint64>(platformId) : std::nullopt);
        // QTEST compares with the column of that name in the current row, so the text must match
        // the one given to addColumn.
        QTEST(c.cart().deliveryPlatform(), "platform");
        QTEST(c.cart().deliveryFee(), "fee");
        QTEST(c.cart().paxCount(), "pax");
    }

    // A customer picked while an ongoing order is extended goes with the update, and leaves the
    // cart with it once the server took it.
    void customerPickedWhileEditingIsSent()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        menu(c);
        RestaurantOrder o = order(QStringLiteral("57"), QStringLiteral("ORD-57"));
        o.orderType = OrderType::takeaway;
        o.customerName = QStringLiteral("Walk-in Guest");
        o.items = {RestaurantCartItem(dish(QStringLiteral("11"), QStringLiteral("Paneer Tikka"), 240), 1)};
        f.server->on("GET", "/api/v1/pos/orders/57").reply(200, Json{{"status", false}});
        c.orders().loadOngoingOrder(o);
        // Picked after the order is loaded, because loading an order replaces the cart's customer
        // with the order's own.
        c.cart().setCustomer(customer(QStringLiteral("42"), QStringLiteral("Meera"), QStringLiteral("90000 22222")));
        // The loaded line goes from 1 to 2, so the submission has a change to the order to carry
        // besides the customer.
        c.cart().updateCartItemQuantityAt(0, 2);
        // An update goes to the same route as a new order. The answer repeats id 57, since no
        // second order is made.
        f.server->on("POST", "/api/v1/pos/orders").reply(200, placedAnswer(57));
        QVERIFY(await(c.orders().submitPosOrderApi({QStringLiteral("kot")})).created);
        const Json body = Json::parse(f.bodiesTo("POST", "/api/v1/pos/orders").value(0).toStdString());
        // The cart holds the id as the text "42" and the body must carry the number 42. value()
        // gives null when the key is missing, so the comparison fails with both values shown
        // instead of throwing.
        QCOMPARE_JSON(body.value("customer_id", Json()), Json(42));
        // The object must match exactly, with name and phone and nothing else. After the accepted
        // update the cart has let go of the customer, so the next order does not inherit Meera.
        QCOMPARE_JSON(body.value("customer", Json()), (Json{{"name", "Meera"}, {"phone", "90000 22222"}}));        QVERIFY(!c.cart().selectedCustomer());
    }

    // The cook's notes of an ongoing order's lines come into the cart with them.
    void ongoingOrderLinesKeepTheirNotes()
    {
        OrdersFixture f;
        RestaurantController &c = *f.c;
        menu(c);
        // Two lines of the same dish that differ in quantity and note. The second note is a single
        // space, to see how a blank one is treated.
        f.server->on("GET", "/api/v1/pos/orders")
            .reply(200, Json{{"status", true},
                             {"orders", Json::array({Json{{"id", 57},
                                                          {"formatted_order_number", "ORD-57"},
                                                          {"status", "kot"},
                                                          {"order_type", "takeaway"},
                                                          {"items", Json::array({Json{{"menu_item_id", 11},
                                                                                      {"item_name", "Paneer Tikka"},
                                                                                      {"quantity", 2},
                                                                                      {"note", "no onion"}},
                                                                                 Json{{"menu_item_id", 11},
                                                                                      {"item_name", "Paneer Tikka"},
                                                                                      {"quantity", 1},
                                                                                      {"note", " "}}})}}})}});
        // Refused, so the notes checked below must come from the list answer and not from a later
        // detail.
        f.server->on("GET", "/api/v1/pos/orders/57").reply(200, Json{{"status", false}});
        await(c.orders().fetchOngoingOrdersApi());
        QCOMPARE(c.orders().ongoingOrders().size(), 1);
        c.orders().loadOngoingOrder(c.orders().ongoingOrders().at(0));
        // Lines of the same dish are not merged. Adding them up to one line of 3 would lose which
        // portions are to be made without onion.
        QCOMPARE(c.cart().cartItems().size(), 2);
        QCOMPARE(c.cart().cartItems().at(0).note, std::optional<QString>(QStringLiteral("no onion")));
        // A blank note becomes an absent one, not an empty or blank string, so code that asks
        // whether a line has a note gets the right answer.
        QCOMPARE(c.cart().cartItems().at(1).note, std::optional<QString>());
    }
};

QUENMORA_TEST(TestOrderCarryOver)
#include "tst_order_carry_over.moc"
