// What a guest's phone opens from a table's QR code, and the picture of that QR code: both by the
// table's random key and served without a token (a phone and the client's image loader send
// none). The page is small: the restaurant, the table and the dishes on offer.
#include "Api.h"
#include "Floor.h"
#include "Format.h"
#include "Png.h"
#include "routes/Routes.h"

#include <qrcodegen.hpp>

namespace qb {

namespace {

// Replaces in a single pass over the input, so the ampersands it writes are not escaped again: a<b
// becomes a&lt;b. Both kinds of quote are covered too, so the result also fits inside an attribute
// value. Bytes of multi-byte UTF-8 characters match no case and pass through unchanged.
std::string escapedHtml(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

// A NULL column reads as empty text here, where a plain get would throw; a dish without a category
// relies on this.
std::string pageText(const Json& v)
{
    return v.is_string() ? v.get<std::string>() : std::string();
}

// NULL becomes 0, which the price column of the page takes as "no price".
double pageNumber(const Json& v)
{
    return v.is_number() ? v.get<double>() : 0.0;
}

// Inner joins: a table whose area, branch or restaurant row is gone counts as unknown, like one of
// a deleted branch. An inactive table is still found, because the page has a message of its own
// for it.
std::optional<Json> tableOfKey(Db& db, const std::string& hash)
{
    return db.row("SELECT t.table_code, t.seating_capacity, t.status, t.branch_id, a.area_name, "
                  "b.name AS branch_name, r.name AS restaurant_name FROM tables t "
                  "JOIN areas a ON a.id = t.area_id JOIN branches b ON b.id = t.branch_id "
                  "JOIN restaurants r ON r.id = b.restaurant_id WHERE t.hash = ? AND b.deleted = 0",
                  {hash});
}

// Shared by both routes, so a request for the picture of an unknown key also gets this HTML with
// its 404.
void unknownTablePage(httplib::Response& res)
{
    res.status = 404;
    res.set_content("<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Not found</title></head>"
                    "<body><p>This table code is not known. Ask a member of staff for help.</p></body></html>",
                    "text/html; charset=utf-8");
}

// Every text from the database goes through escapedHtml before it joins the markup; a new field
// has to do the same.
std::string tablePageHtml(Db& db, const Json& table)
{
    const std::string restaurant = escapedHtml(pageText(table["restaurant_name"]));
    const std::string code = escapedHtml(pageText(table["table_code"]));
    std::string out = "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                      "<title>" + restaurant + " · Table " + code + "</title><style>"
                      "body{font-family:sans-serif;margin:0 auto;max-width:32rem;padding:1rem;color:#1A2A31}"
                      "h1{margin:0}.muted{color:#64748B}li{display:flex;justify-content:space-between;"
                      "padding:.35rem 0;border-bottom:1px solid #E2E8F0}ul{list-style:none;padding:0}"
                      "</style></head><body>";
    out += "<h1>" + restaurant + "</h1><p class=\"muted\">" + escapedHtml(pageText(table["branch_name"])) + "</p>";
    // The capacity must be a number: get throws on NULL, unlike the text fields around it.
    out += "<h2>Table " + code + "</h2><p class=\"muted\">" + escapedHtml(pageText(table["area_name"])) + " · "
           + std::to_string(table["seating_capacity"].get<std::int64_t>()) + " seats</p>";
    // Returns before the menu is queried, so this branch has to close the body and the document
    // itself.
    if (pageText(table["status"]) == "inactive") {
        out += "<p>This table is not in service today. Please ask a member of staff.</p></body></html>";
        return out;
    }
    out += "<p>Welcome! Choose from the menu below and tell your server what you would like.</p>";
    // The category whose list is being written, and whether a list has been started at all.
    std::string category;
    bool open = false;
    // The order by category is what lets the loop group dishes in one pass. "IS NULL" gives 0 or
    // 1, so categories with a sort order come first and dishes without one come last. from_price
    // is the cheapest variation, NULL for a dish that has none.
    for (const auto& dish : db.rows(
             "SELECT m.item_name, m.price, c.category_name, "
             "(SELECT MIN(v.price) FROM menu_item_variations v WHERE v.menu_item_id = m.id) AS from_price "
             "FROM menu_items m LEFT JOIN item_categories c ON c.id = m.category_id "
             "WHERE m.branch_id = ? AND m.is_available = 1 AND m.show_on_customer_site = 1 "
             "ORDER BY c.sort_order IS NULL, c.sort_order, c.category_name, m.item_name",
             {table["branch_id"]})) {
        const std::string name = pageText(dish["category_name"]).empty() ? "More" : pageText(dish["category_name"]);
        // The names are compared unescaped and escaped only on output. Neighbouring categories of
        // the same name share one heading.
        if (!open || name != category) {
            if (open)
                out += "</ul>";
            out += "<h3>" + escapedHtml(name) + "</h3><ul>";
            category = name;
            open = true;
        }
        const double price = pageNumber(dish["price"]);
        const double from = pageNumber(dish["from_price"]);
        // The dish's own price wins over its variations: price 250 shows rupees(250), price 0 with
        // variations from 120 shows "from " and rupees(120), and with neither the cell stays
        // empty.
        const std::string priceText = price > 0 ? rupees(price) : from > 0 ? "from " + rupees(from) : std::string();
        out += "<li><span>" + escapedHtml(pageText(dish["item_name"])) + "</span><span>" + escapedHtml(priceText) + "</span></li>";
    }
    // With no dish on offer no list was started, so there is none to close.
    if (open)
        out += "</ul>";
    return out + "</body></html>";
}

} // namespace

void tablePageRoutes(Api& api)
{
    const int port = api.config().port;

    api.getRaw(R"(/table/([0-9a-f]{1,64}))", [](const httplib::Request& req, httplib::Response& res, Db& db) {
        const auto table = tableOfKey(db, req.matches[1].str());
        if (!table)
            return unknownTablePage(res);
        // A stored copy must be revalidated before reuse, so a changed menu or status shows on the
        // next load.
        res.set_header("Cache-Control", "no-cache");
        res.set_content(tablePageHtml(db, *table), "text/html; charset=utf-8");
    });

    // The QR code of the table's ordering page, 8 pixels a module with a quiet zone of 4 modules.
    api.getRaw(R"(/qr/([0-9a-f]{1,64})\.png)", [port](const httplib::Request& req, httplib::Response& res, Db& db) {
        const std::string hash = req.matches[1].str();
        if (!tableOfKey(db, hash))
            return unknownTablePage(res);
        // Medium error correction keeps the code readable with roughly 15 % of it damaged.
        const qrcodegen::QrCode qr =
            qrcodegen::QrCode::encodeText(floor::orderUrl(hash, port).c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
        constexpr int scale = 8;
        constexpr int border = 4;
        // The border counts on both sides: a code of 29 modules gives (29 + 8) * 8 = 296 pixels.
        const int side = (qr.getSize() + 2 * border) * scale;
        res.set_header("Cache-Control", "no-cache");
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_content(png::blackAndWhite(side,
                                           [&](int x, int y) {
                                               // Pixels 0 to 31 map to modules -4 to -1, and pixel
                                               // 32 to module 0. getModule answers false (light)
                                               // outside the code, which draws the quiet zone
                                               // without a separate check.
                                               return qr.getModule(x / scale - border, y / scale - border);
                                           }),
                        "image/png");
    });
}

} // namespace qb
