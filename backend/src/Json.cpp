/*
 * Reads loosely typed JSON values into strict optionals, and writes JSON text piece by piece into
 * one string. The readers return nullopt for whatever they can't take exactly, leaving the refusal
 * to the caller; readId() rests on readInt(), which hands texts to parseDigits(). JsonWriter's
 * calls must come in document order, because its commas depend on state kept between calls: a flag
 * for each open container in hasMembers_, and afterKey_. beforeValue() is where that state becomes
 * commas.
 */
#include "Json.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace qb {

namespace {

// One lasting null, so that member() can return a reference even when it finds nothing.
const Json& nullJson()
{
    static const Json value;
    return value;
}

std::optional<std::int64_t> parseDigits(const std::string& raw)
{
    const std::string text = trim(raw);
    // At most 18 characters, sign included, always fit 64 bits, so stoll() below can't overflow.
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    std::size_t start = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (start == text.size())
        return std::nullopt;
    for (std::size_t i = start; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
    return std::stoll(text);
}

} // namespace

// Counts brackets without parsing, so the depth is known before a parser has to recurse. With
// limit 1, "[[1]]" is refused at its second bracket. Brackets inside strings don't count, and
// mismatched pairs aren't noticed.
bool nestedDeeperThan(std::string_view text, int limit)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" doesn't end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

std::string trim(const std::string& text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1])))
        --e;
    return text.substr(b, e - b);
}

std::string lower(std::string text)
{
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Ill-formed UTF-8 is replaced by the replacement character; with dump()'s default handler it
// would throw.
std::string dumpText(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

JsonWriter& JsonWriter::open(char c)
{
    // Must run before the push: the comma belongs to the enclosing container, not to the one being
    // opened.
    beforeValue();
    out_ += c;
    hasMembers_.push_back(false);
    return *this;
}

// Each close() needs its open(), since pop_back() on an empty list is undefined.
JsonWriter& JsonWriter::close(char c)
{
    out_ += c;
    hasMembers_.pop_back();
    return *this;
}

void JsonWriter::beforeValue()
{
    // A value after a key takes no comma, as key() has already written the one before the pair. In
    // {"a":1,"b":2} the single comma comes from key("b").
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasMembers_.empty()) {
        if (hasMembers_.back())
            out_ += ',';
        hasMembers_.back() = true;
    }
}

// The name is written without escaping, so it must hold no quote, backslash or control character.
// A value has to follow.
JsonWriter& JsonWriter::key(std::string_view name)
{
    beforeValue();
    out_ += '"';
    out_ += name;
    out_ += "\":";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view text)
{
    beforeValue();
    escaped(text);
    return *this;
}

void JsonWriter::escaped(std::string_view text)
{
    static const char* hex = "0123456789abcdef";
    out_ += '"';
    std::size_t run = 0; // start of the characters not yet written
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out_.append(text.substr(run, i - run));
        run = i + 1;
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\b':
            out_ += "\\b";
            break;
        case '\f':
            out_ += "\\f";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\r':
            out_ += "\\r";
            break;
        case '\t':
            out_ += "\\t";
            break;
        default:
            out_ += "\\u00";
            out_ += hex[c >> 4];
            out_ += hex[c & 0x0f];
        }
    }
    out_.append(text.substr(run));
    out_ += '"';
}

JsonWriter& JsonWriter::number(std::int64_t value)
{
    beforeValue();
    // The longest 64-bit integer takes 20 characters with its sign.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out_.append(buffer, end);
    return *this;
}

JsonWriter& JsonWriter::number(double value)
{
    beforeValue();
    // JSON has no infinity or NaN.
    if (!std::isfinite(value)) {
        out_ += "null";
        return *this;
    }
    // Json::dump()'s own conversion: a real keeps its decimal point (4.0, 100000.0) and large or
    // small ones switch to an exponent where dump() does, not where a shorter text would.
    char buffer[64];
    const char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, static_cast<std::size_t>(end - buffer));
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value)
{
    beforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null()
{
    beforeValue();
    out_ += "null";
    return *this;
}

// The text goes in unchecked and must be exactly one complete JSON value, as it counts as one for
// the commas.
JsonWriter& JsonWriter::raw(std::string_view json)
{
    beforeValue();
    out_ += json;
    return *this;
}

void append(Json& object, std::string key, Json value)
{
    using Members = std::vector<std::pair<const std::string, Json>>;
    if (!object.is_object())
        object = Json::object();
    // Goes to the vector beneath the ordered object, which skips the search for an equal key. The
    // caller must know the key is new, or the object ends up holding it twice.
    static_cast<Members&>(object.get_ref<Json::object_t&>()).emplace_back(std::move(key), std::move(value));
}

// A missing key and a stored null look the same to the caller. The reference points into `object`,
// so it lasts only as long as that does.
const Json& member(const Json& object, const char* key)
{
    if (!object.is_object())
        return nullJson();
    auto it = object.find(key);
    return it == object.end() ? nullJson() : *it;
}

std::optional<std::int64_t> readInt(const Json& value)
{
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float()) {
        double d = value.get<double>();
        // Whole reals count as integers (4.0 gives 4, 4.5 nothing). Below 9.0e15 a double still
        // holds every whole number exactly.
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e15)
            return static_cast<std::int64_t>(d);
        return std::nullopt;
    }
    if (value.is_string())
        return parseDigits(value.get<std::string>());
    return std::nullopt;
}

std::optional<std::int64_t> readId(const Json& value)
{
    auto id = readInt(value);
    if (!id || *id < 1)
        return std::nullopt;
    return id;
}

std::optional<double> readNumber(const Json& value)
{
    if (value.is_number()) {
        double d = value.get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (value.is_string()) {
        const std::string text = trim(value.get<std::string>());
        if (text.empty() || text.size() > 40)
            return std::nullopt;
        // Keeps out forms that stod() would accept, such as "inf", "nan" and "0x10".
        for (char c : text)
            if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'
                  || c == 'e' || c == 'E'))
                return std::nullopt;
        try {
            std::size_t used = 0;
            double d = std::stod(text, &used);
            // stod() stops at the first character it can't use, so "1-2" would otherwise read as
            // 1. A text such as "." or "1e999" makes it throw, which ends in nullopt below.
            if (used != text.size() || !std::isfinite(d))
                return std::nullopt;
            return d;
        } catch (...) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::string> readText(const Json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer())
        return std::to_string(value.get<std::int64_t>());
    if (value.is_number_float() || value.is_boolean())
        return value.dump();
    return std::nullopt;
}

// Only 0 and 1, true and false, and their texts in any case count; 2 or "yes" gives nullopt, not a
// guess.
std::optional<bool> readFlag(const Json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v == 0 || v == 1)
            return v == 1;
    }
    if (value.is_string()) {
        const std::string t = lower(trim(value.get<std::string>()));
        if (t == "1" || t == "true")
            return true;
        if (t == "0" || t == "false")
            return false;
    }
    return std::nullopt;
}

} // namespace qb
