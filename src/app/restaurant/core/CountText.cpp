/*
 * Joins a number and its noun, without digit grouping: 1200 gives "1200 Orders".
 */
#include "restaurant/core/CountText.h"

namespace quenmora::counts {

QString counted(qint64 count, const QString &one, const QString &many)
{
    // Only exactly 1 takes the singular; 0 and negative counts take the plural.
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

}  // namespace quenmora::counts
