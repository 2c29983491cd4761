/*
 * Turns a preset label and a moment into a period, and turns dates, times and amounts into the
 * text used by requests, exports and screens. The spelling table feeds both the label lists and
 * the period type sent with a request, while presetPeriod matches the same labels as literals, so
 * the two must agree letter for letter. Many presets end at the midnight that begins their last
 * day; PeriodTest adds 24 hours to the end so that this day counts in full. The present moment is
 * always passed in, never read here.
 */
#include "restaurant/views/reports/RestaurantReportPeriod.h"

#include "restaurant/core/DateText.h"
#include "restaurant/core/MoneyText.h"

#include <QtCore/QHash>
#include <algorithm>
#include <QtCore/QLocale>

namespace quenmora::reports {

namespace {

constexpr qint64 daySeconds = 86400;

QDateTime midnight(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

// Midnight of the day that lies the given number of 24-hour spans before now.
QDateTime midnightDaysBefore(const QDateTime &now, int days)
{
    return midnight(now.addSecs(-qint64(days) * daySeconds).date());
}

struct Spellings {
    const char *label;
    const char *camel;
    const char *snake;
};

// The order here is the order of the labels in the lists. A label added here also needs its branch
// in presetPeriod, or it would be offered but leave the dates as they were.
constexpr Spellings spellings[] = {
    {"Today", "today", "today"},
    {"Current Week", "currentWeek", "current_week"},
    {"Last Week", "lastWeek", "last_week"},
    {"Last 7 Days", "last7Days", "last_7_days"},
    {"Current Month", "currentMonth", "current_month"},
    {"Last Month", "lastMonth", "last_month"},
    {"Current Year", "currentYear", "current_year"},
    {"Last Year", "lastYear", "last_year"},
};

const QString allTime = QStringLiteral("All Time");

}  // namespace

// The lists are built on the first call and live until the program ends, so the returned reference
// stays valid. The two longer lists are made from the first, which must therefore stand above
// them.
const QStringList &presetLabels(PresetTable table)
{
    static const QStringList eight = [] {
        QStringList l;
        for (const Spellings &s : spellings)
            l.append(QString::fromLatin1(s.label));
        return l;
    }();
    static const QStringList nine = eight + QStringList{allTime};
    static const QStringList allTimeFirst = QStringList{allTime} + eight;
    switch (table) {
    case PresetTable::Nine: return nine;
    case PresetTable::ExpenseNine: return allTimeFirst;
    case PresetTable::Eight: break;
    }
    return eight;
}

std::optional<Period> presetPeriod(const QString &label, const QDateTime &now, PresetTable table)
{
    const QDate today = now.date();
    const int weekday = today.dayOfWeek();  // Monday 1 .. Sunday 7
    if (label == QLatin1String("Today"))
        return Period{midnight(today), midnight(today)};
    // On a Wednesday (3) this goes back 2 days, to Monday; on a Monday it goes back 0 days and the
    // period is today alone.
    if (label == QLatin1String("Current Week"))
        return Period{midnightDaysBefore(now, weekday - 1), midnight(today)};
    // On a Wednesday (3) the start is 9 days back, the Monday of the week before, and the end 3
    // days back, its Sunday.
    if (label == QLatin1String("Last Week"))
        return Period{midnightDaysBefore(now, weekday + 6), midnightDaysBefore(now, weekday)};
    // The start keeps the time of day: at 15:00 on 14 May it is 15:00 on 7 May. The date texts
    // drop the hour, but PeriodTest compares with it.
    if (label == QLatin1String("Last 7 Days"))
        return Period{now.addSecs(-7 * daySeconds), now};
    if (label == QLatin1String("Current Month"))
        return Period{midnight(QDate(today.year(), today.month(), 1)), midnight(today)};
    if (label == QLatin1String("Last Month")) {
        // Both bounds are counted from the first of this month, so month lengths and the turn of
        // the year need no special case: 14 March 2025 gives 1 to 28 February, and any day in
        // January gives the December before.
        const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
        return Period{midnight(first), midnight(QDate(today.year(), today.month(), 1).addDays(-1))};
    }
    if (label == QLatin1String("Current Year"))
        return Period{midnight(QDate(today.year(), 1, 1)), now};
    if (label == QLatin1String("Last Year"))
        return Period{midnight(QDate(today.year() - 1, 1, 1)), midnight(QDate(today.year() - 1, 12, 31))};
    // "All Time" depends on the table as well as the label; with the table of eight it falls
    // through to none.
    if (label == allTime && table == PresetTable::Nine)
        return Period{midnight(QDate(2020, 1, 1)), now};
    if (label == allTime && table == PresetTable::ExpenseNine)
        return Period{midnight(QDate(2020, 1, 1)), midnight(QDate(today.year() + 1, 12, 31))};
    return std::nullopt;
}

std::optional<QString> rangeType(const QString &label, RangeSpelling spelling)
{
    if (spelling == RangeSpelling::None)
        return std::nullopt;
    for (const Spellings &s : spellings) {
        if (label == QLatin1String(s.label)) {
            // The two spellings left over, Snake and SnakeNoAllTime, share the snake column and
            // differ only for "All Time" below.
            const bool camel = spelling == RangeSpelling::Camel || spelling == RangeSpelling::ExpenseCamel;
            return QString::fromLatin1(camel ? s.camel : s.snake);
        }
    }
    if (label == allTime) {
        if (spelling == RangeSpelling::Snake)
            return QStringLiteral("all_time");
        if (spelling == RangeSpelling::ExpenseCamel)
            return QStringLiteral("all");
    }
    return std::nullopt;
}

QString requestDate(const QDateTime &date)
{
    return date.date().toString(QStringLiteral("yyyy-MM-dd"));
}

// The seconds of the time itself are never sent. 23:59 gives "23:59:59" with both flags but
// "23:59" when withSeconds is off, as endOfMinute then has no effect.
QString requestTime(QTime time, bool withSeconds, bool endOfMinute)
{
    QString text = time.toString(QStringLiteral("HH:mm"));
    if (withSeconds)
        text += endOfMinute ? QStringLiteral(":59") : QStringLiteral(":00");
    return text;
}

QString exportMoment(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString displayDate(const QDateTime &date)
{
    return date.date().toString(QStringLiteral("dd-MM-yyyy"));
}

QString displayTime(QTime time)
{
    return quenmora::dates::text(time, quenmora::dates::Style::shortClock);
}

QString formatCurrency(double amount)
{
    return money::rupees(amount, 2);
}

QDate pickerFirstDate()
{
    return QDate(2020, 1, 1);
}

QDate pickerLastDate()
{
    return QDate(2030, 1, 1);
}

QDate pickerInitialDate(const QDateTime &bound)
{
    const QDate day = bound.date();
    if (!day.isValid())
        return pickerFirstDate();
    // Only the day the picker opens on is held in range; the bound itself is untouched. From a
    // bound of 31 December 2030 the picker opens on 1 January 2030.
    return std::clamp(day, pickerFirstDate(), pickerLastDate());
}

QString timeWindowText(QTime startTime, QTime endTime)
{
    return displayTime(startTime) + QStringLiteral(" - ") + displayTime(endTime)
           + (startTime > endTime ? QStringLiteral(", overnight") : QString());
}

QString salesDataLine(const QDateTime &start, const QDateTime &end, QTime startTime, QTime endTime)
{
    const QString from = displayDate(start);
    const QString to = displayDate(end);
    const QString window = timeWindowText(startTime, endTime);
    // The shown dates are compared, not the moments, so midnight and 15:00 of one day read as a
    // single day.
    if (from == to)
        return QStringLiteral("Sales data for ") + from + QStringLiteral(", Time period: ") + window;
    return QStringLiteral("Sales data from ") + from + QStringLiteral(" to ") + to
           + QStringLiteral(", Time period each day: ") + window;
}

bool withinPeriod(const QDateTime &moment, const QDateTime &start, const QDateTime &end)
{
    return PeriodTest(start, end).contains(PeriodTest::instantOf(moment));
}

// For 1 to 14 May, both at midnight, the limits are 23:59:59 on 30 April and 00:00 on 15 May, both
// exclusive. An invalid bound stays invalid through addSecs and so leaves its limit empty.
PeriodTest::PeriodTest(const QDateTime &start, const QDateTime &end)
    : m_after(instantOf(start.addSecs(-1))), m_before(instantOf(end.addSecs(daySeconds)))
{
}

std::optional<qint64> PeriodTest::instantOf(const QDateTime &moment)
{
    if (!moment.isValid())
        return std::nullopt;
    return moment.toMSecsSinceEpoch();
}

// As QDateTime compares: an invalid moment comes before every valid one.
bool PeriodTest::contains(std::optional<qint64> instant) const
{
    // A row without an instant never passes. An empty lower limit lets every instant by, an empty
    // upper limit none; each limit is tested for a value before it is read.
    return instant && (!m_after || *m_after < *instant) && m_before && *instant < *m_before;
}

}  // namespace quenmora::reports
