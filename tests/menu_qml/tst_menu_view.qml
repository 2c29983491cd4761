import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// The dish catalogue: its grid, the search, the gates of the actions and the add panel's checks.
Item {
    id: root
    width: 1440; height: 900

    Component { id: screenComponent; RestaurantMenuView { anchors.fill: parent } }

    TestCase {
        name: "MenuView"
        when: windowShown

        // No QML warning or TypeError from the screens.
        function init() { failOnWarning(/qrc:\/qt\/qml\/Quenmora\//) }

        function findByName(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children !== undefined ? item.children : []
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name)
                if (found)
                    return found
            }
            if (item.contentItem && item.contentItem !== item) {
                const found = findByName(item.contentItem, name)
                if (found)
                    return found
            }
            return null
        }

        function test_catalogueSearchAndAddPanel() {
            Rig.signIn(["Admin"], [])
            MenuHooks.setDishes(["Paneer Tikka", "Chicken 65", "Veg Biryani"])
            const screen = createTemporaryObject(screenComponent, root)
            verify(screen)
            const grid = findByName(screen, "dishGrid")
            verify(grid)
            tryCompare(grid, "count", 3)
            compare(grid.model.dishesPill, "3 Dishes")

            const search = findByName(grid.headerItem, "searchField")
            verify(search)
            mouseClick(search)
            keyClick(Qt.Key_P); keyClick(Qt.Key_A); keyClick(Qt.Key_N)
            tryCompare(grid, "count", 1)

            const add = findByName(grid.headerItem, "addMenuItemButton")
            verify(add.visible)
            mouseClick(add)
            const panel = screen.itemPanel
            verify(panel)
            tryCompare(panel, "opened", true)
            const save = findByName(panel.contentItem, "saveButton")
            compare(save.text, "Save Menu Item")
            mouseClick(save)
            tryCompare(Rig, "lastBannerText", "Please enter dish name")
            verify(panel.opened)
            panel.close()
        }

        function test_actionsHiddenWithoutPermissions() {
            Rig.signIn(["Waiter"], ["Show Menu"])
            MenuHooks.setDishes(["Paneer Tikka"])
            const screen = createTemporaryObject(screenComponent, root)
            const grid = findByName(screen, "dishGrid")
            tryCompare(grid, "count", 1)
            verify(!findByName(grid.headerItem, "addMenuItemButton").visible)
            tryVerify(() => findByName(grid.itemAtIndex(0), "availabilitySwitch") !== null)
            const sw = findByName(grid.itemAtIndex(0), "availabilitySwitch")
            verify(sw)
            verify(!sw.enabled)
            verify(!findByName(grid.itemAtIndex(0), "deleteButton").visible)
        }
    }
}
