#include "restaurant/core/OffThread.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThreadPool>

#include <atomic>

namespace quenmora::work {

namespace {

// One thread, so the work runs in the order it was handed over. Destroyed at exit once the work
// handed over is done.
class Worker : public QThreadPool {
public:
    Worker() { setMaxThreadCount(1); }
};

Worker &worker()
{
    static Worker one;
    return one;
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
    jobsNotEnded.fetch_add(1, std::memory_order_relaxed);
    worker().start([job = std::move(job)]() mutable {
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

namespace detail {

void resumeOnUiThread(std::function<void()> resume)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(resume), Qt::QueuedConnection);
}

}  // namespace detail

bool busy()
{
    return jobsNotEnded.load(std::memory_order_acquire) > 0;
}

}  // namespace quenmora::work
