/*
 * Works out the day grid, the month steps, the wheel movements and the typed times of a date and
 * time picker. The functions keep no state: the caller passes in the shown month, the range, the
 * wheel's index or the scroll remainder, and gets the new value back. QML exchanges dates as ISO
 * text, and stepMonth and typedTimeOf answer an impossible request with an empty map.
 */
#include "restaurant/views/reports/RestaurantDatePickerRules.h"

#include "restaurant/core/DateText.h"
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <cmath>

RestaurantDatePickerRules::RestaurantDatePickerRules(QObject *parent) : QObject(parent) {}

QList<RestaurantDatePickerRules::Cell> RestaurantDatePickerRules::monthCells(int year, int month, QDate first, QDate last)
{
    QList<Cell> cells;
    const QDate firstOfMonth(year, month, 1);
    if (!firstOfMonth.isValid())
        return cells;
    // dayOfWeek counts Monday as 1, so this goes back to the Monday on or before the 1st. 1
    // January 2025 is a Wednesday (3): 1 - 3 = -2 days gives 30 December 2024.
    const QDate start = firstOfMonth.addDays(1 - firstOfMonth.dayOfWeek());
    // Six weeks hold any month: 31 days starting on a Sunday need 6 + 31 = 37 cells.
    for (int i = 0; i < 42; ++i) {
        const QDate d = start.addDays(i);
        cells.append({d, d.month() == month, d >= first && d <= last});
    }
    return cells;
}

QVariantList RestaurantDatePickerRules::monthGrid(int year, int month, const QString &first, const QString &last) const
{
    QVariantList out;
    for (const Cell &c : monthCells(year, month, QDate::fromString(first, Qt::ISODate),
                                    QDate::fromString(last, Qt::ISODate))) {
        out.append(QVariantMap{{QStringLiteral("iso"), c.date.toString(Qt::ISODate)},
                               {QStringLiteral("day"), c.date.day()},
                               {QStringLiteral("inMonth"), c.inMonth},
                               {QStringLiteral("enabled"), c.enabled}});
    }
    return out;
}

QString RestaurantDatePickerRules::monthTitle(int year, int month) const
{
    return quenmora::dates::text(QDate(year, month, 1), quenmora::dates::Style::monthYear);
}

QVariantMap RestaurantDatePickerRules::yearMonth(const QString &isoDate) const
{
    // Unreadable text falls back to January 2020, so the result is a real month either way.
    QDate d = QDate::fromString(isoDate, Qt::ISODate);
    if (!d.isValid())
        d = QDate(2020, 1, 1);
    return {{QStringLiteral("year"), d.year()}, {QStringLiteral("month"), d.month()}};
}

QVariantMap RestaurantDatePickerRules::stepMonth(int year, int month, int step, const QString &first,
                                                 const QString &last) const
{
    const QDate target = QDate(year, month, 1).addMonths(step);
    const QDate lo = QDate::fromString(first, Qt::ISODate);
    const QDate hi = QDate::fromString(last, Qt::ISODate);
    // One day within the range is enough. With a range from 15 January, January passes because the
    // 31st is not before the 15th, while December fails. A bound that cannot be read leaves its
    // side open.
    const QDate monthEnd = target.addMonths(1).addDays(-1);
    if (!target.isValid() || (lo.isValid() && monthEnd < lo) || (hi.isValid() && target > hi))
        return {};
    return {{QStringLiteral("year"), target.year()}, {QStringLiteral("month"), target.month()}};
}

QStringList RestaurantDatePickerRules::weekdayInitials() const
{
    return {QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("W"), QStringLiteral("T"), QStringLiteral("F"),
            QStringLiteral("S"), QStringLiteral("S")};
}

std::optional<QTime> RestaurantDatePickerRules::typedTime(const QString &text)
{
    // Without a separator the minutes need two digits, so the hour gives a digit back where it
    // must: "516" splits into 5 and 16, "0516" into 05 and 16.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2})(?:\\s*[:.h]\\s*(\\d{2})|(\\d{2}))?\\s*(?:([ap])\\.?\\s*m?\\.?)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int hour = m.captured(1).toInt();
    const QString minuteText = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
    const int minute = minuteText.isEmpty() ? 0 : minuteText.toInt();
    const QString half = m.captured(4).toLower();
    // With am or pm the hour must be 1 to 12, so "17:05 pm" is refused. The remainder turns 12
    // into 0 before the half is added: 12 am is 0, 12 pm is 12, 5 pm is 17.
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        hour = hour % 12 + (half == QLatin1String("p") ? 12 : 0);
    }
    const QTime t(hour, minute);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

QVariantMap RestaurantDatePickerRules::typedTimeOf(const QString &text) const
{
    const std::optional<QTime> t = typedTime(text);
    if (!t)
        return {};
    return {{QStringLiteral("hour"), t->hour()}, {QStringLiteral("minute"), t->minute()}};
}

int RestaurantDatePickerRules::stepped(int index, int count, int steps, bool wraps) const
{
    if (count <= 0)
        return 0;
    const int to = index + steps;
    // The remainder keeps the sign in C++, hence the added count: one step back from 0 of 24 gives
    // -1, then 23.
    if (wraps)
        return ((to % count) + count) % count;
    return std::clamp(to, 0, count - 1);
}

QVariantMap RestaurantDatePickerRules::wheelTurn(qreal carried, qreal angleDelta) const
{
    const qreal total = carried + angleDelta;
    // Truncating towards zero treats both directions alike: 90 carried plus 60 is 150, giving
    // steps -1 and 30 left; -150 gives steps 1 and -30 left.
    const int notches = int(std::trunc(total / 120.0));
    return {{QStringLiteral("steps"), -notches}, {QStringLiteral("left"), total - notches * 120.0}};
}
