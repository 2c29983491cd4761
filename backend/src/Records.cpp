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

Json roleIdentity(const Json& id, const Json& name, const Json& displayName, bool isDefault)
{
    if (!id.is_number())
        return nullptr;
    return Json{{"id", id}, {"name", name}, {"display_name", displayName}, {"is_default", isDefault}};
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
                {"role", roleIdentity(row["role_id"], row["role_name"], row["role_display"], row["role_default"] == 1)},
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

// What all dishes show, by kind: the parts of a kept dish text that are written anew when only
// these changed.
enum Shown : std::uint8_t { CategoryName, OrderTypeName, PlatformName, GroupText, TaxText, ShownKinds };

// The texts of what all dishes show, read in one snapshot: each add-on group with its options and
// each tax as a dish lists them, and the names of the categories, order types and platforms.
struct SharedTexts {
    std::string text;
    std::unordered_map<std::int64_t, std::pair<std::uint32_t, std::uint32_t>> of[ShownKinds];
    std::vector<std::int64_t> ids; // of each kind in turn, in order, each kind led by its count

    std::optional<std::string_view> find(Shown kind, std::int64_t id) const
    {
        const auto it = of[kind].find(id);
        if (it == of[kind].end())
            return std::nullopt;
        return std::string_view(text).substr(it->second.first, it->second.second);
    }
    std::string_view at(std::uint8_t kind, std::int64_t id) const
    {
        return find(static_cast<Shown>(kind), id).value_or(std::string_view());
    }
};

namespace {

// A variation's own prices follow the dish's lists: each is written inside its variation.
enum Part : std::uint8_t { Variation = 1, Group, Price, PlatformPrice, Tax, VariationPrice, VariationPlatformPrice };

// One entry of a dish's lists (a variation, an add-on group, a price, a tax, a variation's own
// price). A variation or a price is written as JSON text into the lists' text (a variation
// without its closing brace: its own prices go in before it); a group or a tax is the shared
// text of its id.
struct Entry {
    std::int64_t dish;
    std::int64_t id; // the variation, group, order type, platform or tax
    std::uint32_t begin;
    std::uint32_t size;
    std::uint32_t nameAt; // a price's order type or platform name, from the entry's beginning
    std::uint32_t nameSize;
    Part part;
    std::int64_t variation; // a variation's own price: that variation; else 0
};

// The key that opens a variation's own prices; "]}" closes them and the variation.
constexpr std::string_view kVariationPricesKey = ",\"order_type_prices\":[";

// The entries of the lists of the dishes that a condition selects, in their answer's order: by
// dish, part, variation, id.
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

SharedTexts readShared(Db& db)
{
    SharedTexts shared;
    std::string& text = shared.text;
    JsonWriter value(text); // bare values: the keys are written as they are
    std::vector<std::int64_t> ids[ShownKinds];
    const auto keep = [&](Shown kind, std::int64_t id, std::uint32_t begin) {
        shared.of[kind][id] = {begin, offset(text) - begin};
        ids[kind].push_back(id);
    };
    const auto names = [&](Shown kind, const char* sql) {
        db.each(sql, {}, [&](const DbRow& r) {
            const std::uint32_t begin = offset(text);
            r.write(value, 1);
            keep(kind, r.i(0), begin);
        });
    };
    names(CategoryName, "SELECT id, category_name FROM item_categories ORDER BY id");
    names(OrderTypeName, "SELECT id, order_type_name FROM order_types ORDER BY id");
    names(PlatformName, "SELECT id, name FROM delivery_platforms ORDER BY id");
    const auto field = [&](const DbRow& r, std::string_view key, int col) {
        text += key;
        r.write(value, col);
    };
    db.each("SELECT id, tax_name, tax_percent FROM taxes ORDER BY id", {}, [&](const DbRow& r) {
        const std::uint32_t begin = offset(text);
        field(r, "{\"id\":", 0);
        field(r, ",\"tax_id\":", 0);
        field(r, ",\"tax_name\":", 1);
        field(r, ",\"tax_percent\":", 2);
        text += '}';
        keep(TaxText, r.i(0), begin);
    });
    // Each group with its options in order.
    std::optional<std::int64_t> group;
    std::uint32_t begin = 0;
    bool first = true;
    const auto close = [&] {
        if (!group)
            return;
        text += "]}";
        keep(GroupText, *group, begin);
    };
    db.each("SELECT g.id, g.title, o.id, o.name, o.price FROM modifier_groups g "
            "LEFT JOIN modifier_options o ON o.group_id = g.id ORDER BY g.id, o.id",
            {}, [&](const DbRow& r) {
                if (group != r.i(0)) {
                    close();
                    group = r.i(0);
                    begin = offset(text);
                    first = true;
                    field(r, "{\"id\":", 0);
                    field(r, ",\"title\":", 1);
                    text += ",\"options\":[";
                }
                if (r.isNull(2))
                    return;
                if (!first)
                    text += ',';
                first = false;
                field(r, "{\"id\":", 2);
                field(r, ",\"name\":", 3);
                field(r, ",\"price\":", 4);
                text += '}';
            });
    close();
    for (const auto& list : ids) {
        shared.ids.push_back(static_cast<std::int64_t>(list.size()));
        shared.ids.insert(shared.ids.end(), list.begin(), list.end());
    }
    return shared;
}

// Reads the entries in one query whatever the number of dishes. An add-on group or a tax is only
// named by its id: its text is the shared one. Entries of groups and taxes that no longer exist
// are left out.
Lists readLists(Db& db, const SharedTexts& shared, const std::string& condition, const std::vector<DbValue>& args)
{
    // Columns: dish, part, id, name, price, variation.
    const std::string sql =
        "SELECT v.menu_item_id, 1, v.id, v.variation, v.price, 0 "
        "FROM menu_item_variations v JOIN menu_items m ON m.id = v.menu_item_id WHERE " + condition +
        " UNION ALL "
        "SELECT mg.menu_item_id, 2, mg.group_id, NULL, NULL, 0 "
        "FROM menu_item_modifier_groups mg JOIN menu_items m ON m.id = mg.menu_item_id WHERE " + condition +
        " UNION ALL "
        "SELECT p.menu_item_id, 3, p.order_type_id, t.order_type_name, p.price, 0 "
        "FROM menu_item_prices p JOIN order_types t ON t.id = p.order_type_id "
        "JOIN menu_items m ON m.id = p.menu_item_id WHERE " + condition +
        " UNION ALL "
        "SELECT p.menu_item_id, 4, p.delivery_platform_id, d.name, p.price, 0 "
        "FROM menu_item_platform_prices p JOIN delivery_platforms d ON d.id = p.delivery_platform_id "
        "JOIN menu_items m ON m.id = p.menu_item_id WHERE " + condition +
        " UNION ALL "
        "SELECT mt.menu_item_id, 5, mt.tax_id, NULL, NULL, 0 "
        "FROM menu_item_taxes mt JOIN menu_items m ON m.id = mt.menu_item_id WHERE " + condition +
        " UNION ALL "
        "SELECT p.menu_item_id, 6, p.order_type_id, t.order_type_name, p.price, p.variation_id "
        "FROM menu_item_variation_prices p JOIN order_types t ON t.id = p.order_type_id "
        "JOIN menu_items m ON m.id = p.menu_item_id WHERE " + condition +
        " UNION ALL "
        "SELECT p.menu_item_id, 7, p.delivery_platform_id, d.name, p.price, p.variation_id "
        "FROM menu_item_variation_platform_prices p JOIN delivery_platforms d ON d.id = p.delivery_platform_id "
        "JOIN menu_items m ON m.id = p.menu_item_id WHERE " + condition;
    std::vector<DbValue> all;
    for (int i = 0; i < 7; ++i)
        all.insert(all.end(), args.begin(), args.end());

    Lists out;
    std::string& text = out.text;
    JsonWriter value(text); // bare values: the keys are written as they are
    db.each(sql, all, [&](const DbRow& r) {
        const auto part = static_cast<Part>(r.i(1));
        const std::int64_t id = r.i(2);
        const auto field = [&](std::string_view key, int col) {
            text += key;
            r.write(value, col);
        };
        const std::uint32_t begin = offset(text);
        std::uint32_t nameAt = 0;
        std::uint32_t nameEnd = 0;
        const auto name = [&](std::string_view key) {
            text += key;
            nameAt = offset(text) - begin;
            r.write(value, 3);
            nameEnd = offset(text) - begin;
        };
        switch (part) {
        case Variation:
            // Closed where it is written, after its own prices.
            field("{\"id\":", 2);
            field(",\"variation\":", 3);
            field(",\"price\":", 4);
            out.bytes += kVariationPricesKey.size() + 2;
            break;
        case Price:
        case VariationPrice:
            field("{\"order_type_id\":", 2);
            name(",\"order_type_name\":");
            field(",\"price\":", 4);
            text += '}';
            break;
        case PlatformPrice:
        case VariationPlatformPrice:
            // Delivery-platform prices travel in the same list, named by the platform.
            field("{\"delivery_platform_id\":", 2);
            name(",\"order_type_name\":");
            field(",\"price\":", 4);
            text += '}';
            break;
        case Group:
        case Tax: {
            const auto shown = shared.find(part == Group ? GroupText : TaxText, id);
            if (!shown)
                return;
            out.bytes += shown->size() + 1;
            out.entries.push_back({r.i(0), id, 0, 0, 0, 0, part, 0});
            return;
        }
        }
        out.bytes += offset(text) - begin + 1;
        out.entries.push_back({r.i(0), id, begin, offset(text) - begin, nameAt, nameEnd - nameAt, part, r.i(5)});
    });
    std::sort(out.entries.begin(), out.entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.dish, a.part, a.variation, a.id) < std::tie(b.dish, b.part, b.variation, b.id);
    });
    for (std::size_t i = 0; i < out.entries.size(); ++i)
        if (i == 0 || out.entries[i].dish != out.entries[i - 1].dish)
            ++out.dishes;
    return out;
}

// The order of the dishes in the catalogue.
constexpr const char* kDishOrder = " ORDER BY COALESCE(c.sort_order, 999), c.id, m.id";

using Hole = KeptTexts::Hole;
using VisitDish = std::function<void(std::int64_t, std::string_view, const std::vector<Hole>&)>;

// Writes each dish that `condition` (on menu_items m) selects, in the catalogue's order, with
// its lists, as a JSON list: two queries whatever the number of dishes, the dishes written
// straight into `out`. With `visit`, each dish's text is handed to it instead, one by one, with
// the places where it shows what all dishes show.
void writeDishes(std::string& out, Db& db, const SharedTexts& shared, const std::string& condition,
                 const std::vector<DbValue>& args, const VisitDish& visit = nullptr)
{
    const Lists lists = readLists(db, shared, condition, args);
    const std::string_view listText(lists.text);
    // Columns: id, item_name, type, price, description, category_name, category_id, menu_id,
    // is_available, show_on_customer_site, preparation_time, image, and the category found.
    const std::string sql =
        "SELECT m.id, m.item_name, m.type, m.price, m.description, c.category_name, m.category_id, m.menu_id, "
        "m.is_available, m.show_on_customer_site, m.preparation_time, m.image, c.id FROM menu_items m "
        "LEFT JOIN item_categories c ON c.id = m.category_id WHERE " + condition + kDishOrder;
    // A dish's own fields and the keys of its lists take a few hundred characters. The answer
    // is best kept below the size that the allocator would map afresh for every answer.
    if (!visit) {
        out.reserve(out.size() + lists.bytes + 512 * lists.dishes + 2);
        out += '[';
    }
    JsonWriter value(out); // bare values: the keys are written as they are
    bool first = true;
    std::vector<Hole> holes;
    std::size_t start = 0;
    const auto hole = [&](Shown kind, std::int64_t id, std::size_t begin, std::size_t end) {
        if (visit)
            holes.push_back({static_cast<std::uint32_t>(begin - start), static_cast<std::uint32_t>(end - begin), id, kind});
    };
    db.each(sql, args, [&](const DbRow& r) {
        const auto field = [&](std::string_view key, int col) {
            out += key;
            r.write(value, col);
        };
        const std::int64_t id = r.i(0);
        start = out.size();
        holes.clear();
        if (!first && !visit)
            out += ',';
        first = false;
        field("{\"id\":", 0);
        field(",\"item_name\":", 1);
        field(",\"name\":", 1);
        field(",\"type\":", 2);
        field(",\"price\":", 3);
        field(",\"description\":", 4);
        out += ",\"category_name\":";
        const std::size_t category = out.size();
        r.write(value, 5);
        if (!r.isNull(12))
            hole(CategoryName, r.i(12), category, out.size());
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
        const auto price = [&](const Entry& e) {
            const std::size_t begin = out.size();
            out += listText.substr(e.begin, e.size);
            const bool typed = e.part == Price || e.part == VariationPrice;
            hole(typed ? OrderTypeName : PlatformName, e.id, begin + e.nameAt, begin + e.nameAt + e.nameSize);
        };
        // A variation's own prices, order types first, then platforms.
        const auto variationPrices = [&](std::int64_t variation) {
            bool firstPrice = true;
            for (const Part part : {VariationPrice, VariationPlatformPrice}) {
                const Entry key{id, 0, 0, 0, 0, 0, part, variation};
                const auto byKey = [](const Entry& a, const Entry& b) {
                    return std::tie(a.dish, a.part, a.variation) < std::tie(b.dish, b.part, b.variation);
                };
                const auto range = std::equal_range(lists.entries.begin(), lists.entries.end(), key, byKey);
                for (auto e = range.first; e != range.second; ++e) {
                    if (!firstPrice)
                        out += ',';
                    firstPrice = false;
                    price(*e);
                }
            }
        };
        const auto list = [&](std::string_view key, Part last) {
            out += key;
            out += '[';
            for (const auto from = at; at != lists.entries.end() && at->dish == id && at->part <= last; ++at) {
                if (at != from)
                    out += ',';
                const std::size_t begin = out.size();
                switch (at->part) {
                case Group:
                case Tax: {
                    const Shown kind = at->part == Group ? GroupText : TaxText;
                    out += shared.at(kind, at->id);
                    hole(kind, at->id, begin, out.size());
                    break;
                }
                case Price:
                case PlatformPrice:
                    price(*at);
                    break;
                case Variation:
                    out += listText.substr(at->begin, at->size);
                    out += kVariationPricesKey;
                    variationPrices(at->id);
                    out += "]}";
                    break;
                default:
                    out += listText.substr(at->begin, at->size);
                }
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
            visit(id, std::string_view(out).substr(start), holes);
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
    writeDishes(text, db, readShared(db), "m.id = ?", {id});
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
    writeDishes(out, db, readShared(db), condition, args);
}

DishTexts::DishTexts() : KeptTexts(100000) {}

DishTexts::~DishTexts() = default;

std::pair<std::shared_ptr<const SharedTexts>, std::int64_t> DishTexts::shared(Db& db, std::int64_t revision)
{
    {
        const std::lock_guard lock(mutex_);
        if (last_ && lastRevision_ == revision)
            return {last_, lastSet_};
    }
    auto read = std::make_shared<const SharedTexts>(readShared(db));
    const std::lock_guard lock(mutex_);
    // Each set of shared records gets a number of its own, never given to another set.
    if (sets_.size() >= 64)
        sets_.clear();
    const auto [it, added] = sets_.try_emplace(read->ids, nextSet_);
    if (added)
        ++nextSet_;
    last_ = read;
    lastRevision_ = revision;
    lastSet_ = it->second;
    return {read, it->second};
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
    const std::int64_t revision =
        db.scalar("SELECT COALESCE((SELECT revision FROM dish_revisions WHERE menu_item_id = 0), 0)");
    // A kept text holds while its dish and the set of shared records are the same: what the
    // shared records show is written into its holes when they changed.
    // Named references, not a structured binding: the lambdas below capture them.
    const auto sharedAndSet = kept.shared(db, revision);
    const auto& shared = std::get<0>(sharedAndSet);
    const auto& set = std::get<1>(sharedAndSet);
    kept.fill(
        wanted, set,
        [&](const std::vector<std::int64_t>& missing, const KeptTexts::Keep& keep) {
            // Most of the dishes missing (a first answer, a new shared record): all are written
            // in the catalogue's two queries; otherwise only the missing ones.
            std::string scratch;
            if (missing.size() * 2 > wanted.size())
                writeDishes(scratch, db, *shared, condition, args, keep);
            else
                writeDishes(scratch, db, *shared, std::string("m.id") + kInIdList, {idList(missing)}, keep);
        },
        revision);
    out += '[';
    KeptTexts::join(out, wanted, revision, [&](std::uint8_t kind, std::int64_t id) { return shared->at(kind, id); });
    out += ']';
}

} // namespace qb::records
