/*
 * Turns JSON values and raw texts into Qt texts, numbers, flags and lists, giving none or a
 * fallback where a value does not fit. A field reader first picks one value with firstPresent and
 * then applies a value rule to it. The value rules wrap the tree node in a JsonRef and run the
 * templates of JsonRules.h, which call back into realText and the number parsers defined here.
 * Numbers sent as text take a fast path for plain decimals, and other spellings fall back to the
 * full parsers, which decide what is accepted. Text from outside enters through parseJsonText,
 * which checks nesting before it builds a tree.
 */
#include "restaurant/core/JsonRead.h"

#include "restaurant/core/JsonRules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <cstdio>

namespace quenmora::wire {

// The pointer leads into obj, so it must not outlive obj or a change to it.
const Json *present(const Json &obj, std::string_view key)
{
    if (!obj.is_object())
        return nullptr;
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return nullptr;
    return &*it;
}

// A null value counts as absent and the search goes on: {"a":null,"b":3} read with keys a, b gives
// the 3.
const Json *firstPresent(const Json &obj, Keys keys)
{
    for (std::string_view k : keys) {
        if (const Json *v = present(obj, k))
            return v;
    }
    return nullptr;
}

// A real as the server wrote it: the shortest digits that read back to the same number, in
// positional form with a decimal point (4.0 gives "4.0", 100.0 gives "100.0"), exponent form
// only for very large or very small numbers (1e+21, 1e-7).
QString realText(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Zero is handled apart because -0.0 < 0 is false, so the sign step at the end would lose its
    // minus; signbit sees it.
    if (d == 0)
        return std::signbit(d) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    char buf[64];
    // Without a precision argument to_chars writes the shortest digits that round-trip. The sign
    // is taken off here and put back last, so the digit handling below never meets it.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    // sci is "D[.DDD]e[+-]XX": the significant digits and the decimal exponent.
    const size_t e = sci.find('e');
    std::string digits = sci.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(sci.substr(e + 1));
    const int k = int(digits.size());
    const int n = exponent + 1;  // position of the decimal point after the first n digits
    std::string out;
    // Whole numbers: 100.0 has digits "1" and n = 3, so two zeros are appended and ".0" keeps it
    // recognisable as a real.
    if (k <= n && n <= 21) {
        out = digits + std::string(size_t(n - k), '0') + ".0";
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: 12.5 has digits "125" and n = 2.
        out = digits.substr(0, size_t(n)) + "." + digits.substr(size_t(n));
    } else if (-6 < n && n <= 0) {
        // Small fractions: 0.05 has digits "5" and n = -1, so one zero goes between the point and
        // the digits. 1e-7 has n = -6 and takes the exponent form instead.
        out = "0." + std::string(size_t(-n), '0') + digits;
    } else {
        // One digit before the point, the rest after it: 1.5e-7 has digits "15" and n = -6, and
        // the exponent written is n - 1 = -7.
        out = digits.substr(0, 1);
        if (k > 1)
            out += "." + digits.substr(1);
        out += (n - 1 < 0 ? "e-" : "e+") + std::to_string(std::abs(n - 1));
    }
    if (d < 0)
        out.insert(out.begin(), '-');
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString textForm(const Json &v)
{
    return rules::textForm(JsonRef(v));
}

// The sign is split off first, so it may also stand before hexadecimal digits: "-0x10" gives -16.
std::optional<qint64> parseIntegerText(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) {
        negative = t[0] == QLatin1Char('-');
        i = 1;
    }
    const QStringView rest = t.mid(i);
    if (rest.isEmpty())
        return std::nullopt;
    int base = 10;
    QStringView digits = rest;
    // More than two characters are required, so a bare "0x" stays decimal and is refused at its
    // 'x'.
    if (rest.size() > 2 && rest[0] == QLatin1Char('0') && (rest[1] == QLatin1Char('x') || rest[1] == QLatin1Char('X'))) {
        base = 16;
        digits = rest.mid(2);
    }
    for (QChar c : digits) {
        // Characters outside ASCII are replaced by 'g', which is no hexadecimal digit, so isxdigit
        // only gets values in its range. Checking every character here also refuses a second sign,
        // as in "+-5", before Qt's conversion sees it.
        const bool ok = base == 10 ? (c >= QLatin1Char('0') && c <= QLatin1Char('9')) : std::isxdigit(c.unicode() < 128 ? c.toLatin1() : 'g');
        if (!ok)
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong magnitude = digits.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    if (negative) {
        // The negative range reaches one further than the positive. That one magnitude, 2^63, is
        // mapped to the minimum directly, because it does not fit a qint64 to be negated.
        if (magnitude > qulonglong(std::numeric_limits<qint64>::max()) + 1)
            return std::nullopt;
        return magnitude == qulonglong(std::numeric_limits<qint64>::max()) + 1 ? std::numeric_limits<qint64>::min()
                                                                               : -qint64(magnitude);
    }
    if (magnitude > qulonglong(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return qint64(magnitude);
}

std::optional<double> parseRealText(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Sign, digits with an optional fraction (either side may be empty, not both), optional exponent.
    qsizetype i = 0;
    const qsizetype n = t.size();
    // False past the end, so the digit loops below need no bounds check of their own.
    auto digit = [&](qsizetype k) { return k < n && t[k] >= QLatin1Char('0') && t[k] <= QLatin1Char('9'); };
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))
        ++i;
    qsizetype intDigits = 0, fracDigits = 0;
    while (digit(i)) { ++i; ++intDigits; }
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        while (digit(i)) { ++i; ++fracDigits; }
    }
    // Refuses "." and a lone sign, while "5." and ".5" pass.
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        if (!digit(i))
            return std::nullopt;
        while (digit(i))
            ++i;
    }
    // The whole text must be used up. This keeps out "12abc" as well as "inf", "nan" and
    // hexadecimal forms, which strtod would accept.
    if (i != n)
        return std::nullopt;
    // Only ASCII is left: short text goes to strtod from the stack.
    double d;
    char buffer[64];
    // Strictly less than the buffer size, to leave room for the terminating zero.
    if (n < qsizetype(sizeof buffer)) {
        for (qsizetype k = 0; k < n; ++k)
            buffer[k] = char(t[k].unicode());
        buffer[n] = '\0';
        d = std::strtod(buffer, nullptr);
    } else {
        d = std::strtod(t.toLatin1().constData(), nullptr);
    }
    // A well-formed number beyond the range of double, such as "1e999", comes back infinite and
    // counts as unreadable.
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

namespace {

// parse of UTF-8 text: short ASCII text is widened on the stack, anything else decoded.
template <class Parse>
auto parseUtf8(std::string_view text, Parse parse)
{
    // The widened text lives only during the parse call, so the parser's result must not refer to
    // it. All 64 places can be used because a view needs no terminator.
    char16_t wide[64];
    if (text.size() <= std::size(wide)
        && std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::copy(text.begin(), text.end(), wide);
        return parse(QStringView(wide, qsizetype(text.size())));
    }
    return parse(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

// The plain decimal form most numbers sent as text have: an optional '-', digits, and with
// fraction an optional '.' followed by digits; digits before the point (or the end) counted
// into whole. Anything else (blanks, '+', hexadecimal, exponents, bare points) goes the long way.
bool isPlainDecimal(std::string_view text, bool fraction, std::size_t &whole)
{
    // For "-12.50" with fraction allowed, whole becomes 2: the minus is not counted.
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t first = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    whole = i - first;
    if (whole == 0)
        return false;
    if (i == text.size())
        return true;
    // The increment steps over the point, and a point with nothing after it is refused.
    if (!fraction || text[i] != '.' || ++i == text.size())
        return false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    return i == text.size();
}

}  // namespace

ReadNumber<qint64> readIntegerUtf8(std::string_view text)
{
    std::size_t digits = 0;
    // Eighteen digits stay below 2^63, so the loop cannot overflow; longer numbers go to the
    // range-checked parser.
    if (isPlainDecimal(text, false, digits) && digits <= 18) {
        qint64 value = 0;
        for (const char c : text.substr(text.size() - digits))
            value = value * 10 + (c - '0');
        return {text[0] == '-' ? -value : value, true};
    }
    return ReadNumber<qint64>::of(parseUtf8(text, [](QStringView t) { return parseIntegerText(t); }));
}

ReadNumber<double> readRealUtf8(std::string_view text)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // At most 15 characters means at most 15 digits, which a double holds exactly.
    if (text.size() <= 15) {
        // The usual price in one pass: [-]digits[.digits], at most 15 digits.
        const char *p = text.data();
        const char *const end = p + text.size();
        const bool negative = p != end && *p == '-';
        p += negative ? 1 : 0;
        const char *const first = p;
        std::int64_t digits = 0;
        while (p != end && *p >= '0' && *p <= '9')
            digits = digits * 10 + (*p++ - '0');
        std::size_t fraction = 0;
        bool plain = p != first;
        if (plain && p != end) {
            const char *const point = p++;
            plain = *point == '.' && p != end;
            while (plain && p != end && *p >= '0' && *p <= '9')
                digits = digits * 10 + (*p++ - '0');
            // Counts the digits after the point: "-12.50" gives digits 1250 and fraction 2, so
            // 1250 / 100 = 12.5, negated at the end.
            fraction = std::size_t(p - point - 1);
            plain = plain && p == end;
        }
        if (plain) {
            const double value = double(digits) / powers[fraction];
            // The sign is applied to the double, not the integer, so "-0" keeps its sign as -0.0.
            return {negative ? -value : value, true};
        }
    }
    std::size_t whole = 0;
    // Reached by longer texts: "-12345678901.2345" has 17 characters but only 15 digits, so it can
    // still use the single division.
    if (text.size() <= 40 && isPlainDecimal(text, true, whole)) {
        // Up to 15 digits: the digits and the power of ten are exact doubles, so one division
        // rounds as the full conversion does.
        const bool negative = text[0] == '-';
        const std::string_view body = text.substr(negative ? 1 : 0);
        const std::size_t fraction = body.size() > whole ? body.size() - whole - 1 : 0;
        if (whole + fraction <= 15) {
            std::int64_t digits = 0;
            for (const char c : body) {
                if (c != '.')
                    digits = digits * 10 + (c - '0');
            }
            const double value = double(digits) / powers[fraction];
            return {negative ? -value : value, true};
        }
        double value = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc())
            return {value, true};
    }
    return ReadNumber<double>::of(parseUtf8(text, [](QStringView t) { return parseRealText(t); }));
}

// The real 4.0 gives none here, because its text form "4.0" is no integer text.
std::optional<qint64> integerOf(const Json &v)
{
    return rules::integerOf(JsonRef(v));
}

std::optional<double> realOf(const Json &v)
{
    return rules::realOf(JsonRef(v));
}

// The real -4.9 gives -4, but the text "4.9" gives none: only JSON reals are truncated.
std::optional<qint64> truncatedIntegerOf(const Json &v)
{
    return rules::truncatedIntegerOf(JsonRef(v));
}

bool flagOf(const Json &v, unsigned forms)
{
    return rules::flagOf(JsonRef(v), forms);
}

// The fallback stands in only for an absent value; a present empty text is returned as it is.
QString text(const Json &obj, Keys keys, const QString &fallback)
{
    const Json *v = firstPresent(obj, keys);
    return v ? textForm(*v) : fallback;
}

std::optional<QString> optText(const Json &obj, Keys keys)
{
    const Json *v = firstPresent(obj, keys);
    if (!v)
        return std::nullopt;
    return textForm(*v);
}

// Unlike in text(), the fallback also replaces a present value that cannot be read, such as "abc".
qint64 integer(const Json &obj, Keys keys, qint64 fallback)
{
    return optInteger(obj, keys).value_or(fallback);
}

std::optional<qint64> optInteger(const Json &obj, Keys keys)
{
    const Json *v = firstPresent(obj, keys);
    return v ? integerOf(*v) : std::nullopt;
}

double real(const Json &obj, Keys keys, double fallback)
{
    return optReal(obj, keys).value_or(fallback);
}

std::optional<double> optReal(const Json &obj, Keys keys)
{
    const Json *v = firstPresent(obj, keys);
    return v ? realOf(*v) : std::nullopt;
}

// A present value matching none of the forms gives false, even when the fallback is true.
bool flag(const Json &obj, Keys keys, unsigned forms, bool fallback)
{
    const Json *v = firstPresent(obj, keys);
    return v ? flagOf(*v, forms) : fallback;
}

QStringList textList(const Json &obj, Keys keys)
{
    QStringList out;
    const Json *v = requiredListOrAbsent(obj, keys);
    if (!v)
        return out;
    // Entries are not filtered: a null in the list becomes the text "null".
    for (const Json &e : *v)
        out.append(textForm(e));
    return out;
}

const Json *object(const Json &obj, Keys keys)
{
    const Json *v = firstPresent(obj, keys);
    return v && v->is_object() ? v : nullptr;
}

const Json *requiredListOrAbsent(const Json &obj, Keys keys)
{
    const Json *v = firstPresent(obj, keys);
    if (!v)
        return nullptr;
    if (!v->is_array()) {
        // Joins the keys for the message, so keys "a" and "b" appear as "a/b".
        std::string names;
        for (std::string_view k : keys)
            names += names.empty() ? std::string(k) : "/" + std::string(k);
        throw ParseError("\"" + names + "\" is not a list");
    }
    return v;
}

namespace {

// True when lists and objects nest deeper than maxJsonDepth (brackets inside strings skipped).
bool nestsTooDeep(std::string_view text)
{
    // Counts brackets without matching their kinds; whether the text is valid JSON is left to the
    // parser. An escaped quote must not end a string, or brackets in the rest of it would be
    // counted.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Level 512 still passes; the 513th open bracket stops the scan.
            if (++depth > maxJsonDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

Json parseJsonText(std::string_view text)
{
    // Checking validity builds no value, and the checker does not recurse.
    if (nestsTooDeep(text) && Json::accept(text))
        throw ParseError("the JSON nests lists or objects deeper than " + std::to_string(maxJsonDepth) + " levels");
    // The last argument turns off exceptions, so bad text yields a discarded value. The field
    // readers treat it as having no keys, so callers that must tell it from an empty object have
    // to check is_discarded().
    return Json::parse(text, nullptr, false);
}

// The explicit size keeps zero characters inside the text, here and in toUtf8.
QString fromUtf8(const std::string &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

std::string toUtf8(const QString &s)
{
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), size_t(b.size()));
}

}  // namespace quenmora::wire
