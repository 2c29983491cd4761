#pragma once
// JSON shapes of the session records and the catalogue, as the client reads them.
#include "Db.h"
#include "Json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qb::records {

Json restaurant(Db& db, std::int64_t restaurantId);
Json branch(const Json& row, std::int64_t currentBranchId);
std::vector<Json> branches(Db& db, std::int64_t restaurantId, std::int64_t currentBranchId);
// The signed-in user with "roles" (display names) and "permissions" (names).
Json user(Db& db, std::int64_t userId);

// A dish as the POS catalogue sends it (variations, add-on groups, prices per order type, taxes).
Json posItem(Db& db, const Json& row);
// Appends the dishes of a branch, optionally of one menu, to `out` as JSON text (a list), written
// straight as text: a large catalogue is never built as Json values.
void writePosItems(std::string& out, Db& db, std::int64_t branchId, std::optional<std::int64_t> menuId);

Json tax(const Json& row);

} // namespace qb::records
