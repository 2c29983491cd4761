/*
 * Ties each service name to one concrete implementation and puts it into the process-wide
 * registry. The options decide which thermal printer is made and where preferences and credentials
 * are kept, so code that looks a service up by name need not know the choice.
 */
#include "HostServices.h"

#include "BluezThermalPrinter.h"
#include "DesktopUrlOpening.h"
#include "DialogFilePicking.h"
#include "FileThermalPrinter.h"
#include "KeychainSecureStore.h"
#include "PdfDocumentPrinting.h"
#include "SettingsPreferences.h"

#include "platform/PlatformRegistry.h"
#include "platform/PlatformServices.h"

namespace quenmora::host {

void registerPlatformServices(QObject *owner, const HostOptions &options)
{
    using namespace quenmora::platform;
    auto &registry = PlatformRegistry::instance();
    auto add = [&](const char *name, QObject *service) {
        registry.registerService(QString::fromLatin1(name), service);
    };
    add(names::filePicking, new DialogFilePicking(owner));
    add(names::fileSelection, new DialogFileSelection(owner));
    // Both printers go under the same name, so just one is made: an empty path selects Bluetooth,
    // while a path such as "/tmp/tickets.bin" selects the file.
    if (options.printerFile.isEmpty())
        add(names::thermalPrinting, new BluezThermalPrinter(owner));
    else
        add(names::thermalPrinting, new FileThermalPrinter(options.printerFile, owner));
    add(names::documentPrinting, new PdfDocumentPrinting(owner));
    add(names::preferences, new SettingsPreferences(options.preferencesFile, owner));
    add(names::urlOpening, new DesktopUrlOpening(owner));
    add(names::secureStore,
        new KeychainSecureStore(options.secureStoreService, options.secureStoreMemoryOnly, owner));
}

}  // namespace quenmora::host
