#pragma once
// A thermal printer service that records what the printer holder hands it: every slice with
// the time it arrived (Clock::now(), exact under a FixedClock), and the holder's pauses
// between slices. Its answers (listing, connecting, writing) are set by the test.
#include "FixedClock.h"
#include "platform/PlatformServices.h"
#include "restaurant/services/printer/ThermalPrinter.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>

namespace quenmora::test {

class RecordingThermalPrinter : public platform::ThermalPrinterTransport {
    Q_OBJECT
public:
    struct Slice {
        QDateTime at;
        QByteArray bytes;
    };
    using ThermalPrinterTransport::ThermalPrinterTransport;

    // Answers.
    QList<platform::PairedPrinter> printers;
    QString refusedAddress;  // connecting to it answers false
    QString connectError;    // when set, connecting raises it
    QString listError;       // when set, listing raises it
    int refusedWrite = -1;   // the write (0 = first) that answers false
    int failingWrite = -1;   // the write that raises "printer jammed"
    bool holdListing = false;  // listing answers only after releaseListing()

    // Requests: "list" ("list answered" once a held listing goes on), "connect <address>",
    // "write <size>", "pause <ms>", "disconnect".
    QStringList events;
    QList<Slice> slices;

    QByteArray allBytes() const;
    QList<int> sliceSizes() const;
    void releaseListing() { Q_EMIT listingReleased(); }
    // The link drops (the printer was switched off).
    void dropLink();

    // A pause for ThermalPrinter::setPause: recorded as an event, moves clock (when given) on
    // by its time and yields once to the event loop, as a real pause does.
    ThermalPrinter::Pause recordedPause(FixedClock *clock = nullptr);

    QCoro::Task<QList<platform::PairedPrinter>> pairedPrinters() override;
    QCoro::Task<bool> connectTo(QString address) override;
    QCoro::Task<void> disconnectPrinter() override;
    bool isConnected() const override { return !m_connected.isEmpty(); }
    QCoro::Task<bool> writeBytes(QByteArray bytes) override;
    QString lastError() const override { return m_lastError; }

Q_SIGNALS:
    void listingReleased();

private:
    QCoro::Task<> pauseFor(FixedClock *clock, std::chrono::milliseconds time);

    QString m_connected;
    QString m_lastError;
    int m_writes = 0;
};

}  // namespace quenmora::test
