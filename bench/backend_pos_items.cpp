// The stand-in backend's POS catalogue answer (GET /api/v1/pos/items) for a chain's catalogue of
// 20,000 dishes, each with variations, an add-on group, order-type prices and taxes, answered as
// the route answers it (read and written out as JSON text). Reports the time of one answer.
#include "Api.h"
#include "BackendDemo.h"
#include "Clock.h"
#include "Config.h"
#include "Crypto.h"
#include "Db.h"
#include "Records.h"
#include "Schema.h"
#include "Seed.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::int64_t kDishes = 20000;

// The demo restaurant with its first branch's catalogue grown to 20,000 dishes.
qb::Db& catalogue(std::int64_t& branchId)
{
    static std::unique_ptr<qb::Db> db;
    static std::int64_t branch = 0;
    if (!db) {
        db = demoRestaurantDatabase();
        branch = db->scalar("SELECT id FROM branches ORDER BY id LIMIT 1");
        const auto restaurant = db->scalar("SELECT restaurant_id FROM branches WHERE id = ?", {branch});
        const auto orderTypes = db->rows("SELECT id FROM order_types WHERE branch_id = ? ORDER BY id", {branch});
        const auto taxes = db->rows("SELECT id FROM taxes WHERE restaurant_id = ? ORDER BY id", {restaurant});
        const auto menus = db->rows("SELECT id FROM menus WHERE branch_id = ? ORDER BY id", {branch});
        const auto categories = db->rows("SELECT id FROM item_categories WHERE branch_id = ? ORDER BY id", {branch});
        const std::string now = qb::clock::now();
        qb::Db::Transaction tx(*db);
        std::vector<std::int64_t> groups;
        for (int g = 0; g < 20; ++g) {
            const auto group = db->insert("INSERT INTO modifier_groups (branch_id, title, description) VALUES (?, ?, '')",
                                          {branch, "Add-ons " + std::to_string(g)});
            for (int o = 0; o < 3; ++o)
                db->insert("INSERT INTO modifier_options (group_id, name, price) VALUES (?, ?, ?)",
                           {group, "Extra " + std::to_string(o), 10.0 * (o + 1)});
            groups.push_back(group);
        }
        std::int64_t have = db->scalar("SELECT COUNT(*) FROM menu_items WHERE branch_id = ?", {branch});
        for (std::int64_t n = 0; have < kDishes; ++have, ++n) {
            const auto at = [n](const std::vector<qb::Json>& rows) {
                return rows.empty() ? qb::Json(nullptr) : rows[static_cast<std::size_t>(n) % rows.size()]["id"];
            };
            const auto dish = db->insert(
                "INSERT INTO menu_items (branch_id, menu_id, category_id, item_name, description, type, price, image, "
                "preparation_time, created_at, updated_at) VALUES (?, ?, ?, ?, ?, 'veg', ?, ?, ?, ?, ?)",
                {branch, at(menus), at(categories), "Dish " + std::to_string(n),
                 "House special number " + std::to_string(n) + ", cooked to order with fresh spices",
                 80.0 + double(n % 400), "dish-" + std::to_string(n) + ".jpg", 5 + n % 30, now, now});
            for (std::int64_t v = 0; v < n % 4; ++v)
                db->insert("INSERT INTO menu_item_variations (menu_item_id, variation, price) VALUES (?, ?, ?)",
                           {dish, v == 0 ? "Half" : (v == 1 ? "Full" : "Family"), 100.0 + 50.0 * double(v)});
            db->run("INSERT INTO menu_item_modifier_groups (menu_item_id, group_id) VALUES (?, ?)",
                    {dish, groups[static_cast<std::size_t>(n) % groups.size()]});
            for (std::size_t t = 0; t < orderTypes.size(); ++t)
                db->run("INSERT INTO menu_item_prices (menu_item_id, order_type_id, price) VALUES (?, ?, ?)",
                        {dish, orderTypes[t]["id"], 90.0 + 10.0 * double(t) + double(n % 50)});
            for (std::size_t t = 0; t < taxes.size() && t < 2; ++t)
                db->run("INSERT INTO menu_item_taxes (menu_item_id, tax_id) VALUES (?, ?)", {dish, taxes[t]["id"]});
        }
        tx.commit();
    }
    branchId = branch;
    return *db;
}

void posItems(benchmark::State& state)
{
    std::int64_t branch = 0;
    qb::Db& db = catalogue(branch);
    std::size_t bytes = 0;
    for (auto _ : state) {
        qb::Db::ReadSnapshot snapshot(db);
        const std::string text = qb::okText("\"menu_items\":" + qb::records::posItemsText(db, branch, std::nullopt)).text;
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["dishes"] = static_cast<double>(kDishes);
    state.counters["answer_MB"] = static_cast<double>(bytes) / 1e6;
}

} // namespace

BENCHMARK(posItems)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
