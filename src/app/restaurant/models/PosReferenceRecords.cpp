/*
 * Turns JSON objects into small reference records such as categories, menus, taxes and delivery
 * platforms. Each fromJson starts from a default record, fills it through the wire readers and
 * returns it by value. The functions share no state and can be called in any order.
 */
#include "restaurant/models/PosReferenceRecords.h"

#include "restaurant/core/JsonRead.h"

using quenmora::wire::Json;
namespace wire = quenmora::wire;

PosCategory PosCategory::fromJson(const Json &json)
{
    PosCategory c;
    c.id = wire::integer(json, {"id"});
    c.categoryName = wire::text(json, {"category_name"});
    return c;
}

PosMenu PosMenu::fromJson(const Json &json)
{
    PosMenu m;
    m.id = wire::integer(json, {"id"});
    // Trimmed, unlike the other names read here, so a menu name made only of spaces ends up empty.
    m.menuName = wire::text(json, {"menu_name", "name"}).trimmed();
    m.sortOrder = wire::integer(json, {"sort_order"});
    return m;
}

PosWaiter PosWaiter::fromJson(const Json &json)
{
    PosWaiter w;
    w.id = wire::integer(json, {"id"});
    w.name = wire::text(json, {"name"});
    return w;
}

PosTax PosTax::fromJson(const Json &json)
{
    PosTax t;
    t.id = wire::integer(json, {"id"});
    t.name = wire::text(json, {"tax_name", "name"}, QStringLiteral("Tax"));
    // A given "tax_percent" decides alone, even when it does not parse.
    t.percent = wire::real(json, {"tax_percent", "percent"});
    return t;
}

PosDeliveryPlatform PosDeliveryPlatform::fromJson(const Json &json)
{
    PosDeliveryPlatform p;
    p.id = wire::integer(json, {"id"});
    p.name = wire::text(json, {"name", "platform_name", "title"});
    p.logo = wire::optText(json, {"logo", "image", "icon"});
    p.logoUrl = wire::optText(json, {"logo_url", "image_url", "photo_url"});
    p.slug = wire::text(json, {"slug", "code"});
    p.description = wire::optText(json, {"description", "subtitle"});
    p.deliveryFee = wire::real(json, {"delivery_fee", "fee"});
    p.isDefault = wire::flag(json, {"is_default"}, wire::FlagTrue | wire::FlagOne | wire::FlagOneReal);
    // Active unless "is_active" is false or the number 0, or "status" is exactly "inactive".
    const Json *active = wire::present(json, "is_active");
    // The type is tested before the value because get<bool>() throws on a value that is not a
    // boolean. Reading numbers as double lets 0 and 0.0 both match, while a string such as "0"
    // does not switch the platform off.
    const bool switchedOff = active
        && ((active->is_boolean() && !active->get<bool>()) || (active->is_number() && active->get<double>() == 0.0));
    const Json *status = wire::present(json, "status");
    // get_ref borrows the string without copying it and needs the is_string test before it. The
    // comparison is case-sensitive, so "Inactive" does not count.
    const bool inactive = status && status->is_string() && status->get_ref<const std::string &>() == "inactive";
    // Either sign is enough: "is_active": true together with "status": "inactive" gives an
    // inactive platform.
    p.isActive = !switchedOff && !inactive;
    return p;
}

PosOrderType PosOrderType::fromJson(const Json &json)
{
    PosOrderType t;
    t.id = wire::integer(json, {"id"});
    t.slug = wire::text(json, {"slug"});
    t.name = wire::text(json, {"order_type_name"});
    // An order type that gives no "type" is taken as "dine_in".
    t.type = wire::text(json, {"type"}, QStringLiteral("dine_in"));
    return t;
}

PosCustomer PosCustomer::fromJson(const Json &json)
{
    PosCustomer c;
    c.id = wire::integer(json, {"id"});
    c.name = wire::text(json, {"name"});
    c.phone = wire::optText(json, {"phone"});
    c.phoneCode = wire::optText(json, {"phone_code"});
    c.email = wire::optText(json, {"email"});
    c.address = wire::optText(json, {"delivery_address", "address"});
    return c;
}
