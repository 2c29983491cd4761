// The stand-in backend's POS catalogue answer (GET /api/v1/pos/items) for a chain's catalogue of
// 20,000 dishes, each with variations, an add-on group, order-type prices and taxes, answered as
// the route answers it (read and written straight as JSON text), side by side with the earlier
// way (the lists read in one sorted query, each dish built as Json values, then dumped), whose
// text must be the same; and the answer as the route keeps it between requests, after a change to
// one dish or to what all dishes show. Reports the time of one answer and its share of the 200 ms
// goal.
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

#include <chrono>
#include <malloc.h>
#include <memory>
#include <unordered_map>

namespace {

// Fills one shared database once, then measures several ways of writing the same catalogue answer
// from it. answerText has the answer written straight into a string, earlierAnswerText goes
// through dishParts and posItemOf, and keptAnswerText also hands over a store of dish texts that
// outlives the call. posItems compares the first two texts before it measures and stops if they
// differ, while keptAfterChange checks its last text after the loop. The UPDATEs of the later
// benchmarks stay in the shared database, so the running order decides which catalogue a benchmark
// sees.
constexpr std::int64_t kDishes = 20000;

// The demo restaurant with its first branch's catalogue grown to 20,000 dishes.
qb::Db& catalogue(std::int64_t& branchId)
{
    // The benchmark framework may call a function several times with growing iteration counts. The
    // statics let those calls, and all benchmarks here, share one filled database instead of
    // inserting the dishes again.
    static std::unique_ptr<qb::Db> db;
    static std::int64_t branch = 0;
    if (!db) {
        db = demoRestaurantDatabase();
        branch = db->scalar("SELECT id FROM branches ORDER BY id LIMIT 1");
        const auto restaurant = db->scalar("SELECT restaurant_id FROM branches WHERE id = ?", {branch});
        const auto orderTypes = db->rows("SELECT id FROM order_types WHERE branch_id = ? ORDER BY id", {branch});
        // Taxes hang on the restaurant, not on the branch like the other lists, which is why the
        // branch's restaurant id is read first.
        const auto taxes = db->rows("SELECT id FROM taxes WHERE restaurant_id = ? ORDER BY id", {restaurant});
        const auto menus = db->rows("SELECT id FROM menus WHERE branch_id = ? ORDER BY id", {branch});
        const auto categories = db->rows("SELECT id FROM item_categories WHERE branch_id = ? ORDER BY id", {branch});
        const std::string now = qb::clock::now();
        // All inserts below, groups and dishes alike, belong to this one transaction and are
        // committed together once the catalogue is full.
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
        // Dishes the demo already has count towards the 20,000, so just the shortfall is added.
        // With 50 there, n runs from 0 to 19,949. Names, prices and lists are derived from n, not
        // from random numbers, so they come out alike on each build.
        std::int64_t have = db->scalar("SELECT COUNT(*) FROM menu_items WHERE branch_id = ?", {branch});
        for (std::int64_t n = 0; have < kDishes; ++have, ++n) {
            // Deals the rows out in turn: with 3 menus, n = 7 takes rows[1]. An empty list gives
            // null, which also avoids a remainder by zero.
            const auto at = [n](const std::vector<qb::Json>& rows) {
                return rows.empty() ? qb::Json(nullptr) : rows[static_cast<std::size_t>(n) % rows.size()]["id"];
            };
            const auto dish = db->insert(
                "INSERT INTO menu_items (branch_id, menu_id, category_id, item_name, description, type, price, image, "
                "preparation_time, created_at, updated_at) VALUES (?, ?, ?, ?, ?, 'veg', ?, ?, ?, ?, ?)",
                {branch, at(menus), at(categories), "Dish " + std::to_string(n),
                 "House special number " + std::to_string(n) + ", cooked to order with fresh spices",
                 80.0 + double(n % 400), "dish-" + std::to_string(n) + ".jpg", 5 + n % 30, now, now});
            // n % 4 gives a dish none to three variations, so the answer also holds empty lists.
            // For n = 7 they are Half at 100, Full at 150 and Family at 200.
            for (std::int64_t v = 0; v < n % 4; ++v)
                db->insert("INSERT INTO menu_item_variations (menu_item_id, variation, price) VALUES (?, ?, ?)",
                           {dish, v == 0 ? "Half" : (v == 1 ? "Full" : "Family"), 100.0 + 50.0 * double(v)});
            db->run("INSERT INTO menu_item_modifier_groups (menu_item_id, group_id) VALUES (?, ?)",
                    {dish, groups[static_cast<std::size_t>(n) % groups.size()]});
            // The price depends on both the order type and the dish: n = 7 costs 97 for the first
            // type and 107 for the second.
            for (std::size_t t = 0; t < orderTypes.size(); ++t)
                db->run("INSERT INTO menu_item_prices (menu_item_id, order_type_id, price) VALUES (?, ?, ?)",
                        {dish, orderTypes[t]["id"], 90.0 + 10.0 * double(t) + double(n % 50)});
            // At most two taxes a dish; a restaurant with one tax or none simply gives fewer rows.
            for (std::size_t t = 0; t < taxes.size() && t < 2; ++t)
                db->run("INSERT INTO menu_item_taxes (menu_item_id, tax_id) VALUES (?, ?)", {dish, taxes[t]["id"]});
        }
        tx.commit();
    }
    branchId = branch;
    return *db;
}

// The earlier way, kept to be measured against: every dish's lists read in one query into Json
// values, then each dish built as a Json object and dumped.
namespace earlier {

// The lists start as empty arrays rather than null, so a dish without variations or taxes still
// shows [] in the text, as the comparison with the other way requires.
struct DishParts {
    qb::Json variations = qb::Json::array();
    qb::Json groups = qb::Json::array();
    qb::Json prices = qb::Json::array();
    qb::Json taxes = qb::Json::array();
};

// Reads five kinds of list rows in one UNION, each row tagged 1 to 5 in its second column, and
// sorts them into one DishParts per dish. `dishes` is an SQL condition on the alias m, pasted into
// all five parts, so each part must join menu_items under that name. A dish without any row gets
// no entry in the result.
std::unordered_map<std::int64_t, DishParts> dishParts(qb::Db& db, const std::string& dishes,
                                                      const std::vector<qb::DbValue>& args)
{
    // The sort keys k1 and k2 are named in the first SELECT alone, because a UNION takes its
    // column names from there. Sorting by dish, kind, k1, k2 keeps the options of one add-on group
    // next to each other, which the reading loop relies on.
    const std::string sql =
        "SELECT v.menu_item_id, 1, v.id, v.variation, v.price, NULL, NULL, NULL, v.id AS k1, 0 AS k2 "
        "FROM menu_item_variations v JOIN menu_items m ON m.id = v.menu_item_id WHERE " + dishes +
        " UNION ALL "
        "SELECT mg.menu_item_id, 2, g.id, g.title, NULL, o.id, o.name, o.price, g.id, COALESCE(o.id, 0) "
        "FROM menu_item_modifier_groups mg JOIN modifier_groups g ON g.id = mg.group_id "
        "LEFT JOIN modifier_options o ON o.group_id = g.id JOIN menu_items m ON m.id = mg.menu_item_id WHERE " + dishes +
        " UNION ALL "
        "SELECT p.menu_item_id, 3, p.order_type_id, t.order_type_name, p.price, NULL, NULL, NULL, t.id, 0 "
        "FROM menu_item_prices p JOIN order_types t ON t.id = p.order_type_id "
        "JOIN menu_items m ON m.id = p.menu_item_id WHERE " + dishes +
        " UNION ALL "
        "SELECT p.menu_item_id, 4, p.delivery_platform_id, d.name, p.price, NULL, NULL, NULL, d.id, 0 "
        "FROM menu_item_platform_prices p JOIN delivery_platforms d ON d.id = p.delivery_platform_id "
        "JOIN menu_items m ON m.id = p.menu_item_id WHERE " + dishes +
        " UNION ALL "
        "SELECT mt.menu_item_id, 5, t.id, t.tax_name, t.tax_percent, NULL, NULL, NULL, t.id, 0 "
        "FROM menu_item_taxes mt JOIN taxes t ON t.id = mt.tax_id "
        "JOIN menu_items m ON m.id = mt.menu_item_id WHERE " + dishes +
        " ORDER BY 1, 2, k1, k2";
    // The condition occurs five times in the SQL, so its arguments are bound five times, in the
    // same order. A sixth part would need this count raised too.
    std::vector<qb::DbValue> all;
    for (int i = 0; i < 5; ++i)
        all.insert(all.end(), args.begin(), args.end());
    std::unordered_map<std::int64_t, DishParts> out;
    db.each(sql, all, [&out](const qb::DbRow& r) {
        DishParts& parts = out[r.i(0)];
        switch (r.i(1)) {
        case 1:
            parts.variations.push_back({{"id", r.json(2)}, {"variation", r.json(3)}, {"price", r.json(4)}});
            break;
        case 2:
            // A group comes as one row per option, so a new group is opened just when the id
            // changes. Three rows of group 5 make one group with three options; unsorted rows
            // could open the same group twice.
            if (parts.groups.empty() || parts.groups.back()["id"] != r.json(2))
                parts.groups.push_back({{"id", r.json(2)}, {"title", r.json(3)}, {"options", qb::Json::array()}});
            // The LEFT JOIN gives a group without options a single row with a null option id. The
            // group is then kept with an empty options array.
            if (!r.isNull(5))
                parts.groups.back()["options"].push_back({{"id", r.json(5)}, {"name", r.json(6)}, {"price", r.json(7)}});
            break;
        case 3:
            parts.prices.push_back({{"order_type_id", r.json(2)}, {"order_type_name", r.json(3)}, {"price", r.json(4)}});
            break;
        case 4:
            // Platform prices join the same list as order-type prices, but under a different id
            // key. As kind 4 sorts after kind 3, they follow the order-type prices.
            parts.prices.push_back(
                {{"delivery_platform_id", r.json(2)}, {"order_type_name", r.json(3)}, {"price", r.json(4)}});
            break;
        default:
            parts.taxes.push_back(
                {{"id", r.json(2)}, {"tax_id", r.json(2)}, {"tax_name", r.json(3)}, {"tax_percent", r.json(4)}});
            break;
        }
    });
    return out;
}

// `parts` is taken by value so that its arrays can be moved into the item instead of copied; the
// caller may pass a moved entry or a fresh, empty DishParts.
qb::Json posItemOf(const qb::Json& row, DishParts parts)
{
    // Holds one id at most: a dish with menu 3 gives [3], a dish whose menu is null gives [].
    qb::Json menuIds = qb::Json::array();
    if (row["menu_id"].is_number())
        menuIds.push_back(row["menu_id"]);
    qb::Json item = {{"id", row["id"]},
                     {"item_name", row["item_name"]},
                     {"name", row["item_name"]},
                     {"type", row["type"]},
                     {"price", row["price"]},
                     {"description", row["description"]},
                     {"category_name", row["category_name"]},
                     {"item_category_id", row["category_id"]},
                     {"category_id", row["category_id"]},
                     {"menu_id", row["menu_id"]},
                     {"menu_ids", menuIds},
                     {"is_available", row["is_available"].get<std::int64_t>() == 1},
                     {"show_on_customer_site", row["show_on_customer_site"].get<std::int64_t>() == 1},
                     {"preparation_time", row["preparation_time"]},
                     {"variations", std::move(parts.variations)},
                     {"modifier_groups", std::move(parts.groups)},
                     {"order_type_prices", std::move(parts.prices)},
                     {"taxes", std::move(parts.taxes)}};
    // The photo key is left out altogether when the image is null or an empty string, rather than
    // written as null.
    if (row["image"].is_string() && !row["image"].get<std::string>().empty())
        item["item_photo_url"] = row["image"];
    return item;
}

std::string posItemsText(qb::Db& db, std::int64_t branchId)
{
    const std::string dishes = "m.branch_id = ?";
    const std::vector<qb::DbValue> args{branchId};
    auto parts = dishParts(db, dishes, args);
    std::string out = "[";
    // The order is part of the compared text. A dish without a category, or whose category has no
    // sort order, sorts as 999; ties fall to the category id, then the dish id.
    for (const auto& row : db.rows("SELECT m.*, c.category_name FROM menu_items m "
                                   "LEFT JOIN item_categories c ON c.id = m.category_id WHERE " + dishes +
                                       " ORDER BY COALESCE(c.sort_order, 999), c.id, m.id",
                                   args)) {
        const auto found = parts.find(row["id"].get<std::int64_t>());
        // More than the opening bracket in `out` means a dish was already written, so a comma is
        // due.
        if (out.size() > 1)
            out += ',';
        // The lists are moved out of the map, which works because a dish's entry is used for one
        // row and not read again.
        out += posItemOf(row, found != parts.end() ? std::move(found->second) : DishParts()).dump();
    }
    out += ']';
    return out;
}

} // namespace earlier

std::string answerText(qb::Db& db, std::int64_t branch)
{
    // Held until the function returns, so it spans all the reads that make up one answer.
    qb::Db::ReadSnapshot snapshot(db);
    return qb::okText([&](std::string& out) {
               out += "\"menu_items\":";
               qb::records::writePosItems(out, db, branch, std::nullopt);
           })
        .text;
}

std::string earlierAnswerText(qb::Db& db, std::int64_t branch)
{
    qb::Db::ReadSnapshot snapshot(db);
    return qb::okText("\"menu_items\":" + earlier::posItemsText(db, branch)).text;
}

// The counters divide the mean time by this, so a value below 1 meets the goal: 100 ms gives 0.5.
constexpr double kGoalMs = 200.0;

void posItems(benchmark::State& state, bool earlierWay)
{
    std::int64_t branch = 0;
    qb::Db& db = catalogue(branch);
    // Where the two texts first differ (none when they are the same).
    static const std::string differs = [&]() -> std::string {
        // Runs once, on the first call, and the result is shared by both variants. Neither is
        // measured if the texts differ, since times for unlike answers could not be compared.
        const std::string a = answerText(db, branch), b = earlierAnswerText(db, branch);
        if (a == b)
            return {};
        std::size_t i = 0;
        // Stops at the first unequal character, or at the end of the shorter text when it is the
        // beginning of the longer one.
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        // The message shows up to 160 characters of each text, starting 80 before the difference:
        // i = 200 shows from 120, i = 50 from 0. `from` never exceeds either length, so substr
        // does not throw.
        const std::size_t from = i > 80 ? i - 80 : 0;
        return "the answer's text differs from the earlier way's at " + std::to_string(i) + ": " + a.substr(from, 160) +
               " | " + b.substr(from, 160);
    }();
    if (!differs.empty()) {
        state.SkipWithError(differs.c_str());
        return;
    }
    std::size_t bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::string text = earlierWay ? earlierAnswerText(db, branch) : answerText(db, branch);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["dishes"] = static_cast<double>(kDishes);
    state.counters["answer_MB"] = static_cast<double>(bytes) / 1e6;
    // Mean milliseconds over the goal: 3 seconds in 10 iterations are 300 ms each, giving 1.5.
    state.counters["x_goal_200ms"] = seconds * 1000.0 / static_cast<double>(state.iterations()) / kGoalMs;
}

// The answer as the route gives it, each dish's text kept in `kept` between answers.
std::string keptAnswerText(qb::Db& db, std::int64_t branch, qb::records::DishTexts& kept)
{
    return qb::okText([&](std::string& out) {
               out += "\"menu_items\":";
               qb::records::writePosItems(out, db, branch, std::nullopt, kept);
           })
        .text;
}

// The kept answer after `change` (run before each answer, untimed; none: nothing changed), next
// to the goal; the last answer must equal the one written afresh.
void keptAfterChange(benchmark::State& state, const char* change)
{
    std::int64_t branch = 0;
    qb::Db& db = catalogue(branch);
    // Each call starts with an empty store. The untimed answer below fills it, so the first
    // measured answer already finds the dish texts there.
    qb::records::DishTexts kept;
    keptAnswerText(db, branch, kept);
    std::string text;
    double seconds = 0;
    for (auto _ : state) {
        if (change)
            db.run(change);
        // The clock is read after the change, so x_goal_200ms counts the answer alone.
        const auto start = std::chrono::steady_clock::now();
        text = keptAnswerText(db, branch, kept);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(text.data());
    }
    // A dish text that should have been renewed after the change but was not shows up here as a
    // difference. The check stands outside the loop and adds nothing to the measured time.
    if (text != answerText(db, branch))
        state.SkipWithError("the kept answer differs from the answer written afresh");
    state.counters["answer_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["x_goal_200ms"] = seconds * 1000.0 / static_cast<double>(state.iterations()) / kGoalMs;
}

} // namespace

// Benchmarks run in the order registered unless told otherwise, so the two ways are compared
// before the UPDATEs below alter the shared catalogue.
BENCHMARK_CAPTURE(posItems, asText, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(posItems, earlierAsJsonValues, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keptAfterChange, nothingChanged, nullptr)->Unit(benchmark::kMillisecond);
// These changes add up over the iterations: the price rises by 1 before each answer, so the kept
// text of that dish is out of date each time.
BENCHMARK_CAPTURE(keptAfterChange, oneDishPrice,
                  "UPDATE menu_items SET price = price + 1 WHERE id = (SELECT MAX(id) FROM menu_items)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keptAfterChange, taxRate,
                  "UPDATE taxes SET tax_percent = tax_percent + 0.5 WHERE id = (SELECT MIN(id) FROM taxes)")
    ->Unit(benchmark::kMillisecond);
// The name grows by one letter per iteration, so the answer gets slightly longer as the run goes
// on.
BENCHMARK_CAPTURE(keptAfterChange, categoryRenamed,
                  "UPDATE item_categories SET category_name = category_name || 'x' "
                  "WHERE id = (SELECT MIN(id) FROM item_categories)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(keptAfterChange, addOnPrice,
                  "UPDATE modifier_options SET price = price + 1 WHERE id = (SELECT MIN(id) FROM modifier_options)")
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The allocator as the server sets it up (see main.cpp): large answers reuse heap memory.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    // Up to 256 MiB of free memory at the top of the heap stays with the process instead of going
    // back to the system. Both settings come before the benchmarks run, so they cover the filling
    // of the catalogue as well as the answers.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
