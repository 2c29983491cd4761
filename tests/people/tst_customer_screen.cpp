// The customers screen: the search as typed, the spend and profile figures, the history cards and
// their fallback to the record's orders, the add and edit form with what it sends, the export,
// reading an import file and the import with its refused rows, and a failed load with its retry.
#include "TestMain.h"
#include "../controller_admin/AdminFixture.h"

#include "restaurant/views/common/ListLoadNotice.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantCustomer.h"
#include "restaurant/utils/RestaurantClipboard.h"
#include "restaurant/views/customers/CustomerRules.h"
#include "restaurant/views/customers/RestaurantCustomersModel.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QFile>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace quenmora::customers;
using quenmora::test::AdminFixture;
using quenmora::test::await;
using quenmora::test::quoted;
using quenmora::test::parse;

namespace {

// The address comes last, so a test that needs one must also pass the order count, the amount and
// the formatted text, as in customer("3", "Tom Lee", "9000000003", "", 0, 0, {}, "Koramangala").
RestaurantCustomer customer(const QString &id, const QString &name, const QString &phone, const QString &email,
                            qint64 orders = 0, double spent = 0, const QString &formatted = QString(),
                            const QString &address = QString())
{
    RestaurantCustomer c;
    c.id = id;
    c.name = name;
    c.phone = phone;
    c.email = email;
    c.totalOrders = orders;
    c.totalSpent = spent;
    c.formattedTotalSpent = formatted;
    c.address = address;
    return c;
}

// Names are read through the model in row order, so a comparison checks both which customers are
// shown and their order.
QStringList names(const RestaurantCustomersModel &m)
{
    QStringList out;
    for (int i = 0; i < m.rowCount(); ++i)
        out.append(m.data(m.index(i), RestaurantCustomersModel::NameRole).toString());
    return out;
}

// Each tag becomes "text|color", so one list comparison covers text, colour and order. A tag
// without a colour ends in the bare bar, as in "T4|".
QStringList tagTexts(const CustomerOrder &o)
{
    QStringList out;
    for (const QVariant &t : orderTags(o)) {
        const QVariantMap m = t.toMap();
        out.append(m.value("text").toString() + QLatin1Char('|') + m.value("color").toString());
    }
    return out;
}

}  // namespace

// Tests of texts and parsing fill a plain controller or a record by hand. Tests that send or load
// use an AdminFixture, whose server plays scripted answers and counts requests and whose banners
// record the messages shown. await() runs an asynchronous call to its end and hands back its
// result. Each test builds its own objects, so the order of the tests does not matter.
class TestCustomerScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty") << "" << QStringList{"Abel Varma", "Mira", "Tom Lee", "Zed"};
        QTest::newRow("AB upper") << "AB" << QStringList{"Abel Varma", "Mira"};
        QTest::newRow("ab lower") << "ab" << QStringList{"Abel Varma", "Mira"};
        // A single space is searched for as typed and not trimmed away. It finds the two names
        // that contain a space; trimming it would show all four customers.
        QTest::newRow("one space") << " " << QStringList{"Abel Varma", "Tom Lee"};
        QTest::newRow("phone") << "98450" << QStringList{"Zed"};
        QTest::newRow("address not searched") << "koramangala" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        RestaurantController c;
        c.people().customers().replace({customer("1", "Abel Varma", "9000000001", "abel@x.in"),
            customer("2", "Mira", "9000000002", "mira.ab@x.in"),
            customer("3", "Tom Lee", "9000000003", "", 0, 0, {}, "Koramangala"),
            customer("4", "Zed", "9845012345", "")});
        RestaurantCustomersModel m(c);
        m.setSearchText(text);
        QCOMPARE(names(m), shown);
        // The loaded count ignores the search and stays at 4, while both footer texts below count
        // the rows that are shown.
        QCOMPARE(m.loadedCount(), 4);
        QCOMPARE(m.loadedCountText(), QStringLiteral("4"));
        // Only exactly one row takes the singular, so an empty result reads "Showing 0 customers".
        const bool one = shown.size() == 1;
        QCOMPARE(m.footerShownText(), QStringLiteral("Showing %1 customer%2").arg(shown.size()).arg(one ? "" : "s"));
        QCOMPARE(m.footerTotalText(), QStringLiteral("Total: %1 Customer%2").arg(shown.size()).arg(one ? "" : "s"));
    }

    void rowTexts()
    {
        RestaurantController c;
        c.people().customers().replace(
            {customer("1", "", "", "", 0, 0), customer("2", "asha", "98", "a@b.in", 3, 1500.4, "₹1,500.40")});
        RestaurantCustomersModel m(c);
        QCOMPARE(m.data(m.index(0), RestaurantCustomersModel::InitialRole).toString(), QStringLiteral("C"));
        QCOMPARE(m.data(m.index(0), RestaurantCustomersModel::EmailCellRole).toString(), QStringLiteral("—"));
        QCOMPARE(m.data(m.index(0), RestaurantCustomersModel::PhoneCellRole).toString(), QStringLiteral("—"));
        QCOMPARE(m.data(m.index(0), RestaurantCustomersModel::SpendTextRole).toString(), QStringLiteral("₹0"));
        QCOMPARE(m.data(m.index(1), RestaurantCustomersModel::InitialRole).toString(), QStringLiteral("A"));
        // The formatted text from the record is shown as it is, so the 40 paise remain; it is not
        // rebuilt from the number 1500.4.
        QCOMPARE(m.data(m.index(1), RestaurantCustomersModel::SpendTextRole).toString(), QStringLiteral("₹1,500.40"));
        // The limit is inclusive: a width of 600 already gets the table, 599 does not.
        QVERIFY(RestaurantCustomersModel::useTable(600));
        QVERIFY(!RestaurantCustomersModel::useTable(599));
        QCOMPARE(RestaurantCustomersModel::deleteQuestion(QVariant::fromValue(c.people().customers().at(1))),
            QStringLiteral("Are you sure you want to delete \"asha\"? This action cannot be undone."));
    }

    void profileFigures_data()
    {
        QTest::addColumn<qint64>("orders");
        QTest::addColumn<double>("spent");
        QTest::addColumn<QString>("formatted");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("average");
        // An amount of 900 with no orders has no average. The dash stands in for a division by
        // zero, while the total is still shown.
        QTest::newRow("no orders") << qint64(0) << 900.0 << "" << "₹900.00" << "—";
        // 5 over 2 orders is 2.5, which must round up to 3; rounding halves to the even number
        // would give 2. The next row, 1000 over 3, is 333.33 and rounds down to 333.
        QTest::newRow("half goes up") << qint64(2) << 5.0 << "" << "₹5.00" << "₹3";
        QTest::newRow("thirds") << qint64(3) << 1000.0 << "₹1,000.00" << "₹1,000.00" << "₹333";
        QTest::newRow("pos entry") << qint64(0) << 0.0 << "" << "₹0.00" << "—";
    }
    void profileFigures()
    {
        QFETCH(qint64, orders);
        QFETCH(double, spent);
        QFETCH(QString, formatted);
        QFETCH(QString, total);
        QFETCH(QString, average);
        const RestaurantCustomer c = customer("1", "A", "1", "", orders, spent, formatted);
        QCOMPARE(totalSpentText(c), total);
        QCOMPARE(averageOrderText(c), average);
    }

    void historyCards()
    {
        CustomerOrder o;
        o.id = 77;
        // With both numbers empty, the card falls back to the order's id, hence "#77" below.
        o.displayNumber.clear();
        o.orderNumber.clear();
        o.status = QStringLiteral("Paid");
        o.orderStatus = QStringLiteral("Cancelled");
        o.tableCode = QStringLiteral("T4");
        o.waiterName = QStringLiteral("");
        o.itemsCount = 0;
        o.total = 12.5;
        QCOMPARE(orderNumberText(o), QStringLiteral("#77"));
        QCOMPARE(orderAmountText(o), QStringLiteral("₹12.50"));
        // The payment and order statuses come first, in capitals and each with its own colour. The
        // blank waiter and the count of 0 add no tag. "dine_in" and "via pos" come from the
        // defaults of CustomerOrder, as the test has set neither.
        QCOMPARE(tagTexts(o), (QStringList{"PAID|#10B981", "CANCELLED|#EF4444", "dine_in|", "T4|", "via pos|"}));
        o.status = QStringLiteral("pending");
        o.orderStatus = QStringLiteral("served");
        // A count above zero now adds the "3 items" tag, while clearing the source and the table
        // takes their tags away.
        o.itemsCount = 3;
        o.placedVia.clear();
        o.tableCode.reset();
        QCOMPARE(tagTexts(o), (QStringList{"PENDING|#F59E0B", "SERVED|#3B82F6", "dine_in|", "3 items|"}));
        // Without an order status its tag disappears instead of staying blank, so "dine_in" moves
        // up to second place, which the last comparison checks.
        o.orderStatus.clear();
        o.orderNumber = QStringLiteral("42");
        o.formattedDateTime = QStringLiteral("05 Mar 2024, 02:07 PM");
        // The order number 42 now takes precedence over the id 77.
        QCOMPARE(orderNumberText(o), QStringLiteral("#42"));
        QCOMPARE(orderDateText(o), QStringLiteral("05 Mar 2024, 02:07 PM"));
        QCOMPARE(tagTexts(o).first(), QStringLiteral("PENDING|#F59E0B"));
        QCOMPARE(tagTexts(o).at(1), QStringLiteral("dine_in|"));
    }

    void historyFallsBackToTheRecordsOrders()
    {
        AdminFixture f;
        // The server answers successfully but with no orders, although the record counts two. The
        // history then shows the orders held in the record itself.
        f.server->on("GET", "/api/v1/customers/9/orders").reply(200, parse(R"({"status": true, "orders": []})"));
        RestaurantCustomer asha = customer("9", "Asha", "98", "", 2, 800);
        CustomerOrder a;
        a.id = 1;
        CustomerOrder b;
        b.id = 2;
        asha.orders = {a, b};
        RestaurantCustomerHistory h(f.c());
        await(h.load(asha));
        QCOMPARE(h.count(), 2);
        QCOMPARE(h.idText(), QStringLiteral("ID #9"));
        QCOMPARE(h.loadingText(), QStringLiteral("Loading orders for Asha..."));
        // The average comes from the customer's own figures, 800 over 2 orders, not from the order
        // cards, whose totals the test leaves unset.
        QCOMPARE(h.averageText(), QStringLiteral("₹400"));

        // Once the server does list orders, they replace the record's: one card remains, not
        // three. A number with its own prefix, ORD-5, is shown without a hash.
        f.server->on("GET", "/api/v1/customers/9/orders")
            .reply(200, parse(R"({"status": true, "orders": [{"id": 5, "order_number": "ORD-5", "total": 10}]})"));
        await(h.load(asha));
        QCOMPARE(h.count(), 1);
        QCOMPARE(h.data(h.index(0), RestaurantCustomerHistory::NumberRole).toString(), QStringLiteral("ORD-5"));

        // With the record's orders gone, nothing is left to fall back on when the server fails.
        // The history must then end empty, stop loading and raise no banner.
        asha.orders.clear();
        f.server->on("GET", "/api/v1/customers/9/orders").reply(500, parse(R"({"status": false})"));
        await(h.load(asha));
        QCOMPARE(h.count(), 0);
        QVERIFY(!h.loading());
        QVERIFY(f.banners->requests.isEmpty());
    }

    void addFormChecksAndSends()
    {
        AdminFixture f;
        f.server->on("POST", "/api/v1/customers").reply(201, parse(R"({"status": true})"));
        // The directory needs an answer as well, because submitting a customer reads it besides
        // sending the POST.
        f.server->on("GET", "/api/v1/customers").reply(200, parse(R"({"status": true, "customers": []})"));
        RestaurantCustomerForm form(f.c());
        // The spy is attached before any submit, so that it also catches a close request that
        // comes too early. The form only asks to be closed through this signal.
        QSignalSpy closes(&form, &RestaurantCustomerForm::closeRequested);
        form.startAdd();
        // A name of spaces counts as missing even though the phone is good. The refusal comes from
        // the form: no request is sent and the dialog stays open.
        form.setProperty("name", QStringLiteral("   "));
        form.setProperty("phone", QStringLiteral("98765 43210"));
        QVERIFY(!await(form.submit()));
        QCOMPARE(f.banners->last(), QStringLiteral("error: Name and phone are required"));
        QCOMPARE(closes.count(), 0);
        QCOMPARE(f.server->count("POST", "/api/v1/customers"), 0);
        // A phone of letters would go as an empty phone: the form refuses it itself.
        form.setProperty("name", QStringLiteral("Tavin Orlo"));
        form.setProperty("phone", QStringLiteral("ninety eight"));
        QVERIFY(!await(form.submit()));
        QCOMPARE(f.banners->last(), QStringLiteral("error: Please enter a valid phone number"));
        QCOMPARE(closes.count(), 0);
        QCOMPARE(f.server->count("POST", "/api/v1/customers"), 0);

        // The accepted entry shows the clean-up before sending. Name and address are trimmed, "+91
        // 98765 43210" is split into code 91 and ten digits, and the e-mail of blanks is left out
        // of the body.
        form.setProperty("name", QStringLiteral(" Tavin Orlo "));
        form.setProperty("phone", QStringLiteral("+91 98765 43210"));
        form.setProperty("email", QStringLiteral("  "));
        form.setProperty("address", QStringLiteral(" 4 MG Road "));
        QVERIFY(await(form.submit()));
        QCOMPARE(closes.count(), 1);
        const auto body = f.bodiesTo("POST", "/api/v1/customers").constLast();
        QCOMPARE(quoted(body),
                 QStringLiteral("{'name':'Tavin Orlo','phone':'9876543210','phone_code':'91','delivery_address':'4 MG Road'}"));
        QCOMPARE(f.banners->last(), QStringLiteral("success: Tavin Orlo added to customers"));
    }

    // The dialog closes once the server has the customer; a refusal, or an answer lost or
    // spoilt when the read-back finds nothing, keeps it open with what was typed.
    void formStaysOpenUntilTheServerHasTheCustomer_data()
    {
        QTest::addColumn<int>("answer");  // 0 refused, 1 lost and not there, 2 HTML page and there
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("banner");
        QTest::newRow("refused") << 0 << false << QStringLiteral("error: Phone taken");
        QTest::newRow("answer lost, not on the server")
            << 1 << false << QStringLiteral("error: Customer \"Tavin Orlo\" was not saved: the server does not have it");
        QTest::newRow("HTML page, on the server")
            << 2 << true << QStringLiteral("success: Customer \"Tavin Orlo\" was saved before its answer was lost");
    }
    void formStaysOpenUntilTheServerHasTheCustomer()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(QString, banner);
        AdminFixture f;
        // The reference adds just one answer to the route, depending on the case. The last case
        // answers 200 with a web page, so the status code looks like success but the body cannot
        // be read as the server's reply.
        auto &post = f.server->on("POST", "/api/v1/customers");
        if (answer == 0)
            post.reply(422, parse(R"({"status": false, "message": "Phone taken"})"));
        else if (answer == 1)
            post.dropConnection();
        else
            post.replyText(200, "<html><body>Sign in to the Wi-Fi</body></html>");
        const auto none = parse(R"({"status": true, "customers": []})");
        const auto held = parse(R"({"status": true, "customers": [{"id": 77, "name": "Tavin Orlo", "phone": "9876543210",
                                    "phone_code": "91", "email": null, "delivery_address": "4 MG Road"}]})");
        // The first answer serves the look at the directory before sending, the second the
        // read-back after it. The customer is absent at first in all cases, so finding it
        // afterwards shows that this POST created it.
        f.server->on("GET", "/api/v1/customers").reply(200, none).reply(200, answer == 2 ? held : none);
        RestaurantCustomerForm form(f.c());
        QSignalSpy closeRequests(&form, &RestaurantCustomerForm::closeRequested);
        form.startAdd();
        form.setProperty("name", QStringLiteral("Tavin Orlo"));
        form.setProperty("phone", QStringLiteral("98765 43210"));
        form.setProperty("address", QStringLiteral("4 MG Road"));
        // submit() returns true in just the case where the form asks to close, so its result and
        // the signal must agree.
        QCOMPARE(await(form.submit()), closes);
        QCOMPARE(closeRequests.count(), closes ? 1 : 0);
        // The banner is looked for as part of a line, because the message of a lost answer goes on
        // with the cause in brackets. Exactly one line may match, so the outcome is reported once.
        QVERIFY2(f.banners->lines().filter(banner).size() == 1, qPrintable(f.banners->lines().join(u" | ")));
        // An unknown outcome leads to a read-back, not to a second POST, which could create the
        // customer twice.
        QCOMPARE(f.server->count("POST", "/api/v1/customers"), 1);
        // What was typed is still there, and the form sends again.
        QCOMPARE(form.property("name").toString(), QStringLiteral("Tavin Orlo"));
        // The phone keeps its space: cleaning it for the request does not change what the field
        // shows.
        QCOMPARE(form.property("phone").toString(), QStringLiteral("98765 43210"));
        QCOMPARE(form.property("address").toString(), QStringLiteral("4 MG Road"));
        // After a success the form stays marked as saving while it closes. After a failure the
        // mark is taken off, so the user can send again.
        QCOMPARE(form.property("saving").toBool(), closes);
    }

    void editFormKeepsBlankNameAndPhone()
    {
        AdminFixture f;
        f.server->on("PUT", "/api/v1/customers/4").reply(200, parse(R"({"status": true})"));
        f.server->on("GET", "/api/v1/customers").reply(200, parse(R"({"status": true, "customers": []})"));
        RestaurantCustomerForm form(f.c());
        // The form receives the customer wrapped in a QVariant and keeps the stored values, which
        // it needs below when fields are left blank.
        form.startEdit(QVariant::fromValue(customer("4", "Asha Rao", "9811122334", "asha@x.in", 0, 0, {}, "Indiranagar")));
        QCOMPARE(form.title(), QStringLiteral("Edit Customer"));
        QCOMPARE(form.saveText(), QStringLiteral("Update Customer"));
        form.setProperty("name", QString());
        // The blank name is accepted in an edit, but a phone of letters is refused before any PUT
        // is sent. Only an empty phone means that the stored one is kept.
        form.setProperty("phone", QStringLiteral("no phone"));
        QVERIFY(!await(form.submit()));
        QCOMPARE(f.banners->last(), QStringLiteral("error: Please enter a valid phone number"));
        QCOMPARE(f.server->count("PUT", "/api/v1/customers/4"), 0);
        // A cleared e-mail is sent blank, so that any backend clears it.
        form.setProperty("phone", QString());
        form.setProperty("email", QString());
        QVERIFY(await(form.submit()));
        // Name and phone were blank on submit, yet the body carries the stored "Asha Rao" and
        // 9811122334. The e-mail behaves differently: blank means cleared, so it is sent as an
        // empty text, whereas the add form leaves it out.
        const auto body = f.bodiesTo("PUT", "/api/v1/customers/4").constLast();
        // The dialling code, which the form does not show, is left as stored.
        QCOMPARE(quoted(body), QStringLiteral("{'name':'Asha Rao','phone':'9811122334','email':'',"
                                              "'delivery_address':'Indiranagar'}"));
        QCOMPARE(f.banners->last(), QStringLiteral("success: Asha Rao updated successfully"));
    }

    void exportQuotesAndKeepsPhonesAsText()
    {
        RestaurantController c;
        // The first customer tries the quoting: the comma in the name, and the line break and
        // quotation marks in the address. The second has a name that a spreadsheet would run as a
        // formula.
        c.people().customers().replace(
            {customer("1", "Rao, Asha", "+919811122334", "a@b.in", 2, 1500, {}, "Flat 2\n\"Lake\" View"),
                customer("2", "=SUM(A1)", "98", "", 0, 0)});
        RestaurantCustomersModel m(c);
        // Cells with a comma, quotation mark or line break are put in quotes, and inner quotation
        // marks are doubled. A leading + or = gets an apostrophe in front, so a spreadsheet takes
        // the cell as text. Amounts have two decimals, as in 1500.00.
        QCOMPARE(m.exportCsv(), QStringLiteral("Name,Phone,Email,Address,Total Orders,Total Spent\n"
                                               "\"Rao, Asha\",'+919811122334,a@b.in,\"Flat 2\n\"\"Lake\"\" View\",2,1500.00\n"
                                               "'=SUM(A1),98,,,0,0.00\n"));
        // The export also leaves the same text on the clipboard.
        QCOMPARE(RestaurantClipboard::text().left(10), QStringLiteral("Name,Phone"));
    }

    void csvParsing()
    {
        // One text covers several rules: the byte order mark is dropped from the first header,
        // CRLF ends a row, a doubled quotation mark stands for one, and the blank line gives no
        // row. The line break inside quotes stays in its cell, and the last row needs no line end.
        QCOMPARE(parseCsv(QString(QChar(0xFEFF)) + QStringLiteral("Name,Phone\r\n\"Rao, Asha\",\"98\"\"1\"\r\n\r\n\"a\nb\",2")),
                 (QList<QStringList>{{"Name", "Phone"}, {"Rao, Asha", "98\"1"}, {"a\nb", "2"}}));
        // An empty cell between others is kept, but a row with nothing except empty cells is
        // dropped. The short row "d" is not filled up to three cells.
        QCOMPARE(parseCsv(QStringLiteral("a,,c\n,,\nd")), (QList<QStringList>{{"a", "", "c"}, {"d"}}));
    }

    void importFileReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("error");
        // Columns are found by name, ignoring case and surrounding spaces, so their order in the
        // file is free.
        QTest::newRow("columns in any order") << "phone, EMAIL ,Name\n98,a@b.in,Asha\n" << 1 << "";
        QTest::newRow("no phone column") << "Name,Email\nAsha,a@b.in\n" << 0
                                         << "The first line must name the columns Name and Phone (Email and Address are optional).";
        // A file with just a header and a file with no rows at all give different messages.
        QTest::newRow("header only") << "Name,Phone\n" << 0 << "The file holds no customers under its header.";
        QTest::newRow("empty") << "" << 0 << "The file holds no rows.";
    }
    void importFileReading()
    {
        QFETCH(QString, text);
        QFETCH(int, rows);
        QFETCH(QString, error);
        const ImportFile file = readImport(text);
        QCOMPARE(file.rows.size(), rows);
        QCOMPARE(file.error, error);
    }

    void importReportsEachRefusedRow()
    {
        AdminFixture f;
        // The answers are used in the order of the requests, not of the file's rows. The third row
        // has no name and is not sent, so the third answer goes to Chitra.
        f.server->on("POST", "/api/v1/customers")
            .reply(201, parse(R"({"status": true})"))
            .reply(422, parse(R"({"status": false, "message": "Invalid", "errors": {"phone": ["A customer with this phone number exists already."]}})"))
            .reply(201, parse(R"({"status": true})"));
        f.server->on("GET", "/api/v1/customers").reply(200, parse(R"({"status": true, "customers": []})"));
        // The directory and the file in it are deleted when the test ends.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("guests.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first phone has the apostrophe that the export puts before a plus sign, so an
        // exported phone can be read back in. The last address has a comma within quotes and must
        // stay one cell.
        file.write("Name,Phone,Email,Address\nAsha,'+91 98111 22334,,\nBilal,9811100000,b@x.in,\n,9800000000,,\nChitra,9876500000,,\"1, Lake Rd\"\n");
        // Closing writes out the buffered text; the importer opens the file by its path and could
        // otherwise find it incomplete.
        file.close();

        RestaurantCustomerImport importer(f.c());
        importer.readFile(path);
        QCOMPARE(importer.fileName(), QStringLiteral("guests.csv"));
        QCOMPARE(importer.rowCount(), 4);
        QVERIFY(importer.canImport());
        await(importer.runImport());
        // Asha and Chitra are imported. Bilal is refused by the server and the row without a name
        // by the importer, and both count as refused.
        QCOMPARE(importer.resultText(), QStringLiteral("2 of 4 customers imported; 2 refused"));
        // Row numbers count the header as row 1, so Bilal, the second customer, is in row 3. His
        // reason is the message given for the phone field, not the general "Invalid".
        QCOMPARE(importer.refusals(),
                 (QStringList{"Row 3 (Bilal): A customer with this phone number exists already.",
                              "Row 4 (no name): Name and phone are required"}));
        // After a run the same file cannot be imported again, which would send its customers
        // twice.
        QVERIFY(!importer.canImport());
        const auto bodies = f.bodiesTo("POST", "/api/v1/customers");
        // Three requests for four rows confirm that the row without a name was held back.
        QCOMPARE(bodies.size(), 3);
        QCOMPARE(quoted(bodies.at(0)), QStringLiteral("{'name':'Asha','phone':'9811122334','phone_code':'91'}"));
        QCOMPARE(quoted(bodies.at(2)),
                 QStringLiteral("{'name':'Chitra','phone':'9876500000','phone_code':'91','delivery_address':'1, Lake Rd'}"));
        // Each row's phone is read before it is sent (what an unknown outcome is read back
        // against), and the directory once after.
        QCOMPARE(f.server->count("GET", "/api/v1/customers"), 4);
        // The four reads are one for each of the three rows sent, plus one for the directory.
        QCOMPARE(f.banners->last(), QStringLiteral("warning: 2 of 4 customers imported; 2 refused"));

        // No file of this name exists, yet the message speaks of the type: the extension is
        // checked before the file is opened.
        importer.readFile(dir.filePath(QStringLiteral("guests.xlsx")));
        QCOMPARE(importer.fileError(), QStringLiteral("Only comma-separated (.csv) files can be read: save the sheet as CSV first."));
        QVERIFY(!importer.canImport());
    }

    // A row whose answer is lost or spoilt is read back: the server's customer counts as
    // imported, one it does not have is refused with what happened.
    void importReadsBackARowWhoseAnswerWasLost()
    {
        AdminFixture f;
        // Asha's answer is a gateway's error page and Bilal's connection is dropped. Neither tells
        // whether the server stored the customer, so both rows have to be read back.
        f.server->on("POST", "/api/v1/customers")
            .replyText(504, "<html><h1>504 Gateway Time-out</h1></html>")
            .dropConnection();
        const auto none = parse(R"({"status": true, "customers": []})");
        const auto asha = parse(R"({"status": true, "customers": [{"id": 5, "name": "Asha", "phone": "9811122334",
                                    "phone_code": "91"}]})");
        // Asha: before, after; Bilal: before, after; the directory.
        f.server->on("GET", "/api/v1/customers").reply(200, none).reply(200, asha).reply(200, none).reply(200, none)
            .reply(200, asha);
        // The import is called without a file, and its result holds one text per row in the order
        // given. An empty text means imported; anything else is the reason for the refusal.
        const QStringList reasons = await(f.c().people().importCustomersApi(
            {{QStringLiteral("Asha"), QStringLiteral("98111 22334"), QString(), QString()},
             {QStringLiteral("Bilal"), QStringLiteral("9811100000"), QString(), QString()}}));
        QCOMPARE(reasons.size(), 2);
        QCOMPARE(reasons.at(0), QString());
        // Only the start is compared, as the brackets hold the cause of the lost answer.
        QVERIFY2(reasons.at(1).startsWith(QStringLiteral("Customer \"Bilal\" was not saved: the server does not have it (")),
                 qPrintable(reasons.at(1)));
        // Each row is sent once, even though neither got a usable answer.
        QCOMPARE(f.server->count("POST", "/api/v1/customers"), 2);
        // Two reads for each row and one of the directory at the end make five.
        QCOMPARE(f.server->count("GET", "/api/v1/customers"), 5);
    }

    void aFailedLoadShowsAnErrorNotNobody()
    {
        AdminFixture f;
        // Both routes that can list customers are made to fail, so neither can fill the list
        // behind the notice.
        f.server->on("GET", "/api/v1/customers").reply(503, parse(R"({"status": false, "message": "Service unavailable"})"));
        f.server->on("GET", "/api/v1/pos/customers").reply(503, parse(R"({"status": false})"));
        RestaurantCustomersModel m(f.c());
        // open() only starts the load, so the next check keeps the event loop running until the
        // notice appears or the time is up.
        m.open();
        QTRY_COMPARE(m.loadNotice()->text(), QStringLiteral("Could not load the customers. Service unavailable."));
        // An empty list alone could mean that there are no customers. The notice tells the two
        // cases apart by marking the list as unknown.
        QVERIFY(m.loadNotice()->listUnknown());
        QCOMPARE(m.count(), 0);

        f.server->on("GET", "/api/v1/customers")
            .reply(200, parse(R"({"status": true, "customers": [{"id": 1, "name": "Asha", "phone": "98"}]})"));
        // The search is set before the refresh so that the request carries it. It is sent in lower
        // case, "asha", and the answer still matches the customer Asha.
        m.setSearchText(QStringLiteral("ASHA"));
        m.refresh();
        QTRY_COMPARE(m.count(), 1);
        // A successful load takes the notice away, so the old error does not stay above a filled
        // list.
        QVERIFY(!m.loadNotice()->shown());
        // The expected value is an optional that holds a text, so a request without the search
        // parameter would fail here as well.
        QCOMPARE(f.server->requestsTo("GET", "/api/v1/customers").constLast().queryValue(QStringLiteral("search")),
                 std::optional<QString>(QStringLiteral("asha")));
    }
};

QUENMORA_GUI_TEST(TestCustomerScreen)
#include "tst_customer_screen.moc"
