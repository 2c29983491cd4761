#pragma once
// Prints the three paper tickets on the run's thermal printer: takes the print's turn (one
// print at a time), offers the printer picker while no printer is connected, builds the
// stream and writes it in one piece, reporting its work through the printer's signals.
#include "restaurant/services/printer/TicketLayouts.h"

#include <QCoro/QCoroTask>

class ThermalPrinter;

// How one print ended.
struct PrintOutcome {
    enum class Status {
        printed,    // written to the printer
        noPrinter,  // none connected once the picker closed (cancelled or refused): nothing sent
        failed,     // the ticket could not be built or written
    };
    Status status = Status::failed;
    // The fields printed with stand-ins for characters the paper cannot take.
    QStringList changedFields;
    bool printed() const { return status == Status::printed; }
};

// Holds no state; the overloads given a printer serve tests and any second holder. A ticket
// printed with stand-ins ends with the printer's warning of standInNotice().
class RestaurantThermalPrinter {
public:
    RestaurantThermalPrinter() = delete;

    // True when the receipt was written to the printer.
    static QCoro::Task<bool> printReceipt(quenmora::printing::ReceiptTicket ticket);
    static QCoro::Task<bool> printReceipt(ThermalPrinter &printer, quenmora::printing::ReceiptTicket ticket);
    // True when the kitchen order ticket was written to the printer.
    static QCoro::Task<bool> printKOT(quenmora::printing::KitchenTicket ticket);
    static QCoro::Task<bool> printKOT(ThermalPrinter &printer, quenmora::printing::KitchenTicket ticket);
    // True when the table's QR ticket was written to the printer; the outcome is also reported.
    static QCoro::Task<bool> printTableQR(QString tableCode, QString url);
    static QCoro::Task<bool> printTableQR(ThermalPrinter &printer, QString tableCode, QString url);
    // The same, one of a run of tickets: the outcome, with no warning of its own.
    static QCoro::Task<PrintOutcome> printTableQRTicket(QString tableCode, QString url);
    static QCoro::Task<PrintOutcome> printTableQRTicket(ThermalPrinter &printer, QString tableCode, QString url);

private:
    // The run's printer (thermalPrinterProvider()).
    static ThermalPrinter &_getPrinter();
};
