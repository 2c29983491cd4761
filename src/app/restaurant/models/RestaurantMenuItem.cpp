#include "restaurant/models/RestaurantMenuItem.h"

#include <utility>

RestaurantMenuItem::RestaurantMenuItem()
    : RestaurantMenuItem(QString(), QString(), QString(), QString(), FoodType::veg, QString(), 0.0)
{
}

RestaurantMenuItem::RestaurantMenuItem(QString id, QString name, QString categoryId, QString description,
                                       FoodType foodType, QString imageUrl, double price,
                                       RestaurantMenuItemOptions options)
    : id(std::move(id))
    , name(std::move(name))
    , categoryId(std::move(categoryId))
    , menuId(std::move(options.menuId))
    , description(std::move(description))
    , price(price)
    , foodType(foodType)
    , imageUrl(std::move(imageUrl))
    , preparationMinutes(options.preparationMinutes)
    , isAvailable(options.isAvailable)
    , showOnCustomerSite(options.showOnCustomerSite)
    , taxIds(std::move(options.taxIds))
    , orderTypePrices(std::move(options.orderTypePrices))
    , variations(std::move(options.variations))
    , modifierGroups(std::move(options.modifierGroups))
    , categoryNameValue(std::move(options.categoryName))
{
    if (options.menuIds)
        menuIds = std::move(*options.menuIds);
    else if (!menuId.isEmpty() && menuId != QLatin1String("0"))
        menuIds = QStringList{menuId};
}

QString RestaurantMenuItem::categoryName() const
{
    if (categoryNameValue && !categoryNameValue->isEmpty())
        return *categoryNameValue;
    return categoryId;
}

double RestaurantMenuItem::effectivePrice() const
{
    if (price > 0)
        return price;
    std::optional<double> lowest;
    for (const RestaurantMenuItemVariation &v : variations) {
        if (v.price > 0 && (!lowest || v.price < *lowest))
            lowest = v.price;
    }
    if (lowest)
        return *lowest;
    if (orderTypePrices) {
        for (const auto &entry : *orderTypePrices) {
            if (entry.second > 0 && (!lowest || entry.second < *lowest))
                lowest = entry.second;
        }
    }
    return lowest.value_or(0.0);
}

static QString orderTypePriceKey(OrderType type, const RestaurantOrderTypePrices &prices)
{
    switch (type) {
    case OrderType::dineIn:
        return QStringLiteral("Dine In");
    case OrderType::delivery:
        return QStringLiteral("Delivery");
    case OrderType::takeaway:
        break;
    }
    for (const auto &entry : prices) {
        if (entry.first == QLatin1String("Pickup"))
            return QStringLiteral("Pickup");
    }
    return QStringLiteral("Takeaway");
}

double RestaurantMenuItem::getPriceForOrderType(OrderType type) const
{
    if (orderTypePrices && !orderTypePrices->isEmpty()) {
        const QString key = orderTypePriceKey(type, *orderTypePrices).toLower();
        for (const auto &entry : *orderTypePrices) {
            if (entry.second > 0 && entry.first.toLower() == key)
                return entry.second;
        }
    }
    if (price > 0)
        return price;
    return effectivePrice();
}

bool RestaurantMenuItem::belongsToMenu(const QString &menuFilterId) const
{
    if (menuFilterId == QLatin1String("all"))
        return true;
    const QString wanted = menuFilterId.trimmed().toLower();
    if (menuId.trimmed().toLower() == wanted)
        return true;
    for (const QString &m : menuIds) {
        if (m.trimmed().toLower() == wanted)
            return true;
    }
    return false;
}
