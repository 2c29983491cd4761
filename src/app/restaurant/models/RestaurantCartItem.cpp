/*
 * Prices a cart line and builds its identity key. Totals go through unitPriceFor, so a line's unit
 * price and total follow the same rules.
 */
#include "restaurant/models/RestaurantCartItem.h"

#include <algorithm>
#include <utility>

RestaurantCartItem::RestaurantCartItem(RestaurantMenuItem menuItem, int quantity, std::optional<QString> note,
                                       std::optional<RestaurantMenuItemVariation> selectedVariation,
                                       QList<RestaurantModifierItem> selectedModifiers)
    : menuItem(std::move(menuItem))
    , quantity(quantity)
    , note(std::move(note))
    , selectedVariation(std::move(selectedVariation))
    , selectedModifiers(std::move(selectedModifiers))
{
}

double RestaurantCartItem::unitPriceFor(OrderType type) const
{
    // A chosen variation replaces the dish's price rather than adding to it; only the add-ons are
    // added on top.
    const double base = selectedVariation ? selectedVariation->priceForOrderType(type) : menuItem.getPriceForOrderType(type);
    double extras = 0.0;
    for (const RestaurantModifierItem &m : selectedModifiers)
        extras += m.price;
    return base + extras;
}

double RestaurantCartItem::totalPriceFor(OrderType type) const
{
    // Not rounded here, and sent is not deducted: the total covers the full quantity.
    return unitPriceFor(type) * quantity;
}

QString RestaurantCartItem::cartKey() const
{
    QStringList modifierIds;
    modifierIds.reserve(selectedModifiers.size());
    for (const RestaurantModifierItem &m : selectedModifiers)
        modifierIds.append(m.id);
    // Plain code-unit order, so "10" sorts before "9".
    std::sort(modifierIds.begin(), modifierIds.end());
    // Dish "12" without a variation and with add-ons "9" and "10" gives "12_base_10,9"; without
    // add-ons, "12_base_". Note and quantity are left out, so lines differing only in those share
    // a key.
    return menuItem.id + QLatin1Char('_')
        + (selectedVariation ? selectedVariation->variantId : QStringLiteral("base")) + QLatin1Char('_')
        + modifierIds.join(QLatin1Char(','));
}
