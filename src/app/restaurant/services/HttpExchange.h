#pragma once
// The HTTP/1.1 client of the backend transport. Each request goes over a connection of its own
// and is written to the wire exactly once: when the connection fails or closes before the whole
// answer has arrived, the request fails; nothing is ever sent again (the server may already
// have acted on it, a payment or a kitchen ticket included). Redirects within the request's own
// origin are followed; https peers are verified. A request whose exchange does not move on within
// its answer wait fails, and is not sent again either: the wait starts when the request does, and
// starts again only each time another part of progressStep bytes (of the request or of its
// answer) has passed. A small answer therefore arrives whole within the wait, a server that
// trickles a few bytes at a time is not waited for past it, and a large answer on a slow but
// steady line is read to its end.
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QCoro/QCoroTask>

#include <chrono>
#include <coroutine>
#include <optional>
#include <stdexcept>
#include <utility>

class QAbstractSocket;
class QTimer;

namespace quenmora::api::http {

using Headers = QList<std::pair<QByteArray, QByteArray>>;

struct Request {
    QByteArray method;
    QUrl url;
    Headers headers;  // sent in this order, after Host
    std::optional<QByteArray> body;
    // The longest the exchange waits for its next part of progressStep bytes (the first part: from
    // the start, the connection included) before it fails; zero: no limit.
    std::chrono::milliseconds answerWait{0};
};

// The bytes of a request or its answer whose passing starts the answer wait again.
constexpr qint64 progressStep = 16 * 1024;

// The failure text of an exchange that did not move on within its answer wait.
QString noAnswerText(std::chrono::milliseconds wait);
// The failure text of an exchange that was abandoned (Exchange::abandon()).
QString abandonedText();

// The failure of an exchange that ended before its request could leave: no connection was made,
// so the server never saw it.
class NotSentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An answer as read off the wire.
struct Answer {
    int status = 0;
    QByteArray reason;
    QByteArray contentType;
    Headers headers;  // every header line in order (repeated lines kept apart)
    QByteArray body;
};

// True when the text may stand in a header: no control character (CR and LF included).
bool isHeaderSafe(QByteArrayView text);

// The bytes of a request as written: request line, Host, the headers, Content-Length and
// "Connection: close", then the body. Throws std::runtime_error for a header name or value
// with a control character.
QByteArray requestBytes(const Request &request);

// Sends the request and reads the whole answer, following same-origin redirects. Throws
// std::runtime_error for every failure before a whole answer was read (NotSentError when no
// connection was made, so that nothing of the request left). While the owner lives
// the call completes when the answer is whole, the connection fails, the answer wait passes in
// silence or its Exchange (a child of the owner) is aborted; when the owner is destroyed first,
// its connections are closed and the call never completes.
QCoro::Task<Answer> send(QObject *owner, Request request);

// The exchanges that exist now, on every thread: sent or being sent, and not yet let go.
int exchangesOpen();

// One request over one connection (used by send()).
class Exchange final : public QObject {
    Q_OBJECT

public:
    Exchange(Request request, QObject *owner);
    ~Exchange() override;

    // Closes the connection; the call fails with "Operation canceled" unless it already ended.
    void abort();
    // The same, the call failing with abandonedText(): the user stopped waiting for the answer.
    void abandon();
    // Whether the request changes something at the server (any method but GET and HEAD).
    bool isWrite() const;

    // Awaiting an exchange gives its answer or throws its failure.
    class Awaiter {
    public:
        explicit Awaiter(Exchange *exchange) : m_exchange(exchange) {}
        bool await_ready() const noexcept { return m_exchange->m_finished; }
        void await_suspend(std::coroutine_handle<> waiter) { m_exchange->m_waiter = waiter; }
        Answer await_resume() { return m_exchange->result(); }

    private:
        Exchange *m_exchange;
    };

private:
    Answer result();
    void start();
    void onConnected();
    void onReadyRead();
    void onDisconnected();
    void fail(const QString &message);
    void complete();
    void settle();
    // Bytes of the request or the answer passed: once another progressStep of them has, the
    // answer wait starts again.
    void progressed(qint64 bytes);
    // Reads what the buffer holds; true once the answer is whole.
    bool parse();
    bool parseHead();
    bool parseChunked();

    Request m_request;
    QByteArray m_bytes;  // the request as written
    QAbstractSocket *m_socket = nullptr;
    QTimer *m_silence = nullptr;
    QByteArray m_buffer;
    Answer m_answer;
    enum class Framing { Length, Chunked, UntilClose, None };
    Framing m_framing = Framing::None;
    qint64 m_length = 0;
    qsizetype m_headEnd = -1;  // the end of the head in m_buffer once read
    qsizetype m_chunkPos = 0;  // where the next chunk line starts in m_buffer
    qint64 m_moved = 0;        // bytes written and received since the answer wait last started
    bool m_finished = false;
    bool m_connected = false;  // the request was handed to a connection
    std::optional<QString> m_error;
    std::coroutine_handle<> m_waiter;
};

}  // namespace quenmora::api::http
