#pragma once
// JSON fixtures written with single quotes, so test rows stay readable without escapes.
#include "restaurant/core/Json.h"

#include <QtCore/QString>

namespace quenmora::test {

inline wire::Json jsonOf(QString text)
{
    text.replace(QLatin1Char('\''), QLatin1Char('"'));
    const QByteArray utf8 = text.toUtf8();
    return wire::Json::parse(utf8.constData(), utf8.constData() + utf8.size());
}

// True when the instant lies within a minute of now (the "current time" fallbacks).
inline bool isAboutNow(const QDateTime &t)
{
    return t.isValid() && qAbs(t.secsTo(QDateTime::currentDateTime())) < 60;
}

}  // namespace quenmora::test
