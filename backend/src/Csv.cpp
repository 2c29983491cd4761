#include "Csv.h"

namespace qb::csv {

namespace {

bool isUtf8(const std::string& s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 9;
        if (extra == 9 || i + extra >= s.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2)
                return false;
        i += extra + 1;
    }
    return true;
}

bool blank(const Row& row)
{
    for (const auto& cell : row)
        if (cell.find_first_not_of(" \t") != std::string::npos)
            return false;
    return true;
}

} // namespace

std::optional<std::vector<Row>> parse(const std::string& raw, std::string& error)
{
    std::string text = raw;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    if (!isUtf8(text)) {
        error = "The file is not UTF-8 text.";
        return std::nullopt;
    }
    std::vector<Row> rows;
    Row row;
    std::string cell;
    bool quoted = false;
    bool cellStarted = false;
    auto endCell = [&] {
        row.push_back(cell);
        cell.clear();
        cellStarted = false;
    };
    auto endRow = [&] {
        endCell();
        if (!blank(row))
            rows.push_back(row);
        row.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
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
            endCell();
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            endRow();
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    if (quoted) {
        error = "A quoted field is not closed.";
        return std::nullopt;
    }
    if (cellStarted || !row.empty())
        endRow();
    return rows;
}

} // namespace qb::csv
