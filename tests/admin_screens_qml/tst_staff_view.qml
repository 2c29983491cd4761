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
        id: staffComponent
        RestaurantStaffView { viewportHeight: 840 }
    }

    readonly property string team: JSON.stringify({
        roles: [{ name: "waiter", display_name: "Waiter" }, { name: "shift_lead", display_name: "Shift Lead" }],
        data: [
            { id: 1, name: "Asha Rao", email: "asha@spice.in", phone_number: "9876500001", phone_code: "+91",
              role_display_name: "Admin", is_self: true },
            { id: 2, name: "Ravi Kumar", email: "ravi@spice.in", phone_number: "9123456789", phone_code: "+91",
              role_display_name: "Waiter" },
            { id: 3, name: "Meena Iyer", email: "", phone_number: "9000000003", role_display_name: "Head Chef" }
        ]
    })

    TestCase {
        name: "StaffView"
        when: windowShown

        function init() {
            AdminHooks.reset()
            Rig.script("GET", "/api/v1/staff", 200, root.team)
        }

        function inDialog(dialog, name) {
            return findChild(dialog.contentItem, name) || findChild(dialog.footer, name) || findChild(dialog.header, name)
        }
        function sameList(a, b) { return JSON.stringify(a) === JSON.stringify(b) }

        function makeScreen(width) {
            const screen = createTemporaryObject(staffComponent, root, { width: width })
            verify(screen)
            tryCompare(screen.viewModel.rows, "count", 3)
            return screen
        }

        function test_tableRowsAndOwnRecord() {
            const screen = makeScreen(1200)
            compare(findChild(screen, "staffCountPill").text, "3 Members")
            const own = findChild(screen, "staffRow_1")
            const other = findChild(screen, "staffRow_2")
            verify(own && other)
            verify(!findChild(own, "deleteStaff").visible)
            verify(findChild(other, "deleteStaff").visible)
            compare(findChild(screen, "staffShowing").text, "Showing 3 staff members")
            compare(findChild(screen, "staffTotal").text, "Total: 3 Members")
        }

        // Every row's Update and Delete are drawn whole inside the table at the widths the table
        // shows at (1440 with the sidebar open gives the narrowest), the other columns giving way.
        function test_rowActionsShowWhole_data() {
            return [{ tag: "1249", width: 1273 }, { tag: "1076", width: 1100 }, { tag: "976", width: 1000 },
                    { tag: "876", width: 900 }]
        }
        function test_rowActionsShowWhole(data) {
            const screen = makeScreen(data.width)
            const table = findChild(screen, "staffTable")
            verify(table.visible)
            const rows = findChild(screen, "staffTableRows")
            verify(Painted.frame(screen))
            const problems = []
            for (const id of ["1", "2", "3"]) {
                const row = findChild(screen, "staffRow_" + id)
                for (const name of ["updateStaff", "deleteStaff"]) {
                    const button = findChild(row, name)
                    if (!button.visible)
                        continue
                    for (const container of [rows, table]) {
                        const out = Painted.outside(button, container)
                        if (out !== "")
                            problems.push(out)
                    }
                    if (Painted.problem(button, Painted.text(button)) !== "")
                        problems.push(name + " of " + id + ": " + Painted.problem(button, Painted.text(button)))
                }
            }
            compare(problems.join("\n"), "")
        }

        // With more members than it shows, the list's scroll bar leaves every row's buttons (and a
        // card's edge) clear: it lay over the rows' right edge, Delete by 2 px (8 px on a card).
        function test_scrollBarLeavesTheRowsClear_data() {
            return [{ tag: "table 1249", width: 1273, list: "staffTableRows" },
                    { tag: "table 876", width: 900, list: "staffTableRows" },
                    { tag: "cards 562", width: 562, list: "staffCards" },
                    { tag: "cards 600", width: 600, list: "staffCards" }]
        }
        function test_scrollBarLeavesTheRowsClear(data) {
            const members = []
            for (let i = 0; i < 30; ++i)
                members.push({ id: i + 2, name: "Member " + i, email: "m" + i + "@spice.in", phone_number: "98765" + (10000 + i),
                               phone_code: "+91", role_display_name: "Waiter" })
            Rig.script("GET", "/api/v1/staff", 200, JSON.stringify({ roles: [{ name: "waiter", display_name: "Waiter" }],
                                                                      data: members }))
            const screen = createTemporaryObject(staffComponent, root, { width: data.width })
            tryCompare(screen.viewModel.rows, "count", 30)
            const list = findChild(screen, data.list)
            verify(list && list.visible)
            const bar = list.ScrollBar.vertical
            tryVerify(() => bar.visible && bar.size < 1, 5000, "the list overflows, so its scroll bar shows")
            verify(Painted.frame(screen))
            const right = (item) => item.mapToItem(null, item.width, 0).x
            const left = (item) => item.mapToItem(null, 0, 0).x
            const problems = []
            for (let i = 0; i < list.count; ++i) {
                const row = list.itemAtIndex(i)
                if (!row || !row.visible)
                    continue
                const parts = data.list === "staffCards" ? [row] : [findChild(row, "updateStaff"), findChild(row, "deleteStaff")]
                for (const part of parts)
                    if (part && part.visible && right(part) > left(bar) + 0.5)
                        problems.push((part.objectName || "row") + " of " + i + " under the scroll bar by "
                                      + (right(part) - left(bar)).toFixed(1))
            }
            compare(problems.join("\n"), "")
        }

        // The role chips are the restaurant's roles (and any a member holds that the list lacks),
        // not a fixed list.
        function test_roleChipsAreTheRestaurantsRoles() {
            const screen = makeScreen(1200)
            compare(screen.viewModel.filterChips, ["All", "Waiter", "Shift Lead", "Admin", "Head Chef"])
            const chips = findChild(screen, "roleChips")
            tryCompare(chips, "count", 5)
            verify(findChild(screen, "roleChip_Shift Lead"))
            verify(!findChild(screen, "roleChip_Branch Head"))
        }

        // A directory never loaded offers no "Add Staff"; after "Retry" it does, and the footer's
        // total is drawn whole.
        function test_notLoadedThenRetry() {
            Rig.drop("GET", "/api/v1/staff")
            const screen = createTemporaryObject(staffComponent, root, { width: 1200 })
            const box = findChild(screen, "listLoadNotice")
            tryVerify(() => box.visible, 5000)
            const total = findChild(screen, "staffTotal")
            compare(total.text, "Not loaded")
            compare(findChild(screen, "staffCountPill").text, "Not loaded")
            verify(!findChild(screen, "addStaff").visible)

            // The list answers once the screen has drawn itself loading.
            Rig.script("GET", "/api/v1/staff", 200, root.team, 400)
            const table = findChild(screen, "staffTable")
            mouseClick(findChild(box, "retryButton"))
            tryVerify(() => !table.visible)
            waitForRendering(screen)
            tryCompare(screen.viewModel.rows, "count", 3)
            tryVerify(() => !box.visible)
            compare(total.text, "Total: 3 Members")
            verify(findChild(screen, "addStaff").visible)
            waitForRendering(screen)
            compare(Painted.drawnText(total), "Total: 3 Members")
            verify(total.width >= total.implicitWidth, total.width + " < " + total.implicitWidth)
            compare(Painted.outside(total, table), "")
            compare(Painted.problem(total, total), "")
        }

        function test_narrowWidthShowsCards() {
            const screen = makeScreen(600)
            verify(findChild(screen, "staffCards").visible)
            tryVerify(() => findChild(screen, "staffCard_3") !== null)
        }

        function test_searchAndRoleChip() {
            const screen = makeScreen(1200)
            findChild(screen, "staffSearch").text = "  MEENA"
            compare(screen.viewModel.rows.count, 1)
            findChild(screen, "staffSearch").text = ""
            mouseClick(findChild(screen, "roleChip_Waiter"))
            compare(screen.viewModel.selectedRole, "Waiter")
            compare(screen.viewModel.rows.count, 1)
            compare(findChild(screen, "staffShowing").text, "Showing 1 staff member")
        }

        function test_exportCopiesTheList() {
            const screen = makeScreen(1200)
            mouseClick(findChild(screen, "exportStaff"))
            verify(Rig.clipboard().startsWith("Name,Email,Role,Phone\nAsha Rao,asha@spice.in,Admin,"))
            compare(Rig.banners, ["success: Staff list exported successfully (3 members)"])
        }

        function test_deleteAfterConfirmation() {
            Rig.script("DELETE", "/api/v1/staff/2", 200, '{"status": true}')
            const screen = makeScreen(1200)
            mouseClick(findChild(findChild(screen, "staffRow_2"), "deleteStaff"))
            const dialog = findChild(screen, "deleteStaffDialog")
            tryCompare(dialog, "opened", true)
            compare(inDialog(dialog, "deleteStaffQuestion").text,
                    "Are you sure you want to remove Ravi Kumar from the staff list? This action cannot be undone.")
            mouseClick(inDialog(dialog, "confirmDeleteStaff"))
            tryVerify(() => Rig.requestLines().indexOf("DELETE /api/v1/staff/2") >= 0)
            tryVerify(() => sameList(Rig.banners, ["success: Ravi Kumar removed from staff"]))
        }

        function test_addLeadsToTheMatrix() {
            Rig.script("POST", "/api/v1/staff", 200, '{"status": true}')
            Rig.script("GET", "/api/v1/roles", 200, '{"data": []}')
            const screen = makeScreen(1200)
            mouseClick(findChild(screen, "addStaff"))
            const dialog = findChild(screen, "staffFormDialog")
            tryCompare(dialog, "opened", true)
            compare(inDialog(dialog, "staffFormTitle").text, "Add Staff Member")
            // No role is chosen for the user: the drop-down asks for one.
            compare(dialog.form.role, "")
            compare(inDialog(dialog, "staffRole").currentIndex, -1)
            compare(inDialog(dialog, "staffRole").displayText, "Select a role")
            inDialog(dialog, "staffName").text = "Kiran Shah"
            inDialog(dialog, "staffName").textEdited()
            dialog.form.email = "kiran@spice.in"
            dialog.form.phone = "98123 45670"
            dialog.form.password = "lead-pass-2024"
            dialog.form.role = "Shift Lead"
            mouseClick(inDialog(dialog, "saveStaff"))
            tryCompare(dialog, "opened", false)
            const body = JSON.parse(Rig.lastBody("POST", "/api/v1/staff"))
            compare(body.name, "Kiran Shah")
            compare(body.role, "shift_lead")
            compare(body.phone_number, "9812345670")
            tryVerify(() => Rig.subView() === 34)
        }

        function test_formCheckKeepsTheDialogOpen() {
            const screen = makeScreen(1200)
            mouseClick(findChild(screen, "addStaff"))
            const dialog = findChild(screen, "staffFormDialog")
            tryCompare(dialog, "opened", true)
            mouseClick(inDialog(dialog, "saveStaff"))
            compare(Rig.banners, ["error: Please enter staff name"])
            verify(dialog.opened)
            compare(Rig.requestLines().indexOf("POST /api/v1/staff"), -1)
            dialog.close()
        }

        function test_editOfOnesOwnRecordLocksTheRole() {
            const screen = makeScreen(1200)
            mouseClick(findChild(findChild(screen, "staffRow_1"), "updateStaff"))
            const dialog = findChild(screen, "staffFormDialog")
            tryCompare(dialog, "opened", true)
            compare(inDialog(dialog, "staffFormTitle").text, "Edit Staff Member")
            verify(inDialog(dialog, "staffRoleLocked").visible)
            verify(!inDialog(dialog, "staffRole").visible)
            compare(inDialog(dialog, "staffName").text, "Asha Rao")
            dialog.close()
        }

        function test_rolesButtonNeedsManageRoles() {
            Rig.signIn(["Waiter"], ["Show Staff"])
            const screen = makeScreen(1200)
            mouseClick(findChild(screen, "openRoles"))
            compare(Rig.subView(), null)
            Rig.signIn(["Waiter"], ["Show Staff", "Manage Roles"])
            AdminHooks.setSelectedRoleName("Chef")
            mouseClick(findChild(screen, "openRoles"))
            compare(Rig.subView(), 34)
            compare(AdminHooks.selectedRoleName(), "")
        }
    }
}
