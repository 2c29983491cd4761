#pragma once
// The permission catalogue, the building blocks of a new restaurant, and the demo restaurant
// seeded on first start.
#include "Config.h"
#include "Db.h"

#include <cstdint>
#include <string>

namespace qb::seed {

// Inserts the permission names the client gates on (idempotent).
void permissions(Db& db);

// A restaurant with its roles (admin, waiter, chef, cashier), taxes (CGST, SGST) and cancel
// reasons. Returns its id.
std::int64_t restaurant(Db& db, const std::string& name, const std::string& email, const std::string& phone);
// A branch with the three order types. Returns its id.
std::int64_t branch(Db& db, std::int64_t restaurantId, const std::string& name, const std::string& address,
                    std::optional<double> lat, std::optional<double> lng);
std::int64_t roleId(Db& db, std::int64_t restaurantId, const std::string& roleName);
std::int64_t user(Db& db, std::int64_t restaurantId, std::int64_t branchId, const std::string& roleName,
                  const std::string& name, const std::string& email, const std::string& passwordHash,
                  const std::string& phone);

struct CloneOptions {
    bool menus = false;
    bool categories = false;
    bool items = false;
    bool modifierGroups = false;
};
// Copies menus, categories, dishes and add-on groups of one branch into another.
void cloneCatalogue(Db& db, std::int64_t fromBranch, std::int64_t toBranch, const CloneOptions& options);

// Demo data of the back office of a branch: riders, expense categories and expenses, platform
// commissions, menu timings.
void backOffice(Db& db, std::int64_t restaurantId, std::int64_t branchId);

// Seeds the demo restaurant once (the database remembers it). Returns true when it seeded.
bool demo(Db& db, const Config& config);

// E-mails of the demo staff; their password is the configured staff password.
inline constexpr const char* waiterEmail = "waiter@quenmora.test";
inline constexpr const char* chefEmail = "chef@quenmora.test";
inline constexpr const char* cashierEmail = "cashier@quenmora.test";

} // namespace qb::seed
