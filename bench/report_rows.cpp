// The report screens at 5,000 rows: an item report answer arriving (rows parsed, sorted and
// totalled), a search keystroke and a sort tap over the loaded rows, the display fields of a
// screenful of rows, a sales ledger search, and a cancelled-orders answer and search.
#include "ScreenBenchMain.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/reports/RestaurantCancelledOrdersReportModel.h"
#include "restaurant/views/reports/RestaurantItemReportModel.h"
#include "restaurant/views/reports/RestaurantSalesReportModel.h"

#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

using Json = quenmora::wire::Json;

namespace {

constexpr int kRows = 5000;

const QList<Json> &itemRows()
{
    static const QList<Json> rows = [] {
        QList<Json> out;
        out.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            const int qty = 1 + (i * 37) % 90;
            const double price = 40.0 + (i * 13) % 400;
            Json row = {{"item_name", "Dish " + std::to_string(i) + (i % 7 == 0 ? " Tikka" : " Curry")},
                        {"category", {{"category_name", "Category " + std::to_string(i % 40)}}},
                        {"quantity_sold", i % 5 == 0 ? Json(std::to_string(qty)) : Json(qty)},
                        {"price", price},
                        {"total_revenue", price * qty},
                        {"item_photo_url", "/storage/dishes/" + std::to_string(i % 300) + ".jpg"}};
            out.append(std::move(row));
        }
        return out;
    }();
    return rows;
}

Json ledger()
{
    Json days = Json::array();
    const QDate first(2012, 1, 1);
    for (int i = 0; i < kRows; ++i) {
        days.push_back({{"date", first.addDays(i).toString(Qt::ISODate).toStdString()},
                        {"total_orders", 10 + i % 50},
                        {"total_amount", 1000.0 + (i * 17) % 9000},
                        {"cash_amount", 400.0 + i % 300},
                        {"upi_amount", 300.0 + i % 200},
                        {"outstanding_amount", i % 9 == 0 ? 120.0 : 0.0}});
    }
    return Json{{"sales", days}};
}

RestaurantController &controller()
{
    return *RestaurantController::create(nullptr, nullptr);
}

// A new answer replaces the rows: every row is parsed, filtered, sorted and totalled.
void BM_ItemReport_AnswerArrives(benchmark::State &state)
{
    RestaurantItemReportModel model;
    for (auto _ : state) {
        controller().reports().itemReportItems().replace(itemRows());
        benchmark::DoNotOptimize(model.rows()->count());
    }
    state.counters["rows"] = double(model.rows()->count());
}
BENCHMARK(BM_ItemReport_AnswerArrives)->Unit(benchmark::kMillisecond);

// A keystroke in the dish search over 5,000 loaded rows.
void BM_ItemReport_SearchKeystroke(benchmark::State &state)
{
    controller().reports().itemReportItems().replace(itemRows());
    RestaurantItemReportModel model;
    const QStringList keystrokes{QStringLiteral("t"), QStringLiteral("ti"), QStringLiteral("tik"),
                                 QStringLiteral("ti"), QStringLiteral("category 1"), QString()};
    qsizetype k = 0;
    for (auto _ : state) {
        model.setSearchQuery(keystrokes.at(k++ % keystrokes.size()));
        benchmark::DoNotOptimize(model.rows()->count());
    }
}
BENCHMARK(BM_ItemReport_SearchKeystroke)->Unit(benchmark::kMicrosecond);

// A tap on a column header: the 5,000 rows sorted again.
void BM_ItemReport_SortTap(benchmark::State &state)
{
    controller().reports().itemReportItems().replace(itemRows());
    RestaurantItemReportModel model;
    const QStringList columns{QStringLiteral("item_name"), QStringLiteral("quantity_sold"),
                              QStringLiteral("category_name"), QStringLiteral("total_revenue")};
    qsizetype k = 0;
    for (auto _ : state)
        model.toggleSort(columns.at(k++ % columns.size()));
}
BENCHMARK(BM_ItemReport_SortTap)->Unit(benchmark::kMicrosecond);

// The display fields of a screenful (30 rows) as the list's delegates read them while scrolling.
void BM_ItemReport_ScreenfulOfRows(benchmark::State &state)
{
    controller().reports().itemReportItems().replace(itemRows());
    RestaurantItemReportModel model;
    RowPositionsModel *rows = model.rows();
    int first = 0;
    for (auto _ : state) {
        for (int i = 0; i < 30; ++i)
            benchmark::DoNotOptimize(rows->data(rows->index((first + i) % kRows), RowPositionsModel::RowRole));
        first = (first + 30) % kRows;
    }
}
BENCHMARK(BM_ItemReport_ScreenfulOfRows)->Unit(benchmark::kMicrosecond);

// A keystroke in the ledger search over 5,000 days.
void BM_SalesLedger_SearchKeystroke(benchmark::State &state)
{
    controller().reports().setSalesReport(ledger());
    RestaurantSalesReportModel model;
    const QStringList keystrokes{QStringLiteral("j"), QStringLiteral("ja"), QStringLiteral("jan"),
                                 QStringLiteral("jan 0"), QStringLiteral("12"), QString()};
    qsizetype k = 0;
    for (auto _ : state) {
        model.setSearchQuery(keystrokes.at(k++ % keystrokes.size()));
        benchmark::DoNotOptimize(model.rows()->count());
    }
}
BENCHMARK(BM_SalesLedger_SearchKeystroke)->Unit(benchmark::kMicrosecond);

const QList<Json> &cancelledRows()
{
    static const QList<Json> rows = [] {
        QList<Json> out;
        out.reserve(kRows);
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < kRows; ++i) {
            const QString when = now.addSecs(-qint64(i) * 60).toString(Qt::ISODate);
            out.append(Json{{"formatted_order_number", "#ORD-" + std::to_string(i)},
                            {"table", {{"table_code", "T" + std::to_string(i % 30)}}},
                            {"customer", {{"name", "Guest " + std::to_string(i % 400)}, {"phone", "98" + std::to_string(i)}}},
                            {"cancel_reason_text", "Reason " + std::to_string(i % 12)},
                            {"cancelled_by_user", {{"name", "Staff " + std::to_string(i % 15)}}},
                            {"total", 100.0 + i % 900},
                            {"date_time", when.toStdString()},
                            {"updated_at", when.toStdString()}});
        }
        return out;
    }();
    return rows;
}

// A cancelled-orders answer of 5,000 orders arriving: records built, options, filter, ranking.
void BM_CancelledOrders_AnswerArrives(benchmark::State &state)
{
    RestaurantCancelledOrdersReportModel model;
    model.chooseDateRangeType(QStringLiteral("Current Year"));
    for (auto _ : state) {
        controller().reports().cancelledOrdersReportItems().replace(cancelledRows());
        benchmark::DoNotOptimize(model.rows()->count());
    }
}
BENCHMARK(BM_CancelledOrders_AnswerArrives)->Unit(benchmark::kMillisecond);

// The cancelled-orders search keystrokes measured one by one (the mean over several hides the
// worst): no match, one match, a few, every order.
const QStringList &cancelledQueries()
{
    static const QStringList queries{QStringLiteral("zzz"), QStringLiteral("#ORD-4321"), QStringLiteral("guest 1"),
                                     QStringLiteral("reason"), QString()};
    return queries;
}

// A keystroke in the cancelled-orders search over 5,000 loaded orders: the query and the one
// before it typed in turns, one keystroke per iteration.
// The query of a keystroke and the one before it.
std::pair<QString, QString> cancelledKeystroke(const benchmark::State &state)
{
    const QString query = cancelledQueries().at(state.range(0));
    return {query, query.isEmpty() ? QStringLiteral("g") : query.chopped(1)};
}

void BM_CancelledOrders_SearchKeystroke(benchmark::State &state)
{
    controller().reports().cancelledOrdersReportItems().replace(cancelledRows());
    RestaurantCancelledOrdersReportModel model;
    model.chooseDateRangeType(QStringLiteral("Current Year"));
    const auto [query, before] = cancelledKeystroke(state);
    model.setSearchQuery(before);
    bool forth = true;
    for (auto _ : state) {
        model.setSearchQuery(forth ? query : before);
        benchmark::DoNotOptimize(model.rows()->count());
        forth = !forth;
    }
    state.SetLabel(query.isEmpty() ? "(empty)" : query.toStdString());
}
BENCHMARK(BM_CancelledOrders_SearchKeystroke)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// The reference: the pass over the rows as it was, the period tested on each row's date and
// time (local-time arithmetic per row per keystroke), with the same search test.
void BM_CancelledOrders_SearchKeystroke_PreviousRowTest(benchmark::State &state)
{
    controller().reports().cancelledOrdersReportItems().replace(cancelledRows());
    RestaurantCancelledOrdersReportModel model;
    model.chooseDateRangeType(QStringLiteral("Current Year"));
    const auto [query, before] = cancelledKeystroke(state);
    const QDateTime start = model.startDate(), end = model.endDate();
    const auto pass = [&](const QString &q) {
        QList<qsizetype> shown;
        for (qsizetype i = 0; i < model.records().size(); ++i) {
            const RestaurantCancelledOrderRecord &r = model.records().at(i);
            if (r.cancelledAt > start.addSecs(-1) && r.cancelledAt < end.addSecs(86400)
                && quenmora::reports::searchMatches(q, {r.orderNumber, r.customerName, r.customerPhone, r.cancelReason,
                                                        r.cancelledBy, r.orderTypeLabel}))
                shown.append(i);
        }
        return shown.size();
    };
    bool forth = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pass(forth ? query : before));
        forth = !forth;
    }
    state.SetLabel(query.isEmpty() ? "(empty)" : query.toStdString());
}
BENCHMARK(BM_CancelledOrders_SearchKeystroke_PreviousRowTest)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) { return runScreenBenchmarks(argc, argv); }
