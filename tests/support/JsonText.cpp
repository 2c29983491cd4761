/*
 * Converts between JSON and the text that tests write and compare. The js() overloads for lists
 * and optionals end in the one for a single value, so all comparisons rest on the same compact
 * dump.
 */
#include "JsonText.h"

#include "restaurant/core/JsonRead.h"

#include <vector>

namespace quenmora::test {

wire::Json j(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('\''), QLatin1Char('"'));
    const QByteArray utf8 = s.toUtf8();
    return wire::Json::parse(utf8.constData(), utf8.constData() + utf8.size());
}

QStringList keysOf(const wire::Json &object)
{
    QStringList out;
    // An explicit iterator is used because a range-based loop would give the values without their
    // keys.
    for (auto it = object.begin(); it != object.end(); ++it)
        out.append(QString::fromStdString(it.key()));
    return out;
}

QString quoted(const wire::Json &json)
{
    QString s = QString::fromStdString(json.dump());
    s.replace(QLatin1Char('"'), QLatin1Char('\''));
    return s;
}

QString js(const wire::Json &value) { return QString::fromStdString(value.dump()); }

QString js(const QList<wire::Json> &values)
{
    // The list becomes one JSON array, so an empty list reads as [].
    return js(wire::Json(std::vector<wire::Json>(values.begin(), values.end())));
}

// An absent value reads "none", which differs from a present JSON null, dumped as null.
QString js(const std::optional<wire::Json> &value) { return value ? js(*value) : QStringLiteral("none"); }

QString messageOf(const wire::Json &reply)
{
    const wire::Json *m = wire::present(reply, "message");
    return m ? wire::textForm(*m) : QString();
}

}  // namespace quenmora::test
