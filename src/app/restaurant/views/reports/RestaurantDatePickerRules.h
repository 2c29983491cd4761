#pragma once
// The month grid of the report screens' date picker: six weeks from Monday, each day with
// whether it lies in the shown month and within the picker's range; and how the time picker's
// wheels move (a drag, the mouse wheel, the arrow keys) and reads a typed time.
#include <QtCore/QDate>
#include <QtCore/QTime>

#include <optional>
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

    // ---- Time picker ----------------------------------------------------------------------
    // A time as typed: "5:16", "05:16", "0516", "516", "17:05", "5.16 pm", "5 PM", "12:30 am";
    // none when it names no time of day.
    static std::optional<QTime> typedTime(const QString &text);
    // For QML: {hour, minute} (24-hour), or an empty map.
    Q_INVOKABLE QVariantMap typedTimeOf(const QString &text) const;
    // A wheel's place moved by steps: round the wheel when it wraps, else held at its ends.
    Q_INVOKABLE int stepped(int index, int count, int steps, bool wraps) const;
    // A turn of the mouse wheel, added to what earlier turns left over (angleDelta units, 120 a
    // notch, positive away from the user): {steps, left}. Turning towards the user moves forward.
    Q_INVOKABLE QVariantMap wheelTurn(qreal carried, qreal angleDelta) const;
};
