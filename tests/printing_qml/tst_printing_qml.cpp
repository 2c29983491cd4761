// Qt Quick tests of the printer picker and the loading overlay over the run's printer: a
// receipt printed through the picker into the host's file printer, as the running app with
// QUENMORA_PRINTER_FILE set does.
#include "FileThermalPrinter.h"
#include "QuickRig.h"
#include "RecordingThermalPrinter.h"
#include "TicketGoldens.h"
#include "platform/PlatformRegistry.h"
#include "restaurant/services/printer/RestaurantThermalPrinter.h"
#include "restaurant/services/printer/ThermalPrinter.h"

#include <QtCore/QFile>
#include <QtQml/QQmlEngine>
#include <QtQml/qqml.h>
#include "QuickTestMain.h"

namespace printing_qml {

namespace {

QCoro::Task<> printAndRecord(bool *printed)
{
    QCoro::Task<bool> print = RestaurantThermalPrinter::printReceipt(golden::receipt());
    *printed = co_await std::move(print);
}

}  // namespace

class PrinterHooks : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool finished MEMBER m_finished NOTIFY printedChanged)
    Q_PROPERTY(bool printed MEMBER m_printed NOTIFY printedChanged)
public:
    using QObject::QObject;

    // "file": the host's file printer; "none": a printer service that lists no printer.
    Q_INVOKABLE void useService(const QString &kind)
    {
        ThermalPrinter *printer = thermalPrinterProvider();
        if (m_service) {
            QCoro::waitFor(m_service->disconnectPrinter());
            delete m_service;
        }
        QFile::remove(filePath());
        if (kind == QLatin1String("file")) {
            m_service = new quenmora::host::FileThermalPrinter(filePath());
        } else {
            auto *recording = new quenmora::test::RecordingThermalPrinter;
            m_service = recording;
        }
        quenmora::platform::PlatformRegistry::instance().registerService(
            QString::fromLatin1(quenmora::platform::names::thermalPrinting), m_service);
        Q_ASSERT(!printer->isConnected());
    }
    // The host printer's file, in the Rig's folder of the run.
    Q_INVOKABLE QString filePath() const { return quenmora::test::QuickRig::instance()->tempPath(QStringLiteral("tickets.bin")); }
    Q_INVOKABLE bool isConnected() const { return thermalPrinterProvider()->isConnected(); }

    Q_INVOKABLE void printReceipt()
    {
        m_finished = m_printed = false;
        Q_EMIT printedChanged();
        printAndRecord(&m_done).then([this] {
            m_finished = true;
            m_printed = m_done;
            Q_EMIT printedChanged();
        });
    }
    Q_INVOKABLE bool fileHoldsTheReceipt() const
    {
        QFile f(filePath());
        return f.open(QIODevice::ReadOnly) && f.readAll() == golden::bytesOf(golden::receiptBytes);
    }
    Q_INVOKABLE bool fileExists() const { return QFile::exists(filePath()); }

Q_SIGNALS:
    void printedChanged();

private:
    quenmora::platform::ThermalPrinterTransport *m_service = nullptr;
    bool m_finished = false;
    bool m_printed = false;
    bool m_done = false;
};

class Setup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        qmlRegisterSingletonInstance("QuenmoraTest", 1, 0, "PrinterHooks", new PrinterHooks(this));
    }
};

}  // namespace printing_qml

QUENMORA_QUICK_TEST(tst_printing_qml, printing_qml::Setup)
#include "tst_printing_qml.moc"
