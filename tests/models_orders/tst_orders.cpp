// Orders and the dashboard answer read from the backend's JSON, and the time records take
// from the clock.
#include "TestMain.h"
#include "FixedClock.h"
#include "JsonText.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/OrderNumber.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/models/RestaurantExpense.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/models/RestaurantReservation.h"
#include "restaurant/models/RestaurantWaiterRequest.h"

#include <QtTest/QTest>

using quenmora::test::isAboutNow;
using quenmora::test::j;
using quenmora::wire::Json;
using quenmora::wire::ParseError;

namespace {

// How often the read of a dashboard asked whether to stop, and from which asking on it is told to.
int stopAsked = 0;
// The callback handed to the read is a plain function and carries no state, so the count and the
// threshold live here. A test sets both before a read; left alone, the count goes on from the read
// before and the answer to stop comes too early.
int stopFrom = 0;
// Counts first and compares after. With stopFrom at 2 the first asking gives 1 >= 2, so go on, and
// the second gives 2 >= 2, so stop. With stopFrom at 0 even the first asking says stop.
bool stopWhenTold() { return ++stopAsked >= stopFrom; }

// A list of n entries, each `entry`.
std::string listOf(int n, const std::string &entry)
{
    std::string out = "[";
    // The comma goes in front of an entry unless it is the first, so n = 3 with "0" gives [0,0,0]
    // and n = 0 gives []. The entry is pasted in as it stands and must itself be valid JSON.
    for (int i = 0; i < n; ++i)
        out += (i ? "," : "") + entry;
    return out + "]";
}

// An object of n keys "k0".."k<n-1>" (0 to n-1), then `more`.
std::string objectOf(int n, const std::string &more = {})
{
    std::string out = "{";
    // objectOf(2) gives {"k0":0,"k1":1}. The value equals the key's number, so a lookup that lands
    // on the wrong key shows up when two trees are compared.
    for (int i = 0; i < n; ++i)
        out += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    // `more` is pasted in unchanged and must bring its own leading comma, as in ,"z":0. It comes
    // last so that a key repeated there is the later of the two, which is what the repeated-key
    // rows rely on.
    return out + more + "}";
}

// Expected date: invalid means "about now".
void compareDate(const QDateTime &got, const QDateTime &expected)
{
    // The real clock moves on during the read, so the fallback can only be checked roughly. The
    // macros return from this helper and not from the calling test: a caller that compares several
    // dates goes on to the next one after a failure, which is still recorded.
    if (!expected.isValid()) {
        QVERIFY2(isAboutNow(got), qPrintable(got.toString(Qt::ISODate)));
        return;
    }
    QCOMPARE(got, expected);
    // QDateTime's equality compares moments, so a UTC time equals the same moment given as local
    // time. Comparing the time spec as well catches a reader that finds the right moment but hands
    // it out in the wrong zone.
    QCOMPARE(got.timeSpec(), expected.timeSpec());
}

// Fills the running _data slot with one set of date rows, so the order and the dashboard row are
// held to the same rules. A test using it must fetch "json" as QString and "expected" as QDateTime
// and compare through compareDate, because three rows carry an invalid date that stands for now.
void addDateRows(const char *key)
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QDateTime>("expected");
    const QString k = QString::fromLatin1(key);
    const QDateTime utc(QDate(2024, 3, 5), QTime(10, 15, 30), Qt::UTC);
    QTest::newRow("zone Z is UTC") << QString("{'%1': '2024-03-05T10:15:30Z'}").arg(k) << utc;
    // 15:45:30 less the offset of 5:30 is 10:15:30 UTC. The expected value is the very one of the
    // row above, so the offset has to be converted away and not kept in the date.
    QTest::newRow("offset is UTC") << QString("{'%1': '2024-03-05T15:45:30+05:30'}").arg(k) << utc;
    // Without a zone the text is wall-clock time where the program runs, so the expected date is
    // built as local time. On a machine not set to UTC, reading it as UTC would shift the order by
    // the offset.
    QTest::newRow("no zone is local") << QString("{'%1': '2024-03-05 10:15:30'}").arg(k)
                                      << QDateTime(QDate(2024, 3, 5), QTime(10, 15, 30), Qt::LocalTime);
    // From here on the rows expect the fallback to now: a day/month/year text, an empty text and a
    // missing key are treated alike, and none of them makes the read fail.
    QTest::newRow("unparsable") << QString("{'%1': '05/03/2024'}").arg(k) << QDateTime();
    QTest::newRow("empty") << QString("{'%1': ''}").arg(k) << QDateTime();
    QTest::newRow("absent") << QString("{}") << QDateTime();
}

}  // namespace

// A slot named x_data fills a table, and QtTest then runs slot x once per row, so the two names
// must stay in step. The object has no members; what tests share is the fixed clock and the stop
// counters above, and the tests that use those set them first. The JSON is written with single
// quotes to spare escaping in C++; the tests that feed raw text swap the quotes themselves.
class TestOrders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- the clock ----

    // A record without a readable time takes the clock's, so that time rules can be tested.
    void recordTimesComeFromTheClock_data()
    {
        // These words are matched one by one in the test below, and its last branch takes whatever
        // is left over. A new or misspelled word would therefore read a reservation, so add a
        // branch together with a row.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("json");
        QTest::newRow("order") << QString("order") << QString("{}");
        QTest::newRow("dashboard order") << QString("dashboard order") << QString("{}");
        QTest::newRow("kitchen ticket") << QString("kitchen ticket") << QString("{}");
        QTest::newRow("payment") << QString("payment") << QString("{}");
        QTest::newRow("due payment") << QString("due payment") << QString("{}");
        QTest::newRow("waiter call") << QString("waiter call") << QString("{}");
        // A time that is present but cannot be read must behave like a missing one and take the
        // clock's time.
        QTest::newRow("waiter call, unreadable time") << QString("waiter call") << QString("{'requested_at': 'soon'}");
        QTest::newRow("expense") << QString("expense") << QString("{}");
        QTest::newRow("reservation") << QString("reservation") << QString("{}");
    }
    void recordTimesComeFromTheClock()
    {
        QFETCH(QString, record);
        QFETCH(QString, json);
        // A moment that is not the run's own, so a reader that asks the system clock instead of
        // the fixed one fails the exact comparison at the end.
        const QDateTime fixed(QDate(2031, 7, 4), QTime(9, 30), Qt::LocalTime);
        // The fixed clock has to stand before the calls below, because a missing time is filled in
        // while the record is read or converted. It is a named local so that it lives until the
        // comparison.
        quenmora::test::FixedClock clock(fixed);
        const Json value = j(json);
        QDateTime got;
        if (record == "order")
            got = RestaurantOrder::fromJson(value).createdAt;
        else if (record == "dashboard order")
            got = DashboardOrderListItem::fromJson(value).toRestaurantOrder().createdAt;
        else if (record == "kitchen ticket")
            got = RestaurantKOT::fromJson(value).createdAt;
        else if (record == "payment")
            got = RestaurantPayment::fromJson(value).createdAt;
        else if (record == "due payment")
            got = RestaurantDuePaymentRecord::fromJson(value).createdAt;
        else if (record == "waiter call")
            got = RestaurantWaiterRequest::fromJson(value).requestedAt;
        else if (record == "expense")
            got = RestaurantExpense::fromJson(value).expenseDate;
        else
            got = RestaurantReservation::fromJson(value).dateTime;
        QCOMPARE(got, fixed);
    }

    void duePaymentAgeFollowsTheClock()
    {
        quenmora::test::FixedClock clock(QDateTime(QDate(2031, 7, 4), QTime(9, 30), Qt::LocalTime));
        const auto due = RestaurantDuePaymentRecord::fromJson(j("{'amount': 63, 'created_at': '2031-07-01 08:00:00'}"));
        // From 1 July 08:00 to 4 July 09:30 is three days and an hour and a half, which counts as
        // 3. Counting calendar days gives 3 as well, so this case does not tell the two ways
        // apart.
        QCOMPARE(due.dueDaysRelative(), qint64(3));
        QVERIFY(due.isOverdue());
        // The same record is asked again after the clock has moved, so the age must be worked out
        // at the call and not stored by the read. The clock now stands before the record's
        // creation; the age is then 0 and not a negative number, and nothing is overdue.
        clock.set(QDateTime(QDate(2031, 6, 30), QTime(9, 30), Qt::LocalTime));
        QCOMPARE(due.dueDaysRelative(), qint64(0));
        QVERIFY(!due.isOverdue());
    }

    // ---- order record ----

    void orderNumber_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("order_number") << QString("{'id': 57, 'order_number': 12}") << QString("#12");
        // With no formatted number and no order_number the id stands in. A number made of digits
        // gets the # in front, so 57 becomes #57.
        QTest::newRow("id only") << QString("{'id': 57}") << QString("#57");
        QTest::newRow("formatted wins") << QString("{'id': 57, 'order_number': 12, 'formatted_order_number': 'ORD-0012'}") << QString("ORD-0012");
        QTest::newRow("null formatted") << QString("{'order_number': 3, 'formatted_order_number': null}") << QString("#3");
        // order_number may itself be a text. One with letters already reads as a number of its own
        // and gets no #, or it would show as #ORD-36.
        QTest::newRow("number with a form of its own") << QString("{'order_number': 'ORD-36'}") << QString("ORD-36");
        // A formatted number of blanks counts as missing, just as null does in the row above, so
        // the choice moves on to order_number 8.
        QTest::newRow("blank formatted") << QString("{'order_number': 8, 'formatted_order_number': ' '}") << QString("#8");
        QTest::newRow("nothing") << QString("{}") << QString("");
    }
    void orderNumber()
    {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QCOMPARE(RestaurantOrder::fromJson(j(json)).orderNumber, expected);
    }

    // The order number's texts, each from the one home every record, domain and screen calls.
    void orderNumberTexts_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("display");    // as the number alone
        QTest::addColumn<QString>("reference");  // how a title names the order
        QTest::addColumn<QString>("bare");
        QTest::newRow("digits") << "57" << "#57" << "Order #57" << "57";
        // A number that already carries its # must not gain a second one, and gives the same three
        // texts as the plain digits.
        QTest::newRow("shown with #") << "#57" << "#57" << "Order #57" << "57";
        // The bare form drops ORD- here but leaves A-9 in the next row whole: ORD- is treated as a
        // prefix, while other letters belong to the number itself.
        QTest::newRow("ORD form") << "ORD-36" << "ORD-36" << "Order ORD-36" << "36";
        QTest::newRow("own letters") << "A-9" << "A-9" << "Order A-9" << "A-9";
        // A text that is already a title passes through unchanged, so a title built from it does
        // not become "Order Order #12".
        QTest::newRow("title form") << "Order #12" << "Order #12" << "Order #12" << "Order #12";
        // Without a number the display text is empty, but the reference still has words, so a
        // sentence built around it stays readable.
        QTest::newRow("blank") << " " << "" << "this order" << "";
    }
    void orderNumberTexts()
    {
        QFETCH(QString, given);
        // QTEST compares with the current row's column of the given name, so the expected columns
        // need no QFETCH. The names are looked up at run time and must match those added in the
        // table.
        QTEST(quenmora::orders::displayOrderNumber(std::nullopt, given), "display");
        QTEST(quenmora::orders::orderReference(given), "reference");
        // The trim lets the blank row pass whether the function gives back an empty text or the
        // blank it was given; the blanks around a bare number are not pinned down here.
        QTEST(quenmora::orders::bareOrderNumber(given).trimmed(), "bare");
        // A formatted number from the server wins over the number, and is shown as sent.
        QCOMPARE(quenmora::orders::displayOrderNumber(QStringLiteral(" ORD-9 "), given), QStringLiteral("ORD-9"));
    }

    void ticketAndLocalNumbers()
    {
        QCOMPARE(quenmora::orders::kotNumberText(QStringLiteral("12")), QStringLiteral("KOT #12"));
        QCOMPARE(quenmora::orders::kotNumberText(QStringLiteral("KOT-7")), QStringLiteral("KOT-7"));
        QCOMPARE(quenmora::orders::prefixedOrderNumber(QStringLiteral("88")), QStringLiteral("ORD-88"));
        QCOMPARE(quenmora::orders::prefixedOrderNumber(QStringLiteral("ORD-7")), QStringLiteral("ORD-7"));
        // The expected 123456 is the end of this millisecond count. It is not the time of day,
        // which is 06:15:23 in UTC.
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(1718000123456LL, Qt::UTC);
        QCOMPARE(quenmora::orders::localOrderNumber(at), QStringLiteral("ORD-123456"));
    }

    void statusAndPayment_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<OrderStatus>("status");
        QTest::addColumn<bool>("isPaid");
        QTest::addColumn<QString>("paymentMethod");
        // Status, paid flag and method are worked out from overlapping keys, so a row checks the
        // three together. Here cancelled decides the status although the order was paid, and the
        // paid flag stays true.
        QTest::newRow("cancelled yet paid") << QString("{'status': 'cancelled', 'payment_status': 'paid'}") << OrderStatus::cancelled << true << QString("PAID");
        // The spelling with one l and a capital is understood. Cancelled in order_status outranks
        // completed in status, yet completed still counts as a sign of payment, hence isPaid with
        // a cancelled order.
        QTest::newRow("canceled order_status beats completed") << QString("{'status': 'completed', 'order_status': 'Canceled'}") << OrderStatus::cancelled << true << QString("PAID");
        QTest::newRow("order_status food_ready") << QString("{'order_status': 'food_ready'}") << OrderStatus::ready << false << QString("");
        QTest::newRow("status food_ready alone") << QString("{'status': 'food_ready'}") << OrderStatus::ready << false << QString("");
        // The two keys disagree, and the order shows as ready: food that still has to be brought
        // out must not be hidden by the later state in the other key.
        QTest::newRow("ready before served") << QString("{'status': 'ready', 'order_status': 'served'}") << OrderStatus::ready << false << QString("");
        QTest::newRow("status billed") << QString("{'status': 'billed'}") << OrderStatus::served << false << QString("");
        QTest::newRow("order_status delivered") << QString("{'order_status': 'delivered'}") << OrderStatus::served << false << QString("");
        QTest::newRow("status delivered") << QString("{'status': 'delivered'}") << OrderStatus::served << false << QString("");
        QTest::newRow("draft") << QString("{'order_status': 'Draft'}") << OrderStatus::draft << false << QString("");
        QTest::newRow("Completed") << QString("{'status': 'Completed'}") << OrderStatus::completed << true << QString("PAID");
        // The text '1' counts as the paid flag and makes the order completed. The method due then
        // takes isPaid back to false, because the money is still owed. The next row shows that due
        // is recognised in capitals too, and that the method keeps the server's spelling.
        QTest::newRow("text 1 paid but due") << QString("{'is_paid': '1', 'payment_method': 'due'}") << OrderStatus::completed << false << QString("due");
        QTest::newRow("DUE completed") << QString("{'status': 'completed', 'payment_method': 'DUE'}") << OrderStatus::completed << false << QString("DUE");
        QTest::newRow("is_paid true") << QString("{'is_paid': true}") << OrderStatus::completed << true << QString("PAID");
        QTest::newRow("is_paid 1") << QString("{'is_paid': 1}") << OrderStatus::completed << true << QString("PAID");
        QTest::newRow("is_paid 1.0") << QString("{'is_paid': 1.0}") << OrderStatus::completed << true << QString("PAID");
        // The flag is accepted as true, 1, 1.0 or the text '1', but not as the word 'true' in a
        // text. Such an order stays in the kitchen and unpaid.
        QTest::newRow("is_paid text true") << QString("{'is_paid': 'true'}") << OrderStatus::inKitchen << false << QString("");
        QTest::newRow("is_paid 0") << QString("{'is_paid': 0, 'payment_status': 'unpaid'}") << OrderStatus::inKitchen << false << QString("");
        QTest::newRow("payment_status 1") << QString("{'payment_status': 1}") << OrderStatus::completed << true << QString("PAID");
        QTest::newRow("payment_status SETTLED") << QString("{'payment_status': 'SETTLED'}") << OrderStatus::completed << true << QString("PAID");
        QTest::newRow("payment_status success") << QString("{'payment_status': 'success'}") << OrderStatus::completed << true << QString("PAID");
        // The payment word is trimmed, and the SETTLED row shows that case does not matter.
        // Accepted words complete the order as well as marking it paid; 'partial' in the next row
        // does neither.
        QTest::newRow("payment_status padded paid") << QString("{'payment_status': ' paid'}") << OrderStatus::completed << true << QString("PAID");
        QTest::newRow("payment_status partial") << QString("{'payment_status': 'partial'}") << OrderStatus::inKitchen << false << QString("");
        // A method that is named replaces the filler PAID and loses the blanks around it.
        QTest::newRow("status paid with method") << QString("{'status': 'paid', 'payment_method': ' UPI '}") << OrderStatus::completed << true << QString("UPI");
        // A payment in the list marks the order as paid but does not complete it, so it stays in
        // the kitchen, unlike an order with is_paid or payment_status. The entry names no method,
        // so PAID is filled in.
        QTest::newRow("payments without method") << QString("{'payments': [{'amount': 118}]}") << OrderStatus::inKitchen << true << QString("PAID");
        // An entry that is not an object cannot name a method and is not an error. The list is not
        // empty, though, and that is enough for the order to count as paid.
        QTest::newRow("payments first not object") << QString("{'payments': ['cash']}") << OrderStatus::inKitchen << true << QString("PAID");
        // The method found in the list is subject to the same rule as a flat one: due means that
        // the money has not come in, so the entry does not make the order paid.
        QTest::newRow("payments due") << QString("{'payments': [{'payment_method': 'Due'}]}") << OrderStatus::inKitchen << false << QString("Due");
        // An empty list shows no payment, so the order stays unpaid. The search for a method moves
        // on to the single payment object and finds card there, but that object does not mark the
        // order as paid.
        QTest::newRow("empty payments") << QString("{'payments': [], 'payment': {'payment_method': 'card'}}") << OrderStatus::inKitchen << false << QString("card");
        // Some answers carry the word null as a text. It counts as no method, so the search goes
        // on to the payment object, whose 'cash ' is trimmed.
        QTest::newRow("null text then payment") << QString("{'payment_method': 'null', 'payment': {'payment_method': 'cash '}}") << OrderStatus::inKitchen << false << QString("cash");
        // Two rules meet: a blank method does not end the search, so upi comes from the list, and
        // that same list makes the order paid while its status stays in the kitchen.
        QTest::newRow("blank method then payments") << QString("{'payment_method': '  ', 'payments': [{'payment_method': 'upi'}]}") << OrderStatus::inKitchen << true << QString("upi");
        QTest::newRow("nothing") << QString("{}") << OrderStatus::inKitchen << false << QString("");
    }
    void statusAndPayment()
    {
        QFETCH(QString, json);
        QFETCH(OrderStatus, status);
        QFETCH(bool, isPaid);
        QFETCH(QString, paymentMethod);
        const RestaurantOrder o = RestaurantOrder::fromJson(j(json));
        QCOMPARE(o.status, status);
        QCOMPARE(o.isPaid, isPaid);
        QCOMPARE(o.paymentMethod, paymentMethod);
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("total");
        // A subtotal of 0 is filled with the total, and the tax is worked out after that: 118 -
        // 118 = 0. In the opposite order the whole 118 would come out as tax.
        QTest::newRow("no subtotal") << QString("{'sub_total': 0, 'total': 118}") << 118.0 << 0.0 << 0.0 << 118.0;
        // No tax is sent, so it is the total less the subtotal: 118 - 100 = 18. A tax that is sent
        // and not zero is kept even when the sums do not meet, as the next row shows with 100 +
        // 5.5 against 118.
        QTest::newRow("tax from difference") << QString("{'sub_total': 100, 'total': 118}") << 100.0 << 18.0 << 0.0 << 118.0;
        QTest::newRow("tax as text") << QString("{'sub_total': 100, 'tax': '5.5', 'total': 118}") << 100.0 << 5.5 << 0.0 << 118.0;
        QTest::newRow("texts and second keys") << QString("{'subtotal': ' 100 ', 'total': '118.00'}") << 100.0 << 18.0 << 0.0 << 118.0;
        // total_tax_amount is present, so tax with its 9 is not looked at, although the first is
        // 0. The zero is then replaced by the difference, 118 - 100 = 18, and not by 9.
        QTest::newRow("zero first tax key wins") << QString("{'sub_total': 100, 'total': 118, 'total_tax_amount': 0, 'tax': 9}") << 100.0 << 18.0 << 0.0 << 118.0;
        QTest::newRow("unparsable subtotal") << QString("{'sub_total': 'abc', 'total': 50}") << 50.0 << 0.0 << 0.0 << 50.0;
        // The difference would be 100 - 120 = -20. A negative tax is not given out: it is held at
        // 0, and both amounts stay as sent.
        QTest::newRow("subtotal above total") << QString("{'sub_total': 120, 'total': 100}") << 120.0 << 0.0 << 0.0 << 100.0;
        // discount_amount is read before discount, so 10 wins over 5. The missing subtotal becomes
        // the total of 90; the discount is not added back to make it 100.
        QTest::newRow("discount keys") << QString("{'discount_amount': 10, 'discount': 5, 'total': 90}") << 90.0 << 0.0 << 10.0 << 90.0;
        QTest::newRow("discount text") << QString("{'discount': '2.5'}") << 0.0 << 0.0 << 2.5 << 0.0;
        // A comma is not read as a thousands separator. The text fails as a whole and gives 0, not
        // 1 and not 1180.
        QTest::newRow("grouped text") << QString("{'total': '1,180.00'}") << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void amounts()
    {
        QFETCH(QString, json);
        QFETCH(double, subtotal);
        QFETCH(double, tax);
        QFETCH(double, discount);
        QFETCH(double, total);
        const RestaurantOrder o = RestaurantOrder::fromJson(j(json));
        // QCOMPARE compares doubles with a relative tolerance, so a rounding trace in a difference
        // such as 118 - 100 passes. Where 0 is expected the tolerance shrinks to nothing and the
        // value must be exactly zero.
        QCOMPARE(o.subtotal, subtotal);
        QCOMPARE(o.tax, tax);
        QCOMPARE(o.discount, discount);
        QCOMPARE(o.total, total);
    }

    void taxPercent_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QVariant>("percent");  // none when invalid
        // The rates of the entries are added up, numbers and texts alike: 2.5 + '2.5' = 5.
        QTest::newRow("two halves") << QString("{'taxes': [{'tax_name': 'CGST', 'percent': 2.5}, {'tax_name': 'SGST', 'percent': '2.5'}]}")
                                    << QVariant(5.0);
        // Within one entry tax_percent is read and percent left alone, so the result is 18 and not
        // 23.
        QTest::newRow("tax_percent first") << QString("{'taxes': [{'tax_percent': 18, 'percent': 5}]}") << QVariant(18.0);
        // The bare 5 is skipped and not taken for a rate, otherwise the sum would be 17.
        QTest::newRow("entries that are not objects") << QString("{'taxes': [5, {'percent': 12}]}") << QVariant(12.0);
        // No rate is different from a rate of 0: the optional stays empty, so a caller can tell
        // that the server did not say.
        QTest::newRow("no rate in any entry") << QString("{'taxes': [{'tax_name': 'GST'}]}") << QVariant();
        QTest::newRow("empty list") << QString("{'taxes': []}") << QVariant();
        QTest::newRow("not a list") << QString("{'taxes': 'CGST 2.5%'}") << QVariant();
        QTest::newRow("absent") << QString("{}") << QVariant();
    }
    void taxPercent()
    {
        QFETCH(QString, json);
        QFETCH(QVariant, percent);
        const RestaurantOrder o = RestaurantOrder::fromJson(j(json));
        // Comparing has_value first guards the dereference below, since a failed comparison
        // returns from the test before an empty optional is read.
        QCOMPARE(o.taxPercent.has_value(), percent.isValid());
        if (percent.isValid())
            QCOMPARE(*o.taxPercent, percent.toDouble());
    }

    void orderType_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<OrderType>("expected");
        QTest::newRow("Pickup") << QString("{'order_type': 'Pickup'}") << OrderType::takeaway;
        // The word is searched for anywhere in the text and case is ignored, which is what lets
        // 'Delivery (Swiggy)' below count as delivery with a platform's name beside it.
        QTest::newRow("pickup inside a word") << QString("{'order_type': 'superpickupx'}") << OrderType::takeaway;
        QTest::newRow("TAKEAWAY") << QString("{'order_type': 'TAKEAWAY'}") << OrderType::takeaway;
        QTest::newRow("delivery with platform") << QString("{'order_type': 'Delivery (Swiggy)'}") << OrderType::delivery;
        QTest::newRow("dine_in") << QString("{'order_type': 'dine_in'}") << OrderType::dineIn;
        QTest::newRow("empty") << QString("{'order_type': ''}") << OrderType::dineIn;
        // A text with none of the known words is read as dine-in, as an empty or missing one is,
        // so a new kind of order on the server does not make the read fail.
        QTest::newRow("other word") << QString("{'order_type': 'catering'}") << OrderType::dineIn;
        QTest::newRow("absent") << QString("{}") << OrderType::dineIn;
    }
    void orderType()
    {
        QFETCH(QString, json);
        QFETCH(OrderType, expected);
        QCOMPARE(RestaurantOrder::fromJson(j(json)).orderType, expected);
    }

    void counts_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("pax");
        QTest::addColumn<int>("itemsCount");
        QTest::newRow("defaults") << QString("{}") << 1 << 1;
        // An order has at least one guest and one item: a 0, sent as text or as number, is raised
        // to 1.
        QTest::newRow("pax text 0, count 0") << QString("{'number_of_pax': '0', 'items_count': 0}") << 1 << 1;
        // Fractions are cut and not rounded, so 2.9 and 2.7 both give 2.
        QTest::newRow("pax 2.9, count 2.7") << QString("{'number_of_pax': 2.9, 'items_count': 2.7}") << 2 << 2;
        QTest::newRow("second keys") << QString("{'numberOfPax': '4', 'itemsCount': '5'}") << 4 << 5;
        QTest::newRow("negative, word") << QString("{'number_of_pax': -2, 'items_count': 'many'}") << 1 << 1;
        // The lines that were read are counted, and the sent number gives way: three lines against
        // items_count 7 give 3.
        QTest::newRow("lines beat count") << QString("{'items_count': 7, 'items': [{'name': 'A'}, {'name': 'B'}, {'name': 'C'}]}") << 1 << 3;
        // Numbers in the list are not lines, so none is left to count and the sent 4 stands.
        QTest::newRow("no object lines") << QString("{'items_count': 4, 'items': [1, 2]}") << 1 << 4;
    }
    void counts()
    {
        QFETCH(QString, json);
        QFETCH(int, pax);
        QFETCH(int, itemsCount);
        const RestaurantOrder o = RestaurantOrder::fromJson(j(json));
        QCOMPARE(o.numberOfPax, pax);
        // itemsCount is an optional, so the expected number is wrapped to give QCOMPARE the same
        // type on both sides. An unset count would fail here and not pass for 0.
        QCOMPARE(o.itemsCount, std::optional<int>(itemsCount));
    }

    void lines()
    {
        const RestaurantOrder o = RestaurantOrder::fromJson(j(
            "{'items': ["
            " {'name': 'Tea', 'qty': '0', 'amount': '15'},"
            " 5,"
            " {'item_name': 'Dal', 'quantity': 2.9, 'price': 120, 'menu_item_id': 33, 'id': 8, 'variation_name': 'Full',"
            "  'image_url': 'd.png'},"
            " {'menu_item': {'name': 'Naan', 'item_name': 'N', 'image': 'n.png'}, 'id': 9,"
            "  'menu_item_variation': {'variation_name': 'Butter'}, 'price': 40},"
            " {'menu_item': {'item_name': 'Kulcha', 'item_photo_url': 'k.png'}},"
            " {'menu_item': {'id': 1}, 'variation_name': ''}"
            "]}"));
        // Six entries are sent and the bare 5 is dropped, so the lines after it move up: Dal,
        // third in the text, is items[1] below.
        QCOMPARE(o.items.size(), 5);

        const RestaurantCartItem &tea = o.items[0];
        QCOMPARE(tea.menuItem.name, QStringLiteral("Tea"));
        // A quantity of '0' is raised to 1. It was read from qty, which stands in for the missing
        // quantity.
        QCOMPARE(tea.quantity, 1);
        // The line names no dish id, so "0" is filled in. The category "1" and the food type veg
        // below are fillers too and say nothing about the dish.
        QCOMPARE(tea.menuItem.id, QStringLiteral("0"));
        QCOMPARE(tea.menuItem.imageUrl, QString());
        QCOMPARE(tea.menuItem.categoryId, QStringLiteral("1"));
        QCOMPARE(tea.menuItem.description, QString());
        QCOMPARE(tea.menuItem.foodType, FoodType::veg);
        QVERIFY(!tea.selectedVariation && !tea.note && tea.selectedModifiers.isEmpty());
        // There is no price on this line, so amount is taken as the unit price.
        QCOMPARE(tea.unitPriceFor(OrderType::delivery), 15.0);

        const RestaurantCartItem &dal = o.items[1];
        QCOMPARE(dal.quantity, 2);
        // menu_item_id names the dish and is preferred to id, which is 8 here. Naan below has no
        // menu_item_id and takes its id, 9.
        QCOMPARE(dal.menuItem.id, QStringLiteral("33"));
        QCOMPARE(dal.menuItem.imageUrl, QStringLiteral("d.png"));
        QVERIFY(dal.selectedVariation);
        // The answer gives the variation's name but no id, so the id is "0". The line's price of
        // 120 goes into the variation, and the total is 2 × 120 = 240, with the quantity cut from
        // 2.9 to 2.
        QCOMPARE(dal.selectedVariation->variantId, QStringLiteral("0"));
        QCOMPARE(dal.selectedVariation->variationName, QStringLiteral("Full"));
        QCOMPARE(dal.selectedVariation->price, 120.0);
        QCOMPARE(dal.totalPriceFor(OrderType::takeaway), 240.0);

        const RestaurantCartItem &naan = o.items[2];
        // Inside menu_item, name wins over item_name, so the dish is Naan and not N. Kulcha below
        // has item_name alone, which then serves.
        QCOMPARE(naan.menuItem.name, QStringLiteral("Naan"));
        QCOMPARE(naan.menuItem.id, QStringLiteral("9"));
        QCOMPARE(naan.menuItem.imageUrl, QStringLiteral("n.png"));
        QCOMPARE(naan.selectedVariation->variationName, QStringLiteral("Butter"));

        QCOMPARE(o.items[3].menuItem.name, QStringLiteral("Kulcha"));
        QCOMPARE(o.items[3].menuItem.imageUrl, QStringLiteral("k.png"));
        // The nested dish has an id but no name under either key, so the line gets the filler Item
        // and is not dropped. Its empty variation name counts as no variation.
        QCOMPARE(o.items[4].menuItem.name, QStringLiteral("Item"));
        QVERIFY(!o.items[4].selectedVariation);
    }

    void nestedValuesThatFail_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("fails");
        // A nested value of the wrong kind fails at the moment the reader looks into it and not
        // before. This line has no name of its own, so the search goes into menu_item and meets a
        // text.
        QTest::newRow("menu_item text for the name") << QString("{'items': [{'menu_item': 'Naan'}]}") << true;
        // The name is found on the line, but the search for a photo still goes into menu_item and
        // fails there. The next row gives both on the line, so its faulty menu_item goes
        // unnoticed; the order of these lookups therefore decides what is refused.
        QTest::newRow("menu_item text for the photo") << QString("{'items': [{'name': 'Naan', 'menu_item': 5}]}") << true;
        QTest::newRow("menu_item text never reached") << QString("{'items': [{'name': 'Naan', 'image_url': 'n.png', 'menu_item': 'x'}]}") << false;
        QTest::newRow("menu_item null") << QString("{'items': [{'menu_item': null}]}") << false;
        QTest::newRow("order text") << QString("{'order': 'ORD-1'}") << true;
        // The ticket numbers are found at the top level, so order is not opened. In the row above,
        // the same text is reached and fails.
        QTest::newRow("order text never reached") << QString("{'order': 'ORD-1', 'all_kot_numbers': '1'}") << false;
        // An items value that is not a list is no error: the order is read without lines. The
        // dashboard's own sections are stricter, as dashboardShapeErrors shows.
        QTest::newRow("items not a list") << QString("{'items': {'name': 'Naan'}}") << false;
    }
    void nestedValuesThatFail()
    {
        QFETCH(QString, json);
        QFETCH(bool, fails);
        bool threw = false;
        // A flag is used because some rows must throw and others must not. Exceptions of other
        // types are not caught here, so they do not count as the expected refusal.
        try {
            RestaurantOrder::fromJson(j(json));
        } catch (const ParseError &) {
            threw = true;
        }
        QCOMPARE(threw, fails);
    }

    void people_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QVariant>("tableCode");
        QTest::addColumn<QString>("customerName");
        QTest::addColumn<QVariant>("customerPhone");
        QTest::addColumn<QVariant>("waiterName");
        const QVariant none;
        // Where both forms are sent the nested object wins: T1 over the flat T9, and Sam over Lee.
        QTest::newRow("objects") << QString("{'table': {'table_code': 'T1'}, 'table_code': 'T9', 'customer': {'name': 'Asha', 'phone': '98'},"
                                            " 'waiter': {'name': 'Sam'}, 'waiter_name': 'Lee'}")
                                 << QVariant("T1") << QString("Asha") << QVariant("98") << QVariant("Sam");
        // Once table is an object the flat table_code is not read, even though the object has no
        // code, so the result is empty and not T9. The customer's name behaves differently: the
        // last row falls back to the flat key.
        QTest::newRow("table object without code") << QString("{'table': {'id': 3}, 'table_code': 'T9'}")
                                                   << none << QString("Walk-in Guest") << none << none;
        // A table that is a text is passed over, so T5 is not used. The number 7 from table_number
        // is turned into the text "7".
        QTest::newRow("flat keys") << QString("{'table': 'T5', 'table_number': 7, 'customer_name': 'Ravi', 'waiter_name': 'Lee'}")
                                   << QVariant("7") << QString("Ravi") << none << QVariant("Lee");
        // An empty name inside the object is kept as sent. An empty flat name, in the next row, is
        // replaced by Walk-in Guest, so the two sources must not be folded into one rule.
        QTest::newRow("empty name in object kept") << QString("{'customer': {'name': ''}, 'customer_name': 'Ravi'}")
                                                   << none << QString("") << none << none;
        QTest::newRow("empty flat name") << QString("{'customer_name': ''}") << none << QString("Walk-in Guest") << none << none;
        QTest::newRow("object without name") << QString("{'customer': {'phone': 5}, 'customer_name': 'Ravi'}")
                                             << none << QString("Ravi") << QVariant("5") << none;
    }
    void people()
    {
        QFETCH(QString, json);
        QFETCH(QVariant, tableCode);
        QFETCH(QString, customerName);
        QFETCH(QVariant, customerPhone);
        QFETCH(QVariant, waiterName);
        const RestaurantOrder o = RestaurantOrder::fromJson(j(json));
        // An invalid QVariant becomes an empty optional, while a valid one that holds an empty
        // text stays a present value. This keeps "not sent" and "sent empty" apart in the
        // comparisons.
        const auto opt = [](const QVariant &v) { return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt; };
        QCOMPARE(o.tableCode, opt(tableCode));
        QCOMPARE(o.customerName, customerName);
        QCOMPARE(o.customerPhone, opt(customerPhone));
        QCOMPARE(o.waiterName, opt(waiterName));
    }

    void createdAt_data() { addDateRows("date_time"); }
    void createdAt()
    {
        QFETCH(QString, json);
        QFETCH(QDateTime, expected);
        compareDate(RestaurantOrder::fromJson(j(json)).createdAt, expected);
    }

    void createdAtKeys()
    {
        const QDateTime utc(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);
        compareDate(RestaurantOrder::fromJson(j("{'created_at': '2024-01-02T03:04:05.000000Z'}")).createdAt, utc);
        // An empty date_time is the first present key, so created_at is not read.
        compareDate(RestaurantOrder::fromJson(j("{'date_time': '', 'created_at': '2024-01-02T03:04:05Z'}")).createdAt, QDateTime());
        // Null counts as absent, so created_at is read. That is the difference from the empty text
        // just above, which ends the search and leads to now.
        compareDate(RestaurantOrder::fromJson(j("{'date_time': null, 'created_at': '2024-01-02T03:04:05Z'}")).createdAt, utc);
    }

    void serverTexts()
    {
        const RestaurantOrder o = RestaurantOrder::fromJson(j(
            "{'id': 57, 'status': 'Food_Ready', 'order_status': 'In_Kitchen', 'formatted_time': '10:15 AM',"
            " 'order': {'all_kot_numbers': 'KOT #1 / KOT #2'}, 'kot': {'all_kot_numbers': 'x'}}"));
        QCOMPARE(o.id, QStringLiteral("57"));
        // The server's own words are kept with their capitals beside the mapped status, so a
        // screen can show what was sent.
        QCOMPARE(o.statusText, QStringLiteral("Food_Ready"));
        QCOMPARE(o.orderStatusText, QStringLiteral("In_Kitchen"));
        QCOMPARE(o.formattedTime, QStringLiteral("10:15 AM"));
        // Both nested objects hold ticket numbers, and the one in order wins over the one in kot.
        QCOMPARE(o.allKotNumbers, QStringLiteral("KOT #1 / KOT #2"));

        // The key at the top level comes before both nested ones, and a number is turned into
        // text.
        QCOMPARE(RestaurantOrder::fromJson(j("{'all_kot_numbers': 3, 'order': {'all_kot_numbers': 'x'}}")).allKotNumbers,
                 QStringLiteral("3"));
        QCOMPARE(RestaurantOrder::fromJson(j("{'kot': {'all_kot_numbers': '4 / 5'}}")).allKotNumbers, QStringLiteral("4 / 5"));
        const RestaurantOrder bare = RestaurantOrder::fromJson(j("{}"));
        // A missing id stays an empty text here. An order converted from a dashboard row gets "0"
        // instead, because the row holds its id as a number.
        QCOMPARE(bare.id, QString());
        QVERIFY(!bare.statusText && !bare.orderStatusText && !bare.formattedTime && !bare.allKotNumbers && !bare.tableCode);
        QCOMPARE(bare.customerName, QStringLiteral("Walk-in Guest"));
    }

    void gadgetPropertiesForScreens()
    {
        // Screens read the records through their meta-object and branch on enum positions.
        const RestaurantOrder order = RestaurantOrder::fromJson(j(
            "{'status': 'completed', 'order_type': 'Pickup', 'items': [{'name': 'Tea'}, {'name': 'Dal'}]}"));
        const QMetaObject &mo = RestaurantOrder::staticMetaObject;
        // The lookup goes by name at run time. An unknown name gives index -1 and an invalid
        // property, so renaming a property in the record fails here and not at compile time.
        const QMetaProperty status = mo.property(mo.indexOfProperty("status"));
        QVERIFY(status.isEnumType());
        // 3 is the position of completed in its enum, and the 1 below that of takeaway. Screens
        // branch on these numbers, so a value put in front of them would change what the screens
        // show without a compile error.
        QCOMPARE(status.readOnGadget(&order).toInt(), 3);
        QCOMPARE(mo.property(mo.indexOfProperty("orderType")).readOnGadget(&order).toInt(), 1);
        const QVariant items = mo.property(mo.indexOfProperty("items")).readOnGadget(&order);
        QCOMPARE(items.value<QList<RestaurantCartItem>>().size(), 2);
        QCOMPARE(mo.property(mo.indexOfProperty("paymentMethod")).readOnGadget(&order).toString(), QStringLiteral("PAID"));
    }

    // ---- dashboard ----

    void dashboardDefaults()
    {
        // The flag alone makes a readable dashboard. Missing sections get defaults, including
        // ready-made texts for amounts, so a screen has something to print.
        const RestaurantDashboardResponse d = RestaurantDashboardResponse::fromJson(j("{'status': true}"));
        QCOMPARE(d.headerBadges.todayOrdersCount, 0);
        QCOMPARE(d.headerBadges.activeWaiterRequestsCount, 0);
        QCOMPARE(d.statistics.todayOrders.count, 0);
        QCOMPARE(d.statistics.todayEarnings.amount, 0.0);
        QCOMPARE(d.statistics.todayEarnings.formattedAmount, QStringLiteral("₹0.00"));
        QCOMPARE(d.statistics.averageDailyEarnings.monthName, QStringLiteral("Current Month"));
        QCOMPARE(d.statistics.averageDailyEarnings.formattedAmount, QStringLiteral("₹0.00"));
        QCOMPARE(d.salesChart.monthlyEarningsFormatted, QStringLiteral("₹0.00"));
        QVERIFY(d.salesChart.dailySalesData.isEmpty());
        QVERIFY(d.breakdowns.paymentMethods.isEmpty() && d.breakdowns.topMenuItems.isEmpty() && d.breakdowns.topTables.isEmpty());
        QVERIFY(d.todayOrdersList.isEmpty());
        // Null sections count as absent.
        QCOMPARE(RestaurantDashboardResponse::fromJson(j("{'statistics': null, 'today_orders_list': null}")), d);
    }

    void dashboardNumbers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<double>("asDouble");
        QTest::newRow("integer") << QString("7") << 7 << 7.0;
        QTest::newRow("real") << QString("7.9") << 7 << 7.9;
        // The count is cut toward zero, so -7.9 gives -7 and not -8.
        QTest::newRow("negative real") << QString("-7.9") << -7 << -7.9;
        QTest::newRow("whole text") << QString("' 8 '") << 8 << 8.0;
        // The whole-number read refuses '7.5' entirely and gives 0, although the bare number 7.9
        // is cut to 7. The amount read takes the same text as 7.5.
        QTest::newRow("fraction text") << QString("'7.5'") << 0 << 7.5;
        // The whole-number read understands the 0x prefix and gives 16; the read for amounts does
        // not, and gives 0.
        QTest::newRow("hex text") << QString("'0x10'") << 16 << 0.0;
        QTest::newRow("word") << QString("'abc'") << 0 << 0.0;
        // A flag is not turned into 1. Like a list or null it counts as no number, and the read
        // goes on with 0.
        QTest::newRow("flag") << QString("true") << 0 << 0.0;
        QTest::newRow("list") << QString("[1]") << 0 << 0.0;
        QTest::newRow("null") << QString("null") << 0 << 0.0;
    }
    void dashboardNumbers()
    {
        QFETCH(QString, value);
        QFETCH(int, asInt);
        QFETCH(double, asDouble);
        // One arg call fills both places marked %1, so the same value goes through the count
        // reader and the amount reader in a single answer.
        const RestaurantDashboardResponse d = RestaurantDashboardResponse::fromJson(j(
            QString("{'header_badges': {'today_orders_count': %1}, 'statistics': {'today_earnings': {'amount': %1}}}").arg(value)));
        QCOMPARE(d.headerBadges.todayOrdersCount, asInt);
        QCOMPARE(d.statistics.todayEarnings.amount, asDouble);
    }

    void dashboardSections()
    {
        const RestaurantDashboardResponse d = RestaurantDashboardResponse::fromJson(j(
            "{'quick_overview': 5,"
            " 'header_badges': {'today_orders_count': 12, 'today_reservations_count': '3', 'active_waiter_requests_count': 1},"
            " 'statistics': {'today_orders': {'count': 12, 'percent_change': -4.5},"
            "   'today_earnings': {'amount': '1520.5', 'percent_change': 10, 'formatted_amount': 1520.5},"
            "   'today_customers': {'count': 9},"
            "   'average_daily_earnings': {'month_name': 'March', 'amount': 800, 'formatted_amount': 'Rs 800'}},"
            " 'sales_chart': {'monthly_earnings': 24000, 'monthly_earnings_formatted': 'Rs 24,000', 'monthly_percent_change': '2.5',"
            "   'daily_sales_data': [{'date': '2024-03-01', 'day': 1, 'formatted_date': '01 Mar', 'total_sales': 1200}, {}]},"
            " 'breakdowns': {'payment_methods': [{'payment_method': 'cash', 'numeric_total_amount': 300, 'total_amount': '999',"
            "     'formatted_total_amount': 'Rs 300'}, {'total_amount': '250.50'}],"
            "   'top_menu_items': [{'item_name': 'Dal', 'total_earnings': 900, 'image': 'd.png'},"
            "     {'item_name': 'Tea', 'image_url': 't.png', 'image': 'x.png', 'item_photo_url': 'p.png'}, {}],"
            "   'top_tables': [{'table_code': 'T1', 'total_price': '450'}, {}]}}"));
        QCOMPARE(d.headerBadges.todayReservationsCount, 3);
        QCOMPARE(d.headerBadges.activeWaiterRequestsCount, 1);
        QCOMPARE(d.statistics.todayOrders.percentChange, -4.5);
        QCOMPARE(d.statistics.todayEarnings.amount, 1520.5);
        // The server may send the formatted amount as a number; it is turned into text and not
        // reformatted, so no currency sign is added.
        QCOMPARE(d.statistics.todayEarnings.formattedAmount, QStringLiteral("1520.5"));
        QCOMPARE(d.statistics.todayCustomers.count, 9);
        QCOMPARE(d.statistics.averageDailyEarnings.monthName, QStringLiteral("March"));
        QCOMPARE(d.statistics.averageDailyEarnings.formattedAmount, QStringLiteral("Rs 800"));
        QCOMPARE(d.salesChart.monthlyPercentChange, 2.5);
        QCOMPARE(d.salesChart.dailySalesData.size(), 2);
        QCOMPARE(d.salesChart.dailySalesData[0].day, QStringLiteral("1"));
        QCOMPARE(d.salesChart.dailySalesData[0].formattedDate, QStringLiteral("01 Mar"));
        QCOMPARE(d.salesChart.dailySalesData[0].totalSales, 1200.0);
        // An empty entry is kept as a default item and not dropped, so a day without data keeps
        // its place in the chart.
        QCOMPARE(d.salesChart.dailySalesData[1], DailySalesItem{});

        const auto &pay = d.breakdowns.paymentMethods;
        QCOMPARE(pay.size(), 2);
        // numeric_total_amount is read first, so 300 wins over the '999' in total_amount. The
        // second entry has the text alone, and gives 250.5.
        QCOMPARE(pay[0].amount, 300.0);
        QCOMPARE(pay[0].formattedTotalAmount, QStringLiteral("Rs 300"));
        QCOMPARE(pay[1].paymentMethod, QStringLiteral("Unknown"));
        QCOMPARE(pay[1].amount, 250.5);
        QCOMPARE(pay[1].formattedTotalAmount, QString());

        const auto &top = d.breakdowns.topMenuItems;
        QCOMPARE(top.size(), 3);
        // image fills in when image_url is missing, and gives way to it in the next item.
        // item_photo_url goes into a field of its own, so a caller can tell the two pictures
        // apart.
        QCOMPARE(top[0].imageUrl, QStringLiteral("d.png"));
        QVERIFY(!top[0].itemPhotoUrl);
        QCOMPARE(top[1].imageUrl, QStringLiteral("t.png"));
        QCOMPARE(top[1].itemPhotoUrl, QStringLiteral("p.png"));
        QCOMPARE(top[2].itemName, QString());
        QVERIFY(!top[2].imageUrl);

        QCOMPARE(d.breakdowns.topTables[0].totalPrice, 450.0);
        QCOMPARE(d.breakdowns.topTables[1].tableCode, QStringLiteral("N/A"));
    }

    void dashboardShapeErrors_data()
    {
        QTest::addColumn<QString>("json");
        // A missing or null section gets defaults, but a section of the wrong kind fails the whole
        // read. A broken answer then does not pass for a day without sales.
        QTest::newRow("section a list") << QString("{'statistics': []}");
        QTest::newRow("section a text") << QString("{'header_badges': 'none'}");
        QTest::newRow("nested section") << QString("{'statistics': {'today_orders': 5}}");
        QTest::newRow("list an object") << QString("{'today_orders_list': {}}");
        QTest::newRow("nested list a text") << QString("{'sales_chart': {'daily_sales_data': 'x'}}");
        // One bad entry after a good one is enough to fail. This is stricter than an order's own
        // lines, where entries that are not objects are skipped.
        QTest::newRow("entry a number") << QString("{'breakdowns': {'top_tables': [{'table_code': 'T1'}, 1]}}");
        QTest::newRow("order entry a text") << QString("{'today_orders_list': ['ORD-1']}");
    }
    void dashboardShapeErrors()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(ParseError, RestaurantDashboardResponse::fromJson(j(json)));
    }

    // The answer's text read in one pass gives what the JSON tree gives, failures included.
    void dashboardTextReadsAsTree_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("orders and sections")
            << QString("{'status': true, 'statistics': {'today_orders': {'count': 2}},"
                       " 'today_orders_list': [{'id': 7, 'total': 90, 'items': [{'item_name': 'Dal', 'quantity': 2, 'price': 45}]},"
                       " {'id': '8', 'status': 'paid', 'order_type': 'Takeaway'}],"
                       " 'breakdowns': {'top_tables': [{'table_code': 'T1', 'total_price': 90}]}}");
        QTest::newRow("no orders") << QString("{'status': true, 'today_orders_list': []}");
        QTest::newRow("orders null") << QString("{'status': true, 'today_orders_list': null}");
        // The later list replaces the earlier one and is not added to it, so the result holds
        // orders 2 and 3. A read that collects orders as it goes has to drop order 1 when the key
        // comes again.
        QTest::newRow("repeated key, last wins")
            << QString("{'today_orders_list': [{'id': 1}], 'today_orders_list': [{'id': 2}, {'id': 3}]}");
        // The value that stands is 4, so the order read from the first list must not survive into
        // the result.
        QTest::newRow("repeated key, last not a list") << QString("{'today_orders_list': [{'id': 1}], 'today_orders_list': 4}");
        QTest::newRow("order entry a text") << QString("{'today_orders_list': [{'id': 1}, 'ORD-1']}");
        QTest::newRow("order entry a list") << QString("{'today_orders_list': [[{'id': 1}]]}");
        QTest::newRow("list an object") << QString("{'today_orders_list': {'a': {'id': 1}}}");
        // The same shapes under other keys, at the top and inside a section, must not be taken for
        // today's orders.
        QTest::newRow("nested lists of other keys") << QString("{'x': [{'id': 1}], 'sales_chart': {'daily_sales_data': [{'day': 'Mon'}]}}");
        QTest::newRow("brackets, commas and quotes in texts")
            << QString("{'status': true, 'today_orders_list': [{'id': 1, 'customer_name': 'A, [B] {C}'},"
                       " {'id': 2, 'note': 'say \\u0022hi\\u0022, ]}', 'items': [{'item_name': '[x], {y}', 'quantity': 1}]},"
                       " {'id': 3, 'customer': {'name': 'today_orders_list'}}], 'message': 'today_orders_list, ['}");
        QTest::newRow("the key spelled with an escape") << QString("{'today\\u005forders_list': [{'id': 1}, {'id': 2}]}");
        // The number stands among objects, so a read in pieces can meet it in a piece of its own
        // and must still fail as one pass does.
        QTest::newRow("entry not an object amid objects") << QString("{'today_orders_list': [{'id': 1}, {'id': 2}, 7, {'id': 3}]}");
    }
    void dashboardTextReadsAsTree()
    {
        QFETCH(QString, json);
        const Json tree = j(json);
        const std::string text = tree.dump();
        // Stays empty when the tree's read throws, and the text's read must then throw as well.
        // The rows need no column that says which of them fail.
        std::optional<RestaurantDashboardResponse> expected;
        try {
            expected = RestaurantDashboardResponse::fromJson(tree);
        } catch (const ParseError &) {
        }
        // The tree holds one value per key: the text keeps the repeated keys.
        const std::string raw = quenmora::wire::toUtf8(QString(json).replace(QLatin1Char('\''), QLatin1Char('"')));
        // In one pass, and with the list of orders read in pieces of one entry or more.
        for (const std::size_t pieceBytes : {std::size_t(0), std::size_t(1), std::size_t(40)}) {
            // Both forms are tried because dump() has already decoded the escapes and dropped the
            // repeated keys; those cases reach the read through the raw text alone.
            for (const std::string &form : {text, raw}) {
                // parse runs again in each turn because response() is called on a moved value and
                // uses the read up. A wrong shape is reported by response() and not by parse, so
                // json is still an object in the failing rows.
                RestaurantDashboardText read = RestaurantDashboardText::parse(form, pieceBytes);
                QVERIFY(read.json.is_object());
                if (expected) {
                    QCOMPARE(std::move(read).response(), *expected);
                } else {
                    QVERIFY_THROWS_EXCEPTION(ParseError, std::move(read).response());
                }
            }
        }
    }

    // A day of orders read in pieces on several threads gives the orders of one pass, in order.
    void dashboardTextReadInPieces()
    {
        std::string text = "{\"status\": true, \"today_orders_list\": [";
        // The names hold a comma and a bracketed number, so a cut at a comma or bracket inside a
        // text would break an order. The rising ids and names show up an order that is lost,
        // doubled or out of place.
        for (int i = 0; i < 500; ++i)
            text += (i ? ", " : "") + std::string("{\"id\": ") + std::to_string(i) + ", \"customer_name\": \"Guest, [" + std::to_string(i) + "]\"}";
        text += "], \"statistics\": {\"today_orders\": {\"count\": 500}}}";
        const RestaurantDashboardResponse once = RestaurantDashboardText::parse(text, 0).response();
        QCOMPARE(once.todayOrdersList.size(), 500);
        QCOMPARE(once.todayOrdersList.at(499).customerName, QStringLiteral("Guest, [499]"));
        // An order takes about 45 bytes, so a piece of 1000 bytes holds some twenty of them, while
        // 1 asks for the smallest pieces. Comparing whole responses also covers the statistics,
        // which stand after the list.
        QCOMPARE(RestaurantDashboardText::parse(text, 1000).response(), once);
        QCOMPARE(RestaurantDashboardText::parse(text, 1).response(), once);
    }

    // What one pass refuses, the pieces refuse alike.
    void dashboardTextInPiecesThatIsNotJson_data()
    {
        QTest::addColumn<QString>("json");
        // The orders on both sides of the two commas are valid by themselves. Pieces that are read
        // apart must still check what stands between them.
        QTest::newRow("two commas") << QString("{'today_orders_list': [{'id': 1},, {'id': 2}]}");
        QTest::newRow("trailing comma") << QString("{'today_orders_list': [{'id': 1}, {'id': 2},]}");
        QTest::newRow("no comma") << QString("{'today_orders_list': [{'id': 1} {'id': 2}, {'id': 3}]}");
        QTest::newRow("unclosed entry") << QString("{'today_orders_list': [{'id': 1}, {'id': 2, {'id': 3}]}");
        // The list is complete and correct and the error comes after it, so orders that were
        // already read must be thrown away again.
        QTest::newRow("after the list") << QString("{'today_orders_list': [{'id': 1}, {'id': 2}], 'x': }");
        QTest::newRow("unclosed list") << QString("{'today_orders_list': [{'id': 1}, {'id': 2}");
    }
    void dashboardTextInPiecesThatIsNotJson()
    {
        QFETCH(QString, json);
        const std::string text = quenmora::wire::toUtf8(json.replace(QLatin1Char('\''), QLatin1Char('"')));
        for (const std::size_t pieceBytes : {std::size_t(0), std::size_t(1)}) {
            const RestaurantDashboardText read = RestaurantDashboardText::parse(text, pieceBytes);
            // Bad syntax is reported by a discarded value and not by an exception, so a caller has
            // to look at json first. The orders must be empty too, or half an answer could be
            // shown.
            QVERIFY(read.json.is_discarded());
            QVERIFY(read.todayOrders.isEmpty());
        }
        // This text is well-formed but nested too deeply, and that is thrown, unlike bad syntax.
        // The nesting sits in the second order, so the depth limit has to hold inside a piece as
        // well.
        const std::string deep = "{\"today_orders_list\": [{\"id\": 1}, {\"a\": " + std::string(600, '[') + std::string(600, ']') + "}]}";
        QVERIFY_THROWS_EXCEPTION(ParseError, RestaurantDashboardText::parse(deep, 1));
    }

    void dashboardTextThatIsNotAnObject()
    {
        QVERIFY(RestaurantDashboardText::parse("{'status': true,").json.is_discarded());
        QVERIFY(RestaurantDashboardText::parse("[{'id': 1}]").json.is_discarded());  // quotes are not JSON's
        // A list is valid JSON, so it comes back as an array and not as a discarded value. Callers
        // that need an answer must check for an object.
        QVERIFY(RestaurantDashboardText::parse("[{\"id\": 1}]").json.is_array());
        // The text ends after one whole order, but the list is not closed, so that order is not
        // handed out.
        QVERIFY(RestaurantDashboardText::parse("{\"today_orders_list\": [{\"id\": 1}").todayOrders.isEmpty());
        QVERIFY_THROWS_EXCEPTION(ParseError, RestaurantDashboardText::parse(std::string(600, '[') + std::string(600, ']')));
    }

    // What the read keeps of the answer is the parser's own tree: large objects (which find their
    // keys through an index) with repeated keys, lists in lists, every kind of value.
    void dashboardTextKeepsTheTree_data()
    {
        QTest::addColumn<QString>("json");
        // 18446744073709551615 is the largest unsigned 64-bit number: it does not fit a signed one
        // and would lose digits as a double, so the kind of number has to be kept too.
        QTest::newRow("values") << QString::fromStdString(
            "{\"a\": [1, -2, 3.5, \"x\", true, null, {}, [], {\"b\": [[1], {\"c\": 18446744073709551615}]}]}");
        QTest::newRow("repeated key in a small object") << QString("{\"a\": 1, \"b\": 2, \"a\": [3]}");
        // The repeated k3, k150 and k0 change to a list, an object and null, so a stale index
        // entry or a value kept from the first time shows in the comparison. z is new and checks
        // that adding still works after a repeat.
        QTest::newRow("repeated keys in a large object") << QString::fromStdString(
            "{\"status\": true, \"sales_chart\": " + objectOf(200, ",\"k3\":[7],\"k150\":{\"x\":1},\"z\":0,\"k0\":null") + "}");
        QTest::newRow("large objects in a list") << QString::fromStdString(
            "{\"x\": " + listOf(3, objectOf(40, ",\"k39\":\"last\"")) + "}");
        // substr(1) cuts the opening brace off the object's text, so its keys continue the object
        // begun here. The orders' key then stands first and last, with forty keys between, and [8]
        // has to win.
        QTest::newRow("repeated key of the orders, other keys large")
            << QString::fromStdString("{\"today_orders_list\": [7], " + objectOf(40, ",\"today_orders_list\":[8]").substr(1));
    }
    void dashboardTextKeepsTheTree()
    {
        QFETCH(QString, json);
        const std::string text = json.toStdString();
        // The JSON library's own parse is the yardstick, so the read must agree with it on which
        // repeated key wins as well as on values.
        const Json tree = Json::parse(text);
        const Json read = RestaurantDashboardText::parse(text).json;
        QVERIFY2(read == tree, read.dump().c_str());
    }

    // A list or object of more entries than any answer holds is refused as the read meets it,
    // today's orders too (in one pass or in pieces); as many as may be are read.
    void dashboardTextRefusesTooManyEntries_data()
    {
        // The limit is taken from the reader itself, so the rows stay right at the border when it
        // changes: most + 1 entries are refused, most are read. The cast is there because the text
        // builders count in int.
        const int most = int(RestaurantDashboardText::mostEntries);
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("refused");
        QTest::newRow("list under another key") << QString::fromStdString("{\"x\": " + listOf(most + 1, "0") + "}") << true;
        QTest::newRow("list under another key, at the limit")
            << QString::fromStdString("{\"x\": " + listOf(most, "0") + "}") << false;
        QTest::newRow("list in a section") << QString::fromStdString(
            "{\"breakdowns\": {\"top_tables\": " + listOf(most + 1, "{}") + "}}") << true;
        QTest::newRow("today's orders") << QString::fromStdString(
            "{\"today_orders_list\": " + listOf(most + 1, "{\"id\":1}") + "}") << true;
        // An object's limit counts its keys, and those of objectOf are distinct, so repeats cannot
        // bring the number back under it.
        QTest::newRow("object's keys") << QString::fromStdString("{\"x\": " + objectOf(most + 1) + "}") << true;
    }
    void dashboardTextRefusesTooManyEntries()
    {
        QFETCH(QString, json);
        QFETCH(bool, refused);
        const std::string text = json.toStdString();
        for (const std::size_t pieceBytes : {std::size_t(0), std::size_t(1000)}) {
            if (refused) {
                // The refusal comes from parse itself and does not wait for response(), so an
                // oversized answer is not first built up whole.
                QVERIFY_THROWS_EXCEPTION(ParseError, RestaurantDashboardText::parse(text, pieceBytes));
            } else {
                const RestaurantDashboardText read = RestaurantDashboardText::parse(text, pieceBytes);
                QVERIFY(read.json.is_object());
                // The accepted row puts its list under x. Another row that is to be accepted must
                // do so too, or this lookup has to change.
                QCOMPARE(read.json["x"].size(), RestaurantDashboardText::mostEntries);
            }
        }
    }

    // A read asks now and then whether it is still wanted, and gives up when it is not: after the
    // few thousand values it read before asking, not at the end of the text.
    void dashboardTextStopsWhenAsked()
    {
        // Long enough for several askings, and within mostEntries, or the read would be refused
        // for its size before the stop is tested.
        const std::string text = "{\"x\": " + listOf(40'000, "0") + "}";
        stopAsked = 0;
        // Set far above the number of askings expected, so the first read runs to its end and
        // merely counts them.
        stopFrom = 1'000'000;
        QVERIFY(RestaurantDashboardText::parse(text, 0, &stopWhenTold).json.is_object());
        const int askedInAll = stopAsked;
        // Five askings over 40,000 values mean one per 8,000 on average at the least. With fewer,
        // the second half of the test would say little about stopping early.
        QVERIFY2(askedInAll >= 5, qPrintable(QString::number(askedInAll)));
        stopAsked = 0;
        // The second asking is answered with stop, and the read must throw without asking a third
        // time, so the count ends at exactly 2. The reset before it matters: a count left from the
        // first read would stop this one at its first asking.
        stopFrom = 2;
        QVERIFY_THROWS_EXCEPTION(ParseError, RestaurantDashboardText::parse(text, 0, &stopWhenTold));
        QCOMPARE(stopAsked, 2);
    }

    void dashboardOrderRow_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("number");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("tax");
        QTest::addColumn<bool>("isPaid");
        QTest::newRow("tax from difference") << QString("{'id': 5, 'total': 118, 'sub_total': 100}") << QString("#5") << 100.0 << 18.0 << false;
        // order_number 42 is preferred to the id, and a subtotal of 0 is filled with the total,
        // which leaves no tax: 100 - 100 = 0.
        QTest::newRow("no subtotal") << QString("{'id': 5, 'order_number': 42, 'total': 100, 'subtotal': 0}") << QString("#42") << 100.0 << 0.0 << false;
        QTest::newRow("given tax") << QString("{'formatted_order_number': 'ORD-7', 'total': 118, 'sub_total': 100, 'tax': '5'}")
                                   << QString("ORD-7") << 100.0 << 5.0 << false;
        QTest::newRow("is_paid 1") << QString("{'is_paid': 1}") << QString("") << 0.0 << 0.0 << true;
        // The row does not take the text '1' as paid, while RestaurantOrder does. The two readers
        // have rules of their own here, so a change to one must not be carried over unseen.
        QTest::newRow("is_paid text 1") << QString("{'is_paid': '1'}") << QString("") << 0.0 << 0.0 << false;
        QTest::newRow("payment_status true") << QString("{'payment_status': true}") << QString("") << 0.0 << 0.0 << true;
        QTest::newRow("payment_status text true") << QString("{'payment_status': 'true'}") << QString("") << 0.0 << 0.0 << false;
        QTest::newRow("status PAID") << QString("{'status': 'PAID'}") << QString("") << 0.0 << 0.0 << true;
        QTest::newRow("order_status paid") << QString("{'order_status': 'Paid'}") << QString("") << 0.0 << 0.0 << true;
        // The row itself is not paid, but the order made from it is: toRestaurantOrder counts
        // completed as paid, as conversionStatus shows. Code that reads the row and code that
        // reads the order can therefore see different flags.
        QTest::newRow("completed is not the paid flag") << QString("{'status': 'completed'}") << QString("") << 0.0 << 0.0 << false;
    }
    void dashboardOrderRow()
    {
        QFETCH(QString, json);
        QFETCH(QString, number);
        QFETCH(double, subtotal);
        QFETCH(double, tax);
        QFETCH(bool, isPaid);
        const DashboardOrderListItem row = DashboardOrderListItem::fromJson(j(json));
        QCOMPARE(row.formattedOrderNumber, number);
        QCOMPARE(row.subtotal, subtotal);
        QCOMPARE(row.tax, tax);
        QCOMPARE(row.isPaid, isPaid);
    }

    void dashboardOrderRowDefaults()
    {
        const DashboardOrderListItem row = DashboardOrderListItem::fromJson(j("{'number_of_pax': 0}"));
        QCOMPARE(row.id, 0);
        QCOMPARE(row.status, QStringLiteral("pending"));
        // The dashboard's filler differs from the order list's Walk-in Guest, so code that
        // compares names has to know both.
        QCOMPARE(row.customerName, QStringLiteral("Walk-in Customer"));
        QCOMPARE(row.orderType, QStringLiteral("Dine In"));
        // The row keeps a 0 that was sent, and a missing count becomes 1. The conversion below
        // raises the 0 to 1, since an order has at least one guest.
        QCOMPARE(row.numberOfPax, 0);
        QVERIFY(!row.dateTime && !row.orderStatus && !row.tableCode && !row.waiterName && !row.allKotNumbers);
        QCOMPARE(DashboardOrderListItem::fromJson(j("{}")).numberOfPax, 1);

        const RestaurantOrder order = row.toRestaurantOrder();
        QCOMPARE(order.numberOfPax, 1);
        QCOMPARE(order.id, QStringLiteral("0"));
        QCOMPARE(order.itemsCount, std::optional<int>(1));
        // The row leaves a missing time empty, and the clock is asked at the conversion, so the
        // time is that of the conversion and not of the read.
        QVERIFY(isAboutNow(order.createdAt));
    }

    void dashboardLines()
    {
        const DashboardOrderListItem row = DashboardOrderListItem::fromJson(j(
            "{'items': ["
            " {'item_name': 'Tea', 'qty': '2', 'price': '15'},"
            " {'name': 'Dal', 'quantity': 0, 'amount': 120, 'menu_item_variation': {'variation_name': 'Half'}},"
            " 7,"
            " {'menu_item': {'item_name': 'Naan', 'image': 'n.png'}, 'id': 4},"
            " {'menu_item': {'name': 'Kulcha'}},"
            " {'menu_item': 'Roti', 'quantity': 'two'}"
            "]}"));
        // Six entries are sent and the 7 is dropped, so Naan, fourth in the text, is items[2].
        QCOMPARE(row.items.size(), 5);
        QCOMPARE(row.items[0].quantity, 2);
        QCOMPARE(row.items[0].unitPriceFor(OrderType::dineIn), 15.0);
        QCOMPARE(row.items[1].menuItem.name, QStringLiteral("Dal"));
        QCOMPARE(row.items[1].quantity, 1);
        QCOMPARE(row.items[1].selectedVariation->variationName, QStringLiteral("Half"));
        // amount stands in for the missing price, and the variation carries it, as in an order's
        // own lines.
        QCOMPARE(row.items[1].selectedVariation->price, 120.0);
        QCOMPARE(row.items[2].menuItem.name, QStringLiteral("Naan"));
        QCOMPARE(row.items[2].menuItem.id, QStringLiteral("4"));
        QCOMPARE(row.items[2].menuItem.imageUrl, QStringLiteral("n.png"));
        // The dashboard reads only the nested "item_name".
        QCOMPARE(row.items[3].menuItem.name, QStringLiteral("Item"));
        // A nested dish that is not an object is skipped, not an error.
        QCOMPARE(row.items[4].menuItem.name, QStringLiteral("Item"));
        // A quantity that is a word cannot be read and becomes 1, as the 0 of Dal does above.
        QCOMPARE(row.items[4].quantity, 1);
    }

    void conversionStatus_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<OrderStatus>("status");
        QTest::addColumn<bool>("isPaid");
        // order_status is not empty, so it decides alone and status is not looked at. paid names
        // no stage of the work, so the order falls to inKitchen although status says completed;
        // the word still marks it as paid.
        QTest::newRow("paid word, completed status") << QString("{'order_status': 'paid', 'status': 'completed'}") << OrderStatus::inKitchen << true;
        // An empty order_status counts as not sent, so status gets its turn.
        QTest::newRow("food_ready, empty order_status") << QString("{'status': 'food_ready', 'order_status': ''}") << OrderStatus::ready << false;
        QTest::newRow("order_status beats status") << QString("{'status': 'served', 'order_status': 'READY'}") << OrderStatus::ready << false;
        QTest::newRow("delivered") << QString("{'status': 'delivered'}") << OrderStatus::served << false;
        QTest::newRow("Cancelled") << QString("{'order_status': 'Cancelled'}") << OrderStatus::cancelled << false;
        QTest::newRow("canceled") << QString("{'status': 'canceled'}") << OrderStatus::cancelled << false;
        QTest::newRow("completed") << QString("{'status': 'completed'}") << OrderStatus::completed << true;
        QTest::newRow("completed order_status") << QString("{'status': 'pending', 'order_status': 'Completed'}") << OrderStatus::completed << true;
        QTest::newRow("in_kitchen") << QString("{'status': 'in_kitchen'}") << OrderStatus::inKitchen << false;
        QTest::newRow("default pending") << QString("{}") << OrderStatus::inKitchen << false;
        // The paid flag does not complete the order here: it stays ready and is paid. In
        // RestaurantOrder, is_paid without a status gives completed.
        QTest::newRow("paid flag") << QString("{'is_paid': true, 'status': 'ready'}") << OrderStatus::ready << true;
    }
    void conversionStatus()
    {
        QFETCH(QString, json);
        QFETCH(OrderStatus, status);
        QFETCH(bool, isPaid);
        const RestaurantOrder order = DashboardOrderListItem::fromJson(j(json)).toRestaurantOrder();
        QCOMPARE(order.status, status);
        QCOMPARE(order.isPaid, isPaid);
        // No row of this table names a method, so the filler PAID is expected for paid orders and
        // an empty text for the others.
        QCOMPARE(order.paymentMethod, isPaid ? QStringLiteral("PAID") : QString());
    }

    // A paid row's method is read as the order list reads an order's, so a paid order shows one
    // payment chip from either list; "PAID" when it names none, nothing when unpaid.
    void conversionPaymentMethod_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("method");
        QTest::newRow("named") << QString("{'is_paid': true, 'payment_method': ' upi '}") << QString("upi");
        QTest::newRow("first payment") << QString("{'status': 'paid', 'payments': [{'payment_method': 'cash'}]}") << QString("cash");
        QTest::newRow("null text") << QString("{'is_paid': true, 'payment_method': 'null'}") << QString("PAID");
        QTest::newRow("none named") << QString("{'is_paid': true}") << QString("PAID");
        // A method on an unpaid row is dropped, so a screen does not show a payment that has not
        // been made.
        QTest::newRow("unpaid") << QString("{'payment_method': 'cash'}") << QString();
    }
    void conversionPaymentMethod()
    {
        QFETCH(QString, json);
        QFETCH(QString, method);
        QCOMPARE(DashboardOrderListItem::fromJson(j(json)).toRestaurantOrder().paymentMethod, method);
        // The unpaid row is left out because the two readers part there: RestaurantOrder keeps a
        // method named on an unpaid order, as its row with card shows.
        if (!method.isEmpty())
            QCOMPARE(DashboardOrderListItem::fromJson(j(json)).toRestaurantOrder().paymentMethod,
                     RestaurantOrder::fromJson(j(json)).paymentMethod);
    }

    void conversionOrderType_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<OrderType>("expected");
        QTest::newRow("delivery with platform") << QString("{'order_type': 'Zomato Delivery'}") << OrderType::delivery;
        QTest::newRow("Pickup") << QString("{'order_type': 'Pickup'}") << OrderType::takeaway;
        QTest::newRow("Dine In") << QString("{'order_type': 'Dine In'}") << OrderType::dineIn;
        QTest::newRow("none") << QString("{}") << OrderType::dineIn;
    }
    void conversionOrderType()
    {
        QFETCH(QString, json);
        QFETCH(OrderType, expected);
        QCOMPARE(DashboardOrderListItem::fromJson(j(json)).toRestaurantOrder().orderType, expected);
    }

    // The rows are those of the order's own createdAt, so an order shows the same time whichever
    // list it came from.
    void conversionCreatedAt_data() { addDateRows("date_time"); }
    void conversionCreatedAt()
    {
        QFETCH(QString, json);
        QFETCH(QDateTime, expected);
        compareDate(DashboardOrderListItem::fromJson(j(json)).toRestaurantOrder().createdAt, expected);
    }

    void conversionFields()
    {
        const DashboardOrderListItem row = DashboardOrderListItem::fromJson(j(
            "{'id': 57, 'order_number': 12, 'formatted_time': '10:15 AM', 'status': 'Pending', 'order_status': 'In_Kitchen',"
            " 'total': 236, 'sub_total': 200, 'items_count': 9, 'number_of_pax': 3, 'table_code': 'T4', 'waiter_name': 'Sam',"
            " 'customer_name': 'Asha', 'order_type': 'Dine In', 'all_kot_numbers': 'KOT #1 / KOT #2',"
            " 'items': [{'item_name': 'Dal', 'price': 100, 'quantity': 2}]}"));
        const RestaurantOrder order = row.toRestaurantOrder();
        QCOMPARE(order.id, QStringLiteral("57"));
        QCOMPARE(order.orderNumber, QStringLiteral("#12"));
        QCOMPARE(order.tableCode, QStringLiteral("T4"));
        QCOMPARE(order.customerName, QStringLiteral("Asha"));
        // The row knows no phone, and the order gets an empty text and not an unset value; an
        // unset optional would not equal QString(""). RestaurantOrder leaves the phone unset in
        // that case, so testing has_value alone does not tell whether there is a phone.
        QCOMPARE(order.customerPhone, QString(""));
        QCOMPARE(order.waiterName, QStringLiteral("Sam"));
        QCOMPARE(order.formattedTime, QStringLiteral("10:15 AM"));
        QCOMPARE(order.allKotNumbers, QStringLiteral("KOT #1 / KOT #2"));
        QCOMPARE(order.items, row.items);
        QCOMPARE(order.subtotal, 200.0);
        // No tax is sent, so it is the difference: 236 - 200 = 36.
        QCOMPARE(order.tax, 36.0);
        QCOMPARE(order.discount, 0.0);
        QCOMPARE(order.total, 236.0);
        // One line was read, and it wins over the sent items_count of 9.
        QCOMPARE(order.itemsCount, std::optional<int>(1));
        QCOMPARE(order.numberOfPax, 3);
        QCOMPARE(order.statusText, QStringLiteral("Pending"));
        QCOMPARE(order.orderStatusText, QStringLiteral("In_Kitchen"));

        // A text under items gives no lines and no error, so the sent count of 4 stands.
        const RestaurantOrder noLines = DashboardOrderListItem::fromJson(j("{'items_count': 4, 'items': 'x'}")).toRestaurantOrder();
        QCOMPARE(noLines.itemsCount, std::optional<int>(4));
        QVERIFY(noLines.items.isEmpty());
        // With no number and no id sent, the number is empty and not "#0", although the row's id
        // defaults to 0.
        QCOMPARE(noLines.orderNumber, QString());
        QVERIFY(!noLines.orderStatusText);
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included in this same
// file, after the class. Without it the meta-object, and with it the list of test slots, would not
// be defined.
QUENMORA_TEST(TestOrders)
#include "tst_orders.moc"
