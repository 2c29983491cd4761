#pragma once
// Prints the three paper tickets on the run's thermal printer: takes the print's turn (one
// print at a time), offers the printer picker while no printer is connected, builds the
// stream and writes it in one piece, reporting through the loading overlay.
#include "restaurant/services/printer/TicketLayouts.h"

#include <QCoro/QCoroTask>

class ThermalPrinter;

// Holds no state; the overloads given a printer serve tests and any second holder.
class RestaurantThermalPrinter {
public:
    RestaurantThermalPrinter() = delete;

    // True when the receipt was written to the printer.
    static QCoro::Task<bool> printReceipt(quenmora::printing::ReceiptTicket ticket);
    static QCoro::Task<bool> printReceipt(ThermalPrinter &printer, quenmora::printing::ReceiptTicket ticket);
    // True when the kitchen order ticket was written to the printer.
    static QCoro::Task<bool> printKOT(quenmora::printing::KitchenTicket ticket);
    static QCoro::Task<bool> printKOT(ThermalPrinter &printer, quenmora::printing::KitchenTicket ticket);
    // True when the table's QR ticket was written to the printer; the outcome also shows in the
    // loading overlay.
    static QCoro::Task<bool> printTableQR(QString tableCode, QString url);
    static QCoro::Task<bool> printTableQR(ThermalPrinter &printer, QString tableCode, QString url);

private:
    // The run's printer (thermalPrinterProvider()).
    static ThermalPrinter &_getPrinter();
};
