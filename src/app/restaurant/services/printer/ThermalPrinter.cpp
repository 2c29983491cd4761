/*
 * Finds a paired printer, connects to it and feeds it bytes in small paced slices, all through the
 * platform transport that service() fetches anew for each operation. Opening the picker starts a
 * listing of paired printers that nobody awaits; the coroutine then sleeps until closePicker()
 * emits an address to connect to, or an empty one for a cancel. Writes queue on a ticket counter,
 * so one buffer goes out whole before the next begins. The connected flag is shared by connect(),
 * the write path and the transport's own signal: a failed slice or a dropped link clears it.
 */
#include "restaurant/services/printer/ThermalPrinter.h"

#include "platform/PlatformRegistry.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtCore/QVariantMap>
#include <QtQml/QQmlEngine>
#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>

using quenmora::platform::PairedPrinter;
using quenmora::platform::ThermalPrinterTransport;

namespace quenmora::printing {

QCoro::Task<> AsyncTurns::lock()
{
    // Callers draw numbers 0, 1, 2 and so on. Each unlock() wakes every waiter, so the loop checks
    // again: when m_serving becomes 1, ticket 1 goes on and ticket 2 waits once more.
    const quint64 ticket = m_next++;
    while (ticket != m_serving)
        co_await qCoro(this, &AsyncTurns::turned);
}

void AsyncTurns::unlock()
{
    ++m_serving;
    Q_EMIT turned();
}

}  // namespace quenmora::printing

namespace {

// A precise timer never fires early, so every pause lasts at least its time.
QCoro::Task<> sleepAtLeast(std::chrono::milliseconds time)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(time);
    co_await timer;
}

}  // namespace

ThermalPrinter::ThermalPrinter(QObject *parent) : QObject(parent), m_pause(&sleepAtLeast) {}

ThermalPrinter *ThermalPrinter::create(QQmlEngine *, QJSEngine *)
{
    ThermalPrinter *printer = thermalPrinterProvider();
    // The engine would otherwise own the singleton and delete it with itself, while C++ callers
    // still hold the same instance.
    QQmlEngine::setObjectOwnership(printer, QQmlEngine::CppOwnership);
    return printer;
}

ThermalPrinter *thermalPrinterProvider()
{
    static ThermalPrinter *printer = new ThermalPrinter(nullptr);
    return printer;
}

QVariantList ThermalPrinter::pairedDevicesVariant() const
{
    QVariantList out;
    for (const PairedPrinter &p : m_pairedDevices)
        out.append(QVariantMap{{QStringLiteral("name"), p.name}, {QStringLiteral("address"), p.address}});
    return out;
}

void ThermalPrinter::setPause(Pause pause)
{
    // An empty function restores the timer, because calling an empty std::function in writeBytes()
    // would throw.
    m_pause = pause ? std::move(pause) : Pause(&sleepAtLeast);
}

ThermalPrinterTransport *ThermalPrinter::service()
{
    ThermalPrinterTransport *s = quenmora::platform::thermalPrinting();
    if (s && s != m_watched) {
        m_watched = s;
        // A dropped link counts as disconnected, so the next print offers the picker again.
        QObject::connect(s, &ThermalPrinterTransport::connectionChanged, this, [this, s](bool connected) {
            // A transport that has since been replaced stays connected to this lambda, so its late
            // signals are ignored here.
            if (!connected && s == m_watched)
                setConnected(false);
        });
    }
    return s;
}

void ThermalPrinter::setConnected(bool connected)
{
    if (m_isConnected == connected)
        return;
    m_isConnected = connected;
    Q_EMIT changed();
}

QCoro::Task<bool> ThermalPrinter::checkAndRequestBluetoothPermissions() { co_return true; }

QCoro::Task<> ThermalPrinter::listOfBluDialog()
{
    if (m_pickerOpen) {
        // Another caller opened it; that caller connects to the printer chosen.
        co_await qCoro(this, &ThermalPrinter::pickerClosed);
        co_return;
    }
    const quint64 opening = ++m_pickerOpening;
    m_pickerOpen = true;
    m_pickerLoading = true;
    Q_EMIT pickerChanged();
    Q_EMIT pickerRequested();
    // Not awaited, so the picker can be used or dismissed while the list is still loading.
    loadPairedDevices(opening);
    // A handler of the signals above may have closed the picker already; pickerClosed has then
    // passed and awaiting it would not end.
    if (!m_pickerOpen)
        co_return;
    const QString chosen = co_await qCoro(this, &ThermalPrinter::pickerClosed);
    if (!chosen.isEmpty())
        co_await connect(chosen);
}

QCoro::Task<> ThermalPrinter::loadPairedDevices(quint64 opening)
{
    QList<PairedPrinter> listed;
    bool answered = false;
    try {
        if (ThermalPrinterTransport *s = service()) {
            listed = co_await s->pairedPrinters();
            answered = true;
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("Paired printers error: ") + QString::fromUtf8(e.what());
    }
    // An answer for a picker that has closed (or been opened again since) changes nothing.
    if (!m_pickerOpen || opening != m_pickerOpening)
        co_return;
    // Without a service, or after an exception, the earlier list stays. The list is set before
    // pickerChanged because that signal also announces pickerShowsEmptyText, which reads it.
    if (answered) {
        m_pairedDevices = listed;
        Q_EMIT pairedDevicesChanged();
    }
    m_pickerLoading = false;
    Q_EMIT pickerChanged();
}

void ThermalPrinter::closePicker(const QString &address)
{
    if (!m_pickerOpen)
        return;
    // The flags are cleared before pickerClosed resumes the waiting coroutines, so they see a
    // closed picker and may open it again.
    m_pickerOpen = false;
    m_pickerLoading = false;
    Q_EMIT pickerChanged();
    Q_EMIT pickerClosed(address);
}

void ThermalPrinter::choosePrinter(const QString &address)
{
    // An empty address is the sign of a cancel, so it must not pass as a choice.
    if (!address.isEmpty())
        closePicker(address);
}

void ThermalPrinter::cancelPicker() { closePicker(QString()); }

QCoro::Task<bool> ThermalPrinter::connect(QString address)
{
    Q_EMIT workStarted(QStringLiteral("Connecting Printer..."));
    bool connected = false;
    QString error;
    try {
        if (ThermalPrinterTransport *s = service())
            connected = co_await s->connectTo(address);
        else
            qDebug().noquote() << QStringLiteral("Connect error: no thermal printer service");
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    if (!error.isEmpty()) {
        qDebug().noquote() << QStringLiteral("Connect error: ") + error;
        Q_EMIT workFailed(QStringLiteral("Printer error: ") + error);
    } else if (connected) {
        // Set directly rather than through setConnected(), since changed() is emitted below after
        // every attempt, even when the value stays the same.
        m_isConnected = true;
        Q_EMIT workSucceeded(QStringLiteral("Printer Connected!"));
    } else {
        Q_EMIT workFailed(QStringLiteral("Connection Failed"));
    }
    Q_EMIT changed();
    co_return connected;
}

QCoro::Task<bool> ThermalPrinter::writeBytes(QByteArray bytes)
{
    co_await m_writeTurns.lock();
    // Created only once the turn is held, so that it releases this call's own turn on every way
    // out.
    quenmora::printing::TurnGuard turn(m_writeTurns);
    // 300 bytes go out as 120, 120 and 60; an empty array writes nothing and returns true.
    for (qsizetype at = 0; at < bytes.size(); at += sliceSize) {
        const QByteArray slice = bytes.mid(at, sliceSize);
        bool written = false;
        try {
            if (ThermalPrinterTransport *s = service())
                written = co_await s->writeBytes(slice);
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("Write error: ") + QString::fromUtf8(e.what());
        }
        if (!written) {
            // Awaited while the turn is still held, so the next queued write starts only after the
            // disconnect attempt.
            co_await dropConnection();
            co_return false;
        }
        QCoro::Task<> pause = m_pause(slicePause);
        co_await std::move(pause);
    }
    co_return true;
}

QCoro::Task<> ThermalPrinter::dropConnection()
{
    // Cleared first, so the state is right even when the disconnect below throws.
    setConnected(false);
    try {
        if (ThermalPrinterTransport *s = service())
            co_await s->disconnectPrinter();
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("Disconnect error: ") + QString::fromUtf8(e.what());
    }
}
