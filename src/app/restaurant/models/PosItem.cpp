/*
 * Converts dishes read from JSON, with their variations, modifiers and prices, into restaurant
 * menu items. The fromJson functions hand the reading to posread; menuItemOf then converts a dish,
 * copying from one that is kept or moving texts out of one given up. For a whole load,
 * PosMenuItemsBuilder appends dish after dish, shares repeated texts, and notes the positions of
 * dishes without a category name or preparation time of their own. After take, nameCategories and
 * takeEarlierMinutes fill those gaps by position, so the list must keep its order until then.
 */
#include "restaurant/models/PosItem.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/models/PosItemRead.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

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

namespace {

// Prices by order-type or platform name, the positive ones only; a repeated name replaces the
// price and keeps its first position. take gives a name up (or copies it).
template <class Prices, class Take>
RestaurantOrderTypePrices priceMapOf(Prices &prices, Take take)
{
    RestaurantOrderTypePrices priceMap;
    if (!prices.isEmpty())
        priceMap.reserve(prices.size());
    for (auto &p : prices) {
        // Written as a negation so that NaN is skipped along with zero and negative prices.
        if (!(p.price > 0))
            continue;
        // A name wins over an id; id 3 without a name gives "Type 3", and an entry with neither is
        // skipped below.
        QString key = p.orderTypeName ? take(*p.orderTypeName)
                      : p.orderTypeId ? QStringLiteral("Type ") + QString::number(*p.orderTypeId)
                                      : QString();
        if (key.isEmpty())
            continue;
        // Dine-in 100, Delivery 120, Dine-in 90 gives Dine-in 90, Delivery 120. The key is moved
        // only after this search, which still compares against it.
        auto existing = std::find_if(priceMap.begin(), priceMap.end(), [&](const auto &e) { return e.first == key; });
        if (existing != priceMap.end())
            existing->second = p.price;
        else
            priceMap.append({std::move(key), p.price});
    }
    return priceMap;
}

// No usable price becomes none rather than an empty list, so a price list that is present has at
// least one entry.
std::optional<RestaurantOrderTypePrices> optionalPrices(RestaurantOrderTypePrices prices)
{
    return prices.isEmpty() ? std::nullopt : std::optional(std::move(prices));
}

}  // namespace

RestaurantMenuItemVariation PosVariation::toRestaurantVariation() const
{
    const QList<PosOrderTypePrice> &prices = orderTypePrices;
    return {QString::number(id), name, price,
            optionalPrices(priceMapOf(prices, [](const QString &name) { return name; }))};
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

namespace {

// The texts of a load's menu items: those the dishes repeat (category and menu ids, menu lists)
// made once and shared by every menu item that has them (distinct values are few; past a bound
// new ones are made but not kept).
class SharedMenuTexts {
public:
    QString idText(qint64 id)
    {
        // QString is reference counted, so the copies returned here all point to the same
        // characters.
        if (const auto it = m_ids.constFind(id); it != m_ids.cend())
            return *it;
        QString text = QString::number(id);
        // Past the bound the text is still right, only no longer shared; the hash cannot grow
        // without limit on unusual data.
        if (m_ids.size() < keptValues)
            m_ids.insert(id, text);
        return text;
    }

    // The menu ids as texts: the dish's menus, then its main menu when not among them.
    QStringList menuTexts(const QList<qint64> &menuIds, std::optional<qint64> menuId)
    {
        // A missing main menu and one below 1 both become 0 in the key, since menuTextsOf adds
        // neither; the two cases share one entry.
        const std::pair<qint64, QList<qint64>> key{menuId && *menuId >= 1 ? *menuId : 0, menuIds};
        if (const auto it = m_menus.constFind(key); it != m_menus.cend())
            return *it;
        QStringList texts = menuTextsOf(menuIds, menuId, this);
        if (m_menus.size() < keptValues)
            m_menus.insert(key, texts);
        return texts;
    }

    // Takes a null shared for a dish converted alone. Menus 2 and 3 with main menu 5 give "2",
    // "3", "5"; with main menu 3 they give "2", "3".
    static QStringList menuTextsOf(const QList<qint64> &menuIds, std::optional<qint64> menuId, SharedMenuTexts *shared)
    {
        QStringList texts;
        texts.reserve(menuIds.size() + 1);
        for (qint64 m : menuIds)
            texts.append(idTextFor(shared, m));
        if (menuId && *menuId >= 1 && !menuIds.contains(*menuId))
            texts.append(idTextFor(shared, *menuId));
        return texts;
    }

    static QString idTextFor(SharedMenuTexts *shared, qint64 id)
    {
        return shared ? shared->idText(id) : QString::number(id);
    }

private:
    static constexpr qsizetype keptValues = 4096;
    QHash<qint64, QString> m_ids;
    QHash<std::pair<qint64, QList<qint64>>, QStringList> m_menus;
};

// A member of a record given as Record: moved out when the record is given up (an rvalue), else
// copied.
template <class Record, class Member>
std::remove_const_t<Member> taken(Member &member)
{
    // A record passed as an lvalue makes Record a reference type, so the choice between copy and
    // move falls at compile time and a kept record is not emptied.
    if constexpr (std::is_lvalue_reference_v<Record>)
        return member;
    else
        return std::move(member);
}

// A group as a menu item's modifier group; a group given up gives its texts.
template <class Group>
RestaurantModifierGroup modifierGroupOf(Group &&group)
{
    RestaurantModifierGroup g;
    g.name = taken<Group>(group.title);
    g.description = QStringLiteral("Modifiers");
    // The same for every group: nothing has to be chosen, and several options may be.
    g.isRequired = false;
    g.allowMultiple = true;
    g.options.reserve(group.options.size());
    for (auto &o : group.options)
        g.options.append({QString::number(o.id), taken<Group>(o.name), o.price});
    return g;
}

}  // namespace

RestaurantModifierGroup PosModifierGroup::toRestaurantModifierGroup() const
{
    return modifierGroupOf(*this);
}

PosItem PosItem::fromJson(const Json &json, const QString &photoOrigin)
{
    return quenmora::posread::item(wire::JsonRef(json), photoOrigin);
}

FoodType PosItem::parsedFoodType() const
{
    // The type is read lower-cased: compared as it is unless it has capitals.
    const bool lower = std::none_of(type.cbegin(), type.cend(), [](QChar c) { return c.isUpper(); });
    // lowered stays empty when type needs no conversion, which saves making a text per dish. t
    // refers to one of the two, so lowered must live as long as t.
    const QString lowered = lower ? QString() : type.toLower();
    const QString &t = lower ? type : lowered;
    if (t == u"non-veg" || t == u"nonveg")
        return FoodType::nonVeg;
    if (t == u"egg")
        return FoodType::egg;
    if (t == u"drink" || t == u"beverage")
        return FoodType::drink;
    if (t == u"halal")
        return FoodType::halal;
    // Any other type, an empty one included, counts as veg.
    return FoodType::veg;
}

int PosItem::preparationMinutesFrom(std::optional<int> fallbackPreparationMinutes)
{
    // No minutes, zero and negative minutes all give 15.
    return fallbackPreparationMinutes && *fallbackPreparationMinutes >= 1 ? *fallbackPreparationMinutes : 15;
}

namespace {

// The menu item of a dish whose id is already in text, made by make from the menu item's
// constructor arguments; shared, when given, supplies the repeated texts. A dish given as an
// rvalue gives up its texts (its lists' too, which stay with their room) and tax ids to the menu
// item.
template <class Item, class Make>
decltype(auto) menuItemOf(Item &&item, QString idText, std::optional<int> fallbackPreparationMinutes,
                          std::optional<QString> fallbackCategoryName, SharedMenuTexts *shared, Make make)
{
    const auto take = [](auto &member) { return taken<Item>(member); };
    // Order-type prices by name.
    RestaurantOrderTypePrices priceMap = priceMapOf(item.orderTypePrices, take);

    // A dish without a positive price takes the lowest positive variation price, and only when
    // there is none the lowest order-type price. Price 0 with variations at 0, 120 and 80 gives
    // 80, and storedPrice then keeps the 0.
    double itemPrice = item.price;
    if (!(item.price > 0)) {
        std::optional<double> lowest;
        for (const PosVariation &v : item.variations) {
            if (v.price > 0 && (!lowest || v.price < *lowest))
                lowest = v.price;
        }
        if (!lowest) {
            // priceMap holds positive prices only, so they need no test here as the variations do.
            for (const auto &e : priceMap) {
                if (!lowest || e.second < *lowest)
                    lowest = e.second;
            }
        }
        if (lowest)
            itemPrice = *lowest;
    }

    QStringList menuTexts = shared ? shared->menuTexts(item.menuIds, item.menuId)
                                         : SharedMenuTexts::menuTextsOf(item.menuIds, item.menuId, nullptr);

    const int minutes = item.hasOwnPreparationMinutes() ? item.preparationMinutes
                                                        : PosItem::preparationMinutesFrom(fallbackPreparationMinutes);

    QString category;
    // An empty name counts as missing. With no fallback either, the category stays empty.
    if (item.categoryName && !item.categoryName->isEmpty())
        category = take(*item.categoryName);
    else if (fallbackCategoryName)
        category = std::move(*fallbackCategoryName);

    QList<RestaurantMenuItemVariation> restaurantVariations;
    restaurantVariations.reserve(item.variations.size());
    for (auto &v : item.variations)
        restaurantVariations.append({QString::number(v.id), take(v.name), v.price,
                                     optionalPrices(priceMapOf(v.orderTypePrices, take))});
    QList<RestaurantModifierGroup> groups;
    groups.reserve(item.modifierGroups.size());
    for (auto &g : item.modifierGroups) {
        // g is an lvalue even when the dish is given up, so the move must be spelt out for the
        // group's texts to leave it.
        if constexpr (std::is_lvalue_reference_v<Item>)
            groups.append(modifierGroupOf(g));
        else
            groups.append(modifierGroupOf(std::move(g)));
    }

    // The order in which the arguments are evaluated is not fixed, so each member given to take is
    // used by one argument only. A second use of such a member could find it already emptied.
    return make(
        std::move(idText), take(item.name),
        item.categoryId ? SharedMenuTexts::idTextFor(shared, *item.categoryId) : QStringLiteral("0"),
        take(item.description), item.parsedFoodType(), item.photoUrl ? take(*item.photoUrl) : QString(), itemPrice,
        RestaurantMenuItemOptions{
            .categoryName = std::move(category),
            .isAvailable = item.isAvailable,
            .menuId = item.menuId ? SharedMenuTexts::idTextFor(shared, *item.menuId) : QStringLiteral("0"),
            .menuIds = std::move(menuTexts),
            .modifierGroups = std::move(groups),
            .orderTypePrices = priceMap.isEmpty() ? std::nullopt : std::optional(std::move(priceMap)),
            .preparationMinutes = minutes,
            .showOnCustomerSite = item.showOnCustomerSite.value_or(true),
            .taxIds = take(item.taxIds),
            .variations = std::move(restaurantVariations),
            .storedPrice = itemPrice != item.price ? std::optional<double>(item.price) : std::nullopt,
        });
}

}  // namespace

RestaurantMenuItem PosItem::toRestaurantMenuItem(std::optional<int> fallbackPreparationMinutes,
                                                 std::optional<QString> fallbackCategoryName) const
{
    // The dish is const here, so its texts are copied and it can be converted again.
    return menuItemOf(*this, QString::number(id), fallbackPreparationMinutes, std::move(fallbackCategoryName), nullptr,
                      [](auto &&...args) { return RestaurantMenuItem(std::forward<decltype(args)>(args)...); });
}

QList<RestaurantMenuItem> PosItem::toRestaurantMenuItems(QList<PosItem> &items, const QHash<QString, int> &earlierMinutes,
                                                       const QHash<qint64, QString> &categoryNames)
{
    PosMenuItemsBuilder builder;
    builder.reserve(items.size());
    for (PosItem &item : items) {
        // The dishes are given up one at a time: resetting each frees what the conversion left in
        // it before the next is made, so both lists never stand at full size together. The
        // caller's list ends empty.
        builder.append(std::move(item));
        item = PosItem();
    }
    items.clear();
    PosMenuItems menu = builder.take();
    menu.nameCategories(categoryNames);
    menu.takeEarlierMinutes(earlierMinutes);
    // items is a member of a local, which a plain return would copy; the move hands the list over.
    return std::move(menu.items);
}

// ---- A load's menu items ----------------------------------------------------------------------

struct PosMenuItemsBuilder::Shared : SharedMenuTexts {};

PosMenuItemsBuilder::PosMenuItemsBuilder() : m_shared(std::make_unique<Shared>()) {}

// Defaulted here, where Shared is a complete type, as destroying the owned object requires.
PosMenuItemsBuilder::~PosMenuItemsBuilder() = default;

void PosMenuItemsBuilder::append(PosItem &&dish)
{
    const qsizetype at = m_out.items.size();
    // Both notes are made before menuItemOf, which moves the category name out of the dish. at is
    // the position the new menu item is about to get.
    if (!dish.hasOwnPreparationMinutes())
        m_out.withoutOwnMinutes.append(at);
    if ((!dish.categoryName || dish.categoryName->isEmpty()) && dish.categoryId)
        m_out.withoutOwnCategory.append({at, *dish.categoryId});
    // No fallbacks are passed below, so a noted dish starts with 15 minutes or an empty category,
    // until the steps after take replace them.
    QString idText = QString::number(dish.id);
    // Made in its place in the list: no menu item is moved.
    menuItemOf(std::move(dish), std::move(idText), std::nullopt, std::nullopt, m_shared.get(),
               [this](auto &&...args) -> RestaurantMenuItem & {
                   return m_out.items.emplaceBack(std::forward<decltype(args)>(args)...);
               });
}

PosMenuItems PosMenuItemsBuilder::take()
{
    // The texts made so far leave with the menu items: later ones are made apart from them.
    m_shared = std::make_unique<Shared>();
    // The noted positions belong to these items, so list and notes leave together, and the next
    // append starts again at position 0.
    return std::exchange(m_out, {});
}

// Call it before items are sorted, inserted or removed, or names land on other dishes. A category
// id that categoryNames lacks leaves the menu item as it was.
void PosMenuItems::nameCategories(const QHash<qint64, QString> &categoryNames)
{
    for (const auto &[at, categoryId] : std::as_const(withoutOwnCategory)) {
        if (const auto it = categoryNames.constFind(categoryId); it != categoryNames.cend())
            items[at].categoryNameValue = *it;
    }
}

void PosMenuItems::takeEarlierMinutes(const QHash<QString, int> &earlierMinutes)
{
    for (qsizetype at : std::as_const(withoutOwnMinutes)) {
        RestaurantMenuItem &item = items[at];
        std::optional<int> earlier;
        // Earlier minutes of zero or less count as absent, which leads to 15. The key is the dish
        // id as text, as append wrote it.
        if (const auto it = earlierMinutes.constFind(item.id); it != earlierMinutes.cend() && *it > 0)
            earlier = *it;
        item.preparationMinutes = PosItem::preparationMinutesFrom(earlier);
    }
}

void PosMenuItems::takeEarlierMinutes(const QList<RestaurantMenuItem> &earlier)
{
    // When every dish brought its own minutes there is nothing to fill, and the hash over the
    // earlier menu is not built.
    if (withoutOwnMinutes.isEmpty())
        return;
    QHash<QString, int> minutes;
    minutes.reserve(earlier.size());
    // A repeated id keeps the minutes of its last entry; values not above zero are left for the
    // other overload to reject.
    for (const RestaurantMenuItem &m : earlier)
        minutes.insert(m.id, m.preparationMinutes);
    takeEarlierMinutes(minutes);
}
