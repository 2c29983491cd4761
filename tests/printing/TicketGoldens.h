/*
 * Pairs three fixed tickets (a receipt, a kitchen ticket and a table QR) with the exact bytes the
 * printer must receive for each. A test prints the ticket, expands the matching list with bytesOf
 * and compares the two streams. A ticket and its list are one unit: changing a printed field means
 * reworking its text, offsets and wrapping by hand. Each call returns a fresh ticket, so a test
 * may alter its copy freely.
 */
#pragma once
// The tickets of the printing tests and their bytes, written out by hand. A byte list is hex
// pairs and quoted ASCII text: "1B 24 00 00 'Cafe' 0A"; "~" stands for the 32 dashes of a rule.
#include "restaurant/services/printer/TicketLayouts.h"

#include <QtCore/QByteArray>

namespace golden {

// Reads the list in one pass, leaving i on the first unread character after each token. A hex pair
// takes exactly two characters and needs no separator, so adjacent C++ literals may join as "0A1B
// 24" and still read as 0A, 1B, 24. Write every byte with two digits.
inline QByteArray bytesOf(const char *list)
{
    QByteArray out;
    const QByteArray s(list);
    for (qsizetype i = 0; i < s.size();) {
        const char c = s[i];
        if (c == ' ' || c == '\n') {
            ++i;
        } else if (c == '\'') {
            // The text ends at the next quote and nothing is escaped, so quoted text cannot hold
            // an apostrophe; write that byte as 27 outside the quotes.
            const qsizetype end = s.indexOf('\'', i + 1);
            Q_ASSERT(end > i);
            out += s.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (c == '~') {
            out += QByteArray(32, '-');
            ++i;
        } else {
            out += char(s.mid(i, 2).toInt(nullptr, 16));
            i += 2;
        }
    }
    return out;
}

// Two dishes, one with a variation and a name longer than its cell; delivery, no discount.
inline quenmora::printing::ReceiptTicket receipt()
{
    quenmora::printing::ReceiptTicket t;
    t.restaurantName = QStringLiteral("Cafe Aroma");
    t.branchName = QStringLiteral("MG Road");
    t.orderNumber = QStringLiteral("#1042");
    t.tableLabel = QStringLiteral("Delivery");
    t.orderType = QStringLiteral("delivery");
    t.guests = QStringLiteral("1");
    t.dateTime = QDateTime(QDate(2024, 3, 5), QTime(19, 7));
    t.customerName = QStringLiteral("Walk-in Guest");
    t.customerPhone = QStringLiteral("9876543210");
    t.waiterName = QStringLiteral("Ravi");
    t.address = QStringLiteral("12 Park Street, Kolkata");
    t.riderName = QStringLiteral("Suresh");
    t.note = QStringLiteral("Less spicy");
    t.items = {{1, QStringLiteral("Hyderabadi Chicken Biryani"), QStringLiteral("Full"), 320.0},
               {2, QStringLiteral("Masala Chai"), QString(), 25.0}};
    // The amounts agree with the items, whose price is per piece: 1 x 320 + 2 x 25 = 370, and 370
    // + 30 + 18.5 = 418.5.
    t.subtotal = 370;
    t.deliveryFee = 30;
    t.tax = 18.5;
    t.total = 418.5;
    return t;
}

// A style command appears only where the style changes, so adding or removing a line can alter the
// bytes of the next one; 'Thank you!' stays bold from the TOTAL line. Offsets after 1B 24 are low
// byte first and place right-hand texts on a common edge: at 12 dots a character, 'Pax: 1' ends at
// 306 + 6 x 12 = 378 and 'Delivery' at 282 + 8 x 12 = 378.
inline const char *receiptBytes =
    "1B 24 00 00 1B 61 31 1B 45 01 1D 21 01 1C 2E 'CAFE AROMA' 0A"
    "1B 24 00 00 1B 45 00 1D 21 00 1C 2E 'MG Road' 0A"
    "1B 24 00 00 1B 45 01 1C 2E '*** TAX INVOICE ***' 0A"
    "1B 24 00 00 1B 61 30 1B 45 00 1C 2E ~ 0A"
    "1B 24 00 00 1B 45 01 1C 2E '#1042' 1B 24 1A 01 1B 61 32 1C 2E 'Delivery' 0A"
    "1B 24 00 00 1B 61 30 1B 45 00 1C 2E 'Type: delivery' 1B 24 32 01 1B 61 32 1C 2E 'Pax: 1' 0A"
    "1B 24 00 00 1B 61 30 1C 2E 'Date: 05/03/2024' 1B 24 F6 00 1B 61 32 1C 2E 'Time: 19:07' 0A"
    "1B 24 00 00 1B 61 30 1C 2E ~ 0A"
    "1B 24 00 00 1C 2E 'Customer:' 1B 24 DE 00 1B 61 32 1B 45 01 1C 2E 'Walk-in Guest' 0A"
    "1B 24 00 00 1B 61 30 1B 45 00 1C 2E 'Phone:' 1B 24 02 01 1B 61 32 1C 2E '9876543210' 0A"
    "1B 24 00 00 1B 61 30 1C 2E 'Waiter:' 1B 24 4A 01 1B 61 32 1C 2E 'Ravi' 0A"
    "1B 24 00 00 1B 61 30 1C 2E 'Address:' 1B 24 8A 00 1B 61 32 1C 2E '12 Park Street, Kolk' 0A"
    "1B 24 00 00 1B 61 30 1C 2E 1B 24 56 01 1B 61 32 1C 2E 'ata' 0A"
    "1B 24 00 00 1B 61 30 1C 2E 'Rider:' 1B 24 32 01 1B 61 32 1C 2E 'Suresh' 0A"
    "1B 24 00 00 1B 61 30 1C 2E 'Note: Less spicy' 0A"
    "1B 24 00 00 1C 2E ~ 0A"
    "1B 24 00 00 1B 45 01 1C 2E 'QTY' 1B 24 3F 00 1C 2E 'ITEM' 1B 24 3E 01 1B 61 32 1C 2E 'TOTAL' 0A"
    "1B 24 00 00 1B 61 30 1B 45 00 1C 2E ~ 0A"
    "1B 24 00 00 1C 2E '1' 1B 24 3F 00 1C 2E 'Hyderabadi Chic' 1B 24 32 01 1B 61 32 1C 2E '320.00' 0A"
    "1B 24 00 00 1B 61 30 1C 2E 1B 24 3F 00 1C 2E 'ken Biryani' 1B 24 7A 01 1B 61 32 1C 2E 0A"
    "1B 24 00 00 1B 61 30 1C 2E 1B 24 3F 00 1C 2E '(Full)' 1B 24 FF 00 1C 2E 0A"
    "1B 24 00 00 1C 2E '2' 1B 24 3F 00 1C 2E 'Masala Chai' 1B 24 3E 01 1B 61 32 1C 2E '50.00' 0A"
    "1B 24 00 00 1B 61 30 1C 2E ~ 0A"
    "1B 24 9A 00 1B 61 32 1C 2E 'Subtotal' 1B 24 32 01 1C 2E '370.00' 0A"
    "1B 24 9A 00 1C 2E 'Delivery' 1B 24 3E 01 1C 2E '30.00' 0A"
    "1B 24 D6 00 1C 2E 'Tax' 1B 24 3E 01 1C 2E '18.50' 0A"
    "1B 24 00 00 1B 61 30 1C 2E ~ 0A"
    "1B 24 BE 00 1B 61 32 1B 45 01 1C 2E 'TOTAL' 1B 24 32 01 1C 2E '418.50' 0A"
    "1B 64 02"
    "1B 24 00 00 1B 61 31 1C 2E 'Thank you!' 0A"
    "1B 64 03";

inline quenmora::printing::KitchenTicket kitchenTicket()
{
    quenmora::printing::KitchenTicket t;
    t.restaurantName = QStringLiteral("Cafe Aroma");
    t.kotNumber = QStringLiteral("KOT #17");
    t.tableLabel = QStringLiteral("T4");
    t.orderType = QStringLiteral("dineIn");
    t.guests = QStringLiteral("4");
    // A day above 12 and an hour below 10 pin the day-first date and the zero padding: 31/12/2024
    // and 08:05.
    t.dateTime = QDateTime(QDate(2024, 12, 31), QTime(8, 5));
    t.waiterName = QStringLiteral("Ravi");
    t.note = QStringLiteral("No onion");
    t.items = {{3, QStringLiteral("Hyderabadi Chicken Biryani"), QStringLiteral("Half"), 180.0},
               {1, QStringLiteral("Gulab Jamun"), QString(), 60.0}};
    return t;
}

// No prices are printed, so the dish name has the rest of the row: 26 characters from offset 63
// end at 63 + 26 x 12 = 375, where the receipt breaks the same name after 15.
inline const char *kitchenTicketBytes =
    "1B 24 00 00 1B 61 31 1B 45 01 1C 2E 'CAFE AROMA' 0A"
    "1B 24 00 00 1C 2E '*** KITCHEN ORDER TICKET ***' 0A"
    "1B 24 00 00 1B 61 30 1B 45 00 1C 2E ~ 0A"
    "1B 24 00 00 1B 45 01 1C 2E 'KOT #17' 1B 24 62 01 1B 61 32 1C 2E 'T4' 0A"
    "1B 24 00 00 1B 61 30 1B 45 00 1C 2E 'Type: dineIn' 1B 24 32 01 1B 61 32 1C 2E 'Pax: 4' 0A"
    "1B 24 00 00 1B 61 30 1C 2E 'Date: 31/12/2024' 1B 24 F6 00 1B 61 32 1C 2E 'Time: 08:05' 0A"
    "1B 24 00 00 1B 61 30 1C 2E 'Waiter: Ravi' 0A"
    "1B 24 00 00 1C 2E 'Note: No onion' 0A"
    "1B 24 00 00 1C 2E ~ 0A"
    "1B 24 00 00 1B 45 01 1C 2E 'QTY' 1B 24 3F 00 1C 2E 'ITEM' 0A"
    "1B 24 00 00 1B 45 00 1C 2E ~ 0A"
    "1B 24 00 00 1C 2E '3' 1B 24 3F 00 1C 2E 'Hyderabadi Chicken Biryani' 0A"
    "1B 24 00 00 1C 2E 1B 24 3F 00 1C 2E '(Half)' 0A"
    "1B 24 00 00 1C 2E '1' 1B 24 3F 00 1C 2E 'Gulab Jamun' 0A"
    "1B 24 00 00 1C 2E ~ 0A"
    "1B 64 03";

inline quenmora::printing::TableQrTicket tableQr()
{
    return {QStringLiteral("T4"), QStringLiteral("https://cafe.example/t/T4")};
}

// The length byte 1C counts the URL and three command bytes: 25 + 3 = 28. A URL of another length
// in tableQr changes that byte as well as the quoted text.
inline const char *tableQrBytes =
    "1B 24 00 00 1B 61 31 1B 45 01 1D 21 11 1C 2E 'Table QR' 0A"
    "1B 64 01"
    "1B 24 00 00 1C 2E 'Table: T4' 0A"
    "1B 64 01"
    "1B 45 00 1D 21 00 1C 2E"
    "1D 28 6B 03 00 31 43 06"
    "1D 28 6B 03 00 31 45 33"
    "1D 28 6B 1C 00 31 50 30 'https://cafe.example/t/T4'"
    "1D 28 6B 03 00 31 51 30"
    "1B 64 02"
    "1B 24 00 00 1C 2E 'Scan to View Menu' 0A"
    "1B 64 03";

}  // namespace golden
