/*
 * Builds a waiter request from an answer that may carry its facts flat or nested. The table code,
 * the area and the order total are looked for under flat keys first, then inside the "table" or
 * "active_order" object, and the two texts end in a default. Most gaps are filled this way, but a
 * mistyped "has_active_order" stops the whole read with an exception.
 */
#include "restaurant/models/RestaurantWaiterRequest.h"

#include "restaurant/core/Clock.h"
#include "restaurant/core/IsoDate.h"
#include "restaurant/core/JsonRead.h"

using namespace quenmora::wire;

namespace {

// A date key: given but unreadable means now; the next key is not tried.
QDateTime dateOrNow(const Json &v)
{
    return dateOf(v).value_or(quenmora::Clock::now());
}

}  // namespace

RestaurantWaiterRequest RestaurantWaiterRequest::fromJson(const Json &json)
{
    RestaurantWaiterRequest r;
    const Json *table = object(json, {"table"});

    // "table" counts among the code keys only when it is a plain value.
    QString code;
    if (const Json *v = firstPresent(json, {"table_code", "table_number", "table_name"}))
        code = textForm(*v);
    else if (const Json *v = present(json, "table"); v && !table)
        code = textForm(*v);
    // Also reached when a flat key gave an empty text, so an empty code does not hide the one in
    // the table object.
    if (code.isEmpty() && table)
        code = text(*table, {"table_code", "table_number"});
    r.tableCode = code.isEmpty() ? QStringLiteral("Table") : code;

    // An area sent as an object is read by its name rather than shown as JSON text.
    QString area;
    if (const Json *v = firstPresent(json, {"area_name", "area"}))
        area = v->is_object() ? text(*v, {"area_name"}) : textForm(*v);
    if (area.isEmpty() && table) {
        if (const Json *tableArea = object(*table, {"area"}))
            area = text(*tableArea, {"area_name"});
    }
    r.areaName = area.isEmpty() ? QStringLiteral("Main Dining Hall") : area;

    if (const Json *v = present(json, "order_id"))
        r.orderId = *v;
    // The first total key present decides. The nested order is consulted, for the total and for a
    // missing order id, only when neither flat key is there.
    if (const Json *v = present(json, "order_total")) {
        r.orderTotal = realOf(*v);
    } else if (const Json *v = present(json, "total")) {
        r.orderTotal = realOf(*v);
    } else if (const Json *order = object(json, {"active_order"})) {
        r.orderTotal = optReal(*order, {"total"});
        // An "order_id" from the top level wins over the nested order's id.
        if (!r.orderId) {
            if (const Json *id = present(*order, "id"))
                r.orderId = *id;
        }
    }

    // Lowercased so that "Resolved" matches too; the flag or one of the three words is enough.
    const QString status = text(json, {"status"}).toLower();
    r.isResolved = flag(json, {"is_resolved"}, FlagTrue) || status == u"resolved" || status == u"completed"
        || status == u"attended";

    r.id = text(json, {"id"});
    if (const Json *v = present(json, "table_id"))
        r.tableId = *v;
    r.tableAvailability = text(json, {"available_status", "table_availability"}, QStringLiteral("running"));
    r.waiterName = optText(json, {"assigned_waiter", "waiter_name"});

    if (const Json *v = present(json, "has_active_order")) {
        if (!v->is_boolean()) {
            // The replace handler keeps dump() from throwing on invalid UTF-8, so the error raised
            // is the ParseError below. A dump of 60 bytes is shown as its first 40 and "...".
            std::string shown = v->dump(-1, ' ', false, Json::error_handler_t::replace);
            if (shown.size() > 40)
                shown = shown.substr(0, 40) + "...";
            throw ParseError("waiter request: \"has_active_order\" is not a boolean: " + shown);
        }
        r.hasActiveOrder = v->get<bool>();
    } else {
        // Without the flag, an order sent along with the request answers the question.
        r.hasActiveOrder = present(json, "active_order") != nullptr;
    }

    r.requestType = text(json, {"request_type", "type"}, QStringLiteral("Call Waiter"));
    if (const Json *v = firstPresent(json, {"requested_at", "created_at"}))
        r.requestedAt = dateOrNow(*v);
    else
        r.requestedAt = quenmora::Clock::now();
    return r;
}
