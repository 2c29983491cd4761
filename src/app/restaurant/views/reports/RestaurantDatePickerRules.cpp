#include "restaurant/views/reports/RestaurantDatePickerRules.h"

#include <QtCore/QLocale>

RestaurantDatePickerRules::RestaurantDatePickerRules(QObject *parent) : QObject(parent) {}

QList<RestaurantDatePickerRules::Cell> RestaurantDatePickerRules::monthCells(int year, int month, QDate first, QDate last)
{
    QList<Cell> cells;
    const QDate firstOfMonth(year, month, 1);
    if (!firstOfMonth.isValid())
        return cells;
    const QDate start = firstOfMonth.addDays(1 - firstOfMonth.dayOfWeek());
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
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(QDate(year, month, 1), QStringLiteral("MMMM yyyy"));
}

QVariantMap RestaurantDatePickerRules::yearMonth(const QString &isoDate) const
{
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
