import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// The add and edit panels of the catalogue opened, closed and opened again in every order (add
// then edit, edit then edit, with and without portions): each opening shows the whole panel.
Item {
    id: root
    width: 1440; height: 900
    // The shell's back request (Escape) as the screen's host sees it.
    property int backRequests: 0
    focus: true
    Keys.onEscapePressed: backRequests++

    Component { id: screenComponent; RestaurantMenuView { anchors.fill: parent } }

    TestCase {
        name: "MenuPanel"
        when: windowShown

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
        function findByText(item, text) {
            if (!item)
                return null
            if (item.text === text && item.visible)
                return item
            const kids = item.children !== undefined ? item.children : []
            for (let i = 0; i < kids.length; ++i) {
                const found = findByText(kids[i], text)
                if (found)
                    return found
            }
            if (item.contentItem && item.contentItem !== item)
                return findByText(item.contentItem, text)
            return null
        }
        function topOf(item) { return item.mapToItem(panel.contentItem, 0, 0).y }
        function typeInto(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        property var screen: null
        property var grid: null
        property var panel: null

        function init() {
            // No QML warning or TypeError from the screens.
            failOnWarning(/qrc:\/qt\/qml\/Quenmora\//)
            Rig.signIn(["Admin"], [])
            MenuHooks.serveChanges()
            MenuHooks.setDishes(["Paneer Tikka", "Chicken 65", "Veg Biryani"])
            MenuHooks.setPortions(1, ["Half", "Full"])
            screen = createTemporaryObject(screenComponent, root)
            grid = findByName(screen, "dishGrid")
            tryCompare(grid, "count", 3)
            panel = screen.itemPanel
        }

        // The pencil of the dish named name.
        function editDish(name) {
            let cell = null
            tryVerify(() => {
                for (let i = 0; i < grid.count; ++i) {
                    const item = grid.itemAtIndex(i)
                    if (item && item.name === name) {
                        cell = item
                        return true
                    }
                }
                return false
            })
            const pencil = findByName(cell, "editButton")
            verify(pencil)
            mouseClick(pencil)
            tryCompare(panel, "opened", true)
        }
        function addDish() {
            mouseClick(findByName(grid.headerItem, "addMenuItemButton"))
            tryCompare(panel, "opened", true)
        }
        function closeBy(how) {
            if (how === "cancel")
                mouseClick(findByName(panel.contentItem, "cancelButton"))
            else if (how === "cross")
                mouseClick(findByName(panel.contentItem, "closeButton"))
            else
                mouseClick(root, 20, root.height / 2)
            tryCompare(panel, "visible", false)
        }
        // The whole panel is there: its title, the photo box and both footer buttons at full size,
        // their labels painted.
        function checkWhole(edit, portions) {
            const content = panel.contentItem
            tryCompare(panel, "width", edit ? 450 : 520)
            compare(findByName(content, "panelTitle").text, edit ? "Edit Menu Item" : "Add Menu Item")
            const photo = findByName(content, "photoBox")
            verify(photo.visible)
            compare(photo.width, 100)
            compare(photo.height, 100)
            const save = findByName(content, "saveButton")
            const cancel = findByName(content, "cancelButton")
            compare(save.text, edit ? "Update Item" : "Save Menu Item")
            for (const button of [save, cancel]) {
                verify(button.visible)
                verify(button.height >= 36, button.text + " is " + button.height + " high")
                verify(button.width >= button.implicitWidth - 1, button.text + " is " + button.width + " wide")
                compare(Painted.problem(button), "")
                compare(Painted.outside(button, content), "")
            }
            if (edit)
                verify(save.width > 1.8 * cancel.width)
            // The menu and category choices: side by side in the add panel, their labels and
            // boxes in line; one above the other in the edit panel.
            const menuLabel = findByText(content, edit ? "Menu" : "Choose Menu *")
            const categoryLabel = findByText(content, edit ? "Category *" : "Item Category *")
            verify(menuLabel && categoryLabel)
            const menuBox = findByName(content, "menuBox")
            const categoryBox = findByName(content, "categoryBox")
            if (edit) {
                verify(topOf(categoryLabel) < topOf(categoryBox))
                verify(topOf(categoryBox) < topOf(menuLabel))
                verify(topOf(menuLabel) < topOf(menuBox))
            } else {
                compare(topOf(menuLabel), topOf(categoryLabel))
                compare(topOf(menuBox), topOf(categoryBox))
                verify(menuLabel.mapToItem(content, 0, 0).x < categoryLabel.mapToItem(content, 0, 0).x)
            }
            compare(findByName(content, "variationsSwitch").checked, portions)
            compare(findByName(content, "variationName_0") !== null, portions)
            if (edit)
                compare(findByName(content, "taxBadge").text, "Tax Free (0% GST)")
            // No field shows the focus line of the last opening's typing: the panel has the keys.
            const focused = root.Window.activeFocusItem
            verify(focused && focused.cursorPosition === undefined, "the panel opens with " + focused + " focused")
            let inPanel = false
            for (let p = focused; p && !inPanel; p = p.parent)
                inPanel = p === panel.contentItem.parent
            verify(inPanel, "the keys are not with the panel: " + focused)
        }
        // What a person leaves behind: the last field typed in (a portion's name, else the name).
        function typeInLastField(portions) {
            const field = findByName(panel.contentItem, portions ? "variationName_0" : "nameField")
            field.forceActiveFocus()
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_X)
            keyClick(Qt.Key_Backspace)
            verify(field.activeFocus)
        }

        function test_addThenEditTheNewDishWithPortions() {
            addDish()
            checkWhole(false, false)
            typeInto(findByName(panel.contentItem, "nameField"), "Dal Makhani")
            mouseClick(findByName(panel.contentItem, "variationsSwitch"))
            tryVerify(() => findByName(panel.contentItem, "variationName_1") !== null)
            mouseClick(findByName(panel.contentItem, "saveButton"))
            tryCompare(panel, "visible", false)
            tryCompare(Rig, "lastBannerText", "Dish \"Dal Makhani\" created successfully!")
            editDish("Dal Makhani")
            checkWhole(true, true)
            compare(findByName(panel.contentItem, "nameField").text, "Dal Makhani")
            closeBy("cross")
        }

        function test_editThenEdit_data() {
            return [
                { tag: "plain, cancel, portions, cross, portions", dishes: ["Paneer Tikka", "Chicken 65", "Chicken 65"], closes: ["cancel", "cross", "cross"] },
                { tag: "portions, cross, plain, outside, portions", dishes: ["Chicken 65", "Paneer Tikka", "Chicken 65"], closes: ["cross", "outside", "cancel"] },
                { tag: "plain, cancel, plain", dishes: ["Paneer Tikka", "Veg Biryani", "Paneer Tikka"], closes: ["cancel", "cancel", "cross"] },
            ]
        }
        function test_editThenEdit(data) {
            for (let i = 0; i < data.dishes.length; ++i) {
                editDish(data.dishes[i])
                const portions = data.dishes[i] === "Chicken 65"
                checkWhole(true, portions)
                compare(findByName(panel.contentItem, "nameField").text, data.dishes[i])
                typeInLastField(portions)
                closeBy(data.closes[i])
            }
        }

        function test_editThenAddThenEdit() {
            editDish("Chicken 65")
            checkWhole(true, true)
            closeBy("cross")
            addDish()
            checkWhole(false, false)
            compare(findByName(panel.contentItem, "nameField").text, "")
            closeBy("cancel")
            editDish("Paneer Tikka")
            checkWhole(true, false)
            closeBy("cancel")
            addDish()
            checkWhole(false, false)
            closeBy("outside")
        }

        // The picked photo shows in the preview at once, in the add and in the edit panel.
        function test_pickedPhotoShows() {
            for (const edit of [false, true]) {
                if (edit)
                    editDish("Paneer Tikka")
                else
                    addDish()
                Rig.nextPicture(MenuHooks.pictureFile())
                mouseClick(findByName(panel.contentItem, "uploadPhoto"))
                const picture = findByName(findByName(panel.contentItem, "photoBox"), "photoPicture")
                tryCompare(picture, "status", Image.Ready)
                compare(picture.sourceSize, Qt.size(90, 60))
                verify(findByName(panel.contentItem, "removePhoto").visible)
                closeBy("cancel")
            }
        }

        // Escape closes the panel and nothing else: the screen stays where it is.
        function test_escapeClosesOnlyThePanel() {
            root.forceActiveFocus()
            root.backRequests = 0
            for (const edit of [true, false]) {
                if (edit)
                    editDish("Chicken 65")
                else
                    addDish()
                keyClick(Qt.Key_Escape)
                tryCompare(panel, "visible", false)
                compare(root.backRequests, 0)
            }
        }

        // A save still running when the panel closes does not close the next opening.
        function test_saveEndingAfterTheNextOpening() {
            editDish("Paneer Tikka")
            MenuHooks.slowEdits(1500)
            mouseClick(findByName(panel.contentItem, "saveButton"))
            closeBy("cross")
            editDish("Chicken 65")
            tryCompare(Rig, "lastBannerText", "Dish \"Paneer Tikka\" updated successfully!")
            verify(panel.opened)
            checkWhole(true, true)
            verify(findByName(panel.contentItem, "saveButton").enabled)
            closeBy("cross")
        }
    }
}
