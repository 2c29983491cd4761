#pragma once
// An HTTP/1.1 server on 127.0.0.1 inside the test process, on the test's own event loop: it
// answers each method and path with scripted replies and records every request. Coroutine
// tests await client calls (QCoro::waitFor) while it answers.
//
//   ScriptedHttpServer server;
//   RestaurantApiService api(server.origin());
//   server.on("GET", "/api/v1/taxes").reply(200, {{"status", true}, {"taxes", Json::array()}});
//   server.on("GET", "/page").replyText(502, "<html>down</html>").reason("Bad Gateway");
//   server.on("POST", "/x").reply(500, {{"message", "Server Error"}}).reply(200, {{"status", true}});
//   const Json r = QCoro::waitFor(api.get("/api/v1/taxes"));
//   server.lastRequest().header("Authorization");
//   server.on("POST", "/pay").closeAfterReading().reply(200, {{"status", true}});
//   server.count("POST", "/pay");   // deliveries of that route
//   server.stop();   // later calls fail to connect
#include "restaurant/core/Json.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <optional>
#include <utility>

class QSslConfiguration;
class QTcpServer;
class QTcpSocket;

namespace quenmora::test {

using Json = wire::Json;
using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

struct ScriptedReply {
    int status = 200;
    QByteArray reason;  // empty: the standard phrase of the status
    HeaderList headers;
    QByteArray body;
    int delayMs = 0;
    // Instead of answering, after the request was read whole: Reset aborts the connection,
    // Close closes it in order (as a server that goes away after reading does).
    enum class Ending { Answer, Reset, Close };
    Ending ending = Ending::Answer;
    // When set, these bytes are the whole answer as written (status line included), and the
    // connection closes after them.
    std::optional<QByteArray> raw;
    // When above 0, the answer is written trickleBytes at a time, the next part trickleMs after
    // the one before (a slow line, or a server that trickles).
    int trickleBytes = 0;
    int trickleMs = 0;
};

struct MultipartPart {
    QByteArray name;
    std::optional<QByteArray> fileName;
    QByteArray contentType;
    HeaderList headers;
    QByteArray data;
};

struct RecordedRequest {
    QByteArray method;
    QByteArray target;    // as in the request line
    QString path;         // the target before "?", as sent (percent-encoded)
    QByteArray rawQuery;  // the target after "?", as sent
    HeaderList headers;   // in arrival order
    QByteArray body;

    // The first header of that name (case-insensitive); empty when absent.
    QByteArray header(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;
    QList<QByteArray> headerNames() const;
    // The query's pairs, form-decoded ("+" is a space), in order.
    QList<std::pair<QString, QString>> queryItems() const;
    std::optional<QString> queryValue(const QString &key) const;
    // The body parsed as JSON (discarded when it is not JSON).
    Json json() const;
    // The parts of a multipart/form-data body, in order.
    QList<MultipartPart> parts() const;
    std::optional<MultipartPart> part(QByteArrayView name) const;
};

class ScriptedHttpServer : public QObject {
    Q_OBJECT

public:
    // The script of one method and path: its replies in order; the last one repeats.
    class Route {
    public:
        // A JSON reply (Content-Type application/json).
        Route &reply(int status, const Json &body);
        // A reply with this raw body; no Content-Type header when contentType is empty.
        Route &replyText(int status, const QByteArray &body, const QByteArray &contentType = "text/html");
        Route &reply(const ScriptedReply &reply);
        // Changes the last reply added: its reason phrase, an extra header (repeatable), a delay.
        Route &reason(const QByteArray &phrase);
        Route &header(const QByteArray &name, const QByteArray &value);
        Route &delay(int ms);
        // Writes the last reply added `bytes` at a time, one part every `everyMs`.
        Route &trickle(int bytes, int everyMs);
        // A reply that aborts the connection after reading the request, without answering.
        Route &dropConnection();
        // A reply that closes the connection in order after reading the request, without
        // answering. The request still counts as delivered (count(), requests()).
        Route &closeAfterReading();
        // An answer written byte for byte, then the connection closes (framing tests).
        Route &rawAnswer(const QByteArray &bytes);

    private:
        friend class ScriptedHttpServer;
        ScriptedReply &last();
        QList<ScriptedReply> m_replies;
    };

    explicit ScriptedHttpServer(QObject *parent = nullptr);
    // The same over TLS with the certificate and key of the configuration.
    explicit ScriptedHttpServer(const QSslConfiguration &tls, QObject *parent = nullptr);
    ~ScriptedHttpServer() override;

    // "http://127.0.0.1:<port>" ("https://..." over TLS).
    QString origin() const;
    quint16 port() const { return m_port; }

    // Starts a new script for the method and path (the path without query).
    Route &on(const QByteArray &method, const QString &path);
    // The answer to requests that no route scripts (at first a 404 JSON answer).
    Route &otherwise();
    // Forgets every route and the otherwise answer: the server answers as when it started.
    void clearScript();

    // Every request read whole, in arrival order: the deliveries, answered or not.
    const QList<RecordedRequest> &requests() const { return m_requests; }
    // The last request; a default one when none arrived.
    RecordedRequest lastRequest() const;
    QList<RecordedRequest> requestsTo(const QByteArray &method, const QString &path) const;
    // How many times the method and path were delivered.
    int count(const QByteArray &method, const QString &path) const;
    void clearRequests() { m_requests.clear(); }

    // Stops listening and closes every connection: later requests fail to connect.
    void stop();
    bool isListening() const;
    // What the server and the system hold of its connections now (for a time-out's message).
    QString wireState() const;

    static QByteArray standardReason(int status);

private:
    struct Connection;
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const ScriptedReply &reply);
    ScriptedReply nextReply(const RecordedRequest &request);

    void listen();

    QTcpServer *m_server;
    bool m_tls = false;
    quint16 m_port = 0;
    QHash<QString, Route> m_routes;  // "METHOD path"
    Route m_default;
    QList<RecordedRequest> m_requests;
    QHash<QTcpSocket *, std::shared_ptr<Connection>> m_connections;
};

}  // namespace quenmora::test
