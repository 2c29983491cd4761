// The dashboard answer at 100, 1,000 and 10,000 orders of the day, from the answer's bytes to the
// records the controller keeps and the order list it shows: as it was read before (the body decoded
// twice, parsed twice, the orders held as one JSON tree, all on the window's thread) and as it is
// read now (decoded and parsed once, each order read into its record as the parser ends it, on the
// worker thread; at 10,000 orders today's orders in pieces on several threads, beside the one pass
// before it), then taken by the controller and shown on the cards. "window_ms" is the time
// of a load on the window's thread, "worker_ms" on the worker's. "peak_per_answer" is the most
// memory the load held at once beyond the answer's own bytes, over the answer's size (the listed
// orders stay: they are counted).
#include "restaurant/core/Clock.h"
#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/core/OffThread.h"
#include "restaurant/models/RestaurantDashboardResponse.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/services/ApiReplies.h"
#include "restaurant/services/ResponseEnvelope.h"
#include "restaurant/views/dashboard/DashboardRules.h"
#include "restaurant/views/dashboard/RestaurantDashboardModel.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <malloc.h>
#include <string>

// Every allocation of the process is counted, Qt's included, to find the peak of a load.
extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
void __libc_free(void *);
}

namespace {

std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void counted(void *p)
{
    if (!p)
        return;
    const long long now = liveBytes += (long long)malloc_usable_size(p);
    long long peak = peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

void uncounted(void *p)
{
    if (p)
        liveBytes -= (long long)malloc_usable_size(p);
}

}  // namespace

extern "C" {
void *malloc(size_t n)
{
    void *p = __libc_malloc(n);
    counted(p);
    return p;
}
void *calloc(size_t n, size_t size)
{
    void *p = __libc_calloc(n, size);
    counted(p);
    return p;
}
void *realloc(void *old, size_t n)
{
    uncounted(old);
    void *p = __libc_realloc(old, n);
    counted(p ? p : (n ? old : nullptr));
    return p;
}
void *memalign(size_t alignment, size_t n)
{
    void *p = __libc_memalign(alignment, n);
    counted(p);
    return p;
}
void *aligned_alloc(size_t alignment, size_t n) { return memalign(alignment, n); }
int posix_memalign(void **out, size_t alignment, size_t n)
{
    *out = memalign(alignment, n);
    return *out ? 0 : 12;
}
void free(void *p)
{
    uncounted(p);
    __libc_free(p);
}
}

namespace {

using quenmora::wire::Json;

// An answer shaped as the stand-in's, with `orders` of today's orders of three to five lines.
QByteArray dashboardAnswer(int orders)
{
    Json days = Json::array();
    for (int d = 1; d <= 31; ++d)
        days.push_back({{"date", "2026-03-" + std::string(d < 10 ? "0" : "") + std::to_string(d)},
                        {"day", "Mon"},
                        {"formatted_date", std::to_string(d) + " Mar"},
                        {"total_sales", 1000.0 * d}});
    Json list = Json::array();
    for (int i = 0; i < orders; ++i) {
        Json lines = Json::array();
        for (int l = 0; l < 3 + i % 3; ++l)
            lines.push_back({{"id", 900000 + i * 5 + l},
                             {"order_id", 100000 + i},
                             {"menu_item_id", 10 + (i + l) % 300},
                             {"item_name", "Paneer Butter Masala " + std::to_string((i + l) % 300)},
                             {"variation_name", l % 2 ? Json("Half") : Json(nullptr)},
                             {"quantity", 1 + l},
                             {"price", 180.0 + l * 20},
                             {"amount", (180.0 + l * 20) * (1 + l)},
                             {"note", ""},
                             {"kot_number", "KOT-" + std::to_string(i)},
                             {"item_photo_url", "/storage/dishes/" + std::to_string((i + l) % 300) + ".jpg"}});
        const bool paid = i % 4 == 0;
        list.push_back({{"id", 100000 + i},
                        {"order_number", std::to_string(i + 1)},
                        {"formatted_order_number", "#" + std::to_string(i + 1)},
                        {"show_formatted_order_number", true},
                        {"date_time", "2026-03-05T09:" + std::to_string(10 + i % 50) + ":00+05:30"},
                        {"created_at", "2026-03-05T09:" + std::to_string(10 + i % 50) + ":00+05:30"},
                        {"updated_at", "2026-03-05T09:" + std::to_string(10 + i % 50) + ":30+05:30"},
                        {"formatted_time", "09:" + std::to_string(10 + i % 50) + " AM"},
                        {"status", paid ? "paid" : "billed"},
                        {"order_status", paid ? "completed" : "preparing"},
                        {"payment_status", paid ? "paid" : "unpaid"},
                        {"is_paid", paid},
                        {"order_type", i % 3 == 0 ? "Dine In" : i % 3 == 1 ? "Takeaway" : "Delivery"},
                        {"table_id", 1 + i % 40},
                        {"table_code", "T" + std::to_string(1 + i % 40)},
                        {"table", {{"id", 1 + i % 40}, {"table_code", "T" + std::to_string(1 + i % 40)}}},
                        {"waiter_id", 3},
                        {"waiter_name", "Ravi Kumar"},
                        {"customer_id", 500 + i % 500},
                        {"customer_name", "Guest " + std::to_string(i % 500)},
                        {"customer", {{"id", 500 + i % 500}, {"name", "Guest " + std::to_string(i % 500)}}},
                        {"number_of_pax", 2},
                        {"items_count", int(lines.size())},
                        {"sub_total", 620.0 + i % 700},
                        {"total_tax_amount", 31.0},
                        {"discount_amount", 0},
                        {"total", 651.0 + i % 700},
                        {"amount_paid", paid ? 651.0 + i % 700 : 0.0},
                        {"amount_due", paid ? 0.0 : 651.0 + i % 700},
                        {"all_kot_numbers", "KOT-" + std::to_string(i)},
                        {"placed_via", "pos"},
                        {"items", lines}});
    }
    const Json answer = {
        {"status", true},
        {"header_badges", {{"today_orders_count", orders}, {"today_reservations_count", 3}, {"active_waiter_requests_count", 1}}},
        {"statistics",
         {{"today_orders", {{"count", orders}, {"percent_change", 12.5}}},
          {"today_earnings", {{"amount", 651.0 * orders}, {"percent_change", 3.1}, {"formatted_amount", "₹6,51,000.00"}}},
          {"today_customers", {{"count", orders / 2}, {"percent_change", -2.0}}},
          {"average_daily_earnings",
           {{"month_name", "March"}, {"amount", 540000.0}, {"percent_change", 1.5}, {"formatted_amount", "₹5,40,000.00"}}}}},
        {"sales_chart",
         {{"monthly_earnings", 1.2e7}, {"monthly_earnings_formatted", "₹1,20,00,000.00"}, {"monthly_percent_change", 4.2},
          {"daily_sales_data", days}}},
        {"breakdowns",
         {{"payment_methods", Json::array({{{"payment_method", "cash"}, {"numeric_total_amount", 1000.0}, {"formatted_total_amount", "₹1,000.00"}}})},
          {"top_menu_items", Json::array({{{"id", 1}, {"item_name", "Dal"}, {"total_quantity", 9}, {"total_earnings", 900.0}}})},
          {"top_tables", Json::array({{{"table_id", 1}, {"table_code", "T1"}, {"total_price", 900.0}}})}}},
        {"today_orders_list", list}};
    const std::string text = answer.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

const QByteArray contentType("application/json; charset=utf-8");

// The read as it was: the response map of the body's text for the log and the envelope, then the
// text decoded again and parsed into a tree, the records read from the tree.
std::optional<RestaurantDashboardResponse> readBefore(const QByteArray &body)
{
    const Json envelope = quenmora::api::envelopeOf(200, "OK", quenmora::api::decodeBody(contentType, body));
    benchmark::DoNotOptimize(envelope);
    const Json tree = quenmora::wire::parseJsonText(quenmora::wire::toUtf8(quenmora::api::decodeBody(contentType, body)));
    if (!tree.is_object() || !quenmora::api::statusIsTrue(tree))
        return std::nullopt;
    return RestaurantDashboardResponse::fromJson(tree);
}

// The read as it is: the body's bytes parsed once, today's orders in pieces on several threads
// (pieceBytes 0: in one pass, as before).
template <std::size_t pieceBytes>
std::optional<RestaurantDashboardResponse> readText(const QByteArray &body)
{
    RestaurantDashboardText read =
        RestaurantDashboardText::parse(std::string_view(body.constData(), size_t(body.size())), pieceBytes);
    if (!read.json.is_object() || !quenmora::api::statusIsTrue(read.json))
        return std::nullopt;
    return std::move(read).response();
}
std::optional<RestaurantDashboardResponse> readNow(const QByteArray &body) { return readText<2'000'000>(body); }
std::optional<RestaurantDashboardResponse> readOnePass(const QByteArray &body) { return readText<0>(body); }

double secondsSince(const std::chrono::steady_clock::time_point &start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One load as a refresh makes it, the previous load's answer and orders in place: the answer
// read and today's orders made into order records (on the worker thread with offThread, else
// on the window's), then what the window's thread does with them, as the controller does it:
// the answer and the orders taken (the previous ones let go), and what the dashboard and the
// shell read again (statistic and payment cards, bars, top lists, the order cards, the header's
// counters). "window_ms" is the window's thread's part of a load, "worker_ms" the worker's.
template <auto Read, bool offThread>
void BM_DashboardAnswer(benchmark::State &state)
{
    const QByteArray body = dashboardAnswer(int(state.range(0)));
    RestaurantController c;
    RestaurantDashboardModel cards(c);
    long long peak = 0;
    double window = 0, worker = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long long base = liveBytes.load();
        peakBytes = base;
        state.ResumeTiming();
        const auto read = std::chrono::steady_clock::now();
        const auto reading = [&body] {
            std::optional<RestaurantDashboardResponse> answer = Read(body);
            QList<RestaurantOrder> orders = DashboardOrderListItem::toRestaurantOrders(answer->todayOrdersList);
            return std::make_pair(std::move(answer), std::move(orders));
        };
        // Off the window's thread as the worker reads it: what it allocated is freed elsewhere.
        auto [dashboard, today] = offThread ? std::async(std::launch::async, reading).get() : reading();
        if (today.size() != state.range(0))
            state.SkipWithError("orders lost");
        const auto apply = std::chrono::steady_clock::now();
        const double readSeconds = std::chrono::duration<double>(apply - read).count();
        (offThread ? worker : window) += readSeconds;
        // As the controller takes them (read on the worker: the previous answer and orders let go
        // there).
        RecordOptional<RestaurantDashboardResponse> previousAnswer = c.session().dashboardData();
        c.session().setDashboardData(std::move(*dashboard));
        QList<RestaurantOrder> previousOrders = c.orders().orders();
        c.orders().orders().replace(c.orders().applyOrderOverrides(std::move(today)));
        if (offThread) {
            quenmora::work::release(std::move(previousAnswer));
            quenmora::work::release(std::move(previousOrders));
        }
        for (int row = 0; row < cards.rowCount(); ++row)
            benchmark::DoNotOptimize(cards.rowData(row));
        benchmark::DoNotOptimize(cards.statCards());
        benchmark::DoNotOptimize(cards.bars());
        benchmark::DoNotOptimize(cards.paymentRows());
        benchmark::DoNotOptimize(cards.topDishes());
        benchmark::DoNotOptimize(cards.topTables());
        benchmark::DoNotOptimize(cards.totalChip());
        benchmark::DoNotOptimize(c.orders().activeOrdersCount());
        window += secondsSince(apply);
        peak = std::max(peak, peakBytes.load() - base);
    }
    state.counters["answer_MB"] = double(body.size()) / 1e6;
    state.counters["peak_per_answer"] = double(peak) / double(body.size());
    state.counters["window_ms"] = window * 1e3 / double(state.iterations());
    state.counters["worker_ms"] = worker * 1e3 / double(state.iterations());
    state.SetBytesProcessed(state.iterations() * body.size());
}

void BM_DashboardAnswer_Before(benchmark::State &state) { BM_DashboardAnswer<readBefore, false>(state); }
void BM_DashboardAnswer_OnePass(benchmark::State &state) { BM_DashboardAnswer<readOnePass, true>(state); }
void BM_DashboardAnswer_Now(benchmark::State &state) { BM_DashboardAnswer<readNow, true>(state); }
BENCHMARK(BM_DashboardAnswer_Before)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashboardAnswer_OnePass)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashboardAnswer_Now)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    quenmora::Clock::readZoneOnce();  // as the program does
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
