#include "Orders.h"

#include "Api.h"
#include "Clock.h"
#include "Crypto.h"
#include "Format.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace qb::orders {

namespace {

Json orNull(const Json& v)
{
    return v.is_null() ? Json(nullptr) : v;
}

std::int64_t i64(const Json& v, std::int64_t fallback = 0)
{
    return v.is_number() ? v.get<std::int64_t>() : fallback;
}

double real(const Json& v)
{
    return v.is_number() ? v.get<double>() : 0.0;
}

std::string str(const Json& v)
{
    return v.is_string() ? v.get<std::string>() : std::string();
}

Json parseList(const Json& text)
{
    if (!text.is_string())
        return Json::array();
    Json parsed = Json::parse(text.get<std::string>(), nullptr, false);
    return parsed.is_array() ? parsed : Json::array();
}

[[noreturn]] void lineError(std::size_t index, const std::string& field, const std::string& message)
{
    const std::string key = "items." + std::to_string(index) + "." + field;
    throw ApiError(422, message, Json{{key, Json::array({message})}});
}

} // namespace

std::string formattedNumber(std::int64_t orderNumber)
{
    return "ORD-" + std::to_string(orderNumber);
}

std::int64_t nextOrderNumber(Db& db, std::int64_t branchId)
{
    return db.scalar("SELECT COALESCE(MAX(order_number), 0) + 1 FROM orders WHERE branch_id = ?", {branchId});
}

std::vector<Line> readLines(const Json& items)
{
    if (items.is_null())
        return {};
    if (!items.is_array())
        throw ApiError(422, "The items must be a list.", Json{{"items", Json::array({"The items must be a list."})}});
    if (items.size() > 200)
        throw ApiError(422, "An order may hold at most 200 lines.");
    std::vector<Line> lines;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Json& entry = items[i];
        if (!entry.is_object())
            lineError(i, "id", "Each item must be an object.");
        Line line;
        std::optional<std::int64_t> id;
        for (const char* key : {"item_id", "menu_item_id", "id"})
            if (!(id = readId(member(entry, key))) && !member(entry, key).is_null())
                lineError(i, "id", "The selected menu item is invalid.");
            else if (id)
                break;
        if (!id)
            lineError(i, "id", "The menu item of each line is required.");
        line.menuItemId = *id;

        const Json& qty = member(entry, "quantity").is_null() ? member(entry, "qty") : member(entry, "quantity");
        if (!qty.is_null()) {
            auto q = readInt(qty);
            if (!q || *q < 1 || *q > 999)
                lineError(i, "quantity", "The quantity must be a whole number from 1 to 999.");
            line.quantity = *q;
        }
        const Json& price = member(entry, "price");
        if (!price.is_null()) {
            auto p = readNumber(price);
            if (!p || *p < 0 || *p > 10'000'000)
                lineError(i, "price", "The price must be a number of at least 0.");
            line.price = p;
        }
        const Json& variant = member(entry, "variant_id");
        if (!variant.is_null()) {
            auto v = readInt(variant);
            if (!v || *v < 0)
                lineError(i, "variant_id", "The selected variation is invalid.");
            if (*v > 0)
                line.variationId = v;
        }
        const Json& note = member(entry, "note");
        if (!note.is_null()) {
            auto t = readText(note);
            if (!t || t->size() > 500)
                lineError(i, "note", "The note may not be longer than 500 characters.");
            line.note = trim(*t);
        }
        const Json& modifiers = member(entry, "modifier_ids");
        if (!modifiers.is_null()) {
            if (!modifiers.is_array() || modifiers.size() > 50)
                lineError(i, "modifier_ids", "The add-ons must be a list of ids.");
            for (const auto& m : modifiers) {
                auto mid = readInt(m);
                if (!mid)
                    lineError(i, "modifier_ids", "The add-ons must be a list of ids.");
                if (*mid > 0 && std::find(line.modifierIds.begin(), line.modifierIds.end(), *mid)
                                    == line.modifierIds.end())
                    line.modifierIds.push_back(*mid);
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void addLines(Db& db, std::int64_t branchId, std::int64_t orderId, const std::vector<Line>& lines,
              std::optional<std::int64_t> kotId)
{
    const auto order = db.row("SELECT order_type_id FROM orders WHERE id = ?", {orderId});
    const std::string now = clock::now();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        auto item = db.row("SELECT id, item_name, price FROM menu_items WHERE id = ? AND branch_id = ?",
                           {line.menuItemId, branchId});
        if (!item)
            lineError(i, "id", "The selected menu item is invalid.");

        std::optional<Json> variation;
        if (line.variationId) {
            variation = db.row("SELECT id, variation, price FROM menu_item_variations WHERE id = ? AND menu_item_id = ?",
                               {*line.variationId, line.menuItemId});
            if (!variation)
                lineError(i, "variant_id", "The selected variation is invalid.");
        }

        Json modifiers = Json::array();
        double modifierTotal = 0;
        for (auto optionId : line.modifierIds) {
            auto option = db.row("SELECT o.id, o.name, o.price FROM modifier_options o "
                                 "JOIN menu_item_modifier_groups mg ON mg.group_id = o.group_id "
                                 "WHERE o.id = ? AND mg.menu_item_id = ?",
                                 {optionId, line.menuItemId});
            if (!option)
                lineError(i, "modifier_ids", "The selected add-on is invalid.");
            modifierTotal += real((*option)["price"]);
            modifiers.push_back({{"id", (*option)["id"]}, {"name", (*option)["name"]}, {"price", (*option)["price"]}});
        }

        double price;
        if (line.price) {
            price = *line.price;
        } else if (variation) {
            price = real((*variation)["price"]) + modifierTotal;
        } else {
            double typed = 0;
            if (order && (*order)["order_type_id"].is_number())
                typed = db.scalarReal("SELECT price FROM menu_item_prices WHERE menu_item_id = ? AND order_type_id = ?",
                                      {line.menuItemId, (*order)["order_type_id"]});
            price = (typed > 0 ? typed : real((*item)["price"])) + modifierTotal;
        }
        price = round2(price);

        Json taxIds = Json::array();
        for (const auto& t : db.rows("SELECT tax_id FROM menu_item_taxes WHERE menu_item_id = ? ORDER BY tax_id",
                                     {line.menuItemId}))
            taxIds.push_back(t["tax_id"]);

        db.insert("INSERT INTO order_items (order_id, kot_id, menu_item_id, variation_id, item_name, variation_name, "
                  "quantity, price, amount, note, modifiers, tax_ids, status, created_at, updated_at) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'pending', ?, ?)",
                  {orderId, kotId, line.menuItemId, line.variationId, str((*item)["item_name"]),
                   variation ? DbValue(str((*variation)["variation"])) : DbValue(), line.quantity, price,
                   round2(price * static_cast<double>(line.quantity)), line.note, modifiers.dump(), taxIds.dump(), now,
                   now});
    }
}

std::int64_t createKot(Db& db, std::int64_t branchId, std::int64_t orderId, const std::string& status)
{
    const std::int64_t number =
        db.scalar("SELECT COALESCE(MAX(kot_number), 0) + 1 FROM kots WHERE branch_id = ?", {branchId});
    const std::string now = clock::now();
    return db.insert("INSERT INTO kots (branch_id, order_id, kot_number, status, created_at, updated_at) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {branchId, orderId, number, status, now, now});
}

void recompute(Db& db, std::int64_t orderId)
{
    auto order = db.row("SELECT o.*, b.restaurant_id FROM orders o JOIN branches b ON b.id = o.branch_id "
                        "WHERE o.id = ?",
                        {orderId});
    if (!order)
        return;
    const auto lines =
        db.rows("SELECT amount, tax_ids FROM order_items WHERE order_id = ? AND status <> 'cancelled' ORDER BY id",
                {orderId});
    double sub = 0;
    for (const auto& l : lines)
        sub += real(l["amount"]);
    sub = round2(sub);

    const double value = real((*order)["discount_value"]);
    double discount = 0;
    if (value > 0)
        discount = str((*order)["discount_type"]) == "percent" ? std::min(sub, sub * value / 100.0)
                                                                : std::min(value, sub);
    discount = round2(discount);
    const double ratio = sub > 0 ? (sub - discount) / sub : 1.0;

    // Taxes in the order in which they first occur on the lines.
    std::vector<std::int64_t> taxOrder;
    std::map<std::int64_t, double> taxAmounts;
    std::map<std::int64_t, Json> taxRows;
    for (const auto& l : lines) {
        for (const auto& idValue : parseList(l["tax_ids"])) {
            const std::int64_t taxId = i64(idValue);
            if (!taxRows.count(taxId)) {
                auto t = db.row("SELECT id, tax_name, tax_percent FROM taxes WHERE id = ? AND restaurant_id = ?",
                                {taxId, (*order)["restaurant_id"]});
                if (!t)
                    continue;
                taxRows[taxId] = *t;
                taxOrder.push_back(taxId);
            }
            taxAmounts[taxId] += real(taxRows[taxId]["tax_percent"]) / 100.0 * real(l["amount"]) * ratio;
        }
    }
    Json taxes = Json::array();
    double taxTotal = 0;
    for (auto taxId : taxOrder) {
        const double amount = round2(taxAmounts[taxId]);
        taxTotal += amount;
        taxes.push_back({{"id", taxId},
                         {"tax_id", taxId},
                         {"tax_name", taxRows[taxId]["tax_name"]},
                         {"percent", taxRows[taxId]["tax_percent"]},
                         {"amount", amount}});
    }
    const double total = round2(sub - discount + taxTotal + real((*order)["delivery_fee"]));
    db.run("UPDATE orders SET sub_total = ?, discount_amount = ?, total_tax_amount = ?, taxes = ?, total = ?, "
           "updated_at = ? WHERE id = ?",
           {sub, discount, round2(taxTotal), taxes.dump(), total, clock::now(), orderId});

    // A partly paid order whose balance vanished (a line was removed) is paid now.
    const std::string payment = str((*order)["payment_status"]);
    const double paid = real((*order)["amount_paid"]);
    if (payment == "partial" && paid >= total - 0.005)
        db.run("UPDATE orders SET payment_status = 'paid', status = 'paid', order_status = 'completed' WHERE id = ?",
               {orderId});
}

void followKitchen(Db& db, std::int64_t orderId)
{
    auto order = db.row("SELECT status FROM orders WHERE id = ?", {orderId});
    if (!order || str((*order)["status"]) != "kot")
        return;
    const auto tickets = db.rows("SELECT status FROM kots WHERE order_id = ? AND status <> 'cancelled'", {orderId});
    if (tickets.empty())
        return;
    bool allServed = true, allReady = true, anyStarted = false;
    for (const auto& t : tickets) {
        const std::string s = str(t["status"]);
        allServed = allServed && s == "served";
        allReady = allReady && (s == "food_ready" || s == "served");
        anyStarted = anyStarted || s != "pending";
    }
    const char* next = allServed ? "served" : allReady ? "food_ready" : anyStarted ? "preparing" : "confirmed";
    db.run("UPDATE orders SET order_status = ?, updated_at = ? WHERE id = ?", {next, clock::now(), orderId});
}

std::optional<Json> find(Db& db, std::int64_t branchId, std::int64_t orderId)
{
    return db.row("SELECT * FROM orders WHERE id = ? AND branch_id = ?", {orderId, branchId});
}

Json require(Db& db, std::int64_t branchId, std::int64_t orderId)
{
    auto order = find(db, branchId, orderId);
    if (!order)
        notFound("Order");
    return *order;
}

bool isClosed(const Json& orderRow)
{
    const std::string s = str(orderRow["status"]);
    return s == "paid" || s == "cancelled";
}

std::string allKotNumbers(Db& db, std::int64_t orderId)
{
    std::string out;
    for (const auto& k : db.rows("SELECT kot_number FROM kots WHERE order_id = ? AND status <> 'cancelled' "
                                 "ORDER BY kot_number",
                                 {orderId})) {
        if (!out.empty())
            out += " / ";
        out += std::to_string(i64(k["kot_number"]));
    }
    return out;
}

Json toJson(Db& db, std::int64_t orderId)
{
    auto row = db.row("SELECT * FROM orders WHERE id = ?", {orderId});
    return row ? toJson(db, *row) : Json(nullptr);
}

Json toJson(Db& db, const Json& row)
{
    const std::int64_t id = i64(row["id"]);
    const std::string formatted = formattedNumber(i64(row["order_number"]));
    const std::string dateTime = str(row["date_time"]);

    Json table = nullptr;
    std::string tableCode, areaName;
    if (row["table_id"].is_number())
        if (auto t = db.row("SELECT t.id, t.table_code, a.area_name FROM tables t "
                            "LEFT JOIN areas a ON a.id = t.area_id WHERE t.id = ?",
                            {row["table_id"]})) {
            tableCode = str((*t)["table_code"]);
            areaName = str((*t)["area_name"]);
            table = {{"id", (*t)["id"]}, {"table_code", tableCode}, {"area_name", orNull((*t)["area_name"])}};
        }

    Json customer = nullptr;
    std::string customerName = str(row["customer_name"]);
    std::string customerPhone = str(row["customer_phone"]);
    if (row["customer_id"].is_number())
        if (auto c = db.row("SELECT id, name, phone, email FROM customers WHERE id = ?", {row["customer_id"]})) {
            customerName = str((*c)["name"]);
            if (customerPhone.empty())
                customerPhone = str((*c)["phone"]);
            customer = {{"id", (*c)["id"]},
                        {"name", customerName},
                        {"phone", orNull((*c)["phone"])},
                        {"email", orNull((*c)["email"])}};
        }
    if (customerName.empty())
        customerName = "Walk-in Guest";

    Json waiter = nullptr;
    std::string waiterName;
    if (row["waiter_id"].is_number())
        if (auto w = db.row("SELECT id, name FROM users WHERE id = ?", {row["waiter_id"]})) {
            waiterName = str((*w)["name"]);
            waiter = {{"id", (*w)["id"]}, {"name", waiterName}};
        }

    Json items = Json::array();
    for (const auto& l : db.rows("SELECT * FROM order_items WHERE order_id = ? AND status <> 'cancelled' ORDER BY id",
                                 {id})) {
        Json line = {{"id", l["id"]},
                     {"menu_item_id", orNull(l["menu_item_id"])},
                     {"item_name", l["item_name"]},
                     {"variation_id", orNull(l["variation_id"])},
                     {"variation_name", orNull(l["variation_name"])},
                     {"quantity", l["quantity"]},
                     {"price", l["price"]},
                     {"amount", l["amount"]},
                     {"note", l["note"]},
                     {"modifiers", parseList(l["modifiers"])},
                     {"kot_id", orNull(l["kot_id"])}};
        if (l["menu_item_id"].is_number())
            if (auto m = db.row("SELECT image FROM menu_items WHERE id = ?", {l["menu_item_id"]});
                m && (*m)["image"].is_string() && !str((*m)["image"]).empty())
                line["item_photo_url"] = (*m)["image"];
        items.push_back(std::move(line));
    }

    Json kots = Json::array();
    for (const auto& k : db.rows("SELECT id, kot_number, status FROM kots WHERE order_id = ? ORDER BY id", {id}))
        kots.push_back({{"id", k["id"]}, {"kot_number", k["kot_number"]}, {"status", k["status"]}});

    const std::string paymentStatus = str(row["payment_status"]);
    Json payments = Json::array();
    if (paymentStatus == "paid")
        for (const auto& p : db.rows("SELECT id, amount, payment_method, transaction_id, created_at FROM payments "
                                     "WHERE order_id = ? AND status = 'paid' ORDER BY id",
                                     {id}))
            payments.push_back({{"id", p["id"]},
                                {"payment_method", p["payment_method"]},
                                {"amount", p["amount"]},
                                {"transaction_id", orNull(p["transaction_id"])},
                                {"created_at", clock::iso(str(p["created_at"]))}});

    Json platform = nullptr;
    if (row["delivery_platform_id"].is_number())
        if (auto p = db.row("SELECT name FROM delivery_platforms WHERE id = ?", {row["delivery_platform_id"]}))
            platform = (*p)["name"];

    Json cancelReason = nullptr;
    if (row["cancel_reason_id"].is_number())
        if (auto r = db.row("SELECT id, reason FROM cancel_reasons WHERE id = ?", {row["cancel_reason_id"]}))
            cancelReason = {{"id", (*r)["id"]}, {"reason", (*r)["reason"]}};

    const double total = real(row["total"]);
    const double paid = real(row["amount_paid"]);
    Json out = {{"id", id},
                {"order_number", row["order_number"]},
                {"formatted_order_number", formatted},
                {"show_formatted_order_number", formatted},
                {"order_type", row["order_type"]},
                {"order_type_id", orNull(row["order_type_id"])},
                {"order_type_name", row["order_type_name"]},
                {"table_id", orNull(row["table_id"])}};
    if (!table.is_null()) {
        out["table_code"] = tableCode;
        out["table"] = table;
        out["area_name"] = areaName;
    }
    out["customer_id"] = orNull(row["customer_id"]);
    out["customer_name"] = customerName;
    out["customer_phone"] = customerPhone;
    if (!customer.is_null())
        out["customer"] = customer;
    out["waiter_id"] = orNull(row["waiter_id"]);
    if (!waiter.is_null()) {
        out["waiter_name"] = waiterName;
        out["waiter"] = waiter;
    }
    out["number_of_pax"] = row["number_of_pax"];
    out["status"] = row["status"];
    out["order_status"] = row["order_status"];
    out["payment_status"] = paymentStatus;
    out["is_paid"] = paymentStatus == "paid";
    out["payment_method"] = orNull(row["payment_method"]);
    out["payments"] = payments;
    out["sub_total"] = row["sub_total"];
    out["discount_type"] = orNull(row["discount_type"]);
    out["discount_value"] = row["discount_value"];
    out["discount_amount"] = row["discount_amount"];
    out["total_tax_amount"] = row["total_tax_amount"];
    out["taxes"] = parseList(row["taxes"]);
    out["delivery_fee"] = row["delivery_fee"];
    out["total"] = total;
    out["amount_paid"] = paid;
    out["amount_due"] = paymentStatus == "paid" || str(row["status"]) == "cancelled" ? 0.0 : round2(total - paid);
    out["items_count"] = static_cast<std::int64_t>(items.size());
    out["items"] = items;
    out["kots"] = kots;
    out["all_kot_numbers"] = allKotNumbers(db, id);
    out["delivery_platform_id"] = orNull(row["delivery_platform_id"]);
    out["delivery_platform"] = platform;
    out["delivery_executive_id"] = orNull(row["delivery_executive_id"]);
    out["note"] = row["note"];
    out["cancel_reason"] = cancelReason;
    out["cancel_comment"] = orNull(row["cancel_comment"]);
    out["placed_via"] = row["placed_via"];
    out["date_time"] = clock::iso(dateTime);
    out["formatted_time"] = clock::formattedTime(dateTime);
    out["created_at"] = clock::iso(str(row["created_at"]));
    out["updated_at"] = clock::iso(str(row["updated_at"]));
    return out;
}

Json kotToJson(Db& db, const Json& kotRow)
{
    const std::int64_t orderId = i64(kotRow["order_id"]);
    const std::string status = str(kotRow["status"]);
    auto orderRow = db.row("SELECT * FROM orders WHERE id = ?", {orderId});

    Json items = Json::array();
    for (const auto& l : db.rows("SELECT * FROM order_items WHERE kot_id = ? ORDER BY id", {kotRow["id"]}))
        items.push_back({{"id", l["id"]},
                         {"menu_item_id", orNull(l["menu_item_id"])},
                         {"item_name", l["item_name"]},
                         {"variation_name", orNull(l["variation_name"])},
                         {"quantity", l["quantity"]},
                         {"note", l["note"]},
                         {"status", str(l["status"]) == "cancelled" ? std::string("cancelled") : status},
                         {"modifiers", parseList(l["modifiers"])}});

    const std::string numbers =
        status == "cancelled" ? std::to_string(i64(kotRow["kot_number"])) : allKotNumbers(db, orderId);
    Json order = nullptr;
    std::string formatted;
    if (orderRow) {
        const Json full = toJson(db, *orderRow);
        formatted = full["formatted_order_number"].get<std::string>();
        order = {{"id", full["id"]},
                 {"order_number", full["order_number"]},
                 {"formatted_order_number", formatted},
                 {"order_type", full["order_type"]},
                 {"table_code", full.value("table_code", Json(nullptr))},
                 {"area_name", full.value("area_name", Json(nullptr))},
                 {"waiter_name", full.value("waiter_name", Json(nullptr))},
                 {"customer_name", full["customer_name"]},
                 {"number_of_pax", full["number_of_pax"]},
                 {"status", full["status"]},
                 {"order_status", full["order_status"]},
                 {"all_kot_numbers", full["all_kot_numbers"]}};
    }
    const std::string created = str(kotRow["created_at"]);
    return Json{{"id", kotRow["id"]},
                {"kot_number", kotRow["kot_number"]},
                {"status", status},
                {"order_id", orderId},
                {"order_number", formatted},
                {"all_kot_numbers", numbers},
                {"note", orNull(kotRow["note"])},
                {"cancel_reason_text", orNull(kotRow["cancel_reason_text"])},
                {"created_at", clock::iso(created)},
                {"updated_at", clock::iso(str(kotRow["updated_at"]))},
                {"formatted_time", clock::formattedTime(created)},
                {"items", items},
                {"order", order}};
}

Payment pay(Db& db, std::int64_t orderId, const std::string& rawMethod, std::optional<double> amount,
            std::int64_t userId)
{
    auto order = db.row("SELECT * FROM orders WHERE id = ?", {orderId});
    if (!order)
        notFound("Order");
    const std::string method = lower(trim(rawMethod));
    if (method.empty() || method.size() > 30
        || !std::all_of(method.begin(), method.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)) || c == '_'; }))
        throw ApiError(422, "The payment method is invalid.",
                       Json{{"payment_method", Json::array({"The payment method is invalid."})}});
    if (str((*order)["status"]) == "cancelled")
        unprocessable("A cancelled order cannot be paid.");

    const std::string now = clock::now();
    const double total = real((*order)["total"]);
    const double paid = real((*order)["amount_paid"]);
    const double balance = round2(total - paid);
    const std::string paymentStatus = str((*order)["payment_status"]);
    const std::int64_t branchId = i64((*order)["branch_id"]);
    if (paymentStatus == "paid")
        return {true, 0, 0};

    if (method == "due") {
        if (paymentStatus != "due" && balance > 0)
            db.insert("INSERT INTO payments (branch_id, order_id, amount, payment_method, status, created_by, created_at) "
                      "VALUES (?, ?, ?, 'due', 'due', ?, ?)",
                      {branchId, orderId, balance, userId, now});
        db.run("UPDATE orders SET payment_status = 'due', payment_method = 'due', status = 'billed', "
               "order_status = 'billed', updated_at = ? WHERE id = ?",
               {now, orderId});
        return {true, 0, balance};
    }

    if (amount && *amount <= 0)
        throw ApiError(422, "The amount must be greater than 0.",
                       Json{{"amount", Json::array({"The amount must be greater than 0."})}});
    const double applied = round2(std::min(amount ? *amount : balance, std::max(balance, 0.0)));
    if (applied > 0) {
        Json txn = method == "cash" ? Json(nullptr) : Json("TXN" + crypto::randomHex(6));
        db.insert("INSERT INTO payments (branch_id, order_id, amount, payment_method, status, transaction_id, "
                  "created_by, created_at) VALUES (?, ?, ?, ?, 'paid', ?, ?, ?)",
                  {branchId, orderId, applied, method, txn.is_null() ? DbValue() : DbValue(txn.get<std::string>()),
                   userId, now});
    }
    const double newPaid = round2(paid + applied);
    if (newPaid >= total - 0.005) {
        db.run("UPDATE orders SET amount_paid = ?, payment_status = 'paid', payment_method = ?, status = 'paid', "
               "order_status = 'completed', updated_at = ? WHERE id = ?",
               {newPaid, method, now, orderId});
        // A balance that was owed is settled now.
        db.run("UPDATE payments SET status = 'settled' WHERE order_id = ? AND status = 'due'", {orderId});
        return {true, applied, 0};
    }
    db.run("UPDATE orders SET amount_paid = ?, payment_status = 'partial', updated_at = ? WHERE id = ?",
           {newPaid, now, orderId});
    return {false, applied, round2(total - newPaid)};
}

void cancel(Db& db, std::int64_t orderId, std::optional<std::int64_t> reasonId, const std::string& comment,
            std::int64_t userId)
{
    auto order = db.row("SELECT status FROM orders WHERE id = ?", {orderId});
    if (!order)
        notFound("Order");
    if (str((*order)["status"]) == "cancelled")
        unprocessable("The order is already cancelled.");
    const std::string now = clock::now();
    db.run("UPDATE orders SET status = 'cancelled', order_status = 'cancelled', cancel_reason_id = ?, "
           "cancel_comment = ?, cancelled_by = ?, updated_at = ? WHERE id = ?",
           {reasonId, comment.empty() ? DbValue() : DbValue(comment), userId, now, orderId});
    db.run("UPDATE kots SET status = 'cancelled', cancel_reason_text = COALESCE(cancel_reason_text, ?), "
           "updated_at = ? WHERE order_id = ? AND status <> 'cancelled'",
           {comment.empty() ? std::string("Order cancelled") : comment, now, orderId});
}

void cancelLine(Db& db, std::int64_t lineId, const std::string& reason, std::int64_t userId)
{
    auto line = db.row("SELECT l.id, l.status, l.kot_id, l.order_id, o.status AS order_status FROM order_items l "
                       "JOIN orders o ON o.id = l.order_id WHERE l.id = ?",
                       {lineId});
    if (!line)
        notFound("Item");
    if (str((*line)["status"]) == "cancelled")
        unprocessable("The item is already removed.");
    const std::string orderStatus = str((*line)["order_status"]);
    if (orderStatus == "paid")
        unprocessable("A paid order cannot be changed.");
    if (orderStatus == "cancelled")
        unprocessable("A cancelled order cannot be changed.");
    const std::string now = clock::now();
    const std::int64_t orderId = i64((*line)["order_id"]);
    db.run("UPDATE order_items SET status = 'cancelled', cancel_reason_text = ?, cancelled_by = ?, updated_at = ? "
           "WHERE id = ?",
           {reason, userId, now, lineId});
    if ((*line)["kot_id"].is_number()
        && !db.scalar("SELECT COUNT(*) FROM order_items WHERE kot_id = ? AND status <> 'cancelled'",
                      {(*line)["kot_id"]}))
        db.run("UPDATE kots SET status = 'cancelled', cancel_reason_text = ?, updated_at = ? WHERE id = ?",
               {reason, now, (*line)["kot_id"]});
    recompute(db, orderId);
    if (!db.scalar("SELECT COUNT(*) FROM order_items WHERE order_id = ? AND status <> 'cancelled'", {orderId}))
        cancel(db, orderId, std::nullopt, "Every item was removed", userId);
    else
        followKitchen(db, orderId);
}

std::optional<Json> openOrderOnTable(Db& db, std::int64_t tableId)
{
    return db.row("SELECT * FROM orders WHERE table_id = ? AND status IN ('kot', 'billed') "
                  "AND payment_status IN ('unpaid', 'partial') ORDER BY id DESC LIMIT 1",
                  {tableId});
}

} // namespace qb::orders
