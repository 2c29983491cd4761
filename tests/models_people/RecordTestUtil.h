#pragma once
// Helpers of the record tests: JSON written with single quotes, dumps for key order, and a
// fixed local zone so that local time and UTC differ.
#include "JsonText.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <ctime>
#include <string>

namespace recordtest {

using quenmora::wire::Json;
using quenmora::test::j;
using quenmora::test::quoted;

// India Standard Time, 5:30 ahead of UTC and without daylight saving.
inline void useIndianLocalTime()
{
    qputenv("TZ", "Asia/Kolkata");
    tzset();
}

}  // namespace recordtest
