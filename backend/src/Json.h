#pragma once
// JSON on the wire: ordered objects keep the key order the client reads.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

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

// Member of an object, or null when absent or when the value is not an object.
const Json& member(const Json& object, const char* key);

std::string trim(const std::string& text);
std::string lower(std::string text);

} // namespace qb
