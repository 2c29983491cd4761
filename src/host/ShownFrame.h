#pragma once
// What the probes share: whether an item is shown, and the first frame that holds it. Whether a
// frame holds the item is decided while that frame is synchronised (the window's thread waits
// meanwhile), and the time is taken when the same frame has been swapped: an item made after a
// frame's synchronisation is not in that frame.
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <atomic>
#include <ctime>
#include <functional>

namespace quenmora::host {

inline qint64 monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

// The item of that object name is there and visible, all its parents fully opaque; with
// `withRows`, an item with a "count" (a list, a grid) also has rows.
inline bool itemShown(QQuickWindow *window, const QString &name, bool withRows)
{
    const auto *item = window->contentItem()->findChild<QQuickItem *>(name);
    if (!item)
        return false;
    if (withRows) {
        const QVariant count = item->property("count");
        if (count.isValid() && count.toInt() <= 0)
            return false;
    }
    for (const QQuickItem *i = item; i; i = i->parentItem()) {
        if (!i->isVisible() || i->opacity() < 1.0)
            return false;
    }
    return true;
}

class ShownFrame {
public:
    // `shown` is asked on the drawing thread while the window's thread waits.
    ShownFrame(QQuickWindow *window, QObject *context, std::function<bool()> shown) : m_shown(std::move(shown))
    {
        QObject::connect(
            window, &QQuickWindow::afterSynchronizing, context,
            [this] {
                if (m_state.load() == waiting && m_shown())
                    m_state.store(synchronised);
            },
            Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::frameSwapped, context,
            [this] {
                if (m_state.load() == synchronised) {
                    m_swappedAt.store(monotonicNs());
                    m_state.store(swapped);
                }
            },
            Qt::DirectConnection);
    }

    // Looks for the item again from the next frame on.
    void restart() { m_state.store(waiting); }
    // The monotonic time the first frame holding the item was swapped; 0 while none was.
    qint64 swappedAt() const { return m_state.load() == swapped ? m_swappedAt.load() : 0; }

private:
    enum : int { waiting, synchronised, swapped };
    std::function<bool()> m_shown;
    std::atomic<int> m_state{waiting};
    std::atomic<qint64> m_swappedAt{0};
};

}  // namespace quenmora::host
