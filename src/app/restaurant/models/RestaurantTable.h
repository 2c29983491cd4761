#pragma once
// One dining table of the floor with its status, open order and QR addresses.
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QString>
#include <optional>

struct RestaurantTable {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString tableCode MEMBER tableCode)
    Q_PROPERTY(QString areaName MEMBER areaName)
    Q_PROPERTY(int seatingCapacity MEMBER seatingCapacity)
    Q_PROPERTY(RestaurantEnums::TableStatus status MEMBER status)
    Q_PROPERTY(double activeOrderTotal MEMBER activeOrderTotal)
    Q_PROPERTY(bool isActive MEMBER isActive)
public:
    QString id;
    QString tableCode;
    QString areaName = QStringLiteral("Main Dining");
    int seatingCapacity = 4;
    TableStatus status = TableStatus::available;
    std::optional<QString> activeOrderId;
    double activeOrderTotal = 0.0;
    // The area's id exactly as the server sent it (integer or text), never converted.
    std::optional<quenmora::wire::Json> areaId;
    std::optional<QString> qrCodeUrl;
    std::optional<QString> tableOrderUrl;
    std::optional<qint64> activeOrderNumber;
    std::optional<QString> activeOrderStatus;
    std::optional<QString> hash;
    // Switched on for service ("status" "active"); a table switched off reads "inactive" or an
    // "is_active" of false.
    bool isActive = true;

    // Never fails: missing or mistyped keys take the defaults.
    static RestaurantTable fromJson(const quenmora::wire::Json &json);
    bool operator==(const RestaurantTable &) const = default;

    // The text form of areaId, for comparing it with an area's id.
    std::optional<QString> areaIdText() const;
};
