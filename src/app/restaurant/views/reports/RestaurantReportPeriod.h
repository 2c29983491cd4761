#pragma once
// The period rules every report screen shares: the preset tables, the period types sent with
// a request, the request, display and picker values of dates and times, and the money text.
#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <optional>

namespace quenmora::reports {

// Which preset labels a report offers: the eight from "Today" to "Last Year", those and "All
// Time" (from 1 January 2020 to now), or "All Time" first, reaching to the end of next year.
enum class PresetTable { Eight, Nine, ExpenseNine };

// How a report spells the period type it sends with a request.
enum class RangeSpelling {
    None,          // no period type is sent
    Camel,         // "currentWeek", "last7Days"; no "All Time"
    Snake,         // "current_week", "last_7_days", "all_time"
    SnakeNoAllTime,// as Snake, without "All Time"
    ExpenseCamel,  // as Camel, with "all" for "All Time"
};

const QStringList &presetLabels(PresetTable table);

struct Period {
    QDateTime start;
    QDateTime end;
    bool operator==(const Period &) const = default;
};

// The period a preset label gives at the moment now (local time); none for a label the table
// does not hold, which leaves the period as it was.
std::optional<Period> presetPeriod(const QString &label, const QDateTime &now, PresetTable table);

// The period type of a label; none when the spelling sends none or does not know the label.
std::optional<QString> rangeType(const QString &label, RangeSpelling spelling);

// Request values: "yyyy-MM-dd"; "HH:mm", or "HH:mm:ss" with seconds ":00", or ":59" for the end
// of a window, so that the window holds the whole of its last minute.
QString requestDate(const QDateTime &date);
QString requestTime(QTime time, bool withSeconds = false, bool endOfMinute = false);
// A moment in an export: "yyyy-MM-dd HH:mm", with its year.
QString exportMoment(const QDateTime &moment);
// Display values: "dd-MM-yyyy"; the time of day in 12-hour form ("9:05 AM").
QString displayDate(const QDateTime &date);
QString displayTime(QTime time);
// "₹" with Indian grouping and exactly two decimals; a negative amount starts with "-".
QString formatCurrency(double amount);

// The date picker offers 1 January 2020 to 1 January 2030; it opens on the bound's day, held
// inside that range.
QDate pickerFirstDate();
QDate pickerLastDate();
QDate pickerInitialDate(const QDateTime &bound);

// The daily window as shown: "9:05 AM - 10:00 PM"; a start later than the end runs past midnight
// and says so: "5:16 AM - 1:00 AM, overnight".
QString timeWindowText(QTime startTime, QTime endTime);
// "for <start>" when both dates read the same, else "from <start> to <end>": the period lines
// of the item, category, delivery and tax reports.
QString salesDataLine(const QDateTime &start, const QDateTime &end, QTime startTime, QTime endTime);

// The client-side period test of the audit reports: strictly after the start minus one second
// and strictly before the end plus one day.
bool withinPeriod(const QDateTime &moment, const QDateTime &start, const QDateTime &end);

// withinPeriod for many rows against one period: the bounds are worked out once, and a row's
// moment is given as its instant (instantOf, worked out once when the rows load), so a pass
// over the rows does no date arithmetic.
class PeriodTest {
public:
    PeriodTest(const QDateTime &start, const QDateTime &end);
    // The instant of a moment (milliseconds since the epoch); none for an invalid moment.
    static std::optional<qint64> instantOf(const QDateTime &moment);
    bool contains(std::optional<qint64> instant) const;

private:
    std::optional<qint64> m_after;   // none: every instant is after an invalid start
    std::optional<qint64> m_before;  // none: no instant is before an invalid end
};

}  // namespace quenmora::reports
