/*
 * Holds one tax as a plain value that is built from JSON or from its parts, compared member by
 * member and shown to Qt through gadget properties.
 */
#pragma once
#include "restaurant/core/Json.h"
#include "restaurant/models/RecordValues.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <optional>

// One tax the restaurant charges.
struct RestaurantTaxRecord {
    // The macro ends in a private section, hence the "public:" after the properties.
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QVariant restaurantId READ restaurantIdValue)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(double percent MEMBER percent)

public:
    using Json = quenmora::wire::Json;

    qint64 id = 0;
    std::optional<qint64> restaurantId;
    QString name;
    double percent = 0;

    // Spelled out because the constructors below suppress the implicit one, and fromJson starts
    // from an empty record.
    RestaurantTaxRecord() = default;
    RestaurantTaxRecord(qint64 id, std::optional<qint64> restaurantId, QString name, double percent)
        : id(id), restaurantId(restaurantId), name(std::move(name)), percent(percent)
    {
    }
    // Without the restaurant (the POS taxes carry none).
    RestaurantTaxRecord(qint64 id, QString name, double percent)
        : RestaurantTaxRecord(id, std::nullopt, std::move(name), percent)
    {
    }

    static RestaurantTaxRecord fromJson(const Json &json);
    Json toJson() const;

    // Percentages compare exactly, with no tolerance: 0.1 + 0.2 differs from 0.3.
    bool operator==(const RestaurantTaxRecord &) const = default;

    QVariant restaurantIdValue() const { return quenmora::records::optionalVariant(restaurantId); }
};
