// Payments received and balances due (orders billed to a customer's account) of the active branch.
#include "Api.h"
#include "Clock.h"
#include "Fields.h"
#include "Format.h"
#include "Orders.h"
#include "routes/Routes.h"

namespace qb {

namespace {

using fields::integer;
using fields::number;
using fields::text;

// Paging is left out only for the word "true", with case and surrounding blanks ignored: " TRUE "
// counts, while "1", "yes" or a missing parameter keeps the list paged.
bool all(const Ctx& c)
{
    return lower(trim(c.query("all").value_or(""))) == "true";
}

// The order's id and number go out twice, nested under "order" and flat beside it. order_number is
// no column of the payment itself, so a query feeding this function must join the order and select
// it.
Json paymentJson(const Json& row)
{
    const std::string number = orders::formattedNumber(integer(row["order_number"]));
    return Json{{"id", row["id"]},
                {"order_id", row["order_id"]},
                {"order", {{"id", row["order_id"]}, {"order_number", number}}},
                {"order_number", number},
                {"amount", row["amount"]},
                {"payment_method", row["payment_method"]},
                {"status", row["status"]},
                {"transaction_id", fields::textOrNull(row["transaction_id"])},
                {"created_at", clock::isoLocal(text(row["created_at"]))}};
}

// "restaurant_id" carries the branch: the client keeps the records of its active branch by it.
// "created_at" is the order's time, from which the client tells how urgent the balance is; a
// status is sent only for a balance that is partly paid ("partially_paid"), so that the client
// shows its urgency for the others.
Json dueJson(Db& db, const Json& row)
{
    // Read once here, these two figures feed the amount, the status and the nested order, so the
    // three agree within one record.
    const double total = number(row["total"]);
    const double paid = number(row["amount_paid"]);
    Json customer = {{"name", row["customer_name"].is_string() ? row["customer_name"] : Json("Walk-in Customer")},
                     {"phone", fields::textOrNull(row["customer_phone"])}};
    // An order linked to a customer whose row is found shows that row's name and phone; otherwise
    // the name and phone kept on the order stand, with "Walk-in Customer" for a null name. The
    // lookup costs one more query for each linked row.
    if (row["customer_id"].is_number())
        if (auto c = db.row("SELECT name, phone FROM customers WHERE id = ?", {row["customer_id"]}))
            customer = {{"name", (*c)["name"]}, {"phone", fields::textOrNull((*c)["phone"])}};
    // The balance is worked out from the order, not from an amount stored on the payment: a total
    // of 500 with 120 paid gives 380.
    Json due{{"id", row["id"]},
             {"order_id", row["order_id"]},
             {"restaurant_id", row["branch_id"]},
             {"amount", round2(total - paid)}};
    if (paid > 0)
        due["status"] = "partially_paid";
    due["created_at"] = clock::isoLocal(text(row["order_created_at"]));
    // is_paid can be a constant because the query behind this record leaves out orders whose
    // payment_status is 'paid'. A new caller has to keep that filter.
    due["order"] = {{"id", row["order_id"]},
                    {"order_number", orders::formattedNumber(integer(row["order_number"]))},
                    {"total", total},
                    {"amount_paid", paid},
                    {"status", row["order_state"]},
                    {"is_paid", false},
                    {"payment_status", row["payment_status"]},
                    {"restaurant_id", row["branch_id"]},
                    {"customer", customer}};
    return due;
}

} // namespace

void paymentRoutes(Api& api)
{
    api.get("/api/v1/payments", need("Show Payments"), [](Ctx& c) -> Reply {
        std::string sql = "SELECT p.*, o.order_number FROM payments p JOIN orders o ON o.id = p.order_id "
                          "WHERE p.branch_id = ? AND p.status = 'paid' ORDER BY p.created_at DESC, p.id DESC";
        // Values are bound by position: the branch first, then limit and offset, matching the
        // order in which the SQL text grows.
        std::vector<DbValue> args{c.branchId()};
        std::optional<fields::Paging> page;
        if (!all(c)) {
            // page stays empty when the whole list is asked for, and that same emptiness later
            // decides whether "meta" is sent.
            page = fields::paging(c, 50);
            sql += " LIMIT ? OFFSET ?";
            args.insert(args.end(), {page->perPage, page->offset()});
        }
        Json list = Json::array();
        for (const auto& row : c.db.rows(sql, args))
            list.push_back(paymentJson(row));
        Json out = {{"data", list}};
        // The count repeats the branch and status conditions of the list query. Change both
        // together, or the page totals no longer match the rows.
        if (page)
            out["meta"] = fields::pagination(*page,
                                             c.db.scalar("SELECT COUNT(*) FROM payments WHERE branch_id = ? "
                                                         "AND status = 'paid'",
                                                         {c.branchId()}),
                                             static_cast<std::int64_t>(list.size()));
        return ok(out);
    });

    // Open balances: a "due" record whose order is neither settled nor cancelled.
    api.get("/api/v1/payments/due", need("Show Payments"), [](Ctx& c) -> Reply {
        Json list = Json::array();
        double pending = 0;
        for (const auto& row : c.db.rows(
                 "SELECT p.id, p.order_id, p.branch_id, o.created_at AS order_created_at, o.order_number, o.total, o.amount_paid, "
                 "o.status AS order_state, o.payment_status, o.customer_id, o.customer_name, o.customer_phone "
                 "FROM payments p JOIN orders o ON o.id = p.order_id "
                 "WHERE p.branch_id = ? AND p.status = 'due' AND o.payment_status <> 'paid' AND o.status <> 'cancelled' "
                 "ORDER BY o.created_at, p.id",
                 {c.branchId()})) {
            Json due = dueJson(c.db, row);
            // Adds the amounts already rounded for the client, so the total equals the sum of the
            // balances listed; the last round2 clears what floating-point addition leaves behind.
            pending += number(due["amount"]);
            list.push_back(std::move(due));
        }
        return ok({{"data", list}, {"summary", {{"total_due", round2(pending)}, {"count", list.size()}}}});
    });
}

} // namespace qb
