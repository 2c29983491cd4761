#pragma once
#include "restaurant/core/Json.h"
#include "restaurant/models/RestaurantTaxRecord.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

// The restaurant's profile, contact, payment and currency settings with its taxes.
struct RestaurantSettingsData {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString phoneNumber MEMBER phoneNumber)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(QString upiId MEMBER upiId)
    Q_PROPERTY(QString logoUrl MEMBER logoUrl)
    Q_PROPERTY(QString themeHex MEMBER themeHex)
    Q_PROPERTY(QString customerSiteUrl MEMBER customerSiteUrl)
    Q_PROPERTY(bool isActive MEMBER isActive)
    Q_PROPERTY(QString approvalStatus MEMBER approvalStatus)
    Q_PROPERTY(QString currencyCode MEMBER currencyCode)
    Q_PROPERTY(QString currencySymbol MEMBER currencySymbol)
    Q_PROPERTY(QList<RestaurantTaxRecord> taxes MEMBER taxes)

public:
    using Json = quenmora::wire::Json;

    QString name;
    QString email;
    QString phoneNumber;
    QString address;
    QString upiId;
    QString logoUrl;
    QString themeHex;
    QString customerSiteUrl;
    bool isActive = false;
    QString approvalStatus;
    QString currencyCode = QStringLiteral("INR");
    QString currencySymbol = QStringLiteral("₹");
    QList<RestaurantTaxRecord> taxes;

    // Reads the whole restaurant-settings answer. Throws quenmora::wire::ParseError when the
    // taxes list holds an entry that is not an object.
    static RestaurantSettingsData fromJson(const Json &json);

    bool operator==(const RestaurantSettingsData &) const = default;
};
