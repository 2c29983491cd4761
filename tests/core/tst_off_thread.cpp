// The worker thread: work handed over counts as not done until what it handed back to the
// user-interface thread was taken there.
#include "TestMain.h"
#include "AwaitTask.h"

#include "restaurant/core/OffThread.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QSemaphore>
#include <QtCore/QThread>
#include <QtTest/QTest>

#include <cstdio>

namespace {

// Waits, without taking any event, until the worker has run what was handed over before.
void workerReachedHere()
{
    QSemaphore reached;
    quenmora::work::post([&reached] { reached.release(); });
    reached.acquire();
}

// One step on the worker, then whether work still counts as running where the awaiting task goes on.
QCoro::Task<bool> busyBetweenTwoSteps()
{
    auto first = quenmora::work::offUiThread([] { return 1; });
    co_await std::move(first);
    const bool between = quenmora::work::busy();
    auto second = quenmora::work::offUiThread([] { return 2; });
    co_await std::move(second);
    co_return between;
}

}  // namespace

class TestOffThread : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aJobIsDoneOnceWhatItHandedBackIsTaken()
    {
        bool taken = false;
        quenmora::work::post([&taken] {
            QMetaObject::invokeMethod(QCoreApplication::instance(), [&taken] { taken = true; }, Qt::QueuedConnection);
        });
        workerReachedHere();
        QVERIFY(!taken);
        QVERIFY(quenmora::work::busy());
        QTRY_VERIFY(!quenmora::work::busy());
        QVERIFY(taken);
    }

    // A load of several steps (an answer read, then converted) is busy from its first step to its
    // last: a check made as the first step's result is taken sees work still running.
    void aTaskBetweenTwoStepsIsBusy()
    {
        QVERIFY(quenmora::test::await(busyBetweenTwoSteps()));
        QTRY_VERIFY(!quenmora::work::busy());
    }

    // The program's end does not wait for work handed over: the job running is told to end, and
    // the work not begun (here a job that would never end) is dropped. Played by this test
    // program run again for workAtTheEnd alone, which must end by itself.
    void theEndDoesNotWaitForWork()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUENMORA_WORK_AT_THE_END"), QStringLiteral("1"));
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("TestOffThread"), QStringLiteral("workAtTheEnd")});
        QVERIFY(program.waitForStarted());
        const bool ended = program.waitForFinished(120'000);
        const QByteArray output = program.readAllStandardOutput();
        QVERIFY2(ended, output.constData());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY2(output.contains("the running job was told to end"), output.constData());
        QVERIFY2(!output.contains("the waiting job ran"), output.constData());
    }

    // Run by theEndDoesNotWaitForWork: a job runs until it is told to end, another waits behind it.
    void workAtTheEnd()
    {
        if (!qEnvironmentVariableIsSet("QUENMORA_WORK_AT_THE_END"))
            QSKIP("played in a program of its own by theEndDoesNotWaitForWork");
        QSemaphore running;
        quenmora::work::post([&running] {
            running.release();
            while (!quenmora::work::ending())
                QThread::msleep(1);
            std::puts("the running job was told to end");
            std::fflush(stdout);
        });
        quenmora::work::post([] {
            std::puts("the waiting job ran");
            std::fflush(stdout);
            QSemaphore().acquire();
        });
        running.acquire();
    }
};

QUENMORA_TEST(TestOffThread)

#include "tst_off_thread.moc"
