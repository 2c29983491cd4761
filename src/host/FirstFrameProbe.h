#pragma once
// The first-frame probe, a measuring switch: with QUENMORA_FIRST_FRAME_PROBE in the environment,
// the first frame the window shows with the item of that object name visible (any frame when the
// value is "*") is reported on standard error as "first frame at <ns>" (the monotonic clock, as
// CLOCK_MONOTONIC counts it), and the program quits. The start-up benchmark reads it.
#include "ShownFrame.h"

#include <QtCore/QCoreApplication>

#include <cstdio>
#include <memory>

namespace quenmora::host {

inline void watchFirstFrame(QQuickWindow *window)
{
    const QString wanted = qEnvironmentVariable("QUENMORA_FIRST_FRAME_PROBE");
    if (wanted.isEmpty())
        return;
    const auto frame = std::make_shared<ShownFrame>(window, window, [window, wanted] {
        return wanted == QLatin1String("*") || itemShown(window, wanted, false);
    });
    // After the drawing thread's own look at the same signal, which comes first.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [frame] {
            static bool reported = false;
            const qint64 at = frame->swappedAt();
            if (reported || at == 0)
                return;
            reported = true;
            std::fprintf(stderr, "first frame at %lld\n", static_cast<long long>(at));
            std::fflush(stderr);
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
}

}  // namespace quenmora::host
