// The stand-in backend's dashboard answer (GET /api/v1/dashboard) on a day of 10,000 orders, side
// by side with the same orders written by the order lists' writer (orders::writeOrders, as the
// order register writes its list): each iteration times both, one after the other, and
// "x_orders_list" is the dashboard's time over the list's, summed over the iterations. Kept:
// nothing changed since the last answers, which are kept between requests; one order: an order
// changed before each of the two, as after a sale; afresh: a name every order shows changed
// before each of the two, so that every order is written anew.
#include "Api.h"
#include "BackendDemo.h"
#include "Clock.h"
#include "Db.h"
#include "Orders.h"
#include "routes/Routes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr std::int64_t kOrdersOfTheDay = 10000;

// The demo restaurant, filled up to 10,000 orders of today with pickup orders of one to three
// lines, every fourth one paid in cash.
qb::Db& restaurant(std::int64_t& branchId)
{
    static std::unique_ptr<qb::Db> db;
    static std::int64_t branch = 0;
    if (!db) {
        db = demoRestaurantDatabase();
        branch = db->scalar("SELECT id FROM branches ORDER BY id LIMIT 1");
        const auto dishes = db->rows("SELECT id FROM menu_items WHERE branch_id = ? AND price > 0 ORDER BY id", {branch});
        const auto pickup = db->scalar("SELECT id FROM order_types WHERE branch_id = ? AND type = 'takeaway'", {branch});
        const auto cashier = db->scalar("SELECT MIN(id) FROM users");
        const std::string today = qb::clock::today();
        std::int64_t have = db->scalar("SELECT COUNT(*) FROM orders WHERE branch_id = ? AND status NOT IN ('draft', 'merged') "
                                       "AND date(date_time) = ?",
                                       {branch, today});
        qb::Db::Transaction tx(*db);
        for (std::int64_t n = 0; have < kOrdersOfTheDay; ++have, ++n) {
            const std::string now = qb::clock::now();
            const auto order = db->insert(
                "INSERT INTO orders (branch_id, order_number, order_type, order_type_id, order_type_name, status, "
                "order_status, date_time, created_at, updated_at) "
                "VALUES (?, ?, 'takeaway', ?, 'Pickup', 'kot', 'confirmed', ?, ?, ?)",
                {branch, qb::orders::takeOrderNumber(*db, branch), pickup, now, now, now});
            const auto kot = qb::orders::createKot(*db, branch, order);
            std::vector<qb::orders::Line> lines;
            for (std::int64_t l = 0; l <= n % 3; ++l) {
                qb::orders::Line line;
                line.menuItemId = dishes[static_cast<std::size_t>((n * 7 + l) % static_cast<std::int64_t>(dishes.size()))]["id"]
                                      .get<std::int64_t>();
                line.quantity = 1 + l;
                lines.push_back(line);
            }
            qb::orders::addLines(*db, branch, order, lines, kot);
            qb::orders::recompute(*db, order);
            if (n % 4 == 0)
                qb::orders::pay(*db, order, "cash", std::nullopt, cashier);
        }
        tx.commit();
    }
    branchId = branch;
    return *db;
}

enum class Change { none, oneOrder, everyOrder };

void change(qb::Db& db, Change what)
{
    if (what == Change::none)
        return;
    qb::Db::Transaction tx(db);
    if (what == Change::oneOrder)
        db.run("UPDATE orders SET note = note || '' WHERE id = (SELECT MAX(id) FROM orders)");
    else  // a name every order shows: every order's answer is written anew
        db.run("UPDATE users SET name = name || '' WHERE id = (SELECT MIN(id) FROM users)");
    tx.commit();
}

std::string dashboardAnswer(qb::Db& db, std::int64_t branch)
{
    qb::Db::ReadSnapshot snapshot(db);
    return qb::okText([&](std::string& out) { qb::writeDashboard(db, branch, true, out); }).text;
}

// Today's orders as the order lists write them, newest first.
std::string ordersListAnswer(qb::Db& db, std::int64_t branch)
{
    qb::Db::ReadSnapshot snapshot(db);
    const std::string today = qb::clock::today();
    return qb::okText([&](std::string& out) {
               out += "\"orders\":";
               qb::orders::writeOrders(db, "branch_id = ? AND status NOT IN ('draft', 'merged') AND date_time >= ? AND date_time < ? "
                                           "ORDER BY date_time DESC, id DESC",
                                       {branch, today, today + "~"}, out);
           })
        .text;
}

template <class F>
double secondsOf(F f, std::size_t& bytes)
{
    const auto start = std::chrono::steady_clock::now();
    const std::string text = f();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
    return seconds;
}

void dashboardAgainstOrdersList(benchmark::State& state, Change before)
{
    std::int64_t branch = 0;
    qb::Db& db = restaurant(branch);
    double dashboard = 0, list = 0;
    std::size_t dashboardBytes = 0, listBytes = 0;
    secondsOf([&] { return dashboardAnswer(db, branch); }, dashboardBytes);  // the answers kept
    for (auto _ : state) {
        change(db, before);
        const double d = secondsOf([&] { return dashboardAnswer(db, branch); }, dashboardBytes);
        change(db, before);
        const double l = secondsOf([&] { return ordersListAnswer(db, branch); }, listBytes);
        dashboard += d;
        list += l;
        state.SetIterationTime(d);
    }
    state.counters["orders"] = static_cast<double>(kOrdersOfTheDay);
    state.counters["dashboard_MB"] = static_cast<double>(dashboardBytes) / 1e6;
    state.counters["list_MB"] = static_cast<double>(listBytes) / 1e6;
    state.counters["orders_list_ms"] = list * 1e3 / static_cast<double>(state.iterations());
    state.counters["x_orders_list"] = dashboard / list;
}

} // namespace

BENCHMARK_CAPTURE(dashboardAgainstOrdersList, kept, Change::none)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dashboardAgainstOrdersList, one_order, Change::oneOrder)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dashboardAgainstOrdersList, afresh, Change::everyOrder)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
