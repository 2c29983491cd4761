// The worker thread: work handed over counts as not done until what it handed back to the
// user-interface thread was taken there.
#include "TestMain.h"
#include "AwaitTask.h"

#include "restaurant/core/OffThread.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSemaphore>
#include <QtTest/QTest>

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
};

QUENMORA_TEST(TestOffThread)

#include "tst_off_thread.moc"
