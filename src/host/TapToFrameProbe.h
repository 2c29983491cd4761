#pragma once
// The tap-to-frame probe, a measuring switch: with QUENMORA_TAP_PROBE=<object name> in the
// environment, every mouse release on the window starts a measurement that ends with the first
// frame showing the item of that object name visible with a "count" above zero (a list or a grid
// with rows; an item without a count, once it is visible). While it runs the window is asked for
// a frame at every tick, so a gap between two frames is time the window could not draw. Reported
// on standard error:
//   "tap to frame <ms> ms, longest gap <ms> ms, frames <n>, shown at <s>, window thread <ms> ms"
// the last figure being the processor time the window's thread spent meanwhile (the work the tap
// cost, apart from the drawing thread and from other programs on a loaded machine).
// then, over the two seconds after that frame, "after: longest gap <ms> ms", and the program quits.
// "shown at" is the monotonic clock in seconds, as QT_MESSAGE_PATTERN="%{time boot} %{message}"
// stamps the log's lines (the arrival of an answer: its "[API RESPONSE URL]" line). With
// QUENMORA_TAP_PROBE_GAPS set too, every gap over 50 ms is listed as "gap <ms> ms ending at <s>".
#include "ShownFrame.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace quenmora::host {

class TapToFrameProbe final : public QObject {
public:
    TapToFrameProbe(QQuickWindow *window, QString wanted)
        : QObject(window), m_frame(window, this, [window, wanted = std::move(wanted)] { return itemShown(window, wanted, true); })
    {
        window->installEventFilter(this);
        m_tick.setInterval(4);
        connect(&m_tick, &QTimer::timeout, window, &QQuickWindow::update);
        connect(window, &QQuickWindow::frameSwapped, this, &TapToFrameProbe::swapped, Qt::QueuedConnection);
    }

    static void watch(QQuickWindow *window)
    {
        const QString wanted = qEnvironmentVariable("QUENMORA_TAP_PROBE");
        if (!wanted.isEmpty())
            new TapToFrameProbe(window, wanted);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && !m_shown) {
            m_tapNs = monotonicNs();
            m_frame.restart();
            m_last = 0;
            m_longest = 0;
            m_frames = 0;
            m_threadStart = threadNs();
            m_tick.start();
        }
        return false;
    }

private:
    static qint64 threadNs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
    }

    void swapped()
    {
        if (m_tapNs == 0)
            return;
        const qint64 now = monotonicNs() - m_tapNs;
        if (m_listGaps && now - m_last > 50'000'000LL)
            std::fprintf(stderr, "gap %.1f ms ending at %.3f\n", double(now - m_last) / 1e6, double(m_tapNs + now) / 1e9);
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        ++m_frames;
        const qint64 shownNs = m_frame.swappedAt();
        if (!m_shown && shownNs != 0) {
            m_shown = true;
            std::fprintf(stderr, "tap to frame %.1f ms, longest gap %.1f ms, frames %d, shown at %.3f, window thread %.1f ms\n",
                         double(shownNs - m_tapNs) / 1e6, double(m_longest) / 1e6, m_frames, double(shownNs) / 1e9,
                         double(threadNs() - m_threadStart) / 1e6);
            std::fflush(stderr);
            m_longest = 0;
            m_shownAt = now;
        } else if (m_shown && now - m_shownAt > 2'000'000'000LL) {
            std::fprintf(stderr, "after: longest gap %.1f ms\n", double(m_longest) / 1e6);
            std::fflush(stderr);
            m_tick.stop();
            QCoreApplication::exit(0);
        }
    }

    ShownFrame m_frame;
    bool m_listGaps = qEnvironmentVariableIsSet("QUENMORA_TAP_PROBE_GAPS");
    QTimer m_tick;
    qint64 m_tapNs = 0;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_shownAt = 0;
    qint64 m_threadStart = 0;
    int m_frames = 0;
    bool m_shown = false;
};

}  // namespace quenmora::host
