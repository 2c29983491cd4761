// The sales, item, category and delivery-platform report view models and the reports hub: row
// parsing, searches, sorts and filters, the derived figures, the layouts' width rules and the
// export.
#include "TestMain.h"
#include "ReportFixture.h"
#include "JsonText.h"
#include "PlatformDoubles.h"

#include "restaurant/controllers/admin/AdminDomain.h"
#include "restaurant/core/ImageAddress.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/views/reports/RestaurantCategoryReportModel.h"
#include "restaurant/views/reports/RestaurantDeliveryReportModel.h"
#include "restaurant/views/reports/RestaurantItemReportModel.h"
#include "restaurant/views/reports/RestaurantReportValues.h"
#include "restaurant/views/reports/RestaurantReportsHubModel.h"
#include "restaurant/views/reports/RestaurantSalesReportModel.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using quenmora::test::await;
using quenmora::test::parse;
using quenmora::test::ReportFixture;
using Json = quenmora::wire::Json;

namespace {

// The text must be a JSON array. Its elements are copied, so the returned list does not depend on
// the parsed value, which ends with this function.
QList<Json> rows(const char *arrayText)
{
    const Json list = parse(arrayText);
    return QList<Json>(list.begin(), list.end());
}

// Three ledger days: two in January, one in February.
const char *threeDays = R"([
  {"date": "2025-01-05", "total_orders": 3, "total_amount": 1000, "cash_amount": 400, "upi_amount": 300,
   "card_amount": 100, "bank_transfer_amount": 0, "razorpay_amount": 100, "outstanding_amount": 100,
   "outstanding_orders": 2},
  {"date": "2025-01-20", "total_orders": "1", "total_amount": "234.6", "cash_amount": 234.6},
  {"date": "2025-02-02", "total_orders": 5, "total_amount": 2000, "cash_amount": 500, "upi_amount": 1000,
   "card_amount": 200, "bank_transfer_amount": 100, "outstanding_amount": 200, "outstanding_orders": 3}
])";

}  // namespace

// The tests share no state: those that need a controller build their own fixture before the
// models, so the models are destroyed first. Most tests put JSON straight into the reports domain
// and read back what the model makes of it. The expected dates rest on the fixture's fixed day, 14
// May 2025. A function ending in _data supplies the rows for the test of the same name.
class TestSalesReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- Sales ledger ----------------------------------------------------------------------

    void ledgerFiguresFollowTheSearchWithoutASummary()
    {
        ReportFixture f;
        // There is no summary in this report, so the figures have to be added up from the rows
        // that are visible.
        f.c().reports().setSalesReport(Json{{"sales", parse(threeDays)}});
        RestaurantSalesReportModel sales;
        QCOMPARE(sales.rows()->count(), 3);
        // The spaces are trimmed and case is ignored, so this matches the month in the displayed
        // date of two rows.
        sales.setSearchQuery(QStringLiteral("  JAN "));
        QCOMPARE(sales.searchQuery(), QStringLiteral("JAN"));
        QCOMPARE(sales.rows()->count(), 2);
        // 1000 + 234.6. The second amount arrives as text and is still counted.
        QCOMPARE(sales.grossSalesText(), QStringLiteral("₹1,234.60"));
        QCOMPARE(sales.totalOrdersText(), QStringLiteral("4"));
        // 400 + 234.6 from the two January rows.
        QCOMPARE(sales.figures().cash, 634.6);
        // The channels of the January rows: 634.6 cash + 300 UPI + 100 card + 0 bank transfer +
        // 100 Razorpay. Channels missing from the second row count as 0.
        QCOMPARE(sales.collectedTotalText(), QStringLiteral("₹1,134.60"));
        // Without a figure from the server, the net collected is the channel total.
        QCOMPARE(sales.netCollectedText(), QStringLiteral("₹1,134.60"));
        QCOMPARE(sales.outstandingText(), QStringLiteral("₹100.00"));
        // Orders with dues, not days with dues: the one January day with dues holds two.
        QCOMPARE(sales.duesPendingText(), QStringLiteral("2 orders"));

        // The amount is searched rounded to whole rupees, with its paise and as shown: 234.6 is
        // found as 235, 234 and 234.60.
        for (const char *query : {"235", "234", "234.6", "234.60", "₹234"}) {
            // The rupee sign in one of the queries is not ASCII, so the text has to be decoded as
            // UTF-8.
            sales.setSearchQuery(QString::fromUtf8(query));
            QCOMPARE(sales.rows()->count(), 1);
            QCOMPARE(sales.rows()->get(0).value(QStringLiteral("dateText")).toString(), QStringLiteral("Jan 20, 2025"));
        }
        sales.setSearchQuery(QStringLiteral("235"));
        // The one row left has no outstanding amount, so caption and badge describe the visible
        // rows and not the whole ledger, which has 300 due.
        QCOMPARE(sales.outstandingCaption(), QStringLiteral("All accounts clear"));
        QCOMPARE(sales.healthBadge(), QStringLiteral("Reconciled"));
    }

    void summaryFiguresIgnoreTheSearch()
    {
        ReportFixture f;
        // The summary mixes a number sent as text, a text that is no number and a null, and it
        // leaves out bank transfer and Razorpay. The checks below show how each of these cases is
        // read.
        f.c().reports().setSalesReport(Json{{"sales", parse(threeDays)},
                                  {"summary", parse(R"({"total_revenue": "5000", "total_orders": 12,
                                      "cash_amount": 1000, "upi_amount": "n/a", "card_amount": null,
                                      "total_outstanding_amount": 300, "total_received_payments": 999,
                                      "total_outstanding_orders": 7})")}});
        RestaurantSalesReportModel sales;
        // This leaves the January rows, whose sums would be 1,234.60 and 4 orders. The figures
        // below differ from those, so they can be traced to the summary.
        sales.setSearchQuery(QStringLiteral("jan"));
        const SalesReportFigures &fig = sales.figures();
        QCOMPARE(fig.totalRevenue, 5000.0);
        QCOMPARE(fig.totalOrders, 12);
        QCOMPARE(fig.cash, 1000.0);
        QCOMPARE(fig.upi, 0.0);     // present but not a number: 0, no sum
        QCOMPARE(fig.card, 100.0);  // null: the visible rows' sum
        QCOMPARE(fig.outstanding, 300.0);
        QCOMPARE(fig.ordersWithDues, 7);
        QCOMPARE(sales.duesPendingText(), QStringLiteral("7 orders"));
        // "Net Collected" is the server's figure even where it differs from the channel total.
        QCOMPARE(sales.netCollectedText(), QStringLiteral("₹999.00"));
        // Summary and rows are mixed channel by channel: 1000 cash and 0 UPI from the summary,
        // then 100 card and 100 Razorpay from the January rows, where the summary has null or
        // nothing.
        QCOMPARE(sales.collectedTotalText(), QStringLiteral("₹1,200.00"));
        QCOMPARE(sales.outstandingCaption(), QStringLiteral("Pending settlements"));
        QCOMPARE(sales.healthBadge(), QStringLiteral("Action Needed"));
    }

    void channelSplit()
    {
        ReportFixture f;
        // With a collected total of 0 there is nothing to divide by, and the shares must still
        // come out as 0.0%.
        f.c().reports().setSalesReport(Json{{"summary", parse(R"({"cash_amount": 0, "upi_amount": 0, "card_amount": 0,
            "bank_transfer_amount": 0, "razorpay_amount": 0, "stripe_amount": 0})")}});
        RestaurantSalesReportModel sales;
        QVariantList channels = sales.channels();
        QCOMPARE(channels.size(), 5);  // no Stripe row at 0, no Flutterwave row when absent
        for (const QVariant &c : channels) {
            QVERIFY2(c.toMap().value(QStringLiteral("amountText")).toString().endsWith(QStringLiteral(" (0.0%)")),
                     qPrintable(c.toMap().value(QStringLiteral("amountText")).toString()));
            QCOMPARE(c.toMap().value(QStringLiteral("share")).toDouble(), 0.0);
        }

        // The model is not built again: it must pick up the new summary from the domain.
        f.c().reports().setSalesReport(Json{{"summary", parse(R"({"cash_amount": 275, "upi_amount": 778.5,
            "card_amount": 0, "bank_transfer_amount": 0, "razorpay_amount": 0, "stripe_amount": 150.5})")}});
        channels = sales.channels();
        // Stripe has an amount now and gains a row, while the other channels at 0 keep theirs.
        QCOMPARE(channels.size(), 6);
        const QVariantMap stripe = channels.last().toMap();
        QCOMPARE(stripe.value(QStringLiteral("label")).toString(), QStringLiteral("Stripe Gateway"));
        // 150.5 of 1204 is 12.5%.
        QCOMPARE(stripe.value(QStringLiteral("amountText")).toString(), QStringLiteral("₹150.50 (12.5%)"));
        // Cash stands second in the list, and 275 of 1204 is 22.8%.
        QCOMPARE(channels.at(1).toMap().value(QStringLiteral("amountText")).toString(),
                 QStringLiteral("₹275.00 (22.8%)"));
        // 275 + 778.5 + 150.5.
        QCOMPARE(sales.collectedTotalText(), QStringLiteral("₹1,204.00"));
    }

    void ledgerRowsAndBreakdown()
    {
        ReportFixture f;
        // The second day has no date, no dishes and an order count that is not written as a whole
        // number, to show the values used in their place.
        f.c().reports().setSalesReport(parse(R"({"sales": [
            {"date": "2025-01-05", "total_orders": 1, "total_amount": 500, "outstanding_amount": 120.5,
             "items": [{"item_name": "Paneer Tikka", "quantity": 2, "average_price": 180, "tax_amount": 18,
                        "total_amount": 378},
                       {"item_name": "Masala Chai", "quantity": 3, "average_price": 40, "tax_amount": 6,
                        "total_amount": 126}]},
            {"total_orders": "12.0", "total_amount": 0}]})"));
        RestaurantSalesReportModel sales;
        const QVariantMap first = sales.rows()->get(0);
        QCOMPARE(first.value(QStringLiteral("dateText")).toString(), QStringLiteral("Jan 05, 2025"));
        QCOMPARE(first.value(QStringLiteral("weekday")).toString(), QStringLiteral("Sunday"));
        // One order takes the singular, while zero takes the plural in the second row.
        QCOMPARE(first.value(QStringLiteral("ordersText")).toString(), QStringLiteral("1 Order"));
        QCOMPARE(first.value(QStringLiteral("dueText")).toString(), QStringLiteral("₹120.50 Due"));
        // The day has no cash amount, and the row shows it as zero rather than leaving it out.
        QCOMPARE(first.value(QStringLiteral("cashText")).toString(), QStringLiteral("Cash ₹0.00"));
        // A missing date reads as now; "12.0" is no whole number.
        const QVariantMap second = sales.rows()->get(1);
        // The fixture's fixed day.
        QCOMPARE(second.value(QStringLiteral("dateText")).toString(), QStringLiteral("May 14, 2025"));
        QCOMPARE(second.value(QStringLiteral("ordersText")).toString(), QStringLiteral("0 Orders"));
        // A day without an outstanding amount is labelled as settled instead of showing ₹0.00 due.
        QCOMPARE(second.value(QStringLiteral("dueText")).toString(), QStringLiteral("Settled"));

        const QVariantMap sheet = sales.breakdown(0);
        // The day's count holds every order of it, settled or not: the sheet does not call them completed.
        QCOMPARE(sheet.value(QStringLiteral("subtitle")).toString(), QStringLiteral("05 January, 2025 · 1 Order"));
        QCOMPARE(sheet.value(QStringLiteral("items")).toList().size(), 2);
        // 2 + 3 portions over the two dishes.
        QCOMPARE(sheet.value(QStringLiteral("totalQuantityText")).toString(), QStringLiteral("Total Quantity Sold: 5 units"));
        // 18 + 6.
        QCOMPARE(sheet.value(QStringLiteral("includedTaxesText")).toString(), QStringLiteral("Included Taxes: ₹24.00"));
        QCOMPARE(sheet.value(QStringLiteral("totalLabel")).toString(), QStringLiteral("Dishes Total"));
        // The dishes' totals as sent, 378 + 126. The taxes are already inside them: 2 × 180 + 18 =
        // 378.
        QCOMPARE(sheet.value(QStringLiteral("grandTotalText")).toString(), QStringLiteral("₹504.00"));
        // The day's gross (₹500.00) is less than its dishes: the sheet names the difference.
        QCOMPARE(sheet.value(QStringLiteral("otherChargesText")).toString(), QStringLiteral("Discounts & other deductions: −₹4.00"));
        // The day's own amount, which together with the deduction line explains the dishes total:
        // 504 − 4 = 500.
        QCOMPARE(sheet.value(QStringLiteral("dayTotalText")).toString(), QStringLiteral("Day's Gross Sales: ₹500.00"));
        // A day without dishes shows the headings and zero totals.
        QCOMPARE(sales.breakdown(1).value(QStringLiteral("grandTotalText")).toString(), QStringLiteral("₹0.00"));
        // An index with no row gives an empty map, so a caller can ask without checking the range
        // first.
        QVERIFY(sales.breakdown(7).isEmpty());
    }

    // A day's gross above its dishes names the rest (delivery fees, other charges); one that
    // matches them names nothing.
    void breakdownNamesWhatTheDayHoldsBeyondItsDishes()
    {
        ReportFixture f;
        // The first day exceeds its dishes by 1415.5 − 1375.5 = 40, and the second matches its
        // single dish at 210.
        f.c().reports().setSalesReport(parse(R"({"sales": [
            {"date": "2025-01-05", "total_orders": 2, "total_amount": 1415.5,
             "items": [{"item_name": "Thali", "quantity": 5, "average_price": 262, "tax_amount": 65.5, "total_amount": 1375.5}]},
            {"date": "2025-01-06", "total_orders": 1, "total_amount": 210,
             "items": [{"item_name": "Thali", "quantity": 1, "average_price": 200, "tax_amount": 10, "total_amount": 210}]}]})"));
        RestaurantSalesReportModel sales;
        const QVariantMap day = sales.breakdown(0);
        QCOMPARE(day.value(QStringLiteral("grandTotalText")).toString(), QStringLiteral("₹1,375.50"));
        QCOMPARE(day.value(QStringLiteral("otherChargesText")).toString(), QStringLiteral("Delivery fees & other charges: ₹40.00"));
        QCOMPARE(day.value(QStringLiteral("dayTotalText")).toString(), QStringLiteral("Day's Gross Sales: ₹1,415.50"));
        // A difference of zero gives an empty text, so the line can be left out of the sheet.
        QCOMPARE(sales.breakdown(1).value(QStringLiteral("otherChargesText")).toString(), QString());
        // "1415" finds the ₹1,415.50 day (its whole rupees round to 1416).
        sales.setSearchQuery(QStringLiteral("1415"));
        QCOMPARE(sales.rows()->count(), 1);
        // This is part of the amount as displayed, with its thousands separator and a shortened
        // fraction.
        sales.setSearchQuery(QStringLiteral("1,415.5"));
        QCOMPARE(sales.rows()->count(), 1);
        QCOMPARE(sales.grossSalesCaption(), QStringLiteral("Order totals: taxes & delivery fees in, discounts off"));
    }

    void ledgerWithoutSalesList()
    {
        ReportFixture f;
        // Both keys are there but hold the wrong kind of value: a text where a list belongs and a
        // list where an object belongs. They must read as no rows and zero figures.
        f.c().reports().setSalesReport(parse(R"({"sales": "none", "summary": [1, 2]})"));
        RestaurantSalesReportModel sales;
        QCOMPARE(sales.rows()->count(), 0);
        QCOMPARE(sales.grossSalesText(), QStringLiteral("₹0.00"));
        QCOMPARE(sales.totalOrdersText(), QStringLiteral("0"));
    }

    // A period without sales says so where the rows stand; a search that hides every row says
    // that instead; rows on screen need no note. "Total Orders" says what it counts.
    void ledgerWithoutRowsSaysWhy()
    {
        ReportFixture f;
        RestaurantSalesReportModel sales;
        // Nothing has been loaded yet, and there is no search either, so the note speaks of the
        // period.
        QCOMPARE(sales.noRowsText(), QStringLiteral("No sales in this period"));
        // The model already exists, so the note has to follow the domain's data without a new
        // model.
        f.c().reports().setSalesReport(parse(R"({"sales": [{"date": "2025-01-05", "total_orders": 3, "total_amount": 500}]})"));
        QCOMPARE(sales.noRowsText(), QString());
        sales.setSearchQuery(QStringLiteral("feb"));
        // The day is in January. The data is still there but hidden, and that is what separates
        // this note from the first one.
        QCOMPARE(sales.rows()->count(), 0);
        QCOMPARE(sales.noRowsText(), QStringLiteral("No days match the search"));
        QCOMPARE(sales.totalOrdersCaption(), QStringLiteral("All orders, paid or due"));

        RestaurantItemReportModel items;
        QCOMPARE(items.noRowsText(), QStringLiteral("No sales in this period"));
        // Item rows reach the domain as a list that is replaced, unlike the sales report, which is
        // set as one JSON object.
        f.c().reports().itemReportItems().replace(rows(R"([{"item_name": "Lassi", "quantity_sold": 1}])"));
        QCOMPARE(items.noRowsText(), QString());
        items.setSearchQuery(QStringLiteral("dosa"));
        QCOMPARE(items.noRowsText(), QStringLiteral("No dishes match the search"));
        RestaurantCategoryReportModel categories;
        // Neither the category nor the platform report has been given any rows, so both start with
        // the same note as the ledger.
        QCOMPARE(categories.noRowsText(), QStringLiteral("No sales in this period"));
        RestaurantDeliveryReportModel platforms;
        QCOMPARE(platforms.noRowsText(), QStringLiteral("No sales in this period"));
    }

    // Without "Export Reports" the export is not offered and, reached all the same, asks for no
    // file and writes nothing: the "Access Denied" dialog says what is missing.
    void exportNeedsItsPermission()
    {
        // Stands in for the platform's file dialog and records the names suggested to it. That is
        // how the test can tell whether a dialog was asked for.
        quenmora::test::PlatformDoubles doubles;
        ReportFixture f;
        // Role and administrator flag stay the same throughout. Later in the test the permission
        // list alone changes, so it must be what opens the export.
        f.c().admin().setUserRoles({QStringLiteral("Cashier")});
        f.c().admin().setUserIsAdministrator(false);
        f.c().admin().setUserPermissions({QStringLiteral("Show Reports")});
        f.answer(QStringLiteral("/api/v1/reports/items"), parse(R"({"items": [{"item_name": "Lassi", "quantity_sold": 1}]})"));
        RestaurantItemReportModel items;
        // Both spies are attached before the load, so that no signal is missed.
        QSignalSpy canExport(&items, &RestaurantReportScreenModel::permissionsChanged);
        QSignalSpy denied(&f.c().admin(), &AdminDomain::permissionDenied);
        await(items.reload());
        // "Show Reports" is enough to see the figures, so the refusals below concern the export
        // alone.
        QVERIFY(items.showsFigures());
        QVERIFY(!items.canExport());
        // Calls the export although it is not offered, to show that the check sits in the export
        // itself and not just in the button's state.
        QVERIFY(!await(items.exportToFile()));
        // The refusal comes before the save dialog is opened.
        QVERIFY(doubles.filePicking->suggestedNames.isEmpty());
        QCOMPARE(denied.count(), 1);
        // The third argument of the signal holds the text with the missing permission.
        QVERIFY(denied.first().at(2).toString().contains(QStringLiteral("Required: Export Reports")));

        // The permission arrives while the model is alive. The signal checked next lets a screen
        // offer the export without loading the report again.
        f.c().admin().setUserPermissions({QStringLiteral("Show Reports"), QStringLiteral("Export Reports")});
        QVERIFY(canExport.count() >= 1);
        QVERIFY(items.canExport());
        QVERIFY(!await(items.exportToFile()));  // the save dialog is cancelled
        // One name in all, so the refused attempt did not reach the dialog. With the range being a
        // single day, the name carries one date.
        QCOMPARE(doubles.filePicking->suggestedNames, QStringList{"item-report-2025-05-14.csv"});
    }

    // ---- Item report -----------------------------------------------------------------------

    void itemCategoryNames_data()
    {
        // The report row is kept as JSON text and parsed in the test, so that missing keys and
        // unusual types can be written down exactly as they would be sent.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("expected");
        QTest::newRow("category map") << R"({"category": {"category_name": "Starters"}})" << "Starters";
        // The English name wins although another language is listed before it.
        QTest::newRow("translations: en") << R"({"category": {"category_name": {"hi": "x", "en": "Mains"}}})" << "Mains";
        QTest::newRow("translations without en: the first") << R"({"category": {"category_name": {"hi": "Mithai"}}})" << "Mithai";
        QTest::newRow("empty translations") << R"({"category": {"category_name": {}}})" << "Uncategorized";
        // Once the category is an object, the row's own category_name is not consulted, even when
        // the object has no name to offer.
        QTest::newRow("map without a name") << R"({"category": {"id": 4}, "category_name": "Own"})" << "Uncategorized";
        // A category that is not an object is passed over, and the row's own name is used.
        QTest::newRow("category as text: the row's own") << R"({"category": "Ignored", "category_name": "Breads"})" << "Breads";
        QTest::newRow("none") << R"({})" << "Uncategorized";
        // A number is turned into text instead of being treated as missing.
        QTest::newRow("number") << R"({"category_name": 7})" << "7";
    }
    void itemCategoryNames()
    {
        QFETCH(QString, row);
        QFETCH(QString, expected);
        // Called on the type itself, so neither a controller nor a model is needed.
        QCOMPARE(ItemReportRowData::categoryNameOf(Json::parse(row.toStdString())), expected);
    }

    void itemPhotos_data()
    {
        // The rows cover two questions: which key supplies the photo, and how its value becomes a
        // full address.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("expected");  // "-" for no photo; ORIGIN for the backend origin
        // A path from the root has the backend's origin put in front.
        QTest::newRow("storage path") << R"({"item_photo_url": "/storage/a.png"})" << "ORIGIN/storage/a.png";
        // A name without any folder is placed in the item uploads folder.
        QTest::newRow("bare file") << R"({"image_url": "a.png"})" << "ORIGIN/user-uploads/item/a.png";
        // The folder is already there and is not added twice. Only the origin and a slash are put
        // in front.
        QTest::newRow("uploads path") << R"({"image": "user-uploads/item/a.png"})" << "ORIGIN/user-uploads/item/a.png";
        // Counts as no photo, and the query after the suffix must not hide that.
        QTest::newRow("food drawing") << R"({"image": "x/food.svg?v=2"})" << "-";
        // The suffix is recognised in any case.
        QTest::newRow("svg") << R"({"image": "A.SVG"})" << "-";
        // An empty text counts as a value and ends the search, so the second key is not used.
        QTest::newRow("empty first key wins") << R"({"item_photo_url": "", "image_url": "https://cdn.test/b.png"})" << "-";
        // Null counts as missing, in contrast to the row above, and the next key is tried.
        QTest::newRow("null first key skipped") << R"({"item_photo_url": null, "image_url": "https://cdn.test/b.png"})"
                                                << "https://cdn.test/b.png";
        // After JSON parsing, the value still contains quotation marks around it and a backslash
        // before each slash. Both have to be removed to get a usable address.
        QTest::newRow("escaped and quoted") << "{\"image\": \"\\\"https:\\\\/\\\\/cdn.test\\\\/c.png\\\"\"}" << "https://cdn.test/c.png";
        // An address on the local machine is moved to the backend's origin: the host and port are
        // dropped and the path is kept.
        QTest::newRow("local machine with a port") << R"({"image": "http://localhost:8000/storage/d.png"})"
                                                   << "ORIGIN/storage/d.png";
    }
    void itemPhotos()
    {
        QFETCH(QString, row);
        QFETCH(QString, expected);
        const ItemReportRowData r = ItemReportRowData::fromJson(Json::parse(row.toStdString()));
        QString want = expected;
        // The origin is filled in at run time, so the table holds whatever origin the build is
        // configured with.
        want.replace(QStringLiteral("ORIGIN"), quenmora::images::configuredOrigin());
        // A missing image is compared as "-", so one text column can express both outcomes.
        QCOMPARE(r.imageUrl.value_or(QStringLiteral("-")), want);
    }

    void itemSearchSortAndTotals()
    {
        ReportFixture f;
        // The rows are deliberately uneven: numbers sent as text, a quantity of 3.0, a price that
        // is no number and a dish without a name.
        f.c().reports().itemReportItems().replace(rows(R"([
            {"item_name": "Chicken Tikka", "category_name": "Grill", "quantity_sold": 4, "price": 250, "total_revenue": 1000},
            {"item_name": "apple Juice", "category_name": "Chicken Starters", "quantity_sold": "2", "price": "90", "total_revenue": "180"},
            {"item_name": "Butter Naan", "category_name": "Breads", "quantity_sold": 3.0, "price": 40, "total_revenue": 120},
            {"category_name": "Breads", "quantity_sold": 10, "price": "n/a", "total_revenue": 500}
        ])"));
        RestaurantItemReportModel items;
        // Revenue, descending, by default.
        QCOMPARE(items.visibleNames(), (QStringList{"Chicken Tikka", "Item", "apple Juice", "Butter Naan"}));
        // Rows are read in display order. By revenue they stand at 1000, 500, 180 and 120, so
        // index 2 is the juice, whose quantity text reads as 2.
        QCOMPARE(items.rows()->get(2).value(QStringLiteral("quantityText")).toString(), QStringLiteral("2"));
        // A quantity with a fraction part, even a zero one, does not count as a whole number and
        // reads as 0.
        QCOMPARE(items.rows()->get(3).value(QStringLiteral("quantityText")).toString(), QStringLiteral("0"));  // 3.0
        // Index 1 is the dish without a name, shown as "Item". Its price is not a number and
        // becomes zero.
        QCOMPARE(items.rows()->get(1).value(QStringLiteral("priceText")).toString(), QStringLiteral("₹0.00"));
        // 1000 + 500 + 180 + 120, with the revenue sent as text included.
        QCOMPARE(items.totalRevenueText(), QStringLiteral("₹1,800.00"));
        // 4 + 2 + 10, while the 3.0 contributes nothing.
        QCOMPARE(items.totalQuantityText(), QStringLiteral("16 Units"));

        // Name and category, any case, spaces around.
        items.setSearchQuery(QStringLiteral("  ChIcKeN "));
        // The first matches by its name, the second by its category, "Chicken Starters".
        QCOMPARE(items.visibleNames(), (QStringList{"Chicken Tikka", "apple Juice"}));
        // The totals follow the search: 1000 + 180, and 4 + 2 units below.
        QCOMPARE(items.totalRevenueText(), QStringLiteral("₹1,180.00"));
        QCOMPARE(items.totalQuantityText(), QStringLiteral("6 Units"));
        // Brings back the four rows before the sort checks.
        items.setSearchQuery(QString());

        // First tap: descending; second: ascending (character codes: upper case first).
        items.toggleSort(QStringLiteral("item_name"));
        // Character codes decide, not the alphabet: a lower-case "a" is higher than "I", "C" and
        // "B", so it comes first in descending order.
        QCOMPARE(items.visibleNames(), (QStringList{"apple Juice", "Item", "Chicken Tikka", "Butter Naan"}));
        QCOMPARE(items.sortIcon(QStringLiteral("item_name")), QStringLiteral("sortDown"));
        // A column that is not the current sort column shows the neutral icon.
        QCOMPARE(items.sortIcon(QStringLiteral("price")), QStringLiteral("sortNeutral"));
        items.toggleSort(QStringLiteral("item_name"));
        QCOMPARE(items.visibleNames(), (QStringList{"Butter Naan", "Chicken Tikka", "Item", "apple Juice"}));
        QCOMPARE(items.sortIcon(QStringLiteral("item_name")), QStringLiteral("sortUp"));
        items.toggleSort(QStringLiteral("quantity_sold"));
        // Moving to another column starts again with descending, although the last order was
        // ascending: 10, 4, 2, 0.
        QCOMPARE(items.visibleNames(), (QStringList{"Item", "Chicken Tikka", "apple Juice", "Butter Naan"}));
        items.toggleSort(QStringLiteral("total_revenue"));
        // Revenue was the first sort, but coming back to it is a change of column and again starts
        // descending.
        QVERIFY(!items.sortAscending());
        QCOMPARE(items.visibleNames().first(), QStringLiteral("Chicken Tikka"));

        // The summary wins over the search.
        f.c().reports().setItemReportSummary(parse(R"({"total_revenue": "980.5", "total_quantity_sold": "12.0"})"));
        items.setSearchQuery(QStringLiteral("naan"));
        // The search leaves only the naan, with a revenue of 120.00, so this figure can come only
        // from the summary.
        QCOMPARE(items.totalRevenueText(), QStringLiteral("₹980.50"));
        // "12.0" as text is not read as a whole number, so the summary's quantity becomes 0.
        QCOMPARE(items.totalQuantityText(), QStringLiteral("0 Units"));
    }

    void itemLayoutAndEmptyReport()
    {
        ReportFixture f;
        // The summary is there but has neither of the figures, so the totals fall back on the
        // rows, and there are none yet.
        f.c().reports().setItemReportSummary(parse(R"({"other": 1})"));
        RestaurantItemReportModel items;
        QCOMPARE(items.rows()->count(), 0);
        QCOMPARE(items.totalRevenueText(), QStringLiteral("₹0.00"));
        QCOMPARE(items.totalQuantityText(), QStringLiteral("0 Units"));
        // The limit itself belongs to the wide layout.
        items.setAvailableWidth(900);
        QVERIFY(items.wide());
        // The width is compared with its fraction: 899.9 is not rounded up to 900.
        items.setAvailableWidth(899.9);
        QVERIFY(!items.wide());
        // The range a new item model starts with is the fixture's day, from start to end.
        QCOMPARE(items.periodLine(), QStringLiteral("Sales data for 14-05-2025, Time period: 12:00 AM - 11:59 PM"));
        f.c().reports().itemReportItems().replace(rows(R"([{"item_name": "Lassi", "quantity_sold": 1}])"));
        // The quantity is still added up from the rows because the summary lacks it. The word
        // keeps its plural form for 1.
        QCOMPARE(items.totalQuantityText(), QStringLiteral("1 Units"));
    }

    void aRefusedLoadKeepsTheRowsAndSaysSo()
    {
        ReportFixture f;
        const QString path = QStringLiteral("/api/v1/reports/items");
        // The two answers are used in turn: the first for the fetch below, the second for the load
        // that the change of range sets off.
        f.server->on("GET", path)
            .reply(200, parse(R"({"success": true, "data": {"items": [{"item_name": "Dosa", "total_revenue": 80}]}})"))
            .reply(500, parse(R"({"success": false, "message": "Report engine down"})"));
        RestaurantItemReportModel items;
        await(items.fetch());
        QCOMPARE(items.visibleNames(), QStringList{"Dosa"});
        // Cleared so that the single banner counted below must come from the refused load.
        f.banners->clear();
        // Choosing a range starts a load by itself and gives nothing to await here, so the next
        // check keeps trying while events are processed.
        items.chooseDateRangeType(QStringLiteral("Last Week"));
        QTRY_COMPARE(f.banners->requests.size(), 1);
        QCOMPARE(f.banners->last(), QStringLiteral("error: Report engine down"));
        // The dish from the successful load must still be there although the range has changed.
        QCOMPARE(items.visibleNames(), QStringList{"Dosa"});
    }

    // ---- Category report -------------------------------------------------------------------

    void categoryLines_data()
    {
        // Share and fill come from the same percentage but are limited differently: the text shows
        // the value as it is, while the fill stays between 0 and 1.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QString>("share");
        QTest::addColumn<double>("fill");
        // The percentage is sent as a fraction, so 0.25 reads as 25%.
        QTest::newRow("plain") << R"({"category_name": "Starters", "total_quantity": 8, "total_amount": 400, "percentage": 0.25})"
                               << "Starters" << qint64(8) << "25% of total" << 0.25;
        // 1.5 gives 150% as text, while the fill stops at 1.0.
        QTest::newRow("translations") << R"({"category_name": {"en": "Mains"}, "total_quantity": "3", "percentage": "1.5"})"
                                      << "Mains" << qint64(3) << "150% of total" << 1.0;
        // Unlike in the item report, a translated name without English does not fall back on the
        // first language but on "Category". The quantity "12.0" reads as 0.
        QTest::newRow("translations without en") << R"({"category_name": {"hi": "x"}, "total_quantity": "12.0"})"
                                                 << "Category" << qint64(0) << "0% of total" << 0.0;
        // A negative share keeps its sign in the text but has a fill of 0. The name 12 becomes
        // text, while the quantity 12.0 is not taken as a whole number.
        QTest::newRow("number as name") << R"({"category_name": 12, "total_quantity": 12.0, "percentage": -0.2})"
                                        << "12" << qint64(0) << "-20% of total" << 0.0;
        QTest::newRow("nothing") << R"({})" << "Category" << qint64(0) << "0% of total" << 0.0;
        // The text is rounded to whole percent, and the fill keeps the exact fraction.
        QTest::newRow("rounded share") << R"({"category_name": "Drinks", "percentage": 0.3333})"
                                       << "Drinks" << qint64(0) << "33% of total" << 0.3333;
    }
    void categoryLines()
    {
        QFETCH(QString, row);
        QFETCH(QString, name);
        QFETCH(qint64, quantity);
        QFETCH(QString, share);
        QFETCH(double, fill);
        // Each line is parsed on its own, without a model, so these rules do not depend on a
        // summary or a selection.
        const CategoryReportItem c = CategoryReportItem::fromJson(Json::parse(row.toStdString()));
        QCOMPARE(c.name, name);
        QCOMPARE(c.totalQuantity, quantity);
        QCOMPARE(c.shareText(), share);
        QCOMPARE(c.shareFill(), fill);
    }

    void categoryFigures()
    {
        ReportFixture f;
        // No summary at first, so the figures are added from the rows: 400 + 150.5, with one
        // amount sent as text, and 8 + 5 units.
        f.c().reports().categoryReportItems().replace(rows(R"([
            {"category_name": "Starters", "total_quantity": 8, "total_amount": 400},
            {"category_name": "Breads", "total_quantity": 5, "total_amount": "150.5"}])"));
        RestaurantCategoryReportModel categories;
        QCOMPARE(categories.revenueText(), QStringLiteral("₹550.50"));
        QCOMPARE(categories.quantityText(), QStringLiteral("13 Units"));
        QCOMPARE(categories.categoriesText(), QStringLiteral("2 Categories"));
        // A summary figure that is present wins even when it is not a number: the revenue becomes
        // zero instead of going back to 550.50, and the quantity is 20 instead of 13.
        f.c().reports().setCategoryReportSummary(parse(R"({"total_amount": "lots", "total_quantity": 20})"));
        QCOMPARE(categories.revenueText(), QStringLiteral("₹0.00"));
        QCOMPARE(categories.quantityText(), QStringLiteral("20 Units"));
        // The summary changes the totals but leaves the rows' own quantities alone.
        QCOMPARE(categories.rows()->get(1).value(QStringLiteral("unitsText")).toString(), QStringLiteral("5 units sold"));
        // The number of categories is counted from the rows even while a summary is set, so it
        // drops to 0.
        f.c().reports().categoryReportItems().replace({});
        QCOMPARE(categories.categoriesText(), QStringLiteral("0 Categories"));
    }

    // ---- Delivery-platform report ----------------------------------------------------------

    void deliveryLines_data()
    {
        // The three amounts are those a line may have to work out for itself when the server
        // leaves them out.
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<double>("commission");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("average");
        // Commission is 18% of 1000 = 180, net is 1000 − 180 = 820, and the average is 1000 / 4 =
        // 250.
        QTest::newRow("commission and net left out: derived")
            << R"({"platform": "TiffinGo", "revenue": 1000, "total_orders": 4, "commission_rate": 18})"
            << "TiffinGo" << 180.0 << 820.0 << 250.0;
        // An empty text is treated as left out, so the same amounts are derived. The platform's
        // name is taken from "name" when there is no "platform".
        QTest::newRow("sent as empty texts: derived")
            << R"({"name": "TiffinGo", "revenue": 1000, "total_orders": 4, "commission_rate": 18, "commission": "", "net_revenue": ""})"
            << "TiffinGo" << 180.0 << 820.0 << 250.0;
        // Figures that are sent win over the arithmetic: the commission stays 150 where 18% would
        // be 180, and the net stays 700 where the subtraction would give 850.
        QTest::newRow("given figures are kept")
            << R"({"platform": "Zing", "revenue": "1000", "total_orders": 2, "commission_rate": 18, "commission": 150, "net_revenue": 700})"
            << "Zing" << 150.0 << 700.0 << 500.0;
        // The commission given is kept although there is no rate, and the net follows from it: 600
        // − 100 = 500.
        QTest::newRow("net left out: revenue minus the commission")
            << R"({"platform": "Zing", "revenue": 600, "total_orders": 3, "commission": 100})"
            << "Zing" << 100.0 << 500.0 << 200.0;
        // The revenue comes from the alternative key here. With no orders the average is 0, so
        // nothing is divided by zero.
        QTest::newRow("no orders: no average")
            << R"({"platform": "Own", "total_revenue": 300, "total_orders": 0, "commission_rate": 0})"
            << "Own" << 0.0 << 300.0 << 0.0;
        // The count "4.0" is not a whole number and reads as 0, which also makes the average 0. A
        // line without a name is called "Platform".
        QTest::newRow("orders as 4.0 are none") << R"({"revenue": 80, "total_orders": "4.0"})" << "Platform" << 0.0 << 80.0 << 0.0;
    }
    void deliveryLines()
    {
        QFETCH(QString, row);
        QFETCH(QString, platform);
        QFETCH(double, commission);
        QFETCH(double, net);
        QFETCH(double, average);
        const DeliveryPlatformReportItem d = DeliveryPlatformReportItem::fromJson(Json::parse(row.toStdString()));
        QCOMPARE(d.platform, platform);
        QCOMPARE(d.commission, commission);
        QCOMPARE(d.netRevenue, net);
        QCOMPARE(d.averageOrderValue, average);
    }

    void deliveryIcons_data()
    {
        // The platform name alone decides both icon and colour.
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("colour");
        // The word is found in any case and inside a longer name.
        QTest::newRow("swiggy") << "SWIGGY Food" << "moped" << "#F97316";
        // In-house and direct delivery share one look.
        QTest::newRow("in-house") << "In-House Delivery" << "storefront" << "#10B981";
        QTest::newRow("direct") << "Direct" << "storefront" << "#10B981";
        QTest::newRow("uber") << "Uber Eats" << "truck" << "#06B6D4";
        // When two known words occur, the order of the checks decides, not their order in the
        // name.
        QTest::newRow("swiggy before uber") << "uber swiggy" << "moped" << "#F97316";
        // An unknown name gets the general look, so a line is never without an icon.
        QTest::newRow("other") << "TiffinGo" << "rider" << "#EF4444";
    }
    void deliveryIcons()
    {
        QFETCH(QString, platform);
        QFETCH(QString, icon);
        QFETCH(QString, colour);
        // Nothing but the name is sent, so the result cannot depend on the amounts.
        const DeliveryPlatformReportItem d = DeliveryPlatformReportItem::fromJson(Json{{"platform", platform.toStdString()}});
        QCOMPARE(d.icon, icon);
        QCOMPARE(d.colour, colour);
    }

    void deliveryPlatformFilterAndFigures()
    {
        ReportFixture f;
        RestaurantDeliveryReportModel delivery;
        // Before the catalogue has loaded, the choice for everything is still offered.
        QCOMPARE(delivery.platformOptions(), QStringList{QStringLiteral("All Platforms")});

        QList<PosDeliveryPlatform> platforms;
        // An empty name and a repeated one are included to show that neither becomes an option.
        for (const char *name : {"TiffinGo", "", "Zing Eats", "TiffinGo"}) {
            PosDeliveryPlatform p;
            p.name = QString::fromUtf8(name);
            platforms.append(p);
        }
        f.c().catalogue().posDeliveryPlatforms().replace(platforms);
        // The options follow the catalogue after the model was built. They keep the order of first
        // appearance, behind the entry for everything.
        QCOMPARE(delivery.platformOptions(), (QStringList{"All Platforms", "TiffinGo", "Zing Eats"}));

        f.c().reports().deliveryReportPlatforms().replace(rows(R"([
            {"platform": "TiffinGo", "total_orders": 4, "revenue": 1000, "delivery_fee": 160, "commission_rate": 18.9,
             "commission": 189, "net_revenue": 811},
            {"platform": "Zing Eats", "total_orders": 2, "revenue": 400, "delivery_fee": 80, "commission_rate": 20,
             "commission": 80, "net_revenue": 320}])"));
        // The server's summary is of every platform.
        f.c().reports().setDeliveryReportSummary(parse(R"({"total_orders": 6, "total_revenue": 1400,
            "total_commission": 269, "total_delivery_fees": 240, "net_revenue": 1131})"));
        // The displayed rate is cut, not rounded: 18.9 shows as 18%, while the amount beside it
        // stays exact.
        QCOMPARE(delivery.rows()->get(0).value(QStringLiteral("commissionText")).toString(), QStringLiteral("₹189.00 (18%)"));

        // From here on the expected figures are those of the second line. The summary set above
        // still holds 6 orders and 1400 in revenue, so a figure taken from it would stand out.
        delivery.choosePlatform(QStringLiteral("Zing Eats"));
        QCOMPARE(delivery.rows()->count(), 1);
        // The cards and the export's total are those of the line shown, not the summary's.
        QCOMPARE(delivery.figures().totalOrders, 2);
        QCOMPARE(delivery.figures().totalRevenue, 400.0);
        QCOMPARE(delivery.figures().commission, 80.0);
        QCOMPARE(delivery.figures().deliveryFees, 80.0);
        QCOMPARE(delivery.figures().netRevenue, 320.0);
        QCOMPARE(delivery.cards().at(1).toMap().value(QStringLiteral("value")).toString(), QStringLiteral("₹400.00"));
        // The exported total row also covers the chosen platform alone: 2 orders and 400.00. Two
        // of its columns stay blank.
        QVERIFY2(delivery.csvText().endsWith(QStringLiteral("\nTotal,2,400.00,80.00,,,80.00,320.00\n")),
                 qPrintable(delivery.csvText()));
        // A summary that disagrees with the lines never shows beside them.
        delivery.choosePlatform(QStringLiteral("All Platforms"));
        // These numbers are deliberately wrong for the two lines. The figures must stay at 4 + 2
        // orders and 811 + 320 = 1131.
        f.c().reports().setDeliveryReportSummary(parse(R"({"total_orders": 60, "net_revenue": 9})"));
        QCOMPARE(delivery.figures().totalOrders, 6);
        QCOMPARE(delivery.figures().netRevenue, 1131.0);
        // Sets a choice again, so that the next steps can show what becomes of it when the
        // catalogue loses its platforms.
        delivery.choosePlatform(QStringLiteral("Zing Eats"));

        // A platform no line carries: no lines, sums of nothing.
        f.c().catalogue().posDeliveryPlatforms().replace({});
        // The stored choice is no longer among the options, so the selector shows the entry for
        // everything while the choice itself is kept.
        QCOMPARE(delivery.shownPlatform(), QStringLiteral("All Platforms"));
        QCOMPARE(delivery.rows()->count(), 1);  // still filtered by the stored choice
        // A name that is not on offer is still accepted as the choice. No line carries it, so rows
        // and figures are empty.
        delivery.choosePlatform(QStringLiteral("Own Delivery"));
        QCOMPARE(delivery.rows()->count(), 0);
        QCOMPARE(delivery.figures().netRevenue, 0.0);
        QCOMPARE(delivery.figures().totalOrders, 0);
        // An empty choice is ignored and the previous one stays.
        delivery.choosePlatform(QString());
        QCOMPARE(delivery.selectedPlatform(), QStringLiteral("Own Delivery"));
    }

    void deliveryLayouts_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("cardRows");
        QTest::addColumn<bool>("table");
        QTest::addColumn<QString>("subtitle");
        // The widths come in pairs on either side of the limits at 960, 900 and 600, and each
        // limit belongs to the wider layout. The number of card rows and the switch to a table
        // change at different widths.
        QTest::newRow("960") << 960.0 << 1 << true << "Completed online";
        QTest::newRow("959") << 959.0 << 2 << true << "Completed online";
        QTest::newRow("900") << 900.0 << 2 << true << "Completed online";
        QTest::newRow("899") << 899.0 << 2 << false << "Completed online";
        QTest::newRow("600") << 600.0 << 2 << false << "Completed online";
        // Below 600 the five cards stand one to a row, which leaves room for the longer subtitle.
        QTest::newRow("599") << 599.0 << 5 << false << "Completed online orders";
    }
    void deliveryLayouts()
    {
        QFETCH(qreal, width);
        QFETCH(int, cardRows);
        QFETCH(bool, table);
        QFETCH(QString, subtitle);
        ReportFixture f;
        RestaurantDeliveryReportModel delivery;
        delivery.setAvailableWidth(width);
        QCOMPARE(delivery.cardRows(), cardRows);
        // The groups the screen draws must agree with the announced number of rows.
        QCOMPARE(delivery.cardGroups().size(), cardRows);
        QCOMPARE(delivery.wideTable(), table);
        QCOMPARE(delivery.cards().first().toMap().value(QStringLiteral("subtitle")).toString(), subtitle);
    }

    // ---- Export and hub --------------------------------------------------------------------

    void exportsWriteTheRowsOnScreenToAFile()
    {
        // The save dialog answers with what nextSave holds. Until that is set, it behaves as if it
        // were cancelled.
        quenmora::test::PlatformDoubles doubles;
        ReportFixture f;
        // Both names go into the heading of the exported file, and the branch name checks text
        // outside ASCII.
        f.c().session().setRestaurantName(QStringLiteral("Saffron Table"));
        f.c().session().setCurrentBranchName(QStringLiteral("कोरमंगला"));
        // The first dish tests the quoting: its name starts with an equals sign and contains
        // quotation marks, and its category contains a comma.
        f.answer(QStringLiteral("/api/v1/reports/items"), parse("{\"items\": ["
            "{\"item_name\": \"=HYPERLINK(\\\"x\\\")\", \"category_name\": \"Drinks, cold\", \"quantity_sold\": 2, "
            "\"price\": 45, \"total_revenue\": 90},"
            "{\"item_name\": \"पनीर टिक्का\", \"category_name\": \"Starters\", \"quantity_sold\": 5, \"price\": 30, "
            "\"total_revenue\": 150}]}"));
        RestaurantItemReportModel items;
        await(items.reload());
        QVERIFY(items.showsFigures());
        // This leaves one of the two dishes, so the file must contain that one alone and a total
        // to match.
        items.setSearchQuery(QStringLiteral("hyper"));

        // Cancelling the save dialog writes nothing and says nothing.
        QVERIFY(!await(items.exportToFile()));
        // The dialog was opened with a suggested name even though it was then cancelled.
        QCOMPARE(doubles.filePicking->suggestedNames, QStringList{"item-report-2025-05-14.csv"});
        QVERIFY(f.banners->lines().isEmpty());

        // A name without a suffix gets ".csv"; the banner names the file.
        QTemporaryDir dir;
        // The picked path has no suffix on purpose. The temporary directory is removed when dir
        // goes out of scope.
        doubles.filePicking->nextSave = quenmora::platform::PickResult::picked(dir.filePath(QStringLiteral("items")));
        QVERIFY(await(items.exportToFile()));
        const QString written = dir.filePath(QStringLiteral("items.csv"));
        QCOMPARE(f.banners->last(), QStringLiteral("success: Item report CSV exported successfully: ")
                                        + QDir::toNativeSeparators(written));
        QFile file(written);
        // Opened without text mode, so the line endings are compared exactly as they were written.
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The period and the category are quoted because they contain commas, and quotation marks
        // inside a field are doubled. The apostrophe before the equals sign makes a spreadsheet
        // treat the name as text, not as a formula. The total of 90.00 leaves out the 150 of the
        // hidden dish.
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QStringLiteral("Item Report,Saffron Table,कोरमंगला,\"14-05-2025 to 14-05-2025, 12:00 AM - 11:59 PM each day\","
                                "Search: hyper\n"
                                "\n"
                                "Item Name,Category Name,Quantity Sold,Selling Price,Total Revenue\n"
                                "\"'=HYPERLINK(\"\"x\"\")\",\"Drinks, cold\",2,45.00,90.00\n"
                                "Total,,2,,90.00\n"));

        // A file that cannot be written: the error banner, and the report stays as it was.
        doubles.filePicking->nextSave = quenmora::platform::PickResult::picked(dir.filePath(QStringLiteral("no/such/dir.csv")));
        QVERIFY(!await(items.exportToFile()));
        // Only the start of the message is compared, and the text after it is left open.
        QVERIFY(f.banners->last().startsWith(QStringLiteral("error: Could not export the report: ")));

        // An empty answer is enough: a ledger without any days can be exported as well.
        f.answer(QStringLiteral("/api/v1/reports/sales"), Json::object());
        RestaurantSalesReportModel sales;
        await(sales.reload());
        doubles.filePicking->nextSave = quenmora::platform::PickResult::picked(dir.filePath(QStringLiteral("ledger.csv")));
        QVERIFY(await(sales.exportToFile()));
        // The ledger starts with a range from the first of the month to the fixed day, so its file
        // name has two dates where the item report had one.
        QCOMPARE(doubles.filePicking->suggestedNames.last(), QStringLiteral("sales-revenue-ledger-2025-05-01-to-2025-05-14.csv"));
        QVERIFY(f.banners->last().startsWith(QStringLiteral("success: Sales ledger CSV exported for 01-05-2025 to 14-05-2025: ")));
    }

    void csvFields()
    {
        using quenmora::reports::CsvRow;
        // Texts beginning with a plus or an at sign also get the apostrophe, since spreadsheets
        // can read them as formulas. An empty field leaves nothing after its comma.
        QCOMPARE(CsvRow({QStringLiteral("a"), QStringLiteral("+91 98450"), QStringLiteral("@x"), QString()}).line(),
                 QStringLiteral("a,'+91 98450,'@x,"));
        // The same minus sign is treated by kind: real numbers are written as they are, with two
        // decimals or none, while a text that begins with it gets the apostrophe.
        QCOMPARE(CsvRow().number(-12.5).whole(-3).text(QStringLiteral("-3")).line(), QStringLiteral("-12.50,-3,'-3"));
        // A line break inside a field is kept, and the quotation marks around it hold the field
        // together.
        QCOMPARE(CsvRow().text(QStringLiteral("two\nlines")).line(), QStringLiteral("\"two\nlines\""));
    }

    void hubChips()
    {
        // The hub works here without a fixture or any loaded report.
        RestaurantReportsHubModel hub;
        QCOMPARE(hub.selectedReport(), QStringLiteral("Sales Summary"));
        // Kept from before the first choice, to show at the end that choosing a report does not
        // change the cards.
        const QVariantList cards = hub.metricCards();
        hub.selectReport(QStringLiteral("Tax & GST Report"));
        QCOMPARE(hub.selectedReport(), QStringLiteral("Tax & GST Report"));
        // Choosing the current report again keeps it selected, so the chips do not switch off.
        hub.selectReport(QStringLiteral("Tax & GST Report"));
        QCOMPARE(hub.selectedReport(), QStringLiteral("Tax & GST Report"));
        // An unknown name is ignored, and the last valid choice stays.
        hub.selectReport(QStringLiteral("Nothing"));
        QCOMPARE(hub.selectedReport(), QStringLiteral("Tax & GST Report"));
        QCOMPARE(hub.metricCards(), cards);
        const QVariantMap first = hub.topDishes().first().toMap();
        // The hub shows this amount without thousands separator or decimals, unlike the amounts in
        // the reports above.
        QCOMPARE(first.value(QStringLiteral("revenueText")).toString(), QStringLiteral("₹18240"));
        QCOMPARE(first.value(QStringLiteral("detail")).toString(), QStringLiteral("Biryani & Rice • 48 portions sold"));
    }
};

QUENMORA_GUI_TEST(TestSalesReports)

#include "tst_sales_reports.moc"
