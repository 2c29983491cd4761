// The stand-in backend's answer to today's orders (the order register of the POS, the kitchen
// and the orders screens): the demo restaurant with 500 orders of the day, answered as the route
// answers it (read, shaped and written out as JSON text). Reports the time of one answer.
#include "Api.h"
#include "BackendDemo.h"
#include "Clock.h"
#include "Config.h"
#include "Crypto.h"
#include "Db.h"
#include "Orders.h"
#include "Schema.h"
#include "Seed.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::int64_t kOrdersOfTheDay = 500;

// The demo restaurant, filled up to 500 orders of today with pickup orders of one to three lines.
qb::Db& restaurant(std::int64_t& branchId)
{
    static std::unique_ptr<qb::Db> db;
    static std::int64_t branch = 0;
    if (!db) {
        db = demoRestaurantDatabase();
        branch = db->scalar("SELECT id FROM branches ORDER BY id LIMIT 1");
        const auto dishes = db->rows("SELECT id FROM menu_items WHERE branch_id = ? AND price > 0 ORDER BY id", {branch});
        const auto pickup = db->scalar("SELECT id FROM order_types WHERE branch_id = ? AND type = 'takeaway'", {branch});
        const std::string today = qb::clock::today();
        std::int64_t have = db->scalar("SELECT COUNT(*) FROM orders WHERE branch_id = ? AND status <> 'draft' "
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
        }
        tx.commit();
    }
    branchId = branch;
    return *db;
}

// The answer as it is read again and again (the orders' answers are kept between requests), or,
// with `afresh`, after a change to a name that every order shows, so that all 500 are made anew.
void todaysOrders(benchmark::State& state, bool afresh)
{
    std::int64_t branch = 0;
    qb::Db& db = restaurant(branch);
    const std::string today = qb::clock::today();
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (afresh) {
            state.PauseTiming();
            qb::Db::Transaction tx(db);
            db.run("UPDATE users SET name = name || '' WHERE id = (SELECT MIN(id) FROM users)");
            tx.commit();
            state.ResumeTiming();
        }
        qb::Db::ReadSnapshot snapshot(db);
        const std::string text = qb::okText([&](std::string& out) {
                                     qb::orders::registerList(db, branch, std::make_pair(today, today), "", out);
                                 }).text;
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["orders"] = static_cast<double>(kOrdersOfTheDay);
    state.counters["answer_bytes"] = static_cast<double>(bytes);
}

} // namespace

BENCHMARK_CAPTURE(todaysOrders, kept, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(todaysOrders, afresh, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
