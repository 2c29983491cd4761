// Sign-in and session: login, logout, the user's permissions, restaurant sign-up, and the
// cookie pair of the password reset.
#include "Api.h"
#include "Clock.h"
#include "Crypto.h"
#include "Records.h"
#include "Seed.h"
#include "routes/Routes.h"
#include "Utf8.h"

#include <algorithm>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace qb {

namespace {

// Cookie session → XSRF token of the password-reset flow (kept in memory, bounded).
class CsrfStore {
public:
    void add(const std::string& session, const std::string& token)
    {
        std::lock_guard lock(mutex_);
        tokens_[session] = token;
        order_.push_back(session);
        while (order_.size() > 1000) {
            tokens_.erase(order_.front());
            order_.pop_front();
        }
    }

    std::optional<std::string> find(const std::string& session)
    {
        std::lock_guard lock(mutex_);
        auto it = tokens_.find(session);
        if (it == tokens_.end())
            return std::nullopt;
        return it->second;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::string> tokens_;
    std::deque<std::string> order_;
};

// Failed sign-ins, per e-mail and per client address.
//
// An e-mail: after kFreeFailures failures in a row, further attempts for it are refused for a
// wait that starts at kFirstWait and doubles with each further failure, up to kLongestWait. A
// success clears it.
//
// An address: every terminal of a restaurant may reach the server from one address, so the
// address's failures never stop an account that has not failed, nor one that has failed once or
// twice (a typo). After kFreeAddressFailures failures from the address, an e-mail that has
// failed kAddressFailuresPerEmail times waits the address's wait, which starts at kFirstWait and
// doubles with each further failure from the address: guessing across many accounts from one
// address gets each account fewer guesses than the e-mail's own rule allows.
//
// A record without failures for kForget is dropped. The table holds at most kMaxRecords; when
// it is full the record whose last failure is the oldest makes room, unless its wait is still
// running: a lock is never lifted to count failures that lock nothing. When every record holds a
// running lock, a new failure is not kept. So a full table never lets more through than an
// empty one.
class SignInThrottle {
public:
    static constexpr int kFreeFailures = 5;
    static constexpr int kFreeAddressFailures = 20;
    static constexpr int kAddressFailuresPerEmail = 3;
    static constexpr std::int64_t kFirstWait = 30;
    static constexpr std::int64_t kLongestWait = 15 * 60;
    static constexpr std::int64_t kForget = 15 * 60;
    static constexpr std::size_t kMaxRecords = 10000;

    // Seconds to wait before the next attempt for the e-mail from the address; 0 when allowed.
    std::int64_t wait(const std::string& email, const std::string& address)
    {
        std::lock_guard lock(mutex_);
        const auto now = clock::epochSeconds();
        const Record* own = find(emailKey(email), now);
        if (!own)
            return 0;
        const std::int64_t ownWait = std::max<std::int64_t>(0, own->until - now);
        if (own->failures < kAddressFailuresPerEmail)
            return ownWait;
        const Record* shared = find(addressKey(address), now);
        return std::max(ownWait, shared ? std::max<std::int64_t>(0, shared->until - now) : 0);
    }

    void failed(const std::string& email, const std::string& address)
    {
        std::lock_guard lock(mutex_);
        const auto now = clock::epochSeconds();
        note(emailKey(email), kFreeFailures, now);
        note(addressKey(address), kFreeAddressFailures, now);
    }

    void succeeded(const std::string& email)
    {
        std::lock_guard lock(mutex_);
        if (auto it = records_.find(emailKey(email)); it != records_.end()) {
            byAge_.erase(it->second.age);
            records_.erase(it);
        }
    }

private:
    struct Record {
        int failures = 0;
        std::int64_t last = 0;
        std::int64_t until = 0; // no attempt before this time
        std::list<std::string>::iterator age;
    };

    static std::string emailKey(const std::string& email) { return "e:" + lower(email); }
    static std::string addressKey(const std::string& address) { return "a:" + address; }

    // The key's record, unless it has been forgotten.
    const Record* find(const std::string& key, std::int64_t now)
    {
        forget(now);
        auto it = records_.find(key);
        return it == records_.end() ? nullptr : &it->second;
    }

    // Drops the records without failures for kForget: they are the oldest.
    void forget(std::int64_t now)
    {
        while (!byAge_.empty()) {
            auto it = records_.find(byAge_.front());
            if (now - it->second.last < kForget)
                break;
            records_.erase(it);
            byAge_.pop_front();
        }
    }

    void note(const std::string& key, int free, std::int64_t now)
    {
        forget(now);
        auto it = records_.find(key);
        if (it == records_.end()) {
            if (records_.size() >= kMaxRecords && !makeRoom(now))
                return;
            it = records_.emplace(key, Record{}).first;
            it->second.age = byAge_.insert(byAge_.end(), key);
        } else {
            byAge_.splice(byAge_.end(), byAge_, it->second.age);
        }
        Record& r = it->second;
        r.failures += 1;
        r.last = now;
        if (r.failures >= free) {
            const int doublings = std::min(r.failures - free, 10);
            r.until = now + std::min(kLongestWait, kFirstWait << doublings);
        }
    }

    // Drops the record with the oldest last failure whose wait is not running; false when every
    // record's is.
    bool makeRoom(std::int64_t now)
    {
        for (auto key = byAge_.begin(); key != byAge_.end(); ++key) {
            auto it = records_.find(*key);
            if (it->second.until > now)
                continue;
            records_.erase(it);
            byAge_.erase(key);
            return true;
        }
        return false;
    }

    std::mutex mutex_;
    std::unordered_map<std::string, Record> records_;
    std::list<std::string> byAge_; // keys by their last failure, the oldest first
};

SignInThrottle& signInThrottle()
{
    static SignInThrottle throttle;
    return throttle;
}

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
    if (utf8::length(password) < minLength)
        form.error(key, "The password must be at least " + std::to_string(minLength) + " characters.");
    else if (utf8::length(password) > 200)
        form.error(key, "The password may not be longer than 200 characters.");
    return password;
}

std::string newSession(Db& db, std::int64_t userId, std::int64_t branchId, const std::string& device)
{
    const std::string token = crypto::randomHex(32);
    db.run("INSERT INTO sessions (token_hash, user_id, branch_id, device_name, created_at, last_used_at) "
           "VALUES (?, ?, ?, ?, ?, ?)",
           {crypto::sha256Hex(token), userId, branchId, utf8::cut(device, 100), clock::now(), clock::epochSeconds()});
    return token;
}

} // namespace

void authRoutes(Api& api)
{
    // The password check runs outside the writers' lock: it is the costliest work of the server.
    api.post("/api/v1/auth/login", openRoute().ownLocks(), [](Ctx& c) -> Reply {
        Form form(c.body);
        const std::string email = form.text("email", "email", true, 191);
        const std::string password = requirePassword(c.body, form, "password", 1);
        form.check();

        auto& throttle = signInThrottle();
        const std::string address = c.req.remote_addr;
        if (const auto wait = throttle.wait(email, address)) {
            const std::string message = "Too many failed sign-ins. Try again in " + std::to_string(wait) + " seconds.";
            Reply reply = refuse(429, message, Json{{"email", Json::array({message})}});
            reply.headers.emplace_back("Retry-After", std::to_string(wait));
            return reply;
        }

        auto user = c.db.row("SELECT id, restaurant_id, branch_id, password_hash, is_active FROM users WHERE email = ?",
                             {email});
        // Hash even for an unknown e-mail, so the answer time does not tell which e-mails exist.
        static const std::string dummy = crypto::hashPassword(crypto::randomHex(8));
        const std::string stored = user ? (*user)["password_hash"].get<std::string>() : dummy;
        const bool valid = crypto::verifyPassword(password, stored);
        if (!user || !valid || (*user)["is_active"].get<std::int64_t>() != 1) {
            throttle.failed(email, address);
            return refuse(401, "The provided credentials are incorrect.",
                          Json{{"email", Json::array({"The provided credentials are incorrect."})}});
        }
        throttle.succeeded(email);
        // A hash made with fewer iterations than new ones get is made again, now that the
        // password is known (unless the password changed meanwhile).
        const std::string upgraded = crypto::needsRehash(stored) ? crypto::hashPassword(password) : std::string();

        Db::Transaction tx(c.db);
        if (!upgraded.empty())
            c.db.run("UPDATE users SET password_hash = ? WHERE id = ? AND password_hash = ?",
                     {upgraded, (*user)["id"], stored});
        // Sessions unused for longer than the idle time are gone for good.
        c.db.run("DELETE FROM sessions WHERE last_used_at < ?", {clock::epochSeconds() - c.config.sessionIdleSeconds});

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
        tx.commit();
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
        // The administrator role holds every permission, also one added after it was made.
        const Session& u = c.user();
        return ok({{"roles", roles},
                   {"role", records::roleIdentity(u.roleId ? Json(u.roleId) : Json(nullptr), u.roleName,
                                                  u.roleDisplayName, u.roleIsDefault)},
                   {"permissions", u.privileged ? allPermissions(c.db) : u.permissions}});
    });

    // Restaurant sign-up: allowed only with the configured admin-creation secret.
    api.post("/api/master-superadmin/create-admin", openRoute().ownLocks(), [](Ctx& c) -> Reply {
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
        const std::string passwordHash = crypto::hashPassword(password); // before taking the lock

        Db::Transaction tx(c.db);
        // Checked again under the lock: another sign-up may have taken the e-mail meanwhile.
        if (c.db.scalar("SELECT COUNT(*) FROM users WHERE email = ?", {email}))
            throw ApiError(422, "The email has already been taken.",
                           Json{{"email", Json::array({"The email has already been taken."})}});
        const auto restaurantId = seed::restaurant(c.db, restaurantName, email, phone);
        const auto branchId = seed::branch(c.db, restaurantId, "Main Branch", "", std::nullopt, std::nullopt);
        c.db.insert("INSERT INTO delivery_platforms (branch_id, name, slug, description, is_default) "
                    "VALUES (?, 'Own Delivery', 'own', 'Delivery by the restaurant', 1)",
                    {branchId});
        const auto userId = seed::user(c.db, restaurantId, branchId, "admin", fullName, email, passwordHash, phone);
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
        const auto token = csrfStore().find(session);
        if (session.empty() || !token || !crypto::equalConstantTime(c.req.get_header_value("X-XSRF-TOKEN"), *token))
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
