// Reports of the active branch, computed from the stored orders, tickets and expenses over the
// period asked for: "start_date"/"end_date", else a named range in either spelling
// ("date_range_type" = "last7Days" or "last_7_days", "all"/"all_time" for no limit), and for
// some reports a daily time window "start_time"-"end_time". Answers carry "success": true and
// one "data" object; each day of the sales report lists its dishes under "items". Counts are
// whole numbers; times are local, without a zone.
#include "Api.h"
#include "Clock.h"
#include "Expenses.h"
#include "Fields.h"
#include "Format.h"
#include "Orders.h"
#include "routes/Routes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace qb {

namespace {

using fields::integer;
using fields::number;
using fields::text;

// Orders that count as sales: placed and not cancelled.
constexpr const char* kSold = " AND o.status NOT IN ('draft', 'cancelled', 'merged')";

struct Window {
    std::optional<std::pair<std::string, std::string>> dates;
    std::string startTime = "00:00:00";
    std::string endTime = "23:59:59";
    bool timed = false;
};

Window readWindow(const Ctx& c, bool withTimes)
{
    Window w;
    w.dates = c.period();
    if (w.dates && w.dates->first > w.dates->second)
        unprocessable("The start date must not be after the end date.");
    if (!withTimes)
        return w;
    auto time = [&](const char* key, std::string& out, bool end) {
        const std::string value = trim(c.query(key).value_or(""));
        if (value.empty())
            return;
        auto parsed = clock::parseTime(value);
        if (!parsed)
            throw ApiError(422, "The " + std::string(key == std::string("start_time") ? "start" : "end")
                                    + " time must be written as HH:MM.",
                           Json{{key, Json::array({"The time must be written as HH:MM."})}});
        // Times are chosen by the minute: the end time takes in its whole minute.
        out = end ? parsed->substr(0, 6) + "59" : parsed->substr(0, 6) + "00";
    };
    time("start_time", w.startTime, false);
    time("end_time", w.endTime, true);
    w.timed = w.startTime != "00:00:00" || w.endTime != "23:59:59";
    return w;
}

// " AND ..." limiting a stored date-time column to the window; its values go to `args`.
std::string within(const std::string& column, const Window& w, std::vector<DbValue>& args)
{
    std::string sql;
    if (w.dates) {
        sql += " AND date(" + column + ") BETWEEN ? AND ?";
        args.insert(args.end(), {w.dates->first, w.dates->second});
    }
    if (w.timed) {
        // A window past midnight (22:00 to 02:00) takes both ends of the day.
        sql += w.startTime <= w.endTime ? " AND time(" + column + ") BETWEEN ? AND ?"
                                        : " AND (time(" + column + ") >= ? OR time(" + column + ") <= ?)";
        args.insert(args.end(), {w.startTime, w.endTime});
    }
    return sql;
}

Json period(const Window& w)
{
    return Json{{"start_date", w.dates ? Json(w.dates->first) : Json(nullptr)},
                {"end_date", w.dates ? Json(w.dates->second) : Json(nullptr)},
                {"start_time", w.startTime.substr(0, 5)},
                {"end_time", w.endTime.substr(0, 5)}};
}

Reply report(Json data)
{
    return ok({{"data", std::move(data)}});
}

// The person who cancelled or removed something, as the audit reports show them.
Json actor(Db& db, const Json& userId)
{
    if (!userId.is_number())
        return nullptr;
    auto u = db.row("SELECT u.name, u.profile_photo_url, r.name AS role_name, r.display_name FROM users u "
                    "LEFT JOIN roles r ON r.id = u.role_id WHERE u.id = ?",
                    {userId});
    if (!u)
        return nullptr;
    Json roles = Json::array();
    if ((*u)["role_name"].is_string())
        roles.push_back({{"display_name", (*u)["display_name"]}, {"name", (*u)["role_name"]}});
    return Json{{"name", (*u)["name"]}, {"profile_photo_url", fields::textOrNull((*u)["profile_photo_url"])}, {"roles", roles}};
}

std::string taxKind(const std::string& name)
{
    const std::string n = lower(name);
    if (n.find("cgst") != std::string::npos)
        return "cgst";
    if (n.find("sgst") != std::string::npos)
        return "sgst";
    return "other";
}

Json parseList(const Json& text)
{
    if (!text.is_string())
        return Json::array();
    Json parsed = Json::parse(text.get<std::string>(), nullptr, false);
    return parsed.is_array() ? parsed : Json::array();
}

Reply salesReport(Ctx& c)
{
    const Window w = readWindow(c, true);
    std::vector<DbValue> args{c.branchId()};
    const std::string where = " WHERE o.branch_id = ?" + std::string(kSold) + within("o.date_time", w, args);

    struct Day {
        std::int64_t orders = 0, ordersWithDues = 0;
        double total = 0, outstanding = 0;
        std::map<std::string, double> methods;
    };
    std::map<std::string, Day> days;
    for (const auto& row : c.db.rows("SELECT date(o.date_time) AS day, COUNT(*) AS orders, SUM(o.total) AS total, "
                                     "SUM(CASE WHEN o.payment_status = 'paid' THEN 0 "
                                     "ELSE MAX(o.total - o.amount_paid, 0) END) AS outstanding, "
                                     "SUM(CASE WHEN o.payment_status <> 'paid' AND o.total - o.amount_paid > 0 THEN 1 "
                                     "ELSE 0 END) AS orders_with_dues FROM orders o"
                                         + where + " GROUP BY day",
                                     args)) {
        Day& d = days[text(row["day"])];
        d.orders = integer(row["orders"]);
        d.ordersWithDues = integer(row["orders_with_dues"]);
        d.total = number(row["total"]);
        d.outstanding = number(row["outstanding"]);
    }
    for (const auto& row : c.db.rows("SELECT date(o.date_time) AS day, p.payment_method, SUM(p.amount) AS amount "
                                     "FROM payments p JOIN orders o ON o.id = p.order_id"
                                         + where + " AND p.status = 'paid' GROUP BY day, p.payment_method",
                                     args)) {
        std::string method = lower(text(row["payment_method"]));
        if (method == "credit_card" || method == "debit_card")
            method = "card";
        days[text(row["day"])].methods[method] += number(row["amount"]);
    }

    // The dishes of each day, with their share of the order's taxes.
    std::map<std::string, Json> dishes;
    for (const auto& row : c.db.rows("SELECT date(o.date_time) AS day, l.item_name, SUM(l.quantity) AS quantity, "
                                     "SUM(l.amount) AS amount, SUM(CASE WHEN o.sub_total > 0 THEN "
                                     "l.amount * o.total_tax_amount / o.sub_total ELSE 0 END) AS tax "
                                     "FROM order_items l JOIN orders o ON o.id = l.order_id"
                                         + where + " AND l.status <> 'cancelled' GROUP BY day, l.item_name "
                                                   "ORDER BY day, amount DESC, l.item_name",
                                     args)) {
        const auto qty = integer(row["quantity"]);
        const double amount = number(row["amount"]);
        const double tax = number(row["tax"]);
        Json& list = dishes[text(row["day"])];
        if (!list.is_array())
            list = Json::array();
        list.push_back({{"item_name", row["item_name"]},
                        {"quantity", qty},
                        {"average_price", qty ? round2(amount / static_cast<double>(qty)) : 0.0},
                        {"tax_amount", round2(tax)},
                        {"total_amount", round2(amount + tax)}});
    }

    static const std::vector<std::string> dayMethods = {"cash", "card", "upi", "bank_transfer", "razorpay"};
    static const std::vector<std::string> allMethods = {"cash",     "card",   "upi",        "bank_transfer",
                                                        "razorpay", "stripe", "flutterwave"};
    Json sales = Json::array();
    std::int64_t orders = 0, ordersWithDues = 0;
    double revenue = 0, outstanding = 0, received = 0;
    std::map<std::string, double> byMethod;
    for (const auto& [day, d] : days) {
        Json row = {{"date", day},
                    {"formatted_date", clock::formattedDate(day)},
                    {"total_orders", d.orders},
                    {"total_amount", round2(d.total)}};
        for (const auto& m : dayMethods)
            row[m + "_amount"] = round2(d.methods.count(m) ? d.methods.at(m) : 0.0);
        row["outstanding_amount"] = round2(d.outstanding);
        row["outstanding_orders"] = d.ordersWithDues;
        row["items"] = dishes.count(day) ? dishes.at(day) : Json::array();
        sales.push_back(row);
        orders += d.orders;
        ordersWithDues += d.ordersWithDues;
        revenue += d.total;
        outstanding += d.outstanding;
        for (const auto& [m, amount] : d.methods) {
            byMethod[m] += amount;
            received += amount;
        }
    }
    Json summary = {{"total_revenue", round2(revenue)}, {"total_orders", orders}};
    for (const auto& m : allMethods)
        summary[m + "_amount"] = round2(byMethod.count(m) ? byMethod.at(m) : 0.0);
    summary["total_outstanding_amount"] = round2(outstanding);
    summary["total_outstanding_orders"] = ordersWithDues;
    summary["total_received_payments"] = round2(received);
    return report({{"sales", sales}, {"summary", summary}, {"period", period(w)}});
}

// Sold order lines of the window, with their dish's category.
std::vector<Json> soldLines(Ctx& c, const Window& w, const std::string& groupBy, const std::string& columns)
{
    std::vector<DbValue> args{c.branchId()};
    const std::string sql = "SELECT " + columns
        + ", SUM(l.quantity) AS quantity, SUM(l.amount) AS amount FROM order_items l "
          "JOIN orders o ON o.id = l.order_id LEFT JOIN menu_items m ON m.id = l.menu_item_id "
          "LEFT JOIN item_categories ic ON ic.id = m.category_id "
          "WHERE o.branch_id = ? AND l.status <> 'cancelled'"
        + std::string(kSold) + within("o.date_time", w, args) + " GROUP BY " + groupBy + " ORDER BY amount DESC, "
        + groupBy;
    return c.db.rows(sql, args);
}

Reply itemReport(Ctx& c)
{
    const Window w = readWindow(c, true);
    Json items = Json::array();
    std::int64_t quantity = 0;
    double revenue = 0;
    for (const auto& row : soldLines(c, w, "l.menu_item_id, l.item_name",
                                     "l.menu_item_id, l.item_name, MAX(m.image) AS image, "
                                     "MAX(ic.category_name) AS category_name")) {
        const auto qty = integer(row["quantity"]);
        const double amount = round2(number(row["amount"]));
        const Json category = row["category_name"].is_string() ? row["category_name"] : Json("Uncategorised");
        Json item = {{"menu_item_id", row["menu_item_id"]},
                     {"item_name", row["item_name"]},
                     {"category", {{"category_name", category}}},
                     {"category_name", category},
                     {"quantity_sold", qty},
                     {"price", qty ? round2(amount / static_cast<double>(qty)) : 0.0},
                     {"total_revenue", amount}};
        if (row["image"].is_string() && !text(row["image"]).empty())
            item["item_photo_url"] = row["image"];
        items.push_back(item);
        quantity += qty;
        revenue += amount;
    }
    return report({{"items", items},
                   {"summary", {{"total_revenue", round2(revenue)}, {"total_quantity_sold", quantity}}},
                   {"period", period(w)}});
}

Reply categoryReport(Ctx& c)
{
    const Window w = readWindow(c, true);
    const auto rows = soldLines(c, w, "category_name", "COALESCE(ic.category_name, 'Uncategorised') AS category_name");
    double total = 0;
    std::int64_t quantity = 0;
    for (const auto& row : rows) {
        total += number(row["amount"]);
        quantity += integer(row["quantity"]);
    }
    Json categories = Json::array();
    for (const auto& row : rows) {
        const double amount = round2(number(row["amount"]));
        categories.push_back({{"category_name", row["category_name"]},
                              {"total_quantity", integer(row["quantity"])},
                              {"total_amount", amount},
                              {"percentage", total > 0 ? std::round(number(row["amount"]) / total * 10000.0) / 10000.0 : 0.0}});
    }
    return report({{"categories", categories},
                   {"summary", {{"total_amount", round2(total)}, {"total_quantity", quantity}}},
                   {"period", period(w)}});
}

Reply deliveryReport(Ctx& c)
{
    const Window w = readWindow(c, true);
    std::vector<DbValue> args{c.branchId()};
    const std::string filter = within("o.date_time", w, args);
    std::map<std::int64_t, Json> totals; // platform id (0: none) -> row
    for (const auto& row : c.db.rows("SELECT COALESCE(o.delivery_platform_id, 0) AS platform, COUNT(*) AS orders, "
                                     "SUM(o.total) AS revenue, SUM(o.delivery_fee) AS fees FROM orders o "
                                     "WHERE o.branch_id = ? AND o.order_type = 'delivery'"
                                         + std::string(kSold) + filter + " GROUP BY platform",
                                     args))
        totals[integer(row["platform"])] = row;

    Json platforms = Json::array();
    std::int64_t orders = 0;
    double revenue = 0, commission = 0, fees = 0;
    auto add = [&](const std::string& name, double rate, const Json& row) {
        const auto count = integer(member(row, "orders"));
        const double r = round2(number(member(row, "revenue")));
        const double fee = round2(number(member(row, "fees")));
        const double cut = round2(r * rate / 100.0);
        platforms.push_back({{"platform", name},
                             {"name", name},
                             {"total_orders", count},
                             {"revenue", r},
                             {"total_revenue", r},
                             {"delivery_fee", fee},
                             {"commission_rate", rate},
                             {"commission", cut},
                             {"net_revenue", round2(r - cut)}});
        orders += count;
        revenue += r;
        commission += cut;
        fees += fee;
    };
    for (const auto& p : c.db.rows("SELECT id, name, commission_rate FROM delivery_platforms WHERE branch_id = ? "
                                   "ORDER BY id",
                                   {c.branchId()})) {
        auto it = totals.find(integer(p["id"]));
        add(text(p["name"]), number(p["commission_rate"]), it != totals.end() ? it->second : Json::object());
    }
    if (auto it = totals.find(0); it != totals.end())
        add("Direct Delivery", 0, it->second);
    return report({{"platforms", platforms},
                   {"summary",
                    {{"total_orders", orders},
                     {"total_revenue", round2(revenue)},
                     {"total_commission", round2(commission)},
                     {"total_delivery_fees", round2(fees)},
                     {"net_revenue", round2(revenue - commission)}}},
                   {"period", period(w)}});
}

Reply taxReport(Ctx& c)
{
    const Window w = readWindow(c, true);
    if (const std::string tab = trim(c.query("tab").value_or(""));
        !tab.empty() && tab != "byTaxType" && tab != "byDate" && tab != "byOrder")
        throw ApiError(422, "The tab must be byTaxType, byDate or byOrder.",
                       Json{{"tab", Json::array({"The tab is invalid."})}});
    std::vector<DbValue> args{c.branchId()};
    const auto orders = c.db.rows("SELECT o.* FROM orders o WHERE o.branch_id = ?" + std::string(kSold)
                                      + within("o.date_time", w, args) + " ORDER BY o.date_time, o.id",
                                  args);

    struct TaxTotal {
        std::string name;
        double percent = 0, amount = 0;
        std::int64_t items = 0, orders = 0;
    };
    std::vector<std::int64_t> taxOrder;
    std::map<std::int64_t, TaxTotal> byTax;
    struct DayTotal {
        std::int64_t orders = 0, items = 0;
        double cgst = 0, sgst = 0, tax = 0, net = 0;
    };
    std::map<std::string, DayTotal> byDay;
    Json byOrder = Json::array();
    double taxTotal = 0, grossTotal = 0;

    for (const auto& o : orders) {
        std::map<std::int64_t, std::int64_t> itemsPerTax;
        std::int64_t items = 0;
        for (const auto& l : c.db.rows("SELECT quantity, tax_ids FROM order_items WHERE order_id = ? AND status <> 'cancelled'",
                                       {o["id"]})) {
            items += integer(l["quantity"]);
            for (const auto& id : parseList(l["tax_ids"]))
                itemsPerTax[integer(id)] += integer(l["quantity"]);
        }
        double cgst = 0, sgst = 0, tax = 0;
        for (const auto& t : parseList(o["taxes"])) {
            const auto id = integer(t.value("tax_id", t.value("id", Json())));
            const double amount = number(t.value("amount", Json()));
            if (!byTax.count(id)) {
                taxOrder.push_back(id);
                byTax[id] = {text(t.value("tax_name", Json())), number(t.value("percent", Json())), 0, 0, 0};
            }
            TaxTotal& total = byTax[id];
            total.amount += amount;
            total.orders += 1;
            total.items += itemsPerTax[id];
            const std::string kind = taxKind(total.name);
            (kind == "cgst" ? cgst : kind == "sgst" ? sgst : tax) += amount;
        }
        tax += cgst + sgst;
        const double net = round2(number(o["sub_total"]) - number(o["discount_amount"]));
        const std::string dateTime = text(o["date_time"]);
        DayTotal& day = byDay[dateTime.substr(0, 10)];
        day.orders += 1;
        day.items += items;
        day.cgst += cgst;
        day.sgst += sgst;
        day.tax += tax;
        day.net += net;
        byOrder.push_back({{"order_id", o["id"]},
                           {"order_number", orders::formattedNumber(integer(o["order_number"]))},
                           {"date_time", clock::isoLocal(dateTime)},
                           {"subtotal", net},
                           {"cgst", round2(cgst)},
                           {"sgst", round2(sgst)},
                           {"total_tax", round2(tax)},
                           {"total_amount", round2(net + tax)}});
        taxTotal += tax;
        grossTotal += net + tax;
    }

    Json breakdown = Json::array();
    for (auto id : taxOrder) {
        const TaxTotal& t = byTax[id];
        breakdown.push_back({{"tax_id", id},
                             {"name", t.name},
                             {"percent", t.percent},
                             {"total_amount", round2(t.amount)},
                             {"items_count", t.items},
                             {"orders_count", t.orders}});
    }
    Json byDate = Json::array();
    for (const auto& [day, d] : byDay)
        byDate.push_back({{"date", day},
                          {"total_orders", d.orders},
                          {"total_items", d.items},
                          {"cgst", round2(d.cgst)},
                          {"sgst", round2(d.sgst)},
                          {"total_tax", round2(d.tax)},
                          {"gross_total", round2(d.net + d.tax)},
                          {"net_sales", round2(d.net)}});
    return report({{"tax_breakdown", breakdown},
                   {"tax_by_date", byDate},
                   {"tax_by_order", byOrder},
                   {"summary",
                    {{"total_tax", round2(taxTotal)},
                     {"total_amount", round2(grossTotal)},
                     {"total_orders", static_cast<std::int64_t>(orders.size())}}},
                   {"period", period(w)}});
}

Reply expenseReport(Ctx& c)
{
    const Window w = readWindow(c, false);
    std::string where = " WHERE e.branch_id = ?";
    std::vector<DbValue> args{c.branchId()};
    if (w.dates) {
        where += " AND e.expense_date BETWEEN ? AND ?";
        args.insert(args.end(), {w.dates->first, w.dates->second});
    }
    Json list = Json::array();
    double total = 0, paid = 0;
    std::vector<std::string> categoryOrder;
    std::map<std::string, std::pair<double, std::int64_t>> byCategory;
    for (const auto& row :
         c.db.rows(std::string(expenses::kSelect) + where + " ORDER BY e.expense_date DESC, e.id DESC", args)) {
        const double amount = number(row["amount"]);
        total += amount;
        if (text(row["payment_status"]) == "paid")
            paid += amount;
        const std::string category = row["category_name"].is_string() ? text(row["category_name"]) : "Uncategorised";
        if (!byCategory.count(category))
            categoryOrder.push_back(category);
        byCategory[category].first += amount;
        byCategory[category].second += 1;
        list.push_back(expenses::toJson(row));
    }
    Json categories = Json::array();
    for (const auto& name : categoryOrder)
        categories.push_back({{"name", name},
                              {"total_amount", round2(byCategory[name].first)},
                              {"count", byCategory[name].second}});
    return report({{"expenses", list},
                   {"summary",
                    {{"total_amount", round2(total)},
                     {"total_count", static_cast<std::int64_t>(list.size())},
                     {"paid_amount", round2(paid)},
                     {"pending_amount", round2(total - paid)},
                     {"categories", categories}}},
                   {"period", period(w)}});
}

Reply cancelledOrdersReport(Ctx& c)
{
    const Window w = readWindow(c, false);
    std::vector<DbValue> args{c.branchId()};
    const auto rows = c.db.rows(
        "SELECT o.*, t.table_code, u.name AS waiter_name, u.profile_photo_url AS waiter_photo, cu.name AS linked_name, "
        "cu.phone AS linked_phone, cr.reason FROM orders o LEFT JOIN tables t ON t.id = o.table_id "
        "LEFT JOIN users u ON u.id = o.waiter_id LEFT JOIN customers cu ON cu.id = o.customer_id "
        "LEFT JOIN cancel_reasons cr ON cr.id = o.cancel_reason_id "
        "WHERE o.branch_id = ? AND o.status = 'cancelled'"
            + within("o.date_time", w, args) + " ORDER BY o.updated_at DESC, o.id DESC",
        args);
    Json list = Json::array();
    double amount = 0;
    std::vector<std::string> reasonOrder;
    std::map<std::string, std::int64_t> reasons;
    for (const auto& o : rows) {
        const std::string formatted = orders::formattedNumber(integer(o["order_number"]));
        std::string reason = text(o["reason"]);
        if (reason.empty())
            reason = text(o["cancel_comment"]);
        if (reason.empty())
            reason = "Not specified";
        if (!reasons.count(reason))
            reasonOrder.push_back(reason);
        ++reasons[reason];
        const std::string customerName = o["linked_name"].is_string() ? text(o["linked_name"]) : text(o["customer_name"]);
        const std::string customerPhone =
            o["linked_phone"].is_string() ? text(o["linked_phone"]) : text(o["customer_phone"]);
        Json row = {{"id", o["id"]},
                    {"order_number", o["order_number"]},
                    {"formatted_order_number", formatted},
                    {"show_formatted_order_number", formatted},
                    {"order_type", o["order_type"]},
                    {"custom_order_type_name", o["order_type_name"]}};
        if (o["table_code"].is_string()) {
            row["table"] = {{"table_code", o["table_code"]}};
            row["table_number"] = o["table_code"];
        }
        if (o["waiter_name"].is_string()) {
            row["waiter"] = {{"name", o["waiter_name"]}, {"profile_photo_url", fields::textOrNull(o["waiter_photo"])}};
            row["waiter_name"] = o["waiter_name"];
        }
        row["customer"] = {{"name", customerName.empty() ? Json("Walk-in Guest") : Json(customerName)},
                           {"phone", customerPhone.empty() ? Json(nullptr) : Json(customerPhone)}};
        row["cancel_reason_text"] = reason;
        row["cancel_reason"] = o["reason"].is_string() ? Json{{"id", o["cancel_reason_id"]}, {"reason", o["reason"]}}
                                                       : Json(nullptr);
        row["cancel_comment"] = fields::textOrNull(o["cancel_comment"]);
        row["cancelled_by_user"] = actor(c.db, o["cancelled_by"]);
        row["total"] = o["total"];
        row["date_time"] = clock::isoLocal(text(o["date_time"]));
        row["updated_at"] = clock::isoLocal(text(o["updated_at"]));
        amount += number(o["total"]);
        list.push_back(std::move(row));
    }
    std::stable_sort(reasonOrder.begin(), reasonOrder.end(),
                     [&](const std::string& a, const std::string& b) { return reasons[a] > reasons[b]; });
    Json top = Json::array();
    for (const auto& r : reasonOrder)
        top.push_back({{"name", r}, {"count", reasons[r]}});
    return report({{"cancelled_orders", list},
                   {"top_reasons", top},
                   {"summary",
                    {{"total_cancelled_orders", static_cast<std::int64_t>(list.size())},
                     {"total_cancelled_amount", round2(amount)}}},
                   {"period", period(w)}});
}

Reply removedItemsReport(Ctx& c)
{
    const Window w = readWindow(c, false);
    std::vector<DbValue> args{c.branchId()};
    const auto rows = c.db.rows(
        "SELECT l.*, k.kot_number, o.order_number, t.table_code FROM order_items l JOIN orders o ON o.id = l.order_id "
        "LEFT JOIN kots k ON k.id = l.kot_id LEFT JOIN tables t ON t.id = o.table_id "
        "WHERE o.branch_id = ? AND l.status = 'cancelled'"
            + within("l.updated_at", w, args) + " ORDER BY l.updated_at DESC, l.id DESC",
        args);
    Json list = Json::array();
    std::int64_t quantity = 0;
    double amount = 0;
    for (const auto& l : rows) {
        const std::string formatted = orders::formattedNumber(integer(l["order_number"]));
        const Json table = l["table_code"].is_string() ? Json{{"table_code", l["table_code"]}} : Json(nullptr);
        Json row = {{"id", l["id"]},
                    {"kot_id", fields::orNull(l["kot_id"])},
                    {"kot",
                     {{"kot_number", fields::orNull(l["kot_number"])},
                      {"order", {{"order_number", formatted}, {"table", table}}},
                      {"table", table}}},
                    {"order_id", l["order_id"]},
                    {"order_number", formatted},
                    {"table_number", fields::orNull(l["table_code"])},
                    {"menu_item", {{"item_name", l["item_name"]}, {"price", l["price"]}}},
                    {"item_name", l["item_name"]}};
        if (l["variation_name"].is_string()) {
            row["menu_item_variation"] = {{"variation_name", l["variation_name"]}, {"price", l["price"]}};
            row["variation"] = l["variation_name"];
        }
        row["quantity"] = l["quantity"];
        row["price"] = l["price"];
        row["amount"] = l["amount"];
        row["cancel_reason_text"] = fields::textOrNull(l["cancel_reason_text"]);
        row["cancelled_by_user"] = actor(c.db, l["cancelled_by"]);
        row["created_at"] = clock::isoLocal(text(l["created_at"]));
        row["updated_at"] = clock::isoLocal(text(l["updated_at"]));
        quantity += integer(l["quantity"]);
        amount += number(l["amount"]);
        list.push_back(std::move(row));
    }
    return report({{"removed_items", list},
                   {"summary",
                    {{"total_removed_items", quantity},
                     {"total_removed_amount", round2(amount)},
                     {"total_entries", static_cast<std::int64_t>(list.size())}}},
                   {"period", period(w)}});
}

} // namespace

void reportRoutes(Api& api)
{
    api.get("/api/v1/reports/sales", need("Show Reports"), salesReport);
    api.get("/api/v1/reports/items", need("Show Reports"), itemReport);
    api.get("/api/v1/reports/categories", need("Show Reports"), categoryReport);
    api.get("/api/v1/reports/delivery-apps", need("Show Reports"), deliveryReport);
    api.get("/api/v1/reports/tax", need("Show Reports"), taxReport);
    api.get("/api/v1/reports/expenses", need("Show Reports"), expenseReport);
    api.get("/api/v1/reports/cancelled-orders", need("Show Reports"), cancelledOrdersReport);
    api.get("/api/v1/reports/removed-kot-items", need("Show Reports"), removedItemsReport);
}

} // namespace qb
