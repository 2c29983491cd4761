#pragma once
// Records of the POS as tests fill them in: a dish and its variations and add-ons, a menu, a
// category, a tax, a table, an order.
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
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

// What an order() holds besides its id and number; the rest is the record's own default.
struct OrderFields {
    OrderStatus status = OrderStatus::inKitchen;
    std::optional<QString> table;
    OrderType type = OrderType::dineIn;
    std::optional<QString> customer;  // none: the record's "Walk-in Guest"
    bool paid = false;
    double total = 100;  // the subtotal as well
    QDateTime createdAt = QDateTime(QDate(2026, 3, 2), QTime(12, 0));
};

// A listed order: order("57", "ORD-57"), order("57", "ORD-57", {.status = OrderStatus::served, .table = "T4"}).
inline RestaurantOrder order(const QString &id, const QString &number, const OrderFields &fields = {})
{
    RestaurantOrder o;
    o.id = id;
    o.orderNumber = number;
    o.status = fields.status;
    o.tableCode = fields.table;
    o.orderType = fields.type;
    if (fields.customer)
        o.customerName = *fields.customer;
    o.isPaid = fields.paid;
    o.total = fields.total;
    o.subtotal = fields.total;
    o.createdAt = fields.createdAt;
    return o;
}

}  // namespace quenmora::test
