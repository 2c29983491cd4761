/*
 * Reads comma-separated text in one pass, after checking that all of it is UTF-8. Characters
 * gather in a cell, cells in a row and rows in the result, with each limit checked before the
 * addition that would pass it. The first problem ends the reading, and the rows read so far are
 * discarded.
 */
#include "Csv.h"

#include "Utf8.h"

#include <string_view>

namespace qb::csv {

namespace {

// Spaces and tabs count as nothing, so a line of ",," or " , " is blank too.
bool blank(const Row& row)
{
    for (const auto& cell : row)
        if (cell.find_first_not_of(" \t") != std::string::npos)
            return false;
    return true;
}

} // namespace

std::optional<std::vector<NumberedRow>> parse(const std::string& raw, const Limits& limits, Problem& problem)
{
    std::string_view text = raw;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    problem = Problem::None;
    if (!utf8::valid(text)) {
        problem = Problem::NotUtf8;
        return std::nullopt;
    }
    std::vector<NumberedRow> rows;
    std::size_t number = 0;
    Row row;
    std::string cell;
    bool quoted = false;
    bool cellStarted = false;
    auto endCell = [&] {
        if (row.size() >= limits.columns) {
            problem = Problem::TooManyColumns;
            return false;
        }
        row.push_back(cell);
        cell.clear();
        cellStarted = false;
        return true;
    };
    auto endRow = [&] {
        if (!endCell())
            return false;
        // Counted before the blank test, so that a dropped row still uses up its number.
        ++number;
        if (!blank(row)) {
            if (rows.size() >= limits.rows) {
                problem = Problem::TooManyRows;
                return false;
            }
            rows.push_back(NumberedRow{number, std::move(row)});
        }
        // The cells may have been moved away; clearing gives the next row a known empty start.
        row.clear();
        return true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote stands for one: "a""b" gives a"b.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
        } else if (c == '"' && !cellStarted) {
            quoted = true;
            cellStarted = true;
        } else if (c == ',') {
            if (!endCell())
                return std::nullopt;
        } else if (c == '\r' || c == '\n') {
            // CRLF ends one row; taken as two ends, it would add a blank row and shift the later
            // numbers.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            if (!endRow())
                return std::nullopt;
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    if (quoted) {
        problem = Problem::OpenQuote;
        return std::nullopt;
    }
    // Ends a last row that has no line break. After "a," the row already holds a cell, so the
    // empty second one is still added.
    if ((cellStarted || !row.empty()) && !endRow())
        return std::nullopt;
    return rows;
}

} // namespace qb::csv
