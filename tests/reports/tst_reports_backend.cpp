// The report screens against the stand-in backend: after the demo restaurant's day of orders,
// one more order placed and cancelled here and one ticket line taken off, the ledger's figures
// equal the sums of the orders on the server, the item report's top dish is the one the orders
// say, and the cancelled order and the removed line show in their reports with their amounts
// and times.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "AwaitTask.h"
#include "BackendProcess.h"
#include "PlatformDoubles.h"
#include "DemoSignIn.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/PosItem.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/ApiReplies.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/reports/RestaurantCancelledOrdersReportModel.h"
#include "restaurant/views/reports/RestaurantCategoryReportModel.h"
#include "restaurant/views/reports/RestaurantDeliveryReportModel.h"
#include "restaurant/views/reports/RestaurantExpenseReportModel.h"
#include "restaurant/views/reports/RestaurantItemReportModel.h"
#include "restaurant/views/reports/RestaurantRemovedKotItemsReportModel.h"
#include "restaurant/views/reports/RestaurantSalesReportModel.h"
#include "restaurant/views/reports/RestaurantTaxReportModel.h"

#include <QtTest/QTest>

#include <map>

using quenmora::DependencyContainer;
using quenmora::test::await;
using quenmora::test::BackendProcess;
using quenmora::test::PlatformDoubles;
using Json = quenmora::wire::Json;

namespace {

// Anything that is not a JSON number, null and numeric text included, adds 0. An amount sent as
// text would therefore drop out of the expected sum and show up as a mismatch with the report.
double num(const Json &v)
{
    return v.is_number() ? v.get<double>() : 0.0;
}

}  // namespace

// Qt Test runs initTestCase once, then the test slots in the order they are declared, then
// cleanupTestCase. The set-up leaves two more orders on the server and records in the members what
// the later tests must find again. The tests themselves only read from the server, so they do not
// change each other's figures.
class TestReportsBackend : public QObject {
    Q_OBJECT

    std::unique_ptr<BackendProcess> backend;
    // Held by pointer so that cleanupTestCase can end it between the container and the backend, at
    // a moment of its own choosing.
    std::unique_ptr<PlatformDoubles> doubles;
    // The object is handed to the container in initTestCase and this class never deletes it.
    RestaurantController *c = nullptr;
    // The total the server answered with, not the one sent. It helps to tell the order cancelled
    // here from others with the same reason.
    double cancelledTotal = 0;
    QString removedDish;
    double removedAmount = 0;

    // secsTo is negative for a time ahead of this clock, so qAbs allows a difference either way:
    // 119 seconds passes, 120 does not.
    static bool aboutNow(const QDateTime &t) { return qAbs(t.secsTo(QDateTime::currentDateTime())) < 120; }

    // Today's orders as the order register lists them.
    QList<Json> todaysOrders()
    {
        // Both ends of the range are the same local date, so the list covers a single day, like
        // the reports set to "Today".
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const Json reply = await(RestaurantApiService::to().get(
            "/api/v1/orders", {{QStringLiteral("start_date"), today}, {QStringLiteral("end_date"), today}}));
        QList<Json> out;
        // A reply without an orders array gives an empty list. The ledger test then stops at its
        // check for at least five orders instead of comparing zero with zero.
        if (const auto it = reply.find("orders"); it != reply.end() && it->is_array())
            out = QList<Json>(it->begin(), it->end());
        return out;
    }

    // Whether an order is paid plays no part here: an unpaid order is a sale too. An order without
    // a status also counts, since the empty default is neither of the two texts.
    static bool sold(const Json &order)
    {
        const std::string status = order.value("status", std::string());
        return status != "draft" && status != "cancelled";
    }

private Q_SLOTS:
    // A failure in here keeps the test functions from running at all. The steps build on each
    // other: the backend's address is needed for the client, and the orders are placed after the
    // sign-in.
    void initTestCase()
    {
        QUENMORA_REQUIRE_STAND_IN();
        // A backend that is built but does not start fails the test.
        backend = std::make_unique<BackendProcess>();
        QVERIFY2(backend->running(), backend->output().constData());
        doubles = std::make_unique<PlatformDoubles>();
        // The client stays in the unique_ptr until its init has finished, and release() then gives
        // up ownership as it goes into the container. It must not be deleted here afterwards.
        auto client = std::make_unique<RestaurantApiService>(backend->origin());
        await(client->init());
        DependencyContainer::put(client.release(), true);
        c = DependencyContainer::put(new RestaurantController());
        const RestaurantLoginResponse r = quenmora::test::signInAsDemoAdmin(*c);
        QVERIFY2(r.success, qPrintable(r.message.value_or(QString())));

        // One more order today, placed and cancelled.
        RestaurantApiService &api = RestaurantApiService::to();
        const QList<PosItem> dishes = await(api.getMenuItemsList());
        QVERIFY(!dishes.isEmpty());
        const PosItem &dish = dishes.first();
        // One line of three portions, with no taxes sent. The same body is the base of the second
        // order below, so a change here changes both.
        const Json body = {{"items",
                            {{{"id", dish.id},
                              {"item_id", dish.id},
                              {"name", dish.name.toStdString()},
                              {"quantity", 3},
                              {"price", dish.price},
                              {"total", dish.price * 3},
                              {"variant_id", nullptr},
                              {"note", ""},
                              {"modifier_ids", Json::array()}}}},
                           {"customer", {{"name", "Walk-in Guest"}, {"phone", ""}, {"email", ""}}},
                           {"taxes", Json::array()},
                           {"actions", {"kot"}},
                           {"order_type", "takeaway"},
                           {"order_type_name", "Pickup"},
                           {"pax", 1},
                           {"sub_total", dish.price * 3},
                           {"total", dish.price * 3},
                           {"note", ""}};
        const Json placed = await(api.submitPosOrder(body));
        // The whole reply goes into the failure message, so a refused order shows the server's own
        // reason.
        QVERIFY2(placed.value("status", false) == true, placed.dump().c_str());
        // The order is cancelled by the id the server gave it. The reason text is what the
        // cancelled-orders test searches for, so the two must stay the same.
        QVERIFY(quenmora::api::statusIsTrue(await(api.cancelOrderApi(placed["order"]["id"].get<qint64>(), QStringLiteral("Guest left")))));
        cancelledTotal = num(placed["order"]["total"]);  // with the order's taxes
        // The server may add to what was sent but not go below it: for a dish at 100 the body says
        // 300, so 315 passes and 299 fails.
        QVERIFY(cancelledTotal >= dish.price * 3);

        // And one whose second line is taken off its kitchen ticket.
        QVERIFY(dishes.size() >= 2);
        // The size check just above makes index 1 valid.
        const PosItem &second = dishes.at(1);
        // A copy, so adding a line leaves the body of the first order as it was.
        Json twoLines = body;
        twoLines["items"].push_back({{"id", second.id},
                                     {"item_id", second.id},
                                     {"name", second.name.toStdString()},
                                     {"quantity", 2},
                                     {"price", second.price},
                                     {"total", second.price * 2},
                                     {"variant_id", nullptr},
                                     {"note", ""},
                                     {"modifier_ids", Json::array()}});
        // The copied totals still describe one line and have to be replaced. With dishes at 100
        // and 50 they become 100 × 3 + 50 × 2 = 400.
        twoLines["sub_total"] = dish.price * 3 + second.price * 2;
        twoLines["total"] = dish.price * 3 + second.price * 2;
        const Json kept = await(api.submitPosOrder(twoLines));
        QVERIFY2(kept.value("status", false) == true, kept.dump().c_str());
        // A reference into the reply, valid as long as kept lives, which is to the end of this
        // function.
        const Json &lines = kept["order"]["items"];
        // The next step reads index 1, so both lines must have come back.
        QCOMPARE(lines.size(), std::size_t(2));
        // The second line is taken to be the dish added last, so this relies on the server
        // returning the lines in the order they were sent.
        QVERIFY(quenmora::api::statusIsTrue(await(api.cancelKotItem(lines[1]["id"].get<qint64>()))));
        removedDish = second.name;
        removedAmount = num(lines[1]["amount"]);  // the line as the server priced it
    }

    void cleanupTestCase()
    {
        // No request may still be running when the objects behind it go. After this check things
        // are taken down roughly in reverse: container first, backend last.
        QVERIFY(quenmora::test::requestsEnded());
        DependencyContainer::reset();
        doubles.reset();
        backend.reset();
    }

    // The expected figures are worked out from the order list alone and then compared with the
    // report. Orders of 200 paid, 300 due and 100 cancelled would give a gross of 500, 200
    // collected, 300 outstanding and one unpaid order.
    void salesLedgerEqualsTheOrders()
    {
        double gross = 0, paid = 0;
        qint64 count = 0, unpaid = 0;
        for (const Json &o : todaysOrders()) {
            if (!sold(o))
                continue;
            ++count;
            gross += num(o["total"]);
            // Payment is all or nothing here: with a status other than "paid", or none, the
            // order's full total counts as due.
            if (o.value("payment_status", std::string()) == "paid")
                paid += num(o["total"]);
            else
                ++unpaid;
        }
        // Keeps the comparisons below from passing on an empty or wholly unpaid day.
        QVERIFY(count >= 5 && paid > 0);

        RestaurantSalesReportModel sales;
        sales.chooseDateRangeType(QStringLiteral("Today"));
        await(sales.fetch());
        // The ledger has one row for each day, and the range is one day.
        QCOMPARE(sales.rows()->count(), 1);
        const SalesReportFigures &fig = sales.figures();
        QCOMPARE(fig.totalOrders, count);
        // Half a hundredth absorbs the rounding of floating-point sums, while a difference of 0.01
        // still fails.
        QVERIFY2(qAbs(fig.totalRevenue - gross) < 0.005, qPrintable(QString::number(fig.totalRevenue)));
        QVERIFY2(qAbs(fig.netCollected - paid) < 0.005, qPrintable(QString::number(fig.netCollected)));
        QVERIFY(qAbs(fig.collectedTotal() - paid) < 0.005);
        QVERIFY(qAbs(fig.outstanding - (gross - paid)) < 0.005);
        // "Dues Pending Orders" counts the unpaid orders, not the days that hold some.
        QVERIFY(unpaid > 1);
        // The ledger has one row, so a count of days with dues would be 1. Requiring more than one
        // unpaid order first makes the two ways of counting give different numbers.
        QCOMPARE(fig.ordersWithDues, unpaid);
        QCOMPARE(sales.duesPendingText(), QString::number(unpaid) + QStringLiteral(" orders"));
        // The day's dishes add up to its sales.
        const QVariantMap sheet = sales.breakdown(0);
        // Row 0 exists because the row count was checked above, and its sheet must list at least
        // one dish.
        QVERIFY(!sheet.value(QStringLiteral("items")).toList().isEmpty());
    }

    // No date range is chosen, so the range the two models start with has to cover the same day as
    // the order list.
    void itemReportTopDishIsTheOrdersTopDish()
    {
        std::map<QString, double> revenue;
        double total = 0;
        for (const Json &o : todaysOrders()) {
            if (!sold(o))
                continue;
            for (const Json &line : o["items"]) {
                // operator[] starts an unknown dish at 0.0, so lines of 80 and 120 for the same
                // name end up as 200.
                revenue[QString::fromStdString(line.value("item_name", std::string()))] += num(line["amount"]);
                total += num(line["amount"]);
            }
        }
        // max_element returns the end iterator for an empty map, and that must not be dereferenced
        // below.
        QVERIFY(!revenue.empty());
        const auto top = std::max_element(revenue.begin(), revenue.end(),
                                          [](const auto &a, const auto &b) { return a.second < b.second; });

        RestaurantItemReportModel items;
        await(items.fetch());
        // first() below needs a list that is not empty.
        QVERIFY(items.rows()->count() > 0);
        const QString first = items.visibleNames().first();
        // Revenues are compared, not names, so when two dishes tie for the top either may stand
        // first. A name the orders do not know is inserted with 0 and fails against the top
        // revenue.
        QVERIFY2(qAbs(revenue[first] - top->second) < 0.005,
                 qPrintable(first + QStringLiteral(" against ") + top->first));
        QVERIFY(qAbs(items.totalRevenue() - total) < 0.005);

        RestaurantCategoryReportModel categories;
        await(categories.fetch());
        QVERIFY(categories.rows()->count() > 0);
        // Categories divide up the same order lines in another way, so their revenue must come to
        // the same total.
        QVERIFY(qAbs(categories.revenue() - total) < 0.005);
    }

    // Three sources are set against each other: the orders' totals, the model's figures and the
    // sums over its platform lines.
    void deliveryReportSumsItsPlatforms()
    {
        double deliveryRevenue = 0;
        for (const Json &o : todaysOrders()) {
            if (sold(o) && o.value("order_type", std::string()) == "delivery")
                deliveryRevenue += num(o["total"]);
        }
        RestaurantDeliveryReportModel delivery;
        await(delivery.fetch());
        QVERIFY(delivery.rows()->count() > 0);
        double revenue = 0, net = 0, commission = 0;
        for (const DeliveryPlatformReportItem &l : delivery.lines()) {
            revenue += l.revenue;
            net += l.netRevenue;
            commission += l.commission;
        }
        // Without a delivery order today, the comparisons below would prove nothing.
        QVERIFY(deliveryRevenue > 0);
        QVERIFY(qAbs(delivery.figures().totalRevenue - deliveryRevenue) < 0.005);
        QVERIFY(qAbs(revenue - deliveryRevenue) < 0.005);
        // Net is what remains after commission: revenue of 1000 with a commission of 180 leaves
        // 820.
        QVERIFY(qAbs(delivery.figures().netRevenue - (revenue - commission)) < 0.005);
        // The tolerance is wider because this adds up the lines' own net amounts, where small
        // differences can accumulate.
        QVERIFY(qAbs(net - (revenue - commission)) < 0.02);
    }

    void cancelledOrdersReportFindsTheCancelledOrder()
    {
        double lost = 0;
        qint64 count = 0;
        // The order cancelled in initTestCase makes sure there is at least one to count.
        for (const Json &o : todaysOrders()) {
            if (o.value("status", std::string()) == "cancelled") {
                ++count;
                lost += num(o["total"]);
            }
        }
        RestaurantCancelledOrdersReportModel report;
        report.chooseDateRangeType(QStringLiteral("Today"));
        await(report.fetch());
        QCOMPARE(report.voidedCount(), count);
        QVERIFY(qAbs(report.lostRevenue() - lost) < 0.005);
        // The iterator found below points into this list, so the report must not be fetched again
        // while it is in use.
        const auto &records = report.records();
        // The order cancelled here (the demo day may hold others with the same reason).
        const auto found = std::find_if(records.begin(), records.end(), [&](const RestaurantCancelledOrderRecord &r) {
            return r.cancelReason == QLatin1String("Guest left") && qAbs(r.amount - cancelledTotal) < 0.005
                   && aboutNow(r.cancelledAt);
        });
        // Must hold before found is dereferenced in the checks that follow.
        QVERIFY(found != records.end());
        QVERIFY2(aboutNow(found->cancelledAt), qPrintable(found->cancelledAt.toString(Qt::ISODate)));
        // The order time may be absent, so its presence is tested before it is read.
        QVERIFY(found->placedAt && aboutNow(*found->placedAt));
    }

    void removedItemsReportFindsTheRemovedLine()
    {
        RestaurantRemovedKotItemsReportModel report;
        report.chooseDateRangeType(QStringLiteral("Today"));
        await(report.fetch());
        const auto &records = report.records();
        // The quantity of 2 is the one sent in initTestCase. It narrows the match beyond the dish
        // name alone.
        const auto found = std::find_if(records.begin(), records.end(), [&](const auto &r) {
            return r.itemName == removedDish && r.quantity == 2;
        });
        QVERIFY(found != records.end());
        QVERIFY(qAbs(found->totalPrice - removedAmount) < 0.005);
        QCOMPARE(found->cancelReason, QStringLiteral("Item cancelled from Kitchen"));
        QVERIFY2(aboutNow(found->removedAt), qPrintable(found->removedAt.toString(Qt::ISODate)));
        // The record has to carry a real ticket number, not this substitute text.
        QVERIFY(found->kotNumber != QLatin1String("KOT-N/A"));
        double sum = 0;
        for (const auto &r : records)
            sum += r.totalPrice;
        // A lower bound, not an exact number, so other removals on the same day do not break the
        // test.
        QVERIFY(report.totalItems() >= 2);
        QVERIFY(qAbs(report.totalAmount() - sum) < 0.005);
    }

    void taxAndExpenseReportsLoad()
    {
        RestaurantTaxReportModel tax;
        tax.chooseDateRangeType(QStringLiteral("Today"));
        await(tax.fetch());
        QCOMPARE(tax.days().size(), 1);
        QVERIFY(tax.ordersTotal() > 0);
        // With a range of just today, the tax for today and the tax for the range must be the same
        // figure.
        QVERIFY(qAbs(tax.todayTax() - tax.taxTotal()) < 0.005);

        RestaurantExpenseReportModel expenses;
        await(expenses.fetch());
        QVERIFY(!expenses.sourceRows().isEmpty());
        // Paid and outstanding together may fall short of the gross but not exceed it: 600 paid
        // and 300 due pass against 1000. The added 0.005 allows for rounding.
        QVERIFY(expenses.outstandingTotal() + expenses.paidTotal() <= expenses.grossTotal() + 0.005);
    }
};

QUENMORA_TEST(TestReportsBackend)

#include "tst_reports_backend.moc"
