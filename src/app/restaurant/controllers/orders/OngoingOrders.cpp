// Ongoing orders: the server's list of orders still open, the view the POS lists, loading one
// into the cart to add items, leaving that editing, and the next order number.
#include "restaurant/controllers/orders/OrdersDomain.h"

#include "restaurant/controllers/ControllerOperation.h"
#include "restaurant/controllers/QmlJson.h"
#include "restaurant/controllers/cart/CartDomain.h"
#include "restaurant/controllers/catalogue/CatalogueDomain.h"
#include "restaurant/controllers/floor/FloorDomain.h"
#include "restaurant/controllers/kitchen/KitchenDomain.h"
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/controllers/orders/OrderLocalCopy.h"
#include "restaurant/models/PosReferenceRecords.h"
#include "restaurant/models/RestaurantCartItem.h"
#include "restaurant/models/RestaurantMenuItem.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/models/RestaurantTable.h"
#include "restaurant/services/RestaurantApiService.h"

#include <algorithm>

using namespace quenmora::controller;
using quenmora::wire::Json;

namespace {

QString trimmedLower(const QString &s) { return s.trimmed().toLower(); }

// The catalogue's variation of the same name (case and spaces aside), else the line's own.
std::optional<RestaurantMenuItemVariation> catalogueVariation(const RestaurantCartItem &line,
                                                              const RestaurantMenuItem *dish)
{
    if (!line.selectedVariation || !dish)
        return line.selectedVariation;
    if (auto v = dishVariation(*dish, QString(), line.selectedVariation->variationName))
        return v;
    return line.selectedVariation;
}

}  // namespace

QCoro::Task<> OrdersDomain::fetchOngoingOrdersApi(bool showLoading)
{
    const Load load{.name = "fetchOngoingOrdersApi",
                    .busy = [this](bool on) { setIsOngoingOrdersLoading(on); },
                    .showLoading = showLoading,
                    .exceptionLog = QStringLiteral("❌ [FETCH ONGOING ORDERS ERROR]: ")};
    Request request = [](RestaurantApiService &api) { return api.getOngoingPosOrders(); };
    std::function<void(const Json &)> apply = [this](const Json &reply) {
            if (!passes(reply, SuccessTest::status))
                return;
            const Json *list = quenmora::wire::present(reply, "orders");
            if (!list || !list->is_array())
                return;

            // Parse, without the orders closed in this run.
            const OrderKeyIndex closed = _closedKeyIndex();
            QList<RestaurantOrder> parsed;
            for (const Json &entry : *list) {
                if (!entry.is_object())
                    continue;
                try {
                    RestaurantOrder order = RestaurantOrder::fromJson(entry);
                    if (!isClosedOrder(order, closed))
                        parsed.append(std::move(order));
                } catch (...) {
                    logLine(QStringLiteral("Error parsing ongoing order: ") + errorText(std::current_exception()));
                }
            }

            // One entry per order: the one with more lines wins, a later one on a tie.
            QList<RestaurantOrder> kept;
            for (RestaurantOrder &order : parsed) {
                const OrderKeys keys(order);
                auto same = std::find_if(kept.begin(), kept.end(),
                                         [&](const RestaurantOrder &k) { return isSameOrder(k, keys); });
                if (same == kept.end())
                    kept.append(std::move(order));
                else if (order.items.size() >= same->items.size())
                    *same = std::move(order);
            }
            kept = applyOrderOverrides(std::move(kept));
            m_fetchedOngoingOrders.replace(kept);

            // Merged into the order list: replaced in place, else put in front.
            QList<RestaurantOrder> merged = m_orders.items();
            for (const RestaurantOrder &entry : kept) {
                const OrderKeys keys(entry);
                auto same = std::find_if(merged.begin(), merged.end(),
                                         [&](const RestaurantOrder &o) { return isSameOrder(o, keys); });
                if (same != merged.end())
                    *same = entry;
                else
                    merged.prepend(entry);
            }
            QList<RestaurantOrder> unique;
            for (RestaurantOrder &order : merged) {
                const OrderKeys keys(order);
                if (std::none_of(unique.cbegin(), unique.cend(),
                                 [&](const RestaurantOrder &u) { return isSameOrder(u, keys); }))
                    unique.append(std::move(order));
            }
            m_orders.replace(std::move(unique));
    };
    co_await runLoad(load, std::move(request), std::move(apply));
}

QList<RestaurantOrder> OrdersDomain::ongoingOrders() const
{
    const QList<RestaurantOrder> &source = m_fetchedOngoingOrders.isEmpty() ? m_orders.items()
                                                                             : m_fetchedOngoingOrders.items();
    const OrderKeyIndex closed = _closedKeyIndex();
    QList<RestaurantOrder> out;
    // The orders kept so far, for the identity rule in one look-up per order.
    OrderKeyIndex kept;
    for (const RestaurantOrder &order : source) {
        if (order.status == OrderStatus::completed || order.status == OrderStatus::cancelled
            || order.status == OrderStatus::draft || order.isPaid || isClosedOrder(order, closed))
            continue;
        const OrderKeys keys(order);
        if (kept.matches(keys))
            continue;
        kept.add(keys);
        out.append(order);
    }
    std::stable_sort(out.begin(), out.end(), [](const RestaurantOrder &a, const RestaurantOrder &b) {
        return a.createdAt > b.createdAt;
    });
    return out;
}

QVariantList OrdersDomain::ongoingOrdersVariant() const
{
    QVariantList out;
    for (const RestaurantOrder &order : ongoingOrders())
        out.append(QVariant::fromValue(order));
    return out;
}

void OrdersDomain::loadOngoingOrder(const RestaurantOrder &order)
{
    try {
        m_cart.clearCart();
        // A draft that was in the cart is no longer there: the next new order must not overwrite it.
        m_cart.setDraftOrderId(std::nullopt);
        m_cart.setEditingOrder(order);
        m_cart.editingOrderOriginalItems().clear();
        m_cart.cartItems().clear();

        // Each of the order's lines keeps what the kitchen has of it: what the next ticket sends
        // is what was added to each line.
        QList<RestaurantCartItem> lines;
        QList<RestaurantCartItem> sent;
        for (const RestaurantCartItem &line : order.items) {
            // The catalogue's dish: the first with the line's dish id or name.
            const QString name = trimmedLower(line.menuItem.name);
            const qsizetype i = m_catalogue.menuItems().indexWhere([&](const RestaurantMenuItem &m) {
                return m.id == line.menuItem.id || trimmedLower(m.name) == name;
            });
            const RestaurantMenuItem *dish = i >= 0 ? &m_catalogue.menuItems().at(i) : nullptr;
            RestaurantCartItem copy(dish ? *dish : line.menuItem, line.quantity, line.note,
                                    catalogueVariation(line, dish));
            sent.append(copy);
            copy.sent = line.quantity;
            lines.append(std::move(copy));
        }
        m_cart.cartItems().replace(lines);
        m_cart.editingOrderOriginalItems().replace(sent);

        m_cart.assignOrderType(order.orderType);
        if (order.orderType == OrderType::dineIn && order.tableCode) {
            const qsizetype i = m_floor.tables().indexWhere(
                [&](const RestaurantTable &table) { return tableCodeMatches(table.tableCode, *order.tableCode); });
            if (i >= 0)
                m_cart.setSelectedTable(m_floor.tables().at(i));
        }
        // A delivery keeps its own platform and fee.
        if (order.orderType == OrderType::delivery) {
            m_cart.setDeliveryPlatformId(order.deliveryPlatformId);
            if (const PosDeliveryPlatform *platform = m_catalogue.deliveryPlatformById(order.deliveryPlatformId))
                m_cart.setDeliveryPlatform(platform->name);
            m_cart.setDeliveryFee(order.deliveryFee);
        }
        // The order's own customer (its id, name and phone), none of the one chosen before.
        m_cart.takeOrderCustomer(order.customerId, order.customerName == u"Walk-in Guest" ? QString() : order.customerName,
                                 order.customerPhone.value_or(QString()));

        // The server's detail replaces the loaded copy (not the cart) when it arrives in time.
        startDetached(
            [](OrdersDomain *self, RestaurantOrder loaded) -> QCoro::Task<> {
                const std::optional<qint64> id = co_await self->serverOrderId(loaded);
                if (!id)
                    co_return;
                try {
                    co_await self->ensureApiServiceRegistered();
                    const Json reply = co_await RestaurantApiService::to().getPosOrderDetails(*id);
                    const Json *detail = quenmora::wire::present(reply, "order");
                    if (!passes(reply, SuccessTest::status) || !detail || !detail->is_object())
                        co_return;
                    RestaurantOrder parsed = RestaurantOrder::fromJson(*detail);
                    const auto &editing = self->m_cart.editingOrder();
                    if (editing && (editing->id == loaded.id || editing->orderNumber == loaded.orderNumber))
                        self->m_cart.setEditingOrder(std::move(parsed));
                } catch (...) {
                    // The detail is only a refinement; the loaded order stands.
                }
            }(this, order),
            "loadOngoingOrder");

        reportSuccess(QStringLiteral("Editing ongoing order ") + order.orderNumber
                      + QStringLiteral(". Add items and send KOT."));
    } catch (...) {
        logLine(QStringLiteral("❌ [LOAD ONGOING ORDER ERROR]: ") + errorText(std::current_exception()));
        reportError(QStringLiteral("Failed to load ongoing order"));
    }
}

void OrdersDomain::loadOngoingOrderRecord(const QVariant &order)
{
    if (order.canConvert<RestaurantOrder>())
        loadOngoingOrder(order.value<RestaurantOrder>());
    else
        reportError(QStringLiteral("Failed to load ongoing order"));
}

void OrdersDomain::cancelOngoingOrderEdit()
{
    m_cart.setEditingOrder(std::nullopt);
    m_cart.editingOrderOriginalItems().clear();
    m_cart.clearCart();
    reportInfo(QStringLiteral("Ongoing order edit cancelled."));
}

QCoro::Task<> OrdersDomain::fetchPosOrderNumber()
{
    try {
        co_await ensureApiServiceRegistered();
        const std::optional<QString> number = co_await RestaurantApiService::to().getPosOrderNumber();
        if (number && !number->isEmpty())
            m_catalogue.setPosOrderNumber(*number);
    } catch (...) {
        // The number shown stays.
    }
}

// ---- QML entry points ----------------------------------------------------------------------
