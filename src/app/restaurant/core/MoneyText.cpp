/*
 * Turns amounts held as doubles into text, and reads typed amounts back. compose does the work for
 * fixed, grouped, rupees and their variants: scaledDigits rounds the value to a run of digits
 * without a point, splitDecimals cuts that into whole part and fraction, indianGrouping adds
 * commas, and sign and prefix go in front last. The other formatters choose the decimals or trim
 * what comes out. typedAmount stands apart and checks the characters itself before it converts. No
 * state is kept between calls.
 */
#include "restaurant/core/MoneyText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>


namespace quenmora::money {

namespace {

// Digits of |value| * 10^decimals rounded half away from zero, computed exactly: the product
// of a double and a power of ten up to 10^4 fits the 64-bit mantissa of long double.
QString scaledDigits(double value, int decimals, bool *negative)
{
    *negative = false;
    if (!std::isfinite(value))
        return QString();
    long double magnitude = std::fabs(static_cast<long double>(value));
    if (decimals <= 4 && magnitude < 1e14L) {
        long double scale = 1;
        for (int i = 0; i < decimals; ++i)
            scale *= 10;
        // A value that rounds to nothing loses its sign: -0.004 at two decimals gives r = 0, so
        // the text is "0.00" and not "-0.00".
        const long double r = std::roundl(magnitude * scale);
        *negative = value < 0 && r != 0;
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.0Lf", r);
        return QString::fromLatin1(buf);
    }
    // Beyond that range: the exact decimal expansion of the double (printf writes it whole when
    // given enough places, 1074 at most), rounded here, since printf rounds ties to even.
    const int places = std::max(decimals + 1, 1075);
    // The first call only measures the text; the extra byte holds the terminating zero the second
    // call writes.
    std::vector<char> buf(size_t(std::snprintf(nullptr, 0, "%.*Lf", places, magnitude)) + 1);
    std::snprintf(buf.data(), buf.size(), "%.*Lf", places, magnitude);
    const QByteArray text(buf.data());
    const qsizetype point = text.indexOf('.');
    QByteArray digits = text.left(point) + text.mid(point + 1, decimals);
    // The first dropped digit decides alone: 5 or more means at least half. places is at least
    // decimals + 1, so this digit exists.
    if (text.at(point + 1 + decimals) >= '5') {
        qsizetype i = digits.size() - 1;
        // The carry runs left over nines: 1299 becomes 1300, while 999 becomes 000 and then gains
        // a leading 1.
        while (i >= 0 && digits.at(i) == '9')
            digits[i--] = '0';
        if (i < 0)
            digits.prepend('1');
        else
            digits[i] = char(digits.at(i) + 1);
    }
    *negative = value < 0 && digits.count('0') != digits.size();
    return QString::fromLatin1(digits);
}

// Pads until there is one digit more than decimals, so the whole part is never empty: "5" with two
// decimals becomes "005", giving "0" and "05".
QString splitDecimals(const QString &digits, int decimals, QString *fraction)
{
    QString d = digits;
    while (d.size() <= decimals)
        d.prepend(QLatin1Char('0'));
    *fraction = d.right(decimals);
    return d.left(d.size() - decimals);
}

// The last three digits form one group and the rest go in twos: "1234567" gives "567", then
// "34,567", then "12,34,567". It counts characters, so sign and prefix must be added afterwards.
QString indianGrouping(const QString &intPart)
{
    if (intPart.size() <= 3)
        return intPart;
    QString out = intPart.right(3);
    QString rest = intPart.left(intPart.size() - 3);
    while (rest.size() > 2) {
        out = rest.right(2) + QLatin1Char(',') + out;
        rest.chop(2);
    }
    if (!rest.isEmpty())
        out = rest + QLatin1Char(',') + out;
    return out;
}

QString compose(double value, int decimals, bool group, const QString &prefix)
{
    decimals = std::max(0, decimals);
    // NaN and the infinities are settled before scaledDigits, which gives no digits for them;
    // splitDecimals would pad that to a plain zero.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    bool negative = false;
    QString fraction;
    QString intPart = splitDecimals(scaledDigits(value, decimals, &negative), decimals, &fraction);
    if (group)
        intPart = indianGrouping(intPart);
    QString out = (negative ? QStringLiteral("-") : QString()) + prefix + intPart;
    if (decimals > 0)
        out += QLatin1Char('.') + fraction;
    return out;
}

}  // namespace

QString fixed(double value, int decimals) { return compose(value, decimals, false, QString()); }

// Reads the number back from the text of fixed, so what is sent and what is shown round alike.
double rounded(double value, int decimals) { return fixed(value, decimals).toDouble(); }

QString grouped(double value, int decimals) { return compose(value, decimals, true, QString()); }

QString rupees(double value, int decimals) { return compose(value, decimals, true, QStringLiteral("₹")); }

QString plainRupees(double value, int decimals) { return compose(value, decimals, false, QStringLiteral("₹")); }

// trunc cuts towards zero: -1999.9 gives "-₹1,999", and -0.5 gives "₹0" without a sign.
QString rupeesDroppingPaise(double value) { return compose(std::trunc(value), 0, true, QStringLiteral("₹")); }

QString deductionRupees(double value, int decimals) { return QStringLiteral("-₹") + fixed(value, decimals); }

// Wholeness is tested before rounding: 120.001 is not whole, so it gives "120.00".
QString wholeOrPaise(double value) { return fixed(value, value == std::floor(value) ? 0 : 2); }

QString plainRupeesOrPaise(double value) { return plainRupees(value, value == std::floor(value) ? 0 : 2); }
QString rupeesOrPaise(double value) { return rupees(value, value == std::floor(value) ? 0 : 2); }

QString groupedUpToTwo(double value)
{
    // Asking for two decimals gives every finite amount a point, which stops the trimming from
    // eating zeros of the whole part: "1,200.00" loses two zeros, then the point.
    QString text = grouped(value, 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString rupeesUpToTwo(double value) { return QStringLiteral("₹") + groupedUpToTwo(value); }

QString compactRupees(double value)
{
    if (value >= 1000) {
        // 1500 gives "1.5"; 2000 gives "2.0", whose ".0" is then cut; 12400 gives "12" at once.
        QString k = fixed(value / 1000, value < 10000 ? 1 : 0);
        k.replace(QStringLiteral(".0"), QString());
        return QStringLiteral("₹") + k + QLatin1Char('k');
    }
    return QStringLiteral("₹") + fixed(value, 0);
}

std::optional<double> typedAmount(QStringView text)
{
    const QStringView t = text.trimmed();
    qsizetype i = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const double value = t.toString().toDouble(&ok);
    // A long enough run of digits passes the check above yet exceeds the range of a double; that
    // gives none too.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace quenmora::money
