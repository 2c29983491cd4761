/*
 * Declares a printer transport that owns at most one current Bluetooth socket and keeps the text
 * of its latest failure.
 */
#pragma once
#include "platform/PlatformServices.h"

#include <QtCore/QPointer>

class QBluetoothSocket;

namespace quenmora::host {

// Thermal printers paired through BlueZ, reached over an RFCOMM serial-port channel.
class BluezThermalPrinter : public platform::ThermalPrinterTransport {
    Q_OBJECT
public:
    explicit BluezThermalPrinter(QObject *parent = nullptr);
    ~BluezThermalPrinter() override;

    QCoro::Task<QList<platform::PairedPrinter>> pairedPrinters() override;
    QCoro::Task<bool> connectTo(QString address) override;
    QCoro::Task<void> disconnectPrinter() override;
    bool isConnected() const override;
    QCoro::Task<bool> writeBytes(QByteArray bytes) override;
    QString lastError() const override { return m_lastError; }

private:
    void dropSocket();

    // Becomes null by itself if the socket is deleted elsewhere, so isConnected() can test it
    // first.
    QPointer<QBluetoothSocket> m_socket;
    // A success does not clear it, so read it only after a failure.
    QString m_lastError;
};

}  // namespace quenmora::host
