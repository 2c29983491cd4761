// Rights that cannot be borrowed, as the administration screens offer them against the stand-in:
// the staff forms list only the roles the user may give, the role matrix offers a grant only
// where the editor holds the permission and never on the administrator's column, and the
// administrator is known by its role's identity.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "AwaitTask.h"
#include "DemoSignIn.h"
#include "BackendProcess.h"
#include "PlatformDoubles.h"
#include "SnackbarRecorder.h"

#include "restaurant/controllers/RestaurantController.h"
#include "restaurant/models/RestaurantRole.h"
#include "restaurant/models/RestaurantSession.h"
#include "restaurant/models/RestaurantStaff.h"
#include "restaurant/services/RestaurantApiService.h"
#include "restaurant/utils/DependencyContainer.h"
#include "restaurant/views/staff/RestaurantRoleManagementModel.h"
#include "restaurant/views/staff/RestaurantRolePermissionsModel.h"
#include "restaurant/views/staff/RestaurantStaffFormModel.h"

#include <QtTest/QTest>

#include <algorithm>

using quenmora::DependencyContainer;
using quenmora::test::await;
using quenmora::test::BackendProcess;
using quenmora::test::PlatformDoubles;
using Json = quenmora::wire::Json;

class TestAdminRightsEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<BackendProcess> backend;
    std::unique_ptr<PlatformDoubles> doubles;

    // The ids of the stand-in's permissions of these names.
    static QList<qint64> idsOf(RestaurantController &c, const QStringList &names)
    {
        QList<qint64> ids;
        for (const RestaurantPermission &p : c.admin().permissions()) {
            if (names.contains(p.rawName))
                ids.append(p.id);
        }
        return ids;
    }

    // A role and one account holding it, made by the admin.
    static void addRoleAndMember(RestaurantController &admin, const QString &role, const QStringList &permissions,
                                 const QString &email)
    {
        RestaurantApiService &api = RestaurantApiService::to();
        const Json made = await(api.createRole(role, std::nullopt, idsOf(admin, permissions)));
        QVERIFY2(made.value("status", false), made.dump().c_str());
        const Json member = await(api.createStaff(Json{{"name", role.toStdString() + " Member"},
                                                      {"role", made["data"]["name"]},
                                                      {"phone", "98450" + std::to_string(email.size() * 1000 + 17)},
                                                      {"email", email.toStdString()},
                                                      {"password", "rights-pass-1"},
                                                      {"password_confirmation", "rights-pass-1"}}));
        QVERIFY2(member.value("status", false), member.dump().c_str());
    }

    static const RestaurantRole &roleNamed(RestaurantController &c, const QString &internalName)
    {
        const qsizetype at =
            c.admin().roles().indexWhere([&](const RestaurantRole &r) { return r.internalName == internalName; });
        Q_ASSERT(at >= 0);
        return c.admin().roles().at(at);
    }

    // The cells of the matrix for the role's column and the permission's row: granted, changeable.
    static std::pair<bool, bool> cell(RestaurantRolePermissionsModel &matrix, RestaurantController &c,
                                      const QString &role, const QString &permission)
    {
        matrix.setSelectedRoleId(roleNamed(c, role).id);
        const RestaurantPermissionRows *rows = matrix.rows();
        for (int row = 0; row < rows->count(); ++row) {
            const QModelIndex at = rows->index(row);
            if (rows->data(at, RestaurantPermissionRows::NameRole).toString() == permission)
                return {rows->granted(row, 0), rows->changeable(row, 0)};
        }
        return {false, false};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QUENMORA_REQUIRE_STAND_IN();
        backend = std::make_unique<BackendProcess>();
        QVERIFY2(backend->running(), backend->output().constData());
        doubles = std::make_unique<PlatformDoubles>();
        RestaurantController *admin = quenmora::test::startAppAsDemoAdmin(backend->origin());
        await(admin->admin().fetchRolesAndPermissions());
        addRoleAndMember(*admin, QStringLiteral("Staff Clerk"),
                         {QStringLiteral("Create Staff"), QStringLiteral("Show Staff"), QStringLiteral("Update Staff"),
                          QStringLiteral("Delete Staff")},
                         QStringLiteral("clerk@rights.test"));
        addRoleAndMember(*admin, QStringLiteral("Roster Editor"),
                         {QStringLiteral("Show Staff"), QStringLiteral("Show Order"), QStringLiteral("Manage Roles")},
                         QStringLiteral("editor@rights.test"));
        QVERIFY(quenmora::test::requestsEnded());
        await(admin->session().logout());
        DependencyContainer::reset();
        doubles.reset();
    }
    void cleanupTestCase()
    {
        if (backend)
            QCOMPARE(backend->stop(), 0);
        backend.reset();
    }
    void init() { doubles = std::make_unique<PlatformDoubles>(); }
    void cleanup()
    {
        QVERIFY(quenmora::test::requestsEnded());
        DependencyContainer::reset();
        doubles.reset();
    }

    // The staff forms offer only the roles the user may give: a staff clerk its own role, the
    // administrator every one.
    void staffFormsOfferOnlyGivableRoles()
    {
        RestaurantController *clerk = quenmora::test::startAppSignedIn(
            backend->origin(), QStringLiteral("clerk@rights.test"), QStringLiteral("rights-pass-1"));
        QVERIFY(!clerk->admin().userIsAdministrator());
        QVERIFY(!clerk->session().authUser()->isAdmin());
        await(clerk->people().fetchStaffApi());
        QVERIFY(clerk->people().staffRoleOptions().contains(QStringLiteral("Admin")));
        RestaurantStaffFormModel form(*clerk);
        form.beginAdd();
        QCOMPARE(form.roleList(), QStringList{QStringLiteral("Staff Clerk")});
        // A cashier's account is not the clerk's to move: its role is locked.
        const qsizetype cashier = clerk->people().staffMembers().indexWhere(
            [](const RestaurantStaff &s) { return s.email == QLatin1String("cashier@quenmora.test"); });
        QVERIFY(cashier >= 0);
        QVERIFY(form.beginEdit(clerk->people().staffMembers().at(cashier).id));
        QVERIFY(form.roleLocked());
        await(clerk->session().logout());

        RestaurantController *admin = quenmora::test::startAppAsDemoAdmin(backend->origin());
        QVERIFY(admin->admin().userIsAdministrator());
        QVERIFY(admin->session().authUser()->isAdmin());
        await(admin->people().fetchStaffApi());
        RestaurantStaffFormModel adminForm(*admin);
        adminForm.beginAdd();
        QCOMPARE(adminForm.roleList(), admin->people().staffRoleOptions());
        QVERIFY(adminForm.roleList().contains(QStringLiteral("Admin")));
        await(admin->session().logout());
    }

    // The matrix offers a grant, and a withdrawal, only where the editor holds the permission,
    // never on the administrator's column; a locked cell sends nothing.
    void matrixOffersOnlyChangeableCells()
    {
        RestaurantController *editor = quenmora::test::startAppSignedIn(
            backend->origin(), QStringLiteral("editor@rights.test"), QStringLiteral("rights-pass-1"));
        RestaurantRolePermissionsModel matrix(*editor);
        await(matrix.firstLoad());
        // The editor holds Show Staff, Show Order and Manage Roles.
        struct Cell {
            const char *role;
            const char *permission;
            bool granted;
            bool changeable;
        };
        static constexpr Cell cells[] = {
            {"chef", "Show Staff", false, true},          // given, held
            {"chef", "Manage Settings", false, false},    // given, not held
            {"chef", "Show Order", true, true},           // taken, held
            {"cashier", "Settle Payment", true, false},   // taken, not held
            {"cashier", "Show Reports", true, false},     // taken, not held
            {"admin", "Show Staff", true, false},         // the administrator's column takes no change
            {"admin", "Manage Settings", true, false},
            {"admin", "Manage Delivery", true, false},
        };
        for (const Cell &c : cells)
            QCOMPARE(cell(matrix, *editor, QString::fromLatin1(c.role), QString::fromLatin1(c.permission)),
                     std::make_pair(c.granted, c.changeable));
        QCOMPARE(matrix.lockedTooltip(roleNamed(*editor, QStringLiteral("admin")).id, QStringLiteral("Show Staff"), true),
                 QStringLiteral("Admin holds every permission"));
        QCOMPARE(matrix.lockedTooltip(roleNamed(*editor, QStringLiteral("chef")).id, QStringLiteral("Manage Settings")),
                 QStringLiteral("Only a role holding \"Manage Settings\" can grant it"));
        QCOMPARE(matrix.lockedTooltip(roleNamed(*editor, QStringLiteral("cashier")).id, QStringLiteral("Settle Payment"), true),
                 QStringLiteral("Only a role holding \"Settle Payment\" can withdraw it"));

        // A tap on a locked cell, given or taken, sends nothing and changes nothing.
        const auto heldAtServer = [](qint64 role, qint64 permission) {
            const Json held = await(RestaurantApiService::to().getRolePermissions(role))["assigned_permission_ids"];
            return std::find(held.begin(), held.end(), Json(permission)) != held.end();
        };
        const qint64 chef = roleNamed(*editor, QStringLiteral("chef")).id;
        const qint64 settings = idsOf(*editor, {QStringLiteral("Manage Settings")}).first();
        matrix.toggle(chef, settings);
        const qint64 cashier = roleNamed(*editor, QStringLiteral("cashier")).id;
        const qint64 settle = idsOf(*editor, {QStringLiteral("Settle Payment")}).first();
        matrix.toggle(cashier, settle);
        QVERIFY(quenmora::test::requestsEnded());
        QVERIFY(!roleNamed(*editor, QStringLiteral("chef")).hasPermission(settings));
        QVERIFY(roleNamed(*editor, QStringLiteral("cashier")).hasPermission(settle));
        QVERIFY(!heldAtServer(chef, settings));
        QVERIFY(heldAtServer(cashier, settle));

        // The role dialog copies only from a role the editor may give.
        RestaurantRoleManagementModel dialog(*editor);
        QStringList copyable;
        for (const QVariant &option : dialog.copyOptions())
            copyable.append(option.toMap().value(QStringLiteral("text")).toString());
        QCOMPARE(copyable, (QStringList{QStringLiteral("Don't copy permissions"), QStringLiteral("Roster Editor")}));
        await(editor->session().logout());
    }
};

QUENMORA_TEST(TestAdminRightsEndToEnd)

#include "tst_admin_rights_end_to_end.moc"
