/*
 * Starts the backend program as a child process for the tests, learns its port from its output and
 * ends it again. The constructor blocks until the server reports ready, exits or runs out of time,
 * and it does not throw: callers check running() and find the reason in the collected output.
 */
#include "BackendProcess.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace quenmora::test {

BackendProcess::BackendProcess(const QStringList& extraArgs, const QProcessEnvironment& env)
{
    const QString binary = BackendProcess::binary();
    if (binary.isEmpty()) {
        output_ = "the stand-in backend is not built beside the tests, and QUENMORA_BACKEND_BINARY names none";
        return;
    }
    // Both streams are merged so that the ready text is found, and errors are kept, whichever one
    // the server writes to.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // The staff password goes in the environment: a command line is visible to every user.
    QProcessEnvironment withPassword = env;
    withPassword.insert(QStringLiteral("QUENMORA_BACKEND_STAFF_PASSWORD"), QString::fromLatin1(kBackendStaffPassword));
    process_.setProcessEnvironment(withPassword);
    // Port 0 lets the system choose a free port, so test programs can run side by side. The last
    // option ties the server to its input pipe, which also closes if the test program dies.
    QStringList args{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--exit-on-stdin-close")};
    process_.start(binary, args + extraArgs);
    if (!process_.waitForStarted(5000)) {
        output_ = QStringLiteral("cannot start the backend \"%1\": %2").arg(binary, process_.errorString()).toUtf8();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    const QRegularExpression ready(QStringLiteral("ready on http://127\\.0\\.0\\.1:(\\d+)"));
    while (timer.elapsed() < 15000 && process_.state() == QProcess::Running) {
        // Waits in short steps so that the time limit and the child's state are looked at again
        // even when nothing is printed.
        process_.waitForReadyRead(200);
        output_ += process_.readAll();
        const auto match = ready.match(QString::fromUtf8(output_));
        if (match.hasMatch()) {
            port_ = match.captured(1).toInt();
            break;
        }
    }
}

BackendProcess::~BackendProcess()
{
    stop();
}

QString BackendProcess::binary()
{
    // A named binary wins and is not checked here; a wrong path shows up when the start fails.
    const QString named = qEnvironmentVariable("QUENMORA_BACKEND_BINARY");
    if (!named.isEmpty())
        return named;
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/quenmora-backend");
    return QFileInfo(beside).isExecutable() ? beside : QString();
}

QProcessEnvironment BackendProcess::cleanEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A secret set on the host must not reach the server under test.
    env.remove(QStringLiteral("QUENMORA_BACKEND_ADMIN_SECRET"));
    // Few password-hash iterations keep the many sign-ins of the tests fast; a test that needs the
    // server's default removes the variable.
    env.insert(QStringLiteral("QUENMORA_BACKEND_PASSWORD_ITERATIONS"), QString::number(kBackendTestPasswordIterations));
    return env;
}

bool BackendProcess::running() const
{
    // The port stays set after the server ends, so the process state is needed too.
    return port_ > 0 && process_.state() == QProcess::Running;
}

QString BackendProcess::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

int BackendProcess::stop()
{
    if (process_.state() == QProcess::NotRunning)
        return exitCode_;
    // Asks politely first and kills only after 10 seconds; a killed server is reported as -1.
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished(2000);
        return exitCode_ = -1;
    }
    return finish();
}

void BackendProcess::closeInput()
{
    process_.closeWriteChannel();
}

int BackendProcess::waitForExit(int msecs)
{
    if (process_.state() == QProcess::NotRunning)
        return finish(); // also when it ended before it was ready
    // Running out of time gives -1, just as a crash does; running() tells them apart.
    if (!process_.waitForFinished(msecs))
        return -1;
    return finish();
}

int BackendProcess::finish()
{
    // Collects what was printed since the last read, so the final messages are kept.
    output_ += process_.readAll();
    return exitCode_ = process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

} // namespace quenmora::test
