// The sign-in throttle of the stand-in: one account guessed, many accounts guessed from one
// address, a typo after others' failures, and a table of failures that is full. Requests come
// from loopback addresses of their own (127.0.0.x), so that the server sees separate clients.
#include "TestMain.h"
#include "BackendHttp.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace backendtest;

namespace {

// A connection to the server from the loopback address `source`; -1 when it fails.
int openFrom(const char* source, int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, source, &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<uint16_t>(port));
    remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
        || ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

struct SignInAnswer {
    int status = 0;
    int retryAfter = 0; // the Retry-After header's seconds, 0 without one
};

// One sign-in over the open connection, which stays open; status 0 when no answer came.
SignInAnswer signInOver(int fd, const std::string& email, const std::string& password)
{
    const std::string body = Json{{"email", email}, {"password", password}}.dump();
    const std::string request = "POST /api/v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: application/json\r\n"
                                "Content-Type: application/json\r\nContent-Length: "
        + std::to_string(body.size()) + "\r\n\r\n" + body;
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        return {};
    std::string text;
    char buffer[4096];
    for (;;) {
        const auto end = text.find("\r\n\r\n");
        if (end != std::string::npos) {
            const auto at = text.find("Content-Length: ");
            const std::size_t length = at == std::string::npos ? 0 : std::stoul(text.substr(at + 16));
            if (text.size() >= end + 4 + length)
                break;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return {};
        text.append(buffer, static_cast<std::size_t>(n));
    }
    SignInAnswer a;
    a.status = std::stoi(text.substr(text.find(' ') + 1, 3));
    if (const auto at = text.find("Retry-After: "); at != std::string::npos)
        a.retryAfter = std::stoi(text.substr(at + 13));
    return a;
}

// Sign-ins over connections of their own from one address.
class Terminal {
public:
    Terminal(const Backend& b, const char* address) : b_(b), address_(address) {}
    ~Terminal() { reset(); }

    SignInAnswer signIn(const std::string& email, const std::string& password)
    {
        // The server ends a kept-alive connection after 1000 requests.
        if (fd_ < 0 || ++used_ >= 900) {
            reset();
            fd_ = openFrom(address_, b_.port());
            used_ = 0;
        }
        const SignInAnswer a = signInOver(fd_, email, password);
        if (a.status == 0)
            reset();
        return a;
    }

private:
    void reset()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }

    const Backend& b_;
    const char* address_;
    int fd_ = -1;
    int used_ = 0;
};

} // namespace

class TestBackendSignIn : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QUENMORA_REQUIRE_STAND_IN(); }

    // From one address: `others` failures for made-up e-mails, then `typos` wrong passwords for
    // the waiter's account, then its right password.
    void signInThrottle_data()
    {
        QTest::addColumn<int>("others");
        QTest::addColumn<int>("typos");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("shortestWait");
        QTest::addColumn<int>("longestWait");
        // One account guessed: its own rule stops it after five failures.
        QTest::newRow("four typos") << 0 << 4 << 200 << 0 << 0;
        QTest::newRow("one account guessed") << 0 << 5 << 429 << 1 << 30;
        // Every terminal of a shop shares one address: a typo or two is never locked out by
        // the others' failures.
        QTest::newRow("one typo after others' failures") << 25 << 1 << 200 << 0 << 0;
        QTest::newRow("two typos after others' failures") << 25 << 2 << 200 << 0 << 0;
        // Many accounts guessed from one address: each gets three guesses, not five.
        QTest::newRow("three typos") << 0 << 3 << 200 << 0 << 0;
        QTest::newRow("many accounts guessed from one address") << 25 << 3 << 429 << 31 << 900;
    }

    void signInThrottle()
    {
        QFETCH(int, others);
        QFETCH(int, typos);
        QFETCH(int, status);
        QFETCH(int, shortestWait);
        QFETCH(int, longestWait);
        Backend b;
        QVERIFY2(b.running(), b.output().constData());
        Terminal shop(b, "127.0.0.2");
        for (int i = 0; i < others; ++i)
            QCOMPARE(shop.signIn("guess" + std::to_string(i) + "@nowhere.test", "wrong-password").status, 401);
        // An account that has not failed signs in whatever the others did.
        QCOMPARE(shop.signIn("chef@quenmora.test", kStaffPassword).status, 200);
        for (int i = 0; i < typos; ++i)
            QCOMPARE(shop.signIn("waiter@quenmora.test", "wrong-password").status, 401);
        const SignInAnswer right = shop.signIn("waiter@quenmora.test", kStaffPassword);
        QCOMPARE(right.status, status);
        QVERIFY2(right.retryAfter >= shortestWait && right.retryAfter <= longestWait,
                 qPrintable(QString::number(right.retryAfter)));
        // Another address is not slowed by this one's failures, only by the account's own.
        Terminal office(b, "127.0.0.3");
        QCOMPARE(office.signIn("waiter@quenmora.test", kStaffPassword).status, typos >= 5 ? 429 : 200);
    }

    // A table of failures that is full never lets more through than an empty one: the records
    // whose last failure is the oldest make room for new ones, but a lock still running is kept.
    void fullTableStillSlowsGuessing()
    {
        Backend b;
        QVERIFY2(b.running(), b.output().constData());
        // The cashier's account is locked: its record is the oldest.
        Terminal shop(b, "127.0.0.8");
        for (int i = 0; i < 5; ++i)
            QCOMPARE(shop.signIn("cashier@quenmora.test", "wrong-password").status, 401);
        const SignInAnswer locked = shop.signIn("cashier@quenmora.test", kStaffPassword);
        QCOMPARE(locked.status, 429);
        QVERIFY2(locked.retryAfter >= 1 && locked.retryAfter <= 30, qPrintable(QString::number(locked.retryAfter)));
        QElapsedTimer flooding;
        flooding.start();
        // 10,052 made-up e-mails fail from four addresses at once: the table is full, and more.
        std::vector<std::thread> flood;
        std::atomic<int> refused{0};
        for (int t = 0; t < 4; ++t) {
            flood.emplace_back([&b, &refused, t] {
                static const char* addresses[] = {"127.0.0.4", "127.0.0.5", "127.0.0.6", "127.0.0.7"};
                Terminal terminal(b, addresses[t]);
                for (int i = 0; i < 2513; ++i)
                    if (terminal.signIn("made-up" + std::to_string(t) + "-" + std::to_string(i) + "@nowhere.test", "x")
                            .status
                        != 401)
                        ++refused;
            });
        }
        for (auto& t : flood)
            t.join();
        QCOMPARE(refused.load(), 0);

        // The cashier's lock still runs: no guess is checked. (On a machine so busy that the flood
        // outlasted the lock there is nothing to check.) The shop's idle connection may have been
        // closed meanwhile: it comes again from the same address.
        Terminal again(b, "127.0.0.8");
        const SignInAnswer still = again.signIn("cashier@quenmora.test", kStaffPassword);
        if (flooding.elapsed() / 1000 + 2 < locked.retryAfter) {
            QCOMPARE(still.status, 429);
            QVERIFY2(still.retryAfter >= 1 && still.retryAfter <= locked.retryAfter,
                     qPrintable(QString::number(still.retryAfter)));
        } else {
            qWarning("The flood took %lld ms, longer than the cashier's lock: not checked", flooding.elapsed());
        }
        // A new lock is made in the full table.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(again.signIn("waiter@quenmora.test", "wrong-password").status, 401);
        const SignInAnswer stopped = again.signIn("waiter@quenmora.test", kStaffPassword);
        QCOMPARE(stopped.status, 429);
        QVERIFY(stopped.retryAfter >= 1 && stopped.retryAfter <= 30);
        QCOMPARE(again.signIn("chef@quenmora.test", kStaffPassword).status, 200);
    }
};

QUENMORA_TEST(TestBackendSignIn)

#include "tst_backend_sign_in.moc"
