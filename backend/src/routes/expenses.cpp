// Expenses of the active branch and the restaurant's expense categories. The expense screens
// read the "success" flag.
#include "Api.h"
#include "Clock.h"
#include "Expenses.h"
#include "Fields.h"
#include "Format.h"
#include "routes/Routes.h"
#include "Utf8.h"

#include <algorithm>

namespace qb {

namespace {

using fields::integer;
using fields::text;

// Records the expenses of a branch and manages their categories, which belong to the restaurant.
// Changes to a stored row first confirm it with requireExpense or requireCategory, then check the
// body, and only then write. readExpense serves both create and update: it returns column and
// value pairs that POST puts into one INSERT and PUT applies column by column. Replies to a create
// or update are built from the row read back from the database.
const std::vector<std::pair<const char*, const char*>> kPaymentMethods = {
    {"cash", "Cash"},           {"upi", "UPI"},               {"bank_transfer", "Bank Transfer"},
    {"credit_card", "Credit Card"}, {"debit_card", "Debit Card"}, {"cheque", "Cheque"},
    {"digital_wallet", "Digital Wallet"}};
// Input is lowercased before it is looked up here, so entries must be lower case. In the list
// totals only "paid" counts as paid; the other four end up in the pending amount.
const std::vector<std::string> kPaymentStatuses = {"paid", "pending", "partial", "unpaid", "overdue"};

// Reading expenses is open to those who record them and to those who read the reports.
void requireExpenseReader(const Ctx& c)
{
    // One of the three permissions is enough. The reading routes are registered with signedIn()
    // alone, so their handlers must call this before they query anything.
    fields::requireAny(c, {"Show Expense", "Manage Expenses", "Show Reports"});
}

// The WHERE uses the alias e, which kSelect has to define. Later statements go by id alone and
// rely on the branch test made here.
Json requireExpense(Ctx& c, std::int64_t id)
{
    auto row = c.db.row(std::string(expenses::kSelect) + " WHERE e.id = ? AND e.branch_id = ?", {id, c.branchId()});
    if (!row)
        notFound("Expense");
    return *row;
}

// The scope is the restaurant, not the branch, so a category can be edited from whichever branch
// is active.
Json requireCategory(Ctx& c, std::int64_t id)
{
    auto row = c.db.row("SELECT * FROM expense_categories WHERE id = ? AND restaurant_id = ?", {id, c.restaurantId()});
    if (!row)
        notFound("Expense category");
    return *row;
}

// The expense count has no branch condition, so it can be higher than what the active branch sees
// in its own list. It costs one query per category.
Json categoryJson(Db& db, const Json& row)
{
    return Json{{"id", row["id"]},
                {"name", row["name"]},
                {"description", fields::textOrNull(row["description"])},
                {"is_active", integer(row["is_active"]) == 1},
                {"expenses_count", db.scalar("SELECT COUNT(*) FROM expenses WHERE expense_category_id = ?", {row["id"]})},
                {"created_at", clock::isoLocal(text(row["created_at"]))},
                {"updated_at", clock::isoLocal(text(row["updated_at"]))}};
}

// The fields of an expense body. On update only the keys sent are changed.
struct ExpenseForm {
    // A missing key means "leave the column alone", while a key holding null means "set it to
    // NULL".
    Json values = Json::object(); // column -> value, in column order
};

// When creating, the title, category, amount, date and payment status are read even if they were
// not sent, so that missing ones are reported or given a default. The other fields are read only
// when present.
ExpenseForm readExpense(Ctx& c, bool creating)
{
    Form form(c.body);
    ExpenseForm f;
    // For a body with just an amount, an update yields that one column, while a create also reads
    // the other four core fields and reports the missing required ones.
    auto given = [&](const char* key) { return creating || form.has(key); };

    if (given("expense_title"))
        f.values["expense_title"] = form.text("expense_title", "expense title", true, 191);
    if (given("expense_category_id")) {
        auto id = form.id("expense_category_id", "expense category", true);
        // Without a usable id the lookup is skipped, as the required field was already handled by
        // form.id. The restaurant condition keeps out categories of other restaurants.
        if (id && !c.db.scalar("SELECT COUNT(*) FROM expense_categories WHERE id = ? AND restaurant_id = ?",
                               {*id, c.restaurantId()}))
            form.error("expense_category_id", "The selected expense category is invalid.");
        f.values["expense_category_id"] = id ? Json(*id) : Json(nullptr);
    }
    if (given("amount")) {
        auto amount = form.number("amount", "amount", true, 0, 100'000'000);
        // The range given to form.number starts at 0 and so admits it; this test turns an amount
        // of exactly 0 away.
        if (amount && *amount <= 0)
            form.error("amount", "The amount must be greater than 0.");
        // The fallback 0 only fills the slot when no amount could be read; form.check() has to
        // stop the request before it is stored.
        f.values["amount"] = round2(amount.value_or(0));
    }
    if (given("expense_date"))
        f.values["expense_date"] = fields::date(form, "expense_date", "expense date", true).value_or("");
    if (given("payment_status")) {
        std::string status = lower(form.text("payment_status", "payment status", false, 20));
        // An empty status becomes "paid" on update too, whereas leaving the key out of an update
        // keeps the stored status.
        if (status.empty())
            status = "paid";
        if (std::find(kPaymentStatuses.begin(), kPaymentStatuses.end(), status) == kPaymentStatuses.end())
            form.error("payment_status", "The payment status must be paid, pending, partial, unpaid or overdue.");
        f.values["payment_status"] = status;
    }
    // These dates are optional. On update, a key sent without a date clears the column, and a key
    // not sent leaves it as it was.
    for (const auto& [key, label] : {std::pair{"payment_date", "payment date"}, std::pair{"payment_due_date", "due date"}})
        if (form.has(key)) {
            auto d = fields::date(form, key, label, false);
            f.values[key] = d ? Json(*d) : Json(nullptr);
        }
    if (form.has("payment_method")) {
        const std::string method = lower(form.text("payment_method", "payment method", false, 30));
        // The ids are compared, not the display names: "UPI" is lowercased and matches "upi", but
        // "Bank Transfer" becomes "bank transfer" and does not match "bank_transfer".
        if (!method.empty()
            && std::none_of(kPaymentMethods.begin(), kPaymentMethods.end(), [&](auto& m) { return method == m.first; }))
            form.error("payment_method", "The selected payment method is invalid.");
        f.values["payment_method"] = method.empty() ? Json(nullptr) : Json(method);
    }
    if (form.has("paid_to")) {
        const std::string paidTo = form.text("paid_to", "payee", false, 191);
        f.values["paid_to"] = paidTo.empty() ? Json(nullptr) : Json(paidTo);
    }
    // The first test accepts any string, even an empty one, so sending "" clears the description
    // whatever form.has says about empty values.
    if (member(c.body, "description").is_string() || form.has("description")) {
        const std::string description = form.text("description", "description", false, 2000);
        f.values["description"] = description.empty() ? Json(nullptr) : Json(description);
    }
    // Must come before the return: until here the values may hold placeholders left by failed
    // fields.
    form.check();
    return f;
}

} // namespace

void expenseRoutes(Api& api)
{
    api.get("/api/v1/expenses/payment-methods", signedIn(), [](Ctx&) -> Reply {
        Json list = Json::array();
        for (const auto& [id, name] : kPaymentMethods)
            list.push_back({{"id", id}, {"name", name}});
        return ok({{"data", list}});
    });

    api.get("/api/v1/expenses", signedIn(), [](Ctx& c) -> Reply {
        requireExpenseReader(c);
        const auto page = fields::paging(c, 50);
        const auto window = c.period();
        // This text is appended to two queries, the totals and the page, so both must define the
        // aliases e and ec that the conditions use.
        std::string where = " WHERE e.branch_id = ?";
        std::vector<DbValue> args{c.branchId()};
        // Without a period the dates stay open. BETWEEN includes both the first and the last day.
        if (window) {
            where += " AND e.expense_date BETWEEN ? AND ?";
            args.insert(args.end(), {window->first, window->second});
        }
        const std::string search = trim(c.query("search").value_or(""));
        if (utf8::length(search) > 100)
            unprocessable("The search may not be longer than 100 characters.");
        if (!search.empty()) {
            where += " AND (e.expense_title LIKE ? ESCAPE '\\' OR e.description LIKE ? ESCAPE '\\' "
                     "OR e.paid_to LIKE ? ESCAPE '\\' OR ec.name LIKE ? ESCAPE '\\')";
            const std::string like = likePattern(search);
            args.insert(args.end(), {like, like, like, like});
        }
        // The LEFT JOIN keeps expenses whose category row is absent in the totals; the join itself
        // is needed because the search also looks at the category name.
        const std::string from = " FROM expenses e LEFT JOIN expense_categories ec ON ec.id = e.expense_category_id";
        // The totals cover every expense that matches the filter, not just the page. SUM gives
        // NULL when no row matches, which COALESCE turns into 0.
        auto totals = c.db.row("SELECT COUNT(*) AS n, COALESCE(SUM(e.amount), 0) AS total, "
                               "COALESCE(SUM(CASE WHEN e.payment_status = 'paid' THEN e.amount END), 0) AS paid"
                                   + from + where,
                               args);
        // An aggregate query without GROUP BY returns exactly one row even when nothing matches,
        // so there is a row to read.
        const auto count = integer((*totals)["n"]);
        const double total = round2(fields::number((*totals)["total"]));
        const double paid = round2(fields::number((*totals)["paid"]));
        // Added only after the totals query has run, because that statement has no placeholders
        // for LIMIT and OFFSET.
        args.insert(args.end(), {page.perPage, page.offset()});
        Json list = Json::array();
        // Many expenses can share a date; the id gives them a fixed order, so that a row does not
        // shift between pages.
        for (const auto& row :
             c.db.rows(std::string(expenses::kSelect) + where + " ORDER BY e.expense_date DESC, e.id DESC LIMIT ? OFFSET ?",
                       args))
            list.push_back(expenses::toJson(row));
        Json meta = fields::pagination(page, count, static_cast<std::int64_t>(list.size()));
        meta["total_amount"] = total;
        meta["paid_amount"] = paid;
        // Everything not marked "paid" counts in full, partial payments included: a total of 1000
        // with 600 paid leaves 400. The difference is rounded again because subtracting doubles
        // can leave a tiny remainder, as 0.3 - 0.1 does.
        meta["pending_amount"] = round2(total - paid);
        return ok({{"data", list}, {"meta", meta}});
    });

    api.post("/api/v1/expenses", need("Manage Expenses"), [](Ctx& c) -> Reply {
        const ExpenseForm f = readExpense(c, true);
        const std::string now = clock::now();
        // On a const Json, operator[] requires the key to exist. The five fields read on every
        // create are therefore indexed directly, while the optional ones go through value() with
        // null as the fallback.
        const Json& v = f.values;
        const auto id = c.db.insert(
            "INSERT INTO expenses (branch_id, expense_category_id, expense_title, amount, expense_date, payment_status, "
            "payment_date, payment_due_date, payment_method, paid_to, description, created_by, created_at, updated_at) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {c.branchId(), v["expense_category_id"], v["expense_title"], v["amount"], v["expense_date"],
             v["payment_status"], v.value("payment_date", Json()), v.value("payment_due_date", Json()),
             v.value("payment_method", Json()), v.value("paid_to", Json()), v.value("description", Json()),
             c.user().userId, now, now});
        return ok("Expense added successfully.", {{"data", expenses::toJson(requireExpense(c, id))}});
    });

    api.put(R"(/api/v1/expenses/([^/]+))", need("Manage Expenses"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Expense");
        // Must precede the updates, which name the row by id only.
        requireExpense(c, id);
        const ExpenseForm f = readExpense(c, false);
        // Column names come from the form's fixed list, never from the request.
        for (auto it = f.values.begin(); it != f.values.end(); ++it)
            c.db.run("UPDATE expenses SET " + it.key() + " = ? WHERE id = ?", {it.value(), id});
        // Runs even when the body held none of the known fields, so the time stamp moves on each
        // accepted update.
        c.db.run("UPDATE expenses SET updated_at = ? WHERE id = ?", {clock::now(), id});
        return ok("Expense updated successfully.", {{"data", expenses::toJson(requireExpense(c, id))}});
    });

    api.del(R"(/api/v1/expenses/([^/]+))", need("Manage Expenses"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Expense");
        // The row is kept because the reply names the title after the record is gone.
        const Json expense = requireExpense(c, id);
        c.db.run("DELETE FROM expenses WHERE id = ?", {id});
        return ok("\"" + text(expense["expense_title"]) + "\" Expense deleted successfully");
    });

    api.get("/api/v1/expense-categories", signedIn(), [](Ctx& c) -> Reply {
        requireExpenseReader(c);
        std::string where = "restaurant_id = ?";
        std::vector<DbValue> args{c.restaurantId()};
        const std::string search = trim(c.query("search").value_or(""));
        if (utf8::length(search) > 100)
            unprocessable("The search may not be longer than 100 characters.");
        if (!search.empty()) {
            where += " AND (name LIKE ? ESCAPE '\\' OR description LIKE ? ESCAPE '\\')";
            const std::string like = likePattern(search);
            args.insert(args.end(), {like, like});
        }
        Json list = Json::array();
        for (const auto& row : c.db.rows("SELECT * FROM expense_categories WHERE " + where
                                             + " ORDER BY name COLLATE NOCASE, id",
                                         args))
            list.push_back(categoryJson(c.db, row));
        return ok({{"data", list}});
    });

    // Shared by create and update. The id in self is the category being edited, or nothing for a
    // new one.
    auto readCategory = [](Ctx& c, std::optional<std::int64_t> self) {
        Form form(c.body);
        const std::string name = form.text("name", "name", true, 100);
        const std::string description = form.text("description", "description", false, 500);
        const auto active = form.flag("is_active", "active");
        // Names are unique within the restaurant regardless of ASCII case, so "Travel" blocks
        // "travel". Excluding the own id lets category 7 be renamed from "Fuel" to "fuel"; for a
        // new category 0 stands for no row.
        if (!name.empty()
            && c.db.scalar("SELECT COUNT(*) FROM expense_categories WHERE restaurant_id = ? AND name = ? COLLATE NOCASE "
                           "AND id <> ?",
                           {c.restaurantId(), name, self.value_or(0)}))
            form.error("name", "An expense category with this name exists already.");
        form.check();
        return std::tuple{name, description, active};
    };

    api.post("/api/v1/expense-categories", need("Manage Expenses"), [readCategory](Ctx& c) -> Reply {
        const auto [name, description, active] = readCategory(c, std::nullopt);
        const std::string now = clock::now();
        // A new category is active unless the body says otherwise.
        const auto id = c.db.insert("INSERT INTO expense_categories (restaurant_id, name, description, is_active, "
                                    "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?)",
                                    {c.restaurantId(), name, description.empty() ? DbValue() : DbValue(description),
                                     active.value_or(true), now, now});
        return ok("Expense category created successfully", {{"data", categoryJson(c.db, requireCategory(c, id))}});
    });

    // A description left out keeps the stored one.
    api.put(R"(/api/v1/expense-categories/([^/]+))", need("Manage Expenses"), [readCategory](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Expense category");
        requireCategory(c, id);
        const auto [name, description, active] = readCategory(c, id);
        c.db.run("UPDATE expense_categories SET name = ?, updated_at = ? WHERE id = ?", {name, clock::now(), id});
        // The body is asked again because readCategory returns an empty string both for a missing
        // description and for an empty one. Only a string that was really sent may overwrite, and
        // "" then clears to NULL.
        if (member(c.body, "description").is_string())
            c.db.run("UPDATE expense_categories SET description = ? WHERE id = ?",
                     {description.empty() ? DbValue() : DbValue(description), id});
        // Tests whether the flag was sent, not whether it is true; a sent false is stored as well.
        if (active)
            c.db.run("UPDATE expense_categories SET is_active = ? WHERE id = ?", {*active, id});
        return ok("Expense category updated successfully", {{"data", categoryJson(c.db, requireCategory(c, id))}});
    });

    api.del(R"(/api/v1/expense-categories/([^/]+))", need("Manage Expenses"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Expense category");
        const Json category = requireCategory(c, id);
        // Any count other than 0 stops the deletion, so no expense is left pointing at a removed
        // category. The count spans all branches, and a single use reads "1 expense".
        if (const auto used = c.db.scalar("SELECT COUNT(*) FROM expenses WHERE expense_category_id = ?", {id}))
            unprocessable("The category is used by " + std::to_string(used)
                          + (used == 1 ? " expense" : " expenses") + "; move or delete them first.");
        c.db.run("DELETE FROM expense_categories WHERE id = ?", {id});
        return ok("\"" + text(category["name"]) + "\" Category deleted successfully");
    });
}

} // namespace qb
