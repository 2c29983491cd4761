import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

Item {
    id: root
    width: 1280
    height: 860

    Component {
        id: matrixComponent
        RestaurantRolePermissionsView { viewportHeight: 840 }
    }

    function scriptRoles() {
        Rig.script("GET", "/api/v1/roles", 200, JSON.stringify({ data: [
            { id: 5, name: "head_chef", display_name: "Head Chef" },
            { id: 6, name: "waiter", display_name: "Waiter", is_default: true },
            { id: 7, name: "cashier_2" }] }))
        const permissions = [{ id: 1, name: "Show Menu", group: "menu" }, { id: 2, name: "Create Table", group: "table" },
                             { id: 3, name: "Show Reports" }]
        Rig.script("GET", "/api/v1/roles/5/permissions", 200,
                          JSON.stringify({ assigned_permission_ids: [1], permissions: permissions }))
        Rig.script("GET", "/api/v1/roles/6/permissions", 200,
                          JSON.stringify({ assigned_permission_ids: [1, 2], permissions: permissions }))
        Rig.script("GET", "/api/v1/roles/7/permissions", 200,
                          JSON.stringify({ assigned_permission_ids: [], permissions: permissions }))
    }

    TestCase {
        name: "RolePermissionsView"
        when: windowShown

        function init() {
            AdminHooks.reset()
            root.scriptRoles()
        }
        function inDialog(dialog, name) {
            return findChild(dialog.contentItem, name) || findChild(dialog.footer, name)
        }

        function makeScreen(properties) {
            const screen = createTemporaryObject(matrixComponent, root, Object.assign({ width: 1200 }, properties || {}))
            verify(screen)
            tryCompare(findChild(screen, "roleCountPill"), "text", "3 Roles")
            tryVerify(() => findChild(screen, "permissionRow_2") !== null)
            return screen
        }

        function test_cellTapSendsTheGrant() {
            Rig.script("POST", "/api/v1/roles/5/permissions/2", 200, '{"status": true}')
            const screen = makeScreen()
            compare(findChild(screen, "matrixSubtitle").text, "Define role-based module capabilities and system access")
            const cell = findChild(findChild(screen, "permissionRow_2"), "toggle_5_2")
            verify(cell)
            // Under a loaded machine the matrix may still be laying out: click once it has settled.
            tryVerify(() => cell.visible && cell.width > 0)
            verify(Painted.frame(screen))
            mouseClick(cell)
            tryVerify(() => Rig.lastBody("POST", "/api/v1/roles/5/permissions/2") === '{"enabled":true}', 10000)
            // The role's chip counts the new grant.
            compare(screen.viewModel.roleChips[0].count, 2)
        }

        // A role editor grants and withdraws only what it holds, and nobody changes the
        // administrator's column: those cells show their state locked and a tap sends nothing.
        function test_lockedCellsTakeNoTap() {
            Rig.script("GET", "/api/v1/roles", 200, JSON.stringify({ data: [
                { id: 5, name: "head_chef", display_name: "Head Chef" },
                { id: 9, name: "admin", display_name: "Admin", is_default: true }] }))
            const permissions = [{ id: 1, name: "Show Menu", group: "menu" }, { id: 2, name: "Create Table", group: "table" },
                                 { id: 3, name: "Show Reports" }]
            Rig.script("GET", "/api/v1/roles/5/permissions", 200,
                       JSON.stringify({ assigned_permission_ids: [1, 3], permissions: permissions }))
            Rig.script("GET", "/api/v1/roles/9/permissions", 200,
                       JSON.stringify({ assigned_permission_ids: [1, 2, 3], permissions: permissions }))
            Rig.script("POST", "/api/v1/roles/5/permissions/1", 200, '{"status": true}')
            Rig.signIn(["Shift Lead"], ["Show Menu", "Manage Roles"])
            const screen = createTemporaryObject(matrixComponent, root, { width: 1200 })
            tryCompare(findChild(screen, "roleCountPill"), "text", "2 Roles")
            tryVerify(() => findChild(screen, "permissionRow_2") !== null)
            const locked = findChild(findChild(screen, "permissionRow_2"), "toggle_5_2")
            const adminCell = findChild(findChild(screen, "permissionRow_1"), "toggle_9_1")
            const open = findChild(findChild(screen, "permissionRow_1"), "toggle_5_1")
            const held = findChild(findChild(screen, "permissionRow_3"), "toggle_5_3")
            tryVerify(() => locked.visible && locked.width > 0)
            verify(Painted.frame(screen))
            compare(locked.contentItem.children[0].name, "lock")
            compare(held.contentItem.children[0].name, "check")
            compare(screen.viewModel.lockedTooltip(5, "Show Reports", true), "Only a role holding \"Show Reports\" can withdraw it")
            compare(adminCell.contentItem.children[0].name, "check")
            compare(open.contentItem.children[0].name, "minus")
            compare(screen.viewModel.lockedTooltip(5, "Create Table"), "Only a role holding \"Create Table\" can grant it")
            compare(screen.viewModel.lockedTooltip(9, "Show Menu"), "Admin holds every permission")
            mouseClick(locked)
            mouseClick(adminCell)
            mouseClick(held)
            mouseClick(open)
            tryVerify(() => Rig.lastBody("POST", "/api/v1/roles/5/permissions/1") === '{"enabled":false}', 10000)
            compare(Rig.requestLines().filter(l => l.startsWith("POST")), ["POST /api/v1/roles/5/permissions/1"])
            compare(locked.contentItem.children[0].name, "lock")
        }

        function test_filterAndGroupChips() {
            const screen = makeScreen()
            mouseClick(findChild(screen, "categoryChip_TABLE"))
            tryVerify(() => findChild(screen, "permissionRow_1") === null)
            verify(findChild(screen, "permissionRow_2") !== null)
            // A chip far along the row, set as its tap would.
            screen.viewModel.selectedCategory = "EXPENSES"
            tryVerify(() => findChild(screen, "noPermissionsMatch").visible)
            mouseClick(findChild(screen, "categoryChip_ALL"))
            findChild(screen, "permissionFilter").text = "report"
            tryVerify(() => findChild(screen, "permissionRow_3") !== null)
            verify(findChild(screen, "permissionRow_1") === null)
        }

        function test_openedWithARoleFocusesIt() {
            const screen = makeScreen({ initialRoleName: "head chef" })
            compare(findChild(screen, "matrixSubtitle").text, "Configuring access for \"head chef\" • Toggle permissions below")
            tryCompare(screen.viewModel, "selectedRoleId", 5)
            tryVerify(() => findChild(screen, "roleColumn_6") === null)
            verify(findChild(screen, "roleColumn_5") !== null)
            mouseClick(findChild(screen, "allRolesChip"))
            tryVerify(() => findChild(screen, "roleColumn_6") !== null)
        }

        function test_manageRoleCreatesAndFocuses() {
            const screen = makeScreen()
            Rig.script("POST", "/api/v1/roles", 201, '{"status": true}')
            Rig.script("GET", "/api/v1/roles", 200, JSON.stringify({ data: [
                { id: 5, name: "head_chef", display_name: "Head Chef" },
                { id: 11, name: "shift_lead", display_name: "Shift Lead" }] }))
            Rig.script("GET", "/api/v1/roles/11/permissions", 200, '{"assigned_permission_ids": []}')
            mouseClick(findChild(screen, "manageRole"))
            const dialog = findChild(screen, "manageRolesDialog")
            tryCompare(dialog, "opened", true)
            verify(!findChild(inDialog(dialog, "roleRow_6"), "deleteRole").visible)
            verify(findChild(inDialog(dialog, "roleRow_7"), "deleteRole").visible)
            dialog.model.roleName = "Shift Lead"
            mouseClick(inDialog(dialog, "createRole"))
            tryCompare(dialog, "opened", false)
            compare(Rig.lastBody("POST", "/api/v1/roles"), '{"display_name":"Shift Lead","name":"Shift Lead"}')
            tryCompare(screen.viewModel, "selectedRoleId", 11)
            verify(findChild(screen, "roleColumn_11") !== null)
        }

        function test_staffRosterOpensTheDirectory() {
            Rig.script("GET", "/api/v1/staff", 200, '{"data": []}')
            const screen = makeScreen()
            mouseClick(findChild(screen, "staffRoster"))
            compare(Rig.subView(), 13)
        }
    }
}
