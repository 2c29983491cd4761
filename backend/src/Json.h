#pragma once
// JSON on the wire: ordered objects keep the key order the client reads.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb {

using Json = nlohmann::ordered_json;

// Readers for request bodies. They accept what a JSON client may write for the same value
// (450 or 450.0 for an amount, 5 or "5" for an id) and refuse everything else.

// A positive id: a positive integer, an integral real, or a text of decimal digits.
std::optional<std::int64_t> readId(const Json& value);
// A finite number, or a text holding one.
std::optional<double> readNumber(const Json& value);
// An integer (integral real or digit text accepted).
std::optional<std::int64_t> readInt(const Json& value);
// Text form of a scalar: a text unchanged, a number written out; none for null, objects, lists.
std::optional<std::string> readText(const Json& value);
// true, 1, "1", "true" are true; false, 0, "0", "false" are false; anything else none.
std::optional<bool> readFlag(const Json& value);

// Compact JSON text that never throws: ill-formed UTF-8 in a text is written as U+FFFD.
std::string dumpText(const Json& value);

// Appends a member to an object without looking for one of the same name: for objects built in
// one go from distinct names, where operator[] would search the members each time.
void append(Json& object, std::string key, Json value);

// Writes compact JSON text straight into a string, in the form Json::dump() writes (for answers
// too large to build as Json values first). The caller keeps the structure well-formed.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    JsonWriter& beginObject() { return open('{'); }
    JsonWriter& endObject() { return close('}'); }
    JsonWriter& beginArray() { return open('['); }
    JsonWriter& endArray() { return close(']'); }
    // A member name: plain ASCII without quotes or backslashes (names are written as they are).
    JsonWriter& key(std::string_view name);
    JsonWriter& string(std::string_view text);
    JsonWriter& number(std::int64_t value);
    JsonWriter& number(double value);
    JsonWriter& boolean(bool value);
    JsonWriter& null();
    // A value given as JSON text.
    JsonWriter& raw(std::string_view json);
    JsonWriter& value(const Json& value) { return raw(dumpText(value)); }

private:
    JsonWriter& open(char c);
    JsonWriter& close(char c);
    void beforeValue();
    void escaped(std::string_view text);

    std::string& out_;
    std::vector<bool> hasMembers_;
    bool afterKey_ = false;
};

// Member of an object, or null when absent or when the value is not an object.
const Json& member(const Json& object, const char* key);

// Deepest nesting of objects and lists that a request body may have.
inline constexpr int kMaxJsonDepth = 64;
// Whether JSON text nests objects and lists deeper than `limit` (a scan of the text, without
// parsing it, so that a deep body costs nothing but the scan).
bool nestedDeeperThan(std::string_view text, int limit);

std::string trim(const std::string& text);
std::string lower(std::string text);

} // namespace qb
