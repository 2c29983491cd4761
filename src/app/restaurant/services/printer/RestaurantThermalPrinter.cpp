/*
 * Prints receipts, kitchen tickets and table QR codes through one shared flow. Each print method
 * comes in two forms: one fetches the printer from the provider and hands over to the other, which
 * takes it as an argument. That one packs the ticket into an encoder for runPrint, which waits its
 * turn, gets a connection, encodes, writes and signals progress. printAlone then reduces the
 * outcome to a bool and warns about replaced characters. The printer is held by reference
 * throughout and must outlive the task.
 */
#include "restaurant/services/printer/RestaurantThermalPrinter.h"

#include "restaurant/services/printer/ThermalPrinter.h"

#include <QtCore/QDebug>
#include <functional>

using namespace quenmora::printing;

namespace {

// The texts of one kind of ticket's work.
struct PrintTexts {
    QString printing;
    QString printed;
    QString failed;
};

PrintTexts textsFor(const QString &ticket)
{
    // For "KOT" this gives "Printing KOT...", "KOT Printed" and "Failed to print KOT".
    return {QStringLiteral("Printing %1...").arg(ticket), QStringLiteral("%1 Printed").arg(ticket),
            QStringLiteral("Failed to print %1").arg(ticket)};
}

// The flow every print runs; encode builds the stream once a printer is connected.
QCoro::Task<PrintOutcome> runPrint(ThermalPrinter &printer, PrintTexts texts, std::function<TicketBytes()> encode)
{
    // The turn is taken before the permission request and the device dialog, so those steps also
    // wait for an earlier print.
    co_await printer.printTurns().lock();
    TurnGuard turn(printer.printTurns());
    PrintOutcome outcome;
    // Set first so that both early exits, permission refused and still not connected, report
    // noPrinter; neither emits a work signal.
    outcome.status = PrintOutcome::Status::noPrinter;
    if (!co_await printer.checkAndRequestBluetoothPermissions())
        co_return outcome;
    if (!printer.isConnected()) {
        co_await printer.listOfBluDialog();
        // The dialog can end without a connection, so the state is asked again.
        if (!printer.isConnected())
            co_return outcome;
    }
    Q_EMIT printer.workStarted(texts.printing);
    QString error;
    bool written = false;
    try {
        // Encoding sits inside the try, so an exception from it ends in workFailed just as one
        // from the write does. A ticket that is not ok is never written.
        const TicketBytes ticket = encode();
        if (ticket.ok()) {
            // Filled in before the write, so a failed print can carry field names too; printAlone
            // therefore checks printed() before it warns.
            outcome.changedFields = ticket.changedFields;
            written = co_await printer.writeBytes(ticket.bytes);
        } else {
            error = ticket.error;
        }
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    // A write that only returns false leaves the error empty: the print fails with no log line.
    if (!error.isEmpty())
        qDebug().noquote() << QStringLiteral("Print error: ") + error;
    outcome.status = written ? PrintOutcome::Status::printed : PrintOutcome::Status::failed;
    if (written)
        Q_EMIT printer.workSucceeded(texts.printed);
    else
        Q_EMIT printer.workFailed(texts.failed);
    co_return outcome;
}

// A single print: true when written; a ticket printed with stand-ins says which fields.
QCoro::Task<bool> printAlone(ThermalPrinter &printer, QCoro::Task<PrintOutcome> print)
{
    const PrintOutcome outcome = co_await std::move(print);
    if (outcome.printed() && !outcome.changedFields.isEmpty())
        Q_EMIT printer.warned(standInNotice(outcome.changedFields));
    co_return outcome.printed();
}

}  // namespace

ThermalPrinter &RestaurantThermalPrinter::_getPrinter() { return *thermalPrinterProvider(); }

QCoro::Task<bool> RestaurantThermalPrinter::printReceipt(ReceiptTicket ticket)
{
    return printReceipt(_getPrinter(), std::move(ticket));
}

QCoro::Task<bool> RestaurantThermalPrinter::printReceipt(ThermalPrinter &printer, ReceiptTicket ticket)
{
    // The lambda owns the ticket by value because encoding may run long after this method has
    // returned its task; a captured reference to the parameter would dangle.
    return printAlone(printer, runPrint(printer, textsFor(QStringLiteral("Receipt")),
                               [ticket = std::move(ticket)] { return encodeReceipt(ticket); }));
}

QCoro::Task<bool> RestaurantThermalPrinter::printKOT(KitchenTicket ticket)
{
    return printKOT(_getPrinter(), std::move(ticket));
}

QCoro::Task<bool> RestaurantThermalPrinter::printKOT(ThermalPrinter &printer, KitchenTicket ticket)
{
    return printAlone(printer, runPrint(printer, textsFor(QStringLiteral("KOT")),
                               [ticket = std::move(ticket)] { return encodeKitchenTicket(ticket); }));
}

QCoro::Task<bool> RestaurantThermalPrinter::printTableQR(QString tableCode, QString url)
{
    return printTableQR(_getPrinter(), std::move(tableCode), std::move(url));
}

QCoro::Task<bool> RestaurantThermalPrinter::printTableQR(ThermalPrinter &printer, QString tableCode, QString url)
{
    return printAlone(printer, printTableQRTicket(printer, std::move(tableCode), std::move(url)));
}

QCoro::Task<PrintOutcome> RestaurantThermalPrinter::printTableQRTicket(QString tableCode, QString url)
{
    return printTableQRTicket(_getPrinter(), std::move(tableCode), std::move(url));
}

QCoro::Task<PrintOutcome> RestaurantThermalPrinter::printTableQRTicket(ThermalPrinter &printer, QString tableCode,
                                                                       QString url)
{
    // Returned without printAlone, so no warning is emitted here: the caller gets the changed
    // fields in the outcome and can report them itself.
    return runPrint(printer, textsFor(QStringLiteral("QR")),
                    [ticket = TableQrTicket{std::move(tableCode), std::move(url)}] { return encodeTableQr(ticket); });
}
