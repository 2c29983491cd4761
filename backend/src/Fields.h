#pragma once
// Small helpers shared by the back-office routes: reading stored rows, paging, dates, phone
// numbers and permission checks that accept any of several names.
#include "Api.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

namespace qb::fields {

// Values of a stored row (a missing or null column gives the empty value).
std::string text(const Json& v);
std::int64_t integer(const Json& v);
double number(const Json& v);
Json orNull(const Json& v);
// A stored text, or null when it is missing or empty.
Json textOrNull(const Json& v);

std::string digitsOf(const std::string& text);

// Refuses (403) unless the signed-in user holds one of the permissions.
void requireAny(const Ctx& c, std::initializer_list<const char*> permissions);

struct Paging {
    std::int64_t page = 1;
    std::int64_t perPage = 15;
    std::int64_t offset() const { return (page - 1) * perPage; }
};
// "page" (from 1) and "per_page" (1 to 100) of the query; a 422 refusal for other values.
Paging paging(const Ctx& c, std::int64_t defaultPerPage);
// {"current_page", "per_page", "total", "last_page", "from", "to"}.
Json pagination(const Paging& p, std::int64_t total, std::int64_t shown);

// A "YYYY-MM-DD" field: none when absent or blank; a field error when it is no calendar date.
std::optional<std::string> date(Form& form, const char* key, const std::string& label, bool required);

} // namespace qb::fields
