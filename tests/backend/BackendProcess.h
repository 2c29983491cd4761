/*
 * Runs one backend program per Backend object and turns its HTTP answers into JSON for the tests.
 * The constructor starts the binary and reads its output until the ready line gives the port; a
 * caller must check running() before sending anything, since a failed start leaves the port at 0.
 * After that login() or adminToken() yields a token to pass to call(), which returns an Answer.
 * stop() gives the exit code, and the destructor calls it as well. dineInOrder() only builds a
 * request body, and JCOMPARE compares JSON inside a test method.
 */
#pragma once
// A stand-in backend process for end-to-end tests: started on a free port with a fresh demo
// restaurant, spoken to over HTTP, stopped with SIGTERM.
#include <httplib.h>

#include "BuildSettings.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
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

namespace backendtest {

inline constexpr const char* kStaffPassword = "kitchen-4321";

// When no HTTP answer arrives, status stays 0 and body stays null. An answer that is not JSON
// keeps its status, but its body is a discarded value, so check is_object() before reading fields.
struct Answer {
    int status = 0;
    Json body;
};

// One running backend process.
class Backend {
public:
    // Returns even when the start fails: port_ is then still 0, running() is false and output()
    // holds what the process printed, if anything.
    explicit Backend(QStringList extraArgs = {}, QProcessEnvironment env = cleanEnvironment())
    {
        const QString binary = qEnvironmentVariable("QUENMORA_BACKEND_BINARY");
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setProcessEnvironment(env);
        QStringList args{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--staff-password"),
                         QString::fromLatin1(kStaffPassword)};
        args += extraArgs;
        process_.start(binary, args);
        if (!process_.waitForStarted(5000))
            return;
        QByteArray output;
        QElapsedTimer timer;
        timer.start();
        const QRegularExpression ready(QStringLiteral("ready on http://127\\.0\\.0\\.1:(\\d+)"));
        // The output is gathered over several reads, because the ready line may come in a later
        // chunk. The loop gives up after 15 seconds, or at once when the process has ended.
        while (timer.elapsed() < 15000 && process_.state() == QProcess::Running) {
            process_.waitForReadyRead(200);
            output += process_.readAll();
            const auto match = ready.match(QString::fromUtf8(output));
            if (match.hasMatch()) {
                port_ = match.captured(1).toInt();
                break;
            }
        }
        output_ = output;
    }

    ~Backend() { stop(); }

    // Drops the admin secret that the surrounding shell may have set, so that sign-up is enabled
    // only in a test that inserts a secret itself.
    static QProcessEnvironment cleanEnvironment()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QUENMORA_BACKEND_ADMIN_SECRET"));
        return env;
    }

    bool running() const { return port_ > 0 && process_.state() == QProcess::Running; }
    int port() const { return port_; }
    QByteArray output() const { return output_; }

    // Stops with SIGTERM; returns the exit code (-1 when it did not stop cleanly).
    int stop()
    {
        // A second call, such as the destructor's after an explicit stop(), returns the stored
        // code.
        if (process_.state() == QProcess::NotRunning)
            return exitCode_;
        process_.terminate();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(2000);
            exitCode_ = -1;
            return exitCode_;
        }
        // exitCode() means something only after a normal exit, so a crash is reported as -1.
        exitCode_ = process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
        return exitCode_;
    }

    // Each call opens its own client. A null body is sent as empty text, and a method other than
    // POST, PUT, PATCH or DELETE goes out as a GET without the body.
    Answer call(const std::string& method, const std::string& path, const Json& body = nullptr,
                const std::string& token = {}, httplib::Headers headers = {}) const
    {
        httplib::Client client("127.0.0.1", port_);
        client.set_read_timeout(10, 0);
        headers.emplace("Accept", "application/json");
        if (!token.empty())
            headers.emplace("Authorization", "Bearer " + token);
        const std::string text = body.is_null() ? std::string() : body.dump();
        auto send = [&]() -> httplib::Result {
            if (method == "POST")
                return client.Post(path.c_str(), headers, text, "application/json");
            if (method == "PUT")
                return client.Put(path.c_str(), headers, text, "application/json");
            if (method == "PATCH")
                return client.Patch(path.c_str(), headers, text, "application/json");
            if (method == "DELETE")
                return client.Delete(path.c_str(), headers, text, "application/json");
            return client.Get(path.c_str(), headers);
        };
        const httplib::Result result = send();
        Answer answer;
        if (!result)
            return answer;
        answer.status = result->status;
        // The false argument turns parse exceptions off, so a non-JSON answer cannot throw out of
        // a test.
        answer.body = Json::parse(result->body, nullptr, false);
        lastHeaders_ = result->headers;
        return answer;
    }

    std::string login(const std::string& email, const std::string& password) const
    {
        const Answer a = call("POST", "/api/v1/auth/login",
                              Json{{"email", email}, {"password", password}, {"device_name", "Restaurant POS Terminal"}});
        // is_object() has to come first, as value() throws on any other type. Every failure ends
        // in an empty string.
        if (a.status != 200 || !a.body.is_object() || !a.body.value("token", Json()).is_string())
            return {};
        return a.body["token"].get<std::string>();
    }

    std::string adminToken() const { return login(qb::build::demoEmail, qb::build::demoPassword); }

    // Mutable because call() is const. A call that got no answer leaves the earlier headers in
    // place.
    mutable httplib::Headers lastHeaders_;

private:
    QProcess process_;
    int port_ = 0;
    int exitCode_ = 0;
    QByteArray output_;
};

// A dine-in KOT order for the table, as the POS cart sends it.
inline Json dineInOrder(std::int64_t tableId, std::int64_t itemId, double price, std::int64_t quantity)
{
    // The extra braces around the dish make items an array of one object. The totals carry no tax:
    // 2 dishes at 60 send 120 as both sub_total and total.
    return Json{{"items",
                 {{{"id", itemId},
                   {"item_id", itemId},
                   {"name", "Dish"},
                   {"quantity", quantity},
                   {"price", price},
                   {"total", price * static_cast<double>(quantity)},
                   {"variant_id", nullptr},
                   {"note", ""},
                   {"modifier_ids", Json::array()}}}},
                {"customer", {{"name", "Walk-in Guest"}, {"phone", ""}, {"email", ""}}},
                {"taxes", Json::array()},
                {"actions", {"kot"}},
                {"send_kot", true},
                {"create_kot", true},
                {"is_kot", 1},
                {"order_type", "dine_in"},
                {"order_type_id", 1},
                {"order_type_name", "Dine In"},
                {"table_id", tableId},
                {"pax", 2},
                {"sub_total", price * static_cast<double>(quantity)},
                {"subtotal", price * static_cast<double>(quantity)},
                {"discount_type", "percent"},
                {"discount_value", 0},
                {"discount_amount", 0},
                {"tax_amount", 0},
                {"total", price * static_cast<double>(quantity)},
                {"note", ""}};
}

} // namespace backendtest
