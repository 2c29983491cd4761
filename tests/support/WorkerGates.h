#pragma once
// Holds the worker thread back at two points of a load the test starts after making the gates:
// before the load's answers are read, and, once they are read, before the step that reading
// hands over runs. What the test leaves shut is opened when the gates go, and the worker's jobs
// are done by then.
#include "AwaitTask.h"

#include "restaurant/core/OffThread.h"

#include <QtCore/QSemaphore>

namespace quenmora::test {

class WorkerGates {
public:
    WorkerGates() { quenmora::work::post([this] { m_read.acquire(); }); }
    ~WorkerGates()
    {
        m_read.release();
        m_step.release();
        await(quenmora::work::offUiThread([] { return true; }));
    }
    WorkerGates(const WorkerGates &) = delete;
    WorkerGates &operator=(const WorkerGates &) = delete;

    // The answers waiting at the first gate are read; the worker then waits at the second.
    void readAndHold()
    {
        quenmora::work::post([this] {
            m_atStep.release();
            m_step.acquire();
        });
        m_read.release();
        m_atStep.acquire();
    }
    // The step handed over runs.
    void openStep() { m_step.release(); }

private:
    QSemaphore m_read, m_step, m_atStep;
};

}  // namespace quenmora::test
