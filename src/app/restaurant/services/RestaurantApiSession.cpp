// The session of the backend client: restore, sign-in, sign-out, the two setters, the
// restaurant-admin sign-up and the password-reset request.
#include "restaurant/services/RestaurantApiService.h"

#include "platform/PlatformRegistry.h"
#include "platform/PlatformServices.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/services/HttpExchange.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <functional>

using quenmora::api::Reply;
using quenmora::api::Write;
using quenmora::wire::Json;
namespace wire = quenmora::wire;
namespace platform = quenmora::platform;

namespace {

// Reads the text as UTF-8, the encoding fail() writes through toStdString(), so non-ASCII messages
// survive the trip through the exception.
QString errorText(const std::exception &e) { return QString::fromUtf8(e.what()); }

// Ends the current step by throwing. The nearest catch turns the message into a log line, a
// failure answer or an entry in a list of failures; [[noreturn]] lets callers go on without a
// return of their own.
[[noreturn]] void fail(const QString &message) { throw std::runtime_error(message.toStdString()); }

QString keyName(const char *key) { return QString::fromLatin1(key); }

// noquote() keeps Qt from wrapping the line in quotes and escaping its characters.
void debugLine(const QString &line) { qDebug().noquote() << line; }

// Reads one stored part; a part that holds nothing is left alone, one that fails to decode is
// skipped with a log line.
void restorePart(platform::Preferences *prefs, const char *key, const QString &errorPrefix,
                 const std::function<void(const Json &)> &apply)
{
    // A missing key returns before apply runs, so the member that apply would set keeps its value.
    const std::optional<QString> text = prefs->getString(keyName(key));
    if (!text)
        return;
    // Parse errors, the fail() below and whatever apply throws all end in this catch. One damaged
    // part therefore costs only itself, and init() goes on to the next.
    try {
        const Json json = wire::parseJsonText(wire::toUtf8(*text));
        if (json.is_discarded())
            fail(QStringLiteral("not JSON"));
        apply(json);
    } catch (const std::exception &e) {
        debugLine(errorPrefix + errorText(e));
    }
}

// Hands back the same reference, so it can wrap an argument of fromJson in place. Its exception is
// meant for the catch in restorePart.
const Json &requireObject(const Json &v)
{
    if (!v.is_object())
        fail(QStringLiteral("not a JSON object"));
    return v;
}

// The answer of an account call as an object: JSON that is not an object counts as an empty
// object; a body that is not JSON throws.
Json answerObject(const QString &text, int status)
{
    // Example: the body [] with status 422 gives an empty object, so the caller falls back to its
    // default message. The same body with 200 throws, and an HTML page throws with any status.
    Json reply = wire::parseJsonText(wire::toUtf8(text));
    if (reply.is_discarded())
        fail(QStringLiteral("the answer (HTTP %1) is not JSON").arg(status));
    // A success status confirms only with an object (a null or a list confirms nothing).
    if (!reply.is_object() && status >= 200 && status <= 299)
        fail(QStringLiteral("the answer (HTTP %1) is not a JSON object").arg(status));
    return reply.is_object() ? reply : Json::object();
}

// The seconds of a Retry-After header (at least 1, at most a day); none without one, or for a
// date, which this server does not send.
std::optional<int> retryAfterSeconds(const quenmora::api::http::Headers &headers)
{
    // Header names are compared without regard to case. A value that is not a whole number, or is
    // negative, is passed over and the search goes on to the next header.
    for (const auto &[name, value] : headers) {
        if (name.compare("Retry-After", Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        // Parsed as 64 bits and clamped before the cast to int, so a huge value cannot overflow.
        // Examples: 0 gives 1, 120 stays 120, 100000 gives 86400.
        const qint64 seconds = value.trimmed().toLongLong(&ok);
        if (ok && seconds >= 0)
            return int(std::clamp<qint64>(seconds, 1, 24 * 3600));
    }
    return std::nullopt;
}

// The common shape of the sign-up and reset answers: a boolean status and a message. The HTTP
// status travels beside it in Reply, and a successful sign-up adds a data field.
Json result(bool status, const QString &message)
{
    Json out = Json::object();
    out["status"] = status;
    out["message"] = wire::toUtf8(message);
    return out;
}

// Method and path of each call in one place. The path is appended to m_origin, so it has to start
// with a slash.
const Write loginWrite{"POST", u"/api/v1/auth/login"};
const Write logoutWrite{"POST", u"/api/v1/auth/logout"};
const Write createAdminWrite{"POST", u"/api/master-superadmin/create-admin"};
const Write passwordResetWrite{"POST", u"/forgot-password"};

}  // namespace

// ---- Restore ----------------------------------------------------------------------------------

QCoro::Task<RestaurantApiService *> RestaurantApiService::init()
{
    // The whole restore sits in one try: a missing store ends it with a log line, and the caller
    // still gets the service, holding whatever was loaded up to then. The token comes first, then
    // the preference parts.
    try {
        platform::SecureStore *secure = platform::secureStore();
        if (!secure)
            fail(QStringLiteral("no secure credential store is registered"));
        if (const std::optional<QString> stored = co_await secure->read(keyName(tokenKey)))
            m_token = *stored;

        platform::Preferences *prefs = platform::preferences();
        if (!prefs)
            fail(QStringLiteral("no preferences store is registered"));
        // Each part is decoded on its own. The member is assigned only after fromJson has
        // returned, so a failed decode leaves it as it was.
        restorePart(prefs, userKey, QStringLiteral("Error decoding cached restaurant user: "), [this](const Json &j) {
            m_currentUser = RestaurantAuthUser::fromJson(requireObject(j));
        });
        restorePart(prefs, restaurantKey, QStringLiteral("Error decoding cached restaurant info: "), [this](const Json &j) {
            m_restaurantInfo = RestaurantInfo::fromJson(requireObject(j));
        });
        restorePart(prefs, activeBranchKey, QStringLiteral("Error decoding cached branch: "), [this](const Json &j) {
            m_activeBranch = RestaurantBranchInfo::fromJson(requireObject(j));
        });
        restorePart(prefs, branchesKey, QStringLiteral("Error decoding cached branches: "), [this](const Json &j) {
            if (!j.is_array())
                fail(QStringLiteral("not a JSON list"));
            // Filled in a local list and assigned at the end, so an entry that throws leaves
            // m_branches untouched. Entries that are not objects are dropped: an object, a 5 and a
            // null give one branch.
            QList<RestaurantBranchInfo> list;
            for (const Json &e : j) {
                if (e.is_object())
                    list.append(RestaurantBranchInfo::fromJson(e));
            }
            m_branches = list;
        });
    } catch (const std::exception &e) {
        debugLine(QStringLiteral("RestaurantApiService initialization error: ") + errorText(e));
    }
    co_return this;
}

// ---- Storage ----------------------------------------------------------------------------------

void RestaurantApiService::storePreference(const char *key, const Json &value)
{
    // Throws when there is no store or the write is refused. The two setters catch that and log
    // it; storeSession() passes it on to login().
    platform::Preferences *prefs = platform::preferences();
    if (!prefs)
        fail(QStringLiteral("no preferences store is registered"));
    if (!prefs->setString(keyName(key), wire::fromUtf8(value.dump())))
        fail(QStringLiteral("cannot store %1").arg(keyName(key)));
}

QCoro::Task<> RestaurantApiService::storeSession()
{
    // Writes the members as they stand, so login() has to assign them first. The token goes to the
    // secure store only and never to the preferences; without a secure store the other parts are
    // still written.
    if (platform::SecureStore *secure = platform::secureStore()) {
        const QString key = keyName(tokenKey);
        const QString token = m_token.value_or(QString());
        if (!co_await secure->write(key, token))
            fail(QStringLiteral("cannot store %1").arg(keyName(tokenKey)));
    } else {
        debugLine(QStringLiteral("🔐 [Session] no secure credential store: the token is kept for this run only"));
    }
    platform::Preferences *prefs = platform::preferences();
    if (!prefs)
        fail(QStringLiteral("no preferences store is registered"));
    // A part the answer lacks must not come back from an earlier session.
    auto storeOrRemove = [&](const char *key, const std::optional<Json> &value) {
        // Either branch throws on failure, which ends storeSession() there and leaves the parts
        // after it as they were.
        if (value)
            storePreference(key, *value);
        else if (!prefs->remove(keyName(key)))
            fail(QStringLiteral("cannot remove %1").arg(keyName(key)));
    };
    // The explicit std::optional<Json> gives both arms of the conditional a common type; a bare
    // Json beside std::nullopt would not say which type is wanted.
    storeOrRemove(userKey, m_currentUser ? std::optional<Json>(m_currentUser->toJson()) : std::nullopt);
    storeOrRemove(restaurantKey, m_restaurantInfo ? std::optional<Json>(m_restaurantInfo->toJson()) : std::nullopt);
    storeOrRemove(activeBranchKey, m_activeBranch ? std::optional<Json>(m_activeBranch->toJson()) : std::nullopt);
    // Stays empty when there are no branches, so the key is removed instead of an empty list being
    // stored.
    std::optional<Json> list;
    if (!m_branches.isEmpty()) {
        list = Json::array();
        for (const RestaurantBranchInfo &b : m_branches)
            list->push_back(b.toJson());
    }
    storeOrRemove(branchesKey, list);
}

QCoro::Task<> RestaurantApiService::removeStoredSession()
{
    // Failures are collected and thrown together at the end, so one part that cannot be removed
    // does not keep the others in storage.
    QStringList failures;
    if (platform::SecureStore *secure = platform::secureStore()) {
        bool removed = false;
        // A throw from the secure store is noted like a refusal, and the preference keys below are
        // still tried.
        try {
            removed = co_await secure->remove(keyName(tokenKey));
        } catch (const std::exception &e) {
            failures.append(errorText(e));
        }
        // When remove() threw, its message is already in the list; the isEmpty() test keeps the
        // same failure from being reported twice.
        if (!removed && failures.isEmpty())
            failures.append(QStringLiteral("cannot remove %1").arg(keyName(tokenKey)));
    }
    platform::Preferences *prefs = platform::preferences();
    // Without a preferences store each of the four keys counts as a failure, because nothing shows
    // that its data is gone.
    for (const char *key : {userKey, restaurantKey, activeBranchKey, branchesKey}) {
        if (!prefs || !prefs->remove(keyName(key)))
            failures.append(QStringLiteral("cannot remove %1").arg(keyName(key)));
    }
    if (!failures.isEmpty())
        fail(failures.join(QStringLiteral("; ")));
}

// ---- Sign-in and sign-out ---------------------------------------------------------------------

QCoro::Task<RestaurantLoginResponse> RestaurantApiService::login(QString email, QString password,
                                                                 bool rememberSession)
{
    // The parameters are taken by value because the coroutine suspends at co_await and the
    // caller's strings may be gone by then. Exceptions are turned into a failure response, so
    // callers see no throw from this block.
    try {
        const QUrl url(m_origin + loginWrite.pattern());
        const QString shown = shownUrl(url);
        Json body = Json::object();
        // The email is trimmed, the password is sent exactly as typed, since spaces can belong to
        // it.
        body["email"] = wire::toUtf8(email.trimmed());
        body["password"] = wire::toUtf8(password);
        body["device_name"] = "Restaurant POS Terminal";
        _logRequest(QStringLiteral("POST"), shown, &body);
        const Answer answer = co_await exchange(loginWrite.method(), url, _buildHeaders(url), encodedJson(body));
        const QString text = decodedBody(answer);
        // The answer carries the bearer token: no body in the log.
        _logResponse(QStringLiteral("POST"), shown, answer.status, text, ResponseLog::WithoutBody);

        Json reply = wire::parseJsonText(wire::toUtf8(text));
        // Stricter than answerObject(): an answer that is not an object is refused with any
        // status, because the response is built from its fields.
        if (reply.is_discarded() || !reply.is_object())
            fail(QStringLiteral("the sign-in answer (HTTP %1) is not a JSON object").arg(answer.status));

        std::optional<QString> message = wire::optText(reply, {"message"});
        // Field errors replace the general message, one line per field and only the first text of
        // a list. Example: email with the list Required, Invalid and password with the text Too
        // short give "Required", a line break, "Too short". Null entries are skipped.
        if (const Json *errors = wire::object(reply, {"errors"})) {
            QStringList texts;
            for (auto it = errors->begin(); it != errors->end(); ++it) {
                const Json &v = it.value();
                if (v.is_array() && !v.empty())
                    texts.append(wire::textForm(v.front()));
                else if (!v.is_null())
                    texts.append(wire::textForm(v));
            }
            if (!texts.isEmpty())
                message = texts.join(QLatin1Char('\n'));
        }
        // Two message keys of the server are swapped for readable text. An empty optional compares
        // unequal to both, so a missing message passes through.
        if (message == QLatin1String("auth.success"))
            message = QStringLiteral("Login successful");
        else if (message == QLatin1String("auth.failed"))
            message = QStringLiteral("The provided credentials are incorrect.");
        // Written back into the reply because fromJson below reads its fields from there. A
        // missing or empty message leaves the reply as the server sent it.
        if (message && !message->isEmpty())
            reply["message"] = wire::toUtf8(*message);

        RestaurantLoginResponse response = RestaurantLoginResponse::fromJson(reply);
        // The waiting time is filled in only for 429; with other statuses the header is ignored.
        if (answer.status == 429)
            response.retryAfter = retryAfterSeconds(answer.headers);
        // Status, success flag and token must all be there before the session changes. Otherwise
        // the members and the stored session stay as they are, and the response goes back to the
        // caller with its message.
        if (answer.status == 200 && response.success && response.token) {
            // The token goes into the Authorization header of every later request.
            if (!quenmora::api::http::isHeaderSafe(response.token->toUtf8()))
                fail(QStringLiteral("the sign-in answer holds a token with a control character"));
            // The token check above comes before this first assignment, so a refused token leaves
            // the earlier session in memory.
            m_token = response.token;
            m_currentUser = response.user;
            m_restaurantInfo = response.restaurant;
            m_activeBranch = response.branch;
            // Without a branch of its own the answer's first listed branch becomes active:
            // branches A and B give A. With no list either, the active branch stays empty.
            if (!m_activeBranch && !response.branches.isEmpty())
                m_activeBranch = response.branches.first();
            m_branches = response.branches;
            // The two setters consult this flag later, so that a session which is not remembered
            // does not leak into the preferences through them.
            m_keepSession = rememberSession;
            // A sign-in that is not remembered also deletes what an earlier one stored; otherwise
            // the next init() would restore that older session.
            if (rememberSession)
                co_await storeSession();
            else
                co_await removeStoredSession();
        }
        co_return response;
    } catch (const std::exception &e) {
        debugLine(QStringLiteral("Restaurant Login Exception: ") + errorText(e));
        co_return RestaurantLoginResponse::failure(QStringLiteral("Network error: Please check your internet connection (")
                                                   + errorText(e) + QLatin1Char(')'));
    }
}

QCoro::Task<bool> RestaurantApiService::logout()
{
    // The server call has to come before the members are reset, since the request needs the token
    // that is being signed out. Without a session the call is skipped, but the clearing below
    // still runs.
    if (isAuthenticated()) {
        // A failed call, such as a lost connection, is logged and does not stop the local
        // sign-out.
        try {
            const QUrl url(m_origin + logoutWrite.pattern());
            const QString shown = shownUrl(url);
            _logRequest(QStringLiteral("POST"), shown);
            const Answer answer = co_await exchange(logoutWrite.method(), url, _buildHeaders(url), std::nullopt);
            // Logged only: the session ends here whatever the server says.
            _processResponse(QStringLiteral("POST"), shown, answer, ResponseLog::WithBody, Effect::write);
        } catch (const std::exception &e) {
            debugLine(QStringLiteral("Restaurant logout error: ") + errorText(e));
        }
    }
    // Memory is cleared before storage. If removeStoredSession() throws, the exception reaches the
    // caller, but the session in memory has already ended.
    m_token.reset();
    m_currentUser.reset();
    m_restaurantInfo.reset();
    m_activeBranch.reset();
    m_branches.clear();
    // Until the next sign-in sets the flag again, the setters write to the preferences.
    m_keepSession = true;
    co_await removeStoredSession();
    co_return true;
}

// ---- Setters ----------------------------------------------------------------------------------

QCoro::Task<> RestaurantApiService::updateCurrentRestaurant(RestaurantInfo restaurant)
{
    // Memory is updated first and in each case; only the copy in the preferences depends on the
    // flag.
    m_restaurantInfo = restaurant;
    if (!m_keepSession)
        co_return;
    // A failed write is logged and not passed on: the new value stays in use for this run, while
    // the preferences keep what they had.
    try {
        storePreference(restaurantKey, restaurant.toJson());
    } catch (const std::exception &e) {
        debugLine(QStringLiteral("Error updating cached restaurant: ") + errorText(e));
    }
}

QCoro::Task<> RestaurantApiService::setActiveBranch(RestaurantBranchInfo branch)
{
    // The branch is taken as given, without a lookup in m_branches. It is stored under the key
    // init() reads, so a kept session comes back with this choice.
    m_activeBranch = branch;
    if (!m_keepSession)
        co_return;
    try {
        storePreference(activeBranchKey, branch.toJson());
    } catch (const std::exception &e) {
        debugLine(QStringLiteral("Error saving active branch: ") + errorText(e));
    }
}

// ---- Restaurant-admin sign-up -----------------------------------------------------------------

QCoro::Task<Reply> RestaurantApiService::registerRestaurantAdmin(QString email, QString fullName, QString password,
                                                               QString phone, QString restaurantName)
{
    // Without the creation token no request is sent. The 0 in Reply tells the caller that no HTTP
    // answer stands behind the result.
    if (m_adminCreationToken.isEmpty())
        co_return Reply(result(false, QStringLiteral("Sign-up is not configured on this terminal. "
                                                     "Please ask your administrator to create the account.")),
                        0);
    // Declared outside the try so the catch can still report it. A lost connection gives 0; a 500
    // with an HTML body gives 500, because the status is set before the body is parsed.
    int status = 0;  // of the answer, once one arrived
    try {
        const QUrl url(m_origin + createAdminWrite.pattern());
        const QString shown = shownUrl(url);
        // Built by hand instead of through _buildHeaders(): this call identifies itself with the
        // creation token, not with a signed-in session.
        const Headers headers{{"Accept", "application/json"},
                              {"Content-Type", "application/json"},
                              {"X-SECRET-TOKEN", m_adminCreationToken.toUtf8()}};
        Json body = Json::object();
        // The text fields are trimmed, the password is left untouched.
        body["restaurant_name"] = wire::toUtf8(restaurantName.trimmed());
        body["full_name"] = wire::toUtf8(fullName.trimmed());
        body["email"] = wire::toUtf8(email.trimmed());
        body["password"] = wire::toUtf8(password);
        body["phone"] = wire::toUtf8(phone.trimmed());
        body["phone_code"] = "91";
        _logRequest(QStringLiteral("POST"), shown, &body);
        const Answer answer = co_await exchange(createAdminWrite.method(), url, headers, encodedJson(body));
        status = answer.status;
        const QString text = decodedBody(answer);
        // The answer may carry a token: no body in the log.
        _logResponse(QStringLiteral("POST"), shown, answer.status, text, ResponseLog::WithoutBody);
        const Json reply = answerObject(text, answer.status);

        // Only these two statuses count as created. Another 2xx status falls through to the
        // failure message below.
        if (answer.status == 200 || answer.status == 201) {
            Json out = result(true, wire::text(reply, {"message"}, QStringLiteral("Admin created successfully")));
            // The whole answer goes to the caller under data, beside the message that was taken
            // out of it.
            out["data"] = reply;
            co_return Reply(std::move(out), answer.status);
        }
        QString message = wire::text(reply, {"message"}, QStringLiteral("Registration failed."));
        // Differs from login() in one point: a value that is not a filled list is prefixed with
        // its field name. Example: email with the list Taken, Invalid gives "Taken", while phone
        // with the text Too short gives "phone: Too short".
        if (const Json *errors = wire::object(reply, {"errors"})) {
            QStringList texts;
            for (auto it = errors->begin(); it != errors->end(); ++it) {
                const Json &v = it.value();
                if (v.is_array() && !v.empty())
                    texts.append(wire::textForm(v.front()));
                else
                    texts.append(wire::fromUtf8(it.key()) + QStringLiteral(": ") + wire::textForm(v));
            }
            if (!texts.isEmpty())
                message = texts.join(QLatin1Char('\n'));
        }
        co_return Reply(result(false, message), answer.status);
    } catch (const std::exception &e) {
        debugLine(QStringLiteral("Register admin API error: ") + errorText(e));
        co_return Reply(result(false, QStringLiteral("Network error during registration: ") + errorText(e)), status);
    }
}

// ---- Password reset ---------------------------------------------------------------------------

QCoro::Task<Reply> RestaurantApiService::sendPasswordResetLink(QString email)
{
    // Every request has a connection of its own: the flow shares no connection or cookie with
    // the session, and sends no session header.
    int status = 0;  // of the reset's answer, once one arrived
    // Two requests in a fixed order: the GET fetches the cookies, and the POST sends them back
    // together with the token from one of them. The cookies live only in local variables and end
    // with the call.
    try {
        const QUrl cookieUrl(m_origin + QStringLiteral("/sanctum/csrf-cookie"));
        const QString cookieShown = shownUrl(cookieUrl);
        _logRequest(QStringLiteral("GET"), cookieShown);
        Headers noHeaders;
        const Answer cookieAnswer = co_await exchange("GET", cookieUrl, std::move(noHeaders), std::nullopt);
        // The status of this answer is logged but not tested; what counts is which cookies it
        // brought. With none, the POST goes out without the two cookie headers.
        _logResponse(QStringLiteral("GET"), cookieShown, cookieAnswer.status, decodedBody(cookieAnswer));

        // Each Set-Cookie header on its own; commas inside cookie dates do not split.
        static const QRegularExpression cookieSplit(QStringLiteral(",(?=[a-zA-Z0-9_\\-]+=[^;])"));
        QStringList cookies;
        QString xsrf;
        for (const auto &[name, value] : cookieAnswer.headers) {
            if (name.compare("Set-Cookie", Qt::CaseInsensitive) != 0)
                continue;
            // One header value may hold several cookies joined by commas. The pattern splits only
            // where a name and an equals sign follow the comma directly: in "a=1; expires=Wed, 21
            // Oct,b=2" the comma after Wed is followed by a space and stays, the one before b
            // splits.
            for (const QString &piece : QString::fromLatin1(value).split(cookieSplit)) {
                // Keeps the name and value and drops the attributes: "a=1; path=/" gives "a=1".
                const QString cookie = piece.section(QLatin1Char(';'), 0, 0).trimmed();
                if (cookie.isEmpty())
                    continue;
                cookies.append(cookie);
                // The prefix is 11 characters long. The header needs the decoded value, so
                // "abc%3D" becomes "abc=", while the cookie list keeps the encoded form. If the
                // cookie comes more than once, the last one counts.
                if (cookie.startsWith(QLatin1String("XSRF-TOKEN=")))
                    xsrf = QUrl::fromPercentEncoding(cookie.mid(11).toUtf8());
            }
        }

        const QUrl url(m_origin + passwordResetWrite.pattern());
        const QString shown = shownUrl(url);
        Headers headers{{"Accept", "application/json"}, {"Content-Type", "application/json"}};
        // Joined before the check, so the test covers exactly the bytes that go into the header.
        const QByteArray cookieHeader = cookies.join(QStringLiteral("; ")).toUtf8();
        // A decoded value with CR or LF would add header lines of its own.
        if (!quenmora::api::http::isHeaderSafe(cookieHeader) || !quenmora::api::http::isHeaderSafe(xsrf.toUtf8()))
            fail(QStringLiteral("the CSRF cookie holds a control character"));
        // Both headers are left out when there is nothing to send, instead of going out empty.
        if (!cookies.isEmpty())
            headers.append({"Cookie", cookieHeader});
        if (!xsrf.isEmpty())
            headers.append({"X-XSRF-TOKEN", xsrf.toUtf8()});
        Json body = Json::object();
        body["email"] = wire::toUtf8(email.trimmed());
        _logRequest(QStringLiteral("POST"), shown, &body);
        const Answer answer = co_await exchange(passwordResetWrite.method(), url, headers, encodedJson(body));
        // Set only from the second answer: a failure during the cookie request reports 0, even if
        // that request had a status of its own.
        status = answer.status;
        const QString text = decodedBody(answer);
        _logResponse(QStringLiteral("POST"), shown, answer.status, text);
        const Json reply = answerObject(text, answer.status);

        // Only 200 confirms the reset; the message of the server is preferred and the fixed text
        // fills in when it is missing.
        if (answer.status == 200)
            co_return Reply(result(true, wire::text(reply, {"message"}, QStringLiteral("We have emailed your password reset link."))),
                            answer.status);
        QString message = wire::text(reply, {"message"}, QStringLiteral("Unable to send password reset link."));
        // Email is the only field sent, so only its errors are looked at. The first text of a
        // filled list replaces the general message; any other form leaves that message in place.
        if (const Json *errors = wire::object(reply, {"errors"})) {
            const Json *emailErrors = wire::present(*errors, "email");
            if (emailErrors && emailErrors->is_array() && !emailErrors->empty())
                message = wire::textForm(emailErrors->front());
        }
        co_return Reply(result(false, message), answer.status);
    } catch (const std::exception &e) {
        // Reached by failures of either request, by the control-character check and by an answer
        // that cannot be used; the caller gets an ordinary failed result instead of an exception.
        debugLine(QStringLiteral("Password reset API error: ") + errorText(e));
        co_return Reply(result(false, QStringLiteral("Failed to request password reset: ") + errorText(e)), status);
    }
}
