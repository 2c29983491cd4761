// Every report exported to a file against the stand-in backend, and read back: the line naming
// the report, its restaurant and branch and its period, the totals the screen shows, a name in
// Indian script kept as written (UTF-8), and a text a spreadsheet would run as a formula kept as
// text. The branch is renamed "=कोरमंगला" and a dish, a category, an order's guest, its
// cancellation reason and an expense carry such texts.
#include "TestMain.h"
#include "AwaitTask.h"
#include "BackendProcess.h"
#include "DemoSignIn.h"
#include "PlatformDoubles.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/core/MoneyText.h"
#include "restaurant/models/PosItem.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/ApiReplies.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/views/common/RowPositionsModel.h"
#include "restaurant/views/reports/RestaurantCancelledOrdersReportModel.h"
#include "restaurant/views/reports/RestaurantCategoryReportModel.h"
#include "restaurant/views/reports/RestaurantDeliveryReportModel.h"
#include "restaurant/views/reports/RestaurantExpenseReportModel.h"
#include "restaurant/views/reports/RestaurantItemReportModel.h"
#include "restaurant/views/reports/RestaurantRemovedKotItemsReportModel.h"
#include "restaurant/views/reports/RestaurantReportValues.h"
#include "restaurant/views/reports/RestaurantSalesReportModel.h"
#include "restaurant/views/reports/RestaurantTaxReportModel.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using quenmora::money::fixed;
using quenmora::test::await;
using Json = quenmora::wire::Json;

namespace {

// The leading "=" makes this a formula to a spreadsheet, so the exports must write it with an
// apostrophe in front. Being the branch name, it reaches the first line of every exported file,
// not just one report's rows.
const QString branchName = QStringLiteral("=कोरमंगला");
const QString dishName = QStringLiteral("पनीर टिक्का");
// Starts with "+", the other formula sign used in this data. The item and category reports are
// expected to show it as "'+विशेष".
const QString categoryName = QStringLiteral("+विशेष");
const QString guestName = QStringLiteral("अनन्या");
// Holds double quotes, which a CSV cell has to escape. That is why the data row for cancelled
// orders looks only for "'=HYPERLINK(", the part before the first quote.
const QString formulaReason = QStringLiteral("=HYPERLINK(\"http://x.test\")");
const QString expenseTitle = QStringLiteral("दूध");
const QString formulaPayee = QStringLiteral("=cmd|' /C calc'!A0");

// Lets one test body drive reports of different types: make builds the concrete model behind its
// base class, and totals reads that type's own figures back out of it. The totals text is worked
// out after loading, since the figures are not known when the data rows are declared.
struct ExportCase {
    std::function<std::unique_ptr<RestaurantReportScreenModel>()> make;
    // The totals line the file must end with (its start), from the figures on screen.
    std::function<QString(const RestaurantReportScreenModel &)> totals;
};

// Model has to be named at each call, because a lambda does not let the compiler deduce it through
// std::function.
template <class Model>
ExportCase exportCase(std::function<QString(const Model &)> totals)
{
    // The static_cast holds only because make and totals come from the same Model. Passing totals
    // a model built by another case's make would be undefined behaviour.
    return {[] { return std::make_unique<Model>(); },
            [totals](const RestaurantReportScreenModel &m) { return totals(static_cast<const Model &>(m)); }};
}

// QString::number puts in no group separators, so 1250 gives "1250". A grouped "1,250" would add a
// comma and shift the columns of the expected CSV line.
QString n(qint64 value)
{
    return QString::number(value);
}

}  // namespace

// Qt Test data columns need a metatype for their type, and the macro has to stand outside any
// namespace, hence its place after the anonymous one.
Q_DECLARE_METATYPE(ExportCase)

class TestReportExports : public QObject {
    Q_OBJECT

    std::unique_ptr<quenmora::test::StandInSession> session;
    RestaurantController *c = nullptr;
    // Shared by both export tests and removed with its files when the test object goes. File names
    // come from the data tags, so tags must stay distinct within a test.
    QTemporaryDir dir;

    // The total is worked out from the dish's own price, so quantity 2 sends twice the price. The
    // line has no variant and no modifiers that could change the amount.
    static Json line(const PosItem &dish, qint64 quantity)
    {
        return {{"id", dish.id},
                {"item_id", dish.id},
                {"name", dish.name.toStdString()},
                {"quantity", quantity},
                {"price", dish.price},
                {"total", dish.price * quantity},
                {"variant_id", nullptr},
                {"note", ""},
                {"modifier_ids", Json::array()}};
    }

    // Expects lines to be a JSON array, so callers wrap even a single line in Json::array. Only
    // the lines and the guest differ between the orders sent here; the tax list is always empty.
    static Json order(const Json &lines, const QString &guest)
    {
        return {{"items", lines},
                {"customer", {{"name", guest.toStdString()}, {"phone", ""}, {"email", ""}}},
                {"taxes", Json::array()},
                {"actions", {"kot"}},
                {"order_type", "takeaway"},
                {"order_type_name", "Pickup"},
                {"pax", 1},
                {"note", ""}};
    }

private Q_SLOTS:
    // Qt Test runs this once before the other test functions, and a failed check here keeps them
    // from running. The steps depend on each other: the category's id goes into the dish, the dish
    // into the orders, and the ids in the order replies into the cancellations.
    void initTestCase()
    {
        QUENMORA_STAND_IN_START(session, quenmora::test::StandInSession::SignedOut);
        c = quenmora::test::startAppAsDemoAdmin(session->backend().origin());
        RestaurantApiService &api = RestaurantApiService::to();

        // The branch renamed through the app's own operation.
        const qint64 branch = c->session().currentBranch()->id;
        QVERIFY(await(c->session().updateBranchApi(branch, Json{{"name", branchName.toStdString()}})));
        // The exports take the branch from this session, so the new name must have arrived here as
        // well as at the backend.
        QCOMPARE(c->session().currentBranchName(), branchName);

        // A dish named in Devanagari, in a category whose name begins like a formula.
        const Json category = await(api.createItemCategory(Json{{"category_name", categoryName.toStdString()}}));
        QVERIFY2(category.value("status", false), category.dump().c_str());
        const Json dishBody = {{"name", dishName.toStdString()},  {"item_name", dishName.toStdString()},
                               {"price", "250.00"},               {"type", "veg"},
                               {"is_available", 1},               {"show_on_customer_site", 1},
                               {"has_variations", 0},             {"taxes", {1, 2}},
                               {"category_id", category["category"]["id"]},
                               {"item_category_id", category["category"]["id"]}};
        const Json created = await(api.createMenuItem(dishBody));
        QVERIFY2(created.value("status", false), created.dump().c_str());
        // The menu is read back to get the dish as a PosItem with its id and price, the form
        // line() needs.
        const QList<PosItem> dishes = await(api.getMenuItemsList());
        const auto found = std::find_if(dishes.begin(), dishes.end(), [](const PosItem &d) { return d.name == dishName; });
        QVERIFY(found != dishes.end());
        const PosItem dish = *found;
        // Any dish but the new one. It gives the item report a second row, without which searching
        // for the new dish could not narrow anything. If the new dish comes first, the menu must
        // hold at least one more.
        const PosItem &other = dishes.first().name == dishName ? dishes.at(1) : dishes.first();

        // Sold twice; a line of it taken off a ticket; an order of it cancelled with a formula.
        QVERIFY(await(api.submitPosOrder(order(Json::array({line(dish, 2)}), QStringLiteral("Walk-in Guest"))))
                    .value("status", false));
        const Json kept = await(api.submitPosOrder(order(Json::array({line(other, 1), line(dish, 1)}), QStringLiteral("Walk-in Guest"))));
        QVERIFY2(kept.value("status", false), kept.dump().c_str());
        // Index 1 is the second line sent, the new dish. The id is that of the order's line, not
        // of the dish. The removed items report later looks for this dish's name.
        QVERIFY(quenmora::api::statusIsTrue(await(api.cancelKotItem(kept["order"]["items"][1]["id"].get<qint64>()))));
        // A separate order, so that cancelling it leaves the other two standing. Its guest name is
        // what the cancelled orders report is searched for.
        const Json cancelled = await(api.submitPosOrder(order(Json::array({line(dish, 1)}), guestName)));
        QVERIFY2(cancelled.value("status", false), cancelled.dump().c_str());
        QVERIFY(quenmora::api::statusIsTrue(await(api.cancelOrderApi(cancelled["order"]["id"].get<qint64>(), formulaReason))));

        // An outstanding expense bought in Devanagari from a payee that begins like a formula.
        const Json categories = await(api.get("/api/v1/expense-categories", {{QStringLiteral("all"), QStringLiteral("true")}}));
        // Guards the read of element 0 below, which must not be made on an empty array.
        QVERIFY(!categories["data"].empty());
        const Json expense = await(api.createExpense(
                                             Json{{"expense_title", expenseTitle.toStdString()},
                                                  {"expense_category_id", categories["data"][0]["id"]},
                                                  {"amount", 180},
                                                  {"expense_date", QDate::currentDate().toString(Qt::ISODate).toStdString()},
                                                  {"payment_status", "pending"},
                                                  {"payment_method", "cash"},
                                                  {"paid_to", formulaPayee.toStdString()}}));
        // This reply is checked by "success", whereas the category, dish and order replies above
        // use "status".
        QVERIFY2(expense.value("success", false), expense.dump().c_str());
    }

    void cleanupTestCase() { QUENMORA_STAND_IN_FINISH(session); }

    // Each row streams its values in the order of the addColumn calls. An empty name or formula
    // means that check is left out for the report.
    void everyReportExportsToAFile_data()
    {
        QTest::addColumn<ExportCase>("report");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");     // a name in Indian script among the rows
        QTest::addColumn<QString>("formula");  // a cell among the rows kept as text
        QTest::addColumn<bool>("dated");       // its rows carry moments, which keep their year
        using quenmora::reports::formatCurrency;
        // Each expected line is a prefix: the label, then commas that keep every figure under its
        // own column. With 12 orders and 3450 in revenue this one is "Total,12,3450.00", and
        // further columns may follow.
        QTest::newRow("sales ledger") << exportCase<RestaurantSalesReportModel>([](const RestaurantSalesReportModel &m) {
            return QStringLiteral("Total,") + n(m.figures().totalOrders) + QLatin1Char(',') + fixed(m.figures().totalRevenue, 2);
        }) << "Sales & Revenue Ledger" << "" << "" << false;
        // The second cell is blank because it is the category, and the fourth because unit prices
        // are not added up. Three sold for 750 give "Total,,3,,750.00".
        QTest::newRow("items") << exportCase<RestaurantItemReportModel>([](const RestaurantItemReportModel &m) {
            return QStringLiteral("Total,,") + n(m.totalQuantity()) + QStringLiteral(",,") + fixed(m.totalRevenue(), 2);
        }) << "Item Report" << dishName << "'" + categoryName << false;
        QTest::newRow("categories") << exportCase<RestaurantCategoryReportModel>([](const RestaurantCategoryReportModel &m) {
            return QStringLiteral("Total,") + n(m.quantity()) + QLatin1Char(',') + fixed(m.revenue(), 2);
        }) << "Category Report" << "" << "'" + categoryName << false;
        QTest::newRow("delivery apps") << exportCase<RestaurantDeliveryReportModel>([](const RestaurantDeliveryReportModel &m) {
            return QStringLiteral("Total,") + n(m.figures().totalOrders) + QLatin1Char(',') + fixed(m.figures().totalRevenue, 2);
        }) << "Delivery Platform Report" << "" << "" << false;
        QTest::newRow("tax") << exportCase<RestaurantTaxReportModel>([](const RestaurantTaxReportModel &m) {
            return QStringLiteral("Total,,") + fixed(m.taxTotal(), 2) + QLatin1Char(',') + n(m.itemsTotal()) + QLatin1Char(',')
                   + n(m.ordersTotal());
        }) << "Tax Report" << "" << "" << false;
        // The count is a text cell, such as "1 orders". The seven commas after it leave six blank
        // cells, putting the lost revenue in the ninth column.
        QTest::newRow("cancelled orders") << exportCase<RestaurantCancelledOrdersReportModel>(
            [](const RestaurantCancelledOrdersReportModel &m) {
                return QStringLiteral("Total,") + n(m.voidedCount()) + QStringLiteral(" orders,,,,,,,") + fixed(m.lostRevenue(), 2);
            }) << "Cancelled Orders Report" << guestName << "'=HYPERLINK(" << true;
        // Eight commas put the item count in the ninth column, and one blank cell puts the amount
        // in the eleventh. A column added to this report means changing the commas here.
        QTest::newRow("removed ticket items") << exportCase<RestaurantRemovedKotItemsReportModel>(
            [](const RestaurantRemovedKotItemsReportModel &m) {
                return QStringLiteral("Total,,,,,,,,") + n(m.totalItems()) + QStringLiteral(",,") + fixed(m.totalAmount(), 2);
            }) << "Removed KOT Items Report" << dishName << "" << true;
        QTest::newRow("expenses") << exportCase<RestaurantExpenseReportModel>([](const RestaurantExpenseReportModel &m) {
            return QStringLiteral("Total,,,,,,") + fixed(m.grossTotal(), 2);
        }) << "Expense Report" << expenseTitle << "'=cmd|" << false;
    }

    // Runs once for each data row, with a fresh model each time, so no search or period carries
    // over from one report to the next.
    void everyReportExportsToAFile()
    {
        QFETCH(ExportCase, report);
        QFETCH(QString, title);
        QFETCH(QString, name);
        QFETCH(QString, formula);
        QFETCH(bool, dated);
        const std::unique_ptr<RestaurantReportScreenModel> model = report.make();
        await(model->reload());
        // The outcome of the load is judged here rather than from reload's result, and a failure
        // prints the model's own state text.
        QVERIFY2(model->showsFigures(), qPrintable(model->loadStateText()));

        const QString path = dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        // Must be set before exportToFile, which gets its destination from this file picker
        // double. The path has no extension; the file is then read at the same path with ".csv"
        // added.
        session->doubles().filePicking->nextSave = quenmora::platform::PickResult::picked(path);
        QVERIFY(await(model->exportToFile()));
        QFile file(path + QStringLiteral(".csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QString text = QString::fromUtf8(bytes);
        // Decoding replaces invalid bytes with a substitute character, so encoding the text again
        // gives the same bytes only if all of them were valid UTF-8.
        QCOMPARE(text.toUtf8(), bytes);  // UTF-8 throughout
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The least a file can hold is its first line, the column names and the Total line.
        QVERIFY(lines.size() >= 3);

        // The report, the restaurant and its branch (a formula kept as text), and the period.
        QCOMPARE(lines.first() + QLatin1Char('\n'),
                 quenmora::reports::CsvRow({title, c->session().restaurantName(), branchName, model->exportPeriodText()}).line()
                     + QLatin1Char('\n'));
        // The comparison above builds its expected line with CsvRow too, so it would still pass if
        // CsvRow stopped adding the apostrophe. This check pins the apostrophe down by itself.
        QVERIFY(lines.first().contains(QLatin1Char('\'') + branchName));
        // The period must include today, when the orders were placed. "All Time" is let through
        // because it names no dates.
        QVERIFY2(lines.first().contains(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")))
                     || model->exportPeriodText() == QLatin1String("All Time"),
                 qPrintable(lines.first()));
        // The figures on screen close the file.
        QVERIFY2(lines.last().startsWith(report.totals(*model)), qPrintable(lines.last() + " / " + report.totals(*model)));
        if (!name.isEmpty())
            QVERIFY2(text.contains(name), qPrintable(text));
        if (!formula.isEmpty())
            QVERIFY2(text.contains(formula), qPrintable(text));
        // The comma before and the space after today's date mean a cell that starts with the full
        // date and goes on, as a date with a time does. A date without its year, or one standing
        // alone, does not match.
        if (dated)
            QVERIFY2(text.contains(QLatin1Char(',') + QDate::currentDate().toString(Qt::ISODate) + QLatin1Char(' ')),
                     qPrintable(text));
        // No other cell begins like a formula.
        for (const QString &l : lines.mid(1)) {
            // A plain split also cuts quoted cells at their inner commas, so the pieces after such
            // a comma are checked as if they were cells.
            for (const QString &cell : l.split(QLatin1Char(','))) {
                // An opening quote is only CSV notation: a spreadsheet reads "=x" in quotes as =x,
                // so the sign is looked for behind it.
                const QString bare = cell.startsWith(QLatin1Char('"')) ? cell.mid(1) : cell;
                QVERIFY2(!bare.startsWith(QLatin1Char('=')) && !bare.startsWith(QLatin1Char('+'))
                             && !bare.startsWith(QLatin1Char('@')),
                         qPrintable(l));
            }
        }
    }

    // A search narrows the rows on screen and so the rows in the file: the file's first line
    // names the search, and its Total line adds up the rows it holds, column by column (the
    // sales ledger's "Online Gateways" too), not the whole period's figures.
    void filteredExportsTotalTheirRows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("search");  // "*": the first row's own text
        // The first word of the new dish's name, so the search has to match part of a name.
        QTest::newRow("items, searched") << "items" << "पनीर";
        QTest::newRow("items, whole period") << "items" << "";
        QTest::newRow("sales, one day searched") << "sales" << "*";
        QTest::newRow("sales, whole period") << "sales" << "";
    }
    void filteredExportsTotalTheirRows()
    {
        QFETCH(QString, kind);
        QFETCH(QString, search);
        std::unique_ptr<RestaurantReportScreenModel> model;
        // Points into the model and does not own it. It is taken while the concrete type is at
        // hand, and stays valid after the std::move because moving a unique_ptr hands over the
        // object without relocating it.
        RowPositionsModel *rows = nullptr;
        if (kind == u"items") {
            auto items = std::make_unique<RestaurantItemReportModel>();
            rows = items->rows();
            model = std::move(items);
        } else {
            auto sales = std::make_unique<RestaurantSalesReportModel>();
            // Each ledger row is a day, so a period of several days is chosen to allow for the two
            // rows required below.
            sales->chooseDateRangeType(QStringLiteral("Last 7 Days"));
            rows = sales->rows();
            model = std::move(sales);
        }
        await(model->reload());
        QVERIFY2(model->showsFigures(), qPrintable(model->loadStateText()));
        // Counted before the search is set, as the whole to compare the narrowed count with. With
        // 5 rows in all, a search must leave 1 to 4.
        const int all = rows->count();
        QVERIFY2(all >= 2, "the period needs two rows or more for a search to narrow");
        if (search == u"*")
            search = rows->get(0).value(QStringLiteral("dateText")).toString();
        model->setSearchQuery(search);
        if (!search.isEmpty())
            QVERIFY2(rows->count() >= 1 && rows->count() < all, qPrintable(QString::number(rows->count())));

        // For "items, searched" the name is "filtered-items,-searched". The prefix keeps these
        // files apart from those of the other export test in the same directory.
        const QString path = dir.filePath(QStringLiteral("filtered-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        session->doubles().filePicking->nextSave = quenmora::platform::PickResult::picked(path);
        QVERIFY(await(model->exportToFile()));
        QFile file(path + QStringLiteral(".csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The first line, the column names, the rows, the Total line.
        QCOMPARE(lines.size(), 1 + 1 + rows->count() + 1);
        // With no search the first line must not mention one. Otherwise the search is its last
        // cell, built with CsvRow so that any quoting matches.
        if (search.isEmpty())
            QVERIFY2(!lines.first().contains(QStringLiteral("Search:")), qPrintable(lines.first()));
        else
            QVERIFY2(lines.first().endsWith(quenmora::reports::CsvRow({QStringLiteral("Search: ") + search}).line()),
                     qPrintable(lines.first()));

        // Numbers only from the third column on (the names and dates before them hold no comma
        // here); each column's rows add up to its total.
        const int first = kind == u"items" ? 2 : 1;
        const QStringList total = lines.last().split(QLatin1Char(','));
        QCOMPARE(total.first(), QStringLiteral("Total"));
        const QStringList header = lines.at(1).split(QLatin1Char(','));
        // Starts at index 2 for items, after the name and category, and at index 1 for sales,
        // after the date. Going by the header's length covers every later column without naming
        // it.
        for (int col = first; col < header.size(); ++col) {
            // Unit prices are not summed, so the Total line has an empty cell here that no sum
            // would match.
            if (kind == u"items" && header.at(col) == u"Selling Price")
                continue;
            double sum = 0;
            // Skips the first line and the column names, and stops before the Total line, which
            // would otherwise be counted in its own sum.
            for (const QString &row : lines.mid(2, rows->count()))
                sum += row.split(QLatin1Char(',')).at(col).toDouble();
            // The total's own form decides how the sum is written: quantities 2 and 1 are compared
            // as "3", amounts 500.00 and 250.00 as "750.00".
            const bool whole = !total.at(col).contains(QLatin1Char('.'));
            QCOMPARE(total.at(col), whole ? QString::number(qint64(sum)) : fixed(sum, 2));
        }
    }

    // Compares the model's orders with a direct answer from the API, one by one and in the same
    // order, so a renumbered or reordered list fails.
    void taxOrderNumbersAreTheServersOwn()
    {
        RestaurantTaxReportModel report;
        report.chooseTab(QStringLiteral("byOrder"));
        // There is no reload to await here, so the check is repeated until the figures show or Qt
        // Test's timeout runs out.
        QTRY_VERIFY(report.showsFigures());
        // The direct call reuses the model's own period and times; with any others the two lists
        // could differ for that reason alone.
        const auto r = report.request();
        const Json answer = await(RestaurantApiService::to().getTaxReportApi(r.startDate, r.endDate, r.rangeType,
                                                                            r.startTime, r.endTime, QStringLiteral("byOrder")));
        const Json &rows = answer["data"]["tax_by_order"];
        QVERIFY(!rows.empty());
        QCOMPARE(qsizetype(rows.size()), report.orders().size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            QCOMPARE(report.orders().at(qsizetype(i)).orderNumber, QString::fromStdString(rows[i]["order_number"].get<std::string>()));
        // Checks the exported text as well, since the loop above covers only the orders held in
        // the model.
        QVERIFY(!report.csvText().contains(QStringLiteral("#ORD-")));
    }
};

QUENMORA_TEST(TestReportExports)

#include "tst_report_exports.moc"
