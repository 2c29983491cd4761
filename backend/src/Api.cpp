/*
 * Builds the HTTP side of the routes: wrap() turns a handler and its Rule into one callable that
 * checks the token and permissions, parses the body, runs the handler under the chosen database
 * access and sends its Reply. A handler refuses by throwing ApiError, which the wrapper turns into
 * the refusal form. findSession() and keptRolePermissions() share caches attached to the Db, and
 * an entry counts only while its stored revision equals the one read at the start of the request.
 * Inside handlers, Ctx reads path, query and files, while Form gathers field errors that take
 * effect only when check() is called.
 */
#include "Api.h"

#include "Clock.h"
#include "Crypto.h"
#include "Utf8.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <mutex>
#include <unordered_map>

namespace qb {

// Thrown rather than returned, so a handler running in the wrapper's write transaction leaves
// before the commit.
void notFound(const std::string& what)
{
    throw ApiError(404, what + " not found.");
}

void unprocessable(const std::string& message)
{
    throw ApiError(422, message);
}

Json ok(const Json& extra)
{
    Json out = {{"status", true}, {"success", true}};
    // Entries of extra are written over the flags, so an extra holding "success" replaces the true
    // set above. It must be an object or null, since key() throws on an array.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out[it.key()] = it.value();
    return out;
}

Json ok(const std::string& message, const Json& extra)
{
    Json out = {{"status", true}, {"success", true}, {"message", message}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out[it.key()] = it.value();
    return out;
}

Reply refuse(int http, const std::string& message, Json errors)
{
    // Anything but an object becomes {}, so the client can read "errors" as a map of fields in
    // every refusal built here.
    return Reply(http, Json{{"status", false},
                            {"success", false},
                            {"message", message},
                            {"errors", errors.is_object() ? std::move(errors) : Json::object()}});
}

Reply okText(const std::string& members)
{
    return okText([&](std::string& out) { out += members; });
}

Reply okText(const std::function<void(std::string&)>& writeMembers)
{
    static constexpr std::string_view head = "{\"status\":true,\"success\":true,";
    // The body stays null, because the wrapper sends text in its place whenever text is not empty.
    Reply reply(nullptr);
    reply.text = head;
    writeMembers(reply.text);
    // The head ends in a comma. With nothing written that comma is overwritten, giving
    // {"status":true,"success":true}; otherwise the brace is appended. The writer must therefore
    // only append, and leave no comma after its last member.
    if (reply.text.size() == head.size())
        reply.text.back() = '}'; // no members
    else
        reply.text += '}';
    return reply;
}

bool Session::can(const std::string& permission) const
{
    // Decided before the list is looked at, so an administrator passes even with an empty
    // permissions list.
    if (privileged)
        return true;
    // Both sides are trimmed and lowered, so a stored " Orders.View" admits a route that asks for
    // "orders.view".
    const std::string wanted = lower(trim(permission));
    for (const auto& p : permissions)
        if (lower(trim(p)) == wanted)
            return true;
    return false;
}

bool isAdministratorRole(const std::string& roleName, bool isDefault)
{
    // The comparison is exact, unlike the one in Session::can(): "Admin" does not match, and
    // neither does an "admin" role that is not a default one.
    return isDefault && roleName == "admin";
}

std::vector<std::string> allPermissions(Db& db)
{
    std::vector<std::string> out;
    for (const auto& row : db.rows("SELECT name FROM permissions ORDER BY id"))
        out.push_back(row["name"].get<std::string>());
    return out;
}

// Reads the database each time; requests go through keptRolePermissions(), which calls this when
// it has no usable entry.
std::vector<std::string> rolePermissions(Db& db, std::int64_t roleId)
{
    std::vector<std::string> out;
    for (const auto& row : db.rows("SELECT p.name FROM role_permissions rp "
                                   "JOIN permissions p ON p.id = rp.permission_id "
                                   "WHERE rp.role_id = ? ORDER BY p.id",
                                   {roleId}))
        out.push_back(row["name"].get<std::string>());
    return out;
}

namespace {

// The permissions of each role kept between requests, with the revision of the permissions
// (permissions_revision, counted by triggers whoever writes the file) they were read at.
struct KeptPermissions {
    // Each entry carries its own revision, and the list behind names is not changed once stored.
    struct Entry {
        std::int64_t revision = 0;
        std::shared_ptr<const std::vector<std::string>> names;
    };
    // Guards roles, which requests on several server threads read and change.
    std::mutex mutex;
    std::unordered_map<std::int64_t, Entry> roles;
};

// The role's permissions as of `revision` or later: the revision is read before the permissions,
// so a change in between only makes the next request read them again.
std::vector<std::string> keptRolePermissions(Db& db, std::int64_t roleId, const Json& revisionValue)
{
    // Inside a write what is read may yet be rolled back; without a revision nothing is known.
    if (db.writing() || !revisionValue.is_number_integer())
        return rolePermissions(db, roleId);
    const std::int64_t revision = revisionValue.get<std::int64_t>();
    auto& kept = db.attached<KeptPermissions>();
    {
        std::lock_guard lock(kept.mutex);
        auto it = kept.roles.find(roleId);
        // Only an equal revision counts: an entry read at 7 is passed over by a request that saw
        // 8. The list is copied into the return value while the lock is still held.
        if (it != kept.roles.end() && it->second.revision == revision)
            return *it->second.names;
    }
    // The query runs with no lock held, so a slow read does not hold up other requests. Two
    // requests missing together both read, and the later one stores its result.
    auto names = std::make_shared<const std::vector<std::string>>(rolePermissions(db, roleId));
    std::lock_guard lock(kept.mutex);
    // Entries of other revisions will not be asked for again.
    for (auto it = kept.roles.begin(); it != kept.roles.end();)
        it = it->second.revision != revision ? kept.roles.erase(it) : std::next(it);
    kept.roles[roleId] = {revision, names};
    return *names;
}

// Sessions kept between requests by token hash, as read at a revision of the sessions, users,
// roles and branches (sessions_revision, counted by triggers whoever writes the file).
struct KeptSessions {
    static constexpr std::size_t kMaxEntries = 10000;
    std::mutex mutex;
    // One revision stands for the whole map, unlike KeptPermissions. The map is still empty at -1,
    // so the first lookup misses whatever the revision is.
    std::int64_t revision = -1;
    std::unordered_map<std::string, std::shared_ptr<const Json>> rows;
};

} // namespace

// Works in steps: hash the token, read the revisions, take the row from the cache or the database,
// expire it if idle, fill the Session, then write back the branch or time of use if needed. The
// wrapper calls it before it opens the route's own transaction, so the transactions here commit
// separately from the handler's work.
std::optional<Session> findSession(Db& db, const Config& config, const std::string& token)
{
    // Tokens of an impossible length are turned away before any hashing or query.
    if (token.size() < 16 || token.size() > 256)
        return std::nullopt;
    const std::string hash = crypto::sha256Hex(token);
    // The revisions are read before the session, so that a change in between only makes the
    // next request read it again.
    const auto revisions = db.row("SELECT (SELECT revision FROM sessions_revision WHERE id = 1) AS sessions, "
                                  "(SELECT revision FROM permissions_revision WHERE id = 1) AS permissions");
    // A SELECT without FROM yields one row even when both subqueries find nothing. A missing
    // revision thus shows up as null here, which switches keeping off, and not as a missing row.
    const Json& revision = (*revisions)["sessions"];
    // Inside a write what is read may yet be rolled back; without a revision nothing is known.
    const bool keep = !db.writing() && revision.is_number_integer();
    auto& kept = db.attached<KeptSessions>();
    std::shared_ptr<const Json> row;
    if (keep) {
        // Only the pointer is copied under the lock. It keeps the row alive for this request even
        // if another thread clears the map meanwhile.
        std::lock_guard lock(kept.mutex);
        if (kept.revision == revision.get<std::int64_t>())
            if (auto it = kept.rows.find(hash); it != kept.rows.end())
                row = it->second;
    }
    if (!row) {
        // The session, its user and role, and whether its branch is still there (otherwise it
        // falls back to the restaurant's first branch), in one statement.
        auto fresh = db.row("SELECT s.user_id, s.branch_id, s.last_used_at, u.restaurant_id, u.role_id, "
                            "COALESCE(r.name, '') AS role_name, COALESCE(r.display_name, '') AS role_display, "
                            "COALESCE(r.is_default, 0) AS role_default, "
                            "EXISTS (SELECT 1 FROM branches b WHERE b.id = s.branch_id "
                            "AND b.restaurant_id = u.restaurant_id AND b.deleted = 0) AS branch_kept "
                            "FROM sessions s JOIN users u ON u.id = s.user_id "
                            "LEFT JOIN roles r ON r.id = u.role_id "
                            "WHERE s.token_hash = ? AND u.is_active = 1",
                            {hash});
        // No row means an unknown token or an inactive user. A user without a role still gets one,
        // through the LEFT JOIN and the COALESCE defaults. Nothing is stored for a miss, so a bad
        // token is looked up again each time.
        if (!fresh)
            return std::nullopt;
        row = std::make_shared<const Json>(std::move(*fresh));
        if (keep) {
            std::lock_guard lock(kept.mutex);
            // A new revision makes all kept rows useless, and a full map is emptied rather than
            // trimmed: with 10000 rows kept, storing one more leaves just that one.
            if (kept.revision != revision.get<std::int64_t>() || kept.rows.size() >= KeptSessions::kMaxEntries) {
                kept.rows.clear();
                kept.revision = revision.get<std::int64_t>();
            }
            kept.rows[hash] = row;
        }
    }
    // A session whose branch_id is null counts as well, because the EXISTS comparison then finds
    // no branch and gives 0.
    const bool branchGone = (*row)["branch_kept"] != 1;
    const std::int64_t now = clock::epochSeconds();
    const Json& lastUsed = (*row)["last_used_at"];
    // The limit itself is still accepted: with 3600 seconds allowed and a last use at 1000, a
    // request at 4600 passes and one at 4601 removes the session. A session with no recorded use
    // does not expire here; it gets its first time below.
    if (lastUsed.is_number() && now - lastUsed.get<std::int64_t>() > config.sessionIdleSeconds) {
        Db::Transaction tx(db);
        db.run("DELETE FROM sessions WHERE token_hash = ?", {hash});
        // Committed before returning, so the removal stays although the request itself is refused.
        tx.commit();
        return std::nullopt;
    }
    Session s;
    s.tokenHash = hash;
    s.userId = (*row)["user_id"].get<std::int64_t>();
    s.restaurantId = (*row)["restaurant_id"].get<std::int64_t>();
    // The 0 is only a placeholder: a null branch also makes branchGone true, so it is replaced
    // below.
    s.branchId = (*row)["branch_id"].is_number() ? (*row)["branch_id"].get<std::int64_t>() : 0;
    s.roleName = (*row)["role_name"].get<std::string>();
    s.roleDisplayName = (*row)["role_display"].get<std::string>();
    s.roleIsDefault = (*row)["role_default"] == 1;
    s.privileged = isAdministratorRole(s.roleName, s.roleIsDefault);
    // Without a role, roleId stays 0 and the permissions stay empty, so the user reaches only
    // routes that ask for no particular permission.
    if ((*row)["role_id"].is_number()) {
        s.roleId = (*row)["role_id"].get<std::int64_t>();
        s.permissions = keptRolePermissions(db, s.roleId, (*revisions)["permissions"]);
    }

    // Use is noted once a minute at most, so that reading does not turn every request into a write.
    const bool stale = !lastUsed.is_number() || now - lastUsed.get<std::int64_t>() >= 60;
    if (branchGone || stale) {
        Db::Transaction tx(db);
        // The replacement is saved in the session row too, so later requests start from the same
        // branch. The time of use is then updated along with it, even when it was not yet stale.
        if (branchGone) {
            s.branchId = db.scalar("SELECT id FROM branches WHERE restaurant_id = ? AND deleted = 0 "
                                   "ORDER BY id LIMIT 1",
                                   {s.restaurantId});
            db.run("UPDATE sessions SET branch_id = ? WHERE token_hash = ?", {s.branchId, hash});
        }
        db.run("UPDATE sessions SET last_used_at = ? WHERE token_hash = ?", {now, hash});
        tx.commit();
    }
    return s;
}

const Session& Ctx::user() const
{
    // Open routes never read the token, so there this throws, and branchId() and restaurantId()
    // with it.
    if (!session)
        throw ApiError(401, "Unauthenticated.");
    return *session;
}

std::string Ctx::pathText(std::size_t i) const
{
    // Index 0 would be the whole matched path. A capture that does not exist gives an empty text,
    // which pathIdOf() refuses.
    if (i >= req.matches.size())
        return {};
    return req.matches[static_cast<int>(i)].str();
}

std::optional<std::int64_t> pathIdOf(const std::string& text)
{
    // Eighteen digits reach at most 999999999999999999, below the 64-bit limit of
    // 9223372036854775807, so the number cannot overflow. The check for digits also shuts out
    // signs, spaces and points before readId() sees the text.
    const bool digits = !text.empty() && text.size() <= 18
        && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    return digits ? readId(Json(text)) : std::nullopt;
}

std::int64_t Ctx::pathId(std::size_t i, const std::string& what) const
{
    auto id = pathIdOf(pathText(i));
    // A malformed id is answered like a missing record, with 404 and not 422.
    if (!id)
        notFound(what);
    return *id;
}

std::optional<std::string> Ctx::query(const std::string& key) const
{
    // A parameter present but empty, as in "?search=", gives an empty text and not nullopt.
    if (!req.has_param(key.c_str()))
        return std::nullopt;
    return req.get_param_value(key.c_str());
}

const httplib::MultipartFormData* Ctx::file(std::initializer_list<const char*> names) const
{
    // The order of names decides, not the order of the parts in the body. Parts without a filename
    // are text fields, which parseBody() collects instead. The pointer is into the request and
    // must not outlive it.
    for (const char* name : names)
        for (auto [it, end] = req.files.equal_range(name); it != end; ++it)
            if (!it->second.filename.empty())
                return &it->second;
    return nullptr;
}

std::optional<std::pair<std::string, std::string>> Ctx::period() const
{
    const std::string start = trim(query("start_date").value_or(""));
    const std::string end = trim(query("end_date").value_or(""));
    // Explicit dates win over a named range. One alone is enough: start_date=2024-03-01 gives
    // 2024-03-01 to 9999-12-31, the open end being filled with the outermost date of the same
    // form, which also sorts correctly as text.
    if (!start.empty() || !end.empty()) {
        if ((!start.empty() && !clock::parseDate(start)) || (!end.empty() && !clock::parseDate(end)))
            throw ApiError(422, "Dates must be written as YYYY-MM-DD.");
        return std::make_pair(start.empty() ? std::string("0000-01-01") : start,
                              end.empty() ? std::string("9999-12-31") : end);
    }
    // "date_range_type" is read only when "date_range" is absent; an empty "date_range" still
    // hides it.
    const std::string name = trim(query("date_range").value_or(query("date_range_type").value_or("")));
    bool known = true;
    auto range = clock::namedRange(name, known);
    if (!known)
        throw ApiError(422, "The date range \"" + name + "\" is not known.");
    return range;
}

namespace {

std::optional<std::string> bearerToken(const httplib::Request& req)
{
    const std::string header = req.get_header_value("Authorization");
    const std::string prefix = "bearer ";
    // The scheme is matched in any letter case, and a header of just "Bearer " is too short to
    // pass.
    if (header.size() <= prefix.size() || lower(header.substr(0, prefix.size())) != prefix)
        return std::nullopt;
    std::string token = trim(header.substr(prefix.size()));
    if (token.empty())
        return std::nullopt;
    return token;
}

constexpr std::size_t kMaxJsonBody = 1024 * 1024;
// Answers of this size or more are sent without a copy (order lists, the catalogue).
constexpr std::size_t kLargeAnswer = 64 * 1024;

// The JSON body, or the text fields of a multipart body, as one object.
Json parseBody(const httplib::Request& req)
{
    if (req.is_multipart_form_data()) {
        Json fields = Json::object();
        for (const auto& [name, part] : req.files) {
            if (!part.filename.empty())
                continue;
            // Texts are stored and sent back as JSON: they must be UTF-8.
            if (!utf8::valid(name))
                throw ApiError(422, "A field name of the form is not valid UTF-8 text.");
            // The name was checked first because it goes into this message and serves as the key
            // in errors, both of which are sent as JSON.
            if (!utf8::valid(part.content)) {
                const std::string message = "The " + name + " field must be valid UTF-8 text.";
                throw ApiError(422, message, Json{{name, Json::array({message})}});
            }
            // A repeated field keeps its last value. Values stay texts, so a form sends "5" where
            // a JSON body may send 5.
            fields[name] = part.content;
        }
        return fields;
    }
    // Uploads may be larger (they are multipart); a JSON body stays within 1 MB.
    if (req.body.size() > kMaxJsonBody)
        throw ApiError(413, "The request body is too large.");
    // A blank body counts as an empty object, so requests without one, such as a plain GET, still
    // reach the handler.
    if (trim(req.body).empty())
        return Json::object();
    // Measured on the raw text, before a value of that depth is ever built.
    if (nestedDeeperThan(req.body, kMaxJsonDepth))
        throw ApiError(422, "The request body is nested too deeply.");
    // The parser refuses text that is not UTF-8 (JSON texts are UTF-8 by definition).
    Json parsed = Json::parse(req.body, nullptr, false);
    // With exceptions switched off, the parser reports bad text through a discarded value.
    if (parsed.is_discarded())
        throw ApiError(400, "The request body is not valid JSON.");
    if (!parsed.is_object())
        throw ApiError(422, "The request body must be a JSON object.");
    return parsed;
}

std::string permissionList(const std::vector<std::string>& names)
{
    std::string out;
    for (const auto& name : names)
        out += (out.empty() ? "" : " or ") + name;
    return out;
}

} // namespace

void AnswerRules::add(Rule rule)
{
    std::lock_guard<std::mutex> lock(mutex_);
    rules_.push_back(std::move(rule));
}

std::optional<AnswerRules::Rule> AnswerRules::take(const std::string& method, const std::string& path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
        // "/orders*" matches "/orders" and "/orders/5"; a lone "*" leaves an empty stem and
        // matches every path.
        const bool prefix = !it->path.empty() && it->path.back() == '*';
        const std::string stem = prefix ? it->path.substr(0, it->path.size() - 1) : it->path;
        if (it->method == method && (prefix ? path.compare(0, stem.size(), stem) == 0 : path == stem)) {
            // With skip at 2, two matching requests are served as usual and the third gets the
            // rule. The search stops here, so later rules are not tried for a skipped request.
            if (it->skip > 0) {
                --it->skip;
                return std::nullopt;
            }
            // Moved out first, since erase() destroys the element.
            Rule rule = std::move(*it);
            rules_.erase(it);
            return rule;
        }
    }
    return std::nullopt;
}

httplib::Server::Handler Api::wrap(Rule rule, bool writes, Handler handler)
{
    // The Api object is only a registration helper: the handler keeps references to the
    // database and the settings, which live as long as the server.
    Db& db = db_;
    const Config& config = config_;
    // Asked once, at registration: a recorder enabled later does not see routes registered before.
    Recorder* recorder = recorder_ && recorder_->enabled() ? recorder_ : nullptr;
    // After this, ByMethod means a read from a snapshot. A choice made by the route is kept, so a
    // GET declared with writes() runs in a write transaction.
    if (rule.access == Rule::Access::ByMethod)
        rule.access = writes ? Rule::Access::Writes : Rule::Access::ByMethod;
    // The answer rules are shared by pointer and outlive the Api object; the database, settings
    // and recorder are not owned and must outlive the handler.
    return [&db, &config, recorder, answerRules = answerRules_, rule = std::move(rule),
            handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        Ctx ctx(req, db, config);
        const std::optional<AnswerRules::Rule> hook = answerRules ? answerRules->take(req.method, req.path) : std::nullopt;
        // Every outcome, refusals included, comes back as one Reply, so recording and sending are
        // written once below.
        Reply reply = [&]() -> Reply {
            // A plain refusal and a cut without carryOut both stop here before the handler runs. A
            // cut with carryOut goes on, and only its answer is lost.
            if (hook && !hook->replace && (!hook->cut || !hook->carryOut))
                return refuse(hook->http, hook->message);
            if (hook && hook->replace && !hook->carryOut)
                return Reply(Json::object());
            try {
                if (rule.needsToken) {
                    auto token = bearerToken(req);
                    if (token)
                        ctx.session = findSession(db, config, *token);
                    if (!ctx.session)
                        return refuse(401, "Unauthenticated.");
                    // Runs before the body is parsed, so a caller without the permission gets 403
                    // whatever the body holds.
                    if (!rule.anyOf.empty()
                        && std::none_of(rule.anyOf.begin(), rule.anyOf.end(),
                                        [&](const std::string& p) { return ctx.session->can(p); }))
                        return refuse(403, "You do not have permission to perform this action. Required: "
                                               + permissionList(rule.anyOf) + ".");
                }
                ctx.body = parseBody(req);
                switch (rule.access) {
                case Rule::Access::Writes: {
                    // A refusal thrown half-way leaves nothing behind.
                    Db::Transaction tx(db);
                    // Only an exception undoes the writes: a handler that returns refuse()
                    // normally still has its transaction committed.
                    Reply out = handler(ctx);
                    tx.commit();
                    return out;
                }
                // No transaction or snapshot surrounds the handler here; it must open its own
                // around its writes.
                case Rule::Access::OwnLocks:
                    return handler(ctx);
                case Rule::Access::ByMethod:
                    break;
                }
                // Held until the handler has returned, so all its queries see the same state.
                Db::ReadSnapshot snapshot(db);
                return handler(ctx);
            } catch (const ApiError& e) {
                // Must come before the std::exception handler: ApiError derives from it, and each
                // refusal would otherwise end as a 500.
                return refuse(e.http, e.what(), e.errors);
            } catch (const std::exception& e) {
                // The cause goes to the log only; the client gets a fixed sentence.
                std::cerr << "quenmora-backend: " << req.method << ' ' << req.path << " failed: " << e.what()
                          << std::endl;
                return refuse(500, "The server could not complete the request.");
            }
        }();
        // Records the status of the handler's own reply, even when a test rule replaces or cuts
        // the answer below.
        if (recorder)
            recorder->record(req, reply.http);
        res.status = reply.http;
        for (const auto& [name, value] : reply.headers)
            res.set_header(name.c_str(), value);
        // A large answer is sent from its own text: the response would take a copy of it.
        if (hook && hook->replace) {
            res.status = hook->replaceHttp;
            res.set_content(hook->replaceBody, hook->replaceType.empty() ? "text/html" : hook->replaceType.c_str());
            return;
        }
        if (hook && hook->cut) {
            // The head goes out, then the connection closes: the answer never arrives whole. (A
            // success status: the error handler would give a refusal a body of its own.)
            res.status = 200;
            // The head announces 64 bytes, and the provider gives up without sending one.
            res.set_content_provider(64, "application/json",
                                     [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        if (!reply.sharedText && reply.text.size() >= kLargeAnswer)
            reply.sharedText = std::make_shared<const std::string>(std::move(reply.text));
        if (reply.sharedText) {
            // Taken before the pointer is moved into the lambda. The lambda owns the text because
            // it is sent after this handler has returned and reply is gone.
            const std::size_t size = reply.sharedText->size();
            res.set_content_provider(
                size, "application/json",
                [text = std::move(reply.sharedText)](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    return sink.write(text->data() + offset, std::min(length, text->size() - offset));
                });
        } else if (reply.text.empty()) {
            res.set_content(dumpText(reply.body), "application/json");
        } else {
            res.set_content(std::move(reply.text), "application/json");
        }
    };
}

// Bypasses wrap(): there is no session, parsed body or conversion of ApiError, so the handler sets
// the whole response itself.
void Api::getRaw(const std::string& pattern, RawHandler handler)
{
    Db& db = db_;
    Recorder* recorder = recorder_ && recorder_->enabled() ? recorder_ : nullptr;
    server_.Get(pattern, [&db, recorder, handler = std::move(handler)](const httplib::Request& req,
                                                                       httplib::Response& res) {
        {
            // The inner block ends the snapshot before the request is recorded.
            Db::ReadSnapshot snapshot(db);
            handler(req, res, db);
        }
        if (recorder)
            recorder->record(req, res.status);
    });
}

void Api::get(const std::string& pattern, Rule rule, Handler handler)
{
    server_.Get(pattern, wrap(std::move(rule), false, std::move(handler)));
}

void Api::post(const std::string& pattern, Rule rule, Handler handler)
{
    server_.Post(pattern, wrap(std::move(rule), true, std::move(handler)));
}

void Api::put(const std::string& pattern, Rule rule, Handler handler)
{
    server_.Put(pattern, wrap(std::move(rule), true, std::move(handler)));
}

void Api::patch(const std::string& pattern, Rule rule, Handler handler)
{
    server_.Patch(pattern, wrap(std::move(rule), true, std::move(handler)));
}

void Api::del(const std::string& pattern, Rule rule, Handler handler)
{
    server_.Delete(pattern, wrap(std::move(rule), true, std::move(handler)));
}

bool Form::has(const char* key) const
{
    // An explicit null counts as not given.
    return !member(body_, key).is_null();
}

void Form::error(const std::string& key, const std::string& message)
{
    // The array is created and filled in the same call, so no field has an empty list; check()
    // relies on that.
    if (!errors_.contains(key))
        errors_[key] = Json::array();
    errors_[key].push_back(message);
}

// Problems are noted and not thrown, so the result may be used only after check(). An optional
// text that is absent and one that is blank both give ""; has() tells null or absent from given.
std::string Form::text(const char* key, const std::string& label, bool required, std::size_t maxLength)
{
    const Json& value = member(body_, key);
    std::string out;
    if (!value.is_null()) {
        auto t = readText(value);
        if (!t) {
            error(key, "The " + label + " must be a text.");
            return {};
        }
        out = trim(*t);
    }
    if (required && out.empty())
        error(key, "The " + label + " field is required.");
    else if (utf8::length(out) > maxLength)
        error(key, "The " + label + " may not be longer than " + std::to_string(maxLength) + " characters.");
    return out;
}

std::optional<std::int64_t> Form::id(const char* key, const std::string& label, bool required)
{
    const Json& value = member(body_, key);
    // A blank text, as an unselected form field sends, counts as not given. integer() and number()
    // make no such exception and pass it on to be read as a number.
    if (value.is_null() || (value.is_string() && trim(value.get<std::string>()).empty())) {
        if (required)
            error(key, "The " + label + " field is required.");
        return std::nullopt;
    }
    auto id = readId(value);
    if (!id)
        error(key, "The selected " + label + " is invalid.");
    return id;
}

std::optional<std::int64_t> Form::integer(const char* key, const std::string& label, bool required,
                                          std::int64_t min, std::int64_t max)
{
    const Json& value = member(body_, key);
    if (value.is_null()) {
        if (required)
            error(key, "The " + label + " field is required.");
        return std::nullopt;
    }
    auto v = readInt(value);
    if (!v) {
        error(key, "The " + label + " must be a whole number.");
        return std::nullopt;
    }
    // Both bounds are allowed: with 1 to 5, a 5 passes and a 6 is refused.
    if (*v < min || *v > max) {
        error(key, "The " + label + " must be between " + std::to_string(min) + " and " + std::to_string(max) + ".");
        return std::nullopt;
    }
    return v;
}

std::optional<double> Form::number(const char* key, const std::string& label, bool required, double min,
                                   double max)
{
    const Json& value = member(body_, key);
    if (value.is_null()) {
        if (required)
            error(key, "The " + label + " field is required.");
        return std::nullopt;
    }
    auto v = readNumber(value);
    if (!v) {
        error(key, "The " + label + " must be a number.");
        return std::nullopt;
    }
    if (*v < min || *v > max) {
        error(key, "The " + label + " is out of range.");
        return std::nullopt;
    }
    return v;
}

// Absent gives nullopt, so a caller can tell "leave as it is" from false.
std::optional<bool> Form::flag(const char* key, const std::string& label)
{
    const Json& value = member(body_, key);
    if (value.is_null())
        return std::nullopt;
    auto v = readFlag(value);
    if (!v)
        error(key, "The " + label + " field must be true or false.");
    return v;
}

void Form::check() const
{
    if (errors_.empty())
        return;
    // The first message of the first field becomes the main message, and the full map goes along
    // as errors.
    throw ApiError(422, errors_.begin().value()[0].get<std::string>(), errors_);
}

bool isValidEmail(const std::string& email)
{
    if (email.size() < 3 || email.size() > 191)
        return false;
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || at != email.rfind('@'))
        return false;
    const std::string domain = email.substr(at + 1);
    // "example.com" passes, while "localhost", ".com" and "example." do not.
    if (domain.empty() || domain.find('.') == std::string::npos || domain.front() == '.' || domain.back() == '.')
        return false;
    // Refuses spaces and control characters. Without the cast, bytes from 128 up could count as
    // negative, and accented letters would be refused too.
    for (char c : email)
        if (static_cast<unsigned char>(c) <= ' ')
            return false;
    return true;
}

} // namespace qb
