#include "restaurant/services/printer/RestaurantThermalPrinter.h"

#include "restaurant/services/printer/ThermalPrinter.h"
#include "restaurant/utils/RestaurantLoadingOverlay.h"

#include <QtCore/QDebug>
#include <functional>

using namespace quenmora::printing;

namespace {

// The overlay texts of one kind of ticket.
struct PrintTexts {
    QString printing;
    QString printed;
    QString failed;
};

PrintTexts textsFor(const QString &ticket)
{
    return {QStringLiteral("Printing %1...").arg(ticket), QStringLiteral("%1 Printed").arg(ticket),
            QStringLiteral("Failed to print %1").arg(ticket)};
}

// The flow every print runs; encode builds the stream once a printer is connected.
QCoro::Task<bool> runPrint(ThermalPrinter &printer, PrintTexts texts, std::function<TicketBytes()> encode)
{
    co_await printer.printTurns().lock();
    TurnGuard turn(printer.printTurns());
    if (!co_await printer.checkAndRequestBluetoothPermissions())
        co_return false;
    if (!printer.isConnected()) {
        co_await printer.listOfBluDialog();
        if (!printer.isConnected())
            co_return false;
    }
    RestaurantLoadingOverlay *overlay = RestaurantLoadingOverlay::instance();
    overlay->show(texts.printing);
    QString error;
    bool written = false;
    try {
        const TicketBytes ticket = encode();
        if (ticket.ok())
            written = co_await printer.writeBytes(ticket.bytes);
        else
            error = ticket.error;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    if (!error.isEmpty())
        qDebug().noquote() << QStringLiteral("Print error: ") + error;
    if (written)
        overlay->success(texts.printed);
    else
        overlay->error(texts.failed);
    co_return written;
}

}  // namespace

ThermalPrinter &RestaurantThermalPrinter::_getPrinter() { return *thermalPrinterProvider(); }

QCoro::Task<bool> RestaurantThermalPrinter::printReceipt(ReceiptTicket ticket)
{
    return printReceipt(_getPrinter(), std::move(ticket));
}

QCoro::Task<bool> RestaurantThermalPrinter::printReceipt(ThermalPrinter &printer, ReceiptTicket ticket)
{
    return runPrint(printer, textsFor(QStringLiteral("Receipt")),
                    [ticket = std::move(ticket)] { return encodeReceipt(ticket); });
}

QCoro::Task<bool> RestaurantThermalPrinter::printKOT(KitchenTicket ticket)
{
    return printKOT(_getPrinter(), std::move(ticket));
}

QCoro::Task<bool> RestaurantThermalPrinter::printKOT(ThermalPrinter &printer, KitchenTicket ticket)
{
    return runPrint(printer, textsFor(QStringLiteral("KOT")),
                    [ticket = std::move(ticket)] { return encodeKitchenTicket(ticket); });
}

QCoro::Task<bool> RestaurantThermalPrinter::printTableQR(QString tableCode, QString url)
{
    return printTableQR(_getPrinter(), std::move(tableCode), std::move(url));
}

QCoro::Task<bool> RestaurantThermalPrinter::printTableQR(ThermalPrinter &printer, QString tableCode, QString url)
{
    return runPrint(printer, textsFor(QStringLiteral("QR")),
                    [ticket = TableQrTicket{std::move(tableCode), std::move(url)}] { return encodeTableQr(ticket); });
}
