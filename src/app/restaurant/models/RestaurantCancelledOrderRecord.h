/*
 * A value record for one row of the cancelled-orders report, readable from QML through its
 * properties. The placing time may be missing: placedAtValue passes that gap on to QML, while
 * orderDate fills it with an estimate from cancelledAt.
 */
#pragma once
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <optional>

#include "restaurant/models/RecordValues.h"

// One cancelled order of the cancelled-orders report. It has no parser: the report builds it.
struct RestaurantCancelledOrderRecord {
    Q_GADGET
    Q_PROPERTY(QString orderNumber MEMBER orderNumber)
    Q_PROPERTY(QString orderTypeLabel MEMBER orderTypeLabel)
    Q_PROPERTY(QString waiterName MEMBER waiterName)
    Q_PROPERTY(QString customerName MEMBER customerName)
    Q_PROPERTY(QString customerPhone MEMBER customerPhone)
    Q_PROPERTY(QString cancelReason MEMBER cancelReason)
    Q_PROPERTY(QString cancelledBy MEMBER cancelledBy)
    Q_PROPERTY(QString cancelledByRole MEMBER cancelledByRole)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(QVariant placedAt READ placedAtValue)
    Q_PROPERTY(QDateTime cancelledAt MEMBER cancelledAt)
    Q_PROPERTY(QString cancelledByPhotoUrl MEMBER cancelledByPhotoUrl)
    Q_PROPERTY(QString waiterPhotoUrl MEMBER waiterPhotoUrl)
    Q_PROPERTY(QDateTime orderDate READ orderDate)

public:
    QString orderNumber;
    QString orderTypeLabel;
    QString waiterName;
    QString customerName;
    QString customerPhone;
    QString cancelReason;
    QString cancelledBy;
    QString cancelledByRole;
    double amount = 0;
    // Optional, so it is exposed through placedAtValue and is read-only to QML; C++ code sets the
    // member directly.
    std::optional<QDateTime> placedAt;
    // Should be set whenever placedAt is not: an invalid time here makes the estimated orderDate
    // invalid too.
    QDateTime cancelledAt;
    QString cancelledByPhotoUrl;
    QString waiterPhotoUrl;

    // When the order was placed; without a placing time, 25 minutes before its cancellation.
    QDateTime orderDate() const;

    // Compares the stored placedAt, not orderDate: a row with an estimated date differs from one
    // given that same time.
    bool operator==(const RestaurantCancelledOrderRecord &) const = default;

    QVariant placedAtValue() const { return quenmora::records::optionalVariant(placedAt); }
};
