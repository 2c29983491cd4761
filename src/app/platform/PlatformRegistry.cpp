/*
 * Keeps a process-wide table of platform services by name and hands them out as typed pointers.
 * The host registers objects in the table; the shorthand functions at the end go through find and
 * lookup to reach them, and yield null for a name with no live object of the requested type. The
 * table, the order list and the event log change together on registration, while a lookup only
 * adds to the log.
 */
#include "platform/PlatformRegistry.h"

#include "platform/PlatformServices.h"

namespace quenmora::platform {

QStringList serviceOrder()
{
    return {QString::fromLatin1(names::filePicking),   QString::fromLatin1(names::fileSelection),
            QString::fromLatin1(names::thermalPrinting), QString::fromLatin1(names::documentPrinting),
            QString::fromLatin1(names::preferences),   QString::fromLatin1(names::urlOpening),
            QString::fromLatin1(names::secureStore)};
}

bool UrlOpening::isAllowed(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

PlatformRegistry &PlatformRegistry::instance()
{
    static PlatformRegistry registry;
    return registry;
}

void PlatformRegistry::registerService(const QString &name, QObject *service)
{
    // Dropping the old entry first keeps names unique and moves a replaced service to the end: A,
    // B, then A again gives B, A.
    m_order.removeAll(name);
    m_services.insert(name, service);
    m_order.append(name);
    m_events.append({Event::Kind::Registered, name});
}

void PlatformRegistry::unregisterService(const QString &name)
{
    m_services.remove(name);
    m_order.removeAll(name);
}

QObject *PlatformRegistry::lookup(const QString &name)
{
    m_events.append({Event::Kind::Requested, name});
    const auto it = m_services.constFind(name);
    // The stored QPointer turns null once its object is destroyed, so a stale entry also gives
    // null.
    return it == m_services.constEnd() ? nullptr : it->data();
}

bool PlatformRegistry::contains(const QString &name) const
{
    // Unlike lookup, this logs no request.
    const auto it = m_services.constFind(name);
    return it != m_services.constEnd() && !it->isNull();
}

QStringList PlatformRegistry::registeredNames() const
{
    QStringList out;
    // Names of destroyed services stay in m_order until unregistered or cleared, so they are
    // filtered out here.
    for (const QString &n : m_order) {
        if (contains(n))
            out.append(n);
    }
    return out;
}

void PlatformRegistry::clear()
{
    m_services.clear();
    m_order.clear();
    m_events.clear();
}

template <typename T>
static T *findNamed(const char *name)
{
    return PlatformRegistry::instance().find<T>(QString::fromLatin1(name));
}

FilePicking *filePicking() { return findNamed<FilePicking>(names::filePicking); }
FileSelection *fileSelection() { return findNamed<FileSelection>(names::fileSelection); }
ThermalPrinterTransport *thermalPrinting() { return findNamed<ThermalPrinterTransport>(names::thermalPrinting); }
DocumentPrinting *documentPrinting() { return findNamed<DocumentPrinting>(names::documentPrinting); }
Preferences *preferences() { return findNamed<Preferences>(names::preferences); }
SecureStore *secureStore() { return findNamed<SecureStore>(names::secureStore); }
UrlOpening *urlOpening() { return findNamed<UrlOpening>(names::urlOpening); }

}  // namespace quenmora::platform
