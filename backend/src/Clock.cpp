/*
 * Converts between the clock, stored local-time texts and the forms shown or sent elsewhere.
 * Reading a stored text goes through parseStored(), which lets mktime() fill in weekday and zone
 * offset; the functions that need a time of day try the per-thread hour cache in quickStored()
 * first and fall back to it. Input checks are stricter: parseDate() and parseTime() refuse what
 * parseStored() would accept or normalise. namedRange() builds its periods from today() and
 * dayOffset(), so both ends are plain date texts in local time.
 */
#include "Clock.h"

#include <array>
#include <string_view>
#include <utility>
#include <cstdio>

namespace qb::clock {

namespace {

std::tm localNow()
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::string format(const std::tm& tm, const char* pattern)
{
    std::array<char, 64> buffer{};
    std::strftime(buffer.data(), buffer.size(), pattern, &tm);
    return buffer.data();
}

// The time part is optional: a bare date matches three fields and reads as midnight. Out-of-range
// fields are not refused but carried over by mktime(), so "2025-02-31" comes back as 3 March;
// parseDate() is the strict variant.
std::optional<std::tm> parseStored(const std::string& stored)
{
    std::tm tm{};
    int y, mo, d, h = 0, mi = 0, s = 0;
    // The separator is matched but not stored, so it does not count in n: a full text gives 6, a
    // bare date 3.
    int n = std::sscanf(stored.c_str(), "%4d-%2d-%2d%*[ T]%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s);
    if (n < 3)
        return std::nullopt;
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // Lets mktime() work out whether daylight saving applies on that date; the 0 left by the
    // initialiser would claim standard time all year.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm); // normalises and fills tm_gmtoff
    if (t == static_cast<std::time_t>(-1))
        return std::nullopt;
    return tm;
}

} // namespace

std::int64_t epochSeconds()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::string now()
{
    return format(localNow(), "%Y-%m-%d %H:%M:%S");
}

std::string today()
{
    return format(localNow(), "%Y-%m-%d");
}

std::string dayOffset(int days)
{
    std::tm tm = localNow();
    // The day may leave the month here, even below 1; mktime() carries it over. On 3 December an
    // offset of -6 gives day -3, which becomes 27 November.
    tm.tm_mday += days;
    tm.tm_hour = 12; // away from daylight-saving edges
    tm.tm_isdst = -1;
    std::mktime(&tm);
    return format(tm, "%Y-%m-%d");
}

namespace {

// The local time of a stored "YYYY-MM-DD HH:MM:SS" text, found without mktime() for the common
// case: the hour's normalised time and zone offset are kept per thread (an order list has a
// handful of distinct hours), minutes and seconds are taken from the text.
std::optional<std::tm> quickStored(const std::string& stored)
{
    // Only the full 19-character shape is handled here; a bare date or anything else returns none,
    // and storedTime() then tries parseStored().
    if (stored.size() != 19 || (stored[10] != ' ' && stored[10] != 'T') || stored[4] != '-' || stored[7] != '-'
        || stored[13] != ':' || stored[16] != ':')
        return std::nullopt;
    auto two = [&](std::size_t at) -> int {
        const char a = stored[at], b = stored[at + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9')
            return -1;
        return (a - '0') * 10 + (b - '0');
    };
    const int minute = two(14), second = two(17);
    if (minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    struct Hour {
        std::string key;
        std::tm tm{};
    };
    // Thread-local, so no lock is needed. Unused slots hold an empty key, which never equals a
    // 13-character one.
    thread_local std::array<Hour, 8> hours;
    thread_local std::size_t next = 0;
    // Date, separator and hour, such as "2025-12-14 19". The separator is part of the key, so the
    // same hour written with a space and with a T takes two slots.
    const std::string_view key(stored.data(), 13);
    for (const Hour& h : hours)
        if (h.key == key) {
            std::tm tm = h.tm;
            tm.tm_min = minute;
            tm.tm_sec = second;
            return tm;
        }
    std::string hourText(key);
    hourText[10] = ' ';
    auto tm = parseStored(hourText + ":00:00");
    // An hour that mktime() moved to another minute, as a zone change of half an hour can do,
    // cannot have the text's minutes put over it; it is left to the full parse and not cached.
    if (!tm || tm->tm_min != 0 || tm->tm_sec != 0)
        return std::nullopt;
    // Slots are reused in turn: the ninth distinct hour replaces the first.
    Hour& slot = hours[next++ % hours.size()];
    slot.key = std::string(key);
    slot.tm = *tm;
    tm->tm_min = minute;
    tm->tm_sec = second;
    return tm;
}

// "YYYY-MM-DDTHH:MM:SS" (what strftime writes for it, without its zone look-up).
std::string isoText(const std::tm& tm)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buffer;
}

std::optional<std::tm> storedTime(const std::string& stored)
{
    if (auto tm = quickStored(stored))
        return tm;
    return parseStored(stored);
}

} // namespace

// Text that cannot be read as a date is returned unchanged rather than dropped, so callers may get
// back something that is not ISO 8601.
std::string iso(const std::string& stored)
{
    auto tm = storedTime(stored);
    if (!tm)
        return stored;
    long offset = tm->tm_gmtoff;
    char sign = offset < 0 ? '-' : '+';
    // The sign is already kept, so the division works on a positive number and neither part prints
    // its own minus. An offset of 19800 seconds gives 5 hours and 1800 / 60 = 30 minutes:
    // "+05:30".
    if (offset < 0)
        offset = -offset;
    char zone[32];
    std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", sign, offset / 3600, (offset % 3600) / 60);
    return isoText(*tm) + zone;
}

std::string isoLocal(const std::string& stored)
{
    auto tm = storedTime(stored);
    return tm ? isoText(*tm) : stored;
}

std::string formattedTime(const std::string& stored)
{
    auto tm = storedTime(stored);
    if (!tm)
        return {};
    // Hours 0 and 12 both show as 12: 00:05 is "12:05 AM", 12:05 is "12:05 PM", and 19:05 becomes
    // "07:05 PM".
    const int hour = tm->tm_hour % 12 == 0 ? 12 : tm->tm_hour % 12;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d %s", hour, tm->tm_min, tm->tm_hour < 12 ? "AM" : "PM");
    return buffer;
}

// Unlike iso(), unreadable text gives an empty result here and in the functions for month and
// weekday names.
std::string formattedDate(const std::string& stored)
{
    auto tm = parseStored(stored);
    return tm ? format(*tm, "%d %b %Y") : std::string();
}

std::string monthName(const std::string& date)
{
    auto tm = parseStored(date);
    return tm ? format(*tm, "%B") : std::string();
}

std::string weekday(const std::string& date)
{
    auto tm = parseStored(date);
    return tm ? format(*tm, "%a") : std::string();
}

std::optional<std::tm> parseDate(const std::string& text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int y, m, d;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3)
        return std::nullopt;
    if (y < 1970 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    // Besides filling in the weekday, this shows up impossible dates: 31 February 2025 turns into
    // 3 March, so the day and month no longer match what was typed.
    std::mktime(&tm);
    if (tm.tm_mday != d || tm.tm_mon != m - 1) // 31 February and the like
        return std::nullopt;
    return tm;
}

std::optional<std::string> parseTime(const std::string& text)
{
    int h, m, s = 0;
    char rest = 0;
    // The trailing %c catches extra text: "19:05:30x" gives 4 and is refused below. With "19:05" n
    // is 2 and the seconds stay 0. The length checks then demand two digits per field, so "7:05"
    // fails.
    int n = std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &rest);
    if (n == 2 && text.size() != 5)
        return std::nullopt;
    if (n != 2 && n != 3)
        return std::nullopt;
    if (n == 3 && text.size() != 8)
        return std::nullopt;
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59)
        return std::nullopt;
    char out[9];
    std::snprintf(out, sizeof out, "%02d:%02d:%02d", h, m, s);
    return std::string(out);
}

std::optional<std::pair<std::string, std::string>> namedRange(const std::string& raw, bool& known)
{
    // Normalise camel case to snake case: "last7Days" -> "last_7_days".
    std::string name;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        const bool upper = c >= 'A' && c <= 'Z';
        const bool digit = c >= '0' && c <= '9';
        const bool prevDigit = i > 0 && raw[i - 1] >= '0' && raw[i - 1] <= '9';
        // An underscore goes before a capital and wherever digits start or end, unless one is
        // already there. "last30Days" becomes "last_30_days", while "last_30_days" passes through
        // unchanged. The i > 0 test comes first because name.back() needs a non-empty name.
        if (i > 0 && (upper || (digit && !prevDigit) || (!digit && prevDigit)) && name.back() != '_' && c != '_')
            name += '_';
        name += upper ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // Set before the "all" case, so that a caller can tell "no limit" (none, known true) from an
    // unrecognised name (none, known false).
    known = true;
    std::tm now{};
    std::time_t t = std::time(nullptr);
    localtime_r(&t, &now);
    // tm_wday counts from Sunday = 0; this makes Monday 0 and Sunday 6, the number of days back to
    // the start of the week.
    const int weekdayFromMonday = (now.tm_wday + 6) % 7;
    const std::string today = clock::today();
    if (name.empty() || name == "all" || name == "all_time")
        return std::nullopt;
    if (name == "today")
        return std::make_pair(today, today);
    if (name == "yesterday")
        return std::make_pair(dayOffset(-1), dayOffset(-1));
    // Both ends count, so seven days are today and the six before it.
    if (name == "last_7_days")
        return std::make_pair(dayOffset(-6), today);
    if (name == "last_30_days")
        return std::make_pair(dayOffset(-29), today);
    if (name == "current_week" || name == "this_week")
        return std::make_pair(dayOffset(-weekdayFromMonday), today);
    // On a Wednesday weekdayFromMonday is 2, which gives offsets -9 and -3: Monday to Sunday of
    // the week before.
    if (name == "last_week")
        return std::make_pair(dayOffset(-weekdayFromMonday - 7), dayOffset(-weekdayFromMonday - 1));
    if (name == "current_month" || name == "this_month")
        return std::make_pair(today.substr(0, 8) + "01", today);
    if (name == "last_month") {
        // Going back by the day of the month lands on the last day of the previous one: 14
        // December minus 14 days is 30 November, whatever that month's length.
        const std::string end = dayOffset(-now.tm_mday);
        return std::make_pair(end.substr(0, 8) + "01", end);
    }
    if (name == "current_year" || name == "this_year")
        return std::make_pair(today.substr(0, 4) + "-01-01", today);
    if (name == "last_year") {
        const std::string year = std::to_string(now.tm_year + 1900 - 1);
        return std::make_pair(year + "-01-01", year + "-12-31");
    }
    known = false;
    return std::nullopt;
}

} // namespace qb::clock
