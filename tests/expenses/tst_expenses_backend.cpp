// The expense screens' requests against the stand-in backend's demo restaurant: a voucher added
// as pending, paid, edited and deleted, each change read back from the server; a category
// added, renamed and deleted.
#include "TestMain.h"
#include "DemoSignIn.h"
#include "AwaitTask.h"
#include "BackendProcess.h"
#include "PlatformDoubles.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/money/ExpenseOperations.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/models/RestaurantExpense.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/views/expenses/ExpenseRules.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/expenses/RestaurantExpenseCategoriesModel.h"
#include "restaurant/views/expenses/RestaurantExpensesModel.h"

#include <QtTest/QTest>

using quenmora::DependencyContainer;
using quenmora::test::await;
using quenmora::test::StandInSession;
using quenmora::test::PlatformDoubles;
using quenmora::test::SnackbarRecorder;
using Json = quenmora::wire::Json;

namespace {

// The server's record of the voucher titled title, searched afresh.
std::optional<RestaurantExpense> onServer(RestaurantApiService &api, const QString &title)
{
    const Json reply = await(api.getExpenses(title));
    // A reply without a "data" array ends in nullopt, the same result as a search that finds
    // nothing.
    if (reply.contains("data") && reply["data"].is_array()) {
        for (const Json &entry : reply["data"]) {
            const RestaurantExpense e = RestaurantExpense::fromJson(entry);
            // The full title is compared, so an entry that merely contains the search text is
            // passed over.
            if (e.title == title)
                return e;
        }
    }
    return std::nullopt;
}

// Looks through the rows the model shows at this moment, so a voucher hidden by the search text
// gives -1 just like a deleted one.
int rowTitled(const RestaurantExpensesModel &m, const QString &title)
{
    for (int i = 0; i < m.rowCount(); ++i) {
        if (m.data(m.index(i), RestaurantExpensesModel::TitleRole).toString() == title)
            return i;
    }
    return -1;
}

}  // namespace

class TestExpensesBackend : public QObject {
    Q_OBJECT

    std::unique_ptr<StandInSession> session;
    // Borrowed from session, so it is good only between init() and cleanup().
    RestaurantApiService *api = nullptr;

private Q_SLOTS:
    // Qt Test runs init() before and cleanup() after each test function, so no test sees vouchers
    // or categories through another test's session.
    void init()
    {
        QUENMORA_STAND_IN_START(session);
        api = &session->api();
    }
    void cleanup()
    {
        // The borrowed pointer is dropped before its owner is finished, so it never dangles.
        api = nullptr;
        QUENMORA_STAND_IN_FINISH(session);
    }

    void voucherAddedPaidEditedDeleted()
    {
        RestaurantController c;
        c.admin().setUserRoles({QStringLiteral("Admin")});  // the stand-in's admin is signed in
        c.admin().setUserIsAdministrator(true);
        SnackbarRecorder banners;
        await(c.money().fetchExpenseCategoriesApi());
        // Guards the at(0) below: QVERIFY leaves the test function when it fails, so an empty list
        // is never indexed.
        QVERIFY(!c.money().expenseCategories().isEmpty());
        const QString categoryName = c.money().expenseCategories().at(0).name;

        RestaurantExpenseForm add(c);
        add.startAdd();
        add.setProperty("title", QStringLiteral("Cold store rent"));
        add.setProperty("amount", QStringLiteral("4500.5"));
        // The category is entered in capitals, yet the server's record must carry the spelling
        // from the loaded list, so the name has to be matched without regard to case.
        add.setProperty("category", categoryName.toUpper());
        add.setProperty("status", QStringLiteral("pending"));
        add.setProperty("method", QStringLiteral("Bank Transfer"));
        add.setProperty("paidTo", QStringLiteral("Frost Cold Chain"));
        QVERIFY2(await(add.submit()), qPrintable(banners.last()));
        std::optional<RestaurantExpense> held = onServer(*api, QStringLiteral("Cold store rent"));
        // Must come before the first held-> below, because onServer() gives nullopt when the
        // voucher was not stored.
        QVERIFY(held);
        QCOMPARE(held->paymentStatus, QStringLiteral("pending"));
        QCOMPARE(held->paidTo, QStringLiteral("Frost Cold Chain"));
        QCOMPARE(held->categoryName, categoryName);
        QCOMPARE(held->amount, 4500.5);

        // The result of settlementMethod() is dereferenced at once, so it has to yield a method
        // for this voucher, which was saved with Bank Transfer.
        QVERIFY2(await(quenmora::controller::markExpensePaid(c.money(), *held, *quenmora::expenses::settlementMethod(*held, QString()))), qPrintable(banners.last()));
        QCOMPARE(banners.last(), QStringLiteral("success: Voucher \"Cold store rent\" marked as settled & paid"));
        // held is a copy from before the payment; without reading it again the checks would see
        // the old pending record.
        held = onServer(*api, QStringLiteral("Cold store rent"));
        QCOMPARE(held->paymentStatus, QStringLiteral("paid"));
        // A missing payment date becomes an invalid date, which fails the comparison instead of
        // throwing.
        QCOMPARE(held->paymentDate.value_or(QDateTime()).date(), QDate::currentDate());

        RestaurantExpenseForm edit(c);
        // The form starts from the paid record just read. Only the amount and the payee are
        // changed, so the status and the method checked after the submit must survive the edit
        // untouched.
        edit.startEdit(QVariant::fromValue(*held));
        QCOMPARE(edit.property("method").toString(), QStringLiteral("Bank Transfer"));
        edit.setProperty("amount", QStringLiteral("4700"));
        edit.setProperty("paidTo", QStringLiteral("Polar Storage"));
        QVERIFY2(await(edit.submit()), qPrintable(banners.last()));
        held = onServer(*api, QStringLiteral("Cold store rent"));
        QCOMPARE(held->amount, 4700.0);
        QCOMPARE(held->paidTo, QStringLiteral("Polar Storage"));
        QCOMPARE(held->paymentStatus, QStringLiteral("paid"));
        // The form shows the label "Bank Transfer" while the record holds bank_transfer, so the
        // edit must turn the label back into the stored value.
        QCOMPARE(held->paymentMethod.toLower(), QStringLiteral("bank_transfer"));

        // Loads the controller's vouchers that the list model shows; the search text in small
        // letters must still find "Cold store rent".
        await(c.money().fetchExpensesApi(std::nullopt, std::nullopt, QStringLiteral("Cold store")));
        RestaurantExpensesModel list(c);
        list.setSearchText(QStringLiteral("cold store"));
        const int row = rowTitled(list, QStringLiteral("Cold store rent"));
        QVERIFY(row >= 0);
        // The row was looked up after the search text was set, since a row number holds only for
        // the list as filtered at that time.
        QVERIFY2(await(list.deleteExpenseAt(row)), qPrintable(banners.last()));
        QVERIFY(!onServer(*api, QStringLiteral("Cold store rent")));
        // The list is not fetched again here, so the delete itself must have removed the row
        // locally as well as on the server.
        QCOMPARE(rowTitled(list, QStringLiteral("Cold store rent")), -1);
    }

    void categoryAddedRenamedDeleted()
    {
        RestaurantController c;
        c.admin().setUserRoles({QStringLiteral("Admin")});  // the stand-in's admin is signed in
        c.admin().setUserIsAdministrator(true);
        SnackbarRecorder banners;
        RestaurantExpenseCategoryForm form(c);
        form.startAdd();
        // The spaces around the name must not make the submit fail.
        form.setProperty("name", QStringLiteral(" Packaging "));
        QVERIFY2(await(form.submit()), qPrintable(banners.last()));
        // No category fetch is made in this test before this point, so the submit has to leave the
        // new category in the controller for the list to show it.
        RestaurantExpenseCategoriesModel list(c);
        list.setSearchText(QStringLiteral("packaging"));
        // Also makes sure that row 0 exists before categoryAt(0) is used.
        QCOMPARE(list.count(), 1);
        form.startEdit(list.categoryAt(0));
        form.setProperty("name", QStringLiteral("Packaging Materials"));
        form.setProperty("description", QStringLiteral("Boxes and foil"));
        QVERIFY2(await(form.submit()), qPrintable(banners.last()));
        // "Packaging Materials" still matches the search "packaging", so a rename that added a
        // second category would give 2 here. The list is the same object as before and must follow
        // the change by itself.
        QCOMPARE(list.count(), 1);
        QCOMPARE(list.data(list.index(0), RestaurantExpenseCategoriesModel::NameRole).toString(),
                 QStringLiteral("Packaging Materials"));
        QCOMPARE(list.data(list.index(0), RestaurantExpenseCategoriesModel::DescriptionRole).toString(),
                 QStringLiteral("Boxes and foil"));
        // The id is read before the delete, because row 0 is gone afterwards.
        const QString id = list.data(list.index(0), RestaurantExpenseCategoriesModel::IdRole).toString();
        QVERIFY(await(c.money().deleteExpenseCategoryApi(id, QStringLiteral("Packaging Materials"))));
        // Checked twice: here for the local removal, and after the fetch below to show that the
        // server does not bring the category back.
        QCOMPARE(list.count(), 0);
        await(c.money().fetchExpenseCategoriesApi(QStringLiteral("packaging")));
        QCOMPARE(list.count(), 0);
    }
};

QUENMORA_GUI_TEST(TestExpensesBackend)
#include "tst_expenses_backend.moc"
