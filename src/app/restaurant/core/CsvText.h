#pragma once
// Plain comma-separated texts for the clipboard exports: one record per line, fields never
// quoted, so a field may hold neither the separator nor a line break, and a field that a
// spreadsheet would run as a formula is kept as text.
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace quenmora::csv {

// The field with every "," made a blank, every line break (CR, LF, and the Unicode line and
// paragraph separators) made a blank, and a leading "'" when it starts with "=", "+", "-", "@",
// a tab or a carriage return (after leading blanks), which spreadsheets read as a formula.
QString plainField(const QString &value);

// The fields made plain and joined by ",", ended by a line feed.
QString plainLine(const QStringList &fields);

}  // namespace quenmora::csv
