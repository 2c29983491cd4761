// Sign-in and session: login, logout, the user's permissions, restaurant sign-up, and the
// cookie pair of the password reset.
#include "Api.h"
#include "Clock.h"
#include "Crypto.h"
#include "Records.h"
#include "Seed.h"
#include "routes/Routes.h"

#include <deque>
#include <map>

namespace qb {

namespace {

// Cookie session → XSRF token of the password-reset flow (kept in memory, bounded).
struct CsrfStore {
    std::map<std::string, std::string> tokens;
    std::deque<std::string> order;

    void add(const std::string& session, const std::string& token)
    {
        tokens[session] = token;
        order.push_back(session);
        while (order.size() > 1000) {
            tokens.erase(order.front());
            order.pop_front();
        }
    }
};

CsrfStore& csrfStore()
{
    static CsrfStore store;
    return store;
}

std::string cookieValue(const std::string& header, const std::string& name)
{
    std::size_t pos = 0;
    while (pos < header.size()) {
        std::size_t end = header.find(';', pos);
        if (end == std::string::npos)
            end = header.size();
        const std::string part = trim(header.substr(pos, end - pos));
        if (part.rfind(name + "=", 0) == 0)
            return part.substr(name.size() + 1);
        pos = end + 1;
    }
    return {};
}

std::string requirePassword(const Json& body, Form& form, const char* key, std::size_t minLength)
{
    const Json& value = member(body, key);
    if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) {
        form.error(key, "The password field is required.");
        return {};
    }
    if (!value.is_string()) {
        form.error(key, "The password must be a text.");
        return {};
    }
    const std::string password = value.get<std::string>();
    if (password.size() < minLength)
        form.error(key, "The password must be at least " + std::to_string(minLength) + " characters.");
    else if (password.size() > 200)
        form.error(key, "The password may not be longer than 200 characters.");
    return password;
}

std::string newSession(Db& db, std::int64_t userId, std::int64_t branchId, const std::string& device)
{
    const std::string token = crypto::randomHex(32);
    db.run("INSERT INTO sessions (token_hash, user_id, branch_id, device_name, created_at) VALUES (?, ?, ?, ?, ?)",
           {crypto::sha256Hex(token), userId, branchId, device.substr(0, 100), clock::now()});
    return token;
}

} // namespace

void authRoutes(Api& api)
{
    api.post("/api/v1/auth/login", openRoute(), [](Ctx& c) -> Reply {
        Form form(c.body);
        const std::string email = form.text("email", "email", true, 191);
        const std::string password = requirePassword(c.body, form, "password", 1);
        form.check();

        auto user = c.db.row("SELECT id, restaurant_id, branch_id, password_hash, is_active FROM users WHERE email = ?",
                             {email});
        // Hash even for an unknown e-mail, so the answer time does not tell which e-mails exist.
        static const std::string dummy = crypto::hashPassword(crypto::randomHex(8));
        const bool valid = crypto::verifyPassword(password, user ? (*user)["password_hash"].get<std::string>() : dummy);
        if (!user || !valid || (*user)["is_active"].get<std::int64_t>() != 1)
            return refuse(401, "The provided credentials are incorrect.",
                          Json{{"email", Json::array({"The provided credentials are incorrect."})}});

        const std::int64_t userId = (*user)["id"].get<std::int64_t>();
        const std::int64_t restaurantId = (*user)["restaurant_id"].get<std::int64_t>();
        std::int64_t branchId = (*user)["branch_id"].is_number() ? (*user)["branch_id"].get<std::int64_t>() : 0;
        if (!c.db.scalar("SELECT COUNT(*) FROM branches WHERE id = ? AND restaurant_id = ? AND deleted = 0",
                         {branchId, restaurantId}))
            branchId = c.db.scalar("SELECT id FROM branches WHERE restaurant_id = ? AND deleted = 0 ORDER BY id LIMIT 1",
                                   {restaurantId});
        const std::string device = readText(member(c.body, "device_name")).value_or("");
        const std::string token = newSession(c.db, userId, branchId, device);

        auto branches = records::branches(c.db, restaurantId, branchId);
        Json branch = nullptr;
        for (const auto& b : branches)
            if (b["id"].get<std::int64_t>() == branchId)
                branch = b;
        return ok("Login successful",
                  {{"token", token},
                   {"token_type", "Bearer"},
                   {"user", records::user(c.db, userId)},
                   {"restaurant", records::restaurant(c.db, restaurantId)},
                   {"branch", branch},
                   {"branches", branches}});
    });

    api.post("/api/v1/auth/logout", signedIn(), [](Ctx& c) -> Reply {
        c.db.run("DELETE FROM sessions WHERE token_hash = ?", {c.user().tokenHash});
        return ok("Logged out successfully.");
    });

    api.get("/api/v1/user/permissions", signedIn(), [](Ctx& c) -> Reply {
        Json roles = Json::array();
        if (!c.user().roleDisplayName.empty())
            roles.push_back(c.user().roleDisplayName);
        return ok({{"roles", roles}, {"permissions", c.user().permissions}});
    });

    // Restaurant sign-up: allowed only with the configured admin-creation secret.
    api.post("/api/master-superadmin/create-admin", openRoute(), [](Ctx& c) -> Reply {
        if (c.config.adminSecret.empty())
            return refuse(403, "Restaurant sign-up is disabled on this server.");
        // The HTTP library hands header values over percent-decoded; a secret holding "%xx"
        // is compared in that form too.
        const std::string sent = c.req.get_header_value("X-SECRET-TOKEN");
        if (!crypto::equalConstantTime(sent, c.config.adminSecret)
            && !crypto::equalConstantTime(sent, httplib::detail::decode_url(c.config.adminSecret, false)))
            return refuse(403, "The sign-up secret is missing or wrong.");

        Form form(c.body);
        const std::string restaurantName = form.text("restaurant_name", "restaurant name", true, 120);
        const std::string fullName = form.text("full_name", "full name", true, 120);
        const std::string email = form.text("email", "email", true, 191);
        const std::string password = requirePassword(c.body, form, "password", 8);
        const std::string phone = form.text("phone", "phone", true, 20);
        if (!email.empty() && !isValidEmail(email))
            form.error("email", "The email must be a valid email address.");
        if (!phone.empty() && (phone.size() < 6 || phone.find_first_not_of("0123456789") != std::string::npos))
            form.error("phone", "The phone must be 6 to 20 digits.");
        if (!email.empty() && c.db.scalar("SELECT COUNT(*) FROM users WHERE email = ?", {email}))
            form.error("email", "The email has already been taken.");
        form.check();

        Db::Transaction tx(c.db);
        const auto restaurantId = seed::restaurant(c.db, restaurantName, email, phone);
        const auto branchId = seed::branch(c.db, restaurantId, "Main Branch", "", std::nullopt, std::nullopt);
        c.db.insert("INSERT INTO delivery_platforms (branch_id, name, slug, description, is_default) "
                    "VALUES (?, 'Own Delivery', 'own', 'Delivery by the restaurant', 1)",
                    {branchId});
        const auto userId = seed::user(c.db, restaurantId, branchId, "admin", fullName, email, password, phone);
        tx.commit();
        return Reply(201, ok("Admin created successfully",
                             {{"user", records::user(c.db, userId)},
                              {"restaurant", records::restaurant(c.db, restaurantId)}}));
    });

    api.get("/sanctum/csrf-cookie", openRoute(), [](Ctx&) -> Reply {
        const std::string session = crypto::randomHex(20);
        const std::string token = crypto::randomHex(20) + "=";
        csrfStore().add(session, token);
        Reply reply(ok());
        // The token is sent percent-encoded, as cookie values are.
        reply.headers.emplace_back("Set-Cookie", "XSRF-TOKEN=" + token.substr(0, token.size() - 1)
                                                     + "%3D; Path=/; Max-Age=7200; SameSite=Lax");
        reply.headers.emplace_back("Set-Cookie",
                                   "quenmora_session=" + session + "; Path=/; Max-Age=7200; HttpOnly; SameSite=Lax");
        return reply;
    });

    // No mail is sent by the stand-in: a valid request is acknowledged whether or not the
    // e-mail belongs to an account, so the answer does not reveal which e-mails exist.
    api.post("/forgot-password", openRoute(), [](Ctx& c) -> Reply {
        const std::string session = cookieValue(c.req.get_header_value("Cookie"), "quenmora_session");
        auto& store = csrfStore();
        auto it = store.tokens.find(session);
        if (session.empty() || it == store.tokens.end()
            || !crypto::equalConstantTime(c.req.get_header_value("X-XSRF-TOKEN"), it->second))
            return refuse(419, "CSRF token mismatch.");
        Form form(c.body);
        const std::string email = form.text("email", "email", true, 191);
        if (!email.empty() && !isValidEmail(email))
            form.error("email", "The email must be a valid email address.");
        form.check();
        return ok("We have emailed your password reset link.");
    });
}

} // namespace qb
