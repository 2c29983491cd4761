/*
 * Checks how money records (taxes, settings, expenses, payments, amounts due and cancelled orders)
 * are built from JSON, and how some of them are written back. In the table-driven tests a _data
 * slot fills named columns, and Qt Test runs the slot of the same name once per row, where QFETCH
 * and QTEST look the columns up by name. The rows settle which key wins, when a present but
 * unreadable value stops the search, and which default applies. Date checks depend on the Indian
 * zone set in initMain: without that offset, a mix-up of local time and UTC could pass unnoticed.
 */
#include "TestMain.h"
#include "RecordTestUtil.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/models/RestaurantCancelledOrderRecord.h"
#include "restaurant/models/RestaurantExpense.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/models/RestaurantSettingsData.h"
#include "restaurant/models/RestaurantTaxRecord.h"

#include <QtTest/QTest>

using namespace recordtest;
using quenmora::wire::ParseError;

// ---------------------------------------------------------------------------------------------
class TestTaxAndSettings : public QObject {
    Q_OBJECT
public:
    // Local time differs from UTC in every test of this file.
    static void initMain() { useIndianLocalTime(); }

private Q_SLOTS:
    // Missing values have distinct marks here: id 0, an invalid QVariant for the restaurant, an
    // empty name and 0.0 percent. A row that expects one of these may stand for an absent key or
    // for a value that could not be read.
    void tax_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QVariant>("restaurantId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("percent");
        // Numbers may arrive as text: '7' is read as id 7 and '18' as 18.0. The next row does the
        // same for the restaurant id and uses the second pair of keys, name and percent.
        QTest::newRow("text percent, text id")
            << QString("{'id': '7', 'restaurant_id': 3, 'tax_name': 'CGST', 'tax_percent': '18'}")
            << qint64(7) << QVariant(3) << "CGST" << 18.0;
        QTest::newRow("percent key and name key")
            << QString("{'id': 2, 'restaurant_id': '4', 'name': 'VAT', 'percent': 12.5}")
            << qint64(2) << QVariant(4) << "VAT" << 12.5;
        // A tax_percent that is present but does not parse ends the search: '18%' gives 0.0, and
        // the readable percent of 5 is not used. Null behaves differently and passes on to
        // percent, as the last row shows.
        QTest::newRow("18% gives 0") << QString("{'tax_percent': '18%', 'percent': 5}") << qint64(0) << QVariant() << "" << 0.0;
        // A real number is not accepted as an id, so 5.0 gives 0 just like a missing id. A word as
        // restaurant_id gives no value at all, which differs from a restaurant with id 0.
        QTest::newRow("real id, word restaurant")
            << QString("{'id': 5.0, 'restaurant_id': 'main'}") << qint64(0) << QVariant() << "" << 0.0;
        QTest::newRow("null percent falls to percent")
            << QString("{'tax_percent': null, 'percent': '2.5'}") << qint64(0) << QVariant() << "" << 2.5;
    }
    void tax()
    {
        QFETCH(QString, json);
        const auto t = RestaurantTaxRecord::fromJson(j(json));
        QTEST(t.id, "id");
        QTEST(t.restaurantIdValue(), "restaurantId");
        QTEST(t.name, "name");
        QTEST(t.percent, "percent");
    }

    // The percent goes out as text and keeps a decimal part, so 5 becomes '5.0'. Values read from
    // name and percent are written under tax_name and tax_percent, and a missing restaurant is
    // written as null instead of being left out.
    void taxToJson_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole percent")
            << QString("{'id': 1, 'restaurant_id': 9, 'tax_name': 'GST', 'tax_percent': 5}")
            << QString("{'id':1,'restaurant_id':9,'tax_name':'GST','tax_percent':'5.0'}");
        QTest::newRow("no restaurant")
            << QString("{'id': 2, 'name': 'SGST', 'percent': '2.5'}")
            << QString("{'id':2,'restaurant_id':null,'tax_name':'SGST','tax_percent':'2.5'}");
        // 0.1 has no exact binary form. The row demands the short text '0.1' and would fail if the
        // digits of the stored double were written out in full.
        QTest::newRow("shortest form")
            << QString("{'tax_percent': 0.1}") << QString("{'id':0,'restaurant_id':null,'tax_name':'','tax_percent':'0.1'}");
    }
    void taxToJson()
    {
        QFETCH(QString, json);
        // Comparing the dumped text, not the parsed values, makes the order of the keys part of
        // the check.
        QTEST(quoted(RestaurantTaxRecord::fromJson(j(json)).toJson()), "expected");
    }

    // Reading back what toJson wrote must give an equal record, although the percent travels as
    // text. 7.25 and 18 are exact in binary, so plain equality is enough. The second record is
    // built without a restaurant id, and that state must survive being written as null.
    void taxRoundTrip()
    {
        const RestaurantTaxRecord t(4, 11, "Service", 7.25);
        QCOMPARE(RestaurantTaxRecord::fromJson(t.toJson()), t);
        const RestaurantTaxRecord pos(5, "GST", 18);
        QVERIFY(!pos.restaurantId);
        QCOMPARE(RestaurantTaxRecord::fromJson(pos.toJson()), pos);
    }

    // With a restaurant object, the texts, the flag and the currency come from inside it. The tax
    // list goes the other way: the outer list is taken ahead of the one inside the restaurant.
    void settingsFromRestaurantMap()
    {
        const auto s = RestaurantSettingsData::fromJson(
            j("{'status': true, 'restaurant': {'name': 'Spice Route', 'email': 'a@b.in', 'phone_number': 9876543210,"
              " 'address': 'MG Road', 'upi_id': 'spice@upi', 'logo_url': '/l.png', 'theme_hex': '#FF0000',"
              " 'customer_site_url': 'https://s.example', 'is_active': '1', 'approval_status': 'approved',"
              " 'currency': {'currency_code': 'USD', 'currency_symbol': '$'},"
              " 'taxes': [{'id': 9, 'tax_name': 'inner', 'tax_percent': 1}]},"
              " 'taxes': [{'id': 1, 'tax_name': 'CGST', 'tax_percent': '9'}, {'id': 2, 'name': 'SGST', 'percent': 9}]}"));
        QCOMPARE(s.name, QString("Spice Route"));
        QCOMPARE(s.email, QString("a@b.in"));
        // The phone number is a JSON integer too large for 32 bits, and it must come out as its
        // plain digits.
        QCOMPARE(s.phoneNumber, QString("9876543210"));
        QCOMPARE(s.address, QString("MG Road"));
        QCOMPARE(s.upiId, QString("spice@upi"));
        QCOMPARE(s.logoUrl, QString("/l.png"));
        QCOMPARE(s.themeHex, QString("#FF0000"));
        QCOMPARE(s.customerSiteUrl, QString("https://s.example"));
        QCOMPARE(s.approvalStatus, QString("approved"));
        QVERIFY(s.isActive);
        QCOMPARE(s.currencyCode, QString("USD"));
        QCOMPARE(s.currencySymbol, QString("$"));
        // Size 2 proves that the outer list was used, since the inner one has a single entry with
        // percent 1. The second entry also shows that list entries accept the name and percent
        // keys, like a tax record read alone.
        QCOMPARE(s.taxes.size(), 2);
        QCOMPARE(s.taxes.at(1).name, QString("SGST"));
        QCOMPARE(s.taxes.at(0).percent, 9.0);
    }

    void settingsFromTopLevel()
    {
        const auto s = RestaurantSettingsData::fromJson(
            j("{'name': 'Dosa Hut', 'currency': 'INR?', 'taxes': [{'id': 3, 'tax_name': 'GST', 'tax_percent': 5}]}"));
        QCOMPARE(s.name, QString("Dosa Hut"));
        // Here currency is a text and not an object. Its content is not taken as the code; the
        // result is the default pair of INR and ₹.
        QCOMPARE(s.currencyCode, QString("INR"));
        QCOMPARE(s.currencySymbol, QString("₹"));
        QCOMPARE(s.taxes.size(), 1);
        QVERIFY(!s.isActive);
        QCOMPARE(s.email, QString());

        // A currency object whose code is null leads to the same default pair, so callers get a
        // code and a symbol in this case too.
        const auto noCurrency = RestaurantSettingsData::fromJson(j("{'restaurant': {'currency': {'currency_code': null}}}"));
        QCOMPARE(noCurrency.currencyCode, QString("INR"));
        QCOMPARE(noCurrency.currencySymbol, QString("₹"));
    }

    // An outer taxes value of the wrong kind still counts as given: it yields an empty list, and
    // the inner list is not tried. Null counts as absent, so the second reading does reach the
    // inner list and finds id 9.
    void settingsTaxesNotAList()
    {
        const auto s = RestaurantSettingsData::fromJson(
            j("{'taxes': {'id': 1}, 'restaurant': {'taxes': [{'id': 9, 'tax_percent': 1}]}}"));
        QVERIFY(s.taxes.isEmpty());
        const auto inner = RestaurantSettingsData::fromJson(
            j("{'taxes': null, 'restaurant': {'taxes': [{'id': 9, 'tax_percent': 1}]}}"));
        QCOMPARE(inner.taxes.size(), 1);
        QCOMPARE(inner.taxes.at(0).id, qint64(9));
    }

    // One entry that is not an object makes the whole reading throw, even though the entry before
    // it is good. The settings are not returned with a shortened tax list.
    void settingsTaxEntryNotAnObjectFails()
    {
        QVERIFY_THROWS_EXCEPTION(ParseError, RestaurantSettingsData::fromJson(j("{'taxes': [{'id': 1}, 5]}")));
    }

    // The flag accepts true, the integer 1 and the text '1'. The text 'true' gives false, and so
    // does a missing key, so a restaurant counts as inactive unless the JSON says otherwise in an
    // accepted form.
    void settingsActive_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << QString("{'is_active': true}") << true;
        QTest::newRow("1") << QString("{'is_active': 1}") << true;
        QTest::newRow("text 1") << QString("{'is_active': '1'}") << true;
        QTest::newRow("text true") << QString("{'is_active': 'true'}") << false;
        QTest::newRow("0") << QString("{'is_active': 0}") << false;
        QTest::newRow("absent") << QString("{}") << false;
    }
    void settingsActive()
    {
        QFETCH(QString, json);
        QTEST(RestaurantSettingsData::fromJson(j(json)).isActive, "expected");
    }
};

// ---------------------------------------------------------------------------------------------
class TestExpense : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The given column tells a method named in the JSON from the default Cash, which the text
    // alone cannot show. The status is lowered, PENDING to pending, while the method keeps its
    // case.
    void methodAndStatus_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("given");
        QTest::newRow("PENDING lowered") << QString("{'payment_status': 'PENDING', 'payment_method': 'UPI'}") << "pending" << "UPI" << true;
        QTest::newRow("paymentMode keeps case") << QString("{'paymentMode': 'Bank Transfer'}") << "paid" << "Bank Transfer" << true;
        QTest::newRow("neither") << QString("{}") << "paid" << "Cash" << false;
        QTest::newRow("null") << QString("{'payment_method': null}") << "paid" << "Cash" << false;
        // A blank method is a case of its own: the space is kept and not replaced by Cash, yet it
        // does not count as given.
        QTest::newRow("blank") << QString("{'payment_method': ' '}") << "paid" << " " << false;
    }
    void methodAndStatus()
    {
        QFETCH(QString, json);
        const auto e = RestaurantExpense::fromJson(j(json));
        QTEST(e.paymentStatus, "status");
        QTEST(e.paymentMethod, "method");
        QTEST(e.paymentMethodGiven, "given");
    }

    // The category may be an object or a plain text. A text supplies just the name, so the id must
    // then come from expense_category_id; an object supplies all three values, and its id is
    // preferred.
    void category_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("description");
        QTest::addColumn<QVariant>("id");
        QTest::newRow("map with text id")
            << QString("{'category': {'id': '7', 'name': 'Rent', 'description': 'Monthly'}}")
            << "Rent" << QVariant(QString("Monthly")) << QVariant(7);
        QTest::newRow("text with expense_category_id")
            << QString("{'category': 'Rent', 'expense_category_id': 7}") << "Rent" << QVariant() << QVariant(7);
        QTest::newRow("map without id to expense_category_id")
            << QString("{'category': {'name': 'Gas'}, 'expense_category_id': '8'}") << "Gas" << QVariant() << QVariant(8);
        QTest::newRow("map id wins") << QString("{'category': {'id': 3}, 'expense_category_id': 8}") << "" << QVariant() << QVariant(3);
        // Neither id can be read, as 'x' is no number and 2.0 is a real. The outcome is no id, not
        // 0.
        QTest::newRow("unreadable ids")
            << QString("{'category': {'id': 'x'}, 'expense_category_id': 2.0}") << "" << QVariant() << QVariant();
        QTest::newRow("none") << QString("{}") << "" << QVariant() << QVariant();
    }
    void category()
    {
        QFETCH(QString, json);
        const auto e = RestaurantExpense::fromJson(j(json));
        QTEST(e.categoryName, "name");
        QTEST(e.categoryDescriptionValue(), "description");
        QTEST(e.categoryIdValue(), "id");
    }

    // A date without a time becomes local midnight, while a time ending in Z stays in UTC. An
    // unreadable due date leaves the optional field empty, unlike the expense date below.
    void dates()
    {
        const auto e = RestaurantExpense::fromJson(
            j("{'date': '2024-05-01', 'payment_date': '2024-05-02T10:00:00Z', 'payment_due_date': 'someday'}"));
        QCOMPARE(e.expenseDate, QDateTime(QDate(2024, 5, 1), QTime(0, 0), Qt::LocalTime));
        QCOMPARE(e.paymentDate, QDateTime(QDate(2024, 5, 2), QTime(10, 0), Qt::UTC));
        QVERIFY(!e.paymentDueDate);

        // An expense date that is missing or unreadable becomes the moment of reading, which the
        // test can pin down only by taking the clock before and after. The readable date key in
        // the first object is not used, because expense_date is present.
        const QDateTime before = QDateTime::currentDateTime();
        const auto bad = RestaurantExpense::fromJson(j("{'expense_date': 'yesterday', 'date': '2024-05-01'}"));
        const auto none = RestaurantExpense::fromJson(j("{}"));
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(bad.expenseDate >= before && bad.expenseDate <= after);
        QVERIFY(none.expenseDate >= before && none.expenseDate <= after);
        QVERIFY(!none.paymentDate);
    }

    void texts()
    {
        // The integer id becomes text and the amount text becomes a number. Of the two receipt
        // keys, receipt_path is taken ahead of receiptUrl.
        const auto e = RestaurantExpense::fromJson(
            j("{'id': 5, 'title': 'Milk', 'amount': '120.5', 'paidTo': 'Dairy', 'receipt_path': '/r/5.jpg',"
              " 'receiptUrl': 'x', 'description': 'AM'}"));
        QCOMPARE(e.id, QString("5"));
        QCOMPARE(e.title, QString("Milk"));
        QCOMPARE(e.amount, 120.5);
        QCOMPARE(e.paidTo, QString("Dairy"));
        QCOMPARE(e.receiptUrl, QString("/r/5.jpg"));
        QCOMPARE(e.description, QString("AM"));
        // A thousands comma makes the amount unreadable, so '1,200' gives 0.0 and neither 1 nor
        // 1200.
        QCOMPARE(RestaurantExpense::fromJson(j("{'amount': '1,200'}")).amount, 0.0);
        QVERIFY(!RestaurantExpense::fromJson(j("{}")).receiptUrl);
    }

    // Missing dates, a missing category and an empty description are left out, while the default
    // status and method are written. The integer 500 goes out as 500.0 because the amount is held
    // as a double.
    void toJsonMinimal()
    {
        const auto e = RestaurantExpense::fromJson(
            j("{'expense_title': 'Gas', 'amount': 500, 'expense_date': '2024-05-01', 'description': ''}"));
        QCOMPARE(quoted(e.toJson()),
                 QString("{'expense_title':'Gas','amount':500.0,'expense_date':'2024-05-01','payment_status':'paid',"
                         "'payment_method':'Cash'}"));
    }

    // Dates are cut to the day, so the 23:30 of the expense date is dropped. The payment time of
    // 01:00 at +05:30 is 19:30 UTC on the day before, hence 2024-05-01. Of the category only the
    // id is sent, not the name.
    void toJsonFull()
    {
        const auto e = RestaurantExpense::fromJson(
            j("{'expense_title': 'Rent', 'category': {'id': 7, 'name': 'Rent'}, 'amount': 25000.75,"
              " 'expense_date': '2024-05-01T23:30:00', 'payment_status': 'Pending',"
              " 'payment_date': '2024-05-02T01:00:00+05:30', 'payment_due_date': '2024-05-10',"
              " 'payment_method': 'UPI', 'description': 'May'}"));
        // The UTC payment date is written as it stands: 2024-05-01 in UTC.
        QCOMPARE(quoted(e.toJson()),
                 QString("{'expense_title':'Rent','expense_category_id':7,'amount':25000.75,'expense_date':'2024-05-01',"
                         "'payment_status':'pending','payment_date':'2024-05-01','payment_due_date':'2024-05-10',"
                         "'payment_method':'UPI','description':'May'}"));
    }

    // The same rule as for the settings flag: true, 1 and '1' count, while the text 'true' and a
    // missing key give false.
    void categoryRecord_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("active");
        QTest::newRow("1") << QString("{'is_active': 1}") << true;
        QTest::newRow("text 1") << QString("{'is_active': '1'}") << true;
        QTest::newRow("true") << QString("{'is_active': true}") << true;
        QTest::newRow("0") << QString("{'is_active': 0}") << false;
        QTest::newRow("text 0") << QString("{'is_active': '0'}") << false;
        QTest::newRow("text true") << QString("{'is_active': 'true'}") << false;
        QTest::newRow("absent") << QString("{}") << false;
    }
    void categoryRecord()
    {
        QFETCH(QString, json);
        QTEST(RestaurantExpenseCategoryRecord::fromJson(j(json)).isActive, "active");
    }

    // The output carries neither the id nor the creation time, and the flag read as 1 is written
    // as a JSON boolean.
    void categoryRecordFieldsAndJson()
    {
        const auto c = RestaurantExpenseCategoryRecord::fromJson(
            j("{'id': 3, 'name': 'Utilities', 'description': 'Power', 'is_active': 1, 'created_at': '2024-01-02T03:04:05Z'}"));
        QCOMPARE(c.id, QString("3"));
        QCOMPARE(c.createdAt, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC));
        QCOMPARE(quoted(c.toJson()), QString("{'name':'Utilities','description':'Power','is_active':true}"));

        // An unreadable creation time stays empty here and is not replaced by the current time.
        // The empty description is dropped from the output, whereas is_active is written even when
        // false.
        const auto bare = RestaurantExpenseCategoryRecord::fromJson(j("{'name': 'Misc', 'description': '', 'created_at': 'x'}"));
        QVERIFY(!bare.createdAt);
        QCOMPARE(quoted(bare.toJson()), QString("{'name':'Misc','is_active':false}"));
    }
};

// ---------------------------------------------------------------------------------------------
class TestPayments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The order number is sought in steps: the order object, the top-level order_number, the order
    // id with a # in front, the payment's own id, and at last N/A. An empty text does not stop the
    // search.
    void payment_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QVariant>("orderId");
        QTest::addColumn<QString>("orderNumber");
        QTest::newRow("order map")
            << QString("{'order': {'id': '15', 'order_number': 'ORD-15'}, 'order_id': 99, 'order_number': 'X'}")
            << QVariant(15) << "ORD-15";
        QTest::newRow("empty number in map takes top level")
            << QString("{'order': {'order_number': ''}, 'order_number': 'ORD-2'}") << QVariant() << "ORD-2";
        QTest::newRow("no map, order_id 17") << QString("{'order_id': 17}") << QVariant(17) << "#17";
        // An order id that cannot be read does not stop the search here: 'ORD-3' is passed over
        // and the text '3' from order_id is used, both as the id and in the number #3.
        QTest::newRow("unreadable order id in map to order_id")
            << QString("{'order': {'id': 'ORD-3'}, 'order_id': '3'}") << QVariant(3) << "#3";
        QTest::newRow("own id when no order id") << QString("{'id': 'p-4'}") << QVariant() << "p-4";
        QTest::newRow("nothing") << QString("{}") << QVariant() << "N/A";
    }
    void payment()
    {
        QFETCH(QString, json);
        const auto p = RestaurantPayment::fromJson(j(json));
        QTEST(p.orderIdValue(), "orderId");
        QTEST(p.orderNumber, "orderNumber");
    }

    void paymentFields()
    {
        const auto p = RestaurantPayment::fromJson(
            j("{'amount': '250.75', 'payment_method': 'UPI', 'transaction_id': 778899, 'created_at': '2025-02-01T08:00:00Z'}"));
        QCOMPARE(p.amount, 250.75);
        QCOMPARE(p.paymentMethod, QString("UPI"));
        QCOMPARE(p.transactionId, QString("778899"));
        QCOMPARE(p.createdAt, QDateTime(QDate(2025, 2, 1), QTime(8, 0), Qt::UTC));

        // Without a usable creation time the payment gets the moment of reading, so the check is a
        // range. The default method is cash in lower case, unlike the Cash of an expense.
        const QDateTime before = QDateTime::currentDateTime();
        const auto d = RestaurantPayment::fromJson(j("{'created_at': 'bad'}"));
        QVERIFY(d.createdAt >= before && d.createdAt <= QDateTime::currentDateTime());
        QCOMPARE(d.paymentMethod, QString("cash"));
        QCOMPARE(d.amount, 0.0);
        QVERIFY(!d.transactionId);
    }

    // Several signs can each mark a record as paid: an amount of 0, a status word at either level,
    // the order's is_paid or payment_status, or an amount paid that covers the total. The rows try
    // them one at a time.
    void due_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<double>("orderTotal");
        QTest::addColumn<double>("amountPaid");
        QTest::addColumn<double>("dueAmount");
        QTest::addColumn<bool>("isPaid");
        QTest::newRow("open balance")
            << QString("{'amount': 300, 'order': {'total': 500, 'amount_paid': 200}}") << 500.0 << 200.0 << 300.0 << false;
        // Nothing left to pay outweighs the status: with amount 0 the record is paid although it
        // says pending.
        QTest::newRow("amount 0 is paid")
            << QString("{'amount': 0, 'status': 'pending', 'order': {'total': 500}}") << 500.0 << 0.0 << 0.0 << true;
        QTest::newRow("no totals") << QString("{'amount': 50, 'order': {}}") << 0.0 << 0.0 << 50.0 << false;
        // A total that is present but unreadable is replaced by the due amount, 75.5, and
        // grand_total is not tried. With a null total, as in the next row, grand_total is used.
        // With no total key at all, as in the row before, the total stays 0.
        QTest::newRow("total n/a is the due amount")
            << QString("{'amount': '75.5', 'order': {'total': 'n/a', 'grand_total': 900}}") << 75.5 << 0.0 << 75.5 << false;
        QTest::newRow("grand_total when total null")
            << QString("{'amount': 10, 'order': {'total': null, 'grand_total': '900'}}") << 900.0 << 0.0 << 10.0 << false;
        QTest::newRow("Settled") << QString("{'amount': 10, 'status': 'Settled'}") << 0.0 << 0.0 << 10.0 << true;
        QTest::newRow("order status PAID") << QString("{'amount': 10, 'order': {'status': 'PAID'}}") << 0.0 << 0.0 << 10.0 << true;
        QTest::newRow("is_paid 1") << QString("{'amount': 10, 'order': {'is_paid': 1}}") << 0.0 << 0.0 << 10.0 << true;
        QTest::newRow("is_paid text 1") << QString("{'amount': 10, 'order': {'is_paid': '1'}}") << 0.0 << 0.0 << 10.0 << true;
        QTest::newRow("is_paid text true") << QString("{'amount': 10, 'order': {'is_paid': 'true'}}") << 0.0 << 0.0 << 10.0 << false;
        QTest::newRow("payment_status 1") << QString("{'amount': 10, 'order': {'payment_status': 1}}") << 0.0 << 0.0 << 10.0 << true;
        QTest::newRow("payment_status Paid") << QString("{'amount': 10, 'order': {'payment_status': 'Paid'}}") << 0.0 << 0.0 << 10.0 << true;
        QTest::newRow("fully paid by amounts")
            << QString("{'amount': 10, 'order': {'sub_total': 100, 'amount_paid': 100}}") << 100.0 << 100.0 << 10.0 << true;
        // A paid amount of 0 does reach a total of 0, but a zero total proves nothing, so the
        // record stays open with 10 due.
        QTest::newRow("zero total never paid by amounts")
            << QString("{'amount': 10, 'order': {'total': 0, 'amount_paid': 0}}") << 0.0 << 0.0 << 10.0 << false;
        QTest::newRow("order not a map") << QString("{'amount': 10, 'order': 'x', 'status': 'due'}") << 0.0 << 0.0 << 10.0 << false;
    }
    void due()
    {
        QFETCH(QString, json);
        const auto d = RestaurantDuePaymentRecord::fromJson(j(json));
        QTEST(d.orderTotal, "orderTotal");
        QTEST(d.amountPaid, "amountPaid");
        QTEST(d.dueAmount, "dueAmount");
        QTEST(d.isPaid, "isPaid");
    }

    // Names and phones are trimmed, and ids are held as text even when sent as numbers. The
    // top-level restaurant_id of 2 is taken ahead of the 9 in the order.
    void dueTexts()
    {
        const auto d = RestaurantDuePaymentRecord::fromJson(
            j("{'amount': 10, 'status': 'Settled', 'order_id': 44, 'id': 3, 'restaurant_id': 2,"
              " 'order': {'order_number': 'ORD-44', 'restaurant_id': 9,"
              " 'customer': {'name': '  Priya ', 'mobile': ' 98 '}}}"));
        QCOMPARE(d.statusText, QString("Settled"));
        QCOMPARE(d.customerName, QString("Priya"));
        QCOMPARE(d.customerPhone, QString("98"));
        QCOMPARE(d.orderNumber, QString("ORD-44"));
        QCOMPARE(d.orderId, QString("44"));
        QCOMPARE(d.restaurantId, QString("2"));

        // A name of blanks only is trimmed to an empty text and does not become Walk-in Customer,
        // which appears below where no customer is given. The record's own id yields the number #3
        // but is not used as the order id.
        const auto blank = RestaurantDuePaymentRecord::fromJson(
            j("{'id': 3, 'order': {'restaurant_id': 9, 'customer': {'name': '   ', 'phone': 5, 'mobile': 6}}}"));
        QCOMPARE(blank.customerName, QString());
        QCOMPARE(blank.customerPhone, QString("5"));
        QCOMPARE(blank.orderNumber, QString("#3"));
        QCOMPARE(blank.restaurantId, QString("9"));
        QCOMPARE(blank.orderId, QString());
        QCOMPARE(blank.statusText, QString());

        const auto none = RestaurantDuePaymentRecord::fromJson(j("{}"));
        QCOMPARE(none.customerName, QString("Walk-in Customer"));
        QCOMPARE(none.customerPhone, QString());
        QCOMPARE(none.orderNumber, QString("N/A"));
        QCOMPARE(none.restaurantId, QString());
    }

    // Days are whole spans of 24 hours, cut towards zero: 36 hours are 1.5 days and count as 1,
    // and 36 hours ahead give -1, not -2. Anything under a day either way is 0.
    void dueDays_data()
    {
        QTest::addColumn<qint64>("hoursAgo");
        QTest::addColumn<qint64>("days");
        QTest::newRow("36 hours ago") << qint64(36) << qint64(1);
        QTest::newRow("23 hours ago") << qint64(23) << qint64(0);
        QTest::newRow("49 hours ago") << qint64(49) << qint64(2);
        QTest::newRow("36 hours ahead") << qint64(-36) << qint64(-1);
        QTest::newRow("23 hours ahead") << qint64(-23) << qint64(0);
    }
    void dueDays()
    {
        QFETCH(qint64, hoursAgo);
        const QDateTime now(QDate(2025, 3, 10), QTime(12, 0), Qt::LocalTime);
        RestaurantDuePaymentRecord d;
        // A negative hoursAgo moves the creation time into the future. With 23 hours it falls on
        // 13:00 of the previous day, so counting calendar days would give 1 where 0 is expected.
        d.createdAt = now.addSecs(-hoursAgo * 3600);
        QTEST(d.dueDaysRelative(now), "days");
    }

    void dueDaysAcrossZones()
    {
        // A UTC creation time counts by the instant, not by its clock reading.
        const auto d = RestaurantDuePaymentRecord::fromJson(j("{'amount': 5, 'created_at': '2025-03-09T00:00:00Z'}"));
        const QDateTime now(QDate(2025, 3, 10), QTime(5, 29), Qt::LocalTime);  // 23:59 UTC on 9 March
        QCOMPARE(d.dueDaysRelative(now), qint64(0));
        // One minute later exactly 24 hours have passed, and that already counts as a full day.
        QCOMPARE(d.dueDaysRelative(now.addSecs(60)), qint64(1));
    }

    // A record is overdue as soon as its creation lies before the given moment, even by one
    // millisecond; the same moment or a later one does not count. Being paid overrules age, as the
    // three-day-old record shows.
    void overdue()
    {
        const QDateTime now(QDate(2025, 3, 10), QTime(12, 0), Qt::LocalTime);
        RestaurantDuePaymentRecord d;
        d.createdAt = now.addMSecs(-1);
        QVERIFY(d.isOverdue(now));
        d.createdAt = now;
        QVERIFY(!d.isOverdue(now));
        d.createdAt = now.addSecs(3600);
        QVERIFY(!d.isOverdue(now));
        d.createdAt = now.addDays(-3);
        d.isPaid = true;
        QVERIFY(!d.isOverdue(now));

        // These calls pass no moment, so a date far in the past keeps the result stable whenever
        // the test runs. The first record is just as old but counts as paid, because its amount is
        // 0.
        const auto zero = RestaurantDuePaymentRecord::fromJson(j("{'amount': 0, 'created_at': '2020-01-01'}"));
        QVERIFY(!zero.isOverdue());
        const auto old = RestaurantDuePaymentRecord::fromJson(j("{'amount': 9, 'created_at': '2020-01-01'}"));
        QVERIFY(old.isOverdue());
        QVERIFY(old.dueDaysRelative() > 365);
    }

    // The result is a fraction from 0 to 1, not a figure out of 100: 200 of 400 is 0.5. 500 of 400
    // would be 1.25 and is held at 1, and a negative payment is held at 0. A total of zero or less
    // gives 0 without a division.
    void paidPercent_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("expected");
        QTest::newRow("half") << 400.0 << 200.0 << 0.5;
        QTest::newRow("over paid") << 400.0 << 500.0 << 1.0;
        QTest::newRow("negative paid") << 400.0 << -20.0 << 0.0;
        QTest::newRow("zero total") << 0.0 << 50.0 << 0.0;
        QTest::newRow("negative total") << -10.0 << 50.0 << 0.0;
    }
    void paidPercent()
    {
        QFETCH(double, total);
        QFETCH(double, paid);
        RestaurantDuePaymentRecord d;
        d.orderTotal = total;
        d.amountPaid = paid;
        QTEST(d.paidPercent(), "expected");
    }

    // With no placing time, the order date is taken as 25 minutes before the cancellation: 20:10
    // becomes 19:45. Once placedAt is set it is returned unchanged, even here, where 18:00 UTC is
    // 23:30 local time and so later than the cancellation.
    void cancelledOrderDate()
    {
        RestaurantCancelledOrderRecord r;
        r.cancelledAt = QDateTime(QDate(2025, 3, 7), QTime(20, 10), Qt::LocalTime);
        QCOMPARE(r.orderDate(), QDateTime(QDate(2025, 3, 7), QTime(19, 45), Qt::LocalTime));
        r.placedAt = QDateTime(QDate(2025, 3, 7), QTime(18, 0), Qt::UTC);
        QCOMPARE(r.orderDate(), *r.placedAt);
    }
};

// Each test class needs its own entry here. The moc include below must stay after the class
// definitions, since Q_OBJECT classes declared in a source file get their meta-object code from
// it.
QUENMORA_TEST(TestTaxAndSettings)
QUENMORA_TEST(TestExpense)
QUENMORA_TEST(TestPayments)

#include "tst_money_records.moc"
