// The cost of sending every request once over a connection of its own: one small JSON GET on
// this machine through the backend client, over plain http and over TLS, next to Qt's pooled
// client (which keeps connections open and sends a request again when one closes); and a large
// answer (a catalogue's 19 MB) received through the backend client, next to the same bytes read
// off a socket once into one buffer of their size.
#include "restaurant/services/HttpExchange.h"
#include "restaurant/services/RestaurantApiService.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace {

// A self-signed certificate for 127.0.0.1 and its key (the transport test's).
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

// Answers every request with a small JSON object; keeps the connection unless asked to close.
class FixedServer : public QObject {
public:
    explicit FixedServer(bool tls)
    {
        if (tls) {
            auto *server = new QSslServer(this);
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.setLocalCertificate(QSslCertificate(QByteArray(loopbackCertificate)));
            configuration.setPrivateKey(QSslKey(QByteArray(loopbackKey), QSsl::Ec));
            server->setSslConfiguration(configuration);
            m_server = server;
        } else {
            m_server = new QTcpServer(this);
        }
        connect(m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = m_server->nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                if (socket->bytesAvailable() > 0)
                    answer(socket);
            }
        });
        m_server->listen(QHostAddress::LocalHost, 0);
        m_origin = QStringLiteral("%1://127.0.0.1:%2").arg(tls ? "https" : "http").arg(m_server->serverPort());
    }
    const QString &origin() const { return m_origin; }

private:
    static void answer(QTcpSocket *socket)
    {
        QByteArray &buffer = pending[socket];
        buffer += socket->readAll();
        for (qsizetype end; (end = buffer.indexOf("\r\n\r\n")) >= 0;) {
            const bool close = buffer.left(end).toLower().contains("connection: close");
            buffer.remove(0, end + 4);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 15\r\n\r\n{\"status\":true}");
            if (close) {
                socket->disconnectFromHost();
                pending.remove(socket);
                return;
            }
        }
    }
    static inline QHash<QTcpSocket *, QByteArray> pending;
    QTcpServer *m_server = nullptr;
    QString m_origin;
};

// The client trusts the certificate above.
void trustLoopbackCertificate()
{
    static const bool done = [] {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(QSslCertificate(QByteArray(loopbackCertificate)));
        QSslConfiguration::setDefaultConfiguration(configuration);
        return true;
    }();
    (void)done;
}

void backendClientGet(benchmark::State &state)
{
    trustLoopbackCertificate();
    FixedServer server(state.range(0) != 0);
    RestaurantApiService api(server.origin());
    for (auto _ : state) {
        const auto reply = QCoro::waitFor(api.get("/api/v1/taxes"));
        if (!reply.value("status", false))
            state.SkipWithError("the request failed");
    }
}
BENCHMARK(backendClientGet)->ArgName("tls")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void pooledQtClientGet(benchmark::State &state)
{
    trustLoopbackCertificate();
    FixedServer server(state.range(0) != 0);
    QNetworkAccessManager network;
    const QUrl url(server.origin() + QStringLiteral("/api/v1/taxes"));
    for (auto _ : state) {
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(url)));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        if (reply->error() != QNetworkReply::NoError)
            state.SkipWithError("the request failed");
    }
}
BENCHMARK(pooledQtClientGet)->ArgName("tls")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Answers every connection with one large answer from a thread of its own (blocking sockets), so
// that the client's event loop does only the client's work.
class LargeAnswerServer {
public:
    explicit LargeAnswerServer(std::size_t bodyBytes)
    {
        std::string body = "{\"status\":true,\"menu_items\":[";
        const std::string dish = "{\"id\":1,\"item_name\":\"Dish\",\"price\":120,\"description\":\"House special, "
                                 "cooked to order with fresh spices\",\"is_available\":true},";
        while (body.size() + dish.size() + 2 < bodyBytes)
            body += dish;
        body.pop_back();
        body += "]}";
        m_bodySize = body.size();
        m_answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size())
                   + "\r\nConnection: close\r\n\r\n" + body;
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_listener, 16);
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~LargeAnswerServer()
    {
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    std::size_t bodySize() const { return m_bodySize; }

private:
    void serve()
    {
        while (!m_stop) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char chunk[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::read(client, chunk, sizeof chunk);
                if (n <= 0)
                    break;
                request.append(chunk, std::size_t(n));
            }
            for (std::size_t sent = 0; sent < m_answer.size();) {
                const ssize_t n = ::write(client, m_answer.data() + sent, m_answer.size() - sent);
                if (n <= 0)
                    break;
                sent += std::size_t(n);
            }
            ::close(client);
        }
    }
    std::string m_answer;
    std::size_t m_bodySize = 0;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

constexpr std::size_t kLargeAnswerBytes = 19'000'000;

// The large answer through the backend client's transport (the whole answer as it arrives).
void largeAnswerThroughTheClient(benchmark::State &state)
{
    LargeAnswerServer server(kLargeAnswerBytes);
    QObject owner;
    const QUrl url(server.origin() + QStringLiteral("/api/v1/pos/items"));
    for (auto _ : state) {
        const auto answer = QCoro::waitFor(quenmora::api::http::send(&owner, {"GET", url, {}, std::nullopt}));
        if (std::size_t(answer.body.size()) != server.bodySize())
            state.SkipWithError("the answer was not received whole");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(server.bodySize()));
}
BENCHMARK(largeAnswerThroughTheClient)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same bytes read off a socket once, into one buffer of the answer's size.
void largeAnswerReadOnce(benchmark::State &state)
{
    LargeAnswerServer server(kLargeAnswerBytes);
    const QUrl url(server.origin());
    for (auto _ : state) {
        QTcpSocket socket;
        QByteArray buffer(qsizetype(server.bodySize()) + 4096, Qt::Uninitialized);
        qsizetype have = 0;
        QEventLoop loop;
        QObject::connect(&socket, &QTcpSocket::connected, &socket,
                         [&] { socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"); });
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] {
            have += socket.read(buffer.data() + have, buffer.size() - have);
        });
        QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
        socket.connectToHost(QHostAddress::LocalHost, quint16(url.port()));
        loop.exec();
        have += socket.read(buffer.data() + have, buffer.size() - have);
        if (std::size_t(have) < server.bodySize())
            state.SkipWithError("the answer was not received whole");
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(server.bodySize()));
}
BENCHMARK(largeAnswerReadOnce)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
