/*
 * Carries values between QML's JavaScript and C++: script values become JSON recursively, loosely
 * typed arguments become optional numbers, and script functions become callbacks whose errors are
 * logged rather than passed on.
 */
#include "restaurant/controllers/QmlJson.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/core/JsonRead.h"

#include <QtQml/QJSValueIterator>
#include <cmath>

namespace quenmora::controller {

using quenmora::wire::Json;

Json jsToJson(const QJSValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isNumber()) {
        const double d = value.toNumber();
        // Below 2^53 every whole number is exact in a double, so the cast loses nothing: 3.0
        // becomes integer 3, while 2.5, NaN and larger values stay doubles.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
            return static_cast<std::int64_t>(d);
        return d;
    }
    if (value.isString())
        return quenmora::wire::toUtf8(value.toString());
    if (value.isArray()) {
        Json out = Json::array();
        const quint32 n = value.property(QStringLiteral("length")).toUInt();
        for (quint32 i = 0; i < n; ++i)
            out.push_back(jsToJson(value.property(i)));
        return out;
    }
    // Functions and wrapped QObjects are objects to the engine too; excluded here, they end as
    // null.
    if (value.isObject() && !value.isCallable() && !value.isQObject()) {
        Json out = Json::object();
        QJSValueIterator it(value);
        while (it.hasNext()) {
            it.next();
            out[quenmora::wire::toUtf8(it.name())] = jsToJson(it.value());
        }
        return out;
    }
    return nullptr;
}

// Text converts when it reads as a number: "12" gives 12, "abc" gives none.
std::optional<qint64> optionalInteger(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<double> optionalReal(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

}  // namespace quenmora::controller

namespace quenmora::controller {

void startThenCall(QCoro::Task<> task, const char *name, const QJSValue &onDone)
{
    // The lambda captures nothing: its closure dies at the end of this statement, while parameters
    // are moved or copied into the coroutine frame and outlive a suspension. That is also why name
    // becomes a QByteArray.
    [](QCoro::Task<> t, QByteArray op, QJSValue cb) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            // A failed task ends here, so onDone never runs for it.
            logFailure(op.constData(), errorText(std::current_exception()));
            co_return;
        }
        if (!cb.isCallable())
            co_return;
        // The callback receives one undefined argument. A script error comes back as a value, not
        // as a C++ exception, hence the check.
        const QJSValue out = cb.call({QJSValue()});
        if (out.isError())
            logLine(QStringLiteral("Callback error (") + QString::fromLatin1(op) + QStringLiteral("): ") + out.toString());
    }(std::move(task), QByteArray(name), onDone);
}

std::function<void()> jsAction(const QJSValue &action)
{
    return [action] {
        if (!action.isCallable())
            return;
        const QJSValue out = action.call();
        if (out.isError())
            logLine(QStringLiteral("Action error: ") + out.toString());
    };
}

}  // namespace quenmora::controller
