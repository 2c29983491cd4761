#pragma once
// Helpers of the order operations that close or update orders locally.
#include <QtCore/QString>
#include <optional>

struct RestaurantOrder;
class RestaurantMenuItem;
class RestaurantMenuItemVariation;

namespace quenmora::controller {

// A local copy of an order as the order operations keep it: id, number, type, table, customer,
// lines, money, time, guests, waiter and ticket numbers; everything else at the defaults (no
// item count, no raw status texts, no formatted time).
RestaurantOrder localOrderCopy(const RestaurantOrder &order);

// Whether a table's code names the table of an order's code: equal (trimmed, any case), or
// equal once one of them gets the "T-" prefix.
bool tableCodeMatches(const QString &tableCode, const QString &orderTableCode);

// An id that is a positive whole number.
std::optional<qint64> serverId(const QString &id);

// The dish's variation a saved line names: the one with its id, else the one with its name
// (trimmed, any case). None when the dish has no such variation.
std::optional<RestaurantMenuItemVariation> dishVariation(const RestaurantMenuItem &dish, const QString &variantId,
                                                         const QString &variationName);

}  // namespace quenmora::controller
