#pragma once
#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace quenmora::host {

// The session bus address that stands in for "autolaunch": a D-Bus client without an address
// would start a session daemon of its own, which outlives the app.
inline constexpr char noSessionBus[] = "disabled:";

// The session bus address to set before anything connects, given the present address and the
// user's runtime directory: nothing when an address is set; the user's bus socket in the runtime
// directory when there is one; else no session bus.
std::optional<QByteArray> sessionBusAddressFor(const QByteArray &current, const QString &runtimeDir);

// Sets DBUS_SESSION_BUS_ADDRESS by the rule above; call before the application object exists.
void avoidSessionBusAutolaunch();

}  // namespace quenmora::host
