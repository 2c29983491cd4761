// Rights that cannot be borrowed, against the stand-in: which account may give which role, and
// change, set the password of or delete which account; the identity of the administrator role
// and role names that only look like another's.
#include "TestMain.h"
#include "BackendHttp.h"

#include <algorithm>
#include <map>
#include <memory>

using backendtest::Answer;
using backendtest::Backend;
using backendtest::find;

namespace {

std::int64_t recordIdOf(const Json& record)
{
    return record.is_object() && record.value("id", Json()).is_number() ? record["id"].get<std::int64_t>() : 0;
}

std::string staffPath(std::int64_t id)
{
    return "/api/v1/staff/" + std::to_string(id);
}

} // namespace

class TestBackendRights : public QObject {
    Q_OBJECT

    std::unique_ptr<Backend> b_;
    std::string admin_;
    std::map<std::string, std::string> tokens_; // by actor: "admin", "manager", "clerk"
    int serial_ = 0;

    // A fresh e-mail address.
    std::string newEmail(const std::string& what) { return what + std::to_string(++serial_) + "@rights.test"; }

    Json staffBody(const std::string& role, const std::string& email, const std::string& password) const
    {
        return Json{{"name", "Member " + email.substr(0, email.find('@'))},
                    {"role", role},
                    {"phone", "98450" + std::to_string(10000 + serial_)},
                    {"email", email},
                    {"phone_code", "91"},
                    {"password", password},
                    {"password_confirmation", password}};
    }

    // A new account with the role (internal name), made by the admin; its staff record.
    Json member(const std::string& role, const std::string& email, const std::string& password = "member-pass-1")
    {
        const Answer a = b_->call("POST", "/api/v1/staff", staffBody(role, email, password), admin_);
        if (!a.success())
            qWarning("%s", a.dump().c_str());
        return a.success() ? a.body["data"] : Json(nullptr);
    }

    // The staff record with the e-mail as the admin sees it; null when there is none.
    Json listed(const std::string& email) const
    {
        return find(b_->call("GET", "/api/v1/staff", nullptr, admin_).body["data"], "email", Json(email));
    }

    std::int64_t roleId(const std::string& internalName) const
    {
        return recordIdOf(find(b_->call("GET", "/api/v1/roles", nullptr, admin_).body["data"], "name", Json(internalName)));
    }

    std::vector<std::int64_t> permissionIds(const std::vector<std::string>& names) const
    {
        std::vector<std::int64_t> ids;
        const Json all = b_->call("GET", "/api/v1/permissions", nullptr, admin_).body["data"];
        for (const auto& p : all)
            if (std::find(names.begin(), names.end(), p["name"].get<std::string>()) != names.end())
                ids.push_back(p["id"].get<std::int64_t>());
        return ids;
    }

    std::vector<std::int64_t> permissionIdsExcept(const std::vector<std::string>& names) const
    {
        std::vector<std::int64_t> ids;
        const Json all = b_->call("GET", "/api/v1/permissions", nullptr, admin_).body["data"];
        for (const auto& p : all)
            if (std::find(names.begin(), names.end(), p["name"].get<std::string>()) == names.end())
                ids.push_back(p["id"].get<std::int64_t>());
        return ids;
    }

    void makeRole(const std::string& display, const std::vector<std::int64_t>& ids)
    {
        const Answer a = b_->call("POST", "/api/v1/roles", Json{{"display_name", display}, {"permission_ids", ids}}, admin_);
        QVERIFY2(a.success(), a.dump().c_str());
    }

private slots:
    void initTestCase()
    {
        QUENMORA_REQUIRE_STAND_IN();
        b_ = std::make_unique<Backend>();
        QVERIFY2(b_->running(), b_->output().constData());
        admin_ = b_->adminToken();
        QVERIFY(!admin_.empty());
        tokens_["admin"] = admin_;
        // A manager holds everything but editing roles and deleting orders: more than a waiter
        // or a cashier. A staff clerk holds the four staff permissions only.
        makeRole("Manager", permissionIdsExcept({"Manage Roles", "Delete Order"}));
        makeRole("Staff Clerk", permissionIds({"Create Staff", "Show Staff", "Update Staff", "Delete Staff"}));
        // A roster editor holds one permission that the manager lacks.
        makeRole("Roster Editor", permissionIds({"Show Staff", "Manage Roles"}));
        // The role whose rights the role editors change.
        makeRole("Counter Staff", permissionIds({"Show Order", "Settle Payment"}));
        for (const auto& [actor, role] : {std::pair<std::string, std::string>{"manager", "manager"}, {"clerk", "staff_clerk"},
                                          {"editor", "roster_editor"}}) {
            const std::string email = actor + "@rights.test";
            QVERIFY(member(role, email).is_object());
            tokens_[actor] = b_->login(email, "member-pass-1");
            QVERIFY(!tokens_[actor].empty());
        }
    }

    void cleanupTestCase()
    {
        if (b_)
            QCOMPARE(b_->stop(), 0);
    }

    // Who may give which role, and act on whose account. `role` is the role given (create) or the
    // role of the account acted on; `newRole` the role a role change gives.
    void rightsCannotBeBorrowed_data()
    {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("newRole");
        QTest::addColumn<int>("status");
        const QString none;
        QTest::newRow("admin creates an admin") << "admin" << "create" << "admin" << none << 200;
        QTest::newRow("admin creates a manager") << "admin" << "create" << "manager" << none << 200;
        QTest::newRow("admin makes a waiter manager") << "admin" << "role" << "waiter" << "manager" << 200;
        QTest::newRow("admin makes a manager admin") << "admin" << "role" << "manager" << "admin" << 200;
        QTest::newRow("admin sets a manager's password") << "admin" << "password" << "manager" << none << 200;
        QTest::newRow("admin deletes a manager") << "admin" << "delete" << "manager" << none << 200;

        QTest::newRow("manager creates a manager") << "manager" << "create" << "manager" << none << 200;
        QTest::newRow("manager creates a cashier") << "manager" << "create" << "cashier" << none << 200;
        QTest::newRow("manager creates an admin") << "manager" << "create" << "admin" << none << 403;
        QTest::newRow("manager creates a roster editor") << "manager" << "create" << "roster_editor" << none << 403;
        QTest::newRow("manager makes a waiter cashier") << "manager" << "role" << "waiter" << "cashier" << 200;
        QTest::newRow("manager makes a waiter admin") << "manager" << "role" << "waiter" << "admin" << 403;
        QTest::newRow("manager makes an admin waiter") << "manager" << "role" << "admin" << "waiter" << 403;
        QTest::newRow("manager sets a cashier's password") << "manager" << "password" << "cashier" << none << 200;
        QTest::newRow("manager sets an admin's password") << "manager" << "password" << "admin" << none << 403;
        QTest::newRow("manager sets a roster editor's password")
            << "manager" << "password" << "roster_editor" << none << 403;
        QTest::newRow("manager deletes a cashier") << "manager" << "delete" << "cashier" << none << 200;
        QTest::newRow("manager deletes an admin") << "manager" << "delete" << "admin" << none << 403;

        QTest::newRow("clerk creates a clerk") << "clerk" << "create" << "staff_clerk" << none << 200;
        QTest::newRow("clerk creates a manager") << "clerk" << "create" << "manager" << none << 403;
        QTest::newRow("clerk creates a cashier") << "clerk" << "create" << "cashier" << none << 403;
        QTest::newRow("clerk creates an admin") << "clerk" << "create" << "admin" << none << 403;
        QTest::newRow("clerk makes a clerk manager") << "clerk" << "role" << "staff_clerk" << "manager" << 403;
        QTest::newRow("clerk makes a waiter clerk") << "clerk" << "role" << "waiter" << "staff_clerk" << 403;
        QTest::newRow("clerk sets a cashier's password") << "clerk" << "password" << "cashier" << none << 403;
        QTest::newRow("clerk sets a clerk's password") << "clerk" << "password" << "staff_clerk" << none << 200;
        QTest::newRow("clerk deletes a cashier") << "clerk" << "delete" << "cashier" << none << 403;
        QTest::newRow("clerk deletes a clerk") << "clerk" << "delete" << "staff_clerk" << none << 200;
    }

    void rightsCannotBeBorrowed()
    {
        QFETCH(QString, actor);
        QFETCH(QString, action);
        QFETCH(QString, role);
        QFETCH(QString, newRole);
        QFETCH(int, status);
        const std::string token = tokens_[actor.toStdString()];
        const std::string email = newEmail(role.toStdString());
        const bool allowed = status == 200;

        if (action == "create") {
            const Answer a = b_->call("POST", "/api/v1/staff", staffBody(role.toStdString(), email, "created-pass-1"), token);
            QCOMPARE(a.status, status);
            QVERIFY2(allowed ? a.success() : a.refusal(), a.dump().c_str());
            QCOMPARE(listed(email).is_object(), allowed);
            return;
        }

        const Json target = member(role.toStdString(), email);
        QVERIFY(target.is_object());
        const std::string path = staffPath(recordIdOf(target));
        if (action == "role") {
            const Answer a = b_->call("PUT", path + "/role", Json{{"role", newRole.toStdString()}}, token);
            QCOMPARE(a.status, status);
            QVERIFY2(allowed ? a.success() : a.refusal(), a.dump().c_str());
            JCOMPARE(listed(email)["role_name"], Json(allowed ? newRole.toStdString() : role.toStdString()));
            // The edit form's route is held to the same rule.
            Json details = staffBody(newRole.toStdString(), email, "");
            details.erase("password");
            details.erase("password_confirmation");
            QCOMPARE(b_->call("PUT", path, details, token).status, status);
        } else if (action == "password") {
            const Answer a = b_->call("PUT", path, staffBody(role.toStdString(), email, "taken-over-1"), token);
            QCOMPARE(a.status, status);
            QVERIFY2(allowed ? a.success() : a.refusal(), a.dump().c_str());
            // The account signs in with the password it should have: the new one only when allowed.
            QCOMPARE(b_->login(email, allowed ? "taken-over-1" : "member-pass-1").empty(), false);
        } else {
            const Answer a = b_->call("DELETE", path, nullptr, token);
            QCOMPARE(a.status, status);
            QVERIFY2(allowed ? a.success() : a.refusal(), a.dump().c_str());
            QCOMPARE(listed(email).is_object(), !allowed);
        }
    }

    // A role editor gives and takes away only the rights its own role holds; an admin any right
    // (of any role but the administrator role); an account without "Manage Roles" none.
    void roleRightsChangeOnlyWhenHeld_data()
    {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<bool>("give");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<int>("status");
        QTest::newRow("admin takes Manage Settings") << "admin" << false << "Manage Settings" << 200;
        QTest::newRow("admin gives Manage Settings") << "admin" << true << "Manage Settings" << 200;
        QTest::newRow("editor takes Manage Settings") << "editor" << false << "Manage Settings" << 403;
        QTest::newRow("editor gives Manage Settings") << "editor" << true << "Manage Settings" << 403;
        QTest::newRow("editor takes Settle Payment") << "editor" << false << "Settle Payment" << 403;
        QTest::newRow("editor takes Show Staff") << "editor" << false << "Show Staff" << 200;
        QTest::newRow("editor gives Show Staff") << "editor" << true << "Show Staff" << 200;
        QTest::newRow("manager takes Show Order") << "manager" << false << "Show Order" << 403;
        QTest::newRow("manager gives Show Order") << "manager" << true << "Show Order" << 403;
    }

    void roleRightsChangeOnlyWhenHeld()
    {
        QFETCH(QString, actor);
        QFETCH(bool, give);
        QFETCH(QString, permission);
        QFETCH(int, status);
        const std::int64_t id = permissionIds({permission.toStdString()}).at(0);
        const std::string path = "/api/v1/roles/" + std::to_string(roleId("counter_staff")) + "/permissions/"
            + std::to_string(id);
        const auto holds = [&] {
            const Json held = b_->call("GET", "/api/v1/roles/" + std::to_string(roleId("counter_staff")) + "/permissions",
                                       nullptr, admin_)
                                  .body["assigned_permission_ids"];
            return std::find(held.begin(), held.end(), Json(id)) != held.end();
        };
        // The role starts without the right to be given, with the right to be taken.
        QVERIFY(b_->call("POST", path, Json{{"enabled", !give}}, admin_).success());
        QCOMPARE(holds(), !give);

        const Answer a = b_->call("POST", path, Json{{"enabled", give}}, tokens_[actor.toStdString()]);
        QCOMPARE(a.status, status);
        QVERIFY2(status == 200 ? a.success() : a.refusal(), a.dump().c_str());
        QCOMPARE(holds(), status == 200 ? give : !give);
        if (status == 403 && actor == "editor")
            JCOMPARE(a.body["message"], Json("You can " + std::string(give ? "grant" : "withdraw")
                                             + " only permissions that your own role holds: " + permission.toStdString() + "."));
    }

    // The staff list marks what the account may do: the roles come with their permissions (the
    // forms offer only those it may give), and a member it may not act on cannot have the role
    // changed.
    void staffListShowsWhatMayBeDone()
    {
        const Json cashier = member("cashier", newEmail("listed"));
        const Answer a = b_->call("GET", "/api/v1/staff", nullptr, tokens_["clerk"]);
        QVERIFY2(a.success(), a.dump().c_str());
        JCOMPARE(find(a.body["data"], "id", cashier["id"])["can_change_role"], Json(false));
        JCOMPARE(find(a.body["data"], "email", Json("manager@rights.test"))["can_change_role"], Json(false));
        const Json clerkRole = find(a.body["roles"], "name", Json("staff_clerk"));
        JCOMPARE(clerkRole["assigned_permission_names"],
                 Json::array({"Create Staff", "Show Staff", "Update Staff", "Delete Staff"}));
        JCOMPARE(clerkRole["is_default"], Json(false));
        const Json adminRole = find(a.body["roles"], "name", Json("admin"));
        JCOMPARE(adminRole["is_default"], Json(true));
        QCOMPARE(adminRole["assigned_permission_ids"].size(),
                 b_->call("GET", "/api/v1/permissions", nullptr, admin_).body["data"].size());
        JCOMPARE(find(b_->call("GET", "/api/v1/staff", nullptr, admin_).body["data"], "id", cashier["id"])["can_change_role"],
                 Json(true));
    }

    // The administrator role is known by its identity (the default role named "admin"), which the
    // sign-in and the user's permissions carry; it holds every permission, and nobody changes that.
    void administratorRoleIsKnownByItsIdentity()
    {
        const Json admin = b_->call("GET", "/api/v1/user/permissions", nullptr, admin_).body;
        JCOMPARE(admin["role"]["name"], Json("admin"));
        JCOMPARE(admin["role"]["is_default"], Json(true));
        const Json clerk = b_->call("GET", "/api/v1/user/permissions", nullptr, tokens_["clerk"]).body;
        JCOMPARE(clerk["role"]["name"], Json("staff_clerk"));
        JCOMPARE(clerk["role"]["is_default"], Json(false));
        const Answer signIn = b_->call("POST", "/api/v1/auth/login",
                                       Json{{"email", qb::build::demoEmail}, {"password", qb::build::demoPassword}});
        JCOMPARE(signIn.body["user"]["role"], admin["role"]);

        const std::string adminRole = "/api/v1/roles/" + std::to_string(roleId("admin"));
        QCOMPARE(b_->call("POST", adminRole + "/permissions/2", Json{{"enabled", false}}, admin_).status, 422);
        const std::string editor = newEmail("editor");
        QVERIFY(member("roster_editor", editor).is_object());
        QCOMPARE(b_->call("POST", adminRole + "/permissions/2", Json{{"enabled", false}}, b_->login(editor, "member-pass-1"))
                     .status,
                 403);
        const Json held = b_->call("GET", adminRole + "/permissions", nullptr, admin_).body["assigned_permission_ids"];
        QVERIFY(std::find(held.begin(), held.end(), Json(2)) != held.end());
    }

    // A role name that reads like another's is refused, naming the role it reads like: blanks of
    // any kind (the no-break space too), invisible marks, the letters' case, accents, Unicode's
    // compatibility forms and letters of other scripts that look like Latin ones make no
    // difference. A letter of any script is a letter: a name in Devanagari or in full-width letters
    // is a name, its internal name (taken from it, as the app sends it) keeps it whole, and the
    // vowel signs of Devanagari are not accents.
    void lookalikeRoleNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("readsLike");
        QTest::addColumn<QString>("internal");  // empty: one of the test's own is sent
        QTest::newRow("Admin, no-break space after") << QString::fromUtf8("Admin\u00A0") << 422 << "Admin" << QString();
        QTest::newRow("Admin, no-break space before") << QString::fromUtf8("\u00A0Admin") << 422 << "Admin" << QString();
        QTest::newRow("ADMIN") << QString("ADMIN") << 422 << "Admin" << QString();
        QTest::newRow("Admin, zero-width space inside") << QString::fromUtf8("Ad\u200Bmin") << 422 << "Admin" << QString();
        QTest::newRow("Admin, Cyrillic A") << QString::fromUtf8("\u0410dmin") << 422 << "Admin" << QString();
        QTest::newRow("Admin, Cyrillic a and i") << QString::fromUtf8("\u0430dm\u0456n") << 422 << "Admin" << QString();
        QTest::newRow("Admin, Greek Alpha") << QString::fromUtf8("\u0391dmin") << 422 << "Admin" << QString();
        QTest::newRow("Admin, accented i") << QString::fromUtf8("Adm\u00EDn") << 422 << "Admin" << QString();
        QTest::newRow("Admin, i and a combining acute") << QString::fromUtf8("Admi\u0301n") << 422 << "Admin" << QString();
        QTest::newRow("Admin, full-width letters") << QString::fromUtf8("\uFF21\uFF44\uFF4D\uFF49\uFF4E") << 422 << "Admin" << QString();
        QTest::newRow("Staff Clerk, two spaces") << QString("Staff  Clerk") << 422 << "Staff Clerk" << QString();
        QTest::newRow("Staff Clerk, em space") << QString::fromUtf8("staff\u2003clerk") << 422 << "Staff Clerk" << QString();
        QTest::newRow("Cashier, accented capital") << QString::fromUtf8("CAFÉ Cashier") << 200 << "" << QString();
        QTest::newRow("Café Cashier, other case") << QString::fromUtf8("café cashier") << 422 << QString::fromUtf8("CAFÉ Cashier") << QString();
        QTest::newRow("Cafe Cashier, no accent") << QString("Cafe Cashier") << 422 << QString::fromUtf8("CAFÉ Cashier") << QString();
        QTest::newRow("Admin Assistant") << QString("Admin Assistant") << 200 << "" << QString();
        QTest::newRow("Manager, Cyrillic a") << QString::fromUtf8("M\u0430nager") << 422 << "Manager" << QString();
        QTest::newRow("Devanagari") << QString::fromUtf8("प्रबंधक") << 200 << "" << QString::fromUtf8("प्रबंधक");
        QTest::newRow("Devanagari and a digit") << QString::fromUtf8("प्रबंधक 2") << 200 << ""
                                               << QString::fromUtf8("प्रबंधक_2");
        QTest::newRow("Devanagari, other vowel signs") << QString::fromUtf8("काका") << 200 << "" << QString::fromUtf8("काका");
        QTest::newRow("Devanagari, other vowel signs, beside it") << QString::fromUtf8("कुक") << 200 << ""
                                                                 << QString::fromUtf8("कुक");
        QTest::newRow("Devanagari again, spaced") << QString::fromUtf8(" प्रबंधक\u00A0") << 422
                                                 << QString::fromUtf8("प्रबंधक") << QString::fromUtf8("प्रबंधक");
        QTest::newRow("full-width letters") << QString::fromUtf8("\uFF33\uFF54\uFF4F\uFF52\uFF45 Keeper") << 200 << ""
                                           << QString("store_keeper");
        QTest::newRow("full-width Admin, no name given") << QString::fromUtf8("\uFF21\uFF44\uFF4D\uFF49\uFF4E") << 422
                                                       << "Admin" << QString("admin");
    }

    void lookalikeRoleNamesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(QString, readsLike);
        QFETCH(QString, internal);
        const std::string display = name.toStdString();
        // An internal name of its own: only the display name may read like another's. Else the
        // name as the app sends it, the display name again.
        const std::string sentName = internal.isEmpty() ? "lookalike " + std::to_string(++serial_) : display;
        const Answer a = b_->call("POST", "/api/v1/roles",
                                  Json{{"display_name", display}, {"name", sentName}, {"permission_ids", {20, 38}}},
                                  admin_);
        QCOMPARE(a.status, status);
        const Json roles = b_->call("GET", "/api/v1/roles", nullptr, admin_).body["data"];
        QCOMPARE(find(roles, "display_name", Json(display)).is_object(), status == 200);
        if (status == 200 && !internal.isEmpty())
            JCOMPARE(find(roles, "display_name", Json(display))["name"], Json(internal.toStdString()));
        if (status == 422)
            JCOMPARE(a.body["errors"]["display_name"],
                     Json::array({"A role named \"" + readsLike.toStdString() + "\" exists already."}));
    }
};

QUENMORA_TEST(TestBackendRights)

#include "tst_backend_rights.moc"
