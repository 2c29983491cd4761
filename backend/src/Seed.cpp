/*
 * Fills the database with permissions, restaurants, branches, users and, for the demo, a complete
 * sample business with past and current orders. The demo step runs once: it calls the smaller
 * builders in dependency order inside one transaction and leaves a marker in the meta table. Ids
 * of new rows pass between the steps in DemoIds, keyed by readable names, so sample orders can
 * name dishes and tables instead of numbers. Permissions must be stored before a restaurant is
 * created, a restaurant before its branches and users, and order types before the menu. Sample
 * orders are built through the orders functions and back-dated afterwards.
 */
#include "Seed.h"

#include "Clock.h"
#include "Crypto.h"
#include "Orders.h"

#include <future>
#include <map>
#include <vector>

namespace qb::seed {

namespace {

// The id is fixed here instead of being assigned on insert, while roles refer to a permission by
// its name. Both therefore have to stay unique in the list.
struct PermissionDef {
    int id;
    const char* name;
    const char* group;
};

// The names the client's gates and the role matrix use.
const std::vector<PermissionDef> kPermissions = {
    {1, "Create Menu", "MENU"},           {2, "Show Menu", "MENU"},
    {3, "Update Menu", "MENU"},           {4, "Delete Menu", "MENU"},
    {5, "Create Menu Item", "MENU ITEM"}, {6, "Show Menu Item", "MENU ITEM"},
    {7, "Update Menu Item", "MENU ITEM"}, {8, "Delete Menu Item", "MENU ITEM"},
    {9, "Create Table", "TABLE"},         {10, "Show Table", "TABLE"},
    {11, "Update Table", "TABLE"},        {12, "Delete Table", "TABLE"},
    {13, "Show Waiter Request", "WAITER REQUEST"},
    {14, "Update Waiter Request", "WAITER REQUEST"},
    {15, "Create Reservation", "RESERVATION"},
    {16, "Show Reservation", "RESERVATION"},
    {17, "Update Reservation", "RESERVATION"},
    {18, "Delete Reservation", "RESERVATION"},
    {19, "Create Order", "ORDER"},        {20, "Show Order", "ORDER"},
    {21, "Update Order", "ORDER"},        {22, "Delete Order", "ORDER"},
    {23, "Settle Payment", "ORDER"},      {24, "Print KOT / Bill", "ORDER"},
    {25, "Create Customer", "CUSTOMER"},  {26, "Show Customer", "CUSTOMER"},
    {27, "Update Customer", "CUSTOMER"},  {28, "Delete Customer", "CUSTOMER"},
    {29, "Create Staff", "STAFF"},        {30, "Show Staff", "STAFF"},
    {31, "Update Staff", "STAFF"},        {32, "Delete Staff", "STAFF"},
    {33, "Show Reports", "REPORTS"},      {34, "Export Reports", "REPORTS"},
    {35, "Manage Expenses", "EXPENSES"},  {36, "Manage Settings", "SETTINGS"},
    {37, "Manage Roles", "SETTINGS"},     {38, "Show POS", "POS"},
    {39, "Show Delivery", "DELIVERY"},    {40, "Show Expense", "EXPENSES"},
    {41, "Show Payments", "PAYMENT"},     {42, "Show Settings", "SETTINGS"},
    {43, "Manage Delivery", "DELIVERY"},
};

// The name is the key that roleId searches for, and display is the label stored next to it.
struct RoleDef {
    const char* name;
    const char* display;
    std::vector<const char*> permissions; // empty: every permission (the admin role holds every one anyway)
};

// Every restaurant gets its own copy of these roles when it is created. An edit here reaches
// restaurants created afterwards, not role rows that are already stored.
const std::vector<RoleDef> kRoles = {
    {"admin", "Admin", {}},
    {"waiter",
     "Waiter",
     {"Show POS", "Show Table", "Show Order", "Show Menu", "Show Menu Item", "Show Customer", "Create Customer",
      "Create Order", "Update Order", "Print KOT / Bill", "Show Waiter Request", "Update Waiter Request",
      "Show Reservation", "Create Reservation", "Update Reservation"}},
    {"chef", "Chef", {"Show Order", "Show Menu", "Show Menu Item", "Update Order", "Print KOT / Bill"}},
    {"cashier",
     "Cashier",
     {"Show POS", "Show Table", "Show Order", "Show Menu", "Show Menu Item", "Show Customer", "Create Customer",
      "Create Order", "Update Order", "Settle Payment", "Print KOT / Bill", "Show Payments", "Show Delivery",
      "Show Expense", "Show Reports"}},
};

// The category and menu texts must equal one of the names listed in seedMenu, which turns them
// into ids. A dish sold only in sizes has price 0 and keeps its real prices in variations, as
// Paneer Tikka does with Half at 160 and Full at 280.
struct Dish {
    const char* name;
    const char* category;
    const char* menu;
    const char* type;
    double price;
    std::vector<std::pair<const char*, double>> variations;
    double deliveryPrice; // 0: no price of its own for delivery
    bool extras;          // offers the "Extras" add-on group
    const char* description;
    int prepMinutes;
};

// Dish names double as keys. The sample orders look dishes up by exact text and seedMenu uses a
// name to mark one as sold out, so a renamed dish has to be renamed there as well.
const std::vector<Dish> kDishes = {
    {"Samosa (2 pcs)", "Starters", "All Day", "veg", 60, {}, 70, false, "Crisp pastry with spiced potato and peas", 10},
    {"Paneer Tikka", "Starters", "All Day", "veg", 0, {{"Half", 160}, {"Full", 280}}, 0, false,
     "Cottage cheese cubes marinated in yoghurt and spices, grilled in the tandoor", 20},
    {"Chicken 65", "Starters", "All Day", "non-veg", 300, {}, 330, false, "Spicy deep-fried chicken with curry leaves", 18},
    {"Masala Dosa", "Breakfast", "Breakfast", "veg", 120, {}, 0, true, "Rice crepe with potato masala, sambar and chutney", 12},
    {"Egg Bhurji", "Breakfast", "Breakfast", "egg", 150, {}, 0, false, "Scrambled eggs with onion, tomato and green chilli", 10},
    {"Butter Chicken", "Main Course", "All Day", "non-veg", 0, {{"Half", 220}, {"Full", 360}}, 0, false,
     "Tandoori chicken in a creamy tomato and butter gravy", 25},
    {"Paneer Butter Masala", "Main Course", "All Day", "veg", 300, {}, 330, true, "Paneer in a rich tomato gravy", 20},
    {"Dal Makhani", "Main Course", "All Day", "veg", 240, {}, 260, false, "Black lentils slow-cooked with butter and cream", 15},
    {"Egg Curry", "Main Course", "All Day", "egg", 200, {}, 0, false, "Boiled eggs in an onion-tomato masala", 15},
    {"Chicken Biryani", "Rice & Biryani", "All Day", "non-veg", 320, {}, 350, false, "Basmati rice layered with spiced chicken", 30},
    {"Veg Biryani", "Rice & Biryani", "All Day", "veg", 260, {}, 280, false, "Basmati rice layered with vegetables", 25},
    {"Jeera Rice", "Rice & Biryani", "All Day", "veg", 160, {}, 0, false, "Basmati rice tempered with cumin", 10},
    {"Butter Naan", "Breads", "All Day", "veg", 60, {}, 0, true, "Leavened bread from the tandoor with butter", 8},
    {"Tandoori Roti", "Breads", "All Day", "veg", 30, {}, 0, false, "Whole-wheat bread from the tandoor", 6},
    {"Gulab Jamun (2 pcs)", "Desserts", "All Day", "veg", 90, {}, 0, false, "Milk dumplings in cardamom syrup", 5},
    {"Masala Chai", "Beverages", "Beverages", "drink", 40, {}, 0, false, "Spiced milk tea", 5},
    {"Sweet Lassi", "Beverages", "Beverages", "drink", 90, {{"Regular", 90}, {"Large", 130}}, 0, false,
     "Chilled sweet yoghurt drink", 5},
    {"Fresh Lime Soda", "Beverages", "Beverages", "drink", 80, {}, 0, false, "Sweet or salted, with soda", 5},
};

// Gives a new random value on each call, so a restaurant, a branch and each table get their own
// hash rather than sharing one.
std::string slugHash()
{
    return crypto::randomHex(8);
}

std::int64_t i64(const Json& v)
{
    return v.is_number() ? v.get<std::int64_t>() : 0;
}

} // namespace

// OR IGNORE skips a row that clashes with a unique key and does not update it. A repeated call can
// thus add new entries, but a changed name or group does not reach a row already stored under the
// same key.
void permissions(Db& db)
{
    for (const auto& p : kPermissions)
        db.run("INSERT OR IGNORE INTO permissions (id, name, group_name) VALUES (?, ?, ?)", {p.id, p.name, p.group});
}

// The restaurant is part of the search because each one has its own set of roles with the same
// names; the name alone would match the roles of other restaurants too.
std::int64_t roleId(Db& db, std::int64_t restaurantId, const std::string& roleName)
{
    return db.scalar("SELECT id FROM roles WHERE restaurant_id = ? AND name = ?", {restaurantId, roleName});
}

// Creates the restaurant together with what its branches share: roles with their rights, taxes and
// cancel reasons. The rights are selected from the permissions table, so permissions() has to run
// first; on an empty table the roles would be created without a single right and no error would
// show it.
std::int64_t restaurant(Db& db, const std::string& name, const std::string& email, const std::string& phone)
{
    const std::string now = clock::now();
    const std::string hash = slugHash();
    const auto id = db.insert("INSERT INTO restaurants (name, email, phone_number, phone_code, hash, theme_hex, "
                              "created_at) VALUES (?, ?, ?, '91', ?, '#B45309', ?)",
                              {name, email, phone, hash, now});
    for (const auto& role : kRoles) {
        const auto rid = db.insert("INSERT INTO roles (restaurant_id, name, display_name, is_default) VALUES (?, ?, ?, 1)",
                                   {id, role.name, role.display});
        // An empty list stands for all rights and copies whatever the permissions table holds at
        // this moment. A permission added later is not linked to this role by this code.
        if (role.permissions.empty())
            db.run("INSERT INTO role_permissions (role_id, permission_id) SELECT ?, id FROM permissions", {rid});
        // Each right is found by its exact name. A misspelt name selects no row, so the insert
        // adds nothing and raises no error; check new entries in kRoles against kPermissions.
        for (const char* permission : role.permissions)
            db.run("INSERT INTO role_permissions (role_id, permission_id) SELECT ?, id FROM permissions WHERE name = ?",
                   {rid, permission});
    }
    // Two taxes of 2.5 percent each are stored as separate rows, 5 percent in sum. seedMenu links
    // every dish to both.
    for (const char* tax : {"CGST", "SGST"})
        db.insert("INSERT INTO taxes (restaurant_id, tax_name, tax_percent, created_at, updated_at) "
                  "VALUES (?, ?, 2.5, ?, ?)",
                  {id, tax, now, now});
    // The order matters to the demo: seedOrder takes the second reason by id for its cancelled
    // order, which is "Long waiting time" in this list.
    for (const char* reason : {"Customer changed their mind", "Long waiting time", "Item not available",
                               "Ordered by mistake", "Other"})
        db.insert("INSERT INTO cancel_reasons (restaurant_id, reason) VALUES (?, ?)", {id, reason});
    return id;
}

// Adds the branch with its three order types but no menu, tables or staff. Code that prices dishes
// by order type relies on these rows, so a branch must be made here before seedMenu or
// cloneCatalogue fills it.
std::int64_t branch(Db& db, std::int64_t restaurantId, const std::string& name, const std::string& address,
                    std::optional<double> lat, std::optional<double> lng)
{
    const auto id = db.insert("INSERT INTO branches (restaurant_id, name, address, lat, lng, unique_hash, created_at) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)",
                              {restaurantId, name, address, lat, lng, slugHash(), clock::now()});
    db.insert("INSERT INTO order_types (branch_id, slug, order_type_name, type) VALUES (?, 'dine_in', 'Dine In', 'dine_in')",
              {id});
    // Slug and type differ for this one: the slug is pickup, the type is takeaway. cloneCatalogue
    // pairs order types by slug, while the demo's lookup maps are keyed by type, so neither can be
    // swapped for the other.
    db.insert("INSERT INTO order_types (branch_id, slug, order_type_name, type) VALUES (?, 'pickup', 'Pickup', 'takeaway')",
              {id});
    db.insert("INSERT INTO order_types (branch_id, slug, order_type_name, type) VALUES (?, 'delivery', 'Delivery', 'delivery')",
              {id});
    return id;
}

// Expects the finished password hash, not the password, so the caller can do the hashing before it
// opens a transaction. The role is looked up by name within the restaurant, which means
// restaurant() must already have created it.
std::int64_t user(Db& db, std::int64_t restaurantId, std::int64_t branchId, const std::string& roleName,
                  const std::string& name, const std::string& email, const std::string& passwordHash,
                  const std::string& phone)
{
    return db.insert("INSERT INTO users (restaurant_id, branch_id, role_id, name, email, phone_number, phone_code, "
                     "password_hash, created_at) VALUES (?, ?, ?, ?, ?, ?, '91', ?, ?)",
                     {restaurantId, branchId, roleId(db, restaurantId, roleName), name, email, phone, passwordHash,
                      clock::now()});
}

// Copies the chosen parts of one branch's catalogue to another. Parents are inserted first and
// each old id is recorded with its new one, then the items are inserted with their references
// translated through those maps. It only adds rows and does not look at what the target already
// holds, so a second call inserts the catalogue again. It opens no transaction of its own; demo()
// calls it inside one.
void cloneCatalogue(Db& db, std::int64_t fromBranch, std::int64_t toBranch, const CloneOptions& options)
{
    const std::string now = clock::now();
    // Each map leads from an id in the source branch to the matching id in the target branch.
    std::map<std::int64_t, std::int64_t> menus, categories, groups, orderTypes;
    if (options.menus || options.items)
        for (const auto& m : db.rows("SELECT * FROM menus WHERE branch_id = ? ORDER BY id", {fromBranch}))
            menus[i64(m["id"])] = db.insert(
                "INSERT INTO menus (branch_id, menu_name, sort_order, created_at) VALUES (?, ?, ?, ?)",
                {toBranch, m["menu_name"].get<std::string>(), i64(m["sort_order"]), now});
    // Asking for items brings in menus, categories and modifier groups even when their own options
    // are off. Without those copies the maps would be empty and the new items would lose their
    // menu, category and add-ons.
    if (options.categories || options.items)
        for (const auto& c : db.rows("SELECT * FROM item_categories WHERE branch_id = ? ORDER BY id", {fromBranch}))
            categories[i64(c["id"])] =
                db.insert("INSERT INTO item_categories (branch_id, category_name, sort_order) VALUES (?, ?, ?)",
                          {toBranch, c["category_name"].get<std::string>(), i64(c["sort_order"])});
    if (options.modifierGroups || options.items)
        for (const auto& g : db.rows("SELECT * FROM modifier_groups WHERE branch_id = ? ORDER BY id", {fromBranch})) {
            const auto gid = db.insert("INSERT INTO modifier_groups (branch_id, title, description) VALUES (?, ?, ?)",
                                       {toBranch, g["title"].get<std::string>(), g["description"].get<std::string>()});
            groups[i64(g["id"])] = gid;
            // Options are copied in a single statement because nothing further down refers to an
            // option by id, so no map from old to new is needed.
            db.run("INSERT INTO modifier_options (group_id, name, price) "
                   "SELECT ?, name, price FROM modifier_options WHERE group_id = ? ORDER BY id",
                   {gid, g["id"]});
        }
    // Everything below belongs to items. The parts copied so far stand on their own and may be all
    // the caller wanted.
    if (!options.items)
        return;
    // Order types are not copied, since branch() has already made them for the target; they are
    // paired by slug instead. If the source has ids 1 to 3 and the target 4 to 6, pickup gives 2
    // to 5. A type without a counterpart stays out of the map, and its prices are left out below.
    for (const auto& t : db.rows("SELECT a.id AS from_id, b.id AS to_id FROM order_types a "
                                 "JOIN order_types b ON b.slug = a.slug AND b.branch_id = ? WHERE a.branch_id = ?",
                                 {toBranch, fromBranch}))
        orderTypes[i64(t["from_id"])] = i64(t["to_id"]);
    // Translates a source id into a target id. A null reference and an id with no copy both give
    // an empty DbValue, so an id of the source branch never slips into the new rows.
    auto mapped = [](const std::map<std::int64_t, std::int64_t>& map, const Json& v) -> DbValue {
        if (!v.is_number())
            return {};
        auto it = map.find(v.get<std::int64_t>());
        return it == map.end() ? DbValue() : DbValue(it->second);
    };
    for (const auto& item : db.rows("SELECT * FROM menu_items WHERE branch_id = ? ORDER BY id", {fromBranch})) {
        // Names, prices, availability and the image value are carried over, while both timestamps
        // are set to the time of copying. A dish that is sold out in the source therefore starts
        // sold out in the target. A column added to menu_items has to be added here too, or the
        // copy gets its default.
        const auto id = db.insert(
            "INSERT INTO menu_items (branch_id, menu_id, category_id, item_name, description, type, price, image, "
            "is_available, show_on_customer_site, preparation_time, created_at, updated_at) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {toBranch, mapped(menus, item["menu_id"]), mapped(categories, item["category_id"]),
             item["item_name"].get<std::string>(), item["description"].get<std::string>(),
             item["type"].get<std::string>(), item["price"].get<double>(),
             item["image"].is_string() ? DbValue(item["image"].get<std::string>()) : DbValue(),
             i64(item["is_available"]), i64(item["show_on_customer_site"]), i64(item["preparation_time"]), now, now});
        db.run("INSERT INTO menu_item_variations (menu_item_id, variation, price) "
               "SELECT ?, variation, price FROM menu_item_variations WHERE menu_item_id = ? ORDER BY id",
               {id, item["id"]});
        // Tax ids are reused as they are, because taxes belong to the restaurant and not to a
        // branch. This fits only when both branches belong to the same restaurant.
        db.run("INSERT INTO menu_item_taxes (menu_item_id, tax_id) SELECT ?, tax_id FROM menu_item_taxes "
               "WHERE menu_item_id = ?",
               {id, item["id"]});
        // Only a price whose order type was paired above is copied; an empty result from mapped
        // skips the row instead of storing a price without an order type.
        for (const auto& p : db.rows("SELECT * FROM menu_item_prices WHERE menu_item_id = ?", {item["id"]}))
            if (auto to = mapped(orderTypes, p["order_type_id"]); to.kind() == DbValue::Int)
                db.run("INSERT INTO menu_item_prices (menu_item_id, order_type_id, price) VALUES (?, ?, ?)",
                       {id, to, p["price"].get<double>()});
        // The link has to point at the copied group. Keeping the old group id would tie the new
        // item to add-ons of the source branch, so a group without a copy is skipped.
        for (const auto& g : db.rows("SELECT group_id FROM menu_item_modifier_groups WHERE menu_item_id = ?",
                                     {item["id"]}))
            if (auto to = mapped(groups, g["group_id"]); to.kind() == DbValue::Int)
                db.run("INSERT INTO menu_item_modifier_groups (menu_item_id, group_id) VALUES (?, ?)", {id, to});
    }
}

namespace {

// Carries the ids made by one seeding step to the next. The maps hold rows of a single branch,
// keyed by dish name, table code and order type; the second branch therefore works with its own
// copy and refilled maps.
struct DemoIds {
    std::int64_t restaurant = 0;
    std::int64_t branch = 0;
    std::map<std::string, std::int64_t> dishes;
    std::map<std::string, std::int64_t> tables;
    std::map<std::string, std::int64_t> orderTypes; // by type
    std::int64_t admin = 0, waiter = 0, waiter2 = 0, chef = 0, cashier = 0;
};

// Builds menus, categories, the add-on group and then the dishes for ids.branch, and records each
// dish id under its name. The restaurant's taxes and ids.orderTypes must be in place beforehand:
// the map is read with [], which yields 0 for a missing type instead of failing.
void seedMenu(Db& db, DemoIds& ids)
{
    const std::string now = clock::now();
    std::map<std::string, std::int64_t> menus, categories;
    int sort = 0;
    // These names and the categories below are the keys the dishes use. A dish with a name that is
    // not listed would get id 0 from the map lookup, not an error.
    for (const char* m : {"All Day", "Breakfast", "Beverages"})
        menus[m] = db.insert("INSERT INTO menus (branch_id, menu_name, sort_order, created_at) VALUES (?, ?, ?, ?)",
                             {ids.branch, m, ++sort, now});
    sort = 0;
    for (const char* c : {"Starters", "Breakfast", "Main Course", "Rice & Biryani", "Breads", "Desserts", "Beverages"})
        categories[c] = db.insert("INSERT INTO item_categories (branch_id, category_name, sort_order) VALUES (?, ?, ?)",
                                  {ids.branch, c, ++sort});
    const auto extras =
        db.insert("INSERT INTO modifier_groups (branch_id, title, description) VALUES (?, 'Extras', 'Add-ons')",
                  {ids.branch});
    db.insert("INSERT INTO modifier_options (group_id, name, price) VALUES (?, 'Extra Butter', 30)", {extras});
    db.insert("INSERT INTO modifier_options (group_id, name, price) VALUES (?, 'Extra Cheese', 40)", {extras});

    // Read once before the loop, since every dish is linked to the same taxes of the restaurant.
    const auto taxes = db.rows("SELECT id FROM taxes WHERE restaurant_id = ? ORDER BY id", {ids.restaurant});
    for (const auto& d : kDishes) {
        const auto id = db.insert(
            "INSERT INTO menu_items (branch_id, menu_id, category_id, item_name, description, type, price, "
            "preparation_time, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {ids.branch, menus[d.menu], categories[d.category], d.name, d.description, d.type, d.price, d.prepMinutes,
             now, now});
        ids.dishes[d.name] = id;
        // The dish keeps its own price next to its variations. Sweet Lassi has 90 in both its base
        // price and its Regular size, while the Half and Full dishes have a base price of 0.
        for (const auto& [name, price] : d.variations)
            db.insert("INSERT INTO menu_item_variations (menu_item_id, variation, price) VALUES (?, ?, ?)",
                      {id, name, price});
        // A dish with a delivery price gets a row for each of the three order types, not just for
        // delivery. Samosa is stored as 60 for dine-in, 60 for takeaway and 70 for delivery. With
        // a delivery price of 0 no rows are written and only the price in menu_items exists.
        if (d.deliveryPrice > 0) {
            db.run("INSERT INTO menu_item_prices (menu_item_id, order_type_id, price) VALUES (?, ?, ?)",
                   {id, ids.orderTypes["dine_in"], d.price});
            db.run("INSERT INTO menu_item_prices (menu_item_id, order_type_id, price) VALUES (?, ?, ?)",
                   {id, ids.orderTypes["takeaway"], d.price});
            db.run("INSERT INTO menu_item_prices (menu_item_id, order_type_id, price) VALUES (?, ?, ?)",
                   {id, ids.orderTypes["delivery"], d.deliveryPrice});
        }
        for (const auto& t : taxes)
            db.run("INSERT INTO menu_item_taxes (menu_item_id, tax_id) VALUES (?, ?)", {id, t["id"]});
        if (d.extras)
            db.run("INSERT INTO menu_item_modifier_groups (menu_item_id, group_id) VALUES (?, ?)", {id, extras});
    }
    // One dish is sold out today.
    db.run("UPDATE menu_items SET is_available = 0 WHERE id = ?", {ids.dishes["Egg Curry"]});
}

// Creates the areas and their tables for ids.branch and records each table id under its code.
// Codes have to be unique across all areas, because a repeated one would replace the earlier id in
// the map.
void seedFloor(Db& db, DemoIds& ids)
{
    const std::string now = clock::now();
    struct AreaDef {
        const char* name;
        const char* description;
        std::vector<std::pair<const char*, int>> tables;
    };
    const std::vector<AreaDef> areas = {
        {"Main Hall", "Ground floor dining", {{"T1", 4}, {"T2", 4}, {"T3", 2}, {"T4", 6}, {"T5", 4}, {"T6", 8}}},
        {"Terrace", "Open-air seating", {{"R1", 2}, {"R2", 4}, {"R3", 4}}},
        {"Private Room", "For parties of up to twelve", {{"P1", 12}}},
    };
    for (const auto& a : areas) {
        const auto areaId = db.insert("INSERT INTO areas (branch_id, area_name, description, created_at) "
                                      "VALUES (?, ?, ?, ?)",
                                      {ids.branch, a.name, a.description, now});
        for (const auto& [code, seats] : a.tables)
            ids.tables[code] = db.insert("INSERT INTO tables (branch_id, area_id, table_code, seating_capacity, hash, "
                                         "created_at) VALUES (?, ?, ?, ?, ?, ?)",
                                         {ids.branch, areaId, code, seats, slugHash(), now});
    }
    // The two columns are separate: available_status tells whether a table is taken at the moment,
    // status whether it is in use at all. R1 matches the reservation that demo() adds for this
    // evening.
    db.run("UPDATE tables SET available_status = 'reserved' WHERE id = ?", {ids.tables["R1"]});
    db.run("UPDATE tables SET status = 'inactive' WHERE id = ?", {ids.tables["P1"]});
}

// The dish and variation texts must match the stored names exactly. A null variation means that
// the dish is ordered without a size.
struct DemoLine {
    const char* dish;
    int quantity;
    const char* variation = nullptr;
};

// Describes one sample order; the defaults give a dine-in order for two with one pending ticket
// and no payment. A 0 for waiter, customer or platform and a null table mean that there is none,
// and an empty dateTime means the current time.
struct DemoOrder {
    std::string type = "dine_in";
    const char* table = nullptr;
    std::int64_t waiter = 0;
    std::int64_t customer = 0;
    int pax = 2;
    std::vector<DemoLine> lines;
    std::vector<const char*> kotStatuses = {"pending"}; // one ticket each; lines spread over them
    std::string state = "kot";                          // kot, billed, paid, due, cancelled, draft
    const char* payMethod = "cash";
    std::string dateTime;
    std::int64_t platform = 0;
};

// Inserts the order, opens its kitchen tickets, adds the lines, recomputes it, brings it to the
// requested state and finally sets all its times. Dishes, tables and order types are looked up
// with at(), so an unknown name throws and ends the seeding instead of storing a wrong id.
std::int64_t seedOrder(Db& db, const DemoIds& ids, const DemoOrder& o)
{
    const std::string when = o.dateTime.empty() ? clock::now() : o.dateTime;
    const auto typeId = ids.orderTypes.at(o.type);
    // The type's display name is stored in the order itself, next to its id. The result is
    // dereferenced without a test, so typeId must belong to an existing row, which holds for ids
    // read from order_types.
    const auto typeName = db.row("SELECT order_type_name FROM order_types WHERE id = ?", {typeId});
    // Every order starts as a confirmed kitchen order, whatever its final state; the branches
    // further down change it from there. An order with a delivery platform gets a fixed fee of 40,
    // which equals the fee of the one platform the demo uses for orders.
    const auto orderId = db.insert(
        "INSERT INTO orders (branch_id, order_number, order_type, order_type_id, order_type_name, table_id, "
        "customer_id, waiter_id, number_of_pax, status, order_status, delivery_platform_id, delivery_fee, "
        "created_by, date_time, created_at, updated_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'kot', 'confirmed', ?, ?, ?, ?, ?, ?)",
        {ids.branch, orders::takeOrderNumber(db, ids.branch), o.type, typeId,
         (*typeName)["order_type_name"].get<std::string>(),
         o.table ? DbValue(ids.tables.at(o.table)) : DbValue(), o.customer ? DbValue(o.customer) : DbValue(),
         o.waiter ? DbValue(o.waiter) : DbValue(), o.pax, o.platform ? DbValue(o.platform) : DbValue(),
         o.platform ? 40.0 : 0.0, ids.admin, when, when, when});

    std::vector<std::int64_t> kots;
    // A draft has not been sent to the kitchen, so it gets no tickets and its lines are added
    // without one.
    if (o.state != "draft")
        for (const char* status : o.kotStatuses)
            kots.push_back(orders::createKot(db, ids.branch, orderId, status));
    for (std::size_t i = 0; i < o.lines.size(); ++i) {
        orders::Line line;
        line.menuItemId = ids.dishes.at(o.lines[i].dish);
        line.quantity = o.lines[i].quantity;
        if (o.lines[i].variation)
            line.variationId = db.scalar("SELECT id FROM menu_item_variations WHERE menu_item_id = ? AND variation = ?",
                                         {line.menuItemId, o.lines[i].variation});
        std::optional<std::int64_t> kot;
        // Line i goes to ticket i, and lines beyond the last ticket all go to that last one. With
        // three lines and the tickets served and food_ready, the first line is on the served
        // ticket and the other two on food_ready. The test for an empty list also keeps size() - 1
        // from wrapping around.
        if (!kots.empty())
            kot = kots[std::min(i, kots.size() - 1)];
        // Lines are added one at a time because each may belong to a different ticket, and a call
        // takes one ticket for its whole list.
        orders::addLines(db, ids.branch, orderId, {line}, kot);
    }
    // Both calls wait until every line is stored, so that they work on the complete order, and
    // both come before the final state. The statuses written directly for draft and billed orders
    // are therefore not overwritten by them.
    orders::recompute(db, orderId);
    orders::followKitchen(db, orderId);

    if (o.state == "draft")
        db.run("UPDATE orders SET status = 'draft', order_status = 'placed' WHERE id = ?", {orderId});
    else if (o.state == "billed")
        db.run("UPDATE orders SET status = 'billed', order_status = 'billed' WHERE id = ?", {orderId});
    else if (o.state == "paid")
        orders::pay(db, orderId, o.payMethod, std::nullopt, ids.cashier);
    else if (o.state == "due")
        orders::pay(db, orderId, "due", std::nullopt, ids.cashier);
    else if (o.state == "cancelled")
        orders::cancel(db, orderId, db.scalar("SELECT id FROM cancel_reasons WHERE restaurant_id = ? ORDER BY id LIMIT 1 OFFSET 1",
                                              {ids.restaurant}),
                       "Guest had to leave", ids.admin);

    // Every record of the order carries the order's time.
    db.run("UPDATE orders SET created_at = ?, updated_at = ? WHERE id = ?", {when, when, orderId});
    // The calls that create tickets, lines and payments are given no time, so their rows are dated
    // here, as the last step. Anything that changes the order after seedOrder returns needs its
    // times set again, as demo() does for the order with a dish sent back.
    db.run("UPDATE kots SET created_at = ?, updated_at = ? WHERE order_id = ?", {when, when, orderId});
    db.run("UPDATE order_items SET created_at = ?, updated_at = ? WHERE order_id = ?", {when, when, orderId});
    db.run("UPDATE payments SET created_at = ? WHERE order_id = ?", {when, orderId});
    return orderId;
}

// Joins a day relative to today with a time of day: -1 is yesterday and 1 is tomorrow.
std::string at(int dayOffset, const char* time)
{
    return clock::dayOffset(dayOffset) + " " + time;
}

// Today at the given number of minutes before now (never before midnight).
std::string minutesAgo(int minutes)
{
    std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    const int sinceMidnight = now.tm_hour * 60 + now.tm_min;
    // Limits the step back so that the result stays on today's date. At 00:50:20 a request for 120
    // minutes goes back only 50 and gives 00:00:20. Shortly after midnight several sample orders
    // can therefore share the same time.
    const int back = std::min(minutes, sinceMidnight);
    std::time_t then = t - back * 60;
    std::tm tm{};
    localtime_r(&then, &tm);
    // The formatted time takes 19 characters and a terminator, so it fits with room to spare.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

} // namespace

// Returns true when it has seeded the data and false when the marker shows that this was done
// before. The steps are ordered by what they need from DemoIds, so moving one means checking which
// ids it reads.
bool demo(Db& db, const Config& config)
{
    if (db.scalar("SELECT COUNT(*) FROM meta WHERE key = 'demo_seeded'"))
        return false;

    // The five password hashes are made side by side, before the transaction.
    std::vector<std::future<std::string>> hashes;
    // The order sets the meaning of the indexes: 0 is the demo login, 1 to 4 are the staff. The
    // staff password is hashed separately for each of the four users. The tasks hold pointers into
    // config, which stays valid because all of them finish before this function returns.
    for (const std::string* password : {&config.demoPassword, &config.staffPassword, &config.staffPassword,
                                        &config.staffPassword, &config.staffPassword})
        hashes.push_back(std::async(std::launch::async, [password] { return crypto::hashPassword(*password); }));

    // Everything from here to commit belongs together. The marker is written in the same
    // transaction, so the sample data and the note that it exists are stored as one unit.
    Db::Transaction tx(db);
    permissions(db);
    DemoIds ids;
    ids.restaurant = restaurant(db, "Saffron Table", "hello@saffrontable.test", "8040001234");
    db.run("UPDATE restaurants SET address = ?, upi_id = ?, customer_site_url = ? WHERE id = ?",
           {"80 Feet Road, Koramangala, Bengaluru 560034", "saffrontable@upi",
            "http://127.0.0.1:" + std::to_string(config.port) + "/saffron-table", ids.restaurant});
    ids.branch = branch(db, ids.restaurant, "Koramangala", "80 Feet Road, Koramangala, Bengaluru", 12.9352, 77.6245);
    const auto second =
        branch(db, ids.restaurant, "Indiranagar", "100 Feet Road, Indiranagar, Bengaluru", 12.9719, 77.6412);
    // Has to run before seedMenu, which reads these ids for its delivery prices, and before the
    // first order. The key is the type, so pickup is found under takeaway.
    for (const auto& t : db.rows("SELECT id, type FROM order_types WHERE branch_id = ?", {ids.branch}))
        ids.orderTypes[t["type"].get<std::string>()] = t["id"].get<std::int64_t>();

    // get() waits for the hash if it is not ready and rethrows an error from the task. A future
    // gives up its value only once, so each index is used for exactly one user.
    ids.admin = user(db, ids.restaurant, ids.branch, "admin", "Demo Admin", config.demoEmail, hashes[0].get(),
                     "9800000001");
    ids.waiter = user(db, ids.restaurant, ids.branch, "waiter", "Ravi Kumar", waiterEmail, hashes[1].get(),
                      "9800000002");
    ids.waiter2 = user(db, ids.restaurant, ids.branch, "waiter", "Priya Nair", "priya@quenmora.test", hashes[2].get(),
                       "9800000005");
    ids.chef = user(db, ids.restaurant, ids.branch, "chef", "Meena Iyer", chefEmail, hashes[3].get(), "9800000003");
    ids.cashier =
        user(db, ids.restaurant, ids.branch, "cashier", "Arjun Mehta", cashierEmail, hashes[4].get(), "9800000004");

    std::int64_t platform = 0;
    for (const auto& [name, slug, fee, isDefault] :
         std::vector<std::tuple<const char*, const char*, double, int>>{
             {"Own Delivery", "own", 0, 1}, {"TiffinGo", "tiffingo", 40, 0}, {"Zing Eats", "zing", 35, 0}}) {
        const auto id = db.insert("INSERT INTO delivery_platforms (branch_id, name, slug, description, delivery_fee, "
                                  "is_default) VALUES (?, ?, ?, ?, ?, ?)",
                                  {ids.branch, name, slug, std::string("Delivery by ") + name, fee, isDefault});
        // Wrapping the slug in std::string makes the comparison look at the characters; two plain
        // char pointers would be compared by address.
        if (std::string(slug) == "tiffingo")
            platform = id;
    }

    seedMenu(db, ids);
    seedFloor(db, ids);

    // Later code picks customers by position, so the order of this list matters. Positions 2 and 4
    // receive the open balances, and positions 3 and 4 must match the names typed into the
    // reservations.
    std::vector<std::int64_t> customers;
    for (const auto& [name, phone, email, address] :
         std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
             {"Ananya Rao", "9845012345", "ananya@example.test", "12 MG Road, Bengaluru"},
             {"Rahul Sharma", "9845023456", "rahul@example.test", "7 Church Street, Bengaluru"},
             {"Fatima Sheikh", "9845034567", nullptr, "44 Residency Road, Bengaluru"},
             {"Vikram Singh", "9845045678", "vikram@example.test", nullptr},
             {"Lakshmi Menon", "9845056789", nullptr, nullptr}})
        customers.push_back(db.insert("INSERT INTO customers (restaurant_id, name, phone, phone_code, email, "
                                      "delivery_address, created_at) VALUES (?, ?, ?, '91', ?, ?, ?)",
                                      {ids.restaurant, name, phone, email, address, clock::now()}));

    // Paid orders of the past twelve days, for the sales chart and the reports.
    for (int day = 12; day >= 1; --day) {
        // The remainders vary the orders without random numbers, so each run gives the same
        // pattern. Day 12 uses T4, the second waiter, 2 naans and upi; day 7 uses T2, the first
        // waiter, 3 naans and cash.
        DemoOrder lunch;
        lunch.table = day % 2 ? "T2" : "T4";
        lunch.waiter = day % 3 ? ids.waiter : ids.waiter2;
        lunch.lines = {{"Butter Chicken", 1, "Full"}, {"Butter Naan", 2 + day % 3}, {"Dal Makhani", 1}};
        lunch.kotStatuses = {"served"};
        lunch.state = "paid";
        lunch.payMethod = day % 2 ? "cash" : "upi";
        lunch.dateTime = at(-day, "13:10:00");
        seedOrder(db, ids, lunch);

        // Every third day is a delivery, the others are takeaway. Day 12 is a delivery for
        // customer 12 % 5 = 2 with one biryani, paid by card; day 7 is a takeaway for the same
        // customer with two, paid by upi.
        DemoOrder dinner;
        dinner.type = day % 3 ? "takeaway" : "delivery";
        dinner.customer = customers[static_cast<std::size_t>(day) % customers.size()];
        // Only deliveries get a platform, and through it the delivery fee that seedOrder adds.
        dinner.platform = dinner.type == "delivery" ? platform : 0;
        dinner.lines = {{"Chicken Biryani", 1 + day % 2}, {"Paneer Tikka", 1, "Half"}, {"Masala Chai", 2}};
        dinner.kotStatuses = {"served"};
        dinner.state = "paid";
        dinner.payMethod = day % 4 ? "upi" : "card";
        dinner.dateTime = at(-day, "20:25:00");
        seedOrder(db, ids, dinner);
    }

    // Balances on customers' accounts, and a dish sent back from an order.
    for (int day : {4, 2}) {
        // The day serves as the customer's position too, so the values in the loop must stay below
        // the number of customers. The balances go to two different people.
        DemoOrder due;
        due.type = "takeaway";
        due.customer = customers[static_cast<std::size_t>(day)];
        due.lines = {{"Veg Biryani", 2}, {"Gulab Jamun (2 pcs)", 2}};
        due.kotStatuses = {"served"};
        due.state = "due";
        due.dateTime = at(-day, "19:40:00");
        seedOrder(db, ids, due);
    }
    {
        // The state is left at its default so that seedOrder does not take the payment. The line
        // is cancelled first and the order paid afterwards, which puts the cancellation before the
        // settlement.
        DemoOrder sentBack;
        sentBack.table = "T5";
        sentBack.waiter = ids.waiter;
        sentBack.lines = {{"Paneer Tikka", 1, "Full"}, {"Jeera Rice", 1}, {"Butter Naan", 2}};
        sentBack.kotStatuses = {"served"};
        sentBack.dateTime = at(-1, "14:05:00");
        const auto orderId = seedOrder(db, ids, sentBack);
        // The line is found by its item name, which works because Jeera Rice occurs once in this
        // order.
        const auto line = db.scalar("SELECT id FROM order_items WHERE order_id = ? AND item_name = 'Jeera Rice'", {orderId});
        orders::cancelLine(db, line, "Guest found it too bland", ids.waiter);
        orders::pay(db, orderId, "cash", std::nullopt, ids.cashier);
        // The two calls above came after seedOrder had set the times, so the times are set again:
        // the dish goes back at 14:20 and the payment follows at 14:55, after the order of 14:05.
        db.run("UPDATE order_items SET updated_at = ? WHERE id = ?", {at(-1, "14:20:00"), line});
        db.run("UPDATE orders SET updated_at = ? WHERE id = ?", {at(-1, "14:55:00"), orderId});
        db.run("UPDATE payments SET created_at = ? WHERE order_id = ?", {at(-1, "14:55:00"), orderId});
    }

    // Today: orders in every state.
    DemoOrder o;
    // One variable serves all of today's orders, and resetting it restores the defaults. Without
    // the reset a customer, platform, state or payment method would carry over into the next
    // order.
    o = {};
    o.table = "T1", o.waiter = ids.waiter, o.pax = 3;
    o.lines = {{"Paneer Tikka", 1, "Full"}, {"Butter Naan", 3}, {"Sweet Lassi", 2, "Regular"}};
    o.kotStatuses = {"pending"};
    o.dateTime = minutesAgo(5);
    seedOrder(db, ids, o);

    o = {};
    o.table = "T2", o.waiter = ids.waiter2, o.pax = 2;
    o.lines = {{"Chicken 65", 1}, {"Jeera Rice", 1}, {"Dal Makhani", 1}};
    o.kotStatuses = {"in_kitchen"};
    o.dateTime = minutesAgo(18);
    seedOrder(db, ids, o);

    o = {};
    o.table = "T3", o.waiter = ids.waiter, o.pax = 2;
    o.lines = {{"Butter Chicken", 1, "Half"}, {"Tandoori Roti", 4}, {"Gulab Jamun (2 pcs)", 1}};
    // Two tickets for three lines: the first dish is already served, while the other two share the
    // ticket that is ready to be brought out.
    o.kotStatuses = {"served", "food_ready"};
    o.dateTime = minutesAgo(35);
    seedOrder(db, ids, o);

    o = {};
    o.table = "T4", o.waiter = ids.waiter2, o.pax = 5, o.customer = customers[1];
    o.lines = {{"Chicken Biryani", 2}, {"Veg Biryani", 1}, {"Fresh Lime Soda", 3}};
    o.kotStatuses = {"served"};
    o.state = "billed";
    o.dateTime = minutesAgo(70);
    seedOrder(db, ids, o);

    o = {};
    o.type = "takeaway", o.customer = customers[0], o.pax = 1;
    o.lines = {{"Masala Dosa", 2}, {"Masala Chai", 2}};
    o.kotStatuses = {"served"};
    o.state = "paid", o.payMethod = "cash";
    o.dateTime = minutesAgo(95);
    seedOrder(db, ids, o);

    o = {};
    o.type = "delivery", o.customer = customers[2], o.platform = platform, o.pax = 1;
    o.lines = {{"Paneer Butter Masala", 1}, {"Butter Naan", 2}, {"Gulab Jamun (2 pcs)", 1}};
    o.kotStatuses = {"served"};
    o.state = "paid", o.payMethod = "upi";
    o.dateTime = minutesAgo(120);
    seedOrder(db, ids, o);

    o = {};
    o.table = "T6", o.waiter = ids.waiter, o.pax = 4;
    o.lines = {{"Samosa (2 pcs)", 2}, {"Masala Chai", 4}};
    o.kotStatuses = {"pending"};
    o.state = "cancelled";
    o.dateTime = minutesAgo(150);
    seedOrder(db, ids, o);

    o = {};
    o.type = "takeaway", o.customer = customers[3], o.pax = 1;
    o.lines = {{"Veg Biryani", 1}, {"Sweet Lassi", 1, "Large"}};
    // In this state seedOrder opens no kitchen ticket, so kotStatuses can keep its default and has
    // no effect.
    o.state = "draft";
    o.dateTime = minutesAgo(10);
    seedOrder(db, ids, o);

    // Reservations and waiter calls.
    const std::string now = clock::now();
    // A reservation may have no table yet and a customer of 0 means a guest without a customer
    // record. Name and phone are stored in the reservation in either case, so for a known customer
    // they have to repeat that record's details.
    auto reservation = [&](std::optional<std::int64_t> table, std::int64_t customer, const char* name,
                           const char* phone, int party, const char* slot, const std::string& when,
                           const char* status, const char* requests) {
        db.insert("INSERT INTO reservations (branch_id, table_id, customer_id, customer_name, customer_phone, "
                  "phone_code, party_size, slot_type, reservation_date_time, special_requests, reservation_status, "
                  "created_at, updated_at) VALUES (?, ?, ?, ?, ?, '91', ?, ?, ?, ?, ?, ?, ?)",
                  {ids.branch, table, customer ? DbValue(customer) : DbValue(), name, phone, party, slot, when,
                   requests, status, now, now});
    };
    reservation(ids.tables["R1"], customers[4], "Lakshmi Menon", "9845056789", 2, "Dinner", at(0, "20:00:00"),
                "Confirmed", "Window side, birthday cake at 9 pm");
    reservation(ids.tables["T5"], 0, "Karan Malhotra", "9811122233", 4, "Lunch", at(1, "13:00:00"), "Pending",
                nullptr);
    reservation(std::nullopt, customers[3], "Vikram Singh", "9845045678", 6, "Dinner", at(2, "19:30:00"),
                "Confirmed", "High chair for a toddler");
    reservation(ids.tables["R2"], 0, "Neha Gupta", "9822233344", 3, "Dinner", at(-1, "20:30:00"), "Completed",
                nullptr);

    // A resolved call gets the same time for its creation and its resolution, while an open one
    // has no resolution time. The table is looked up with at(), so an unknown code throws.
    auto waiterCall = [&](const char* table, const char* type, const std::string& when, bool resolved) {
        db.insert("INSERT INTO waiter_requests (branch_id, table_id, request_type, status, created_at, resolved_at) "
                  "VALUES (?, ?, ?, ?, ?, ?)",
                  {ids.branch, ids.tables.at(table), type, resolved ? "completed" : "pending", when,
                   resolved ? DbValue(when) : DbValue()});
    };
    waiterCall("T2", "Call Waiter", minutesAgo(3), false);
    waiterCall("T3", "Request Bill", minutesAgo(1), false);
    waiterCall("T1", "Call Waiter", minutesAgo(4), true);

    // The second branch: the same menu, a smaller floor, one running order.
    cloneCatalogue(db, ids.branch, second, {true, true, true, true});
    // cloneCatalogue copies neither areas nor tables, and delivery platforms are not copied
    // either, so the second branch gets its own rows here.
    const auto ground = db.insert("INSERT INTO areas (branch_id, area_name, description, created_at) "
                                  "VALUES (?, 'Ground Floor', 'Cafe seating', ?)",
                                  {second, now});
    for (const char* code : {"G1", "G2", "G3", "G4"})
        db.insert("INSERT INTO tables (branch_id, area_id, table_code, seating_capacity, hash, created_at) "
                  "VALUES (?, ?, ?, 4, ?, ?)",
                  {second, ground, code, slugHash(), now});
    db.insert("INSERT INTO delivery_platforms (branch_id, name, slug, description, delivery_fee, is_default) "
              "VALUES (?, 'Own Delivery', 'own', 'Delivery by Own Delivery', 0, 1)",
              {second});
    // Starts from a copy to keep the restaurant and the staff ids, which seedOrder uses as well.
    // The three maps hold rows of the first branch and must be refilled; otherwise an order of the
    // second branch would point at the first one's dishes and order types.
    DemoIds two = ids;
    two.branch = second;
    two.dishes.clear();
    // The copied dishes have new ids but the same names, so the sample order can name them as
    // before.
    for (const auto& d : db.rows("SELECT id, item_name FROM menu_items WHERE branch_id = ?", {second}))
        two.dishes[d["item_name"].get<std::string>()] = d["id"].get<std::int64_t>();
    two.tables.clear();
    for (const auto& t : db.rows("SELECT id, table_code FROM tables WHERE branch_id = ?", {second}))
        two.tables[t["table_code"].get<std::string>()] = t["id"].get<std::int64_t>();
    two.orderTypes.clear();
    for (const auto& t : db.rows("SELECT id, type FROM order_types WHERE branch_id = ?", {second}))
        two.orderTypes[t["type"].get<std::string>()] = t["id"].get<std::int64_t>();
    o = {};
    o.table = "G2", o.pax = 2;
    o.lines = {{"Masala Dosa", 2}, {"Masala Chai", 2}};
    o.kotStatuses = {"in_kitchen"};
    o.dateTime = minutesAgo(12);
    // Passing two instead of ids is what places this order in the second branch, since seedOrder
    // takes the branch and all lookups from that argument.
    seedOrder(db, two, o);

    // Runs for the first branch only, and before the commit, so that what it adds belongs to the
    // same transaction as the rest.
    backOffice(db, ids.restaurant, ids.branch);

    // This is the row that the test at the top of the function counts. Written as the last step
    // before the commit, it is reached only when no earlier step has thrown.
    db.run("INSERT INTO meta (key, value) VALUES ('demo_seeded', ?)", {now});
    tx.commit();
    return true;
}

} // namespace qb::seed
