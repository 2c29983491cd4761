#pragma once
// JSON in tests: written with single quotes, so that table rows need no escapes, and compared as
// text, so that key order and 4 against 4.0 count and a failure shows both sides.
#include "restaurant/core/Json.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace quenmora::test {

// Parses JSON written as it is sent: parse("{\"id\": 5}").
inline wire::Json parse(const char *text) { return wire::Json::parse(text); }

// The keys of a JSON object, in order.
QStringList keysOf(const wire::Json &object);

// Parses JSON written with ' for " (no apostrophes inside values): j("{'id': 5}").
wire::Json j(const QString &text);
inline wire::Json j(const char *text) { return j(QString::fromUtf8(text)); }

// The JSON text with ' for ", to compare key order in the notation of j().
QString quoted(const wire::Json &json);

// JSON values as their text.
QString js(const wire::Json &value);
// The compact text the transport sends for the JSON, as bytes: wireText(parse("{...}")), wireText(j("{'a': 1}")).
inline QByteArray wireText(const wire::Json &value) { return QByteArray::fromStdString(value.dump()); }
QString js(const QList<wire::Json> &values);
QString js(const std::optional<wire::Json> &value);

// An answer's "message" as text; empty when it has none.
QString messageOf(const wire::Json &reply);

}  // namespace quenmora::test

// JSON values compared as their text.
#define QCOMPARE_JSON(actual, expected) QCOMPARE(quenmora::test::js(actual), quenmora::test::js(expected))
