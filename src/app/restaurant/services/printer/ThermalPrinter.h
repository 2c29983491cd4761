#pragma once
// The one thermal printer of the run: the printers paired with the computer, whether one is
// connected, the printer picker "Select Thermal Printer", and the paced writing of raw bytes.
// It drives the platform's thermal-printer service (registered by the host) and reports its
// work by signals (the loading overlay shows them).
#include "platform/PlatformServices.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

namespace quenmora::printing {

// A first-come, first-served turn for asynchronous work: lock() completes when every earlier
// caller has unlocked.
class AsyncTurns : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QCoro::Task<> lock();
    void unlock();
    bool isBusy() const { return m_serving != m_next; }

Q_SIGNALS:
    void turned();

private:
    quint64 m_next = 0;
    quint64 m_serving = 0;
};

// Unlocks a taken turn when it goes out of scope.
class TurnGuard {
public:
    explicit TurnGuard(AsyncTurns &turns) : m_turns(&turns) {}
    ~TurnGuard() { m_turns->unlock(); }
    TurnGuard(const TurnGuard &) = delete;
    TurnGuard &operator=(const TurnGuard &) = delete;

private:
    AsyncTurns *m_turns;
};

}  // namespace quenmora::printing

class ThermalPrinter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList pairedDevices READ pairedDevicesVariant NOTIFY pairedDevicesChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY changed)
    Q_PROPERTY(bool pickerOpen READ pickerOpen NOTIFY pickerChanged)
    Q_PROPERTY(bool pickerLoading READ pickerLoading NOTIFY pickerChanged)
    Q_PROPERTY(bool pickerShowsEmptyText READ pickerShowsEmptyText NOTIFY pickerChanged)
    Q_PROPERTY(QString pickerTitle READ pickerTitle CONSTANT)
    Q_PROPERTY(QStringList pickerEmptyLines READ pickerEmptyLines CONSTANT)

public:
    using Pause = std::function<QCoro::Task<>(std::chrono::milliseconds)>;

    static constexpr int sliceSize = 120;
    static constexpr std::chrono::milliseconds slicePause{20};

    // No default constructor: QML takes the run's instance through create().
    explicit ThermalPrinter(QObject *parent);
    static ThermalPrinter *create(class QQmlEngine *, class QJSEngine *);

    QList<quenmora::platform::PairedPrinter> pairedDevices() const { return m_pairedDevices; }
    QVariantList pairedDevicesVariant() const;
    bool isConnected() const { return m_isConnected; }
    bool pickerOpen() const { return m_pickerOpen; }
    bool pickerLoading() const { return m_pickerLoading; }
    bool pickerShowsEmptyText() const { return !m_pickerLoading && m_pairedDevices.isEmpty(); }
    static QString pickerTitle() { return QStringLiteral("Select Thermal Printer"); }
    static QStringList pickerEmptyLines()
    {
        return {QStringLiteral("No paired bluetooth printers found."),
                QStringLiteral("Please pair your printer in Bluetooth Settings first.")};
    }

    // The desktop host's permissions include Bluetooth: answers true at once, no prompt.
    QCoro::Task<bool> checkAndRequestBluetoothPermissions();
    // Shows the picker and asks the service for the paired printers. Completes when the picker
    // has closed and, after a tap on a printer, when the connection attempt has finished.
    QCoro::Task<> listOfBluDialog();
    // Connects to the printer with that address, reporting its work.
    QCoro::Task<bool> connect(QString address);
    // Sends the bytes in slices of 120 with a pause of 20 ms after each; true when every slice
    // was written. After a failed write the printer counts as disconnected. Writes never
    // interleave: a second call waits for the first.
    QCoro::Task<bool> writeBytes(QByteArray bytes);

    // The picker's row tap and its dismissal (Cancel, a tap outside, Escape).
    Q_INVOKABLE void choosePrinter(const QString &address);
    Q_INVOKABLE void cancelPicker();

    // One print at a time: a print takes its turn before it may open the picker or write.
    quenmora::printing::AsyncTurns &printTurns() { return m_printTurns; }

    // The wait after each slice (tests put a recorded one in place of the timer).
    void setPause(Pause pause);

Q_SIGNALS:
    // After every connection attempt and every change of the connection.
    void changed();
    void pairedDevicesChanged();
    void pickerChanged();
    void pickerRequested();
    void pickerClosed(const QString &address);
    // The work of a connection or a print: started with its text, then ended with the text of
    // its success or its failure.
    void workStarted(const QString &text);
    void workSucceeded(const QString &text);
    void workFailed(const QString &text);
    // A ticket went out with stand-ins for characters the paper cannot take.
    void warned(const QString &text);

private:
    quenmora::platform::ThermalPrinterTransport *service();
    QCoro::Task<> loadPairedDevices(quint64 opening);
    void closePicker(const QString &address);
    void setConnected(bool connected);
    QCoro::Task<> dropConnection();

    QList<quenmora::platform::PairedPrinter> m_pairedDevices;
    bool m_isConnected = false;
    bool m_pickerOpen = false;
    bool m_pickerLoading = false;
    quint64 m_pickerOpening = 0;
    Pause m_pause;
    QPointer<quenmora::platform::ThermalPrinterTransport> m_watched;
    quenmora::printing::AsyncTurns m_printTurns;
    quenmora::printing::AsyncTurns m_writeTurns;
};

// The provider of the run's one ThermalPrinter: created on the first read, kept for the run.
ThermalPrinter *thermalPrinterProvider();
