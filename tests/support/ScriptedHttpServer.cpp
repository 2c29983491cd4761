/*
 * Reads HTTP requests from local sockets, records them and answers from a script. Incoming bytes
 * gather in a buffer per connection; onReadyRead() cuts whole requests from it, appends them to
 * m_requests, lets nextReply() pick the scripted reply and passes that to answer(), at once or
 * after a delay. A socket counts as live while it is a key of m_connections, and answer() checks
 * this before it writes. Everything runs from the event loop of the server's thread, so a test
 * must keep that loop turning to get its answers.
 */
#include "ScriptedHttpServer.h"

#include "restaurant/core/JsonRead.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

namespace quenmora::test {

namespace {

// The method is upper-cased but the path is kept as given, so on("get", "/x") and a request "GET
// /x" share the key "GET /x", while "/X" is another route.
QString routeKey(const QByteArray &method, const QString &path)
{
    return QString::fromLatin1(method.toUpper()) + QLatin1Char(' ') + path;
}

QString formDecoded(QByteArray text)
{
    // Plus signs go first, because a decoded %2B must stay a plus: "a+b%2Bc" becomes "a b+c".
    text.replace('+', ' ');
    return QUrl::fromPercentEncoding(text);
}

// The value of a header parameter such as name="x" (quotes removed).
std::optional<QByteArray> headerParameter(const QByteArray &header, const QByteArray &key)
{
    for (const QByteArray &piece : header.split(';')) {
        const QByteArray p = piece.trimmed();
        const qsizetype eq = p.indexOf('=');
        // Pieces without a name before "=", such as "form-data", are passed over. Only the
        // header's side is lower-cased, so key must be given in lower case.
        if (eq <= 0 || p.left(eq).trimmed().toLower() != key)
            continue;
        QByteArray v = p.mid(eq + 1).trimmed();
        if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
            v = v.mid(1, v.size() - 2);
        return v;
    }
    return std::nullopt;
}

}  // namespace

// ---- Recorded requests ------------------------------------------------------------------------

QByteArray RecordedRequest::header(QByteArrayView name) const
{
    for (const auto &[n, v] : headers) {
        if (QByteArrayView(n).compare(name, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

// Tells a header sent with an empty value from an absent one, which header() answers alike.
bool RecordedRequest::hasHeader(QByteArrayView name) const
{
    for (const auto &[n, v] : headers) {
        if (QByteArrayView(n).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QList<QByteArray> RecordedRequest::headerNames() const
{
    QList<QByteArray> out;
    for (const auto &[n, v] : headers)
        out.append(n);
    return out;
}

QList<std::pair<QString, QString>> RecordedRequest::queryItems() const
{
    QList<std::pair<QString, QString>> out;
    // Splitting an empty query would still give one empty piece, and so a pair that was never
    // sent.
    if (rawQuery.isEmpty())
        return out;
    for (const QByteArray &pair : rawQuery.split('&')) {
        // Only the first "=" separates: "a=b=c" gives the key "a" and the value "b=c".
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            out.append({formDecoded(pair), QString()});
        else
            out.append({formDecoded(pair.left(eq)), formDecoded(pair.mid(eq + 1))});
    }
    return out;
}

std::optional<QString> RecordedRequest::queryValue(const QString &key) const
{
    for (const auto &[k, v] : queryItems()) {
        if (k == key)
            return v;
    }
    return std::nullopt;
}

Json RecordedRequest::json() const { return Json::parse(body.constData(), body.constData() + body.size(), nullptr, false); }

// Walks the body from delimiter to delimiter. With the boundary X, the body "--X\r\nA:
// b\r\n\r\nhi\r\n--X--" has its part headers at 5, their end at 9, the data "hi" at 13 and the
// next line break and delimiter at 15. The walk then goes on at 17, where "--" after the delimiter
// ends it.
QList<MultipartPart> RecordedRequest::parts() const
{
    QList<MultipartPart> out;
    const auto boundary = headerParameter(header("Content-Type"), "boundary");
    if (!boundary)
        return out;
    const QByteArray delimiter = "--" + *boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2;  // CRLF after the delimiter
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        // A part cut off before its blank line or its closing delimiter is left out; the parts
        // read before it are still returned.
        if (headerEnd < 0 || next < 0)
            break;
        MultipartPart part;
        for (const QByteArray &line : body.mid(pos, headerEnd - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            const qsizetype colon = l.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = l.left(colon).trimmed();
            const QByteArray value = l.mid(colon + 1).trimmed();
            part.headers.append({name, value});
            if (name.compare("Content-Disposition", Qt::CaseInsensitive) == 0) {
                part.name = headerParameter(value, "name").value_or(QByteArray());
                // Stays unset for a plain form field, which tells it from a file part whose name
                // is empty.
                part.fileName = headerParameter(value, "filename");
            } else if (name.compare("Content-Type", Qt::CaseInsensitive) == 0) {
                part.contentType = value;
            }
        }
        // The line break before the next delimiter belongs to the delimiter, so it is not part of
        // the data.
        part.data = body.mid(headerEnd + 4, next - (headerEnd + 4));
        out.append(part);
        // Steps over that line break only, as the loop expects pos to stand on the delimiter
        // itself.
        pos = next + 2;
    }
    return out;
}

std::optional<MultipartPart> RecordedRequest::part(QByteArrayView name) const
{
    for (const MultipartPart &p : parts()) {
        if (p.name == name)
            return p;
    }
    return std::nullopt;
}

// ---- Routes -----------------------------------------------------------------------------------

ScriptedReply &ScriptedHttpServer::Route::last()
{
    // A modifier such as delay() or header() called before any reply works on a default one:
    // status 200 with an empty body.
    if (m_replies.isEmpty())
        m_replies.append(ScriptedReply{});
    return m_replies.last();
}

ScriptedHttpServer::Route &ScriptedHttpServer::Route::reply(int status, const Json &body)
{
    ScriptedReply r;
    r.status = status;
    r.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    const std::string text = body.dump();
    r.body = QByteArray(text.data(), qsizetype(text.size()));
    m_replies.append(r);
    return *this;
}

ScriptedHttpServer::Route &ScriptedHttpServer::Route::replyText(int status, const QByteArray &body,
                                                                const QByteArray &contentType)
{
    ScriptedReply r;
    r.status = status;
    if (!contentType.isEmpty())
        r.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", contentType));
    r.body = body;
    m_replies.append(r);
    return *this;
}

ScriptedHttpServer::Route &ScriptedHttpServer::Route::reply(const ScriptedReply &reply)
{
    m_replies.append(reply);
    return *this;
}

ScriptedHttpServer::Route &ScriptedHttpServer::Route::reason(const QByteArray &phrase)
{
    last().reason = phrase;
    return *this;
}

ScriptedHttpServer::Route &ScriptedHttpServer::Route::header(const QByteArray &name, const QByteArray &value)
{
    last().headers.append({name, value});
    return *this;
}

ScriptedHttpServer::Route &ScriptedHttpServer::Route::delay(int ms)
{
    // Touches the newest reply alone: in reply(500, a).reply(200, b).delay(50) the first answer
    // goes out at once, and the second waits 50 ms each time it is repeated.
    last().delayMs = ms;
    return *this;
}

ScriptedHttpServer::Route &ScriptedHttpServer::Route::trickle(int bytes, int everyMs)
{
    last().trickleBytes = bytes;
    last().trickleMs = everyMs;
    return *this;
}

ScriptedHttpServer::Route &ScriptedHttpServer::Route::dropConnection()
{
    ScriptedReply r;
    r.ending = ScriptedReply::Ending::Reset;
    m_replies.append(r);
    return *this;
}

ScriptedHttpServer::Route &ScriptedHttpServer::Route::rawAnswer(const QByteArray &bytes)
{
    ScriptedReply r;
    r.raw = bytes;
    m_replies.append(r);
    return *this;
}

ScriptedHttpServer::Route &ScriptedHttpServer::Route::closeAfterReading()
{
    ScriptedReply r;
    r.ending = ScriptedReply::Ending::Close;
    m_replies.append(r);
    return *this;
}

// ---- Server -----------------------------------------------------------------------------------

struct ScriptedHttpServer::Connection {
    // Bytes received but not yet taken as a request: part of one, or several in a row.
    QByteArray buffer;
};

ScriptedHttpServer::ScriptedHttpServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &ScriptedHttpServer::onNewConnection);
    listen();
}

ScriptedHttpServer::ScriptedHttpServer(const QSslConfiguration &tls, QObject *parent)
    : QObject(parent), m_tls(true)
{
    auto *server = new QSslServer(this);
    server->setSslConfiguration(tls);
    m_server = server;
    // A connection is pending once its handshake succeeded.
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &ScriptedHttpServer::onNewConnection);
    listen();
}

void ScriptedHttpServer::listen()
{
    // Port 0 lets the system choose a free port, so servers running side by side do not collide.
    // Without a port no test could go on, so a failure ends the process.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        qFatal("ScriptedHttpServer: cannot listen on 127.0.0.1: %s", qPrintable(m_server->errorString()));
    // Kept in a member because the server reports no port once closed, while origin() must still
    // name the old address after stop().
    m_port = m_server->serverPort();
    clearScript();
}

void ScriptedHttpServer::clearScript()
{
    // This also ends the Route references that on() handed out. The recorded requests stay;
    // clearRequests() drops those.
    m_routes.clear();
    otherwise().reply(404, Json{{"status", false}, {"message", "Not scripted"}});
}

ScriptedHttpServer::~ScriptedHttpServer() { stop(); }

QString ScriptedHttpServer::origin() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(m_port);
}

ScriptedHttpServer::Route &ScriptedHttpServer::on(const QByteArray &method, const QString &path)
{
    // The reference points into the hash, and adding another route may move the entry. Chain the
    // replies on it at once instead of keeping it.
    Route &route = m_routes[routeKey(method, path)];
    route.m_replies.clear();
    return route;
}

ScriptedHttpServer::Route &ScriptedHttpServer::otherwise()
{
    m_default.m_replies.clear();
    return m_default;
}

RecordedRequest ScriptedHttpServer::lastRequest() const
{
    return m_requests.isEmpty() ? RecordedRequest{} : m_requests.last();
}

QList<RecordedRequest> ScriptedHttpServer::requestsTo(const QByteArray &method, const QString &path) const
{
    QList<RecordedRequest> out;
    for (const RecordedRequest &r : m_requests) {
        // The path must be given as it was sent, still percent-encoded and without its query.
        if (r.method == method.toUpper() && r.path == path)
            out.append(r);
    }
    return out;
}

int ScriptedHttpServer::count(const QByteArray &method, const QString &path) const
{
    return int(requestsTo(method, path).size());
}

bool ScriptedHttpServer::isListening() const { return m_server->isListening(); }

QString ScriptedHttpServer::wireState() const
{
    QStringList out;
    out.append(QStringLiteral("listening %1, pending %2, open %3")
                   .arg(m_server->isListening())
                   .arg(m_server->hasPendingConnections())
                   .arg(m_connections.size()));
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        out.append(QStringLiteral("connection :%1 state %2 available %3 buffered %4")
                       .arg(it.key()->peerPort())
                       .arg(int(it.key()->state()))
                       .arg(it.key()->bytesAvailable())
                       .arg(it->get()->buffer.size()));
    }
    // The system's table of TCP sockets: those on the server's port, either end.
    QFile table(QStringLiteral("/proc/net/tcp"));
    // Where this table cannot be opened, as on systems other than Linux, the text ends with the
    // server's own connections.
    if (table.open(QIODevice::ReadOnly)) {
        // The table writes ports as four upper-case hex digits, so 8080 is looked up as "1F90".
        const QByteArray port = QByteArray::number(m_port, 16).toUpper().rightJustified(4, '0');
        int closing = 0;
        for (const QByteArray &line : table.readAll().split('\n')) {
            const QList<QByteArray> f = line.simplified().split(' ');
            // Fields 1 and 2 are the local and remote address, 3 is the state and 4 the queues.
            // The size check also drops the empty piece after the last line break.
            if (f.size() <= 4 || !(f[1].endsWith(':' + port) || f[2].endsWith(':' + port)))
                continue;
            if (f[3] == "06")  // closed, in TIME_WAIT
                ++closing;
            else
                out.append(QStringLiteral("tcp %1 %2 st %3 q %4")
                               .arg(QString::fromLatin1(f[1]), QString::fromLatin1(f[2]), QString::fromLatin1(f[3]),
                                    QString::fromLatin1(f[4])));
        }
        out.append(QStringLiteral("%1 in TIME_WAIT").arg(closing));
    }
    return out.join(QStringLiteral("; "));
}

void ScriptedHttpServer::stop()
{
    m_server->close();
    const auto sockets = m_connections.keys();
    // Emptied before the sockets end, so a delayed reply whose timer fires before a socket is
    // deleted finds no connection in answer() and writes nothing.
    m_connections.clear();
    for (QTcpSocket *s : sockets) {
        // abort() emits disconnected, and the handler from onNewConnection() would otherwise run
        // for a socket that is already being cleaned up here.
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
}

void ScriptedHttpServer::onNewConnection()
{
    // One signal may stand for several waiting connections, so all of them are taken now.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Must come before any read, since onReadyRead() ignores a socket without an entry.
        m_connections.insert(socket, std::make_shared<Connection>());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
        // Over TLS the request may have arrived with the handshake.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

ScriptedReply ScriptedHttpServer::nextReply(const RecordedRequest &request)
{
    auto it = m_routes.find(routeKey(request.method, request.path));
    // A route opened with on() but given no reply falls back to the otherwise answer, like a path
    // that was never scripted.
    Route &route = it != m_routes.end() && !it->m_replies.isEmpty() ? *it : m_default;
    if (route.m_replies.isEmpty())
        return ScriptedReply{404, {}, {}, {}, 0, ScriptedReply::Ending::Answer, std::nullopt};
    // Replies are used up until one is left, and that one stays: a script of 500, 200 answers
    // three requests with 500, 200, 200.
    if (route.m_replies.size() > 1)
        return route.m_replies.takeFirst();
    return route.m_replies.first();
}

void ScriptedHttpServer::onReadyRead(QTcpSocket *socket)
{
    // A shared copy, because answer() can abort the socket inside the loop below. The disconnected
    // handler then removes the map entry, and only this copy keeps the buffer alive for the rest
    // of the loop.
    const auto conn = m_connections.value(socket);
    if (!conn)
        return;
    conn->buffer += socket->readAll();
    // One read may bring several requests, so the loop runs until the buffer holds no whole one.
    // Nothing is removed from the buffer before that point, so an early return simply parses the
    // request again from its start when more bytes arrive.
    for (;;) {
        QByteArray &buf = conn->buffer;
        const qsizetype headerEnd = buf.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = buf.left(headerEnd).split('\n');
        RecordedRequest request;
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        const qsizetype q = request.target.indexOf('?');
        request.path = QString::fromLatin1(q < 0 ? request.target : request.target.left(q));
        request.rawQuery = q < 0 ? QByteArray() : request.target.mid(q + 1);
        // Stays 0 without a Content-Length header, so such a request ends at its blank line unless
        // it is chunked.
        qsizetype contentLength = 0;
        bool chunked = false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                contentLength = value.toLongLong();
            if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0 && value.toLower().contains("chunked"))
                chunked = true;
        }
        qsizetype consumed = headerEnd + 4;
        if (chunked) {
            QByteArray body;
            qsizetype pos = consumed;
            for (;;) {
                const qsizetype lineEnd = buf.indexOf("\r\n", pos);
                if (lineEnd < 0)
                    return;  // wait for more
                bool ok = false;
                // The size is hexadecimal, and an extension after ";" is dropped. For
                // "5\r\nhello\r\n0\r\n\r\n" the first size line ends at 1, the data starts at 3
                // and pos moves to 10; the zero chunk moves it to 15, the end of the body.
                const qsizetype size = buf.mid(pos, lineEnd - pos).split(';').value(0).trimmed().toLongLong(&ok, 16);
                if (!ok)
                    return;
                // Waits for the chunk's data together with the line break that follows it.
                if (buf.size() < lineEnd + 2 + size + 2)
                    return;
                body += buf.mid(lineEnd + 2, size);
                pos = lineEnd + 2 + size + 2;
                if (size == 0)
                    break;
            }
            request.body = body;
            consumed = pos;
        } else {
            if (buf.size() < consumed + contentLength)
                return;
            request.body = buf.mid(consumed, contentLength);
            consumed += contentLength;
        }
        // Taken out before answering, so the buffer starts with the next request, whatever the
        // answer does to the connection.
        buf.remove(0, consumed);

        // Recorded before a reply is chosen, so requests that end in a reset or a close are
        // counted too.
        m_requests.append(request);
        // Chosen on arrival, not when the delay is over, so replies are dealt out in the order the
        // requests came in.
        const ScriptedReply reply = nextReply(request);
        if (reply.delayMs > 0) {
            // Becomes null if the socket is deleted during the delay, where a plain pointer would
            // dangle.
            QPointer<QTcpSocket> guard(socket);
            QTimer::singleShot(reply.delayMs, this, [this, guard, reply] {
                if (guard)
                    answer(guard, reply);
            });
        } else {
            answer(socket, reply);
        }
    }
}

void ScriptedHttpServer::answer(QTcpSocket *socket, const ScriptedReply &reply)
{
    // The connection may have ended since the request was read, through a delay, stop() or an
    // earlier reply to the same client.
    if (!m_connections.contains(socket))
        return;
    if (reply.ending == ScriptedReply::Ending::Reset) {
        socket->abort();
        return;
    }
    if (reply.ending == ScriptedReply::Ending::Close) {
        // Unlike abort(), this lets bytes already written go out before the connection closes.
        socket->disconnectFromHost();
        return;
    }
    if (reply.raw) {
        socket->write(*reply.raw);
        socket->disconnectFromHost();
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' '
                     + (reply.reason.isEmpty() ? standardReason(reply.status) : reply.reason) + "\r\n";
    bool hasLength = false;
    bool close = false;
    for (const auto &[name, value] : reply.headers) {
        out += name + ": " + value + "\r\n";
        hasLength = hasLength || name.compare("Content-Length", Qt::CaseInsensitive) == 0;
        // Only a scripted "Connection: close" ends the connection after the answer; otherwise it
        // stays open for the client's next request.
        close = close
                || (name.compare("Connection", Qt::CaseInsensitive) == 0 && value.compare("close", Qt::CaseInsensitive) == 0);
    }
    // A scripted Content-Length goes out as it stands, even when it differs from the body's size.
    if (!hasLength)
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "\r\n" + reply.body;
    if (reply.trickleBytes > 0) {
        // One part now, the rest from a timer of the socket's own, which ends with it.
        auto *timer = new QTimer(socket);
        // Shared, because the lambda is copied into the timer's connection and is also called
        // directly below. With a counter of its own, each copy would send the first part.
        auto written = std::make_shared<qsizetype>(0);
        const auto writePart = [socket, timer, written, out, close, step = qsizetype(reply.trickleBytes)] {
            socket->write(out.mid(*written, step));
            *written += step;
            // An answer of 100 bytes in steps of 40 goes out as 40, 40 and 20; the count then
            // stands at 120, which ends the timer. The status line and headers are part of those
            // bytes, so they trickle too.
            if (*written >= out.size()) {
                timer->stop();
                if (close)
                    socket->disconnectFromHost();
            }
        };
        connect(timer, &QTimer::timeout, socket, writePart);
        // Started before the first part is written, so an answer that fits in one part can stop
        // the timer again.
        timer->start(reply.trickleMs);
        writePart();
        return;
    }
    socket->write(out);
    if (close)
        socket->disconnectFromHost();
}

QByteArray ScriptedHttpServer::standardReason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 419: return "Page Expired";
    case 422: return "Unprocessable Content";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    // Unlisted codes still get a phrase, so the status line has all three of its fields.
    default: return "Status";
    }
}

}  // namespace quenmora::test
