#pragma once
// The three paper tickets (customer receipt, kitchen order ticket, table QR) as ESC/POS bytes,
// built from plain values that the printing screens work out. Every text from data goes
// through encodeTicketText(): a character the paper cannot take (above U+00FF) prints as "?",
// and the ticket names the fields that were changed so.
// Amounts print with two decimals, a full stop and no grouping or currency sign; dates as
// dd/MM/yyyy and times as HH:mm (24-hour) of the given local date-time.
#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "restaurant/models/RestaurantEnums.h"

class RestaurantCartItem;

namespace quenmora::printing {

// One dish line. Item notes are never printed.
struct TicketLine {
    int quantity = 1;
    QString name;           // the dish's name
    QString variationName;  // the chosen variation's name; empty prints no variation row
    double unitPrice = 0;   // rupees, the variation and add-ons included (receipt only)

    // The line's quantity, dish name, variation name and unit price at the order type given.
    static TicketLine fromCartItem(const RestaurantCartItem &item, OrderType type);
};

// The customer receipt (tax invoice). An empty optional text leaves its row out.
struct ReceiptTicket {
    QString restaurantName;  // first line, printed upper-cased
    QString branchName;      // second line
    QString orderNumber;     // left half of the first row
    QString tableLabel;      // right half of the first row
    QString orderType;       // after "Type: " (the order type's identifier text, e.g. "dineIn")
    QString guests;          // after "Pax: "
    QDateTime dateTime;      // local; after "Date: " and "Time: "
    QString customerName;    // "Customer:" row, always printed
    QString customerPhone;   // optional "Phone:" row
    QString waiterName;      // optional "Waiter:" row
    QString address;         // optional "Address:" row
    QString riderName;       // optional "Rider:" row
    QString note;            // optional "Note: " line
    QList<TicketLine> items;
    double subtotal = 0;
    double discount = 0;     // a "Discount" row only when above 0, printed with a minus sign
    double deliveryFee = 0;  // a "Delivery" row only when above 0
    double tax = 0;          // always printed
    double total = 0;
};

// The kitchen order ticket: no prices, no customer details, no item notes.
struct KitchenTicket {
    QString restaurantName;  // printed upper-cased
    QString kotNumber;
    QString tableLabel;
    QString orderType;
    QString guests;
    QDateTime dateTime;
    QString waiterName;      // optional "Waiter: " line
    QString note;            // optional "Note: " line
    QList<TicketLine> items;
};

// A table's QR ticket.
struct TableQrTicket {
    QString tableCode;
    QString url;  // what the QR code carries
};

// The stream of a ticket, or the reason it cannot be printed (then bytes is empty), and the
// fields ("table code", "customer name", ...) printed with stand-ins, each once.
struct TicketBytes {
    QByteArray bytes;
    QString error;
    QStringList changedFields;
    bool ok() const { return error.isEmpty(); }
};

TicketBytes encodeReceipt(const ReceiptTicket &ticket);
TicketBytes encodeKitchenTicket(const KitchenTicket &ticket);
TicketBytes encodeTableQr(const TableQrTicket &ticket);

// Paper amount: 250 -> "250.00".
QString ticketMoney(double amount);

// What the user is told of fields printed with stand-ins: "Table code printed with "?" for
// characters the printer cannot print", "Customer name and dish name printed with ..."; empty
// for none.
QString standInNotice(const QStringList &fields);

}  // namespace quenmora::printing
