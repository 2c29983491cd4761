#include "restaurant/core/MoneyText.h"

#include <cmath>
#include <cstdio>

#include <QtCore/QRegularExpression>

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
        const long double r = std::roundl(magnitude * scale);
        *negative = value < 0 && r != 0;
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.0Lf", r);
        return QString::fromLatin1(buf);
    }
    // Beyond exact range: the platform's correctly rounded text.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(magnitude));
    QString s = QString::fromLatin1(buf);
    s.remove(QLatin1Char('.'));
    *negative = value < 0 && s.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return s;
}

QString splitDecimals(const QString &digits, int decimals, QString *fraction)
{
    QString d = digits;
    while (d.size() <= decimals)
        d.prepend(QLatin1Char('0'));
    *fraction = d.right(decimals);
    return d.left(d.size() - decimals);
}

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

double rounded(double value, int decimals) { return fixed(value, decimals).toDouble(); }

QString grouped(double value, int decimals) { return compose(value, decimals, true, QString()); }

QString rupees(double value, int decimals) { return compose(value, decimals, true, QStringLiteral("₹")); }

QString plainRupees(double value, int decimals) { return compose(value, decimals, false, QStringLiteral("₹")); }

}  // namespace quenmora::money
