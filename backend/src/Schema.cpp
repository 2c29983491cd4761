#include "Schema.h"

#include "Db.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace qb {

namespace {

// Times are local "YYYY-MM-DD HH:MM:SS" texts; money is REAL rupees rounded to paise.
const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS meta (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS restaurants (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  email TEXT,
  phone_number TEXT,
  phone_code TEXT,
  address TEXT,
  logo_url TEXT,
  hash TEXT NOT NULL UNIQUE,
  upi_id TEXT,
  customer_site_url TEXT,
  theme_hex TEXT,
  is_active INTEGER NOT NULL DEFAULT 1,
  approval_status TEXT NOT NULL DEFAULT 'Approved',
  currency_name TEXT NOT NULL DEFAULT 'Rupee',
  currency_symbol TEXT NOT NULL DEFAULT '₹',
  currency_code TEXT NOT NULL DEFAULT 'INR',
  created_at TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS branches (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  restaurant_id INTEGER NOT NULL REFERENCES restaurants(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  address TEXT,
  lat REAL,
  lng REAL,
  is_active INTEGER NOT NULL DEFAULT 1,
  unique_hash TEXT NOT NULL UNIQUE,
  deleted INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL,
  last_order_number INTEGER NOT NULL DEFAULT 0,
  last_kot_number INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS permissions (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  group_name TEXT NOT NULL,
  module_id INTEGER
);

CREATE TABLE IF NOT EXISTS roles (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  restaurant_id INTEGER NOT NULL REFERENCES restaurants(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  display_name TEXT NOT NULL,
  is_default INTEGER NOT NULL DEFAULT 0,
  UNIQUE (restaurant_id, name)
);

CREATE TABLE IF NOT EXISTS role_permissions (
  role_id INTEGER NOT NULL REFERENCES roles(id) ON DELETE CASCADE,
  permission_id INTEGER NOT NULL REFERENCES permissions(id) ON DELETE CASCADE,
  PRIMARY KEY (role_id, permission_id)
);

CREATE TABLE IF NOT EXISTS users (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  restaurant_id INTEGER NOT NULL REFERENCES restaurants(id) ON DELETE CASCADE,
  branch_id INTEGER REFERENCES branches(id) ON DELETE SET NULL,
  role_id INTEGER REFERENCES roles(id) ON DELETE SET NULL,
  name TEXT NOT NULL,
  email TEXT NOT NULL UNIQUE COLLATE NOCASE,
  phone_number TEXT,
  phone_code TEXT,
  password_hash TEXT NOT NULL,
  profile_photo_url TEXT,
  is_active INTEGER NOT NULL DEFAULT 1,
  created_at TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  branch_id INTEGER,
  device_name TEXT,
  created_at TEXT NOT NULL,
  last_used_at INTEGER
);

CREATE TABLE IF NOT EXISTS taxes (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  restaurant_id INTEGER NOT NULL REFERENCES restaurants(id) ON DELETE CASCADE,
  tax_name TEXT NOT NULL,
  tax_percent REAL NOT NULL,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS menus (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  branch_id INTEGER NOT NULL REFERENCES branches(id) ON DELETE CASCADE,
  menu_name TEXT NOT NULL,
  sort_order INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS item_categories (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  branch_id INTEGER NOT NULL REFERENCES branches(id) ON DELETE CASCADE,
  category_name TEXT NOT NULL,
  sort_order INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS order_types (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  branch_id INTEGER NOT NULL REFERENCES branches(id) ON DELETE CASCADE,
  slug TEXT NOT NULL,
  order_type_name TEXT NOT NULL,
  type TEXT NOT NULL,
  is_active INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE IF NOT EXISTS delivery_platforms (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  branch_id INTEGER NOT NULL REFERENCES branches(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  slug TEXT NOT NULL,
  logo TEXT,
  logo_url TEXT,
  description TEXT,
  delivery_fee REAL NOT NULL DEFAULT 0,
  is_default INTEGER NOT NULL DEFAULT 0,
  is_active INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE IF NOT EXISTS menu_items (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  branch_id INTEGER NOT NULL REFERENCES branches(id) ON DELETE CASCADE,
  menu_id INTEGER REFERENCES menus(id) ON DELETE SET NULL,
  category_id INTEGER REFERENCES item_categories(id) ON DELETE SET NULL,
  item_name TEXT NOT NULL,
  description TEXT NOT NULL DEFAULT '',
  type TEXT NOT NULL DEFAULT 'veg',
  price REAL NOT NULL DEFAULT 0,
  image TEXT,
  is_available INTEGER NOT NULL DEFAULT 1,
  show_on_customer_site INTEGER NOT NULL DEFAULT 1,
  preparation_time INTEGER NOT NULL DEFAULT 15,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS menu_item_variations (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  menu_item_id INTEGER NOT NULL REFERENCES menu_items(id) ON DELETE CASCADE,
  variation TEXT NOT NULL,
  price REAL NOT NULL
);

CREATE TABLE IF NOT EXISTS menu_item_prices (
  menu_item_id INTEGER NOT NULL REFERENCES menu_items(id) ON DELETE CASCADE,
  order_type_id INTEGER NOT NULL REFERENCES order_types(id) ON DELETE CASCADE,
  price REAL NOT NULL,
  PRIMARY KEY (menu_item_id, order_type_id)
);

CREATE TABLE IF NOT EXISTS menu_item_platform_prices (
  menu_item_id INTEGER NOT NULL REFERENCES menu_items(id) ON DELETE CASCADE,
  delivery_platform_id INTEGER NOT NULL REFERENCES delivery_platforms(id) ON DELETE CASCADE,
  price REAL NOT NULL,
  PRIMARY KEY (menu_item_id, delivery_platform_id)
);

-- A variation's own prices for an order type or a delivery platform (menu_item_id repeats the
-- variation's dish, for the dish's revision).
CREATE TABLE IF NOT EXISTS menu_item_variation_prices (
  variation_id INTEGER NOT NULL REFERENCES menu_item_variations(id) ON DELETE CASCADE,
  menu_item_id INTEGER NOT NULL REFERENCES menu_items(id) ON DELETE CASCADE,
  order_type_id INTEGER NOT NULL REFERENCES order_types(id) ON DELETE CASCADE,
  price REAL NOT NULL,
  PRIMARY KEY (variation_id, order_type_id)
);

CREATE TABLE IF NOT EXISTS menu_item_variation_platform_prices (
  variation_id INTEGER NOT NULL REFERENCES menu_item_variations(id) ON DELETE CASCADE,
  menu_item_id INTEGER NOT NULL REFERENCES menu_items(id) ON DELETE CASCADE,
  delivery_platform_id INTEGER NOT NULL REFERENCES delivery_platforms(id) ON DELETE CASCADE,
  price REAL NOT NULL,
  PRIMARY KEY (variation_id, delivery_platform_id)
);

CREATE TABLE IF NOT EXISTS menu_item_taxes (
  menu_item_id INTEGER NOT NULL REFERENCES menu_items(id) ON DELETE CASCADE,
  tax_id INTEGER NOT NULL REFERENCES taxes(id) ON DELETE CASCADE,
  PRIMARY KEY (menu_item_id, tax_id)
);

CREATE TABLE IF NOT EXISTS modifier_groups (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  branch_id INTEGER NOT NULL REFERENCES branches(id) ON DELETE CASCADE,
  title TEXT NOT NULL,
  description TEXT NOT NULL DEFAULT ''
);

CREATE TABLE IF NOT EXISTS modifier_options (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  group_id INTEGER NOT NULL REFERENCES modifier_groups(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  price REAL NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS menu_item_modifier_groups (
  menu_item_id INTEGER NOT NULL REFERENCES menu_items(id) ON DELETE CASCADE,
  group_id INTEGER NOT NULL REFERENCES modifier_groups(id) ON DELETE CASCADE,
  PRIMARY KEY (menu_item_id, group_id)
);

CREATE TABLE IF NOT EXISTS areas (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  branch_id INTEGER NOT NULL REFERENCES branches(id) ON DELETE CASCADE,
  area_name TEXT NOT NULL,
  description TEXT,
  status TEXT NOT NULL DEFAULT 'active',
  created_at TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS tables (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  branch_id INTEGER NOT NULL REFERENCES branches(id) ON DELETE CASCADE,
  area_id INTEGER NOT NULL REFERENCES areas(id),
  table_code TEXT NOT NULL,
  seating_capacity INTEGER NOT NULL DEFAULT 4,
  status TEXT NOT NULL DEFAULT 'active',
  available_status TEXT NOT NULL DEFAULT 'available',
  hash TEXT NOT NULL UNIQUE,
  created_at TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS customers (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  restaurant_id INTEGER NOT NULL REFERENCES restaurants(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  phone TEXT,
  phone_code TEXT,
  email TEXT,
  delivery_address TEXT,
  created_at TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS cancel_reasons (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  restaurant_id INTEGER NOT NULL REFERENCES restaurants(id) ON DELETE CASCADE,
  reason TEXT NOT NULL,
  for_order INTEGER NOT NULL DEFAULT 1,
  for_kot INTEGER NOT NULL DEFAULT 1
);

CREATE TABLE IF NOT EXISTS orders (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  branch_id INTEGER NOT NULL REFERENCES branches(id) ON DELETE CASCADE,
  order_number INTEGER NOT NULL,
  order_type TEXT NOT NULL DEFAULT 'dine_in',
  order_type_id INTEGER,
  order_type_name TEXT NOT NULL DEFAULT 'Dine In',
  table_id INTEGER REFERENCES tables(id) ON DELETE SET NULL,
  customer_id INTEGER REFERENCES customers(id) ON DELETE SET NULL,
  customer_name TEXT,
  customer_phone TEXT,
  customer_email TEXT,
  waiter_id INTEGER REFERENCES users(id) ON DELETE SET NULL,
  number_of_pax INTEGER NOT NULL DEFAULT 1,
  status TEXT NOT NULL,
  order_status TEXT NOT NULL,
  payment_status TEXT NOT NULL DEFAULT 'unpaid',
  payment_method TEXT,
  sub_total REAL NOT NULL DEFAULT 0,
  discount_type TEXT,
  discount_value REAL NOT NULL DEFAULT 0,
  discount_amount REAL NOT NULL DEFAULT 0,
  total_tax_amount REAL NOT NULL DEFAULT 0,
  taxes TEXT NOT NULL DEFAULT '[]',
  delivery_fee REAL NOT NULL DEFAULT 0,
  total REAL NOT NULL DEFAULT 0,
  amount_paid REAL NOT NULL DEFAULT 0,
  delivery_platform_id INTEGER REFERENCES delivery_platforms(id) ON DELETE SET NULL,
  delivery_executive_id TEXT,
  note TEXT NOT NULL DEFAULT '',
  cancel_reason_id INTEGER REFERENCES cancel_reasons(id) ON DELETE SET NULL,
  cancel_comment TEXT,
  cancelled_by INTEGER REFERENCES users(id) ON DELETE SET NULL,
  placed_via TEXT NOT NULL DEFAULT 'pos',
  created_by INTEGER REFERENCES users(id) ON DELETE SET NULL,
  date_time TEXT NOT NULL,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  UNIQUE (branch_id, order_number)
);
-- The lists of a period, newest first, and the status filters of an order list read from the
-- index alone.
CREATE INDEX IF NOT EXISTS orders_by_branch_time ON orders (branch_id, date_time, id, status, payment_status);

CREATE TABLE IF NOT EXISTS kots (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  branch_id INTEGER NOT NULL REFERENCES branches(id) ON DELETE CASCADE,
  order_id INTEGER NOT NULL REFERENCES orders(id) ON DELETE CASCADE,
  kot_number INTEGER NOT NULL,
  status TEXT NOT NULL DEFAULT 'pending',
  note TEXT,
  cancel_reason_text TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS kots_by_branch_date ON kots (branch_id, created_at);

CREATE TABLE IF NOT EXISTS order_items (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  order_id INTEGER NOT NULL REFERENCES orders(id) ON DELETE CASCADE,
  kot_id INTEGER REFERENCES kots(id) ON DELETE SET NULL,
  menu_item_id INTEGER,
  variation_id INTEGER,
  item_name TEXT NOT NULL,
  variation_name TEXT,
  quantity INTEGER NOT NULL,
  price REAL NOT NULL,
  amount REAL NOT NULL,
  note TEXT NOT NULL DEFAULT '',
  modifiers TEXT NOT NULL DEFAULT '[]',
  tax_ids TEXT NOT NULL DEFAULT '[]',
  status TEXT NOT NULL DEFAULT 'pending',
  cancel_reason_text TEXT,
  cancelled_by INTEGER REFERENCES users(id) ON DELETE SET NULL,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS order_items_by_order ON order_items (order_id);

CREATE TABLE IF NOT EXISTS payments (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  branch_id INTEGER NOT NULL REFERENCES branches(id) ON DELETE CASCADE,
  order_id INTEGER REFERENCES orders(id) ON DELETE CASCADE,
  amount REAL NOT NULL,
  payment_method TEXT NOT NULL,
  status TEXT NOT NULL DEFAULT 'paid',
  transaction_id TEXT,
  created_by INTEGER REFERENCES users(id) ON DELETE SET NULL,
  created_at TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS reservations (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  branch_id INTEGER NOT NULL REFERENCES branches(id) ON DELETE CASCADE,
  table_id INTEGER REFERENCES tables(id) ON DELETE SET NULL,
  customer_id INTEGER REFERENCES customers(id) ON DELETE SET NULL,
  customer_name TEXT NOT NULL,
  customer_phone TEXT NOT NULL DEFAULT '',
  customer_email TEXT,
  phone_code TEXT,
  party_size INTEGER NOT NULL,
  slot_type TEXT NOT NULL,
  reservation_date_time TEXT NOT NULL,
  special_requests TEXT,
  reservation_status TEXT NOT NULL,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS waiter_requests (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  branch_id INTEGER NOT NULL REFERENCES branches(id) ON DELETE CASCADE,
  table_id INTEGER NOT NULL REFERENCES tables(id) ON DELETE CASCADE,
  request_type TEXT NOT NULL DEFAULT 'Call Waiter',
  status TEXT NOT NULL DEFAULT 'pending',
  created_at TEXT NOT NULL,
  resolved_at TEXT
);
)SQL";

// The back office: uploaded files, riders, expenses and the WhatsApp link.
const char* kBackOfficeSchema = R"SQL(
CREATE TABLE IF NOT EXISTS uploads (
  name TEXT PRIMARY KEY,
  restaurant_id INTEGER NOT NULL REFERENCES restaurants(id) ON DELETE CASCADE,
  kind TEXT NOT NULL,
  content_type TEXT NOT NULL,
  size INTEGER NOT NULL,
  data BLOB NOT NULL,
  created_at TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS delivery_executives (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  branch_id INTEGER NOT NULL REFERENCES branches(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  phone TEXT NOT NULL,
  phone_code TEXT NOT NULL DEFAULT '91',
  vehicle_number TEXT,
  status TEXT NOT NULL DEFAULT 'available',
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS expense_categories (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  restaurant_id INTEGER NOT NULL REFERENCES restaurants(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  description TEXT,
  is_active INTEGER NOT NULL DEFAULT 1,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS expenses (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  branch_id INTEGER NOT NULL REFERENCES branches(id) ON DELETE CASCADE,
  expense_category_id INTEGER NOT NULL REFERENCES expense_categories(id),
  expense_title TEXT NOT NULL,
  amount REAL NOT NULL,
  expense_date TEXT NOT NULL,
  payment_status TEXT NOT NULL DEFAULT 'paid',
  payment_date TEXT,
  payment_due_date TEXT,
  payment_method TEXT,
  paid_to TEXT,
  description TEXT,
  created_by INTEGER REFERENCES users(id) ON DELETE SET NULL,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS expenses_by_branch_date ON expenses (branch_id, expense_date);

CREATE TABLE IF NOT EXISTS whatsapp_links (
  restaurant_id INTEGER PRIMARY KEY REFERENCES restaurants(id) ON DELETE CASCADE,
  state TEXT NOT NULL,
  pairing_code TEXT NOT NULL,
  account_name TEXT,
  account_phone TEXT,
  platform TEXT,
  updated_at TEXT NOT NULL
);
)SQL";

// Adds a column to a table made by an earlier version of the schema.
void addColumn(Db& db, const char* table, const char* column, const char* declaration)
{
    for (const auto& c : db.rows(std::string("PRAGMA table_info(") + table + ")"))
        if (c["name"] == column)
            return;
    db.execScript(std::string("ALTER TABLE ") + table + " ADD COLUMN " + column + " " + declaration);
}

// The statement of a trigger that counts up the revision of record `id` (an SQL expression; null:
// none) in a revision table keyed by `key`, adding its row at 1.
std::string bumpRevision(const char* table, const char* key, const std::string& id)
{
    return std::string("INSERT INTO ") + table + " (" + key + ", revision) SELECT " + id + ", 1 WHERE " + id
        + " IS NOT NULL ON CONFLICT (" + key + ") DO UPDATE SET revision = revision + 1;";
}

// Revisions of what the answer of an order shows, so that answers kept between requests are
// known to be current (orders::writeOrders): any change to an order, its lines, tickets or
// payments counts up the order's revision; any change to a name or picture the answer takes
// from elsewhere (table, area, customer, waiter, platform, cancel reason, dish photo) counts up
// the revision of all orders, kept under order id 0. Triggers see every writer of the file.
void addRevisionTriggers(Db& db)
{
    std::string sql = "CREATE TABLE IF NOT EXISTS order_revisions ("
                      "order_id INTEGER PRIMARY KEY, revision INTEGER NOT NULL);";
    auto bump = [](const std::string& orderId) { return bumpRevision("order_revisions", "order_id", orderId); };
    auto trigger = [&](const std::string& name, const std::string& event, const std::string& table,
                       const std::string& body) {
        sql += "CREATE TRIGGER IF NOT EXISTS " + name + " AFTER " + event + " ON " + table + " BEGIN " + body + " END;";
    };
    const std::pair<const char*, const char*> parts[] = {
        {"orders", "id"}, {"order_items", "order_id"}, {"kots", "order_id"}, {"payments", "order_id"}};
    for (const auto& [table, key] : parts) {
        const std::string t = table, k = key;
        trigger(t + "_revision_insert", "INSERT", t, bump("NEW." + k));
        trigger(t + "_revision_update", "UPDATE", t,
                bump("OLD." + k) + bump("CASE WHEN NEW." + k + " IS NOT OLD." + k + " THEN NEW." + k + " END"));
        trigger(t + "_revision_delete", "DELETE", t, bump("OLD." + k));
    }
    const std::pair<const char*, const char*> shown[] = {
        {"tables", "id, table_code, area_id"}, {"areas", "id, area_name"},     {"customers", "id, name, phone"},
        {"users", "id, name"},                 {"delivery_platforms", "id, name"}, {"cancel_reasons", "id, reason"},
        {"menu_items", "id, image"}};
    for (const auto& [table, columns] : shown) {
        const std::string t = table;
        // A new customer or table matters only to an order that names its id already.
        const std::string when = t == "customers" ? " WHEN EXISTS (SELECT 1 FROM orders WHERE customer_id = NEW.id)"
            : t == "tables"                      ? " WHEN EXISTS (SELECT 1 FROM orders WHERE table_id = NEW.id)"
                                                 : "";
        trigger(t + "_revision_insert", "INSERT", t + when, bump("0"));
        trigger(t + "_revision_update", std::string("UPDATE OF ") + columns, t, bump("0"));
        trigger(t + "_revision_delete", "DELETE", t, bump("0"));
    }
    db.execScript(sql);
}

// A one-row table `table` whose revision counts up after every insert, update and delete on each
// of `watched` (inserts not for those in `notOnInsert`), made by whichever program writes the
// file. The triggers are named <watched table>_<infix>_<event>.
void addRevisionCounter(Db& db, const std::string& table, const std::string& infix,
                        std::initializer_list<std::string_view> watched,
                        std::initializer_list<std::string_view> notOnInsert = {})
{
    std::string sql = "CREATE TABLE IF NOT EXISTS " + table + " (id INTEGER PRIMARY KEY CHECK (id = 1), "
                      "revision INTEGER NOT NULL);"
                      "INSERT OR IGNORE INTO " + table + " (id, revision) VALUES (1, 0);";
    const std::pair<std::string_view, std::string_view> events[] = {
        {"INSERT", "insert"}, {"UPDATE", "update"}, {"DELETE", "delete"}};
    for (const std::string_view t : watched)
        for (const auto& [event, name] : events)
            if (event != "INSERT" || std::find(notOnInsert.begin(), notOnInsert.end(), t) == notOnInsert.end())
                sql += "CREATE TRIGGER IF NOT EXISTS " + std::string(t) + "_" + infix + "_" + std::string(name)
                    + " AFTER " + std::string(event) + " ON " + std::string(t) + " BEGIN UPDATE " + table
                    + " SET revision = revision + 1 WHERE id = 1; END;";
    db.execScript(sql);
}

// The orders of each branch, day, status and due flag, counted by triggers whoever writes the
// file, so that the order register's counts of a period add up a few rows instead of counting
// its orders. The day is the first ten characters of date_time, followed by '~' when the rest of
// the text sorts after '~': a range of days "day >= first AND day < last || '~'" then holds the
// orders whose date_time is in the same range. A file made before the counts has them counted
// when it is opened.
void addStatusCounts(Db& db)
{
    auto day = [](const std::string& row) {
        return "substr(" + row + ".date_time, 1, 10) || CASE WHEN substr(" + row
            + ".date_time, 11, 1) >= '~' THEN '~' ELSE '' END";
    };
    auto add = [&](const std::string& row) {
        return "INSERT INTO order_status_counts (branch_id, day, status, due, n) VALUES (" + row + ".branch_id, "
            + day(row) + ", " + row + ".status, " + row + ".payment_status = 'due', 1) "
            "ON CONFLICT (branch_id, day, status, due) DO UPDATE SET n = n + 1;";
    };
    auto remove = [&](const std::string& row) {
        return "UPDATE order_status_counts SET n = n - 1 WHERE branch_id = " + row + ".branch_id AND day = " + day(row)
            + " AND status = " + row + ".status AND due = (" + row + ".payment_status = 'due');";
    };
    Db::Transaction tx(db);
    const bool counted = db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                                   "AND name = 'order_status_counts'");
    db.execScript(
        "CREATE TABLE IF NOT EXISTS order_status_counts (branch_id INTEGER NOT NULL, day TEXT NOT NULL, "
        "status TEXT NOT NULL, due INTEGER NOT NULL, n INTEGER NOT NULL, "
        "PRIMARY KEY (branch_id, day, status, due)) WITHOUT ROWID;"
        "CREATE TRIGGER IF NOT EXISTS orders_counts_insert AFTER INSERT ON orders BEGIN " + add("NEW") + " END;"
        "CREATE TRIGGER IF NOT EXISTS orders_counts_delete AFTER DELETE ON orders BEGIN " + remove("OLD") + " END;"
        "CREATE TRIGGER IF NOT EXISTS orders_counts_update AFTER UPDATE OF branch_id, date_time, status, "
        "payment_status ON orders WHEN OLD.branch_id IS NOT NEW.branch_id OR OLD.date_time IS NOT NEW.date_time "
        "OR OLD.status IS NOT NEW.status OR (OLD.payment_status = 'due') IS NOT (NEW.payment_status = 'due') "
        "BEGIN " + remove("OLD") + add("NEW") + " END;");
    if (!counted)
        db.execScript("INSERT INTO order_status_counts (branch_id, day, status, due, n) SELECT branch_id, " + day("o")
                      + ", status, payment_status = 'due', COUNT(*) FROM orders o GROUP BY 1, 2, 3, 4;");
    tx.commit();
}

// The revision of what a new order is checked and priced against (orders::catalogueRevision): any
// change to it counts up. A new table or customer changes no check that passed already.
void addCatalogueRevision(Db& db)
{
    addRevisionCounter(db, "catalogue_revision", "catalogue",
                       {"menu_items", "menu_item_variations", "menu_item_prices", "menu_item_variation_prices",
                        "modifier_options", "menu_item_modifier_groups", "menu_item_taxes", "taxes", "order_types",
                        "delivery_platforms", "tables", "customers"},
                       {"tables", "customers"});
}

// The revision of the POS catalogue answer (routes/menu.cpp keeps answers while it holds): any
// change to a table the answer reads counts up.
void addPosItemsRevision(Db& db)
{
    addRevisionCounter(db, "pos_items_revision", "pos_items",
                       {"menu_items", "item_categories", "menu_item_variations", "menu_item_modifier_groups",
                        "modifier_groups", "modifier_options", "menu_item_prices", "order_types",
                        "menu_item_platform_prices", "menu_item_variation_prices",
                        "menu_item_variation_platform_prices", "delivery_platforms", "menu_item_taxes", "taxes"});
}

// The revision of the dashboard's figures (routes/dashboard.cpp keeps them while it holds): any
// change to a table they read counts up.
void addDashboardRevision(Db& db)
{
    addRevisionCounter(db, "dashboard_revision", "dashboard",
                       {"orders", "order_items", "payments", "reservations", "waiter_requests", "tables", "menu_items"});
}

// Revisions of each dish's text in the POS catalogue (records::writePosItems keeps the text of
// each dish while they hold): a change to a dish or to one of its own lists counts up that dish's
// revision; a change to what many dishes show (categories, add-on groups and options, order
// types, platforms, taxes) counts up the revision of all dishes, kept under dish id 0. Made by
// triggers, whoever writes the file.
void addDishRevisions(Db& db)
{
    std::string sql = "CREATE TABLE IF NOT EXISTS dish_revisions ("
                      "menu_item_id INTEGER PRIMARY KEY, revision INTEGER NOT NULL);";
    auto bump = [](const std::string& dish) { return bumpRevision("dish_revisions", "menu_item_id", dish); };
    auto trigger = [&](const std::string& table, const std::string& event, const std::string& body) {
        sql += "CREATE TRIGGER IF NOT EXISTS " + table + "_dish_revision_" + event + " AFTER " + event + " ON "
            + table + " BEGIN " + body + " END;";
    };
    const std::pair<const char*, const char*> ofDish[] = {
        {"menu_items", "id"},
        {"menu_item_variations", "menu_item_id"},
        {"menu_item_modifier_groups", "menu_item_id"},
        {"menu_item_prices", "menu_item_id"},
        {"menu_item_platform_prices", "menu_item_id"},
        {"menu_item_variation_prices", "menu_item_id"},
        {"menu_item_variation_platform_prices", "menu_item_id"},
        {"menu_item_taxes", "menu_item_id"}};
    for (const auto& [table, key] : ofDish) {
        const std::string k = key;
        trigger(table, "insert", bump("NEW." + k));
        trigger(table, "update",
                bump("OLD." + k) + bump("CASE WHEN NEW." + k + " IS NOT OLD." + k + " THEN NEW." + k + " END"));
        trigger(table, "delete", bump("OLD." + k));
    }
    for (const char* table :
         {"item_categories", "modifier_groups", "modifier_options", "order_types", "delivery_platforms", "taxes"})
        for (const char* event : {"insert", "update", "delete"})
            trigger(table, event, bump("0"));
    db.execScript(sql);
}

// The revision of every role's permissions, and that of the sessions with their users, roles
// and branches (sessions and permissions are kept while they hold).
void addSessionRevisions(Db& db)
{
    addRevisionCounter(db, "permissions_revision", "permissions", {"role_permissions", "permissions"});
    addRevisionCounter(db, "sessions_revision", "sessions", {"sessions", "users", "roles", "branches"});
}

} // namespace

void createSchema(Db& db)
{
    db.execScript(kSchema);
    db.execScript(kBackOfficeSchema);
    addColumn(db, "menus", "timing", "TEXT");
    addColumn(db, "delivery_platforms", "commission_rate", "REAL NOT NULL DEFAULT 0");
    addColumn(db, "sessions", "last_used_at", "INTEGER");
    addColumn(db, "branches", "last_order_number", "INTEGER NOT NULL DEFAULT 0");
    addColumn(db, "branches", "last_kot_number", "INTEGER NOT NULL DEFAULT 0");
    // Order and ticket numbers are counted per branch; a file made before the count was kept
    // starts it above the numbers it holds.
    db.execScript("UPDATE branches SET last_order_number = MAX(last_order_number, "
                  "(SELECT COALESCE(MAX(order_number), 0) FROM orders WHERE branch_id = branches.id)), "
                  "last_kot_number = MAX(last_kot_number, "
                  "(SELECT COALESCE(MAX(kot_number), 0) FROM kots WHERE branch_id = branches.id));");
    // Look-ups by order, table and customer (order lists, the floor, a customer's history).
    db.execScript("CREATE INDEX IF NOT EXISTS orders_by_table ON orders (table_id);"
                  "CREATE INDEX IF NOT EXISTS orders_by_customer ON orders (customer_id);"
                  "CREATE INDEX IF NOT EXISTS kots_by_order ON kots (order_id);"
                  "CREATE INDEX IF NOT EXISTS order_items_by_kot ON order_items (kot_id);"
                  "CREATE INDEX IF NOT EXISTS payments_by_order ON payments (order_id);"
                  // The dashboard's takings of a day or a month, read from the index alone.
                  "CREATE INDEX IF NOT EXISTS payments_by_branch_time ON payments "
                  "(branch_id, created_at, status, amount, payment_method);"
                  "CREATE INDEX IF NOT EXISTS sessions_by_user ON sessions (user_id);"
                  // Superseded: the register's counts are kept by triggers (addStatusCounts).
                  "DROP INDEX IF EXISTS orders_by_branch_status_date;"
                  "DROP INDEX IF EXISTS orders_due_by_branch_date;"
                  "DROP INDEX IF EXISTS orders_by_branch_payment_date;"
                  "DROP INDEX IF EXISTS orders_by_branch_date_status;"
                  "DROP INDEX IF EXISTS orders_by_branch_date;");
    addRevisionTriggers(db);
    addStatusCounts(db);
    addCatalogueRevision(db);
    addPosItemsRevision(db);
    addDashboardRevision(db);
    addDishRevisions(db);
    addSessionRevisions(db);
    // Ticket ids live in a range of their own: the client counts a ticket whose id equals an
    // order's id as that order's ticket.
    db.run("INSERT INTO sqlite_sequence (name, seq) SELECT 'kots', 100000 "
           "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = 'kots')");
}

} // namespace qb
