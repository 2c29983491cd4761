#pragma once
// JSON shapes of the session records and the catalogue, as the client reads them.
#include "Db.h"
#include "Json.h"
#include "KeptTexts.h"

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

// The text of each dish of the POS catalogue, kept between requests with the revisions of the
// dish and of what all dishes show (the dish_revisions table).
struct DishTexts : KeptTexts {
    DishTexts() : KeptTexts(100000) {}
};
// The same answer as above, with the text of each dish taken from `kept` while both its
// revisions hold, and each dish written afresh kept there: after a change to one dish only that
// dish is written again. Inside a write nothing is kept.
void writePosItems(std::string& out, Db& db, std::int64_t branchId, std::optional<std::int64_t> menuId,
                   DishTexts& kept);

Json tax(const Json& row);

} // namespace qb::records
