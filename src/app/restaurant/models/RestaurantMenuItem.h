#pragma once
// The dish record shared by the POS, the cart, the orders and the menu screens, with its
// price rules, and the small field-only records that travel with it.
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

// Price per order-type name as the server spells it ("Dine In", "Pickup", ...), in insertion order.
using RestaurantOrderTypePrices = QList<QPair<QString, double>>;

class RestaurantMenuItemVariation {
    Q_GADGET
    Q_PROPERTY(QString variantId MEMBER variantId)
    Q_PROPERTY(QString variationName MEMBER variationName)
    Q_PROPERTY(double price MEMBER price)
public:
    QString variantId;
    QString variationName;
    double price = 0.0;
    // The portion's own order-type and platform prices, when it has them.
    std::optional<RestaurantOrderTypePrices> orderTypePrices = std::nullopt;

    // Its own positive price for the order type, else its price.
    double priceForOrderType(OrderType type) const;

    bool operator==(const RestaurantMenuItemVariation &) const = default;
};

class RestaurantModifierItem {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(double price MEMBER price)
public:
    QString id;
    QString name;
    double price = 0.0; // extra charge per unit

    bool operator==(const RestaurantModifierItem &) const = default;
};

class RestaurantModifierGroup {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(bool isRequired MEMBER isRequired)
    Q_PROPERTY(bool allowMultiple MEMBER allowMultiple)
    Q_PROPERTY(QList<RestaurantModifierItem> options MEMBER options)
public:
    QString name;
    QString description;
    bool isRequired = false;
    bool allowMultiple = false;
    QList<RestaurantModifierItem> options;

    bool operator==(const RestaurantModifierGroup &) const = default;
};

// A menu filter chip of the POS ("all" / "All Items", then one per menu or category).
class RestaurantCategory {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
public:
    QString id;
    QString name;

    bool operator==(const RestaurantCategory &) const = default;
};

// A menu as the client keeps it.
class RestaurantCustomMenu {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString menuName MEMBER menuName)
    Q_PROPERTY(QString timing MEMBER timing)
    Q_PROPERTY(bool isActive MEMBER isActive)
public:
    QString id;
    QString menuName;
    QString timing;
    bool isActive = true;

    bool operator==(const RestaurantCustomMenu &) const = default;
};

// An item category with the number of loaded dishes in it.
class RestaurantItemCategoryRecord {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int itemCount MEMBER itemCount)
public:
    QString id;
    QString name;
    int itemCount = 0;

    bool operator==(const RestaurantItemCategoryRecord &) const = default;
};

// The optional constructor values of a dish, with their defaults (designated initialisers,
// in this order: `{.menuId = "3", .taxIds = ...}`).
struct RestaurantMenuItemOptions {
    std::optional<QString> categoryName = std::nullopt;
    bool isAvailable = true;
    QString menuId = QStringLiteral("menu_main");
    std::optional<QStringList> menuIds = std::nullopt; // none: derived from menuId
    QList<RestaurantModifierGroup> modifierGroups = {};
    std::optional<RestaurantOrderTypePrices> orderTypePrices = std::nullopt;
    int preparationMinutes = 15;
    bool showOnCustomerSite = true;
    std::optional<QList<qint64>> taxIds = std::nullopt;
    QList<RestaurantMenuItemVariation> variations = {};
    std::optional<double> storedPrice = std::nullopt;
};

class RestaurantMenuItem {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString categoryId MEMBER categoryId)
    Q_PROPERTY(QString menuId MEMBER menuId)
    Q_PROPERTY(QStringList menuIds MEMBER menuIds)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(double price MEMBER price)
    Q_PROPERTY(RestaurantEnums::FoodType foodType MEMBER foodType)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)
    Q_PROPERTY(int preparationMinutes MEMBER preparationMinutes)
    Q_PROPERTY(bool isAvailable MEMBER isAvailable)
    Q_PROPERTY(bool showOnCustomerSite MEMBER showOnCustomerSite)
    Q_PROPERTY(QList<RestaurantMenuItemVariation> variations MEMBER variations)
    Q_PROPERTY(QList<RestaurantModifierGroup> modifierGroups MEMBER modifierGroups)
    Q_PROPERTY(QString categoryName READ categoryName)
    Q_PROPERTY(double effectivePrice READ effectivePrice)
public:
    RestaurantMenuItem();
    RestaurantMenuItem(QString id, QString name, QString categoryId, QString description, FoodType foodType,
                       QString imageUrl, double price, RestaurantMenuItemOptions options = {});

    QString id;
    QString name;
    QString categoryId;
    QString menuId;
    QStringList menuIds;
    QString description;
    double price = 0.0; // 0 or less: no base price
    FoodType foodType = FoodType::veg;
    QString imageUrl;
    int preparationMinutes = 15;
    bool isAvailable = true; // the one field changed after construction (availability switch)
    bool showOnCustomerSite = true;
    std::optional<QList<qint64>> taxIds;
    std::optional<RestaurantOrderTypePrices> orderTypePrices;
    QList<RestaurantMenuItemVariation> variations;
    QList<RestaurantModifierGroup> modifierGroups;
    std::optional<QString> categoryNameValue;
    // The base price as the server stores it, when `price` shows another: a dish stored without
    // a base price (0) reads as costing its lowest portion (or own) price. None when `price` is
    // the stored one. An editor shows and saves this one.
    std::optional<double> storedPrice;

    // categoryNameValue when present and not empty, else categoryId.
    QString categoryName() const;
    // The base price when positive, else the lowest positive variation price, else the lowest
    // positive order-type price, else 0.
    double effectivePrice() const;
    // The positive price for the order type's name; else the first variation's own positive price
    // for it (the portion the POS offers first); else the positive base price; else effectivePrice.
    double getPriceForOrderType(OrderType type) const;
    // Whether the dish shows under a menu filter ("all" shows everything).
    bool belongsToMenu(const QString &menuFilterId) const;
    // The menus the dish names (its menu id, then its menu ids), trimmed and lower-cased, each
    // once: belongsToMenu holds for exactly these ids (and "all").
    QStringList menuKeys() const;

    bool operator==(const RestaurantMenuItem &) const = default;
};

// Moved by their bytes when a list of them grows (their members hold no pointer to themselves):
// a whole catalogue's list is not moved dish by dish.
Q_DECLARE_TYPEINFO(RestaurantMenuItemVariation, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(RestaurantModifierItem, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(RestaurantModifierGroup, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(RestaurantMenuItem, Q_RELOCATABLE_TYPE);
