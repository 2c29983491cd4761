// The run's printer holder and the print flow against the recording printer service: paced
// slices, the picker, connecting, the loading overlay texts, failures, the serialised prints,
// and the file printer with the hex tool.
#include "TestMain.h"
#include "AwaitTask.h"
#include "FileThermalPrinter.h"
#include "FixedClock.h"
#include "LogCapture.h"
#include "RecordingThermalPrinter.h"
#include "SnackbarRecorder.h"
#include "TicketGoldens.h"
#include "platform/PlatformRegistry.h"
#include "restaurant/services/printer/RestaurantThermalPrinter.h"
#include "restaurant/services/printer/ThermalPrinter.h"
#include "restaurant/utils/RestaurantLoadingOverlay.h"
#include "restaurant/utils/RestaurantPrinterProgress.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace quenmora;
using namespace quenmora::printing;
using golden::bytesOf;
using platform::PairedPrinter;
using test::await;

namespace {

// Spaced upper-case pairs, the notation of the golden lists, so a failed comparison can be read
// against them.
QString hex(const QByteArray &b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }

// Connecting and choosing go by address; the names given in Rig are only what the picker lists.
const QString counter = QStringLiteral("00:11:22:33:44:55");
const QString kitchen = QStringLiteral("66:77:88:99:AA:BB");

// The recording service registered as the platform's printer, and a fresh holder pacing with a
// recorded pause on a fixed clock, its work shown in the run's overlay unless told otherwise.
struct Rig {
    // Declared before the printer, so it is destroyed after it: the pause handed to the printer is
    // built on this clock's address.
    test::FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(19, 7), Qt::UTC)};
    test::RecordingThermalPrinter *service = new test::RecordingThermalPrinter;
    ThermalPrinter printer{nullptr};
    // With shown false nothing follows the printer, which leaves its signals as the only trace of
    // its work.
    explicit Rig(bool shown = true)
    {
        if (shown)
            RestaurantPrinterProgress::follow(printer, *RestaurantLoadingOverlay::instance());
        service->printers = {{QStringLiteral("Counter printer"), counter}, {QStringLiteral("Kitchen printer"), kitchen}};
        // The printer is never handed the service; this registration is what puts the recording
        // one behind it. The printer member already exists here, so it has to look the service up
        // later than in its constructor.
        platform::PlatformRegistry::instance().registerService(QString::fromLatin1(platform::names::thermalPrinting),
                                                               service);
        // Replaces real waiting: a pause is logged as an event and moves the fixed clock on, which
        // makes slice times exact and the tests quick.
        printer.setPause(service->recordedPause(&clock));
    }
    // Runs before the members are destroyed, so the printer briefly outlives the service. Tests
    // therefore await their tasks before the Rig leaves scope.
    ~Rig()
    {
        delete service;
        platform::PlatformRegistry::instance().clear();
    }
    // Repeats the start time given to clock above; change both together, or every expected slice
    // time shifts.
    qint64 msSinceStart(const QDateTime &at) const
    {
        return QDateTime(QDate(2024, 3, 5), QTime(19, 7), Qt::UTC).msecsTo(at);
    }
};

// Every text the loading overlay shows, with its state.
class OverlayLog {
public:
    // The overlay is one instance shared by the whole run. Hiding it before connecting keeps
    // whatever an earlier test left on it out of this log.
    OverlayLog()
    {
        RestaurantLoadingOverlay *o = RestaurantLoadingOverlay::instance();
        o->hide();
        m_connection = QObject::connect(o, &RestaurantLoadingOverlay::changed, [this, o] {
            // Indexed by the numeric value of the state, so the order must follow the State enum.
            // "hidden" is never logged but keeps the other positions right.
            static const char *names[] = {"hidden", "loading", "success", "error"};
            // Skipping the hidden state keeps the expected lists independent of when the overlay
            // goes away again.
            if (o->state() != RestaurantLoadingOverlay::State::Hidden)
                entries.append(QString::fromLatin1(names[int(o->state())]) + QLatin1Char(' ') + o->message());
        });
    }
    // The connection has no context object that would end it, and its lambda holds this. Without
    // the disconnect, the next overlay change after the test would append to a destroyed log.
    ~OverlayLog() { QObject::disconnect(m_connection); }
    QStringList entries;

private:
    QMetaObject::Connection m_connection;
};

// The table QR print: true once it has ended, whatever its outcome.
QCoro::Task<bool> printTableQr(ThermalPrinter &printer)
{
    QCoro::Task<bool> print = RestaurantThermalPrinter::printTableQR(printer, golden::tableQr().tableCode, golden::tableQr().url);
    co_await std::move(print);
    // Because the outcome is dropped, a true result from printKind proves nothing for the table
    // QR; its callers have to check the recorded bytes and the overlay texts too.
    co_return true;
}

// An ordinary function that hands on the task of the chosen print. QCoro tasks start when called,
// so by the time this returns the print has run to its first wait, such as an open picker. The
// kind strings also appear in the overlay texts ("Printing KOT..."), so they cannot be renamed
// freely.
QCoro::Task<bool> printKind(ThermalPrinter &printer, const QString &kind)
{
    if (kind == QLatin1String("Receipt"))
        return RestaurantThermalPrinter::printReceipt(printer, golden::receipt());
    if (kind == QLatin1String("KOT"))
        return RestaurantThermalPrinter::printKOT(printer, golden::kitchenTicket());
    return printTableQr(printer);
}

// Has to choose in the same way as printKind, including the fallback of any other kind to the
// table QR.
const char *goldenFor(const QString &kind)
{
    return kind == QLatin1String("Receipt") ? golden::receiptBytes
         : kind == QLatin1String("KOT")     ? golden::kitchenTicketBytes
                                            : golden::tableQrBytes;
}

// Runs the hex tool to its end and returns its standard output; exit code and error text go out
// through the pointers, which must not be null.
QString ticketHex(const QStringList &arguments, const QByteArray &input, int *exitCode, QString *errors)
{
    QProcess tool;
    tool.start(QStringLiteral(TICKET_HEX_TOOL), arguments);
    tool.write(input);
    // Signals end of input. A tool reading standard input would otherwise keep waiting for more
    // until the 30 second limit below.
    tool.closeWriteChannel();
    tool.waitForFinished(30000);
    *exitCode = tool.exitCode();
    *errors = QString::fromUtf8(tool.readAllStandardError());
    return QString::fromLatin1(tool.readAllStandardOutput());
}

}  // namespace

// The tests share no printer state: each data row runs its slot anew with its own service and
// holder. Picker tests follow one pattern: start the task, check the open picker while the task is
// suspended, choose or cancel, then await the task. Awaiting before the choice would never finish,
// since nothing else answers the picker.
class TestThermalPrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The sizes sit around the slice limit: 250 = 120 + 120 + 10, 241 leaves a tail of one byte,
    // 120 must not be followed by an empty slice, and 0 writes nothing at all. A pause follows the
    // last slice too, so events holds one more pause than the times can show.
    void writesSlicesOf120WithAPauseAfterEach_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QList<qint64>>("times");
        QTest::newRow("250 bytes") << 250
                                   << QStringList{"write 120", "pause 20", "write 120", "pause 20", "write 10", "pause 20"}
                                   << QList<qint64>{0, 20, 40};
        QTest::newRow("120 bytes") << 120 << QStringList{"write 120", "pause 20"} << QList<qint64>{0};
        QTest::newRow("241 bytes") << 241
                                   << QStringList{"write 120", "pause 20", "write 120", "pause 20", "write 1", "pause 20"}
                                   << QList<qint64>{0, 20, 40};
        QTest::newRow("empty") << 0 << QStringList{} << QList<qint64>{};
    }
    void writesSlicesOf120WithAPauseAfterEach()
    {
        QFETCH(int, size);
        QFETCH(QStringList, events);
        QFETCH(QList<qint64>, times);
        Rig rig;
        QVERIFY(await(rig.printer.connect(counter)));
        // Drops the connect event, so the list compared below holds only writes and pauses.
        rig.service->events.clear();
        QByteArray bytes(size, Qt::Uninitialized);
        // No size here exceeds 256, so every byte of a ticket has a different value and a swapped,
        // lost or repeated slice shows up in the final comparison.
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i);
        // Also true for the empty ticket: nothing to write counts as success.
        QVERIFY(await(rig.printer.writeBytes(bytes)));
        QCOMPARE(rig.service->events, events);
        QList<qint64> at;
        for (const auto &slice : rig.service->slices)
            at.append(rig.msSinceStart(slice.at));
        QCOMPARE(at, times);
        QCOMPARE(rig.service->allBytes(), bytes);
    }

    // A refused or failing slice stops the ticket; the printer then counts as disconnected.
    void failedSliceStopsTheTicket_data()
    {
        QTest::addColumn<bool>("raises");
        QTest::newRow("refused") << false;
        QTest::newRow("raised") << true;
    }
    // The 300 bytes would go out as 120 + 120 + 60. The failing index counts from zero, so 1 lets
    // the first slice through and stops the second; the last 60 bytes are never tried. Refusal and
    // exception must end alike, except that only the exception leaves a log line.
    void failedSliceStopsTheTicket()
    {
        QFETCH(bool, raises);
        Rig rig;
        QVERIFY(await(rig.printer.connect(counter)));
        rig.service->events.clear();
        (raises ? rig.service->failingWrite : rig.service->refusedWrite) = 1;
        // Set up after connecting, so the single change counted is the loss of the connection.
        QSignalSpy changed(&rig.printer, &ThermalPrinter::changed);
        test::LogCapture log;
        QVERIFY(!await(rig.printer.writeBytes(QByteArray(300, 'x'))));
        // No pause follows the failed write; the holder disconnects at once.
        QCOMPARE(rig.service->events, (QStringList{"write 120", "pause 20", "write 120", "disconnect"}));
        // The failed attempt is in events but not in slices, which holds only what the printer
        // accepted.
        QCOMPARE(rig.service->slices.size(), 1);
        QVERIFY(!rig.printer.isConnected());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(log.contains(QStringLiteral("Write error: printer jammed")), raises);
    }

    void connectingReportsThroughTheOverlay_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("overlay");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("accepted") << "accept" << true
                                  << QStringList{"loading Connecting Printer...", "success Printer Connected!"} << QString();
        QTest::newRow("refused") << "refuse" << false
                                 << QStringList{"loading Connecting Printer...", "error Connection Failed"} << QString();
        QTest::newRow("raised") << "raise" << false
                                << QStringList{"loading Connecting Printer...", "error Printer error: adapter is off"}
                                << "Connect error: adapter is off";
    }
    // The "accept" row needs no setup, since the service accepts unless told otherwise. An
    // exception is worded differently for the two audiences: "Printer error: " on the overlay,
    // "Connect error: " in the log.
    void connectingReportsThroughTheOverlay()
    {
        QFETCH(QString, answer);
        QFETCH(bool, connected);
        QFETCH(QStringList, overlay);
        QFETCH(QString, logLine);
        Rig rig;
        if (answer == QLatin1String("refuse"))
            rig.service->refusedAddress = counter;
        if (answer == QLatin1String("raise"))
            rig.service->connectError = QStringLiteral("adapter is off");
        OverlayLog shown;
        test::LogCapture log;
        QSignalSpy changed(&rig.printer, &ThermalPrinter::changed);
        QCOMPARE(await(rig.printer.connect(counter)), connected);
        QCOMPARE(rig.printer.isConnected(), connected);
        QCOMPARE(shown.entries, overlay);
        // One change per attempt, even when it fails and the printer was not connected before.
        QCOMPARE(changed.count(), 1);
        if (!logLine.isEmpty())
            QVERIFY2(log.contains(logLine), qPrintable(log.joined()));
    }

    // The printer reports its work and a print's warning; it shows nothing itself.
    void thePrinterReportsItsWork()
    {
        // No overlay follows this printer, so the empty checks at the end prove that showing
        // anything is left to whoever listens to the signals.
        Rig rig(false);
        OverlayLog shown;
        test::SnackbarRecorder banners;
        QSignalSpy started(&rig.printer, &ThermalPrinter::workStarted);
        QSignalSpy succeeded(&rig.printer, &ThermalPrinter::workSucceeded);
        QSignalSpy failed(&rig.printer, &ThermalPrinter::workFailed);
        QSignalSpy warned(&rig.printer, &ThermalPrinter::warned);
        QVERIFY(await(rig.printer.connect(counter)));
        KitchenTicket t = golden::kitchenTicket();
        t.items.last().name = QStringLiteral("Tea 🍵");
        QVERIFY(await(RestaurantThermalPrinter::printKOT(rig.printer, t)));
        // The printer is still connected to the counter at this point; the refused attempt to
        // switch adds the third start and the only failure.
        rig.service->refusedAddress = kitchen;
        QVERIFY(!await(rig.printer.connect(kitchen)));
        // Takes the first argument of each emission, the text, in the order the signals came.
        const auto texts = [](const QSignalSpy &spy) {
            QStringList out;
            for (const QList<QVariant> &args : spy)
                out.append(args.at(0).toString());
            return out;
        };
        QCOMPARE(texts(started), (QStringList{"Connecting Printer...", "Printing KOT...", "Connecting Printer..."}));
        QCOMPARE(texts(succeeded), (QStringList{"Printer Connected!", "KOT Printed"}));
        QCOMPARE(texts(failed), QStringList{"Connection Failed"});
        QCOMPARE(texts(warned), QStringList{"Dish name printed with \"?\" for characters the printer cannot print"});
        QVERIFY(shown.entries.isEmpty());
        QVERIFY(banners.lines().isEmpty());
    }

    void pickerConnectsToTheTappedPrinter_data()
    {
        QTest::addColumn<bool>("refuses");
        QTest::newRow("printer connects") << false;
        QTest::newRow("printer refuses") << true;
    }
    // The service answers the listing at once here, so the picker is open and filled as soon as
    // the call returns. Choosing closes it immediately, before the connection attempt is awaited,
    // and so also when the printer then refuses.
    void pickerConnectsToTheTappedPrinter()
    {
        QFETCH(bool, refuses);
        Rig rig;
        if (refuses)
            rig.service->refusedAddress = kitchen;
        QSignalSpy requested(&rig.printer, &ThermalPrinter::pickerRequested);
        QCoro::Task<> picker = rig.printer.listOfBluDialog();
        QCOMPARE(requested.count(), 1);
        QVERIFY(rig.printer.pickerOpen());
        QVERIFY(!rig.printer.pickerLoading());
        QCOMPARE(rig.printer.pairedDevices(), rig.service->printers);
        // The variant form keeps the order of the list: row 1 is the second printer.
        QCOMPARE(rig.printer.pairedDevicesVariant().at(1).toMap().value(QStringLiteral("name")).toString(),
                 QStringLiteral("Kitchen printer"));
        rig.printer.choosePrinter(kitchen);
        QVERIFY(!rig.printer.pickerOpen());
        await(std::move(picker));
        // One listing and one connection attempt, to the chosen address only.
        QCOMPARE(rig.service->events, (QStringList{"list", QStringLiteral("connect ") + kitchen}));
        QCOMPARE(rig.printer.isConnected(), !refuses);
    }

    // Cancel leaves the connection as it was; an answer after the picker closed changes
    // nothing; a failed listing keeps the printers of an earlier opening.
    void pickerClosingAndLateOrFailedListing()
    {
        Rig rig;
        // Leaves the listing unanswered, so the picker opens in its loading state and can be
        // cancelled in the middle of it.
        rig.service->holdListing = true;
        QCoro::Task<> first = rig.printer.listOfBluDialog();
        QVERIFY(rig.printer.pickerLoading());
        // No printers are known yet, but the empty text has to wait for an answer; otherwise it
        // would flash up at every slow listing.
        QVERIFY(!rig.printer.pickerShowsEmptyText());
        rig.printer.cancelPicker();
        // Ends although the listing is still held: cancelling does not wait for the service.
        await(std::move(first));
        rig.service->releaseListing();
        // Waits until the late answer has really been given; checking earlier would pass without
        // testing anything. The two printers it brings must not reach the list.
        QTRY_VERIFY(rig.service->events.contains(QStringLiteral("list answered")));
        QVERIFY(rig.printer.pairedDevices().isEmpty());
        QVERIFY(!rig.printer.isConnected());

        rig.service->holdListing = false;
        QCoro::Task<> second = rig.printer.listOfBluDialog();
        QCOMPARE(rig.printer.pairedDevices().size(), 2);
        rig.printer.cancelPicker();
        await(std::move(second));

        // The third listing fails. Loading must still end, and the two printers of the second
        // opening stay, so the empty text is not shown.
        rig.service->listError = QStringLiteral("no adapter");
        QCoro::Task<> third = rig.printer.listOfBluDialog();
        QVERIFY(!rig.printer.pickerLoading());
        QCOMPARE(rig.printer.pairedDevices().size(), 2);
        QVERIFY(!rig.printer.pickerShowsEmptyText());
        rig.printer.cancelPicker();
        await(std::move(third));
        QCOMPARE(rig.service->events.count(QStringLiteral("connect ") + counter), 0);
    }

    void pickerWithoutPairedPrintersShowsTheTwoLines()
    {
        Rig rig;
        // An answered listing without printers is the case for the empty text, unlike the
        // unanswered one in the test above.
        rig.service->printers.clear();
        QCoro::Task<> picker = rig.printer.listOfBluDialog();
        QVERIFY(rig.printer.pickerShowsEmptyText());
        QCOMPARE(ThermalPrinter::pickerEmptyLines(),
                 (QStringList{"No paired bluetooth printers found.",
                              "Please pair your printer in Bluetooth Settings first."}));
        QCOMPARE(ThermalPrinter::pickerTitle(), QStringLiteral("Select Thermal Printer"));
        rig.printer.cancelPicker();
        await(std::move(picker));
    }

    void droppedLinkCountsAsDisconnected()
    {
        Rig rig;
        QVERIFY(await(rig.printer.connect(counter)));
        QSignalSpy changed(&rig.printer, &ThermalPrinter::changed);
        rig.service->dropLink();
        // Holds directly after the drop, with no write needed to discover it.
        QVERIFY(!rig.printer.isConnected());
        QCOMPARE(changed.count(), 1);
    }

    // First print: the picker, then the ticket; later prints go straight to the printer.
    void printsEachTicketAndOpensThePickerOnlyOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("receipt") << "Receipt";
        QTest::newRow("kitchen ticket") << "KOT";
        QTest::newRow("table QR") << "QR";
    }
    // Choosing a printer lets the suspended print go on by itself: it connects and then writes the
    // ticket, which gives the overlay texts their order. The second print finds the connection and
    // asks for no picker.
    void printsEachTicketAndOpensThePickerOnlyOnce()
    {
        QFETCH(QString, kind);
        Rig rig;
        OverlayLog shown;
        QSignalSpy requested(&rig.printer, &ThermalPrinter::pickerRequested);
        QCoro::Task<bool> first = printKind(rig.printer, kind);
        QCOMPARE(requested.count(), 1);
        rig.printer.choosePrinter(counter);
        QVERIFY(await(std::move(first)));
        QCOMPARE(hex(rig.service->allBytes()), hex(bytesOf(goldenFor(kind))));
        QCOMPARE(shown.entries, (QStringList{"loading Connecting Printer...", "success Printer Connected!",
                                             "loading Printing " + kind + "...", "success " + kind + " Printed"}));
        QVERIFY(await(printKind(rig.printer, kind)));
        QCOMPARE(requested.count(), 1);
        // The service keeps everything written since the Rig was made, so the second print doubles
        // the bytes.
        QCOMPARE(rig.service->allBytes(), bytesOf(goldenFor(kind)) + bytesOf(goldenFor(kind)));
    }

    // A field the paper cannot take prints with "?" in place of its characters, and the print
    // says which field: it is printed, not failed.
    void unprintableCharactersPrintAsStandIns_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("notice");
        QTest::newRow("receipt") << "Receipt" << "Customer name printed with \"?\" for characters the printer cannot print";
        QTest::newRow("kitchen ticket") << "KOT" << "Dish name printed with \"?\" for characters the printer cannot print";
        QTest::newRow("table QR") << "QR" << "Table code printed with \"?\" for characters the printer cannot print";
    }
    void unprintableCharactersPrintAsStandIns()
    {
        QFETCH(QString, kind);
        QFETCH(QString, notice);
        Rig rig;
        // Connecting before the overlay log exists leaves only the texts of the print itself in
        // it.
        QVERIFY(await(rig.printer.connect(counter)));
        rig.service->events.clear();
        OverlayLog shown;
        test::SnackbarRecorder banners;
        bool printed = false;
        // Built by the same encoder from a ticket that already holds the question marks, so this
        // test covers the replacement only; the layout is checked against the golden lists.
        QByteArray expected;
        if (kind == QLatin1String("Receipt")) {
            ReceiptTicket t = golden::receipt();
            // Four code points, the vowel sign counted on its own, give four question marks.
            t.customerName = QStringLiteral("\u0905\u0928\u093F\u0932");
            printed = await(RestaurantThermalPrinter::printReceipt(rig.printer, t));
            t.customerName = QString(4, QLatin1Char('?'));
            expected = encodeReceipt(t).bytes;
        } else if (kind == QLatin1String("KOT")) {
            KitchenTicket t = golden::kitchenTicket();
            // One character outside the basic plane takes two UTF-16 units in a QString, yet must
            // print as a single question mark: "Tea ?".
            t.items.last().name = QStringLiteral("Tea \U0001F375");
            printed = await(RestaurantThermalPrinter::printKOT(rig.printer, t));
            t.items.last().name = QStringLiteral("Tea ?");
            expected = encodeKitchenTicket(t).bytes;
        } else {
            printed = await(RestaurantThermalPrinter::printTableQR(rig.printer, QStringLiteral("\u091F\u0947\u092C\u0932-\u0967"),
                                                                   QStringLiteral("https://cafe.example/t/3")));
            expected = encodeTableQr({QString(4, QLatin1Char('?')) + QStringLiteral("-?"), QStringLiteral("https://cafe.example/t/3")}).bytes;
        }
        QVERIFY(printed);
        QCOMPARE(hex(rig.service->allBytes()), hex(expected));
        QCOMPARE(shown.entries, (QStringList{"loading Printing " + kind + "...", "success " + kind + " Printed"}));
        // The warning comes beside the success text on the overlay, not instead of it.
        QCOMPARE(banners.lines(), QStringList{"warning: " + notice});
        // A ticket the paper takes whole says nothing more.
        banners.clear();
        QVERIFY(await(printKind(rig.printer, kind)));
        QVERIFY(banners.lines().isEmpty());
    }

    void cancelledPickerEndsThePrintWithoutMessage()
    {
        Rig rig;
        OverlayLog shown;
        QCoro::Task<bool> print = RestaurantThermalPrinter::printReceipt(rig.printer, golden::receipt());
        rig.printer.cancelPicker();
        // A cancelled picker makes the print return false, but it is not reported as an error: no
        // overlay text, and after the listing neither a connection attempt nor a write.
        QVERIFY(!await(std::move(print)));
        QVERIFY(shown.entries.isEmpty());
        QCOMPARE(rig.service->events, QStringList{"list"});
    }

    // After a failed write the next print offers the picker again.
    void failedWriteOffersThePickerAgain()
    {
        Rig rig;
        QVERIFY(await(rig.printer.connect(counter)));
        // Index 1 is the second slice; the kitchen ticket is longer than 120 bytes, so it gets
        // that far.
        rig.service->refusedWrite = 1;
        OverlayLog shown;
        QSignalSpy requested(&rig.printer, &ThermalPrinter::pickerRequested);
        QVERIFY(!await(RestaurantThermalPrinter::printKOT(rig.printer, golden::kitchenTicket())));
        QCOMPARE(shown.entries, (QStringList{"loading Printing KOT...", "error Failed to print KOT"}));
        // The failing print does not open the picker itself or retry; only the next one does,
        // because the connection is gone by then.
        QCOMPARE(requested.count(), 0);
        QCoro::Task<bool> again = RestaurantThermalPrinter::printKOT(rig.printer, golden::kitchenTicket());
        QCOMPARE(requested.count(), 1);
        rig.printer.choosePrinter(counter);
        QVERIFY(await(std::move(again)));
    }

    // A second print waits for the first, picker included; slices never interleave.
    void printsAndWritesAreSerialised()
    {
        Rig rig;
        QSignalSpy requested(&rig.printer, &ThermalPrinter::pickerRequested);
        QCoro::Task<bool> receipt = RestaurantThermalPrinter::printReceipt(rig.printer, golden::receipt());
        // Started while the first print still waits at its picker. If it did not queue, it would
        // find no connection either and request a second picker.
        QCoro::Task<bool> ticket = RestaurantThermalPrinter::printKOT(rig.printer, golden::kitchenTicket());
        QCOMPARE(requested.count(), 1);
        rig.printer.choosePrinter(counter);
        QVERIFY(await(std::move(receipt)));
        QVERIFY(await(std::move(ticket)));
        // The second print found the connection the first one had made, so the count is still one.
        QCOMPARE(requested.count(), 1);
        QCOMPARE(hex(rig.service->allBytes()), hex(bytesOf(golden::receiptBytes) + bytesOf(golden::kitchenTicketBytes)));

        rig.service->slices.clear();
        QCoro::Task<bool> a = rig.printer.writeBytes(QByteArray(250, 'a'));
        QCoro::Task<bool> b = rig.printer.writeBytes(QByteArray(130, 'b'));
        QVERIFY(await(std::move(a)));
        QVERIFY(await(std::move(b)));
        // 250 = 120 + 120 + 10, then 130 = 120 + 10. The short slice in the middle shows that the
        // first write finished before the second began; the bytes are not joined into one stream
        // and cut anew.
        QCOMPARE(rig.service->sliceSizes(), (QList<int>{120, 120, 10, 120, 10}));
        QCOMPARE(rig.service->allBytes(), QByteArray(250, 'a') + QByteArray(130, 'b'));
    }

    // The host's file printer: listed as the only printer, every ticket appended to the file.
    void filePrinterTakesTheTickets()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tickets.bin"));
        auto *service = new host::FileThermalPrinter(path);
        // Done by hand because this test has no Rig; the service is likewise deleted and the
        // registry cleared at the end.
        platform::PlatformRegistry::instance().registerService(QString::fromLatin1(platform::names::thermalPrinting),
                                                               service);
        // No pause is set, so this printer keeps its default pacing instead of the recorded one.
        ThermalPrinter printer(nullptr);
        QCoro::Task<bool> first = RestaurantThermalPrinter::printReceipt(printer, golden::receipt());
        // The file's path serves as the printer's address, which is why choosePrinter takes it
        // below.
        QCOMPARE(printer.pairedDevices(), (QList<PairedPrinter>{{QStringLiteral("Ticket file"), path}}));
        printer.choosePrinter(path);
        QVERIFY(await(std::move(first)));
        QVERIFY(await(RestaurantThermalPrinter::printKOT(printer, golden::kitchenTicket())));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Both tickets are there in order: the second print must append and not start the file
        // again.
        QCOMPARE(hex(file.readAll()), hex(bytesOf(golden::receiptBytes) + bytesOf(golden::kitchenTicketBytes)));
        // Only the configured file is ever opened.
        QVERIFY(!await(service->connectTo(dir.filePath(QStringLiteral("other.bin")))));
        // The refusal has to come before the file is opened for writing, or an empty one would be
        // left behind.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("other.bin"))));
        delete service;
        platform::PlatformRegistry::instance().clear();
    }

    void hexToolShowsTheBytes_data()
    {
        QTest::addColumn<bool>("fromStdin");
        QTest::newRow("file") << false;
        QTest::newRow("standard input") << true;
    }
    void hexToolShowsTheBytes()
    {
        QFETCH(bool, fromStdin);
        // 9 command bytes, 10 of text and a line feed make 20, so the dump needs one full row of
        // 16 and a short row of 4.
        const QByteArray bytes = bytesOf("1B 24 00 00 1B 61 31 1C 2E 'Cafe Aroma' 0A");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ticket.bin"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Flushes the data to disk before the tool opens the file.
        file.close();
        int exitCode = -1;
        QString errors;
        const QString out = fromStdin ? ticketHex({}, bytes, &exitCode, &errors)
                                      : ticketHex({path}, QByteArray(), &exitCode, &errors);
        QCOMPARE(exitCode, 0);
        // Bytes without a printable form show as a dot, and the short row is padded so that its
        // text column stays in line with the row above.
        QCOMPARE(out, QStringLiteral("00000000  1B 24 00 00 1B 61 31 1C 2E 43 61 66 65 20 41 72  |.$...a1..Cafe Ar|\n"
                                     "00000010  6F 6D 61 0A                                      |oma.|\n"));
        QVERIFY(errors.isEmpty());
    }

    void hexToolReportsAMissingFile()
    {
        int exitCode = -1;
        QString errors;
        const QString out = ticketHex({QStringLiteral("/nonexistent/ticket.bin")}, QByteArray(), &exitCode, &errors);
        QCOMPARE(exitCode, 1);
        QVERIFY(out.isEmpty());
        // Only the start is compared, so whatever the tool adds after the path is left open; the
        // whole text is shown if the check fails.
        QVERIFY2(errors.startsWith(QStringLiteral("quenmora-ticket-hex: cannot open /nonexistent/ticket.bin")),
                 qPrintable(errors));
    }
};

QUENMORA_TEST(TestThermalPrinter)

#include "tst_thermal_printer.moc"
