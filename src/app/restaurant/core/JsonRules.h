#pragma once
// The lenient reading rules of JsonRead.h written once over any JSON value view, so that a record
// can be read from the ordered JSON tree or straight from a parsed document without one.
//
// A view V is a small copyable handle with:
//   JsonKind kind() const;
//   bool boolean() const; std::int64_t int64() const; std::uint64_t uint64() const;
//   double real() const; std::string_view string() const;   // for the matching kind
//   std::optional<V> member(std::string_view key) const;     // an object's value (the last of a
//                                                             // repeated key), null included
//   template <class F> void forEach(F f) const;               // a list's entries in order
//   std::size_t size() const;                                 // a list's entries
//   std::string dump() const;                                 // compact JSON text
// Included only where records are read (not a header for wide use).
#include "restaurant/core/JsonRead.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace quenmora::wire {

enum class JsonKind { null, boolean, integer, unsignedInteger, real, string, list, object };

// A real as the server wrote it (4.0 gives "4.0"); JsonRead.cpp.
QString realText(double d);

// A number read, or none. The readers of numbers return it where they are not inlined: GCC
// returns a std::optional<qint64> or <double> through memory, storing its flag as a byte and
// reading it back as a word, which stalls every call; this pair comes back in registers.
template <class T>
struct ReadNumber {
    T value{};
    bool ok = false;

    static ReadNumber of(const std::optional<T> &read) { return {read.value_or(T{}), read.has_value()}; }

    [[gnu::always_inline]] std::optional<T> optional() const { return ok ? std::optional<T>(value) : std::nullopt; }
    [[gnu::always_inline]] T valueOr(T fallback) const { return ok ? value : fallback; }
};

// parseIntegerText and parseRealText of UTF-8 text, without building a QString for short ASCII
// text; JsonRead.cpp.
ReadNumber<qint64> readIntegerUtf8(std::string_view text);
ReadNumber<double> readRealUtf8(std::string_view text);
[[gnu::always_inline]] inline std::optional<qint64> parseIntegerUtf8(std::string_view text)
{
    return readIntegerUtf8(text).optional();
}
[[gnu::always_inline]] inline std::optional<double> parseRealUtf8(std::string_view text)
{
    return readRealUtf8(text).optional();
}

namespace rules {

template <class V>
[[gnu::always_inline]] inline std::optional<V> present(const V &obj, std::string_view key)
{
    if (obj.kind() != JsonKind::object)
        return std::nullopt;
    std::optional<V> v = obj.member(key);
    if (!v || v->kind() == JsonKind::null)
        return std::nullopt;
    return v;
}

template <class V>
[[gnu::always_inline]] inline std::optional<V> firstPresent(const V &obj, Keys keys)
{
    for (std::string_view k : keys) {
        if (std::optional<V> v = present(obj, k))
            return v;
    }
    return std::nullopt;
}

// A list's or an object's compact JSON text (rare: kept out of the readers' hot code).
template <class V>
[[gnu::noinline, gnu::cold]] QString dumpedText(const V &v)
{
    const std::string text = v.dump();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

template <class V>
QString textForm(const V &v)
{
    switch (v.kind()) {
    case JsonKind::string: {
        if constexpr (requires { v.qstring(); })
            return v.qstring();  // the view's own: it may share repeated texts
        else {
            const std::string_view s = v.string();
            return QString::fromUtf8(s.data(), qsizetype(s.size()));
        }
    }
    case JsonKind::integer:
        return QString::number(v.int64());
    case JsonKind::unsignedInteger:
        return QString::number(v.uint64());
    case JsonKind::real:
        return realText(v.real());
    case JsonKind::boolean:
        return v.boolean() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonKind::null:
        return QStringLiteral("null");
    case JsonKind::list:
    case JsonKind::object:
        break;
    }
    return dumpedText(v);
}

template <class V>
bool isInteger(const V &v)
{
    return v.kind() == JsonKind::integer || v.kind() == JsonKind::unsignedInteger;
}

template <class V>
bool isNumber(const V &v)
{
    return isInteger(v) || v.kind() == JsonKind::real;
}

template <class V>
double numberOf(const V &v)
{
    switch (v.kind()) {
    case JsonKind::integer:
        return double(v.int64());
    case JsonKind::unsignedInteger:
        return double(v.uint64());
    default:
        return v.real();
    }
}

template <class V>
ReadNumber<qint64> readInteger(const V &v)
{
    if (v.kind() == JsonKind::unsignedInteger) {
        if (v.uint64() > std::uint64_t(std::numeric_limits<qint64>::max()))
            return {};
        return {qint64(v.uint64()), true};
    }
    if (v.kind() == JsonKind::integer)
        return {v.int64(), true};
    if (v.kind() == JsonKind::null)
        return {};
    if (v.kind() == JsonKind::string)
        return readIntegerUtf8(v.string());
    return ReadNumber<qint64>::of(parseIntegerText(textForm(v)));
}

template <class V>
ReadNumber<double> readReal(const V &v)
{
    if (isNumber(v))
        return {numberOf(v), true};
    if (v.kind() == JsonKind::null)
        return {};
    if (v.kind() == JsonKind::string)
        return readRealUtf8(v.string());
    return ReadNumber<double>::of(parseRealText(textForm(v)));
}

template <class V>
[[gnu::always_inline]] inline std::optional<qint64> integerOf(const V &v)
{
    return readInteger(v).optional();
}

template <class V>
[[gnu::always_inline]] inline std::optional<double> realOf(const V &v)
{
    return readReal(v).optional();
}

template <class V>
std::optional<qint64> truncatedIntegerOf(const V &v)
{
    if (v.kind() == JsonKind::real) {
        const double d = std::trunc(v.real());
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
            return std::nullopt;
        return qint64(d);
    }
    return integerOf(v);
}

template <class V>
bool flagOf(const V &v, unsigned forms)
{
    switch (v.kind()) {
    case JsonKind::boolean:
        return (forms & FlagTrue) && v.boolean();
    case JsonKind::integer:
        return (forms & FlagOne) && v.int64() == 1;
    case JsonKind::unsignedInteger:
        return (forms & FlagOne) && v.uint64() == 1;
    case JsonKind::real:
        return (forms & FlagOneReal) && v.real() == 1.0;
    case JsonKind::string: {
        const std::string_view s = v.string();
        return ((forms & FlagTextOne) && s == "1") || ((forms & FlagTextTrue) && s == "true");
    }
    default:
        return false;
    }
}

template <class V>
[[gnu::always_inline]] inline QString text(const V &obj, Keys keys, const QString &fallback = {})
{
    const std::optional<V> v = firstPresent(obj, keys);
    return v ? textForm(*v) : fallback;
}

template <class V>
[[gnu::always_inline]] inline std::optional<QString> optText(const V &obj, Keys keys)
{
    const std::optional<V> v = firstPresent(obj, keys);
    if (!v)
        return std::nullopt;
    return textForm(*v);
}

template <class V>
ReadNumber<qint64> readInteger(const V &obj, Keys keys)
{
    const std::optional<V> v = firstPresent(obj, keys);
    return v ? readInteger(*v) : ReadNumber<qint64>{};
}

template <class V>
[[gnu::always_inline]] inline std::optional<qint64> optInteger(const V &obj, Keys keys)
{
    return readInteger(obj, keys).optional();
}

template <class V>
qint64 integer(const V &obj, Keys keys, qint64 fallback = 0)
{
    return readInteger(obj, keys).valueOr(fallback);
}

template <class V>
ReadNumber<double> readReal(const V &obj, Keys keys)
{
    const std::optional<V> v = firstPresent(obj, keys);
    return v ? readReal(*v) : ReadNumber<double>{};
}

template <class V>
[[gnu::always_inline]] inline std::optional<double> optReal(const V &obj, Keys keys)
{
    return readReal(obj, keys).optional();
}

template <class V>
double real(const V &obj, Keys keys, double fallback = 0.0)
{
    return readReal(obj, keys).valueOr(fallback);
}

template <class V>
bool flag(const V &obj, Keys keys, unsigned forms, bool fallback = false)
{
    const std::optional<V> v = firstPresent(obj, keys);
    return v ? flagOf(*v, forms) : fallback;
}

// The list under the first present key, or none when absent; throws when present and not a list.
template <class V>
std::optional<V> requiredListOrAbsent(const V &obj, Keys keys)
{
    const std::optional<V> v = firstPresent(obj, keys);
    if (!v)
        return std::nullopt;
    if (v->kind() != JsonKind::list) {
        std::string names;
        for (std::string_view k : keys)
            names += names.empty() ? std::string(k) : "/" + std::string(k);
        throw ParseError("\"" + names + "\" is not a list");
    }
    return v;
}

}  // namespace rules

// The view of the ordered JSON tree.
class JsonRef {
public:
    JsonRef(const Json &v) : m_v(&v) {}

    JsonKind kind() const
    {
        switch (m_v->type()) {
        case Json::value_t::boolean:
            return JsonKind::boolean;
        case Json::value_t::number_integer:
            return JsonKind::integer;
        case Json::value_t::number_unsigned:
            return JsonKind::unsignedInteger;
        case Json::value_t::number_float:
            return JsonKind::real;
        case Json::value_t::string:
            return JsonKind::string;
        case Json::value_t::array:
            return JsonKind::list;
        case Json::value_t::object:
            return JsonKind::object;
        default:
            return JsonKind::null;  // null, discarded, binary
        }
    }
    bool boolean() const { return m_v->get<bool>(); }
    std::int64_t int64() const { return m_v->get<std::int64_t>(); }
    std::uint64_t uint64() const { return m_v->get<std::uint64_t>(); }
    double real() const { return m_v->get<double>(); }
    std::string_view string() const { return m_v->get_ref<const std::string &>(); }
    std::optional<JsonRef> member(std::string_view key) const
    {
        const auto it = m_v->find(key);
        if (it == m_v->end())
            return std::nullopt;
        return JsonRef(*it);
    }
    template <class F>
    void forEach(F f) const
    {
        for (const Json &e : *m_v)
            f(JsonRef(e));
    }
    std::size_t size() const { return m_v->size(); }
    std::string dump() const { return m_v->dump(); }
    const Json &json() const { return *m_v; }

private:
    const Json *m_v;
};

}  // namespace quenmora::wire
