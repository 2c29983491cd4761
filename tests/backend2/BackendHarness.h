/*
 * Starts the backend executable named by an environment variable as a child process, reads its
 * port from what it prints, and sends it HTTP requests. The constructor waits for the ready line
 * and reports a failure just by leaving the port at 0, so running() is to be checked before the
 * first request. Requests go through call() or upload(), which open a client of their own and
 * reduce the result to an Answer; login() builds on call(), and adminToken() on login(). The test
 * then judges the Answer by its status, its two flags or its raw text. stop() ends the process,
 * and the destructor calls it too.
 */
#pragma once
// Runs the stand-in backend binary on a free port and speaks HTTP to it, JSON or multipart.
#include <httplib.h>

#include "BuildSettings.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest/QTest>

#include <nlohmann/json.hpp>

#include <string>

using Json = nlohmann::ordered_json;

// JSON values compared by value, reported by their text (QCOMPARE cannot print them).
#define JCOMPARE(actual, expected)                                                                        \
    do {                                                                                                  \
        const Json actual_ = (actual);                                                                    \
        const Json expected_ = (expected);                                                                \
        if (actual_ != expected_)                                                                         \
            QFAIL(qPrintable(QString::fromStdString("JSON " + actual_.dump() + " differs from expected "  \
                                                    + expected_.dump())));                                \
    } while (false)

namespace harness {

// Handed to the server with --staff-password at its start, so tests that sign in as staff must use
// this same constant.
inline const char* kStaffPassword = "kitchen-4321";

// A status of 0 means that no HTTP answer arrived; the other members are then still empty.
struct Answer {
    int status = 0;
    Json body;
    std::string raw;
    std::string contentType;

    bool success() const
    {
        // value() throws on anything but an object, so is_object() comes first. A missing flag
        // reads as null, which is not equal to true. The HTTP status is not looked at here.
        return body.is_object() && body.value("status", Json()) == Json(true)
            && body.value("success", Json()) == Json(true);
    }
    // A refusal in the client's form: both flags false, a message and a map of field errors.
    bool refusal() const
    {
        // The is_string() test also proves that the key exists, which the [] on a const object
        // after it requires. An empty errors object still counts as a refusal.
        return body.is_object() && body.value("status", Json()) == Json(false)
            && body.value("success", Json()) == Json(false) && body.value("message", Json()).is_string()
            && !body["message"].get<std::string>().empty() && body.value("errors", Json()).is_object();
    }
    std::string dump() const { return std::to_string(status) + " " + body.dump(); }
};

// A file part of a multipart upload.
struct FilePart {
    std::string field, filename, contentType, content;
};

// Owns one server process for its lifetime, which is why it cannot be copied.
class Backend {
public:
    explicit Backend(QStringList extraArgs = {})
    {
        const QString binary = qEnvironmentVariable("QUENMORA_BACKEND_BINARY");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child gets the test's own environment without this variable, so a value set in the
        // developer's shell does not reach the server.
        env.remove(QStringLiteral("QUENMORA_BACKEND_ADMIN_SECRET"));
        process_.setProcessEnvironment(env);
        // With both channels merged, the ready line is found whether the server writes it to
        // stdout or stderr, and output() shows errors as well.
        process_.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--staff-password"),
                         QString::fromLatin1(kStaffPassword)};
        process_.start(binary, args + extraArgs);
        if (!process_.waitForStarted(5000))
            return;
        QElapsedTimer timer;
        timer.start();
        const QRegularExpression ready(QStringLiteral("ready on http://127\\.0\\.0\\.1:(\\d+)"));
        // Ends at the ready line, when the process exits, or after about 15 seconds. The wait of
        // 200 ms at a time lets the other two conditions be looked at often.
        while (timer.elapsed() < 15000 && process_.state() == QProcess::Running) {
            process_.waitForReadyRead(200);
            output_ += process_.readAll();
            const auto match = ready.match(QString::fromUtf8(output_));
            if (match.hasMatch()) {
                port_ = match.captured(1).toInt();
                break;
            }
        }
    }

    ~Backend() { stop(); }
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    bool running() const { return port_ > 0 && process_.state() == QProcess::Running; }
    int port() const { return port_; }
    QByteArray output() const { return output_; }

    // Stops with SIGTERM; the exit code, or -1 when it did not stop cleanly.
    int stop()
    {
        // A second call returns the code kept by the first, so the destructor may follow a test
        // that has already stopped the server.
        if (process_.state() == QProcess::NotRunning)
            return exitCode_;
        process_.terminate();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(2000);
            return exitCode_ = -1;
        }
        return exitCode_ = process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

    // A method other than POST, PUT or DELETE goes out as a GET, without the body. A null body is
    // sent as an empty text, not as the word null.
    Answer call(const std::string& method, const std::string& path, const Json& body = nullptr,
                const std::string& token = {}) const
    {
        httplib::Client client("127.0.0.1", port_);
        client.set_read_timeout(20, 0);
        httplib::Headers headers = authHeaders(token);
        const std::string text = body.is_null() ? std::string() : body.dump();
        httplib::Result result = [&]() -> httplib::Result {
            if (method == "POST")
                return client.Post(path.c_str(), headers, text, "application/json");
            if (method == "PUT")
                return client.Put(path.c_str(), headers, text, "application/json");
            if (method == "DELETE")
                return client.Delete(path.c_str(), headers, text, "application/json");
            return client.Get(path.c_str(), headers);
        }();
        return answer(result);
    }

    Answer upload(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields,
                  const std::vector<FilePart>& files, const std::string& token) const
    {
        httplib::Client client("127.0.0.1", port_);
        client.set_read_timeout(20, 0);
        httplib::MultipartFormDataItems items;
        for (const auto& [name, value] : fields)
            items.push_back({name, value, "", ""});
        for (const auto& f : files)
            items.push_back({f.field, f.content, f.filename, f.contentType});
        return answer(client.Post(path.c_str(), authHeaders(token), items));
    }

    // Returns an empty string when the sign-in is refused, gets no answer or carries no token, so
    // callers test it with empty().
    std::string login(const std::string& email, const std::string& password) const
    {
        const Answer a = call("POST", "/api/v1/auth/login",
                              Json{{"email", email}, {"password", password}, {"device_name", "Restaurant POS Terminal"}});
        if (a.status != 200 || !a.body.is_object() || !a.body.value("token", Json()).is_string())
            return {};
        return a.body["token"].get<std::string>();
    }

    std::string adminToken() const { return login(qb::build::demoEmail, qb::build::demoPassword); }

private:
    static httplib::Headers authHeaders(const std::string& token)
    {
        httplib::Headers headers{{"Accept", "application/json"}};
        if (!token.empty())
            headers.emplace("Authorization", "Bearer " + token);
        return headers;
    }

    static Answer answer(const httplib::Result& result)
    {
        Answer a;
        if (!result)
            return a;
        a.status = result->status;
        a.raw = result->body;
        a.contentType = result->get_header_value("Content-Type");
        // Parsing without exceptions turns a picture or an HTML page into a discarded value. That
        // is no object, so success() and refusal() are both false for it, while raw still holds
        // the bytes.
        a.body = Json::parse(result->body, nullptr, false);
        return a;
    }

    mutable QProcess process_;
    int port_ = 0;
    int exitCode_ = 0;
    QByteArray output_;
};

// The entry of a list whose key holds the value; null when there is none.
inline Json find(const Json& list, const char* key, const Json& value)
{
    // Anything but an array gives null too, so a lookup in a missing list reads like a lookup
    // without a match.
    if (list.is_array())
        for (const auto& e : list)
            if (e.is_object() && e.value(key, Json()) == value)
                return e;
    return nullptr;
}

// A 1×1 PNG picture.
inline std::string tinyPng()
{
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00,
        0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xc9,
        0xfe, 0x92, 0xef, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

} // namespace harness
