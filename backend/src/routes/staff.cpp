// Staff accounts of the restaurant, roles and the role-permission matrix.
//
// Guards: nobody changes their own role or deletes their own account; the last admin account
// keeps the administrator role and cannot be deleted. Rights cannot be borrowed: an account
// gives a role (a new account's, or in a role change), and changes, sets the password of or
// deletes another account, only when every permission of that role is its own; the
// administrator role is given, and its holders changed, only by an admin. A role editor grants
// and withdraws only permissions that its own role holds, never for the administrator role
// (which holds every one).
#include "Api.h"
#include "Clock.h"
#include "Crypto.h"
#include "Fields.h"
#include "routes/Routes.h"
#include "Utf8.h"

#include <algorithm>

namespace qb {

namespace {

using fields::integer;
using fields::text;
using fields::textOrNull;

Json requireRole(Ctx& c, std::int64_t id)
{
    auto row = c.db.row("SELECT * FROM roles WHERE id = ? AND restaurant_id = ?", {id, c.restaurantId()});
    if (!row)
        notFound("Role");
    return *row;
}

Json requireStaff(Ctx& c, std::int64_t id)
{
    auto row = c.db.row("SELECT u.*, r.name AS role_name, r.display_name AS role_display, "
                        "r.is_default AS role_default FROM users u LEFT JOIN roles r ON r.id = u.role_id "
                        "WHERE u.id = ? AND u.restaurant_id = ? AND u.is_active = 1",
                        {id, c.restaurantId()});
    if (!row)
        notFound("Staff member");
    return *row;
}

bool privileged(const Json& roleRow)
{
    return isAdministratorRole(text(roleRow["name"]), integer(roleRow["is_default"]) == 1);
}

bool privilegedUser(const Json& staffRow)
{
    return isAdministratorRole(text(staffRow["role_name"]), integer(staffRow["role_default"]) == 1);
}

// The role a staff row holds (the columns requireStaff() reads), as a role row; null without one.
Json roleOfMember(const Json& staffRow)
{
    if (!staffRow["role_id"].is_number())
        return nullptr;
    return Json{{"id", staffRow["role_id"]},
                {"name", staffRow["role_name"]},
                {"display_name", staffRow["role_display"]},
                {"is_default", staffRow["role_default"]}};
}

// Why the signed-in account may not give the role, or act on an account holding it: the first
// permission of the role that the account does not hold ("" for the administrator role); none
// when it may. A member without a role holds nothing.
std::optional<std::string> unheldRight(Ctx& c, const Json& roleRow)
{
    if (c.user().privileged || roleRow.is_null())
        return std::nullopt;
    if (privileged(roleRow))
        return std::string();
    for (const auto& name : rolePermissions(c.db, integer(roleRow["id"])))
        if (!c.user().can(name))
            return name;
    return std::nullopt;
}

// Refuses (403) to give a role whose permissions are not all the giver's own.
void requireMayGive(Ctx& c, const Json& roleRow)
{
    const auto unheld = unheldRight(c, roleRow);
    if (!unheld)
        return;
    const std::string role = text(roleRow["display_name"]);
    const std::string message = unheld->empty()
        ? "Only an admin can give the " + role + " role."
        : "You cannot give the " + role + " role: it holds " + *unheld + ", which your role does not.";
    throw ApiError(403, message, Json{{"role", Json::array({message})}});
}

// Refuses (403) to change or delete an account whose role holds a permission the signed-in
// account does not; `doing` is "change" or "delete".
void requireMayActOn(Ctx& c, const Json& member, const std::string& doing)
{
    if (integer(member["id"]) == c.user().userId)
        return;
    const auto unheld = unheldRight(c, roleOfMember(member));
    if (!unheld)
        return;
    throw ApiError(403, unheld->empty() ? "Only an admin can " + doing + " an admin's account."
                                        : "You cannot " + doing + " " + text(member["name"])
                                              + "'s account: their role holds " + *unheld
                                              + ", which yours does not.");
}

std::int64_t activeAdmins(Ctx& c)
{
    std::int64_t n = 0;
    for (const auto& row : c.db.rows("SELECT r.name, r.is_default FROM users u JOIN roles r ON r.id = u.role_id "
                                     "WHERE u.restaurant_id = ? AND u.is_active = 1",
                                     {c.restaurantId()}))
        n += privileged(row) ? 1 : 0;
    return n;
}

// A role editor may grant (or withdraw, `doing`) only what its own role holds: a refusal naming
// the first permission (by id) that it does not hold.
void requireHeldPermissions(Ctx& c, const std::vector<std::int64_t>& permissionIds, const std::string& doing = "grant")
{
    for (const auto id : permissionIds) {
        const auto name = c.db.row("SELECT name FROM permissions WHERE id = ?", {id});
        if (name && !c.user().can(text((*name)["name"])))
            throw ApiError(403,
                           "You can " + doing + " only permissions that your own role holds: " + text((*name)["name"]) + ".",
                           Json{{"permission_ids", Json::array({"You do not hold " + text((*name)["name"]) + "."})}});
    }
}

// Internal name of a new role: its words (letters of any script, digits) in one case, joined by
// "_".
std::string internalName(const std::string& displayName) { return utf8::wordsKey(displayName); }

// The ids of the role's permissions (every one for the administrator role).
std::vector<std::int64_t> permissionIds(Db& db, const Json& roleRow)
{
    std::vector<std::int64_t> ids;
    for (const auto& row : db.rows(privileged(roleRow) ? "SELECT id AS permission_id FROM permissions "
                                                         "WHERE ? IS NOT NULL ORDER BY id"
                                                       : "SELECT permission_id FROM role_permissions WHERE role_id = ? "
                                                         "ORDER BY permission_id",
                                   {roleRow["id"]}))
        ids.push_back(integer(row["permission_id"]));
    return ids;
}

// The administrator role holds every permission, also one added after it was made.
Json roleJson(Db& db, const Json& row)
{
    Json ids = Json::array(), names = Json::array();
    const bool all = privileged(row);
    for (const auto& p : db.rows(all ? "SELECT id, name FROM permissions WHERE ? IS NOT NULL ORDER BY id"
                                     : "SELECT p.id, p.name FROM role_permissions rp JOIN permissions p "
                                       "ON p.id = rp.permission_id WHERE rp.role_id = ? ORDER BY p.id",
                                 {row["id"]})) {
        ids.push_back(p["id"]);
        names.push_back(p["name"]);
    }
    return Json{{"id", row["id"]},
                {"name", row["name"]},
                {"display_name", row["display_name"]},
                {"guard_name", "web"},
                {"is_default", integer(row["is_default"]) == 1},
                {"staff_count", db.scalar("SELECT COUNT(*) FROM users WHERE role_id = ? AND is_active = 1", {row["id"]})},
                {"assigned_permission_ids", ids},
                {"assigned_permission_names", names}};
}

Json permissionJson(const Json& row)
{
    return Json{{"id", row["id"]},
                {"name", row["name"]},
                {"guard_name", "web"},
                {"group", row["group_name"]},
                {"module_id", fields::orNull(row["module_id"])}};
}

Json rolesList(Ctx& c)
{
    Json list = Json::array();
    for (const auto& row : c.db.rows("SELECT * FROM roles WHERE restaurant_id = ? ORDER BY id", {c.restaurantId()}))
        list.push_back(roleJson(c.db, row));
    return list;
}

Json staffJson(Ctx& c, const Json& row)
{
    const bool self = integer(row["id"]) == c.user().userId;
    const bool lastAdmin = privilegedUser(row) && activeAdmins(c) <= 1;
    const bool mayActOn = !unheldRight(c, roleOfMember(row));
    const std::string code = text(row["phone_code"]);
    Json role = nullptr, roles = Json::array();
    if (row["role_id"].is_number()) {
        role = {{"id", row["role_id"]}, {"name", row["role_name"]}, {"display_name", row["role_display"]}};
        roles.push_back(role);
    }
    return Json{{"id", row["id"]},
                {"name", row["name"]},
                {"email", row["email"]},
                {"phone_number", textOrNull(row["phone_number"])},
                {"phone_code", code.empty() ? Json(nullptr) : Json("+" + code)},
                {"role_display_name", fields::orNull(row["role_display"])},
                {"role_name", fields::orNull(row["role_name"])},
                {"role", role},
                {"roles", roles},
                {"branch_id", fields::orNull(row["branch_id"])},
                {"is_self", self},
                {"can_change_role", !self && !lastAdmin && mayActOn},
                {"is_available", true},
                {"status", "active"},
                {"profile_photo_url", textOrNull(row["profile_photo_url"])},
                {"created_at", clock::isoLocal(text(row["created_at"]))}};
}

// The role named by "role" (else "role_name"): its internal name or display name.
std::optional<Json> findRole(Ctx& c, const std::string& name)
{
    return c.db.row("SELECT * FROM roles WHERE restaurant_id = ? AND (name = ? COLLATE NOCASE "
                    "OR display_name = ? COLLATE NOCASE) ORDER BY name = ? COLLATE NOCASE DESC, id LIMIT 1",
                    {c.restaurantId(), name, name, name});
}

// Gives the member the role, unless a guard forbids it. Returns true when the role changed.
bool assignRole(Ctx& c, const Json& member, const Json& role)
{
    if (member["role_id"] == role["id"])
        return false;
    auto refuse = [](const std::string& message) {
        throw ApiError(422, message, Json{{"role", Json::array({message})}});
    };
    if (integer(member["id"]) == c.user().userId)
        refuse("You cannot change your own role.");
    requireMayActOn(c, member, "change");
    requireMayGive(c, role);
    if (privilegedUser(member) && !privileged(role) && activeAdmins(c) <= 1)
        refuse("The last admin account must keep an admin role.");
    c.db.run("UPDATE users SET role_id = ? WHERE id = ?", {role["id"], member["id"]});
    return true;
}

struct StaffForm {
    std::string name, email, phone, phoneCode, password;
    std::optional<Json> role;
};

StaffForm readStaff(Ctx& c, std::optional<std::int64_t> self)
{
    Form form(c.body);
    StaffForm s;
    s.name = form.text("name", "name", true, 100);
    s.email = form.text("email", "email", true, 191);
    if (!s.email.empty() && !isValidEmail(s.email))
        form.error("email", "The email must be a valid email address.");
    else if (!s.email.empty() && c.db.scalar("SELECT COUNT(*) FROM users WHERE email = ? AND id <> ?",
                                             {s.email, self.value_or(0)}))
        form.error("email", "The email has already been taken.");
    const std::string rawPhone = form.text(form.has("phone_number") ? "phone_number" : "phone", "phone", true, 30);
    s.phone = fields::digitsOf(rawPhone);
    if (!rawPhone.empty() && (s.phone.size() < 6 || s.phone.size() > 15))
        form.error("phone", "The phone must have 6 to 15 digits.");
    s.phoneCode = fields::digitsOf(form.text("phone_code", "phone code", false, 6));
    if (s.phoneCode.size() > 4)
        form.error("phone_code", "The phone code may have at most 4 digits.");
    if (s.phoneCode.empty())
        s.phoneCode = "91";
    // A number typed with its country code ("+91 98765 43210") is kept without it.
    if (s.phone.size() > 10 && s.phone.rfind(s.phoneCode, 0) == 0)
        s.phone.erase(0, s.phoneCode.size());

    const std::string roleName = form.text(form.has("role") ? "role" : "role_name", "role", !self, 100);
    if (!roleName.empty()) {
        s.role = findRole(c, roleName);
        if (!s.role)
            form.error("role", "The selected role is invalid.");
    }

    const bool passwordGiven = form.has("password") && !readText(member(c.body, "password")).value_or("").empty();
    if (!self || passwordGiven) {
        const Json& value = member(c.body, "password");
        if (!value.is_string() || value.get<std::string>().empty())
            form.error("password", "The password field is required.");
        else if (utf8::length(value.get<std::string>()) < 8)
            form.error("password", "The password must be at least 8 characters.");
        else if (utf8::length(value.get<std::string>()) > 200)
            form.error("password", "The password may not be longer than 200 characters.");
        else if (member(c.body, "password_confirmation") != value)
            form.error("password_confirmation", "The password confirmation does not match.");
        else
            s.password = value.get<std::string>();
    }
    form.check();
    return s;
}

// The hash of the body's password when it may be a valid one (readStaff() checks it in full).
std::string hashOfNewPassword(const Ctx& c)
{
    const Json& value = member(c.body, "password");
    if (!value.is_string() || value.get<std::string>().empty() || utf8::length(value.get<std::string>()) > 200)
        return {};
    return crypto::hashPassword(value.get<std::string>());
}

} // namespace

void staffRoutes(Api& api)
{
    api.get("/api/v1/staff", need("Show Staff"), [](Ctx& c) -> Reply {
        Json list = Json::array();
        for (const auto& row : c.db.rows("SELECT u.*, r.name AS role_name, r.display_name AS role_display, "
                                         "r.is_default AS role_default FROM users u LEFT JOIN roles r ON r.id = u.role_id "
                                         "WHERE u.restaurant_id = ? AND u.is_active = 1 ORDER BY u.name COLLATE NOCASE",
                                         {c.restaurantId()}))
            list.push_back(staffJson(c, row));
        // With each role's permissions: the forms offer only the roles the account may give.
        return ok({{"roles", rolesList(c)}, {"data", list}});
    });

    // Password hashes are made before the writers' lock is taken.
    api.post("/api/v1/staff", need("Create Staff").ownLocks(), [](Ctx& c) -> Reply {
        const std::string passwordHash = hashOfNewPassword(c);
        Db::Transaction tx(c.db);
        const StaffForm s = readStaff(c, std::nullopt);
        requireMayGive(c, *s.role);
        const auto id = c.db.insert("INSERT INTO users (restaurant_id, branch_id, role_id, name, email, phone_number, "
                                    "phone_code, password_hash, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                    {c.restaurantId(), c.branchId(), (*s.role)["id"], s.name, s.email, s.phone,
                                     s.phoneCode, passwordHash, clock::now()});
        tx.commit();
        return ok(s.name + " added to staff.", {{"data", staffJson(c, requireStaff(c, id))}});
    });

    api.put(R"(/api/v1/staff/([^/]+))", need("Update Staff").ownLocks(), [](Ctx& c) -> Reply {
        const std::string passwordHash = hashOfNewPassword(c);
        Db::Transaction tx(c.db);
        const auto id = c.pathId(1, "Staff member");
        const Json before = requireStaff(c, id);
        requireMayActOn(c, before, "change");
        const StaffForm s = readStaff(c, id);
        c.db.run("UPDATE users SET name = ?, email = ?, phone_number = ?, phone_code = ? WHERE id = ?",
                 {s.name, s.email, s.phone, s.phoneCode, id});
        if (!s.password.empty()) {
            c.db.run("UPDATE users SET password_hash = ? WHERE id = ?", {passwordHash, id});
            // A new password signs the member out everywhere else.
            c.db.run("DELETE FROM sessions WHERE user_id = ? AND token_hash <> ?", {id, c.user().tokenHash});
        }
        if (s.role)
            assignRole(c, before, *s.role);
        tx.commit();
        return ok("Staff details updated.", {{"data", staffJson(c, requireStaff(c, id))}});
    });

    api.put(R"(/api/v1/staff/([^/]+)/role)", need("Update Staff"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Staff member");
        const Json before = requireStaff(c, id);
        Form form(c.body);
        const std::string name = form.text("role", "role", true, 100);
        std::optional<Json> role;
        if (!name.empty() && !(role = findRole(c, name)))
            form.error("role", "The selected role is invalid.");
        form.check();
        const bool changed = assignRole(c, before, *role);
        return ok(changed ? "Role changed to " + text((*role)["display_name"]) + "." : std::string("Role unchanged."),
                  {{"data", staffJson(c, requireStaff(c, id))}});
    });

    // Removed accounts are kept, switched off, so that past orders still name their waiter.
    api.del(R"(/api/v1/staff/([^/]+))", need("Delete Staff"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Staff member");
        const Json member = requireStaff(c, id);
        if (id == c.user().userId)
            unprocessable("You cannot delete your own account.");
        requireMayActOn(c, member, "delete");
        if (privilegedUser(member) && activeAdmins(c) <= 1)
            unprocessable("The last admin account cannot be deleted.");
        Db::Transaction tx(c.db);
        // The e-mail is freed for a new account.
        c.db.run("UPDATE users SET is_active = 0, email = ? WHERE id = ?",
                 {"removed-" + std::to_string(id) + "-" + crypto::randomHex(4) + "@staff.invalid", id});
        c.db.run("DELETE FROM sessions WHERE user_id = ?", {id});
        tx.commit();
        return ok(text(member["name"]) + " removed from staff.");
    });

    auto listRoles = [](Ctx& c) -> Reply { return ok({{"data", rolesList(c)}}); };
    api.get("/api/v1/roles", signedIn(), listRoles);
    api.get("/api/v1/staff/roles", signedIn(), listRoles);

    api.get("/api/v1/permissions", signedIn(), [](Ctx& c) -> Reply {
        Json list = Json::array();
        for (const auto& row : c.db.rows("SELECT * FROM permissions ORDER BY id"))
            list.push_back(permissionJson(row));
        return ok({{"data", list}});
    });

    api.post("/api/v1/roles", need("Manage Roles"), [](Ctx& c) -> Reply {
        Form form(c.body);
        const std::string display = form.text("display_name", "display name", true, 60);
        std::string name = internalName(form.text("name", "name", false, 60));
        if (name.empty())
            name = internalName(display);
        if (!display.empty() && name.empty())
            form.error("display_name", "The display name needs at least one letter or digit.");
        // Two roles never look alike: names are compared as read (spaces of every kind, the
        // no-break space too, invisible marks, accents, the letters' case and letters of other
        // scripts that look like them make no difference).
        if (!name.empty()) {
            const std::string key = utf8::lookalikeKey(display);
            for (const auto& row : c.db.rows("SELECT name, display_name FROM roles WHERE restaurant_id = ?",
                                             {c.restaurantId()})) {
                if (text(row["name"]) == name || utf8::lookalikeKey(text(row["display_name"])) == key) {
                    form.error("display_name", "A role named \"" + text(row["display_name"]) + "\" exists already.");
                    break;
                }
            }
        }
        auto copyFrom = form.id("copy_from", "role to copy", false);
        if (copyFrom
            && !c.db.scalar("SELECT COUNT(*) FROM roles WHERE id = ? AND restaurant_id = ?", {*copyFrom, c.restaurantId()}))
            form.error("copy_from", "The selected role to copy is invalid.");
        std::vector<std::int64_t> ids;
        if (const Json& list = member(c.body, "permission_ids"); !list.is_null()) {
            if (!list.is_array() || list.size() > 500)
                form.error("permission_ids", "The permissions must be a list of ids.");
            else
                for (const auto& v : list) {
                    auto id = readId(v);
                    if (!id || !c.db.scalar("SELECT COUNT(*) FROM permissions WHERE id = ?", {*id})) {
                        form.error("permission_ids", "The selected permission is invalid.");
                        break;
                    }
                    ids.push_back(*id);
                }
        }
        form.check();
        if (copyFrom)
            for (auto id : permissionIds(c.db, requireRole(c, *copyFrom)))
                ids.push_back(id);
        requireHeldPermissions(c, ids);
        Db::Transaction tx(c.db);
        const auto id = c.db.insert("INSERT INTO roles (restaurant_id, name, display_name, is_default) VALUES (?, ?, ?, 0)",
                                    {c.restaurantId(), name, display});
        for (auto pid : ids)
            c.db.run("INSERT OR IGNORE INTO role_permissions (role_id, permission_id) VALUES (?, ?)", {id, pid});
        tx.commit();
        return ok("Role created successfully.", {{"data", roleJson(c.db, requireRole(c, id))}});
    });

    api.del(R"(/api/v1/roles/([^/]+))", need("Manage Roles"), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Role");
        const Json role = requireRole(c, id);
        if (integer(role["is_default"]) == 1)
            unprocessable("Default role cannot be deleted.");
        if (const auto holders = c.db.scalar("SELECT COUNT(*) FROM users WHERE role_id = ? AND is_active = 1", {id}))
            unprocessable("The role is given to " + std::to_string(holders)
                          + (holders == 1 ? " staff member" : " staff members") + "; give them another role first.");
        if (privileged(role) && !c.user().privileged)
            throw ApiError(403, "Only an admin can delete an admin role.");
        c.db.run("UPDATE users SET role_id = NULL WHERE role_id = ?", {id});
        c.db.run("DELETE FROM roles WHERE id = ?", {id});
        return ok("Role deleted successfully.");
    });

    api.get(R"(/api/v1/roles/([^/]+)/permissions)", signedIn(), [](Ctx& c) -> Reply {
        const auto id = c.pathId(1, "Role");
        const Json role = requireRole(c, id);
        const auto assigned = permissionIds(c.db, role);
        Json list = Json::array();
        for (const auto& row : c.db.rows("SELECT * FROM permissions ORDER BY id")) {
            Json p = permissionJson(row);
            const bool has = std::find(assigned.begin(), assigned.end(), integer(row["id"])) != assigned.end();
            p["is_assigned"] = has;
            p["assigned"] = has;
            list.push_back(p);
        }
        return ok({{"role", roleJson(c.db, role)}, {"assigned_permission_ids", assigned}, {"permissions", list}});
    });

    api.post(R"(/api/v1/roles/([^/]+)/permissions/([^/]+))", need("Manage Roles"), [](Ctx& c) -> Reply {
        const auto roleId = c.pathId(1, "Role");
        const Json role = requireRole(c, roleId);
        const auto permissionId = c.pathId(2, "Permission");
        auto permission = c.db.row("SELECT * FROM permissions WHERE id = ?", {permissionId});
        if (!permission)
            notFound("Permission");
        Form form(c.body);
        auto enabled = form.flag("enabled", "enabled");
        if (!form.has("enabled"))
            form.error("enabled", "The enabled field is required.");
        form.check();
        if (privileged(role))
            throw ApiError(c.user().privileged ? 422 : 403, text(role["display_name"]) + " holds every permission.");
        // Taking a right away needs it held as much as giving it.
        requireHeldPermissions(c, {permissionId}, *enabled ? "grant" : "withdraw");
        if (*enabled)
            c.db.run("INSERT OR IGNORE INTO role_permissions (role_id, permission_id) VALUES (?, ?)",
                     {roleId, permissionId});
        else
            c.db.run("DELETE FROM role_permissions WHERE role_id = ? AND permission_id = ?", {roleId, permissionId});
        return ok(text((*permission)["name"]) + (*enabled ? " granted to " : " withdrawn from ")
                      + text(role["display_name"]) + ".",
                  {{"role", roleJson(c.db, role)}});
    });
}

} // namespace qb
