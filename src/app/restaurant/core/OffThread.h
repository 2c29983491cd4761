#pragma once
// Work taken off the user-interface thread: a large answer read into records, a large list
// converted, or the last reference to one let go. One worker thread runs it in the order it was
// handed over, so results come back in the order their answers arrived.
//
// The program's end (the application's destruction) does not wait for it: work not begun is
// dropped, and the job running is told so (ending()) and waited for a few seconds at most. A
// task awaiting work is then not resumed.
//
// The work must touch no QObject and nothing the user-interface thread changes meanwhile. Qt's
// value types (QString, QList) may be handed over as copies: their reference counts are atomic,
// and a write on either side detaches.
#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace quenmora::work {

// Runs job on the worker thread; the job and what it holds are destroyed there.
void post(std::function<void()> job);

// Whether the program is ending: long work (an answer's read) asks it now and then and gives up.
bool ending();

// Whether work handed over is not done: a job not yet run or running, what it held not yet let
// go, or what it handed back to the user-interface thread (a queued call, the result an awaiting
// task resumes with, and what that task does until its next await) not yet taken there. Read on
// the user-interface thread, whose events must be processed for the work to end.
bool busy();

namespace detail {
// Runs resume on the user-interface thread, queued behind what is there already.
void resumeOnUiThread(std::function<void()> resume);
}  // namespace detail

// The result of work run on the worker thread, awaited on the calling thread (an exception the
// work throws is thrown here). What the work holds is let go on the worker. The worker resumes
// the awaiting task with a queued call of its own, handed back before its job ends: the work
// counts as busy until the task took the result and ran to its next await.
template <class F>
QCoro::Task<std::invoke_result_t<F &>> offUiThread(F work)
{
    using Result = std::invoke_result_t<F &>;
    struct Handoff {
        std::optional<Result> result;
        std::exception_ptr failure;
        std::coroutine_handle<> waiting;
    };
    struct Awaiter {
        std::shared_ptr<Handoff> handoff;
        std::shared_ptr<std::optional<F>> held;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiting)
        {
            handoff->waiting = waiting;
            post([handoff = handoff, held = held] {
                {
                    std::optional<F> mine = std::exchange(*held, std::nullopt);
                    try {
                        handoff->result.emplace((*mine)());
                    } catch (...) {
                        handoff->failure = std::current_exception();
                    }
                }
                detail::resumeOnUiThread([handoff] { handoff->waiting.resume(); });
            });
        }
        Result await_resume()
        {
            if (handoff->failure)
                std::rethrow_exception(handoff->failure);
            return std::move(*handoff->result);
        }
    };
    Awaiter awaiter;
    awaiter.handoff = std::make_shared<Handoff>();
    awaiter.held = std::make_shared<std::optional<F>>(std::move(work));
    Result value = co_await awaiter;
    co_return value;
}

// Lets value go on the worker thread: when this was its last reference (a large list), it is
// freed there.
template <class T>
void release(T value)
{
    auto held = std::make_shared<std::optional<T>>(std::move(value));
    post([held] { std::exchange(*held, std::nullopt); });
}

}  // namespace quenmora::work
