// Kitchen tickets, tables and areas read from the backend's JSON.
#include "TestMain.h"
#include "FixedClock.h"
#include "JsonText.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/RestaurantArea.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantTable.h"

#include <QtTest/QTest>

using quenmora::test::isAboutNow;
using quenmora::test::j;
using quenmora::wire::Json;

using OptInt = std::optional<qint64>;
// Registers the optional as a meta-type so that test columns can hold it. An empty OptInt() in a
// row expects no id at all, which is a different result from an id of 0.
Q_DECLARE_METATYPE(OptInt)

class TestKitchenFloor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- kitchen tickets ----

    void kotNumber_data()
    {
        // Qt Test pairs this function with kotNumber() by the _data suffix and runs that function
        // once per row. Cells are streamed by position, so each row has to follow the column order
        // json, kotNumber, display.
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("kotNumber");
        QTest::addColumn<QString>("display");
        // A bare number gains the prefix, so 15 becomes "KOT #15", while text that already starts
        // with KOT is kept as sent, even in the form "KOT-0015".
        QTest::newRow("number") << QString("{'kot_number': 15}") << QString("KOT #15") << QString("KOT #15");
        QTest::newRow("prefixed text kept") << QString("{'kot_number': 'KOT-0015'}") << QString("KOT-0015") << QString("KOT-0015");
        // The ticket's id stands in when kot_number is absent or null. With neither present the
        // prefix remains alone as "KOT #", and reading the ticket does not fail.
        QTest::newRow("id when no number") << QString("{'id': 7}") << QString("KOT #7") << QString("KOT #7");
        QTest::newRow("null number, id") << QString("{'kot_number': null, 'id': 9}") << QString("KOT #9") << QString("KOT #9");
        QTest::newRow("neither") << QString("{}") << QString("KOT #") << QString("KOT #");
        // The combined list replaces the single number in the stored kotNumber field as well as in
        // the display text: 15 with '15 / 16' gives "KOT #15 / 16" in both. A list of nothing but
        // spaces counts as absent.
        QTest::newRow("all numbers replace") << QString("{'kot_number': 15, 'all_kot_numbers': '15 / 16'}")
                                             << QString("KOT #15 / 16") << QString("KOT #15 / 16");
        QTest::newRow("blank all numbers ignored") << QString("{'kot_number': 15, 'all_kot_numbers': '  '}")
                                                   << QString("KOT #15") << QString("KOT #15");
        // The combined list may also sit inside the nested order, and there too it wins over the
        // ticket's own 15. It already carries its prefix, so no second "KOT #" is put in front.
        QTest::newRow("order's all numbers with prefix")
            << QString("{'kot_number': 15, 'order': {'all_kot_numbers': 'KOT #3 / KOT #4'}}")
            << QString("KOT #3 / KOT #4") << QString("KOT #3 / KOT #4");
    }
    void kotNumber()
    {
        QFETCH(QString, json);
        QFETCH(QString, kotNumber);
        QFETCH(QString, display);
        const RestaurantKOT kot = RestaurantKOT::fromJson(j(json));
        QCOMPARE(kot.kotNumber, kotNumber);
        QCOMPARE(kot.displayKotNumber(), display);
    }

    void displayFollowsMergedNumbers()
    {
        // The controller's merge sets allKotNumbers on a built ticket.
        RestaurantKOT kot = RestaurantKOT::fromJson(j("{'kot_number': 3}"));
        // The display text has to be worked out on each call, since allKotNumbers is assigned here
        // after fromJson has finished. A value stored while parsing would still read "KOT #3".
        kot.allKotNumbers = QStringLiteral("3, 4");
        QCOMPARE(kot.displayKotNumber(), QStringLiteral("KOT #3, 4"));
        // Text starting with KOT but lacking the "#" must pass through unchanged. A check for the
        // full "KOT #" prefix would turn this into "KOT #KOT 3+4".
        kot.allKotNumbers = QStringLiteral("KOT 3+4");
        QCOMPARE(kot.displayKotNumber(), QStringLiteral("KOT 3+4"));
    }

    void orderNumberAndId_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("orderNumber");
        QTest::addColumn<OptInt>("orderId");
        // With no order number anywhere, the order id supplies the digits: 88 gives both the text
        // "ORD-88" and the numeric id 88.
        QTest::newRow("order_id only") << QString("{'order_id': 88}") << QString("ORD-88") << OptInt(88);
        QTest::newRow("prefixed number kept") << QString("{'order_number': 'ORD-12'}") << QString("ORD-12") << OptInt();
        // Number and id are resolved separately. The nested order_number 5 makes "ORD-5", while
        // the nested id 40 fills orderId without affecting the text.
        QTest::newRow("order's number and id") << QString("{'order': {'order_number': 5, 'id': 40}}") << QString("ORD-5") << OptInt(40);
        QTest::newRow("order's id") << QString("{'order': {'id': 40}}") << QString("ORD-40") << OptInt(40);
        // The ticket's own order_id outranks the nested id, for the text and for the numeric id
        // alike, so 41 is used and 40 is ignored.
        QTest::newRow("order_id before order's id") << QString("{'order_id': 41, 'order': {'id': 40}}") << QString("ORD-41") << OptInt(41);
        QTest::newRow("nothing") << QString("{}") << QString("ORD-") << OptInt();
        // Presence decides the source, not whether the value parses. 'abc' is chosen over the
        // nested 40, so the text becomes "ORD-abc" and orderId stays empty instead of falling back
        // to 40.
        QTest::newRow("unparsable order_id") << QString("{'order_id': 'abc', 'order': {'id': 40}}") << QString("ORD-abc") << OptInt();
        // Hexadecimal text is accepted as an integer, 0x1F being 16 + 15 = 31, but the order
        // number keeps the spelling that was sent.
        QTest::newRow("hex order_id") << QString("{'order_id': '0x1F'}") << QString("ORD-0x1F") << OptInt(31);
        // A JSON real is not taken as an id even when it is whole, so orderId is empty. The text
        // form still shows the value with its ".0".
        QTest::newRow("real order_id") << QString("{'order_id': 88.0}") << QString("ORD-88.0") << OptInt();
        // The ticket has its own order_number here, and a text in place of the order is tolerated.
        // The rows of orderNotAnObjectFails have no such number, and there an order of the wrong
        // type throws.
        QTest::newRow("own number, order a text") << QString("{'order_number': 7, 'order': 'x'}") << QString("ORD-7") << OptInt();
    }
    void orderNumberAndId()
    {
        QFETCH(QString, json);
        QFETCH(QString, orderNumber);
        QFETCH(OptInt, orderId);
        const RestaurantKOT kot = RestaurantKOT::fromJson(j(json));
        QCOMPARE(kot.orderNumber, orderNumber);
        QCOMPARE(kot.orderId, orderId);
    }

    void orderNotAnObjectFails_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("text") << QString("{'id': 1, 'order': 'ORD-5'}");
        QTest::newRow("number") << QString("{'id': 1, 'order': 5}");
        QTest::newRow("list") << QString("{'id': 1, 'order': [1]}");
    }
    void orderNotAnObjectFails()
    {
        QFETCH(QString, json);
        // The fixture text is parsed inside the checked expression, so each row has to be valid
        // JSON. Otherwise a syntax error could be mistaken for the rejection of the order value
        // that this test is about.
        QVERIFY_THROWS_EXCEPTION(quenmora::wire::ParseError, RestaurantKOT::fromJson(j(json)));
    }

    void orderType_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<OrderType>("expected");
        // Order types are compared without regard to case, and "pickup" is a second word for
        // takeaway.
        QTest::newRow("Takeaway") << QString("{'order': {'order_type': 'Takeaway'}}") << OrderType::takeaway;
        QTest::newRow("PICKUP") << QString("{'order': {'order_type': 'PICKUP'}}") << OrderType::takeaway;
        QTest::newRow("delivery") << QString("{'order': {'order_type': 'Delivery'}}") << OrderType::delivery;
        QTest::newRow("dine_in") << QString("{'order': {'order_type': 'dine_in'}}") << OrderType::dineIn;
        // The whole value must match. "pickup counter" contains a known word but is not equal to
        // it, so it falls back to dine-in.
        QTest::newRow("pickup inside words") << QString("{'order': {'order_type': 'pickup counter'}}") << OrderType::dineIn;
        // The type is read from the nested order only. A top-level order_type is ignored, which
        // leaves the dine-in default even though the value says delivery.
        QTest::newRow("no order") << QString("{'order_type': 'delivery'}") << OrderType::dineIn;
    }
    void orderType()
    {
        QFETCH(QString, json);
        QFETCH(OrderType, expected);
        QCOMPARE(RestaurantKOT::fromJson(j(json)).orderType, expected);
    }

    void orderDetails()
    {
        const RestaurantKOT kot = RestaurantKOT::fromJson(j(
            "{'id': 31, 'status': 'FOOD_READY', 'formatted_time': '10:15 AM', 'order_id': 12,"
            " 'order': {'table_code': 'T4', 'waiter_name': 'Ravi', 'customer_name': 'Asha', 'area_name': 'Terrace'}}"));
        QCOMPARE(kot.id, QStringLiteral("31"));
        // A freshly read ticket starts its itemIds list with its own numeric id; the itemIds test
        // covers ids that do not qualify.
        QCOMPARE(kot.itemIds, QList<qint64>{31});
        // The status is kept twice: statusText holds the backend's spelling unchanged, and status
        // holds the enum value derived from it without regard to case.
        QCOMPARE(kot.statusText, QStringLiteral("FOOD_READY"));
        QCOMPARE(kot.status, KotStatus::ready);
        QCOMPARE(kot.tableCode, QStringLiteral("T4"));
        QCOMPARE(kot.waiterName, QStringLiteral("Ravi"));
        QCOMPARE(kot.customerName, QStringLiteral("Asha"));
        QCOMPARE(kot.areaName, QStringLiteral("Terrace"));
        QCOMPARE(kot.formattedTime, QStringLiteral("10:15 AM"));
        // What the kitchen display reads through the meta-object.
        const QMetaObject &mo = RestaurantKOT::staticMetaObject;
        QVERIFY(mo.property(mo.indexOfProperty("status")).isEnumType());
        // The number 2 is what a reader of the property receives for ready. Inserting or
        // reordering KotStatus values ahead of it changes that number, and this line then fails.
        QCOMPARE(mo.property(mo.indexOfProperty("status")).readOnGadget(&kot).toInt(), 2);
        // This ticket has no kot_number, so the display text read through the property is built
        // from the id, 31.
        QCOMPARE(mo.property(mo.indexOfProperty("displayKotNumber")).readOnGadget(&kot).toString(), QStringLiteral("KOT #31"));

        const RestaurantKOT bare = RestaurantKOT::fromJson(j("{}"));
        // Qt treats a null QString and an empty one as equal, so these comparisons require only
        // that the text is empty. The optional fields further down are stricter: they must hold no
        // value, and an empty string inside one would fail.
        QCOMPARE(bare.id, QString());
        QCOMPARE(bare.tableCode, QString());
        QCOMPARE(bare.statusText, QString());
        QCOMPARE(bare.status, KotStatus::newKot);
        QVERIFY(!bare.waiterName && !bare.customerName && !bare.areaName && !bare.formattedTime && !bare.allKotNumbers);
        QVERIFY(bare.items.isEmpty());
    }

    void itemIds_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QList<qint64>>("itemIds");
        // The id text is stored as sent, but only a positive integer goes into itemIds. "0" and -3
        // therefore remain as ids and leave the list empty, just like a word or a missing id.
        QTest::newRow("text 0") << QString("{'id': '0'}") << QString("0") << QList<qint64>{};
        QTest::newRow("number") << QString("{'id': 5}") << QString("5") << QList<qint64>{5};
        // Surrounding spaces are ignored when the number is parsed, giving 6, yet they are
        // preserved in the id text itself.
        QTest::newRow("text number") << QString("{'id': ' 6 '}") << QString(" 6 ") << QList<qint64>{6};
        QTest::newRow("negative") << QString("{'id': -3}") << QString("-3") << QList<qint64>{};
        QTest::newRow("word") << QString("{'id': 'abc'}") << QString("abc") << QList<qint64>{};
        QTest::newRow("absent") << QString("{}") << QString("") << QList<qint64>{};
    }
    void itemIds()
    {
        QFETCH(QString, json);
        QFETCH(QString, id);
        QFETCH(QList<qint64>, itemIds);
        const RestaurantKOT kot = RestaurantKOT::fromJson(j(json));
        QCOMPARE(kot.id, id);
        QCOMPARE(kot.itemIds, itemIds);
    }

    void linesDropVoidAndFollowTicketStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<bool>>("cooked");
        // Lines: pending, cooked, cancelled (either spelling), void and voided lines (dropped), a bare number (skipped).
        QTest::newRow("preparing keeps line states") << QString("preparing") << QList<bool>{false, true};
        // A ready or served ticket overrides its lines: the pending Dal is reported as cooked too,
        // so {false, true} becomes {true, true}. Preparing and cancelled tickets leave each line
        // with its own state.
        QTest::newRow("food_ready cooks every line") << QString("food_ready") << QList<bool>{true, true};
        QTest::newRow("served cooks every line") << QString("Served") << QList<bool>{true, true};
        QTest::newRow("cancelled ticket keeps line states") << QString("cancelled") << QList<bool>{false, true};
    }
    void linesDropVoidAndFollowTicketStatus()
    {
        QFETCH(QString, status);
        QFETCH(QList<bool>, cooked);
        // Seven entries go in and two come out. Soup, Tea, Lassi and Naan are dropped by status,
        // and 42 is skipped because it is not an object. The stray spaces in ' Cooked' and
        // 'Cancelled ' check that line statuses are trimmed before they are compared.
        Json ticket = j(
            "{'items': [{'item_name': 'Dal', 'status': 'pending'}, {'item_name': 'Roti', 'status': ' Cooked'},"
            " {'item_name': 'Soup', 'status': 'Cancelled '}, {'item_name': 'Tea', 'status': 'VOID'},"
            " {'item_name': 'Lassi', 'status': 'voided'}, {'item_name': 'Naan', 'status': 'Canceled'}, 42]}");
        // The status is added after parsing so that one set of lines serves all rows. It is
        // converted to UTF-8 because the JSON value does not take a QString directly here.
        ticket["status"] = quenmora::wire::toUtf8(status);
        const RestaurantKOT kot = RestaurantKOT::fromJson(ticket);
        // The size is compared first because QCOMPARE leaves the function on a mismatch, so
        // items[1] is not reached when fewer than two lines survive.
        QCOMPARE(kot.items.size(), 2);
        QCOMPARE(kot.items[0].name, QStringLiteral("Dal"));
        QCOMPARE(kot.items[1].name, QStringLiteral("Roti"));
        QCOMPARE(kot.items[0].isCooked, cooked[0]);
        QCOMPARE(kot.items[1].isCooked, cooked[1]);
    }

    void linesFromOrder_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("names");
        // The nested order's items are a fallback for when the ticket has no list of its own.
        QTest::newRow("ticket items absent") << QString("{'order': {'items': [{'item_name': 'Idli'}]}}") << QStringList{"Idli"};
        QTest::newRow("ticket items win") << QString("{'items': [{'item_name': 'Vada'}], 'order': {'items': [{'item_name': 'Idli'}]}}")
                                         << QStringList{"Vada"};
        // An empty list is still a list, so the ticket is taken to have no lines and the order's
        // Idli is not pulled in. Testing for emptiness instead of type would break this row.
        QTest::newRow("empty ticket list wins") << QString("{'items': [], 'order': {'items': [{'item_name': 'Idli'}]}}") << QStringList{};
        // A value that is not a list counts as missing and lets the order's list through. In the
        // row after the next, a lone item object is not wrapped into a list, and with no order to
        // fall back on the result is empty.
        QTest::newRow("ticket items not a list") << QString("{'items': 'x', 'order': {'items': [{'item_name': 'Idli'}]}}")
                                                 << QStringList{"Idli"};
        QTest::newRow("neither a list") << QString("{'items': {'item_name': 'Idli'}}") << QStringList{};
    }
    void linesFromOrder()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, names);
        QStringList got;
        // items is a data member of the ticket returned by fromJson, so binding the loop to it
        // keeps the whole temporary ticket alive until the loop ends. Going through a getter
        // function could lose that guarantee.
        for (const RestaurantKOTItem &item : RestaurantKOT::fromJson(j(json)).items)
            got << item.name;
        QCOMPARE(got, names);
    }

    void kotItem_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QVariant>("note");
        QTest::addColumn<QVariant>("variation");
        QTest::addColumn<bool>("isCooked");
        // An invalid QVariant marks an optional that must be empty. kotItem() tests isValid() to
        // choose between expecting no value and comparing the text.
        const QVariant none;
        QTest::newRow("defaults") << QString("{}") << QString("Item") << 1 << none << none << false;
        QTest::newRow("quantity number") << QString("{'quantity': 3}") << QString("Item") << 3 << none << none << false;
        QTest::newRow("quantity text") << QString("{'quantity': '3'}") << QString("Item") << 3 << none << none << false;
        // Reals are neither rounded nor truncated. 2.5 and even 2.0 are refused as quantities and
        // give the default of 1, the same as an unreadable word, whereas the text '3' is accepted.
        QTest::newRow("quantity real") << QString("{'quantity': 2.5}") << QString("Item") << 1 << none << none << false;
        QTest::newRow("quantity 2.0") << QString("{'quantity': 2.0}") << QString("Item") << 1 << none << none << false;
        QTest::newRow("quantity word") << QString("{'quantity': 'two'}") << QString("Item") << 1 << none << none << false;
        // An empty note is reported as no note, so callers need to test only whether the optional
        // holds a value.
        QTest::newRow("empty note") << QString("{'note': ''}") << QString("Item") << 1 << none << none << false;
        QTest::newRow("note") << QString("{'note': 'Less spicy'}") << QString("Item") << 1 << QVariant("Less spicy") << none << false;
        QTest::newRow("numeric name") << QString("{'item_name': 42}") << QString("42") << 1 << none << none << false;
        // Inside menu_item, name is preferred to item_name: 'Paneer' wins over 'P2', and the next
        // row uses 'P2' only because name is missing.
        QTest::newRow("menu_item name") << QString("{'menu_item': {'name': 'Paneer', 'item_name': 'P2'}}") << QString("Paneer") << 1 << none << none << false;
        QTest::newRow("menu_item item_name") << QString("{'menu_item': {'item_name': 'P2'}}") << QString("P2") << 1 << none << none << false;
        // A menu_item of the wrong type is ignored and the default name "Item" is used. This is
        // more lenient than a ticket's order, which can throw when it is not an object.
        QTest::newRow("menu_item not object") << QString("{'menu_item': 'Paneer'}") << QString("Item") << 1 << none << none << false;
        QTest::newRow("variation") << QString("{'variation_name': 'Half'}") << QString("Item") << 1 << none << QVariant("Half") << false;
        QTest::newRow("nested variation") << QString("{'menu_item_variation': {'variation_name': 'Full'}}") << QString("Item") << 1 << none << QVariant("Full") << false;
        // Line statuses are trimmed and compared without regard to case. Ready and delivered both
        // count as cooked, while preparing does not.
        QTest::newRow("status READY ") << QString("{'status': ' READY '}") << QString("Item") << 1 << none << none << true;
        QTest::newRow("status delivered") << QString("{'status': 'delivered'}") << QString("Item") << 1 << none << none << true;
        QTest::newRow("status preparing") << QString("{'status': 'preparing'}") << QString("Item") << 1 << none << none << false;
    }
    void kotItem()
    {
        QFETCH(QString, json);
        QFETCH(QString, name);
        QFETCH(int, quantity);
        QFETCH(QVariant, note);
        QFETCH(QVariant, variation);
        QFETCH(bool, isCooked);
        const RestaurantKOTItem item = RestaurantKOTItem::fromJson(j(json));
        QCOMPARE(item.name, name);
        QCOMPARE(item.quantity, quantity);
        // Presence is compared before the value. A mismatch ends the test here, so the dereference
        // that follows is reached only when the optional is filled.
        QCOMPARE(item.note.has_value(), note.isValid());
        if (note.isValid())
            QCOMPARE(*item.note, note.toString());
        QCOMPARE(item.variationName.has_value(), variation.isValid());
        if (variation.isValid())
            QCOMPARE(*item.variationName, variation.toString());
        QCOMPARE(item.isCooked, isCooked);
    }

    void kotItemIdsAndModifiers()
    {
        const RestaurantKOTItem a = RestaurantKOTItem::fromJson(
            j("{'id': '12', 'menu_item_id': 7, 'modifiers': [{'name': 'Cheese'}, 'Extra', 3]}"));
        QCOMPARE(a.id, OptInt(12));
        QCOMPARE(a.menuItemId, OptInt(7));
        QVERIFY(a.modifiers);
        // Modifiers are kept as the raw JSON list, with objects, text and numbers left side by
        // side and none filtered out, unlike ticket lines, where a bare number is skipped.
        QVERIFY(*a.modifiers == j("[{'name': 'Cheese'}, 'Extra', 3]"));

        // Each field here has an unusable form: 'x12' does not yield its digits, 7.0 is not
        // accepted as an integer, and a single modifier object is not turned into a list. All
        // three end up empty and nothing throws.
        const RestaurantKOTItem b = RestaurantKOTItem::fromJson(j("{'id': 'x12', 'menu_item_id': 7.0, 'modifiers': {'name': 'Cheese'}}"));
        QCOMPARE(b.id, OptInt());
        QCOMPARE(b.menuItemId, OptInt());
        QVERIFY(!b.modifiers);
    }

    void createdAt_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QDateTime>("expected"); // invalid: about now
        QTest::newRow("UTC instant") << QString("{'created_at': '2024-03-05T10:15:00Z'}")
                                     << QDateTime(QDate(2024, 3, 5), QTime(10, 15), Qt::UTC);
        // The offset is applied and the result is held in UTC: 15:45 minus 5:30 is 10:15, the same
        // instant as in the row above.
        QTest::newRow("offset") << QString("{'created_at': '2024-03-05T15:45:00+05:30'}")
                                << QDateTime(QDate(2024, 3, 5), QTime(10, 15), Qt::UTC);
        // Without a zone marker the time is taken as local, so its instant depends on the machine
        // running the test. The expected value is built as local time for the same reason.
        QTest::newRow("local time") << QString("{'created_at': '2024-03-05 10:15:00'}")
                                    << QDateTime(QDate(2024, 3, 5), QTime(10, 15), Qt::LocalTime);
        QTest::newRow("unparsable") << QString("{'created_at': 'yesterday'}") << QDateTime();
        QTest::newRow("absent") << QString("{}") << QDateTime();
    }
    void createdAt()
    {
        QFETCH(QString, json);
        QFETCH(QDateTime, expected);
        const QDateTime got = RestaurantKOT::fromJson(j(json)).createdAt;
        if (!expected.isValid()) {
            // The fallback reads the clock during parsing, so an exact value cannot be listed in
            // the table and a one-minute window is checked instead.
            QVERIFY(isAboutNow(got));
            return;
        }
        QCOMPARE(got, expected);
        // QDateTime equality compares instants and ignores how they are expressed. A UTC result
        // returned as local time would pass the line above, so the time spec needs its own check.
        QCOMPARE(got.timeSpec(), expected.timeSpec());
    }

    // ---- tables ----

    void tableStatus_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<TableStatus>("expected");
        // available_status is consulted before status, so "Running" makes the table occupied
        // although status says active.
        QTest::newRow("Running beats active") << QString("{'available_status': 'Running', 'status': 'active'}") << TableStatus::occupied;
        QTest::newRow("free beats reserved") << QString("{'available_status': 'free', 'status': 'reserved'}") << TableStatus::available;
        // An available_status that is present but unknown still settles the matter. "closed" maps
        // to available and the running status is not consulted; in the next row a null does let
        // status decide.
        QTest::newRow("unknown word decides alone") << QString("{'available_status': 'closed', 'status': 'running'}") << TableStatus::available;
        QTest::newRow("null available_status") << QString("{'available_status': null, 'status': 'running'}") << TableStatus::occupied;
        QTest::newRow("neither") << QString("{}") << TableStatus::available;
        // "active" and "inactive" in status do not describe occupancy, so both leave the table
        // available.
        QTest::newRow("status active") << QString("{'status': 'active'}") << TableStatus::available;
        QTest::newRow("status inactive") << QString("{'status': 'inactive'}") << TableStatus::available;
        QTest::newRow("OCCUPIED") << QString("{'status': 'OCCUPIED'}") << TableStatus::occupied;
        QTest::newRow("reserved") << QString("{'status': 'reserved'}") << TableStatus::reserved;
        QTest::newRow("billed") << QString("{'available_status': 'Billed'}") << TableStatus::billed;
    }
    void tableStatus()
    {
        QFETCH(QString, json);
        QFETCH(TableStatus, expected);
        QCOMPARE(RestaurantTable::fromJson(j(json)).status, expected);
    }

    void tableOpenOrder_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<double>("total");
        QTest::addColumn<QVariant>("orderId");
        QTest::addColumn<OptInt>("orderNumber");
        QTest::addColumn<QVariant>("orderStatus");
        const QVariant none;
        // Text with a thousands separator does not parse, so the total is 0.0 and not 1250. The
        // order's id is still read, which means one bad field does not discard the rest.
        QTest::newRow("grouped text total") << QString("{'active_order': {'id': 9, 'total': '1,250.00'}}") << 0.0 << QVariant("9") << OptInt() << none;
        QTest::newRow("real total") << QString("{'active_order': {'id': 'a9', 'total': 980.5, 'status': 'running'}}")
                                    << 980.5 << QVariant("a9") << OptInt() << QVariant("running");
        // Plain numeric text is accepted as a total once the surrounding spaces are ignored,
        // giving 75.25. The missing id stays empty and is not replaced by blank text.
        QTest::newRow("text total") << QString("{'active_order': {'total': ' 75.25 '}}") << 75.25 << none << OptInt() << none;
        QTest::newRow("number 12") << QString("{'active_order': {'id': 3, 'order_number': 12}}") << 0.0 << QVariant("3") << OptInt(12) << none;
        QTest::newRow("text 12") << QString("{'active_order': {'id': 3, 'order_number': '12'}}") << 0.0 << QVariant("3") << OptInt(12) << none;
        // The order number must be an integer or text that is entirely one. 'ORD-12' leaves it
        // empty, and the 12 is not picked out of the text.
        QTest::newRow("prefixed number") << QString("{'active_order': {'id': 3, 'order_number': 'ORD-12'}}") << 0.0 << QVariant("3") << OptInt() << none;
        // An active_order that is not an object is treated as no open order. The list's first
        // element is not used, so neither its id 3 nor its total 5 appears.
        QTest::newRow("list") << QString("{'active_order': [{'id': 3, 'total': 5}]}") << 0.0 << none << OptInt() << none;
        QTest::newRow("text") << QString("{'active_order': 'ORD-3'}") << 0.0 << none << OptInt() << none;
        QTest::newRow("absent") << QString("{}") << 0.0 << none << OptInt() << none;
    }
    void tableOpenOrder()
    {
        QFETCH(QString, json);
        QFETCH(double, total);
        QFETCH(QVariant, orderId);
        QFETCH(OptInt, orderNumber);
        QFETCH(QVariant, orderStatus);
        const RestaurantTable t = RestaurantTable::fromJson(j(json));
        // QCOMPARE allows doubles a relative tolerance, which shrinks to nothing at zero, so the
        // rows expecting 0.0 accept only an exact zero.
        QCOMPARE(t.activeOrderTotal, total);
        QCOMPARE(t.activeOrderId.has_value(), orderId.isValid());
        if (orderId.isValid())
            QCOMPARE(*t.activeOrderId, orderId.toString());
        QCOMPARE(t.activeOrderNumber, orderNumber);
        QCOMPARE(t.activeOrderStatus.has_value(), orderStatus.isValid());
        if (orderStatus.isValid())
            QCOMPARE(*t.activeOrderStatus, orderStatus.toString());
    }

    void tableCapacity_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("expected");
        QTest::newRow("text 8") << QString("{'seating_capacity': '8'}") << 8;
        QTest::newRow("capacity 2") << QString("{'capacity': 2}") << 2;
        // capacity is used when seating_capacity is absent or null, giving 3 here.
        QTest::newRow("null seating, capacity 3") << QString("{'seating_capacity': null, 'capacity': 3}") << 3;
        // Once seating_capacity holds a value, capacity is no longer consulted. 'six' does not
        // parse, so the result is the default 4 and not the 3 beside it; the whole real 6.0 also
        // gives 4.
        QTest::newRow("word") << QString("{'seating_capacity': 'six', 'capacity': 3}") << 4;
        QTest::newRow("real 6.0") << QString("{'seating_capacity': 6.0}") << 4;
        QTest::newRow("absent") << QString("{}") << 4;
    }
    void tableCapacity()
    {
        QFETCH(QString, json);
        QFETCH(int, expected);
        QCOMPARE(RestaurantTable::fromJson(j(json)).seatingCapacity, expected);
    }

    void tableAreaName_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("area object") << QString("{'area': {'id': 2, 'area_name': 'Terrace'}}") << QString("Terrace");
        // area may be an object carrying area_name or simply the name as text. An object without a
        // name gives the default "Main Dining", and a top-level area_name wins over either form.
        QTest::newRow("plain text") << QString("{'area': 'Patio'}") << QString("Patio");
        QTest::newRow("object without name") << QString("{'area': {'id': 2}}") << QString("Main Dining");
        QTest::newRow("top level wins") << QString("{'area_name': 'Hall', 'area': {'area_name': 'Terrace'}}") << QString("Hall");
        QTest::newRow("nothing") << QString("{}") << QString("Main Dining");
    }
    void tableAreaName()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QCOMPARE(RestaurantTable::fromJson(j(json)).areaName, expected);
    }

    void tableIdentityAndAddresses()
    {
        const RestaurantTable t = RestaurantTable::fromJson(j(
            "{'id': 12, 'table_number': 'T12', 'area_id': 3, 'qr_code_url': 'https://x/qr.png',"
            " 'table_order_url': 'https://x/t/abc', 'hash': 'abc'}"));
        QCOMPARE(t.id, QStringLiteral("12"));
        QCOMPARE(t.tableCode, QStringLiteral("T12"));
        // areaId keeps the JSON value with its original type, so a number stays a number here and
        // the text '3' stays text below. areaIdText() gives "3" for both and is the form to use
        // when comparing ids from different sources.
        QVERIFY(t.areaId && t.areaId->is_number_integer());
        QCOMPARE(t.areaIdText(), QStringLiteral("3"));
        QCOMPARE(t.qrCodeUrl, QStringLiteral("https://x/qr.png"));
        QCOMPARE(t.tableOrderUrl, QStringLiteral("https://x/t/abc"));
        QCOMPARE(t.hash, QStringLiteral("abc"));

        // table_code outranks table_number when both are sent, so 'X' is ignored. The first table
        // shows table_number filling in when it is alone.
        const RestaurantTable u = RestaurantTable::fromJson(j("{'table_code': 'T1', 'table_number': 'X', 'area_id': '3'}"));
        QCOMPARE(u.tableCode, QStringLiteral("T1"));
        QVERIFY(u.areaId && u.areaId->is_string());
        QCOMPARE(u.areaIdText(), QStringLiteral("3"));

        const RestaurantTable bare = RestaurantTable::fromJson(j("{}"));
        QCOMPARE(bare.id, QString());
        QCOMPARE(bare.tableCode, QString());
        QVERIFY(!bare.areaId && !bare.areaIdText() && !bare.qrCodeUrl && !bare.tableOrderUrl && !bare.hash);
    }

    // ---- areas ----

    void areaCounts_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("tablesCount");
        QTest::addColumn<int>("totalCapacity");
        // The count is the list's length, 4, including the bare 7. The capacity is 6 plus the
        // default 4 for the empty object; 'six' and 7 add nothing, so the total is 10. An
        // unreadable capacity thus counts differently here than in a table read by itself, where
        // it becomes 4.
        QTest::newRow("mixed tables") << QString("{'tables': [{'seating_capacity': 6}, {'seating_capacity': 'six'}, {}, 7]}") << 4 << 10;
        // With no list to add up, the capacity is estimated at four seats per table: 5 × 4 = 20.
        // An area with no tables at all still reports 4, not 0.
        QTest::newRow("count only") << QString("{'tables_count': 5}") << 5 << 20;
        QTest::newRow("nothing") << QString("{}") << 0 << 4;
        // The stated count and the list feed separate results: '3' sets tablesCount although two
        // tables are listed, while the capacity is still summed from the list, 2 + 2 = 4.
        QTest::newRow("count beats list") << QString("{'tables_count': '3', 'tables': [{'seating_capacity': 2}, {'seating_capacity': 2}]}") << 3 << 4;
        // A count that does not parse gives way to the list's length, 2, and two tables without a
        // capacity add the default 4 each, making 8.
        QTest::newRow("unparsable count") << QString("{'tables_count': 'x', 'tables': [{}, {}]}") << 2 << 8;
        QTest::newRow("tables not a list") << QString("{'tables': {'seating_capacity': 6}}") << 0 << 4;
    }
    void areaCounts()
    {
        QFETCH(QString, json);
        QFETCH(int, tablesCount);
        QFETCH(int, totalCapacity);
        const RestaurantArea a = RestaurantArea::fromJson(j(json));
        QCOMPARE(a.tablesCount, tablesCount);
        QCOMPARE(a.totalCapacity, totalCapacity);
    }

    void areaActive_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("expected");
        // A missing or null status means active, so an area is switched off only by a value that
        // says so.
        QTest::newRow("absent") << QString("{}") << true;
        QTest::newRow("null") << QString("{'status': null}") << true;
        QTest::newRow("active") << QString("{'status': 'active'}") << true;
        // Unlike the other statuses in these tests, this one is matched exactly: "Active" with a
        // capital is inactive. The type matters too, since the number 1 is active and the text '1'
        // is not.
        QTest::newRow("Active") << QString("{'status': 'Active'}") << false;
        QTest::newRow("1") << QString("{'status': 1}") << true;
        QTest::newRow("text 1") << QString("{'status': '1'}") << false;
        QTest::newRow("0") << QString("{'status': 0}") << false;
        QTest::newRow("true") << QString("{'status': true}") << true;
        QTest::newRow("false") << QString("{'status': false}") << false;
        QTest::newRow("inactive") << QString("{'status': 'inactive'}") << false;
    }
    void areaActive()
    {
        QFETCH(QString, json);
        QFETCH(bool, expected);
        QCOMPARE(RestaurantArea::fromJson(j(json)).isActive, expected);
    }

    void areaNamesAndJson()
    {
        const RestaurantArea a = RestaurantArea::fromJson(j("{'name': 'Lawn'}"));
        // Comparing the dumped text fixes key order and value types along with the contents. The
        // missing id is written as an empty string, name fills area_name, and the default
        // description and capacity are written out.
        QCOMPARE(QString::fromStdString(a.toJson().dump()),
                 QStringLiteral("{\"id\":\"\",\"area_name\":\"Lawn\",\"description\":\"Dining Area\","
                                "\"tables_count\":0,\"total_capacity\":4,\"is_active\":true}"));

        const RestaurantArea b = RestaurantArea::fromJson(
            j("{'id': 4, 'area_name': 'Hall', 'name': 'X', 'description': 'Ground floor', 'tables_count': 2,"
                   " 'tables': [{'seating_capacity': 4}, {'seating_capacity': 6}], 'status': 0}"));
        // The numeric id comes out as the text "4", area_name wins over name, and the capacity is
        // 4 + 6 = 10. The incoming status 0 is written as the boolean is_active, so the output
        // does not mirror the input's keys.
        QCOMPARE(QString::fromStdString(b.toJson().dump()),
                 QStringLiteral("{\"id\":\"4\",\"area_name\":\"Hall\",\"description\":\"Ground floor\","
                                "\"tables_count\":2,\"total_capacity\":10,\"is_active\":false}"));
    }
};

QUENMORA_TEST(TestKitchenFloor)
#include "tst_kitchen_floor.moc"
