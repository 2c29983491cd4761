#pragma once
// Comma-separated text as spreadsheets write it: quoted fields with doubled quotes, line breaks
// inside quotes, CRLF or LF line ends, an optional UTF-8 byte-order mark.
#include <optional>
#include <string>
#include <vector>

namespace qb::csv {

using Row = std::vector<std::string>;

// The rows of the text, blank lines dropped. None, with the reason in `error`, when a quote is
// left open or the text is not UTF-8.
std::optional<std::vector<Row>> parse(const std::string& text, std::string& error);

} // namespace qb::csv
