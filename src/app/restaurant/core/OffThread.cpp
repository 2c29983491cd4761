#include "restaurant/core/OffThread.h"

#include <QtCore/QThreadPool>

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

}  // namespace

void post(std::function<void()> job)
{
    worker().start(std::move(job));
}

bool busy()
{
    return worker().activeThreadCount() > 0;
}

}  // namespace quenmora::work
