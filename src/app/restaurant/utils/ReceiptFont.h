#pragma once
// The receipt card's typeface, Courier Prime's code cut (the one cut whose installed files name
// their faces apart). Those files write a negative number into the OS/2 table's unsigned Windows
// descent (64,697 units of 2,048), and Qt takes that table's Windows metrics for a font's height
// unless the font asks for its typographic ones: every line would be some 32 em tall, pushing all
// but the first lines out of the card. When a GUI application starts it registers copies of those
// files that ask for their typographic metrics (the same as their horizontal header's) under a
// family of their own, "Courier Prime Slip" (AppTheme.receiptFont), which the installed files
// cannot shadow; without the copies the family stands for the installed cut.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace quenmora::fonts {

// The receipt card's family, and the installed one it is copied from.
QString receiptFamily();
QString installedReceiptFamily();
// The installed files of the receipt family's faces (upright and italic) that were found.
QStringList receiptFaceFiles();
// An OpenType or TrueType font's bytes with its "use typographic metrics" flag set and its family
// `from` renamed `to` (of the same length) in its name table; empty when the bytes hold no such
// font, its typographic ascent and descent are both zero, or it does not name `from`.
QByteArray receiptCopy(const QByteArray &font, const QString &from, const QString &to);
// Registers the copies (done once when a GUI application starts).
void useReceiptFaces();

}  // namespace quenmora::fonts
