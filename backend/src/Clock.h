#pragma once
// Local date and time texts. Times are stored as "YYYY-MM-DD HH:MM:SS" in local time and sent
// as ISO 8601 with the local offset.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

namespace qb::clock {

std::string now();   // "YYYY-MM-DD HH:MM:SS"
std::int64_t epochSeconds(); // seconds since 1970 (for time spans, not for display)
std::string today(); // "YYYY-MM-DD"
// Date of today plus the given number of days (negative for the past).
std::string dayOffset(int days);
// Stored text → "YYYY-MM-DDTHH:MM:SS+05:30"; empty text stays empty.
std::string iso(const std::string& stored);
// Stored text → "YYYY-MM-DDTHH:MM:SS", local time without a zone (screens that show the time as
// sent, without converting it); empty text stays empty.
std::string isoLocal(const std::string& stored);
std::string formattedTime(const std::string& stored); // "07:05 PM"
std::string formattedDate(const std::string& stored); // "14 Dec 2025"
std::string monthName(const std::string& date);       // "December"
std::string weekday(const std::string& date);         // "Mon"

// Parses "YYYY-MM-DD" (valid calendar date); none otherwise.
std::optional<std::tm> parseDate(const std::string& text);
// Parses "HH:MM" or "HH:MM:SS"; returns "HH:MM:SS".
std::optional<std::string> parseTime(const std::string& text);

// A named period as a pair of dates (inclusive). Both spellings are accepted: "today",
// "yesterday", "last_7_days"/"last7Days", "current_week"/"currentWeek", "last_week"/"lastWeek",
// "current_month"/"currentMonth", "last_month"/"lastMonth", "current_year"/"currentYear",
// "last_year"/"lastYear". "all", "all_time" and the empty text give none (no limit).
// Unknown names set `known` to false.
std::optional<std::pair<std::string, std::string>> namedRange(const std::string& name, bool& known);

} // namespace qb::clock
