#pragma once
// The stand-in backend binary (binary()) as a child process of a test:
// started on a free port with a fresh demo restaurant, stopped with SIGTERM. It is started with
// --exit-on-stdin-close and its standard input stays open, so it stops by itself when the test
// process crashes or is killed before stopping it.
#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace quenmora::test {

// Password of the demo waiter, chef and cashier in a backend started here.
inline constexpr const char* kBackendStaffPassword = "kitchen-4321";
// PBKDF2 iterations of the password hashes made by a backend started here (the server's default
// is 600,000).
inline constexpr int kBackendTestPasswordIterations = 1000;

class BackendProcess {
public:
    // Starts the binary and waits for its ready line; running() tells whether it came up, and
    // output() holds what it printed (the reason when it did not).
    explicit BackendProcess(const QStringList& extraArgs = {}, const QProcessEnvironment& env = cleanEnvironment());
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    // The stand-in's binary: the one QUENMORA_BACKEND_BINARY names (CTest sets it), else the one
    // built beside the test binary; empty when there is none.
    static QString binary();

    // The test environment without the sign-up secret, so that sign-up stays off unless a test asks,
    // and with few password-hash iterations (kBackendTestPasswordIterations).
    static QProcessEnvironment cleanEnvironment();

    bool running() const;
    // The process id while it runs, else 0.
    qint64 pid() const { return process_.processId(); }
    int port() const { return port_; }
    // http://127.0.0.1:<port>
    QString origin() const;
    QByteArray output() const { return output_; }

    // Stops with SIGTERM; the exit code, or -1 when it did not stop cleanly.
    int stop();
    // Closes the backend's standard input, as the end of the test process does.
    void closeInput();
    // Waits for the backend to end by itself; its exit code, or -1 when it did not end cleanly in time.
    int waitForExit(int msecs);

private:
    int finish();

    QProcess process_;
    int port_ = 0;
    int exitCode_ = 0;
    QByteArray output_;
};

} // namespace quenmora::test

// A test that needs the stand-in fails (it does not skip) when the stand-in is not built.
#define QUENMORA_REQUIRE_STAND_IN()                                                               \
    QVERIFY2(!quenmora::test::BackendProcess::binary().isEmpty(),                                 \
             "the stand-in backend is not built beside the tests, and QUENMORA_BACKEND_BINARY names none")
