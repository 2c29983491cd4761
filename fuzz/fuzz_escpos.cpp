// The ESC/POS encoder over arbitrary texts: the three tickets and the builder's rows. Input: a
// flag byte (bit 0: the texts are UTF-16 code units, so lone surrogates occur, else UTF-8;
// bits 1 and 2: a receipt, a kitchen ticket, a table QR ticket or builder rows; bits 4 to 6: row
// styles), a byte choosing amounts, quantities and widths, then the texts separated by U+001E.
// A text that paper cannot take fails the ticket; otherwise no text reaches the printer as a
// command.
#include "FuzzCheck.h"

#include "restaurant/services/printer/EscPosBuilder.h"
#include "restaurant/services/printer/TicketLayouts.h"

#include <QtCore/QStringList>

#include <cmath>
#include <iterator>
#include <limits>

using quenmora::fuzz::check;
using namespace quenmora::printing;

namespace {

bool printable(QByteArrayView bytes)
{
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || (b >= 0x7F && b <= 0x9F))
            return false;
    }
    return true;
}

// A ticket stream: ends with a feed of three lines and never initialises, cuts or switches the
// code table.
void checkTicket(const TicketBytes &t, bool hasQr)
{
    check(t.ok() != t.bytes.isEmpty(), "a ticket has bytes exactly when it can be printed");
    if (!t.ok())
        return;
    check(t.bytes.endsWith(QByteArray("\x1b\x64\x03", 3)), "a ticket ends with a feed of 3");
    if (!hasQr) {
        check(!t.bytes.contains(QByteArray("\x1b\x40", 2)), "no initialise command");
        check(!t.bytes.contains(QByteArray("\x1d\x56", 2)), "no cut command");
        check(!t.bytes.contains(QByteArray("\x1b\x74", 2)), "no code table command");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t flags = data[0];
    const std::uint8_t numbers = data[1];
    const char *rest = reinterpret_cast<const char *>(data) + 2;
    const qsizetype restSize = qsizetype(size - 2);
    QString all;
    if (flags & 1) {
        all.resize(restSize / 2);
        for (qsizetype i = 0; i < all.size(); ++i)
            all[i] = QChar(char16_t((static_cast<unsigned char>(rest[2 * i]) << 8) | static_cast<unsigned char>(rest[2 * i + 1])));
    } else {
        all = QString::fromUtf8(rest, restSize);
    }
    const QStringList f = all.split(QChar(0x1E));
    const auto field = [&f](qsizetype i) { return f.value(i); };

    // Each text alone: one byte per character (a stand-in for one the paper cannot take), none
    // of them a control byte.
    for (const QString &text : f) {
        bool changed = false;
        const QByteArray bytes = encodeTicketText(text, &changed);
        check(bytes.size() == text.toUcs4().size(), "one byte per character");
        check(printable(bytes), "no control byte from a text");
        check(changed || bytes.count('?') == text.count(QLatin1Char('?')), "a stand-in only where one was needed");
    }

    // Amounts a bill can carry, up to sums too long for the amount column, and the two that are
    // no number at all.
    static const double amounts[] = {0,    0.005, 250,     -50,  1e9, 99999999.995, 123456789012.5,
                                     -1e9, 0.125, 12.5, std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity()};
    const auto amount = [&](int shift) { return amounts[((numbers >> shift) + shift) % std::size(amounts)]; };
    const int quantity = int(numbers) - 20;
    const QDateTime when(QDate(2026, 12, 15), QTime(numbers % 24, numbers % 60));

    // Lines from field 13 on, at most as many as a long bill has: each line goes through the same
    // rows, and thousands of them only slow the runs down.
    constexpr qsizetype maxLines = 40;
    QList<TicketLine> lines;
    for (qsizetype i = 13; i + 1 < f.size() && lines.size() < maxLines; i += 2)
        lines.append(TicketLine{quantity, field(i), field(i + 1), amount(int(i % 5))});

    // Bits 1 and 2 of the flags choose what is built: one thing an input keeps the runs quick.
    switch ((flags >> 1) & 3) {
    case 0: {
        const ReceiptTicket receipt{field(0), field(1), field(2), field(3), field(4), field(5), when,
                                    field(6), field(7), field(8), field(9), field(10), field(11), lines,
                                    amount(0), amount(1), amount(2), amount(3), amount(4)};
        checkTicket(encodeReceipt(receipt), false);
        break;
    }
    case 1: {
        const KitchenTicket kitchen{field(0), field(2), field(3), field(4), field(5), when, field(8), field(11), lines};
        checkTicket(encodeKitchenTicket(kitchen), false);
        break;
    }
    case 2:
        checkTicket(encodeTableQr(TableQrTicket{field(3), field(12)}), true);
        break;
    default: {
        // Rows of any widths: a malformed row fails the builder, never the program.
        EscPosBuilder builder;
        QList<RowCell> cells;
        for (qsizetype i = 0; i < std::min<qsizetype>(f.size(), 5); ++i) {
            const int columns = int((numbers >> (i % 4)) & 7) + (i == 0 ? int(numbers % 7) - 3 : 0);
            const TextStyle style{Align(i % 3), bool(flags & 0x10), (flags & 0x20) ? 2 : 1, (flags & 0x40) ? 2 : 1};
            cells.append(RowCell{field(i), columns, style});
        }
        builder.row(cells);
        builder.textLine(field(0), TextStyle{Align::Center, true, 2, 2});
        builder.qrCode(field(12));
        builder.feed(int(numbers) - 128);
        check(!builder.failed() || !builder.error().isEmpty(), "a failed builder says why");
        break;
    }
    }
    return 0;
}
