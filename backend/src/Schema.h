#pragma once
namespace qb {
class Db;
// Creates every table that is missing. Safe to run on every start.
void createSchema(Db& db);
} // namespace qb
