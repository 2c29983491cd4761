/*
 * Builds and compares the texts by which orders and kitchen tickets are named, working only on
 * what is passed in. displayOrderNumber decides the form shown, and orderReference calls it after
 * titleOrderNumber has stripped the lead; sameOrderNumber compares what bareOrderNumber leaves of
 * each side.
 */
#include "restaurant/models/OrderNumber.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace quenmora::orders {

namespace {
// False for an empty text, so a blank number never becomes a lone "#".
bool madeOfDigits(const QString &text)
{
    return !text.isEmpty()
           && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; });
}
}  // namespace

QString displayOrderNumber(const std::optional<QString> &formatted, const std::optional<QString> &number)
{
    if (const QString f = formatted ? formatted->trimmed() : QString(); !f.isEmpty())
        return f;
    const QString n = number ? number->trimmed() : QString();
    return madeOfDigits(n) ? QLatin1Char('#') + n : n;
}

QString prefixedOrderNumber(const QString &numberOrId)
{
    return numberOrId.startsWith(u"ORD-") ? numberOrId : QStringLiteral("ORD-") + numberOrId;
}

QString localOrderNumber(const QDateTime &at)
{
    // 1712345678901 loses its first seven digits and gives "ORD-678901".
    return prefixedOrderNumber(QString::number(at.toMSecsSinceEpoch()).mid(7));
}

QString kotNumberText(const QString &number)
{
    return number.startsWith(u"KOT") ? number : QStringLiteral("KOT #") + number;
}

QString bareOrderNumber(QString number)
{
    // Prefixes may be stacked in any order, so the test starts over after each removal: "#ORD- 57"
    // ends as "57".
    for (;;) {
        if (number.startsWith(QLatin1String("ORD-")))
            number.remove(0, 4);
        else if (number.startsWith(QLatin1Char('#')) || (!number.isEmpty() && number.at(0).isSpace()))
            number.remove(0, 1);
        else
            return number;
    }
}

bool sameOrderNumber(const QString &a, const QString &b)
{
    const QString x = bareOrderNumber(a);
    // Two blank numbers do not match; otherwise a ticket without a number would find an order
    // without one.
    return !x.isEmpty() && x == bareOrderNumber(b);
}

QString titleOrderNumber(const QString &number)
{
    static const QRegularExpression lead(QStringLiteral("^(?:order|#|\\s)+"), QRegularExpression::CaseInsensitiveOption);
    QString bare = number;
    return bare.remove(lead).trimmed();
}

QString orderReference(const QString &number)
{
    const QString shown = displayOrderNumber(std::nullopt, titleOrderNumber(number));
    return shown.isEmpty() ? QStringLiteral("this order") : QStringLiteral("Order ") + shown;
}

}  // namespace quenmora::orders
