// The dashboard over a day of 5,000 orders: replacing the order list and reading the six cards
// the screen shows (the row model's rebuild and roles), and the figures of a month's answer
// (the sales bars of 31 days, the payment split and the statistic cards).
#include "restaurant/core/Clock.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/views/dashboard/DashboardRules.h"
#include "restaurant/views/dashboard/RestaurantDashboardModel.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

namespace {

constexpr int kOrders = 5000;

// Every field is derived from the index, so each run measures the same day. Times step by 10 s
// from 09:00; the last order, i = 4999, is 49,990 s later at 22:53:10, so the list stays within
// one date.
QList<RestaurantOrder> dayOfOrders()
{
    QList<RestaurantOrder> orders;
    orders.reserve(kOrders);
    for (int i = 0; i < kOrders; ++i) {
        RestaurantOrder o;
        o.id = QString::number(100000 + i);
        o.orderNumber = QStringLiteral("#") + QString::number(i + 1);
        o.orderType = OrderType(i % 3);
        o.tableCode = QStringLiteral("Table ") + QString::number(i % 40 + 1);
        o.customerName = QStringLiteral("Guest ") + QString::number(i % 500);
        // The same test decides the status text and isPaid, so the two agree: orders 0, 4, 8 and
        // so on are completed and paid, 1,250 of the 5,000.
        o.statusText = i % 4 == 0 ? QStringLiteral("completed") : QStringLiteral("pending");
        o.isPaid = i % 4 == 0;
        o.total = 120.5 + i % 700;
        o.createdAt = QDateTime(QDate(2026, 3, 5), QTime(9, 0)).addSecs(i * 10);
        for (int l = 0; l < 3; ++l)
            o.items.append(RestaurantCartItem(RestaurantMenuItem(QString::number(l), QStringLiteral("Dish ") + QString::number(l),
                                                                 QStringLiteral("c"), QString(), FoodType::veg, QString(), 100),
                                              1 + l));
        // The order can be moved from because a new one is declared on each pass.
        orders.append(std::move(o));
    }
    return orders;
}

// Each iteration covers the whole path of a refresh: the list is replaced through the controller,
// then the model built on it is read row by row. Both lists are made before the loop, so their
// cost is not timed.
void BM_OrderCards_5000Orders(benchmark::State &state)
{
    RestaurantController c;
    // Declared after the controller it is built on, so it is destroyed before it.
    RestaurantDashboardModel vm(c);
    const QList<RestaurantOrder> a = dayOfOrders();
    // QList shares its data until one side is written to. The call to first() below detaches b, so
    // the copy of 5,000 orders is made here and not inside the loop.
    QList<RestaurantOrder> b = a;
    b.first().total += 1;  // another list, so that each replace notifies
    bool flip = false;
    for (auto _ : state) {
        // flip starts false, so b goes in first, then a, then b again: two replaces in a row never
        // bring the same list.
        c.orders().orders().replace(flip ? a : b);
        flip = !flip;
        for (int row = 0; row < vm.rowCount(); ++row)
            benchmark::DoNotOptimize(vm.rowData(row));
        benchmark::DoNotOptimize(vm.totalChip());
    }
    // Items are orders, so the reported rate is orders per second, not cards per second.
    state.SetItemsProcessed(state.iterations() * kOrders);
}
BENCHMARK(BM_OrderCards_5000Orders)->Unit(benchmark::kMicrosecond);

// Calls the rule functions directly on an answer filled by hand, with no controller or model
// between. Only the daily sales and the payment methods are filled in; the statistics keep their
// default values.
void BM_MonthFigures(benchmark::State &state)
{
    RestaurantDashboardResponse answer;
    for (int d = 1; d <= 31; ++d) {
        DailySalesItem day;
        day.date = QDate(2026, 3, d).toString(Qt::ISODate);
        day.day = QStringLiteral("Mon");
        day.formattedDate = QString::number(d) + QStringLiteral(" Mar");
        day.totalSales = 1000.0 * d;
        answer.salesChart.dailySalesData.append(day);
    }
    // Five equal amounts make a total of 6,172.5, with one fifth for each method.
    for (const char *m : {"Cash", "UPI", "Card", "Due", "Online"}) {
        PaymentMethodBreakdown p;
        p.paymentMethod = QString::fromLatin1(m);
        p.amount = 1234.5;
        answer.breakdowns.paymentMethods.append(p);
    }
    // A fixed date, the last of the 31 days above, so the work does not change with the day the
    // benchmark is run.
    const QDate today(2026, 3, 31);
    for (auto _ : state) {
        const QList<quenmora::dashboard::SalesBar> bars = quenmora::dashboard::salesBars(answer.salesChart.dailySalesData, today);
        for (const auto &bar : bars)
            benchmark::DoNotOptimize(quenmora::dashboard::barTooltip(bar));
        benchmark::DoNotOptimize(quenmora::dashboard::paymentRows(&answer));
        benchmark::DoNotOptimize(quenmora::dashboard::statCards(&answer, today));
    }
}
BENCHMARK(BM_MonthFigures)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    quenmora::Clock::readZoneOnce();  // as the program does
    QCoreApplication app(argc, argv);
    // Initialize takes the flags it knows out of argv. What is left over is reported, and the
    // program ends with 1 before anything is measured.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
