/*
 * Converts the session records between JSON and their C++ form. The sign-in answer enters through
 * RestaurantLoginResponse::fromJson, which hands its nested objects to the readers of the user,
 * restaurant and branch, and the restaurant reader does the same for its currency. Each toJson
 * writes keys that the matching fromJson reads, so a stored record goes back through the same
 * reader as a server answer. A key renamed on one side must be renamed on the other, or the value
 * is lost on the next load.
 */
#include "restaurant/models/RestaurantSession.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/models/RestaurantRole.h"

#include <algorithm>

using namespace quenmora::wire;

namespace {

// None is written as an explicit null, so the key stays in the output.
Json optionalText(const std::optional<QString> &v) { return v ? Json(toUtf8(*v)) : Json(nullptr); }

Json optionalInteger(const std::optional<qint64> &v) { return v ? Json(*v) : Json(nullptr); }

Json optionalReal(const std::optional<double> &v) { return v ? Json(*v) : Json(nullptr); }

Json textArray(const QStringList &list)
{
    // Starting from array() makes an empty list come out as [], where a default Json would be
    // null.
    Json out = Json::array();
    for (const QString &s : list)
        out.push_back(toUtf8(s));
    return out;
}

// An absent value gives none; a present one has its text form read as a real.
std::optional<double> realRule(const Json &obj, Keys keys)
{
    const Json *v = firstPresent(obj, keys);
    if (!v)
        return std::nullopt;
    // Going through text lets a coordinate sent as a number and one sent as a string take the same
    // parser.
    return parseRealText(textForm(*v));
}

}  // namespace

// ---- RestaurantAuthUser -----------------------------------------------------------------------

RestaurantAuthUser RestaurantAuthUser::fromJson(const Json &json)
{
    RestaurantAuthUser u;
    u.id = integer(json, {"id"}, 0);
    u.name = text(json, {"name"});
    u.email = text(json, {"email"});
    u.phoneNumber = optText(json, {"phone_number", "phone"});
    u.phoneCode = optText(json, {"phone_code"});
    // The server's photo key varies. toJson writes the first of these names, so a stored user is
    // read back by this same line.
    u.profilePhotoUrl = optText(json, {"profile_photo_url", "profile_photo", "photo", "avatar", "image"});
    u.restaurantId = optInteger(json, {"restaurant_id"});
    u.branchId = optInteger(json, {"branch_id"});
    u.locale = text(json, {"locale"}, QStringLiteral("en"));
    u.roles = textList(json, {"roles"});
    u.permissions = textList(json, {"permissions"});
    // Without a role object roleName stays none and roleIsDefault false, so isAdmin() answers
    // false.
    if (const Json *role = object(json, {"role"})) {
        u.roleName = optText(*role, {"name"});
        u.roleIsDefault = flag(*role, {"is_default"}, FlagTrue);
    }
    return u;
}

Json RestaurantAuthUser::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["name"] = toUtf8(name);
    out["email"] = toUtf8(email);
    out["phone_number"] = optionalText(phoneNumber);
    out["phone_code"] = optionalText(phoneCode);
    out["profile_photo_url"] = optionalText(profilePhotoUrl);
    out["restaurant_id"] = optionalInteger(restaurantId);
    out["branch_id"] = optionalInteger(branchId);
    out["locale"] = toUtf8(locale);
    out["roles"] = textArray(roles);
    out["permissions"] = textArray(permissions);
    // The default mark is written only together with a name. isAdmin() needs both, so its answer
    // is the same after a round trip.
    out["role"] = roleName ? Json{{"name", toUtf8(*roleName)}, {"is_default", roleIsDefault}} : Json(nullptr);
    return out;
}

bool RestaurantAuthUser::isAdmin() const
{
    // The roles and permissions lists play no part here: a user whose roles hold "admin" is no
    // administrator unless the role object says so too.
    return RestaurantRole::isAdministratorRole(roleName, roleIsDefault);
}

// ---- RestaurantCurrencyInfo -------------------------------------------------------------------

RestaurantCurrencyInfo RestaurantCurrencyInfo::fromJson(const Json &json)
{
    RestaurantCurrencyInfo c;
    c.id = integer(json, {"id"}, 0);
    // The fallback is the member's own initial value, so the defaults stand in one place, the
    // struct: without a "currency_code" the code stays INR.
    c.currencyName = text(json, {"currency_name"}, c.currencyName);
    c.currencySymbol = text(json, {"currency_symbol"}, c.currencySymbol);
    c.currencyCode = text(json, {"currency_code"}, c.currencyCode);
    return c;
}

Json RestaurantCurrencyInfo::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["currency_name"] = toUtf8(currencyName);
    out["currency_symbol"] = toUtf8(currencySymbol);
    out["currency_code"] = toUtf8(currencyCode);
    return out;
}

// ---- RestaurantInfo ---------------------------------------------------------------------------

RestaurantInfo RestaurantInfo::fromJson(const Json &json)
{
    RestaurantInfo r;
    r.id = integer(json, {"id"}, 0);
    r.name = text(json, {"name"});
    r.email = optText(json, {"email"});
    r.phoneNumber = optText(json, {"phone_number"});
    r.logoUrl = optText(json, {"logo_url", "logo"});
    r.hash = optText(json, {"hash"});
    r.upiId = text(json, {"upi_id"});
    r.customerSiteUrl = optText(json, {"customer_site_url"});
    // This mask lacks FlagTextOne, which the branch reader accepts, so the two are not
    // interchangeable. FlagTrue must stay in it because toJson writes a boolean.
    r.isActive = flag(json, {"is_active"}, FlagTrue | FlagOne | FlagOneReal);
    r.approvalStatus = optText(json, {"approval_status"});
    r.themeHex = optText(json, {"theme_hex"});
    // Without a currency object the optional stays empty. The currency defaults apply only to
    // fields left out of an object that was sent.
    if (const Json *c = object(json, {"currency"}))
        r.currency = RestaurantCurrencyInfo::fromJson(*c);
    return r;
}

Json RestaurantInfo::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["name"] = toUtf8(name);
    out["email"] = optionalText(email);
    out["phone_number"] = optionalText(phoneNumber);
    out["logo_url"] = optionalText(logoUrl);
    out["hash"] = optionalText(hash);
    out["upi_id"] = toUtf8(upiId);
    out["customer_site_url"] = optionalText(customerSiteUrl);
    out["is_active"] = isActive;
    out["approval_status"] = optionalText(approvalStatus);
    out["theme_hex"] = optionalText(themeHex);
    out["currency"] = currency ? currency->toJson() : Json(nullptr);
    return out;
}

// ---- RestaurantBranchInfo ---------------------------------------------------------------------

RestaurantBranchInfo RestaurantBranchInfo::fromJson(const Json &json)
{
    // Both branch flags are read with the same accepted forms. They are separate facts: a branch
    // can be active without being the user's current one.
    const unsigned activeForms = FlagTrue | FlagOne | FlagOneReal | FlagTextOne;
    RestaurantBranchInfo b;
    b.id = integer(json, {"id"}, 0);
    b.name = text(json, {"name"});
    b.address = optText(json, {"address"});
    b.lat = realRule(json, {"lat"});
    b.lng = realRule(json, {"lng"});
    b.isActive = flag(json, {"is_active"}, activeForms);
    b.isCurrentActive = flag(json, {"is_current_active"}, activeForms);
    b.uniqueHash = optText(json, {"unique_hash"});
    b.createdAt = optText(json, {"created_at"});
    return b;
}

Json RestaurantBranchInfo::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["name"] = toUtf8(name);
    out["address"] = optionalText(address);
    // Written as a number or null, even when the server sent the coordinate as text; realRule
    // reads it back either way.
    out["lat"] = optionalReal(lat);
    out["lng"] = optionalReal(lng);
    out["is_active"] = isActive;
    out["is_current_active"] = isCurrentActive;
    out["unique_hash"] = optionalText(uniqueHash);
    out["created_at"] = optionalText(createdAt);
    return out;
}

// ---- RestaurantLoginResponse ------------------------------------------------------------------

RestaurantLoginResponse RestaurantLoginResponse::fromJson(const Json &json)
{
    RestaurantLoginResponse r;
    // The outcome comes from "status" alone. The mask takes the boolean and the text form, but not
    // the numeric forms used for "is_active".
    r.success = flag(json, {"status"}, FlagTrue | FlagTextTrue);
    r.message = optText(json, {"message"});
    r.token = optText(json, {"token"});
    // A part that is not sent as an object leaves its optional empty, even when success is true,
    // so test each one before using it. A ParseError from the user's lists passes through and ends
    // the whole read.
    if (const Json *u = object(json, {"user"}))
        r.user = RestaurantAuthUser::fromJson(*u);
    if (const Json *x = object(json, {"restaurant"}))
        r.restaurant = RestaurantInfo::fromJson(*x);
    if (const Json *b = object(json, {"branch"}))
        r.branch = RestaurantBranchInfo::fromJson(*b);
    if (const Json *list = requiredListOrAbsent(json, {"branches"})) {
        for (const Json &e : *list) {
            // Entries that are not objects are skipped rather than refused: two objects and a null
            // give two branches, in the order sent.
            if (e.is_object())
                r.branches.append(RestaurantBranchInfo::fromJson(e));
        }
    }
    return r;
}

RestaurantLoginResponse RestaurantLoginResponse::failure(const QString &message)
{
    // Only the message is set. success keeps its initial false, and the token, user and retryAfter
    // stay empty; fromJson does not fill retryAfter either, since it comes from a header and not
    // the body.
    RestaurantLoginResponse r;
    r.message = message;
    return r;
}
