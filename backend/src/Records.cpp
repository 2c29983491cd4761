#include "Records.h"

#include "Api.h"
#include "Clock.h"

#include <algorithm>
#include <array>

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

// The lists a dish's answer holds besides its own row, in the order they are written.
enum DishList { Variations, Groups, Prices, Taxes, DishListCount };

// The lists of every dish that a condition selects, written as JSON text one after another into
// one string; each dish keeps where its lists begin and end.
struct DishLists {
    struct Dish {
        std::int64_t id = 0;
        std::array<std::size_t, DishListCount> begin{};
        std::array<std::size_t, DishListCount> end{};
    };
    std::string text;
    std::vector<Dish> dishes; // ascending ids

    const Dish* find(std::int64_t id) const
    {
        const auto it = std::lower_bound(dishes.begin(), dishes.end(), id,
                                         [](const Dish& d, std::int64_t wanted) { return d.id < wanted; });
        return it != dishes.end() && it->id == id ? &*it : nullptr;
    }
};

// Reads the lists of every dish that `dishes` (a condition on menu_items m) selects in one query
// whatever the number of dishes: each row is one entry of a list, by dish, then list, then id.
DishLists dishLists(Db& db, const std::string& dishes, const std::vector<DbValue>& args)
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

    DishLists out;
    JsonWriter w(out.text);
    DishLists::Dish* dish = nullptr;
    int list = -1;            // the list being written, -1 before the first
    std::int64_t group = 0;   // the add-on group being written (its options follow it)
    const auto closeList = [&] {
        if (list < 0)
            return;
        if (list == Groups)
            w.endArray().endObject();
        w.endArray();
        dish->end[static_cast<std::size_t>(list)] = out.text.size();
        list = -1;
    };
    db.each(sql, all, [&](const DbRow& r) {
        const auto field = [&](const char* key, int col) {
            w.key(key);
            r.write(w, col);
        };
        const std::int64_t id = r.i(0);
        const std::int64_t part = r.i(1);
        const int rowList = part == 1 ? Variations : part == 2 ? Groups : part == 5 ? Taxes : Prices;
        if (!dish || dish->id != id) {
            closeList();
            dish = &out.dishes.emplace_back();
            dish->id = id;
        }
        if (rowList != list) {
            closeList();
            list = rowList;
            group = 0;
            dish->begin[static_cast<std::size_t>(list)] = out.text.size();
            w.beginArray();
        }
        switch (part) {
        case 1:
            w.beginObject();
            field("id", 2);
            field("variation", 3);
            field("price", 4);
            w.endObject();
            break;
        case 2:
            // A group's rows follow each other, one per option (one with no option when it has none).
            if (group == 0 || group != r.i(2)) {
                if (group != 0)
                    w.endArray().endObject();
                group = r.i(2);
                w.beginObject();
                field("id", 2);
                field("title", 3);
                w.key("options").beginArray();
            }
            if (!r.isNull(5)) {
                w.beginObject();
                field("id", 5);
                field("name", 6);
                field("price", 7);
                w.endObject();
            }
            break;
        case 3:
            w.beginObject();
            field("order_type_id", 2);
            field("order_type_name", 3);
            field("price", 4);
            w.endObject();
            break;
        case 4:
            // Delivery-platform prices travel in the same list, named by the platform.
            w.beginObject();
            field("delivery_platform_id", 2);
            field("order_type_name", 3);
            field("price", 4);
            w.endObject();
            break;
        default:
            w.beginObject();
            field("id", 2);
            field("tax_id", 2);
            field("tax_name", 3);
            field("tax_percent", 4);
            w.endObject();
            break;
        }
    });
    closeList();
    return out;
}

// Writes each dish that `dishes` selects, in the catalogue's order, with its lists.
void writeDishes(std::string& out, Db& db, const std::string& dishes, const std::vector<DbValue>& args)
{
    const DishLists lists = dishLists(db, dishes, args);
    // Columns: id, item_name, type, price, description, category_name, category_id, menu_id,
    // is_available, show_on_customer_site, preparation_time, image.
    const std::string sql =
        "SELECT m.id, m.item_name, m.type, m.price, m.description, c.category_name, m.category_id, m.menu_id, "
        "m.is_available, m.show_on_customer_site, m.preparation_time, m.image FROM menu_items m "
        "LEFT JOIN item_categories c ON c.id = m.category_id WHERE " + dishes +
        " ORDER BY COALESCE(c.sort_order, 999), c.id, m.id";
    // The lists are most of the answer; a dish's own fields take about 400 characters.
    out.reserve(out.size() + lists.text.size() + 400 * lists.dishes.size() + 2);
    JsonWriter w(out);
    w.beginArray();
    db.each(sql, args, [&](const DbRow& r) {
        const auto field = [&](const char* key, int col) {
            w.key(key);
            r.write(w, col);
        };
        const DishLists::Dish* found = lists.find(r.i(0));
        const auto list = [&](const char* key, DishList which) {
            const auto i = static_cast<std::size_t>(which);
            w.key(key);
            if (found && found->end[i] > found->begin[i])
                w.raw(std::string_view(lists.text).substr(found->begin[i], found->end[i] - found->begin[i]));
            else
                w.raw("[]");
        };
        const bool menu = r.kind(7) == DbValue::Int || r.kind(7) == DbValue::Real;
        w.beginObject();
        field("id", 0);
        field("item_name", 1);
        field("name", 1);
        field("type", 2);
        field("price", 3);
        field("description", 4);
        field("category_name", 5);
        field("item_category_id", 6);
        field("category_id", 6);
        field("menu_id", 7);
        w.key("menu_ids").beginArray();
        if (menu)
            r.write(w, 7);
        w.endArray();
        w.key("is_available").boolean(r.i(8) == 1);
        w.key("show_on_customer_site").boolean(r.i(9) == 1);
        field("preparation_time", 10);
        list("variations", Variations);
        list("modifier_groups", Groups);
        list("order_type_prices", Prices);
        list("taxes", Taxes);
        if (r.kind(11) == DbValue::Text && !r.s(11).empty())
            field("item_photo_url", 11);
        w.endObject();
    });
    w.endArray();
}

} // namespace

Json posItem(Db& db, const Json& row)
{
    std::string text;
    writeDishes(text, db, "m.id = ?", {row["id"].get<std::int64_t>()});
    const Json list = Json::parse(text);
    return list.empty() ? Json(nullptr) : list[0];
}

// Two queries whatever the number of dishes: all of their lists, then the dishes.
void writePosItems(std::string& out, Db& db, std::int64_t branchId, std::optional<std::int64_t> menuId)
{
    std::vector<DbValue> args{branchId};
    if (menuId)
        args.emplace_back(*menuId);
    writeDishes(out, db, std::string("m.branch_id = ?") + (menuId ? " AND m.menu_id = ?" : ""), args);
}

} // namespace qb::records
