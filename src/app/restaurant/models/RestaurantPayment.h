#pragma once
#include "restaurant/core/Json.h"
#include "restaurant/models/RecordValues.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <optional>

// One payment received against an order.
struct RestaurantPayment {
    Q_GADGET
    Q_PROPERTY(QVariant orderId READ orderIdValue)
    Q_PROPERTY(QString orderNumber MEMBER orderNumber)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(QString paymentMethod MEMBER paymentMethod)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt)
    Q_PROPERTY(QVariant transactionId READ transactionIdValue)

public:
    using Json = quenmora::wire::Json;

    std::optional<qint64> orderId;
    QString orderNumber;
    double amount = 0;
    QString paymentMethod = QStringLiteral("cash");
    QDateTime createdAt;
    std::optional<QString> transactionId;

    static RestaurantPayment fromJson(const Json &json);

    bool operator==(const RestaurantPayment &) const = default;

    QVariant orderIdValue() const { return quenmora::records::optionalVariant(orderId); }
    QVariant transactionIdValue() const { return quenmora::records::optionalVariant(transactionId); }
};

// One unpaid or part-paid order balance. The day getters take the reference time so that a
// screen (and a test) decides what "now" is; the overloads without it use the current time.
struct RestaurantDuePaymentRecord {
    Q_GADGET
    Q_PROPERTY(QString restaurantId MEMBER restaurantId)
    Q_PROPERTY(QString orderId MEMBER orderId)
    Q_PROPERTY(QString customerName MEMBER customerName)
    Q_PROPERTY(QString customerPhone MEMBER customerPhone)
    Q_PROPERTY(QString orderNumber MEMBER orderNumber)
    Q_PROPERTY(double orderTotal MEMBER orderTotal)
    Q_PROPERTY(double amountPaid MEMBER amountPaid)
    Q_PROPERTY(double dueAmount MEMBER dueAmount)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt)
    Q_PROPERTY(QString statusText MEMBER statusText)
    Q_PROPERTY(bool isPaid MEMBER isPaid)
    Q_PROPERTY(qint64 dueDaysRelative READ dueDaysRelative)
    Q_PROPERTY(bool isOverdue READ isOverdue)
    Q_PROPERTY(double paidPercent READ paidPercent)

public:
    using Json = quenmora::wire::Json;

    QString restaurantId;
    QString orderId;
    QString customerName = QStringLiteral("Walk-in Customer");
    QString customerPhone;
    QString orderNumber;
    double orderTotal = 0;
    double amountPaid = 0;
    double dueAmount = 0;
    QDateTime createdAt;
    QString statusText;
    bool isPaid = false;

    static RestaurantDuePaymentRecord fromJson(const Json &json);

    // Whole days from createdAt to now, truncated toward zero (negative for a future createdAt).
    qint64 dueDaysRelative(const QDateTime &now) const;
    qint64 dueDaysRelative() const;
    // Unpaid and created strictly before now.
    bool isOverdue(const QDateTime &now) const;
    bool isOverdue() const;
    // Fraction paid of the order total, clamped to 0..1; 0 without a positive total.
    double paidPercent() const;

    bool operator==(const RestaurantDuePaymentRecord &) const = default;
};
