/*
 * Holds an expense voucher and an expense category as value types that QML can read. Each is
 * filled by its static fromJson and turned into a request body by toJson; in between, callers work
 * on the public fields directly. Optional fields reach QML through small getters that wrap them in
 * a QVariant. Equality compares every field, so two vouchers that differ only in
 * paymentMethodGiven are unequal.
 */
#pragma once
#include "restaurant/core/Json.h"
#include "restaurant/models/RecordValues.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <optional>

// One expense voucher.
struct RestaurantExpense {
    // MEMBER properties can be read and written through the meta-object, the READ ones only read.
    // paymentMethodGiven has no property, so QML does not see it.
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString categoryName MEMBER categoryName)
    Q_PROPERTY(QVariant categoryDescription READ categoryDescriptionValue)
    Q_PROPERTY(QVariant categoryId READ categoryIdValue)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(QDateTime expenseDate MEMBER expenseDate)
    Q_PROPERTY(QString paidTo MEMBER paidTo)
    Q_PROPERTY(QString paymentMethod MEMBER paymentMethod)
    Q_PROPERTY(QString paymentStatus MEMBER paymentStatus)
    Q_PROPERTY(QVariant paymentDate READ paymentDateValue)
    Q_PROPERTY(QVariant paymentDueDate READ paymentDueDateValue)
    Q_PROPERTY(QVariant description READ descriptionValue)
    Q_PROPERTY(QVariant receiptUrl READ receiptUrlValue)

public:
    using Json = quenmora::wire::Json;

    QString id;
    QString title;
    QString categoryName;
    std::optional<QString> categoryDescription;
    // Unset when neither the category object nor the flat key gives an id; toJson then leaves the
    // key out.
    std::optional<qint64> categoryId;
    double amount = 0;
    // Invalid in a default-constructed voucher; fromJson falls back to the current time when it
    // gets no usable date.
    QDateTime expenseDate;
    QString paidTo;
    QString paymentMethod = QStringLiteral("Cash");
    // Whether the server named a method; when not, paymentMethod is the "Cash" that stands in.
    bool paymentMethodGiven = false;
    QString paymentStatus = QStringLiteral("paid");  // lower case
    std::optional<QDateTime> paymentDate;
    std::optional<QDateTime> paymentDueDate;
    std::optional<QString> description;
    std::optional<QString> receiptUrl;

    static RestaurantExpense fromJson(const Json &json);
    // The request form; dates are written as their year-month-day as held (no zone conversion).
    Json toJson() const;

    bool operator==(const RestaurantExpense &) const = default;

    // The getters from here on serve the READ properties. They convert at each read, so QML gets
    // the field's present value.
    QVariant categoryDescriptionValue() const { return quenmora::records::optionalVariant(categoryDescription); }
    QVariant categoryIdValue() const { return quenmora::records::optionalVariant(categoryId); }
    QVariant paymentDateValue() const { return quenmora::records::optionalVariant(paymentDate); }
    QVariant paymentDueDateValue() const { return quenmora::records::optionalVariant(paymentDueDate); }
    QVariant descriptionValue() const { return quenmora::records::optionalVariant(description); }
    QVariant receiptUrlValue() const { return quenmora::records::optionalVariant(receiptUrl); }
};

// One expense category.
struct RestaurantExpenseCategoryRecord {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QVariant description READ descriptionValue)
    Q_PROPERTY(bool isActive MEMBER isActive)
    Q_PROPERTY(QVariant createdAt READ createdAtValue)

public:
    using Json = quenmora::wire::Json;

    QString id;
    QString name;
    std::optional<QString> description;
    // A category made by hand starts inactive; fromJson sets this from "is_active".
    bool isActive = false;
    std::optional<QDateTime> createdAt;

    static RestaurantExpenseCategoryRecord fromJson(const Json &json);
    // The request form holds the name, the active flag and a non-empty description; id and
    // createdAt are left out.
    Json toJson() const;

    bool operator==(const RestaurantExpenseCategoryRecord &) const = default;

    QVariant descriptionValue() const { return quenmora::records::optionalVariant(description); }
    QVariant createdAtValue() const { return quenmora::records::optionalVariant(createdAt); }
};
