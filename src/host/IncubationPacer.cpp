#include "IncubationPacer.h"

namespace quenmora::host {

IncubationPacer::IncubationPacer(QObject *parent) : QObject(parent)
{
    // At once, after the events already waiting (a frame's sync, a tap).
    m_next.setInterval(0);
    connect(&m_next, &QTimer::timeout, this, [this] {
        incubateFor(sliceMs);
        if (incubatingObjectCount() == 0)
            m_next.stop();
    });
}

void IncubationPacer::incubatingObjectCountChanged(int count)
{
    if (count == 0)
        m_next.stop();
    else if (!m_next.isActive())
        m_next.start();
}

}  // namespace quenmora::host
