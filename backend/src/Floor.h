#pragma once
// Tables as the POS and the floor screens read them.
#include "Db.h"
#include "Json.h"

namespace qb::floor {

// "running" or "billed" while an order is open on the table, else the table's own state
// ("available" or "reserved").
std::string availableStatus(Db& db, const Json& tableRow);
Json posTable(Db& db, const Json& tableRow);
Json table(Db& db, const Json& tableRow, int port);
// The table's ordering page (what its QR code carries) and the address of that QR code's
// picture, both by the table's key and served without a token.
std::string orderUrl(const std::string& hash, int port);
std::string qrImageUrl(const std::string& hash, int port);
// Tables of a branch with their area name, in area and code order.
std::vector<Json> tableRows(Db& db, std::int64_t branchId, bool activeOnly);

} // namespace qb::floor
