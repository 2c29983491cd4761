// The home screen's figures for the active branch: counters, statistic cards, the month's sales
// by day, breakdowns and today's orders.
#include "Api.h"
#include "Clock.h"
#include "Format.h"
#include "Orders.h"
#include "routes/Routes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qb {

namespace {

double percentChange(double now, double before)
{
    if (before <= 0)
        return now > 0 ? 100.0 : 0.0;
    return round2((now - before) / before * 100.0);
}

// The days are compared as ranges of the stored times' texts ("YYYY-MM-DD HH:MM:SS"), so that the
// indexes on the times are used: the days from `from` to `to` are the texts from `from` up to
// `to` followed by '~'.

// Paid money of a branch between two dates (inclusive).
double earnings(Db& db, std::int64_t branchId, const std::string& from, const std::string& to)
{
    return round2(db.scalarReal("SELECT COALESCE(SUM(amount), 0) FROM payments WHERE branch_id = ? AND status = 'paid' "
                                "AND created_at >= ? AND created_at < ?",
                                {branchId, from, to + "~"}));
}

// Paid money of a branch on each day from `from` to `to` that has any.
std::map<std::string, double> earningsByDay(Db& db, std::int64_t branchId, const std::string& from, const std::string& to)
{
    std::map<std::string, double> out;
    db.each("SELECT substr(created_at, 1, 10), SUM(amount) FROM payments WHERE branch_id = ? AND status = 'paid' "
            "AND created_at >= ? AND created_at < ? GROUP BY 1",
            {branchId, from, to + "~"}, [&](const DbRow& r) { out[r.s(0)] = round2(r.d(1)); });
    return out;
}

std::int64_t ordersOn(Db& db, std::int64_t branchId, const std::string& day)
{
    return db.scalar("SELECT COUNT(*) FROM orders WHERE branch_id = ? AND status NOT IN ('draft', 'merged') AND date_time >= ? "
                     "AND date_time < ?",
                     {branchId, day, day + "~"});
}

std::int64_t customersOn(Db& db, std::int64_t branchId, const std::string& day)
{
    return db.scalar("SELECT COUNT(DISTINCT customer_id) FROM orders WHERE branch_id = ? AND status NOT IN ('draft', 'merged') "
                     "AND customer_id IS NOT NULL AND date_time >= ? AND date_time < ?",
                     {branchId, day, day + "~"});
}

// What an order of the day adds to the figures: its status, table, total and customer, and its
// lines that count. Kept with the order's revision (order_revisions), so that after a sale only
// that order is read again.
struct OrderShare {
    bool cancelled = false;  // counted among the orders, not in the best dishes and tables
    std::optional<std::int64_t> table;
    double total = 0;
    std::optional<std::int64_t> customer;
    struct Line {
        std::optional<std::int64_t> dish;
        std::string name;
        std::int64_t quantity = 0;
        std::optional<double> realQuantity;  // a quantity not stored as an integer
        double amount = 0;
    };
    std::vector<Line> lines;  // those not cancelled
};
using Shares = std::vector<std::shared_ptr<const OrderShare>>;

std::optional<std::int64_t> optionalId(const DbRow& r, int col)
{
    return r.isNull(col) ? std::nullopt : std::optional<std::int64_t>(r.i(col));
}

// The shares of the orders `condition` picks, in no particular order.
std::map<std::int64_t, std::shared_ptr<OrderShare>> readShares(Db& db, const std::string& condition,
                                                               const std::vector<DbValue>& args)
{
    std::map<std::int64_t, std::shared_ptr<OrderShare>> out;
    db.each("SELECT id, status, table_id, total, customer_id FROM orders o WHERE " + condition, args,
            [&](const DbRow& r) {
                auto share = std::make_shared<OrderShare>();
                share->cancelled = r.s(1) == "cancelled";
                share->table = optionalId(r, 2);
                share->total = r.d(3);
                share->customer = optionalId(r, 4);
                out.emplace(r.i(0), std::move(share));
            });
    db.each("SELECT order_id, menu_item_id, item_name, quantity, amount FROM order_items "
            "WHERE status <> 'cancelled' AND order_id IN (SELECT id FROM orders o WHERE " + condition + ")",
            args, [&](const DbRow& r) {
                const auto share = out.find(r.i(0));
                if (share != out.end())
                    share->second->lines.push_back({optionalId(r, 1), r.s(2), r.i(3),
                                                    r.kind(3) == DbValue::Int ? std::nullopt : std::optional(r.d(3)),
                                                    r.d(4)});
            });
    return out;
}

// The shares of the orders kept between requests with their revisions.
class KeptShares {
public:
    // The shares of the `wanted` orders (id and revision), those not kept at that revision read
    // with `read` (given their ids) and kept.
    template <class Read>
    Shares fill(const std::vector<std::pair<std::int64_t, std::int64_t>>& wanted, Read read)
    {
        Shares out(wanted.size());
        std::vector<std::int64_t> missing;
        {
            const std::lock_guard lock(mutex_);
            for (std::size_t i = 0; i < wanted.size(); ++i) {
                const auto it = kept_.find(wanted[i].first);
                if (it != kept_.end() && it->second.revision == wanted[i].second)
                    out[i] = it->second.share;
                else
                    missing.push_back(wanted[i].first);
            }
        }
        if (missing.empty())
            return out;
        const auto fresh = read(missing);
        const std::lock_guard lock(mutex_);
        if (kept_.size() + missing.size() > kMaxShares)
            kept_.clear();
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (out[i])
                continue;
            const auto it = fresh.find(wanted[i].first);
            if (it == fresh.end()) {  // gone meanwhile (not within one snapshot): counted, not kept
                out[i] = std::make_shared<OrderShare>();
                continue;
            }
            out[i] = it->second;
            kept_[wanted[i].first] = {wanted[i].second, out[i]};
        }
        return out;
    }

private:
    static constexpr std::size_t kMaxShares = 40000;
    struct Entry {
        std::int64_t revision = 0;
        std::shared_ptr<const OrderShare> share;
    };
    std::mutex mutex_;
    std::unordered_map<std::int64_t, Entry> kept_;
};

// The best dishes and tables of the day's shares, at most five of each, by takings (ties in the
// order of the dish, its name, and of the table).
std::pair<Json, Json> bestOfDay(Db& db, const Shares& shares)
{
    struct Dish {
        std::int64_t quantity = 0;
        double realQuantity = 0;
        bool real = false;  // a quantity was stored as a real: the sum is one
        double earnings = 0;
    };
    // By dish (none: -1), then by the name the lines gave it.
    std::unordered_map<std::int64_t, std::vector<std::pair<std::string_view, Dish>>> dishes;
    std::map<std::int64_t, double> tables;
    for (const auto& share : shares) {
        if (share->cancelled)
            continue;
        if (share->table)
            tables[*share->table] += share->total;
        for (const auto& line : share->lines) {
            auto& names = dishes[line.dish.value_or(-1)];
            auto named = std::find_if(names.begin(), names.end(), [&](const auto& n) { return n.first == line.name; });
            if (named == names.end())
                named = names.insert(names.end(), {line.name, Dish{}});
            Dish& d = named->second;
            // As SQL sums them: integers while every quantity is one.
            d.real = d.real || line.realQuantity;
            d.quantity += line.quantity;
            d.realQuantity += line.realQuantity.value_or(static_cast<double>(line.quantity));
            d.earnings += line.amount;
        }
    }

    struct Best {
        std::optional<std::int64_t> id;
        std::string_view name;
        const Dish* dish;
    };
    std::vector<Best> best;
    for (const auto& [id, names] : dishes)
        for (const auto& [name, dish] : names)
            best.push_back({id < 0 ? std::nullopt : std::optional(id), name, &dish});
    std::sort(best.begin(), best.end(), [](const Best& a, const Best& b) {
        if (a.dish->earnings != b.dish->earnings)
            return a.dish->earnings > b.dish->earnings;
        return std::tie(a.id, a.name) < std::tie(b.id, b.name);
    });
    best.resize(std::min<std::size_t>(best.size(), 5));
    std::vector<std::int64_t> dishIds;
    for (const Best& b : best)
        if (b.id)
            dishIds.push_back(*b.id);
    std::map<std::int64_t, Json> images;
    if (!dishIds.empty())
        db.each(std::string("SELECT id, image FROM menu_items WHERE id") + kInIdList, {idList(dishIds)},
                [&](const DbRow& r) { images[r.i(0)] = r.json(1); });
    Json topItems = Json::array();
    for (const Best& b : best) {
        Json item = {{"id", b.id ? Json(*b.id) : Json(nullptr)},
                     {"item_name", std::string(b.name)},
                     {"total_quantity", b.dish->real ? Json(b.dish->realQuantity) : Json(b.dish->quantity)},
                     {"total_earnings", round2(b.dish->earnings)}};
        if (b.id)
            if (const auto image = images.find(*b.id); image != images.end() && image->second.is_string())
                item["image_url"] = image->second;
        topItems.push_back(item);
    }

    // Only tables that are still there.
    std::vector<std::int64_t> tableIds;
    for (const auto& t : tables)
        tableIds.push_back(t.first);
    std::vector<std::pair<std::int64_t, Json>> codes;  // in the order of the ids
    if (!tableIds.empty())
        db.each(std::string("SELECT id, table_code FROM tables WHERE id") + kInIdList + " ORDER BY id", {idList(tableIds)},
                [&](const DbRow& r) { codes.emplace_back(r.i(0), r.json(1)); });
    std::stable_sort(codes.begin(), codes.end(),
                     [&](const auto& a, const auto& b) { return tables.at(a.first) > tables.at(b.first); });
    Json topTables = Json::array();
    for (std::size_t i = 0; i < codes.size() && i < 5; ++i)
        topTables.push_back({{"table_id", codes[i].first},
                             {"table_code", codes[i].second},
                             {"total_price", round2(tables.at(codes[i].first))}});
    return {topItems, topTables};
}

// Every member of the answer but today's orders, as answer text ending in ','. Without takings
// each section of money figures (today's earnings, the daily average, the month's sales, the
// breakdowns) says "withheld": true and holds none of them.
std::string figuresText(Db& db, std::int64_t branch, bool takings, const std::string& today, const Shares& dayOrders)
{
    const std::string yesterday = clock::dayOffset(-1);
    const std::string monthStart = today.substr(0, 8) + "01";
    const int dayOfMonth = std::stoi(today.substr(8, 2));
    // The same stretch of last month, for the comparisons.
    const std::string lastMonthDay = clock::dayOffset(-dayOfMonth);
    const std::string lastMonthStart = lastMonthDay.substr(0, 8) + "01";
    const int lastMonthDays = std::stoi(lastMonthDay.substr(8, 2));

    auto earned = [&](const std::string& from, const std::string& to) {
        return takings ? earnings(db, branch, from, to) : 0.0;
    };
    const double earnedToday = earned(today, today);
    const double earnedYesterday = earned(yesterday, yesterday);
    const double monthEarnings = earned(monthStart, today);
    const double lastMonthEarnings = earned(lastMonthStart, lastMonthDay);
    const double average = round2(monthEarnings / dayOfMonth);
    const double lastAverage = round2(lastMonthEarnings / std::max(1, lastMonthDays));

    const std::map<std::string, double> byDay = takings ? earningsByDay(db, branch, monthStart, today)
                                                        : std::map<std::string, double>{};
    Json daily = Json::array();
    for (int d = dayOfMonth - 1; d >= 0; --d) {
        const std::string day = clock::dayOffset(-d);
        const auto sales = byDay.find(day);
        daily.push_back({{"date", day},
                         {"day", clock::weekday(day)},
                         {"formatted_date", clock::formattedDate(day).substr(0, 6)},
                         {"total_sales", sales == byDay.end() ? 0.0 : sales->second}});
    }

    Json methods = Json::array();
    for (const auto& m : !takings ? std::vector<Json>{} : db.rows("SELECT payment_method, SUM(amount) AS total FROM payments WHERE branch_id = ? "
                                 "AND status = 'paid' AND created_at >= ? AND created_at < ? GROUP BY payment_method "
                                 "ORDER BY total DESC",
                                 {branch, today, today + "~"})) {
        const double total = round2(m["total"].get<double>());
        methods.push_back({{"payment_method", m["payment_method"]},
                           {"numeric_total_amount", total},
                           {"total_amount", total},
                           {"formatted_total_amount", rupees(total)}});
    }

    // Today's orders as "Today's Orders" counts them (those of the order list below), and their
    // customers; today's best dishes and tables: the same orders less the cancelled ones.
    const auto ordersToday = static_cast<std::int64_t>(dayOrders.size());
    std::set<std::int64_t> customers;
    for (const auto& share : dayOrders)
        if (share->customer)
            customers.insert(*share->customer);
    const auto customersToday = static_cast<std::int64_t>(customers.size());
    const auto [topItems, topTables] = takings ? bestOfDay(db, dayOrders) : std::pair{Json::array(), Json::array()};
    // Written as text: the figures are a few small values, today's orders the answers the order
    // lists keep (a day can hold thousands of orders, megabytes of text).
    Json figures = {
        {"header_badges",
         {{"today_orders_count", ordersToday},
          {"today_reservations_count",
           db.scalar("SELECT COUNT(*) FROM reservations WHERE branch_id = ? AND date(reservation_date_time) = ?",
                     {branch, today})},
          {"active_waiter_requests_count",
           db.scalar("SELECT COUNT(*) FROM waiter_requests WHERE branch_id = ? AND status = 'pending'",
                     {branch})}}},
        {"statistics",
         {{"today_orders",
           {{"count", ordersToday},
            {"percent_change", percentChange(static_cast<double>(ordersToday),
                                             static_cast<double>(ordersOn(db, branch, yesterday)))}}},
          {"today_earnings",
           {{"amount", earnedToday},
            {"percent_change", percentChange(earnedToday, earnedYesterday)},
            {"formatted_amount", rupees(earnedToday)}}},
          {"today_customers",
           {{"count", customersToday},
            {"percent_change", percentChange(static_cast<double>(customersToday),
                                             static_cast<double>(customersOn(db, branch, yesterday)))}}},
          {"average_daily_earnings",
           {{"month_name", clock::monthName(today)},
            {"amount", average},
            {"percent_change", percentChange(average, lastAverage)},
            {"formatted_amount", rupees(average)}}}}},
        {"sales_chart",
         {{"monthly_earnings", monthEarnings},
          {"monthly_earnings_formatted", rupees(monthEarnings)},
          {"monthly_percent_change", percentChange(monthEarnings, lastMonthEarnings)},
          {"daily_sales_data", daily}}},
        {"breakdowns", {{"payment_methods", methods}, {"top_menu_items", topItems}, {"top_tables", topTables}}}};
    if (!takings) {
        const Json withheld = {{"withheld", true}};
        figures["statistics"]["today_earnings"] = withheld;
        figures["statistics"]["average_daily_earnings"] = {{"month_name", clock::monthName(today)}, {"withheld", true}};
        figures["sales_chart"] = withheld;
        figures["breakdowns"] = withheld;
    }
    std::string out;
    for (auto it = figures.begin(); it != figures.end(); ++it) {
        out += '"';
        out += it.key();
        out += "\":";
        out += dumpText(it.value());
        out += ',';
    }
    return out;
}

// The figures of a branch's dashboard for a day, kept between requests while nothing they read has
// changed (the dashboard_revision counter).
class KeptFigures {
public:
    struct Key {
        std::int64_t branch;
        bool takings;
        std::string day;
        auto operator<=>(const Key&) const = default;
    };

    std::shared_ptr<const std::string> find(const Key& key, std::int64_t revision)
    {
        const std::lock_guard lock(mutex_);
        const auto it = figures_.find(key);
        return it != figures_.end() && it->second.revision == revision ? it->second.text : nullptr;
    }

    void keep(const Key& key, std::int64_t revision, std::shared_ptr<const std::string> text)
    {
        const std::lock_guard lock(mutex_);
        // Figures of other revisions will not be asked for again.
        for (auto it = figures_.begin(); it != figures_.end();)
            it = it->second.revision != revision ? figures_.erase(it) : std::next(it);
        if (figures_.size() < kMaxFigures)
            figures_[key] = {revision, std::move(text)};
    }

private:
    static constexpr std::size_t kMaxFigures = 64;
    struct Entry {
        std::int64_t revision = 0;
        std::shared_ptr<const std::string> text;
    };
    std::mutex mutex_;
    std::map<Key, Entry> figures_;
};

} // namespace

void writeDashboard(Db& db, std::int64_t branch, bool takings, std::string& out)
{
    const std::string today = clock::today();
    // Today's orders that "Today's Orders" counts, newest first.
    const std::string condition = "branch_id = ? AND status NOT IN ('draft', 'merged') AND date_time >= ? AND date_time < ?";
    const std::vector<DbValue> args{branch, today, today + "~"};
    const std::string newestFirst = " ORDER BY date_time DESC, id DESC";
    if (db.writing()) {
        // Inside a write what the figures show may yet be rolled back: they are read afresh, not kept.
        Shares shares;
        for (auto& entry : readShares(db, condition, args))
            shares.push_back(std::move(entry.second));
        out += figuresText(db, branch, takings, today, shares);
        out += "\"today_orders_list\":";
        orders::writeOrders(db, condition + newestFirst, args, out);
        return;
    }
    // The revisions, the figures and the orders come from one snapshot.
    std::optional<Db::ReadSnapshot> snapshot;
    if (!db.inTransaction())
        snapshot.emplace(db);
    const std::vector<std::pair<std::int64_t, std::int64_t>> picked = orders::pickedOrders(db, condition + newestFirst, args);
    KeptFigures& kept = db.attached<KeptFigures>();
    const KeptFigures::Key key{branch, takings, today};
    const std::int64_t revision = db.scalar("SELECT revision FROM dashboard_revision WHERE id = 1");
    std::shared_ptr<const std::string> figures = kept.find(key, revision);
    if (!figures) {
        const Shares shares = db.attached<KeptShares>().fill(picked, [&](const std::vector<std::int64_t>& ids) {
            return readShares(db, std::string("o.id") + kInIdList, {idList(ids)});
        });
        figures = std::make_shared<const std::string>(figuresText(db, branch, takings, today, shares));
        kept.keep(key, revision, figures);
    }
    out += *figures;
    out += "\"today_orders_list\":";
    orders::writeOrders(db, picked, out);
}

void dashboardRoutes(Api& api)
{
    // Takings are report data: roles without "Show Reports" get the same answer with each section
    // of money figures marked withheld and left out.
    api.get("/api/v1/dashboard", signedIn(), [](Ctx& c) -> Reply {
        const bool takings = c.user().can("Show Reports");
        return okText([&](std::string& out) { writeDashboard(c.db, c.branchId(), takings, out); });
    });
}

} // namespace qb
