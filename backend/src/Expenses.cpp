/*
 * Turns one expense row, as selected by kSelect, into the JSON object handed out for an expense.
 */
#include "Expenses.h"

#include "Clock.h"
#include "Fields.h"

namespace qb::expenses {

// The row must carry the aliases category_name and category_description that kSelect adds. Its
// LEFT JOIN leaves both null when no category matches, and the expense is still shaped, with its
// stored expense_category_id.
Json toJson(const Json& row)
{
    using fields::orNull;
    using fields::textOrNull;
    // textOrNull() turns an empty text into null as well, while orNull() would keep "" as it is.
    // The title and the category appear twice, flat and nested.
    return Json{{"id", row["id"]},
                {"expense_title", row["expense_title"]},
                {"title", row["expense_title"]},
                {"category",
                 {{"id", row["expense_category_id"]},
                  {"name", orNull(row["category_name"])},
                  {"description", textOrNull(row["category_description"])}}},
                {"category_name", orNull(row["category_name"])},
                {"expense_category_id", row["expense_category_id"]},
                {"amount", row["amount"]},
                {"expense_date", row["expense_date"]},
                {"payment_status", row["payment_status"]},
                {"payment_date", orNull(row["payment_date"])},
                {"payment_due_date", orNull(row["payment_due_date"])},
                {"payment_method", orNull(row["payment_method"])},
                {"paid_to", textOrNull(row["paid_to"])},
                {"description", textOrNull(row["description"])},
                {"expense_receipt_url", nullptr},
                {"created_at", clock::isoLocal(fields::text(row["created_at"]))},
                {"updated_at", clock::isoLocal(fields::text(row["updated_at"]))}};
}

} // namespace qb::expenses
