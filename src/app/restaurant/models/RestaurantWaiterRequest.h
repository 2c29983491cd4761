#pragma once
#include "restaurant/core/Json.h"
#include "restaurant/models/RecordValues.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <optional>

// One call for service from a table, with what the table is doing.
struct RestaurantWaiterRequest {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString tableCode MEMBER tableCode)
    Q_PROPERTY(QString areaName MEMBER areaName)
    Q_PROPERTY(QString tableAvailability MEMBER tableAvailability)
    Q_PROPERTY(QVariant waiterName READ waiterNameValue)
    Q_PROPERTY(bool hasActiveOrder MEMBER hasActiveOrder)
    Q_PROPERTY(QVariant orderTotal READ orderTotalValue)
    Q_PROPERTY(QString requestType MEMBER requestType)
    Q_PROPERTY(QDateTime requestedAt MEMBER requestedAt)
    Q_PROPERTY(bool isResolved MEMBER isResolved)
    Q_PROPERTY(QVariant tableId READ tableIdValue)
    Q_PROPERTY(QVariant orderId READ orderIdValue)

public:
    using Json = quenmora::wire::Json;

    QString id;
    QString tableCode = QStringLiteral("Table");
    QString areaName = QStringLiteral("Main Dining Hall");
    QString tableAvailability = QStringLiteral("running");
    std::optional<QString> waiterName;
    bool hasActiveOrder = false;
    std::optional<double> orderTotal;
    QString requestType = QStringLiteral("Call Waiter");
    QDateTime requestedAt;
    bool isResolved = false;
    std::optional<Json> tableId;  // as received (integer or text)
    std::optional<Json> orderId;  // as received

    // Throws quenmora::wire::ParseError when "has_active_order" is given and is not a boolean:
    // such an answer is unreadable and the load that reads it fails.
    static RestaurantWaiterRequest fromJson(const Json &json);

    bool operator==(const RestaurantWaiterRequest &) const = default;

    QVariant waiterNameValue() const { return quenmora::records::optionalVariant(waiterName); }
    QVariant orderTotalValue() const { return quenmora::records::optionalVariant(orderTotal); }
    QVariant tableIdValue() const { return quenmora::records::jsonVariant(tableId); }
    QVariant orderIdValue() const { return quenmora::records::jsonVariant(orderId); }
};
