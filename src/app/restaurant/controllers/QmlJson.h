#pragma once
// JavaScript values from QML as wire JSON (request bodies built by screens).
#include "restaurant/core/Json.h"

#include <QtCore/QVariant>
#include <QtQml/QJSValue>

#include <optional>

namespace quenmora::controller {

// Objects keep their property order; whole numbers become JSON integers, other numbers reals;
// undefined, null, functions and other values become null.
quenmora::wire::Json jsToJson(const QJSValue &value);

// A number passed from QML; none for undefined, null or a value that is not a number.
std::optional<qint64> optionalInteger(const QVariant &value);
std::optional<double> optionalReal(const QVariant &value);

}  // namespace quenmora::controller
