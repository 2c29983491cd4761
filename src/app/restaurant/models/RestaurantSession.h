#pragma once
// Who is signed in, for which restaurant and branch: the records of the session, built from the
// sign-in answer and kept between runs as the JSON of their toJson.
#include "restaurant/core/Json.h"
#include "restaurant/models/RecordValues.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

// The signed-in user.
struct RestaurantAuthUser {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QVariant phoneNumber READ phoneNumberValue)
    Q_PROPERTY(QVariant profilePhotoUrl READ profilePhotoUrlValue)
    Q_PROPERTY(QString locale MEMBER locale)
    Q_PROPERTY(QStringList roles MEMBER roles)
    Q_PROPERTY(QStringList permissions MEMBER permissions)
    Q_PROPERTY(bool isAdmin READ isAdmin)

public:
    using Json = quenmora::wire::Json;

    qint64 id = 0;
    QString name;
    QString email;
    std::optional<QString> phoneNumber;
    std::optional<QString> phoneCode;
    std::optional<QString> profilePhotoUrl;
    std::optional<qint64> restaurantId;
    std::optional<qint64> branchId;
    QString locale = QStringLiteral("en");
    QStringList roles;
    QStringList permissions;
    // The identity of the user's role ("role": its internal name and whether it is one of the
    // roles a restaurant starts with); none from an answer without it.
    std::optional<QString> roleName;
    bool roleIsDefault = false;

    // Throws quenmora::wire::ParseError when "roles" or "permissions" is present but not a list.
    static RestaurantAuthUser fromJson(const Json &json);
    Json toJson() const;
    // True when the user's role is the built-in administrator role, known by its identity
    // (RestaurantRole::isAdministratorRole), never by a name shown ("Admin" with a no-break
    // space may name any role).
    bool isAdmin() const;

    QVariant phoneNumberValue() const { return quenmora::records::optionalVariant(phoneNumber); }
    QVariant profilePhotoUrlValue() const { return quenmora::records::optionalVariant(profilePhotoUrl); }
    bool operator==(const RestaurantAuthUser &) const = default;
};

struct RestaurantCurrencyInfo {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString currencyName MEMBER currencyName)
    Q_PROPERTY(QString currencySymbol MEMBER currencySymbol)
    Q_PROPERTY(QString currencyCode MEMBER currencyCode)

public:
    using Json = quenmora::wire::Json;

    qint64 id = 0;
    QString currencyName = QStringLiteral("Rupee");
    QString currencySymbol = QStringLiteral("₹");
    QString currencyCode = QStringLiteral("INR");

    static RestaurantCurrencyInfo fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const RestaurantCurrencyInfo &) const = default;
};

// The restaurant profile of the session.
struct RestaurantInfo {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QVariant email READ emailValue)
    Q_PROPERTY(QVariant phoneNumber READ phoneNumberValue)
    Q_PROPERTY(QVariant logoUrl READ logoUrlValue)
    Q_PROPERTY(QString upiId MEMBER upiId)
    Q_PROPERTY(bool isActive MEMBER isActive)
    Q_PROPERTY(QVariant themeHex READ themeHexValue)

public:
    using Json = quenmora::wire::Json;

    qint64 id = 0;
    QString name;
    std::optional<QString> email;
    std::optional<QString> phoneNumber;
    std::optional<QString> logoUrl;
    std::optional<QString> hash;
    // The payee of UPI payments; empty when the restaurant has none (no built-in payee).
    QString upiId;
    std::optional<QString> customerSiteUrl;
    bool isActive = false;
    std::optional<QString> approvalStatus;
    std::optional<QString> themeHex;
    std::optional<RestaurantCurrencyInfo> currency;

    static RestaurantInfo fromJson(const Json &json);
    Json toJson() const;

    QVariant emailValue() const { return quenmora::records::optionalVariant(email); }
    QVariant phoneNumberValue() const { return quenmora::records::optionalVariant(phoneNumber); }
    QVariant logoUrlValue() const { return quenmora::records::optionalVariant(logoUrl); }
    QVariant themeHexValue() const { return quenmora::records::optionalVariant(themeHex); }
    bool operator==(const RestaurantInfo &) const = default;
};

// One branch of the restaurant.
struct RestaurantBranchInfo {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QVariant address READ addressValue)
    Q_PROPERTY(bool isActive MEMBER isActive)
    Q_PROPERTY(bool isCurrentActive MEMBER isCurrentActive)

public:
    using Json = quenmora::wire::Json;

    qint64 id = 0;
    QString name;
    std::optional<QString> address;
    std::optional<double> lat;
    std::optional<double> lng;
    bool isActive = false;         // the branch is in operation
    bool isCurrentActive = false;  // the server's current branch of the user
    std::optional<QString> uniqueHash;
    std::optional<QString> createdAt;  // as the server wrote it

    static RestaurantBranchInfo fromJson(const Json &json);
    Json toJson() const;

    QVariant addressValue() const { return quenmora::records::optionalVariant(address); }
    bool operator==(const RestaurantBranchInfo &) const = default;
};

// The result of a sign-in.
struct RestaurantLoginResponse {
    using Json = quenmora::wire::Json;

    bool success = false;
    std::optional<QString> message;
    std::optional<QString> token;
    std::optional<RestaurantAuthUser> user;
    std::optional<RestaurantInfo> restaurant;
    std::optional<RestaurantBranchInfo> branch;
    QList<RestaurantBranchInfo> branches;
    // A sign-in refused for too many failed attempts (HTTP 429): the seconds to wait before the
    // next one, from the answer's Retry-After header.
    std::optional<int> retryAfter;

    // Throws quenmora::wire::ParseError when "branches" (or a user's role list) is present but
    // not a list.
    static RestaurantLoginResponse fromJson(const Json &json);
    // The result of a sign-in that failed before an answer could be read.
    static RestaurantLoginResponse failure(const QString &message);
};
