#include "restaurant/utils/RestaurantScreenMemory.h"

#include <QtCore/QThreadPool>
#include <QtQml/QQmlEngine>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

RestaurantScreenMemory::RestaurantScreenMemory(QQmlEngine *engine, QObject *parent) : QObject(parent), m_engine(engine)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &RestaurantScreenMemory::release);
}

RestaurantScreenMemory *RestaurantScreenMemory::create(QQmlEngine *engine, QJSEngine *)
{
    return new RestaurantScreenMemory(engine);
}

void RestaurantScreenMemory::screenShown()
{
    if (m_releasing)
        m_settle.start();
}

void RestaurantScreenMemory::release()
{
    // The screen left was deleted later than it was hidden: by now it is gone, and what its
    // scripts held is garbage.
    if (m_engine)
        m_engine->collectGarbage();
    returnFreePages();
    Q_EMIT released();
}

void RestaurantScreenMemory::returnFreePages()
{
#if defined(__GLIBC__)
    QThreadPool::globalInstance()->start([] { malloc_trim(0); });
#endif
}
