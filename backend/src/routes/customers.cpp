// The customer directory of the restaurant: search and paging, create, update, delete, and a
// customer's order history.
#include "Api.h"
#include "Clock.h"
#include "Fields.h"
#include "Format.h"
#include "Orders.h"
#include "routes/Routes.h"
#include "Utf8.h"

namespace qb {

namespace {

using fields::integer;
using fields::number;
using fields::text;
using fields::textOrNull;

// Orders that count for a customer's totals: placed and not cancelled.
constexpr const char* kCountedOrders = "o.status NOT IN ('draft', 'cancelled', 'merged')";

// Like requireBranch, this limits the id to the signed-in restaurant. It must run before
// statements that name a customer by id alone, and the dereference at its end relies on notFound
// not returning.
Json requireCustomer(Ctx& c, std::int64_t id)
{
    auto row = c.db.row("SELECT * FROM customers WHERE id = ? AND restaurant_id = ?", {id, c.restaurantId()});
    if (!row)
        notFound("Customer");
    return *row;
}

Json customerJson(Db& db, const Json& row)
{
    // An aggregate without GROUP BY gives one row even when nothing matches, so the result is used
    // without a check. A customer without orders gets 0, 0 and a null last order. With orders of
    // 120.50 and 80 and a cancelled one of 50, the totals are 2 orders and 200.50.
    auto totals = db.row(std::string("SELECT COUNT(*) AS orders, COALESCE(SUM(o.total), 0) AS spent, "
                                     "MAX(o.date_time) AS last_order FROM orders o WHERE o.customer_id = ? AND ")
                             + kCountedOrders,
                         {row["id"]});
    const double spent = round2(number((*totals)["spent"]));
    return Json{{"id", row["id"]},
                {"name", row["name"]},
                {"phone", textOrNull(row["phone"])},
                {"phone_code", textOrNull(row["phone_code"])},
                {"email", textOrNull(row["email"])},
                {"delivery_address", textOrNull(row["delivery_address"])},
                {"total_orders", integer((*totals)["orders"])},
                {"total_spent", spent},
                {"formatted_total_spent", rupees(spent)},
                {"last_order_at", (*totals)["last_order"].is_string()
                                      ? Json(clock::isoLocal(text((*totals)["last_order"])))
                                      : Json(nullptr)},
                {"created_at", clock::isoLocal(text(row["created_at"]))}};
}

// After readCustomer, phone and phoneCode hold digits only. An empty email or address means
// "none", and the handlers store it as NULL.
struct CustomerForm {
    std::string name, phone, phoneCode, email, address;
};

// `self` is the id of the customer being updated, or empty for a new one. It decides whom the
// duplicate check passes over and whether a default phone code is filled in.
CustomerForm readCustomer(Ctx& c, std::optional<std::int64_t> self)
{
    Form form(c.body);
    CustomerForm f;
    f.name = form.text("name", "name", true, 100);
    const std::string rawPhone = form.text("phone", "phone", true, 30);
    f.phoneCode = fields::digitsOf(form.text("phone_code", "phone code", false, 6));
    f.email = form.text("email", "email", false, 191);
    f.address = form.text("delivery_address", "delivery address", false, 255);
    f.phone = fields::digitsOf(rawPhone);
    // Testing the raw text keeps a missing phone, already covered by the required field, from
    // getting a second error, while a text without digits such as "abc" still fails here with a
    // length of 0.
    if (!rawPhone.empty() && (f.phone.size() < 6 || f.phone.size() > 15))
        form.error("phone", "The phone must have 6 to 15 digits.");
    // The limit of 6 above applies to the text as typed, this one to its digits: "+91" becomes
    // "91" and passes, "+12345" fits in 6 characters but has 5 digits and is refused.
    if (f.phoneCode.size() > 4)
        form.error("phone_code", "The phone code may have at most 4 digits.");
    if (!f.email.empty() && !isValidEmail(f.email))
        form.error("email", "The email must be a valid email address.");
    // The query runs only when the fields are valid so far. Stored phones are bare digits, so
    // spaces or dashes in the typed number don't hide a duplicate. The phone code isn't compared:
    // the same number under two codes counts as taken. On an update the customer's own row is left
    // out, so an unchanged phone is accepted.
    if (!f.phone.empty() && !form.hasErrors()
        && c.db.scalar("SELECT COUNT(*) FROM customers WHERE restaurant_id = ? AND phone = ? AND id <> ?",
                       {c.restaurantId(), f.phone, self.value_or(0)}))
        form.error("phone", "A customer with this phone number exists already.");
    form.check();
    // A new customer is dialled with 91 unless a code is sent; an update without one keeps the
    // stored code.
    if (f.phoneCode.empty() && !self)
        f.phoneCode = "91";
    return f;
}

// One order of a customer's history.
Json historyJson(Db& db, const Json& row)
{
    const std::string formatted = orders::formattedNumber(integer(row["order_number"]));
    const double total = number(row["total"]);
    const std::string dateTime = text(row["date_time"]);
    // "status" carries the payment status; the state of the order itself is in "order_status".
    // "items_count" counts order lines, not quantities, so one line of three portions adds 1.
    return Json{{"id", row["id"]},
                {"order_number", formatted},
                {"formatted_order_number", formatted},
                {"show_formatted_order_number", formatted},
                {"date_time", clock::isoLocal(dateTime)},
                {"formatted_date_time", clock::formattedDate(dateTime) + ", " + clock::formattedTime(dateTime)},
                {"status", row["payment_status"]},
                {"order_status", row["order_status"]},
                {"total", total},
                {"formatted_total", rupees(total)},
                {"items_count", db.scalar("SELECT COUNT(*) FROM order_items WHERE order_id = ? AND status <> 'cancelled'",
                                          {row["id"]})},
                {"table_code", textOrNull(row["table_code"])},
                {"waiter_name", textOrNull(row["waiter_name"])},
                {"order_type", row["order_type"]},
                {"placed_via", row["placed_via"]},
                {"branch_name", row["branch_name"]}};
}

} // namespace

void customerRoutes(Api& api)
{
    api.get("/api/v1/customers", need("Show Customer"), [](Ctx& c) -> Reply {
        const auto page = fields::paging(c, 15);
        const std::string search = trim(c.query("search").value_or(""));
        if (utf8::length(search) > 100)
            unprocessable("The search may not be longer than 100 characters.");
        // The condition and its arguments are built once and shared by the count and the page
        // query, so both see the same customers. Arguments must be added in the order of their
        // placeholders.
        std::string where = "restaurant_id = ?";
        std::vector<DbValue> args{c.restaurantId()};
        if (!search.empty()) {
            where += " AND (name LIKE ? ESCAPE '\\' OR phone LIKE ? ESCAPE '\\' OR email LIKE ? ESCAPE '\\')";
            const std::string like = likePattern(search);
            args.insert(args.end(), {like, like, like});
        }
        // Must run before the page size and offset are appended, because this statement has no
        // placeholders for them: a search binds 4 values here and 6 in the page query.
        const auto total = c.db.scalar("SELECT COUNT(*) FROM customers WHERE " + where, args);
        args.insert(args.end(), {page.perPage, page.offset()});
        Json list = Json::array();
        // The id breaks ties between equal names, so that customers sharing a name keep a fixed
        // order and are not repeated or skipped from one page to the next.
        for (const auto& row : c.db.rows("SELECT * FROM customers WHERE " + where
                                             + " ORDER BY name COLLATE NOCASE, id LIMIT ? OFFSET ?",
                                         args))
            list.push_back(customerJson(c.db, row));
        const auto shown = static_cast<std::int64_t>(list.size());
        return ok({{"customers", list}, {"pagination", fields::pagination(page, total, shown)}});
    });

    api.post("/api/v1/customers", need("Create Customer"), [](Ctx& c) -> Reply {
        const CustomerForm f = readCustomer(c, std::nullopt);
        const auto id = c.db.insert("INSERT INTO customers (restaurant_id, name, phone, phone_code, email, "
                                    "delivery_address, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                    {c.restaurantId(), f.name, f.phone, f.phoneCode,
                                     f.email.empty() ? DbValue() : DbValue(f.email),
                                     f.address.empty() ? DbValue() : DbValue(f.address), clock::now()});
        return ok("Customer created successfully.", {{"customer", customerJson(c.db, requireCustomer(c, id))}});
    });

    // The client leaves out a blank e-mail or address: that clears the stored one.
    api.put(R"(/api/v1/customers/([^/]+))", need("Update Customer"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Customer");
        requireCustomer(c, id);
        const CustomerForm f = readCustomer(c, id);
        // An empty phone code is bound as NULL, and COALESCE then keeps the stored one: a customer
        // with 44 stays at 44 when the form sends no code, and changes to 91 when it sends "+91".
        c.db.run("UPDATE customers SET name = ?, phone = ?, phone_code = COALESCE(?, phone_code), email = ?, "
                 "delivery_address = ? WHERE id = ?",
                 {f.name, f.phone, f.phoneCode.empty() ? DbValue() : DbValue(f.phoneCode),
                  f.email.empty() ? DbValue() : DbValue(f.email), f.address.empty() ? DbValue() : DbValue(f.address), id});
        return ok("Customer updated successfully.", {{"customer", customerJson(c.db, requireCustomer(c, id))}});
    });

    api.del(R"(/api/v1/customers/([^/]+))", need("Delete Customer"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Customer");
        // The row is kept because its name and phone are copied into the orders before it is
        // deleted.
        const Json customer = requireCustomer(c, id);
        // The copy and the delete are committed together. NULLIF turns an empty text into NULL, so
        // only orders with a blank or missing name or phone are filled in; one placed under
        // another name keeps it.
        Db::Transaction tx(c.db);
        // Orders and bookings keep the name and phone they were placed under.
        c.db.run("UPDATE orders SET customer_name = COALESCE(NULLIF(customer_name, ''), ?), "
                 "customer_phone = COALESCE(NULLIF(customer_phone, ''), ?) WHERE customer_id = ?",
                 {customer["name"], customer["phone"], id});
        c.db.run("DELETE FROM customers WHERE id = ?", {id});
        tx.commit();
        return ok("Customer deleted successfully.");
    });

    api.get(R"(/api/v1/customers/([^/]+)/orders)", need("Show Customer"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Customer");
        requireCustomer(c, id);
        const auto page = fields::paging(c, 15);
        // Cancelled orders are listed here but left out of the customer's totals. With five placed
        // orders, one of them cancelled, the pagination total is 5 while "total_orders" is 4.
        const auto total = c.db.scalar("SELECT COUNT(*) FROM orders o WHERE o.customer_id = ? AND o.status NOT IN ('draft', 'merged')",
                                       {id});
        Json list = Json::array();
        // The status filter must stay the same as in the count above, or the pages won't add up.
        // The left joins keep orders that have no table or waiter. Branches are not filtered, so
        // the history spans the restaurant's branches, deleted ones included.
        for (const auto& row : c.db.rows(
                 "SELECT o.*, t.table_code, u.name AS waiter_name, b.name AS branch_name FROM orders o "
                 "JOIN branches b ON b.id = o.branch_id LEFT JOIN tables t ON t.id = o.table_id "
                 "LEFT JOIN users u ON u.id = o.waiter_id "
                 "WHERE o.customer_id = ? AND o.status NOT IN ('draft', 'merged') ORDER BY o.date_time DESC, o.id DESC LIMIT ? OFFSET ?",
                 {id, page.perPage, page.offset()}))
            list.push_back(historyJson(c.db, row));
        const auto shown = static_cast<std::int64_t>(list.size());
        return ok({{"customer", customerJson(c.db, requireCustomer(c, id))},
                   {"orders", list},
                   {"pagination", fields::pagination(page, total, shown)}});
    });
}

} // namespace qb
