/*
 * Derives a D-Bus address from two environment values and puts it back into the process
 * environment, where D-Bus clients look for it. The rule takes its values as arguments and only
 * the second function touches the environment.
 */
#include "SessionBus.h"

#include <QtCore/QFile>
#include <QtCore/QtGlobal>

#include <sys/stat.h>

namespace quenmora::host {

std::optional<QByteArray> sessionBusAddressFor(const QByteArray &current, const QString &runtimeDir)
{
    if (!current.trimmed().isEmpty())
        return std::nullopt;
    if (!runtimeDir.isEmpty()) {
        const QByteArray socket = QFile::encodeName(runtimeDir + QStringLiteral("/bus"));
        struct stat info {};
        // Something else named "bus" does not count; a socket under /run/user/1000 gives
        // "unix:path=/run/user/1000/bus".
        if (::stat(socket.constData(), &info) == 0 && S_ISSOCK(info.st_mode))
            return QByteArrayLiteral("unix:path=") + socket;
    }
    return QByteArray(noSessionBus);
}

void avoidSessionBusAutolaunch()
{
    const auto address = sessionBusAddressFor(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    if (address)
        qputenv("DBUS_SESSION_BUS_ADDRESS", *address);
}

}  // namespace quenmora::host
