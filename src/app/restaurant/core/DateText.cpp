/*
 * Turns a moment, a day or a time of day into text by looking up the style's pattern and
 * formatting it with one fixed English locale. The three overloads share that lookup and locale,
 * and check validity first.
 */
#include "restaurant/core/DateText.h"

#include <QtCore/QLocale>

namespace quenmora::dates {

namespace {

QString pattern(Style style)
{
    // With AP in the pattern, "hh" and "h" count 1 to 12; "HH" stays on 24 hours, so 18:07 gives
    // "06:07 PM" or "18:07".
    switch (style) {
    case Style::clock: return QStringLiteral("hh:mm AP");
    case Style::shortClock: return QStringLiteral("h:mm AP");
    case Style::clockSeconds: return QStringLiteral("hh:mm:ss AP");
    case Style::dayMonth: return QStringLiteral("dd MMM");
    case Style::shortDayMonth: return QStringLiteral("d MMM");
    case Style::dayTime: return QStringLiteral("dd MMM, hh:mm AP");
    case Style::dateTime: return QStringLiteral("dd MMM yyyy, hh:mm AP");
    case Style::date: return QStringLiteral("dd MMM yyyy");
    case Style::dateComma: return QStringLiteral("dd MMM, yyyy");
    case Style::monthFirstDate: return QStringLiteral("MMM dd, yyyy");
    case Style::shortYearDate: return QStringLiteral("dd MMM yy");
    case Style::longDate: return QStringLiteral("dd MMMM, yyyy");
    case Style::numericDate: return QStringLiteral("dd/MM/yy");
    case Style::monthYear: return QStringLiteral("MMMM yyyy");
    case Style::month: return QStringLiteral("MMMM");
    case Style::weekday: return QStringLiteral("dddd");
    case Style::fullDay: return QStringLiteral("dddd, d MMMM yyyy");
    case Style::ticketDate: return QStringLiteral("dd/MM/yyyy");
    case Style::ticketTime: return QStringLiteral("HH:mm");
    }
    return QString();
}

const QLocale &english()
{
    // Built once and independent of the system's language, so month and day names do not change
    // with the machine.
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

}  // namespace

QString text(const QDateTime &at, Style style)
{
    // The conversion comes before formatting: 12:37 UTC reads 18:07 in a +05:30 zone.
    return at.isValid() ? english().toString(at.toLocalTime(), pattern(style)) : QString();
}

QString text(QDate day, Style style)
{
    // A QDate has no time of day, so only styles made of date fields suit this overload.
    return day.isValid() ? english().toString(day, pattern(style)) : QString();
}

QString text(QTime time, Style style)
{
    return time.isValid() ? english().toString(time, pattern(style)) : QString();
}

}  // namespace quenmora::dates
