#pragma once
#include "restaurant/core/JsonRead.h"

#include <QtCore/QDateTime>

namespace quenmora::wire {

// ISO 8601 date texts: "YYYY-MM-DD" (or "YYYYMMDD"), optionally followed by "T" or a space and
// a time "HH[:MM[:SS[.fraction]]]" (fraction of any length), optionally followed (a blank may
// stand before it) by "Z" or an offset "+HH:MM", "+HHMM" or "+HH". With a zone the result is
// that instant in UTC; without one it is local time. Anything else gives none.
std::optional<QDateTime> parseIsoDate(QStringView text);

// A date from a JSON value: only a text is parsed.
std::optional<QDateTime> dateOf(const Json &v);
std::optional<QDateTime> optDate(const Json &obj, Keys keys);

}  // namespace quenmora::wire
