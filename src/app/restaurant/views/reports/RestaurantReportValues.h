#pragma once
// How the report screens read the numbers of a report answer, and the comma-separated text of
// their exports.
#include "restaurant/core/Json.h"

#include <QtCore/QStringList>
#include <optional>
#include <string_view>

namespace quenmora::reports {

using Json = quenmora::wire::Json;

// A number is read from the value's text form; an absent or null value reads as "0", and a
// text that is not a number gives 0. A whole number accepts only integer text ("12.0" gives 0).
double rowNumber(const Json &row, std::string_view key);
qint64 rowWhole(const Json &row, std::string_view key);
// The text form of a value that is present and not null; none otherwise.
std::optional<QString> presentText(const Json &row, std::string_view key);

// A summary figure: the summary's value when it holds the key with a non-null value (0 when it
// does not read as a number), else none, so that the caller sums its rows.
std::optional<double> summaryNumber(const Json &summary, std::string_view key);
std::optional<qint64> summaryWhole(const Json &summary, std::string_view key);

// One line of comma-separated text. Fields holding a comma, a quote or a line break are quoted
// with inner quotes doubled; a text field that a spreadsheet would read as a formula (starting
// with =, +, -, @, a tab or a carriage return) is kept as text behind a single quote. Numbers
// are written plainly.
class CsvRow {
public:
    CsvRow() = default;
    explicit CsvRow(const QStringList &texts);
    CsvRow &text(const QString &value);
    CsvRow &number(double value, int decimals = 2);
    CsvRow &whole(qint64 value);
    QString line() const { return m_fields.join(QLatin1Char(',')); }

private:
    QStringList m_fields;
};

// A table of an export: the line of column names, one line per row (fields gives a row's
// fields in column order) and the totals line, each line ended by a line break.
template <typename Rows, typename Fields>
QString csvTable(const QStringList &columns, const Rows &rows, Fields fields, const CsvRow &totals)
{
    QString text = CsvRow(columns).line() + QLatin1Char('\n');
    for (const auto &row : rows)
        text += fields(row).line() + QLatin1Char('\n');
    return text + totals.line() + QLatin1Char('\n');
}

}  // namespace quenmora::reports
