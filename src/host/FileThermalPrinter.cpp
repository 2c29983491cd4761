/*
 * Stands in for a printer by appending bytes to one file, where an open file counts as a
 * connection. pairedPrinters() offers the file's path as the address, and connectTo() accepts
 * exactly that text.
 */
#include "FileThermalPrinter.h"

#include <QtCore/QFileInfo>

namespace quenmora::host {

// The path is made absolute at once, so a later change of working directory cannot redirect the
// output.
FileThermalPrinter::FileThermalPrinter(const QString &path, QObject *parent)
    : ThermalPrinterTransport(parent), m_path(QFileInfo(path).absoluteFilePath())
{
}

QCoro::Task<QList<platform::PairedPrinter>> FileThermalPrinter::pairedPrinters()
{
    co_return QList<platform::PairedPrinter>{{printerName(), m_path}};
}

QCoro::Task<bool> FileThermalPrinter::connectTo(QString address)
{
    // Remembered before closing, so that a failed attempt signals a lost connection only if there
    // was one.
    const bool was = m_file.isOpen();
    m_file.close();
    // Only the configured file is ever opened, whatever address is asked for.
    if (address != m_path) {
        m_lastError = QStringLiteral("Unknown printer: %1").arg(address);
        if (was)
            Q_EMIT connectionChanged(false);
        co_return false;
    }
    m_file.setFileName(m_path);
    // Append keeps the tickets of earlier connections, where WriteOnly alone would empty the file.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        m_lastError = m_file.errorString();
        if (was)
            Q_EMIT connectionChanged(false);
        co_return false;
    }
    Q_EMIT connectionChanged(true);
    co_return true;
}

QCoro::Task<void> FileThermalPrinter::disconnectPrinter()
{
    if (m_file.isOpen()) {
        m_file.close();
        Q_EMIT connectionChanged(false);
    }
    co_return;
}

QCoro::Task<bool> FileThermalPrinter::writeBytes(QByteArray bytes)
{
    if (!m_file.isOpen()) {
        m_lastError = QStringLiteral("No printer is connected");
        co_return false;
    }
    // flush() pushes Qt's buffer out, so a write error shows up in this call and other programs
    // can read the ticket immediately.
    if (m_file.write(bytes) != bytes.size() || !m_file.flush()) {
        m_lastError = m_file.errorString();
        co_return false;
    }
    co_return true;
}

}  // namespace quenmora::host
