// Restaurant settings (read; update as JSON or multipart with the logo under "logo") and the
// restaurant's tax rates.
#include "Api.h"
#include "Clock.h"
#include "Fields.h"
#include "Records.h"
#include "Uploads.h"
#include "routes/Routes.h"

#include <cctype>
#include <cmath>

namespace qb {

namespace {

using fields::text;

// Rows come in id order, and a restaurant without taxes gets an empty array rather than null.
Json taxList(Ctx& c)
{
    Json list = Json::array();
    for (const auto& row : c.db.rows("SELECT * FROM taxes WHERE restaurant_id = ? ORDER BY id", {c.restaurantId()}))
        list.push_back(records::tax(row));
    return list;
}

// The taxes appear twice in the result, inside the restaurant and beside it. Both copies come from
// one query, so they cannot differ.
Json settingsJson(Ctx& c)
{
    Json restaurant = records::restaurant(c.db, c.restaurantId());
    const Json taxes = taxList(c);
    restaurant["taxes"] = taxes;
    return Json{{"restaurant", restaurant}, {"taxes", taxes}};
}

// Takes six or eight hex digits, with or without the leading "#". "#B45309" is cut to "B45309" and
// passes; "#FFF" leaves three digits and fails. Blank text fails too, so callers with an optional
// colour test for blank first.
bool isHexColour(const std::string& text)
{
    const std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (digits.size() != 6 && digits.size() != 8)
        return false;
    // The cast matters: isxdigit() is undefined for a negative char, which a byte of non-ASCII
    // text can be.
    for (char ch : digits)
        if (!std::isxdigit(static_cast<unsigned char>(ch)))
            return false;
    return true;
}

// Needs exactly one "@" with text on both sides. In "shop@bank" it sits at 4 of 9 characters and
// passes; "@bank" fails on position 0, and "shop@" because 4 + 1 equals its size.
bool isUpiId(const std::string& text)
{
    const auto at = text.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == text.size() || text.find('@', at + 1) != std::string::npos)
        return false;
    for (char ch : text)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '_' || ch == '@'))
            return false;
    return true;
}

// Matches the restaurant as well as the id, so another restaurant's tax is answered as not found.
// The update and delete routes filter by id alone and depend on this call coming first.
Json requireTax(Ctx& c, std::int64_t id)
{
    auto row = c.db.row("SELECT * FROM taxes WHERE id = ? AND restaurant_id = ?", {id, c.restaurantId()});
    if (!row)
        notFound("Tax");
    return *row;
}

// `self` is the tax being edited, left out of the duplicate search so that it can keep its own
// name. A new tax passes none, which becomes 0 and relies on no row having that id.
std::pair<std::string, double> readTax(Ctx& c, std::optional<std::int64_t> self)
{
    Form form(c.body);
    const std::string name = form.text(form.has("tax_name") ? "tax_name" : "name", "tax name", true, 50);
    const auto percent = form.number(form.has("percent") ? "percent" : "tax_percent", "percent", true, 0, 100);
    // NOCASE makes "gst" clash with "GST".
    if (!name.empty()
        && c.db.scalar("SELECT COUNT(*) FROM taxes WHERE restaurant_id = ? AND tax_name = ? COLLATE NOCASE AND id <> ?",
                       {c.restaurantId(), name, self.value_or(0)}))
        form.error("tax_name", "A tax with this name exists already.");
    // Must come before the next line, which dereferences `percent` and needs it to hold a number.
    form.check();
    // Keeps three decimals: 2.34567 becomes 2345.67, rounds to 2346 and is returned as 2.346.
    return {name, std::round(*percent * 1000.0) / 1000.0};
}

} // namespace

void settingsRoutes(Api& api)
{
    api.get("/api/v1/restaurant-settings", signedIn(), [](Ctx& c) -> Reply { return ok(settingsJson(c)); });

    // Fields left out keep their stored values, fields sent blank are cleared; the name is always
    // required.
    api.post("/api/v1/restaurant-settings", need("Manage Settings"), [](Ctx& c) -> Reply {
        Form form(c.body);
        const std::string name = form.text("name", "restaurant name", true, 120);
        const std::string phone = form.text("phone_number", "phone number", false, 30);
        const std::string email = form.text("email", "email", false, 191);
        const std::string address = form.text("address", "address", false, 255);
        const std::string upi = form.text("upi_id", "UPI id", false, 100);
        const std::string theme = form.text("theme_hex", "theme colour", false, 9);
        const std::string phoneDigits = fields::digitsOf(phone);
        // "+91 98765 43210" has 12 digits and passes. The character list also refuses letters,
        // which a count of digits alone would let through.
        if (!phone.empty() && (phoneDigits.size() < 6 || phoneDigits.size() > 15
                               || phone.find_first_not_of("0123456789+-() ") != std::string::npos))
            form.error("phone_number", "The phone number must have 6 to 15 digits.");
        if (!email.empty() && !isValidEmail(email))
            form.error("email", "The email must be a valid email address.");
        if (!upi.empty() && !isUpiId(upi))
            form.error("upi_id", "The UPI id must look like name@bank.");
        if (!theme.empty() && !isHexColour(theme))
            form.error("theme_hex", "The theme colour must be a hex colour such as #B45309.");
        // Field errors are reported together here, before the transaction opens and the logo is
        // stored.
        form.check();

        Db::Transaction tx(c.db);
        // Read before the update below overwrites the column, since the old logo can be removed
        // only while its URL is known.
        const std::string oldLogo = text((*c.db.row("SELECT logo_url FROM restaurants WHERE id = ?",
                                                    {c.restaurantId()}))["logo_url"]);
        // Stays empty when no logo was sent, and the stored one is then left alone.
        std::optional<std::string> logo;
        if (const auto* part = c.file({"logo"}))
            logo = uploads::storeImage(c.db, c.restaurantId(), "logo", *part, "logo", uploads::kMaxLogoBytes);
        c.db.run("UPDATE restaurants SET name = ? WHERE id = ?", {name, c.restaurantId()});
        // A colour typed as "B45309" is stored as "#B45309". The test for blank keeps a cleared
        // colour from turning into a lone "#".
        const std::vector<std::pair<const char*, std::string>> optional = {
            {"phone_number", phone}, {"email", email}, {"address", address}, {"upi_id", upi},
            {"theme_hex", theme.empty() || theme[0] == '#' ? theme : "#" + theme}};
        // Column names come from the fixed list above. A field sent blank clears its value.
        for (const auto& [column, value] : optional) {
            if (!form.has(column))
                continue;
            const DbValue stored = value.empty() ? DbValue() : DbValue(value);
            c.db.run(std::string("UPDATE restaurants SET ") + column + " = ? WHERE id = ?", {stored, c.restaurantId()});
        }
        if (logo) {
            c.db.run("UPDATE restaurants SET logo_url = ? WHERE id = ?", {*logo, c.restaurantId()});
            uploads::remove(c.db, oldLogo);
        }
        tx.commit();
        // Read back from the database, so the reply shows what was stored, including the added
        // "#".
        Json out = settingsJson(c);
        return ok("Restaurant settings updated successfully.", out);
    });

    api.get("/api/v1/taxes", signedIn(), [](Ctx& c) -> Reply { return ok({{"taxes", taxList(c)}}); });

    api.post("/api/v1/taxes", need("Manage Settings"), [](Ctx& c) -> Reply {
        const auto [name, percent] = readTax(c, std::nullopt);
        // Taken once, so that both timestamps of a new tax are equal.
        const std::string now = clock::now();
        const auto id = c.db.insert("INSERT INTO taxes (restaurant_id, tax_name, tax_percent, created_at, updated_at) "
                                    "VALUES (?, ?, ?, ?, ?)",
                                    {c.restaurantId(), name, percent, now, now});
        return ok("Tax created successfully.", {{"tax", records::tax(requireTax(c, id))}});
    });

    // Orders keep the taxes they were billed with; only later orders see the change.
    api.put(R"(/api/v1/taxes/([^/]+))", need("Manage Settings"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Tax");
        // Called only for its refusal: an unknown id is answered as not found before the form's
        // fields are examined.
        requireTax(c, id);
        const auto [name, percent] = readTax(c, id);
        c.db.run("UPDATE taxes SET tax_name = ?, tax_percent = ?, updated_at = ? WHERE id = ?",
                 {name, percent, clock::now(), id});
        return ok("Tax updated successfully.", {{"tax", records::tax(requireTax(c, id))}});
    });

    api.del(R"(/api/v1/taxes/([^/]+))", need("Manage Settings"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Tax");
        // Confirms the tax belongs to this restaurant, which the DELETE itself does not test.
        requireTax(c, id);
        c.db.run("DELETE FROM taxes WHERE id = ?", {id});
        return ok("Tax deleted successfully.");
    });
}

} // namespace qb
