// The home screen's figures for the active branch: counters, statistic cards, the month's sales
// by day, breakdowns and today's orders.
#include "Api.h"
#include "Clock.h"
#include "Format.h"
#include "Orders.h"
#include "routes/Routes.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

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

// Every member of the answer but today's orders, as answer text ending in ','. Without takings
// the money figures are 0 and the breakdowns empty.
std::string figuresText(Db& db, std::int64_t branch, bool takings, const std::string& today)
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

    // Today's best dishes and tables: the orders that "Today's Orders" counts, less the
    // cancelled ones, as the lines of the order list below.
    Json topItems = Json::array();
    for (const auto& i : !takings ? std::vector<Json>{} : db.rows("SELECT l.menu_item_id AS id, l.item_name, SUM(l.quantity) AS total_quantity, "
                                 "SUM(l.amount) AS total_earnings, m.image FROM order_items l "
                                 "JOIN orders o ON o.id = l.order_id LEFT JOIN menu_items m ON m.id = l.menu_item_id "
                                 "WHERE o.branch_id = ? AND o.status NOT IN ('cancelled', 'draft', 'merged') "
                                 "AND l.status <> 'cancelled' AND o.date_time >= ? AND o.date_time < ? "
                                 "GROUP BY l.menu_item_id, l.item_name ORDER BY total_earnings DESC LIMIT 5",
                                 {branch, today, today + "~"})) {
        Json item = {{"id", i["id"]},
                     {"item_name", i["item_name"]},
                     {"total_quantity", i["total_quantity"]},
                     {"total_earnings", round2(i["total_earnings"].get<double>())}};
        if (i["image"].is_string())
            item["image_url"] = i["image"];
        topItems.push_back(item);
    }

    Json topTables = Json::array();
    for (const auto& t : !takings ? std::vector<Json>{} : db.rows("SELECT t.id AS table_id, t.table_code, SUM(o.total) AS total_price FROM orders o "
                                 "JOIN tables t ON t.id = o.table_id WHERE o.branch_id = ? "
                                 "AND o.status NOT IN ('cancelled', 'draft', 'merged') AND o.date_time >= ? AND o.date_time < ? "
                                 "GROUP BY t.id ORDER BY total_price DESC LIMIT 5",
                                 {branch, today, today + "~"}))
        topTables.push_back({{"table_id", t["table_id"]},
                             {"table_code", t["table_code"]},
                             {"total_price", round2(t["total_price"].get<double>())}});

    const auto ordersToday = ordersOn(db, branch, today);
    const auto customersToday = customersOn(db, branch, today);
    // Written as text: the figures are a few small values, today's orders the answers the order
    // lists keep (a day can hold thousands of orders, megabytes of text).
    const Json figures = {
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
    std::shared_ptr<const std::string> figures;
    if (db.writing()) {
        // Inside a write what the figures show may yet be rolled back: they are read afresh, not kept.
        figures = std::make_shared<const std::string>(figuresText(db, branch, takings, today));
    } else {
        // The revision and the figures come from one snapshot.
        std::optional<Db::ReadSnapshot> snapshot;
        if (!db.inTransaction())
            snapshot.emplace(db);
        KeptFigures& kept = db.attached<KeptFigures>();
        const KeptFigures::Key key{branch, takings, today};
        const std::int64_t revision = db.scalar("SELECT revision FROM dashboard_revision WHERE id = 1");
        figures = kept.find(key, revision);
        if (!figures) {
            figures = std::make_shared<const std::string>(figuresText(db, branch, takings, today));
            kept.keep(key, revision, figures);
        }
    }
    out += *figures;
    out += "\"today_orders_list\":";
    orders::writeOrders(db, "branch_id = ? AND status NOT IN ('draft', 'merged') AND date_time >= ? AND date_time < ? "
                            "ORDER BY date_time DESC, id DESC",
                        {branch, today, today + "~"}, out);
}

void dashboardRoutes(Api& api)
{
    // Takings are report data: roles without "Show Reports" get the same answer with the money
    // figures at 0 and the breakdowns empty.
    api.get("/api/v1/dashboard", signedIn(), [](Ctx& c) -> Reply {
        const bool takings = c.user().can("Show Reports");
        return okText([&](std::string& out) { writeDashboard(c.db, c.branchId(), takings, out); });
    });
}

} // namespace qb
