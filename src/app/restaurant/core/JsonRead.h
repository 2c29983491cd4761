#pragma once
// Lenient reading of backend JSON. A key is present only when it exists and is not null;
// among alternative keys the first present one wins, even when its value then fails to parse.
#include "restaurant/core/Json.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace quenmora::wire {

// A record that cannot be read at all (a value of the wrong kind where the record needs a
// list or an object). Loading operations catch it and report a failed load.
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Keys = std::initializer_list<std::string_view>;

// The value under key when obj is an object and the value is not null; else null.
const Json *present(const Json &obj, std::string_view key);
// The first present value among keys.
const Json *firstPresent(const Json &obj, Keys keys);

// Text form: a text unchanged; an integer in decimal; a real with its decimal point
// (4.0 gives "4.0"); true/false; a list or object in its JSON text.
QString textForm(const Json &v);

// Integer text: optional sign and decimal digits, or hexadecimal digits after "0x";
// white space around is ignored; anything else (a real such as "4.0" included) gives none.
std::optional<qint64> parseIntegerText(QStringView text);
// Real text: a decimal number with optional fraction and exponent, white space ignored.
std::optional<double> parseRealText(QStringView text);

// Integer rule: a JSON integer unchanged; any other value has its text form parsed.
std::optional<qint64> integerOf(const Json &v);
// Real rule: a JSON number as it is; any other value has its text form parsed.
std::optional<double> realOf(const Json &v);
// Truncating integer rule: a JSON integer unchanged; a JSON real truncated toward zero (none
// when out of range); any other value has its text form parsed as an integer text.
std::optional<qint64> truncatedIntegerOf(const Json &v);

// Which forms of a value count as a true flag; decided per field.
enum FlagForm : unsigned {
    FlagTrue = 1u << 0,     // JSON true
    FlagOne = 1u << 1,      // the number 1 (integer; 1.0 too when FlagOneReal)
    FlagTextOne = 1u << 2,  // the text "1"
    FlagTextTrue = 1u << 3, // the text "true"
    FlagOneReal = 1u << 4,  // the real number 1.0
};
bool flagOf(const Json &v, unsigned forms);

// Field readers over alternative keys, with the field's fallback.
QString text(const Json &obj, Keys keys, const QString &fallback = {});
std::optional<QString> optText(const Json &obj, Keys keys);
qint64 integer(const Json &obj, Keys keys, qint64 fallback = 0);
std::optional<qint64> optInteger(const Json &obj, Keys keys);
double real(const Json &obj, Keys keys, double fallback = 0.0);
std::optional<double> optReal(const Json &obj, Keys keys);
bool flag(const Json &obj, Keys keys, unsigned forms, bool fallback = false);

// A list of texts: absent gives an empty list; a present value that is not a list throws.
QStringList textList(const Json &obj, Keys keys);
// The object under the first present key, or null when absent or not an object.
const Json *object(const Json &obj, Keys keys);
// The list under the first present key, or null when absent; throws when present and not a list.
const Json *requiredListOrAbsent(const Json &obj, Keys keys);

// Deepest nesting of lists and objects taken from outside (answers, stored texts): reading,
// copying and writing a value recurse, so deeper JSON is refused instead of exhausting the stack.
inline constexpr int maxJsonDepth = 512;
// Parses JSON text from outside: discarded when it is not JSON; throws ParseError when it is
// JSON nested deeper than maxJsonDepth.
Json parseJsonText(std::string_view text);

// Conversions for the places where a Qt type meets the wire.
QString fromUtf8(const std::string &s);
std::string toUtf8(const QString &s);

}  // namespace quenmora::wire
