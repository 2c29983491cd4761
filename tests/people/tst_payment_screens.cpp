// The payments and due payments screens: method labels, the search, the clipboard export, the
// serial numbers and footers; due urgency by the clock, chip counts, filters, urgency order and
// the whole-rupee totals.
#include "TestMain.h"
#include "FixedClock.h"
#include "SnackbarRecorder.h"
#include "../controller_admin/AdminFixture.h"

#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/utils/RestaurantClipboard.h"
#include "restaurant/views/payments/PaymentRules.h"
#include "restaurant/views/payments/RestaurantDuePaymentsModel.h"
#include "restaurant/views/payments/RestaurantPaymentsModel.h"

#include <QtTest/QTest>

using namespace quenmora::payments;
using quenmora::test::AdminFixture;
using quenmora::test::FixedClock;

namespace {

// A transaction id can be absent (nullopt) or present but empty, and the screens treat the two
// differently, so the default is nullopt and not "". The fixed creation time gives the expected
// "05 Mar 2024" and "02:07 PM".
RestaurantPayment payment(const QString &number, double amount, const QString &method,
                          std::optional<QString> transaction = std::nullopt, std::optional<qint64> orderId = std::nullopt)
{
    RestaurantPayment p;
    p.orderNumber = number;
    p.amount = amount;
    p.paymentMethod = method;
    p.transactionId = std::move(transaction);
    p.orderId = orderId;
    p.createdAt = QDateTime(QDate(2024, 3, 5), QTime(14, 7), Qt::UTC);
    return p;
}

// Takes any item model, so the payments and the due payments share it. Comparing a whole column
// checks the order of the rows as well as their content.
QStringList column(const QAbstractItemModel &m, int role)
{
    QStringList out;
    for (int i = 0; i < m.rowCount(); ++i)
        out.append(m.data(m.index(i, 0), role).toString());
    return out;
}

// The moment all due records are dated from. A test that builds a model and expects certain
// urgencies sets its FixedClock to this same value, or the ages would follow the real date.
const QDateTime kNow(QDate(2024, 6, 10), QTime(12, 0));

// A positive hoursAgo lies in the past and a negative one ahead: −80 makes a record dated 80 hours
// after kNow.
RestaurantDuePaymentRecord due(const QString &name, const QString &phone, const QString &number, double amount,
                               qint64 hoursAgo, bool paid = false, const QString &status = QString())
{
    RestaurantDuePaymentRecord r;
    r.customerName = name;
    r.customerPhone = phone;
    r.orderNumber = number;
    // The id is the number without its first character, so "#101" becomes "101". The number
    // therefore needs a one-character prefix for the id to be numeric.
    r.orderId = number.mid(1);
    r.orderTotal = amount;
    // A paid record owes nothing but keeps its order total, so the two amounts can be told apart.
    r.dueAmount = paid ? 0 : amount;
    r.isPaid = paid;
    r.statusText = status;
    r.createdAt = kNow.addSecs(-hoursAgo * 3600);
    return r;
}

}  // namespace

// The payments come first and the due payments after them. Each test has its own controller and
// model; where urgency depends on the time, a FixedClock is created before the model and must live
// as long as the model is used.
class TestPaymentScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Known methods are recognised in any case and get a fixed label, so "RazorPay" reads
    // "Razorpay". An unknown one keeps its stored text and takes the same grey as Stripe and
    // Razorpay.
    void methodStyles_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("color");
        QTest::newRow("cash") << "cash" << "Cash" << "#10B981";
        QTest::newRow("CASH") << "CASH" << "Cash" << "#10B981";
        QTest::newRow("card") << "Card" << "Card" << "#3B82F6";
        QTest::newRow("upi") << "upi" << "UPI" << "#8B5CF6";
        QTest::newRow("stripe") << "stripe" << "Stripe" << "#64748B";
        QTest::newRow("razorpay") << "RazorPay" << "Razorpay" << "#64748B";
        QTest::newRow("other") << "Net Banking" << "Net Banking" << "#64748B";
    }
    void methodStyles()
    {
        QFETCH(QString, method);
        QFETCH(QString, label);
        QFETCH(QString, color);
        QCOMPARE(methodStyle(method).label, label);
        QCOMPARE(methodStyle(method).color, color);
    }

    // The search looks at the order number, the method's label and the transaction id, in any
    // case. The amount is left out: "450" finds nothing although ORD-7 is for 450.
    void paymentSearch_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty") << "" << QStringList{"ORD-7", "#12", "#31"};
        QTest::newRow("blanks only") << "   " << QStringList{"ORD-7", "#12", "#31"};
        QTest::newRow("method label") << "upi" << QStringList{"#12"};
        QTest::newRow("stripe by label") << "STRIPE" << QStringList{"#31"};
        QTest::newRow("transaction") << "txn9" << QStringList{"#31"};
        QTest::newRow("amount only in number") << "12" << QStringList{"#12"};
        QTest::newRow("amount not searched") << "450" << QStringList{};
    }
    void paymentSearch()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, shown);
        RestaurantController c;
        c.money().payments().replace({payment("ORD-7", 450, "cash"), payment("#12", 99, "UPI"),
            payment("#31", 10, "stripe", QStringLiteral("TXN99"))});
        RestaurantPaymentsModel m(c);
        m.setSearchText(key);
        QCOMPARE(column(m, RestaurantPaymentsModel::OrderNumberRole), shown);
        // A key of blanks is no key, in line with the unfiltered list it gives.
        QCOMPARE(m.hasKey(), !key.trimmed().isEmpty());
    }

    // The first row has the highest serial number and the last has 1, counted over the rows shown
    // and not over all payments.
    void rowsAreNumberedFromTheBottom()
    {
        RestaurantController c;
        c.money().payments().replace({payment("#1", 12.5, "cash"), payment("#2", 123456, "card", QStringLiteral("")),
            payment("#3", 1, "upi", QStringLiteral("ABCDEFGHIJKLMNOP"))});
        RestaurantPaymentsModel m(c);
        QCOMPARE(column(m, RestaurantPaymentsModel::SerialRole), (QStringList{"3", "2", "1"}));
        QCOMPARE(column(m, RestaurantPaymentsModel::AmountTextRole), (QStringList{"₹12.50", "₹123456.00", "₹1.00"}));
        // Without a transaction id the cell shows "--", and with an empty one it stays empty. The
        // chip below shows "--" for both.
        QCOMPARE(column(m, RestaurantPaymentsModel::TransactionCellRole), (QStringList{"--", "", "ABCDEFGHIJKLMNOP"}));
        // The chip keeps 15 characters and adds an ellipsis: the 16 letters A to P end at O. The
        // table cell shows the id in full.
        QCOMPARE(column(m, RestaurantPaymentsModel::TransactionChipRole), (QStringList{"--", "--", "ABCDEFGHIJKLMNO…"}));
        QCOMPARE(m.data(m.index(0), RestaurantPaymentsModel::DateTextRole).toString(), QStringLiteral("05 Mar 2024"));
        QCOMPARE(m.data(m.index(0), RestaurantPaymentsModel::CardDateTextRole).toString(), QStringLiteral("05 Mar, 2024"));
        QCOMPARE(m.data(m.index(0), RestaurantPaymentsModel::TimeTextRole).toString(), QStringLiteral("02:07 PM"));
        m.setSearchText(QStringLiteral("#2"));
        QCOMPARE(m.footerShownText(), QStringLiteral("Showing 1 payment"));
        QCOMPARE(m.footerTotalText(), QStringLiteral("Total 3 Records"));
        // One row is left after the search, so its serial is 1, although the same payment had 2 in
        // the full list.
        QCOMPARE(column(m, RestaurantPaymentsModel::SerialRole), QStringList{"1"});
    }

    // A cell is quoted only when it holds a comma, a quote or a line break. One starting with "=",
    // "+", "-" or "@" gets an apostrophe first so that a spreadsheet keeps it as text, and this
    // also turns the "--" of an absent transaction into "'--".
    void exportIsQuotedAndKeepsFormulasAsText()
    {
        RestaurantController c;
        quenmora::test::SnackbarRecorder banners;
        c.money().payments().replace({payment("ORD-1", 12.5, "upi", QStringLiteral("=HYPERLINK(\"x\")")),
            payment("#2, kitchen", 123456, "card", QStringLiteral("")), payment("#3", 7, "Net\nBanking"),
            payment("@4", 8, "cash", QStringLiteral("+919876543210"))});
        RestaurantPaymentsModel m(c);
        const QString text = m.exportCsv();
        // The serial numbers here run from 1 at the top, the opposite of the screen. The date cell
        // holds a comma and so is quoted in every row, and an empty transaction id leaves an empty
        // cell.
        QCOMPARE(text, QStringLiteral("S.No,Order Number,Amount,Payment Method,Transaction ID,Date & Time\n"
                                      "1,ORD-1,12.50,UPI,\"'=HYPERLINK(\"\"x\"\")\",\"05 Mar 2024, 02:07 PM\"\n"
                                      "2,\"#2, kitchen\",123456.00,Card,,\"05 Mar 2024, 02:07 PM\"\n"
                                      "3,#3,7.00,\"Net\nBanking\",'--,\"05 Mar 2024, 02:07 PM\"\n"
                                      "4,'@4,8.00,Cash,'+919876543210,\"05 Mar 2024, 02:07 PM\"\n"));
        QCOMPARE(RestaurantClipboard::text(), text);
        QCOMPARE(banners.last(), QStringLiteral("success: Payments CSV copied to clipboard!"));

        // The search narrows the export; with nothing shown only the header is copied.
        m.setSearchText(QStringLiteral("nobody"));
        QCOMPARE(m.exportCsv(), QStringLiteral("S.No,Order Number,Amount,Payment Method,Transaction ID,Date & Time\n"));
    }

    // The ledger is the server's: every opening reads it again, also when payments are held.
    void theLedgerIsReadOnEveryOpening()
    {
        AdminFixture f;
        f.server->on("GET", "/api/v1/payments")
            .reply(200, quenmora::test::parse(R"({"success": true, "data": [{"order_id": 5, "order_number": "ORD-5",
                "amount": 40, "payment_method": "cash", "created_at": "2024-03-05T10:00:00"}]})"));
        // A payment the server does not send. The count of 1 after opening, with ORD-5 in row 0,
        // shows that the reply replaced the held list and was not added to it.
        f.c().money().payments().replace({payment("ORD-99", 735, "cash", std::nullopt, 99)});
        RestaurantPaymentsModel m(f.c());
        m.open();
        // The request is awaited before the loading flag, which is also false before the load
        // starts.
        QTRY_COMPARE(f.server->count("GET", "/api/v1/payments"), 1);
        QTRY_VERIFY(!m.loading());
        QCOMPARE(m.count(), 1);
        m.open();
        QTRY_COMPARE(f.server->count("GET", "/api/v1/payments"), 2);
        QTRY_VERIFY(!m.loading());
        const QVariantMap args = m.orderArgs(0);
        QCOMPARE(args.value("orderId").toLongLong(), 5);
        QCOMPARE(args.value("orderNumber").toString(), QStringLiteral("ORD-5"));
        QCOMPARE(args.value("amount").toDouble(), 40.0);
    }

    // A failed load and an empty ledger both leave no rows, so the notice is what tells them
    // apart.
    void aFailedLoadIsAnErrorNotAnEmptyList()
    {
        AdminFixture f;
        f.server->on("GET", "/api/v1/payments").reply(500, quenmora::test::parse(R"({"status": false, "message": "Database busy"})"));
        RestaurantPaymentsModel m(f.c());
        m.open();
        // The server's message is set into the sentence and given its full stop: "Database busy"
        // becomes "Database busy."
        QTRY_COMPARE(m.loadNotice()->text(), QStringLiteral("Could not load the payments. Database busy."));
        f.server->on("GET", "/api/v1/payments").reply(200, quenmora::test::parse(R"({"success": true, "data": []})"));
        m.reload();
        QTRY_COMPARE(f.server->count("GET", "/api/v1/payments"), 2);
        // A successful load clears the notice even though it brings no payments.
        QTRY_VERIFY(!m.loadNotice()->shown());

        f.server->on("GET", "/api/v1/payments/due").reply(502, quenmora::test::parse(R"({"status": false})"));
        RestaurantDuePaymentsModel dues(f.c());
        dues.open();
        // This reply carries no message, so a default text takes its place and the notice still
        // gives a reason.
        QTRY_COMPARE(dues.loadNotice()->text(), QStringLiteral("Could not load the due payments. Failed to load due payments."));
        QCOMPARE(dues.count(), 0);
    }

    void layoutWidths()
    {
        QVERIFY(RestaurantPaymentsModel::useTable(720));
        // The width is compared as a fraction: 719.5 stays with the cards, where rounding would
        // have made it 720 and given the table. Both limits, 720 and 850, belong to the table.
        QVERIFY(!RestaurantPaymentsModel::useTable(719.5));
        QVERIFY(RestaurantDuePaymentsModel::useTable(850));
        QVERIFY(!RestaurantDuePaymentsModel::useTable(849));
    }

    // ---- Due payments

    void urgency_data()
    {
        QTest::addColumn<qint64>("hoursAgo");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("color");
        QTest::newRow("3 hours ago") << qint64(3) << false << "" << "0d Late" << "#F97316";
        QTest::newRow("36 hours ago") << qint64(36) << false << "" << "1d Late" << "#F97316";
        QTest::newRow("2 days ago") << qint64(48) << false << "" << "2d Overdue" << "#EF4444";
        QTest::newRow("4 days ago") << qint64(100) << false << "" << "4d Overdue" << "#EF4444";
        QTest::newRow("5 days ago") << qint64(120) << false << "" << "5d Critical" << "#DC2626";
        // Ahead of now, less than a day is "Due Today", 30 hours is "Due in 1d" and 50 hours "Due
        // in 2d". From 72 hours on it is "Upcoming", without a number.
        QTest::newRow("10 hours ahead") << qint64(-10) << false << "" << "Due Today" << "#EAB308";
        QTest::newRow("30 hours ahead") << qint64(-30) << false << "" << "Due in 1d" << "#3B82F6";
        QTest::newRow("2 days ahead") << qint64(-50) << false << "" << "Due in 2d" << "#3B82F6";
        QTest::newRow("3 days ahead") << qint64(-72) << false << "" << "Upcoming" << "#6366F1";
        // Being paid goes before any age: 200 hours would otherwise be critical.
        QTest::newRow("paid") << qint64(200) << true << "" << "Settled" << "#10B981";
        // The server's status replaces the label only, with the underscore made a blank and the
        // first letter a capital. The colour still follows the age, 200 hours being 8 days and so
        // critical.
        QTest::newRow("server status") << qint64(200) << false << "partially_paid" << "Partially paid" << "#DC2626";
    }
    void urgency()
    {
        QFETCH(qint64, hoursAgo);
        QFETCH(bool, paid);
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(QString, color);
        const RestaurantDuePaymentRecord r = due("A", "1", "#1", 100, hoursAgo, paid, status);
        // The time is passed in, so these two functions need no FixedClock.
        QCOMPARE(urgencyLabel(r, kNow), label);
        QCOMPARE(urgencyColor(r, kNow), color);
    }

    // The five records are put in out of urgency order, so a model that kept the list's order
    // would fail the first column check.
    void chipsFilterAndUrgencyOrder()
    {
        FixedClock clock(kNow);
        RestaurantController c;
        c.money().duePayments().replace({due("Asha Rao", "9876500001", "#101", 500, -80),  // upcoming
            due("Bilal", "9811122334", "#102", 99.99, 3),  // 0d late
            due("", "", "#103", 1234567.9, 130),  // critical
            due("Chitra", "9876500004", "#104", 300, 200, true),  // paid
            due("Dev", "9876500005", "#105", 50, -10)});  // due today
        RestaurantDuePaymentsModel m(c);
        // The paid record counts under "all" but under neither of the other chips, which is why 2
        // and 2 do not add up to 5.
        QCOMPARE(m.allCount(), 5);
        QCOMPARE(m.overdueCount(), 2);
        QCOMPARE(m.upcomingCount(), 2);
        // The longest overdue comes first, then the less late, then what falls due soonest. The
        // paid record goes last although its date is the oldest.
        QCOMPARE(column(m, RestaurantDuePaymentsModel::OrderNumberRole),
                 (QStringList{"#103", "#102", "#105", "#101", "#104"}));
        QCOMPARE(column(m, RestaurantDuePaymentsModel::PositionRole), (QStringList{"1", "2", "3", "4", "5"}));
        QCOMPARE(m.data(m.index(0), RestaurantDuePaymentsModel::CustomerNameRole).toString(), QStringLiteral("Unknown"));
        QCOMPARE(m.data(m.index(0), RestaurantDuePaymentsModel::PhoneRole).toString(), QStringLiteral("N/A"));
        // Paise are cut off, not rounded: 1234567.9 shows as 12,34,567, grouped the Indian way,
        // and 99.99 shows as 99 in the rows below.
        QCOMPARE(m.data(m.index(0), RestaurantDuePaymentsModel::OrderTotalTextRole).toString(),
                 QStringLiteral("Total: ₹12,34,567"));
        QCOMPARE(m.data(m.index(1), RestaurantDuePaymentsModel::BalanceTextRole).toString(), QStringLiteral("₹99 Due"));
        QCOMPARE(m.data(m.index(1), RestaurantDuePaymentsModel::CardBalanceTextRole).toString(), QStringLiteral("₹99"));
        QCOMPARE(m.data(m.index(4), RestaurantDuePaymentsModel::BalanceTextRole).toString(), QStringLiteral("₹0 Due"));
        QCOMPARE(m.data(m.index(4), RestaurantDuePaymentsModel::BalanceColorRole).toString(), QStringLiteral("#CBD5E1"));
        QCOMPARE(m.footerShownText(), QStringLiteral("Showing 5 of 5 records"));
        // The amounts are added before the paise are cut: 500 + 99.99 + 1234567.9 + 50 =
        // 1235217.89. Cutting each amount first would give 12,35,216. The paid record is left out
        // of both the count and the sum.
        QCOMPARE(m.pendingText(), QStringLiteral("4 Pending Accounts (₹12,35,217)"));

        m.setFilter(QStringLiteral("overdue"));
        QCOMPARE(column(m, RestaurantDuePaymentsModel::OrderNumberRole), (QStringList{"#103", "#102"}));
        m.setFilter(QStringLiteral("upcoming"));
        QCOMPARE(column(m, RestaurantDuePaymentsModel::OrderNumberRole), (QStringList{"#105", "#101"}));

        // The search keeps the filter; the chip counts stay.
        m.setSearchText(QStringLiteral(" 98765 "));
        // The key is trimmed and found in the phones. The paid Chitra's number has 98765 as well,
        // so her absence shows that the filter still applies.
        QCOMPARE(column(m, RestaurantDuePaymentsModel::OrderNumberRole), (QStringList{"#105", "#101"}));
        m.setFilter(QStringLiteral("all"));
        m.setSearchText(QStringLiteral("ASHA"));
        QCOMPARE(column(m, RestaurantDuePaymentsModel::OrderNumberRole), QStringList{"#101"});
        QCOMPARE(m.allCount(), 5);
        QCOMPARE(m.overdueCount(), 2);
        QCOMPARE(m.footerShownText(), QStringLiteral("Showing 1 of 5 records"));
    }

    // The record starts one hour ahead. Moving the clock by 7200 seconds puts it one hour in the
    // past, which is "0d Late" and counts as overdue.
    void timePassingMovesAnUpcomingRecordToOverdue()
    {
        FixedClock clock(kNow);
        RestaurantController c;
        c.money().duePayments().replace({due("Asha", "1", "#1", 10, -1)});
        RestaurantDuePaymentsModel m(c);
        QCOMPARE(m.upcomingCount(), 1);
        clock.advanceSecs(7200);
        // The clock does not notify the model, so the test asks for the rebuild that sorts the
        // records into chips again.
        m.rebuild();
        QCOMPARE(m.overdueCount(), 1);
        QCOMPARE(m.data(m.index(0), RestaurantDuePaymentsModel::UrgencyLabelRole).toString(), QStringLiteral("0d Late"));
    }

    void theLedgerReloadsWhenItOpens()
    {
        AdminFixture f;
        f.server->on("GET", "/api/v1/payments/due")
            .reply(200, quenmora::test::parse(R"({"success": true, "data": [{"order_id": 9, "amount": 75,
                "created_at": "2024-06-01T10:00:00", "order": {"order_number": "ORD-9", "total": 75,
                "customer": {"name": "Meera"}}}]})"));
        f.c().money().duePayments().replace({due("Asha", "1", "#1", 10, 2)});
        RestaurantDuePaymentsModel m(f.c());
        m.open();
        // The name is what is awaited, because the count is 1 before and after the load and could
        // not show that the reply had come. The name is read from the customer nested inside the
        // order.
        QTRY_COMPARE(m.data(m.index(0), RestaurantDuePaymentsModel::CustomerNameRole).toString(), QStringLiteral("Meera"));
        QCOMPARE(f.server->count("GET", "/api/v1/payments/due"), 1);
        QCOMPARE(m.allCount(), 1);
    }

    // The empty text depends on the filter even when no record has been loaded: only the overdue
    // filter turns an empty list into good news.
    void emptyNoticeFollowsTheFilter()
    {
        RestaurantController c;
        RestaurantDuePaymentsModel m(c);
        QCOMPARE(m.emptySubtitle(), QStringLiteral("Try adjusting your search query or filters."));
        m.setFilter(QStringLiteral("overdue"));
        QCOMPARE(m.emptySubtitle(), QStringLiteral("All overdue dues are cleared! 🎉"));
    }

    void orderArgsParseTheOrderId()
    {
        FixedClock clock(kNow);
        RestaurantController c;
        // An id that is no number gives a null orderId in the arguments, not 0, so it cannot be
        // taken for a real order. The order number is still passed on.
        RestaurantDuePaymentRecord odd = due("Ravi", "1", "#X", 10, 1);
        odd.orderId = QStringLiteral("abc");
        c.money().duePayments().replace({due("Asha", "1", "#42", 10, 2), odd});
        RestaurantDuePaymentsModel m(c);
        // Asha's record is an hour older than Ravi's, so she is in row 0 and he is in row 1.
        QCOMPARE(m.orderArgs(0).value("orderId").toLongLong(), 42);
        QCOMPARE(m.orderArgs(0).value("customer").toString(), QStringLiteral("Asha"));
        QVERIFY(m.orderArgs(1).value("orderId").isNull());
        QCOMPARE(m.orderArgs(1).value("orderNumber").toString(), QStringLiteral("#X"));
    }
};

QUENMORA_GUI_TEST(TestPaymentScreens)
#include "tst_payment_screens.moc"
