#pragma once
// Comma-separated texts for the clipboard exports. In every form a field that a spreadsheet
// would run as a formula is kept as text. Plain lines never quote, so a field may hold neither
// the separator nor a line break; quoted fields follow the usual double-quote rules.
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace quenmora::csv {

// The field with every "," made a blank, every line break (CR, LF, and the Unicode line and
// paragraph separators) made a blank, and a leading "'" when it starts with "=", "+", "-", "@",
// a tab or a carriage return (after leading blanks), which spreadsheets read as a formula.
QString plainField(const QString &value);

// The fields made plain and joined by ",", ended by a line feed.
QString plainLine(const QStringList &fields);

enum class Quoting { whenNeeded, always };

// The field with a leading "'" when a spreadsheet would run it as a formula (as plainField), put
// in double quotes with its quotes doubled: always, or when it holds a ",", a quote or a line break.
QString quotedField(const QString &value, Quoting quoting = Quoting::whenNeeded);

}  // namespace quenmora::csv
