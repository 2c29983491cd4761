// Order identity and kitchen tickets: the key rules, the ticket load with its closed-order
// filter, merge and numbering, and each ticket action's requests, fallbacks and undo.
#include "TestMain.h"
#include "CartFixtures.h"
#include "LogCapture.h"

#include "restaurant/controllers/kitchen/KitchenDomain.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/RestaurantOutcomeBanner.h"

using namespace quenmora::test;
using quenmora::controller::OrderKeys;
using quenmora::wire::Json;

namespace {

// A default call gives a line with no id and no variation, both as empty optionals, not zero or an
// empty string. Tests that need a line the server knows must pass an id, as the removal tests do:
// with id 1 the cancel request goes to items/1/cancel, without one the removal stays local.
RestaurantKOTItem line(const QString &name, int quantity, std::optional<qint64> id = std::nullopt,
                       std::optional<QString> variation = std::nullopt, bool cooked = false)
{
    // The note is left unset, so a test that reads one must have written it through the domain or
    // received it in a reply.
    RestaurantKOTItem i;
    i.id = id;
    i.name = name;
    i.quantity = quantity;
    i.variationName = std::move(variation);
    i.isCooked = cooked;
    return i;
}

// Builds a ticket straight into its parsed form, skipping the JSON load. An empty item list is
// replaced by Dal x1 (id 1) and Naan x2 (id 2), so a ticket without lines cannot be made here; the
// load test gets one from JSON with an empty array instead.
RestaurantKOT ticket(const QString &id, const QString &number, const QString &orderNumber, KotStatus status,
                     QList<RestaurantKOTItem> items = {}, std::optional<qint64> orderId = std::nullopt)
{
    RestaurantKOT k;
    k.id = id;
    k.kotNumber = number;
    k.orderNumber = orderNumber;
    k.status = status;
    // Fixed text whatever status is passed. The refusal row of advanceKotStatus depends on it:
    // after the rollback the text must read "pending" again, even though that ticket starts at
    // preparing.
    k.statusText = QStringLiteral("pending");
    k.items = items.isEmpty() ? QList<RestaurantKOTItem>{line(QStringLiteral("Dal"), 1, 1), line(QStringLiteral("Naan"), 2, 2)} : items;
    // toLongLong gives 0 for text that is not a number, so "101" yields the server id list {101}
    // while "kot_1700" yields none. That missing id is what makes a ticket local in the tests: its
    // actions change the board without a request for the ticket.
    if (const qint64 n = id.toLongLong(); n >= 1)
        k.itemIds = {n};
    k.orderId = orderId;
    return k;
}

// "order:<id>:<number>", "ticket:<id>:<ticket number>:<order number>", "text:<key>", "absent".
OrderKeys keysOf(const QString &pattern)
{
    // The fields are cut at colons, so an id or number in a pattern must not hold one.
    // "ticket:5:KOT #3:ORD-8" splits into four parts, with the space and the hash left inside the
    // third.
    const QStringList p = pattern.split(QLatin1Char(':'));
    if (p.at(0) == QLatin1String("order"))
        return OrderKeys(order(p.at(1), p.at(2)));
    if (p.at(0) == QLatin1String("ticket"))
        return OrderKeys(ticket(p.at(1), p.at(2), p.at(3), KotStatus::newKot));
    // The parts after the first are joined again with colons, so free text may contain them,
    // unlike the order and ticket patterns.
    if (p.at(0) == QLatin1String("text"))
        return OrderKeys(p.mid(1).join(QLatin1Char(':')));
    // "absent" matches none of the prefixes and ends here as default-built keys, and so would a
    // misspelt prefix: a typo in a row tests the absent case without complaint.
    return OrderKeys();
}

// Makes one ticket as the server sends it. The members of extra are written last, so they add keys
// such as "order" or "all_kot_numbers" and would replace a base key of the same name.
Json kotJson(int id, const char *number, const char *orderNumber, const char *status, Json items, Json extra = Json::object())
{
    Json k{{"id", id}, {"kot_number", number}, {"order_number", orderNumber}, {"status", status}, {"items", std::move(items)}};
    // The loop assigns through the key, so a repeated key overwrites the earlier value and the
    // object does not end up with two of them.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        k[it.key()] = it.value();
    return k;
}

// The item counterpart of kotJson, with the same rule for extra: it is how rows add
// "variation_name" or "note" to a line.
Json item(int id, const char *name, int quantity, Json extra = Json::object())
{
    Json i{{"id", id}, {"item_name", name}, {"quantity", quantity}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        i[it.key()] = it.value();
    return i;
}

// Flattens a ticket list into one string, so that a single compare covers the number, joined
// numbers, stage, lines and server ids together with their order. Two merged tickets read "KOT #12
// / 13 [12 / 13] newKot (Dalx1,Naanx2) {101,102}"; an empty list gives an empty string.
QString cards(const QList<RestaurantKOT> &kots)
{
    QStringList out;
    for (const RestaurantKOT &k : kots) {
        QStringList items;
        // The variation follows a slash when it is present, so Half of Paneer Tikka with quantity
        // 3 prints "Paneer Tikka/Halfx3" and a line without a portion prints "Paneer Tikkax1".
        // This is how the rows tell portions apart.
        for (const RestaurantKOTItem &i : k.items)
            items.append(i.name + (i.variationName ? QLatin1Char('/') + *i.variationName : QString()) + QLatin1Char('x')
                         + QString::number(i.quantity));
        QStringList ids;
        for (qint64 id : k.itemIds)
            ids.append(QString::number(id));
        // A dash in the brackets means the joined numbers are absent, which is the expected state
        // of a card made of one ticket number. The arguments go in with one call, so a percent
        // sign inside a value is not taken for a placeholder.
        out.append(QStringLiteral("%1 [%2] %3 (%4) {%5}")
                       .arg(k.kotNumber, k.allKotNumbers.value_or(QStringLiteral("-")), enumName(k.status), items.join(QLatin1Char(',')),
                            ids.join(QLatin1Char(','))));
    }
    return out.join(QStringLiteral(" | "));
}

// Holds a placeholder for the ticket's server id: arg(101) gives /api/v1/kots/101/status. arg
// returns a new string, so the shared constant stays usable for the next id.
const QString kotStatusPath = QStringLiteral("/api/v1/kots/%1/status");
const Json accepted = Json{{"status", true}};
// The tests send this with HTTP 200, so a refusal is told from an acceptance by the "status"
// member of the body and not by the HTTP code.
const Json refusal = Json{{"status", false}, {"message", "No"}};

}  // namespace

// A slot with the suffix _data fills the table for the slot of the same name, which Qt Test then
// runs once per row. The tests that talk to a server build their own backend and domain inside the
// slot, so one row's tickets and requests do not reach the next.
class TestKitchen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The key is lower case and keeps ASCII letters and digits alone. Zeros are not trimmed:
    // "ORD-0012" becomes "ord0012", which is a different key from "ord12".
    void normalizeOrderKey_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("key");
        QTest::newRow("display number") << QStringLiteral("ORD-0012") << QStringLiteral("ord0012");
        QTest::newRow("hash") << QStringLiteral("#12") << QStringLiteral("12");
        QTest::newRow("words and signs") << QStringLiteral("Table 4 / A") << QStringLiteral("table4a");
        // The accented letter and the degree sign are dropped, not turned into plain letters, so
        // "Ü-n°5" leaves "n5" and not "un5".
        QTest::newRow("only ASCII letters and digits") << QStringLiteral("Ü-n°5") << QStringLiteral("n5");
        QTest::newRow("empty") << QString() << QString();
    }

    void normalizeOrderKey()
    {
        QFETCH(QString, value);
        // QTEST compares with the named column of the current row, so the expected key needs no
        // fetch of its own.
        QTEST(OrdersDomain::normalizeOrderKey(value), "key");
    }

    // The rows fix which parts of an order, a ticket or a plain text may match each other. Keys
    // are compared whole after normalising, and an id is kept apart from a number, so equal digits
    // in different roles do not make two orders the same.
    void isSameOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        // Absent keys do not match even other absent keys. Otherwise two records that both lack an
        // order would pass for the same order.
        QTest::newRow("absent first value") << QStringLiteral("absent") << QStringLiteral("absent") << false;
        QTest::newRow("absent first, any second") << QStringLiteral("absent") << QStringLiteral("text:12") << false;
        QTest::newRow("leading zeros differ") << QStringLiteral("text:12") << QStringLiteral("text:0012") << false;
        QTest::newRow("same normalised key") << QStringLiteral("text:ORD-12") << QStringLiteral("text:ord 12") << true;
        QTest::newRow("order by its id text") << QStringLiteral("order:57:#57") << QStringLiteral("text:57") << true;
        // "#1042" normalises to "1042" and "ORD-1042" to "ord1042". The prefix stays part of the
        // key, so the shared digits are not enough.
        QTest::newRow("order #1042 and ticket of ORD-1042 share no key")
            << QStringLiteral("order:9:#1042") << QStringLiteral("ticket:5:KOT #3:ORD-1042") << false;
        QTest::newRow("ticket and its order number text") << QStringLiteral("ticket:5:KOT #3:ORD-1042")
                                                          << QStringLiteral("text:ORD-1042") << true;
        // Here the order's own number carries the prefix, so both sides hold "ord1042" and match.
        // The order's id 1042 plays no part in it.
        QTest::newRow("order numbered ORD-1042 and its ticket")
            << QStringLiteral("order:1042:ORD-1042") << QStringLiteral("ticket:5:KOT #3:ORD-1042") << true;
        // A ticket's id counts tickets, not orders. If it were a key, ticket 57 would be tied to
        // the unrelated order 57.
        QTest::newRow("a ticket's own id is not an order key")
            << QStringLiteral("ticket:57:KOT #3:ORD-900") << QStringLiteral("order:57:#57") << false;
        // Guards against a suffix or substring match: "57" is the tail of "157" but a different
        // key.
        QTest::newRow("key 57 is not order 157") << QStringLiteral("text:57") << QStringLiteral("ticket:5:KOT #3:ORD-157") << false;
        QTest::newRow("two tickets of one order") << QStringLiteral("ticket:5:KOT #3:ORD-8") << QStringLiteral("ticket:6:KOT #4:ORD-8")
                                                  << true;
        QTest::newRow("a ticket number") << QStringLiteral("text:KOT #3") << QStringLiteral("ticket:5:KOT #3:ORD-8") << true;
        // The first order has id 57 and the second has number 57. Comparing ids with numbers would
        // join order 57 to order 140.
        QTest::newRow("an order id is not another order's number")
            << QStringLiteral("order:57:#12") << QStringLiteral("order:140:#57") << false;
        // A bare "57" stands for an id: it matches order 57 in a row above, but not order 140
        // whose number is #57. The row below is the mirror case, where "#12" stands for a number
        // and does not match the order with id 12.
        QTest::newRow("an id text is not an order's number") << QStringLiteral("text:57") << QStringLiteral("order:140:#57") << false;
        QTest::newRow("a number text is not an order's id") << QStringLiteral("text:#12") << QStringLiteral("order:12:#57") << false;
        // When both sides are orders with ids, the ids decide. The shared number 12 cannot
        // outweigh 57 against 140.
        QTest::newRow("two orders with one number but other ids")
            << QStringLiteral("order:57:#12") << QStringLiteral("order:140:#12") << false;
    }

    void isSameOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QTEST(OrdersDomain::isSameOrder(keysOf(a), keysOf(b)), "same");
    }

    // Each row pairs the ticket array of a server reply with the board that one load must make of
    // it, written in the form of cards(). The rows cover merging by order number and status group,
    // the joined numbers, the adding up of lines, and the filter for paid orders.
    void ticketLoad_data()
    {
        QTest::addColumn<QByteArray>("kots");
        QTest::addColumn<QString>("expected");

        // The array is stored as JSON bytes and parsed again in ticketLoad, where it is put into
        // the reply.
        const auto kots = [](Json list) { return QByteArray::fromStdString(list.dump()); };
        const Json dal = Json::array({item(1, "Dal", 1)});
        const Json naan = Json::array({item(2, "Naan", 2)});
        // Both tickets carry ORD-57, so they become one card. Its stage is newKot because the
        // pending ticket is behind the one in the kitchen, and both server ids are kept so that
        // later actions can reach each ticket.
        QTest::newRow("two tickets of one order")
            << kots(Json::array({kotJson(101, "12", "ORD-57", "pending", dal), kotJson(102, "13", "ORD-57", "in_kitchen", naan)}))
            << QStringLiteral("KOT #12 / 13 [12 / 13] newKot (Dalx1,Naanx2) {101,102}");
        // Dal adds up to 1 + 1 = 2. The numbers follow the order of the reply, while the ids are
        // expected as 101, 103, 102; the compare is on text, so a change in the id order fails
        // this row even if the set is the same.
        QTest::newRow("a third ticket joins the numbers")
            << kots(Json::array({kotJson(101, "12", "ORD-57", "pending", dal), kotJson(102, "13", "ORD-57", "pending", dal),
                                 kotJson(103, "14", "ORD-57", "pending", naan)}))
            << QStringLiteral("KOT #12 / 13 / 14 [12 / 13 / 14] newKot (Dalx2,Naanx2) {101,103,102}");
        // The second ticket already brings "12 / 13". That text is used as it is, so 13 is not
        // appended once more.
        QTest::newRow("the server's joined numbers win")
            << kots(Json::array({kotJson(101, "12", "ORD-57", "pending", dal),
                                 kotJson(102, "13", "ORD-57", "pending", naan, Json{{"all_kot_numbers", "12 / 13"}})}))
            << QStringLiteral("KOT #12 / 13 [12 / 13] newKot (Dalx1,Naanx2) {101,102}");
        // With 12 and 12 there is nothing to join, so the joined numbers stay absent and show as a
        // dash. The lines and the ids are merged all the same.
        QTest::newRow("a repeated number is not added twice")
            << kots(Json::array({kotJson(101, "12", "ORD-57", "pending", dal), kotJson(102, "12", "ORD-57", "pending", naan)}))
            << QStringLiteral("KOT #12 [-] newKot (Dalx1,Naanx2) {101,102}");
        // Cancelled tickets merge among themselves and not with live ones, or the cook would see
        // cancelled Naan among the dishes to make. Both spellings, "cancelled" and "canceled",
        // must read as the same status for tickets 102 and 103 to meet.
        QTest::newRow("a cancelled ticket stays apart; two cancelled merge")
            << kots(Json::array({kotJson(101, "12", "ORD-57", "pending", dal), kotJson(102, "13", "ORD-57", "cancelled", naan),
                                 kotJson(103, "14", "ORD-57", "canceled", dal)}))
            << QStringLiteral("KOT #12 [-] newKot (Dalx1) {101} | KOT #13 / 14 [13 / 14] cancelled (Naanx2,Dalx1) {102,103}");
        // The match ignores case and outer spaces in the name and the portion, so Half is 1 + 2 =
        // 3 under the spelling seen first. A line with no portion matches neither Half nor Full
        // and stays a line of its own.
        QTest::newRow("same name in any case and spacing adds up; another portion stays apart")
            << kots(Json::array({kotJson(101, "12", "ORD-57", "pending",
                                         Json::array({item(1, "Paneer Tikka", 1, Json{{"variation_name", "Half"}}),
                                                      item(2, "Paneer Tikka", 1, Json{{"variation_name", "Full"}})})),
                                 kotJson(102, "13", "ORD-57", "food_ready",
                                         Json::array({item(3, " paneer tikka ", 2, Json{{"variation_name", "half "}}),
                                                      item(4, "Paneer Tikka", 1)}))}))
            << QStringLiteral("KOT #12 / 13 [12 / 13] newKot (Paneer Tikka/Halfx3,Paneer Tikka/Fullx1,Paneer Tikkax1) {101,102}");
        // Order blocks for the filter. The paid one closes the order; the billed one does not,
        // which is why ticket 103 below stays on the board although it is already served.
        const Json paid{{"order", Json{{"status", "paid"}, {"order_status", "completed"}}}};
        const Json billed{{"order", Json{{"status", "billed"}, {"order_status", "billed"}}}};
        // The filter judges a paid order by its tickets together. Ticket 101 is served, but 102 is
        // pending, so Dal stays beside Naan; dropping served tickets one by one would leave the
        // cook half a card.
        QTest::newRow("a paid order's card keeps every line while one ticket is still to cook")
            << kots(Json::array({kotJson(101, "12", "ORD-57", "served", dal, paid), kotJson(102, "13", "ORD-57", "pending", naan, paid),
                                 kotJson(103, "14", "ORD-58", "served", dal, billed)}))
            << QStringLiteral("KOT #12 / 13 [12 / 13] newKot (Dalx1,Naanx2) {101,102} | KOT #14 [-] served (Dalx1) {103}");
        // Same order and payment as in the row above, but nothing is left to cook, so the board is
        // empty.
        QTest::newRow("a paid order's card leaves once each ticket is served")
            << kots(Json::array({kotJson(101, "12", "ORD-57", "served", dal, paid), kotJson(102, "13", "ORD-57", "served", naan, paid)}))
            << QString();
        // Payment can be told by "payment_status" or by a numeric "is_paid" of 1, without a paid
        // order status. A cancelled ticket does not count as work left, so 101 and 102 go; ticket
        // 103 belongs to a cancelled but unpaid order and stays.
        QTest::newRow("paid by the payment words; a cancelled ticket of it leaves")
            << kots(Json::array({kotJson(101, "12", "ORD-57", "cancelled", dal, Json{{"order", Json{{"payment_status", "paid"}}}}),
                                 kotJson(102, "13", "ORD-58", "cancelled", naan, Json{{"order", Json{{"is_paid", 1}}}}),
                                 kotJson(103, "14", "ORD-59", "cancelled", naan, Json{{"order", Json{{"status", "cancelled"}}}})}))
            << QStringLiteral("KOT #14 [-] cancelled (Naanx2) {103}");
        // Served and ready give ready: a card must not look finished while one of its tickets
        // still waits to be carried out.
        QTest::newRow("the least advanced ticket sets the stage")
            << kots(Json::array({kotJson(101, "12", "ORD-57", "served", dal), kotJson(102, "13", "ORD-57", "food_ready", naan)}))
            << QStringLiteral("KOT #12 / 13 [12 / 13] ready (Dalx1,Naanx2) {101,102}");
        // The lowest stage comes first here and last in the row above, so taking the stage of the
        // first or of the last ticket would fail one of the two. Naan is 2 + 2 = 4.
        QTest::newRow("whichever ticket comes first")
            << kots(Json::array({kotJson(101, "12", "ORD-57", "in_kitchen", dal), kotJson(102, "13", "ORD-57", "served", naan),
                                 kotJson(103, "14", "ORD-57", "food_ready", naan)}))
            << QStringLiteral("KOT #12 / 13 / 14 [12 / 13 / 14] preparing (Dalx1,Naanx4) {101,103,102}");
    }

    void ticketLoad()
    {
        QFETCH(QByteArray, kots);
        // Locals are destroyed in reverse order, so with the backend declared first the controller
        // goes away before the server it talks to. The other tests keep this order too.
        ScriptedBackend server;
        server->on("GET", QStringLiteral("/api/v1/kots"))
            .reply(200, Json{{"status", true}, {"kots", Json::parse(kots.toStdString())}});
        RestaurantController c;
        await(c.kitchen().fetchKots());
        QTEST(cards(c.kitchen().kots()), "expected");
        // A load without arguments asks for today's tickets. The filter is sent to the server as a
        // query value, so the scripted reply would be the same without it and the request itself
        // has to be checked.
        QCOMPARE(server->lastRequest().queryValue(QStringLiteral("date_range")), std::optional<QString>(QStringLiteral("today")));
    }

    // Shows which ticket supplies which detail when two merge. The first gives the id, the number
    // and the line's identity; its empty or missing details are filled from the second; quantities
    // add up, and the note of the second line replaces the first.
    void mergedLinesKeepTheirDetails()
    {
        ScriptedBackend server;
        // The gaps differ on purpose: the first ticket has an empty table code, a null waiter and
        // no order id at all. The three kinds of missing value must all give way to the second
        // ticket's T4, Ravi and 57.
        server->on("GET", QStringLiteral("/api/v1/kots"))
            .reply(200, Json{{"status", true},
                             {"kots", Json::array({kotJson(101, "12", "ORD-57", "pending", Json::array({item(1, "Dal", 1, Json{{"note", "mild"}})}),
                                                           Json{{"order", Json{{"table_code", ""}, {"waiter_name", nullptr}}}}),
                                                   kotJson(102, "13", "ORD-57", "food_ready",
                                                           Json::array({item(2, "DAL", 2, Json{{"note", "extra ghee"}})}),
                                                           Json{{"order", Json{{"table_code", "T4"}, {"waiter_name", "Ravi"}}},
                                                                {"order_id", 57}})})}});
        RestaurantController c;
        await(c.kitchen().fetchKots());
        QCOMPARE(c.kitchen().kots().size(), 1);
        // A reference into the domain's own list, good only while that list is not replaced; no
        // load or action runs after this point in the test.
        const RestaurantKOT &k = c.kitchen().kots().first();
        QCOMPARE(k.id, QStringLiteral("101"));
        QCOMPARE(k.tableCode, QStringLiteral("T4"));
        QCOMPARE(k.waiterName, std::optional<QString>(QStringLiteral("Ravi")));
        QCOMPARE(k.orderId, std::optional<qint64>(57));
        QCOMPARE(k.status, KotStatus::newKot);
        QCOMPARE(k.statusText, QStringLiteral("pending"));
        QCOMPARE(k.items.size(), 1);
        // The line keeps id 1 from the first ticket although its quantity, 1 + 2 = 3, also covers
        // the line with id 2.
        QCOMPARE(k.items.first().id, std::optional<qint64>(1));
        QCOMPARE(k.items.first().name, QStringLiteral("Dal"));
        QCOMPARE(k.items.first().quantity, 3);
        QCOMPARE(k.items.first().note, std::optional<QString>(QStringLiteral("extra ghee")));
        QVERIFY(k.items.first().isCooked);  // the ready ticket's line was cooked
    }

    // One bad ticket must not cost the others, and one bad reply must not cost the board. The
    // first reply mixes good and bad entries; the second and third are refused whole.
    void ticketLoadFailures()
    {
        ScriptedBackend server;
        // The replies are used up in this order, one per load. The second has "true" as text
        // instead of a boolean, the third an object where the ticket list belongs. If the second
        // were accepted, its empty list would clear the board and the size check below would fail.
        server->on("GET", QStringLiteral("/api/v1/kots"))
            .reply(200, Json{{"status", true},
                             {"kots", Json::array({5, kotJson(101, "12", "ORD-57", "pending", Json::array()),
                                                   Json{{"id", 9}, {"order", "not an object"}}})}})
            .reply(200, Json{{"status", "true"}, {"kots", Json::array()}})
            .reply(200, Json{{"status", true}, {"kots", Json::object()}});
        RestaurantController c;
        QList<bool> busy;
        // Records the flag at each change signal, so the list shows both the values and how often
        // they changed, which a look at the final state could not.
        connect(
            &c.kitchen(), &KitchenDomain::isKotsLoadingChanged, this, [&] { busy.append(c.kitchen().isKotsLoading()); });
        LogCapture log;
        // Body logging is turned on before the load because the test looks for the text of the
        // rejected ticket in the log.
        const quenmora::api::log::ScopedBodyLogging bodies(true);
        await(c.kitchen().fetchKots(false));
        QCOMPARE(cards(c.kitchen().kots()), QStringLiteral("KOT #12 [-] newKot () {101}"));
        // One line, though two entries are unusable: the bare number 5 is passed over without this
        // message, and the object whose "order" is text is reported.
        QCOMPARE(log.linesContaining(QStringLiteral("❌ [KOT API ERROR] Failed to parse a KOT item: ")).size(), 1);
        QVERIFY(log.contains(QStringLiteral("KOT Data: {\"id\":9,\"order\":\"not an object\"}")));
        QVERIFY(busy.isEmpty());  // a background load shows no busy flag
        await(c.kitchen().fetchKots());
        await(c.kitchen().fetchKots());
        QCOMPARE(c.kitchen().kots().size(), 1);  // refused replies keep the tickets
        // Each foreground load raises and lowers the flag once. Both were refused, so this also
        // proves that a failed load does not leave the board busy.
        QCOMPARE(busy, (QList<bool>{true, false, true, false}));
    }

    // Statuses travel as int and are cast back in the test. Where no order request is made, the
    // expected order status is inKitchen, the one the listed order starts with.
    void advanceKotStatus_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("ticketId");
        QTest::addColumn<bool>("serverAccepts");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<QString>("kotStatusSent");  // empty: no ticket request
        QTest::addColumn<QString>("orderStatusSent");  // empty: no order request
        QTest::addColumn<int>("orderStatus");

        const int inKitchen = int(OrderStatus::inKitchen);
        // The words sent are not the same for ticket and order: the ticket gets "in_kitchen" while
        // its order gets "preparing". The two later steps use one word for both.
        QTest::newRow("new to preparing") << int(KotStatus::newKot) << QStringLiteral("101") << true << int(KotStatus::preparing)
                                          << QStringLiteral("success: KOT #12: Preparing") << QStringLiteral("in_kitchen")
                                          << QStringLiteral("preparing") << inKitchen;
        QTest::newRow("preparing to ready") << int(KotStatus::preparing) << QStringLiteral("101") << true << int(KotStatus::ready)
                                            << QStringLiteral("success: KOT #12: Food is Ready") << QStringLiteral("food_ready")
                                            << QStringLiteral("food_ready") << int(OrderStatus::ready);
        QTest::newRow("ready to served") << int(KotStatus::ready) << QStringLiteral("101") << true << int(KotStatus::served)
                                         << QStringLiteral("success: KOT #12: Order Served") << QStringLiteral("served")
                                         << QStringLiteral("served") << int(OrderStatus::served);
        // Served and cancelled are end stages. There is no next stage to send, so the call makes
        // no request and shows no banner.
        QTest::newRow("served stays") << int(KotStatus::served) << QStringLiteral("101") << true << int(KotStatus::served) << QString()
                                      << QString() << QString() << inKitchen;
        QTest::newRow("cancelled stays") << int(KotStatus::cancelled) << QStringLiteral("101") << true << int(KotStatus::cancelled)
                                         << QString() << QString() << QString() << inKitchen;
        // The listed ticket is 101, so asking for 999 must leave it at newKot and not step some
        // other ticket in its place.
        QTest::newRow("unknown ticket") << int(KotStatus::newKot) << QStringLiteral("999") << true << int(KotStatus::newKot)
                                        << QString() << QString() << QString() << inKitchen;
        // The request does go out, with "food_ready", and its refusal brings the ticket back to
        // preparing. The order is not told, since its update depends on the ticket's being
        // confirmed.
        QTest::newRow("refused: everything goes back") << int(KotStatus::preparing) << QStringLiteral("101") << false
                                                       << int(KotStatus::preparing)
                                                       << QStringLiteral("error: Failed to update KOT status on server")
                                                       << QStringLiteral("food_ready") << QString() << inKitchen;
    }

    void advanceKotStatus()
    {
        QFETCH(int, from);
        QFETCH(QString, ticketId);
        QFETCH(bool, serverAccepts);
        ScriptedBackend server;
        server->on("PUT", kotStatusPath.arg(101)).reply(200, serverAccepts ? accepted : refusal);
        // The POST route is scripted although no call is expected: a wrongful second try would
        // then be answered and show up in the count below.
        server->on("POST", kotStatusPath.arg(101)).reply(200, serverAccepts ? accepted : refusal);
        server->on("PUT", QStringLiteral("/api/v1/orders/57/status")).reply(200, accepted);
        // The step is followed by a reload of the orders. A refusal brings no new list, so the
        // order status checked below is the one set by the step itself.
        server->on("GET", QStringLiteral("/api/v1/orders")).reply(200, refusal);
        RestaurantController c;
        // One line is cooked and the other not. With equal marks, the refusal row could not tell a
        // true rollback from one that sets or clears both lines.
        RestaurantKOT k = ticket(QStringLiteral("101"), QStringLiteral("KOT #12"), QStringLiteral("ORD-57"), KotStatus(from),
                                 {line(QStringLiteral("Dal"), 1, 1), line(QStringLiteral("Naan"), 2, 2, std::nullopt, true)});
        c.kitchen().kots().replace({k});
        c.orders().orders().replace({order(QStringLiteral("57"), QStringLiteral("#57"))});
        SnackbarRecorder banners;
        await(c.kitchen().advanceKotStatus(ticketId));

        const RestaurantKOT &now = c.kitchen().kots().first();
        QTEST(int(now.status), "expected");
        QTEST(int(c.orders().orders().first().status), "orderStatus");
        QFETCH(QString, banner);
        QCOMPARE(banners.lines(), banner.isEmpty() ? QStringList() : QStringList{banner});
        QFETCH(QString, kotStatusSent);
        const auto puts = server->requestsTo("PUT", kotStatusPath.arg(101));
        QCOMPARE(puts.size(), kotStatusSent.isEmpty() ? 0 : 1);
        if (!puts.isEmpty()) {
            // Both keys carry the same word. The body is compared as text, so the order of the two
            // keys is checked as well.
            QCOMPARE(QString::fromStdString(puts.first().json().dump()),
                     QStringLiteral("{\"status\":\"%1\",\"kot_status\":\"%1\"}").arg(kotStatusSent));
        }
        // Refused: nothing else is tried (the form-method override is only for a server without the PUT route).
        QCOMPARE(server->count("POST", kotStatusPath.arg(101)), 0);
        QFETCH(QString, orderStatusSent);
        const auto orderPuts = server->requestsTo("PUT", QStringLiteral("/api/v1/orders/57/status"));
        QCOMPARE(orderPuts.size(), orderStatusSent.isEmpty() ? 0 : 1);
        if (!orderPuts.isEmpty())
            QCOMPARE(orderPuts.first().json()["status"].get<std::string>(), orderStatusSent.toStdString());
        // The rollback covers more than the stage: the status text and the mark of each line must
        // be as they were, Dal uncooked and Naan cooked.
        if (!serverAccepts) {
            QCOMPARE(now.statusText, QStringLiteral("pending"));
            QVERIFY(!now.items.at(0).isCooked);
            QVERIFY(now.items.at(1).isCooked);
        } else if (!orderStatusSent.isEmpty()) {
            // The step does not promise to wait for the order reload, so the test waits for that
            // request and does not count it at once.
            QVERIFY(settle([&] { return server->count("GET", QStringLiteral("/api/v1/orders")) == 1; }));
        }
    }

    // A merged card stands for several server tickets, so its step is sent once per id. Here 101
    // refuses and 102 accepts, and one acceptance is enough for the card to move.
    void advanceUsesEveryServerIdOfAMergedCard()
    {
        ScriptedBackend server;
        server->on("PUT", kotStatusPath.arg(101)).reply(200, refusal);
        server->on("POST", kotStatusPath.arg(101)).reply(200, refusal);
        server->on("PUT", kotStatusPath.arg(102)).reply(200, Json{{"status", true}});
        server->on("POST", kotStatusPath.arg(102)).reply(200, refusal);
        // The order request is refused, yet the card stays at preparing and the success banner is
        // the one line shown: after the ticket is confirmed, a failed order update does not undo
        // it.
        server->on("PUT", QStringLiteral("/api/v1/orders/88/status")).reply(200, refusal);
        server->on("GET", QStringLiteral("/api/v1/orders")).reply(200, refusal);
        RestaurantController c;
        // The ticket carries order id 88 and the order list is empty, so the request for order 88
        // can come from the ticket alone and not from a lookup by ORD-57.
        RestaurantKOT k = ticket(QStringLiteral("101"), QStringLiteral("KOT #12 / 13"), QStringLiteral("ORD-57"), KotStatus::newKot, {}, 88);
        // The helper derives {101} from the ticket's id, so the second id has to be set by hand to
        // make this a merged card.
        k.itemIds = {101, 102};
        c.kitchen().kots().replace({k});
        SnackbarRecorder banners;
        await(c.kitchen().advanceKotStatus(QStringLiteral("101")));
        QCOMPARE(
            c.kitchen().kots().first().status, KotStatus::preparing);  // the second id's confirmation counts
        QCOMPARE(banners.lines(), QStringList{QStringLiteral("success: KOT #12 / 13: Preparing")});
        QCOMPARE(server->count("PUT", QStringLiteral("/api/v1/orders/88/status")), 1);  // the ticket's own order id
        QStringList order;
        for (const auto &r : server->requests())
            order.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path);
        // Ids are tried in list order, and the second is still sent after the first was refused.
        QCOMPARE(order.mid(0, 2), (QStringList{QStringLiteral("PUT /api/v1/kots/101/status"),
                                              QStringLiteral("PUT /api/v1/kots/102/status")}));
    }

    // A card of a served and a ready ticket stands at ready; its step serves the ready one only
    // (the served one is not told again), and the card is served.
    void aMergedCardStepsItsLeastAdvancedTickets()
    {
        // The tickets come through a load and not from the helper, because the load is what
        // records the stage of each server ticket behind the merged card.
        ScriptedBackend server;
        server->on("GET", QStringLiteral("/api/v1/kots"))
            .reply(200, Json{{"status", true},
                             {"kots", Json::array({kotJson(101, "30", "ORD-30", "served", Json::array({item(1, "Dal", 1)})),
                                                   kotJson(102, "31", "ORD-30", "food_ready",
                                                           Json::array({item(2, "Naan", 2), item(3, "Lassi", 1)}))})}});
        // Ticket 101 would accept, so the zero count below means it was not asked, not that a
        // request failed.
        server->on("PUT", kotStatusPath.arg(101)).reply(200, accepted);
        server->on("PUT", kotStatusPath.arg(102)).reply(200, accepted);
        server->on("GET", QStringLiteral("/api/v1/orders")).reply(200, refusal);
        RestaurantController c;
        await(c.kitchen().fetchKots());
        QCOMPARE(cards(c.kitchen().kots()), QStringLiteral("KOT #30 / 31 [30 / 31] ready (Dalx1,Naanx2,Lassix1) {101,102}"));
        await(c.kitchen().advanceKotStatus(QStringLiteral("101")));
        QCOMPARE(server->count("PUT", kotStatusPath.arg(101)), 0);
        QCOMPARE(server->requestsTo("PUT", kotStatusPath.arg(102)).size(), 1);
        QCOMPARE(server->requestsTo("PUT", kotStatusPath.arg(102)).first().json()["status"].get<std::string>(), std::string("served"));
        QCOMPARE(c.kitchen().kots().first().status, KotStatus::served);
        // The stage is stored per server id. Without the update for 102 the next step would again
        // see a ticket standing at ready.
        QCOMPARE(c.kitchen().kots().first().ticketStages.value(102), KotStatus::served);
    }

    // One step at a time for a ticket: a second tap while the step waits for the server sends
    // nothing; the next tap steps on from the stage the server took.
    void aSecondTapWhileTheStepWaitsSendsNothing()
    {
        ScriptedBackend server;
        server->on("PUT", kotStatusPath.arg(101)).reply(200, accepted);
        server->on("GET", QStringLiteral("/api/v1/orders")).reply(200, refusal);
        RestaurantController c;
        c.kitchen().kots().replace({ticket(QStringLiteral("101"), QStringLiteral("KOT #12"), QStringLiteral("ORD-57"), KotStatus::preparing)});
        SnackbarRecorder banners;
        // A QCoro task starts running at the call and returns at its first wait. By the next line
        // the step is therefore under way, with its reply still open.
        QCoro::Task<> first = c.kitchen().advanceKotStatus(QStringLiteral("101"));
        QVERIFY(c.kitchen().stageStepRunning(QStringLiteral("101")));
        await(c.kitchen().advanceKotStatus(QStringLiteral("101")));
        // A task can be moved but not copied, so it is handed over to await. From here on the
        // first step is finished and the ticket is free again.
        await(std::move(first));
        QVERIFY(!c.kitchen().stageStepRunning(QStringLiteral("101")));
        QCOMPARE(server->requestsTo("PUT", kotStatusPath.arg(101)).size(), 1);
        QCOMPARE(c.kitchen().kots().first().status, KotStatus::ready);
        QCOMPARE(banners.lines(), QStringList{QStringLiteral("success: KOT #12: Food is Ready")});
        // With the first step answered, the same call is accepted and goes from ready to served.
        // This shows that the guard is lifted after the step and does not lock the ticket for
        // good.
        await(c.kitchen().advanceKotStatus(QStringLiteral("101")));
        const auto puts = server->requestsTo("PUT", kotStatusPath.arg(101));
        QCOMPARE(puts.size(), 2);
        QCOMPARE(puts.at(1).json()["status"].get<std::string>(), std::string("served"));
        QCOMPARE(c.kitchen().kots().first().status, KotStatus::served);
    }

    // A step names the stage it steps from, the one the card showed when tapped: a tap that
    // reaches a ticket standing elsewhere now (a second tap after the first one's answer, a list
    // that moved it meanwhile) sends nothing and changes nothing.
    void aStepFromAStageTheTicketLeftDoesNothing_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("expected");
        // "from" is the stage the caller believes in, "stage" the one the ticket has. When they
        // differ, the expected stage equals the ticket's own; the last row is the control, where
        // they agree and preparing moves on to ready.
        QTest::newRow("from new, ticket cooking") << int(KotStatus::newKot) << int(KotStatus::preparing) << int(KotStatus::preparing);
        QTest::newRow("from cooking, ticket ready") << int(KotStatus::preparing) << int(KotStatus::ready) << int(KotStatus::ready);
        // A ticket behind the named stage is left alone too, so the rule is equality and not just
        // "already past it".
        QTest::newRow("from ready, ticket new") << int(KotStatus::ready) << int(KotStatus::newKot) << int(KotStatus::newKot);
        QTest::newRow("from its own stage") << int(KotStatus::preparing) << int(KotStatus::preparing) << int(KotStatus::ready);
    }
    void aStepFromAStageTheTicketLeftDoesNothing()
    {
        QFETCH(int, from);
        QFETCH(int, stage);
        ScriptedBackend server;
        server->on("PUT", kotStatusPath.arg(101)).reply(200, accepted);
        server->on("GET", QStringLiteral("/api/v1/orders")).reply(200, refusal);
        RestaurantController c;
        c.kitchen().kots().replace({ticket(QStringLiteral("101"), QStringLiteral("KOT #12"), QStringLiteral("ORD-57"), KotStatus(stage))});
        SnackbarRecorder banners;
        await(c.kitchen().advanceKotStatus(QStringLiteral("101"), KotStatus(from)));
        QTEST(int(c.kitchen().kots().first().status), "expected");
        // A request and a banner are expected in the matching row alone. Checking both shows that
        // an ignored tap is silent for the user as well as for the server.
        QCOMPARE(server->requestsTo("PUT", kotStatusPath.arg(101)).size(), from == stage ? 1 : 0);
        QCOMPARE(banners.lines().size(), from == stage ? 1 : 0);
    }

    // A list asked for before a step was taken may answer after it with the ticket as it was: the
    // board keeps the stage the server confirmed. A list asked for after the step takes the
    // server's word again.
    void aListReadBeforeAStepKeepsTheStep()
    {
        ScriptedBackend server;
        // The first reply is delayed so that the step can finish while the list is on its way. It
        // says "pending", the stage before the step; the second says "food_ready", a stage further
        // than the step reached.
        server->on("GET", QStringLiteral("/api/v1/kots"))
            .reply(200, Json{{"status", true}, {"kots", Json::array({kotJson(101, "12", "ORD-57", "pending", Json::array({item(1, "Dal", 1)}))})}})
            .delay(400)
            .reply(200, Json{{"status", true}, {"kots", Json::array({kotJson(101, "12", "ORD-57", "food_ready", Json::array({item(1, "Dal", 1)}))})}});
        server->on("PUT", kotStatusPath.arg(101)).reply(200, accepted);
        server->on("GET", QStringLiteral("/api/v1/orders")).reply(200, refusal);
        RestaurantController c;
        c.kitchen().kots().replace({ticket(QStringLiteral("101"), QStringLiteral("KOT #12"), QStringLiteral("ORD-57"), KotStatus::newKot)});
        QCoro::Task<> load = c.kitchen().fetchKots(false);
        // The load must have reached the server before the step starts, or the list would not be
        // older than the step and the test would prove nothing.
        QTRY_COMPARE(server->requestsTo("GET", QStringLiteral("/api/v1/kots")).size(), 1);
        await(c.kitchen().advanceKotStatus(QStringLiteral("101")));
        QCOMPARE(c.kitchen().kots().first().status, KotStatus::preparing);
        await(std::move(load));
        QCOMPARE(server->requestsTo("GET", QStringLiteral("/api/v1/kots")).size(), 1);
        // The late list still says pending, and taking it would throw the card back to newKot in
        // front of the cook.
        QCOMPARE(c.kitchen().kots().first().status, KotStatus::preparing);
        await(c.kitchen().fetchKots(false));
        // This list was asked for after the step, so its stage is taken over. The protection ends
        // with the older reading and does not pin the ticket to preparing.
        QCOMPARE(c.kitchen().kots().first().status, KotStatus::ready);
    }

    // The order follows the ticket with its server id only: found by the ticket's number (never
    // an order whose id equals that number), else asked of the server's open orders; without
    // one nothing is sent and the kitchen is told.
    void advanceSendsTheOrdersServerIdOnly_data()
    {
        QTest::addColumn<QStringList>("orders");  // "id:number"
        QTest::addColumn<QByteArray>("serverOpenOrders");
        QTest::addColumn<QString>("orderSent");  // empty: no order request
        QTest::addColumn<QStringList>("banners");
        const QString ready = QStringLiteral("success: KOT #12: Food is Ready");
        const QByteArray none("[]");
        // The ticket belongs to ORD-57. Order 57 has the right digits as its id, order 140 has
        // them as its number, and 140 must win. The lookup thus accepts "#57" for "ORD-57",
        // although isSameOrder holds these two keys apart.
        QTest::newRow("the numbered order, not the order with that id")
            << QStringList{QStringLiteral("57:#12"), QStringLiteral("140:#57")} << none << QStringLiteral("/api/v1/orders/140/status")
            << QStringList{ready};
        // "ord_local" is no server id, so it cannot go into the request path. The open orders of
        // the server are searched for the number #57, which gives 140.
        QTest::newRow("a local order found on the server by its number")
            << QStringList{QStringLiteral("ord_local:#57")} << QByteArray("[{\"id\":140,\"formatted_order_number\":\"#57\"}]")
            << QStringLiteral("/api/v1/orders/140/status") << QStringList{ready};
        // The ticket's own step has been confirmed and stays, so the success banner comes first
        // and the warning about the order follows.
        QTest::newRow("a local order the server does not list")
            << QStringList{QStringLiteral("ord_local:#57")} << none << QString()
            << QStringList{ready, QStringLiteral("warning: Order #57 was not found on the server. Refresh the ongoing orders and try again.")};
    }
    void advanceSendsTheOrdersServerIdOnly()
    {
        QFETCH(QStringList, orders);
        QFETCH(QByteArray, serverOpenOrders);
        QFETCH(QString, orderSent);
        QFETCH(QStringList, banners);
        ScriptedBackend server;
        server->on("PUT", kotStatusPath.arg(101)).reply(200, accepted);
        // Order 57 is scripted to accept as well, so choosing the wrong order would be recorded in
        // the list of sent paths and fail the compare there.
        server->on("PUT", QStringLiteral("/api/v1/orders/57/status")).reply(200, accepted);
        server->on("PUT", QStringLiteral("/api/v1/orders/140/status")).reply(200, accepted);
        server->on("GET", QStringLiteral("/api/v1/pos/orders"))
            .reply(200, Json{{"status", true}, {"orders", Json::parse(serverOpenOrders.toStdString())}});
        server->on("GET", QStringLiteral("/api/v1/orders")).reply(200, refusal);
        RestaurantController c;
        c.kitchen().kots().replace(
            {ticket(QStringLiteral("101"), QStringLiteral("KOT #12"), QStringLiteral("ORD-57"), KotStatus::preparing)});
        QList<RestaurantOrder> listed;
        // The first section is the id and the rest after the colon is the number: "140:#57" gives
        // "140" and "#57".
        for (const QString &o : orders)
            listed.append(order(o.section(QLatin1Char(':'), 0, 0), o.section(QLatin1Char(':'), 1)));
        c.orders().orders().replace(listed);
        SnackbarRecorder recorder;
        await(c.kitchen().advanceKotStatus(QStringLiteral("101")));
        QCOMPARE(recorder.lines(), banners);
        QStringList sent;
        for (const auto &r : server->requests()) {
            // Keeps the updates of orders and leaves out the ticket's PUT and the list requests,
            // so the compare shows both which order was told and that no second one was.
            if (r.method == "PUT" && r.path.startsWith(QLatin1String("/api/v1/orders/")))
                sent.append(r.path);
        }
        QCOMPARE(sent, orderSent.isEmpty() ? QStringList() : QStringList{orderSent});
    }

    // The id is not a number, so there is no server ticket to ask, and the step counts as done on
    // the board alone with the usual banner. No warning about a missing order appears for "ORD-x".
    void advanceOfALocalTicketSendsNothing()
    {
        ScriptedBackend server;
        server->on("GET", QStringLiteral("/api/v1/orders")).reply(200, refusal);
        RestaurantController c;
        c.kitchen().kots().replace({ticket(
            QStringLiteral("kot_1700"), QStringLiteral("KOT #104"), QStringLiteral("ORD-x"), KotStatus::newKot)});
        SnackbarRecorder banners;
        await(c.kitchen().advanceKotStatus(QStringLiteral("kot_1700")));
        QCOMPARE(c.kitchen().kots().first().status, KotStatus::preparing);
        QCOMPARE(banners.lines(), QStringList{QStringLiteral("success: KOT #104: Preparing")});
        QCOMPARE(server->count("PUT", kotStatusPath.arg(QStringLiteral("kot_1700"))), 0);
    }

    void cancelKot_data()
    {
        QTest::addColumn<QString>("ticketId");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<int>("requests");
        // The reply is the raw body, so a row can leave out "status" altogether. The last column
        // counts cancel requests: the local ticket makes none, and its reply goes unused.
        QTest::newRow("accepted") << QStringLiteral("101") << QByteArray("{\"status\":true}") << int(KotStatus::cancelled)
                                  << QStringLiteral("info: KOT #12 cancelled") << 1;
        // An answer that does not confirm confirms nothing: the ticket goes back to its status,
        // and the server's words are shown.
        QTest::newRow("server error is a refusal") << QStringLiteral("101") << QByteArray("{\"message\":\"Server Error\"}")
                                                   << int(KotStatus::preparing)
                                                   << QStringLiteral("error: Server Error") << 1;
        // This reply brings no message, so the banner falls back to the fixed text; the row above
        // shows the server's own words taking its place.
        QTest::newRow("refused: back to its status") << QStringLiteral("101") << QByteArray("{\"status\":false}")
                                                     << int(KotStatus::preparing)
                                                     << QStringLiteral("error: Failed to cancel KOT on server") << 1;
        QTest::newRow("local ticket") << QStringLiteral("kot_1") << QByteArray("{\"status\":false}") << int(KotStatus::cancelled)
                                      << QStringLiteral("info: KOT #12 cancelled") << 0;
    }

    void cancelKot()
    {
        QFETCH(QString, ticketId);
        QFETCH(QByteArray, reply);
        ScriptedBackend server;
        // Each reply goes out with HTTP 200, so the outcome in each row rests on the body.
        server->on("POST", QStringLiteral("/api/v1/kots/101/cancel")).replyText(200, reply, "application/json");
        RestaurantController c;
        c.kitchen().kots().replace(
            {ticket(ticketId, QStringLiteral("KOT #12"), QStringLiteral("ORD-57"), KotStatus::preparing)});
        SnackbarRecorder banners;
        await(c.kitchen().cancelKot(ticketId));
        QTEST(int(c.kitchen().kots().first().status), "expected");
        QCOMPARE(banners.lines().size(), 1);
        QTEST(banners.last(), "banner");
        QTEST(int(server->count("POST", QStringLiteral("/api/v1/kots/101/cancel"))), "requests");
        // The local row sends nothing, so there is no last request to read; the body is checked
        // only when a cancel was made.
        if (server->count("POST", QStringLiteral("/api/v1/kots/101/cancel")))
            QCOMPARE(server->lastRequest().json()["cancel_reason_text"].get<std::string>(), std::string("Cancelled from Kitchen"));
    }

    void removeKotItem_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("lines");  // lines of the ticket before
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("banner");
        QTest::newRow("accepted") << 0 << 2 << QByteArray("{\"status\":true}") << QStringLiteral("KOT #12 [-] newKot (Naanx2) {101}")
                                  << QStringLiteral("info: Dal removed from KOT");
        QTest::newRow("refused: the line goes back to its place")
            << 0 << 2 << QByteArray("{\"status\":false}") << QStringLiteral("KOT #12 [-] newKot (Dalx1,Naanx2) {101}")
            << QStringLiteral("error: Failed to remove Dal from KOT on server");
        // A ticket must not stay on the board without lines. The Rice ticket is there so that the
        // result shows the other tickets untouched.
        QTest::newRow("the last line takes the ticket") << 0 << 1 << QByteArray("{\"status\":true}") << QStringLiteral("KOT #7 [-] newKot (Ricex1) {7}")
                                                        << QStringLiteral("info: Dal removed from KOT");
        // The whole ticket was taken off the board with its last line, so a refusal has to put
        // back the ticket, line included, and not just a line.
        QTest::newRow("refused last line: the ticket comes back at the end")
            << 0 << 1 << QByteArray("{\"status\":false}") << QStringLiteral("KOT #7 [-] newKot (Ricex1) {7} | KOT #12 [-] newKot (Dalx1) {101}")
            << QStringLiteral("error: Failed to remove Dal from KOT on server");
        // Nothing is changed and no banner is shown; the accepting reply makes sure that a request
        // sent by mistake would not be hidden by a rollback.
        QTest::newRow("index outside the lines") << 5 << 2 << QByteArray("{\"status\":true}")
                                                 << QStringLiteral("KOT #12 [-] newKot (Dalx1,Naanx2) {101}") << QString();
    }

    void removeKotItem()
    {
        QFETCH(int, index);
        QFETCH(int, lines);
        QFETCH(QByteArray, reply);
        ScriptedBackend server;
        // The path names the line's server id, 1, and neither the ticket's id nor the index 0
        // passed to the call.
        server->on("POST", QStringLiteral("/api/v1/kots/items/1/cancel")).replyText(200, reply, "application/json");
        RestaurantController c;
        QList<RestaurantKOTItem> items{line(QStringLiteral("Dal"), 1, 1)};
        if (lines > 1)
            items.append(line(QStringLiteral("Naan"), 2, 2));
        const RestaurantKOT rice = ticket(QStringLiteral("7"), QStringLiteral("KOT #7"), QStringLiteral("ORD-5"), KotStatus::newKot,
                                          {line(QStringLiteral("Rice"), 1, 9)});
        const RestaurantKOT dal = ticket(QStringLiteral("101"), QStringLiteral("KOT #12"), QStringLiteral("ORD-57"), KotStatus::newKot, items);
        if (lines == 1)
            c.kitchen().kots().replace({rice, dal});
        else
            c.kitchen().kots().replace({dal});
        SnackbarRecorder banners;
        await(c.kitchen().removeKotItem(QStringLiteral("101"), index));
        QTEST(cards(c.kitchen().kots()), "expected");
        QFETCH(QString, banner);
        QCOMPARE(banners.lines(), banner.isEmpty() ? QStringList() : QStringList{banner});
    }

    // The ticket itself has server id 101, but its lines have none, and the request would need the
    // line's id. The removal is therefore final at once. No route is scripted, and the closing
    // check proves that the server was not contacted.
    void removingALineWithoutAnIdIsLocal()
    {
        ScriptedBackend server;
        RestaurantController c;
        c.kitchen().kots().replace({ticket(QStringLiteral("101"), QStringLiteral("KOT #12"), QStringLiteral("ORD-57"),
            KotStatus::newKot, {line(QStringLiteral("Dal"), 1), line(QStringLiteral("Naan"), 1)})});
        SnackbarRecorder banners;
        await(c.kitchen().removeKotItem(QStringLiteral("101"), 1));
        QCOMPARE(c.kitchen().kots().first().items.size(), 1);
        QCOMPARE(banners.lines(), QStringList{QStringLiteral("info: Naan removed from KOT")});
        QVERIFY(server->requests().isEmpty());
    }

    void notesAndCookedMarks()
    {
        ScriptedBackend server;
        server->on("PUT", kotStatusPath.arg(101)).reply(200, accepted);
        server->on("GET", QStringLiteral("/api/v1/orders")).reply(200, refusal);
        RestaurantController c;
        c.kitchen().kots().replace(
            {ticket(QStringLiteral("101"), QStringLiteral("KOT #12"), QStringLiteral("ORD-57"), KotStatus::preparing)});
        // Notes are edited on the board without a request, as the check for an empty request list
        // further down confirms. Index 4 lies past the two lines and is ignored.
        c.kitchen().updateKotItemNote(QStringLiteral("101"), 0, QStringLiteral("no chilli"));
        c.kitchen().updateKotItemNote(QStringLiteral("101"), 4, QStringLiteral("ignored"));
        QCOMPARE(c.kitchen().kots().first().items.at(0).note, std::optional<QString>(QStringLiteral("no chilli")));
        // A null value removes the note, leaving an absent optional and not an empty text.
        c.kitchen().updateKotItemNote(QStringLiteral("101"), 0, QVariant());
        QVERIFY(!c.kitchen().kots().first().items.at(0).note);

        // Dal is ticked and un-ticked, so both lines are uncooked again before the second half of
        // the test. Index 9 must neither change a line nor count as cooked.
        c.kitchen().toggleKotItemCooked(QStringLiteral("101"), 0);
        c.kitchen().toggleKotItemCooked(QStringLiteral("101"), 0);  // un-ticking never moves the ticket back
        c.kitchen().toggleKotItemCooked(QStringLiteral("101"), 9);
        QCOMPARE(c.kitchen().kots().first().status, KotStatus::preparing);
        QVERIFY(server->requests().isEmpty());
        // One cooked line of two leaves the ticket where it is. The tick on Naan completes the set
        // and moves the ticket from preparing to ready.
        c.kitchen().toggleKotItemCooked(QStringLiteral("101"), 0);
        c.kitchen().toggleKotItemCooked(QStringLiteral("101"), 1);  // the last line cooked: the ticket is ready
        QCOMPARE(c.kitchen().kots().first().status, KotStatus::ready);
        // The toggle gives nothing to await, so the status request it starts has to be waited for
        // here.
        QVERIFY(settle([&] { return server->count("PUT", kotStatusPath.arg(101)) == 1; }));
        QCOMPARE(server->requestsTo("PUT", kotStatusPath.arg(101)).first().json()["status"].get<std::string>(), std::string("food_ready"));
    }

    // The domain built alone knows no order: an advance moves the ticket only, with no order
    // request and no order reload. An order settled here marks its tickets; its sign-out hooks
    // clear what is its own.
    void aDomainAloneMovesTheTicketOnly()
    {
        ScriptedBackend server;
        server->on("GET", QStringLiteral("/api/v1/kots"))
            .reply(200, Json{{"status", true},
                             {"kots", Json::array({kotJson(101, "12", "ORD-57", "pending", Json::array({item(1, "Dal", 1)})),
                                                   kotJson(102, "13", "ORD-58", "pending", Json::array({item(2, "Naan", 2)}))})}});
        server->on("PUT", kotStatusPath.arg(101)).reply(200, accepted);
        KitchenDomain alone;
        // No controller is built here, so the test itself connects the domain's outcomes to the
        // banner that the recorder reads.
        RestaurantOutcomeBanner::follow(alone);
        await(alone.fetchKots());
        SnackbarRecorder banners;
        await(alone.advanceKotStatus(QStringLiteral("101")));
        QCOMPARE(cards(alone.kots()), QStringLiteral("KOT #12 [-] preparing (Dalx1) {101} | KOT #13 [-] newKot (Naanx2) {102}"));
        QCOMPARE(banners.lines(), QStringList{QStringLiteral("success: KOT #12: Preparing")});
        QStringList trail;
        for (const auto &r : server->requests())
            trail.append(QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path);
        // The full list of requests is compared, so a lookup or reload of orders, which the
        // controller tests see after a step, would fail here.
        QCOMPARE(trail, (QStringList{QStringLiteral("GET /api/v1/kots"), QStringLiteral("PUT /api/v1/kots/101/status")}));

        KitchenDomain kitchen;
        QList<RestaurantKOT> tickets = alone.kots().items();
        // The copied tickets now differ in stage: 101 is preparing from the step above and 102 is
        // set to served. The two settle calls need one of each.
        tickets[1].status = KotStatus::served;
        kitchen.kots().replace(tickets);
        // Both orders settled: the ticket still to cook stays (now of a paid order), the served one leaves.
        kitchen.settleOrderTickets(QStringLiteral("ORD-58"));
        // Settling marks the tickets of the order and then applies the rule of the load: a paid
        // order's card leaves when nothing is left to cook. ORD-58 is served and goes; ORD-57 is
        // still preparing, so it stays with its order status set to completed.
        kitchen.settleOrderTickets(QStringLiteral("ORD-57"));
        QCOMPARE(cards(kitchen.kots()), QStringLiteral("KOT #12 [-] preparing (Dalx1) {101}"));
        QCOMPARE(kitchen.kots().first().orderStatus, std::optional<OrderStatus>(OrderStatus::completed));
        // A ticket of a paid order still counts as pending work while it is being cooked.
        QCOMPARE(kitchen.pendingKotsCount(), 1);
        // The flag is raised by hand so that the reset has something to clear. The ticket list is
        // still filled at this point as well, so both checks below start from a state that is not
        // yet clean.
        kitchen.setIsKotsLoading(true);
        kitchen.resetBusyFlags();
        kitchen.clearSessionState();
        QVERIFY(!kitchen.isKotsLoading());
        QVERIFY(kitchen.kots().isEmpty());
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the generated .moc has to be included here, after
// the class definition; without it the program would not link.
QUENMORA_TEST(TestKitchen)
#include "tst_kitchen.moc"
