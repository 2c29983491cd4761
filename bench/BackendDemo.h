#pragma once
// The stand-in's demo restaurant in a database of its own, for the backend benchmarks.
#include "Config.h"
#include "Crypto.h"
#include "Db.h"
#include "Schema.h"
#include "Seed.h"

#include <memory>

inline std::unique_ptr<qb::Db> demoRestaurantDatabase()
{
    qb::crypto::setPasswordIterations(1000);
    auto db = std::make_unique<qb::Db>(":memory:");
    qb::createSchema(*db);
    qb::Config config;
    config.demoEmail = "demo@quenmora.test";
    config.demoPassword = "demo-password";
    config.staffPassword = "staff-password";
    qb::seed::demo(*db, config);
    return db;
}
