#pragma once
// The month grid of the report screens' date picker: six weeks from Monday, each day with
// whether it lies in the shown month and within the picker's range.
#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

class RestaurantDatePickerRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit RestaurantDatePickerRules(QObject *parent = nullptr);

    struct Cell {
        QDate date;
        bool inMonth = false;
        bool enabled = false;
    };
    // 42 days, Monday first, around the given month; enabled when within first..last.
    static QList<Cell> monthCells(int year, int month, QDate first, QDate last);

    // For QML (dates as "yyyy-MM-dd"): [{iso, day, inMonth, enabled}].
    Q_INVOKABLE QVariantList monthGrid(int year, int month, const QString &first, const QString &last) const;
    // "January 2025".
    Q_INVOKABLE QString monthTitle(int year, int month) const;
    // The year and month of a "yyyy-MM-dd" text: {year, month}; the given fallback's when unreadable.
    Q_INVOKABLE QVariantMap yearMonth(const QString &isoDate) const;
    // The month before or after, while it still holds a day of first..last: {year, month}, or
    // an empty map when it would leave the range.
    Q_INVOKABLE QVariantMap stepMonth(int year, int month, int step, const QString &first, const QString &last) const;
    // Weekday initials from Monday.
    Q_INVOKABLE QStringList weekdayInitials() const;
};
