#pragma once
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace quenmora::platform {

class FilePicking;
class FileSelection;
class ThermalPrinterTransport;
class DocumentPrinting;
class Preferences;
class SecureStore;
class UrlOpening;

// The named services that the host registered. App owns the registry; the host (or a
// test) owns the service objects, which leave the registry when they are destroyed.
class PlatformRegistry {
public:
    struct Event {
        enum class Kind { Registered, Requested };
        Kind kind;
        QString name;
    };

    static PlatformRegistry &instance();

    // Registers (or replaces) the service under name; the registry does not take ownership.
    void registerService(const QString &name, QObject *service);
    void unregisterService(const QString &name);
    QObject *lookup(const QString &name);
    bool contains(const QString &name) const;

    template <typename T>
    T *find(const QString &name) { return qobject_cast<T *>(lookup(name)); }

    // Registration order of the names currently registered.
    QStringList registeredNames() const;
    // Every registration and request since the last clear, in order.
    QList<Event> events() const { return m_events; }
    void clear();

private:
    QHash<QString, QPointer<QObject>> m_services;
    QStringList m_order;
    QList<Event> m_events;
};

// Shorthands for App code: the registered service, or null when none is registered.
FilePicking *filePicking();
FileSelection *fileSelection();
ThermalPrinterTransport *thermalPrinting();
DocumentPrinting *documentPrinting();
Preferences *preferences();
SecureStore *secureStore();
UrlOpening *urlOpening();

}  // namespace quenmora::platform
