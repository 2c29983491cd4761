import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

Item {
    id: root
    width: 1400
    height: 900

    Component { id: shellComponent; RestaurantDesktopShell { anchors.fill: parent } }
    Component { id: narrowShellComponent; RestaurantDesktopShell { width: 800; height: 700 } }
    Component { id: deniedComponent; AccessDeniedDialog {} }

    Connections {
        target: RestaurantShellModel
        function onAccessDenied(title, text) { testCase.deniedTitle = title; testCase.deniedText = text }
    }

    TestCase {
        id: testCase
        name: "ShellScreens"
        when: windowShown
        property string deniedTitle
        property string deniedText

        function init() {
            deniedTitle = ""
            deniedText = ""
            Hooks.signOut()
            Hooks.select(0, null)
        }

        function makeShell(component) {
            const shell = createTemporaryObject(component || shellComponent, root)
            verify(shell)
            wait(30)
            return shell
        }
        function placeholderName(shell) {
            const p = findChild(shell, "modulePlaceholder")
            return p ? p.screenName : ""
        }

        function test_sidebarStartsCollapsedAndToggles() {
            const shell = makeShell()
            const sidebar = findChild(shell, "sidebar")
            compare(sidebar.width, 76)
            verify(findChild(shell, "expandButton").visible)
            verify(!findChild(shell, "collapseButton").visible)
            mouseClick(findChild(shell, "expandButton"))
            tryCompare(sidebar, "width", 238)
            verify(findChild(shell, "collapseButton").visible)
            mouseClick(findChild(shell, "collapseButton"))
            tryCompare(sidebar, "width", 76)
            verify(RestaurantShellModel.isSidebarCollapsed)
        }

        function test_signedOutShellShowsTheSignInForm() {
            const shell = makeShell()
            verify(findChild(shell, "RestaurantLoginScreen"))
            verify(findChild(shell, "sidebar").visible)
            Hooks.signIn(["Admin"], [])
            tryVerify(() => findChild(shell, "RestaurantLoginScreen") === null)
            tryCompare(findChild(shell, "mainBottomBar"), "visible", true)
            tryVerify(() => { const d = findChild(shell, "dashboardScreen"); return d !== null && d.screenName === "RestaurantDashboardView" })
            // Signed out, the shell's session is over: its screens go, and it draws no second
            // sign-in form (the sign-in page replaces it).
            Hooks.signOut()
            tryVerify(() => findChild(shell, "dashboardScreen") === null)
            compare(findChild(shell, "RestaurantLoginScreen"), null)
            verify(!findChild(shell, "mainBottomBar").visible)
        }

        function test_newMainScreenOpensOnTheDashboard() {
            Hooks.signIn(["Admin"], [])
            Hooks.select(3, 12)
            const shell = makeShell()
            tryCompare(RestaurantShellModel, "selectedTabIndex", 0)
            compare(Rig.subView(), null)
        }

        function test_sidebarOpensModulesAndHighlights() {
            Hooks.signIn(["Waiter"], ["Show Table"])
            const shell = makeShell()
            mouseClick(findChild(shell, "sidebarEntry4"))  // Tables & QR
            compare(Rig.selectedTabIndex(), 4)
            compare(Rig.subView(), 5)
            tryCompare(findChild(shell, "sidebarEntry4"), "isSelected", true)
            verify(!findChild(shell, "sidebarEntry9").isSelected)
            tryCompare(findChild(shell, "mainBottomBar"), "visible", false)
            verify(findChild(shell, "backPill").visible)
            tryVerify(() => findChild(shell, "tablesList") !== null)
            // The back pill closes the sub-view: the directory.
            mouseClick(findChild(shell, "backPill"))
            compare(Rig.subView(), null)
            compare(Rig.selectedTabIndex(), 4)
            tryVerify(() => findChild(shell, "moduleDirectory") !== null)
            verify(findChild(shell, "sidebarEntry9").isSelected)
        }

        function test_sidebarEntriesPassTheModulesPermission() {
            Hooks.signIn(["Waiter"], ["Show Table"])
            const shell = makeShell()
            mouseClick(findChild(shell, "sidebarEntry5"))  // Menu Hub needs "Show Menu"
            compare(deniedTitle, "Access Denied")
            compare(deniedText, "You do not have permission to perform this action.\n\nRequired: Show Menu\n\nPlease contact your Restaurant Admin.")
            compare(Rig.selectedTabIndex(), 0)
            compare(Rig.subView(), null)
        }

        function test_directoryGate() {
            Hooks.signIn(["Chef"], ["show order"])
            Hooks.select(4, null)
            const shell = makeShell()
            Hooks.select(4, null)
            tryVerify(() => findChild(shell, "moduleDirectory") !== null)
            wait(50)
            const kot = findChild(shell, "entry_2")
            verify(kot)
            mouseClick(kot)
            compare(Rig.subView(), 2)
            compare(deniedText, "")
            Hooks.select(4, null)
            tryVerify(() => findChild(shell, "entry_19") !== null)
            wait(50)
            mouseClick(findChild(shell, "entry_19"))  // Menus
            compare(deniedTitle, "Access Denied")
            compare(deniedText, "You do not have permission to perform this action.\n\nRequired: Show Menu\n\nPlease contact your Restaurant Admin.")
            compare(Rig.subView(), null)
            compare(Rig.selectedTabIndex(), 4)
        }

        function test_adminOpensEveryEntry() {
            Hooks.signIn(["Admin"], [])
            Hooks.select(4, null)
            const shell = makeShell()
            Hooks.select(4, null)
            tryVerify(() => findChild(shell, "entry_30") !== null)
            findChild(shell, "entry_30").clicked()  // below the fold
            compare(Rig.subView(), 30)
            compare(deniedText, "")
        }

        function test_directoryBadges() {
            Hooks.signIn(["Admin"], [])
            Hooks.setKotStatuses([0, 1, 3, 3, 4])  // two served, a cancelled one counts
            Hooks.select(4, null)
            const shell = makeShell()
            Hooks.select(4, null)
            tryVerify(() => findChild(shell, "entry_2") !== null)
            const badge = findChild(findChild(shell, "entry_2"), "entryBadge")
            verify(badge.visible)
            compare(findChild(shell, "entry_2").entry.badgeText, "3 KOTs")
            Hooks.setKotStatuses([3])
            tryCompare(findChild(shell, "entry_2").entry, "badgeText", "")
            Hooks.setKotStatuses([])
        }

        function test_backRequests() {
            Hooks.signIn(["Admin"], [])
            const shell = makeShell()
            Hooks.select(2, null)
            shell.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            compare(Rig.selectedTabIndex(), 0)
            Hooks.select(1, 5)  // table hand-over to the POS
            keyClick(Qt.Key_Escape)
            compare(Rig.selectedTabIndex(), 4)
            compare(Rig.subView(), null)
            Hooks.select(4, 35)
            tryCompare(RestaurantShellModel.content, "screen", "RestaurantDashboardView")
            verify(!findChild(shell, "mainBottomBar").visible)
            keyClick(Qt.Key_Escape)
            compare(Rig.subView(), null)
        }

        function test_bottomBar() {
            Hooks.signIn(["Cashier"], ["Show POS"])
            const shell = makeShell()
            mouseClick(findChild(shell, "bottomEntry1"))
            compare(Rig.selectedTabIndex(), 1)
            mouseClick(findChild(shell, "bottomEntry0"))  // needs "Show Table"
            compare(deniedText, "You do not have permission to perform this action.\n\nRequired: Show Table\n\nPlease contact your Restaurant Admin.")
            compare(Rig.selectedTabIndex(), 1)
            mouseClick(findChild(shell, "bottomEntry4"))  // Settings: no check
            compare(Rig.selectedTabIndex(), 4)
        }

        function test_accessDeniedDialogText() {
            const dialog = createTemporaryObject(deniedComponent, root)
            dialog.showFor("Access Denied", "You do not have permission to perform this action.\n\nRequired: Show Menu\n\nPlease contact your Restaurant Admin.")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Access Denied")
            compare(findChild(dialog.contentItem, "accessDeniedText").text,
                    "You do not have permission to perform this action.\n\nRequired: Show Menu\n\nPlease contact your Restaurant Admin.")
            // Its one button, "OK", closes it.
            const ok = findChild(dialog.footer, "accessDeniedOk")
            compare(ok.text, "OK")
            mouseClick(ok)
            tryCompare(dialog, "visible", false)
        }

        function test_placeholdersShowTheScreensTitle_data() {
            return [
                { tag: "dashboard tab", tab: 0, subView: null, title: "Dashboard" },
                { tag: "areas", tab: 4, subView: 6, title: "Areas" },
                { tag: "customers", tab: 4, subView: 12, title: "Customers" },
                { tag: "modifiers", tab: 4, subView: 9, title: "Modifier Groups" },
                { tag: "reservations", tab: 4, subView: 10, title: "Table Reservations" },
                { tag: "unknown id", tab: 4, subView: 35, title: "Dashboard" },
            ]
        }
        function test_placeholdersShowTheScreensTitle(data) {
            Hooks.signIn(["Admin"], [])
            const shell = makeShell()
            Hooks.select(data.tab, data.subView)
            tryCompare(RestaurantShellModel.content, "title", data.title)
            // The built screen of that name, else the placeholder with the title.
            tryVerify(() => {
                const holder = findChild(shell, "placeholderName")
                if (holder)
                    return holder.text === data.title
                const loaders = [findChild(shell, "fillingContent"), findChild(shell, "scrolledContent")]
                return loaders.some(l => l && l.item && l.item.screenName === RestaurantShellModel.content.screen)
            })
        }

        function test_signedOutBranchControlsSendNothing() {
            Rig.useScriptedServer()
            Hooks.setBranches(["Andheri"], 1, "Andheri")
            const shell = makeShell()
            const button = findChild(shell, "branchButton")
            const sheet = findChild(shell, "branchSheet")
            verify(!button.enabled)
            // Nor does the sidebar name a branch.
            compare(RestaurantShellModel.sidebarBranchName, "")
            compare(button.tip, "")
            mouseClick(button)
            verify(!sheet.visible)
            // Nor do the sheets' actions, should they be reached.
            RestaurantShellModel.refreshBranches()
            RestaurantShellModel.switchToShellBranch(0)
            RestaurantShellModel.switchToHeaderBranch(0)

            // Signed in, the same button opens the sheet, which loads the branches.
            Hooks.signIn(["Admin"], [])
            tryCompare(button, "enabled", true)
            compare(button.tip, "Andheri")
            mouseClick(button)
            tryCompare(sheet, "opened", true)
            // Only the branch requests count: loads an earlier test started may still arrive.
            const branchPaths = () => Rig.requestLines().filter(p => p.indexOf("/branches") >= 0)
            tryVerify(() => branchPaths().length > 0)
            compare(branchPaths(), ["GET /api/v1/branches"])
            sheet.close()
            tryCompare(sheet, "visible", false)
        }

        function test_selectedEntriesKeepTheirLabelsWhole() {
            Rig.useScriptedServer()  // "Staff & Roles" loads the staff
            Hooks.signIn(["Admin"], [])
            const shell = makeShell(narrowShellComponent)
            mouseClick(findChild(shell, "expandButton"))
            tryCompare(findChild(shell, "sidebar"), "width", 238)
            for (let i = 0; i < 11; ++i) {
                const entry = findChild(shell, "sidebarEntry" + i)
                entry.tapped()
                tryCompare(entry, "isSelected", true)
                const label = findChild(entry, "entryLabel")
                verify(!label.truncated, label.text)
            }
            mouseClick(findChild(shell, "collapseButton"))
            tryCompare(findChild(shell, "sidebar"), "width", 76)
        }

        function test_collapsedTooltipsStandBesideTheSidebar() {
            Hooks.signIn(["Admin"], [])
            const shell = makeShell()
            verify(RestaurantShellModel.isSidebarCollapsed)
            const entry = findChild(shell, "sidebarEntry5")
            const tip = findChild(entry, "entryTip")
            verify(tip)
            mouseMove(entry, entry.width / 2, entry.height / 2)
            tryCompare(tip, "opened", true)
            compare(tip.text, "Menu Hub")
            // Right of the entry, level with it: it covers no other entry.
            verify(tip.x >= entry.width)
            verify(tip.y + tip.height > 0 && tip.y < entry.height)
            mouseMove(shell, shell.width - 20, shell.height - 20)
            tryCompare(tip, "visible", false)
        }
    }
}
