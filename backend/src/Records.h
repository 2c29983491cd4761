#pragma once
// JSON shapes of the session records and the catalogue, as the client reads them.
#include "Db.h"
#include "Json.h"
#include "KeptTexts.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qb::records {

Json restaurant(Db& db, std::int64_t restaurantId);
Json branch(const Json& row, std::int64_t currentBranchId);
std::vector<Json> branches(Db& db, std::int64_t restaurantId, std::int64_t currentBranchId);
// The signed-in user with "roles" (display names), "permissions" (names) and "role": the
// identity of the user's role (roleIdentity()).
Json user(Db& db, std::int64_t userId);
// {"id", "name" (internal), "display_name", "is_default"}: what tells the built-in administrator
// role (the default role named "admin") from a role that only looks like it; null without a role.
Json roleIdentity(const Json& id, const Json& name, const Json& displayName, bool isDefault);

// A dish as the POS catalogue sends it (variations, add-on groups, prices per order type, taxes).
Json posItem(Db& db, const Json& row);
// Appends the dishes of a branch, optionally of one menu, to `out` as JSON text (a list), written
// straight as text: a large catalogue is never built as Json values.
void writePosItems(std::string& out, Db& db, std::int64_t branchId, std::optional<std::int64_t> menuId);

struct SharedTexts;

// The text of each dish of the POS catalogue, kept between requests with the revision of the
// dish (the dish_revisions table) and the set of records all dishes show (categories, add-on
// groups, order types, platforms, taxes); and the texts of those records at the last revision of
// what they show.
class DishTexts : public KeptTexts {
public:
    DishTexts();
    ~DishTexts();

    // What all dishes show at `revision` (read in the reader's snapshot unless kept), with the
    // number of its set of records.
    std::pair<std::shared_ptr<const SharedTexts>, std::int64_t> shared(Db& db, std::int64_t revision);

private:
    std::mutex mutex_;
    std::shared_ptr<const SharedTexts> last_;
    std::int64_t lastRevision_ = 0;
    std::int64_t lastSet_ = 0;
    std::map<std::vector<std::int64_t>, std::int64_t> sets_;
    std::int64_t nextSet_ = 1;
};
// The same answer as above, with the text of each dish taken from `kept` while its revision and
// the set of shared records hold (what the shared records show written anew into it when that
// changed), and each dish written afresh kept there: after a change to one dish only that dish
// is written again, and after a change to what all dishes show (a tax rate, a category's name)
// none. Inside a write nothing is kept.
void writePosItems(std::string& out, Db& db, std::int64_t branchId, std::optional<std::int64_t> menuId,
                   DishTexts& kept);

Json tax(const Json& row);

} // namespace qb::records
