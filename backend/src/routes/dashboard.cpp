// The home screen's figures for the active branch: counters, statistic cards, the month's sales
// by day, breakdowns and today's orders.
#include "Api.h"
#include "Clock.h"
#include "Format.h"
#include "Orders.h"
#include "routes/Routes.h"

#include <cmath>

namespace qb {

namespace {

double percentChange(double now, double before)
{
    if (before <= 0)
        return now > 0 ? 100.0 : 0.0;
    return round2((now - before) / before * 100.0);
}

// Paid money of a branch between two dates (inclusive).
double earnings(Db& db, std::int64_t branchId, const std::string& from, const std::string& to)
{
    return round2(db.scalarReal("SELECT COALESCE(SUM(amount), 0) FROM payments WHERE branch_id = ? AND status = 'paid' "
                                "AND date(created_at) BETWEEN ? AND ?",
                                {branchId, from, to}));
}

std::int64_t ordersOn(Db& db, std::int64_t branchId, const std::string& day)
{
    return db.scalar("SELECT COUNT(*) FROM orders WHERE branch_id = ? AND status NOT IN ('draft', 'merged') AND date(date_time) = ?",
                     {branchId, day});
}

std::int64_t customersOn(Db& db, std::int64_t branchId, const std::string& day)
{
    return db.scalar("SELECT COUNT(DISTINCT customer_id) FROM orders WHERE branch_id = ? AND status NOT IN ('draft', 'merged') "
                     "AND customer_id IS NOT NULL AND date(date_time) = ?",
                     {branchId, day});
}

} // namespace

void dashboardRoutes(Api& api)
{
    api.get("/api/v1/dashboard", signedIn(), [](Ctx& c) -> Reply {
        Db& db = c.db;
        const auto branch = c.branchId();
        const std::string today = clock::today();
        const std::string yesterday = clock::dayOffset(-1);
        const std::string monthStart = today.substr(0, 8) + "01";
        const int dayOfMonth = std::stoi(today.substr(8, 2));
        // The same stretch of last month, for the comparisons.
        const std::string lastMonthDay = clock::dayOffset(-dayOfMonth);
        const std::string lastMonthStart = lastMonthDay.substr(0, 8) + "01";
        const int lastMonthDays = std::stoi(lastMonthDay.substr(8, 2));

        // Takings are report data: roles without "Show Reports" get the same answer with the money
        // figures at 0 and the breakdowns empty.
        const bool takings = c.user().can("Show Reports");
        auto earned = [&](const std::string& from, const std::string& to) {
            return takings ? earnings(db, branch, from, to) : 0.0;
        };
        const double earnedToday = earned(today, today);
        const double earnedYesterday = earned(yesterday, yesterday);
        const double monthEarnings = earned(monthStart, today);
        const double lastMonthEarnings = earned(lastMonthStart, lastMonthDay);
        const double average = round2(monthEarnings / dayOfMonth);
        const double lastAverage = round2(lastMonthEarnings / std::max(1, lastMonthDays));

        Json daily = Json::array();
        for (int d = dayOfMonth - 1; d >= 0; --d) {
            const std::string day = clock::dayOffset(-d);
            daily.push_back({{"date", day},
                             {"day", clock::weekday(day)},
                             {"formatted_date", clock::formattedDate(day).substr(0, 6)},
                             {"total_sales", earned(day, day)}});
        }

        Json methods = Json::array();
        for (const auto& m : !takings ? std::vector<Json>{} : db.rows("SELECT payment_method, SUM(amount) AS total FROM payments WHERE branch_id = ? "
                                     "AND status = 'paid' AND date(created_at) = ? GROUP BY payment_method "
                                     "ORDER BY total DESC",
                                     {branch, today})) {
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
                                     "AND l.status <> 'cancelled' AND date(o.date_time) = ? "
                                     "GROUP BY l.menu_item_id, l.item_name ORDER BY total_earnings DESC LIMIT 5",
                                     {branch, today})) {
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
                                     "AND o.status NOT IN ('cancelled', 'draft', 'merged') AND date(o.date_time) = ? "
                                     "GROUP BY t.id ORDER BY total_price DESC LIMIT 5",
                                     {branch, today}))
            topTables.push_back({{"table_id", t["table_id"]},
                                 {"table_code", t["table_code"]},
                                 {"total_price", round2(t["total_price"].get<double>())}});

        Json todayOrders = orders::toJsonList(db, db.rows("SELECT * FROM orders WHERE branch_id = ? AND status NOT IN ('draft', 'merged') "
                                                          "AND date_time >= ? AND date_time < ? "
                                                          "ORDER BY date_time DESC, id DESC",
                                                          {branch, today, today + "~"}));

        const auto ordersToday = ordersOn(db, branch, today);
        const auto customersToday = customersOn(db, branch, today);
        return ok(
            {{"header_badges",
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
             {"breakdowns", {{"payment_methods", methods}, {"top_menu_items", topItems}, {"top_tables", topTables}}},
             {"today_orders_list", todayOrders}});
    });
}

} // namespace qb
