// The ESC/POS streams of the three tickets, byte for byte, and the rules under them: text
// encoding, the twelve-column grid, continuation rows, the totals block and the QR store
// function.
#include "TestMain.h"
#include "TicketGoldens.h"
#include "restaurant/services/printer/EscPosBuilder.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/services/printer/TicketLayouts.h"

#include <QtTest/QTest>

using namespace quenmora::printing;
using golden::bytesOf;

// QtTest carries data-table values through the meta-type system, so TicketLine must be registered
// here, at global scope, before itemRows can declare a TicketLine column and fetch it back.
Q_DECLARE_METATYPE(quenmora::printing::TicketLine)

namespace {

// Hex pairs for readable failure output.
QString hexText(const QByteArray &b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }

}  // namespace

// QtTest runs each private slot as a test and calls a slot named like it plus _data first to fill
// its table of rows, so the two names must stay paired. Most tests build a ticket, encode it and
// compare bytes written out in the notation that bytesOf parses: hex pairs, quoted text and ~ for
// the ruled line. Q_OBJECT in a .cpp is also why the .moc include at the end is needed.
class TestTicketEncoding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Pins byte sequences small enough to check by hand. Style commands appear where the style
    // changes: the branch line switches bold and size back but does not repeat the centring,
    // because it still holds from the line above.
    void receiptWorkedExamples()
    {
        // Fields left unset keep their defaults, so the assertions look at the head of the stream
        // and at particular rows instead of the whole output.
        ReceiptTicket t;
        t.restaurantName = QStringLiteral("Cafe");
        t.branchName = QStringLiteral("Indiranagar");
        t.customerName = QStringLiteral("Walk-in Guest");
        const TicketBytes r = encodeReceipt(t);
        QVERIFY(r.ok());
        const QByteArray start = bytesOf("1B 24 00 00 1B 61 31 1B 45 01 1D 21 01 1C 2E 'CAFE' 0A"
                                         "1B 24 00 00 1B 45 00 1D 21 00 1C 2E 'Indiranagar' 0A");
        QCOMPARE(hexText(r.bytes.left(start.size())), hexText(start));
        // The customer row after a rule: from the left, normal style.
        const QByteArray customer = bytesOf("1B 24 00 00 1B 61 30 1C 2E ~ 0A"
                                            "1B 24 00 00 1C 2E 'Customer:' 1B 24 DE 00 1B 61 32 1B 45 01 1C 2E"
                                            "'Walk-in Guest' 0A");
        // The value starts at DE 00, low byte first, which is dot 222: thirteen characters of 12
        // dots take 156, and the cell ends at dot 378.
        QVERIFY2(r.bytes.contains(customer), qPrintable(hexText(r.bytes)));
        // The header's right-aligned TOTAL starts at dot 318.
        QVERIFY(r.bytes.contains(bytesOf("1B 24 3E 01 1B 61 32 1C 2E 'TOTAL' 0A")));
    }

    // Encoding happens here, while the table is filled, so one test body can check three ticket
    // types that go through different encode functions.
    void goldenTickets_data()
    {
        QTest::addColumn<QByteArray>("actual");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("receipt") << encodeReceipt(golden::receipt()).bytes << bytesOf(golden::receiptBytes);
        QTest::newRow("kitchen ticket") << encodeKitchenTicket(golden::kitchenTicket()).bytes
                                        << bytesOf(golden::kitchenTicketBytes);
        QTest::newRow("table QR") << encodeTableQr(golden::tableQr()).bytes << bytesOf(golden::tableQrBytes);
    }
    // Both sides are compared as hex text, so a mismatch shows the differing bytes in a form that
    // can be read, control codes included.
    void goldenTickets()
    {
        QFETCH(QByteArray, actual);
        QFETCH(QByteArray, expected);
        QCOMPARE(hexText(actual), hexText(expected));
        // Never an initialise, a code table or a cut; always the closing feed of 3.
        QVERIFY(!actual.contains(bytesOf("1B 40")));
        QVERIFY(!actual.contains(bytesOf("1B 74")));
        QVERIFY(!actual.contains(bytesOf("1D 56")));
        // The feed has to be the last thing in the stream, so a row or command added after it in
        // an encoder breaks this check as well as the golden bytes.
        QVERIFY(actual.endsWith(bytesOf("1B 64 03")));
    }

    // The rows show which lines of the block depend on their amount: Discount and Delivery are
    // left out at zero, while Tax prints even as 0.00. Labels are right-aligned to dot 250 and
    // amounts to dot 378, so each start position depends on the length of the text: Subtotal is 8
    // characters, 250 - 96 = 154, sent as 9A 00.
    void totalsBlock_data()
    {
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("deliveryFee");
        QTest::addColumn<double>("tax");
        QTest::addColumn<QByteArray>("expected");  // from the Subtotal row to the rule before TOTAL
        QTest::newRow("no discount, no delivery, tax 0")
            << 0.0 << 0.0 << 0.0
            << bytesOf("1B 24 9A 00 1B 61 32 1C 2E 'Subtotal' 1B 24 32 01 1C 2E '250.00' 0A"
                       "1B 24 D6 00 1C 2E 'Tax' 1B 24 4A 01 1C 2E '0.00' 0A");
        // The discount is given as a positive number and printed with a minus sign. The sign takes
        // a character of its own, so -50.00 is six characters wide and starts at dot 306 (32 01),
        // just as 250.00 does.
        QTest::newRow("discount 50") << 50.0 << 0.0 << 10.0
                                     << bytesOf("1B 24 9A 00 1B 61 32 1C 2E 'Subtotal' 1B 24 32 01 1C 2E '250.00' 0A"
                                                "1B 24 9A 00 1C 2E 'Discount' 1B 24 32 01 1C 2E '-50.00' 0A"
                                                "1B 24 D6 00 1C 2E 'Tax' 1B 24 3E 01 1C 2E '10.00' 0A");
        // Amounts get two decimals with halves rounded away from zero: 0.125 is exact in binary,
        // so it is a true tie, and it prints as 0.13. The fee 1234.5 prints without a thousands
        // separator, as seven characters starting at dot 294 (26 01).
        QTest::newRow("discount and delivery")
            << 12.3 << 1234.5 << 0.125
            << bytesOf("1B 24 9A 00 1B 61 32 1C 2E 'Subtotal' 1B 24 32 01 1C 2E '250.00' 0A"
                       "1B 24 9A 00 1C 2E 'Discount' 1B 24 32 01 1C 2E '-12.30' 0A"
                       "1B 24 9A 00 1C 2E 'Delivery' 1B 24 26 01 1C 2E '1234.50' 0A"
                       "1B 24 D6 00 1C 2E 'Tax' 1B 24 4A 01 1C 2E '0.13' 0A");
    }
    // Cuts the block out of a full receipt, so the expected bytes do not depend on the header or
    // on the rows that follow.
    void totalsBlock()
    {
        QFETCH(double, discount);
        QFETCH(double, deliveryFee);
        QFETCH(double, tax);
        QFETCH(QByteArray, expected);
        ReceiptTicket t;
        t.customerName = QStringLiteral("Walk-in Guest");
        // The subtotal is set directly and the ticket has no items, so the printed 250.00 comes
        // from this field and not from adding up lines.
        t.subtotal = 250;
        t.discount = discount;
        t.deliveryFee = deliveryFee;
        t.tax = tax;
        const QByteArray bytes = encodeReceipt(t).bytes;
        const QByteArray subtotal = bytesOf("1B 24 9A 00 1B 61 32 1C 2E 'Subtotal'");
        // A rule alone would not be a unique mark, since the receipt prints several. The position
        // after it makes it one: BE 00 is dot 190, where a five-character TOTAL starts when
        // right-aligned to dot 250.
        const QByteArray closingRule = bytesOf("1B 24 00 00 1B 61 30 1C 2E ~ 0A 1B 24 BE 00");
        const qsizetype from = bytes.indexOf(subtotal);
        const qsizetype to = bytes.indexOf(closingRule);
        // indexOf gives -1 when a mark is missing, so this stops the test before mid() would slice
        // at a meaningless place.
        QVERIFY(from > 0 && to > from);
        QCOMPARE(hexText(bytes.mid(from, to - from)), hexText(expected));
    }

    // Each line is laid out twice because the ITEM cell differs: six columns on the receipt, where
    // a price cell follows, and ten on the kitchen ticket, which prints no prices. Names are cut
    // by character count, not at word breaks.
    void itemRows_data()
    {
        QTest::addColumn<TicketLine>("line");
        QTest::addColumn<QByteArray>("receiptRows");
        QTest::addColumn<QByteArray>("kitchenRows");
        // Twenty characters: 15 in the receipt's ITEM cell and 5 on a continuation row; the
        // kitchen ticket's cell holds 26.
        QTest::newRow("twenty-character name")
            << TicketLine{2, QStringLiteral("Paneer Butter Masala"), QString(), 210.0}
            << bytesOf("1B 24 00 00 1C 2E '2' 1B 24 3F 00 1C 2E 'Paneer Butter M' 1B 24 32 01 1B 61 32 1C 2E '420.00' 0A"
                       "1B 24 00 00 1B 61 30 1C 2E 1B 24 3F 00 1C 2E 'asala' 1B 24 7A 01 1B 61 32 1C 2E 0A")
            << bytesOf("1B 24 00 00 1C 2E '2' 1B 24 3F 00 1C 2E 'Paneer Butter Masala' 0A");
        QTest::newRow("no variation")
            << TicketLine{1, QStringLiteral("Lassi"), QString(), 60.0}
            << bytesOf("1B 24 00 00 1C 2E '1' 1B 24 3F 00 1C 2E 'Lassi' 1B 24 3E 01 1B 61 32 1C 2E '60.00' 0A")
            << bytesOf("1B 24 00 00 1C 2E '1' 1B 24 3F 00 1C 2E 'Lassi' 0A");
        // Thirty-one characters: two continuation rows on the receipt, one on the kitchen ticket.
        QTest::newRow("name over two continuations")
            << TicketLine{10, QStringLiteral("Chicken Tikka Masala with Naans"), QStringLiteral("Large Family"), 101.5}
            << bytesOf("1B 24 00 00 1C 2E '10' 1B 24 3F 00 1C 2E 'Chicken Tikka M' 1B 24 26 01 1B 61 32 1C 2E '1015.00' 0A"
                       "1B 24 00 00 1B 61 30 1C 2E 1B 24 3F 00 1C 2E 'asala with Naan' 1B 24 7A 01 1B 61 32 1C 2E 0A"
                       "1B 24 00 00 1B 61 30 1C 2E 1B 24 3F 00 1C 2E 's' 1B 24 7A 01 1B 61 32 1C 2E 0A"
                       "1B 24 00 00 1B 61 30 1C 2E 1B 24 3F 00 1C 2E '(Large Family)' 1B 24 FF 00 1C 2E 0A")
            << bytesOf("1B 24 00 00 1C 2E '10' 1B 24 3F 00 1C 2E 'Chicken Tikka Masala with ' 0A"
                       "1B 24 00 00 1C 2E 1B 24 3F 00 1C 2E 'Naans' 0A"
                       "1B 24 00 00 1C 2E 1B 24 3F 00 1C 2E '(Large Family)' 0A");
    }
    // Puts the same line into both tickets and compares just the item rows, so changes to other
    // parts of the layout show up in the golden test and not here.
    void itemRows()
    {
        QFETCH(TicketLine, line);
        QFETCH(QByteArray, receiptRows);
        QFETCH(QByteArray, kitchenRows);
        // Between the rule under the column heads and the rule after the items.
        const QByteArray headRule = bytesOf("'TOTAL' 0A 1B 24 00 00 1B 61 30 1B 45 00 1C 2E ~ 0A");
        // The two heads differ because the receipt's last heading is right-aligned and must be set
        // back to left (1B 61 30) before the rule, while the kitchen ticket has stayed
        // left-aligned. A change of style in the heading row therefore changes these marks too.
        const QByteArray headRuleKitchen = bytesOf("'ITEM' 0A 1B 24 00 00 1B 45 00 1C 2E ~ 0A");
        // Takes what lies between the end of the given head and the start of the next rule. The
        // search for 32 dashes starts after the head, because the head itself ends in such a rule.
        auto between = [](const QByteArray &bytes, const QByteArray &head) {
            const qsizetype from = bytes.indexOf(head) + head.size();
            const qsizetype to = bytes.indexOf(QByteArray(32, '-'), from);
            // Back to the start of the rule line: its position and style bytes.
            return bytes.mid(from, bytes.lastIndexOf(bytesOf("1B 24 00 00"), to) - from);
        };
        ReceiptTicket r;
        r.items = {line};
        QCOMPARE(hexText(between(encodeReceipt(r).bytes, headRule)), hexText(receiptRows));
        KitchenTicket k;
        k.items = {line};
        QCOMPARE(hexText(between(encodeKitchenTicket(k).bytes, headRuleKitchen)), hexText(kitchenRows));
    }

    // A variation whose name is empty prints no variation row; the unit price carries the
    // variation and the add-ons; the note stays off the paper.
    void linesFromCartLines()
    {
        // The dish's own price of 150 is the base that a chosen variation replaces: the second
        // line costs 220 + 15 = 235, not 150 more. The third takes the variation's 180 although
        // its name is empty, so a missing name must not be read as a missing variation.
        const RestaurantMenuItem dish(QStringLiteral("7"), QStringLiteral("Veg Thali"), QStringLiteral("c1"), QString(),
                                      FoodType::veg, QString(), 150.0);
        const RestaurantCartItem plain(dish, 2, QStringLiteral("no salt"));
        const RestaurantCartItem full(dish, 1, std::nullopt,
                                      RestaurantMenuItemVariation{QStringLiteral("v1"), QStringLiteral("Full"), 220.0},
                                      {RestaurantModifierItem{QStringLiteral("m1"), QStringLiteral("Ghee"), 15.0}});
        const RestaurantCartItem unnamed(dish, 3, std::nullopt,
                                         RestaurantMenuItemVariation{QStringLiteral("v2"), QString(), 180.0});
        const QList<std::tuple<int, QString, QString, double>> expected = {
            {2, QStringLiteral("Veg Thali"), QString(), 150.0},
            {1, QStringLiteral("Veg Thali"), QStringLiteral("Full"), 235.0},
            {3, QStringLiteral("Veg Thali"), QString(), 180.0},
        };
        const QList<RestaurantCartItem> lines = {plain, full, unnamed};
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const TicketLine l = TicketLine::fromCartItem(lines[i], OrderType::dineIn);
            // Unit prices are compared, not line totals: the first line has quantity 2 and still
            // expects 150. Multiplying by the quantity happens later, when the receipt is encoded.
            QCOMPARE(std::tuple(l.quantity, l.name, l.variationName, l.unitPrice), expected[i]);
        }
    }

    // The expected values fit a grid of 32 dots a column: a cell starts one dot before its column
    // boundary, except at the paper's edge, and ends six dots before the next one. Capacity is the
    // width divided by 12 dots a character, rounded down: columns 2 to 7 run from 63 to 250, 187 /
    // 12 gives 15.
    void cellCapacities_data()
    {
        QTest::addColumn<int>("firstColumn");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::newRow("0,2") << 0 << 2 << 4 << 0 << 58;
        QTest::newRow("0,4") << 0 << 4 << 10 << 0 << 122;
        QTest::newRow("0,6") << 0 << 6 << 15 << 0 << 186;
        QTest::newRow("0,8") << 0 << 8 << 20 << 0 << 250;
        QTest::newRow("2,6") << 2 << 6 << 15 << 63 << 250;
        QTest::newRow("2,10") << 2 << 10 << 26 << 63 << 378;
        QTest::newRow("4,8") << 4 << 8 << 20 << 127 << 378;
        QTest::newRow("6,6") << 6 << 6 << 15 << 191 << 378;
        QTest::newRow("8,4") << 8 << 4 << 10 << 255 << 378;
    }
    void cellCapacities()
    {
        QFETCH(int, firstColumn);
        QFETCH(int, columns);
        QFETCH(int, capacity);
        QFETCH(int, left);
        QFETCH(int, right);
        const CellGeometry g = cellGeometry(firstColumn, columns);
        QCOMPARE(g.capacity, capacity);
        QCOMPARE(g.left, left);
        QCOMPARE(g.right, right);
    }

    // Right alignment subtracts the text width from the cell's right edge: 378 - 13 x 12 = 222 and
    // 378 - 5 x 12 = 318, the same starts that receiptWorkedExamples expects as bytes. Left
    // alignment ignores the length.
    void textStarts()
    {
        QCOMPARE(cellTextStart(cellGeometry(4, 8), Align::Right, 13), 222);
        QCOMPARE(cellTextStart(cellGeometry(8, 4), Align::Right, 5), 318);
        QCOMPARE(cellTextStart(cellGeometry(8, 4), Align::Left, 5), 255);
        // Centring: 63 + 93.5 - 30 = 126.5, halves away from zero.
        QCOMPARE(cellTextStart(cellGeometry(2, 6), Align::Center, 5), 127);
        // Double width: 24 dots a character, never before the paper's edge.
        QCOMPARE(cellGeometry(0, 6, 24).capacity, 7);
        // Nine double-width characters take 216 dots in a cell of 58, so centring would begin at
        // 29 - 108 = -79. A position is sent as two unsigned bytes and cannot hold a negative
        // value, so it is held at 0.
        QCOMPARE(cellTextStart(cellGeometry(0, 2), Align::Center, 9, 24), 0);
    }

    // The changed column tells a plain substitute from a loss. Typographic marks, no-break spaces
    // and control characters are replaced without being reported; only a character that ends up as
    // "?" sets the flag.
    void textEncoding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("changed");
        QTest::newRow("plain") << QStringLiteral("Masala Dosa") << QByteArray("Masala Dosa") << false;
        QTest::newRow("typographic apostrophe and acute")
            << QStringLiteral("Chef\u2019s \u00B4Best\u00B4") << QByteArray("Chef's 'Best'") << false;
        // The two guillemets are treated differently: the opening one keeps its Latin-1 byte AB,
        // while the closing one becomes a straight double quote (22). The bullet becomes a full
        // stop.
        QTest::newRow("guillemet and bullet")
            << QStringLiteral("\u00ABHot\u00BB \u2022 Tea") << bytesOf("AB 'Hot' 22 20 2E 20 'Tea'") << false;
        QTest::newRow("no-break space") << QStringLiteral("10\u00A0pcs") << QByteArray("10 pcs") << false;
        QTest::newRow("Latin-1 letters") << QStringLiteral("Cr\u00E8me br\u00FBl\u00E9e \u00FF")
                                         << bytesOf("'Cr' E8 'me br' FB 'l' E9 'e ' FF") << false;
        // No text can send a command: the drawer kick, a cut, line breaks, DEL and C1 controls.
        QTest::newRow("control characters become spaces")
            << (QStringLiteral("A") + QChar(0x1B) + QStringLiteral("p") + QChar(0) + QChar(0x19) + QChar(0x1D)
                + QStringLiteral("V\n\t\r") + QChar(0x7F) + QChar(0x85) + QChar(0x9F) + QStringLiteral("B"))
            << QByteArray("A p" + QByteArray(3, ' ') + "V" + QByteArray(6, ' ') + "B") << false;
        // What the paper cannot take prints as "?", one for each character (an emoji is one).
        QTest::newRow("rupee sign") << QStringLiteral("\u20B9 250") << QByteArray("? 250") << true;
        // U+0100 is one past the last Latin-1 code; together with the row above that keeps U+00FF
        // as byte FF, it fixes both sides of the limit.
        QTest::newRow("first letter above Latin-1") << QStringLiteral("\u0100") << QByteArray("?") << true;
        QTest::newRow("Devanagari table code") << QStringLiteral("\u091F\u0947\u092C\u0932-\u0967")
                                               << QByteArray(4, '?') + "-?" << true;
        // The emoji is a surrogate pair, two QChars in the string, so the encoder has to step by
        // code point to print a single "?".
        QTest::newRow("emoji") << QStringLiteral("Tea \U0001F375") << QByteArray("Tea ?") << true;
    }
    void textEncoding()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QFETCH(bool, changed);
        bool actual = false;
        QCOMPARE(hexText(encodeTicketText(text, &actual)), hexText(expected));
        QCOMPARE(actual, changed);
    }

    // A field the paper cannot take is printed with stand-ins and named; the rest of the ticket
    // is as it would be.
    void unprintableFieldsPrintWithStandIns_data()
    {
        QTest::addColumn<QString>("ticket");
        QTest::addColumn<QByteArray>("printed");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("receipt restaurant name") << QStringLiteral("receipt name") << QByteArray("CAF\xC9 ?") << QStringList{"restaurant name"};
        QTest::newRow("receipt customer name and variation")
            << QStringLiteral("receipt customer") << "(" + QByteArray(3, '?') + ")" << QStringList{"customer name", "variation name"};
        QTest::newRow("kitchen note") << QStringLiteral("kitchen note") << QByteArray("Note: Extra ?")
                                      << QStringList{"note"};
        QTest::newRow("QR ticket's table code") << QStringLiteral("qr table") << "Table: " + QByteArray(4, '?') + "-?"
                                                << QStringList{"table code"};
    }
    // Encodes the ticket twice, once with the unprintable text and once with the question marks
    // typed in by hand, and expects equal bytes. That shows the substitution leaves positions and
    // row breaks as they would be for a name of that length.
    void unprintableFieldsPrintWithStandIns()
    {
        QFETCH(QString, ticket);
        QFETCH(QByteArray, printed);
        QFETCH(QStringList, fields);
        TicketBytes r;
        QByteArray plain;
        if (ticket == QLatin1String("receipt name")) {
            ReceiptTicket t = golden::receipt();
            t.restaurantName = QStringLiteral("Caf\u00E9 \u20B9");
            r = encodeReceipt(t);
            t.restaurantName = QStringLiteral("Caf\u00E9 ?");
            plain = encodeReceipt(t).bytes;
        } else if (ticket == QLatin1String("receipt customer")) {
            // Two fields are made unprintable in one ticket to check that both are reported, in
            // the order customer name, then variation name, and that the notice joins them with
            // "and".
            ReceiptTicket t = golden::receipt();
            t.customerName = QStringLiteral("\u0905\u0928\u093F\u0932");
            t.items.last().variationName = QStringLiteral("\u0939\u093E\u092B");
            r = encodeReceipt(t);
            t.customerName = QString(4, QLatin1Char('?'));
            t.items.last().variationName = QString(3, QLatin1Char('?'));
            plain = encodeReceipt(t).bytes;
        } else if (ticket == QLatin1String("kitchen note")) {
            KitchenTicket t = golden::kitchenTicket();
            t.note = QStringLiteral("Extra \U0001F336");
            r = encodeKitchenTicket(t);
            t.note = QStringLiteral("Extra ?");
            plain = encodeKitchenTicket(t).bytes;
        } else {
            r = encodeTableQr({QStringLiteral("\u091F\u0947\u092C\u0932-\u0967"), QStringLiteral("https://cafe.example/t/1")});
            plain = encodeTableQr({QString(4, QLatin1Char('?')) + QStringLiteral("-?"), QStringLiteral("https://cafe.example/t/1")}).bytes;
        }
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(hexText(r.bytes), hexText(plain));
        QVERIFY2(r.bytes.contains(printed), qPrintable(hexText(r.bytes)));
        QCOMPARE(r.changedFields, fields);
        QVERIFY(encodeTableQr(golden::tableQr()).changedFields.isEmpty());
        // The notice capitalises its first letter alone, so the second field name in the joined
        // form stays in lower case.
        QCOMPARE(standInNotice(fields), ticket == QLatin1String("receipt customer")
                                            ? QStringLiteral("Customer name and variation name printed with \"?\" for "
                                                             "characters the printer cannot print")
                                            : fields.first().left(1).toUpper() + fields.first().mid(1)
                                                  + QStringLiteral(" printed with \"?\" for characters the printer cannot print"));
    }

    // The QR symbol holds its data as UTF-8 (what phone scanners read), whatever the paper's
    // text can take; the printed lines keep their Latin-1 rule.
    void qrDataIsStoredAsUtf8_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("Latin-1 letter") << QStringLiteral("https://caf\u00E9.example/t/T1?area=Caf\u00E9");
        QTest::newRow("beyond Latin-1") << QStringLiteral("https://cafe.example/\u20B9/\u0939");
    }
    void qrDataIsStoredAsUtf8()
    {
        QFETCH(QString, url);
        const TicketBytes r = encodeTableQr({QStringLiteral("T1"), url});
        QVERIFY2(r.ok(), qPrintable(r.error));
        const QByteArray data = url.toUtf8();
        // The length counts bytes after UTF-8 encoding, plus the three bytes 31 50 30 that come
        // before the data. The first URL has 35 characters but 37 bytes, since each é takes two,
        // so 40 is stored; counting characters would cut off the end of the symbol's data.
        const qsizetype length = data.size() + 3;
        const QByteArray store = bytesOf("1D 28 6B") + char(length & 0xFF) + char(length >> 8) + bytesOf("31 50 30") + data
                                 + bytesOf("1D 28 6B 03 00 31 51 30");
        QVERIFY2(r.bytes.contains(store), qPrintable(hexText(r.bytes)));
        QCOMPARE(encodeQrData(QStringLiteral("a\u00E9")), QByteArray("a\xC3\xA9"));
    }

    // Upper-casing comes before encoding: a name that only upper-cases beyond Latin-1 gets a
    // stand-in.
    void restaurantNameIsUpperCasedBeforeEncoding()
    {
        ReceiptTicket t;
        // Lower-case ÿ is byte FF in Latin-1 and would print, but its capital is U+0178, outside
        // the set. Encoding first and upper-casing afterwards would miss this, while é becomes É
        // (C9) and stays printable.
        t.restaurantName = QStringLiteral("Caf\u00E9 \u00FFork");
        const TicketBytes r = encodeReceipt(t);
        QVERIFY(r.bytes.startsWith(bytesOf("1B 24 00 00 1B 61 31 1B 45 01 1D 21 01 1C 2E 'CAF' C9 ' ?ORK' 0A")));
        QCOMPARE(r.changedFields, QStringList{"restaurant name"});
        t.restaurantName = QStringLiteral("Caf\u00E9");
        QVERIFY(encodeReceipt(t).bytes.startsWith(bytesOf("1B 24 00 00 1B 61 31 1B 45 01 1D 21 01 1C 2E 'CAF' C9 0A")));
    }

    // Data cannot open the drawer or cut the paper from any field of a ticket.
    void dataCannotSendCommands()
    {
        // Spells out a drawer kick (1B 70) and a cut (1D 56) with their parameter bytes. Each
        // control character becomes one space and the letters stay, which gives the 'x p   V '
        // looked for below.
        const QString kick = QStringLiteral("x") + QChar(0x1B) + QStringLiteral("p") + QChar(0) + QChar(0x19)
                             + QChar(0x1D) + QStringLiteral("V") + QChar(0);
        ReceiptTicket r = golden::receipt();
        r.customerName = r.customerPhone = r.waiterName = r.address = r.riderName = r.note = kick;
        r.items.first().name = r.items.first().variationName = kick;
        const QByteArray bytes = encodeReceipt(r).bytes;
        QVERIFY(!bytes.isEmpty());
        QVERIFY(!bytes.contains(bytesOf("1B 70")));
        QVERIFY(!bytes.contains(bytesOf("1D 56")));
        QVERIFY(bytes.contains(bytesOf("'x p   V '")));
        // The same string is used as printed table code and as QR data, because the two go through
        // different encoders and each has to keep the command bytes out.
        const QByteArray qr = encodeTableQr({kick, kick}).bytes;
        QVERIFY(!qr.contains(bytesOf("1B 70")));
        QVERIFY(!qr.contains(bytesOf("1D 56")));
    }

    // The stored length is k + 3 in two bytes, low byte first.
    void qrStoreLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("40") << 40 << bytesOf("1D 28 6B 2B 00 31 50 30");
        QTest::newRow("252") << 252 << bytesOf("1D 28 6B FF 00 31 50 30");
        QTest::newRow("253") << 253 << bytesOf("1D 28 6B 00 01 31 50 30");
        QTest::newRow("300") << 300 << bytesOf("1D 28 6B 2F 01 31 50 30");
        QTest::newRow("65532, the longest") << 65532 << bytesOf("1D 28 6B FF FF 31 50 30");
    }
    void qrStoreLength()
    {
        QFETCH(int, length);
        QFETCH(QByteArray, header);
        // The fixed prefix is 18 characters long, so padding with length - 18 letters makes the
        // URL exactly as long as the row asks. It is all ASCII, so characters and bytes agree. A
        // changed prefix needs a changed 18 here and in the next test.
        const QString url = QStringLiteral("https://q.example/") + QString(length - 18, QLatin1Char('a'));
        const QByteArray bytes = encodeTableQr({QStringLiteral("T1"), url}).bytes;
        const QByteArray store = header + url.toLatin1() + bytesOf("1D 28 6B 03 00 31 51 30");
        QVERIFY2(bytes.contains(store), qPrintable(hexText(bytes)));
    }

    // One byte more than the stored length can count fails the ticket instead of wrapping round.
    void qrDataTooLongFailsTheTicket()
    {
        // 65533 + 3 = 65536 needs a third byte; kept to two it would read as 0. The encoder
        // reports an error and returns no bytes, so a half-built ticket cannot reach the printer.
        const QString url = QStringLiteral("https://q.example/") + QString(65533 - 18, QLatin1Char('a'));
        const TicketBytes r = encodeTableQr({QStringLiteral("T1"), url});
        QVERIFY(r.bytes.isEmpty());
        QCOMPARE(r.error, QStringLiteral("The QR code data is too long"));
    }

    // The widths here add up to 11. The builder does not throw or return the problem from row();
    // it records it, so a caller has to ask failed() before using the output.
    void malformedRowsFail()
    {
        EscPosBuilder b;
        b.row({{QStringLiteral("a"), 6, {}}, {QStringLiteral("b"), 5, {}}});
        QVERIFY(b.failed());
        QCOMPARE(b.error(), QStringLiteral("The cells of a row must add up to 12 columns"));
    }
};

QUENMORA_TEST(TestTicketEncoding)

#include "tst_ticket_encoding.moc"
