// The role permission matrix and the role dialog: group chips and sections, badges, columns and
// width, the focus step of the first load, what a cell tap sends and its undo, role creation
// (busy until the answer) and deletion.
#include "TestMain.h"
#include "RequestsEnded.h"
#include "AdminScreenFixture.h"

#include "restaurant/models/RestaurantRole.h"
#include "restaurant/views/staff/RestaurantRoleManagementModel.h"
#include "restaurant/views/staff/RestaurantRoleMatrixRules.h"
#include "restaurant/views/staff/RestaurantRolePermissionsModel.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using quenmora::test::AdminScreenFixture;
using quenmora::test::await;
using quenmora::test::parse;
using quenmora::wire::Json;
using Rules = RestaurantRoleMatrixRules;

namespace {

// The group is optional because the server may send none; resolvedGroup() then derives one, as the
// expected rows below show: "Show Reports" without a group comes out under REPORT. The guard text
// and the last two arguments are the same for every entry, so only id, name and group vary.
RestaurantPermission permission(qint64 id, const QString &name, std::optional<QString> group)
{
    return RestaurantPermission(id, name, QStringLiteral("web"), std::move(group), std::nullopt, false);
}

// The groups are interleaved: menu sits at indices 0 and 4, table at 1 and 6. A result in plain
// list order would therefore fail the section test. "Show Reports" has no group while "Export
// Reports" has the group reports, which keeps the derived REPORT and the sent REPORTS apart.
// Reordering these entries changes the expected rows.
QList<RestaurantPermission> serverPermissions()
{
    return {permission(1, "Show Menu", "menu"),
            permission(2, "Create Table", "table"),
            permission(3, "Update Menu Item", "menu_item"),
            permission(4, "Show Reports", std::nullopt),
            permission(5, "Delete Menu", "menu"),
            permission(6, "Show Waiter Request", "waiter_request"),
            permission(7, "Merge Tables", "table"),
            permission(8, "Export Reports", "reports"),
            permission(9, "Assign Waiter To Table", "staff")};
}

// Rules::rows() answers with positions in the list, not permission ids, so each one is looked up
// with at(). The output joins name and resolved group, for example "Create Table [TABLE]", which
// lets one comparison check filter, order and section together.
QStringList rowNames(const QList<RestaurantPermission> &list, const QList<qsizetype> &rows)
{
    QStringList out;
    for (qsizetype at : rows)
        out.append(list.at(at).name() + QStringLiteral(" [") + list.at(at).resolvedGroup() + QLatin1Char(']'));
    return out;
}

// Three roles of the server: their list, and each role's permissions.
void scriptRoles(quenmora::test::ScriptedHttpServer &server)
{
    // The three roles differ in what the tests need: 5 has a display name that differs from its
    // name in case and underscore, 6 is a default role, and 7 has no display name, so its label
    // must be made from "cashier_2". Their order here fixes the matrix columns: 5 is column 0, 6
    // is column 1, 7 is column 2.
    server.on("GET", "/api/v1/roles")
        .reply(200, parse("{\"status\": true, \"data\": ["
                          "{\"id\": 5, \"name\": \"head_chef\", \"display_name\": \"Head Chef\", \"is_default\": false},"
                          "{\"id\": 6, \"name\": \"waiter\", \"display_name\": \"Waiter\", \"is_default\": true},"
                          "{\"id\": 7, \"name\": \"cashier_2\", \"is_default\": false}]}"));
    // Both permissions are listed in each role's answer; only the assigned ids differ. With the
    // sections in order of first occurrence, Show Menu becomes row 0 and Create Table row 1.
    const Json permissions = parse("[{\"id\": 1, \"name\": \"Show Menu\", \"group\": \"menu\"},"
                                   "{\"id\": 2, \"name\": \"Create Table\", \"group\": \"table\"}]");
    server.on("GET", "/api/v1/roles/5/permissions")
        .reply(200, Json{{"status", true}, {"assigned_permission_ids", {1}}, {"permissions", permissions}});
    server.on("GET", "/api/v1/roles/6/permissions")
        .reply(200, Json{{"status", true}, {"assigned_permission_ids", {1, 2}}, {"permissions", permissions}});
    // Role 7 holds nothing, sent as an explicit empty array. The case of copying a role without
    // permissions depends on it.
    server.on("GET", "/api/v1/roles/7/permissions")
        .reply(200, Json{{"status", true}, {"assigned_permission_ids", Json::array()}, {"permissions", permissions}});
}

// Gives one entry per shown column, so the list is indexed by column position and not by role id.
// While a role is focused there is just one entry, and position 1 no longer means role 6.
QVariantList grantsOfRow(const RestaurantPermissionRows &rows, int row)
{
    return rows.data(rows.index(row), RestaurantPermissionRows::GrantedRole).toList();
}

}  // namespace

// Tests the matrix rules as plain functions first, then the two models against a scripted HTTP
// server. A model test scripts the answers, signs in if rights matter, drives the model and then
// checks three sides: the model's state, the requests the server saw and the banners shown.
class TestRoleMatrixScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<AdminScreenFixture> f;

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, so scripted
    // answers, recorded requests, banners and the signed-in user never carry over from one row to
    // the next.
    void init() { f = std::make_unique<AdminScreenFixture>(); }
    // The models are locals of the test functions and are built on f->c(), so they are already
    // destroyed when the fixture goes. A model kept as a member would have to be reset before f.
    void cleanup() { f.reset(); }

    // ---- Pure rules --------------------------------------------------------------------------

    void chipsAndSectionIcons()
    {
        QCOMPARE(Rules::categoryList(),
                 (QStringList{"ALL", "MENU", "MENU ITEM", "TABLE", "WAITER REQUEST", "RESERVATION", "ORDER", "CUSTOMER",
                              "STAFF", "REPORTS", "EXPENSES", "SETTINGS"}));
        // The icon lookup ignores case: "menu item" finds the same entry as the chip MENU ITEM.
        QCOMPARE(Rules::categoryIcon("menu item"), QStringLiteral("fastFood"));
        QCOMPARE(Rules::categoryIcon("WAITER REQUEST"), QStringLiteral("serviceBell"));
        // The singular REPORT is what a permission without a server group resolves to. It is not
        // among the chips, and it gets the same icon as the unknown OTHER.
        QCOMPARE(Rules::categoryIcon("REPORT"), QStringLiteral("layers"));
        QCOMPARE(Rules::categoryIcon("OTHER"), QStringLiteral("layers"));
    }

    // The verb that starts the name decides both the badge text and its colour, and several verbs
    // share a badge: Add and Create give ADD, Delete and Remove give DEL.
    void actionBadgesFromTheNamesStart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("colour");
        QTest::newRow("manage") << "Manage Settings" << "ACT" << "#3a5463";
        QTest::newRow("add") << "Add Table" << "ADD" << "#10b981";
        QTest::newRow("create") << "Create Order" << "ADD" << "#10b981";
        QTest::newRow("delete") << "Delete Staff" << "DEL" << "#ef4444";
        // The lower-case verb is deliberate input: the match must not depend on case.
        QTest::newRow("remove") << "remove Items" << "DEL" << "#ef4444";
        QTest::newRow("show") << "Show Reports" << "VIEW" << "#0284c7";
        QTest::newRow("view") << "View Bills" << "VIEW" << "#0284c7";
        QTest::newRow("edit") << "Edit Menu" << "EDIT" << "#f59e0b";
        QTest::newRow("update") << "Update Order" << "EDIT" << "#f59e0b";
    }
    void actionBadgesFromTheNamesStart()
    {
        QFETCH(QString, name);
        QFETCH(QString, badge);
        QFETCH(QString, colour);
        QCOMPARE(Rules::actionBadge(name).text, badge);
        // QColor::name() writes lower-case "#rrggbb", so the colours in the table must be
        // lower-case too.
        QCOMPARE(Rules::actionBadge(name).color.name(), colour);
    }

    void rowsFollowTheFilterAndGroupIntoSections_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QStringList>("expected");
        // Sections stand where their group first appears, and later members are pulled up to them.
        // Delete Menu, at index 4, moves up behind Show Menu at index 0, and Merge Tables, at
        // index 6, joins Create Table at index 1.
        QTest::newRow("all, sections by first occurrence")
            << "" << "ALL"
            << QStringList{"Show Menu [MENU]",           "Delete Menu [MENU]",        "Create Table [TABLE]",
                           "Merge Tables [TABLE]",       "Update Menu Item [MENU ITEM]", "Show Reports [REPORT]",
                           "Show Waiter Request [WAITER REQUEST]", "Export Reports [REPORTS]",
                           "Assign Waiter To Table [STAFF]"};
        // The server writes menu_item and the chip says MENU ITEM, so underscores must become
        // spaces before the two are compared.
        QTest::newRow("server group menu_item") << "" << "MENU ITEM" << QStringList{"Update Menu Item [MENU ITEM]"};
        QTest::newRow("server group waiter_request")
            << "" << "WAITER REQUEST" << QStringList{"Show Waiter Request [WAITER REQUEST]"};
        // A chip matches the whole group name. Matching by prefix or substring would mix REPORT
        // and REPORTS.
        QTest::newRow("chip REPORTS leaves the derived REPORT out")
            << "" << "REPORTS" << QStringList{"Export Reports [REPORTS]"};
        QTest::newRow("text report finds both")
            << "report" << "ALL" << QStringList{"Show Reports [REPORT]", "Export Reports [REPORTS]"};
        // The text is looked for in names as well as groups, without regard to case. Assign Waiter
        // To Table belongs to STAFF and is found by its name alone, so its section follows TABLE.
        QTest::newRow("text table: the whole group and other names")
            << "TABLE" << "ALL"
            << QStringList{"Create Table [TABLE]", "Merge Tables [TABLE]", "Assign Waiter To Table [STAFF]"};
        QTest::newRow("chip without permissions") << "" << "EXPENSES" << QStringList{};
    }
    void rowsFollowTheFilterAndGroupIntoSections()
    {
        QFETCH(QString, query);
        QFETCH(QString, chip);
        QFETCH(QStringList, expected);
        const QList<RestaurantPermission> list = serverPermissions();
        QCOMPARE(rowNames(list, Rules::rows(list, query, chip)), expected);
    }

    void columnsWidthAndTexts()
    {
        const QList<RestaurantRole> roles{RestaurantRole(5, "Head Chef", false, {}), RestaurantRole(6, "Waiter", true, {}),
                                          RestaurantRole(7, "Cashier", false, {})};
        // Columns are positions in the role list, not role ids. Without a selection each role gets
        // one.
        QCOMPARE(Rules::columns(roles, std::nullopt), (QList<qsizetype>{0, 1, 2}));
        // Role id 6 sits at position 1, so the answer is 1 and not 6.
        QCOMPARE(Rules::columns(roles, 6), (QList<qsizetype>{1}));
        // An id that is not in the list yields no columns; it does not fall back to showing all
        // roles.
        QCOMPARE(Rules::columns(roles, 99), (QList<qsizetype>{}));
        // The figures fit 360 plus 160 for each column, with the available width as the lower
        // bound: 360 + 3 * 160 = 840 exceeds 600, while 1200 available stays 1200. With no
        // columns, 360 remains even in a space of 200.
        QCOMPARE(Rules::matrixWidth(3, 600), 840.0);
        QCOMPARE(Rules::matrixWidth(3, 1200), 1200.0);
        QCOMPARE(Rules::matrixWidth(0, 200), 360.0);
        // The text has no singular form: one role still reads "1 Roles".
        QCOMPARE(Rules::roleCountText(1), QStringLiteral("1 Roles"));
        QCOMPARE(Rules::subtitle({}), QStringLiteral("Define role-based module capabilities and system access"));
        QCOMPARE(Rules::subtitle("head chef"),
                 QStringLiteral("Configuring access for \"head chef\" • Toggle permissions below"));
        QCOMPARE(Rules::toggleTooltip(true, "Show Menu", "Waiter"), QStringLiteral("Click to revoke \"Show Menu\" from Waiter"));
        QCOMPARE(Rules::toggleTooltip(false, "Show Menu", "Waiter"), QStringLiteral("Click to grant \"Show Menu\" to Waiter"));
        QCOMPARE(Rules::sectionCaption(4), QStringLiteral("(4 actions)"));
        // Names are compared without regard to case, and the result is the role's id, not its
        // position. An unknown name gives an empty optional, so callers must handle that.
        QCOMPARE(Rules::roleIdNamed(roles, "head chef"), std::optional<qint64>(5));
        QCOMPARE(Rules::roleIdNamed(roles, "Sous Chef"), std::optional<qint64>());
    }

    // ---- The screen's model ------------------------------------------------------------------

    void firstLoadFocusesTheNamedRole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("focused");
        QTest::addColumn<int>("columns");
        QTest::newRow("lower-case name") << "head chef" << QVariant(qint64(5)) << 1;
        // The server sends only "cashier_2" for role 7. The name matches after it has been tidied
        // to "Cashier", the same text the chip shows.
        QTest::newRow("tidied server name") << "Cashier" << QVariant(qint64(7)) << 1;
        // A name that matches no role leaves the focus empty and shows three columns, just like no
        // name at all.
        QTest::newRow("no such role") << "Sous Chef" << QVariant::fromValue(nullptr) << 3;
        QTest::newRow("no name") << "" << QVariant::fromValue(nullptr) << 3;
    }
    void firstLoadFocusesTheNamedRole()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, focused);
        QFETCH(int, columns);
        scriptRoles(*f->server);
        RestaurantRolePermissionsModel vm(f->c());
        // Set before firstLoad(), because the load is the step that turns the name into a focused
        // role.
        vm.setInitialRoleName(name);
        QCOMPARE(vm.content(), RestaurantRolePermissionsModel::Content::Empty);
        await(vm.firstLoad());
        QCOMPARE(vm.content(), RestaurantRolePermissionsModel::Content::Matrix);
        // Whether the value is null and its number are checked separately, since two null
        // QVariants of different types need not compare equal. For the null rows toLongLong()
        // gives 0 on both sides, so the check above it carries the meaning.
        QCOMPARE(vm.selectedRoleIdValue().isNull(), focused.isNull());
        QCOMPARE(vm.selectedRoleIdValue().toLongLong(), focused.toLongLong());
        QCOMPARE(vm.columns().size(), columns);
        // The count covers the loaded roles, not the shown columns, so it stays at 3 when the
        // focus narrows the matrix to one.
        QCOMPARE(vm.roleCountText(), QStringLiteral("3 Roles"));
        const QVariantList chips = vm.roleChips();
        QCOMPARE(chips.size(), 3);
        QCOMPARE(chips.at(2).toMap().value("label").toString(), QStringLiteral("Cashier"));
        // Waiter's chip counts its assigned permissions, ids 1 and 2.
        QCOMPARE(chips.at(1).toMap().value("count").toInt(), 2);
        int highlighted = 0;
        for (const QVariant &chip : chips)
            highlighted += chip.toMap().value("highlighted").toBool() ? 1 : 0;
        QCOMPARE(highlighted, focused.isNull() ? 0 : 1);
    }

    // No initial name is given to the model here, so the name held by the controller decides.
    // "WAITER" finds role 6 despite its case, and the column title is shown in capitals.
    void focusFallsBackToTheControllersRoleName()
    {
        scriptRoles(*f->server);
        f->c().admin().setSelectedRoleName(QStringLiteral("WAITER"));
        RestaurantRolePermissionsModel vm(f->c());
        await(vm.firstLoad());
        QCOMPARE(vm.selectedRoleIdValue(), QVariant(qint64(6)));
        QCOMPARE(vm.columns().first().toMap().value("title").toString(), QStringLiteral("WAITER"));
        // A null value clears the focus and brings back the three columns.
        vm.setSelectedRoleIdValue(QVariant());
        QVERIFY(vm.allRolesSelected());
        QCOMPARE(vm.columns().size(), 3);
    }

    void cellTapSendsTheNewStateAndUndoesARefusal_data()
    {
        QTest::addColumn<qint64>("roleId");
        QTest::addColumn<qint64>("permissionId");
        QTest::addColumn<bool>("enabled");
        // Role 5 starts with permission 1 alone, so tapping 2 grants it. Role 6 starts with 1 and
        // 2, so tapping 1 in the next row revokes it.
        QTest::newRow("grant") << qint64(5) << qint64(2) << true;
        QTest::newRow("revoke") << qint64(6) << qint64(1) << false;
    }
    void cellTapSendsTheNewStateAndUndoesARefusal()
    {
        QFETCH(qint64, roleId);
        QFETCH(qint64, permissionId);
        QFETCH(bool, enabled);
        scriptRoles(*f->server);
        // The user has the role Admin and an empty permission list, so the cells must be
        // changeable through the role alone. Otherwise the tap would be locked and no request
        // would be sent.
        f->signInWith({QStringLiteral("Admin")}, {});
        RestaurantRolePermissionsModel vm(f->c());
        await(vm.firstLoad());
        const QString path = QStringLiteral("/api/v1/roles/%1/permissions/%2").arg(roleId).arg(permissionId);
        // The two answers are used in order: the first tap is accepted, the second refused.
        f->server->on("POST", path)
            .reply(200, Json{{"status", true}})
            .reply(403, Json{{"status", false}, {"message", "You do not have permission to do this."}});
        // These map ids to positions for the ids used by the two data rows only; a further row
        // with role 7 would need column 2.
        const int column = roleId == 5 ? 0 : 1;
        const int row = permissionId == 1 ? 0 : 1;  // sections: MENU, then TABLE

        vm.toggle(roleId, permissionId);
        // Checked before the event loop runs, so the cell must turn at once and not wait for the
        // server.
        QCOMPARE(grantsOfRow(*vm.rows(), row).at(column).toBool(), enabled);
        QTRY_COMPARE(f->server->count("POST", path), 1);
        QCOMPARE_JSON(f->bodiesTo("POST", path).first(), Json({{"enabled", enabled}}));
        // Once the request has ended, the next check reads the state after the 200 answer and does
        // not merely repeat the early one.
        QVERIFY(quenmora::test::requestsEnded());
        QCOMPARE(grantsOfRow(*vm.rows(), row).at(column).toBool(), enabled);
        QVERIFY(f->banners->lines().isEmpty());

        // The next tap is refused: the cell turns back and the server's message shows.
        vm.toggle(roleId, permissionId);
        // The second tap also turns the cell early, this time to the opposite state, before the
        // 403 arrives.
        QCOMPARE(grantsOfRow(*vm.rows(), row).at(column).toBool(), !enabled);
        QTRY_COMPARE(f->banners->lines(), QStringList{"error: You do not have permission to do this."});
        // By the time the banner shows, the cell must already be back at the state the server last
        // accepted.
        QCOMPARE(grantsOfRow(*vm.rows(), row).at(column).toBool(), enabled);
        QCOMPARE_JSON(f->bodiesTo("POST", path).last(), Json({{"enabled", !enabled}}));
    }

    void staffRosterPassesTheShowStaffGate()
    {
        // The model is built before either sign-in, so the gate has to read the user's rights when
        // the roster is opened, not when the model is created. Manage Roles is not enough: the
        // refusal names Show Staff and no sub view opens.
        RestaurantRolePermissionsModel vm(f->c());
        f->signInWith({QStringLiteral("Chef")}, {QStringLiteral("Manage Roles")});
        vm.openStaffRoster();
        QCOMPARE(f->refusals, QStringList{"Show Staff"});
        QCOMPARE(f->c().session().activeSubViewId(), std::optional<int>());
        f->server->on("GET", "/api/v1/staff").reply(200, parse("{\"data\": []}"));
        f->signInWith({QStringLiteral("Chef")}, {QStringLiteral("Show Staff")});
        vm.openStaffRoster();
        QCOMPARE(f->c().session().activeSubViewId(), std::optional<int>(13));
    }

    // ---- Role dialog -------------------------------------------------------------------------

    void blankRoleNameSendsNothing()
    {
        RestaurantRoleManagementModel dialog(f->c());
        dialog.setRoleName(QStringLiteral("   "));
        QCOMPARE(await(dialog.createRole()), false);
        QCOMPARE(f->banners->lines(), QStringList{"error: Please enter role name"});
        // The name is checked before any traffic, so not even the roles are read, unlike in the
        // refused creation further down.
        QVERIFY(f->server->requests().isEmpty());
    }

    void createdRoleTakesTheMatrixFocus_data()
    {
        QTest::addColumn<QVariant>("copyFrom");
        QTest::addColumn<QString>("body");
        // The body is compared as dumped text, so the order of the keys counts as well. Without a
        // copy, both permission_ids and copy_from are left out.
        QTest::newRow("no copy") << QVariant() << "{\"display_name\":\"Shift Lead\",\"name\":\"Shift Lead\"}";
        QTest::newRow("copy of a role holding permissions")
            << QVariant(qint64(6))
            << "{\"display_name\":\"Shift Lead\",\"name\":\"Shift Lead\",\"permission_ids\":[1,2],\"copy_from\":6}";
        // Role 7 holds nothing, so permission_ids is omitted and not sent as an empty list, while
        // copy_from still names the role.
        QTest::newRow("copy of a role holding none")
            << QVariant(qint64(7)) << "{\"display_name\":\"Shift Lead\",\"name\":\"Shift Lead\",\"copy_from\":7}";
    }
    void createdRoleTakesTheMatrixFocus()
    {
        QFETCH(QVariant, copyFrom);
        QFETCH(QString, body);
        scriptRoles(*f->server);
        RestaurantRolePermissionsModel matrix(f->c());
        // Loaded before the shorter role list is scripted below, so this load sees the three
        // roles, including 6 and 7 that the rows copy from.
        await(matrix.firstLoad());
        // After the creation the list holds the new role.
        f->server->on("POST", "/api/v1/roles").reply(201, Json{{"status", true}}).delay(60);
        // The answer to the creation carries no id, so 11 can come only from this reloaded list,
        // where the new role is found under its name.
        f->server->on("GET", "/api/v1/roles")
            .reply(200, parse("{\"status\": true, \"data\": [{\"id\": 5, \"name\": \"head_chef\"},"
                              "{\"id\": 11, \"name\": \"shift_lead\", \"display_name\": \"Shift Lead\"}]}"));
        f->server->on("GET", "/api/v1/roles/11/permissions").reply(200, Json{{"status", true}});

        RestaurantRoleManagementModel dialog(f->c());
        // Connects the two models so that a creation can move the matrix focus. The matrix is
        // declared first and so outlives the dialog that refers to it.
        dialog.setMatrix(&matrix);
        QSignalSpy created(&dialog, &RestaurantRoleManagementModel::created);
        // The spaces around the name must be trimmed before sending: both the body and the banner
        // expect "Shift Lead".
        dialog.setRoleName(QStringLiteral("  Shift Lead "));
        dialog.setCopyFromRoleIdValue(copyFrom);
        dialog.create();
        // create() returns while the delayed answer is still pending, so busy must be set within
        // the call itself for the second tap to be ignored.
        QVERIFY(dialog.busy());
        dialog.create();  // ignored while the first runs
        QTRY_COMPARE(created.count(), 1);
        // Created: a tap while the dialog closes sends nothing; a new filling may send again.
        QVERIFY(dialog.busy());
        dialog.create();
        QCOMPARE(created.count(), 1);
        QCOMPARE(f->server->count("POST", "/api/v1/roles"), 1);
        // Success alone does not clear busy; reset() does, and it makes the dialog ready for a new
        // role.
        dialog.reset();
        QVERIFY(!dialog.busy());
        QCOMPARE(QString::fromStdString(f->bodiesTo("POST", "/api/v1/roles").first().dump()), body);
        QCOMPARE(f->banners->lines(), QStringList{"success: Role \"Shift Lead\" created successfully"});
        QCOMPARE(matrix.selectedRoleIdValue(), QVariant(qint64(11)));
        QCOMPARE(matrix.columns().size(), 1);
    }

    void refusedCreationKeepsTheDialogOpen()
    {
        f->server->on("POST", "/api/v1/roles")
            .reply(422, parse("{\"status\": false, \"message\": \"The name has already been taken.\"}"));
        RestaurantRoleManagementModel dialog(f->c());
        QSignalSpy created(&dialog, &RestaurantRoleManagementModel::created);
        dialog.setRoleName(QStringLiteral("Waiter"));
        QCOMPARE(await(dialog.createRole()), false);
        // The signal announces success only, so a refusal must not emit it; the server's message
        // is shown as an error banner instead.
        QCOMPARE(created.count(), 0);
        QCOMPARE(f->banners->lines(), QStringList{"error: The name has already been taken."});
        // Read once before the send (the roles were never loaded here), not reloaded after the refusal.
        QCOMPARE(f->server->count("GET", "/api/v1/roles"), 1);
    }

    void tableAndCopyOptionsFollowTheRoles()
    {
        // The roles are put straight into the controller, so the final check can demand that the
        // server received no request at all.
        f->c().admin().roles().replace(
            {RestaurantRole(6, "Waiter", true, {1}), RestaurantRole(7, "cashier_2", false, {})});
        // Copy options depend on what the user may give. Signed in as Admin, both roles are
        // offered, which with the "Don't copy permissions" entry makes three.
        f->signInWith({QStringLiteral("Admin")}, {});
        RestaurantRoleManagementModel dialog(f->c());
        const QVariantList rows = dialog.tableRows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(1).toMap().value("label").toString(), QStringLiteral("Cashier"));
        // Positions count from 1, so the row at index 1 shows 2.
        QCOMPARE(rows.at(1).toMap().value("position").toInt(), 2);
        QCOMPARE(rows.at(0).toMap().value("isDefault").toBool(), true);
        const QVariantList options = dialog.copyOptions();
        QCOMPARE(options.size(), 3);
        QCOMPARE(options.at(0).toMap().value("text").toString(), QStringLiteral("Don't copy permissions"));
        // A null value stands for no copy, the same null that the creation test passes as
        // copyFrom.
        QVERIFY(options.at(0).toMap().value("value").isNull());
        QCOMPARE(options.at(2).toMap().value("value").toLongLong(), 7);

        // A default role is refused by the controller without a request.
        dialog.deleteRole(6);
        QTRY_COMPARE(f->banners->lines(), QStringList{"error: Default role cannot be deleted"});
        QVERIFY(f->server->requests().isEmpty());
    }
};

QUENMORA_GUI_TEST(TestRoleMatrixScreen)

#include "tst_role_matrix_screen.moc"
