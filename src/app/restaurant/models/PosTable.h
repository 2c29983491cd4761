#pragma once
// A dining table as the POS tables endpoint describes it, with the order running on it.
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantEnums.h"
#include "restaurant/models/RestaurantTable.h"

#include <QtCore/QString>
#include <optional>

class PosActiveOrder {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString orderNumber MEMBER orderNumber)
    Q_PROPERTY(double total MEMBER total)
public:
    qint64 id = 0;
    QString orderNumber; // as the server writes it
    std::optional<QString> formattedOrderNumber;
    double total = 0.0;
    std::optional<QString> orderStatus; // progress status text
    std::optional<QString> status;      // such as "billed"

    static PosActiveOrder fromJson(const quenmora::wire::Json &json);
    bool operator==(const PosActiveOrder &) const = default;
};

class PosTable {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString tableCode MEMBER tableCode)
    Q_PROPERTY(QString availableStatus MEMBER availableStatus)
    Q_PROPERTY(QString areaName MEMBER areaName)
    Q_PROPERTY(qint64 seatingCapacity MEMBER seatingCapacity)
    Q_PROPERTY(RestaurantEnums::TableStatus parsedStatus READ parsedStatus)
public:
    qint64 id = 0;
    QString tableCode;
    QString availableStatus = QStringLiteral("available");
    QString areaName = QStringLiteral("Main Area"); // as sent, not trimmed
    qint64 seatingCapacity = 4;
    std::optional<PosActiveOrder> activeOrder;

    // Throws ParseError when "active_order" is given but is not an object.
    static PosTable fromJson(const quenmora::wire::Json &json);

    // The server's "running", "reserved" or "billed" (exact case) first; otherwise the running
    // order decides: none is available, one whose status says billed is billed, any other is
    // occupied.
    TableStatus parsedStatus() const;

    // The shared table record of the floor screens and the POS table chooser.
    RestaurantTable toRestaurantTable() const;

    bool operator==(const PosTable &) const = default;
};
