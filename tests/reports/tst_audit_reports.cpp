// The audit and tax report view models: the record builders of the cancelled-orders, removed
// ticket item and tax answers (fallback keys, local times), the expense report's rows, periods,
// filters and totals, and the figures, filters and requests of every screen.
#include "TestMain.h"
#include "ReportFixture.h"

#include "restaurant/views/reports/RestaurantAuditReportRows.h"
#include "restaurant/views/reports/RestaurantCancelledOrdersReportModel.h"
#include "restaurant/views/reports/RestaurantExpenseReportModel.h"
#include "restaurant/views/reports/RestaurantRemovedKotItemsReportModel.h"
#include "restaurant/views/reports/RestaurantTaxReportModel.h"

#include <QtTest/QTest>

#include <ctime>

using quenmora::test::await;
using quenmora::test::ReportFixture;
using quenmora::test::reportNow;
using Json = quenmora::wire::Json;
using namespace quenmora::reports;

namespace {

// Gives the array's entries as the list type that replace() takes, so a test can fill a report
// list in the controller directly, without a server answer.
QList<Json> auditRows(const char *arrayText)
{
    const Json list = Json::parse(arrayText);
    // Both iterators must come from the same parsed value, which is why the array is held in a
    // named local. Parsing twice inside the call would pair iterators of two different objects.
    return QList<Json>(list.begin(), list.end());
}

// Reads a value of one row by its key and hands it back as text. Numbers come out as text too, so
// a count of 12 is compared with "12".
QString field(const RowPositionsModel *rows, int index, const char *name)
{
    return rows->get(index).value(QString::fromLatin1(name)).toString();
}

}  // namespace

// Two kinds of test live here. The data-driven ones feed JSON to a record builder: Qt Test runs
// the function ending in _data first, then the test once per row, and QFETCH finds columns by
// name, so names and types must agree in both. The others build a ReportFixture, fill the
// controller's lists and read the figures off a report model. The fixture has to exist before the
// model, because it registers the controller that the model looks up.
class TestAuditReports : public QObject {
    Q_OBJECT

    QByteArray m_zone;

private Q_SLOTS:
    // Times sent as instants are shown in local time: the tests read them in a zone that is
    // not UTC so that a missing conversion shows.
    void initTestCase()
    {
        // A variable that is not set comes back as a null array, one set to nothing as an empty
        // but non-null array. cleanupTestCase relies on that difference.
        m_zone = qgetenv("TZ");
        // This zone is UTC+05:30 all year. The half hour makes a wrong conversion easy to see:
        // 08:00Z has to read 01:30 PM.
        qputenv("TZ", "Asia/Kolkata");
        // The C library may keep the zone it read earlier, so it is told to read TZ again before a
        // test converts a time.
        tzset();
    }

    void cleanupTestCase()
    {
        // Null means the variable did not exist before the run, so it is removed again instead of
        // being left behind with an empty value.
        if (m_zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_zone);
        // Has to follow the restored variable, otherwise the process would stay on the test's
        // zone.
        tzset();
    }

    // ---- Cancelled orders -----------------------------------------------------------------

    void cancelledOrderRecords_data()
    {
        // The input is kept as raw text, so that a row can hold something that is not an object at
        // all, such as the bare number at the end.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("want");  // number, type, waiter, customer, phone, reason, by, role
        QTest::addColumn<double>("amount");
        // Both time columns hold the displayed text, so a row checks parsing, zone conversion and
        // formatting in one go. "--" stands for an order time that was not given.
        QTest::addColumn<QString>("ordered");
        QTest::addColumn<QString>("cancelled");

        // Rival keys are given next to the preferred ones to fix the precedence: "x", "Other",
        // "ignored", "manager_2" and the amount 9 must not appear in the result. The total is sent
        // as text and still reads as 450.5, and a blank between date and time is read like the "T"
        // form.
        QTest::newRow("every first key")
            << QByteArray(R"({"show_formatted_order_number": "A-12", "formatted_order_number": "x", "table": {"table_code": "T4"},
                 "waiter": {"name": "Sam"}, "customer": {"name": "Asha", "phone": "98100"}, "customer_name": "Other",
                 "cancel_reason_text": "Guest left", "cancel_reason": "ignored",
                 "cancelled_by_user": {"name": "Ravi", "roles": [{"display_name": "Manager", "name": "manager_2"}]},
                 "total": "450.5", "amount": 9, "date_time": "2025-05-10 19:05:00", "updated_at": "2025-05-10T19:30:00"})")
            << QStringList{"A-12", "Table T4", "Sam", "Asha", "98100", "Guest left", "Ravi", "Manager"} << 450.5
            << "10 May, 07:05 PM" << "10 May, 07:30 PM";
        // With the preferred keys gone the flat ones are used. A bare table number gets the word
        // "Table", a numeric canceller is shown as text, and 08:00Z plus 05:30 gives 01:30 PM. The
        // cancellation time is not borrowed for the order time, which stays "--".
        QTest::newRow("second keys, instant in UTC")
            << QByteArray(R"({"formatted_order_number": "B-3", "table_number": 7, "waiter_name": "Lee",
                 "customer_name": "Meena", "customer_phone": "99", "cancel_reason": {"name": "Spill"},
                 "cancelled_by": 42, "amount": 120, "updated_at": "2025-05-10T08:00:00Z"})")
            << QStringList{"B-3", "Table 7", "Lee", "Meena", "99", "Spill", "42", "Staff"} << 120.0 << "--"
            << "10 May, 01:30 PM";
        // The number 57 gets a "#", while "table 9" already holds the word, in lower case, and
        // gets no second one. Empty names count as missing, "{a: 1}" is taken for a serialised map
        // and replaced by the default reason, and the unreadable total becomes 0. The order time
        // comes from created_at, the cancellation time from date.
        QTest::newRow("order number, named table, serialised reason")
            << QByteArray(R"({"order_number": 57, "table_number": "table 9", "customer": {"name": ""}, "customer_name": "",
                 "cancelReason": "{a: 1}", "cancelledBy": {}, "total": "abc",
                 "created_at": "2025-05-12T09:00:00", "date": "2025-05-12 09:30"})")
            << QStringList{"#57", "table 9", "", "Walk-in Guest", "", "Cancelled from Kitchen", "Staff", "Staff"}
            << 0.0 << "12 May, 09:00 AM" << "12 May, 09:30 AM";
        // The id stands in for a missing order number, and the custom type name wins over
        // order_type. A list under cancel_reason is passed over and the search goes on to reason.
        // A list in place of the canceller gives the default name and role.
        QTest::newRow("id, custom type, reason list falls to reason")
            << QByteArray(R"({"id": 9, "custom_order_type_name": "Zomato", "order_type": "delivery",
                 "cancel_reason": ["x"], "reason": "Cold food", "cancelled_by_user": ["x"]})")
            << QStringList{"#9", "Zomato", "", "Walk-in Guest", "", "Cold food", "Staff", "Staff"} << 0.0 << "--"
            << "14 May, 10:30 AM";
        // The defaults together in one row. Waiter and phone stay empty because they have none,
        // and a missing cancellation time becomes the moment handed to the builder, 14 May 10:30.
        QTest::newRow("nothing given")
            << QByteArray("{}")
            << QStringList{"N/A", "Direct / POS", "", "Walk-in Guest", "", "Cancelled from Kitchen", "Staff", "Staff"}
            << 0.0 << "--" << "14 May, 10:30 AM";
        // Text made of blanks alone counts as missing, for the reason as well as for the
        // canceller.
        QTest::newRow("blank reason and canceller")
            << QByteArray(R"({"order_type": "delivery", "cancel_reason": "   ", "cancelled_by": "  "})")
            << QStringList{"N/A", "delivery", "", "Walk-in Guest", "", "Cancelled from Kitchen", "Staff", "Staff"} << 0.0
            << "--" << "14 May, 10:30 AM";
        // A map under reason is opened and its inner reason used. The canceller text "[1]" looks
        // like a serialised list and gives way to "Staff".
        QTest::newRow("reason map under reason")
            << QByteArray(R"({"reason": {"reason": "Out of stock"}, "cancelled_by": "[1]"})")
            << QStringList{"N/A", "Direct / POS", "", "Walk-in Guest", "", "Out of stock", "Staff", "Staff"} << 0.0 << "--"
            << "14 May, 10:30 AM";
        // A map ends the search even when it holds no usable text: the plain reason beside it is
        // not reached and the default is shown. This differs from a list, which is skipped in the
        // "id, custom type" row above.
        QTest::newRow("reason map without reason or name")
            << QByteArray(R"({"cancel_reason_text": {"id": 3}, "reason": "not read"})")
            << QStringList{"N/A", "Direct / POS", "", "Walk-in Guest", "", "Cancelled from Kitchen", "Staff", "Staff"}
            << 0.0 << "--" << "14 May, 10:30 AM";
        // The key is chosen by its presence, before its value is parsed. "soon" cannot be read, so
        // the time becomes 14 May 10:30 and not the 1 May that date holds.
        QTest::newRow("unreadable cancelled time does not fall back")
            << QByteArray(R"({"updated_at": "soon", "date": "2025-05-01T10:00:00"})")
            << QStringList{"N/A", "Direct / POS", "", "Walk-in Guest", "", "Cancelled from Kitchen", "Staff", "Staff"}
            << 0.0 << "--" << "14 May, 10:30 AM";
        // A role without a display name is shown by its plain name, and a numeric reason is turned
        // into text.
        QTest::newRow("canceller roles by name")
            << QByteArray(R"({"cancelled_by_user": {"name": "Kiran", "roles": [{"name": "cashier"}]}, "cancel_reason_text": 5})")
            << QStringList{"N/A", "Direct / POS", "", "Walk-in Guest", "", "5", "Kiran", "cashier"} << 0.0 << "--"
            << "14 May, 10:30 AM";
        // An empty role list is handled like a missing one, and so is a canceller map that has no
        // name.
        QTest::newRow("canceller without roles or name")
            << QByteArray(R"({"cancelled_by_user": {"roles": []}})")
            << QStringList{"N/A", "Direct / POS", "", "Walk-in Guest", "", "Cancelled from Kitchen", "Staff", "Staff"}
            << 0.0 << "--" << "14 May, 10:30 AM";
        // A null table code and an empty table number both count as no table, so the label falls
        // to order_type, shown just as it was sent.
        QTest::newRow("table without code, empty table number")
            << QByteArray(R"({"table": {"table_code": null}, "table_number": "", "order_type": "dine_in"})")
            << QStringList{"N/A", "dine_in", "", "Walk-in Guest", "", "Cancelled from Kitchen", "Staff", "Staff"} << 0.0
            << "--" << "14 May, 10:30 AM";
        // A value that is not an object takes another path with its own defaults: "Walk-in
        // Customer" and "Cashier" here, against "Walk-in Guest" and "Staff" for an empty object.
        // Keep the two sets apart when changing either.
        QTest::newRow("placeholder for a bare number")
            << QByteArray("42") << QStringList{"", "", "", "Walk-in Customer", "", "", "", "Cashier"} << 0.0 << "--"
            << "14 May, 10:30 AM";
    }

    // Runs the builder on one row and compares the stored fields and the two texts made from its
    // times.
    void cancelledOrderRecords()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, want);
        QFETCH(double, amount);
        QFETCH(QString, ordered);
        QFETCH(QString, cancelled);
        // The current moment is an argument, so rows without a usable time give the same text on
        // whatever day the tests run.
        const RestaurantCancelledOrderRecord r = cancelledOrderFromJson(Json::parse(json.constData()), reportNow());
        // The order must match the note on the "want" column. Comparing one list makes a failure
        // name the first index that differs.
        const QStringList got{r.orderNumber,  r.orderTypeLabel, r.waiterName,  r.customerName,
                              r.customerPhone, r.cancelReason,   r.cancelledBy, r.cancelledByRole};
        QCOMPARE(got, want);
        // QCOMPARE allows a tiny relative difference between doubles. Where 0 is expected that
        // tolerance vanishes, so the amount has to be exactly 0.
        QCOMPARE(r.amount, amount);
        // Takes the whole record, since the order time may be absent and is then shown as "--".
        // The cancellation time always has a value here, given or defaulted, so the plain
        // formatter below is enough.
        QCOMPARE(orderDateText(r), ordered);
        QCOMPARE(dayTimeText(r.cancelledAt), cancelled);
    }

    // The steps build on each other: period, search, summary, staff choice, then an unknown
    // reason. Each check depends on the filters and the summary left by the steps before it.
    void cancelledOrdersFiguresAndFilters()
    {
        ReportFixture f;
        // Records 3, 4 and 5 sit on the edges of the period: 14 May 23:59:59 is the last second
        // inside, 15 May 00:00:00 the first one after it, and 11 May 23:59:59 the last one before
        // it starts.
        f.c().reports().cancelledOrdersReportItems().replace(auditRows(R"([
          {"order_number": 1, "table_number": 5, "cancel_reason_text": "Cold food", "cancelled_by": "Ravi", "total": 100,
           "updated_at": "2025-05-13T12:00:00"},
          {"order_number": 2, "cancel_reason_text": "Guest left", "cancelled_by": "Asha", "total": 200,
           "updated_at": "2025-05-13T13:00:00"},
          {"order_number": 3, "cancel_reason_text": "Guest left", "cancelled_by": "Ravi", "total": 50,
           "updated_at": "2025-05-14T23:59:59"},
          {"order_number": 4, "cancel_reason_text": "Cold food", "cancelled_by": "Ravi", "total": 70,
           "updated_at": "2025-05-15T00:00:00"},
          {"order_number": 5, "cancel_reason_text": "Late", "cancelled_by": "Ravi", "total": 70,
           "updated_at": "2025-05-11T23:59:59"}
        ])"));
        RestaurantCancelledOrdersReportModel report;
        // Current week: Monday 12 May to Wednesday 14 May; the records of the 11th and 15th fall out.
        QCOMPARE(report.periodLine(), QStringLiteral("Cancelled orders audit from 12-05-2025 to 14-05-2025"));
        QCOMPARE(report.rows()->count(), 3);
        QCOMPARE(report.voidedText(), QStringLiteral("3 Orders"));
        // 100 + 200 + 50 from the three records inside the period. The two records of 70 outside
        // it are not counted.
        QCOMPARE(report.lostRevenueText(), QStringLiteral("₹350.00"));
        // Within the period "Guest left" occurs twice and "Cold food" once. The second "Cold food"
        // is dated the 15th, and counting it would give a tie.
        QCOMPARE(report.primaryReason(), QStringLiteral("Guest left"));
        QCOMPARE(report.primaryReasonLine(), QStringLiteral("2 orders (Guest left)"));
        // "Late" is listed although its one record is outside the period, so the options are taken
        // from the unfiltered records.
        QCOMPARE(report.reasonOptions(),
                 QStringList({"All Cancellation Reasons", "Cold food", "Guest left", "Late"}));
        // "Ravi" stands before "Asha", so the staff names are not put in alphabetical order.
        QCOMPARE(report.staffOptions(), QStringList({"All Staff / Users", "Ravi", "Asha"}));
        QCOMPARE(field(report.rows(), 0, "typeText"), QStringLiteral("Table 5"));
        QCOMPARE(field(report.rows(), 1, "typeText"), QStringLiteral("Direct / POS"));

        // The search is not trimmed and looks at the type label too.
        report.setSearchQuery(QStringLiteral("TABLE"));
        // Upper case finds the label "Table 5", so letter case does not matter.
        QCOMPARE(report.rows()->count(), 1);
        // If the trailing blank were trimmed, "5" would find "Table 5" and the count would not be
        // 0.
        report.setSearchQuery(QStringLiteral("5 "));
        QCOMPARE(report.rows()->count(), 0);
        // Cleared so that the counts below depend on the staff choice and the period alone.
        report.setSearchQuery(QString());

        // The summary's figures stand whatever the filters; the strip and the footer follow them.
        f.c().reports().setCancelledOrdersReportSummary(Json::parse(R"({"total_cancelled_orders": 12, "total_cancelled_amount": 450})"));
        // The count is sent as text and must still read as 3. This list then decides the primary
        // reason, though "Late" has no record inside the period.
        f.c().reports().cancelledOrdersTopReasons().replace(auditRows(R"([{"name": "Late", "count": "3"}])"));
        // Inside the period Ravi cancelled orders 1 and 3, so two rows remain, with the amounts
        // 100 and 50.
        report.chooseStaff(QStringLiteral("Ravi"));
        QCOMPARE(report.rows()->count(), 2);
        // The summary's 12 is shown while two rows are listed, and the footer below counts those
        // two rows.
        QCOMPARE(report.voidedText(), QStringLiteral("12 Orders"));
        QCOMPARE(report.lostRevenueText(), QStringLiteral("₹450.00"));
        QCOMPARE(report.footerText(), QStringLiteral("TOTAL CANCELLED ORDERS (2 Records)"));
        QCOMPARE(report.primaryReasonLine(), QStringLiteral("3 orders (Late)"));
        // Built from the two remaining rows, not from the server's list, which would give the
        // single reason "Late". Both reasons occur once, and the one met first in the rows leads.
        const QVariantList strip = report.topReasons();
        QCOMPARE(strip.size(), 2);
        QCOMPARE(strip.first().toMap().value("reason").toString(), QStringLiteral("Cold food"));

        // A count that is not a whole number gives way to the records.
        f.c().reports().setCancelledOrdersReportSummary(Json::parse(R"({"total_cancelled_orders": "12.0"})"));
        // "12.0" is text that is not a whole number, so the two filtered rows are counted instead.
        QCOMPARE(report.voidedText(), QStringLiteral("2 Orders"));
        // The new summary has no amount, so the figure is again added up from the rows: 100 + 50.
        QCOMPARE(report.lostRevenueText(), QStringLiteral("₹150.00"));

        // A choice no longer among the options still filters; the dropdown shows the first entry.
        report.chooseReason(QStringLiteral("Gone"));
        // Index 0 is the entry for no filter, yet the rows below are empty. The index is thus no
        // sign of whether a reason filter is active.
        QCOMPARE(report.reasonIndex(), 0);
        QCOMPARE(report.rows()->count(), 0);
        QCOMPARE(report.topReasons().size(), 0);
    }

    // With neither records nor a summary the figures still have to be complete texts: zero amounts
    // and the word "None", not blanks. The zero count takes the plural.
    void emptyCancelledReport()
    {
        ReportFixture f;
        RestaurantCancelledOrdersReportModel report;
        QCOMPARE(report.voidedText(), QStringLiteral("0 Orders"));
        QCOMPARE(report.lostRevenueText(), QStringLiteral("₹0.00"));
        QCOMPARE(report.primaryReason(), QStringLiteral("None"));
        QCOMPARE(report.primaryReasonLine(), QStringLiteral("0 orders (None)"));
        QCOMPARE(report.topReasons().size(), 0);
    }

    // ---- Removed ticket items -------------------------------------------------------------

    void removedItemRecords_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("want");  // ticket, order, table, item, variation, reason, by, role
        // Qt Test demands that a cell has exactly its column's type, so the numbers below are
        // wrapped in qint64(). String literals need no wrapping for the QString columns.
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("removed");

        // The nested ticket, order and table win over the flat "x" values and over kot_id. The
        // price is the variation's, not the dish's: 2 x 120 = 240, where the dish price would give
        // 400. The amount of 1 is not used.
        QTest::newRow("ticket with order and table")
            << QByteArray(R"({"kot": {"kot_number": 15, "order": {"order_number": "ORD-3", "table": {"table_code": "T2"}}},
                 "kot_id": 99, "order_number": "x", "table_number": "x",
                 "menu_item": {"item_name": "Paneer", "price": 200}, "menu_item_variation": {"variation_name": "Half", "price": 120},
                 "quantity": 2, "amount": 1, "cancel_reason_text": "Guest changed mind",
                 "cancelled_by_user": {"name": "Ravi", "profile_photo_url": "http:\/\/p", "roles": [{"display_name": "Lead"}]},
                 "updated_at": "2025-05-13T20:15:00"})")
            << QStringList{"15", "ORD-3", "Table T2", "Paneer", "Half", "Guest changed mind", "Ravi", "Lead"} << qint64(2)
            << 240.0 << "13 May, 08:15 PM";
        // The ticket id gets the prefix "#KOT-", unlike a real ticket number. The quantity "1.5"
        // is not whole and reads as 1, the price "abc" gives way to the amount 80, and the reason
        // search passes over a list and an empty text before it reaches "Spilled". 10:00Z is 03:30
        // PM in the test's zone.
        QTest::newRow("flat keys, instant in UTC")
            << QByteArray(R"({"kot_id": 7, "order_number": 5, "table_number": "Table 4", "item_name": "Lassi",
                 "variation": "Large", "quantity": "1.5", "price": "abc", "amount": "80", "cancel_reason": ["x"],
                 "cancel_reason_text": "", "reason": "Spilled", "removed_by": "Anil", "created_at": "2025-05-13T10:00:00Z"})")
            << QStringList{"#KOT-7", "5", "Table 4", "Lassi", "Large", "Spilled", "Anil", "Captain"} << qint64(1) << 80.0
            << "13 May, 03:30 PM";
        // The defaults differ from those of cancelled orders: the role is "Captain" and the reason
        // "Item Cancelled". A missing quantity counts as one item.
        QTest::newRow("nothing given")
            << QByteArray("{}") << QStringList{"KOT-N/A", "N/A", "-", "Item", "", "Item Cancelled", "Staff", "Captain"}
            << qint64(1) << 0.0 << "14 May, 10:30 AM";
        // The variation's price is present but unreadable, and the dish price of 100 is not tried
        // after it: the total comes from the amount, 55. The quantity "two" reads as 1.
        QTest::newRow("bad variation price stops the search")
            << QByteArray(R"({"menu_item_variation": {"price": "x"}, "menu_item": {"price": 100}, "amount": 55,
                 "quantity": "two", "cancel_reason": "[1]", "cancelled_by": {}})")
            << QStringList{"KOT-N/A", "N/A", "-", "Item", "", "Item Cancelled", "Staff", "Captain"} << qint64(1) << 55.0
            << "14 May, 10:30 AM";
        // The table may hang on the ticket itself when there is no order, and "Table 1" is not
        // prefixed again. The total is 3 x 60 = 180. Roles that are not a list give the default
        // role. An unreadable updated_at ends the search for a time, so created_at is not used.
        QTest::newRow("reason map, ticket table, unreadable time")
            << QByteArray(R"({"kot": {"table": {"table_code": "Table 1"}}, "menuItem": {"item_name": "Soup", "price": 60},
                 "quantity": 3, "cancelReason": {"name": "Burnt"}, "cancelledBy": {"name": "Meera", "roles": "x"},
                 "updated_at": "bad", "created_at": "2025-05-13T10:00:00"})")
            << QStringList{"KOT-N/A", "N/A", "Table 1", "Soup", "", "Burnt", "Meera", "Captain"} << qint64(3) << 180.0
            << "14 May, 10:30 AM";
        // Stored texts stay empty for a value that is not an object. "-" and "Captain" come from
        // tableText() and roleText(), and "N/A" is put in by the test itself.
        QTest::newRow("not a map")
            << QByteArray("\"x\"") << QStringList{"", "N/A", "-", "", "", "", "", "Captain"} << qint64(1) << 0.0
            << "14 May, 10:30 AM";
    }

    // Compares a mix of stored fields and of display methods such as tableText() and roleText(),
    // so a row covers the fallbacks in both places.
    void removedItemRecords()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, want);
        QFETCH(qint64, quantity);
        QFETCH(double, total);
        QFETCH(QString, removed);
        const auto r = RestaurantRemovedKotItemRecord::fromJson(Json::parse(json.constData()), reportNow());
        // The order number and the variation are optional in the record. The test turns a missing
        // order number into "N/A" and a missing variation into an empty text, so that the rows can
        // hold plain strings.
        const QString order = r.kotOrderNumber.value_or(QString());
        const QStringList got{r.kotNumber,   order.isEmpty() ? QStringLiteral("N/A") : order,
                              r.tableText(), r.itemName,
                              r.variationName.value_or(QString()), r.cancelReason,
                              r.removedBy,   r.roleText()};
        QCOMPARE(got, want);
        QCOMPARE(r.quantity, quantity);
        QCOMPARE(r.totalPrice, total);
        QCOMPARE(dayTimeText(r.removedAt), removed);
    }

    // Like the cancelled orders test, but the figures and rankings add up quantities instead of
    // counting records.
    void removedItemsFiguresAndFilters()
    {
        ReportFixture f;
        // The first ticket is dated at the very start of Monday and belongs to the week. The last
        // one, a second earlier, does not, and its five pieces must show in no figure.
        f.c().reports().removedKotItemsReportItems().replace(auditRows(R"([
          {"kot_id": 1, "item_name": "Tea", "quantity": 2, "price": 20, "cancel_reason_text": "Spilled", "removed_by": "Ravi",
           "updated_at": "2025-05-12T00:00:00"},
          {"kot_id": 2, "item_name": "Dosa", "quantity": 1, "price": 90, "cancel_reason_text": "Late", "removed_by": "Asha",
           "updated_at": "2025-05-13T09:00:00"},
          {"kot_id": 3, "item_name": "Idli", "quantity": 2, "price": 40, "cancel_reason_text": "Late", "removed_by": "Ravi",
           "updated_at": "2025-05-14T23:59:59"},
          {"kot_id": 4, "item_name": "Vada", "quantity": 5, "price": 10, "cancel_reason_text": "Spilled", "removed_by": "Ravi",
           "updated_at": "2025-05-11T23:59:59"}
        ])"));
        RestaurantRemovedKotItemsReportModel report;
        QCOMPARE(report.periodLine(), QStringLiteral("Kitchen order tickets audit from 12-05-2025 to 14-05-2025"));
        QCOMPARE(report.rows()->count(), 3);
        // The quantities 2 + 1 + 2 of the three tickets in the week.
        QCOMPARE(report.removedItemsText(), QStringLiteral("5 Items"));
        // 2 x 20 + 1 x 90 + 2 x 40 = 210.
        QCOMPARE(report.wasteText(), QStringLiteral("₹210.00"));
        // Quantities per reason over the shown rows: Late 1 + 2, Spilled 2.
        QCOMPARE(report.topReason(), QStringLiteral("Late"));
        QCOMPARE(report.topReasonNote(), QStringLiteral("3 items (Late)"));
        // Ravi removed 2 + 2 pieces, in two tickets. The number in the note is pieces, not
        // tickets.
        QCOMPARE(report.topRemoverNote(), QStringLiteral("4 items by Ravi"));
        QCOMPARE(report.reasonChips(), QStringList({"#1 Late (3)", "#2 Spilled (2)"}));
        // The names are ranked by pieces, most first, and "items" is used even for a single one.
        QCOMPARE(report.staffChips(), QStringList({"Ravi (4 items)", "Asha (1 items)"}));
        QCOMPARE(report.staffOptions(), QStringList({"All Staff / Waiters", "Ravi", "Asha"}));
        QCOMPARE(report.footerText(), QStringLiteral("TOTAL REMOVED KOT ITEMS (5 Items / 3 Records)"));

        // Lower case finds the made-up labels "#KOT-1" to "#KOT-3", so the search covers the
        // ticket number as it is shown.
        report.setSearchQuery(QStringLiteral("kot-"));
        QCOMPARE(report.rows()->count(), 3);
        report.setSearchQuery(QStringLiteral("dosa"));
        QCOMPARE(report.rows()->count(), 1);

        // The summary's totals stand under a filter; a decimal count gives way to the rows.
        f.c().reports().setRemovedKotItemsReportSummary(Json::parse(R"({"total_removed_items": 40, "total_removed_amount": "999.5"})"));
        // The search for "dosa" is still active, so one row is listed while the summary's 40 is
        // shown.
        QCOMPARE(report.removedItemsText(), QStringLiteral("40 Items"));
        // The amount arrives as text and is shown with two decimals.
        QCOMPARE(report.wasteText(), QStringLiteral("₹999.50"));
        f.c().reports().setRemovedKotItemsReportSummary(Json::parse(R"({"total_removed_items": "4.0"})"));
        // The one row left, the Dosa, has quantity 1, which also checks the singular form.
        QCOMPARE(report.removedItemsText(), QStringLiteral("1 Item"));

        // Leaves no row, so the notes must use their own wording for an empty list instead of
        // naming a reason or a person.
        report.setSearchQuery(QStringLiteral("nothing"));
        QCOMPARE(report.topReason(), QStringLiteral("None"));
        QCOMPARE(report.topReasonNote(), QStringLiteral("No voided items"));
        QCOMPARE(report.topRemoverNote(), QStringLiteral("No staff voids"));
        QVERIFY(report.reasonChips().isEmpty());
    }

    // The initial is taken from the first character that is not blank and put in upper case. A
    // name of blanks gives "S", and a digit stays as it is.
    void avatars_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        QTest::newRow("name") << "ravi" << "R";
        QTest::newRow("leading blanks") << "  meera" << "M";
        QTest::newRow("blank") << "  " << "S";
        QTest::newRow("digits") << "42" << "4";
    }

    void avatars()
    {
        QFETCH(QString, name);
        QFETCH(QString, initial);
        QCOMPARE(avatarInitial(name), initial);
        // A full https address is loaded, and a path relative to the server is not. The two checks
        // do not depend on the row.
        QVERIFY(loadsPhoto(QStringLiteral("https://x/p.png")));
        QVERIFY(!loadsPhoto(QStringLiteral("/storage/p.png")));
    }

    // ---- Tax rows ---------------------------------------------------------------------------

    void taxBreakdownRows_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("amount");
        QTest::addColumn<qint64>("items");
        QTest::addColumn<qint64>("orders");
        // Percent and orders count arrive as text. The rate is shown with two decimals, so 2.5
        // becomes "2.50%".
        QTest::newRow("complete") << QByteArray(R"({"name": "CGST", "percent": "2.5", "total_amount": 125.5,
                                       "items_count": 6, "orders_count": "3"})")
                                  << "CGST" << "2.50%" << 125.5 << qint64(6) << qint64(3);
        // 10 and 4 are the totals that the test below passes to fromJson. They replace an items
        // count that is not whole and an orders count that is null. The unreadable percent and
        // amount become 0.
        QTest::newRow("counts fall back to the totals")
            << QByteArray(R"({"percent": "x", "items_count": "6.0", "total_amount": "abc", "orders_count": null})")
            << "Tax" << "0.00%" << 0.0 << qint64(10) << qint64(4);
        // Here the counts are 0 and not 10 and 4: the totals stand in for a bad count inside an
        // object, not for an entry that is no object.
        QTest::newRow("not a map") << QByteArray("[1]") << "Tax" << "0.00%" << 0.0 << qint64(0) << qint64(0);
    }

    void taxBreakdownRows()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(QString, rate);
        QFETCH(double, amount);
        QFETCH(qint64, items);
        QFETCH(qint64, orders);
        // The second and third arguments are the report's items and orders totals, in that order.
        // Swapping them would break the fallback row.
        const auto t = TaxTypeBreakdownItem::fromJson(Json::parse(json.constData()), 10, 4);
        QCOMPARE(t.name, name);
        QCOMPARE(t.rateText(), rate);
        QCOMPARE(t.totalAmount, amount);
        QCOMPARE(t.itemsCount, items);
        QCOMPARE(t.ordersCount, orders);
    }

    void taxDailyRows_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("date");
        QTest::addColumn<qint64>("orders");
        QTest::addColumn<qint64>("items");
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("gross");
        QTest::newRow("complete") << QByteArray(R"({"date": "2025-05-13", "total_orders": 4, "total_items": "9", "cgst": 10,
                                       "sgst": 10, "total_tax": 20, "gross_total": 420})")
                                  << "13 May, 2025" << qint64(4) << qint64(9) << 20.0 << 420.0;
        // A tax total that is missing is 0, although the two parts add up to 10. Compare the next
        // row, where it is present but unreadable. The time of day in the date is dropped from the
        // text.
        QTest::newRow("absent tax is 0") << QByteArray(R"({"date": "2025-05-12 08:00:00", "cgst": 5, "sgst": 5})")
                                         << "12 May, 2025" << qint64(0) << qint64(0) << 0.0 << 0.0;
        // A tax total that cannot be read is rebuilt from its parts, 5 + 5.5 = 10.5, and the gross
        // total from net sales plus that tax, 100 + 10.5 = 110.5.
        QTest::newRow("unreadable tax and gross")
            << QByteArray(R"({"date": "2025-05-11", "cgst": 5, "sgst": 5.5, "total_tax": "n/a", "gross_total": "n/a",
                 "net_sales": "100"})")
            << "11 May, 2025" << qint64(0) << qint64(0) << 10.5 << 110.5;
        // Without a date the row belongs to the day handed to the builder. The count "12.0" is not
        // whole and reads as 0.
        QTest::newRow("no date, decimal count") << QByteArray(R"({"total_orders": "12.0"})") << "14 May, 2025" << qint64(0)
                                                << qint64(0) << 0.0 << 0.0;
    }

    void taxDailyRows()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, date);
        QFETCH(qint64, orders);
        QFETCH(qint64, items);
        QFETCH(double, tax);
        QFETCH(double, gross);
        // As in the other builders, the current moment is passed in, so the row without a date
        // stays fixed at 14 May.
        const auto d = TaxReportDailyItem::fromJson(Json::parse(json.constData()), reportNow());
        QCOMPARE(dayText(d.date), date);
        QCOMPARE(d.totalOrders, orders);
        QCOMPARE(d.totalItems, items);
        QCOMPARE(d.totalTax, tax);
        QCOMPARE(d.grossTotal, gross);
    }

    void taxOrderRows_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("when");
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("rate");
        // The rate is derived as tax over subtotal: 10 / 200 = 5%. Unlike the rate of a tax type
        // it carries no padding zeros.
        QTest::newRow("a bare number gets \"#\"")
            << QByteArray(R"({"order_number": 57, "date_time": "2025-05-13T19:00:00", "subtotal": 200, "cgst": 5,
                 "sgst": 5, "total_tax": 10, "total_amount": 210})")
            << "#57" << "13 May, 07:00 PM" << 10.0 << 210.0 << "5%";
        // The number as the server formats it is shown as it is, never with a second prefix.
        QTest::newRow("a formatted number stays")
            << QByteArray(R"({"order_number": "ORD-36", "date_time": "2025-05-13T19:00:00", "subtotal": 200,
                 "total_tax": 10, "total_amount": 210})")
            << "ORD-36" << "13 May, 07:00 PM" << 10.0 << 210.0 << "5%";
        // Both forms are sent, and the formatted one must win: the plain 36 would have been shown
        // as "#36".
        QTest::newRow("the formatted number first")
            << QByteArray(R"({"formatted_order_number": "ORD-36", "order_number": 36, "date_time": "2025-05-13T19:00:00",
                 "subtotal": 200, "total_tax": 10, "total_amount": 210})")
            << "ORD-36" << "13 May, 07:00 PM" << 10.0 << 210.0 << "5%";
        // A number that brings its own "#" gets no second one. The tax is rebuilt as 1.25 + 1.25 =
        // 2.5 and the total as 100 + 2.5 = 102.5, and 13:30Z is 07:00 PM local time.
        QTest::newRow("own prefix, unreadable totals, instant")
            << QByteArray("{\"order_number\": \"#A7\", \"date_time\": \"2025-05-13T13:30:00Z\", \"subtotal\": 100, "
                          "\"cgst\": 1.25, \"sgst\": 1.25, \"total_tax\": \"x\", \"total_amount\": \"x\"}")
            << "#A7" << "13 May, 07:00 PM" << 2.5 << 102.5 << "2.5%";
        // Without a subtotal there is nothing to divide by, so no rate is given. The order number
        // stays empty instead of becoming a lone "#".
        QTest::newRow("empty") << QByteArray("{}") << "" << "14 May, 10:30 AM" << 0.0 << 0.0 << "";
        QTest::newRow("not a map") << QByteArray("7") << "" << "14 May, 10:30 AM" << 0.0 << 0.0 << "";
    }

    void taxOrderRows()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, number);
        QFETCH(QString, when);
        QFETCH(double, tax);
        QFETCH(double, total);
        QFETCH(QString, rate);
        const auto o = TaxOrderItem::fromJson(Json::parse(json.constData()), reportNow());
        QCOMPARE(o.orderNumber, number);
        QCOMPARE(dayTimeText(o.dateTime), when);
        QCOMPARE(o.totalTax, tax);
        QCOMPARE(o.totalAmount, total);
        // The rate is optional. An absent one is compared as an empty text.
        QCOMPARE(o.rateText().value_or(QString()), rate);
    }

    // Covers the figures added up from the days, the summary that replaces them, the search, and
    // the loads that choosing a tab sets off. The steps share one model, so their order matters.
    void taxFiguresAndTabs()
    {
        ReportFixture f;
        // Scripted up front because chooseTab() sends a request. The checks on the seeded order
        // rows come before the first QTRY_COMPARE, which runs the event loop and lets the load go
        // on.
        f.answer(QStringLiteral("/api/v1/reports/tax"), Json::object());
        f.c().reports().taxReportByDate().replace(auditRows(R"([
          {"date": "2025-05-13", "total_orders": 4, "total_items": 9, "cgst": 10, "sgst": 10, "total_tax": 20, "gross_total": 420},
          {"date": "2025-05-14", "total_orders": 2, "total_items": 3, "cgst": 5, "sgst": 5, "total_tax": 10, "gross_total": 210}
        ])"));
        // Two of the three numbers hold "ord" in some letter case. That is what the search for
        // "ORD" must find once the order tab is open.
        f.c().reports().taxReportByOrder().replace(
            auditRows("[{\"order_number\": \"ORD-57\"}, {\"order_number\": \"#A7\"}, {\"order_number\": \"#ord9\"}]"));
        // No counts are given for this tax, so its row has to borrow the report's totals.
        f.c().reports().taxReportBreakdown().replace(
            auditRows(R"([{"name": "CGST", "percent": 2.5, "total_amount": 15}])"));
        RestaurantTaxReportModel report;
        QCOMPARE(report.periodLine(),
                 QStringLiteral("Sales data from 01-05-2025 to 14-05-2025, Time period each day: 12:00 AM - 11:59 PM"));
        // The days' taxes added up, 20 + 10. The revenue below is 420 + 210 in the same way.
        QCOMPARE(report.taxTotalText(), QStringLiteral("₹30.00"));
        QCOMPARE(report.amountTotalText(), QStringLiteral("₹630.00"));
        // The revenue figure holds the days' gross totals, tax included, and its caption says so.
        QCOMPARE(report.amountTotalCaption(), QStringLiteral("Dishes after discounts, tax in; no delivery fees"));
        QCOMPARE(report.ordersTotalText(), QStringLiteral("6 Invoices"));
        // The fixture's clock says 14 May, so the second of the two days is today.
        QCOMPARE(report.todayTaxText(), QStringLiteral("₹10.00"));
        QCOMPARE(report.todayOrdersText(), QStringLiteral("2 Orders"));
        QVERIFY(report.showsTodayBanner());
        // The tax is measured against the amount before tax: 30 / (630 - 30) = 5.0%. Dividing by
        // the full 630 would give 4.8%.
        QCOMPARE(report.blendedRateText(), QStringLiteral("Blended Effective Tax Rate: 5.0%"));
        // The report opens on the tab by tax type, which lists the one seeded tax and not the two
        // days or the three orders.
        QCOMPARE(report.rows()->count(), 1);
        QCOMPARE(field(report.rows(), 0, "items"), QStringLiteral("12"));  // the items total as its fallback

        // The summary wins where it holds a key; a decimal order count reads as 0.
        f.c().reports().setTaxReportSummary(Json::parse(R"({"total_tax": "300", "total_orders": "12.0"})"));
        // A total sent as text replaces the sum of the days.
        QCOMPARE(report.taxTotalText(), QStringLiteral("₹300.00"));
        // The summary has no key for the revenue, so the sum of the days stays.
        QCOMPARE(report.amountTotalText(), QStringLiteral("₹630.00"));
        // This differs from the cancelled orders report, where a count that is not whole gives way
        // to the records. Here the key's presence decides, and the days' 6 orders are not used.
        QCOMPARE(report.ordersTotalText(), QStringLiteral("0 Invoices"));

        // The search narrows the order tab only, without a load.
        report.setSearchQuery(QStringLiteral("ORD"));
        // The tax row "CGST" does not hold "ORD", so a search applied to this tab would have
        // emptied it.
        QCOMPARE(report.rows()->count(), 1);
        report.chooseTab(QStringLiteral("byOrder"));
        QCOMPARE(report.rows()->count(), 2);
        QCOMPARE(field(report.rows(), 0, "orderNumber"), QStringLiteral("ORD-57"));
        report.setSearchQuery(QStringLiteral("zz"));
        QCOMPARE(report.rows()->count(), 0);
        QCOMPARE(report.emptyTitle(), QStringLiteral("No Order Tax Records Found"));
        // The message quotes the search text, so the reader can tell an empty search result from
        // an empty period.
        QCOMPARE(report.emptyMessage(), QStringLiteral("No orders match \"zz\"."));
        // Runs the event loop until the request has reached the server. A count of 1 after two
        // searches and one change of tab shows that the searches sent nothing up to this point.
        QTRY_COMPARE(f.server->requestsTo("GET", QStringLiteral("/api/v1/reports/tax")).size(), 1);
        QVERIFY(f.lastQuery(QStringLiteral("/api/v1/reports/tax")).contains(QStringLiteral("tab=byOrder")));
        // The selected tab tapped again loads again.
        report.chooseTab(QStringLiteral("byOrder"));
        QTRY_COMPARE(f.server->requestsTo("GET", QStringLiteral("/api/v1/reports/tax")).size(), 2);

        report.chooseDateRangeType(QStringLiteral("Today"));
        // With the range set to today the banner would repeat the main figures, so it is hidden.
        // The period line changes to its form for a single day.
        QVERIFY(!report.showsTodayBanner());
        QCOMPARE(report.periodLine(), QStringLiteral("Sales data for 14-05-2025, Time period: 12:00 AM - 11:59 PM"));
    }

    // Checks the request that each of the four screens sends for its default period, and how the
    // expense report treats dates under "All Time".
    void firstLoads()
    {
        ReportFixture f;
        // Each of the four paths gets an empty answer, so that no load runs into a path the server
        // has no script for.
        for (const char *path : {"/api/v1/reports/tax", "/api/v1/reports/cancelled-orders",
                                 "/api/v1/reports/removed-kot-items", "/api/v1/reports/expenses"})
            f.answer(QString::fromLatin1(path), Json::object());
        RestaurantTaxReportModel tax;
        RestaurantCancelledOrdersReportModel cancelled;
        RestaurantRemovedKotItemsReportModel removed;
        RestaurantExpenseReportModel expenses;
        // The list's type is written out because the four pointers have different types, and a
        // plain braced list could not be deduced. Going through the base class also shows that one
        // loadReport() serves the four screens.
        for (RestaurantReportScreenModel *m : std::initializer_list<RestaurantReportScreenModel *>{&tax, &cancelled, &removed, &expenses})
            m->loadReport();
        // Waits for the four requests together, in whatever order they arrive. lastQuery() gives
        // an empty list for a path that was not asked, so reading it earlier would fail.
        QTRY_COMPARE(f.server->requests().size(), 4);
        // The daily window ends at the last second of its minute.
        QCOMPARE(f.lastQuery(QStringLiteral("/api/v1/reports/tax")),
                 QStringList({"start_date=2025-05-01", "end_date=2025-05-14", "date_range_type=current_month",
                              "start_time=00:00:00", "end_time=23:59:59", "tab=byTaxType"}));
        // The audit reports start with the current week, from Monday 12 May up to today, and send
        // no times of day, unlike the tax report.
        QCOMPARE(f.lastQuery(QStringLiteral("/api/v1/reports/cancelled-orders")),
                 QStringList({"start_date=2025-05-12", "end_date=2025-05-14", "date_range_type=current_week"}));
        QCOMPARE(f.lastQuery(QStringLiteral("/api/v1/reports/removed-kot-items")),
                 QStringList({"start_date=2025-05-12", "end_date=2025-05-14", "date_range_type=current_week"}));
        // "All Time" sends its type and no dates. The wide range in the period line below is for
        // display.
        QCOMPARE(f.lastQuery(QStringLiteral("/api/v1/reports/expenses")), QStringList({"date_range_type=all"}));
        QCOMPARE(expenses.periodLine(), QStringLiteral("Expense data from 01-01-2020 to 31-12-2026"));
        QCOMPARE(expenses.dateRangeTypes().first(), QStringLiteral("All Time"));

        // A picked date under "All Time" shows, and the request still carries no dates.
        expenses.pickStartDate(QStringLiteral("2025-05-01"));
        QCOMPARE(expenses.periodLine(), QStringLiteral("Expense data from 01-05-2025 to 31-12-2026"));
        // The query is the same as in the first load, so the number of requests is what proves
        // that picking a date loads again.
        QTRY_COMPARE(f.server->requestsTo("GET", QStringLiteral("/api/v1/reports/expenses")).size(), 2);
        QCOMPARE(f.lastQuery(QStringLiteral("/api/v1/reports/expenses")), QStringList({"date_range_type=all"}));
        expenses.chooseDateRangeType(QStringLiteral("Last Month"));
        QTRY_COMPARE(f.server->requestsTo("GET", QStringLiteral("/api/v1/reports/expenses")).size(), 3);
        // From 14 May, last month is the whole of April, 1 to 30. Choosing a named range brings
        // the dates back into the request, which picking a date under "All Time" did not.
        QCOMPARE(f.lastQuery(QStringLiteral("/api/v1/reports/expenses")),
                 QStringList({"start_date=2025-04-01", "end_date=2025-04-30", "date_range_type=lastMonth"}));
    }

    // ---- Expenses ---------------------------------------------------------------------------

    void expenseRowsAndTotals()
    {
        // The four vouchers use different keys for title, category, amount and date, so the totals
        // come out right only if each of those fallbacks works.
        ReportFixture f;
        // Statuses in any letter case; category as an object or a name; amounts as text.
        f.c().reports().expenseReportItems().replace(auditRows(R"([
          {"id": 1, "expense_title": "Chicken", "category": {"name": "Raw Poultry"}, "amount": "300", "expense_date": "2025-05-14",
           "payment_status": "Pending", "paid_to": "Farm Co"},
          {"id": 2, "title": "Milk", "category_name": "Dairy", "total_amount": 150, "purchase_date": "2025-05-13",
           "payment_status": "PAID"},
          {"id": 3, "item_name": "Gas refill", "category": {"category_name": "Gas"}, "price": "450", "date": "2025-05-10",
           "payment_status": "partial"},
          {"id": 4, "amount": "abc", "category_name": "", "date": "2025-05-14"}
        ])"));
        RestaurantExpenseReportModel report;
        QCOMPARE(report.sourceRows().size(), 4);
        // This voucher has no title, status, method or readable amount, and shows the default for
        // each of them. It stays in the list with an amount of 0.
        const RestaurantExpense &fourth = report.sourceRows().at(3);
        QCOMPARE(fourth.title, QStringLiteral("Expense"));
        QCOMPARE(fourth.paymentStatus, QStringLiteral("paid"));
        QCOMPARE(fourth.paymentMethod, QStringLiteral("Cash"));
        QCOMPARE(fourth.amount, 0.0);
        // 300 + 150 + 450 + 0.
        QCOMPARE(report.grossText(), QStringLiteral("₹900.00"));
        // Pending vouchers alone make up this figure. The partly paid 450 is in neither this nor
        // the paid figure, so the two do not add up to the gross 900.
        QCOMPARE(report.outstandingText(), QStringLiteral("₹300.00"));
        QCOMPARE(report.pendingVouchersText(), QStringLiteral("1 pending voucher"));
        QCOMPARE(report.paidText(), QStringLiteral("₹150.00"));
        // The voucher without a category counts as a group of its own here, but the options below
        // offer the three named categories.
        QCOMPARE(report.categoriesText(), QStringLiteral("4 Categories"));
        QCOMPARE(report.categoryOptions(), QStringList({"All Categories", "Raw Poultry", "Dairy", "Gas"}));

        report.chooseTab(QStringLiteral("expenseSummaryReport"));
        QCOMPARE(report.rows()->count(), 4);
        // The groups are ordered by amount and not as they were entered: Gas leads with 450 of
        // 900, which is 50.0%.
        QCOMPARE(field(report.rows(), 0, "name"), QStringLiteral("Gas"));
        QCOMPARE(field(report.rows(), 0, "percentText"), QStringLiteral("50.0%"));
        // Raw Poultry is second with 300 / 900, rounded to one decimal.
        QCOMPARE(field(report.rows(), 1, "percentOfTotalText"), QStringLiteral("33.3% of total"));
        QCOMPARE(field(report.rows(), 1, "color"), QStringLiteral("#EF4444"));
        QCOMPARE(report.footerText(), QStringLiteral("TOTAL EXPENSES"));

        report.chooseTab(QStringLiteral("outstandingPaymentReport"));
        // The partly paid voucher is not listed as outstanding, in line with the figure above.
        QCOMPARE(report.rows()->count(), 1);
        QCOMPARE(field(report.rows(), 0, "vendorLine"), QStringLiteral("Vendor: Farm Co"));
        // A voucher stored with no method names none (it was shown as "Cash").
        QCOMPARE(field(report.rows(), 0, "methodText"), QStringLiteral("--"));
        // A voucher without a method still gets an icon, one that differs from those expected of
        // the named methods in paymentModeIcons.
        QCOMPARE(field(report.rows(), 0, "methodIcon"), QStringLiteral("wallet"));
        QCOMPARE(report.footerText(), QStringLiteral("TOTAL OUTSTANDING DUES (1 Voucher)"));
        QCOMPARE(report.footerAmountText(), QStringLiteral("₹300.00"));

        // Category and search narrow every tab and total; the options keep every category.
        report.chooseCategory(QStringLiteral("Dairy"));
        // The one pending voucher is Raw Poultry, so choosing Dairy empties the outstanding
        // figures as well.
        QCOMPARE(report.pendingCount(), 0);
        QCOMPARE(report.grossText(), QStringLiteral("₹150.00"));
        QCOMPARE(report.categoryOptions().size(), 4);
        report.chooseCategory(QStringLiteral("All Categories"));
        report.setSearchQuery(QStringLiteral("farm"));
        // "farm" occurs in the payee of the first voucher, so the search covers more than titles
        // and categories.
        QCOMPARE(report.filteredCount(), 1);
        // The leading blank is kept, and no text holds a blank before "farm".
        report.setSearchQuery(QStringLiteral(" farm"));
        QCOMPARE(report.filteredCount(), 0);
        report.setSearchQuery(QString());

        // Today: the rows of the day pass, yesterday's do not.
        report.chooseDateRangeType(QStringLiteral("Today"));
        QCOMPARE(report.periodLine(), QStringLiteral("Expense data for 14-05-2025"));
        // Vouchers 1 and 4 are dated 14 May.
        QCOMPARE(report.filteredCount(), 2);
        // The message names the tab that is open, here the outstanding payments chosen further up.
        QCOMPARE(report.exportedText(), QStringLiteral("Outstanding Payments exported successfully to CSV"));
    }

    // Some names could match two keywords, so the order of the rules counts: "Raw Dairy" takes the
    // colour that Raw Poultry has in the test above, and "Gas Bar" does not share its colour with
    // "Barley". "CHEESE" shows that letter case does not matter.
    void categoryColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("colour");
        QTest::newRow("raw dairy") << "Raw Dairy" << "#EF4444";
        QTest::newRow("gas bar") << "Gas Bar" << "#F59E0B";
        QTest::newRow("barley") << "Barley" << "#06B6D4";
        QTest::newRow("packaging") << "Packaging" << "#8B5CF6";
        QTest::newRow("cleaning") << "Cleaning" << "#10B981";
        QTest::newRow("cheese") << "CHEESE" << "#3B82F6";
        QTest::newRow("misc") << "Misc" << "#64748B";
    }

    void categoryColours()
    {
        QFETCH(QString, name);
        QFETCH(QString, colour);
        QCOMPARE(RestaurantExpenseReportModel::categoryColor(name), colour);
    }

    void paymentModeIcons_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("icon");
        QTest::newRow("bank") << "Bank Transfer" << "bank";
        QTest::newRow("upi") << "UPI" << "qr";
        QTest::newRow("card") << "Credit Card" << "card";
        // Both words occur, and the bank rule has to win over the card rule.
        QTest::newRow("card and bank") << "Bank Card" << "bank";
        QTest::newRow("cash") << "Cash" << "banknotes";
    }

    void paymentModeIcons()
    {
        QFETCH(QString, method);
        QFETCH(QString, icon);
        QCOMPARE(RestaurantExpenseReportModel::paymentModeIcon(method), icon);
    }

    // A voucher without a due date falls due seven days after its expense date, at the same time
    // of day: 1 March 10:00 gives 8 March 10:00.
    void overdueRule()
    {
        RestaurantExpense e;
        e.expenseDate = QDateTime(QDate(2025, 3, 1), QTime(10, 0));
        QCOMPARE(RestaurantExpenseReportModel::dueDate(e), QDateTime(QDate(2025, 3, 8), QTime(10, 0)));
        // One minute before the due moment is not overdue and one minute after it is, so the time
        // of day counts and not just the date.
        QVERIFY(!RestaurantExpenseReportModel::isOverdue(e, QDateTime(QDate(2025, 3, 8), QTime(9, 59))));
        QVERIFY(RestaurantExpenseReportModel::isOverdue(e, QDateTime(QDate(2025, 3, 8), QTime(10, 1))));
        // A due date on the voucher replaces the seven-day rule. The same moment that was overdue
        // a line earlier no longer is.
        e.paymentDueDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        QVERIFY(!RestaurantExpenseReportModel::isOverdue(e, QDateTime(QDate(2025, 3, 8), QTime(10, 1))));
    }

    // Follows one voucher from the question through the saved update to the reloaded report and
    // the banner.
    void payingSavesTheVoucherAndReloads()
    {
        ReportFixture f;
        // Paying sets off a reload of the report, so the report path needs an answer too and not
        // just the update below.
        f.answer(QStringLiteral("/api/v1/reports/expenses"), Json::object());
        f.answer(QStringLiteral("/api/v1/expenses"), Json::array());
        f.server->on("PUT", QStringLiteral("/api/v1/expenses/7"))
            .reply(200, Json{{"success", true}, {"message", "Expense updated successfully"}});
        f.c().reports().expenseReportItems().replace(auditRows(R"([
          {"id": 7, "expense_title": "Gas", "amount": 450, "expense_date": "2025-05-10", "payment_status": "pending",
           "payment_method": "bank_transfer"}
        ])"));
        RestaurantExpenseReportModel report;
        report.chooseTab(QStringLiteral("outstandingPaymentReport"));
        // The method held in its wire form reads as its label.
        QCOMPARE(field(report.rows(), 0, "methodText"), QStringLiteral("Bank Transfer"));
        // The question is asked by row index, but its answer is given by voucher id, which the map
        // carries. The id still names the same voucher if the rows change while the question is
        // open.
        const QVariantMap question = report.settleQuestion(0);
        QCOMPARE(question.value(QStringLiteral("question")).toString(),
                 QStringLiteral("Mark voucher \"Gas\" of ₹450.00 as settled & paid?"));
        // The voucher already has a method, so the user need not choose one, and settle() is
        // called below without it.
        QCOMPARE(question.value(QStringLiteral("needsMethod")).toBool(), false);
        // Asking sends nothing.
        QVERIFY(f.server->requestsTo("PUT", QStringLiteral("/api/v1/expenses/7")).isEmpty());
        report.settle(question.value(QStringLiteral("id")).toString());
        QTRY_COMPARE(f.server->requestsTo("PUT", QStringLiteral("/api/v1/expenses/7")).size(), 1);
        const Json body = f.server->requestsTo("PUT", QStringLiteral("/api/v1/expenses/7")).first().json();
        // The defaults passed to value() make a missing field show up as an empty text or a 0,
        // which then fails the comparison.
        QCOMPARE(QString::fromStdString(body.value("payment_status", std::string())), QStringLiteral("paid"));
        // The method goes back in the form it is stored in, not as the label "Bank Transfer" shown
        // in the row.
        QCOMPARE(QString::fromStdString(body.value("payment_method", std::string())), QStringLiteral("bank_transfer"));
        // The payment date is today by the fixture's clock, not the voucher's expense date of 10
        // May.
        QCOMPARE(QString::fromStdString(body.value("payment_date", std::string())), QStringLiteral("2025-05-14"));
        QCOMPARE(body.value("amount", 0.0), 450.0);
        // A single request shows that the save led to the reload, and that opening the tab earlier
        // had sent none.
        QTRY_COMPARE(f.server->requestsTo("GET", QStringLiteral("/api/v1/reports/expenses")).size(), 1);
        // Waits, because the banner depends on the server's answer. The recorder puts the kind of
        // banner in front of its text.
        QTRY_COMPARE(f.banners->last(), QStringLiteral("success: Voucher \"Gas\" marked as settled & paid"));
    }

    // A voucher that holds no method is settled with the one chosen, in its wire form; without
    // a choice nothing is sent.
    void payingAVoucherWithoutMethodAsksForOne_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("sent");  // empty: nothing is sent
        QTest::newRow("none chosen") << QString() << QString();
        // A name that is not among the known methods is refused just like no choice at all,
        // instead of being passed on to the server.
        QTest::newRow("not a method") << QStringLiteral("Barter") << QString();
        // The choice is made by label, and the wire form is what must be sent.
        QTest::newRow("Bank Transfer") << QStringLiteral("Bank Transfer") << QStringLiteral("bank_transfer");
        QTest::newRow("Cash") << QStringLiteral("Cash") << QStringLiteral("cash");
    }
    void payingAVoucherWithoutMethodAsksForOne()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, sent);
        ReportFixture f;
        f.answer(QStringLiteral("/api/v1/reports/expenses"), Json::object());
        f.answer(QStringLiteral("/api/v1/expenses"), Json::array());
        f.server->on("PUT", QStringLiteral("/api/v1/expenses/8"))
            .reply(200, Json{{"success", true}, {"message", "Expense updated successfully"}});
        // The voucher has no payment_method key. That is what makes the question ask for one.
        f.c().reports().expenseReportItems().replace(auditRows(R"([
          {"id": 8, "expense_title": "Chairs", "amount": 5400, "expense_date": "2025-05-10", "payment_status": "pending"}
        ])"));
        RestaurantExpenseReportModel report;
        report.chooseTab(QStringLiteral("outstandingPaymentReport"));
        const QVariantMap question = report.settleQuestion(0);
        QCOMPARE(question.value(QStringLiteral("needsMethod")).toBool(), true);
        // The question offers the labels to choose from, with "Cash" first.
        QCOMPARE(question.value(QStringLiteral("methods")).toStringList().first(), QStringLiteral("Cash"));
        report.settle(QStringLiteral("8"), chosen);
        // The refusal is expected before settle() returns, so the banner is compared without
        // waiting.
        if (sent.isEmpty()) {
            QCOMPARE(f.banners->last(), QStringLiteral("error: Choose how the voucher was paid before marking it paid"));
            QVERIFY(f.server->requestsTo("PUT", QStringLiteral("/api/v1/expenses/8")).isEmpty());
            return;
        }
        QTRY_COMPARE(f.server->requestsTo("PUT", QStringLiteral("/api/v1/expenses/8")).size(), 1);
        const Json body = f.server->requestsTo("PUT", QStringLiteral("/api/v1/expenses/8")).first().json();
        // Compares the method in the request body, so the label must have been turned into its
        // wire form before sending.
        QCOMPARE(QString::fromStdString(body.value("payment_method", std::string())), sent);
    }
};

// The test class is declared with Q_OBJECT in this source file, so the .moc include below has to
// stay: without it the class's meta-object is missing and the test does not link.
QUENMORA_TEST(TestAuditReports)

#include "tst_audit_reports.moc"
