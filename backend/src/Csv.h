#pragma once
// Comma-separated text as spreadsheets write it: quoted fields with doubled quotes, line breaks
// inside quotes, CRLF or LF line ends, an optional UTF-8 byte-order mark.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qb::csv {

using Row = std::vector<std::string>;

// A row that holds something, with its place in the file as a spreadsheet numbers it: 1 for the
// first row, blank rows counted, a quoted line break staying inside its row.
struct NumberedRow {
    std::size_t number = 0;
    Row cells;
};

// Bounds checked while reading, so that a hostile file is refused before it is held in memory.
struct Limits {
    std::size_t rows = 0;    // rows kept (blank lines are not counted)
    std::size_t columns = 0; // cells of one row
};

enum class Problem { None, NotUtf8, OpenQuote, TooManyRows, TooManyColumns };

// The rows of the text, blank rows dropped (each kept row keeps its number). None, with the
// reason in `problem`, when a quote is left open, the text is not UTF-8 or a limit is passed.
std::optional<std::vector<NumberedRow>> parse(const std::string& text, const Limits& limits, Problem& problem);

} // namespace qb::csv
