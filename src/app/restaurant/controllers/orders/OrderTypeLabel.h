#pragma once
// The words an order type is shown by. Lists, tickets, receipts, exports and the order sent
// call these; none spells the words itself.
#include "restaurant/models/RestaurantEnums.h"

#include <QtCore/QString>

namespace quenmora::controller {

// "Dine In", "Takeaway" or "Delivery".
inline QString orderTypeLabel(OrderType type)
{
    switch (type) {
    case OrderType::takeaway:
        return QStringLiteral("Takeaway");
    case OrderType::delivery:
        return QStringLiteral("Delivery");
    case OrderType::dineIn:
        break;
    }
    return QStringLiteral("Dine In");
}

// The same with a dine-in order's table after a bullet: "Dine In • T4" ("Dine In" without one).
inline QString orderTypeLabel(OrderType type, const QString &tableCode)
{
    if (type == OrderType::dineIn && !tableCode.isEmpty())
        return orderTypeLabel(type) + QStringLiteral(" • ") + tableCode;
    return orderTypeLabel(type);
}

// The POS's words for the choice: "Dine In", "Pickup" or "Delivery".
inline QString orderTypeChoiceLabel(OrderType type)
{
    return type == OrderType::takeaway ? QStringLiteral("Pickup") : orderTypeLabel(type);
}

}  // namespace quenmora::controller
