/*
 * Builds kitchen tickets, their lines and order lines from a few arguments, so that a test names
 * only the fields it checks. A ticket's numbers follow from its id, and its time is fixed at 19:45
 * local time on the evening that the time helper also uses. Everything is returned by value, so a
 * test may change its record freely.
 */
#pragma once
// Tickets and order lines as the service display tests fill them in (orders: RecordBuilders.h).
#include "RecordBuilders.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantKOT.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"

#include <QtCore/QDateTime>

namespace quenmora::test {

inline RestaurantKOTItem kotLine(const QString &name, int quantity = 1, bool cooked = false,
                                 std::optional<qint64> id = std::nullopt)
{
    RestaurantKOTItem line;
    line.id = id;
    line.name = name;
    line.quantity = quantity;
    line.isCooked = cooked;
    return line;
}

inline RestaurantKOT kot(const QString &id, KotStatus status, QList<RestaurantKOTItem> lines = {},
                         const QString &table = QStringLiteral("T1"))
{
    RestaurantKOT t;
    t.id = id;
    // Id "5" gives "KOT #5" and "ORD-5".
    t.kotNumber = QStringLiteral("KOT #") + id;
    t.orderNumber = QStringLiteral("ORD-") + id;
    t.tableCode = table;
    t.status = status;
    t.items = std::move(lines);
    t.createdAt = QDateTime(QDate(2026, 3, 5), QTime(19, 45), Qt::LocalTime);
    return t;
}

inline RestaurantCartItem orderLine(const QString &name, int quantity, const QString &imageUrl = QString())
{
    // The name doubles as the dish's id and the price is 100, so two portions come to 200.
    return RestaurantCartItem(RestaurantMenuItem(name, name, QStringLiteral("cat_main"), QString(), FoodType::veg,
                                                 imageUrl, 100),
                              quantity);
}

// 2026-03-05 19:<minute> local time, when the board's orders were placed.
inline QDateTime evening(int minute) { return QDateTime(QDate(2026, 3, 5), QTime(19, minute), Qt::LocalTime); }

}  // namespace quenmora::test
