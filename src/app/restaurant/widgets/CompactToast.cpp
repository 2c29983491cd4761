/*
 * Shows toasts one at a time: queue() and replace() put one into the deque, and showNext() moves
 * the front one to m_current until the single-shot timer runs out.
 */
#include "restaurant/widgets/CompactToast.h"

CompactToast::CompactToast(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_current.reset();
        showNext();
    });
}

void CompactToast::queue(const QString &message, const QColor &color, const QString &icon)
{
    m_waiting.push_back({message, color, icon});
    if (!m_current)
        showNext();
    else
        Q_EMIT currentChanged();
}

void CompactToast::replace(const QString &message, const QColor &color, const QString &icon)
{
    m_waiting.push_front({message, color, icon});
    m_current.reset();
    showNext();
}

void CompactToast::showNext()
{
    if (!m_waiting.empty()) {
        m_current = m_waiting.front();
        m_waiting.pop_front();
        // Starting a running timer restarts it, so a replacing toast gets its full time.
        m_timer.start(m_showMs);
    } else {
        m_timer.stop();
    }
    Q_EMIT currentChanged();
}
