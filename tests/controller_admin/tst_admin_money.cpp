// Expenses, expense categories, payment methods, due payments and the report loads against
// the scripted server.
#include "TestMain.h"
#include "DemoSignIn.h"
#include "AdminFixture.h"

#include "QuenmoraConfig.h"
#include "RequestsEnded.h"

#include "restaurant/controllers/money/ExpenseOperations.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantExpense.h"
#include "restaurant/models/RestaurantPayment.h"
#include "restaurant/models/RestaurantSession.h"

#include <QtTest/QTest>

using quenmora::DependencyContainer;
using quenmora::test::AdminFixture;
using quenmora::test::await;
using quenmora::test::keysOf;
using quenmora::test::parse;
using quenmora::test::textsOf;
using quenmora::wire::Json;

namespace {

// Fills in the id and the title alone. The lists in these tests are told apart by title, and the
// other fields keep their defaults.
RestaurantExpense expense(const QString &id, const QString &title)
{
    RestaurantExpense e;
    e.id = id;
    e.title = title;
    return e;
}

// Gives the titles in list order, so a comparison covers which records are held, how many and in
// what order.
QStringList expenseTitles(RestaurantController &c) { return textsOf(c.money().expenses(), &RestaurantExpense::title); }

// The time of day is there to be dropped: at(2024, 5, 1) is expected to be sent as "2024-05-01".
QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(18, 30)); }

// Only the id matters to the due payments filter; the name is derived from it, so id 4 gives
// "Branch 4".
RestaurantBranchInfo branch(qint64 id)
{
    RestaurantBranchInfo b;
    b.id = id;
    b.name = QStringLiteral("Branch %1").arg(id);
    return b;
}

// Builds the raw rows a report is expected to hold: rows({1, 2}) is [{"id": 1}, {"id": 2}].
QList<Json> rows(std::initializer_list<int> ids)
{
    QList<Json> out;
    for (int id : ids)
        out.append(Json{{"id", id}});
    return out;
}

}  // namespace

// One fixture per test run holds the scripted server, the controller and the recorded banners and
// log. A test scripts the replies, calls the domain, then compares the held data, the requests
// sent and the banners shown.
class TestAdminMoney : public QObject {
    Q_OBJECT

    std::unique_ptr<AdminFixture> f;

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so scripted
    // replies, lists and banners do not carry over from one row to the next.
    void init() { f = std::make_unique<AdminFixture>(); }
    // Resetting an empty pointer does nothing, which matters for the last test: it lets go of the
    // fixture itself.
    void cleanup() { f.reset(); }

    // ---- Expenses --------------------------------------------------------------------------

    void expenseLoadReplacesListAndMeta()
    {
        // Two replies in order: the first has a meta with total 500, the second has none, which is
        // what the second half of the test depends on.
        f->server->on("GET", "/api/v1/expenses")
            .reply(200, parse("{\"success\": true, \"data\": [{\"id\": 1, \"expense_title\": \"Rent\"}],"
                              " \"meta\": {\"total\": 500}}"))
            .reply(200, parse("{\"success\": true, \"data\": [{\"id\": 2, \"expense_title\": \"Gas\"}]}"));
        // The blank end date and the padded search text check the clean-up of the arguments: the
        // query has no end_date, and " rent " goes out as "rent".
        await(f->c().money().fetchExpensesApi(QStringLiteral("2024-05-01"), QStringLiteral(" "), QStringLiteral(" rent ")));
        QCOMPARE(expenseTitles(f->c()), QStringList{"Rent"});
        QCOMPARE_JSON(f->c().money().expensesMeta(), Json({{"total", 500}}));
        // Page 1 and 50 records per page are added without the caller asking for them. The
        // comparison covers the order of the items as well.
        QCOMPARE(f->server->lastRequest().queryItems(),
                 (QList<std::pair<QString, QString>>{
                     {"page", "1"}, {"per_page", "50"}, {"search", "rent"}, {"start_date", "2024-05-01"}}));
        // A reply without meta keeps the previous meta.
        await(f->c().money().fetchExpensesApi());
        QCOMPARE(expenseTitles(f->c()), QStringList{"Gas"});
        QCOMPARE_JSON(f->c().money().expensesMeta(), Json({{"total", 500}}));
    }

    // Three answers that must leave the list alone. Only the one that cannot be read is expected
    // in the log; the other two are plain refusals.
    void expenseLoadKeepsListWhenItFails_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("logged");
        // The expense list insists on "success". The due payments further down accept "status"
        // true by itself, so the two loads must not be made to share one test of success.
        QTest::newRow("status without success") << QString("{\"status\": true, \"data\": []}") << false;
        // The entry before the bad one is readable. The expected list shows that an answer is
        // taken whole or not at all: record 3 does not appear, and the empty meta is not taken
        // either.
        QTest::newRow("entry not a map") << QString("{\"success\": true, \"data\": [{\"id\": 3}, 4], \"meta\": {}}") << true;
        QTest::newRow("refused") << QString("{\"success\": false, \"message\": \"No\"}") << false;
    }
    void expenseLoadKeepsListWhenItFails()
    {
        QFETCH(QString, reply);
        QFETCH(bool, logged);
        f->server->on("GET", "/api/v1/expenses").reply(200, Json::parse(reply.toStdString()));
        // The list and the meta are seeded first, so an answer taken in part would show up as a
        // changed title or total.
        f->c().money().expenses().replace({expense("1", "Rent")});
        f->c().money().setExpensesMeta(Json{{"total", 1}});
        await(f->c().money().fetchExpensesApi());
        QCOMPARE(expenseTitles(f->c()), QStringList{"Rent"});
        QCOMPARE_JSON(f->c().money().expensesMeta(), Json({{"total", 1}}));
        // Compared with the expected flag in both directions: an unreadable answer must be logged,
        // and a refusal must not be.
        QCOMPARE(f->log->contains("[RestaurantController] Error fetching expenses: "), logged);
        // The loading flag has to be cleared on the failure paths too, or the screen would go on
        // showing a load.
        QVERIFY(!f->c().money().isExpensesLoading());
        // A failed load of this list shows no banner, unlike the due payments and the reports.
        QVERIFY(f->banners->lines().isEmpty());
    }

    // The expected keys are listed in the order of the body. The two rows differ by the three
    // optional fields: the due date, the payment method and the description.
    void addExpenseBodies_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QStringList>("keys");
        // Here the due date is nullopt while the method and the description are empty texts. All
        // three are left out of the body instead of being sent empty.
        QTest::newRow("minimal") << false
                                 << QStringList{"expense_title", "expense_category_id", "amount", "expense_date",
                                                "payment_status", "payment_date"};
        QTest::newRow("full") << true
                              << QStringList{"expense_title", "expense_category_id", "amount", "expense_date",
                                             "payment_status", "payment_date", "payment_due_date", "payment_method",
                                             "description"};
    }
    void addExpenseBodies()
    {
        QFETCH(bool, full);
        QFETCH(QStringList, keys);
        f->server->on("POST", "/api/v1/expenses").reply(201, Json{{"success", true}});
        f->server->on("GET", "/api/v1/expenses").reply(200, parse("{\"success\": true, \"data\": []}"));
        // The category id is passed as Json because it can be a text or a number. The body must
        // carry "cat-7" as text and 4 as a number.
        const bool ok = await(f->c().money().addExpenseApi(
            "Rent", full ? Json("cat-7") : Json(4), 1250.5, at(2024, 5, 1), "Pending", at(2024, 5, 2),
            full ? std::optional<QDateTime>(at(2024, 5, 9)) : std::nullopt, full ? "UPI" : "",
            full ? std::optional<QString>("May") : std::optional<QString>("")));
        QVERIFY(ok);
        const Json body = f->bodiesTo("POST", "/api/v1/expenses").value(0);
        QCOMPARE(keysOf(body), keys);
        QCOMPARE_JSON(body["expense_category_id"], full ? Json("cat-7") : Json(4));
        QCOMPARE_JSON(body["amount"], Json(1250.5));
        QCOMPARE_JSON(body["expense_date"], Json("2024-05-01"));
        // The status is given as "Pending" and sent in lower case.
        QCOMPARE_JSON(body["payment_status"], Json("pending"));
        QCOMPARE_JSON(body["payment_date"], Json("2024-05-02"));
        // The reads before and after the send show no banner of their own, so the success is the
        // single line.
        QCOMPARE(f->banners->lines(), QStringList{"success: Expense added successfully"});
        // The day's vouchers of the title are read before the send (what an unknown outcome is
        // read back against); the list is loaded again after it.
        QCOMPARE(f->requestLines(), (QStringList{"GET /api/v1/expenses", "POST /api/v1/expenses", "GET /api/v1/expenses"}));
        // The read before the send is narrowed to the title and the day of the new expense.
        QCOMPARE(f->server->requests().at(0).queryValue("search"), std::optional<QString>("Rent"));
        QCOMPARE(f->server->requests().at(0).queryValue("start_date"), std::optional<QString>("2024-05-01"));
        // The load after the send has no search, so the list on screen is not left narrowed to the
        // title just added.
        QCOMPARE(f->server->lastRequest().queryValue("search"), std::nullopt);
    }

    // The rows go from the most specific text to the least: a field's error list, the answer's
    // message, then the fixed text.
    void expenseRefusalTexts_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("banner");
        // An error answer claiming success says nothing of its own: its "Saved" is not shown.
        QTest::newRow("status alone is a refusal") << QString("{\"status\": true, \"message\": \"Saved\"}")
                                                   << QString("error: Failed to update expense");
        // The first text in a field's error list wins over the general message, so the user reads
        // "Amount too large" and not "Invalid".
        QTest::newRow("first field error list")
            << QString("{\"message\": \"Invalid\", \"errors\": {\"amount\": [\"Amount too large\"]}}")
            << QString("error: Amount too large");
        // An error given as a bare text is not used, since a list is expected there. The general
        // message "Invalid" takes its place.
        QTest::newRow("field error text ignored")
            << QString("{\"message\": \"Invalid\", \"errors\": {\"amount\": \"Too large\"}}") << QString("error: Invalid");
        // With neither errors nor a message, the banner still has to say something, hence the
        // fixed text of the operation.
        QTest::newRow("fixed") << QString("{}") << QString("error: Failed to update expense");
    }
    void expenseRefusalTexts()
    {
        QFETCH(QString, reply);
        QFETCH(QString, banner);
        // The status is 422 in each row, so the result is a failure whatever the body says; the
        // body decides the banner text alone.
        f->server->on("PUT", "/api/v1/expenses/5").reply(422, Json::parse(reply.toStdString()));
        // The title, the status and the payment method are empty and the category and both further
        // dates are absent, which leaves the amount, the date and the empty description to send.
        QVERIFY(!await(f->c().money().updateExpenseApi("5", "", std::nullopt, 10, at(2024, 5, 1), "", std::nullopt,
                                               std::nullopt, "", std::optional<QString>(""))));
        QCOMPARE(f->banners->lines(), QStringList{banner});
        // Only what is set is sent; an empty description is still sent.
        const Json body = f->bodiesTo("PUT", "/api/v1/expenses/5").value(0);
        // Leaving a key out means the caller gave nothing for it. Sending empty texts for the
        // title or the method would put blanks into the request.
        QCOMPARE(keysOf(body), (QStringList{"amount", "expense_date", "description"}));
        QCOMPARE_JSON(body["description"], Json(""));
        // A refused update is not followed by a reload: the one request is the PUT.
        QCOMPARE(f->requestLines(), QStringList{"PUT /api/v1/expenses/5"});
    }

    void transportFailureShowsConnectionError()
    {
        // The server is stopped before the call, so the failure comes from the connection and not
        // from an answer.
        f->server->stop();
        QVERIFY(!await(f->c().money().addExpenseCategoryApi("Utilities")));
        // Creating a category reads the existing ones first, yet the lost connection must be
        // reported once, not once per step.
        QCOMPARE(f->banners->lines().size(), 1);
        // The rest of the text comes from the network layer and may differ between systems, so
        // only the start is compared.
        QVERIFY(f->banners->last().startsWith("error: Connection error: "));
    }

    // The first delete is refused and the second accepted, which shows that the record leaves the
    // list on acceptance and not when the request is sent.
    void deleteExpenseRemovesAndReloads()
    {
        f->c().money().expenses().replace({expense("1", "Rent"), expense("2", "Gas")});
        f->server->on("DELETE", "/api/v1/expenses/1")
            .reply(422, Json{{"success", false}})
            .reply(200, Json{{"success", true}});
        // The reload answers with "Gas" alone, the same list the delete leaves behind, so the
        // comparison of the titles holds whether or not the reload has come in.
        f->server->on("GET", "/api/v1/expenses").reply(200, parse("{\"success\": true, \"data\": [{\"id\": 2, \"expense_title\": \"Gas\"}]}"));
        QVERIFY(!await(f->c().money().deleteExpenseApi("1", "Rent")));
        // After the refusal both records are still there, in their old order.
        QCOMPARE(expenseTitles(f->c()), (QStringList{"Rent", "Gas"}));
        QVERIFY(await(f->c().money().deleteExpenseApi("1", "Rent")));
        QCOMPARE(expenseTitles(f->c()), QStringList{"Gas"});
        // The title passed with the id is used for the success text; the refusal without a message
        // falls back to the fixed one.
        QCOMPARE(f->banners->lines(),
                 (QStringList{"error: Failed to delete expense", "success: \"Rent\" Expense deleted successfully"}));
        // The reload was started, not waited for.
        QTRY_COMPARE(f->server->count("GET", "/api/v1/expenses"), 1);
    }

    // Uses the free functions, which take the payee as their last argument. The add and the update
    // treat empty values differently, so both are covered.
    void payeeIsSentOnAddAndUpdate()
    {
        f->server->on("POST", "/api/v1/expenses").reply(201, Json{{"success", true}});
        f->server->on("PUT", "/api/v1/expenses/5").reply(200, Json{{"success", true}});
        f->server->on("GET", "/api/v1/expenses").reply(200, parse("{\"success\": true, \"data\": []}"));
        // The due date and the description are nullopt and must not appear among the keys, while
        // the payee must.
        QVERIFY(await(quenmora::controller::addExpense(f->c().money(), "Milk", Json(2), 300, at(2024, 5, 1), "paid",
                                                       at(2024, 5, 1), std::nullopt, "cash", std::nullopt,
                                                       "Kisan Dairy")));
        // On an update nullopt and an empty text are not the same: the first leaves the key out,
        // the second sends it empty.
        QVERIFY(await(quenmora::controller::updateExpense(f->c().money(), "5", "Milk", Json(2), 320, at(2024, 5, 1), "paid",
                                                          std::nullopt, std::nullopt, "cash",
                                                          std::optional<QString>(""), std::optional<QString>(""))));
        const Json added = f->bodiesTo("POST", "/api/v1/expenses").value(0);
        QCOMPARE(keysOf(added), (QStringList{"expense_title", "expense_category_id", "amount", "expense_date",
                                             "payment_status", "payment_date", "payment_method", "paid_to"}));
        QCOMPARE_JSON(added["paid_to"], Json("Kisan Dairy"));
        // An emptied payee is sent empty, which clears it.
        const Json updated = f->bodiesTo("PUT", "/api/v1/expenses/5").value(0);
        QCOMPARE_JSON(updated["paid_to"], Json(""));
        // An empty description is sent on an update, whereas the minimal row of addExpenseBodies
        // shows that an add leaves it out.
        QCOMPARE_JSON(updated["description"], Json(""));
    }

    // Marks the same voucher as paid twice, refused and then accepted, and compares the list after
    // each answer.
    void markPaidChangesTheListOnlyWhenAccepted()
    {
        // The list gets a copy of this record, so the checks read the list's entry at index 1;
        // this variable stays pending throughout.
        RestaurantExpense gas = expense("7", "Gas");
        gas.paymentStatus = QStringLiteral("pending");
        gas.amount = 450;
        gas.expenseDate = at(2025, 5, 10);
        gas.paidTo = QStringLiteral("Kisan Gas");
        // The twin has the same id, 7, and another title. It shows which of two records with one
        // id is changed.
        RestaurantExpense twin = gas;
        twin.title = QStringLiteral("Gas twin");
        f->c().money().expenses().replace({expense("1", "Rent"), gas, twin});
        f->server->on("PUT", "/api/v1/expenses/7")
            .reply(422, Json{{"success", false}, {"message", "Expense is locked"}})
            .reply(200, Json{{"success", true}, {"message", "Expense updated"}});
        // The refusal must leave both the status and the payment date as they were. A change made
        // before the answer would show here.
        QVERIFY(!await(quenmora::controller::markExpensePaid(f->c().money(), gas, QStringLiteral("upi"))));
        QCOMPARE(f->c().money().expenses().at(1).paymentStatus, QStringLiteral("pending"));
        QVERIFY(!f->c().money().expenses().at(1).paymentDate);

        QVERIFY(await(quenmora::controller::markExpensePaid(f->c().money(), gas, QStringLiteral("upi"))));
        QCOMPARE(f->c().money().expenses().at(1).paymentStatus, QStringLiteral("paid"));
        // A missing payment date becomes a null date through value_or, so the comparison fails
        // cleanly instead of reading an empty optional.
        QCOMPARE(f->c().money().expenses().at(1).paymentDate.value_or(QDateTime()).date(), QDate::currentDate());
        // Only the first record of that id is settled; nothing is reloaded.
        QCOMPARE(f->c().money().expenses().at(2).paymentStatus, QStringLiteral("pending"));
        // The refusal shows the server's message, while the success shows a text with the
        // voucher's title and not the server's "Expense updated".
        QCOMPARE(f->banners->lines(),
                 (QStringList{"error: Expense is locked", "success: Voucher \"Gas\" marked as settled & paid"}));
        // Index 1 is the second request, the accepted one; index 0 is the refused attempt.
        const Json body = f->bodiesTo("PUT", "/api/v1/expenses/7").value(1);
        // The whole voucher goes with the update, as held apart from its payment.
        QCOMPARE(keysOf(body), (QStringList{"expense_title", "amount", "expense_date", "payment_status", "payment_date",
                                            "payment_method", "paid_to"}));
        // The voucher is still pending in the record passed in. The status, method and payment
        // date in the body are those of the new payment.
        QCOMPARE_JSON(body["payment_status"], Json("paid"));
        QCOMPARE_JSON(body["payment_method"], Json("upi"));
        QCOMPARE_JSON(body["amount"], Json(450.0));
        QCOMPARE_JSON(body["expense_date"], Json("2025-05-10"));
        QCOMPARE_JSON(body["paid_to"], Json("Kisan Gas"));
        // The payment date is the current local day in ISO form, the same day the list's record
        // shows.
        QCOMPARE_JSON(body["payment_date"], Json(QDate::currentDate().toString(Qt::ISODate).toStdString()));
        // Two PUT requests and no GET: the list is changed in place, without a reload.
        QCOMPARE(f->requestLines(), (QStringList{"PUT /api/v1/expenses/7", "PUT /api/v1/expenses/7"}));
    }

    // The request path needs the server's id, so a voucher without one cannot be settled there.
    void markPaidWithoutServerIdSendsNothing()
    {
        // An id made of a single blank counts as no id, just as an empty one would.
        QVERIFY(!await(quenmora::controller::markExpensePaid(f->c().money(), expense(" ", "Gas"), QStringLiteral("cash"))));
        QVERIFY(f->requestLines().isEmpty());
        // The call fails with one error banner, so the user learns that nothing was settled
        // although no request was sent.
        QCOMPARE(f->banners->lines().size(), 1);
        QVERIFY(f->banners->last().startsWith("error: "));
    }

    // Creates, renames and deletes one category, then checks the bodies, the banners and the full
    // sequence of requests together.
    void categoryOperations()
    {
        // This reply has a message and the ones for the rename and the delete have none, which
        // covers both the server's text and the fixed texts in the banners.
        f->server->on("POST", "/api/v1/expense-categories").reply(201, Json{{"success", true}, {"message", "Created"}});
        f->server->on("PUT", "/api/v1/expense-categories/3").reply(200, Json{{"success", true}});
        f->server->on("DELETE", "/api/v1/expense-categories/3").reply(200, Json{{"success", true}});
        // The answer keeps the name "Utilities" even after the rename, so the test compares the
        // number of categories and not their names.
        f->server->on("GET", "/api/v1/expense-categories")
            .reply(200, parse("{\"success\": true, \"data\": [{\"id\": 3, \"name\": \"Utilities\"}]}"));
        QVERIFY(await(f->c().money().addExpenseCategoryApi("Utilities")));
        QVERIFY(await(f->c().money().updateExpenseCategoryApi("3", "Power")));
        // The list is filled by the reloads that follow the create and the rename, since the test
        // itself does not fetch it.
        QCOMPARE(f->c().money().expenseCategories().size(), 1);
        QVERIFY(await(f->c().money().deleteExpenseCategoryApi("3", "Power")));
        // The scripted GET would still answer with category 3, so an empty list shows that the
        // delete takes the record out itself.
        QVERIFY(f->c().money().expenseCategories().isEmpty());
        // Comparing the dumped text fixes the exact form: the order of the keys, an empty
        // description that is sent, and is_active as the number 1 instead of true.
        QCOMPARE(f->bodiesTo("POST", "/api/v1/expense-categories").value(0).dump(),
                 std::string("{\"name\":\"Utilities\",\"description\":\"\",\"is_active\":1}"));
        // A rename sends the name alone, without the description or the active flag.
        QCOMPARE(f->bodiesTo("PUT", "/api/v1/expense-categories/3").value(0).dump(), std::string("{\"name\":\"Power\"}"));
        QCOMPARE(f->banners->lines(),
                 (QStringList{"success: Created", "success: Expense category updated successfully",
                              "success: \"Power\" Category deleted successfully"}));
        // Every category is read before the create (the list shown may be a search).
        QCOMPARE(f->requestLines(),
                 (QStringList{"GET /api/v1/expense-categories", "POST /api/v1/expense-categories",
                              "GET /api/v1/expense-categories", "PUT /api/v1/expense-categories/3",
                              "GET /api/v1/expense-categories", "DELETE /api/v1/expense-categories/3"}));
        // Request 0 is the read before the create. It asks for all categories, because a duplicate
        // or a lost answer could not be judged from a narrowed list.
        QCOMPARE(f->server->requests().at(0).queryItems(), (QList<std::pair<QString, QString>>{{"all", "true"}}));
        // Request 2 is the reload after the create, which asks for the complete list as well.
        QCOMPARE(f->server->requests().at(2).queryItems(), (QList<std::pair<QString, QString>>{{"all", "true"}}));
    }

    // Two loads of the payment methods: one readable, one with an entry that is not a map.
    void paymentMethods()
    {
        f->server->on("GET", "/api/v1/expenses/payment-methods")
            .reply(200, parse("{\"success\": true, \"data\": [{\"id\": 1, \"name\": \"Cash\"}, {\"id\": \"upi\"}]}"))
            .reply(200, parse("{\"success\": true, \"data\": [{\"id\": 1}, 2]}"));
        await(f->c().money().fetchExpensePaymentMethodsApi());
        // The ids become texts whatever their type, so 1 is held as "1", and a method without a
        // name gets an empty one instead of being left out.
        const QVariantList expected{QVariantMap{{"id", "1"}, {"name", "Cash"}}, QVariantMap{{"id", "upi"}, {"name", ""}}};
        QCOMPARE(f->c().money().expensePaymentMethods(), expected);
        await(f->c().money().fetchExpensePaymentMethodsApi());
        // The second answer is dropped whole because of its entry 2. Had its first entry been
        // taken, the name "Cash" would be gone.
        QCOMPARE(f->c().money().expensePaymentMethods(), expected);
    }

    // ---- Due payments ----------------------------------------------------------------------

    void duePaymentsFilteredByBranch_data()
    {
        QTest::addColumn<bool>("withBranch");
        QTest::addColumn<QStringList>("orders");
        // Only E is filtered out, as it names restaurant 5. C has no restaurant id, D has the text
        // "null" and F has the id inside its order; these three stay.
        QTest::newRow("branch 4") << true << QStringList{"A", "B", "C", "D", "F"};
        // Without a current branch there is nothing to filter by, so E is kept as well.
        QTest::newRow("no branch") << false << QStringList{"A", "B", "C", "D", "E", "F"};
    }
    void duePaymentsFilteredByBranch()
    {
        QFETCH(bool, withBranch);
        QFETCH(QStringList, orders);
        if (withBranch)
            f->c().session().setCurrentBranch(branch(4));
        // The records are nested under "data" twice. The ids come as a number, as a text and not
        // at all, and the last entry, 3, is not a record: it is skipped without failing the load,
        // unlike a bad entry in the expense list.
        f->server->on("GET", "/api/v1/payments/due")
            .reply(200, parse("{\"status\": true, \"data\": {\"data\": ["
                              "{\"order\": {\"order_number\": \"A\"}, \"restaurant_id\": 4, \"amount\": 100},"
                              "{\"order\": {\"order_number\": \"B\"}, \"restaurant_id\": \"4\", \"amount\": 50},"
                              "{\"order\": {\"order_number\": \"C\"}, \"amount\": 0},"
                              "{\"order\": {\"order_number\": \"D\"}, \"restaurant_id\": \"null\", \"amount\": 10},"
                              "{\"order\": {\"order_number\": \"E\"}, \"restaurant_id\": 5, \"amount\": 70},"
                              "{\"order\": {\"order_number\": \"F\", \"restaurant_id\": 4}, \"amount\": 5},"
                              "3]}}"));
        await(f->c().money().fetchDuePaymentsApi());
        QStringList got;
        for (const RestaurantDuePaymentRecord &r : f->c().money().duePayments())
            got.append(r.orderNumber);
        QCOMPARE(got, orders);
        // The branch is not part of the query: the filter is applied to the answer, after
        // everything has been loaded.
        QCOMPARE(f->server->lastRequest().queryItems(), (QList<std::pair<QString, QString>>{{"all", "true"}}));
        // The total covers the records kept: 100 + 50 + 0 + 10 + 5 = 165 for branch 4, and 70 more
        // for E gives 235.
        QCOMPARE(f->c().money().totalDueAmount(), withBranch ? 165.0 : 235.0);
    }

    void duePaymentsRefusalKeepsList()
    {
        // The two replies differ only in the type of "status". The text "true" does not count as
        // success, while the boolean does, even next to "success" false.
        f->server->on("GET", "/api/v1/payments/due")
            .reply(200, Json{{"success", false}, {"status", "true"}})
            .reply(200, Json{{"success", false}, {"status", true}});
        RestaurantDuePaymentRecord old;
        old.orderNumber = QStringLiteral("OLD");
        old.dueAmount = 20;
        // An older record is put in first, so that keeping the list and emptying it can be told
        // apart.
        f->c().money().duePayments().replace({old});
        await(f->c().money().fetchDuePaymentsApi());
        // The refused load leaves the old record in place and shows the fixed text, since the
        // answer has no message.
        QCOMPARE(f->c().money().duePayments().size(), 1);
        QCOMPARE(f->banners->lines(), QStringList{"error: Failed to load due payments."});
        // "status" true alone is success; without "data" the list empties.
        await(f->c().money().fetchDuePaymentsApi());
        QVERIFY(f->c().money().duePayments().isEmpty());
        // The total follows the list: it was 20 with the old record and is 0 once the list is
        // empty.
        QCOMPARE(f->c().money().totalDueAmount(), 0.0);
    }

    void duePaymentsSecondCallDropped()
    {
        // The delay of 100 ms holds the first load open while the second call is made.
        f->server->on("GET", "/api/v1/payments/due").reply(200, parse("{\"success\": true, \"data\": []}")).delay(100);
        // The task starts on the call, before it is awaited, which is why the loading flag is
        // already set on the next line.
        auto first = f->c().money().fetchDuePaymentsApi();
        QVERIFY(f->c().money().isDuePaymentsLoading());
        // This call returns without sending anything and without waiting for the first. The flag
        // checked after it is still that of the first load.
        await(f->c().money().fetchDuePaymentsApi());
        QVERIFY(f->c().money().isDuePaymentsLoading());
        // The task is moved into the wait, and the flag is cleared once the first load has ended.
        await(std::move(first));
        QVERIFY(!f->c().money().isDuePaymentsLoading());
        QCOMPARE(f->server->count("GET", "/api/v1/payments/due"), 1);
    }

    // ---- Reports ---------------------------------------------------------------------------

    void reportFetchers_data()
    {
        // Six report kinds go through one test body. The column "which" selects the fetcher, the
        // row list and the summary, so its numbers must match the order of both arrays and the
        // switch in reportFetchers.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("rowsKey");
        QTest::addColumn<int>("which");
        QTest::newRow("items") << QString("/api/v1/reports/items") << QString("items") << 0;
        QTest::newRow("categories") << QString("/api/v1/reports/categories") << QString("categories") << 1;
        QTest::newRow("delivery") << QString("/api/v1/reports/delivery-apps") << QString("platforms") << 2;
        QTest::newRow("expenses") << QString("/api/v1/reports/expenses") << QString("expenses") << 3;
        QTest::newRow("cancelled") << QString("/api/v1/reports/cancelled-orders") << QString("cancelled_orders") << 4;
        QTest::newRow("removed") << QString("/api/v1/reports/removed-kot-items") << QString("removed_items") << 5;
    }
    void reportFetchers()
    {
        QFETCH(QString, path);
        QFETCH(QString, rowsKey);
        QFETCH(int, which);
        RestaurantController &c = f->c();
        // Pointers to the domain's own lists, in the order of "which", so each check after a load
        // sees the current rows.
        RecordList<Json> *const rowLists[] = {&c.reports().itemReportItems(), &c.reports().categoryReportItems(),
            &c.reports().deliveryReportPlatforms(), &c.reports().expenseReportItems(),
            &c.reports().cancelledOrdersReportItems(), &c.reports().removedKotItemsReportItems()};
        // Returns a copy of the summary as it is at the time of the call; calling it again after
        // each load gives the new state.
        auto summary = [&]() -> Json {
            const Json *all[] = {&c.reports().itemReportSummary(), &c.reports().categoryReportSummary(),
                &c.reports().deliveryReportSummary(), &c.reports().expenseReportSummary(),
                &c.reports().cancelledOrdersReportSummary(), &c.reports().removedKotItemsReportSummary()};
            return *all[which];
        };
        // Every branch returns the same task type, which a lambda without a declared return type
        // requires.
        auto load = [&]() {
            switch (which) {
            // The start time is set and the end time is empty, so the query must leave end_time
            // out.
            case 0: return c.reports().fetchItemReportApi("custom", "2024-05-01", "2024-05-31", "09:00", "");
            case 1: return c.reports().fetchCategoryReportApi("custom", "2024-05-01", "2024-05-31", "09:00", "");
            case 2: return c.reports().fetchDeliveryReportApi("custom", "2024-05-01", "2024-05-31", "09:00", "");
            // The expense report takes optional dates and no times; the two kinds after it take no
            // times either.
            case 3: return c.reports().fetchExpenseReportApi("custom", QString("2024-05-01"), QString("2024-05-31"));
            case 4: return c.reports().fetchCancelledOrdersReportApi("custom", "2024-05-01", "2024-05-31");
            default: return c.reports().fetchRemovedKotReportApi("custom", "2024-05-01", "2024-05-31");
            }
        };
        const std::string key = rowsKey.toStdString();
        // The rows sit under the key of the report kind, next to the summary. Two rows and a total
        // of 2 give the later loads something to keep or replace.
        Json first = Json{{"success", true}, {"data", {{key, Json::array({Json{{"id", 1}}, Json{{"id", 2}}})},
                                                       {"summary", {{"total", 2}}}}}};
        if (which == 4)
            first["data"]["top_reasons"] = Json::array({Json{{"reason", "Late"}}});
        // Four replies for the four loads below, in order: a full report, one with "status" in
        // place of "success", one with a summary and no rows, and one with an empty row list and
        // no summary.
        f->server->on("GET", path)
            .reply(200, first)
            .reply(200, Json{{"status", true}, {"message", "Done"}, {"data", {{key, Json::array()}}}})
            .reply(200, Json{{"success", true}, {"data", {{"summary", {{"total", 0}}}}}})
            .reply(200, Json{{"success", true}, {"data", {{key, Json::array()}}}});

        await(load());
        QCOMPARE_JSON(rowLists[which]->items(), rows({1, 2}));
        QCOMPARE_JSON(summary(), Json({{"total", 2}}));
        if (which == 4)
            QCOMPARE(c.reports().cancelledOrdersTopReasons().size(), 1);
        const auto query = f->server->lastRequest().queryItems();
        // The start date is expected as the first query item, so its position is checked along
        // with its value.
        QCOMPARE(query.value(0), (std::pair<QString, QString>("start_date", "2024-05-01")));
        QCOMPARE(f->server->lastRequest().queryValue("date_range_type"), std::optional<QString>("custom"));
        QCOMPARE(f->server->lastRequest().queryValue("end_time"), std::nullopt);

        // "status" alone is a refusal: nothing changes, and the banner says the load failed.
        await(load());
        QCOMPARE_JSON(rowLists[which]->items(), rows({1, 2}));
        // The refused answer's own message becomes the error text, even though "Done" reads like a
        // success.
        QCOMPARE(f->banners->lines(), QStringList{"error: Done"});

        // A summary without rows keeps the rows; an empty rows list empties them.
        await(load());
        QCOMPARE_JSON(rowLists[which]->items(), rows({1, 2}));
        // The new summary, total 0, is taken although the same answer has no rows.
        QCOMPARE_JSON(summary(), Json({{"total", 0}}));
        await(load());
        QVERIFY(rowLists[which]->isEmpty());
        // The fourth answer has no summary, so the one from the third stays. Rows and summary are
        // each replaced only when the answer has them.
        QCOMPARE_JSON(summary(), Json({{"total", 0}}));
        QVERIFY(!c.reports().isReportLoading());
    }

    // Called with the period alone: the dates are not given, and neither key may appear in the
    // query with an empty value.
    void expenseReportWithoutDatesSendsNone()
    {
        f->server->on("GET", "/api/v1/reports/expenses").reply(200, Json{{"success", true}, {"data", Json::object()}});
        await(f->c().reports().fetchExpenseReportApi(QString("this_month")));
        QCOMPARE(f->server->lastRequest().queryItems(),
                 (QList<std::pair<QString, QString>>{{"date_range_type", "this_month"}}));
    }

    // The two rows swap the delays, so the same pair of requests is answered in both orders.
    void olderReportAnswerIsDropped_data()
    {
        QTest::addColumn<bool>("olderArrivesLast");
        QTest::newRow("older answer arrives last") << true;
        QTest::newRow("older answer arrives first") << false;
    }
    void olderReportAnswerIsDropped()
    {
        QFETCH(bool, olderArrivesLast);
        // The first request asks for April, the second for May; the server answers by period.
        f->server->on("GET", "/api/v1/reports/items")
            .reply(200, parse("{\"success\": true, \"data\": {\"items\": [{\"id\": 4}], \"summary\": {\"month\": 4}}}"))
            .delay(olderArrivesLast ? 250 : 0)
            .reply(200, parse("{\"success\": true, \"data\": {\"items\": [{\"id\": 5}], \"summary\": {\"month\": 5}}}"))
            .delay(olderArrivesLast ? 0 : 250);
        // The April load is kept as a task and not awaited yet, so that the May load can be
        // started while it is still open.
        auto april = f->c().reports().fetchItemReportApi("custom", "2024-04-01", "2024-04-30", "", "");
        // The April request leaves first; when its answer comes first, it is in before May is asked.
        if (olderArrivesLast)
            QTRY_COMPARE(f->server->count("GET", "/api/v1/reports/items"), 1);
        else
            QVERIFY(quenmora::test::requestsEnded());
        // From here on the May load is the newest of its kind, which decides what happens to an
        // April answer still on its way.
        auto may = f->c().reports().fetchItemReportApi("custom", "2024-05-01", "2024-05-31", "", "");
        // Each caller learns what became of its load: an older answer that comes last is dropped.
        const ReportLoad older = await(std::move(april));
        // In the first row April is answered 250 ms late, after May has been asked, and is
        // dropped. In the second it was finished before May was asked, so it was taken and then
        // replaced.
        QCOMPARE(older.outcome, olderArrivesLast ? ReportLoad::Outcome::Dropped : ReportLoad::Outcome::Taken);
        QCOMPARE(await(std::move(may)), ReportLoad::taken());
        // Both rows end with the May data: id 5 and month 5.
        QCOMPARE_JSON(f->c().reports().itemReportItems().items(), rows({5}));
        QCOMPARE_JSON(f->c().reports().itemReportSummary(), Json({{"month", 5}}));
        // A dropped answer must not leave the loading flag set.
        QVERIFY(!f->c().reports().isReportLoading());
        // The first request is the one for April, which confirms that the delays were given to the
        // intended months.
        QCOMPARE(f->server->requests().at(0).queryValue("start_date"), std::optional<QString>("2024-04-01"));
    }

    void olderReportFailureIsDroppedToo()
    {
        // The failure is held back for 250 ms and the good answer is not, so the error arrives
        // when newer data is already shown.
        f->server->on("GET", "/api/v1/reports/categories")
            .reply(500, Json{{"success", false}, {"message", "Timeout"}})
            .delay(250)
            .reply(200, parse("{\"success\": true, \"data\": {\"categories\": [{\"id\": 5}]}}"));
        auto older = f->c().reports().fetchCategoryReportApi("custom", "2024-04-01", "2024-04-30", "", "");
        // Waits until the server has the first request. Otherwise the second could arrive before
        // it and take the delayed failure.
        QTRY_COMPARE(f->server->count("GET", "/api/v1/reports/categories"), 1);
        auto newer = f->c().reports().fetchCategoryReportApi("custom", "2024-05-01", "2024-05-31", "", "");
        // The older load is awaited to its end, so a banner it might raise would be there when the
        // banners are checked.
        await(std::move(older));
        await(std::move(newer));
        QCOMPARE_JSON(f->c().reports().categoryReportItems().items(), rows({5}));
        // Without the drop, "Timeout" would be shown over a report that loaded well.
        QVERIFY(f->banners->lines().isEmpty());
    }

    // Newer and older are judged per report kind. With one count for all kinds, the category load
    // would make the item answer count as outdated.
    void reportsOfDifferentKindsDoNotDropEachOther()
    {
        // The delay makes the item report, asked for first, arrive last, which is the order in
        // which a shared count would drop it.
        f->server->on("GET", "/api/v1/reports/items")
            .reply(200, parse("{\"success\": true, \"data\": {\"items\": [{\"id\": 1}]}}"))
            .delay(150);
        f->server->on("GET", "/api/v1/reports/categories")
            .reply(200, parse("{\"success\": true, \"data\": {\"categories\": [{\"id\": 2}]}}"));
        auto items = f->c().reports().fetchItemReportApi(std::nullopt, "2024-05-01", "2024-05-31", "", "");
        auto categories = f->c().reports().fetchCategoryReportApi(std::nullopt, "2024-05-01", "2024-05-31", "", "");
        // The later load is awaited first, while the item answer is still held back.
        await(std::move(categories));
        await(std::move(items));
        // Both reports hold their own rows, so neither answer was dropped.
        QCOMPARE_JSON(f->c().reports().itemReportItems().items(), rows({1}));
        QCOMPARE_JSON(f->c().reports().categoryReportItems().items(), rows({2}));
    }

    // Three loads in a row: a full report, one with a part missing and one that is refused. Unlike
    // the other reports, nothing from an earlier load survives the next one.
    void taxReport()
    {
        // The second reply lacks tax_by_date and has an empty tax_by_order. The third has a
        // readable breakdown, but "status" in place of "success", so its id 5 must not be shown.
        f->server->on("GET", "/api/v1/reports/tax")
            .reply(200, parse("{\"success\": true, \"data\": {\"tax_breakdown\": [{\"id\": 1}], \"tax_by_date\": [{\"id\": 2}],"
                              " \"tax_by_order\": [{\"id\": 3}], \"summary\": {\"total\": 9}}}"))
            .reply(200, parse("{\"success\": true, \"data\": {\"tax_breakdown\": [{\"id\": 4}], \"tax_by_order\": [],"
                              " \"summary\": {\"total\": 1}}}"))
            .reply(200, parse("{\"status\": true, \"data\": {\"tax_breakdown\": [{\"id\": 5}]}}"));
        QCOMPARE(await(f->c().reports().fetchTaxReportApi("2024-05-01", "2024-05-31", "", "", QString("custom"), "by_order")),
                 ReportLoad::taken());
        QCOMPARE_JSON(f->c().reports().taxReportBreakdown().items(), rows({1}));
        // The last argument goes out as "tab"; it does not limit what is taken, as the breakdown
        // and the rows by date are filled too.
        QCOMPARE(f->server->lastRequest().queryValue("tab"), std::optional<QString>("by_order"));
        QCOMPARE_JSON(f->c().reports().taxReportByDate().items(), rows({2}));
        // A part that is missing empties its field; the others are filled.
        QCOMPARE(await(f->c().reports().fetchTaxReportApi("2024-05-01", "2024-05-31", "", "", std::nullopt, "")),
                 ReportLoad::taken());
        QCOMPARE_JSON(f->c().reports().taxReportBreakdown().items(), rows({4}));
        QVERIFY(f->c().reports().taxReportByDate().isEmpty());
        // The summary of the first load, total 9, is replaced by that of the second.
        QCOMPARE_JSON(f->c().reports().taxReportSummary(), Json({{"total", 1}}));
        // A failed load clears the four fields and says so.
        QCOMPARE(await(f->c().reports().fetchTaxReportApi("2024-05-01", "2024-05-31", "", "", std::nullopt, "")),
                 ReportLoad::failed(QStringLiteral("Failed to load tax report")));
        QVERIFY(f->c().reports().taxReportBreakdown().isEmpty());
        // A cleared summary is an empty object and not null.
        QCOMPARE_JSON(f->c().reports().taxReportSummary(), Json::object());
        // The same text goes to the caller in the result and to the user in the banner. The answer
        // has no message, so it is the fixed one.
        QCOMPARE(f->banners->lines(), QStringList{"error: Failed to load tax report"});
    }

    // Loads one period, then has another refused, and checks what is left on screen afterwards.
    void salesReport()
    {
        f->server->on("GET", "/api/v1/reports/sales")
            .reply(200, parse("{\"success\": true, \"data\": {\"total_sales\": 1200}}"))
            .reply(200, parse("{\"success\": false, \"message\": \"Invalid period\"}"));
        QCOMPARE(await(f->c().reports().fetchSalesReportApi("2024-05-01", "2024-05-31", "10:00", "22:00")),
                 ReportLoad::taken());
        QCOMPARE_JSON(f->c().reports().salesReport(), Json({{"total_sales", 1200}}));
        // Both times are sent when given. This report has no period type, so the four items are
        // the whole query.
        QCOMPARE(f->server->lastRequest().queryItems(),
                 (QList<std::pair<QString, QString>>{{"start_date", "2024-05-01"}, {"end_date", "2024-05-31"},
                                                     {"start_time", "10:00"}, {"end_time", "22:00"}}));
        // The refusal comes with HTTP status 200: "success" false in the body is enough to make
        // the load fail.
        QCOMPARE(await(f->c().reports().fetchSalesReportApi("2024-06-01", "2024-06-30", "", "")),
                 ReportLoad::failed(QStringLiteral("Invalid period")));
        // A failed sales load keeps the earlier figures, here those of May after June was refused,
        // whereas a failed tax load clears its fields.
        QCOMPARE_JSON(f->c().reports().salesReport(), Json({{"total_sales", 1200}}));
        QCOMPARE(f->banners->lines(), QStringList{"error: Invalid period"});
    }

    void reportLoadWithoutConnectionSaysSo()
    {
        f->server->stop();
        // The figure is set directly, since no load can succeed with the server stopped.
        f->c().reports().setSalesReport(Json{{"total_sales", 5}});
        const ReportLoad load = await(f->c().reports().fetchSalesReportApi("2024-05-01", "2024-05-31", "", ""));
        QCOMPARE(load.outcome, ReportLoad::Outcome::Failed);
        // The caller gets the connection failure as a text, compared by its start because the rest
        // may vary.
        QVERIFY(load.failure.startsWith(QStringLiteral("Connection error: ")));
        // A lost connection is treated like a refusal: the figures already held stay.
        QCOMPARE_JSON(f->c().reports().salesReport(), Json({{"total_sales", 5}}));
        // One failed load gives one banner, although the failure is also returned to the caller.
        QCOMPARE(f->banners->lines().size(), 1);
        QVERIFY(f->banners->last().startsWith("error: Connection error: "));
    }

    // ---- Against the stand-in backend ------------------------------------------------------

    void backOfficeAgainstStandInBackend()
    {
        QUENMORA_REQUIRE_STAND_IN();
        // Lets go of the scripted server and its controller first, so that the session and the
        // controller below are the ones in use.
        f.reset();
        quenmora::test::StandInSession session;
        // Checked before the branch is read: a failed check leaves the test here, so the optional
        // branch is not dereferenced after a sign-in that went wrong.
        QVERIFY2(session.problem().isEmpty(), qPrintable(session.problem()));
        quenmora::test::SnackbarRecorder banners;
        RestaurantController c;
        c.session().setCurrentBranch(*session.signedIn().branch);

        await(c.money().fetchExpensesApi());
        await(c.money().fetchExpenseCategoriesApi());
        QVERIFY(!c.money().expenses().isEmpty());
        QVERIFY(!c.money().expensesMeta().empty());
        // The number is taken before the create and compared with one more after it, so the test
        // does not depend on how many categories the backend starts with.
        const qsizetype categories = c.money().expenseCategories().size();
        QVERIFY(await(c.money().addExpenseCategoryApi("Printing")));
        QCOMPARE(c.money().expenseCategories().size(), categories + 1);
        // The id is given by the backend, so the new category is found by its name. The record is
        // copied, which keeps it valid if the list is replaced later.
        const RestaurantExpenseCategoryRecord added
            = *std::find_if(c.money().expenseCategories().begin(), c.money().expenseCategories().end(),
                [](const RestaurantExpenseCategoryRecord &r) { return r.name == QLatin1String("Printing"); });
        // The id is held as text and converted, so the request carries the category as a number.
        QVERIFY(await(c.money().addExpenseApi("Menu cards", Json(added.id.toLongLong()), 640, at(2026, 12, 1), "Paid",
                                      at(2026, 12, 1), std::nullopt, "Cash", std::nullopt)));
        // The add loads the list again before it ends, so the new voucher is visible without
        // another fetch.
        QVERIFY(expenseTitles(c).contains("Menu cards"));

        await(c.money().fetchDuePaymentsApi());
        QVERIFY(!c.money().duePayments().isEmpty());
        QVERIFY(c.money().totalDueAmount() > 0);

        // The period is given by its type alone; the dates and times are blank and left for the
        // backend to work out.
        await(c.reports().fetchItemReportApi(QString("this_month"), "", "", "", ""));
        QVERIFY(!c.reports().itemReportItems().isEmpty());
        QCOMPARE(await(c.reports().fetchTaxReportApi("", "", "", "", QString("this_month"), "")), ReportLoad::taken());
        QVERIFY(!c.reports().taxReportBreakdown().isEmpty());
        // The sales report has no period type, so this call gives no period at all and must still
        // be taken.
        QCOMPARE(await(c.reports().fetchSalesReportApi("", "", "", "")), ReportLoad::taken());
        await(c.reports().fetchExpenseReportApi(QString("this_month")));
        // Checked after the last of four report loads, so a flag left set by one of them would
        // show here.
        QVERIFY(!c.reports().isReportLoading());
        // Nothing failed on the way.
        QVERIFY2(banners.lines().filter(QStringLiteral("error: ")).isEmpty(), qPrintable(banners.lines().join(QLatin1Char('\n'))));
        // Two banners for the whole run: the category and the expense that were added. The loads
        // that succeed show none.
        QCOMPARE(banners.lines().size(), 2);
        QCOMPARE(session.finish(), 0);
    }
};

QUENMORA_TEST(TestAdminMoney)
#include "tst_admin_money.moc"
