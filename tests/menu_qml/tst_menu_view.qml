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
    Component { id: sizedComponent; RestaurantMenuView { height: 900 } }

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

        // A word typed key by key into the search stays whole with the field keeping the keys,
        // each key narrowing the grid; deleting it key by key keeps the field too. Every prefix of
        // "Masala" finds a different number of dishes, so each key changes the grid.
        function test_searchTakesAWholeWordAndItsDeletion() {
            Rig.signIn(["Admin"], [])
            MenuHooks.setDishes(["Masala Dosa", "Masal Puri", "Masa Tortilla", "Mashed Potato", "Mango Lassi",
                                 "Lemon Rice", "Paneer Tikka"])
            const screen = createTemporaryObject(screenComponent, root)
            const grid = findByName(screen, "dishGrid")
            tryCompare(grid, "count", 7)
            verify(Painted.frame(grid))
            const field = () => findByName(grid.headerItem, "searchField")
            const first = field()
            mouseClick(first)
            tryVerify(() => first.activeFocus)
            const word = "Masala"
            const counts = [6, 5, 4, 3, 2, 1]
            for (let i = 0; i < word.length; ++i) {
                keyClick(word[i])
                tryCompare(grid, "count", counts[i], 5000, "after " + word.slice(0, i + 1))
                verify(Painted.frame(grid))
                compare(field().text, word.slice(0, i + 1))
                verify(field().activeFocus, "the field lost the keys after " + word.slice(0, i + 1))
            }
            compare(field(), first)
            compare(first.displayText, "Masala")
            compare(Painted.outside(first, grid), "")
            for (let i = word.length - 1; i >= 0; --i) {
                keyClick(Qt.Key_Backspace)
                tryCompare(grid, "count", i === 0 ? 7 : counts[i - 1], 5000, "back to " + word.slice(0, i))
                verify(Painted.frame(grid))
                compare(field().text, word.slice(0, i))
                verify(field().activeFocus, "the field lost the keys back at \"" + word.slice(0, i) + "\"")
            }
            // Typed again after it was emptied, and emptied by its clear mark.
            keyClick("L")
            tryCompare(grid, "count", 5)
            compare(field().text, "L")
            verify(field().activeFocus)
            mouseClick(findByName(field(), "clearSearch"))
            tryCompare(grid, "count", 7)
            compare(field().text, "")
            verify(field().activeFocus, "the clear mark took the keys")
            keyClick("P")
            tryCompare(grid, "count", 3)
            compare(field().text, "P")
        }

        // A category filter is visible: its chip lights and "All Categories" goes out, so a
        // search under it that finds nothing shows why; the pill says how many dishes show.
        function test_categoryFilterLightsItsChip() {
            Rig.signIn(["Admin"], [])
            MenuHooks.setDishes(["Paneer Tikka", "Chicken 65"])
            const screen = createTemporaryObject(screenComponent, root)
            const grid = findByName(screen, "dishGrid")
            tryCompare(grid, "count", 2)
            const chip = (id) => findByName(grid.headerItem, "categoryChip_" + id)
            tryVerify(() => chip("11") !== null)
            verify(Qt.colorEqual(chip("all").color, AppTheme.accent))
            verify(!Qt.colorEqual(chip("11").color, AppTheme.accent))
            mouseClick(chip("11"))
            tryVerify(() => Qt.colorEqual(chip("11").color, AppTheme.accent), 5000, "the chosen chip does not light")
            verify(!Qt.colorEqual(chip("all").color, AppTheme.accent))
            compare(grid.count, 2)
            mouseClick(findByName(grid.headerItem, "searchField"))
            keyClick(Qt.Key_Z)
            tryCompare(grid, "count", 0)
            verify(Qt.colorEqual(chip("11").color, AppTheme.accent))
            compare(findByName(grid.headerItem, "dishesPill").text, "0 of 2 Dishes")
            mouseClick(chip("all"))
            tryVerify(() => Qt.colorEqual(chip("all").color, AppTheme.accent))
            verify(!Qt.colorEqual(chip("11").color, AppTheme.accent))
        }

        // The header at the widths the screen takes: beside the sidebar at 800 (open and
        // closed), and wide. The search keeps room for a word, "Add Menu Item" stands clear of
        // the title, and everything is drawn inside the header and its filter card.
        function test_headerAtEachWidth_data() {
            return [{ tag: "800, sidebar open", width: 480 }, { tag: "800, sidebar closed", width: 640 },
                    { tag: "1024", width: 760 }, { tag: "1440", width: 1180 }]
        }
        function test_headerAtEachWidth(row) {
            Rig.signIn(["Admin"], [])
            MenuHooks.setDishes(["Paneer Tikka", "Chicken 65"])
            const screen = createTemporaryObject(sizedComponent, root, { width: row.width })
            const grid = findByName(screen, "dishGrid")
            tryCompare(grid, "count", 2)
            const header = grid.headerItem
            const search = findByName(header, "searchField")
            const add = findByName(header, "addMenuItemButton")
            const title = findByName(header, "catalogueTitle")
            const card = findByName(header, "filterCard")
            verify(Painted.frame(screen))
            verify(search.width >= 240, "the search is " + search.width + " wide")
            compare(Painted.outside(add, header), "")
            compare(Painted.outside(title, header), "")
            const a = add.mapToItem(header, 0, 0), t = title.mapToItem(header, 0, 0)
            verify(a.x >= t.x + title.width || a.y >= t.y + title.height, "Add Menu Item stands on the title")
            for (const name of ["searchField", "menuSelector", "gridToggle", "listToggle"])
                compare(Painted.outside(findByName(header, name), card), "", name)
            verify(add.visible)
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
