#include "Records.h"

#include "Api.h"
#include "Clock.h"

#include <unordered_map>

namespace qb::records {

namespace {

Json orNull(const Json& v)
{
    return v.is_null() ? Json(nullptr) : v;
}

} // namespace

Json restaurant(Db& db, std::int64_t restaurantId)
{
    auto r = db.row("SELECT * FROM restaurants WHERE id = ?", {restaurantId});
    if (!r)
        return nullptr;
    const Json& row = *r;
    return Json{{"id", row["id"]},
                {"name", row["name"]},
                {"email", orNull(row["email"])},
                {"phone_number", orNull(row["phone_number"])},
                {"address", orNull(row["address"])},
                {"logo_url", orNull(row["logo_url"])},
                {"hash", row["hash"]},
                {"upi_id", orNull(row["upi_id"])},
                {"customer_site_url", orNull(row["customer_site_url"])},
                {"is_active", row["is_active"].get<std::int64_t>() == 1},
                {"approval_status", row["approval_status"]},
                {"theme_hex", orNull(row["theme_hex"])},
                {"currency",
                 {{"id", 1},
                  {"currency_name", row["currency_name"]},
                  {"currency_symbol", row["currency_symbol"]},
                  {"currency_code", row["currency_code"]}}}};
}

Json branch(const Json& row, std::int64_t currentBranchId)
{
    return Json{{"id", row["id"]},
                {"name", row["name"]},
                {"address", orNull(row["address"])},
                {"lat", orNull(row["lat"])},
                {"lng", orNull(row["lng"])},
                {"is_active", row["is_active"].get<std::int64_t>() == 1},
                {"is_current_active", row["id"].get<std::int64_t>() == currentBranchId},
                {"unique_hash", row["unique_hash"]},
                {"created_at", clock::iso(row["created_at"].get<std::string>())}};
}

std::vector<Json> branches(Db& db, std::int64_t restaurantId, std::int64_t currentBranchId)
{
    std::vector<Json> out;
    for (const auto& row : db.rows("SELECT * FROM branches WHERE restaurant_id = ? AND deleted = 0 ORDER BY id",
                                   {restaurantId}))
        out.push_back(branch(row, currentBranchId));
    return out;
}

Json user(Db& db, std::int64_t userId)
{
    auto r = db.row("SELECT u.*, COALESCE(r.name, '') AS role_name, COALESCE(r.display_name, '') AS role_display "
                    "FROM users u LEFT JOIN roles r ON r.id = u.role_id WHERE u.id = ?",
                    {userId});
    if (!r)
        return nullptr;
    const Json& row = *r;
    Json roles = Json::array();
    if (!row["role_display"].get<std::string>().empty())
        roles.push_back(row["role_display"]);
    Json permissions = Json::array();
    if (row["role_id"].is_number())
        for (const auto& name : rolePermissions(db, row["role_id"].get<std::int64_t>()))
            permissions.push_back(name);
    return Json{{"id", row["id"]},
                {"name", row["name"]},
                {"email", row["email"]},
                {"phone_number", orNull(row["phone_number"])},
                {"phone_code", orNull(row["phone_code"])},
                {"profile_photo_url", orNull(row["profile_photo_url"])},
                {"restaurant_id", row["restaurant_id"]},
                {"branch_id", orNull(row["branch_id"])},
                {"locale", "en"},
                {"role_name", row["role_name"]},
                {"roles", roles},
                {"permissions", permissions}};
}

Json tax(const Json& row)
{
    return Json{{"id", row["id"]},
                {"restaurant_id", row["restaurant_id"]},
                {"tax_name", row["tax_name"]},
                {"tax_percent", row["tax_percent"]},
                {"created_at", clock::iso(row["created_at"].get<std::string>())},
                {"updated_at", clock::iso(row["updated_at"].get<std::string>())}};
}

namespace {

// What a dish's answer lists besides its own row.
struct DishParts {
    Json variations = Json::array();
    Json groups = Json::array();
    Json prices = Json::array();
    Json taxes = Json::array();
};

// The parts of every dish that `dishes` (a condition on menu_items m) selects, read in one query
// whatever the number of dishes: each part is one row, in the order the answer lists them.
std::unordered_map<std::int64_t, DishParts> dishParts(Db& db, const std::string& dishes, const std::vector<DbValue>& args)
{
    // Columns: dish, part, id, name, price, option id, option name, option price.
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
    std::vector<DbValue> all;
    for (int i = 0; i < 5; ++i)
        all.insert(all.end(), args.begin(), args.end());

    std::unordered_map<std::int64_t, DishParts> out;
    db.each(sql, all, [&out](const DbRow& r) {
        DishParts& parts = out[r.i(0)];
        switch (r.i(1)) {
        case 1:
            parts.variations.push_back({{"id", r.json(2)}, {"variation", r.json(3)}, {"price", r.json(4)}});
            break;
        case 2: {
            // A group's rows follow each other, one per option (one with no option when it has none).
            if (parts.groups.empty() || parts.groups.back()["id"] != r.json(2))
                parts.groups.push_back({{"id", r.json(2)}, {"title", r.json(3)}, {"options", Json::array()}});
            if (!r.isNull(5))
                parts.groups.back()["options"].push_back({{"id", r.json(5)}, {"name", r.json(6)}, {"price", r.json(7)}});
            break;
        }
        case 3:
            parts.prices.push_back({{"order_type_id", r.json(2)}, {"order_type_name", r.json(3)}, {"price", r.json(4)}});
            break;
        case 4:
            // Delivery-platform prices travel in the same list, named by the platform.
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

Json posItemOf(const Json& row, DishParts parts)
{
    Json menuIds = Json::array();
    if (row["menu_id"].is_number())
        menuIds.push_back(row["menu_id"]);

    Json item = {{"id", row["id"]},
                 {"item_name", row["item_name"]},
                 {"name", row["item_name"]},
                 {"type", row["type"]},
                 {"price", row["price"]},
                 {"description", row["description"]},
                 {"category_name", orNull(row["category_name"])},
                 {"item_category_id", orNull(row["category_id"])},
                 {"category_id", orNull(row["category_id"])},
                 {"menu_id", orNull(row["menu_id"])},
                 {"menu_ids", menuIds},
                 {"is_available", row["is_available"].get<std::int64_t>() == 1},
                 {"show_on_customer_site", row["show_on_customer_site"].get<std::int64_t>() == 1},
                 {"preparation_time", row["preparation_time"]},
                 {"variations", std::move(parts.variations)},
                 {"modifier_groups", std::move(parts.groups)},
                 {"order_type_prices", std::move(parts.prices)},
                 {"taxes", std::move(parts.taxes)}};
    if (row["image"].is_string() && !row["image"].get<std::string>().empty())
        item["item_photo_url"] = row["image"];
    return item;
}

} // namespace

Json posItem(Db& db, const Json& row)
{
    const std::int64_t id = row["id"].get<std::int64_t>();
    auto parts = dishParts(db, "m.id = ?", {id});
    return posItemOf(row, std::move(parts[id]));
}

std::string posItemsText(Db& db, std::int64_t branchId, std::optional<std::int64_t> menuId)
{
    std::string out = "[";
    eachPosItem(db, branchId, menuId, [&out](const Json& item) {
        if (out.size() > 1)
            out += ',';
        out += item.dump();
    });
    out += ']';
    return out;
}

// Two queries whatever the number of dishes: the dishes, then all of their parts.
void eachPosItem(Db& db, std::int64_t branchId, std::optional<std::int64_t> menuId,
                 const std::function<void(Json)>& visit)
{
    const std::string dishes = std::string("m.branch_id = ?") + (menuId ? " AND m.menu_id = ?" : "");
    std::vector<DbValue> args{branchId};
    if (menuId)
        args.emplace_back(*menuId);
    const std::string sql = "SELECT m.*, c.category_name FROM menu_items m "
                            "LEFT JOIN item_categories c ON c.id = m.category_id WHERE " + dishes +
                            " ORDER BY COALESCE(c.sort_order, 999), c.id, m.id";
    auto parts = dishParts(db, dishes, args);
    for (const auto& row : db.rows(sql, args)) {
        const auto found = parts.find(row["id"].get<std::int64_t>());
        visit(posItemOf(row, found != parts.end() ? std::move(found->second) : DishParts()));
    }
}

} // namespace qb::records
