#include "Json.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace qb {

namespace {

const Json& nullJson()
{
    static const Json value;
    return value;
}

std::optional<std::int64_t> parseDigits(const std::string& raw)
{
    const std::string text = trim(raw);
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
        for (char c : text)
            if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'
                  || c == 'e' || c == 'E'))
                return std::nullopt;
        try {
            std::size_t used = 0;
            double d = std::stod(text, &used);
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
