#pragma once
// Runs a task to its end on a nested event loop and hands back its result, or rethrows its
// exception (QCoro::waitFor of QCoro 0.8 never returns when the task throws). A task that has
// not finished after timeoutMs aborts the test with a message instead of hanging.
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

namespace quenmora::test {

template <typename T>
T await(QCoro::Task<T> &&task, int timeoutMs = 20000)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(task);
            else
                result.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    runner();
    if (!done) {
        QTimer::singleShot(timeoutMs, &loop, [&] {
            if (!done)
                qFatal("quenmora::test::await: the task did not finish within %d ms", timeoutMs);
        });
        loop.exec();
    }
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

}  // namespace quenmora::test
