/*
 * Lists paired Bluetooth devices by asking BlueZ over the system D-Bus, and prints by writing raw
 * bytes to an RFCOMM socket. The methods are coroutines that give control back to the event loop
 * while they wait. One socket at most is current: connectTo() drops the old one before it opens
 * another, and writeBytes() needs a connected one. Failures return false or an empty list and
 * leave their text in m_lastError.
 */
#include "BluezThermalPrinter.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QCoro/QCoroIODevice>
#include <QCoro/QCoroSignal>
#include <QtBluetooth/QBluetoothAddress>
#include <QtBluetooth/QBluetoothSocket>
#include <QtBluetooth/QBluetoothUuid>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusPendingReply>

#include <chrono>

using InterfaceMap = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, InterfaceMap>;
Q_DECLARE_METATYPE(InterfaceMap)
Q_DECLARE_METATYPE(ManagedObjects)

namespace quenmora::host {

// The nested map types must be known to QtDBus before pairedPrinters() can decode a reply into
// them.
BluezThermalPrinter::BluezThermalPrinter(QObject *parent) : ThermalPrinterTransport(parent)
{
    qDBusRegisterMetaType<InterfaceMap>();
    qDBusRegisterMetaType<ManagedObjects>();
}

// Dropping the socket here cuts its signals while this object is still whole. Otherwise the base
// class would delete it as a child later, and its signals could arrive too late.
BluezThermalPrinter::~BluezThermalPrinter() { dropSocket(); }

QCoro::Task<QList<platform::PairedPrinter>> BluezThermalPrinter::pairedPrinters()
{
    QList<platform::PairedPrinter> out;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        m_lastError = QStringLiteral("Bluetooth is not available");
        co_return out;
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.bluez"), QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.ObjectManager"),
        QStringLiteral("GetManagedObjects"));
    QDBusPendingReply<ManagedObjects> reply = co_await bus.asyncCall(call, 5000);
    if (reply.isError()) {
        m_lastError = QStringLiteral("Bluetooth is not available: %1").arg(reply.error().message());
        co_return out;
    }
    const ManagedObjects objects = reply.value();
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const QVariantMap device = it.value().value(QStringLiteral("org.bluez.Device1"));
        // Adapters and other objects lack the Device1 interface and give an empty map. Every
        // paired device is listed, printer or not, as its kind is not checked.
        if (device.isEmpty() || !device.value(QStringLiteral("Paired")).toBool())
            continue;
        QString name = device.value(QStringLiteral("Alias")).toString();
        if (name.isEmpty())
            name = device.value(QStringLiteral("Name")).toString();
        out.append({name, device.value(QStringLiteral("Address")).toString()});
    }
    co_return out;
}

// Succeeds once the socket reports the connected state, and drops it on an error, a timeout or a
// return to unconnected.
QCoro::Task<bool> BluezThermalPrinter::connectTo(QString address)
{
    dropSocket();
    const QBluetoothAddress target(address);
    if (target.isNull()) {
        m_lastError = QStringLiteral("Invalid printer address: %1").arg(address);
        co_return false;
    }
    auto *socket = new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol, this);
    m_socket = socket;
    bool failed = false;
    QMetaObject::Connection onError = connect(socket, &QBluetoothSocket::errorOccurred, this, [&failed, this, socket] {
        failed = true;
        m_lastError = socket->errorString();
    });
    socket->connectToService(target, QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
    while (socket->state() != QBluetoothSocket::SocketState::ConnectedState && !failed) {
        // The 15 seconds apply to each state change, so the wait starts afresh when the socket
        // moves from service lookup to connecting.
        const auto changed = co_await qCoro(socket, &QBluetoothSocket::stateChanged, std::chrono::seconds(15));
        if (!changed) {
            failed = true;
            m_lastError = QStringLiteral("The printer did not answer");
        } else if (*changed == QBluetoothSocket::SocketState::UnconnectedState) {
            failed = true;
        }
    }
    // The handler holds a reference to the local variable failed, so it must be gone before this
    // coroutine ends.
    disconnect(onError);
    if (failed) {
        dropSocket();
        co_return false;
    }
    // Connected only after success, so a failed attempt does not announce a lost connection.
    connect(socket, &QBluetoothSocket::disconnected, this, [this] { Q_EMIT connectionChanged(false); });
    Q_EMIT connectionChanged(true);
    co_return true;
}

QCoro::Task<void> BluezThermalPrinter::disconnectPrinter()
{
    // Read first, because dropSocket() silences the socket and the signal then has to be sent from
    // here.
    const bool was = isConnected();
    dropSocket();
    if (was)
        Q_EMIT connectionChanged(false);
    co_return;
}

bool BluezThermalPrinter::isConnected() const
{
    return m_socket && m_socket->state() == QBluetoothSocket::SocketState::ConnectedState;
}

QCoro::Task<bool> BluezThermalPrinter::writeBytes(QByteArray bytes)
{
    if (!isConnected()) {
        m_lastError = QStringLiteral("No printer is connected");
        co_return false;
    }
    QBluetoothSocket *socket = m_socket;
    if (socket->write(bytes) != bytes.size()) {
        m_lastError = socket->errorString();
        co_return false;
    }
    // write() only queues the bytes, so this waits until the queue is empty, allowing 10 seconds
    // for each round.
    while (m_socket && m_socket->bytesToWrite() > 0) {
        if (!co_await qCoro(static_cast<QIODevice *>(socket)).waitForBytesWritten(10000)) {
            m_lastError = QStringLiteral("The printer stopped taking data");
            co_return false;
        }
    }
    co_return true;
}

void BluezThermalPrinter::dropSocket()
{
    if (!m_socket)
        return;
    QBluetoothSocket *socket = m_socket;
    m_socket.clear();
    // The signals are cut before abort(), which could otherwise trigger the disconnected handler.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

}  // namespace quenmora::host
