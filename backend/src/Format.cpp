/*
 * Rounds amounts and writes them as rupee text.
 */
#include "Format.h"

#include <cmath>
#include <cstdio>

namespace qb {

double round2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

std::string rupees(double amount)
{
    const bool negative = amount < 0;
    // Rounding to whole paise before splitting lets a carry reach the rupees: 1.999 becomes 200
    // paise, so "2.00".
    long long paise = std::llround(std::fabs(amount) * 100.0);
    long long whole = paise / 100;
    int fraction = static_cast<int>(paise % 100);
    std::string digits = std::to_string(whole);
    std::string grouped;
    // Last three digits, then groups of two.
    int n = static_cast<int>(digits.size());
    // `left` counts the digits still to come. For 1234567, commas follow at left 5 and 3, giving
    // 12,34,567.
    for (int i = 0; i < n; ++i) {
        grouped += digits[static_cast<std::size_t>(i)];
        int left = n - 1 - i;
        if (left > 0 && (left == 3 || (left > 3 && (left - 3) % 2 == 0)))
            grouped += ',';
    }
    char tail[4];
    std::snprintf(tail, sizeof tail, ".%02d", fraction);
    return std::string(negative ? "-" : "") + "\u20b9" + grouped + tail;
}

} // namespace qb
