#pragma once
// A count with its noun, as the screens' headers, chips and footers show it.
#include <QtCore/QString>

namespace quenmora::counts {

// The noun in the singular for one only: counted(1, "Order", "Orders") == "1 Order",
// counted(0, ...) == "0 Orders", counted(12, ...) == "12 Orders".
QString counted(qint64 count, const QString &one, const QString &many);

}  // namespace quenmora::counts
