/*
 * Converts loosely typed input, either stored rows or request values, into plain values with a
 * fixed fallback or a refusal. The row readers never refuse: a value of the wrong type becomes
 * empty, zero or null. The request helpers do: requireAny() and paging() throw an ApiError, while
 * date() records its error on the form and lets the caller go on.
 */
#include "Fields.h"

#include "Clock.h"

namespace qb::fields {

std::string text(const Json& v)
{
    return v.is_string() ? v.get<std::string>() : std::string();
}

// A real is cut towards zero (2.9 gives 2), and a number stored as text gives 0, since texts
// aren't parsed here.
std::int64_t integer(const Json& v)
{
    return v.is_number() ? v.get<std::int64_t>() : 0;
}

double number(const Json& v)
{
    return v.is_number() ? v.get<double>() : 0.0;
}

Json orNull(const Json& v)
{
    return v.is_null() ? Json(nullptr) : v;
}

Json textOrNull(const Json& v)
{
    return v.is_string() && !v.get<std::string>().empty() ? v : Json(nullptr);
}

std::string digitsOf(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

// The first permission held ends the check; names are gathered only for the refusal, as "a or b".
// An empty list refuses everyone.
void requireAny(const Ctx& c, std::initializer_list<const char*> permissions)
{
    std::string names;
    for (const char* p : permissions) {
        if (c.user().can(p))
            return;
        names += names.empty() ? p : std::string(" or ") + p;
    }
    throw ApiError(403, "You do not have permission to perform this action. Required: " + names + ".");
}

Paging paging(const Ctx& c, std::int64_t defaultPerPage)
{
    Paging p;
    p.perPage = defaultPerPage;
    // A blank or absent parameter leaves `out` untouched, so the defaults set above stand and
    // aren't checked against the range.
    auto read = [&](const char* key, std::int64_t min, std::int64_t max, std::int64_t& out) {
        const std::string value = trim(c.query(key).value_or(""));
        if (value.empty())
            return;
        auto n = readInt(Json(value));
        if (!n || *n < min || *n > max)
            throw ApiError(422, "The " + std::string(key) + " must be a whole number from " + std::to_string(min)
                                    + " to " + std::to_string(max) + ".");
        out = *n;
    };
    read("page", 1, 1'000'000, p.page);
    read("per_page", 1, 100, p.perPage);
    return p;
}

Json pagination(const Paging& p, std::int64_t total, std::int64_t shown)
{
    // Division rounded up: 31 rows at 15 a page give (31 + 14) / 15 = 3. An empty list still has
    // page 1, and perPage must not be 0.
    const std::int64_t last = total == 0 ? 1 : (total + p.perPage - 1) / p.perPage;
    return Json{{"current_page", p.page},
                {"per_page", p.perPage},
                {"total", total},
                {"last_page", last},
                {"from", shown ? Json(p.offset() + 1) : Json(nullptr)},
                {"to", shown ? Json(p.offset() + shown) : Json(nullptr)}};
}

std::optional<std::string> date(Form& form, const char* key, const std::string& label, bool required)
{
    const std::string value = form.text(key, label, required, 40);
    if (value.empty())
        return std::nullopt;
    if (!clock::parseDate(value)) {
        form.error(key, "The " + label + " must be a date written as YYYY-MM-DD.");
        return std::nullopt;
    }
    return value;
}

} // namespace qb::fields
