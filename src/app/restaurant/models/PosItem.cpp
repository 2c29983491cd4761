#include "restaurant/models/PosItem.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/models/PosItemRead.h"

#include <algorithm>
#include <cmath>
#include <limits>

using quenmora::wire::Json;
namespace wire = quenmora::wire;

PosOrderTypePrice PosOrderTypePrice::fromJson(const Json &json)
{
    return quenmora::posread::orderTypePrice(wire::JsonRef(json));
}

PosVariation PosVariation::fromJson(const Json &json)
{
    return quenmora::posread::variation(wire::JsonRef(json));
}

RestaurantMenuItemVariation PosVariation::toRestaurantVariation() const
{
    return {QString::number(id), name, price};
}

PosModifierOption PosModifierOption::fromJson(const Json &json)
{
    return quenmora::posread::modifierOption(wire::JsonRef(json));
}

RestaurantModifierItem PosModifierOption::toRestaurantModifierItem() const
{
    return {QString::number(id), name, price};
}

PosModifierGroup PosModifierGroup::fromJson(const Json &json)
{
    return quenmora::posread::modifierGroup(wire::JsonRef(json));
}

RestaurantModifierGroup PosModifierGroup::toRestaurantModifierGroup() const
{
    RestaurantModifierGroup g;
    g.name = title;
    g.description = QStringLiteral("Modifiers");
    g.isRequired = false;
    g.allowMultiple = true;
    g.options.reserve(options.size());
    for (const PosModifierOption &o : options)
        g.options.append(o.toRestaurantModifierItem());
    return g;
}

PosItem PosItem::fromJson(const Json &json, const QString &photoOrigin)
{
    return quenmora::posread::item(wire::JsonRef(json), photoOrigin);
}

FoodType PosItem::parsedFoodType() const
{
    const QString t = type.toLower();
    if (t == u"non-veg" || t == u"nonveg")
        return FoodType::nonVeg;
    if (t == u"egg")
        return FoodType::egg;
    if (t == u"drink" || t == u"beverage")
        return FoodType::drink;
    if (t == u"halal")
        return FoodType::halal;
    return FoodType::veg;
}

int PosItem::preparationMinutesFrom(std::optional<int> fallbackPreparationMinutes)
{
    return fallbackPreparationMinutes && *fallbackPreparationMinutes >= 1 ? *fallbackPreparationMinutes : 15;
}

RestaurantMenuItem PosItem::toRestaurantMenuItem(std::optional<int> fallbackPreparationMinutes,
                                                 std::optional<QString> fallbackCategoryName) const
{
    // Order-type prices by name; a repeated name replaces the price and keeps its first position.
    RestaurantOrderTypePrices priceMap;
    for (const PosOrderTypePrice &p : orderTypePrices) {
        QString key;
        if (p.orderTypeName)
            key = *p.orderTypeName;
        else if (p.orderTypeId)
            key = QStringLiteral("Type ") + QString::number(*p.orderTypeId);
        if (key.isEmpty() || !(p.price > 0))
            continue;
        auto existing = std::find_if(priceMap.begin(), priceMap.end(), [&](const auto &e) { return e.first == key; });
        if (existing != priceMap.end())
            existing->second = p.price;
        else
            priceMap.append({key, p.price});
    }

    double itemPrice = price;
    if (!(price > 0)) {
        std::optional<double> lowest;
        for (const PosVariation &v : variations) {
            if (v.price > 0 && (!lowest || v.price < *lowest))
                lowest = v.price;
        }
        if (!lowest) {
            for (const auto &e : priceMap) {
                if (!lowest || e.second < *lowest)
                    lowest = e.second;
            }
        }
        if (lowest)
            itemPrice = *lowest;
    }

    QStringList menuTexts;
    menuTexts.reserve(menuIds.size() + 1);
    for (qint64 m : menuIds)
        menuTexts.append(QString::number(m));
    if (menuId && *menuId >= 1) {
        const QString main = QString::number(*menuId);
        if (!menuTexts.contains(main))
            menuTexts.append(main);
    }

    const int minutes = preparationMinutes >= 1 ? preparationMinutes : preparationMinutesFrom(fallbackPreparationMinutes);

    QString category;
    if (categoryName && !categoryName->isEmpty())
        category = *categoryName;
    else if (fallbackCategoryName)
        category = *fallbackCategoryName;

    QList<RestaurantMenuItemVariation> restaurantVariations;
    restaurantVariations.reserve(variations.size());
    for (const PosVariation &v : variations)
        restaurantVariations.append(v.toRestaurantVariation());
    QList<RestaurantModifierGroup> groups;
    groups.reserve(modifierGroups.size());
    for (const PosModifierGroup &g : modifierGroups)
        groups.append(g.toRestaurantModifierGroup());

    return RestaurantMenuItem(
        QString::number(id), name, categoryId ? QString::number(*categoryId) : QStringLiteral("0"), description,
        parsedFoodType(), photoUrl.value_or(QString()), itemPrice,
        {
            .categoryName = category,
            .isAvailable = isAvailable,
            .menuId = menuId ? QString::number(*menuId) : QStringLiteral("0"),
            .menuIds = menuTexts,
            .modifierGroups = groups,
            .orderTypePrices = priceMap.isEmpty() ? std::nullopt : std::optional(priceMap),
            .preparationMinutes = minutes,
            .showOnCustomerSite = true,
            .taxIds = taxIds,
            .variations = restaurantVariations,
        });
}

QList<RestaurantMenuItem> PosItem::toRestaurantMenuItems(QList<PosItem> &items, const QHash<QString, int> &earlierMinutes,
                                                       const QHash<qint64, QString> &categoryNames)
{
    QList<RestaurantMenuItem> out;
    out.reserve(items.size());
    for (PosItem &item : items) {
        std::optional<int> minutes;
        if (const auto it = earlierMinutes.constFind(QString::number(item.id)); it != earlierMinutes.cend() && *it > 0)
            minutes = *it;
        std::optional<QString> categoryName;
        if (item.categoryId) {
            if (const auto it = categoryNames.constFind(*item.categoryId); it != categoryNames.cend())
                categoryName = *it;
        }
        out.append(item.toRestaurantMenuItem(minutes, categoryName));
        item = PosItem();
    }
    items.clear();
    return out;
}
