// The rules of the expenses and expense categories screens: method matching, filters, totals,
// categories, export, the voucher and category forms and what they send.
#include "TestMain.h"
#include "../controller_admin/AdminFixture.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/RestaurantExpense.h"
#include "restaurant/views/expenses/ExpenseRules.h"
#include "restaurant/views/expenses/RestaurantExpenseCategoriesModel.h"
#include "restaurant/views/expenses/RestaurantExpensesModel.h"

#include <QtTest/QTest>

using namespace quenmora::expenses;
using quenmora::test::AdminFixture;
using quenmora::test::await;
using quenmora::test::keysOf;
using quenmora::test::parse;

namespace {

// Builds a voucher for the tests below. The expense date is fixed at 3 May 2024, 10:00, so the
// expected texts and CSV lines don't depend on the day of the run. The category id, payment date,
// due date, description and receipt stay at their defaults; a test that needs one sets it on the
// returned record.
RestaurantExpense voucher(const QString &id, const QString &title, const QString &category, double amount,
                          const QString &status, const QString &method, const QString &paidTo = QString())
{
    RestaurantExpense e;
    e.id = id;
    e.title = title;
    e.categoryName = category;
    e.amount = amount;
    e.paymentStatus = status;
    e.paymentMethod = method;
    // An empty method stands for a voucher stored without one. The flag is derived here so that
    // the record doesn't claim a given method while its text is empty.
    e.paymentMethodGiven = !method.isEmpty();
    e.paidTo = paidTo;
    e.expenseDate = QDateTime(QDate(2024, 5, 3), QTime(10, 0));
    return e;
}

// Builds an active category record. The description is assigned only when there is one, so a
// category made without it keeps the record's own default instead of a written empty text.
RestaurantExpenseCategoryRecord category(const QString &id, const QString &name, const QString &description = {})
{
    RestaurantExpenseCategoryRecord c;
    c.id = id;
    c.name = name;
    if (!description.isEmpty())
        c.description = description;
    c.isActive = true;
    return c;
}

// Dairy (paid, cash), Gas (pending, bank_transfer), Repair (partial, UPI), Rent (paid, no method).
QList<RestaurantExpense> sampleVouchers()
{
    // The tests count on these values. "Dairy" and "dairy" differ in case alone, which tells exact
    // from case-blind matching. The paid amounts are 1500 + 25000 = 26500, the pending one is
    // 1200.5, and the partial 800 belongs to neither sum.
    return {voucher("1", "Fresh Dairy", "Dairy", 1500, "paid", "cash", "Kisan Mandi"),
            voucher("2", "Gas Cylinder", "Utilities", 1200.5, "pending", "bank_transfer", "Bharat Gas"),
            voucher("3", "Repair", "dairy", 800, "partial", "UPI"),
            voucher("4", "Rent", "Rent", 25000, "paid", "")};
}

// Reads the titles through the model's rows, so the result holds what the filters let through, in
// the order shown.
QStringList shownTitles(const QAbstractListModel &m)
{
    QStringList out;
    for (int i = 0; i < m.rowCount(); ++i)
        out.append(m.data(m.index(i), RestaurantExpensesModel::TitleRole).toString());
    return out;
}

}  // namespace

// Each slot sets up the stores and server routes through the fixture, then reads a model or form
// built on the same controller. Models and forms are locals of the slots, so they are destroyed
// before cleanup() drops the fixture they refer to.
class TestExpenseRules : public QObject {
    Q_OBJECT

    std::unique_ptr<AdminFixture> f;

private Q_SLOTS:
    // Qt Test calls this before every slot and every data row. A new fixture each time is what
    // lets tests compare the whole list of banners or demand that no request was sent.
    void init() { f = std::make_unique<AdminFixture>(); }
    void cleanup() { f.reset(); }

    // Pairs of the method a voucher holds and the label picked in the filter. Case is ignored and
    // an underscore counts as a space, so "bank_transfer" and "BANK TRANSFER" both match "Bank
    // Transfer".
    void methodFilter_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("passes");
        QTest::newRow("label") << "Bank Transfer" << "Bank Transfer" << true;
        QTest::newRow("wire form") << "bank_transfer" << "Bank Transfer" << true;
        QTest::newRow("capitals") << "BANK TRANSFER" << "Bank Transfer" << true;
        QTest::newRow("word inside") << "Cash payment" << "Cash" << true;
        // A voucher without a method passes whichever method is picked. The list filters below
        // rely on this: "Rent" stays visible under "Bank Transfer" and under "Cash".
        QTest::newRow("empty method") << "" << "UPI" << true;
        QTest::newRow("other method") << "upi" << "Cash" << false;
        // Both names contain "card", but the picked label has to be found as a whole: one shared
        // word is not enough.
        QTest::newRow("other card") << "credit_card" << "Debit Card" << false;
        QTest::newRow("all") << "anything" << "All" << true;
    }
    void methodFilter()
    {
        QFETCH(QString, held);
        QFETCH(QString, selected);
        QFETCH(bool, passes);
        QCOMPARE(methodPasses(held, selected), passes);
    }

    void methodLabels_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("icon");
        QTest::newRow("label") << "Bank Transfer" << "Bank Transfer" << "bank";
        QTest::newRow("wire form") << "bank_transfer" << "Bank Transfer" << "bank";
        QTest::newRow("capitals") << "BANK TRANSFER" << "Bank Transfer" << "bank";
        QTest::newRow("lower case") << "digital_wallet" << "Digital Wallet" << "qr";
        // A method outside the known labels keeps its own spelling and gets the general "payment"
        // icon, so text that came from elsewhere is shown and not replaced.
        QTest::newRow("unknown kept") << "Petty Float" << "Petty Float" << "payment";
        QTest::newRow("cheque") << "cheque" << "Cheque" << "receipt";
    }
    void methodLabels()
    {
        QFETCH(QString, held);
        QFETCH(QString, label);
        QFETCH(QString, icon);
        QCOMPARE(methodLabelFor(held), label);
        QCOMPARE(methodIcon(held), icon);
    }

    void numberTexts()
    {
        QCOMPARE(quenmora::money::groupedUpToTwo(150000), QStringLiteral("1,50,000"));
        QCOMPARE(quenmora::money::groupedUpToTwo(1234.5), QStringLiteral("1,234.5"));
        // Grouping is the Indian one: the last three digits, then pairs, so 1234567 becomes
        // 12,34,567. The decimals are rounded to two, .891 to .89, and the line above shows that a
        // trailing zero is not padded on.
        QCOMPARE(quenmora::money::groupedUpToTwo(1234567.891), QStringLiteral("12,34,567.89"));
        QCOMPARE(quenmora::money::groupedUpToTwo(0), QStringLiteral("0"));
        // A half rounds up here: 1200.5 gives 1201, where rounding to the even neighbour would
        // give 1200. The pending total further down expects the same figure.
        QCOMPARE(quenmora::money::fixed(1200.5, 0), QStringLiteral("1201"));
        // A whole number keeps one decimal in this form. The edit form's amount field ("500.0")
        // and the CSV amounts ("250.0") have the same shape.
        QCOMPARE(shortestDecimal(500), QStringLiteral("500.0"));
        QCOMPARE(shortestDecimal(1250.5), QStringLiteral("1250.5"));
        QCOMPARE(shortestDecimal(0.1), QStringLiteral("0.1"));
        QCOMPARE(dateText(QDateTime(QDate(2024, 5, 3), QTime(10, 0))), QStringLiteral("03 May, 2024"));
    }

    // The last column is the expected count of active filters. The category, status and method
    // choices count one each when they differ from "All"; the search text doesn't count, which is
    // why the search rows expect 0.
    void listFilters_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("categoryChip");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("active");
        QTest::newRow("none") << "" << "All" << "All" << "All"
                              << QStringList{"Fresh Dairy", "Gas Cylinder", "Repair", "Rent"} << 0;
        // The search text is trimmed and its case ignored. "gas" occurs in both the title and the
        // payee of the same voucher, which must still appear once.
        QTest::newRow("search title and payee") << "  GAS " << "All" << "All" << "All" << QStringList{"Gas Cylinder"} << 0;
        QTest::newRow("search payee") << "mandi" << "All" << "All" << "All" << QStringList{"Fresh Dairy"} << 0;
        QTest::newRow("search spaces") << "   " << "All" << "All" << "All"
                                       << QStringList{"Fresh Dairy", "Gas Cylinder", "Repair", "Rent"} << 0;
        // The category choice compares with exact case, unlike the search: "Repair" is filed under
        // "dairy" and so stays out.
        QTest::newRow("chip exact case") << "" << "Dairy" << "All" << "All" << QStringList{"Fresh Dairy"} << 1;
        QTest::newRow("pending") << "" << "All" << "Pending" << "All" << QStringList{"Gas Cylinder"} << 1;
        // "Repair" is partly paid and shows under neither "Paid" nor "Pending".
        QTest::newRow("paid") << "" << "All" << "Paid" << "All" << QStringList{"Fresh Dairy", "Rent"} << 1;
        // Two different reasons bring these rows in: "Gas Cylinder" holds the method in its wire
        // form, and "Rent" holds none.
        QTest::newRow("wire-form method") << "" << "All" << "All" << "Bank Transfer"
                                          << QStringList{"Gas Cylinder", "Rent"} << 1;
        // The filters narrow together. The category leaves the "Rent" voucher, its status is paid,
        // and its missing method lets it through "Cash", so one row remains with three filters
        // active.
        QTest::newRow("all three") << "" << "Rent" << "Paid" << "Cash" << QStringList{"Rent"} << 3;
    }
    void listFilters()
    {
        QFETCH(QString, search);
        QFETCH(QString, categoryChip);
        QFETCH(QString, status);
        QFETCH(QString, method);
        QFETCH(QStringList, titles);
        QFETCH(int, active);
        f->c().money().expenses().replace(sampleVouchers());
        RestaurantExpensesModel m(f->c());
        m.setSearchText(search);
        m.setSelectedCategory(categoryChip);
        m.setSelectedStatus(status);
        m.setSelectedMethod(method);
        QCOMPARE(shownTitles(m), titles);
        QCOMPARE(m.activeFiltersCount(), active);
        // A reset has to clear the search text as well as the three choices. The count of 4 shows
        // that the rows are back, and the empty text that the search field is too.
        m.resetFilters();
        QCOMPARE(m.count(), 4);
        QCOMPARE(m.searchText(), QString());
    }

    void methodsShowTheirLabels()
    {
        // A method held in its wire form reads as the form's label, not as a code.
        // One stored with no method names none: no "Cash" in the list, its details or the export.
        QList<RestaurantExpense> vouchers = sampleVouchers();
        // This voucher goes through fromJson() because voucher() sets paymentMethodGiven itself
        // and so can't show what parsing makes of an answer without "payment_method".
        vouchers.append(RestaurantExpense::fromJson(parse(
            R"({"id": 5, "expense_title": "Ice", "amount": 120, "expense_date": "2024-05-03", "payment_status": "paid"})")));
        f->c().money().expenses().replace(vouchers);
        RestaurantExpensesModel m(f->c());
        QStringList shown;
        for (int i = 0; i < m.rowCount(); ++i)
            shown.append(m.data(m.index(i), RestaurantExpensesModel::MethodTextRole).toString());
        // The fourth row is the voucher with an empty method and the fifth the parsed one without
        // the key; both must read "--".
        QCOMPARE(shown, (QStringList{"Cash", "Bank Transfer", "UPI", "--", "--"}));
        QCOMPARE(m.data(m.index(4), RestaurantExpensesModel::MethodIconRole).toString(), QStringLiteral("payment"));
        // The whole CSV text is searched without regard to case, so this voucher must not have
        // "cash" in its title or any other field.
        QVERIFY(!exportCsv({vouchers.last()}).contains(QStringLiteral("Cash"), Qt::CaseInsensitive));
        for (const QVariant &row : detailRows(vouchers.last()))
            QVERIFY(row.toMap().value(QStringLiteral("label")).toString() != QStringLiteral("Payment Method"));
    }

    void totalsFromMetaOrList()
    {
        f->c().money().expenses().replace(sampleVouchers());
        // The two figures differ from the list's sums on purpose. The total follows the meta,
        // 99999 and not 28500.5, while the paid text ignores "paid_amount" and adds up the
        // vouchers: 1500 + 25000 = 26500.
        f->c().money().setExpensesMeta(parse("{\"total_amount\": 99999, \"paid_amount\": \"10\"}"));
        RestaurantExpensesModel m(f->c());
        QCOMPARE(m.totalText(), QStringLiteral("₹99,999"));
        QCOMPARE(m.countText(), QStringLiteral("4 Vouchers • "));
        QCOMPARE(m.paidText(), QStringLiteral("Paid: ₹26500"));
        // 1200.5 is rounded to a whole number and shown without grouping, unlike the total. This
        // text brings its own separator, so it can be empty as a whole when nothing is pending, as
        // checked below.
        QCOMPARE(m.pendingText(), QStringLiteral(" • Pending: ₹1201"));
        // The status choice changes the footer, which describes the displayed rows. The one
        // pending voucher gives ₹1,200.5 there, with its decimals kept.
        m.setSelectedStatus(QStringLiteral("Pending"));
        QCOMPARE(m.footerCountText(), QStringLiteral("Showing 1 expense voucher"));
        QCOMPARE(m.footerTotalText(), QStringLiteral("Total Displayed: ₹1,200.5"));

        // The model was built before this change and must follow the store. With an empty meta the
        // total falls back on the sum of the list, here 40.
        f->c().money().expenses().replace({voucher("9", "Tea", "Misc", 40, "paid", "cash")});
        f->c().money().setExpensesMeta(parse("{}"));
        QCOMPARE(m.totalText(), QStringLiteral("₹40"));
        QCOMPARE(m.countText(), QStringLiteral("1 Voucher • "));
        QCOMPARE(m.paidText(), QStringLiteral("Paid: ₹40"));
        QCOMPARE(m.pendingText(), QString());
        // The "Pending" choice from above is still set, so the new paid voucher isn't displayed
        // and the footer adds up to 0, while the header counts it.
        QCOMPARE(m.footerTotalText(), QStringLiteral("Total Displayed: ₹0"));
    }

    void categoriesFromRecordsThenVouchers()
    {
        f->c().money().expenses().replace(sampleVouchers());
        // The repeated "Dairy" must be listed once. The record names come first in their order,
        // then the names found only on vouchers: "dairy" counts as a new one because its case
        // differs, and "Rent" has no record.
        f->c().money().expenseCategories().replace(
            {category("3", "Dairy"), category("5", "Utilities"), category("6", "Dairy")});
        RestaurantExpensesModel m(f->c());
        QCOMPARE(m.categories(), (QStringList{"All", "Dairy", "Utilities", "dairy", "Rent"}));
    }

    void detailRowsShowWhatTheVoucherHolds()
    {
        // Flattens a row to "label=value/kind", so that one comparison covers the order of the
        // rows, their texts and the kind each is displayed as.
        const auto rowsText = [](const QVariantList &rows) {
            QStringList out;
            for (const QVariant &r : rows) {
                const QVariantMap m = r.toMap();
                out.append(m.value("label").toString() + "=" + m.value("value").toString() + "/" + m.value("kind").toString());
            }
            return out;
        };
        RestaurantExpense full = voucher("1", "Milk", "Dairy", 1234567.5, "paid", "UPI", "Kisan Dairy");
        full.categoryDescription = QStringLiteral("Daily milk");
        full.expenseDate = QDateTime(QDate(2024, 5, 3), QTime(9, 0));
        full.paymentDate = QDateTime(QDate(2024, 5, 4), QTime(9, 0));
        full.description = QStringLiteral("morning");
        full.receiptUrl = QStringLiteral("https://example.in/r.jpg");
        RestaurantExpensesModel m(f->c());
        QCOMPARE(rowsText(m.detailRows(QVariant::fromValue(full))),
                 (QStringList{"Expense Title=Milk/text", "Expense Category=Dairy/text", "Category Details=Daily milk/text",
                              "Expense Amount=₹12,34,567.5/amount", "Expense Date=03 May, 2024/text",
                              "Payment Status=PAID/badge", "Payment Date=04 May, 2024/text", "Payment Due Date=N/A/text",
                              "Payment Method=UPI/text", "Paid To / Vendor=Kisan Dairy/text",
                              "Description / Notes=morning/text", "Receipt / Attachment=https://example.in/r.jpg/link"}));

        // A voucher with little filled in shows three treatments of an empty field. Category
        // details, method, payee and receipt lose their row, the two payment dates stay as "N/A",
        // and the description gets a muted placeholder.
        RestaurantExpense bare = voucher("2", "Gas", "Utilities", 450, "pending", "");
        // June shows that the month is written in full; "May" reads the same in its short and long
        // form.
        bare.expenseDate = QDateTime(QDate(2024, 6, 1), QTime(0, 0));
        QCOMPARE(rowsText(m.detailRows(QVariant::fromValue(bare))),
                 (QStringList{"Expense Title=Gas/text", "Expense Category=Utilities/text", "Expense Amount=₹450/amount",
                              "Expense Date=01 June, 2024/text", "Payment Status=PENDING/badge", "Payment Date=N/A/text",
                              "Payment Due Date=N/A/text", "Description / Notes=No description provided/muted"}));
        // A variant that holds something other than a voucher, here a number, gives no rows.
        QVERIFY(m.detailRows(QVariant(5)).isEmpty());
    }

    void exportWholeList()
    {
        // Quotes inside the title and the payee check the CSV escaping: 5" pans must come out as
        // "5"" pans", with the inner quote doubled and the field wrapped in quotes.
        RestaurantExpense quoted = voucher("1", "5\" pans", "Kitchen", 250, "paid", "cash", "Steel \"Co\"");
        quoted.paymentDate = QDateTime(QDate(2024, 5, 4), QTime(9, 0));
        quoted.description = QStringLiteral("two");
        RestaurantExpense pending = voucher("2", "Gas", "Utilities", 1200.5, "pending", "bank_transfer");
        pending.paymentDueDate = QDateTime(QDate(2024, 6, 1), QTime(0, 0));
        f->c().money().expenses().replace({quoted, pending});
        RestaurantExpensesModel m(f->c());
        m.setSelectedStatus(QStringLiteral("Paid"));  // the export ignores the filters
        // Text fields and dates are quoted even when empty, and the amount is not. The status is
        // written in capitals, but the method stays as the voucher holds it: "bank_transfer", not
        // its label.
        QCOMPARE(m.exportList(),
                 QStringLiteral("Title,Category,Amount,Expense Date,Payment Status,Payment Date,Due Date,Method,"
                                "Paid To,Description\n"
                                "\"5\"\" pans\",\"Kitchen\",250.0,\"2024-05-03\",\"PAID\",\"2024-05-04\",\"\",\"cash\","
                                "\"Steel \"\"Co\"\"\",\"two\"\n"
                                "\"Gas\",\"Utilities\",1200.5,\"2024-05-03\",\"PENDING\",\"\",\"2024-06-01\","
                                "\"bank_transfer\",\"\",\"\"\n"));
        QCOMPARE(f->banners->lines(), QStringList{"success: Exported 2 expense vouchers to CSV (Copied to clipboard)"});
        f->c().money().expenses().replace({pending});
        m.exportList();
        QCOMPARE(f->banners->last(), QStringLiteral("success: Exported 1 expense voucher to CSV (Copied to clipboard)"));
        // An empty list gives an empty text, without even the header line, and an info banner in
        // place of the success one.
        f->c().money().expenses().replace({});
        QCOMPARE(m.exportList(), QString());
        QCOMPARE(f->banners->last(), QStringLiteral("info: No expenses to export"));
    }

    // An empty message means that the voucher may be sent. The first row breaks both the title and
    // the amount rule, which fixes the order of the checks: the title is reported first.
    void voucherChecks_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank title first") << "   " << "0" << "Dairy" << "Please enter expense title";
        QTest::newRow("zero") << "Milk" << "0" << "Dairy" << "Please enter a valid amount";
        QTest::newRow("negative") << "Milk" << "-5" << "Dairy" << "Please enter a valid amount";
        QTest::newRow("empty") << "Milk" << "" << "Dairy" << "Please enter a valid amount";
        // This and the three rows after it are texts that a lenient number parser could read, in
        // whole or in part. They must be refused, not turned into some other amount: "1e3" would
        // otherwise become 1000.
        QTest::newRow("thousands separator") << "Milk" << "1,500" << "Dairy" << "Please enter a valid amount";
        QTest::newRow("exponent") << "Milk" << "1e3" << "Dairy" << "Please enter a valid amount";
        QTest::newRow("other digits") << "Milk" << "१००" << "Dairy" << "Please enter a valid amount";
        QTest::newRow("infinity") << "Milk" << "inf" << "Dairy" << "Please enter a valid amount";
        QTest::newRow("unknown category") << "Milk" << "15" << "Rent"
                                          << "\"Rent\" is not a known expense category; choose another or add it "
                                             "under Expense Categories";
        // Spaces around the amount are allowed, and the category is matched to its record without
        // regard to case.
        QTest::newRow("any case") << "Milk" << " 15.5 " << "DAIRY" << "";
    }
    void voucherChecks()
    {
        QFETCH(QString, title);
        QFETCH(QString, amount);
        QFETCH(QString, chosen);
        QFETCH(QString, message);
        f->c().money().expenseCategories().replace({category("3", "Dairy")});
        RestaurantExpenseForm form(f->c());
        // The fields are set by property name. A misspelt name would make Qt add a dynamic
        // property to the object and leave the form's own field unchanged, so the names must match
        // the declared ones exactly.
        form.setProperty("title", title);
        form.setProperty("amount", amount);
        form.setProperty("category", chosen);
        QCOMPARE(form.check(), message);
    }

    void addSendsKnownCategoryMethodAndPayee()
    {
        f->c().money().expenseCategories().replace({category("cat-x", "Misc"), category("3", "Dairy")});
        f->server->on("POST", "/api/v1/expenses").reply(201, Json{{"success", true}});
        f->server->on("GET", "/api/v1/expenses").reply(200, parse("{\"success\": true, \"data\": []}"));
        RestaurantExpenseForm form(f->c());
        form.startAdd(QDateTime(QDate(2024, 5, 3), QTime(10, 0)));
        // Opening the form to add a voucher preselects the first category of the list.
        QCOMPARE(form.property("category").toString(), QStringLiteral("Misc"));
        form.setProperty("title", QStringLiteral(" Milk "));
        form.setProperty("amount", QStringLiteral("300"));
        form.setProperty("category", QStringLiteral("dairy"));
        form.setProperty("method", QStringLiteral("Bank Transfer"));
        form.setProperty("status", QStringLiteral("pending"));
        form.setProperty("paidTo", QStringLiteral(" Kisan Dairy "));
        QVERIFY(await(form.submit()));
        const Json body = f->bodiesTo("POST", "/api/v1/expenses").value(0);
        // The body differs from what was typed: title and payee are trimmed, "dairy" has become
        // the id 3 as a number, and the method label has turned into its wire form. Both dates
        // come from the day given to startAdd().
        QCOMPARE_JSON(body, parse("{\"expense_title\": \"Milk\", \"expense_category_id\": 3, \"amount\": 300.0,"
                                  " \"expense_date\": \"2024-05-03\", \"payment_status\": \"pending\","
                                  " \"payment_date\": \"2024-05-03\", \"payment_method\": \"bank_transfer\","
                                  " \"paid_to\": \"Kisan Dairy\"}"));
    }

    void addWithUnknownCategorySendsNothing()
    {
        RestaurantExpenseForm form(f->c());
        // With no categories loaded the form still shows a default name. No record backs it, so
        // submit() must refuse and send nothing, with the message of check() as an error banner.
        QCOMPARE(form.property("category").toString(), QStringLiteral("Groceries & Raw Materials"));
        form.setProperty("title", QStringLiteral("Milk"));
        form.setProperty("amount", QStringLiteral("30"));
        QVERIFY(!await(form.submit()));
        QVERIFY(f->requestLines().isEmpty());
        QCOMPARE(f->banners->lines(), QStringList{"error: \"Groceries & Raw Materials\" is not a known expense category; "
                                              "choose another or add it under Expense Categories"});
    }

    void editKeepsUnknownMethodAndOwnCategory()
    {
        // "Petty Float" is not among the form's methods, and no category records are loaded in
        // this test. The voucher must still be editable with both.
        RestaurantExpense held = voucher("8", "Rent", "Rent", 500, "partial", "Petty Float", "Landlord");
        held.categoryId = 9;
        held.description = QStringLiteral("May");
        f->c().money().expenses().replace({held});
        f->server->on("PUT", "/api/v1/expenses/8").reply(200, Json{{"success", true}});
        f->server->on("GET", "/api/v1/expenses").reply(200, parse("{\"success\": true, \"data\": []}"));
        RestaurantExpenseForm form(f->c());
        form.startEdit(QVariant::fromValue(held));
        QCOMPARE(form.property("amount").toString(), QStringLiteral("500.0"));
        QCOMPARE(form.property("method").toString(), QStringLiteral("Petty Float"));
        // The seven usual methods plus the voucher's own unknown one; without that entry the form
        // couldn't show what is held.
        QCOMPARE(form.methodChoices().size(), 8);
        QCOMPARE(form.property("status").toString(), QStringLiteral("partial"));
        form.setProperty("amount", QStringLiteral("650"));
        form.setProperty("paidTo", QStringLiteral("New Landlord"));
        form.setProperty("description", QStringLiteral("  "));
        QVERIFY(await(form.submit()));
        const Json body = f->bodiesTo("PUT", "/api/v1/expenses/8").value(0);
        // The body has no "payment_method", as the unknown method was left untouched, and no
        // "payment_date", which this voucher doesn't have.
        QCOMPARE(keysOf(body), (QStringList{"expense_title", "expense_category_id", "amount", "expense_date",
                                            "payment_status", "paid_to", "description"}));
        // The id comes from the voucher itself: with the category list empty, a lookup by name
        // would find nothing.
        QCOMPARE_JSON(body["expense_category_id"], Json(9));
        QCOMPARE_JSON(body["amount"], Json(650.0));
        QCOMPARE_JSON(body["paid_to"], Json("New Landlord"));
        // The spaces are trimmed to an empty text, which is still sent, so that "May" is cleared
        // at the server.
        QCOMPARE_JSON(body["description"], Json(""));
    }

    // The form may open before the categories arrive; its choices follow the list when they do.
    void formChoicesFollowCategoriesThatArriveLater()
    {
        RestaurantExpenseForm form(f->c());
        form.startAdd(QDateTime(QDate(2024, 5, 3), QTime(10, 0)));
        QCOMPARE(form.categoryChoices(), QStringList());
        QCOMPARE(form.property("category").toString(), QStringLiteral("Groceries & Raw Materials"));

        // The default name is in this list, but in second place. The form must move to the first
        // entry, as the default was never a choice of the user.
        f->c().money().expenseCategories().replace(
            {category("1", "Maintenance"), category("2", "Groceries & Raw Materials"), category("3", "Dairy")});
        QCOMPARE(form.categoryChoices(), (QStringList{"Maintenance", "Groceries & Raw Materials", "Dairy"}));
        QCOMPARE(form.property("category").toString(), QStringLiteral("Maintenance"));  // the first, as on opening

        form.setProperty("category", QStringLiteral("Dairy"));
        // "Dairy" is now second in a different list. It must survive the change, while "Rent",
        // picked next and then removed, gives way to the first entry left.
        f->c().money().expenseCategories().replace({category("4", "Rent"), category("3", "Dairy")});
        QCOMPARE(form.categoryChoices(), (QStringList{"Rent", "Dairy"}));
        QCOMPARE(form.property("category").toString(), QStringLiteral("Dairy"));  // the pick is kept

        form.setProperty("category", QStringLiteral("Rent"));
        f->c().money().expenseCategories().replace({category("3", "Dairy")});
        QCOMPARE(form.property("category").toString(), QStringLiteral("Dairy"));  // a pick that went away

        // Editing: the voucher's own category is chosen once it is among the choices.
        f->c().money().expenseCategories().replace({});
        RestaurantExpense held = voucher("8", "Gas", "Utilities", 500, "paid", "cash");
        held.categoryId = 5;
        form.startEdit(QVariant::fromValue(held));
        // While there are no choices the form shows a stand-by name, not the voucher's
        // "Utilities"; for an edit it differs from the one used when adding.
        QCOMPARE(form.property("category").toString(), QStringLiteral("Maintenance"));
        // "Utilities" is second on purpose: the voucher's own category must win over the rule that
        // takes the first entry.
        f->c().money().expenseCategories().replace({category("3", "Dairy"), category("5", "Utilities")});
        QCOMPARE(form.categoryChoices(), (QStringList{"Dairy", "Utilities"}));
        QCOMPARE(form.property("category").toString(), QStringLiteral("Utilities"));
    }

    void editMatchesWireFormMethod()
    {
        RestaurantExpense held = voucher("8", "Gas", "Utilities", 500, "paid", "BANK_TRANSFER");
        RestaurantExpenseForm form(f->c());
        form.startEdit(QVariant::fromValue(held));
        QCOMPARE(form.property("method").toString(), QStringLiteral("Bank Transfer"));
        // The held method was recognised as a known one despite its capitals and underscore, so no
        // eighth entry is added.
        QCOMPARE(form.methodChoices().size(), 7);
    }

    void categorySearchAndCounts()
    {
        RestaurantExpenseCategoryRecord unnamed = category("7", "");
        unnamed.isActive = false;
        // "dairy" occurs in the name of the first category and only in the description of the
        // second, so the search below finds two rows only if it reads both fields and ignores
        // case.
        f->c().money().expenseCategories().replace(
            {category("1", "Dairy Products"), category("2", "gas", "Cylinders for the DAIRY kitchen"), unnamed});
        RestaurantExpenseCategoriesModel m(f->c());
        QCOMPARE(m.badgeText(), QStringLiteral("3 Categories"));
        QCOMPARE(m.data(m.index(1), RestaurantExpenseCategoriesModel::InitialRole).toString(), QStringLiteral("G"));
        // A category without a name has no first letter to show and gets "C" instead.
        QCOMPARE(m.data(m.index(2), RestaurantExpenseCategoriesModel::InitialRole).toString(), QStringLiteral("C"));
        QCOMPARE(m.data(m.index(2), RestaurantExpenseCategoriesModel::StatusTextRole).toString(),
                 QStringLiteral("Inactive"));
        m.setSearchText(QStringLiteral("  DAIRY "));
        QCOMPARE(m.count(), 2);
        QCOMPARE(m.footerShownText(), QStringLiteral("Showing 2 categories"));
        // The footer's total keeps counting the whole store while the search narrows the rows.
        QCOMPARE(m.footerTotalText(), QStringLiteral("Total 3 Categories"));
        m.setSearchText(QStringLiteral("   "));
        // A search of spaces alone counts as no search, so the three rows return.
        QVERIFY(!m.hasQuery());
        QCOMPARE(m.count(), 3);
        QCOMPARE(m.deleteMessage(0),
                 QStringLiteral("Are you sure you want to delete \"Dairy Products\"? This action cannot be undone."));
    }

    void categoryFormChecksNameAndTrims()
    {
        f->server->on("PUT", "/api/v1/expense-categories/2").reply(200, Json{{"success", true}});
        f->server->on("GET", "/api/v1/expense-categories").reply(200, parse("{\"success\": true, \"data\": []}"));
        RestaurantExpenseCategoryForm form(f->c());
        form.setProperty("name", QStringLiteral("   "));
        QVERIFY(!await(form.submit()));
        QCOMPARE(form.nameError(), QStringLiteral("Category name is required"));
        // The blank name is caught before anything is sent, and the reason is kept in the form's
        // nameError().
        QVERIFY(f->requestLines().isEmpty());
        // startEdit() replaces the blank name typed above and ties the form to category 2, so the
        // same submit() now sends a PUT to that record.
        form.startEdit(QVariant::fromValue(category("2", "Gas", "Old")));
        form.setProperty("name", QStringLiteral(" Fuel "));
        form.setProperty("description", QStringLiteral("  "));
        QVERIFY(await(form.submit()));
        // The cleared description is sent cleared: left out, the server would keep "Old".
        QCOMPARE_JSON(f->bodiesTo("PUT", "/api/v1/expense-categories/2").value(0),
                      Json({{"name", "Fuel"}, {"description", ""}}));
    }
};

QUENMORA_GUI_TEST(TestExpenseRules)
#include "tst_expense_rules.moc"
