#include "restaurant/core/OffThread.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThreadPool>

#include <atomic>

namespace quenmora::work {

namespace {

// How long the program's end waits for the job running then (told to end) before it goes on
// without it.
constexpr int kEndWaitMilliseconds = 3000;

std::atomic<bool> programEnding{false};

void endWork();

// One thread, so the work runs in the order it was handed over. Let go at the program's end
// (endWork) once it is idle.
QThreadPool *&worker()
{
    static QThreadPool *one = [] {
        auto *pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        qAddPostRoutine(endWork);
        return pool;
    }();
    return one;
}

// The application is being destroyed: work not begun is dropped, the job running is told to end
// (ending()) and waited for a while; the exit never waits on an answer still being read.
void endWork()
{
    programEnding.store(true, std::memory_order_release);
    QThreadPool *&pool = worker();
    if (!pool)
        return;
    pool->clear();
    if (pool->waitForDone(kEndWaitMilliseconds)) {
        delete pool;
        pool = nullptr;
    }
}

// Jobs handed over and not ended. The pool's count of active threads says whether its thread
// is at work, not whether the work handed over is done: what a job hands back to the
// user-interface thread (a queued call, a finished future that resumes an awaiting task) is taken
// there after the job ran.
std::atomic<int> jobsNotEnded{0};

void jobEnded() { jobsNotEnded.fetch_sub(1, std::memory_order_release); }

}  // namespace

void post(std::function<void()> job)
{
    QThreadPool *pool = worker();
    if (!pool) {
        // After the program's end: nothing runs on the worker any more.
        job();
        return;
    }
    jobsNotEnded.fetch_add(1, std::memory_order_relaxed);
    pool->start([job = std::move(job)]() mutable {
        job();
        job = nullptr;
        // Queued behind what the job handed back to the user-interface thread, so that the job
        // ends once that was taken (and the next step it started, if any, was handed over).
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, &jobEnded, Qt::QueuedConnection);
        else
            jobEnded();
    });
}

bool ending()
{
    return programEnding.load(std::memory_order_acquire);
}

namespace detail {

void resumeOnUiThread(std::function<void()> resume)
{
    // At the program's end the awaiting task is not resumed: its frame is let go with the program.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(resume), Qt::QueuedConnection);
}

}  // namespace detail

bool busy()
{
    return jobsNotEnded.load(std::memory_order_acquire) > 0;
}

}  // namespace quenmora::work
