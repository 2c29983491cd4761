#pragma once
// One dining area (a hall, a terrace) with its table count and seating capacity.
#include "restaurant/core/Json.h"

#include <QtCore/QString>

struct RestaurantArea {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(int tablesCount MEMBER tablesCount)
    Q_PROPERTY(int totalCapacity MEMBER totalCapacity)
    Q_PROPERTY(bool isActive MEMBER isActive)
public:
    QString id;
    QString name;
    QString description = QStringLiteral("Dining Area");
    int tablesCount = 0;
    int totalCapacity = 4;
    bool isActive = true;

    // Never fails: missing or mistyped keys take the defaults.
    static RestaurantArea fromJson(const quenmora::wire::Json &json);
    bool operator==(const RestaurantArea &) const = default;
    // Keys: id, area_name, description, tables_count, total_capacity, is_active.
    quenmora::wire::Json toJson() const;
};
