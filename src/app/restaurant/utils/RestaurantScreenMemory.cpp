#include "restaurant/utils/RestaurantScreenMemory.h"

#include "restaurant/core/OffThread.h"
#include "restaurant/services/HttpExchange.h"

#include <QtCore/QThreadPool>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlIncubationController>
#include <QtQuick/QQuickWindow>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

RestaurantScreenMemory::RestaurantScreenMemory(QQmlEngine *engine, QObject *parent) : QObject(parent), m_engine(engine)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &RestaurantScreenMemory::settled);
}

RestaurantScreenMemory *RestaurantScreenMemory::create(QQmlEngine *engine, QJSEngine *)
{
    return new RestaurantScreenMemory(engine);
}

void RestaurantScreenMemory::screenShown()
{
    if (!m_releasing)
        return;
    m_workWaits = 0;
    const bool was = m_settle.isActive();
    m_settle.start();
    if (!was)
        Q_EMIT releasePendingChanged();
}

bool RestaurantScreenMemory::workRunning() const
{
    const QQmlIncubationController *building = m_engine ? m_engine->incubationController() : nullptr;
    return (building && building->incubatingObjectCount() > 0) || quenmora::api::http::exchangesOpen() > 0 || quenmora::work::busy()
           || QThreadPool::globalInstance()->activeThreadCount() > 0;
}

void RestaurantScreenMemory::settled()
{
    if (workRunning() && ++m_workWaits <= maxWorkWaits) {
        m_settle.start();
        return;
    }
    Q_EMIT releasePendingChanged();
    release();
}

void RestaurantScreenMemory::release()
{
    // The screen left was deleted later than it was hidden: by now it is gone, and what its
    // scripts held is garbage.
    if (m_engine)
        m_engine->collectGarbage();
    // The scene graph keeps the buffers, pipelines and glyph caches of what it drew, and unused
    // images, for the screens left too: made again on demand for what is shown.
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            quick->releaseResources();
    }
    returnFreePages();
    Q_EMIT released();
}

void RestaurantScreenMemory::returnFreePages()
{
#if defined(__GLIBC__)
    QThreadPool::globalInstance()->start([] { malloc_trim(0); });
#endif
}
