/*
 * Builds single fields and whole lines of comma-separated text. Both field forms first ask
 * startsFormula about the raw value and put an apostrophe in front on a match. They then differ:
 * the plain form replaces separators and breaks by blanks, the quoted form keeps them inside
 * double quotes.
 */
#include "restaurant/core/CsvText.h"

namespace quenmora::csv {

namespace {

bool startsFormula(const QString &value)
{
    if (value.isEmpty())
        return false;
    if (value.front() == QLatin1Char('\t') || value.front() == QLatin1Char('\r'))
        return true;
    for (const QChar c : value) {
        if (c == QLatin1Char(' '))
            continue;
        // The first character that is not a blank decides, so "  =A1" matches and "a=1" does not;
        // a negative number such as "-5" matches too and becomes "'-5".
        return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@');
    }
    return false;
}

}  // namespace

QString plainField(const QString &value)
{
    // Checked on the raw text: a leading tab or carriage return is itself a formula trigger.
    const bool formula = startsFormula(value);
    QString out;
    out.reserve(value.size() + 1);
    if (formula)
        out.append(QLatin1Char('\''));
    // Each character is replaced one for one, so CR LF leaves two blanks.
    for (const QChar c : value) {
        if (c == QLatin1Char(',') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028)
            || c == QChar(0x2029) || c == QChar(0x0085) || c == QChar(0x000B) || c == QChar(0x000C))
            out.append(QLatin1Char(' '));
        else
            out.append(c);
    }
    return out;
}

QString plainLine(const QStringList &fields)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line.append(QLatin1Char(','));
        line.append(plainField(fields.at(i)));
    }
    line.append(QLatin1Char('\n'));
    return line;
}

QString quotedField(const QString &value, Quoting quoting)
{
    QString f = startsFormula(value) ? QLatin1Char('\'') + value : value;
    if (quoting == Quoting::always || f.contains(QLatin1Char(',')) || f.contains(QLatin1Char('"'))
        || f.contains(QLatin1Char('\n')) || f.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer pair is added, or that pair would be doubled
        // too: a"b becomes "a""b".
        f.replace(QLatin1String("\""), QLatin1String("\"\""));
        f = QLatin1Char('"') + f + QLatin1Char('"');
    }
    return f;
}

}  // namespace quenmora::csv
