// The local state of orders that outlives the server's lists during a run: the keys of the
// orders closed here and the local copies of orders updated here, laid over every order list;
// the order identity rule as the controller exposes it.
#include "restaurant/controllers/orders/OrdersDomain.h"

#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/controllers/kitchen/KitchenDomain.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/controllers/orders/OrderLocalCopy.h"
#include "restaurant/core/JsonRead.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"

#include <algorithm>

using quenmora::controller::OrderKeyIndex;
using quenmora::controller::OrderKeys;

namespace {

// How far an order has come; cancelled is final.
int stateRank(OrderStatus status)
{
    switch (status) {
    case OrderStatus::draft:
        return -1;
    case OrderStatus::inKitchen:
        return 0;
    case OrderStatus::ready:
        return 1;
    case OrderStatus::served:
        return 2;
    case OrderStatus::completed:
        return 3;
    case OrderStatus::cancelled:
        return 4;
    }
    return 0;
}

// The server's record shows the local copy's state or a later one.
bool caughtUp(const RestaurantOrder &server, const RestaurantOrder &local)
{
    if (server.status == OrderStatus::cancelled)
        return true;
    if (local.isPaid && !server.isPaid)
        return false;
    return stateRank(server.status) >= stateRank(local.status);
}

}  // namespace

QList<RestaurantOrder> OrdersDomain::applyOrderOverrides(QList<RestaurantOrder> serverOrders)
{
    if (m_orderOverrides->isEmpty())
        return serverOrders;
    for (RestaurantOrder &order : serverOrders) {
        // The copy stored under the order's id, else under its number (exact keys: an id is
        // never taken for a display number or the other way round).
        std::optional<RestaurantOrder> local;
        if (auto it = m_orderOverrides->constFind(order.id); !order.id.isEmpty() && it != m_orderOverrides->cend())
            local = it.value();
        else if (auto byNumber = m_orderOverrides->constFind(order.orderNumber);
                 !order.orderNumber.isEmpty() && byNumber != m_orderOverrides->cend())
            local = byNumber.value();
        if (!local)
            continue;
        if (caughtUp(order, *local)) {
            // The server has taken the local change up: its later changes show from now on.
            m_orderOverrides->removeIf([&](const auto &entry) { return entry.value() == *local; });
            continue;
        }
        order = *local;
    }
    return serverOrders;
}

QString OrdersDomain::normalizeOrderKey(const QString &value)
{
    return quenmora::controller::normalizedOrderKey(value);
}

bool OrdersDomain::isSameOrder(const OrderKeys &a, const OrderKeys &b) { return a.sameOrderAs(b); }

bool OrdersDomain::isClosedOrder(const RestaurantOrder &order) const
{
    return isClosedOrder(order, _closedKeyIndex());
}

bool OrdersDomain::isClosedOrder(const RestaurantOrder &order, const OrderKeyIndex &closedKeyIndex)
{
    return !closedKeyIndex.isEmpty() && closedKeyIndex.matches(OrderKeys(order));
}

void OrdersDomain::addClosedOrder(const std::optional<QString> &id, const std::optional<QString> &number)
{
    quenmora::controller::ClosedOrders closed = m_closedOrders;
    closed.add(id, number);
    setClosedOrders(closed);
}

namespace quenmora::controller {

RestaurantOrder localOrderCopy(const RestaurantOrder &order)
{
    RestaurantOrder copy;
    copy.id = order.id;
    copy.orderNumber = order.orderNumber;
    copy.orderType = order.orderType;
    copy.tableCode = order.tableCode;
    copy.customerName = order.customerName;
    copy.customerPhone = order.customerPhone;
    copy.items = order.items;
    copy.subtotal = order.subtotal;
    copy.tax = order.tax;
    copy.discount = order.discount;
    copy.total = order.total;
    copy.paymentMethod = order.paymentMethod;
    copy.status = order.status;
    copy.createdAt = order.createdAt;
    copy.isPaid = order.isPaid;
    copy.numberOfPax = order.numberOfPax;
    copy.waiterName = order.waiterName;
    copy.allKotNumbers = order.allKotNumbers;
    copy.itemsCount = std::nullopt;
    return copy;
}

bool tableCodeMatches(const QString &tableCode, const QString &orderTableCode)
{
    const QString c = tableCode.trimmed().toLower();
    const QString t = orderTableCode.trimmed().toLower();
    if (c.isEmpty() || t.isEmpty())
        return false;
    return c == t || QStringLiteral("t-") + c == t || c == QStringLiteral("t-") + t;
}

std::optional<RestaurantMenuItemVariation> dishVariation(const RestaurantMenuItem &dish, const QString &variantId,
                                                         const QString &variationName)
{
    const QString id = variantId.trimmed();
    if (!id.isEmpty()) {
        for (const RestaurantMenuItemVariation &v : dish.variations) {
            if (v.variantId == id)
                return v;
        }
    }
    const QString name = variationName.trimmed().toLower();
    if (!name.isEmpty()) {
        for (const RestaurantMenuItemVariation &v : dish.variations) {
            if (v.variationName.trimmed().toLower() == name)
                return v;
        }
    }
    return std::nullopt;
}

std::optional<qint64> serverId(const QString &id)
{
    const std::optional<qint64> n = quenmora::wire::parseIntegerText(id);
    if (n && *n > 0)
        return n;
    return std::nullopt;
}

}  // namespace quenmora::controller
