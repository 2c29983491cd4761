/*
 * Builds dish records and answers what a dish costs and which menus it belongs to.
 * getPriceForOrderType first looks for prices named for the order type through ownPriceFor and
 * ends at effectivePrice, which looks for the lowest positive price. In these searches a price of
 * 0 or less counts as not set. Nothing is cached, so the answers follow the fields as they stand.
 */
#include "restaurant/models/RestaurantMenuItem.h"

#include <utility>

// Delegates so that an empty dish gets the same option defaults as others; its menuIds therefore
// becomes {"menu_main"}.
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
    , storedPrice(options.storedPrice)
{
    // A given list is taken as it is, even empty. Otherwise menuId becomes the only entry, unless
    // it is empty or "0". The test must read the member menuId, because options.menuId has already
    // been moved from.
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
    // A positive variation price ends the search before order-type prices are seen: base 0,
    // variations 120 and 80 and a delivery price of 60 give 80, not 60.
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

namespace {

// The name of the order type's price, as the server spells it.
QLatin1StringView orderTypePriceKey(OrderType type, const RestaurantOrderTypePrices &prices)
{
    switch (type) {
    case OrderType::dineIn:
        return QLatin1StringView("Dine In");
    case OrderType::delivery:
        return QLatin1StringView("Delivery");
    case OrderType::takeaway:
        break;
    }
    // Takeaway has two names. "Pickup" is used when an entry is spelled exactly so, whatever its
    // price, else "Takeaway".
    for (const auto &entry : prices) {
        if (entry.first == QLatin1StringView("Pickup"))
            return QLatin1StringView("Pickup");
    }
    return QLatin1StringView("Takeaway");
}

// Whether name, lower-cased, equals the lower-cased ASCII key; allocates only for a name with
// letters beyond ASCII, which lower-case by the full rules.
bool lowerCasedEquals(const QString &name, QLatin1StringView key)
{
    // Capitals and small letters lie 32 apart in ASCII: 'D' (68) becomes 'd' (100).
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    if (name.size() == key.size()) {
        bool ascii = true;
        bool equal = true;
        // The loop does not stop at the first difference, because a later letter beyond ASCII
        // still calls for the full lower-casing.
        for (qsizetype i = 0; i < name.size(); ++i) {
            const char16_t c = name.at(i).unicode();
            if (c >= 0x80) {
                ascii = false;
                break;
            }
            equal = equal && lower(c) == lower(key.at(i).unicode());
        }
        if (ascii)
            return equal;
    } else {
        // Only letters beyond ASCII can change a text's length when lower-cased.
        bool ascii = true;
        for (const QChar c : name) {
            if (c.unicode() >= 0x80) {
                ascii = false;
                break;
            }
        }
        if (ascii)
            return false;
    }
    // Reached only when name has a letter beyond ASCII. Such a text can still match: the Kelvin
    // sign lower-cases to "k", as in "Pickup".
    return name.toLower() == QString(key).toLower();
}

// The positive price named for the order type, when there is one.
std::optional<double> ownPriceFor(const std::optional<RestaurantOrderTypePrices> &prices, OrderType type)
{
    if (!prices || prices->isEmpty())
        return std::nullopt;
    const QLatin1StringView key = orderTypePriceKey(type, *prices);
    for (const auto &entry : *prices) {
        // A matching name without a positive price is passed over, and later entries are still
        // tried.
        if (entry.second > 0 && lowerCasedEquals(entry.first, key))
            return entry.second;
    }
    return std::nullopt;
}

}  // namespace

double RestaurantMenuItemVariation::priceForOrderType(OrderType type) const
{
    // The fallback is the plain price as it stands, so the result can be 0 or less.
    return ownPriceFor(orderTypePrices, type).value_or(price);
}

double RestaurantMenuItem::getPriceForOrderType(OrderType type) const
{
    if (const std::optional<double> own = ownPriceFor(orderTypePrices, type))
        return *own;
    // Only the first variation is asked, and before the base price. With base 100 and a first
    // variation priced 130 for delivery, delivery gives 130 and dine-in 100.
    if (!variations.isEmpty()) {
        if (const std::optional<double> own = ownPriceFor(variations.first().orderTypePrices, type))
            return *own;
    }
    if (price > 0)
        return price;
    // There is no positive base price at this point, so effectivePrice goes on to the variations.
    return effectivePrice();
}

bool RestaurantMenuItem::belongsToMenu(const QString &menuFilterId) const
{
    // Compared exactly; " ALL " is looked up like an ordinary menu id.
    if (menuFilterId == QLatin1String("all"))
        return true;
    return menuKeys().contains(menuFilterId.trimmed().toLower());
}

QStringList RestaurantMenuItem::menuKeys() const
{
    // The key of menuId goes in even when empty, so the list has at least one entry and a blank
    // filter finds dishes with a blank menuId.
    QStringList keys{menuId.trimmed().toLower()};
    for (const QString &m : menuIds) {
        QString key = m.trimmed().toLower();
        if (!keys.contains(key))
            keys.append(std::move(key));
    }
    return keys;
}
