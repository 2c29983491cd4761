#include "Records.h"

#include "Api.h"
#include "Clock.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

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

// The entries of every dish's lists (a variation, an add-on group, an option, a price, a tax),
// each written as JSON text into one string, and put in their answer's order: by dish, list
// part, id. Sorting small keys here costs far less than having the query sort the rows.
struct DishLists {
    enum Part : std::uint8_t { Variation = 1, Group, Price, PlatformPrice, Tax };
    struct Entry {
        std::int64_t dish;
        std::int64_t id;     // the variation, group, order type, platform or tax
        std::int64_t option; // within a group: 0 for the group itself, else the option's id
        std::uint32_t begin;
        std::uint32_t size;
        Part part;

        bool operator<(const Entry& o) const
        {
            return std::tie(dish, part, id, option) < std::tie(o.dish, o.part, o.id, o.option);
        }
    };
    std::string text;
    std::vector<Entry> entries;
    std::size_t dishes = 0; // with at least one entry

    std::string_view textOf(const Entry& e) const { return std::string_view(text).substr(e.begin, e.size); }
};

// Reads the list entries of every dish that `dishes` (a condition on menu_items m) selects, in
// one query whatever the number of dishes.
DishLists dishLists(Db& db, const std::string& dishes, const std::vector<DbValue>& args)
{
    // Columns: dish, part, id, name, price, option id, option name, option price.
    const std::string sql =
        "SELECT v.menu_item_id, 1, v.id, v.variation, v.price, NULL, NULL, NULL "
        "FROM menu_item_variations v JOIN menu_items m ON m.id = v.menu_item_id WHERE " + dishes +
        " UNION ALL "
        "SELECT mg.menu_item_id, 2, g.id, g.title, NULL, o.id, o.name, o.price "
        "FROM menu_item_modifier_groups mg JOIN modifier_groups g ON g.id = mg.group_id "
        "LEFT JOIN modifier_options o ON o.group_id = g.id JOIN menu_items m ON m.id = mg.menu_item_id WHERE " + dishes +
        " UNION ALL "
        "SELECT p.menu_item_id, 3, p.order_type_id, t.order_type_name, p.price, NULL, NULL, NULL "
        "FROM menu_item_prices p JOIN order_types t ON t.id = p.order_type_id "
        "JOIN menu_items m ON m.id = p.menu_item_id WHERE " + dishes +
        " UNION ALL "
        "SELECT p.menu_item_id, 4, p.delivery_platform_id, d.name, p.price, NULL, NULL, NULL "
        "FROM menu_item_platform_prices p JOIN delivery_platforms d ON d.id = p.delivery_platform_id "
        "JOIN menu_items m ON m.id = p.menu_item_id WHERE " + dishes +
        " UNION ALL "
        "SELECT mt.menu_item_id, 5, t.id, t.tax_name, t.tax_percent, NULL, NULL, NULL "
        "FROM menu_item_taxes mt JOIN taxes t ON t.id = mt.tax_id "
        "JOIN menu_items m ON m.id = mt.menu_item_id WHERE " + dishes;
    std::vector<DbValue> all;
    for (int i = 0; i < 5; ++i)
        all.insert(all.end(), args.begin(), args.end());

    DishLists out;
    JsonWriter w(out.text);
    db.each(sql, all, [&](const DbRow& r) {
        const auto field = [&](const char* key, int col) {
            w.key(key);
            r.write(w, col);
        };
        const auto entry = [&](DishLists::Part part, std::int64_t option, std::size_t begin) {
            out.entries.push_back({r.i(0), r.i(2), option, static_cast<std::uint32_t>(begin),
                                   static_cast<std::uint32_t>(out.text.size() - begin), part});
        };
        const std::size_t begin = out.text.size();
        switch (r.i(1)) {
        case DishLists::Variation:
            w.beginObject();
            field("id", 2);
            field("variation", 3);
            field("price", 4);
            w.endObject();
            entry(DishLists::Variation, 0, begin);
            break;
        case DishLists::Group:
            // One row per option of the group (one with no option when it has none): the group
            // is kept once, as its object without the options, which are put in when written.
            if (out.entries.empty() || out.entries.back().part != DishLists::Group
                || out.entries.back().dish != r.i(0) || out.entries.back().id != r.i(2)) {
                w.beginObject();
                field("id", 2);
                field("title", 3);
                w.endObject();
                entry(DishLists::Group, 0, begin);
            }
            if (!r.isNull(5)) {
                const std::size_t optionBegin = out.text.size();
                w.beginObject();
                field("id", 5);
                field("name", 6);
                field("price", 7);
                w.endObject();
                entry(DishLists::Group, r.i(5), optionBegin);
            }
            break;
        case DishLists::Price:
            w.beginObject();
            field("order_type_id", 2);
            field("order_type_name", 3);
            field("price", 4);
            w.endObject();
            entry(DishLists::Price, 0, begin);
            break;
        case DishLists::PlatformPrice:
            // Delivery-platform prices travel in the same list, named by the platform.
            w.beginObject();
            field("delivery_platform_id", 2);
            field("order_type_name", 3);
            field("price", 4);
            w.endObject();
            entry(DishLists::PlatformPrice, 0, begin);
            break;
        default:
            w.beginObject();
            field("id", 2);
            field("tax_id", 2);
            field("tax_name", 3);
            field("tax_percent", 4);
            w.endObject();
            entry(DishLists::Tax, 0, begin);
            break;
        }
    });
    std::sort(out.entries.begin(), out.entries.end());
    // A group met again further on (its rows need not follow each other) is kept once.
    out.entries.erase(std::unique(out.entries.begin(), out.entries.end(),
                                  [](const DishLists::Entry& a, const DishLists::Entry& b) {
                                      return !(a < b) && !(b < a);
                                  }),
                      out.entries.end());
    for (std::size_t i = 0; i < out.entries.size(); ++i)
        if (i == 0 || out.entries[i].dish != out.entries[i - 1].dish)
            ++out.dishes;
    return out;
}

// Writes a list of a dish: the entries [from, to), of one part or of two that share the list.
void writeList(std::string& out, const DishLists& lists, std::size_t from, std::size_t to)
{
    out += '[';
    for (std::size_t i = from; i < to; ++i) {
        const DishLists::Entry& e = lists.entries[i];
        if (i > from)
            out += ',';
        if (e.part != DishLists::Group) {
            out += lists.textOf(e);
            continue;
        }
        // The group's object without its closing brace, then its options.
        const std::string_view group = lists.textOf(e);
        out.append(group.substr(0, group.size() - 1));
        out += ",\"options\":[";
        std::size_t j = i + 1;
        for (; j < to && lists.entries[j].id == e.id && lists.entries[j].option != 0; ++j) {
            if (j > i + 1)
                out += ',';
            out += lists.textOf(lists.entries[j]);
        }
        out += "]}";
        i = j - 1;
    }
    out += ']';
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
    // The lists are most of the answer; a dish's own fields take a few hundred characters. The
    // text is kept below the size the allocator would map afresh for each answer.
    out.reserve(out.size() + lists.text.size() + 600 * lists.dishes + 2);
    JsonWriter w(out);
    w.beginArray();
    db.each(sql, args, [&](const DbRow& r) {
        const auto field = [&](const char* key, int col) {
            w.key(key);
            r.write(w, col);
        };
        const std::int64_t id = r.i(0);
        // The dish's entries, taken list by list in the order of their parts.
        auto at = std::lower_bound(lists.entries.begin(), lists.entries.end(), id,
                                   [](const DishLists::Entry& e, std::int64_t d) { return e.dish < d; });
        const auto list = [&](const char* key, DishLists::Part last) {
            const auto begin = at;
            while (at != lists.entries.end() && at->dish == id && at->part <= last)
                ++at;
            w.key(key).raw(""); // the list itself is put in below
            writeList(out, lists, static_cast<std::size_t>(begin - lists.entries.begin()),
                      static_cast<std::size_t>(at - lists.entries.begin()));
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
        list("variations", DishLists::Variation);
        list("modifier_groups", DishLists::Group);
        list("order_type_prices", DishLists::PlatformPrice);
        list("taxes", DishLists::Tax);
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
