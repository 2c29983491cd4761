#pragma once
// One line of the cart or of an order: a dish, a quantity, an optional note, an optional
// chosen variation and the chosen add-ons.
#include "restaurant/models/RestaurantMenuItem.h"

#include <QtCore/QVariant>
#include <functional>

class RestaurantCartItem {
    Q_GADGET
    Q_PROPERTY(RestaurantMenuItem menuItem MEMBER menuItem)
    Q_PROPERTY(int quantity MEMBER quantity)
    Q_PROPERTY(QVariant note READ noteValue)
    Q_PROPERTY(QList<RestaurantModifierItem> selectedModifiers MEMBER selectedModifiers)
    Q_PROPERTY(double unitPrice READ unitPrice)
    Q_PROPERTY(double totalPrice READ totalPrice)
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

    // The chosen variation's price for the order type (its own, else its price), else the dish's
    // price for the order type; plus the add-on prices.
    double unitPriceFor(OrderType type) const;
    double totalPriceFor(OrderType type) const;

    // The same at the order type the cashier has selected now (see setOrderTypeProvider).
    double unitPrice() const;
    double totalPrice() const;

    // Line identity: "<dish id>_<variant id or base>_<add-on ids sorted as text, joined by ,>".
    QString cartKey() const;

    // Where unitPrice() reads the current order type; the application controller installs
    // its own on start. Without one (or after a reset with an empty function) it is dine-in.
    using OrderTypeProvider = std::function<OrderType()>;
    static void setOrderTypeProvider(OrderTypeProvider provider);
    static OrderType currentOrderType();

    QVariant noteValue() const { return note ? QVariant(*note) : QVariant(); }

    bool operator==(const RestaurantCartItem &) const = default;
};
