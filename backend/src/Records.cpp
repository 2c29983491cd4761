#include "Records.h"

#include "Api.h"
#include "Clock.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <tuple>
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
    auto r = db.row("SELECT u.*, COALESCE(r.name, '') AS role_name, COALESCE(r.display_name, '') AS role_display, "
                    "COALESCE(r.is_default, 0) AS role_default "
                    "FROM users u LEFT JOIN roles r ON r.id = u.role_id WHERE u.id = ?",
                    {userId});
    if (!r)
        return nullptr;
    const Json& row = *r;
    Json roles = Json::array();
    if (!row["role_display"].get<std::string>().empty())
        roles.push_back(row["role_display"]);
    Json permissions = Json::array();
    if (isAdministratorRole(row["role_name"].get<std::string>(), row["role_default"] == 1))
        permissions = allPermissions(db);
    else if (row["role_id"].is_number())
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

enum Part : std::uint8_t { Variation = 1, Group, Price, PlatformPrice, Tax };

// One entry of a dish's lists (a variation, an add-on group, a price, a tax), written as JSON
// text into the lists' text.
struct Entry {
    std::int64_t dish;
    std::int64_t id; // the variation, group, order type, platform or tax
    std::uint32_t begin;
    std::uint32_t size;
    Part part;
};

// The entries of the lists of the dishes that a condition selects, in their answer's order: by
// dish, part, id.
struct Lists {
    std::string text;
    std::vector<Entry> entries;
    std::size_t bytes = 0;  // of all entries as they are written out
    std::size_t dishes = 0; // with at least one entry
};

std::uint32_t offset(const std::string& text)
{
    return static_cast<std::uint32_t>(text.size());
}

// Reads the entries in one query whatever the number of dishes. An add-on group or a tax is the
// same text in every dish that has it: it is read and written once, and the dishes' rows only
// name it.
Lists readLists(Db& db, const std::string& condition, const std::vector<DbValue>& args)
{
    enum { GroupOption = 6, TaxOf = 7 }; // the rows of the groups and taxes themselves
    // Columns: dish, part, id, name, price, option id, option name, option price.
    const std::string sql =
        "SELECT v.menu_item_id, 1, v.id, v.variation, v.price, NULL, NULL, NULL "
        "FROM menu_item_variations v JOIN menu_items m ON m.id = v.menu_item_id WHERE " + condition +
        " UNION ALL "
        "SELECT mg.menu_item_id, 2, mg.group_id, NULL, NULL, NULL, NULL, NULL "
        "FROM menu_item_modifier_groups mg JOIN menu_items m ON m.id = mg.menu_item_id WHERE " + condition +
        " UNION ALL "
        "SELECT p.menu_item_id, 3, p.order_type_id, t.order_type_name, p.price, NULL, NULL, NULL "
        "FROM menu_item_prices p JOIN order_types t ON t.id = p.order_type_id "
        "JOIN menu_items m ON m.id = p.menu_item_id WHERE " + condition +
        " UNION ALL "
        "SELECT p.menu_item_id, 4, p.delivery_platform_id, d.name, p.price, NULL, NULL, NULL "
        "FROM menu_item_platform_prices p JOIN delivery_platforms d ON d.id = p.delivery_platform_id "
        "JOIN menu_items m ON m.id = p.menu_item_id WHERE " + condition +
        " UNION ALL "
        "SELECT mt.menu_item_id, 5, mt.tax_id, NULL, NULL, NULL, NULL, NULL "
        "FROM menu_item_taxes mt JOIN menu_items m ON m.id = mt.menu_item_id WHERE " + condition +
        " UNION ALL "
        "SELECT NULL, 6, g.id, g.title, NULL, o.id, o.name, o.price FROM modifier_groups g "
        "LEFT JOIN modifier_options o ON o.group_id = g.id"
        " UNION ALL "
        "SELECT NULL, 7, t.id, t.tax_name, t.tax_percent, NULL, NULL, NULL FROM taxes t";
    std::vector<DbValue> all;
    for (int i = 0; i < 5; ++i)
        all.insert(all.end(), args.begin(), args.end());

    // A group's title and each of its options, as text, until the groups are written out.
    struct GroupPiece {
        std::int64_t group;
        std::int64_t option; // 0 for the group's own fields
        std::uint32_t begin;
        std::uint32_t size;
    };
    std::vector<GroupPiece> groupPieces;
    std::string groupText;
    JsonWriter groupValue(groupText);
    // Where the text of each group and tax is, once written.
    std::unordered_map<std::int64_t, std::pair<std::uint32_t, std::uint32_t>> groups, taxes;

    Lists out;
    std::string& text = out.text;
    JsonWriter value(text); // bare values: the keys are written as they are
    db.each(sql, all, [&](const DbRow& r) {
        const auto part = r.i(1);
        const std::int64_t id = r.i(2);
        if (part == GroupOption) {
            // The group's own fields are kept without the closing brace: its options follow.
            const auto piece = [&](std::int64_t option, std::initializer_list<std::pair<std::string_view, int>> fields,
                                   std::string_view close) {
                const std::uint32_t begin = offset(groupText);
                for (const auto& [key, col] : fields) {
                    groupText += key;
                    r.write(groupValue, col);
                }
                groupText += close;
                groupPieces.push_back({id, option, begin, offset(groupText) - begin});
            };
            if (groupPieces.empty() || groupPieces.back().group != id)
                piece(0, {{"{\"id\":", 2}, {",\"title\":", 3}}, "");
            if (!r.isNull(5))
                piece(r.i(5), {{"{\"id\":", 5}, {",\"name\":", 6}, {",\"price\":", 7}}, "}");
            return;
        }
        const auto field = [&](std::string_view key, int col) {
            text += key;
            r.write(value, col);
        };
        const std::uint32_t begin = offset(text);
        switch (part) {
        case TaxOf:
            field("{\"id\":", 2);
            field(",\"tax_id\":", 2);
            field(",\"tax_name\":", 3);
            field(",\"tax_percent\":", 4);
            text += '}';
            taxes[id] = {begin, offset(text) - begin};
            return;
        case Variation:
            field("{\"id\":", 2);
            field(",\"variation\":", 3);
            field(",\"price\":", 4);
            text += '}';
            break;
        case Price:
            field("{\"order_type_id\":", 2);
            field(",\"order_type_name\":", 3);
            field(",\"price\":", 4);
            text += '}';
            break;
        case PlatformPrice:
            // Delivery-platform prices travel in the same list, named by the platform.
            field("{\"delivery_platform_id\":", 2);
            field(",\"order_type_name\":", 3);
            field(",\"price\":", 4);
            text += '}';
            break;
        default:
            break; // a group or a tax: its text is found when all are read
        }
        out.entries.push_back({r.i(0), id, begin, offset(text) - begin, static_cast<Part>(part)});
    });

    // Each group with its options in order (a group's rows need not follow each other).
    std::sort(groupPieces.begin(), groupPieces.end(), [](const GroupPiece& a, const GroupPiece& b) {
        return std::tie(a.group, a.option) < std::tie(b.group, b.option);
    });
    const std::string_view pieces(groupText);
    for (std::size_t i = 0; i < groupPieces.size();) {
        const GroupPiece& g = groupPieces[i];
        const std::uint32_t begin = offset(text);
        text += pieces.substr(g.begin, g.size);
        text += ",\"options\":[";
        std::size_t j = i + 1;
        for (bool first = true; j < groupPieces.size() && groupPieces[j].group == g.group; ++j) {
            if (groupPieces[j].option == 0)
                continue; // the group met twice
            if (!first)
                text += ',';
            first = false;
            text += pieces.substr(groupPieces[j].begin, groupPieces[j].size);
        }
        text += "]}";
        groups[g.group] = {begin, offset(text) - begin};
        i = j;
    }

    // Groups and taxes take their text; those that no longer exist are left out.
    std::size_t kept = 0;
    for (Entry& e : out.entries) {
        if (e.part == Group || e.part == Tax) {
            const auto& known = e.part == Group ? groups : taxes;
            const auto found = known.find(e.id);
            if (found == known.end())
                continue;
            e.begin = found->second.first;
            e.size = found->second.second;
        }
        out.bytes += e.size + 1;
        out.entries[kept++] = e;
    }
    out.entries.resize(kept);
    std::sort(out.entries.begin(), out.entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.dish, a.part, a.id) < std::tie(b.dish, b.part, b.id);
    });
    for (std::size_t i = 0; i < out.entries.size(); ++i)
        if (i == 0 || out.entries[i].dish != out.entries[i - 1].dish)
            ++out.dishes;
    return out;
}

// The order of the dishes in the catalogue.
constexpr const char* kDishOrder = " ORDER BY COALESCE(c.sort_order, 999), c.id, m.id";

// Writes each dish that `condition` (on menu_items m) selects, in the catalogue's order, with
// its lists, as a JSON list: two queries whatever the number of dishes, the dishes written
// straight into `out`. With `visit`, each dish's text is handed to it instead, one by one.
void writeDishes(std::string& out, Db& db, const std::string& condition, const std::vector<DbValue>& args,
                 const std::function<void(std::int64_t, std::string_view)>& visit = nullptr)
{
    const Lists lists = readLists(db, condition, args);
    const std::string_view listText(lists.text);
    // Columns: id, item_name, type, price, description, category_name, category_id, menu_id,
    // is_available, show_on_customer_site, preparation_time, image.
    const std::string sql =
        "SELECT m.id, m.item_name, m.type, m.price, m.description, c.category_name, m.category_id, m.menu_id, "
        "m.is_available, m.show_on_customer_site, m.preparation_time, m.image FROM menu_items m "
        "LEFT JOIN item_categories c ON c.id = m.category_id WHERE " + condition + kDishOrder;
    // A dish's own fields and the keys of its lists take a few hundred characters. The answer
    // is best kept below the size that the allocator would map afresh for every answer.
    if (!visit) {
        out.reserve(out.size() + lists.bytes + 512 * lists.dishes + 2);
        out += '[';
    }
    JsonWriter value(out); // bare values: the keys are written as they are
    bool first = true;
    db.each(sql, args, [&](const DbRow& r) {
        const auto field = [&](std::string_view key, int col) {
            out += key;
            r.write(value, col);
        };
        const std::int64_t id = r.i(0);
        const std::size_t start = out.size();
        if (!first && !visit)
            out += ',';
        first = false;
        field("{\"id\":", 0);
        field(",\"item_name\":", 1);
        field(",\"name\":", 1);
        field(",\"type\":", 2);
        field(",\"price\":", 3);
        field(",\"description\":", 4);
        field(",\"category_name\":", 5);
        field(",\"item_category_id\":", 6);
        field(",\"category_id\":", 6);
        field(",\"menu_id\":", 7);
        out += ",\"menu_ids\":[";
        if (r.kind(7) == DbValue::Int || r.kind(7) == DbValue::Real)
            r.write(value, 7);
        out += r.i(8) == 1 ? "],\"is_available\":true" : "],\"is_available\":false";
        out += r.i(9) == 1 ? ",\"show_on_customer_site\":true" : ",\"show_on_customer_site\":false";
        field(",\"preparation_time\":", 10);
        // The dish's entries, taken list by list in the order of their parts.
        auto at = std::lower_bound(lists.entries.begin(), lists.entries.end(), id,
                                   [](const Entry& e, std::int64_t dish) { return e.dish < dish; });
        const auto list = [&](std::string_view key, Part last) {
            out += key;
            out += '[';
            for (const auto from = at; at != lists.entries.end() && at->dish == id && at->part <= last; ++at) {
                if (at != from)
                    out += ',';
                out += listText.substr(at->begin, at->size);
            }
            out += ']';
        };
        list(",\"variations\":", Variation);
        list(",\"modifier_groups\":", Group);
        list(",\"order_type_prices\":", PlatformPrice);
        list(",\"taxes\":", Tax);
        if (r.kind(11) == DbValue::Text && !r.s(11).empty())
            field(",\"item_photo_url\":", 11);
        out += '}';
        if (visit) {
            visit(id, std::string_view(out).substr(start));
            out.resize(start);
        }
    });
    if (!visit)
        out += ']';
}

} // namespace

Json posItem(Db& db, const Json& row)
{
    const std::int64_t id = row["id"].get<std::int64_t>();
    std::string text;
    writeDishes(text, db, "m.id = ?", {id});
    const Json list = Json::parse(text);
    return list.empty() ? Json(nullptr) : list[0];
}

namespace {

// The dishes of a branch, or of one of its menus.
std::pair<std::string, std::vector<DbValue>> catalogueCondition(std::int64_t branchId, std::optional<std::int64_t> menuId)
{
    std::vector<DbValue> args{branchId};
    if (menuId)
        args.emplace_back(*menuId);
    return {std::string("m.branch_id = ?") + (menuId ? " AND m.menu_id = ?" : ""), args};
}

} // namespace

void writePosItems(std::string& out, Db& db, std::int64_t branchId, std::optional<std::int64_t> menuId)
{
    const auto [condition, args] = catalogueCondition(branchId, menuId);
    writeDishes(out, db, condition, args);
}

void writePosItems(std::string& out, Db& db, std::int64_t branchId, std::optional<std::int64_t> menuId,
                   DishTexts& kept)
{
    if (db.writing()) {
        // Inside a write what is read may yet be rolled back.
        writePosItems(out, db, branchId, menuId);
        return;
    }
    // Revisions and texts come from one snapshot.
    std::optional<Db::ReadSnapshot> snapshot;
    if (!db.inTransaction())
        snapshot.emplace(db);
    const auto dishes = catalogueCondition(branchId, menuId);
    const std::string& condition = dishes.first;
    const std::vector<DbValue>& args = dishes.second;
    std::vector<KeptTexts::Wanted> wanted;
    db.each("SELECT m.id, COALESCE(r.revision, 0) FROM menu_items m LEFT JOIN item_categories c ON c.id = m.category_id "
            "LEFT JOIN dish_revisions r ON r.menu_item_id = m.id WHERE " + condition + kDishOrder,
            args, [&](const DbRow& r) { wanted.push_back({r.i(0), r.i(1), nullptr}); });
    const std::int64_t shared = db.scalar("SELECT COALESCE((SELECT revision FROM dish_revisions WHERE menu_item_id = 0), 0)");

    kept.fill(wanted, shared, [&](const std::vector<std::int64_t>& missing, const KeptTexts::Keep& keep) {
        // Most of the dishes missing (a first answer, a change all dishes show): all are written
        // in the catalogue's two queries; otherwise only the missing ones.
        std::string scratch;
        if (missing.size() * 2 > wanted.size())
            writeDishes(scratch, db, condition, args, keep);
        else
            writeDishes(scratch, db, std::string("m.id") + kInIdList, {idList(missing)}, keep);
    });
    out.reserve(out.size() + KeptTexts::joinedSize(wanted) + 2);
    out += '[';
    KeptTexts::join(out, wanted);
    out += ']';
}

} // namespace qb::records
