#pragma once
// The first-frame probe, a measuring switch: with QUENMORA_FIRST_FRAME_PROBE in the environment,
// the first frame the window shows with the item of that object name visible (any frame when the
// value is "*") is reported on standard error as "first frame at <ns>" (the monotonic clock, as
// CLOCK_MONOTONIC counts it), and the program quits. The start-up benchmark reads it.
#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <cstdio>
#include <ctime>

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
    // Checked on the window's thread right after each frame is swapped.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [shown] {
            static bool reported = false;
            if (reported || !shown())
                return;
            reported = true;
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::fprintf(stderr, "first frame at %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fflush(stderr);
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
}

}  // namespace quenmora::host
