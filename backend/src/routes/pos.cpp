// The POS catalogue of the active branch: tables, categories, menus, dishes, dialling codes,
// waiters, taxes, delivery platforms, order types, customers and the next order number.
#include "Api.h"
#include "Clock.h"
#include "Fields.h"
#include "Floor.h"
#include "Orders.h"
#include "Records.h"
#include "routes/Routes.h"

#include <algorithm>

namespace qb {

namespace {

// Optional details that are null or empty are left out of the object, so a client must test for
// the key. The row itself still needs all these columns, since a lookup on a const row cannot add
// a missing one.
Json customerJson(const Json& row)
{
    Json out = {{"id", row["id"]}, {"name", row["name"]}};
    for (const char* key : {"phone", "phone_code", "email", "delivery_address"})
        if (row[key].is_string() && !row[key].get<std::string>().empty())
            out[key] = row[key];
    return out;
}

} // namespace

void posCatalogueRoutes(Api& api)
{
    api.get("/api/v1/pos/tables", signedIn(), [](Ctx& c) -> Reply {
        Json tables = Json::array();
        for (const auto& row : floor::tableRows(c.db, c.branchId(), true))
            tables.push_back(floor::posTable(c.db, row));
        return ok({{"tables", tables}});
    });

    // Merges the open orders of the source tables into the target table's open order (see
    // orders::mergeInto); the source tables are free afterwards.
    api.post("/api/v1/pos/tables/merge", need("Update Order"), [](Ctx& c) -> Reply {
        Form form(c.body);
        auto target = form.id("target_table_id", "target table", true);
        const Json& sources = member(c.body, "source_table_ids");
        if (!sources.is_array() || sources.empty())
            form.error("source_table_ids", "Choose at least one table to merge.");
        // Both form errors are gathered before this call. The code below dereferences target
        // without a test, so it relies on check() not returning when the id is missing.
        form.check();
        // The branch is part of the test, so a table of another branch is answered exactly like
        // one that does not exist.
        auto exists = [&](std::int64_t id) {
            return c.db.scalar("SELECT COUNT(*) FROM tables WHERE id = ? AND branch_id = ?", {id, c.branchId()}) > 0;
        };
        if (!exists(*target))
            notFound("Table");
        // Moving the kept order and merging the others belong together: commit() comes only after
        // the last merge, so no write is committed when a later step fails.
        Db::Transaction tx(c.db);
        // The target's own open orders first (the newest leads), then the sources' in the order given.
        const std::vector<std::int64_t> targetOpen = orders::openOrdersOnTable(c.db, *target);
        std::vector<std::int64_t> open = targetOpen;
        std::vector<std::int64_t> seen{*target};
        for (const auto& s : sources) {
            // An entry that cannot be read as an id ends the request as an unknown table does,
            // rather than being skipped.
            auto id = readId(s);
            if (!id || !exists(*id))
                notFound("Table");
            // A repeated source, or the target named among its own sources, is passed over. With
            // target 5 and sources [7, 5, 7], table 7 is read once and table 5 not again;
            // otherwise an order could be listed twice and the kept order merged into itself.
            if (std::find(seen.begin(), seen.end(), *id) != seen.end())
                continue;
            seen.push_back(*id);
            for (const std::int64_t orderId : orders::openOrdersOnTable(c.db, *id))
                open.push_back(orderId);
        }
        // Nothing has been written up to here, so leaving without a commit loses nothing.
        if (open.empty())
            return ok("There was no running order to merge.");
        // When the target has no open order, the first one found on a source table is kept
        // instead. That is why table_id is set below; for an order already on the target it
        // changes nothing but updated_at.
        const std::int64_t keeper = open.front();
        c.db.run("UPDATE orders SET table_id = ?, updated_at = ? WHERE id = ?", {*target, clock::now(), keeper});
        // Starts at 1 because position 0 is the kept order. With open orders [12, 9, 10], orders 9
        // and 10 go into 12.
        for (std::size_t i = 1; i < open.size(); ++i)
            orders::mergeInto(c.db, open[i], keeper);
        tx.commit();
        // The order is read again after the merges, so the client receives its final state.
        return ok("Tables merged successfully.", {{"order", orders::toJson(c.db, keeper)}});
    });

    api.get("/api/v1/pos/categories", signedIn(), [](Ctx& c) -> Reply {
        Json categories = Json::array();
        // Categories sharing a sort_order fall back to their id, which keeps the sequence stable
        // between calls.
        for (const auto& row : c.db.rows("SELECT id, category_name, sort_order FROM item_categories WHERE branch_id = ? "
                                         "ORDER BY sort_order, id",
                                         {c.branchId()}))
            categories.push_back(row);
        return ok({{"categories", categories}});
    });

    // A fixed list, the same for every branch. The codes carry a plus sign here, whereas a new
    // customer's code is stored as digits only.
    api.get("/api/v1/pos/phone-codes", signedIn(), [](Ctx&) -> Reply {
        return ok({{"phone_codes", {"+91", "+1", "+44", "+61", "+65", "+971", "+977", "+94", "+880"}}});
    });

    api.get("/api/v1/pos/waiters", signedIn(), [](Ctx& c) -> Reply {
        Json waiters = Json::array();
        // Waiters are looked up by restaurant, not by branch, so each branch of a restaurant gets
        // the same names. Inactive users are left out.
        for (const auto& row : c.db.rows("SELECT u.id, u.name FROM users u JOIN roles r ON r.id = u.role_id "
                                         "WHERE u.restaurant_id = ? AND r.name = 'waiter' AND u.is_active = 1 "
                                         "ORDER BY u.name",
                                         {c.restaurantId()}))
            waiters.push_back(row);
        return ok({{"waiters", waiters}});
    });

    api.get("/api/v1/pos/taxes", signedIn(), [](Ctx& c) -> Reply {
        Json taxes = Json::array();
        // Taxes too are shared by the whole restaurant rather than kept per branch.
        for (const auto& row : c.db.rows("SELECT * FROM taxes WHERE restaurant_id = ? ORDER BY id", {c.restaurantId()}))
            taxes.push_back(records::tax(row));
        return ok({{"taxes", taxes}});
    });

    api.get("/api/v1/pos/delivery-platforms", signedIn(), [](Ctx& c) -> Reply {
        Json platforms = Json::array();
        // Inactive platforms are listed as well, so the client has to look at is_active. Both
        // flags are stored as numbers and sent as booleans, true only for 1; a null flag would
        // make the conversion throw.
        for (const auto& row : c.db.rows("SELECT * FROM delivery_platforms WHERE branch_id = ? ORDER BY id",
                                         {c.branchId()}))
            platforms.push_back({{"id", row["id"]},
                                 {"name", row["name"]},
                                 {"slug", row["slug"]},
                                 {"logo", row["logo"]},
                                 {"logo_url", row["logo_url"]},
                                 {"description", row["description"]},
                                 {"delivery_fee", row["delivery_fee"]},
                                 {"is_default", row["is_default"].get<std::int64_t>() == 1},
                                 {"is_active", row["is_active"].get<std::int64_t>() == 1}});
        return ok({{"delivery_platforms", platforms}});
    });

    api.get("/api/v1/pos/order-types", signedIn(), [](Ctx& c) -> Reply {
        Json types = Json::array();
        // Unlike the delivery platforms, inactive order types are filtered out here and the rows
        // carry no flag.
        for (const auto& row : c.db.rows("SELECT id, slug, order_type_name, type FROM order_types WHERE branch_id = ? "
                                         "AND is_active = 1 ORDER BY id",
                                         {c.branchId()}))
            types.push_back(row);
        return ok({{"order_types", types}});
    });

    // The customer directory: for those who may see customers, and for the POS, which picks the
    // customer of an order.
    api.get("/api/v1/pos/customers", needAny({"Show Customer", "Show POS"}), [](Ctx& c) -> Reply {
        // A missing or blank search gives the first 100 customers by name. There is no paging, so
        // customers beyond that limit are reached only by a narrower search.
        const std::string search = trim(c.query("search").value_or(""));
        std::vector<Json> rows;
        if (search.empty())
            rows = c.db.rows("SELECT * FROM customers WHERE restaurant_id = ? ORDER BY name LIMIT 100",
                             {c.restaurantId()});
        else {
            // One pattern is bound three times, for name, phone and email, and a match in any of
            // them is enough. The doubled backslash in the C++ text reaches the database as a
            // single escape character.
            const std::string like = likePattern(search);
            rows = c.db.rows("SELECT * FROM customers WHERE restaurant_id = ? AND (name LIKE ? ESCAPE '\\' "
                             "OR phone LIKE ? ESCAPE '\\' OR email LIKE ? ESCAPE '\\') ORDER BY name LIMIT 100",
                             {c.restaurantId(), like, like, like});
        }
        Json customers = Json::array();
        for (const auto& row : rows)
            customers.push_back(customerJson(row));
        return ok({{"customers", customers}});
    });

    api.post("/api/v1/pos/customers", need("Create Customer"), [](Ctx& c) -> Reply {
        Form form(c.body);
        const std::string name = form.text("name", "name", true, 100);
        const std::string rawPhone = form.text("phone", "phone", false, 20);
        const std::string phoneCode = form.text("phone_code", "phone code", false, 6);
        const std::string email = form.text("email", "email", false, 191);
        const std::string address = form.text("address", "address", false, 255);
        const std::string phone = fields::digitsOf(rawPhone);
        // The test looks at the raw text but counts digits: "98765 43210" passes with 10, while
        // "n/a" is refused for having none instead of being taken as no phone.
        if (!rawPhone.empty() && (phone.size() < 6 || phone.size() > 15))
            form.error("phone", "The phone must have 6 to 15 digits.");
        if (!email.empty() && !isValidEmail(email))
            form.error("email", "The email must be a valid email address.");
        form.check();

        // A known phone number is answered as a success with the existing customer, whose row
        // stays as it is even if the name or address sent differs. The phone code is not compared,
        // and without a phone there is no duplicate check at all.
        if (!phone.empty())
            if (auto existing = c.db.row("SELECT * FROM customers WHERE restaurant_id = ? AND phone = ?",
                                         {c.restaurantId(), phone}))
                return ok("A customer with this phone number exists already.", {{"customer", customerJson(*existing)}});
        // Empty optional fields are stored as NULL. The phone code is reduced to digits and falls
        // back to 91: "+44" is stored as "44", an empty one as "91".
        const auto id = c.db.insert("INSERT INTO customers (restaurant_id, name, phone, phone_code, email, "
                                    "delivery_address, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                    {c.restaurantId(), name, phone.empty() ? DbValue() : DbValue(phone),
                                     fields::digitsOf(phoneCode).empty() ? DbValue("91") : DbValue(fields::digitsOf(phoneCode)),
                                     email.empty() ? DbValue() : DbValue(email),
                                     address.empty() ? DbValue() : DbValue(address), clock::now()});
        // The new row is read back so that the reply shows what was stored, including the default
        // phone code.
        return ok("Customer added successfully.",
                  {{"customer", customerJson(*c.db.row("SELECT * FROM customers WHERE id = ?", {id}))}});
    });

    // Both forms come from a single nextOrderNumber call, so the plain and the formatted number
    // cannot disagree.
    api.get("/api/v1/pos/order-number", signedIn(), [](Ctx& c) -> Reply {
        const auto next = orders::nextOrderNumber(c.db, c.branchId());
        return ok({{"order_number", next}, {"formatted_order_number", orders::formattedNumber(next)}});
    });
}

} // namespace qb
