// The backend client's transport against the scripted server: URLs, headers, bodies, the
// envelope, the log lines, multipart uploads, failure forms and the safety rules.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "AwaitTask.h"
#include "JsonText.h"
#include "LogCapture.h"
#include "ScriptedHttpServer.h"
#include "restaurant/services/ApiReplies.h"
#include "restaurant/services/HttpExchange.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"

#include <QCoro/QCoroTask>
#include <map>
#include <memory>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtTest/QTest>

using quenmora::DependencyContainer;
using quenmora::api::apiPath;
using quenmora::api::ApiPath;
using quenmora::api::QueryParams;
using quenmora::test::LogCapture;
using quenmora::test::ScriptedHttpServer;
using quenmora::test::js;
using quenmora::test::messageOf;
using Json = quenmora::wire::Json;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A self-signed certificate for 127.0.0.1 (valid 2000 to 2199) and its key, for the TLS test.
const char loopbackCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBTzCB9qADAgECAhRPxGR00p5VXlvQAjxqW7QR2CRtKTAKBggqhkjOPQQDAjAU
MRIwEAYDVQQDDAkxMjcuMC4wLjEwIBcNMDAwMTAxMDAwMDAwWhgPMjE5OTEyMzEw
MDAwMDBaMBQxEjAQBgNVBAMMCTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49
AwEHA0IABJXVUFhxtXLMBJbFrwnCLaWYXV+H+EYAjMFDUzU+HgSuI+o2+xbsH2Cq
TP41LsGg3r9fu1F5T+OwDeZlX5kpdWKjJDAiMA8GA1UdEwEB/wQFMAMBAf8wDwYD
VR0RBAgwBocEfwAAATAKBggqhkjOPQQDAgNIADBFAiEAhQjB2Yn+brtnvSb5mmI0
DRyAntGfJnziQwV+8KeX1ggCICoqwQ5P2s9HViKY884FvkFAIsZb2PRBGD2QTjHH
kvTp
-----END CERTIFICATE-----
)";
const char loopbackKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgR8vlBdY/gSzGfvfa
PVBnHCOFPKWtAPFtcD8NLeOf3hehRANCAASV1VBYcbVyzASWxa8Jwi2lmF1fh/hG
AIzBQ1M1Ph4EriPqNvsW7B9gqkz+NS7BoN6/X7tReU/jsA3mZV+ZKXVi
-----END PRIVATE KEY-----
)";

using quenmora::api::Reply;
using quenmora::api::Write;

Reply run(QCoro::Task<Reply> &&task) { return quenmora::test::await(std::move(task)); }

// The transport's writes at the paths of these tests: one declared write for each method and path.
const Write &declared(const QByteArray &method, const QString &path)
{
    static std::map<std::pair<QByteArray, QString>, std::unique_ptr<Write>> writes;
    auto &write = writes[{method, path}];
    if (!write)
        write = std::make_unique<Write>(method, path);
    return *write;
}

QCoro::Task<Reply> post(RestaurantApiService &api, const QString &path, std::optional<Json> body = std::nullopt)
{
    return api.send(declared("POST", path).at(), std::move(body));
}

QCoro::Task<Reply> put(RestaurantApiService &api, const QString &path, Json body)
{
    return api.send(declared("PUT", path).at(), std::move(body));
}

QCoro::Task<Reply> deleteRequest(RestaurantApiService &api, const QString &path)
{
    return api.send(declared("DELETE", path).at());
}

QCoro::Task<Reply> postMultipart(RestaurantApiService &api, const QString &path, quenmora::api::FormFields fields,
                                 std::optional<QByteArray> fileBytes = std::nullopt,
                                 std::optional<QString> fileField = std::nullopt,
                                 std::optional<QString> fileName = std::nullopt,
                                 std::optional<QString> filePath = std::nullopt)
{
    return api.sendMultipart(declared("POST", path).at(), std::move(fields), std::move(fileBytes),
                             std::move(fileField), std::move(fileName), std::move(filePath));
}

// Keeps the result of a call that is left running.
QCoro::Task<> storeWhenDone(QCoro::Task<Reply> task, Json *result, bool *done)
{
    *result = co_await std::move(task);
    *done = true;
}

struct Initialised {
    int inits = 0;
    void onInit() { ++inits; }
};

}  // namespace

class TestTransport : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedHttpServer> server;
    std::unique_ptr<RestaurantApiService> api;
    // The log lines tested here are those of the diagnostic switch turned on.
    std::optional<quenmora::api::log::ScopedBodyLogging> bodies;

private Q_SLOTS:
    void init()
    {
        bodies.emplace(true);
        server = std::make_unique<ScriptedHttpServer>();
        api = std::make_unique<RestaurantApiService>(server->origin());
    }
    void cleanup()
    {
        api.reset();
        server.reset();
        bodies.reset();
        DependencyContainer::reset();
    }

    // ---- URLs and queries ----------------------------------------------------------------

    void pathIsAppendedToTheOrigin()
    {
        LogCapture log;
        server->on("GET", "/api/v1/taxes").reply(200, {{"status", true}});
        run(api->get("/api/v1/taxes"));
        QCOMPARE(server->lastRequest().target, QByteArray("/api/v1/taxes"));
        QVERIFY(log.lines().contains(QStringLiteral("🌐 [API REQUEST] GET ") + server->origin() + "/api/v1/taxes"));
    }

    void pathBeginningWithHttpIsUsedUnchanged()
    {
        ScriptedHttpServer other;
        other.on("GET", "/elsewhere").reply(200, {{"status", true}});
        const Json r = run(api->get(other.origin() + "/elsewhere?x=1"));
        QCOMPARE(js(r["status"]), js(Json(true)));
        QCOMPARE(other.lastRequest().target, QByteArray("/elsewhere?x=1"));
        QVERIFY(server->requests().isEmpty());
    }

    void queryIsFormEncodedInOrder()
    {
        LogCapture log;
        server->on("GET", "/api/v1/items").reply(200, {{"status", true}});
        run(api->get("/api/v1/items?dropped=1",
                     QueryParams{{"search", "paneer tikka"}, {"z", "+&=/?"}, {"a", "é~"}}));
        const auto req = server->lastRequest();
        QCOMPARE(req.rawQuery, QByteArray("search=paneer+tikka&z=%2B%26%3D%2F%3F&a=%C3%A9~"));
        QCOMPARE(req.queryValue("search"), std::optional<QString>(QStringLiteral("paneer tikka")));
        // The log shows the URL with its query.
        QVERIFY(log.contains(QStringLiteral("🌐 [API REQUEST] GET ") + server->origin()
                             + "/api/v1/items?search=paneer+tikka&z="));
    }

    void emptyQueryLeavesTheUrlAlone()
    {
        server->on("GET", "/api/v1/items").reply(200, {{"status", true}});
        run(api->get("/api/v1/items"));
        QCOMPARE(server->lastRequest().rawQuery, QByteArray());
        run(api->get("/api/v1/items?kept=1", {}));
        QCOMPARE(server->lastRequest().rawQuery, QByteArray("kept=1"));
    }

    // ---- Headers and bodies --------------------------------------------------------------

    void standardHeaders_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<std::optional<QString>>("token");
        QTest::addColumn<bool>("authorized");
        const std::optional<QString> none;
        const std::optional<QString> empty(QString(""));
        const std::optional<QString> tok(QString("tok-123"));
        for (const char *m : {"GET", "POST", "PUT", "DELETE", "MULTIPART"}) {
            QTest::addRow("%s without token", m) << QString(m) << none << false;
            QTest::addRow("%s with empty token", m) << QString(m) << empty << false;
            QTest::addRow("%s with token", m) << QString(m) << tok << true;
        }
    }
    void standardHeaders()
    {
        QFETCH(QString, method);
        QFETCH(std::optional<QString>, token);
        QFETCH(bool, authorized);
        api->setToken(token);
        server->otherwise().reply(200, {{"status", true}});
        if (method == "GET")
            run(api->get("/x"));
        else if (method == "POST")
            run(post(*api, "/x", Json{{"a", 1}}));
        else if (method == "PUT")
            run(put(*api, "/x", Json{{"a", 1}}));
        else if (method == "DELETE")
            run(deleteRequest(*api, "/x"));
        else
            run(postMultipart(*api, "/x", {{"a", "1"}}));

        const auto req = server->lastRequest();
        QCOMPARE(req.method, (method == "MULTIPART" ? QByteArray("POST") : method.toLatin1()));
        QCOMPARE(req.hasHeader("Authorization"), authorized);
        if (authorized)
            QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok-123"));
        QCOMPARE(req.header("Accept"), QByteArray("application/json"));
        QList<QByteArray> ours;
        for (const QByteArray &n : req.headerNames()) {
            if (n == "Accept" || n == "Content-Type" || n == "Authorization")
                ours.append(n);
        }
        if (method == "MULTIPART") {
            QVERIFY(req.header("Content-Type").startsWith("multipart/form-data; boundary="));
            QCOMPARE(ours.first(), QByteArray("Accept"));
        } else {
            QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
            QList<QByteArray> expected{"Accept", "Content-Type"};
            if (authorized)
                expected.append("Authorization");
            QCOMPARE(ours, expected);
        }
    }

    void bodiesAreJsonInKeyOrder()
    {
        server->otherwise().reply(200, {{"status", true}});
        Json body = Json::object();
        body["table_id"] = 5;
        body["amount"] = 4.0;
        body["note"] = "₹ extra";
        run(post(*api, "/x", body));
        QCOMPARE(server->lastRequest().body, QByteArray("{\"table_id\":5,\"amount\":4.0,\"note\":\"₹ extra\"}"));

        run(post(*api, "/x"));
        QCOMPARE(server->lastRequest().body, QByteArray());
        QCOMPARE(server->lastRequest().header("Content-Length"), QByteArray("0"));

        run(post(*api, "/x", Json::object()));
        QCOMPARE(server->lastRequest().body, QByteArray("{}"));

        run(put(*api, "/x", Json{{"b", 1}, {"a", 2}}));
        QCOMPARE(server->lastRequest().body, QByteArray("{\"b\":1,\"a\":2}"));

        run(deleteRequest(*api, "/x"));
        QCOMPARE(server->lastRequest().body, QByteArray());
    }

    void bodyThatCannotBeEncodedIsAConnectionError()
    {
        const Json r = run(post(*api, "/x", Json{{"amount", std::nan("")}}));
        QCOMPARE(js(r["status"]), js(Json(false)));
        QVERIFY(messageOf(r).startsWith("Connection error: "));
        QVERIFY(server->requests().isEmpty());
    }

    // ---- Envelope ------------------------------------------------------------------------

    void envelope_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reason");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        const QByteArray json = "application/json";
        QTest::newRow("200 object unchanged") << 200 << QByteArray() << json << QByteArray("{\"z\":1,\"status\":true,\"a\":4.0}")
                                              << QString("{\"z\":1,\"status\":true,\"a\":4.0}");
        QTest::newRow("500 object without status") << 500 << QByteArray() << json << QByteArray("{\"message\":\"Server Error\"}")
                                                   << QString("{\"message\":\"Server Error\"}");
        QTest::newRow("401 object") << 401 << QByteArray() << json << QByteArray("{\"message\":\"Unauthenticated.\"}")
                                    << QString("{\"message\":\"Unauthenticated.\"}");
        QTest::newRow("204 empty body") << 204 << QByteArray() << QByteArray() << QByteArray()
                                        << QString("{\"status\":true,\"message\":\"HTTP 204: No Content\",\"body\":\"\"}");
        QTest::newRow("200 array") << 200 << QByteArray() << json << QByteArray("[{\"id\":1},2]")
                                   << QString("{\"status\":true,\"data\":[{\"id\":1},2]}");
        QTest::newRow("422 array") << 422 << QByteArray() << json << QByteArray("[{\"id\":1},2]")
                                   << QString("{\"status\":false,\"data\":[{\"id\":1},2]}");
        QTest::newRow("200 text value") << 200 << QByteArray() << json << QByteArray("\"ok\"")
                                        << QString("{\"status\":true,\"data\":\"ok\"}");
        QTest::newRow("299 null") << 299 << QByteArray() << json << QByteArray("null")
                                  << QString("{\"status\":true,\"data\":null}");
        QTest::newRow("300 number") << 300 << QByteArray("Multiple Choices") << json << QByteArray("4.0")
                                    << QString("{\"status\":false,\"data\":4.0}");
        QTest::newRow("502 html page") << 502 << QByteArray() << QByteArray("text/html") << QByteArray("<html>down</html>")
                                       << QString("{\"status\":false,\"message\":\"HTTP 502: Bad Gateway\",\"body\":\"<html>down</html>\"}");
        QTest::newRow("502 own reason phrase") << 502 << QByteArray("Upstream Down") << QByteArray("text/html") << QByteArray("x")
                                               << QString("{\"status\":false,\"message\":\"HTTP 502: Upstream Down\",\"body\":\"x\"}");
        QTest::newRow("200 not json") << 200 << QByteArray() << QByteArray("text/plain") << QByteArray("OK then")
                                      << QString("{\"status\":true,\"message\":\"HTTP 200: OK\",\"body\":\"OK then\"}");
        QTest::newRow("201 blank body") << 201 << QByteArray() << json << QByteArray("  ")
                                        << QString("{\"status\":true,\"message\":\"HTTP 201: Created\",\"body\":\"  \"}");
    }
    void envelope()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reason);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        auto &route = server->on("GET", "/e").replyText(status, body, contentType);
        if (!reason.isEmpty())
            route.reason(reason);
        QCOMPARE(js(run(api->get("/e"))), expected);
    }

    // A write passes on only a confirmation, a 2xx answer with a JSON object; every other answer
    // is a refusal that no success test can read as done (reads keep the envelope above).
    void writeEnvelope_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        const QByteArray json = "application/json";
        const QString noConfirmation = QStringLiteral("{\"status\":false,\"success\":false,\"message\":"
                                                      "\"No confirmation from the server: its answer (HTTP %1) %2\"}");
        QTest::newRow("200 object unchanged") << "POST" << 200 << json << QByteArray("{\"z\":1,\"status\":true}")
                                              << QString("{\"z\":1,\"status\":true}");
        QTest::newRow("201 object without status unchanged") << "PUT" << 201 << json << QByteArray("{\"id\":4}")
                                                             << QString("{\"id\":4}");
        QTest::newRow("200 login page") << "POST" << 200 << QByteArray("text/html")
                                        << QByteArray("<html><form>Guest Wi-Fi</form></html>")
                                        << noConfirmation.arg("200: OK", "is not JSON");
        QTest::newRow("200 empty") << "DELETE" << 200 << json << QByteArray() << noConfirmation.arg("200: OK", "was empty");
        QTest::newRow("204 empty") << "PATCH" << 204 << QByteArray() << QByteArray()
                                   << noConfirmation.arg("204: No Content", "was empty");
        QTest::newRow("200 cut JSON") << "POST" << 200 << json << QByteArray("{\"status\":true,\"order\":{\"id\":")
                                      << noConfirmation.arg("200: OK", "is not JSON");
        QTest::newRow("200 null") << "PUT" << 200 << json << QByteArray("null")
                                  << noConfirmation.arg("200: OK", "is not a JSON object");
        QTest::newRow("200 list") << "MULTIPART" << 200 << json << QByteArray("[{\"status\":true}]")
                                  << noConfirmation.arg("200: OK", "is not a JSON object");
        QTest::newRow("500 claiming status true")
            << "POST" << 500 << json << QByteArray("{\"status\":true,\"message\":\"Paid\",\"is_paid\":1}")
            << QString("{\"status\":false,\"success\":false}");
        QTest::newRow("503 claiming success \"1\"") << "DELETE" << 503 << json
                                                    << QByteArray("{\"success\":\"1\",\"errors\":{\"id\":[\"gone\"]}}")
                                                    << QString("{\"status\":false,\"success\":false,\"errors\":{\"id\":[\"gone\"]}}");
        QTest::newRow("500 html page") << "POST" << 500 << QByteArray("text/html") << QByteArray("<h1>Server Error</h1>")
                                       << QString("{\"status\":false,\"success\":false,\"message\":"
                                                  "\"HTTP 500: Internal Server Error\"}");
        QTest::newRow("422 plain text") << "POST" << 422 << QByteArray("text/plain") << QByteArray("Invalid")
                                        << QString("{\"status\":false,\"success\":false,\"message\":"
                                                   "\"HTTP 422: Unprocessable Content\"}");
        QTest::newRow("422 refusal kept") << "PUT" << 422 << json
                                          << QByteArray("{\"message\":\"Invalid\",\"errors\":{\"name\":[\"required\"]}}")
                                          << QString("{\"status\":false,\"success\":false,\"message\":\"Invalid\","
                                                     "\"errors\":{\"name\":[\"required\"]}}");
        QTest::newRow("500 refusal keeps only its reasons")
            << "POST" << 500 << json
            << QByteArray("{\"status\":false,\"error\":\"Till closed\",\"is_paid\":1,\"kot\":{\"id\":5},\"message\":\"Server Error\"}")
            << QString("{\"status\":false,\"success\":false,\"error\":\"Till closed\",\"message\":\"Server Error\"}");
    }
    void writeEnvelope()
    {
        QFETCH(QString, method);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        const QByteArray wireMethod = method == "MULTIPART" ? QByteArray("POST") : method.toLatin1();
        server->on(wireMethod, method == "PATCH" ? QStringLiteral("/api/v1/waiter-requests/5/resolve") : QStringLiteral("/w"))
            .replyText(status, body, contentType);
        // The PATCH is the last form of a waiter call's completion, tried when the two routes
        // before it are not there.
        server->on("POST", "/api/v1/waiter-requests/5/complete").reply(404, {{"status", false}});
        server->on("POST", "/api/v1/waiter-requests/complete").reply(404, {{"status", false}});
        Reply r;
        if (method == "POST")
            r = run(post(*api, "/w", Json{{"a", 1}}));
        else if (method == "PUT")
            r = run(put(*api, "/w", Json{{"a", 1}}));
        else if (method == "DELETE")
            r = run(deleteRequest(*api, "/w"));
        else if (method == "MULTIPART")
            r = run(postMultipart(*api, "/w", {{"a", "1"}}));
        else
            r = run(api->resolveWaiterRequestApi(QStringLiteral("5")));  // its last form, the PATCH
        QCOMPARE(js(r), expected);
        QCOMPARE(r.httpStatus(), status);
    }

    // Every write ends confirmed, refused or unknown, by one rule: only the API's own answer can
    // confirm or refuse; whatever else came back leaves open what the server did.
    void writeOutcomes_data()
    {
        QTest::addColumn<QString>("fault");  // "answer", "down", "cut", "silent", "bad path"
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("outcome");
        using quenmora::api::WriteOutcome;
        const QByteArray json = "application/json";
        const QByteArray html = "text/html";
        const auto row = [&](const char *name, const char *fault, int status, const QByteArray &type, const char *body,
                             WriteOutcome outcome) {
            QTest::newRow(name) << QString::fromLatin1(fault) << status << type << QByteArray(body) << int(outcome);
        };
        row("200 confirmation", "answer", 200, json, R"({"status":true,"id":4})", WriteOutcome::confirmed);
        row("201 confirmation", "answer", 201, json, R"({"status":true})", WriteOutcome::confirmed);
        row("200 API declines", "answer", 200, json, R"({"status":false,"message":"Till closed"})", WriteOutcome::refused);
        row("200 HTML page", "answer", 200, html, "<html><body>Welcome</body></html>", WriteOutcome::unknown);
        row("200 empty", "answer", 200, json, "", WriteOutcome::unknown);
        row("200 JSON null", "answer", 200, json, "null", WriteOutcome::unknown);
        row("200 cut JSON", "answer", 200, json, R"({"status":true,"order":{)", WriteOutcome::unknown);
        row("302 left unfollowed", "answer", 302, html, "", WriteOutcome::unknown);
        row("404 page", "answer", 404, html, "<h1>Not Found</h1>", WriteOutcome::refused);
        row("422 refusal", "answer", 422, json, R"({"status":false,"message":"Invalid"})", WriteOutcome::refused);
        row("403 refusal", "answer", 403, json, R"({"message":"No right"})", WriteOutcome::refused);
        row("500 JSON", "answer", 500, json, R"({"status":false,"message":"Server Error"})", WriteOutcome::unknown);
        row("500 claiming success", "answer", 500, json, R"({"status":true})", WriteOutcome::unknown);
        row("502 gateway page", "answer", 502, html, "<h1>Bad Gateway</h1>", WriteOutcome::unknown);
        row("504 gateway page", "answer", 504, html, "<h1>Gateway Time-out</h1>", WriteOutcome::unknown);
        row("connection refused", "down", 0, json, "", WriteOutcome::refused);
        row("cut after the request was read", "cut", 0, json, "", WriteOutcome::unknown);
        row("no answer within the wait", "silent", 0, json, "", WriteOutcome::unknown);
        row("a path that cannot be sent", "bad path", 0, json, "", WriteOutcome::refused);
    }
    void writeOutcomes()
    {
        QFETCH(QString, fault);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(int, outcome);
        auto &route = server->on("POST", QStringLiteral("/w"));
        if (fault == u"answer")
            route.replyText(status, body, contentType);
        else if (fault == u"cut")
            route.dropConnection();
        else if (fault == u"silent")
            route.reply(200, Json{{"status", true}}).delay(60000);
        else if (fault == u"down")
            server->stop();
        api->setAnswerWait(std::chrono::milliseconds(300));
        Reply sent;
        if (fault == u"bad path")
            sent = run(api->send(declared("POST", QStringLiteral("/w/%1")).at({QStringLiteral("..")}), Json::object()));
        else
            sent = run(post(*api, QStringLiteral("/w"), Json{{"a", 1}}));
        const bool accepted = quenmora::api::statusOrSuccessIsTrue(sent);
        QCOMPARE(int(quenmora::api::writeOutcomeOf(sent, accepted)), outcome);
        if (fault == u"cut")
            QCOMPARE(server->count("POST", QStringLiteral("/w")), 1);
    }

    // A confirmation that names nothing of what the write must confirm confirms nothing.
    void incompleteConfirmationIsUnknown()
    {
        server->on("POST", QStringLiteral("/w")).reply(200, Json{{"status", true}, {"message", "Order placed"}});
        const Reply r = run(post(*api, QStringLiteral("/w"), Json{{"a", 1}}));
        using quenmora::api::WriteOutcome;
        QCOMPARE(quenmora::api::writeOutcomeOf(r, true, false), WriteOutcome::unknown);
        QCOMPARE(quenmora::api::writeOutcomeOf(r, true, true), WriteOutcome::confirmed);
        QCOMPARE(quenmora::api::writeOutcomeOf(Reply(Json{{"status", true}}, Reply::unknownStatus), true),
                 WriteOutcome::confirmed);
        QCOMPARE(quenmora::api::writeOutcomeOf(Reply(Json{{"status", false}}, Reply::unknownStatus), false),
                 WriteOutcome::refused);
    }

    // Reading, copying and writing a value recurse: an answer nested deeper than the readers
    // take is a decoding failure, not a crash.
    void deeplyNestedAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");  // the envelope's "message" start; empty: the object unchanged
        auto nested = [](int depth) {
            return QByteArray("{\"a\":").repeated(depth - 1) + "{}" + QByteArray("}").repeated(depth - 1);
        };
        QTest::newRow("512 levels are read") << nested(512) << QString();
        QTest::newRow("513 levels are refused") << nested(513) << QString("Connection error: ");
        QTest::newRow("a list 200000 deep") << QByteArray(200000, '[') + QByteArray(200000, ']')
                                           << QString("Connection error: ");
        QTest::newRow("brackets inside a text") << "{\"a\":\"" + QByteArray(2000, '[') + "\"}" << QString();
        QTest::newRow("unclosed brackets are no JSON") << QByteArray(200000, '[') << QString("HTTP 200: OK");
    }
    void deeplyNestedAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        server->on("GET", "/deep").replyText(200, body, "application/json");
        LogCapture log;
        const Json r = run(api->get("/deep"));
        if (expected.isEmpty()) {
            QVERIFY(r.contains("a"));
        } else {
            QVERIFY2(messageOf(r).startsWith(expected), qPrintable(messageOf(r)));
            QCOMPARE(js(r["status"]), js(Json(expected.startsWith("HTTP"))));
        }
        QCOMPARE(log.linesContaining(QStringLiteral("🏷️ [STATUS CODE] 200")).size(), 1);
    }

    void charsets_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");  // the "body" of the envelope, or the failure message start
        QTest::newRow("json is utf-8") << QByteArray("application/json") << QByteArray("{\"body\":\"₹ 5\"}") << QString("₹ 5");
        QTest::newRow("text defaults to latin-1") << QByteArray("text/plain") << QByteArray("caf\xe9") << QString("café");
        QTest::newRow("no content type is latin-1") << QByteArray() << QByteArray("\xe9t\xe9") << QString("été");
        QTest::newRow("named utf-8") << QByteArray("text/plain; charset=\"UTF-8\"") << QByteArray("caf\xc3\xa9") << QString("café");
        QTest::newRow("unknown charset is latin-1") << QByteArray("text/plain; charset=x-unknown-9") << QByteArray("caf\xe9")
                                                    << QString("café");
        QTest::newRow("invalid utf-8") << QByteArray("application/json") << QByteArray("{\"body\":\"\xff\"}")
                                       << QString("Connection error: ");
        QTest::newRow("invalid ascii") << QByteArray("text/plain; charset=us-ascii") << QByteArray("caf\xe9")
                                       << QString("Connection error: ");
    }
    void charsets()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        server->on("GET", "/c").replyText(200, body, contentType);
        const Json r = run(api->get("/c"));
        if (expected.startsWith("Connection error: ")) {
            QCOMPARE(js(r["status"]), js(Json(false)));
            QVERIFY2(messageOf(r).startsWith(expected), qPrintable(messageOf(r)));
        } else {
            QCOMPARE(QString::fromStdString(r["body"].get<std::string>()), expected);
        }
    }

    // How the end of an answer is found: its length, its chunks or the closed connection.
    void answerFraming_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("expected");  // the envelope, or the failure message start
        const QByteArray json = "Content-Type: application/json\r\n";
        QTest::newRow("length") << "HTTP/1.1 200 OK\r\n" + json + "Content-Length: 7\r\n\r\n{\"a\":1}"
                                << QString("{\"a\":1}");
        QTest::newRow("chunks") << "HTTP/1.1 200 OK\r\n" + json
                                       + "Transfer-Encoding: chunked\r\n\r\n4\r\n{\"a\"\r\n3;x=1\r\n:1}\r\n0\r\nX-T: t\r\n\r\n"
                                << QString("{\"a\":1}");
        QTest::newRow("until closed") << "HTTP/1.1 200 OK\r\n" + json + "\r\n{\"a\":1}" << QString("{\"a\":1}");
        QTest::newRow("after 100 Continue") << "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\n" + json
                                                   + "Content-Length: 7\r\n\r\n{\"a\":1}"
                                            << QString("{\"a\":1}");
        QTest::newRow("bare line feeds") << QByteArray("HTTP/1.1 200 OK\nContent-Length: 2\n\nok")
                                         << QString("{\"status\":true,\"message\":\"HTTP 200: OK\",\"body\":\"ok\"}");
        QTest::newRow("no reason phrase") << QByteArray("HTTP/1.1 404\r\nContent-Length: 2\r\n\r\nno")
                                          << QString("{\"status\":false,\"message\":\"HTTP 404: \",\"body\":\"no\"}");
        QTest::newRow("cut short") << "HTTP/1.1 200 OK\r\n" + json + "Content-Length: 20\r\n\r\n{\"a\":1}"
                                   << QString("Connection error: ");
        QTest::newRow("last chunk missing") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n")
                                            << QString("Connection error: ");
        QTest::newRow("bad chunk size") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nok\r\n0\r\n\r\n")
                                        << QString("Connection error: ");
        QTest::newRow("two lengths") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nok!")
                                     << QString("Connection error: ");
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n") << QString("Connection error: ");
        QTest::newRow("bytes after the length") << "HTTP/1.1 200 OK\r\n" + json + "Content-Length: 7\r\n\r\n{\"a\":1}{\"b\":2}"
                                                << QString("{\"a\":1}");
        const QByteArray large = "{\"a\":\"" + QByteArray(3 * 1024 * 1024, 'x') + "\"}";
        QTest::newRow("a large body") << "HTTP/1.1 200 OK\r\n" + json + "Content-Length: "
                                             + QByteArray::number(large.size()) + "\r\n\r\n" + large
                                      << QString::fromLatin1(large);
        // Larger than the slices the socket is read in, in each framing.
        const QByteArray larger = "{\"a\":\"" + QByteArray(5 * 1024 * 1024 + 17, 'y') + "\"}";
        QTest::newRow("a larger body until closed") << "HTTP/1.1 200 OK\r\n" + json + "\r\n" + larger
                                                    << QString::fromLatin1(larger);
        QByteArray chunks;
        for (qsizetype at = 0; at < larger.size(); at += 700 * 1024) {
            const QByteArray chunk = larger.mid(at, 700 * 1024);
            chunks += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
        }
        QTest::newRow("a larger body in chunks") << "HTTP/1.1 200 OK\r\n" + json + "Transfer-Encoding: chunked\r\n\r\n" + chunks
                                                        + "0\r\n\r\n"
                                                 << QString::fromLatin1(larger);
    }
    void answerFraming()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, expected);
        server->on("GET", "/f").rawAnswer(raw);
        const Json r = run(api->get("/f"));
        if (expected.startsWith("Connection error: ")) {
            QCOMPARE(r.size(), size_t(2));
            QVERIFY2(messageOf(r).startsWith(expected) && messageOf(r).size() > expected.size(), qPrintable(messageOf(r)));
        } else {
            QCOMPARE(js(r), expected);
        }
    }

    // ---- Log lines -----------------------------------------------------------------------

    void requestLogLeavesOutCredentials()
    {
        LogCapture log;
        api->setToken(QStringLiteral("tok-secret-42"));
        server->otherwise().reply(200, {{"status", true}});
        const Json body = Json::parse("{\"email\":\"a@b.in\",\"password\":\"pw-1\",\"password_confirmation\":\"pw-1\","
                                      "\"staff\":{\"name\":\"Asha\",\"password\":\"pw-2\",\"api_token\":\"t-3\"},"
                                      "\"items\":[{\"qty\":2,\"Client_Secret\":\"s-4\"}],\"price\":4.0}");
        run(post(*api, "/api/v1/staff", body));
        QVERIFY(log.lines().contains(QStringLiteral("📤 [API BODY] {email: a@b.in, password_confirmation: ***, "
                                                    "staff: {name: Asha, api_token: ***}, items: [{qty: 2, Client_Secret: ***}], "
                                                    "price: 4.0}")));
        for (const char *secret : {"pw-1", "pw-2", "t-3", "s-4", "tok-secret-42"})
            QVERIFY2(!log.joined().contains(QLatin1String(secret)), secret);
        // The body sent is unchanged.
        QCOMPARE(js(server->lastRequest().json()), js(body));
    }

    // Without the diagnostic switch (the optimised build's default) no body or answer reaches
    // the log: they carry customers' names and phone numbers. The request lines stay.
    void bodiesStayOutOfTheLogWithoutTheSwitch()
    {
        const quenmora::api::log::ScopedBodyLogging off(false);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("guests.csv"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Asha Rao,9876500001");
        }
        server->on("POST", "/api/v1/customers").reply(201, Json::parse(R"({"status":true,"customer":{"name":"Asha Rao","phone":"9876500001"}})"));
        server->on("GET", "/api/v1/customers").reply(200, Json::parse(R"({"status":true,"customers":[{"name":"Asha Rao","phone":"9876500001"}]})"));
        server->on("POST", "/up").reply(200, Json::parse(R"({"status":true,"rows":["Asha Rao"]})"));
        LogCapture log;
        run(post(*api, "/api/v1/customers", Json::parse(R"({"name":"Asha Rao","phone":"9876500001"})")));
        run(api->get("/api/v1/customers"));
        run(postMultipart(*api, "/up", {{"name", "Asha Rao"}}, std::nullopt, QStringLiteral("file"), std::nullopt, path));
        QVERIFY2(!log.joined().contains(QLatin1String("Asha")), qPrintable(log.joined()));
        QVERIFY(!log.joined().contains(QLatin1String("98765")));
        QCOMPARE(log.linesContaining(QStringLiteral("🌐 [API REQUEST] ")).size(), 3);
        QCOMPARE(log.linesContaining(QStringLiteral("🏷️ [STATUS CODE] ")).size(), 3);
    }

    void requestLogWithoutBodyLine()
    {
        LogCapture log;
        server->otherwise().reply(200, {{"status", true}});
        run(post(*api, "/x", Json::object()));
        run(post(*api, "/x", Json::array({1, 2})));
        run(deleteRequest(*api, "/x"));
        QVERIFY(!log.contains(QStringLiteral("📤 [API BODY]")));
        QCOMPARE(log.linesContaining(QStringLiteral("🌐 [API REQUEST] DELETE ")).size(), 1);
    }

    void responseLogCutsAt500Characters_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("500 whole") << 500;
        QTest::newRow("501 cut") << 501;
        QTest::newRow("empty") << 0;
    }
    void responseLogCutsAt500Characters()
    {
        QFETCH(int, length);
        // Multi-byte characters: the cut and the count go by characters.
        const QString text = QString(length, QChar(u'é'));
        server->on("GET", "/long").replyText(200, text.toUtf8(), "text/plain; charset=utf-8");
        LogCapture log;
        run(api->get("/long"));
        const QStringList expected{
            QStringLiteral("🌐 [API REQUEST] GET ") + server->origin() + "/long",
            QStringLiteral("🌐 [API RESPONSE URL] GET ") + server->origin() + "/long",
            QStringLiteral("🏷️ [STATUS CODE] 200"),
            length <= 500 ? QStringLiteral("📦 [RESPONSE] ") + text
                          : QStringLiteral("📦 [RESPONSE] ") + text.left(500) + QStringLiteral("... [truncated 501 bytes]"),
        };
        QCOMPARE(log.lines(), expected);
    }

    void responseLogMasksTokensAndQr()
    {
        server->on("GET", "/api/v1/whatsapp/status")
            .reply(200, Json::parse("{\"status\":\"qr_ready\",\"qr\":\"2@live-pairing-code\",\"data\":{\"access_token\":\"t-9\","
                                    "\"name\":\"Cafe\"}}"));
        LogCapture log;
        const Json r = run(api->get("/api/v1/whatsapp/status"));
        QCOMPARE(js(r["qr"]), js(Json("2@live-pairing-code")));  // the caller gets it unchanged
        QVERIFY(!log.joined().contains(QLatin1String("live-pairing-code")));
        QVERIFY(!log.joined().contains(QLatin1String("t-9")));
        QVERIFY(log.contains(QStringLiteral("\"name\":\"Cafe\"")));
        QCOMPARE(quenmora::api::log::responseBodyText(QStringLiteral("{\"token\":\"abc\",\"n\":[{\"qr\":1}]}")),
                 QStringLiteral("{\"token\":\"***\",\"n\":[{\"qr\":\"***\"}]}"));
        QCOMPARE(quenmora::api::log::responseBodyText(QStringLiteral("<p>token: not json</p>")),
                 QStringLiteral("<p>token: not json</p>"));
        // A key spelled with an escape is masked too; an answer naming no credential is logged as sent.
        QCOMPARE(quenmora::api::log::responseBodyText(QStringLiteral("{\"pass\\u0077ord\":\"x\",\"n\": 1}")),
                 QStringLiteral("{\"pass\\u0077ord\":\"***\",\"n\": 1}"));
        QCOMPARE(quenmora::api::log::responseBodyText(QStringLiteral("{\"secret\": null, \"Token\" : [1, {\"a\": \"]\"}], \"b\": 2}")),
                 QStringLiteral("{\"secret\": null, \"Token\" : \"***\", \"b\": 2}"));
        QCOMPARE(quenmora::api::log::responseBodyText(QStringLiteral("{\"n\": 1, \"qrs\": [2]}")),
                 QStringLiteral("{\"n\": 1, \"qrs\": [2]}"));
    }

    // A large answer is logged as its first 500 characters as sent, credentials in them masked:
    // nothing past the shown part is read for credentials, nor the answer parsed again.
    void responseLogReadsOnlyWhatItShows()
    {
        QString body = QStringLiteral("{\"access_token\": \"t-1\", \"dishes\": [");
        while (body.size() < 200000)
            body += QStringLiteral("{\"name\": \"Dosa\", \"price\": 80}, ");
        body += QStringLiteral("{\"password\": \"late\"}]}");
        const QString masked = QString(body).replace(QStringLiteral("\"t-1\""), QStringLiteral("\"***\""));
        const QString expected = masked.left(500) + QStringLiteral("... [truncated %1 bytes]").arg(body.size());
        QCOMPARE(quenmora::api::log::responseBodyText(body), expected);
        server->on("GET", "/large").replyText(200, body.toUtf8(), "application/json");
        LogCapture log;
        run(api->get("/large"));
        QVERIFY(log.contains(QStringLiteral("📦 [RESPONSE] ") + expected));
        QVERIFY(!log.joined().contains(QLatin1String("t-1")));
    }

    // ---- Multipart -----------------------------------------------------------------------

    void multipartNameAndType_data()
    {
        QTest::addColumn<std::optional<QString>>("fileName");
        QTest::addColumn<std::optional<QString>>("filePath");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("type");
        const std::optional<QString> none;
        auto t = [](const char *s) { return std::optional<QString>(QString::fromUtf8(s)); };
        QTest::newRow("path with capital PNG") << none << t("/home/u/Pictures/DOSA.PNG") << QString("DOSA.PNG") << QByteArray("image/png");
        QTest::newRow("bytes only") << none << none << QString("item_image.jpg") << QByteArray("image/jpeg");
        QTest::newRow("name without dot") << t("menu") << none << QString("menu.jpg") << QByteArray("image/jpeg");
        QTest::newRow("empty name takes the path") << t("") << t("C:\\data\\sheet.xlsx") << QString("sheet.xlsx")
                                                   << QByteArray("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
        QTest::newRow("name wins over path") << t("logo.webp") << t("/x/y.png") << QString("logo.webp") << QByteArray("image/webp");
        QTest::newRow("mixed separators") << none << t("/a\\b/c\\items.CSV") << QString("items.CSV") << QByteArray("text/csv");
        QTest::newRow("empty name, no path") << t("") << none << QString(".jpg") << QByteArray("image/jpeg");
        QTest::newRow("gif") << t("a.gif") << none << QString("a.gif") << QByteArray("image/gif");
        QTest::newRow("svg") << t("a.svg") << none << QString("a.svg") << QByteArray("image/svg+xml");
        QTest::newRow("xls") << t("a.XLS") << none << QString("a.XLS") << QByteArray("application/vnd.ms-excel");
        QTest::newRow("jpeg") << t("a.jpeg") << none << QString("a.jpeg") << QByteArray("image/jpeg");
        QTest::newRow("other extension") << t("a.tar.gz") << none << QString("a.tar.gz") << QByteArray("image/jpeg");
    }
    void multipartNameAndType()
    {
        QFETCH(std::optional<QString>, fileName);
        QFETCH(std::optional<QString>, filePath);
        QFETCH(QString, name);
        QFETCH(QByteArray, type);
        const auto [gotName, gotType] = RestaurantApiService::multipartFileNameAndType(fileName, filePath);
        QCOMPARE(gotName, name);
        QCOMPARE(gotType, type);
    }

    void multipartSendsFieldsThenTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Paneer.PNG"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\x89PNG-bytes");
        }
        server->on("POST", "/api/v1/menu-items").reply(201, {{"status", true}});
        LogCapture log;
        const Json r = run(postMultipart(*api, "/api/v1/menu-items", {{"name", "Paneer Tikka"}, {"price", "250"}},
                                              std::nullopt, QStringLiteral("image"), std::nullopt, path));
        QCOMPARE(js(r["status"]), js(Json(true)));
        const auto parts = server->lastRequest().parts();
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0].name, QByteArray("name"));
        QCOMPARE(parts[0].data, QByteArray("Paneer Tikka"));
        QVERIFY(!parts[0].fileName);
        QCOMPARE(parts[1].name, QByteArray("price"));
        QCOMPARE(parts[2].name, QByteArray("image"));
        QCOMPARE(parts[2].fileName, std::optional<QByteArray>("Paneer.PNG"));
        QCOMPARE(parts[2].contentType, QByteArray("image/png"));
        QCOMPARE(parts[2].data, QByteArray("\x89PNG-bytes"));
        const QStringList expected{
            QStringLiteral("🌐 [API REQUEST] POST (Multipart) ") + server->origin() + "/api/v1/menu-items",
            QStringLiteral("📤 [API MULTIPART FIELDS] {name: Paneer Tikka, price: 250}"),
            QStringLiteral("📤 [API MULTIPART FILES] [image: Paneer.PNG (10 bytes)]"),
            QStringLiteral("🌐 [API RESPONSE URL] POST (Multipart) ") + server->origin() + "/api/v1/menu-items",
            QStringLiteral("🏷️ [STATUS CODE] 201"),
            QStringLiteral("📦 [RESPONSE] {\"status\":true}"),
        };
        QCOMPARE(log.lines(), expected);
    }

    void multipartFromBytes()
    {
        server->otherwise().reply(200, {{"status", true}});
        run(postMultipart(*api, "/up", {}, QByteArray("abc"), QStringLiteral("file"), QStringLiteral("items.csv")));
        const auto part = server->lastRequest().part("file");
        QVERIFY(part);
        QCOMPARE(part->fileName, std::optional<QByteArray>("items.csv"));
        QCOMPARE(part->contentType, QByteArray("text/csv"));
        QCOMPARE(part->data, QByteArray("abc"));
    }

    void multipartWithoutContentSendsFieldsOnly()
    {
        server->otherwise().reply(200, {{"status", true}});
        LogCapture log;
        run(postMultipart(*api, "/up", {{"kitchen", "Main"}}, std::nullopt, QStringLiteral("image")));
        const auto parts = server->lastRequest().parts();
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts[0].name, QByteArray("kitchen"));
        QVERIFY(log.lines().contains(QStringLiteral("📤 [API MULTIPART FILES] []")));
        // Empty bytes and no path: no file part either.
        run(postMultipart(*api, "/up", {{"kitchen", "Main"}}, QByteArray(), QStringLiteral("image")));
        QCOMPARE(server->lastRequest().parts().size(), 1);
    }

    void unreadableFileReachesTheCaller()
    {
        bool thrown = false;
        try {
            run(postMultipart(*api, "/up", {}, std::nullopt, QStringLiteral("file"), std::nullopt,
                                   QStringLiteral("/nonexistent/dir/items.csv")));
        } catch (const quenmora::api::FileReadError &e) {
            thrown = true;
            QVERIFY(QString::fromUtf8(e.what()).contains(QLatin1String("items.csv")));
        }
        QVERIFY(thrown);
        QVERIFY(server->requests().isEmpty());
    }

    // ---- Failure forms -------------------------------------------------------------------

    void failureFormsWhenTheServerIsDown_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("GET") << QString("GET") << QString("Connection error: ");
        QTest::newRow("POST") << QString("POST") << QString("Connection error: ");
        QTest::newRow("PUT") << QString("PUT") << QString("Connection error: ");
        QTest::newRow("DELETE") << QString("DELETE") << QString("Connection error: ");
        QTest::newRow("multipart") << QString("MULTIPART") << QString("Upload error: ");
    }
    void failureFormsWhenTheServerIsDown()
    {
        QFETCH(QString, method);
        QFETCH(QString, prefix);
        server->stop();
        Json r;
        if (method == "GET")
            r = run(api->get("/x", {{"a", "b"}}));
        else if (method == "POST")
            r = run(post(*api, "/x", Json{{"a", 1}}));
        else if (method == "PUT")
            r = run(put(*api, "/x", Json{{"a", 1}}));
        else if (method == "DELETE")
            r = run(deleteRequest(*api, "/x"));
        else
            r = run(postMultipart(*api, "/x", {{"a", "1"}}, QByteArray("z"), QStringLiteral("file")));
        QCOMPARE(r.size(), size_t(2));
        QCOMPARE(js(r["status"]), js(Json(false)));
        QVERIFY2(messageOf(r).startsWith(prefix) && messageOf(r).size() > prefix.size(), qPrintable(messageOf(r)));
    }

    void droppedConnectionIsAConnectionError()
    {
        server->on("GET", "/drop").dropConnection();
        const Json r = run(api->get("/drop"));
        QCOMPARE(js(r["status"]), js(Json(false)));
        QVERIFY(messageOf(r).startsWith("Connection error: "));
        QCOMPARE(server->count("GET", "/drop"), 1);
    }

    // The server reads the request and closes the connection without answering; it would answer
    // the next one. The call fails and nothing is sent again: a payment or a kitchen ticket
    // reaches the server once.
    void requestIsDeliveredOnce_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<QString>("prefix");
        const QList<std::pair<const char *, const char *>> calls{
            {"GET", "/api/v1/pos/orders/9"},
            {"POST", "/api/v1/pos/orders/9/pay"},
            {"MULTIPART", "/api/v1/menu-items"},
            {"PUT", "/api/v1/kots/4/status"},
            {"PATCH", "/api/v1/waiter-requests/5/resolve"},
            {"DELETE", "/api/v1/orders/9"},
        };
        for (const auto &[method, path] : calls) {
            const QString prefix = QString(method) == "MULTIPART" ? "Upload error: " : "Connection error: ";
            QTest::addRow("%s, closed after reading", method) << QString(method) << QString(path) << false << prefix;
            QTest::addRow("%s, reset after reading", method) << QString(method) << QString(path) << true << prefix;
        }
    }
    void requestIsDeliveredOnce()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(bool, reset);
        QFETCH(QString, prefix);
        const QByteArray wireMethod = method == "MULTIPART" ? QByteArray("POST") : method.toLatin1();
        // PATCH is the last form of a waiter call's completion, tried when the two routes before
        // it are not there.
        server->on("POST", "/api/v1/waiter-requests/5/complete").reply(404, {{"status", false}});
        server->on("POST", "/api/v1/waiter-requests/complete").reply(404, {{"status", false}});
        server->on("GET", "/warm").reply(200, {{"status", true}});
        auto &route = server->on(wireMethod, path);
        if (reset)
            route.dropConnection();
        else
            route.closeAfterReading();
        route.reply(200, {{"status", true}});
        auto call = [&]() -> Json {
            if (method == "GET")
                return run(api->get(path));
            if (method == "POST")
                return run(post(*api, path, Json{{"payment_method", "cash"}, {"amount", 126}}));
            if (method == "MULTIPART")
                return run(postMultipart(*api, path, {{"item_name", "Dal"}}, QByteArray("img"), QStringLiteral("image")));
            if (method == "PUT")
                return run(put(*api, path, Json{{"status", "ready"}}));
            if (method == "PATCH")
                return run(api->resolveWaiterRequestApi(QStringLiteral("5")));
            return run(deleteRequest(*api, path));
        };
        // A connection used before makes no difference: every request has one of its own.
        run(api->get("/warm"));

        const Json r = call();
        QCOMPARE(r.size(), size_t(2));
        QCOMPARE(js(r["status"]), js(Json(false)));
        QVERIFY2(messageOf(r).startsWith(prefix) && messageOf(r).size() > prefix.size(), qPrintable(messageOf(r)));
        QVERIFY(quenmora::test::requestsEnded(api.get()));  // a request sent again would have arrived
        QCOMPARE(server->count(wireMethod, path), 1);

        // The server answers the next call, which is a delivery of its own.
        QCOMPARE(js(call()["status"]), js(Json(true)));
        QCOMPARE(server->count(wireMethod, path), 2);
    }

    // A server that never answers: the call ends with a failure once the answer wait has passed
    // in silence, and the request is not sent again; an answer within the wait is read as usual.
    void silentServerEndsTheCallAfterTheWait_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("GET") << QByteArray("GET");
        QTest::newRow("POST") << QByteArray("POST");
    }
    void silentServerEndsTheCallAfterTheWait()
    {
        QFETCH(QByteArray, method);
        QCOMPARE(api->answerWait(), std::chrono::milliseconds(30000));  // the setting's default
        api->setAnswerWait(std::chrono::milliseconds(300));
        server->on(method, "/api/v1/pos/orders").reply(200, {{"status", true}}).delay(600000);
        const Reply r = method == "GET" ? run(api->get("/api/v1/pos/orders"))
                                       : run(post(*api, "/api/v1/pos/orders", Json{{"order_type", "dine_in"}}));
        QCOMPARE(js(r), QStringLiteral("{\"status\":false,\"message\":\"Connection error: No answer from the server "
                                       "within 0.3 seconds\"}"));
        QCOMPARE(r.httpStatus(), 0);
        QVERIFY(quenmora::test::requestsEnded(api.get()));
        QCOMPARE(server->count(method, "/api/v1/pos/orders"), 1);

        // A server that answers is read whole, however the wait is set.
        api->setAnswerWait(std::chrono::milliseconds(20000));
        server->on("GET", "/api/v1/taxes").reply(200, {{"status", true}}).delay(50);
        QCOMPARE(js(run(api->get("/api/v1/taxes"))), QStringLiteral("{\"status\":true}"));
    }

    // The wait bounds the whole exchange: a server that trickles its answer a few bytes at a time
    // is not waited for past it, however long it keeps sending; the request is not sent again.
    void aTrickleEndsTheCallAfterTheWait_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::newRow("GET") << QByteArray("GET");
        QTest::newRow("POST") << QByteArray("POST");
    }
    void aTrickleEndsTheCallAfterTheWait()
    {
        QFETCH(QByteArray, method);
        api->setAnswerWait(std::chrono::milliseconds(300));
        // Some 300 bytes, one every 20 ms: about six seconds for the whole answer.
        const QByteArray body = "{\"status\":true,\"note\":\"" + QByteArray(200, 'x') + "\"}";
        server->on(method, "/api/v1/pos/orders").replyText(200, body, "application/json").trickle(1, 20);
        const Reply r = method == "GET" ? run(api->get("/api/v1/pos/orders"))
                                        : run(post(*api, "/api/v1/pos/orders", Json{{"order_type", "dine_in"}}));
        QCOMPARE(js(r), QStringLiteral("{\"status\":false,\"message\":\"Connection error: No answer from the server "
                                       "within 0.3 seconds\"}"));
        QCOMPARE(r.httpStatus(), 0);
        QCOMPARE(server->count(method, "/api/v1/pos/orders"), 1);
    }

    // A large answer on a slow but steady line is read whole: each part of it that arrives starts
    // the wait again.
    void aLargeAnswerOnASteadyLineIsReadWhole()
    {
        api->setAnswerWait(std::chrono::milliseconds(1000));
        // 1.5 MB in parts of 32 KiB, one every 50 ms: some 2.4 seconds in all, over twice the wait.
        const std::string note(1536 * 1024, 'x');
        const QByteArray body = "{\"status\":true,\"note\":\"" + QByteArray::fromStdString(note) + "\"}";
        server->on("GET", "/api/v1/menu-items").replyText(200, body, "application/json").trickle(32 * 1024, 50);
        const Reply r = run(api->get("/api/v1/menu-items"));
        QCOMPARE(r.httpStatus(), 200);
        QCOMPARE(r.value("note", std::string()).size(), note.size());
    }

    // Cancel: every write in flight ends at once, saying that the server may still have acted on
    // it; reads go on.
    void abandonedWritesEndAtOnce()
    {
        server->on("POST", "/api/v1/pos/orders").reply(200, {{"status", true}}).delay(600000);
        server->on("GET", "/api/v1/pos/tables").reply(200, {{"status", true}}).delay(600000);
        Json written;
        Json read;
        bool writeEnded = false;
        bool readEnded = false;
        storeWhenDone(post(*api, "/api/v1/pos/orders", Json{{"order_type", "dine_in"}}), &written, &writeEnded);
        storeWhenDone(api->get("/api/v1/pos/tables"), &read, &readEnded);
        QTRY_COMPARE(server->count("POST", "/api/v1/pos/orders"), 1);
        QTRY_COMPARE(server->count("GET", "/api/v1/pos/tables"), 1);

        api->abandonWrites();
        QTRY_VERIFY(writeEnded);
        QCOMPARE(js(written), QStringLiteral("{\"status\":false,\"message\":\"Connection error: Stopped waiting for the "
                                             "server's answer; it may still have acted on the request\"}"));
        QVERIFY(!readEnded);
        server->stop();
        QTRY_VERIFY(readEnded);
        QCOMPARE(server->count("POST", "/api/v1/pos/orders"), 1);
    }

    // The wait's text names it in whole seconds when it is some.
    void noAnswerText()
    {
        using quenmora::api::http::noAnswerText;
        QCOMPARE(noAnswerText(std::chrono::seconds(30)), QStringLiteral("No answer from the server within 30 seconds"));
        QCOMPARE(noAnswerText(std::chrono::seconds(1)), QStringLiteral("No answer from the server within 1 second"));
        QCOMPARE(noAnswerText(std::chrono::milliseconds(1500)), QStringLiteral("No answer from the server within 1.5 seconds"));
    }

    // A header value with CR or LF would add header lines of its own: such a request is not sent.
    void headersNeverCarryControlCharacters_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("token");
        for (const char *m : {"GET", "POST", "PUT", "DELETE", "MULTIPART"}) {
            QTest::addRow("%s, CR LF", m) << QString(m) << QString("tok\r\nX-Injected: 1");
            QTest::addRow("%s, LF", m) << QString(m) << QString("tok\nX-Injected: 1");
            QTest::addRow("%s, NUL", m) << QString(m) << QString::fromLatin1("tok\0x", 5);
        }
    }
    void headersNeverCarryControlCharacters()
    {
        QFETCH(QString, method);
        QFETCH(QString, token);
        api->setToken(token);
        server->otherwise().reply(200, {{"status", true}});
        Json r;
        if (method == "GET")
            r = run(api->get("/x"));
        else if (method == "POST")
            r = run(post(*api, "/x", Json{{"a", 1}}));
        else if (method == "PUT")
            r = run(put(*api, "/x", Json{{"a", 1}}));
        else if (method == "DELETE")
            r = run(deleteRequest(*api, "/x"));
        else
            r = run(postMultipart(*api, "/x", {{"a", "1"}}));
        QCOMPARE(js(r["status"]), js(Json(false)));
        const QString prefix = method == "MULTIPART" ? "Upload error: " : "Connection error: ";
        QVERIFY2(messageOf(r).startsWith(prefix + "Refusing to send the Authorization header"), qPrintable(messageOf(r)));
        QVERIFY(!messageOf(r).contains("tok"));
        QVERIFY(server->requests().isEmpty());
    }

    void scriptedSequenceAndParallelCalls()
    {
        server->on("GET", "/seq").reply(500, {{"n", 1}}).delay(80).reply(200, {{"n", 2}});
        auto first = api->get("/seq");
        auto second = api->get("/seq");
        const Json b = run(std::move(second));
        const Json a = run(std::move(first));
        QCOMPARE(js(a["n"]), js(Json(1)));
        QCOMPARE(js(b["n"]), js(Json(2)));
        QCOMPARE(js(run(api->get("/seq"))), QString("{\"n\":2}"));  // the last reply repeats
        QCOMPARE(server->count("GET", "/seq"), 3);
    }

    // ---- Where requests may go -----------------------------------------------------------

    void authorizationOnlyToTheConfiguredOrigin()
    {
        api->setToken(QStringLiteral("tok-1"));
        ScriptedHttpServer other;
        other.otherwise().reply(200, {{"status", true}});
        run(api->get(other.origin() + "/x"));
        QVERIFY(!other.lastRequest().hasHeader("Authorization"));
        run(postMultipart(*api, other.origin() + "/x", {{"a", "1"}}));
        QVERIFY(!other.lastRequest().hasHeader("Authorization"));
        // Same port, another host name: not the configured origin either.
        server->otherwise().reply(200, {{"status", true}});
        run(api->get(QStringLiteral("http://localhost:%1/x").arg(server->port())));
        QVERIFY(!server->lastRequest().hasHeader("Authorization"));
        run(api->get(server->origin() + "/x"));
        QCOMPARE(server->lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
    }

    void redirectsLeaveNoTokenElsewhere()
    {
        api->setToken(QStringLiteral("tok-1"));
        ScriptedHttpServer other;
        other.otherwise().reply(200, {{"status", true}});
        server->on("GET", "/moved").replyText(302, "", "").header("Location", other.origin().toLatin1() + "/landing");
        // Redirects are followed within the configured origin only.
        const Json r = run(api->get("/moved"));
        QCOMPARE(js(r["status"]), js(Json(false)));
        QVERIFY(other.requests().isEmpty());

        server->on("GET", "/old").replyText(301, "", "").header("Location", "/new");
        server->on("GET", "/new").reply(200, {{"where", "new"}});
        QCOMPARE(js(run(api->get("/old"))), QStringLiteral("{\"where\":\"new\"}"));
        QCOMPARE(server->lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
    }

    // https peers are verified: a certificate nobody vouches for, or one made out to another host
    // name, gets no request.
    void httpsVerifiesThePeer()
    {
        const QSslCertificate certificate(QByteArray(loopbackCertificate), QSsl::Pem);
        const QSslKey key(QByteArray(loopbackKey), QSsl::Ec, QSsl::Pem);
        QVERIFY(!certificate.isNull() && !key.isNull());
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(certificate);
        tls.setPrivateKey(key);
        ScriptedHttpServer secure(tls);
        secure.otherwise().reply(200, {{"status", true}});
        RestaurantApiService client(secure.origin());
        client.setToken(QStringLiteral("tok-1"));

        Json r = run(post(client, "/api/v1/pos/orders", Json{{"order_type", "dine_in"}}));
        QCOMPARE(js(r["status"]), js(Json(false)));
        QVERIFY2(messageOf(r).startsWith("Connection error: "), qPrintable(messageOf(r)));
        QVERIFY(secure.requests().isEmpty());

        const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
        const auto restore = qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(saved); });
        QSslConfiguration trusting = saved;
        trusting.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);

        r = run(post(client, "/api/v1/pos/orders", Json{{"order_type", "dine_in"}}));
        QCOMPARE(js(r), QStringLiteral("{\"status\":true}"));
        QCOMPARE(secure.lastRequest().body, QByteArray("{\"order_type\":\"dine_in\"}"));
        QCOMPARE(secure.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));

        // The certificate names 127.0.0.1 only.
        RestaurantApiService byName(QStringLiteral("https://localhost:%1").arg(secure.port()));
        r = run(byName.get("/api/v1/taxes"));
        QCOMPARE(js(r["status"]), js(Json(false)));
        QVERIFY2(messageOf(r).contains("host name"), qPrintable(messageOf(r)));
        QCOMPARE(secure.requests().size(), 1);
    }

    void plainHttpOnlyToLoopback_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("path");
        QTest::newRow("remote origin") << QString("http://backend.example.com") << QString("/api/v1/taxes");
        QTest::newRow("remote full URL") << QString() << QString("http://backend.example.com/api/v1/taxes");
        QTest::newRow("private address") << QString("http://192.168.1.20:8765") << QString("/api/v1/taxes");
    }
    void plainHttpOnlyToLoopback()
    {
        QFETCH(QString, origin);
        QFETCH(QString, path);
        RestaurantApiService client(origin.isEmpty() ? server->origin() : origin);
        client.setToken(QStringLiteral("tok-1"));
        LogCapture log;
        const Json r = run(client.get(path));
        QCOMPARE(js(r["status"]), js(Json(false)));
        QVERIFY2(messageOf(r).startsWith("Connection error: Refusing plain http"), qPrintable(messageOf(r)));
        QVERIFY(!log.contains(QStringLiteral("RESPONSE")));
    }

    void pathSegments_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<std::optional<QString>>("segment");
        auto t = [](const char *s) { return std::optional<QString>(QString::fromUtf8(s)); };
        QTest::newRow("digits") << QString("42") << t("42");
        QTest::newRow("order number") << QString("ORD-7_a~b.c") << t("ORD-7_a~b.c");
        QTest::newRow("slash and blank") << QString("a b/c") << t("a%20b%2Fc");
        QTest::newRow("query and fragment") << QString("?x#y%") << t("%3Fx%23y%25");
        QTest::newRow("at sign") << QString("@evil.example") << t("%40evil.example");
        QTest::newRow("non-ascii") << QString("é") << t("%C3%A9");
        QTest::newRow("three dots") << QString("...") << t("...");
        QTest::newRow("empty") << QString("") << std::optional<QString>();
        QTest::newRow("dot") << QString(".") << std::optional<QString>();
        QTest::newRow("dot dot") << QString("..") << std::optional<QString>();
    }
    void pathSegments()
    {
        QFETCH(QString, id);
        QFETCH(std::optional<QString>, segment);
        QCOMPARE(quenmora::api::pathSegment(id), segment);
    }

    void idsInPaths()
    {
        QCOMPARE(apiPath(u"/api/v1/orders/%1/items/%2", {12, QStringLiteral("abc")}).text(),
                 QStringLiteral("/api/v1/orders/12/items/abc"));
        QCOMPARE(apiPath(u"/api/v1/tables/%1", {qint64(-3)}).text(), QStringLiteral("/api/v1/tables/-3"));
        QCOMPARE(apiPath(u"/api/v1/kots/%1/status", {"7/../../x"}).text(), QStringLiteral("/api/v1/kots/7%2F..%2F..%2Fx/status"));

        server->otherwise().reply(200, {{"status", true}});
        run(api->get(apiPath(u"/api/v1/orders/%1", {QStringLiteral("a b")})));
        QCOMPARE(server->lastRequest().path, QStringLiteral("/api/v1/orders/a%20b"));
        server->clearRequests();

        const Write deleting{"DELETE", u"/api/v1/orders/%1"};
        const Write posting{"POST", u"/api/v1/orders/%1"};
        const Write putting{"PUT", u"/api/v1/orders/%1"};
        for (const QString &bad : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
            const ApiPath path = apiPath(u"/api/v1/orders/%1", {bad});
            QVERIFY(path.isRefused());
            const Reply r = run(api->send(deleting.at({bad})));
            QCOMPARE(js(r), QStringLiteral("{\"status\":false,\"message\":\"Invalid record id: \\\"%1\\\"\"}").arg(bad));
            QCOMPARE(js(r["status"]), js(Json(false)));
            QCOMPARE(r.httpStatus(), 0);
            run(api->get(path));
            run(api->send(posting.at({bad}), Json{{"a", 1}}));
            run(api->send(putting.at({bad}), Json{{"a", 1}}));
            run(api->sendMultipart(posting.at({bad}), {}));
        }
        QVERIFY(server->requests().isEmpty());
    }

    // ---- The registry of long-lived objects ----------------------------------------------

    void containerFindsByType()
    {
        QVERIFY(!DependencyContainer::isRegistered<RestaurantApiService>());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, RestaurantApiService::to());
        auto *service = DependencyContainer::put(new RestaurantApiService(server->origin()), true);
        QVERIFY(DependencyContainer::isRegistered<RestaurantApiService>());
        QCOMPARE(&RestaurantApiService::to(), service);
        QVERIFY(DependencyContainer::isPermanent<RestaurantApiService>());
        QVERIFY(!DependencyContainer::remove<RestaurantApiService>());

        auto *hooked = DependencyContainer::put(new Initialised);
        QCOMPARE(hooked->inits, 1);
        QCOMPARE(DependencyContainer::find<Initialised>(), hooked);
        QVERIFY(DependencyContainer::remove<Initialised>());
        QVERIFY(!DependencyContainer::isRegistered<Initialised>());

        DependencyContainer::reset();
        QVERIFY(!DependencyContainer::isRegistered<RestaurantApiService>());
    }
};

QUENMORA_TEST(TestTransport)

#include "tst_transport.moc"
