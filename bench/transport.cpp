// The cost of sending every request once over a connection of its own: one small JSON GET on
// this machine through the backend client, over plain http and over TLS, next to Qt's pooled
// client (which keeps connections open and sends a request again when one closes).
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

#include <memory>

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

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
