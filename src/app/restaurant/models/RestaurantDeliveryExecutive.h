#pragma once
#include "restaurant/core/Json.h"

#include <QtCore/QObject>
#include <QtCore/QString>

// One delivery rider of the restaurant.
struct RestaurantDeliveryExecutive {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString phone MEMBER phone)
    Q_PROPERTY(QString phoneCodeValue MEMBER phoneCodeValue)
    Q_PROPERTY(QString phoneCode READ phoneCode)
    Q_PROPERTY(QString vehicleNumber MEMBER vehicleNumber)
    Q_PROPERTY(qint64 ordersCount MEMBER ordersCount)
    Q_PROPERTY(QString status MEMBER status)

public:
    using Json = quenmora::wire::Json;

    QString id;
    QString name;
    QString phone;
    QString phoneCodeValue = QStringLiteral("+91");  // with its "+"; empty when the server sent an empty code
    QString vehicleNumber;
    qint64 ordersCount = 0;
    QString status = QStringLiteral("available");

    static RestaurantDeliveryExecutive fromJson(const Json &json);
    // The rider's form on the wire; the dialling code is written without "+".
    Json toJson() const;

    // The dialling code to show and edit: "+91" for an empty code, always with a leading "+".
    QString phoneCode() const;

    bool operator==(const RestaurantDeliveryExecutive &) const = default;
};
