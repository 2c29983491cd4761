// A simulated WhatsApp link of the restaurant. While no account is linked the status is
// "qr_ready" with a pairing text to show as a QR code; once linked (through the test hook that
// stands in for a phone scanning the code) it is "connected" with the account's details.
// Messages are accepted only while connected; nothing leaves the machine.
//
// The status answer's "status" is a text, unlike every other answer.
#include "Api.h"
#include "Clock.h"
#include "Crypto.h"
#include "Fields.h"
#include "Orders.h"
#include "routes/Routes.h"

namespace qb {

namespace {

using fields::text;

Json link(Ctx& c)
{
    auto row = c.db.row("SELECT * FROM whatsapp_links WHERE restaurant_id = ?", {c.restaurantId()});
    if (row)
        return *row;
    c.db.run("INSERT INTO whatsapp_links (restaurant_id, state, pairing_code, updated_at) VALUES (?, 'qr_ready', ?, ?)",
             {c.restaurantId(), crypto::randomHex(24), clock::now()});
    return *c.db.row("SELECT * FROM whatsapp_links WHERE restaurant_id = ?", {c.restaurantId()});
}

// A fresh pairing code: the code shown before stops working.
void unlink(Ctx& c)
{
    link(c);
    c.db.run("UPDATE whatsapp_links SET state = 'qr_ready', pairing_code = ?, account_name = NULL, account_phone = NULL, "
             "platform = NULL, updated_at = ? WHERE restaurant_id = ?",
             {crypto::randomHex(24), clock::now(), c.restaurantId()});
}

bool connected(const Json& row)
{
    return text(row["state"]) == "connected";
}

Reply done(const std::string& message, const Json& extra = Json::object())
{
    return ok(message, extra);
}

Reply notConnected()
{
    return refuse(422, "WhatsApp is not connected. Link the restaurant's account first.");
}

} // namespace

void whatsappRoutes(Api& api)
{
    // Reading the status creates the link record on first use.
    api.get("/api/v1/whatsapp/status", need("Manage Settings").writes(), [](Ctx& c) -> Reply {
        const Json row = link(c);
        if (connected(row)) {
            const Json info = {{"name", row["account_name"]},
                               {"phone", row["account_phone"]},
                               {"platform", fields::orNull(row["platform"])}};
            return Json{{"success", true},
                        {"status", "connected"},
                        {"message", "WhatsApp is connected."},
                        {"name", row["account_name"]},
                        {"info", info}};
        }
        return Json{{"success", true},
                    {"status", "qr_ready"},
                    {"message", "Scan the QR code with WhatsApp to link the restaurant's account."},
                    {"qr", "quenmora-link:" + text(row["pairing_code"])}};
    });

    api.post("/api/v1/whatsapp/restart", need("Manage Settings"), [](Ctx& c) -> Reply {
        if (connected(link(c)))
            return done("WhatsApp client restarted; the account stays linked.");
        unlink(c);
        return done("WhatsApp client restarted; scan the new QR code to link the account.");
    });

    api.post("/api/v1/whatsapp/logout", need("Manage Settings"), [](Ctx& c) -> Reply {
        unlink(c);
        return done("WhatsApp account disconnected.");
    });

    api.post("/api/v1/whatsapp/send", need("Manage Settings"), [](Ctx& c) -> Reply {
        Form form(c.body);
        const std::string phone = fields::digitsOf(form.text("phone", "phone", true, 30));
        const std::string message = form.text("message", "message", true, 4096);
        if (form.has("phone") && (phone.size() < 10 || phone.size() > 15))
            form.error("phone", "The phone must have 10 to 15 digits, with the country code.");
        form.check();
        if (!connected(link(c)))
            return notConnected();
        return done("Message sent to +" + phone + ".", {{"phone", phone}});
    });

    api.post("/api/v1/whatsapp/send-bill", need("Print KOT / Bill"), [](Ctx& c) -> Reply {
        Form form(c.body);
        auto orderId = form.id("order_id", "order", true);
        form.check();
        const Json order = orders::toJson(c.db, orders::require(c.db, c.branchId(), *orderId));
        if (!connected(link(c)))
            return notConnected();
        std::string phone = fields::digitsOf(text(order.value("customer_phone", Json())));
        if (phone.empty())
            unprocessable("The order has no customer phone number to send the bill to.");
        if (phone.size() == 10)
            phone = "91" + phone;
        return done("Bill of " + text(order["formatted_order_number"]) + " sent to +" + phone + ".", {{"phone", phone}});
    });

    if (!api.config().testHooks)
        return;
    // Test hook: a phone scans the pairing code and links this account.
    api.post("/api/v1/whatsapp/test/link", need("Manage Settings"), [](Ctx& c) -> Reply {
        Form form(c.body);
        const std::string name = form.text("name", "name", false, 100);
        const std::string phone = fields::digitsOf(form.text("phone", "phone", false, 30));
        const std::string platform = form.text("platform", "platform", false, 50);
        form.check();
        link(c);
        const auto restaurant = c.db.row("SELECT name, phone_number, phone_code FROM restaurants WHERE id = ?",
                                         {c.restaurantId()});
        c.db.run("UPDATE whatsapp_links SET state = 'connected', account_name = ?, account_phone = ?, platform = ?, "
                 "updated_at = ? WHERE restaurant_id = ?",
                 {name.empty() ? text((*restaurant)["name"]) : name,
                  phone.empty() ? text((*restaurant)["phone_code"]) + fields::digitsOf(text((*restaurant)["phone_number"]))
                                : phone,
                  platform.empty() ? std::string("android") : platform, clock::now(), c.restaurantId()});
        return done("WhatsApp account linked.");
    });
}

} // namespace qb
