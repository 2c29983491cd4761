/*
 * Turns a tax record into JSON and back: reading accepts two spellings for the name and the
 * percentage, while writing uses only "tax_name" and "tax_percent".
 */
#include "restaurant/models/RestaurantTaxRecord.h"

#include "restaurant/core/JsonRead.h"

using namespace quenmora::wire;

RestaurantTaxRecord RestaurantTaxRecord::fromJson(const Json &json)
{
    RestaurantTaxRecord r;
    r.percent = real(json, {"tax_percent", "percent"}, 0.0);
    r.id = integer(json, {"id"}, 0);
    r.restaurantId = optInteger(json, {"restaurant_id"});
    r.name = text(json, {"tax_name", "name"});
    return r;
}

Json RestaurantTaxRecord::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    // A tax without a restaurant writes an explicit null, so the key is there either way.
    out["restaurant_id"] = restaurantId ? Json(*restaurantId) : Json(nullptr);
    out["tax_name"] = toUtf8(name);
    // The shortest text that reads back to the same number, "5.0" for a whole percentage.
    out["tax_percent"] = toUtf8(textForm(Json(percent)));
    return out;
}
