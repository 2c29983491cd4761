#pragma once
// Money and number texts. Amounts are rounded only for display and sending, halves away
// from zero on the exact value (120.5 gives "121", 361.5 gives "362").
#include <QtCore/QString>

#include <optional>

namespace quenmora::money {

// Fixed decimals, no grouping: fixed(12.5, 2) == "12.50". A result of zero has no sign.
QString fixed(double value, int decimals);
// The value rounded to decimals, as a number (for sending).
double rounded(double value, int decimals);
// Fixed decimals with Indian English grouping: grouped(1234567.5, 2) == "12,34,567.50".
QString grouped(double value, int decimals);
// "₹" with Indian English grouping: rupees(1234.5) == "₹1,234.50", negative "-₹5.00".
QString rupees(double value, int decimals = 2);
// "₹" with the plain amount, no grouping (POS cart and bill): plainRupees(1234.5, 0) == "₹1235".
QString plainRupees(double value, int decimals);
// "₹" with Indian English grouping and the paise dropped, not rounded (due amounts):
// rupeesDroppingPaise(1999.9) == "₹1,999".
QString rupeesDroppingPaise(double value);
// "-₹" with the plain amount, a deduction on a bill: deductionRupees(40, 2) == "-₹40.00".
QString deductionRupees(double value, int decimals);
// Whole rupees when the amount has no paise, else two decimals, no grouping (the payment
// dialog): wholeOrPaise(120) == "120", wholeOrPaise(120.5) == "120.50"; with "₹" before it,
// plainRupeesOrPaise(120.5) == "₹120.50".
QString wholeOrPaise(double value);
QString plainRupeesOrPaise(double value);
// The same with Indian English grouping (prices in the menu's notes): rupeesOrPaise(1250) ==
// "₹1,250", rupeesOrPaise(99.5) == "₹99.50".
QString rupeesOrPaise(double value);
// Indian English grouping, up to two decimals, trailing zeros and point dropped (expenses, the
// sales chart): groupedUpToTwo(1234.5) == "1,234.5", groupedUpToTwo(1200) == "1,200".
QString groupedUpToTwo(double value);
// "₹" and groupedUpToTwo: rupeesUpToTwo(1234.5) == "₹1,234.5".
QString rupeesUpToTwo(double value);
// Thousands as "k" from 1000 on, one decimal below 10000 ("₹1.5k", "₹12k", "₹2k"), else whole
// rupees ("₹950"): the sales chart's axis.
QString compactRupees(double value);

// An amount as a person types it: ASCII digits with at most one decimal point, an optional
// leading minus, blanks around it ignored. None for anything else: an exponent ("1e3"),
// grouping ("1,500"), other digits ("१००"), letters, or no digit at all.
std::optional<double> typedAmount(QStringView text);

}  // namespace quenmora::money
