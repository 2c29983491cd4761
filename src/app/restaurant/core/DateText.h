#pragma once
// Dates and times as people read them: one named style each, and every screen, ticket and export
// writes a date or a time through these. English (United States) names; a moment is shown in the
// local time zone; an invalid date or time gives an empty text.
//
//   dates::text(order.createdAt, dates::Style::dayTime)  // "05 Sep, 06:07 PM"
#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace quenmora::dates {

enum class Style {
    clock,           // "06:07 PM"
    shortClock,      // "6:07 PM"
    clockSeconds,    // "06:07:09 PM"
    dayMonth,        // "05 Sep"
    shortDayMonth,   // "5 Sep"
    dayTime,         // "05 Sep, 06:07 PM": an order, a booking or a removal in a list
    dateTime,        // "05 Sep 2024, 06:07 PM": an order in detail, an export
    date,            // "05 Sep 2024"
    dateComma,       // "05 Sep, 2024"
    monthFirstDate,  // "Sep 05, 2024"
    shortYearDate,   // "05 Sep 24"
    longDate,        // "05 September, 2024"
    numericDate,     // "05/09/24"
    monthYear,       // "September 2024"
    month,           // "September"
    weekday,         // "Thursday"
    fullDay,         // "Thursday, 5 September 2024"
    ticketDate,      // "05/09/2024": printed tickets
    ticketTime,      // "18:07": printed tickets, 24-hour
};

QString text(const QDateTime &at, Style style);
QString text(QDate day, Style style);
QString text(QTime time, Style style);

}  // namespace quenmora::dates
