#pragma once
// The JSON shape of an expense, shared by the expense list and the expense report.
#include "Json.h"

namespace qb::expenses {

// Selects expense rows with their category ("e" and "ec"); a WHERE clause follows.
inline constexpr const char* kSelect =
    "SELECT e.*, ec.name AS category_name, ec.description AS category_description FROM expenses e "
    "LEFT JOIN expense_categories ec ON ec.id = e.expense_category_id";

Json toJson(const Json& row);

} // namespace qb::expenses
