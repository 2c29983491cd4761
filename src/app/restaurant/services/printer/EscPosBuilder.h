#pragma once
// ESC/POS byte streams for the 58 mm thermal printer: 384 dots across, 32 characters of the
// normal font a line. The builder keeps the printer's current style and sends only what
// changes; it never sends an initialise, code-table or cut command.
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace quenmora::printing {

enum class Align { Left, Center, Right };

struct TextStyle {
    Align align = Align::Left;
    bool bold = false;
    int height = 1;  // 1 or 2
    int width = 1;   // 1 or 2
    bool operator==(const TextStyle &) const = default;
};

// One cell of a twelve-column row: its width in grid columns and its style; `field` names the
// data it prints ("customer name"), empty for the ticket's own words.
struct RowCell {
    QString text;
    int columns = 1;
    TextStyle style;
    QString field{};
};

// Where a cell sits on the paper, in dots, and how many characters it holds.
struct CellGeometry {
    int left = 0;
    int right = 0;
    int capacity = 0;
};

inline constexpr int paperDots = 384;
inline constexpr int gridColumns = 12;
inline constexpr int ruleLength = 32;

// A cell starting at grid column firstColumn, columns wide, for a character charWidth dots wide.
CellGeometry cellGeometry(int firstColumn, int columns, int charWidth = 12);
// The start position of a cell's text of n characters (never below 0).
int cellTextStart(const CellGeometry &cell, Align align, int n, int charWidth = 12);

// Paper text: typographic quotes, the bullet and the no-break space become their plain forms;
// control characters (C0, DEL, C1) become spaces, one for one, so no text can send a command.
// Every character is then one Latin-1 byte; one the paper cannot take (above U+00FF: the rupee
// sign, Devanagari, an emoji) prints as the stand-in "?", and *changed is set.
QByteArray encodeTicketText(const QString &text, bool *changed = nullptr);
inline constexpr char standInCharacter = '?';

// QR symbol data: the text as UTF-8, as phone scanners read a QR code's bytes; control
// characters become spaces. Not bound to the paper's Latin-1.
QByteArray encodeQrData(const QString &data);

class EscPosBuilder {
public:
    // A text line at print position 0; never cut (a long line is wrapped by the printer).
    // `field` names the data it prints, as for a cell.
    void textLine(const QString &text, const TextStyle &style = {}, const QString &field = {});
    // 32 "-" in the default style.
    void rule();
    // Cells whose widths add up to 12; text longer than its cell goes on continuation rows.
    void row(const QList<RowCell> &cells);
    // ESC d n.
    void feed(int lines);
    // The printer's own QR symbol of the data as UTF-8 (encodeQrData): centred, module size 6,
    // error correction H.
    void qrCode(const QString &data);

    bool failed() const { return !m_error.isEmpty(); }
    // The first failure (a malformed row, data too long for a QR code).
    QString error() const { return m_error; }
    QByteArray bytes() const { return m_out; }
    // The fields printed with stand-ins for characters the paper cannot take, each once, in the
    // order met.
    QStringList changedFields() const { return m_changed; }

private:
    void styleChange(const TextStyle &to);
    void setPosition(int dots);
    QByteArray encode(const QString &text, const QString &field);
    void fail(const QString &error);

    TextStyle m_style;
    QByteArray m_out;
    QString m_error;
    QStringList m_changed;
};

}  // namespace quenmora::printing
