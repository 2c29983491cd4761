#pragma once
// JavaScript values from QML as wire JSON (request bodies built by screens).
#include "restaurant/core/Json.h"

#include <QtQml/QJSValue>

namespace quenmora::controller {

// Objects keep their property order; whole numbers become JSON integers, other numbers reals;
// undefined, null, functions and other values become null.
quenmora::wire::Json jsToJson(const QJSValue &value);

}  // namespace quenmora::controller
