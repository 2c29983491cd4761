/*
 * Joins a dialling code and a phone number into one display text, trimming both first so that
 * blanks count as missing.
 */
#include "restaurant/core/PhoneText.h"

namespace quenmora::phone {

QString withDialCode(const QString &code, const QString &number)
{
    const QString n = number.trimmed();
    if (n.isEmpty())
        return {};
    QString c = code.trimmed();
    if (c.isEmpty() || n.startsWith(QLatin1Char('+')))
        return n;
    if (!c.startsWith(QLatin1Char('+')))
        c.prepend(QLatin1Char('+'));
    return c + QLatin1Char(' ') + n;
}

}  // namespace quenmora::phone
