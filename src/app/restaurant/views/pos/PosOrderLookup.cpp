/*
 * Finds the server's numeric id for an order known by an id text, a display number or both. A
 * numeric id text is taken at once; otherwise the number is searched in the lists already held,
 * then again after one fetch of the ongoing orders, and nullopt means that neither search found
 * it.
 */
#include "restaurant/controllers/orders/OrderIdentity.h"
#include "restaurant/models/RestaurantOrder.h"
#include "restaurant/views/pos/PosControllerAccess.h"

#include <QtCore/QPointer>

namespace quenmora::pos {

namespace {

// Spaces around are ignored: " 57 " gives 57, while empty text, "T-57", "0" and "-3" give nullopt.
std::optional<qint64> wholeId(const QString &text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

std::optional<qint64> listedId(const RestaurantController &c, const QString &number)
{
    // The text is a display number even when it is only digits (a table's running order "57").
    const auto wanted = quenmora::controller::OrderKeys::of(std::nullopt, number);
    for (const QList<RestaurantOrder> *list : {&c.fetchedOngoingOrders().items(), &c.orders().items()}) {
        for (const RestaurantOrder &o : *list) {
            if (!RestaurantController::isSameOrder(quenmora::controller::OrderKeys(o.orderNumber), wanted))
                continue;
            // A match without a numeric id does not end the search, as a later copy may carry one.
            if (const auto id = wholeId(o.id))
                return id;
        }
    }
    return std::nullopt;
}

}  // namespace

QCoro::Task<std::optional<qint64>> serverOrderId(RestaurantController &controller, QString id, QString number)
{
    if (const auto whole = wholeId(id))
        co_return whole;
    if (number.trimmed().isEmpty())
        number = id;  // a display number kept as the id
    if (number.trimmed().isEmpty())
        co_return std::nullopt;
    if (const auto listed = listedId(controller, number))
        co_return listed;
    // The controller can be destroyed during the fetch, so the reference is used again only after
    // this check.
    QPointer<RestaurantController> alive(&controller);
    co_await controller.ordersPart().fetchOngoingOrdersApi(false);
    if (!alive)
        co_return std::nullopt;
    co_return listedId(controller, number);
}

}  // namespace quenmora::pos
