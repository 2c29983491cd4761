/*
 * Plain value records whose members start at defaults. Each has a static fromJson that builds one
 * record from a JSON value, and an equality that compares member by member. They are gadgets, not
 * QObjects, so they are copied freely and send no change signals; QML reads the members declared
 * as properties. The optional members have no property, so only C++ code sees them.
 */
#pragma once
// The reference data of the POS catalogue that an order refers to: item categories, menus,
// waiters, taxes, delivery platforms, server order types and customers of the POS search.
#include "restaurant/core/Json.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <optional>

class PosCategory {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString categoryName MEMBER categoryName)
public:
    qint64 id = 0;
    QString categoryName;

    static PosCategory fromJson(const quenmora::wire::Json &json);
    // Compares the id and the name: two records with the same id but different names are unequal,
    // so a rename shows up as a change.
    bool operator==(const PosCategory &) const = default;
};

class PosMenu {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString menuName MEMBER menuName)
    Q_PROPERTY(qint64 sortOrder MEMBER sortOrder)
public:
    qint64 id = 0;
    QString menuName; // trimmed
    qint64 sortOrder = 0;

    static PosMenu fromJson(const quenmora::wire::Json &json);
    bool operator==(const PosMenu &) const = default;
};

class PosWaiter {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
public:
    qint64 id = 0;
    QString name;

    static PosWaiter fromJson(const quenmora::wire::Json &json);
    bool operator==(const PosWaiter &) const = default;
};

class PosTax {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(double percent MEMBER percent)
public:
    qint64 id = 0;
    // A record made without fromJson already carries this label, so a tax line is not left without
    // a name.
    QString name = QStringLiteral("Tax");
    double percent = 0.0;

    static PosTax fromJson(const quenmora::wire::Json &json);
    // The percentage is compared exactly, with no tolerance, as is the delivery fee in
    // PosDeliveryPlatform.
    bool operator==(const PosTax &) const = default;
};

class PosDeliveryPlatform {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString slug MEMBER slug)
    Q_PROPERTY(double deliveryFee MEMBER deliveryFee)
    Q_PROPERTY(bool isDefault MEMBER isDefault)
    Q_PROPERTY(bool isActive MEMBER isActive)
public:
    qint64 id = 0;
    QString name;
    // Unset and empty are different states here, and equality tells them apart.
    std::optional<QString> logo;
    std::optional<QString> logoUrl;
    QString slug;
    std::optional<QString> description;
    double deliveryFee = 0.0;
    bool isDefault = false;
    // Platforms count as active until something says otherwise, while isDefault starts out false.
    bool isActive = true;

    static PosDeliveryPlatform fromJson(const quenmora::wire::Json &json);
    bool operator==(const PosDeliveryPlatform &) const = default;
};

class PosOrderType {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString slug MEMBER slug)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString type MEMBER type)
public:
    qint64 id = 0;
    QString slug;
    QString name;
    QString type = QStringLiteral("dine_in"); // wire form: "dine_in", "takeaway", "delivery"

    static PosOrderType fromJson(const quenmora::wire::Json &json);
    bool operator==(const PosOrderType &) const = default;
};

class PosCustomer {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
public:
    qint64 id = 0;
    QString name;
    // RestaurantCustomer::fromPosCustomer turns an unset phone, email or address into an empty
    // text.
    std::optional<QString> phone;
    // Stays in this record: RestaurantCustomer::fromPosCustomer does not carry it over, nor join
    // it to the phone.
    std::optional<QString> phoneCode;
    std::optional<QString> email;
    std::optional<QString> address;

    static PosCustomer fromJson(const quenmora::wire::Json &json);
    bool operator==(const PosCustomer &) const = default;
};
