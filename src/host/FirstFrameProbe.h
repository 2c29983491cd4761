#pragma once
// The first-frame probe, a measuring switch: with QUENMORA_FIRST_FRAME_PROBE in the environment,
// the first frame the window shows with the item of that object name visible (any frame when the
// value is "*") is reported on standard error as "first frame at <ns>" (the monotonic clock, as
// CLOCK_MONOTONIC counts it), and the program quits. The start-up benchmark reads it.
#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <memory>

namespace quenmora::host {

inline void watchFirstFrame(QQuickWindow *window)
{
    const QString wanted = qEnvironmentVariable("QUENMORA_FIRST_FRAME_PROBE");
    if (wanted.isEmpty())
        return;
    const auto shown = [window, wanted] {
        if (wanted == QLatin1String("*"))
            return true;
        const auto *item = window->contentItem()->findChild<QQuickItem *>(wanted);
        for (const QQuickItem *i = item; i; i = i->parentItem()) {
            if (!i->isVisible() || i->opacity() < 1.0)
                return false;
        }
        return item != nullptr;
    };
    // Whether the item is in a frame is decided while that frame is synchronised (the window's
    // thread waits meanwhile); the time is taken when the same frame has been swapped. An item
    // made after a frame's synchronisation is not in that frame.
    enum : int { waiting, inFrame, reported };
    auto state = std::make_shared<std::atomic<int>>(waiting);
    QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [state, shown] {
            if (state->load() == waiting && shown())
                state->store(inFrame);
        },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [state] {
            int expected = inFrame;
            if (!state->compare_exchange_strong(expected, reported))
                return;
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::fprintf(stderr, "first frame at %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stderr);
            QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

}  // namespace quenmora::host
