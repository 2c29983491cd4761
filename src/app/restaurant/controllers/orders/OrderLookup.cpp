/*
 * Finds a server id for an order that the screens know by an id or a display number, and reads a
 * table's open orders from the server. The id lookup goes from cheap to dear: the id itself, then
 * the lists already loaded, then a fresh ongoing list. Both server reads use their answer locally
 * and leave the shown lists untouched. After the await they check that the domain still exists
 * before using its members.
 */
#include "restaurant/controllers/orders/OrderLookup.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/controllers/orders/OrderLocalCopy.h"
#include "restaurant/controllers/orders/OrdersDomain.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/services/RestaurantApiService.h"

#include <QtCore/QPointer>

#include <algorithm>

namespace quenmora::controller {

QString lookupNumber(const QString &id, const QString &number)
{
    return number.trimmed().isEmpty() ? id : number;
}

std::optional<qint64> listedServerOrderId(const QString &number,
                                          std::initializer_list<const QList<RestaurantOrder> *> lists)
{
    if (number.trimmed().isEmpty())
        return std::nullopt;
    // Both sides are built as numbers without an id. Given as plain text, "57" would become an id
    // key and could not match an order numbered "ORD-57".
    const OrderKeys wanted = OrderKeys::of(std::nullopt, number);
    for (const QList<RestaurantOrder> *list : lists) {
        for (const RestaurantOrder &o : *list) {
            if (!OrderKeys::of(std::nullopt, o.orderNumber).sameOrderAs(wanted))
                continue;
            // A match with a local id such as "ord_..." is passed over and the search goes on,
            // since a later list may hold the same order with its server id.
            if (const auto id = serverId(o.id))
                return id;
        }
    }
    return std::nullopt;
}

}  // namespace quenmora::controller

using namespace quenmora::controller;
using quenmora::wire::Json;

QCoro::Task<std::optional<qint64>> OrdersDomain::serverOrderId(QString id, QString number)
{
    if (const auto whole = serverId(id))
        co_return whole;
    number = lookupNumber(id, number);
    if (number.trimmed().isEmpty())
        co_return std::nullopt;
    if (const auto listed = listedServerOrderId(number, {&m_fetchedOngoingOrders.items(), &m_orders.items()}))
        co_return listed;
    // Not listed: the server's ongoing orders as they are now (the lists stay as shown).
    QPointer<OrdersDomain> alive(this);
    co_await ensureApiServiceRegistered();
    const Json reply = co_await RestaurantApiService::to().getOngoingPosOrders();
    if (!alive)
        co_return std::nullopt;
    QList<RestaurantOrder> listed;
    if (const Json *list = quenmora::wire::present(reply, "orders");
        passes(reply, SuccessTest::status) && list && list->is_array()) {
        for (const Json &entry : *list) {
            if (!entry.is_object())
                continue;
            try {
                listed.append(RestaurantOrder::fromJson(entry));
            } catch (...) {
                // An entry that does not read names no order.
            }
        }
    }
    co_return listedServerOrderId(number, {&listed});
}

QCoro::Task<std::optional<qint64>> OrdersDomain::serverOrderId(const RestaurantOrder &order)
{
    return serverOrderId(order.id, order.orderNumber);
}

// No value means the server could not be asked or its answer was not usable; an empty list means
// it answered and the table has no open order. Callers need to keep the two apart.
QCoro::Task<std::optional<QList<RestaurantOrder>>> OrdersDomain::tableOpenOrders(QString tableCode)
{
    QPointer<OrdersDomain> alive(this);
    Json reply;
    try {
        co_await ensureApiServiceRegistered();
        reply = co_await RestaurantApiService::to().getOngoingPosOrders();
    } catch (...) {
        co_return std::nullopt;
    }
    const Json *list = quenmora::wire::present(reply, "orders");
    if (!alive || !passes(reply, SuccessTest::status) || !list || !list->is_array())
        co_return std::nullopt;
    // Fetched after the await, so the reference is not held while other code may change the closed
    // orders.
    const OrderKeyIndex &closed = _closedKeyIndex();
    QList<RestaurantOrder> open;
    for (const Json &entry : *list) {
        if (!entry.is_object())
            continue;
        try {
            RestaurantOrder order = RestaurantOrder::fromJson(entry);
            if (order.orderType != OrderType::dineIn || !order.tableCode || !tableCodeMatches(tableCode, *order.tableCode)
                || isClosedOrder(order, closed))
                continue;
            const OrderKeys keys(order);
            // An order listed twice by the server is kept once, as its first entry.
            if (std::none_of(open.cbegin(), open.cend(), [&](const RestaurantOrder &o) { return isSameOrder(o, keys); }))
                open.append(std::move(order));
        } catch (...) {
            // An entry that does not read names no order.
        }
    }
    co_return open;
}
