#pragma once
// Records of the POS as tests fill them in: a tax, a table, an add-on.
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantTable.h"

#include <optional>

namespace quenmora::test {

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
