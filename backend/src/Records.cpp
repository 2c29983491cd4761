#include "Records.h"

#include "Api.h"
#include "Clock.h"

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

Json posItem(Db& db, const Json& row)
{
    const std::int64_t id = row["id"].get<std::int64_t>();
    Json variations = Json::array();
    for (const auto& v : db.rows("SELECT id, variation, price FROM menu_item_variations WHERE menu_item_id = ? "
                                 "ORDER BY id",
                                 {id}))
        variations.push_back({{"id", v["id"]}, {"variation", v["variation"]}, {"price", v["price"]}});

    Json groups = Json::array();
    for (const auto& g : db.rows("SELECT g.id, g.title FROM menu_item_modifier_groups mg "
                                 "JOIN modifier_groups g ON g.id = mg.group_id WHERE mg.menu_item_id = ? "
                                 "ORDER BY g.id",
                                 {id})) {
        Json options = Json::array();
        for (const auto& o : db.rows("SELECT id, name, price FROM modifier_options WHERE group_id = ? ORDER BY id",
                                     {g["id"]}))
            options.push_back({{"id", o["id"]}, {"name", o["name"]}, {"price", o["price"]}});
        groups.push_back({{"id", g["id"]}, {"title", g["title"]}, {"options", options}});
    }

    Json prices = Json::array();
    for (const auto& p : db.rows("SELECT p.order_type_id, t.order_type_name, p.price FROM menu_item_prices p "
                                 "JOIN order_types t ON t.id = p.order_type_id WHERE p.menu_item_id = ? "
                                 "ORDER BY t.id",
                                 {id}))
        prices.push_back(
            {{"order_type_id", p["order_type_id"]}, {"order_type_name", p["order_type_name"]}, {"price", p["price"]}});
    // Delivery-platform prices travel in the same list, named by the platform.
    for (const auto& p : db.rows("SELECT p.delivery_platform_id, d.name, p.price FROM menu_item_platform_prices p "
                                 "JOIN delivery_platforms d ON d.id = p.delivery_platform_id WHERE p.menu_item_id = ? "
                                 "ORDER BY d.id",
                                 {id}))
        prices.push_back({{"delivery_platform_id", p["delivery_platform_id"]},
                          {"order_type_name", p["name"]},
                          {"price", p["price"]}});

    Json taxes = Json::array();
    for (const auto& t : db.rows("SELECT t.id, t.tax_name, t.tax_percent FROM menu_item_taxes mt "
                                 "JOIN taxes t ON t.id = mt.tax_id WHERE mt.menu_item_id = ? ORDER BY t.id",
                                 {id}))
        taxes.push_back(
            {{"id", t["id"]}, {"tax_id", t["id"]}, {"tax_name", t["tax_name"]}, {"tax_percent", t["tax_percent"]}});

    Json menuIds = Json::array();
    if (row["menu_id"].is_number())
        menuIds.push_back(row["menu_id"]);

    Json item = {{"id", id},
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
                 {"variations", variations},
                 {"modifier_groups", groups},
                 {"order_type_prices", prices},
                 {"taxes", taxes}};
    if (row["image"].is_string() && !row["image"].get<std::string>().empty())
        item["item_photo_url"] = row["image"];
    return item;
}

std::vector<Json> posItems(Db& db, std::int64_t branchId, std::optional<std::int64_t> menuId)
{
    const std::string sql = "SELECT m.*, c.category_name FROM menu_items m "
                            "LEFT JOIN item_categories c ON c.id = m.category_id "
                            "WHERE m.branch_id = ?"
        + std::string(menuId ? " AND m.menu_id = ?" : "")
        + " ORDER BY COALESCE(c.sort_order, 999), c.id, m.id";
    std::vector<DbValue> args{branchId};
    if (menuId)
        args.emplace_back(*menuId);
    std::vector<Json> out;
    for (const auto& row : db.rows(sql, args))
        out.push_back(posItem(db, row));
    return out;
}

} // namespace qb::records
