/*
 * Stands in for a printer link and logs what it is asked to do. The requests append to events on
 * entry, then answer from the fields the test has set. The slices hold only accepted writes, while
 * events also show the refused and failing ones.
 */
#include "RecordingThermalPrinter.h"

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>

#include <stdexcept>

namespace quenmora::test {

QByteArray RecordingThermalPrinter::allBytes() const
{
    QByteArray out;
    for (const Slice &s : slices)
        out += s.bytes;
    return out;
}

QList<int> RecordingThermalPrinter::sliceSizes() const
{
    QList<int> out;
    for (const Slice &s : slices)
        out.append(int(s.bytes.size()));
    return out;
}

void RecordingThermalPrinter::dropLink()
{
    // Cleared before the signal, so a slot that asks isConnected() already gets false.
    m_connected.clear();
    Q_EMIT connectionChanged(false);
}

ThermalPrinter::Pause RecordingThermalPrinter::recordedPause(FixedClock *clock)
{
    return [this, clock](std::chrono::milliseconds time) { return pauseFor(clock, time); };
}

QCoro::Task<> RecordingThermalPrinter::pauseFor(FixedClock *clock, std::chrono::milliseconds time)
{
    events.append(QStringLiteral("pause %1").arg(time.count()));
    // The clock moves before the caller resumes: after a slice at T and a pause of 40 ms, the next
    // slice is stamped T + 40 ms.
    if (clock)
        clock->set(clock->currentDateTime().addMSecs(time.count()));
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

QCoro::Task<QList<platform::PairedPrinter>> RecordingThermalPrinter::pairedPrinters()
{
    events.append(QStringLiteral("list"));
    if (holdListing) {
        // A release emitted before this await is not remembered. listError is read afterwards, so
        // it can still be set during the hold.
        co_await qCoro(this, &RecordingThermalPrinter::listingReleased);
        events.append(QStringLiteral("list answered"));
    }
    if (!listError.isEmpty())
        throw std::runtime_error(listError.toStdString());
    // A copy: co_return of a member lvalue moves from it (QCoro's return_value).
    QList<platform::PairedPrinter> listed = printers;
    co_return listed;
}

QCoro::Task<bool> RecordingThermalPrinter::connectTo(QString address)
{
    events.append(QStringLiteral("connect ") + address);
    if (!connectError.isEmpty())
        throw std::runtime_error(connectError.toStdString());
    if (address == refusedAddress) {
        m_lastError = QStringLiteral("The printer did not answer");
        co_return false;
    }
    m_connected = address;
    Q_EMIT connectionChanged(true);
    co_return true;
}

QCoro::Task<void> RecordingThermalPrinter::disconnectPrinter()
{
    events.append(QStringLiteral("disconnect"));
    if (!m_connected.isEmpty())
        dropLink();
    co_return;
}

QCoro::Task<bool> RecordingThermalPrinter::writeBytes(QByteArray bytes)
{
    // Counts attempts, not successes: with failingWrite = 1 and a link up, the first write gets
    // index 0 and is kept, the second throws, and the third gets index 2.
    const int index = m_writes++;
    events.append(QStringLiteral("write %1").arg(bytes.size()));
    if (index == failingWrite)
        throw std::runtime_error("printer jammed");
    if (index == refusedWrite || m_connected.isEmpty()) {
        m_lastError = QStringLiteral("write refused");
        co_return false;
    }
    slices.append({Clock::now(), bytes});
    co_return true;
}

}  // namespace quenmora::test
