// The source scans' reading of a file: its text with comments and literals blanked (lines and
// columns kept), so that a pattern is looked for in code only.
#pragma once

#include <QtCore/QString>

namespace sourcetext {

enum class Language { cpp, qml };

// C++: comments, character and string literals, raw ones too. QML: comments, and string
// literals in single, double or back quotes (a template literal may span lines).
inline QString codeOnly(const QString &text, Language language)
{
    QString out = text;
    const qsizetype n = text.size();
    auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (out[k] != QLatin1Char('\n'))
                out[k] = QLatin1Char(' ');
    };
    const auto isQuote = [language](QChar c) {
        return c == QLatin1Char('"') || c == QLatin1Char('\'')
               || (language == Language::qml && c == QLatin1Char('`'));
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (text.mid(i, 2) == u"//") {
            qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            end = end < 0 ? n : end;
            blank(i, end);
            i = end;
        } else if (text.mid(i, 2) == u"/*") {
            qsizetype end = text.indexOf(u"*/", i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (language == Language::cpp && c == QLatin1Char('R') && text.mid(i + 1, 1) == u"\""
                   && (i == 0 || !(text[i - 1].isLetterOrNumber() || text[i - 1] == QLatin1Char('_')))) {
            const qsizetype open = text.indexOf(QLatin1Char('('), i + 2);
            if (open < 0)
                break;
            const QString close = QLatin1Char(')') + text.mid(i + 2, open - i - 2) + QLatin1Char('"');
            qsizetype end = text.indexOf(close, open);
            end = end < 0 ? n : end + close.size();
            blank(i, end);
            i = end;
        } else if (isQuote(c)) {
            qsizetype j = i + 1;
            while (j < n && text[j] != c && (c == QLatin1Char('`') || text[j] != QLatin1Char('\n')))
                j += text[j] == QLatin1Char('\\') ? 2 : 1;
            blank(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

}  // namespace sourcetext
