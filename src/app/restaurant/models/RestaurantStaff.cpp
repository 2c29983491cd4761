/*
 * Builds a staff record from JSON whose keys vary. displayRole searches the role keys in a fixed
 * order and returns the first usable name, which fromJson then tidies with cleanRoleName. The
 * remaining fields are read independently of the role.
 */
#include "restaurant/models/RestaurantStaff.h"

#include "restaurant/core/JsonRead.h"
#include "restaurant/models/RestaurantRole.h"

using namespace quenmora::wire;

namespace {

const QString kStaff = QStringLiteral("Staff");

// The role as the server names it, before tidying; the server uses many shapes.
QString displayRole(const Json &json)
{
    // An empty text here does not end the search; the next key is tried.
    for (const char *key : {"role_display_name", "role_name"}) {
        if (const Json *v = present(json, key)) {
            const QString s = textForm(*v);
            if (!s.isEmpty())
                return s;
        }
    }
    // Only the first role counts. An empty list falls through to "role", but a list with entries
    // decides the result here.
    if (const Json *roles = present(json, "roles"); roles && roles->is_array() && !roles->empty()) {
        const Json &first = roles->front();
        if (first.is_object())
            return text(first, {"display_name", "name"}, kStaff);
        if (first.is_null())
            return kStaff;
        return textForm(first);
    }
    if (const Json *role = present(json, "role")) {
        if (role->is_object()) {
            // A role object without a name says nothing; the later keys decide.
            if (const Json *v = firstPresent(*role, {"display_name", "name"}))
                return textForm(*v);
        } else if (const QString s = textForm(*role); !s.isEmpty()) {
            return s;
        }
    }
    if (const Json *v = firstPresent(json, {"designation", "position"}))
        return textForm(*v);
    return kStaff;
}

}  // namespace

RestaurantStaff RestaurantStaff::fromJson(const Json &json)
{
    RestaurantStaff s;
    s.roleName = RestaurantRole::cleanRoleName(displayRole(json));
    s.id = text(json, {"id"});
    s.name = text(json, {"name", "full_name"});
    s.phone = text(json, {"phone_number", "phone", "mobile"});
    s.phoneCode = text(json, {"phone_code", "country_code"}, QStringLiteral("+91"));
    s.email = text(json, {"email"});

    const Json *available = present(json, "is_available");
    const Json *status = present(json, "status");
    const bool activeStatus = status && status->is_string()
        && (status->get_ref<const std::string &>() == "active" || status->get_ref<const std::string &>() == "available");
    // Available when "is_available" is absent, whatever the status. When it is false, a status of
    // exactly "active" or "available" still makes the member available.
    s.isAvailable = !available || flagOf(*available, FlagTrue) || activeStatus;

    s.shift = text(json, {"shift", "shift_type"});
    s.isSelf = flag(json, {"is_self"}, FlagTrue);
    const Json *canChange = present(json, "can_change_role");
    // Only a JSON false withdraws the right; a missing key, 0 or "false" leaves it true.
    s.canChangeRole = !(canChange && canChange->is_boolean() && !canChange->get<bool>());
    return s;
}
