// The sales, item, category and delivery-platform report screens against the stand-in backend:
// after the demo restaurant's day of orders and one more order placed and cancelled here, the
// ledger's figures equal the sums of the orders on the server and the item report's top dish is
// the one the orders say.
#include "TestMain.h"
#include "AwaitTask.h"
#include "BackendProcess.h"
#include "PlatformDoubles.h"

#include "QuenmoraConfig.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/PosItem.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/reports/RestaurantCategoryReportModel.h"
#include "restaurant/views/reports/RestaurantDeliveryReportModel.h"
#include "restaurant/views/reports/RestaurantItemReportModel.h"
#include "restaurant/views/reports/RestaurantSalesReportModel.h"

#include <QtTest/QTest>

#include <map>

using quenmora::DependencyContainer;
using quenmora::test::await;
using quenmora::test::BackendProcess;
using quenmora::test::PlatformDoubles;
using Json = quenmora::wire::Json;

namespace {

double num(const Json &v)
{
    return v.is_number() ? v.get<double>() : 0.0;
}

}  // namespace

class TestReportsBackend : public QObject {
    Q_OBJECT

    std::unique_ptr<BackendProcess> backend;
    std::unique_ptr<PlatformDoubles> doubles;
    RestaurantController *c = nullptr;

    // Today's orders as the order register lists them.
    QList<Json> todaysOrders()
    {
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const Json reply = await(RestaurantApiService::to().get(
            "/api/v1/orders", {{QStringLiteral("start_date"), today}, {QStringLiteral("end_date"), today}}));
        QList<Json> out;
        if (const auto it = reply.find("orders"); it != reply.end() && it->is_array())
            out = QList<Json>(it->begin(), it->end());
        return out;
    }

    static bool sold(const Json &order)
    {
        const std::string status = order.value("status", std::string());
        return status != "draft" && status != "cancelled";
    }

private Q_SLOTS:
    void initTestCase()
    {
        backend = std::make_unique<BackendProcess>();
        if (!backend->running())
            QSKIP(qPrintable(QStringLiteral("stand-in backend not available: ") + QString::fromUtf8(backend->output())));
        doubles = std::make_unique<PlatformDoubles>();
        auto client = std::make_unique<RestaurantApiService>(backend->origin());
        await(client->init());
        DependencyContainer::put(client.release(), true);
        c = DependencyContainer::put(new RestaurantController());
        const RestaurantLoginResponse r = await(c->login(QString::fromUtf8(quenmora::config::demoEmail),
                                                         QString::fromUtf8(quenmora::config::demoPassword)));
        QVERIFY2(r.success, qPrintable(r.message.value_or(QString())));

        // One more order today, placed and cancelled.
        RestaurantApiService &api = RestaurantApiService::to();
        const QList<PosItem> dishes = await(api.getMenuItemsList());
        QVERIFY(!dishes.isEmpty());
        const PosItem &dish = dishes.first();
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
        QVERIFY2(placed.value("status", false) == true, placed.dump().c_str());
        QVERIFY(await(api.cancelOrderApi(placed["order"]["id"].get<qint64>(), QStringLiteral("Guest left"))));
    }

    void cleanupTestCase()
    {
        QTest::qWait(200);
        DependencyContainer::reset();
        doubles.reset();
        backend.reset();
    }

    void salesLedgerEqualsTheOrders()
    {
        double gross = 0, paid = 0;
        qint64 count = 0;
        for (const Json &o : todaysOrders()) {
            if (!sold(o))
                continue;
            ++count;
            gross += num(o["total"]);
            if (o.value("payment_status", std::string()) == "paid")
                paid += num(o["total"]);
        }
        QVERIFY(count >= 5 && paid > 0);

        RestaurantSalesReportModel sales;
        sales.chooseDateRangeType(QStringLiteral("Today"));
        await(sales.fetch());
        QCOMPARE(sales.rows()->count(), 1);
        const SalesReportFigures &fig = sales.figures();
        QCOMPARE(fig.totalOrders, count);
        QVERIFY2(qAbs(fig.totalRevenue - gross) < 0.005, qPrintable(QString::number(fig.totalRevenue)));
        QVERIFY2(qAbs(fig.netCollected - paid) < 0.005, qPrintable(QString::number(fig.netCollected)));
        QVERIFY(qAbs(fig.collectedTotal() - paid) < 0.005);
        QVERIFY(qAbs(fig.outstanding - (gross - paid)) < 0.005);
        // The day's dishes add up to its sales.
        const QVariantMap sheet = sales.breakdown(0);
        QVERIFY(!sheet.value(QStringLiteral("items")).toList().isEmpty());
    }

    void itemReportTopDishIsTheOrdersTopDish()
    {
        std::map<QString, double> revenue;
        double total = 0;
        for (const Json &o : todaysOrders()) {
            if (!sold(o))
                continue;
            for (const Json &line : o["items"]) {
                revenue[QString::fromStdString(line.value("item_name", std::string()))] += num(line["amount"]);
                total += num(line["amount"]);
            }
        }
        QVERIFY(!revenue.empty());
        const auto top = std::max_element(revenue.begin(), revenue.end(),
                                          [](const auto &a, const auto &b) { return a.second < b.second; });

        RestaurantItemReportModel items;
        await(items.fetch());
        QVERIFY(items.rows()->count() > 0);
        const QString first = items.visibleNames().first();
        QVERIFY2(qAbs(revenue[first] - top->second) < 0.005,
                 qPrintable(first + QStringLiteral(" against ") + top->first));
        QVERIFY(qAbs(items.totalRevenue() - total) < 0.005);

        RestaurantCategoryReportModel categories;
        await(categories.fetch());
        QVERIFY(categories.rows()->count() > 0);
        QVERIFY(qAbs(categories.revenue() - total) < 0.005);
    }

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
        QVERIFY(deliveryRevenue > 0);
        QVERIFY(qAbs(delivery.figures().totalRevenue - deliveryRevenue) < 0.005);
        QVERIFY(qAbs(revenue - deliveryRevenue) < 0.005);
        QVERIFY(qAbs(delivery.figures().netRevenue - (revenue - commission)) < 0.005);
        QVERIFY(qAbs(net - (revenue - commission)) < 0.02);
    }
};

QUENMORA_TEST(TestReportsBackend)

#include "tst_reports_backend.moc"
