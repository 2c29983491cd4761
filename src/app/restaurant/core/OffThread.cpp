#include "restaurant/core/OffThread.h"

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
// is at work, not whether every job handed over has run and let go of what it held.
std::atomic<int> jobsNotEnded{0};

}  // namespace

void post(std::function<void()> job)
{
    jobsNotEnded.fetch_add(1, std::memory_order_relaxed);
    worker().start([job = std::move(job)]() mutable {
        job();
        job = nullptr;
        jobsNotEnded.fetch_sub(1, std::memory_order_release);
    });
}

bool busy()
{
    return jobsNotEnded.load(std::memory_order_acquire) > 0;
}

}  // namespace quenmora::work
