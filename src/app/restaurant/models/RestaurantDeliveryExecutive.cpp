/*
 * Reads a rider from JSON and writes back only the name, phone, dialling code and status, holding
 * the code with a "+" in memory and without it on the wire.
 */
#include "restaurant/models/RestaurantDeliveryExecutive.h"

#include "restaurant/core/JsonRead.h"

using namespace quenmora::wire;

RestaurantDeliveryExecutive RestaurantDeliveryExecutive::fromJson(const Json &json)
{
    RestaurantDeliveryExecutive r;
    r.status = text(json, {"status"}, QStringLiteral("available"));
    QString code = text(json, {"phone_code", "phoneCode"}, QStringLiteral("+91"));
    // "91" becomes "+91"; an empty code stays empty, and phoneCode() turns it into "+91" when
    // read.
    if (!code.isEmpty() && !code.startsWith(u'+'))
        code.prepend(u'+');
    r.phoneCodeValue = code;
    r.id = text(json, {"id"});
    r.name = text(json, {"name", "memberName"});
    r.phone = text(json, {"phone", "memberPhone"});
    r.vehicleNumber = text(json, {"vehicle_number", "vehicleNumber"});
    r.ordersCount = integer(json, {"orders_count"}, 0);
    return r;
}

QString RestaurantDeliveryExecutive::phoneCode() const
{
    if (phoneCodeValue.isEmpty())
        return QStringLiteral("+91");
    if (phoneCodeValue.startsWith(u'+'))
        return phoneCodeValue;
    // The field can be set directly, without fromJson, so "44" still gives "+44" here.
    return u'+' + phoneCodeValue;
}

Json RestaurantDeliveryExecutive::toJson() const
{
    Json out = Json::object();
    out["name"] = toUtf8(name);
    // remove() edits the returned copy, not phoneCodeValue; an empty code goes out as "91".
    out["phone_code"] = toUtf8(phoneCode().remove(u'+'));
    out["phone"] = toUtf8(phone);
    out["status"] = toUtf8(status);
    return out;
}
