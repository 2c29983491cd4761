#pragma once
// Work taken off the user-interface thread: a large answer read into records, a large list
// converted, or the last reference to one let go. One worker thread runs it in the order it was
// handed over, so results come back in the order their answers arrived.
//
// The work must touch no QObject and nothing the user-interface thread changes meanwhile. Qt's
// value types (QString, QList) may be handed over as copies: their reference counts are atomic,
// and a write on either side detaches.
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QtCore/QFuture>
#include <QtCore/QPromise>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace quenmora::work {

// Runs job on the worker thread; the job and what it holds are destroyed there.
void post(std::function<void()> job);

// Whether work handed over is not done: a job not yet run or running, what it held not yet let
// go, or what it handed back to the user-interface thread (a queued call, the result an awaiting
// task resumes with, and what that task does until its next await) not yet taken there. Read on
// the user-interface thread, whose events must be processed for the work to end.
bool busy();

// The result of work run on the worker thread, awaited on the calling thread (an exception the
// work throws is thrown here). What the work holds is let go on the worker.
template <class F>
QCoro::Task<std::invoke_result_t<F &>> offUiThread(F work)
{
    using Result = std::invoke_result_t<F &>;
    auto result = std::make_shared<std::optional<Result>>();
    auto promise = std::make_shared<QPromise<void>>();
    const QFuture<void> done = promise->future();
    promise->start();
    auto held = std::make_shared<std::optional<F>>(std::move(work));
    post([held, result, promise] {
        {
            std::optional<F> mine = std::exchange(*held, std::nullopt);
            try {
                result->emplace((*mine)());
            } catch (...) {
                promise->setException(std::current_exception());
            }
        }
        promise->finish();
    });
    co_await done;
    co_return std::move(**result);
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
