#pragma once
// Helpers of the record tests: JSON written with single quotes, dumps for key order, and a
// fixed local zone so that local time and UTC differ.
#include "restaurant/core/Json.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <ctime>
#include <string>

namespace recordtest {

using quenmora::wire::Json;

// Parses JSON whose strings are written with single quotes: j("{'id': 5}").
inline Json j(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('\''), QLatin1Char('"'));
    const QByteArray utf8 = s.toUtf8();
    return Json::parse(utf8.constData(), utf8.constData() + utf8.size());
}

// The JSON text with single quotes, for comparing key order.
inline QString dump(const Json &json)
{
    QString s = QString::fromStdString(json.dump());
    s.replace(QLatin1Char('"'), QLatin1Char('\''));
    return s;
}

// India Standard Time, 5:30 ahead of UTC and without daylight saving.
inline void useIndianLocalTime()
{
    qputenv("TZ", "Asia/Kolkata");
    tzset();
}

}  // namespace recordtest
