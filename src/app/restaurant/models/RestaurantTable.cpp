/*
 * Builds a table record from JSON, accepting several shapes for the area, the status and the
 * active flag. Status words pass through tableStatusFromWord, and the area id is kept as raw JSON
 * until areaIdText turns it into text.
 */
#include "restaurant/models/RestaurantTable.h"

#include "restaurant/core/JsonRead.h"

#include <algorithm>
#include <climits>

using namespace quenmora::wire;

namespace {

// Expects lower case, so the caller lowers the word first. An unknown word counts as available.
TableStatus tableStatusFromWord(const QString &word)
{
    if (word == u"running" || word == u"occupied")
        return TableStatus::occupied;
    if (word == u"reserved")
        return TableStatus::reserved;
    if (word == u"billed")
        return TableStatus::billed;
    return TableStatus::available;
}

}  // namespace

RestaurantTable RestaurantTable::fromJson(const Json &json)
{
    RestaurantTable table;
    table.id = text(json, {"id"});
    table.tableCode = text(json, {"table_code", "table_number"});

    if (const Json *v = present(json, "area_name")) {
        table.areaName = textForm(*v);
    } else if (const Json *area = present(json, "area")) {
        // The area may be a plain value or an object holding "area_name"; either is read only
        // without a top-level "area_name".
        if (!area->is_object())
            table.areaName = textForm(*area);
        else if (const Json *name = present(*area, "area_name"))
            table.areaName = textForm(*name);
    }

    // A capacity sent as a real (6.0) does not parse and gives the default.
    const qint64 capacity = integer(json, {"seating_capacity", "capacity"}, 4);
    // Clamping comes before the narrowing to int: 3000000000 becomes 2147483647 instead of
    // wrapping.
    table.seatingCapacity = int(std::clamp<qint64>(capacity, INT_MIN, INT_MAX));

    // A given "available_status" decides alone; "status" is read only without it.
    table.status = tableStatusFromWord(text(json, {"available_status", "status"}, QStringLiteral("available")).toLower());

    // Without an order object the order fields keep their initial values.
    if (const Json *order = object(json, {"active_order"})) {
        table.activeOrderTotal = real(*order, {"total"});
        table.activeOrderId = optText(*order, {"id"});
        table.activeOrderNumber = optInteger(*order, {"order_number"});
        table.activeOrderStatus = optText(*order, {"status"});
    }

    if (const Json *v = present(json, "area_id"))
        table.areaId = *v;
    table.qrCodeUrl = optText(json, {"qr_code_url"});
    table.tableOrderUrl = optText(json, {"table_order_url"});
    table.hash = optText(json, {"hash"});
    if (const Json *v = present(json, "is_active"))
        table.isActive = flagOf(*v, FlagTrue | FlagOne | FlagTextOne | FlagTextTrue);
    // Must follow the "is_active" step, because an "inactive" status overrides even a true flag.
    if (text(json, {"status"}).trimmed().toLower() == u"inactive")
        table.isActive = false;
    return table;
}

std::optional<QString> RestaurantTable::areaIdText() const
{
    if (!areaId)
        return std::nullopt;
    return textForm(*areaId);
}
