#pragma once
// JavaScript values from QML: as wire JSON (request bodies built by screens), and callbacks.
#include "restaurant/core/Json.h"

#include <QtCore/QVariant>
#include <QtQml/QJSValue>
#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace quenmora::controller {

// Objects keep their property order; whole numbers become JSON integers, other numbers reals;
// undefined, null, functions and other values become null.
quenmora::wire::Json jsToJson(const QJSValue &value);

// A number passed from QML; none for undefined, null or a value that is not a number.
std::optional<qint64> optionalInteger(const QVariant &value);
std::optional<double> optionalReal(const QVariant &value);

// Starts a task without waiting, as DomainBase::_start, and calls onDone (a JavaScript
// function, when one is given) once it has ended without an exception.
void startThenCall(QCoro::Task<> task, const char *name, const QJSValue &onDone);

// A JavaScript function as an action (an error it throws is logged).
std::function<void()> jsAction(const QJSValue &action);

}  // namespace quenmora::controller
