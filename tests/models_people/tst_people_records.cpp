/*
 * Checks how records about people and service (reservations, waiter requests, delivery staff,
 * staff, customers, roles and permissions) are built from JSON that may use several keys for one
 * value. The table-driven slots pair a JSON text with the expected fields, and Qt Test runs each
 * such slot once per row of its _data partner. Optional fields are compared through accessors that
 * return a QVariant, where an invalid one means no value. Fallback rules differ between fields:
 * some pass over an empty or unreadable value, others stop at it, so a rule must not be carried
 * from one record to another. Reservation times rely on the Indian zone set in initMain.
 */
#include "TestMain.h"
#include "RecordTestUtil.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/models/RestaurantDeliveryExecutive.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/models/RestaurantStaff.h"
#include "restaurant/models/RestaurantWaiterRequest.h"

#include <QtTest/QTest>

using namespace recordtest;
using quenmora::wire::ParseError;

// ---------------------------------------------------------------------------------------------
class TestReservation : public QObject {
    Q_OBJECT
public:
    // Local time differs from UTC in every test of this file.
    static void initMain() { useIndianLocalTime(); }

private Q_SLOTS:
    // Guest details can sit in a customer object or under guest_ and customer_ keys at the top
    // level. The rows fix the order between them, with Guest as the last resort for the name and
    // an empty text for the phone.
    void guest_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QVariant>("email");
        QTest::addColumn<QVariant>("phoneCode");
        QTest::addColumn<QVariant>("customerId");

        // An empty name does not stop the search. It moves on to guest_name, which is taken ahead
        // of customer_name, while the phone still comes from the same customer object.
        QTest::newRow("empty customer name falls to guest_name")
            << QString("{'customer': {'name': '', 'phone': '98'}, 'guest_name': 'Asha', 'customer_name': 'X'}")
            << "Asha" << "98" << QVariant() << QVariant() << QVariant();
        QTest::newRow("no name anywhere gives Guest")
            << QString("{'customer': {'name': null}}") << "Guest" << "" << QVariant() << QVariant() << QVariant();
        QTest::newRow("customer_name when no guest_name")
            << QString("{'customer_name': 'Ravi', 'customer_phone': 12345}")
            << "Ravi" << "12345" << QVariant() << QVariant() << QVariant();
        // For name, email and phone code the customer object is read first, so +44 beats the
        // top-level +91. The customer id follows the opposite order, as the next row shows.
        QTest::newRow("customer object wins; its phone_code over top level")
            << QString("{'customer': {'name': 'Meera', 'email': 'm@x.in', 'phone_code': '+44', 'id': 9},"
                       " 'phone_code': '+91', 'guest_email': 'g@x.in'}")
            << "Meera" << "" << QVariant(QString("m@x.in")) << QVariant(QString("+44")) << QVariant(9);
        // The id at the top level wins over the 9 inside the object, and it stays a text. The name
        // is still taken from the object, so the two fields come from different places.
        QTest::newRow("top-level customer_id over the object's id")
            << QString("{'customer_id': 'c-1', 'customer': {'id': 9, 'name': 'A'}}")
            << "A" << "" << QVariant() << QVariant() << QVariant(QString("c-1"));
        // The phone code 91 is turned into text as it stands, with no plus sign added. A delivery
        // executive's code is treated differently and does get one.
        QTest::newRow("guest_email ahead of customer_email; top-level phone_code")
            << QString("{'guest_email': 'g@x.in', 'customer_email': 'c@x.in', 'phone_code': 91}")
            << "Guest" << "" << QVariant(QString("g@x.in")) << QVariant(QString("91")) << QVariant();
        // A customer given as text is treated as if it were missing. 'Nobody' does not become the
        // name, and the other keys are still searched.
        QTest::newRow("customer that is not an object is ignored")
            << QString("{'customer': 'Nobody', 'guest_phone': '55'}")
            << "Guest" << "55" << QVariant() << QVariant() << QVariant();
    }
    void guest()
    {
        QFETCH(QString, json);
        const auto r = RestaurantReservation::fromJson(j(json));
        QTEST(r.customerName, "name");
        QTEST(r.customerPhone, "phone");
        QTEST(r.customerEmailValue(), "email");
        QTEST(r.phoneCodeValue(), "phoneCode");
        QTEST(r.customerIdValue(), "customerId");
    }

    // The size is 1 unless an integer, or a text that reads as one, is found. An explicit 0 is
    // kept and not raised to 1.
    void partySize_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("text 4") << QString("{'party_size': '4'}") << qint64(4);
        QTest::newRow("integer 0") << QString("{'party_size': 0}") << qint64(0);
        // The first key that is present and not null decides. 'four' cannot be read and gives the
        // default 1, and the guest_count of 3 is not tried; with a null party_size, further down,
        // it is.
        QTest::newRow("word") << QString("{'party_size': 'four', 'guest_count': 3}") << qint64(1);
        QTest::newRow("real 4.0") << QString("{'party_size': 4.0}") << qint64(1);
        QTest::newRow("absent") << QString("{}") << qint64(1);
        QTest::newRow("null falls to guest_count") << QString("{'party_size': null, 'guest_count': 3}") << qint64(3);
        // Text is trimmed and may be in hexadecimal: ' 0x10 ' is read as 16.
        QTest::newRow("hex text") << QString("{'guest_count': ' 0x10 '}") << qint64(16);
    }
    void partySize()
    {
        QFETCH(QString, json);
        QTEST(RestaurantReservation::fromJson(j(json)).partySize, "expected");
    }

    // Table values come from the top level first and then from the table object. The area may be
    // nested one level deeper still, as an object inside the table.
    void table_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QVariant>("tableId");
        QTest::addColumn<QVariant>("tableCode");
        QTest::addColumn<QVariant>("areaName");
        QTest::newRow("table object")
            << QString("{'table': {'id': 7, 'table_code': 'T7', 'area': {'area_name': 'Terrace'}}}")
            << QVariant(7) << QVariant(QString("T7")) << QVariant(QString("Terrace"));
        // The id '12' remains a text because it was sent as one, while the row above expects the
        // integer 7. The area has no top-level value here and is still found in the table object.
        QTest::newRow("top-level code and id win")
            << QString("{'table_code': 'A1', 'table_id': '12', 'table': {'id': 7, 'table_code': 'T7', 'area_name': 'Hall'}}")
            << QVariant(QString("12")) << QVariant(QString("A1")) << QVariant(QString("Hall"));
        // An area object without an area_name does not end the search; the area_name beside it in
        // the table is used.
        QTest::newRow("area object without area_name uses the table's")
            << QString("{'table': {'area': {'id': 3}, 'area_name': 'Roof'}}")
            << QVariant() << QVariant() << QVariant(QString("Roof"));
        QTest::newRow("table_number when no code")
            << QString("{'table_number': 5}") << QVariant() << QVariant(QString("5")) << QVariant();
        // table_number stands in for the code when the table object has none. The id still comes
        // from that object.
        QTest::newRow("table object without code falls to table_number")
            << QString("{'table': {'id': 2}, 'table_number': 'B2'}")
            << QVariant(2) << QVariant(QString("B2")) << QVariant();
    }
    void table()
    {
        QFETCH(QString, json);
        const auto r = RestaurantReservation::fromJson(j(json));
        QTEST(r.tableIdValue(), "tableId");
        QTEST(r.tableCodeValue(), "tableCode");
        QTEST(r.areaNameValue(), "areaName");
    }

    // Ids keep the JSON kind they arrived in, so that toJson sends back 7 as a number and '42' as
    // text.
    void tableIdKeepsItsKind()
    {
        const auto r = RestaurantReservation::fromJson(j("{'table': {'id': 7}, 'customer_id': '42'}"));
        QVERIFY(r.tableId && r.tableId->is_number_integer());
        QVERIFY(r.customerId && r.customerId->is_string());
        // The first 35 characters end inside the key after the two ids. The whole text cannot be
        // compared, because the input has no date and the output then holds the moment of reading.
        QCOMPARE(quoted(r.toJson()).left(35), QString("{'table_id':7,'customer_id':'42','c"));
    }

    // Times with a zone are converted to local time: 03:35 UTC plus 5:30 is 09:05, and 09:05 at
    // +02:00 is 07:05 UTC and so 12:35. Times without a zone are taken as local already and keep
    // their clock reading.
    void dates_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("UTC shown in local time")
            << QString("{'reservation_date_time': '2025-03-07T03:35:00Z'}")
            << QDateTime(QDate(2025, 3, 7), QTime(9, 5), Qt::LocalTime);
        QTest::newRow("offset shown in local time")
            << QString("{'date_time': '2025-03-07T09:05:00+02:00'}")
            << QDateTime(QDate(2025, 3, 7), QTime(12, 35), Qt::LocalTime);
        QTest::newRow("no zone keeps its clock")
            << QString("{'date_time': '2025-03-07 21:30:00'}")
            << QDateTime(QDate(2025, 3, 7), QTime(21, 30), Qt::LocalTime);
        QTest::newRow("date alone is midnight")
            << QString("{'date': '2025-03-07'}") << QDateTime(QDate(2025, 3, 7), QTime(0, 0), Qt::LocalTime);
        QTest::newRow("first key wins over later ones")
            << QString("{'reservation_date_time': '2025-01-01T10:00:00', 'date': '2025-03-07'}")
            << QDateTime(QDate(2025, 1, 1), QTime(10, 0), Qt::LocalTime);
    }
    void dates()
    {
        QFETCH(QString, json);
        QFETCH(QDateTime, expected);
        const auto r = RestaurantReservation::fromJson(j(json));
        QCOMPARE(r.dateTime, expected);
        // QDateTime equality compares instants, so a value left in UTC would pass the check above.
        // This line and the next one make sure that the result is held in local time and shows the
        // local clock.
        QCOMPARE(r.dateTime.timeSpec(), Qt::LocalTime);
        QCOMPARE(r.dateTime.time(), expected.time());
    }

    // An unreadable date_time stops the search, and the good date key after it is not used. Both
    // readings yield the current moment, checked as a range because the exact value cannot be
    // known.
    void unreadableDateIsTheMomentOfReading()
    {
        const QDateTime before = QDateTime::currentDateTime();
        const auto bad = RestaurantReservation::fromJson(j("{'date_time': 'tomorrow', 'date': '2025-03-07'}"));
        const auto none = RestaurantReservation::fromJson(j("{}"));
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(bad.dateTime >= before && bad.dateTime <= after);
        QVERIFY(none.dateTime >= before && none.dateTime <= after);
    }

    void textsAndDefaults()
    {
        // An empty object still gives a usable reservation, with Dinner as its slot and Confirmed
        // as its status. The free texts stay without a value, which differs from an empty text.
        const auto d = RestaurantReservation::fromJson(j("{}"));
        QCOMPARE(d.id, QString());
        QCOMPARE(d.slotType, QString("Dinner"));
        QCOMPARE(d.reservationStatus, QString("Confirmed"));
        QVERIFY(!d.specialRequests && !d.formattedDate && !d.formattedTime);

        // reservation_slot_type is taken ahead of slot_type. The real number 4.0 keeps its decimal
        // part when turned into text.
        const auto r = RestaurantReservation::fromJson(
            j("{'id': 31, 'slot_type': 'Lunch', 'reservation_slot_type': 'Brunch', 'status': 'checked_in',"
              " 'special_requests': 'Window', 'formatted_date': '07 Mar', 'formatted_time': 4.0}"));
        QCOMPARE(r.id, QString("31"));
        QCOMPARE(r.slotType, QString("Brunch"));
        QCOMPARE(r.reservationStatus, QString("checked_in"));
        QCOMPARE(r.specialRequests, QString("Window"));
        QCOMPARE(r.formattedDate, QString("07 Mar"));
        QCOMPARE(r.formattedTime, QString("4.0"));
    }

    // The id, the table code and the area name are set on purpose, to show that they are not part
    // of the output. The date and time are split into two fields.
    void toJsonFull()
    {
        RestaurantReservation r;
        r.id = "99";
        r.tableId = Json(7);
        r.customerId = Json("c9");
        r.customerName = "Asha";
        r.customerPhone = "98765";
        r.customerEmail = "a@x.in";
        r.phoneCode = "+91";
        r.partySize = 4;
        r.slotType = "Dinner";
        // The 42 seconds must not reach the output, which has whole minutes and reads 09:05:00.
        r.dateTime = QDateTime(QDate(2025, 3, 7), QTime(9, 5, 42), Qt::LocalTime);
        r.specialRequests = "Cake";
        r.reservationStatus = "Pending";
        r.tableCode = "T7";
        r.areaName = "Terrace";
        QCOMPARE(quoted(r.toJson()),
                 QString("{'table_id':7,'customer_id':'c9','customer_name':'Asha','customer_phone':'98765',"
                         "'customer_email':'a@x.in','phone_code':'+91','party_size':4,'slot_type':'Dinner',"
                         "'date':'2025-03-07','time':'09:05:00','special_requests':'Cake',"
                         "'reservation_status':'Pending'}"));
    }

    // Optional texts that are set but empty are left out just like those without a value. The
    // phone is a required field, so it is written even when empty, and a party size of 1 is the
    // default of a new record.
    void toJsonLeavesOutEmptyOptionals()
    {
        RestaurantReservation r;
        r.customerName = "Guest";
        r.customerEmail = "";
        r.phoneCode = "";
        r.specialRequests = "";
        r.dateTime = QDateTime(QDate(2025, 12, 31), QTime(23, 59), Qt::LocalTime);
        QCOMPARE(quoted(r.toJson()),
                 QString("{'customer_name':'Guest','customer_phone':'','party_size':1,'slot_type':'Dinner',"
                         "'date':'2025-12-31','time':'23:59:00','reservation_status':'Confirmed'}"));
    }

    // 20:00 UTC plus 5:30 is 01:30 on the next day, so both the date and the time must change
    // together. Writing the UTC date with the local time would place the booking a day early.
    void toJsonWritesUtcReadingsInLocalTime()
    {
        const auto r = RestaurantReservation::fromJson(j("{'date_time': '2025-03-06T20:00:00Z'}"));
        const Json body = r.toJson();
        QCOMPARE(QString::fromStdString(body["date"].get<std::string>()), QString("2025-03-07"));
        QCOMPARE(QString::fromStdString(body["time"].get<std::string>()), QString("01:30:00"));
    }

    void copyWith()
    {
        const auto r = RestaurantReservation::fromJson(j("{'id': 1, 'table_id': 4, 'table_code': 'T4', 'date': '2025-03-07'}"));
        QCOMPARE(r.copyWith(), r);

        // A missing argument means keep the present value: with nullopt the table id stays 4 while
        // the code changes. It follows that passing nullopt cannot be used to clear the id.
        const auto codeOnly = r.copyWith(std::nullopt, QString("T9"));
        QCOMPARE(codeOnly.tableCode, QString("T9"));
        QVERIFY(codeOnly.tableId && *codeOnly.tableId == Json(4));

        // The new id is a text where the old one was a number; the kind is taken over with the
        // value. The last check below confirms that the original reservation was not altered.
        const auto both = r.copyWith(Json("12"), QString("B12"));
        QVERIFY(both.tableId && *both.tableId == Json("12"));
        QCOMPARE(both.tableCode, QString("B12"));
        QCOMPARE(both.id, r.id);
        QCOMPARE(both.dateTime, r.dateTime);
        QCOMPARE(r.tableCode, QString("T4"));
    }
};

// ---------------------------------------------------------------------------------------------
class TestWaiterRequest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The table label is tried under several keys, at the top level and inside the table object.
    // Null and empty values are passed over, and the word Table is the last resort.
    void tableCode_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("table_number 5") << QString("{'table_number': 5}") << "5";
        QTest::newRow("table object code") << QString("{'table': {'table_code': 'T5'}}") << "T5";
        QTest::newRow("nothing") << QString("{}") << "Table";
        // The empty table_code does not win. The search goes into the table object and takes its
        // number, turning 7 into text.
        QTest::newRow("empty code, object number") << QString("{'table_code': '', 'table': {'table_number': 7}}") << "7";
        // The table may also be a plain text, which then serves as the label itself, but only
        // after table_name has been tried, as the next row shows.
        QTest::newRow("table as text") << QString("{'table': 'Patio 2'}") << "Patio 2";
        QTest::newRow("table_name before table") << QString("{'table_name': 'N1', 'table': 'X'}") << "N1";
        QTest::newRow("null code skipped") << QString("{'table_code': null, 'table_name': 'N2'}") << "N2";
        QTest::newRow("empty everywhere") << QString("{'table_code': '', 'table': {'table_code': ''}}") << "Table";
    }
    void tableCode()
    {
        QFETCH(QString, json);
        QTEST(RestaurantWaiterRequest::fromJson(j(json)).tableCode, "expected");
    }

    // The area can be a text or an object at the top level, or an object inside the table. Empty
    // texts are passed over, and Main Dining Hall stands in when nothing is found.
    void areaName_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("area_name") << QString("{'area_name': 'Hall', 'area': 'Roof'}") << "Hall";
        QTest::newRow("area text") << QString("{'area': 'Roof'}") << "Roof";
        QTest::newRow("table area object")
            << QString("{'table': {'area': {'area_name': 'Terrace'}}}") << "Terrace";
        QTest::newRow("empty area_name, table area object")
            << QString("{'area_name': '', 'table': {'area': {'area_name': 'Terrace'}}}") << "Terrace";
        QTest::newRow("empty area, no table") << QString("{'area_name': ''}") << "Main Dining Hall";
        // A text is accepted as area at the top level but not inside the table, where an object is
        // expected. 'Roof' is therefore not used in this row.
        QTest::newRow("table area is text") << QString("{'table': {'area': 'Roof'}}") << "Main Dining Hall";
        QTest::newRow("area object read by its name") << QString("{'area': {'area_name': 'Deck'}}") << "Deck";
    }
    void areaName()
    {
        QFETCH(QString, json);
        QTEST(RestaurantWaiterRequest::fromJson(j(json)).areaName, "expected");
    }

    void orderTotal_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QVariant>("total");
        QTest::addColumn<QVariant>("orderId");
        QTest::newRow("text 450.50") << QString("{'order_total': '450.50'}") << QVariant(450.5) << QVariant();
        // A word leaves the total without a value, so that it cannot be mistaken for an order
        // worth 0. The total of 12 is not tried, because order_total is present.
        QTest::newRow("word gives none, not 0")
            << QString("{'order_total': 'abc', 'total': 12}") << QVariant() << QVariant();
        QTest::newRow("total") << QString("{'total': 120, 'order_id': 'o7'}") << QVariant(120.0) << QVariant(QString("o7"));
        QTest::newRow("active order") << QString("{'active_order': {'total': 300, 'id': 88}}") << QVariant(300.0) << QVariant(88);
        // Total and id are settled separately: the total comes from the active order, while the
        // order_id of 5 stays ahead of the 88 found there.
        QTest::newRow("order_id wins over active order id")
            << QString("{'order_id': 5, 'active_order': {'total': '300', 'id': 88}}") << QVariant(300.0) << QVariant(5);
        // The active order is consulted only when no total is given outside it. Here the total of
        // 10 is found first, so the id 88 is not picked up and the request has no order id.
        QTest::newRow("total given: active order id not taken")
            << QString("{'total': 10, 'active_order': {'total': 300, 'id': 88}}") << QVariant(10.0) << QVariant();
        // An active order without a total is still used for its id.
        QTest::newRow("active order without total")
            << QString("{'active_order': {'id': 'a1'}}") << QVariant() << QVariant(QString("a1"));
        QTest::newRow("nothing") << QString("{}") << QVariant() << QVariant();
    }
    void orderTotal()
    {
        QFETCH(QString, json);
        const auto r = RestaurantWaiterRequest::fromJson(j(json));
        QTEST(r.orderTotalValue(), "total");
        QTEST(r.orderIdValue(), "orderId");
    }

    // A request is resolved by one of three status words, in upper or lower case, or by the flag
    // is_resolved. The flag must be a real JSON true: 1 and the text 'true' do not count, though
    // they raise no error.
    void resolved_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("expected");
        QTest::newRow("Attended") << QString("{'status': 'ATTENDED'}") << true;
        QTest::newRow("completed") << QString("{'status': 'Completed'}") << true;
        QTest::newRow("resolved") << QString("{'status': 'resolved'}") << true;
        QTest::newRow("pending but is_resolved true") << QString("{'status': 'pending', 'is_resolved': true}") << true;
        QTest::newRow("is_resolved 1") << QString("{'is_resolved': 1}") << false;
        QTest::newRow("is_resolved text true") << QString("{'is_resolved': 'true'}") << false;
        QTest::newRow("pending") << QString("{'status': 'pending'}") << false;
        QTest::newRow("nothing") << QString("{}") << false;
    }
    void resolved()
    {
        QFETCH(QString, json);
        QTEST(RestaurantWaiterRequest::fromJson(j(json)).isResolved, "expected");
    }

    // has_active_order decides when it is given, even against an active_order that is present.
    // Without it, the mere presence of active_order counts, whatever it holds: both an empty
    // object and 0 give true.
    void activeOrder_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("expected");
        QTest::newRow("false beats active_order") << QString("{'has_active_order': false, 'active_order': {'id': 1}}") << false;
        QTest::newRow("empty active order object") << QString("{'active_order': {}}") << true;
        QTest::newRow("active order of any kind") << QString("{'active_order': 0}") << true;
        // Null is treated as a missing flag, and since there is no active_order either, the answer
        // is false.
        QTest::newRow("null is not given") << QString("{'has_active_order': null}") << false;
        QTest::newRow("true") << QString("{'has_active_order': true}") << true;
    }
    void activeOrder()
    {
        QFETCH(QString, json);
        QTEST(RestaurantWaiterRequest::fromJson(j(json)).hasActiveOrder, "expected");
    }

    // This flag is strict: a value that is neither boolean nor null makes the whole reading throw.
    // The flag is_resolved of the same record accepts such values and takes them as false.
    void nonBooleanActiveOrderFails_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("1") << QString("{'has_active_order': 1}");
        QTest::newRow("0") << QString("{'has_active_order': 0}");
        QTest::newRow("text true") << QString("{'has_active_order': 'true'}");
        QTest::newRow("object") << QString("{'has_active_order': {'a': 1}}");
    }
    void nonBooleanActiveOrderFails()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(ParseError, RestaurantWaiterRequest::fromJson(j(json)));
    }

    void requestedAt()
    {
        const auto utc = RestaurantWaiterRequest::fromJson(j("{'requested_at': '2025-03-07T10:00:00Z'}"));
        QCOMPARE(utc.requestedAt, QDateTime(QDate(2025, 3, 7), QTime(10, 0), Qt::UTC));
        // The time stays in UTC here, while a reservation converts it to local time. The equality
        // above compares instants and would not notice a change of zone.
        QCOMPARE(utc.requestedAt.timeSpec(), Qt::UTC);

        const auto local = RestaurantWaiterRequest::fromJson(j("{'created_at': '2025-03-07 10:00:00'}"));
        QCOMPARE(local.requestedAt, QDateTime(QDate(2025, 3, 7), QTime(10, 0), Qt::LocalTime));

        // A text that cannot be read as a time gives the moment of reading, and the valid
        // created_at beside it is not used. The clock is taken on both sides to bound the result.
        const QDateTime before = QDateTime::currentDateTime();
        const auto bad = RestaurantWaiterRequest::fromJson(
            j("{'requested_at': 'soon', 'created_at': '2025-03-07T10:00:00Z'}"));
        const auto none = RestaurantWaiterRequest::fromJson(j("{}"));
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(bad.requestedAt >= before && bad.requestedAt <= after);
        QVERIFY(none.requestedAt >= before && none.requestedAt <= after);
    }

    void otherFields()
    {
        const auto d = RestaurantWaiterRequest::fromJson(j("{}"));
        QCOMPARE(d.id, QString());
        QCOMPARE(d.tableAvailability, QString("running"));
        QCOMPARE(d.requestType, QString("Call Waiter"));
        QVERIFY(!d.waiterName);
        QVERIFY(!d.tableId);

        // available_status is taken ahead of table_availability. The null request_type is passed
        // over, so type supplies the value.
        const auto r = RestaurantWaiterRequest::fromJson(
            j("{'id': 12, 'table_id': 3, 'available_status': 'billed', 'table_availability': 'x',"
              " 'waiter_name': 'Raj', 'type': 'Bill', 'request_type': null}"));
        QCOMPARE(r.id, QString("12"));
        QVERIFY(r.tableId && *r.tableId == Json(3));
        QCOMPARE(r.tableAvailability, QString("billed"));
        QCOMPARE(r.waiterName, QString("Raj"));
        QCOMPARE(r.requestType, QString("Bill"));
    }
};

// ---------------------------------------------------------------------------------------------
class TestDeliveryExecutive : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Two values are compared, the code as stored and the code as shown. A plus sign is put in
    // front if it is missing, for numbers and texts alike, and a code that has one is left alone.
    void phoneCode_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number 91") << QString("{'phone_code': 91}") << "+91" << "+91";
        QTest::newRow("text 91") << QString("{'phone_code': '91'}") << "+91" << "+91";
        QTest::newRow("text +44") << QString("{'phone_code': '+44'}") << "+44" << "+44";
        QTest::newRow("absent") << QString("{}") << "+91" << "+91";
        // An empty code is stored as empty, unlike a missing one, which is stored as +91. The
        // difference disappears in what is shown, because the accessor falls back to +91.
        QTest::newRow("empty") << QString("{'phone_code': ''}") << "" << "+91";
        QTest::newRow("camel key") << QString("{'phoneCode': '971'}") << "+971" << "+971";
    }
    void phoneCode()
    {
        QFETCH(QString, json);
        const auto r = RestaurantDeliveryExecutive::fromJson(j(json));
        QTEST(r.phoneCodeValue, "stored");
        QTEST(r.phoneCode(), "shown");
    }

    // Integers and whole numbers in text form are counted. A real such as 7.0 gives 0, the same as
    // a missing key.
    void ordersCount_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("7") << QString("{'orders_count': 7}") << qint64(7);
        QTest::newRow("text 7") << QString("{'orders_count': '7'}") << qint64(7);
        QTest::newRow("7.0") << QString("{'orders_count': 7.0}") << qint64(0);
        QTest::newRow("absent") << QString("{}") << qint64(0);
    }
    void ordersCount()
    {
        QFETCH(QString, json);
        QTEST(RestaurantDeliveryExecutive::fromJson(j(json)).ordersCount, "expected");
    }

    // The keys memberName and memberPhone serve as well as name and phone, but name is preferred
    // when both are there. The status keeps its case, so Inactive is not lowered.
    void fields()
    {
        const auto member = RestaurantDeliveryExecutive::fromJson(
            j("{'id': 4, 'memberName': 'Vikram', 'memberPhone': 99887, 'vehicleNumber': 'KA01', 'status': 'on_delivery'}"));
        QCOMPARE(member.id, QString("4"));
        QCOMPARE(member.name, QString("Vikram"));
        QCOMPARE(member.phone, QString("99887"));
        QCOMPARE(member.vehicleNumber, QString("KA01"));
        QCOMPARE(member.status, QString("on_delivery"));

        const auto plain = RestaurantDeliveryExecutive::fromJson(
            j("{'name': 'A', 'memberName': 'B', 'vehicle_number': 'MH12', 'status': 'Inactive'}"));
        QCOMPARE(plain.name, QString("A"));
        QCOMPARE(plain.vehicleNumber, QString("MH12"));
        QCOMPARE(plain.status, QString("Inactive"));
        QCOMPARE(RestaurantDeliveryExecutive::fromJson(j("{}")).status, QString("available"));
    }

    // The phone code is sent without its plus sign: the stored default +91 goes out as '91'. The
    // id, the vehicle number and the order count are not part of the output.
    void toJson()
    {
        const auto r = RestaurantDeliveryExecutive::fromJson(
            j("{'id': 1, 'status': 'available', 'phone': '98765', 'name': 'Ravi', 'vehicle_number': 'X', 'orders_count': 3}"));
        QCOMPARE(quoted(r.toJson()), QString("{'name':'Ravi','phone_code':'91','phone':'98765','status':'available'}"));

        // An empty stored code is also sent as '91', so the output follows the code as shown and
        // not the stored field.
        const auto empty = RestaurantDeliveryExecutive::fromJson(j("{'phone_code': ''}"));
        QCOMPARE(quoted(empty.toJson()), QString("{'name':'','phone_code':'91','phone':'','status':'available'}"));
    }
};

// ---------------------------------------------------------------------------------------------
class TestStaff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The role name is sought in role_display_name, role_name, the first entry of roles, role,
    // designation and position, with Staff as the default. Internal names are cleaned on the way:
    // head_chef becomes Head Chef, and waiter_12 loses its number.
    void role_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty display name passed over")
            << QString("{'role_display_name': '', 'role_name': 'head_chef'}") << "Head Chef";
        QTest::newRow("display name first") << QString("{'role_display_name': 'Cashier', 'role_name': 'x'}") << "Cashier";
        QTest::newRow("roles map name") << QString("{'roles': [{'name': 'waiter_12'}]}") << "Waiter";
        QTest::newRow("roles map display_name") << QString("{'roles': [{'display_name': 'Floor Lead', 'name': 'x'}]}") << "Floor Lead";
        // A roles list with an entry settles the matter even if that entry has no name: the result
        // is Staff. In the next row a null entry has the same effect, and the role 'chef' is not
        // used.
        QTest::newRow("roles map without names") << QString("{'roles': [{'id': 3}]}") << "Staff";
        QTest::newRow("roles null entry") << QString("{'roles': [null], 'role': 'chef'}") << "Staff";
        QTest::newRow("roles text") << QString("{'roles': ['chef']}") << "Chef";
        // An empty roles list, by contrast, is passed over and the role object is read.
        QTest::newRow("empty roles, role map") << QString("{'roles': [], 'role': {'display_name': 'Cashier'}}") << "Cashier";
        QTest::newRow("role map name") << QString("{'role': {'name': 'branch_head_3'}}") << "Branch Head";
        QTest::newRow("role text") << QString("{'role': 'manager'}") << "Manager";
        QTest::newRow("empty role text to designation") << QString("{'role': '', 'designation': 'sous_chef'}") << "Sous Chef";
        QTest::newRow("role map without names to designation")
            << QString("{'role': {'id': 2}, 'designation': 'host'}") << "Host";
        // An empty designation does stop the search, so the name is empty and position is not
        // tried. An empty role text, three rows above, is passed over.
        QTest::newRow("empty designation") << QString("{'designation': '', 'position': 'x'}") << "";
        QTest::newRow("position") << QString("{'position': 'runner'}") << "Runner";
        QTest::newRow("nothing") << QString("{}") << "Staff";
    }
    void role()
    {
        QFETCH(QString, json);
        QTEST(RestaurantStaff::fromJson(j(json)).roleName, "expected");
    }

    // A missing flag means available, and so does a JSON true. With other values the status can
    // still make the person available, as the last rows show.
    void availability_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("expected");
        QTest::newRow("absent") << QString("{}") << true;
        QTest::newRow("true") << QString("{'is_available': true}") << true;
        QTest::newRow("false") << QString("{'is_available': false}") << false;
        QTest::newRow("1 is not the flag") << QString("{'is_available': 1}") << false;
        // The status is compared with its case, so Active does not help where active in the next
        // row does.
        QTest::newRow("Active capital") << QString("{'is_available': false, 'status': 'Active'}") << false;
        QTest::newRow("active") << QString("{'is_available': false, 'status': 'active'}") << true;
        QTest::newRow("available") << QString("{'is_available': 0, 'status': 'available'}") << true;
    }
    void availability()
    {
        QFETCH(QString, json);
        QTEST(RestaurantStaff::fromJson(j(json)).isAvailable, "expected");
    }

    // The two flags start from opposite defaults, false for isSelf and true for canChangeRole. A
    // real JSON boolean changes them; 0, 1 and the texts 'true' and 'false' leave the defaults in
    // place.
    void flags_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("isSelf");
        QTest::addColumn<bool>("canChangeRole");
        QTest::newRow("absent") << QString("{}") << false << true;
        QTest::newRow("flags") << QString("{'is_self': true, 'can_change_role': false}") << true << false;
        QTest::newRow("text and numbers") << QString("{'is_self': 'true', 'can_change_role': 0}") << false << true;
        QTest::newRow("1 and text false") << QString("{'is_self': 1, 'can_change_role': 'false'}") << false << true;
    }
    void flags()
    {
        QFETCH(QString, json);
        const auto s = RestaurantStaff::fromJson(j(json));
        QTEST(s.isSelf, "isSelf");
        QTEST(s.canChangeRole, "canChangeRole");
    }

    void contact()
    {
        const auto d = RestaurantStaff::fromJson(j("{}"));
        QCOMPARE(d.phoneCode, QString("+91"));
        QCOMPARE(d.name, QString());
        QCOMPARE(d.email, QString());
        QCOMPARE(d.shift, QString());

        // phone is taken ahead of mobile here, though mobile comes first in the JSON. A country
        // code that carries its plus sign is kept as it is.
        const auto s = RestaurantStaff::fromJson(
            j("{'id': 8, 'full_name': 'Neha', 'mobile': 9988, 'phone': '77', 'country_code': '+1',"
              " 'email': 'n@x.in', 'shift_type': 'Night'}"));
        QCOMPARE(s.id, QString("8"));
        QCOMPARE(s.name, QString("Neha"));
        QCOMPARE(s.phone, QString("77"));
        QCOMPARE(s.phoneCode, QString("+1"));
        QCOMPARE(s.email, QString("n@x.in"));
        QCOMPARE(s.shift, QString("Night"));
    }
};

// ---------------------------------------------------------------------------------------------
class TestCustomer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void historyAndCount()
    {
        // Entries that are not objects are skipped without an error, so four entries give three
        // orders, and their sequence is kept. With no count in the JSON, the total is the number
        // of orders read.
        const auto c = RestaurantCustomer::fromJson(
            j("{'orders': [{'id': 1}, {'id': 2}, 'junk', {'id': 3}]}"));
        QCOMPARE(c.orders.size(), 3);
        QCOMPARE(c.totalOrders, qint64(3));
        QCOMPARE(c.orders.at(2).id, qint64(3));

        // An object in place of the list gives no orders. A stated count wins over the length of
        // the list, so 9 is reported next to a single order, as when the list holds just a part of
        // the history.
        QCOMPARE(RestaurantCustomer::fromJson(j("{'orders': {'id': 1}}")).orders.size(), 0);
        QCOMPARE(RestaurantCustomer::fromJson(j("{'orders': [{'id': 1}], 'orders_count': 9}")).totalOrders, qint64(9));
    }

    // The first count that is not null decides. 'many' and the real 4.0 are present but not whole
    // numbers, so both give 0, and the orders_count of 2 is used only after a null.
    void totalOrders_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("real 4.0") << QString("{'total_orders': 4.0}") << qint64(0);
        QTest::newRow("text 4") << QString("{'total_orders': '4'}") << qint64(4);
        QTest::newRow("integer 4") << QString("{'total_orders': 4}") << qint64(4);
        QTest::newRow("word") << QString("{'total_orders': 'many', 'orders_count': 2}") << qint64(0);
        QTest::newRow("null to orders_count") << QString("{'total_orders': null, 'orders_count': 2}") << qint64(2);
        QTest::newRow("none, no orders") << QString("{}") << qint64(0);
    }
    void totalOrders()
    {
        QFETCH(QString, json);
        QTEST(RestaurantCustomer::fromJson(j(json)).totalOrders, "expected");
    }

    // The amount and its formatted text are separate values. The text is taken from the JSON if
    // given and otherwise made from the amount, with the rupee sign and two decimals.
    void spent_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<double>("spent");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("null to total_amount text")
            << QString("{'total_spent': null, 'total_amount': '980.5'}") << 980.5 << QString("₹980.50");
        QTest::newRow("thousands comma") << QString("{'total_spent': '1,250.00'}") << 0.0 << QString("₹0.00");
        // The two may disagree: the comma makes the amount unreadable and so 0.0, while the text
        // that came with it is shown unchanged as ₹1,250.
        QTest::newRow("comma with formatted")
            << QString("{'total_spent': '1,250.00', 'formatted_total_spent': '₹1,250'}") << 0.0 << QString("₹1,250");
        // The amount keeps all its decimals, and only the text is rounded, from .456 to .46. No
        // grouping commas are added to the text.
        QTest::newRow("total_spend number") << QString("{'total_spend': 1234567.456}") << 1234567.456 << QString("₹1234567.46");
        QTest::newRow("none") << QString("{}") << 0.0 << QString("₹0.00");
    }
    void spent()
    {
        QFETCH(QString, json);
        const auto c = RestaurantCustomer::fromJson(j(json));
        QTEST(c.totalSpent, "spent");
        QTEST(c.formattedTotalSpent, "formatted");
    }

    void contact()
    {
        // For a customer, mobile is taken ahead of phone_number, and the null delivery_address is
        // passed over in favour of address.
        const auto c = RestaurantCustomer::fromJson(
            j("{'id': 42, 'customer_name': 'Anil', 'mobile': 98, 'phone_number': '11', 'email': 'a@x',"
              " 'address': 'MG Road', 'delivery_address': null}"));
        QCOMPARE(c.id, QString("42"));
        QCOMPARE(c.name, QString("Anil"));
        QCOMPARE(c.phone, QString("98"));
        QCOMPARE(c.email, QString("a@x"));
        QCOMPARE(c.address, QString("MG Road"));
    }

    // The display number is made from the order number when the JSON has none: digits get a # in
    // front, so 42 is shown as #42, while ORD-0007 is shown as it is.
    void order_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("display");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("formattedTotal");
        QTest::newRow("integer id")
            << QString("{'id': 42, 'total': 150}") << qint64(42) << "42" << "#42" << 150.0 << QString("₹150.00");
        // An id that is not a number gives 0, but its text lives on as the order number. Without
        // that, such an order could not be recognised in a list.
        QTest::newRow("ORD id")
            << QString("{'id': 'ORD-0007', 'total': 'abc'}") << qint64(0) << "ORD-0007" << "ORD-0007" << 0.0
            << QString("₹0.00");
        // Given texts are used as they came: show_formatted_order_number is preferred to
        // formatted_order_number, and 'Rs 100' stands beside a total of 99.999 that is not
        // rounded.
        QTest::newRow("numbers given")
            << QString("{'id': '17', 'order_number': 'A-17', 'formatted_order_number': '#A17',"
                       " 'show_formatted_order_number': 'Order A17', 'total': '99.999', 'formatted_total': 'Rs 100'}")
            << qint64(17) << "A-17" << "Order A17" << 99.999 << "Rs 100";
        // With no id and no number the display text is empty, not a lone #.
        QTest::newRow("nothing") << QString("{}") << qint64(0) << "" << "" << 0.0 << QString("₹0.00");
    }
    void order()
    {
        QFETCH(QString, json);
        const auto o = CustomerOrder::fromJson(j(json));
        QTEST(o.id, "id");
        QTEST(o.orderNumber, "number");
        QTEST(o.displayNumber, "display");
        QTEST(o.total, "total");
        QTEST(o.formattedTotal, "formattedTotal");
    }

    void orderDetails()
    {
        // A waiter given as text supplies no name, since the name is looked for inside an object.
        // A fractional item count gives 0 and is not rounded to 2 or 3.
        const auto d = CustomerOrder::fromJson(j("{'waiter': 'Raj', 'items_count': 2.5}"));
        QCOMPARE(d.orderType, QString("dine_in"));
        QCOMPARE(d.placedVia, QString("pos"));
        QVERIFY(!d.tableCode);
        QVERIFY(!d.waiterName);
        QCOMPARE(d.itemsCount, qint64(0));
        QCOMPARE(d.dateTime, QString());

        const auto o = CustomerOrder::fromJson(
            j("{'table': {'table_code': 'T3'}, 'waiter': {'name': 'Sam'}, 'items_count': '3',"
              " 'created_at': '2025-01-01T10:00:00Z', 'formatted_date_time': '1 Jan', 'status': 'paid',"
              " 'order_status': 'delivered', 'order_type': 'delivery', 'placed_via': 'app'}"));
        QCOMPARE(o.tableCode, QString("T3"));
        QCOMPARE(o.waiterName, QString("Sam"));
        QCOMPARE(o.itemsCount, qint64(3));
        // The time of an order is kept as the text that was sent and is not turned into a
        // QDateTime, so no zone conversion takes place. A missing time is therefore an empty text
        // and not the current moment.
        QCOMPARE(o.dateTime, QString("2025-01-01T10:00:00Z"));
        QCOMPARE(o.formattedDateTime, QString("1 Jan"));
        QCOMPARE(o.status, QString("paid"));
        QCOMPARE(o.orderStatus, QString("delivered"));
        QCOMPARE(o.orderType, QString("delivery"));
        QCOMPARE(o.placedVia, QString("app"));

        // The direct keys table_code and waiter_name win over the nested objects.
        const auto direct = CustomerOrder::fromJson(
            j("{'table_code': 'A1', 'table': {'table_code': 'T3'}, 'waiter_name': 'Ann', 'waiter': {'name': 'Sam'}}"));
        QCOMPARE(direct.tableCode, QString("A1"));
        QCOMPARE(direct.waiterName, QString("Ann"));
    }

    // A customer taken over from the point of sale starts without a history: no orders, a count of
    // 0 and nothing spent. The phone code is not joined to the phone, which stays 98.
    void fromPosCustomer()
    {
        const auto pos = PosCustomer::fromJson(
            j("{'id': 42, 'name': 'Anil', 'phone': 98, 'phone_code': '+91', 'delivery_address': null}"));
        const auto c = RestaurantCustomer::fromPosCustomer(pos);
        QCOMPARE(c.id, QString("42"));
        QCOMPARE(c.name, QString("Anil"));
        QCOMPARE(c.phone, QString("98"));
        QCOMPARE(c.email, QString());
        QCOMPARE(c.address, QString());
        QCOMPARE(c.totalOrders, qint64(0));
        QCOMPARE(c.totalSpent, 0.0);
        // The formatted amount is empty here, whereas a customer read from JSON without amounts
        // gets ₹0.00. Code that shows this text has to cope with both.
        QCOMPARE(c.formattedTotalSpent, QString());
        QVERIFY(c.orders.isEmpty());

        const auto full = RestaurantCustomer::fromPosCustomer(
            PosCustomer::fromJson(j("{'id': 7, 'name': 'B', 'email': 'b@x.in', 'address': 'Park St'}")));
        QCOMPARE(full.email, QString("b@x.in"));
        QCOMPARE(full.address, QString("Park St"));
        QCOMPARE(full.phone, QString());
    }
};

// ---------------------------------------------------------------------------------------------
class TestRolesAndPermissions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A name is trimmed, loses a trailing run of underscores and digits, has its other underscores
    // turned into blanks, and gets a capital at the start of each word. kitchen_staff_12_3 loses
    // _12_3 as one run and becomes Kitchen Staff.
    void cleanName_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("branch_head_2") << QString("branch_head_2") << QString("Branch Head");
        QTest::newRow("waiter") << QString("waiter") << QString("Waiter");
        QTest::newRow("kitchen_staff_12_3") << QString("kitchen_staff_12_3") << QString("Kitchen Staff");
        QTest::newRow("blanks") << QString("  head   and\tchef ") << QString("Head And Chef");
        // Just the first letter of a word is raised and the rest is left alone, so mANAGER becomes
        // MANAGER and not Manager.
        QTest::newRow("mANAGER") << QString("mANAGER") << QString("MANAGER");
        // If cleaning would leave nothing, the input comes back unchanged. That is why _12 keeps
        // its digits and the three blanks in the next row are not trimmed.
        QTest::newRow("_12 unchanged") << QString("_12") << QString("_12");
        QTest::newRow("blank unchanged") << QString("   ") << QString("   ");
        QTest::newRow("empty") << QString("") << QString("");
        QTest::newRow("digits inside kept") << QString("table_2_manager") << QString("Table 2 Manager");
        // Only the run at the very end goes: the _3 is dropped, while the 2 in the middle stays.
        QTest::newRow("only one trailing run") << QString("shift_2_b_3") << QString("Shift 2 B");
        QTest::newRow("trailing underscore kept as blank") << QString("chef_") << QString("Chef");
        QTest::newRow("plain digits") << QString("2024") << QString("2024");
        // The order of steps matters: the blank after waiter_2 has to be trimmed first, or the
        // digits would not be at the end and would stay.
        QTest::newRow("trim before the run") << QString(" waiter_2 ") << QString("Waiter");
    }
    void cleanName()
    {
        QFETCH(QString, input);
        // Roles and permissions must clean names in the same way, so both functions are held to
        // one table. A change to one of them alone fails here.
        QTEST(RestaurantRole::cleanRoleName(input), "expected");
        QTEST(RestaurantPermission::cleanPermissionName(input), "expected");
    }

    // The display name is cleaned, while the internal name keeps its raw form, such as
    // branch_head_2. When the internal name is missing or empty, the cleaned display name takes
    // its place.
    void roleNames_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("internal");
        QTest::newRow("display and name")
            << QString("{'display_name': 'Head Chef', 'name': 'head_chef_3'}") << "Head Chef" << "head_chef_3";
        QTest::newRow("empty name") << QString("{'display_name': 'Head Chef', 'name': ''}") << "Head Chef" << "Head Chef";
        QTest::newRow("name only") << QString("{'name': 'branch_head_2'}") << "Branch Head" << "branch_head_2";
        QTest::newRow("display needs cleaning") << QString("{'display_name': 'floor_lead'}") << "Floor Lead" << "Floor Lead";
    }
    void roleNames()
    {
        QFETCH(QString, json);
        const auto r = RestaurantRole::fromJson(j(json));
        QTEST(r.displayName, "display");
        // The internal name is optional, so a missing one is turned into a marker text, and the
        // row then fails with a readable difference.
        QTEST(r.internalName.value_or("<none>"), "internal");
    }

    void rolePermissionIds_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QList<qint64>>("expected");
        // Positive integers are accepted as a number, as text or as the id of an object, and they
        // keep their order. 0, -2, the real 6.0, a word, an object without an id and null are all
        // dropped, which leaves 3, 4 and 5.
        QTest::newRow("mixed entries")
            << QString("{'assigned_permission_ids': [3, '4', {'id': 5}, 0, 'abc', -2, 6.0, {'name': 'x'}, null]}")
            << QList<qint64>{3, 4, 5};
        QTest::newRow("permissions list of maps")
            << QString("{'permissions': [{'id': 7, 'name': 'a'}, {'id': '8'}]}") << QList<qint64>{7, 8};
        // assigned_permission_ids counts only if it is a list; a text there sends the search on to
        // permissions.
        QTest::newRow("assigned ids not a list")
            << QString("{'assigned_permission_ids': 'x', 'permissions': [9]}") << QList<qint64>{9};
        // An empty list is a valid answer meaning no permissions, so the 9 in the other key must
        // not be added.
        QTest::newRow("assigned ids win") << QString("{'assigned_permission_ids': [], 'permissions': [9]}") << QList<qint64>{};
        QTest::newRow("neither") << QString("{'permissions': {'id': 1}}") << QList<qint64>{};
    }
    void rolePermissionIds()
    {
        QFETCH(QString, json);
        QTEST(RestaurantRole::fromJson(j(json)).permissionIds, "expected");
    }

    void roleIdAndDefault()
    {
        // The id may come as text, but is_default must be a JSON true; the integer 1 leaves it
        // false. A real id of 12.0 gives 0.
        const auto r = RestaurantRole::fromJson(j("{'id': '12', 'is_default': 1, 'assigned_permission_ids': [2]}"));
        QCOMPARE(r.id, qint64(12));
        QVERIFY(!r.isDefault);
        QVERIFY(r.hasPermission(2));
        QVERIFY(!r.hasPermission(3));
        QCOMPARE(RestaurantRole::fromJson(j("{'id': 12.0, 'is_default': true}")).id, qint64(0));
        QVERIFY(RestaurantRole::fromJson(j("{'is_default': true}")).isDefault);

        // A role built in code has no internal name, whereas one read from JSON falls back to its
        // display name.
        const RestaurantRole builtIn(2, "Waiter", true, {2, 6});
        QVERIFY(!builtIn.internalName);
        QVERIFY(builtIn.hasPermission(6));
    }

    void permission()
    {
        const auto d = RestaurantPermission::fromJson(j("{}"));
        QCOMPARE(d.id, qint64(0));
        QCOMPARE(d.guardName, QString("web"));
        QVERIFY(!d.group);
        QVERIFY(!d.moduleId);
        QVERIFY(!d.isAssigned);

        // Either of the two keys can mark a permission as assigned, so a true in assigned holds
        // although is_assigned is false. The raw name is kept, and the cleaned form, Create Menu,
        // comes from name().
        const auto p = RestaurantPermission::fromJson(
            j("{'id': '31', 'name': 'create_menu', 'guard_name': 'api', 'group': 'menu', 'module_id': '4',"
              " 'is_assigned': false, 'assigned': true}"));
        QCOMPARE(p.id, qint64(31));
        QCOMPARE(p.rawName, QString("create_menu"));
        QCOMPARE(p.name(), QString("Create Menu"));
        QCOMPARE(p.guardName, QString("api"));
        QCOMPARE(p.group, QString("menu"));
        QCOMPARE(p.moduleId, qint64(4));
        QVERIFY(p.isAssigned);

        // A fractional module id gives no value, unlike the permission's own id, which is 0 when
        // missing. The flags again need a real JSON true.
        QVERIFY(!RestaurantPermission::fromJson(j("{'module_id': 4.5}")).moduleId);
        QVERIFY(!RestaurantPermission::fromJson(j("{'is_assigned': 1, 'assigned': 'true'}")).isAssigned);
        QVERIFY(RestaurantPermission::fromJson(j("{'is_assigned': true}")).isAssigned);
    }

    // A group given in the JSON is cleaned and written in capitals. Without one, the group is
    // found by looking for known words in the name, and OTHER is the answer if none is there.
    void resolvedGroup_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("group with blanks") << QString("{'group': '  settings ', 'name': 'Create Order'}") << "SETTINGS";
        QTest::newRow("group snake") << QString("{'group': 'menu_item'}") << "MENU ITEM";
        QTest::newRow("empty group falls to name") << QString("{'group': '', 'name': 'show_table'}") << "TABLE";
        QTest::newRow("Manage Roles") << QString("{'name': 'Manage Roles'}") << "OTHER";
        QTest::newRow("Settle Payment") << QString("{'name': 'Settle Payment'}") << "PAYMENT";
        // This name contains both MENU ITEM and MENU. The longer group must be tried first, or it
        // could not be reached.
        QTest::newRow("Create Menu Item") << QString("{'name': 'Create Menu Item'}") << "MENU ITEM";
        QTest::newRow("Print KOT / Bill") << QString("{'name': 'Print KOT / Bill'}") << "KOT";
        QTest::newRow("Update Waiter Request") << QString("{'name': 'Update Waiter Request'}") << "OTHER";
        // The priority of the groups decides and not the position in the name: order comes first
        // in order_menu, yet the result is MENU.
        QTest::newRow("menu before order") << QString("{'name': 'order_menu'}") << "MENU";
        QTest::newRow("settings") << QString("{'name': 'manage_settings'}") << "SETTINGS";
        // Part of a word is enough for a match, so the plural Reports leads to REPORT.
        QTest::newRow("report") << QString("{'name': 'Export Reports'}") << "REPORT";
        QTest::newRow("delivery") << QString("{'name': 'assign_delivery'}") << "DELIVERY";
        QTest::newRow("no name") << QString("{}") << "OTHER";
    }
    void resolvedGroup()
    {
        QFETCH(QString, json);
        QTEST(RestaurantPermission::fromJson(j(json)).resolvedGroup(), "expected");
    }
};

// Each test class needs its own entry here, and the moc include has to follow the class
// definitions, because it holds the meta-object code that Q_OBJECT asks for.
QUENMORA_TEST(TestReservation)
QUENMORA_TEST(TestWaiterRequest)
QUENMORA_TEST(TestDeliveryExecutive)
QUENMORA_TEST(TestStaff)
QUENMORA_TEST(TestCustomer)
QUENMORA_TEST(TestRolesAndPermissions)

#include "tst_people_records.moc"
