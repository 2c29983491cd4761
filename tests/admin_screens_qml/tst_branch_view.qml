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
        id: branchComponent
        RestaurantBranchManagementView { anchors.fill: parent }
    }

    readonly property string twoBranches: JSON.stringify({
        status: true,
        branches: [{ id: 7, name: "Koramangala", address: "80 Feet Road", lat: "12.93", lng: "77.62",
                     is_active: true, is_current_active: true },
                   { id: 8, name: "Indiranagar", address: "", is_active: false }]
    })

    TestCase {
        name: "BranchView"
        when: windowShown

        function init() {
            AdminHooks.reset()
            Rig.script("GET", "/api/v1/branches", 200, root.twoBranches)
        }

        function inPopup(popup, name) {
            return findChild(popup.contentItem, name) || findChild(popup.footer, name) || findChild(popup.header, name)
        }

        function makeScreen() {
            const screen = createTemporaryObject(branchComponent, root)
            verify(screen)
            tryCompare(findChild(screen, "branchCount"), "text", "2 branches")
            return screen
        }

        function cardOf(screen, index) {
            const grid = findChild(screen, "branchGrid")
            grid.currentIndex = index
            return grid.currentItem
        }

        function test_cardsShowTheServersMarks() {
            const screen = makeScreen()
            const current = cardOf(screen, 0)
            const other = cardOf(screen, 1)
            compare(findChild(current, "branchBadge").text, "CURRENT ACTIVE")
            verify(!findChild(current, "switchBranch").visible)
            compare(findChild(other, "branchBadge").text, "INACTIVE")
            verify(findChild(other, "switchBranch").visible)
            // Names are whole where the card has room for them.
            for (const card of [current, other]) {
                const name = findChild(card, "branchName")
                verify(!name.truncated, name.text + " is cut at " + name.width + " of " + name.implicitWidth)
            }

            mouseClick(findChild(current, "deleteBranch"))
            compare(Rig.banners, ["error: You cannot delete the active branch."])
            verify(!findChild(screen, "deleteBranchDialog").visible)

            Rig.script("DELETE", "/api/v1/branches/8", 200, JSON.stringify({ status: true }))
            mouseClick(findChild(other, "deleteBranch"))
            const dialog = findChild(screen, "deleteBranchDialog")
            tryCompare(dialog, "opened", true)
            compare(inPopup(dialog, "confirmQuestion").text,
                    "Are you sure you want to delete \"Indiranagar\"? This action cannot be undone.")
            mouseClick(inPopup(dialog, "confirmAction"))
            tryVerify(() => Rig.requestLines().indexOf("DELETE /api/v1/branches/8") >= 0)
        }

        function test_switchAsksTheServer() {
            const screen = makeScreen()
            Rig.script("POST", "/api/v1/branches/switch", 200, JSON.stringify({ status: true }))
            mouseClick(findChild(cardOf(screen, 1), "switchBranch"))
            tryVerify(() => Rig.lastBody("POST", "/api/v1/branches/switch") !== "")
            compare(JSON.parse(Rig.lastBody("POST", "/api/v1/branches/switch")), { branch_id: 8 })
        }

        function test_addPanelSendsTheFormAndClosesOnSuccess() {
            const screen = makeScreen()
            mouseClick(findChild(screen, "addBranch"))
            const panel = findChild(screen, "branchPanel")
            tryCompare(panel, "opened", true)
            compare(findChild(panel.contentItem, "panelTitle").text, "Add New Branch")
            const name = findChild(panel.contentItem, "branchName")
            name.forceActiveFocus()
            keyClick(Qt.Key_H)
            const lat = findChild(panel.contentItem, "branchLat")
            lat.forceActiveFocus()
            keyClick(Qt.Key_N)
            mouseClick(findChild(panel.contentItem, "saveBranch"))
            compare(Rig.banners, ["error: Latitude must be a decimal number, e.g. 12.9716, or left empty."])
            verify(panel.visible)

            lat.forceActiveFocus()
            lat.selectAll()
            keyClick(Qt.Key_1)
            mouseClick(findChild(panel.contentItem, "clone2"))
            Rig.script("POST", "/api/v1/branches", 200, JSON.stringify({ status: true }))
            mouseClick(findChild(panel.contentItem, "saveBranch"))
            tryCompare(panel, "visible", false)
            const body = JSON.parse(Rig.lastBody("POST", "/api/v1/branches"))
            compare(body.name, "h")
            compare(body.lat, "1")
            compare(body.clone_menu_items, true)
            compare(body.clone_menu, false)
        }
    }
}
