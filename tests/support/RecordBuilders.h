#pragma once
// Records of the POS as tests fill them in: a dish and its variations and add-ons, a menu, a
// category, a tax, a table.
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantTable.h"

#include <optional>

namespace quenmora::test {

// A veg dish without a picture: dish("7", "Dal", 180, {.preparationMinutes = 25}).
inline RestaurantMenuItem dish(const QString &id, const QString &name, double price,
                               RestaurantMenuItemOptions options = {}, const QString &categoryId = QString(),
                               const QString &description = QString(), FoodType type = FoodType::veg,
                               const QString &imageUrl = QString())
{
    return RestaurantMenuItem(id, name, categoryId, description, type, imageUrl, price, std::move(options));
}

inline RestaurantMenuItemVariation variation(const QString &id, const QString &name, double price)
{
    RestaurantMenuItemVariation v;
    v.variantId = id;
    v.variationName = name;
    v.price = price;
    return v;
}

inline PosMenu posMenu(qint64 id, const QString &name, qint64 sortOrder = 0)
{
    PosMenu m;
    m.id = id;
    m.menuName = name;
    m.sortOrder = sortOrder;
    return m;
}

inline PosCategory posCategory(qint64 id, const QString &name)
{
    PosCategory c;
    c.id = id;
    c.categoryName = name;
    return c;
}

inline PosTax posTax(qint64 id, const QString &name, double percent)
{
    PosTax t;
    t.id = id;
    t.name = name;
    t.percent = percent;
    return t;
}

inline RestaurantTable table(const QString &id, const QString &code, TableStatus status = TableStatus::occupied,
                             std::optional<QString> activeOrderId = std::nullopt, double total = 0)
{
    RestaurantTable t;
    t.id = id;
    t.tableCode = code;
    t.status = status;
    t.activeOrderId = activeOrderId;
    t.activeOrderTotal = total;
    return t;
}

// An add-on named "Add-on <id>".
inline RestaurantModifierItem addOn(const QString &id, double price)
{
    RestaurantModifierItem m;
    m.id = id;
    m.name = QStringLiteral("Add-on ") + id;
    m.price = price;
    return m;
}

}  // namespace quenmora::test
