#pragma once
#include <QtCore/QObject>
#include <QtCore/QString>

namespace quenmora::host {

struct HostOptions {
    // Preferences file; empty means the user's standard configuration location.
    QString preferencesFile;
    // Keyring service name of the credential store.
    QString secureStoreService = QStringLiteral("Quenmora");
    // Use no keyring at all (the token is kept in memory for the run only).
    bool secureStoreMemoryOnly = false;
    // When set, thermal printing appends every ticket's bytes to this file instead of
    // reaching a Bluetooth printer.
    QString printerFile;
};

// Creates the platform services as children of owner and registers them in the fixed
// order: file picking, file selection, thermal printing, document printing, preferences,
// URL opening, then the secure credential store.
void registerPlatformServices(QObject *owner, const HostOptions &options = {});

}  // namespace quenmora::host
