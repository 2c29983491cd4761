#pragma once
#include "platform/PlatformServices.h"

#include <QtCore/QFile>

namespace quenmora::host {

// A printer without hardware: the bytes of every ticket are appended to one file, which the
// picker lists as its only printer (its address is the file's path).
class FileThermalPrinter : public platform::ThermalPrinterTransport {
    Q_OBJECT
public:
    explicit FileThermalPrinter(const QString &path, QObject *parent = nullptr);

    static QString printerName() { return QStringLiteral("Ticket file"); }

    QCoro::Task<QList<platform::PairedPrinter>> pairedPrinters() override;
    QCoro::Task<bool> connectTo(QString address) override;
    QCoro::Task<void> disconnectPrinter() override;
    bool isConnected() const override { return m_file.isOpen(); }
    QCoro::Task<bool> writeBytes(QByteArray bytes) override;
    QString lastError() const override { return m_lastError; }

private:
    QString m_path;
    QFile m_file;
    QString m_lastError;
};

}  // namespace quenmora::host
