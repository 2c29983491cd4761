#pragma once
// The closed enumerations of the records. Positions (declaration order) are binding:
// screens choose colours, icons and labels by position.
#include <QtCore/QMetaEnum>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

namespace RestaurantEnums {
Q_NAMESPACE
QML_ELEMENT

enum class FoodType { veg, nonVeg, egg, drink, halal, other };
Q_ENUM_NS(FoodType)

enum class OrderType { dineIn, takeaway, delivery };
Q_ENUM_NS(OrderType)

enum class OrderStatus { inKitchen, ready, served, completed, cancelled, draft };
Q_ENUM_NS(OrderStatus)

// The order in which the table screens offer them; nothing depends on these positions.
enum class TableStatus { available, occupied, reserved, billed };
Q_ENUM_NS(TableStatus)

enum class KotStatus { newKot, preparing, ready, served, cancelled };
Q_ENUM_NS(KotStatus)

}  // namespace RestaurantEnums

using FoodType = RestaurantEnums::FoodType;
using OrderType = RestaurantEnums::OrderType;
using OrderStatus = RestaurantEnums::OrderStatus;
using TableStatus = RestaurantEnums::TableStatus;
using KotStatus = RestaurantEnums::KotStatus;

// The value's name: enumName(OrderType::dineIn) == "dineIn".
template <typename E>
QString enumName(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value)));
}

// The text form: the enumeration's name, a point and the value's name ("OrderType.dineIn").
template <typename E>
QString enumText(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().enumName()) + QLatin1Char('.') + enumName(value);
}

struct KotStatusHelper {
    // Whole-word rule over the lower-cased, trimmed text; anything unknown is a new ticket.
    static KotStatus fromApi(QStringView status);
};
