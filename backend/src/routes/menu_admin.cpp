// Menu management of the active branch: dishes (as JSON or multipart with a photo under
// "image"), availability, deletion, bulk import of a CSV file, menus, item categories and the
// options of the dish form.
#include "Api.h"
#include "Clock.h"
#include "Csv.h"
#include "Fields.h"
#include "Records.h"
#include "Uploads.h"
#include "routes/Routes.h"
#include "Utf8.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

namespace qb {

namespace {

using fields::integer;
using fields::text;

// The import's error message spells out 10 MB in words, so the two have to change together.
constexpr std::size_t kMaxImportBytes = 10 * 1024 * 1024;
// Counts menu items; the header row is allowed on top of it when the file is parsed.
constexpr std::size_t kMaxImportRows = 5000;
constexpr std::size_t kMaxImportColumns = 100;
// The limit is repeated as a plain number in the error message of readDish.
constexpr std::size_t kMaxVariations = 50;

// The left join keeps a dish without a category, whose category_name is then null. A dish of
// another branch counts as not found.
Json requireDish(Ctx& c, std::int64_t id)
{
    auto row = c.db.row("SELECT m.*, c.category_name FROM menu_items m "
                        "LEFT JOIN item_categories c ON c.id = m.category_id WHERE m.id = ? AND m.branch_id = ?",
                        {id, c.branchId()});
    if (!row)
        notFound("Menu item");
    return *row;
}

// Serves as the branch check before a category is changed or deleted, and as the reader of the
// fresh row for the reply.
Json requireCategory(Ctx& c, std::int64_t id)
{
    auto row = c.db.row("SELECT * FROM item_categories WHERE id = ? AND branch_id = ?", {id, c.branchId()});
    if (!row)
        notFound("Category");
    return *row;
}

// The food type as stored: veg, non-veg, egg, drink, halal or other; none for an unknown word.
std::optional<std::string> foodType(const std::string& raw)
{
    // Blanks and underscores become hyphens, so "Non Veg" and "non_veg" both read as "non-veg". An
    // empty word counts as veg, which makes the field optional in the forms and in the import.
    std::string word = lower(trim(raw));
    std::replace(word.begin(), word.end(), '_', '-');
    std::replace(word.begin(), word.end(), ' ', '-');
    if (word.empty() || word == "veg" || word == "vegetarian")
        return "veg";
    if (word == "non-veg" || word == "nonveg" || word == "non-vegetarian")
        return "non-veg";
    if (word == "drink" || word == "beverage")
        return "drink";
    if (word == "egg" || word == "halal" || word == "other")
        return word;
    return std::nullopt;
}

// An own price of a dish or a variation for an order type or a delivery platform (one of the
// two ids set).
struct OwnPrice {
    // The saving functions test orderTypeId and otherwise dereference platformId, so an entry with
    // neither set must not reach them.
    std::optional<std::int64_t> orderTypeId, platformId;
    double price = 0;
};

// One size or kind of a dish with its price. Within a dish the name identifies it, compared
// without case.
struct Variation {
    std::string name;
    double price = 0;
    std::optional<std::vector<OwnPrice>> ownPrices; // none: left as they are
};

// A dish as read and checked by readDish. In the three optional lists, none and empty differ: none
// leaves the stored rows of an existing dish alone, an empty list removes them.
struct DishForm {
    std::string name, description, type;
    // May be 0 for a dish with variations, which carry prices of their own.
    double price = 0;
    std::optional<std::int64_t> categoryId, menuId;
    bool available = true, customerSite = true;
    std::int64_t prepMinutes = 15;
    std::optional<std::vector<Variation>> variations; // none: left as they are
    std::optional<std::vector<std::int64_t>> taxes;   // none: left as they are
    std::optional<std::vector<OwnPrice>> ownPrices;   // none: left as they are
};

// Order-type prices of a multipart form: "order_type_prices[<i>][order_type_name]" and "[price]";
// "order_type_prices" holding "[]" removes them all.
std::optional<std::vector<Json>> multipartOwnPrices(const Json& body)
{
    // Parsing is told not to throw: broken text gives a discarded value, which is no array. Just
    // the empty list is taken from this field; other content falls through to the indexed fields
    // below.
    if (const Json& whole = member(body, "order_type_prices"); whole.is_string()) {
        const Json parsed = Json::parse(whole.get<std::string>(), nullptr, false);
        if (parsed.is_array() && parsed.empty())
            return std::vector<Json>{};
    }
    // At most three digits are matched, so std::stoi below cannot overflow.
    static const std::regex key(R"(order_type_prices\[(\d{1,3})\]\[(order_type_name|price)\])");
    // The map sorts by number, so 10 comes after 2 whatever order the fields arrived in. Gaps
    // close up: indexes 0 and 3 become positions 0 and 1, and field errors name those positions.
    std::map<int, Json> byIndex;
    for (auto it = body.begin(); it != body.end(); ++it) {
        std::smatch m;
        const std::string name = it.key();
        if (std::regex_match(name, m, key))
            byIndex[std::stoi(m[1].str())][m[2].str()] = it.value();
    }
    // No such field at all means the form says nothing about these prices, which differs from the
    // empty list returned above.
    if (byIndex.empty())
        return std::nullopt;
    std::vector<Json> out;
    for (auto& [index, entry] : byIndex)
        out.push_back(entry);
    return out;
}

// Each entry names an order type or a delivery platform of the branch; a price of 0 means the
// dish (or variation) has no own price there. Unknown names are refused, never dropped. `at` is
// where the list stands in the form, for the field errors ("order_type_prices",
// "variations.0.order_type_prices").
std::vector<OwnPrice> readOwnPrices(Ctx& c, Form& form, const std::vector<Json>& entries,
                                    const std::string& at = "order_type_prices")
{
    // Errors are gathered in the form and the entry is skipped. The shortened list is not meant
    // for saving: readDish calls form.check() before it hands the dish back.
    std::vector<OwnPrice> out;
    if (entries.size() > 50) {
        form.error(at, "A dish may have at most 50 order-type prices.");
        return out;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Json& entry = entries[i];
        const std::string key = at + "." + std::to_string(i);
        const std::string name = trim(readText(member(entry, "order_type_name")).value_or(""));
        const auto price = readNumber(member(entry, "price"));
        // A missing or unreadable price is an error and not a 0, because 0 has a meaning of its
        // own here.
        if (!price || *price < 0 || *price > 10'000'000) {
            form.error(key + ".price", "Each order-type price must be a number from 0 to 10000000.");
            continue;
        }
        OwnPrice own;
        own.price = *price;
        // Order types are tried first, so a name that is both an order type and a platform is
        // taken as the order type. NOCASE ignores case for ASCII letters.
        if (auto type = c.db.row("SELECT id FROM order_types WHERE branch_id = ? AND order_type_name = ? COLLATE NOCASE",
                                 {c.branchId(), name}))
            own.orderTypeId = integer((*type)["id"]);
        else if (auto platform = c.db.row("SELECT id FROM delivery_platforms WHERE branch_id = ? "
                                          "AND TRIM(name) = ? COLLATE NOCASE",
                                          {c.branchId(), name}))
            own.platformId = integer((*platform)["id"]);
        else {
            form.error(key + ".order_type_name",
                       "\"" + name + "\" is neither an order type nor a delivery platform of this branch.");
            continue;
        }
        out.push_back(own);
    }
    return out;
}

// Variations of a multipart form: "variations[<i>][variation]" and "variations[<i>][price]", and
// each one's own prices "variations[<i>][order_type_prices][<j>][order_type_name]" and "[price]".
std::optional<std::vector<Json>> multipartVariations(const Json& body)
{
    // Both patterns must match the whole field name, so a variation's own price field cannot be
    // taken for the price of the variation itself.
    static const std::regex key(R"(variations\[(\d{1,3})\]\[(variation|price)\])");
    static const std::regex ownKey(
        R"(variations\[(\d{1,3})\]\[order_type_prices\]\[(\d{1,3})\]\[(order_type_name|price)\])");
    std::map<int, Json> byIndex;
    std::map<int, std::map<int, Json>> ownByIndex;
    for (auto it = body.begin(); it != body.end(); ++it) {
        std::smatch m;
        const std::string name = it.key();
        if (std::regex_match(name, m, key))
            byIndex[std::stoi(m[1].str())][m[2].str()] = it.value();
        else if (std::regex_match(name, m, ownKey))
            ownByIndex[std::stoi(m[1].str())][std::stoi(m[2].str())][m[3].str()] = it.value();
    }
    // The nested prices are put where a JSON body has them, so readDish handles both kinds of
    // request with one loop. An index that has just own prices still gets an entry here and is
    // then refused for lacking a name and a price.
    for (auto& [index, prices] : ownByIndex) {
        Json list = Json::array();
        for (auto& [j, entry] : prices)
            list.push_back(entry);
        byIndex[index]["order_type_prices"] = list;
    }
    if (byIndex.empty())
        return std::nullopt;
    std::vector<Json> out;
    for (auto& [index, entry] : byIndex)
        out.push_back(entry);
    return out;
}

// Taxes of a multipart form: the JSON text under "taxes", else "taxes[<i>]" fields.
Json multipartTaxes(const Json& body)
{
    const Json& whole = member(body, "taxes");
    if (whole.is_string()) {
        // Text that is not JSON is returned as it came; being no array, it makes readDish report
        // an error and not pass over the field in silence.
        Json parsed = Json::parse(whole.get<std::string>(), nullptr, false);
        return parsed.is_discarded() ? whole : parsed;
    }
    static const std::regex key(R"(taxes\[(\d{1,3})\])");
    std::map<int, Json> byIndex;
    for (auto it = body.begin(); it != body.end(); ++it) {
        std::smatch m;
        const std::string name = it.key();
        if (std::regex_match(name, m, key))
            byIndex[std::stoi(m[1].str())] = it.value();
    }
    // Null tells readDish that no taxes were sent, so the stored ones stay.
    if (byIndex.empty())
        return nullptr;
    Json list = Json::array();
    for (auto& [index, value] : byIndex)
        list.push_back(value);
    return list;
}

// Reads and checks a dish for both create and update. Errors are collected in the form so the
// client gets them together, and form.check() at the end must come before the return. It writes
// nothing, so both callers run it before they open their transaction.
DishForm readDish(Ctx& c)
{
    // A multipart form carries lists as flat fields with bracketed names, a JSON body as real
    // arrays; the flag picks the reader for variations, taxes and prices.
    const bool multipart = c.req.is_multipart_form_data();
    Form form(c.body);
    DishForm d;
    // Some fields are accepted under two names. The one actually sent is looked up first, so that
    // the required check and the error refer to that field.
    d.name = form.text(form.has("item_name") ? "item_name" : "name", "item name", true, 120);
    d.description = form.text("description", "description", false, 1000);
    const std::string type = form.text("type", "food type", false, 20);
    if (auto t = foodType(type))
        d.type = *t;
    else
        form.error("type", "The food type must be veg, non-veg, egg, drink, halal or other.");
    // 0 is let through here, because whether it is allowed depends on the variations, which are
    // read further down.
    const auto price = form.number("price", "price", true, 0, 10'000'000);
    d.price = price.value_or(0);
    d.categoryId = form.id(form.has("item_category_id") ? "item_category_id" : "category_id", "category", false);
    // An id that exists in another branch counts as invalid; the same holds for the menu below.
    if (d.categoryId
        && !c.db.scalar("SELECT COUNT(*) FROM item_categories WHERE id = ? AND branch_id = ?",
                        {*d.categoryId, c.branchId()}))
        form.error("item_category_id", "The selected category is invalid.");
    d.menuId = form.id("menu_id", "menu", false);
    if (d.menuId
        && !c.db.scalar("SELECT COUNT(*) FROM menus WHERE id = ? AND branch_id = ?", {*d.menuId, c.branchId()}))
        form.error("menu_id", "The selected menu is invalid.");
    // An absent flag reads as true. The update route writes this column, the customer site flag
    // and the preparation time from the form as well, so these defaults apply there too.
    d.available = form.flag("is_available", "available").value_or(true);
    d.customerSite = form.flag("show_on_customer_site", "show on customer site").value_or(true);
    d.prepMinutes = form.integer(form.has("preparation_time") ? "preparation_time" : "preparation_minutes",
                                 "preparation time", false, 0, 600)
                        .value_or(15);

    // Three cases matter: switched off, switched on and not sent.
    const auto hasVariations = form.flag("has_variations", "has variations");
    std::optional<std::vector<Json>> rawVariations;
    if (multipart)
        rawVariations = multipartVariations(c.body);
    else if (const Json& list = member(c.body, "variations"); !list.is_null()) {
        if (list.is_array())
            rawVariations = std::vector<Json>(list.begin(), list.end());
        else
            form.error("variations", "The variations must be a list.");
    }
    // Switched off wins over a list sent along with it: the empty list makes the update delete the
    // stored variations.
    if (hasVariations && !*hasVariations) {
        d.variations = std::vector<Variation>{};
    } else if (rawVariations) {
        if (rawVariations->size() > kMaxVariations)
            form.error("variations", "A dish may have at most 50 variations.");
        std::vector<Variation> list;
        // Names seen so far in lower case, so "Half" and "half" count as the same variation.
        // saveVariations finds rows by name without case, and two such entries would end up in one
        // row.
        std::set<std::string> seen;
        // An overlong list is refused above already; stopping at the limit keeps the checks and
        // their queries bounded.
        for (std::size_t i = 0; i < rawVariations->size() && i < kMaxVariations; ++i) {
            const Json& v = (*rawVariations)[i];
            const std::string key = "variations." + std::to_string(i);
            Variation variation;
            variation.name = trim(readText(member(v, "variation")).value_or(readText(member(v, "name")).value_or("")));
            auto p = readNumber(member(v, "price"));
            // A name that is empty or too long is not entered into the set, so two nameless
            // variations are not reported as listed twice as well.
            if (variation.name.empty() || utf8::length(variation.name) > 60)
                form.error(key + ".variation", "Each variation needs a name of at most 60 characters.");
            else if (!seen.insert(lower(variation.name)).second)
                form.error(key + ".variation", "The variation \"" + variation.name + "\" is listed twice.");
            // Unlike an own price, a variation's price may not be 0.
            if (!p || *p <= 0 || *p > 10'000'000)
                form.error(key + ".price", "The price of each variation must be greater than 0.");
            variation.price = p.value_or(0);
            // Without this field ownPrices stays none, and saveVariations then leaves the stored
            // prices of that variation alone.
            if (const Json& own = member(v, "order_type_prices"); !own.is_null()) {
                if (own.is_array())
                    variation.ownPrices =
                        readOwnPrices(c, form, std::vector<Json>(own.begin(), own.end()), key + ".order_type_prices");
                else
                    form.error(key + ".order_type_prices", "The order-type prices of a variation must be a list.");
            }
            list.push_back(variation);
        }
        d.variations = list;
    } else if (hasVariations && *hasVariations) {
        // Reached when the switch is on but no list was read.
        form.error("variations", "Add at least one variation, or switch variations off.");
    }

    const Json taxes = multipart ? multipartTaxes(c.body) : member(c.body, "taxes");
    // Null means the taxes were not sent, so d.taxes stays none and the stored ones are kept.
    if (!taxes.is_null()) {
        if (!taxes.is_array() || taxes.size() > 20) {
            form.error("taxes", "The taxes must be a list of tax ids.");
        } else {
            std::vector<std::int64_t> ids;
            for (const auto& t : taxes) {
                // An entry may be a bare id or an object with an "id", the form in which a client
                // may have received the tax.
                auto id = readId(t.is_object() ? member(t, "id") : t);
                // Taxes are checked against the restaurant, unlike categories and menus, which are
                // checked against the branch.
                if (!id || !c.db.scalar("SELECT COUNT(*) FROM taxes WHERE id = ? AND restaurant_id = ?",
                                        {*id, c.restaurantId()})) {
                    form.error("taxes", "The selected tax is invalid.");
                    // One invalid tax refuses the form, so the rest need no query.
                    break;
                }
                // Repeats are dropped here because saveTaxes inserts each id with a plain INSERT.
                if (std::find(ids.begin(), ids.end(), *id) == ids.end())
                    ids.push_back(*id);
            }
            d.taxes = ids;
        }
    }
    std::optional<std::vector<Json>> rawPrices;
    if (multipart)
        rawPrices = multipartOwnPrices(c.body);
    else if (const Json& list = member(c.body, "order_type_prices"); !list.is_null()) {
        if (list.is_array())
            rawPrices = std::vector<Json>(list.begin(), list.end());
        else
            form.error("order_type_prices", "The order-type prices must be a list.");
    }
    // Called just when prices were sent, so none is passed on as none and an empty list as an
    // empty list.
    if (rawPrices)
        d.ownPrices = readOwnPrices(c, form, *rawPrices);
    // Looks at the variations of this form alone. A form that leaves them out needs a price above
    // 0, even if the dish has variations stored.
    const bool withVariations = d.variations && !d.variations->empty();
    // A price that failed its own check above is none here and does not get a second error.
    if (price && *price <= 0 && !withVariations)
        form.error("price", "The price must be greater than 0.");
    form.check();
    return d;
}

// A variation's own prices replaced by those given (a price of 0 is no own price).
void saveVariationPrices(Db& db, std::int64_t dishId, std::int64_t variationId, const std::vector<OwnPrice>& prices)
{
    // Both tables are emptied first, so a price missing from the list or given as 0 is gone
    // afterwards.
    db.run("DELETE FROM menu_item_variation_prices WHERE variation_id = ?", {variationId});
    db.run("DELETE FROM menu_item_variation_platform_prices WHERE variation_id = ?", {variationId});
    for (const auto& p : prices) {
        if (p.price <= 0)
            continue;
        // OR REPLACE lets a later entry of the list take the place of an earlier one where the two
        // clash on a key of the table.
        if (p.orderTypeId)
            db.run("INSERT OR REPLACE INTO menu_item_variation_prices (variation_id, menu_item_id, order_type_id, price) "
                   "VALUES (?, ?, ?, ?)",
                   {variationId, dishId, *p.orderTypeId, p.price});
        else
            db.run("INSERT OR REPLACE INTO menu_item_variation_platform_prices "
                   "(variation_id, menu_item_id, delivery_platform_id, price) VALUES (?, ?, ?, ?)",
                   {variationId, dishId, *p.platformId, p.price});
    }
}

// Replaces the variations, keeping the ids of those whose name stays (open carts refer to them),
// with their own prices when given (else as they are).
void saveVariations(Db& db, std::int64_t dishId, const std::vector<Variation>& variations)
{
    // Ids to keep; rows of the dish outside this set are deleted at the end, so an empty list
    // removes all its variations.
    std::set<std::int64_t> kept;
    for (const auto& v : variations) {
        // The name is matched without case, so changing "half" to "Half" updates the spelling and
        // keeps the id. A truly new name gets a new row, and the row of the old name is deleted
        // below.
        auto existing = db.row("SELECT id FROM menu_item_variations WHERE menu_item_id = ? AND variation = ? COLLATE NOCASE",
                               {dishId, v.name});
        std::int64_t id = 0;
        if (existing) {
            id = integer((*existing)["id"]);
            db.run("UPDATE menu_item_variations SET variation = ?, price = ? WHERE id = ?", {v.name, v.price, id});
        } else {
            id = db.insert("INSERT INTO menu_item_variations (menu_item_id, variation, price) VALUES (?, ?, ?)",
                           {dishId, v.name, v.price});
        }
        kept.insert(id);
        // Needs the row's id, hence after the insert or update.
        if (v.ownPrices)
            saveVariationPrices(db, dishId, id, *v.ownPrices);
    }
    for (const auto& row : db.rows("SELECT id FROM menu_item_variations WHERE menu_item_id = ?", {dishId}))
        if (!kept.count(integer(row["id"])))
            db.run("DELETE FROM menu_item_variations WHERE id = ?", {row["id"]});
}

// Same scheme as saveVariationPrices, for the dish itself: clear both tables, then store the
// prices above 0. Callers skip the call when the form sent no prices, since an empty list clears
// them.
void saveOwnPrices(Db& db, std::int64_t dishId, const std::vector<OwnPrice>& prices)
{
    db.run("DELETE FROM menu_item_prices WHERE menu_item_id = ?", {dishId});
    db.run("DELETE FROM menu_item_platform_prices WHERE menu_item_id = ?", {dishId});
    for (const auto& p : prices) {
        if (p.price <= 0)
            continue;
        // Relies on readOwnPrices having set one of the two ids.
        if (p.orderTypeId)
            db.run("INSERT OR REPLACE INTO menu_item_prices (menu_item_id, order_type_id, price) VALUES (?, ?, ?)",
                   {dishId, *p.orderTypeId, p.price});
        else
            db.run("INSERT OR REPLACE INTO menu_item_platform_prices (menu_item_id, delivery_platform_id, price) "
                   "VALUES (?, ?, ?)",
                   {dishId, *p.platformId, p.price});
    }
}

// Replaces the whole set. The ids must be free of repeats and belong to the restaurant, which
// readDish has seen to.
void saveTaxes(Db& db, std::int64_t dishId, const std::vector<std::int64_t>& taxes)
{
    db.run("DELETE FROM menu_item_taxes WHERE menu_item_id = ?", {dishId});
    for (auto id : taxes)
        db.run("INSERT INTO menu_item_taxes (menu_item_id, tax_id) VALUES (?, ?)", {dishId, id});
}

// The photo of a multipart form, stored; none when the form carries none.
std::optional<std::string> photo(Ctx& c)
{
    // Both callers run this inside their transaction and before they write the dish, because the
    // stored value goes into the dish's image column.
    const auto* part = c.file({"image"});
    if (!part)
        return std::nullopt;
    return uploads::storeImage(c.db, c.restaurantId(), "item", *part, "image");
}

// The name is given under two keys with the same value. The count costs one query for each
// category, which matters when whole lists are built.
Json categoryJson(Db& db, const Json& row)
{
    return Json{{"id", row["id"]},
                {"category_name", row["category_name"]},
                {"name", row["category_name"]},
                {"sort_order", row["sort_order"]},
                {"items_count", db.scalar("SELECT COUNT(*) FROM menu_items WHERE category_id = ?", {row["id"]})}};
}

// Shared by create and rename. `self` is the category being renamed, left out of the search for
// duplicates so that it may keep its name or change just its case; a new category passes none,
// which becomes id 0.
std::string readCategoryName(Ctx& c, std::optional<std::int64_t> self)
{
    Form form(c.body);
    const std::string name = form.text("category_name", "category name", true, 100);
    // An empty name has its error from the required check already, so it is not looked up.
    if (!name.empty()
        && c.db.scalar("SELECT COUNT(*) FROM item_categories WHERE branch_id = ? AND category_name = ? COLLATE NOCASE "
                       "AND id <> ?",
                       {c.branchId(), name, self.value_or(0)}))
        form.error("category_name", "A category with this name exists already.");
    form.check();
    return name;
}

Json menuJson(const Json& row)
{
    return Json{{"id", row["id"]},
                {"menu_name", row["menu_name"]},
                {"timing", fields::orNull(row["timing"])},
                {"sort_order", row["sort_order"]}};
}

// ---- Bulk import -------------------------------------------------------------------------

// Column keys of the import file: names compared without case, blanks and punctuation.
const std::vector<std::pair<const char*, const char*>> kColumns = {
    {"itemname", "Item Name"},     {"itemcategory", "Item Category"}, {"menuslot", "Menu Slot"},
    {"price", "Price"},            {"description", "Description"},    {"foodtype", "Food Type"},
    {"customersite", "Customer Site"}};
// Columns that must be in the header row. These are keys as columnKey makes them, so each has to
// match a key in the list above exactly.
const std::set<std::string> kRequiredColumns = {"itemname", "itemcategory", "menuslot", "price"};

// Keeps just a-z and 0-9 of the lowered text: "Item Name", "item_name" and "ITEM-NAME" all become
// "itemname". A header without such characters gives an empty key, which the import passes over.
std::string columnKey(const std::string& header)
{
    std::string key;
    for (char ch : lower(header))
        if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'))
            key += ch;
    return key;
}

// Looks at the file name and at the first bytes of the content, so a workbook renamed to .csv is
// recognised too. rfind with position 0 can match at the start alone, which makes it a prefix
// test.
bool isSpreadsheet(const httplib::MultipartFormData& part)
{
    const std::string name = lower(part.filename);
    auto endsWith = [&](const std::string& tail) {
        // The size comparison comes first, because the subtraction would wrap around for a name
        // shorter than the ending.
        return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    const std::string& data = part.content;
    return endsWith(".xlsx") || endsWith(".xls") || endsWith(".xlsm") || data.rfind("PK\x03\x04", 0) == 0
        || data.rfind("\xD0\xCF\x11\xE0", 0) == 0;
}

// A price as the dish forms take it: digits with at most one point and at most two decimals
// ("250", "99.5", "99.50"), above 0 and at most 10000000. Anything else is refused, never read as
// another price: "1e3", "12,50" (a decimal comma, or a thousands comma), "99.999", "Rs. 99".
std::optional<double> importPrice(const std::string& raw)
{
    // The characters are checked before the text is converted, so signs, exponents and currency
    // words do not reach readNumber.
    const std::string text = trim(raw);
    std::size_t digits = 0, decimals = 0;
    bool point = false;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') {
            ++digits;
            if (point)
                ++decimals;
        } else if (ch == '.' && !point) {
            // A second point fails the condition and is refused below, as in "1.2.3".
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone "." has no digit, and "99.999" has three decimals; both are refused.
    if (digits == 0 || decimals > 2)
        return std::nullopt;
    const auto v = readNumber(Json(text));
    // "0" and "0.00" pass the digit check and are refused here.
    if (!v || !(*v > 0) || *v > 10'000'000)
        return std::nullopt;
    return v;
}

// A blank cell, or a file without the column, means yes. An unknown word gives none, which the
// import reports as a problem of that row.
std::optional<bool> importFlag(const std::string& raw)
{
    const std::string word = lower(trim(raw));
    if (word.empty() || word == "yes" || word == "y" || word == "1" || word == "true" || word == "published")
        return true;
    if (word == "no" || word == "n" || word == "0" || word == "false" || word == "hidden")
        return false;
    return std::nullopt;
}

// Imports in stages: checks on the upload as a whole, parsing, the header, then each row. Problems
// with the file refuse everything, while a bad row is skipped and reported. Rows are all checked
// before the first insert, and the inserts share one transaction.
Reply bulkImport(Ctx& c)
{
    const auto* file = c.file({"file", "csv_file", "upload_file"});
    // Throws and so does not return, which the code below depends on: the file and the parsed rows
    // are dereferenced without another test. Inside this function it hides the refuse that other
    // handlers return.
    auto refuse = [](const std::string& message, const char* key = "file") {
        throw ApiError(422, message, Json{{key, Json::array({message})}});
    };
    if (!file)
        refuse("Choose a CSV file to import.");
    // These two fields are just checked for length; their values are not used by the import.
    Form form(c.body);
    form.text("kitchen", "kitchen station", false, 100);
    form.text("kitchen_type", "kitchen station", false, 100);
    form.check();
    if (file->content.size() > kMaxImportBytes)
        refuse("The file may not be larger than 10 MB.");
    if (isSpreadsheet(*file))
        refuse("Excel workbooks cannot be imported. Save the sheet as CSV (comma-separated values) and upload that "
               "file.");
    // The file is read before the writers' lock is taken; its limits are checked while reading.
    csv::Problem problem = csv::Problem::None;
    // One row more than the item limit, for the header: 5000 items make 5001 rows.
    auto rows = csv::parse(file->content, csv::Limits{kMaxImportRows + 1, kMaxImportColumns}, problem);
    // Past this switch the problem is None, as each of the other cases throws.
    switch (problem) {
    case csv::Problem::None:
        break;
    case csv::Problem::NotUtf8:
        refuse("The file could not be read as CSV: it is not UTF-8 text. Save it as UTF-8 CSV (\"CSV UTF-8\" in "
               "spreadsheet programs) and upload it again.");
        break;
    case csv::Problem::OpenQuote:
        refuse("The file could not be read as CSV: A quoted field is not closed.");
        break;
    case csv::Problem::TooManyColumns:
        refuse("The file could not be read as CSV: A row has more than " + std::to_string(kMaxImportColumns)
               + " columns.");
        break;
    case csv::Problem::TooManyRows:
        refuse("A file may hold at most " + std::to_string(kMaxImportRows) + " menu items.");
        break;
    }
    if (rows->empty())
        refuse("The file is empty.");

    // Maps a column key to its position, so columns may stand in any order. If a name appears
    // twice, the first column counts; unknown columns are stored but not read.
    std::map<std::string, std::size_t> column;
    const csv::Row& header = (*rows)[0].cells;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string key = columnKey(header[i]);
        if (!key.empty() && !column.count(key))
            column[key] = i;
    }
    std::string missing;
    // Runs through the list of columns and not the set, so that the message names them by label
    // and in the list's order.
    for (const auto& [key, label] : kColumns)
        if (kRequiredColumns.count(key) && !column.count(key))
            missing += (missing.empty() ? "" : ", ") + std::string(label);
    if (!missing.empty())
        refuse("The header row lacks the required column(s): " + missing
               + ". The first row must name the columns Item Name, Item Category, Menu Slot and Price.");
    if (rows->size() < 2)
        refuse("The file has no menu items below its header row.");

    // A row shorter than the header, or a column the file lacks, reads as empty text. Optional
    // columns then get their defaults: veg for the food type, yes for the customer site.
    auto cell = [&](const csv::Row& row, const char* key) -> std::string {
        auto it = column.find(key);
        return it != column.end() && it->second < row.size() ? trim(row[it->second]) : std::string();
    };

    struct Dish {
        std::string name, category, menu, description, type;
        double price = 0;
        bool customerSite = true;
    };
    // Opened before the existing names are read, so that the duplicate check and the inserts
    // belong to the same transaction.
    Db::Transaction tx(c.db);
    std::vector<Dish> valid;
    Json rowErrors = Json::array();
    // Holds the branch's dish names and those of rows accepted so far, in lower case. Of two rows
    // with the same new name, the first is taken and the second reported as existing.
    std::set<std::string> names;
    for (const auto& row : c.db.rows("SELECT item_name FROM menu_items WHERE branch_id = ?", {c.branchId()}))
        names.insert(lower(text(row["item_name"])));
    // Starts at 1 because row 0 is the header.
    for (std::size_t r = 1; r < rows->size(); ++r) {
        const csv::Row& row = (*rows)[r].cells;
        // The row as the file's own spreadsheet numbers it, blank rows above it counted.
        const std::string where = "Row " + std::to_string((*rows)[r].number) + ": ";
        // All problems of a row are gathered, so the user can correct it in one go.
        std::vector<std::string> problems;
        Dish d;
        d.name = cell(row, "itemname");
        d.category = cell(row, "itemcategory");
        d.menu = cell(row, "menuslot");
        d.description = cell(row, "description");
        if (d.name.empty() || utf8::length(d.name) > 120)
            problems.push_back("the item name is required (at most 120 characters)");
        else if (names.count(lower(d.name)))
            problems.push_back("a menu item named \"" + d.name + "\" exists already");
        if (d.category.empty() || utf8::length(d.category) > 100)
            problems.push_back("the item category is required (at most 100 characters)");
        if (d.menu.empty() || utf8::length(d.menu) > 100)
            problems.push_back("the menu slot is required (at most 100 characters)");
        if (auto p = importPrice(cell(row, "price")))
            d.price = *p;
        else
            problems.push_back("the price must be a number greater than 0, in digits with at most two decimals "
                               "(as 250 or 99.50)");
        if (utf8::length(d.description) > 1000)
            problems.push_back("the description may not be longer than 1000 characters");
        if (auto t = foodType(cell(row, "foodtype")))
            d.type = *t;
        else
            problems.push_back("the food type must be Veg, Non-Veg, Egg, Drink, Halal or Other");
        if (auto f = importFlag(cell(row, "customersite")))
            d.customerSite = *f;
        else
            problems.push_back("the customer site value must be Yes or No");
        if (problems.empty()) {
            // Just accepted rows claim their name; after a row with a bad price, a later correct
            // row of the same name is still imported.
            names.insert(lower(d.name));
            valid.push_back(d);
        } else {
            std::string message = where;
            // Joined as "Row 7: first problem; second problem.".
            for (std::size_t i = 0; i < problems.size(); ++i)
                message += (i ? "; " : "") + problems[i];
            rowErrors.push_back(message + ".");
        }
    }
    // At least one row follows the header here, so with nothing valid there is a first row error
    // to quote. The throw comes before anything was inserted.
    if (valid.empty()) {
        Json errors = Json::object();
        errors["file"] = Json::array({"No menu item could be imported."});
        errors["rows"] = rowErrors;
        throw ApiError(422, "No menu item could be imported. " + rowErrors[0].get<std::string>(), errors);
    }

    const std::string now = clock::now();
    Json createdCategories = Json::array(), createdMenus = Json::array();
    // Finds the category by name without case or creates it. Later calls find what earlier ones
    // inserted, so "Drinks" and "drinks" in one file create a single category, reported once.
    auto categoryId = [&](const std::string& name) {
        if (auto row = c.db.row("SELECT id FROM item_categories WHERE branch_id = ? AND category_name = ? COLLATE NOCASE",
                                {c.branchId(), name}))
            return integer((*row)["id"]);
        createdCategories.push_back(name);
        // MAX without GROUP BY gives one row even for a branch without categories, so the insert
        // always has a row to store: sort_order is 1 there, and 5 where the highest is 4.
        return c.db.insert("INSERT INTO item_categories (branch_id, category_name, sort_order) "
                           "SELECT ?, ?, COALESCE(MAX(sort_order), 0) + 1 FROM item_categories WHERE branch_id = ?",
                           {c.branchId(), name, c.branchId()});
    };
    // Works like categoryId, for the menu slot.
    auto menuId = [&](const std::string& name) {
        if (auto row = c.db.row("SELECT id FROM menus WHERE branch_id = ? AND menu_name = ? COLLATE NOCASE",
                                {c.branchId(), name}))
            return integer((*row)["id"]);
        createdMenus.push_back(name);
        return c.db.insert("INSERT INTO menus (branch_id, menu_name, sort_order, created_at) "
                           "SELECT ?, ?, COALESCE(MAX(sort_order), 0) + 1, ? FROM menus WHERE branch_id = ?",
                           {c.branchId(), name, now, c.branchId()});
    };
    // The lookups run while the arguments are built, so the menu and category exist before the
    // dish that refers to them. As just valid rows come here, a skipped row creates neither.
    for (const auto& d : valid)
        c.db.insert("INSERT INTO menu_items (branch_id, menu_id, category_id, item_name, description, type, price, "
                    "is_available, show_on_customer_site, preparation_time, created_at, updated_at) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, 15, ?, ?)",
                    {c.branchId(), menuId(d.menu), categoryId(d.category), d.name, d.description, d.type, d.price,
                     d.customerSite, now, now});
    tx.commit();

    // The success reply counts both groups, and its message quotes the first skipped row; the full
    // list is in row_errors.
    const auto imported = static_cast<std::int64_t>(valid.size());
    std::string message = "Imported " + std::to_string(imported) + (imported == 1 ? " menu item." : " menu items.");
    if (!rowErrors.empty())
        message += " " + std::to_string(rowErrors.size()) + (rowErrors.size() == 1 ? " row was" : " rows were")
            + " skipped: " + rowErrors[0].get<std::string>();
    return ok(message, {{"imported", imported},
                        {"skipped", static_cast<std::int64_t>(rowErrors.size())},
                        {"row_errors", rowErrors},
                        {"created_categories", createdCategories},
                        {"created_menus", createdMenus}});
}

} // namespace

void menuAdminRoutes(Api& api)
{
    api.get("/api/v1/menu-items/form-options", signedIn(), [](Ctx& c) -> Reply {
        Json taxes = Json::array(), categories = Json::array(), menus = Json::array();
        // Taxes belong to the restaurant, categories and menus to the branch.
        for (const auto& row : c.db.rows("SELECT * FROM taxes WHERE restaurant_id = ? ORDER BY id", {c.restaurantId()}))
            taxes.push_back(records::tax(row));
        for (const auto& row : c.db.rows("SELECT * FROM item_categories WHERE branch_id = ? ORDER BY sort_order, id",
                                         {c.branchId()}))
            categories.push_back(categoryJson(c.db, row));
        for (const auto& row : c.db.rows("SELECT * FROM menus WHERE branch_id = ? ORDER BY sort_order, id",
                                         {c.branchId()}))
            menus.push_back(menuJson(row));
        return ok({{"taxes", taxes}, {"item_categories", categories}, {"menus", menus}});
    });

    // The update pattern further down also fits this path, with "bulk-import" as the id, so keep
    // this route registered ahead of it.
    api.post("/api/v1/menu-items/bulk-import", need("Create Menu Item").ownLocks(), bulkImport);

    api.post("/api/v1/menu-items", need("Create Menu Item"), [](Ctx& c) -> Reply {
        // Refused input ends here, before a transaction is open or a photo is stored.
        const DishForm d = readDish(c);
        Db::Transaction tx(c.db);
        const auto image = photo(c);
        const std::string now = clock::now();
        const auto id = c.db.insert(
            "INSERT INTO menu_items (branch_id, menu_id, category_id, item_name, description, type, price, image, "
            "is_available, show_on_customer_site, preparation_time, created_at, updated_at) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {c.branchId(), d.menuId, d.categoryId, d.name, d.description, d.type, d.price, image, d.available,
             d.customerSite, d.prepMinutes, now, now});
        // A new dish has nothing stored to keep, so a list that was not sent is treated as empty.
        saveVariations(c.db, id, d.variations.value_or(std::vector<Variation>{}));
        saveTaxes(c.db, id, d.taxes.value_or(std::vector<std::int64_t>{}));
        if (d.ownPrices)
            saveOwnPrices(c.db, id, *d.ownPrices);
        tx.commit();
        // Read back through requireDish, because posItem gets the row with the category name
        // joined in.
        return ok("Menu item created successfully.", {{"menu_item", records::posItem(c.db, requireDish(c, id))}});
    });

    // Updates arrive as POST (JSON or multipart), as the client sends them.
    api.post(R"(/api/v1/menu-items/([^/]+))", need("Update Menu Item"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Menu item");
        // Checks the branch and keeps the old row, whose menu, category and image are needed
        // below.
        const Json before = requireDish(c, id);
        const DishForm d = readDish(c);
        Db::Transaction tx(c.db);
        const auto image = photo(c);
        // Without a menu or category in the form the stored one stays, so this route cannot clear
        // them. The other columns here are overwritten from the form.
        c.db.run("UPDATE menu_items SET menu_id = ?, category_id = ?, item_name = ?, description = ?, type = ?, "
                 "price = ?, is_available = ?, show_on_customer_site = ?, preparation_time = ?, updated_at = ? "
                 "WHERE id = ?",
                 {d.menuId ? DbValue(*d.menuId) : DbValue(before["menu_id"]),
                  d.categoryId ? DbValue(*d.categoryId) : DbValue(before["category_id"]), d.name, d.description,
                  d.type, d.price, d.available, d.customerSite, d.prepMinutes, clock::now(), id});
        // The image is written just when a new photo came, so an update without one keeps the old.
        // The old image is removed after the row points to the new one.
        if (image) {
            c.db.run("UPDATE menu_items SET image = ? WHERE id = ?", {*image, id});
            uploads::remove(c.db, text(before["image"]));
        }
        // Each list is replaced just when the form gave it; an empty list clears it.
        if (d.variations)
            saveVariations(c.db, id, *d.variations);
        if (d.taxes)
            saveTaxes(c.db, id, *d.taxes);
        if (d.ownPrices)
            saveOwnPrices(c.db, id, *d.ownPrices);
        tx.commit();
        return ok("Menu item updated successfully.", {{"menu_item", records::posItem(c.db, requireDish(c, id))}});
    });

    api.del(R"(/api/v1/menu-items/([^/]+))", need("Delete Menu Item"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Menu item");
        // Read before the delete, because the image to remove is known from this row alone.
        const Json dish = requireDish(c, id);
        Db::Transaction tx(c.db);
        // Order lines keep their own copy of the name and price.
        c.db.run("DELETE FROM menu_items WHERE id = ?", {id});
        uploads::remove(c.db, text(dish["image"]));
        tx.commit();
        return ok("Menu item deleted successfully.");
    });

    api.post(R"(/api/v1/menu-items/([^/]+)/toggle-status)", need("Update Menu Item"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Menu item");
        // Called for its check alone: an unknown dish or one of another branch ends the request
        // here.
        requireDish(c, id);
        Form form(c.body);
        auto available = form.flag("is_available", "available");
        // Here the flag is required, unlike in the dish form, where a missing one means available.
        // The check below must stay ahead of the use of *available.
        if (!form.has("is_available"))
            form.error("is_available", "The available field is required.");
        form.check();
        c.db.run("UPDATE menu_items SET is_available = ?, updated_at = ? WHERE id = ?", {*available, clock::now(), id});
        return ok(*available ? "Menu item is available now." : "Menu item is unavailable now.",
                  {{"menu_item", records::posItem(c.db, requireDish(c, id))}});
    });

    api.post("/api/v1/menus", need("Create Menu"), [](Ctx& c) -> Reply {
        Form form(c.body);
        const std::string name = form.text("menu_name", "menu name", true, 100);
        const std::string timing = form.text("timing", "timing", false, 100);
        // Names are unique within the branch without regard to case, which the import's menu
        // lookup by name counts on too.
        if (!name.empty()
            && c.db.scalar("SELECT COUNT(*) FROM menus WHERE branch_id = ? AND menu_name = ? COLLATE NOCASE",
                           {c.branchId(), name}))
            form.error("menu_name", "A menu with this name exists already.");
        form.check();
        // The new menu goes to the end: the highest sort_order of the branch plus 1, or 1 for its
        // first menu. A blank timing is stored as NULL.
        const auto id = c.db.insert("INSERT INTO menus (branch_id, menu_name, timing, sort_order, created_at) "
                                    "SELECT ?, ?, ?, COALESCE(MAX(sort_order), 0) + 1, ? FROM menus WHERE branch_id = ?",
                                    {c.branchId(), name, timing.empty() ? DbValue() : DbValue(timing), clock::now(),
                                     c.branchId()});
        return ok("Menu created successfully.",
                  {{"menu", menuJson(*c.db.row("SELECT * FROM menus WHERE id = ?", {id}))}});
    });

    api.get("/api/v1/item-categories", signedIn(), [](Ctx& c) -> Reply {
        Json list = Json::array();
        for (const auto& row : c.db.rows("SELECT * FROM item_categories WHERE branch_id = ? ORDER BY sort_order, id",
                                         {c.branchId()}))
            list.push_back(categoryJson(c.db, row));
        return ok({{"item_categories", list}});
    });

    api.post("/api/v1/item-categories", need("Create Menu"), [](Ctx& c) -> Reply {
        const std::string name = readCategoryName(c, std::nullopt);
        const auto id = c.db.insert("INSERT INTO item_categories (branch_id, category_name, sort_order) "
                                    "SELECT ?, ?, COALESCE(MAX(sort_order), 0) + 1 FROM item_categories "
                                    "WHERE branch_id = ?",
                                    {c.branchId(), name, c.branchId()});
        return ok("Category created successfully.", {{"category", categoryJson(c.db, requireCategory(c, id))}});
    });

    api.put(R"(/api/v1/item-categories/([^/]+))", need("Update Menu"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Category");
        requireCategory(c, id);
        // Passing the category's own id lets it be saved under its present name without being
        // refused as a duplicate.
        const std::string name = readCategoryName(c, id);
        c.db.run("UPDATE item_categories SET category_name = ? WHERE id = ?", {name, id});
        return ok("Category updated successfully.", {{"category", categoryJson(c.db, requireCategory(c, id))}});
    });

    api.del(R"(/api/v1/item-categories/([^/]+))", need("Delete Menu"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Category");
        requireCategory(c, id);
        // A category with dishes is kept and the reply says how many are in the way; the count is
        // also what makes the condition true.
        if (const auto dishes = c.db.scalar("SELECT COUNT(*) FROM menu_items WHERE category_id = ?", {id}))
            unprocessable("The category still holds " + std::to_string(dishes)
                          + (dishes == 1 ? " menu item" : " menu items") + "; move or delete them first.");
        c.db.run("DELETE FROM item_categories WHERE id = ?", {id});
        return ok("Category deleted successfully.");
    });
}

} // namespace qb
