#include "restaurant/models/PosItem.h"

#include "restaurant/core/JsonRead.h"

#include <algorithm>
#include <cmath>
#include <limits>

using quenmora::wire::Json;
namespace wire = quenmora::wire;

namespace {

// The list under key read entry by entry with T::fromJson; absent gives an empty list. A value
// that is not a list, or an entry that is not an object, makes the whole record unreadable.
template <typename T, typename Read>
QList<T> objectList(const Json &json, std::string_view key, Read read)
{
    QList<T> out;
    const Json *list = wire::requiredListOrAbsent(json, {key});
    if (!list)
        return out;
    out.reserve(qsizetype(list->size()));
    for (const Json &entry : *list) {
        if (!entry.is_object())
            throw wire::ParseError("an entry of \"" + std::string(key) + "\" is not an object");
        out.append(read(entry));
    }
    return out;
}

void appendMenuId(QList<qint64> &ids, std::optional<qint64> id)
{
    if (id && *id >= 1 && !ids.contains(*id))
        ids.append(*id);
}

// "category_name" of a nested category object, else its "name"; none when it has neither.
std::optional<QString> nestedCategoryName(const Json &category)
{
    return wire::optText(category, {"category_name", "name"});
}

std::optional<QString> categoryNameOf(const Json &json)
{
    if (const Json *v = wire::present(json, "category_name")) {
        QString name = wire::textForm(*v);
        if (!name.isEmpty())
            return name;
    }
    if (const Json *category = wire::present(json, "category")) {
        if (category->is_object())
            return nestedCategoryName(*category);
        if (category->is_string() && !category->get_ref<const std::string &>().empty())
            return wire::textForm(*category);
    }
    if (const Json *category = wire::present(json, "item_category"); category && category->is_object())
        return nestedCategoryName(*category);
    return std::nullopt;
}

std::optional<qint64> taxIdOf(const Json &entry)
{
    if (entry.is_object()) {
        const Json *id = wire::present(entry, "tax_id");
        if (!id) {
            if (const Json *tax = wire::present(entry, "tax"); tax && tax->is_object())
                id = wire::present(*tax, "id");
        }
        if (!id)
            id = wire::present(entry, "id");
        return id ? wire::integerOf(*id) : std::nullopt;
    }
    return wire::integerOf(entry); // null gives none
}

int clampedMinutes(double minutes)
{
    const double t = std::trunc(minutes);
    if (!(t > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (!(t < double(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return int(t);
}

// A number truncated toward zero; any other value's trimmed text as an integer, else as a real.
std::optional<int> minutesOf(const Json &v)
{
    if (v.is_number())
        return clampedMinutes(v.get<double>());
    const QString text = wire::textForm(v).trimmed();
    if (const std::optional<qint64> i = wire::parseIntegerText(text))
        return clampedMinutes(double(*i));
    if (const std::optional<double> d = wire::parseRealText(text))
        return clampedMinutes(*d);
    return std::nullopt;
}

int preparationMinutesOf(const Json &json)
{
    for (std::string_view key : {"preparation_time", "preparation_minutes", "prep_time", "preparationTime",
                                 "preparationMinutes", "prep_time_minutes"}) {
        if (const Json *v = wire::present(json, key)) {
            if (const std::optional<int> minutes = minutesOf(*v))
                return *minutes;
        }
    }
    return 0;
}

}  // namespace

PosOrderTypePrice PosOrderTypePrice::fromJson(const Json &json)
{
    PosOrderTypePrice p;
    p.orderTypeId = wire::optInteger(json, {"order_type_id"});
    p.orderTypeName = wire::optText(json, {"order_type_name"});
    p.price = wire::real(json, {"price"});
    return p;
}

PosVariation PosVariation::fromJson(const Json &json)
{
    PosVariation v;
    const QString name = wire::text(json, {"variation", "variation_name", "name", "title"}).trimmed();
    v.name = name.isEmpty() || name.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("Regular")
        : name;
    v.id = wire::integer(json, {"id"});
    v.price = wire::real(json, {"price"});
    return v;
}

RestaurantMenuItemVariation PosVariation::toRestaurantVariation() const
{
    return {QString::number(id), name, price};
}

PosModifierOption PosModifierOption::fromJson(const Json &json)
{
    PosModifierOption o;
    o.id = wire::integer(json, {"id"});
    o.name = wire::text(json, {"name"});
    o.price = wire::real(json, {"price"});
    return o;
}

RestaurantModifierItem PosModifierOption::toRestaurantModifierItem() const
{
    return {QString::number(id), name, price};
}

PosModifierGroup PosModifierGroup::fromJson(const Json &json)
{
    PosModifierGroup g;
    g.options = objectList<PosModifierOption>(json, "options", &PosModifierOption::fromJson);
    g.id = wire::integer(json, {"id"});
    g.title = wire::text(json, {"title"});
    return g;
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
    PosItem item;
    item.id = wire::integer(json, {"id"});
    item.name = wire::text(json, {"item_name", "name"});
    if (const Json *type = wire::present(json, "type"))
        item.type = wire::textForm(*type).toLower();
    item.price = wire::real(json, {"price"});
    item.description = wire::text(json, {"description"});
    item.categoryName = categoryNameOf(json);
    item.categoryId = wire::optInteger(json, {"item_category_id", "category_id"});

    std::optional<qint64> mainMenu;
    if (const Json *menuId = wire::present(json, "menu_id")) {
        mainMenu = wire::integerOf(*menuId);
        appendMenuId(item.menuIds, mainMenu);
    }
    if (const Json *list = wire::present(json, "menu_ids"); list && list->is_array()) {
        for (const Json &entry : *list)
            appendMenuId(item.menuIds, wire::integerOf(entry));
    }
    if (const Json *list = wire::present(json, "menus"); list && list->is_array()) {
        for (const Json &entry : *list) {
            if (entry.is_object()) {
                if (const Json *id = wire::present(entry, "id"))
                    appendMenuId(item.menuIds, wire::integerOf(*id));
            } else if (entry.is_number_integer() || entry.is_string()) {
                appendMenuId(item.menuIds, wire::integerOf(entry));
            }
        }
    }
    item.menuId = mainMenu;
    if (!item.menuId && !item.menuIds.isEmpty())
        item.menuId = item.menuIds.first();

    if (const Json *photo = wire::firstPresent(
            json, {"item_photo_url", "image_url", "item_image_url", "image", "item_image", "photo"}))
        item.photoUrl = quenmora::images::posImageAddress(wire::textForm(*photo), photoOrigin);

    item.isAvailable = wire::flag(json, {"is_available"}, wire::FlagTrue | wire::FlagOne | wire::FlagOneReal
                                                              | wire::FlagTextOne);
    item.variations = objectList<PosVariation>(json, "variations", &PosVariation::fromJson);
    item.modifierGroups = objectList<PosModifierGroup>(json, "modifier_groups", &PosModifierGroup::fromJson);
    item.orderTypePrices = objectList<PosOrderTypePrice>(json, "order_type_prices", &PosOrderTypePrice::fromJson);

    if (const Json *taxes = wire::firstPresent(json, {"taxes", "tax_ids", "item_taxes"}); taxes && taxes->is_array()) {
        for (const Json &entry : *taxes) {
            const std::optional<qint64> id = taxIdOf(entry);
            if (id && !item.taxIds.contains(*id))
                item.taxIds.append(*id);
        }
    }
    item.preparationMinutes = preparationMinutesOf(json);
    return item;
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

    int minutes = 15;
    if (preparationMinutes >= 1)
        minutes = preparationMinutes;
    else if (fallbackPreparationMinutes && *fallbackPreparationMinutes >= 1)
        minutes = *fallbackPreparationMinutes;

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
