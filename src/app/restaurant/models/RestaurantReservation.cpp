/*
 * Reads a table booking from the server's JSON and builds the body that creates one. Reading fills
 * each field from several possible places and moves on only while the field is still unset, so the
 * order of the steps sets the priority. Writing sends less than was read: the record's id, table
 * code, area and preformatted date and time stay out of the body.
 */
#include "restaurant/models/RestaurantReservation.h"

#include "restaurant/core/Clock.h"
#include "restaurant/core/IsoDate.h"
#include "restaurant/core/JsonRead.h"

using namespace quenmora::wire;

RestaurantReservation RestaurantReservation::fromJson(const Json &json)
{
    RestaurantReservation r;

    // For the id the flat key wins over the nested customer, the reverse of the name and phone
    // below. The JSON value is kept untouched so that toJson sends it back in the same form.
    if (const Json *v = present(json, "customer_id"))
        r.customerId = *v;
    if (const Json *customer = object(json, {"customer"})) {
        r.customerName = text(*customer, {"name"});
        r.customerPhone = text(*customer, {"phone"});
        r.customerEmail = optText(*customer, {"email"});
        r.phoneCode = optText(*customer, {"phone_code"});
        if (!r.customerId) {
            if (const Json *id = present(*customer, "id"))
                r.customerId = *id;
        }
    }
    // An empty nested name counts as missing, so the flat keys are tried before "Guest".
    if (r.customerName.isEmpty())
        r.customerName = text(json, {"guest_name", "customer_name"}, QStringLiteral("Guest"));
    if (r.customerPhone.isEmpty())
        r.customerPhone = text(json, {"guest_phone", "customer_phone"});
    if (!r.customerEmail)
        r.customerEmail = optText(json, {"guest_email", "customer_email"});
    if (!r.phoneCode)
        r.phoneCode = optText(json, {"phone_code"});

    r.tableCode = optText(json, {"table_code"});
    if (const Json *v = present(json, "table_id"))
        r.tableId = *v;
    if (const Json *table = object(json, {"table"})) {
        if (!r.tableId) {
            if (const Json *id = present(*table, "id"))
                r.tableId = *id;
        }
        if (!r.tableCode)
            r.tableCode = optText(*table, {"table_code"});
        // The area's own object wins; an "area_name" placed directly on the table is used only
        // without it.
        const Json *area = object(*table, {"area"});
        if (area && present(*area, "area_name"))
            r.areaName = text(*area, {"area_name"});
        else
            r.areaName = optText(*table, {"area_name"});
    }
    // Must come after the table block: with a nested code "T4" and a "table_number" of "9", the
    // code stays "T4".
    if (!r.tableCode)
        r.tableCode = optText(json, {"table_number"});

    // A booking is shown in local time whatever zone the server wrote.
    const auto when = optDate(json, {"reservation_date_time", "date_time", "date"});
    // toJson writes the date and time parts without a zone, so this conversion also decides what
    // is sent: 18:30 UTC read at UTC+2 goes out as 20:30.
    r.dateTime = when ? when->toLocalTime() : quenmora::Clock::now();

    r.formattedDate = optText(json, {"formatted_date"});
    r.formattedTime = optText(json, {"formatted_time"});
    r.partySize = integer(json, {"party_size", "guest_count"}, 1);
    r.id = text(json, {"id"});
    r.slotType = text(json, {"reservation_slot_type", "slot_type"}, QStringLiteral("Dinner"));
    r.specialRequests = optText(json, {"special_requests"});
    r.reservationStatus = text(json, {"reservation_status", "status"}, QStringLiteral("Confirmed"));
    return r;
}

static QString padded(int value, int width)
{
    // Fills with zeros on the left: 7 at width 2 gives "07".
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

Json RestaurantReservation::toJson() const
{
    Json out = Json::object();
    if (tableId)
        out["table_id"] = *tableId;
    if (customerId)
        out["customer_id"] = *customerId;
    // Name and phone are written even when empty, whereas the optional texts are left out when
    // unset or empty.
    out["customer_name"] = toUtf8(customerName);
    out["customer_phone"] = toUtf8(customerPhone);
    if (customerEmail && !customerEmail->isEmpty())
        out["customer_email"] = toUtf8(*customerEmail);
    if (phoneCode && !phoneCode->isEmpty())
        out["phone_code"] = toUtf8(*phoneCode);
    out["party_size"] = partySize;
    out["slot_type"] = toUtf8(slotType);
    // Needs a valid dateTime: a null one would give the date "0000-00-00". Seconds are dropped, so
    // 19:05:42 is sent as "19:05:00".
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    out["date"] = toUtf8(padded(d.year(), 4) + u'-' + padded(d.month(), 2) + u'-' + padded(d.day(), 2));
    out["time"] = toUtf8(padded(t.hour(), 2) + u':' + padded(t.minute(), 2) + QStringLiteral(":00"));
    if (specialRequests && !specialRequests->isEmpty())
        out["special_requests"] = toUtf8(*specialRequests);
    out["reservation_status"] = toUtf8(reservationStatus);
    return out;
}

// A missing argument means keep, so this cannot clear a value. Pass id and code together when
// moving a booking, or the copy pairs the new table with the old code; areaName is carried over
// unchanged either way.
RestaurantReservation RestaurantReservation::copyWith(const std::optional<Json> &newTableId,
                                                      const std::optional<QString> &newTableCode) const
{
    RestaurantReservation copy = *this;
    if (newTableId)
        copy.tableId = newTableId;
    if (newTableCode)
        copy.tableCode = newTableCode;
    return copy;
}
