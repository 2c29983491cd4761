/*
 * Declares the staff record as a value type whose properties Qt's meta-object system can read and
 * write by name.
 */
#pragma once
#include "restaurant/core/Json.h"

#include <QtCore/QObject>
#include <QtCore/QString>

// One member of the staff directory.
struct RestaurantStaff {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString roleName MEMBER roleName)
    Q_PROPERTY(QString phone MEMBER phone)
    Q_PROPERTY(QString phoneCode MEMBER phoneCode)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(bool isAvailable MEMBER isAvailable)
    Q_PROPERTY(QString shift MEMBER shift)
    Q_PROPERTY(bool isSelf MEMBER isSelf)
    Q_PROPERTY(bool canChangeRole MEMBER canChangeRole)

public:
    using Json = quenmora::wire::Json;

    // Held as text, unlike the numeric id of RestaurantRole.
    QString id;
    QString name;
    QString roleName = QStringLiteral("Staff");  // tidied display name of the role
    QString phone;
    // fromJson repeats this fallback as its own literal, so change both together.
    QString phoneCode = QStringLiteral("+91");
    QString email;
    bool isAvailable = true;
    QString shift;
    bool isSelf = false;
    // A default-constructed record permits the change, as does an answer without
    // "can_change_role".
    bool canChangeRole = true;

    static RestaurantStaff fromJson(const Json &json);

    bool operator==(const RestaurantStaff &) const = default;
};
