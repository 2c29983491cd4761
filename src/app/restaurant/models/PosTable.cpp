/*
 * Reads a POS table and the order on it, then converts both into the shared RestaurantTable.
 * Reading keeps the server's status words as they came; they are weighed only when parsedStatus is
 * called, which toRestaurantTable does for each conversion.
 */
#include "restaurant/models/PosTable.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/models/StatusWords.h"

#include <algorithm>
#include <limits>

using quenmora::wire::Json;
namespace wire = quenmora::wire;

PosActiveOrder PosActiveOrder::fromJson(const Json &json)
{
    PosActiveOrder o;
    o.id = wire::integer(json, {"id"});
    o.orderNumber = wire::text(json, {"order_number"});
    o.formattedOrderNumber = wire::optText(json, {"formatted_order_number"});
    o.total = wire::real(json, {"total"});
    o.orderStatus = wire::optText(json, {"order_status"});
    o.status = wire::optText(json, {"status"});
    return o;
}

PosTable PosTable::fromJson(const Json &json)
{
    PosTable t;
    t.id = wire::integer(json, {"id"});
    t.tableCode = wire::text(json, {"table_code"});
    t.availableStatus = wire::text(json, {"available_status"}, QStringLiteral("available"));
    t.areaName = wire::text(json, {"area_name"}, QStringLiteral("Main Area"));
    t.seatingCapacity = wire::integer(json, {"seating_capacity"}, 4);
    // When nothing is found here activeOrder stays unset, and parsedStatus then takes the table as
    // free unless the server's own word says otherwise.
    if (const Json *order = wire::present(json, "active_order")) {
        if (!order->is_object())
            throw wire::ParseError("\"active_order\" is not an object");
        t.activeOrder = PosActiveOrder::fromJson(*order);
    }
    return t;
}

TableStatus PosTable::parsedStatus() const
{
    // The server's word outranks the order: "running" gives occupied even if the order's own
    // status says billed.
    if (availableStatus == u"running")
        return TableStatus::occupied;
    if (availableStatus == u"reserved")
        return TableStatus::reserved;
    if (availableStatus == u"billed")
        return TableStatus::billed;
    // Reached by "available" and by words not tested above, so a table sent as "available" with an
    // order on it still ends as occupied or billed.
    if (!activeOrder)
        return TableStatus::available;
    // Only status is asked here; orderStatus, the progress text, plays no part.
    if (activeOrder->status && quenmora::words::order(*activeOrder->status, quenmora::words::Says::billed))
        return TableStatus::billed;
    return TableStatus::occupied;
}

RestaurantTable PosTable::toRestaurantTable() const
{
    RestaurantTable t;
    t.id = QString::number(id);
    t.tableCode = tableCode;
    t.areaName = areaName;
    // Clamped before narrowing to int: 3000000000 seats become 2147483647 instead of wrapping
    // round to a negative number.
    t.seatingCapacity = int(std::clamp<qint64>(seatingCapacity, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
    t.status = parsedStatus();
    if (activeOrder) {
        t.activeOrderId = QString::number(activeOrder->id);
        t.activeOrderTotal = activeOrder->total;
        // The digits of the order number ("ORD-0042" is 42); the order id when it has none.
        QString digits;
        for (QChar c : activeOrder->orderNumber) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                digits.append(c);
        }
        // Digits from the whole text are joined, so "T2-015" gives 2015. The order id also steps
        // in when the digits do not parse as an integer.
        t.activeOrderNumber = wire::parseIntegerText(digits).value_or(activeOrder->id);
        t.activeOrderStatus = activeOrder->orderStatus ? activeOrder->orderStatus : activeOrder->status;
    } else {
        // A table without an order states a total of 0; its order id, number and status keep
        // RestaurantTable's defaults.
        t.activeOrderTotal = 0.0;
    }
    return t;
}
