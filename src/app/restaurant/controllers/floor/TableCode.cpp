/*
 * Labels a table by testing whether its code starts with an ASCII letter.
 */
#include "restaurant/controllers/floor/TableCode.h"

namespace quenmora::controller {

QString tableCodeLabel(const QString &code)
{
    // An empty code gives a null character, so its label is a bare "T-".
    const QChar first = code.isEmpty() ? QChar() : code.at(0);
    const bool letter = (first >= QLatin1Char('A') && first <= QLatin1Char('Z'))
                        || (first >= QLatin1Char('a') && first <= QLatin1Char('z'));
    return letter ? code : QStringLiteral("T-") + code;
}

}  // namespace quenmora::controller
