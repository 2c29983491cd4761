#pragma once
#include <string>

namespace qb {

// Rounds an amount of rupees to paise.
double round2(double value);
// "₹1,23,456.50": Indian digit grouping, two decimals.
std::string rupees(double amount);

} // namespace qb
