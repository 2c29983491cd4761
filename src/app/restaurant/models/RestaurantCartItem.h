#pragma once
// One line of the cart or of an order: a dish, a quantity, an optional note, an optional
// chosen variation and the chosen add-ons; in the cart of an ongoing order, what the kitchen
// already has of it.
#include "restaurant/models/RestaurantMenuItem.h"

#include <QtCore/QVariant>

class RestaurantCartItem {
    Q_GADGET
    Q_PROPERTY(RestaurantMenuItem menuItem MEMBER menuItem)
    Q_PROPERTY(int quantity MEMBER quantity)
    Q_PROPERTY(QVariant note READ noteValue)
    Q_PROPERTY(QList<RestaurantModifierItem> selectedModifiers MEMBER selectedModifiers)
    Q_PROPERTY(QString cartKey READ cartKey)
public:
    RestaurantCartItem() = default;
    RestaurantCartItem(RestaurantMenuItem menuItem, int quantity, std::optional<QString> note = std::nullopt,
                       std::optional<RestaurantMenuItemVariation> selectedVariation = std::nullopt,
                       QList<RestaurantModifierItem> selectedModifiers = {});

    RestaurantMenuItem menuItem;
    int quantity = 1; // changed by the cart operations, as is note
    std::optional<QString> note;
    std::optional<RestaurantMenuItemVariation> selectedVariation;
    QList<RestaurantModifierItem> selectedModifiers;
    // While an ongoing order is extended: how many of this line the kitchen already has (the
    // quantity the order's line was loaded with); none for a line added here.
    std::optional<int> sent;

    // The chosen variation's price for the order type (its own, else its price), else the dish's
    // price for the order type; plus the add-on prices. The caller names the order type: the
    // cart's for a cart line, the order's for an order's line.
    double unitPriceFor(OrderType type) const;
    double totalPriceFor(OrderType type) const;

    // Line identity: "<dish id>_<variant id or base>_<add-on ids sorted as text, joined by ,>".
    QString cartKey() const;

    QVariant noteValue() const { return note ? QVariant(*note) : QVariant(); }

    bool operator==(const RestaurantCartItem &) const = default;
};
