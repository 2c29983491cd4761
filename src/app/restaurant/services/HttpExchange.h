#pragma once
// The HTTP/1.1 client of the backend transport. Each request goes over a connection of its own
// and is written to the wire exactly once: when the connection fails or closes before the whole
// answer has arrived, the request fails; nothing is ever sent again (the server may already
// have acted on it, a payment or a kitchen ticket included). Redirects within the request's own
// origin are followed; https peers are verified. A request whose server stays silent for its
// answer wait fails, and is not sent again either.
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QCoro/QCoroTask>

#include <chrono>
#include <coroutine>
#include <optional>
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
    // The longest the exchange waits with nothing moving (no connection made, no byte written or
    // received) before it fails; zero: no limit.
    std::chrono::milliseconds answerWait{0};
};

// The failure text of an exchange that waited its whole answer wait in silence.
QString noAnswerText(std::chrono::milliseconds wait);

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
// std::runtime_error for every failure before a whole answer was read. While the owner lives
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
    // Something moved: the answer wait starts again.
    void progressed();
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
    bool m_finished = false;
    std::optional<QString> m_error;
    std::coroutine_handle<> m_waiter;
};

}  // namespace quenmora::api::http
