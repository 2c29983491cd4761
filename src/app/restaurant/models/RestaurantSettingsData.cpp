/*
 * Reads the settings answer into one flat record, whether the profile is nested under "restaurant"
 * or stands at the top level. Currency fields are lifted out of their own object, and taxes are
 * handed one by one to RestaurantTaxRecord.
 */
#include "restaurant/models/RestaurantSettingsData.h"

#include "restaurant/core/JsonRead.h"

using namespace quenmora::wire;

RestaurantSettingsData RestaurantSettingsData::fromJson(const Json &json)
{
    RestaurantSettingsData r;
    const Json *restaurantPart = object(json, {"restaurant"});
    // Without a "restaurant" object the whole answer is taken as the profile.
    const Json &restaurant = restaurantPart ? *restaurantPart : json;
    const Json *currency = object(restaurant, {"currency"});

    // The answer's own "taxes" wins even when it is not a list.
    const Json *taxes = present(json, "taxes");
    // The nested list is tried only when the outer key is absent.
    if (!taxes)
        taxes = present(restaurant, "taxes");
    if (taxes && taxes->is_array()) {
        r.taxes.reserve(qsizetype(taxes->size()));
        for (const Json &entry : *taxes) {
            // One bad entry fails the whole read, so no shortened tax list is returned.
            if (!entry.is_object())
                throw ParseError("restaurant settings: a \"taxes\" entry is not an object");
            r.taxes.append(RestaurantTaxRecord::fromJson(entry));
        }
    }

    r.name = text(restaurant, {"name"});
    r.email = text(restaurant, {"email"});
    r.phoneNumber = text(restaurant, {"phone_number"});
    r.address = text(restaurant, {"address"});
    r.upiId = text(restaurant, {"upi_id"});
    r.logoUrl = text(restaurant, {"logo_url"});
    r.themeHex = text(restaurant, {"theme_hex"});
    r.customerSiteUrl = text(restaurant, {"customer_site_url"});
    r.approvalStatus = text(restaurant, {"approval_status"});
    r.isActive = flag(restaurant, {"is_active"}, FlagTrue | FlagOne | FlagOneReal | FlagTextOne);
    if (currency) {
        // A missing code or symbol keeps the struct's default, INR or ₹.
        r.currencyCode = text(*currency, {"currency_code"}, r.currencyCode);
        r.currencySymbol = text(*currency, {"currency_symbol"}, r.currencySymbol);
    }
    return r;
}
