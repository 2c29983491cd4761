/*
 * Sends an HTTP/1.1 request over a socket of its own and hands the answer to the coroutine waiting
 * for it, following redirects within one origin. An Exchange builds the request bytes, connects,
 * writes them once connected and passes what arrives to parse(), which reads the head and then the
 * body by its framing. Success and failure both end in settle(), which marks the exchange finished
 * and resumes the waiter from the event loop, so that loop must be running. send() uses a new
 * Exchange for each hop.
 */
#include "restaurant/services/HttpExchange.h"

#include <QtCore/QTimer>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslSocket>
#include <QtNetwork/QTcpSocket>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <utility>

namespace quenmora::api::http {

namespace {

constexpr qsizetype maxHeadSize = 256 * 1024;
// A body's announced length is made room for at once up to this size (beyond it the body grows
// as it arrives): a large answer is received into one buffer, never copied to a larger one.
constexpr qint64 maxReservedBody = qint64(512) * 1024 * 1024;
// The first 20 redirects are followed; the 21st raises.
constexpr int maxRedirects = 20;
// The socket takes at most this much from the system before the answer reads it: a large answer
// arrives in slices, each one event, so that the window draws between them.
constexpr qint64 readSlice = 1024 * 1024;

[[noreturn]] void raise(const QString &message) { throw std::runtime_error(message.toStdString()); }

// The characters HTTP allows in a header name. Colon, space and line breaks are not among them, so
// a name cannot run into its value or into another line.
bool isTokenChar(char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

// Any scheme other than https, an empty one included, counts as port 80.
int defaultPort(const QString &scheme) { return scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80; }

bool isHttps(const QUrl &url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

// The encoded form is plain ASCII even for an international name, so toLatin1 loses nothing. An
// IPv6 address comes without its brackets; requestBytes puts them back.
QByteArray hostOf(const QUrl &url) { return url.host(QUrl::FullyEncoded).toLatin1(); }

// Compares effective ports, so an https URL without a port matches one that names 443. A change
// from http to https is a change of origin.
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(defaultPort(a.scheme())) == b.port(defaultPort(b.scheme()));
}

// The first header of that name wins, in any case of letters; an absent one gives an empty value.
QByteArray headerValue(const Headers &headers, QByteArrayView name)
{
    for (const auto &[n, v] : headers) {
        if (QByteArrayView(n).compare(name, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

// Reads what the socket holds of a body of `length` bytes into its place at the end of `body`;
// anything after the length is not part of the answer. Gives the bytes read.
qint64 readBody(QAbstractSocket &socket, QByteArray &body, qint64 length)
{
    // With 1000 bytes announced, 900 held and 300 waiting, only 100 are read.
    const qint64 wanted = std::min(socket.bytesAvailable(), length - body.size());
    if (wanted <= 0)
        return 0;
    // The body is grown first so that the socket writes straight into it, then cut to what was
    // really read. A failed read (-1) puts the old size back.
    const qsizetype had = body.size();
    body.resize(had + qsizetype(wanted));
    const qint64 read = socket.read(body.data() + had, wanted);
    body.resize(had + qsizetype(std::max<qint64>(read, 0)));
    return std::max<qint64>(read, 0);
}

bool isRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// The waiter is resumed from inside a callback of the Exchange, and send() may drop the exchange
// right then; deleting it later keeps it alive until that callback has returned.
struct LaterDeleter {
    void operator()(QObject *o) const { o->deleteLater(); }
};

}  // namespace

QString noAnswerText(std::chrono::milliseconds wait)
{
    // Whole seconds are shown without decimals and others with three significant digits: 1500 ms
    // gives "1.5 seconds", 1000 ms "1 second".
    const qint64 ms = wait.count();
    const QString span = ms % 1000 == 0 ? QString::number(ms / 1000) : QString::number(double(ms) / 1000.0, 'g', 3);
    return QStringLiteral("No answer from the server within %1 %2").arg(span, ms == 1000 ? QStringLiteral("second") : QStringLiteral("seconds"));
}

QString abandonedText()
{
    return QStringLiteral("Stopped waiting for the server's answer; it may still have acted on the request");
}

// Refuses control characters, tab included; bytes from 0x80 up pass.
bool isHeaderSafe(QByteArrayView text)
{
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F)
            return false;
    }
    return true;
}

// Throws before a socket exists when the target or a header cannot be sent; the Exchange
// constructor turns that into a failed exchange.
QByteArray requestBytes(const Request &request)
{
    const QUrl &url = request.url;
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    // A URL with a query but no path would give "?a=1"; it becomes "/?a=1".
    if (target.isEmpty() || !target.startsWith('/'))
        target.prepend('/');
    // A space would end the target early in the request line.
    if (!isHeaderSafe(target) || target.contains(' '))
        raise(QStringLiteral("Invalid request target"));

    QByteArray host = hostOf(url);
    // Brackets keep the colons of an IPv6 address apart from the one before the port.
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1 && url.port() != defaultPort(url.scheme()))
        host += ':' + QByteArray::number(url.port());

    QByteArray out = request.method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto &[name, value] : request.headers) {
        if (!isToken(name))
            raise(QStringLiteral("Invalid header name"));
        // A value with CR or LF would add header lines of its own.
        if (!isHeaderSafe(value))
            raise(QStringLiteral("Refusing to send the %1 header: its value holds a control character")
                      .arg(QString::fromLatin1(name)));
        out += name + ": " + value + "\r\n";
    }
    // These methods announce a length of 0 even without a body, so the server does not have to
    // guess whether one follows. A DELETE without a body sends no length.
    const bool bodyExpected = request.method == "POST" || request.method == "PUT" || request.method == "PATCH";
    if (request.body || bodyExpected)
        out += "Content-Length: " + QByteArray::number(request.body ? request.body->size() : 0) + "\r\n";
    // Each exchange has its own connection, so the server is asked to close it after answering;
    // that close also ends a body sent without a length.
    out += "User-Agent: Quenmora\r\nConnection: close\r\n\r\n";
    if (request.body)
        out += *request.body;
    return out;
}

// ---- One exchange -----------------------------------------------------------------------------

namespace {
// Counts the Exchange objects alive, including finished ones not deleted yet.
std::atomic<int> openExchanges{0};
}  // namespace

int exchangesOpen() { return openExchanges.load(); }

Exchange::Exchange(Request request, QObject *owner) : QObject(owner), m_request(std::move(request))
{
    // Raised before anything can fail, because the destructor lowers it in any case.
    ++openExchanges;
    try {
        m_bytes = requestBytes(m_request);
    } catch (const std::exception &e) {
        // Not thrown from the constructor: the error is kept and comes out of result(), as
        // NotSentError since no connection was made.
        fail(QString::fromUtf8(e.what()));
        return;
    }
    start();
}

Exchange::~Exchange()
{
    --openExchanges;
    if (m_socket) {
        // Disconnected first, because abort() emits signals that would otherwise reach an object
        // being destroyed.
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void Exchange::abort() { fail(QStringLiteral("Operation canceled")); }

void Exchange::abandon() { fail(abandonedText()); }

bool Exchange::isWrite() const { return m_request.method != "GET" && m_request.method != "HEAD"; }

// The answer is moved out, so it can be taken once. The request bytes are written only after
// connecting, so an earlier error proves that nothing was sent and gets its own type; after that
// the server may have acted on the request, and the error is a plain runtime_error.
Answer Exchange::result()
{
    if (m_error && !m_connected)
        throw NotSentError(m_error->toStdString());
    if (m_error)
        raise(*m_error);
    return std::move(m_answer);
}

void Exchange::start()
{
    // A wait of zero or less means no time limit. The timer starts before connecting, so name
    // lookup and TLS handshake count towards the wait.
    if (m_request.answerWait.count() > 0) {
        m_silence = new QTimer(this);
        m_silence->setSingleShot(true);
        m_silence->setInterval(m_request.answerWait);
        connect(m_silence, &QTimer::timeout, this, [this] { fail(noAnswerText(m_request.answerWait)); });
        m_silence->start();
    }
    const QUrl &url = m_request.url;
    const QString host = QString::fromLatin1(hostOf(url));
    const auto port = quint16(url.port(defaultPort(url.scheme())));
    if (isHttps(url)) {
        if (!QSslSocket::supportsSsl()) {
            fail(QStringLiteral("TLS is not available on this system"));
            return;
        }
        auto *socket = new QSslSocket(this);
        m_socket = socket;
        // The peer is verified against the host name (the client default); errors are never ignored.
        QSslConfiguration configuration = socket->sslConfiguration();
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        // Only HTTP/1.1 is offered in the handshake, since parseHead understands nothing newer.
        configuration.setAllowedNextProtocols({QByteArrayLiteral("http/1.1")});
        socket->setSslConfiguration(configuration);
        // Waits for the finished handshake rather than the bare connection, so a certificate
        // failure still counts as not sent.
        connect(socket, &QSslSocket::encrypted, this, &Exchange::onConnected);
    } else {
        m_socket = new QTcpSocket(this);
        connect(m_socket, &QAbstractSocket::connected, this, &Exchange::onConnected);
    }
    m_socket->setReadBufferSize(readSlice);
    connect(m_socket, &QAbstractSocket::readyRead, this, &Exchange::onReadyRead);
    connect(m_socket, &QAbstractSocket::bytesWritten, this, &Exchange::progressed);
    connect(m_socket, &QAbstractSocket::disconnected, this, &Exchange::onDisconnected);
    // A close by the server is an expected end here, and onDisconnected judges whether the answer
    // was whole. The disconnected signal may report the same close; m_finished makes the second
    // call harmless once the first has ended the exchange.
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            onDisconnected();
        else
            fail(m_socket->errorString());
    });
    if (auto *ssl = qobject_cast<QSslSocket *>(m_socket))
        ssl->connectToHostEncrypted(host, port);
    else
        m_socket->connectToHost(host, port);
}

// Bytes sent and received add up in m_moved, and the timer restarts only when the sum reaches
// progressStep. A server that trickles less than that within one wait is therefore still given up
// on.
void Exchange::progressed(qint64 bytes)
{
    m_moved += bytes;
    if (m_silence && !m_finished && m_moved >= progressStep) {
        m_moved = 0;
        m_silence->start();
    }
}

void Exchange::onConnected()
{
    if (m_finished)
        return;
    // From here on a failure no longer means that the request stayed here.
    m_connected = true;
    m_socket->write(m_bytes);
}

void Exchange::onReadyRead()
{
    if (m_finished)
        return;
    // A body of announced length is read by parse() straight into the answer.
    if (m_framing != Framing::Length) {
        const QByteArray received = m_socket->readAll();
        m_buffer += received;
        progressed(received.size());
    }
    // False can also mean that parse() has already failed the exchange.
    if (parse())
        complete();
}

// Parses what the socket still holds before judging the close. It completes a body that runs until
// the close, cuts short one with a length or chunks, and means no answer at all when no head was
// read.
void Exchange::onDisconnected()
{
    if (m_finished)
        return;
    if (m_framing != Framing::Length)
        m_buffer += m_socket->readAll();
    if (parse()) {
        complete();
    } else if (m_headEnd >= 0 && m_framing == Framing::UntilClose) {
        m_answer.body = m_buffer.mid(m_headEnd);
        complete();
    } else if (m_headEnd >= 0) {
        fail(QStringLiteral("The server closed the connection before the whole answer arrived"));
    } else {
        fail(QStringLiteral("The server closed the connection without answering"));
    }
}

// The first ending wins: an abort() after the answer is complete changes nothing.
void Exchange::fail(const QString &message)
{
    if (m_finished)
        return;
    m_error = message;
    settle();
}

void Exchange::complete()
{
    if (m_finished)
        return;
    settle();
}

void Exchange::settle()
{
    // Set before the socket is touched, so any handler that still runs returns at once.
    m_finished = true;
    if (m_silence)
        m_silence->stop();
    // The answer holds its body: the received bytes go, so a large answer is not held twice.
    m_buffer = QByteArray();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
    // Resumed from the event loop, not from inside a socket signal; never once this is gone.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The handle is taken out before it is resumed, so it cannot be resumed twice.
            if (const auto waiter = std::exchange(m_waiter, {}))
                waiter.resume();
        },
        Qt::QueuedConnection);
}

// True means that the answer is whole; false means that more bytes are needed or that fail() was
// called. It runs again on each arrival and goes on from m_headEnd and m_chunkPos instead of
// starting over.
bool Exchange::parse()
{
    if (m_headEnd < 0 && !parseHead())
        return false;
    switch (m_framing) {
    case Framing::None:
        return true;
    case Framing::Length:
        // The buffer still holds the head on the first pass only; it is set to null below, so
        // later passes go straight to the socket.
        if (!m_buffer.isNull()) {
            // The head was just read, with the body's first bytes: the rest is read after them.
            m_answer.body.reserve(qsizetype(std::min(m_length, maxReservedBody)));
            // With a length of 10 and 25 bytes after the head, the first 10 are taken and the rest
            // dropped.
            m_answer.body.append(m_buffer.constData() + m_headEnd,
                                 qsizetype(std::min<qint64>(m_buffer.size() - m_headEnd, m_length)));
            m_buffer = QByteArray();
        }
        // onReadyRead does not count these bytes, so they are reported to the silence timer here.
        progressed(readBody(*m_socket, m_answer.body, m_length));
        return m_answer.body.size() == m_length;
    case Framing::Chunked:
        return parseChunked();
    // Only the close can end this body; onDisconnected takes it from the buffer.
    case Framing::UntilClose:
        return false;
    }
    return false;
}

// The status line and the header lines; informational answers (1xx) are skipped.
bool Exchange::parseHead()
{
    // Goes round again after each informational answer, with that answer cut from the front of the
    // buffer.
    for (;;) {
        qsizetype pos = 0;
        QList<QByteArray> lines;
        qsizetype end = -1;
        while (pos < m_buffer.size()) {
            const qsizetype nl = m_buffer.indexOf('\n', pos);
            if (nl < 0)
                break;
            QByteArray line = m_buffer.mid(pos, nl - pos);
            if (line.endsWith('\r'))
                line.chop(1);
            pos = nl + 1;
            // An empty line ends the head only once a status line was seen; empty lines before it
            // are skipped.
            if (line.isEmpty() && !lines.isEmpty()) {
                end = pos;
                break;
            }
            if (!line.isEmpty())
                lines.append(line);
        }
        if (end < 0) {
            // The limit applies while the end of the head has not been found, so a server that
            // never ends it cannot grow the buffer without bound.
            if (m_buffer.size() > maxHeadSize)
                fail(QStringLiteral("The answer's header is too large"));
            return false;
        }

        const QByteArray &statusLine = lines.first();
        if (!statusLine.startsWith("HTTP/1.")) {
            fail(QStringLiteral("The server did not answer in HTTP/1.1"));
            return false;
        }
        // "HTTP/1.1 404 Not Found" has its spaces at 8 and 12, so the code is the 3 characters
        // from 9 and the reason is what follows 12. A line without a reason leaves sp2 at -1, and
        // the code runs to the end.
        const qsizetype sp1 = statusLine.indexOf(' ');
        const qsizetype sp2 = sp1 < 0 ? -1 : statusLine.indexOf(' ', sp1 + 1);
        const QByteArray code = sp1 < 0 ? QByteArray() : statusLine.mid(sp1 + 1, sp2 < 0 ? -1 : sp2 - sp1 - 1);
        bool ok = false;
        const int status = code.size() == 3 ? code.toInt(&ok) : 0;
        if (!ok || status < 100) {
            fail(QStringLiteral("The server's status line is not valid"));
            return false;
        }
        if (status >= 100 && status < 200 && status != 101) {
            m_buffer.remove(0, end);
            continue;
        }
        if (status == 101) {
            fail(QStringLiteral("The server switched protocols"));
            return false;
        }

        Answer answer;
        answer.status = status;
        answer.reason = sp2 < 0 ? QByteArray() : statusLine.mid(sp2 + 1).trimmed();
        std::optional<qint64> length;
        bool chunked = false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray &line = lines[i];
            if ((line.startsWith(' ') || line.startsWith('\t')) && !answer.headers.isEmpty()) {
                answer.headers.last().second += ' ' + line.trimmed();  // folded continuation
                continue;
            }
            // A line without a colon, or with nothing before it, is dropped rather than failing
            // the answer.
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            answer.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        for (const auto &[name, value] : answer.headers) {
            if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
                // Only the last coding matters: "gzip, chunked" is chunked, "chunked, gzip" is
                // not.
                chunked = value.toLower().split(',').last().trimmed() == "chunked";
            } else if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
                // Digits only, so "+5", "-1" and "5, 5" are refused, and a number too large for
                // qint64 fails in toLongLong. A repeated header passes only with the same value.
                bool valid = !value.isEmpty();
                for (const char c : value)
                    valid = valid && c >= '0' && c <= '9';
                const qint64 n = valid ? value.toLongLong(&valid) : -1;
                if (!valid || (length && *length != n)) {
                    fail(QStringLiteral("The answer's Content-Length is not valid"));
                    return false;
                }
                length = n;
            }
        }
        answer.contentType = headerValue(answer.headers, "Content-Type");
        m_answer = std::move(answer);
        m_headEnd = end;

        // The order matters: these answers have no body even when they announce a length, and
        // chunks take precedence over a length.
        if (m_request.method == "HEAD" || status == 204 || status == 304)
            m_framing = Framing::None;
        else if (chunked)
            m_framing = Framing::Chunked;
        else if (length)
            m_framing = Framing::Length;
        else
            m_framing = Framing::UntilClose;
        m_length = length.value_or(0);
        m_chunkPos = m_headEnd;
        return true;
    }
}

// Chunks from m_chunkPos on; the body grows as whole chunks arrive.
bool Exchange::parseChunked()
{
    // m_chunkPos moves only past a whole chunk. Returning false earlier makes the next call read
    // the same chunk again, so nothing is appended twice.
    for (;;) {
        const qsizetype nl = m_buffer.indexOf('\n', m_chunkPos);
        if (nl < 0)
            return false;
        // What follows a semicolon is an extension and is ignored: "1a;x=1" gives "1a", 26 bytes.
        const QByteArray sizeText = m_buffer.mid(m_chunkPos, nl - m_chunkPos).split(';').value(0).trimmed();
        // Fifteen hex digits stay below 2^60, so the size fits a qint64 and the sums below cannot
        // overflow.
        bool ok = !sizeText.isEmpty() && sizeText.size() <= 15;
        const qint64 size = ok ? sizeText.toLongLong(&ok, 16) : 0;
        if (!ok || size < 0) {
            fail(QStringLiteral("The answer's chunked body is not valid"));
            return false;
        }
        if (size == 0) {
            // Trailer lines up to an empty line.
            qsizetype pos = nl + 1;
            // Trailers are read past and not kept. If they are incomplete, the next call starts
            // again at the zero-size line.
            for (;;) {
                const qsizetype lineEnd = m_buffer.indexOf('\n', pos);
                if (lineEnd < 0)
                    return false;
                const QByteArray line = m_buffer.mid(pos, lineEnd - pos).trimmed();
                pos = lineEnd + 1;
                if (line.isEmpty())
                    return true;
            }
        }
        const qsizetype dataStart = nl + 1;
        // The 2 stands for the line end after the data. With nl at 103 and a size of 26, the data
        // starts at 104, the buffer must hold 132 bytes and the next chunk starts at 132.
        if (m_buffer.size() < dataStart + size + 2)
            return false;
        m_answer.body += m_buffer.mid(dataStart, size);
        qsizetype next = dataStart + size;
        if (m_buffer.at(next) == '\r')
            ++next;
        if (m_buffer.at(next) != '\n') {
            fail(QStringLiteral("The answer's chunked body is not valid"));
            return false;
        }
        m_chunkPos = next + 1;
    }
}

// ---- Requests with their redirects -------------------------------------------------------------

QCoro::Task<Answer> send(QObject *owner, Request request)
{
    // One pass per hop; the counter holds the redirects followed so far.
    for (int redirects = 0;; ++redirects) {
        const std::unique_ptr<Exchange, LaterDeleter> exchange(new Exchange(request, owner));
        Exchange::Awaiter awaiter(exchange.get());
        std::optional<Answer> received;
        std::optional<std::string> lostAfterRedirect;
        try {
            received = co_await awaiter;
        } catch (const NotSentError &e) {
            // An earlier hop of it reached the server: it did leave.
            if (redirects == 0)
                throw;
            lostAfterRedirect = e.what();
        }
        if (lostAfterRedirect)
            raise(QString::fromStdString(*lostAfterRedirect));
        Answer answer = std::move(*received);
        if (!isRedirect(answer.status))
            co_return answer;
        // A redirect status without a Location goes to the caller as an ordinary answer.
        const QByteArray location = headerValue(answer.headers, "Location");
        if (location.isEmpty())
            co_return answer;
        // A relative Location is resolved against the URL of the current hop, not the first one.
        const QUrl target = request.url.resolved(QUrl::fromEncoded(location));
        // Requests carry the bearer token: redirects stay within the origin.
        if (!target.isValid() || !sameOrigin(target, request.url))
            raise(QStringLiteral("Refusing a redirect to another origin: %1").arg(target.toDisplayString()));
        if (redirects >= maxRedirects)
            raise(QStringLiteral("Too many redirects"));
        // A 303 turns the request into a GET, while 301 and 302 do so only for a POST. With 307
        // and 308 the method and body stay, so a POST is sent again in full.
        if (answer.status == 303 || ((answer.status == 301 || answer.status == 302) && request.method == "POST")) {
            request.method = "GET";
            request.body.reset();
        }
        request.url = target;
    }
}

}  // namespace quenmora::api::http
