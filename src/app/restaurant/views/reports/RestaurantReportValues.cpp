/*
 * Turns the values of a JSON report row into numbers or text, and builds export lines one field at
 * a time. Both number readers parse the text form that numberText returns, so a figure sent as a
 * string goes the same way as one sent as a number. The summary readers test for presence first,
 * which keeps a real 0 apart from a missing key.
 */
#include "restaurant/views/reports/RestaurantReportValues.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/core/CsvText.h"
#include "restaurant/core/MoneyText.h"


namespace quenmora::reports {

namespace {

QString numberText(const Json &row, std::string_view key)
{
    const Json *v = wire::present(row, key);
    return v ? wire::textForm(*v) : QStringLiteral("0");
}

}  // namespace

double rowNumber(const Json &row, std::string_view key)
{
    return wire::parseRealText(numberText(row, key)).value_or(0.0);
}

qint64 rowWhole(const Json &row, std::string_view key)
{
    return wire::parseIntegerText(numberText(row, key)).value_or(0);
}

std::optional<QString> presentText(const Json &row, std::string_view key)
{
    const Json *v = wire::present(row, key);
    if (!v)
        return std::nullopt;
    return wire::textForm(*v);
}

std::optional<double> summaryNumber(const Json &summary, std::string_view key)
{
    if (!wire::present(summary, key))
        return std::nullopt;
    return rowNumber(summary, key);
}

std::optional<qint64> summaryWhole(const Json &summary, std::string_view key)
{
    if (!wire::present(summary, key))
        return std::nullopt;
    return rowWhole(summary, key);
}

CsvRow::CsvRow(const QStringList &texts)
{
    for (const QString &t : texts)
        text(t);
}

// Only text fields pass through quotedField; number and whole append bare digits, so -5 keeps its
// plain minus sign.
CsvRow &CsvRow::text(const QString &value)
{
    m_fields.append(csv::quotedField(value));
    return *this;
}

CsvRow &CsvRow::number(double value, int decimals)
{
    m_fields.append(money::fixed(value, decimals));
    return *this;
}

CsvRow &CsvRow::whole(qint64 value)
{
    m_fields.append(QString::number(value));
    return *this;
}

}  // namespace quenmora::reports
