/*
 * Turns ticket text, rows and QR data into one growing ESC/POS byte buffer. Paper text becomes one
 * Latin-1 byte per character, so byte counts serve as character counts when cells are placed and
 * wrapped. Each line or cell sends its position, then its style, then its bytes, and the last
 * style is remembered to leave out repeats. The first failure is kept and the failing call adds no
 * bytes, but later calls still append, so check for an error before using the buffer.
 */
#include "restaurant/services/printer/EscPosBuilder.h"

#include <algorithm>
#include <cmath>

namespace quenmora::printing {

namespace {

constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;
constexpr char FS = 0x1C;

// Grid line k of the row: 0, then 32k - 1 dots.
int gridLine(int k) { return k == 0 ? 0 : 32 * k - 1; }

int charWidthFor(const TextStyle &style) { return style.width == 2 ? 24 : 12; }

char32_t plainForm(char32_t c)
{
    switch (c) {
    case U'\u2019':  // right single quotation mark
    case U'\u00B4':  // acute accent
        return U'\'';
    case U'\u00BB':  // right-pointing double angle quotation mark
        return U'"';
    case U'\u2022':  // bullet
        return U'.';
    case U'\u00A0':  // no-break space
        return U' ';
    default:
        break;
    }
    // Line feeds and tabs fall here too, so text cannot end a printed line early.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return U' ';
    return c;
}

}  // namespace

CellGeometry cellGeometry(int firstColumn, int columns, int charWidth)
{
    CellGeometry g;
    g.left = gridLine(firstColumn);
    // The 5 dots keep a gap before the next cell. Columns 0 to 5 run from dot 0 to 191 - 5 = 186,
    // which holds 15 normal characters or 7 of double width.
    g.right = gridLine(firstColumn + columns) - 5;
    g.capacity = charWidth > 0 ? std::max(0, (g.right - g.left) / charWidth) : 0;
    return g;
}

int cellTextStart(const CellGeometry &cell, Align align, int n, int charWidth)
{
    // In a cell from 191 to 378, five normal characters set to the right start at 378 - 60 = 318;
    // centred, they start at 191 + 93.5 - 30 = 254.5, rounded to 255.
    double start = cell.left;
    if (align == Align::Right)
        start = cell.right - double(n) * charWidth;
    else if (align == Align::Center)
        start = cell.left + (cell.right - cell.left) / 2.0 - double(n) * charWidth / 2.0;
    return std::max(0, int(std::lround(start)));
}

QByteArray encodeTicketText(const QString &text, bool *changed)
{
    QByteArray out;
    out.reserve(text.size());
    // Whole code points are walked, so an emoji held as a surrogate pair becomes one "?". *changed
    // is never set back to false here, so the caller must start it that way.
    for (const char32_t raw : text.toUcs4()) {
        const char32_t c = plainForm(raw);
        if (c > 0xFF) {
            if (changed)
                *changed = true;
            out.append(standInCharacter);
        } else {
            out.append(char(c));
        }
    }
    return out;
}

QByteArray encodeQrData(const QString &data)
{
    QString text;
    text.reserve(data.size());
    for (const QChar c : data) {
        const char16_t u = c.unicode();
        text.append(u < 0x20 || (u >= 0x7F && u <= 0x9F) ? QChar(u' ') : c);
    }
    return text.toUtf8();
}

void EscPosBuilder::fail(const QString &error)
{
    if (m_error.isEmpty())
        m_error = error;
}

QByteArray EscPosBuilder::encode(const QString &text, const QString &field)
{
    bool changed = false;
    QByteArray bytes = encodeTicketText(text, &changed);
    if (changed && !field.isEmpty() && !m_changed.contains(field))
        m_changed.append(field);
    return bytes;
}

void EscPosBuilder::styleChange(const TextStyle &to)
{
    if (to.align != m_style.align) {
        const char n = to.align == Align::Left ? '0' : to.align == Align::Center ? '1' : '2';
        m_out.append(ESC).append('a').append(n);
    }
    if (to.bold != m_style.bold)
        m_out.append(ESC).append('E').append(char(to.bold ? 1 : 0));
    // Height goes in the low four bits and width in the high four, each less one: double both ways
    // gives 1 + 16 = 17.
    if (to.height != m_style.height || to.width != m_style.width)
        m_out.append(GS).append('!').append(char((to.height - 1) + 16 * (to.width - 1)));
    // Sent even when the style is unchanged: it turns off the printer's multi-byte character mode,
    // in which high Latin-1 bytes could be read in pairs.
    m_out.append(FS).append('.');
    m_style = to;
}

void EscPosBuilder::setPosition(int dots)
{
    // Low byte first: 318 goes as 0x3E, 0x01.
    m_out.append(ESC).append('$').append(char(dots & 0xFF)).append(char((dots >> 8) & 0xFF));
}

void EscPosBuilder::textLine(const QString &text, const TextStyle &style, const QString &field)
{
    const QByteArray bytes = encode(text, field);
    setPosition(0);
    styleChange(style);
    m_out.append(bytes).append('\n');
}

void EscPosBuilder::rule()
{
    textLine(QString(ruleLength, QLatin1Char('-')));
}

void EscPosBuilder::row(const QList<RowCell> &cells)
{
    int total = 0;
    for (const RowCell &cell : cells) {
        if (cell.columns < 1)
            return fail(QStringLiteral("A row cell must be at least one column wide"));
        total += cell.columns;
    }
    if (total != gridColumns)
        return fail(QStringLiteral("The cells of a row must add up to %1 columns").arg(gridColumns));

    // Where each cell sits, and what it has still to print.
    QList<CellGeometry> geometry;
    QList<QByteArray> rest;
    int column = 0;
    for (const RowCell &cell : cells) {
        const QByteArray bytes = encode(cell.text, cell.field);
        const CellGeometry g = cellGeometry(column, cell.columns, charWidthFor(cell.style));
        // With a capacity of 0 the rest would never get shorter and the loop below would not end.
        if (g.capacity == 0 && !bytes.isEmpty())
            return fail(QStringLiteral("A row cell is too narrow for its text"));
        geometry.append(g);
        rest.append(bytes);
        column += cell.columns;
    }
    // Runs at least once, so a row of empty cells still prints a blank line. Twenty normal
    // characters in a six-column cell print as 15 and then 5, cut by count and not at spaces.
    do {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const TextStyle &style = cells[i].style;
            const QByteArray part = rest[i].left(geometry[i].capacity);
            rest[i].remove(0, part.size());
            setPosition(cellTextStart(geometry[i], style.align, int(part.size()), charWidthFor(style)));
            styleChange(style);
            m_out.append(part);
        }
        m_out.append('\n');
    } while (std::any_of(rest.cbegin(), rest.cend(), [](const QByteArray &r) { return !r.isEmpty(); }));
}

void EscPosBuilder::feed(int lines)
{
    // The count is a single byte: 300 becomes 255 and a negative number 0.
    m_out.append(ESC).append('d').append(char(std::clamp(lines, 0, 255)));
}

void EscPosBuilder::qrCode(const QString &data)
{
    const QByteArray bytes = encodeQrData(data);
    // The stored length counts the two function bytes that precede the data.
    const qsizetype length = bytes.size() + 3;
    // The length covers '1', 'P', '0' and the data and must fit two bytes, so at most 65532 data
    // bytes pass.
    if (length > 0xFFFF)
        return fail(QStringLiteral("The QR code data is too long"));
    styleChange({Align::Center, false, 1, 1});
    static const char moduleSize[] = {GS, '(', 'k', 3, 0, '1', 'C', 6};
    static const char errorLevel[] = {GS, '(', 'k', 3, 0, '1', 'E', '3'};
    static const char printSymbol[] = {GS, '(', 'k', 3, 0, '1', 'Q', '0'};
    // The arrays contain zero bytes, so their size is passed explicitly. Module size and error
    // level go before the data, and the print command last, as it draws the stored symbol.
    m_out.append(moduleSize, sizeof moduleSize);
    m_out.append(errorLevel, sizeof errorLevel);
    m_out.append(GS).append('(').append('k').append(char(length & 0xFF)).append(char((length >> 8) & 0xFF));
    m_out.append('1').append('P').append('0').append(bytes);
    m_out.append(printSymbol, sizeof printSymbol);
}

}  // namespace quenmora::printing
