#pragma once
// Route registration for the stand-in backend. Every route is declared with its access rule;
// the wrapper checks the bearer token and the permission, parses the JSON body and turns the
// handler's reply (or an ApiError) into the answer forms the client reads:
//   success: {"status": true, "success": true, ...}
//   refusal: {"status": false, "success": false, "message": "...", "errors": {...}}
#include "Config.h"
#include "Db.h"
#include "Json.h"
#include "Recorder.h"

#include <httplib.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qb {

class ApiError : public std::runtime_error {
public:
    ApiError(int http, const std::string& message, Json errors = Json::object())
        : std::runtime_error(message), http(http), errors(std::move(errors))
    {
    }
    int http;
    Json errors;
};

// Throws a 404 refusal "<what> not found.".
[[noreturn]] void notFound(const std::string& what);
// Throws a 422 refusal with the message.
[[noreturn]] void unprocessable(const std::string& message);

struct Reply {
    Reply(Json body) : body(std::move(body)) {}
    Reply(int http, Json body) : http(http), body(std::move(body)) {}
    int http = 200;
    Json body;
    // When set, the answer's text, sent in place of body (answers written as text, see okText()).
    std::string text;
    // When set, an answer kept between requests, sent in place of text and body without a copy.
    std::shared_ptr<const std::string> sharedText;
    std::vector<std::pair<std::string, std::string>> headers;
};

// {"status": true, "success": true} followed by the entries of `extra`.
Json ok(const Json& extra = Json::object());
// The same with "message" first after the flags.
Json ok(const std::string& message, const Json& extra = Json::object());
inline Json ok(const char* message, const Json& extra = Json::object())
{
    return ok(std::string(message), extra);
}
Reply refuse(int http, const std::string& message, Json errors = Json::object());
// {"status": true, "success": true, <members>}: a success whose members are already JSON text
// (answers too large to build as Json values first).
Reply okText(const std::string& members);
// The same, with the members (text such as "orders":[...]) written by `writeMembers` straight
// into the answer's text, which is never copied.
Reply okText(const std::function<void(std::string&)>& writeMembers);

// The signed-in user behind a bearer token.
struct Session {
    std::int64_t userId = 0;
    std::int64_t restaurantId = 0;
    std::int64_t branchId = 0;
    std::string tokenHash;
    std::string roleName;        // e.g. "admin", "waiter"
    std::string roleDisplayName; // e.g. "Admin", "Waiter"
    std::int64_t roleId = 0;     // 0: no role
    bool roleIsDefault = false;  // one of the roles every restaurant starts with
    bool privileged = false;     // the built-in administrator role passes every permission check
    std::vector<std::string> permissions;

    bool can(const std::string& permission) const;
};

// Looks up the session of a bearer token (the token itself is never stored, only its hash). A
// session unused for longer than the configured idle time has expired and is removed.
std::optional<Session> findSession(Db& db, const Config& config, const std::string& token);
std::vector<std::string> rolePermissions(Db& db, std::int64_t roleId);
// The built-in administrator role, known by its identity: the restaurant's default role named
// "admin". No other role is privileged, whatever its name: the others hold what they were given.
bool isAdministratorRole(const std::string& roleName, bool isDefault);
// Every permission name: what the administrator role holds.
std::vector<std::string> allPermissions(Db& db);

// An id written in a path: a positive number in digits only ("5", not "+5", "5 " or "05.0").
std::optional<std::int64_t> pathIdOf(const std::string& text);

class Ctx {
public:
    Ctx(const httplib::Request& req, Db& db, const Config& config)
        : req(req), db(db), config(config)
    {
    }

    const httplib::Request& req;
    Db& db;
    const Config& config;
    std::optional<Session> session;
    Json body = Json::object();

    const Session& user() const;
    std::int64_t branchId() const { return user().branchId; }
    std::int64_t restaurantId() const { return user().restaurantId; }

    // Path capture i (1-based), percent-decoded.
    std::string pathText(std::size_t i) const;
    // Path capture i as a positive id written in digits only ("5", not "+5" or "5 "); a refusal
    // "<what> not found." (404) otherwise.
    std::int64_t pathId(std::size_t i, const std::string& what) const;
    // Query value (decoded), none when absent.
    std::optional<std::string> query(const std::string& key) const;
    // The first file part of a multipart body under one of the names; null when there is none.
    const httplib::MultipartFormData* file(std::initializer_list<const char*> names) const;
    // The period asked for: "start_date"/"end_date" (YYYY-MM-DD), else "date_range" or
    // "date_range_type" by name; none means no limit. A 422 refusal for names or dates it
    // does not know.
    std::optional<std::pair<std::string, std::string>> period() const;
};

// Who may call a route, and how it reaches the database.
struct Rule {
    enum class Access {
        ByMethod, // GET reads from a consistent snapshot; other methods write (below)
        Writes,   // the whole handler runs in one write transaction, holding the writers' lock
        OwnLocks, // the handler takes Db::Transaction itself, around its writes only; for routes
                  // with CPU-heavy work (password hashing, file parsing) that must not hold the lock
    };
    bool needsToken = true;
    std::vector<std::string> anyOf; // permissions, any of which admits; empty: any signed-in user
    Access access = Access::ByMethod;

    Rule writes() const
    {
        Rule r = *this;
        r.access = Access::Writes;
        return r;
    }
    Rule ownLocks() const
    {
        Rule r = *this;
        r.access = Access::OwnLocks;
        return r;
    }
};
inline Rule openRoute() { return Rule{false, {}}; }
inline Rule signedIn() { return Rule{true, {}}; }
inline Rule need(std::string permission) { return Rule{true, {std::move(permission)}}; }
inline Rule needAny(std::vector<std::string> permissions) { return Rule{true, std::move(permissions)}; }

// Test switch (--test-hooks): what happens to the next request of a method and path, for the
// tests of a client whose answer is lost or refused. Each rule serves one request.
class AnswerRules {
public:
    struct Rule {
        std::string method;
        std::string path;  // the path as sent; a trailing "*" matches every path it starts
        // The connection is closed after the answer's head: the client never reads the answer.
        bool cut = false;
        // With cut: whether the request is carried out first (false: it is lost before the
        // server acted on it).
        bool carryOut = true;
        // Otherwise refused without being carried out, with this status and message.
        int http = 422;
        std::string message;
        // Or carried out (unless carryOut is false) and then answered with this status, content
        // type and body in place of its own answer: an HTML page, a gateway's 504, a JSON 500.
        bool replace = false;
        int replaceHttp = 200;
        std::string replaceType;
        std::string replaceBody;
        // Served as usual first: the rule applies to the request after this many matching ones.
        int skip = 0;
    };
    void add(Rule rule);
    std::optional<Rule> take(const std::string& method, const std::string& path);

private:
    std::mutex mutex_;
    std::vector<Rule> rules_;
};

using Handler = std::function<Reply(Ctx&)>;
// A route that writes its own answer (a stored file); it reads from a snapshot and gets nothing else.
using RawHandler = std::function<void(const httplib::Request&, httplib::Response&, Db&)>;

class Api {
public:
    Api(httplib::Server& server, Db& db, const Config& config, Recorder* recorder = nullptr)
        : server_(server), db_(db), config_(config), recorder_(recorder),
          answerRules_(config.testHooks ? std::make_shared<AnswerRules>() : nullptr)
    {
    }

    void get(const std::string& pattern, Rule rule, Handler handler);
    void post(const std::string& pattern, Rule rule, Handler handler);
    void put(const std::string& pattern, Rule rule, Handler handler);
    void patch(const std::string& pattern, Rule rule, Handler handler);
    void del(const std::string& pattern, Rule rule, Handler handler);
    void getRaw(const std::string& pattern, RawHandler handler);

    Db& db() { return db_; }
    const Config& config() const { return config_; }
    // The test switch's rules; none without --test-hooks.
    const std::shared_ptr<AnswerRules>& answerRules() const { return answerRules_; }

private:
    httplib::Server::Handler wrap(Rule rule, bool writes, Handler handler);

    httplib::Server& server_;
    Db& db_;
    const Config& config_;
    Recorder* recorder_;
    std::shared_ptr<AnswerRules> answerRules_;
};

// Collects field errors of a request body; check() throws a 422 refusal listing them.
class Form {
public:
    explicit Form(const Json& body) : body_(body) {}

    bool has(const char* key) const;
    // Trimmed text; an error when required and empty, or longer than maxLength.
    std::string text(const char* key, const std::string& label, bool required, std::size_t maxLength);
    std::optional<std::int64_t> id(const char* key, const std::string& label, bool required);
    std::optional<std::int64_t> integer(const char* key, const std::string& label, bool required,
                                        std::int64_t min, std::int64_t max);
    std::optional<double> number(const char* key, const std::string& label, bool required,
                                 double min, double max);
    std::optional<bool> flag(const char* key, const std::string& label);
    void error(const std::string& key, const std::string& message);
    bool hasErrors() const { return !errors_.empty(); }
    void check() const;

private:
    const Json& body_;
    Json errors_ = Json::object();
};

bool isValidEmail(const std::string& email);

} // namespace qb
