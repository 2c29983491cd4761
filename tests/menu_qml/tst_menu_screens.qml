import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// The modifier groups, item categories and Add Menu Item screens: each one's main path from a
// tap to what the controller holds or sent.
Item {
    id: root
    width: 1440; height: 900

    Component { id: modifiersComponent; RestaurantModifiersView { width: root.width; viewportHeight: root.height } }
    Component { id: categoriesComponent; RestaurantCategoriesView { width: root.width; viewportHeight: root.height } }
    Component { id: narrowCategoriesComponent; RestaurantCategoriesView { width: 639; viewportHeight: root.height } }
    Component { id: pageComponent; RestaurantMenusView { anchors.fill: parent } }

    TestCase {
        name: "MenuScreens"
        when: windowShown

        // No QML warning or TypeError from the screens.
        function init() {
            failOnWarning(/qrc:\/qt\/qml\/Quenmora\//)
            Rig.signIn(["Admin"], [])
        }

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
        // Scrolls the flickable so that the item stands near its top.
        function bringIntoView(flick, item) {
            flick.contentY = Math.max(0, Math.min(item.mapToItem(flick.contentItem, 0, 0).y - 60,
                                                  flick.contentHeight - flick.height))
        }
        // The space between the menu and category choices (with their notes) and "Item Type".
        function gapUnderChoices(view) {
            let bottom = 0
            for (const name of ["menuChoice", "categoryChoice", "menuNote", "categoryNote"]) {
                const item = findByName(view, name)
                if (item.visible)
                    bottom = Math.max(bottom, item.mapToItem(view, 0, item.height).y)
            }
            return findByName(view, "itemTypeLabel").mapToItem(view, 0, 0).y - bottom
        }
        function typeInto(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_modifierGroupIsCreated() {
            const screen = createTemporaryObject(modifiersComponent, root)
            const list = findByName(screen, "groupList")
            compare(list.count, MenuHooks.modifierGroupCount())
            const before = list.count
            mouseClick(findByName(screen, "newGroupButton"))
            const dialog = screen.groupDialog
            tryCompare(dialog, "opened", true)
            const save = findByName(dialog.footer, "saveGroupButton")
            mouseClick(save)
            compare(MenuHooks.modifierGroupCount(), before)
            typeInto(findByName(dialog.contentItem, "groupNameField"), "Spice Level")
            mouseClick(findByName(dialog.contentItem, "multipleBox"))
            mouseClick(save)
            tryCompare(list, "count", before + 1)
            compare(Rig.lastBannerText, "Spice Level added to modifiers")
            verify(dialog.opened)
            dialog.close()
        }

        // A name the server refuses stays in the open dialog, to be corrected and saved again;
        // the dialog closes once the server took it.
        function test_addCategoryStaysOpenUntilTheServerTakesIt() {
            Rig.signIn(["Admin"], [])
            MenuHooks.serveChanges()
            MenuHooks.setCategories(["Burgers"])
            const screen = createTemporaryObject(categoriesComponent, root)
            tryCompare(findByName(screen, "categoryList"), "count", 1)
            const tooLong = "Seasonal specials of the monsoon months, served only while the rains last on the terrace tables"
            Rig.script("POST", "/api/v1/item-categories", 422, JSON.stringify({
                status: false, message: "The category name may not be greater than 100 characters." }), 200)
            mouseClick(findByName(screen, "addCategoryButton"))
            const dialog = screen.nameDialog
            tryCompare(dialog, "opened", true)
            const field = findByName(dialog.contentItem, "categoryNameField")
            typeInto(field, tooLong)
            const save = findByName(dialog.footer, "saveCategoryButton")
            mouseClick(save)
            // Sent, not closed: the save waits for the server.
            tryCompare(save, "enabled", false)
            verify(dialog.opened)
            tryCompare(Rig, "lastBannerText", "The category name may not be greater than 100 characters.")
            tryCompare(save, "enabled", true)
            verify(dialog.opened)
            compare(field.text, tooLong)

            MenuHooks.serveChanges()
            typeInto(field, "Monsoon Specials")
            mouseClick(save)
            tryCompare(dialog, "visible", false)
            tryCompare(Rig, "lastBannerText", "Category \"Monsoon Specials\" added successfully")
        }

        function test_categoriesSearchAddAndSort() {
            Rig.signIn(["Admin"], [])
            MenuHooks.serveChanges()
            MenuHooks.setCategories(["Burgers", "Starters", "Veg Burgers"])
            const screen = createTemporaryObject(categoriesComponent, root)
            const list = findByName(screen, "categoryList")
            tryCompare(list, "count", 3)
            compare(findByName(screen, "totalText").text, "Total 3 Categories")
            typeInto(findByName(screen, "categorySearch"), "bur")
            tryCompare(list, "count", 2)
            compare(findByName(screen, "shownText").text, "Showing 2 categories")

            mouseClick(findByName(screen, "addCategoryButton"))
            const dialog = screen.nameDialog
            tryCompare(dialog, "opened", true)
            const save = findByName(dialog.footer, "saveCategoryButton")
            mouseClick(save)
            compare(findByName(dialog.contentItem, "categoryNameError").text, "Please enter category name")
            verify(dialog.opened)
            typeInto(findByName(dialog.contentItem, "categoryNameField"), " Soups ")
            mouseClick(save)
            tryCompare(dialog, "visible", false)
            tryCompare(Rig, "lastBannerText", "Category \"Soups\" added successfully")
            compare(Rig.lastBody("POST", "/api/v1/item-categories"), "{\"category_name\":\"Soups\"}")

            // The sort dialog lists every category, whatever the search; a drag moves one.
            MenuHooks.setCategories(["Burgers", "Starters", "Veg Burgers"])
            mouseClick(findByName(screen, "sortButton"))
            const sort = screen.sortDialog
            tryCompare(sort, "opened", true)
            // It says what a drag does: this screen's order, kept until the categories load again.
            compare(findByName(sort.contentItem, "sortHint").text,
                    "Drag and drop categories to reorder them on this screen. The order is not saved: it lasts "
                    + "until the categories are loaded again, and the POS keeps its own order.")
            const rows = sort.rows
            tryCompare(rows, "count", 3)
            const first = rows.itemAtIndex(0)
            verify(first)
            mousePress(rows, 40, first.height / 2)
            mouseMove(rows, 40, first.height * 2)
            mouseMove(rows, 40, first.height * 3 - 2)
            mouseRelease(rows, 40, first.height * 3 - 2)
            compare(MenuHooks.categoryNames(), ["Starters", "Veg Burgers", "Burgers"])
            mouseClick(findByName(sort.footer, "sortDone"))
            tryCompare(sort, "opened", false)
        }

        // More categories than the dialog holds: its scroll bar shows, and a row dragged to the
        // bottom edge moves the list on, so that it can be dropped last.
        function test_sortDialogScrollsALongList() {
            Rig.signIn(["Admin"], [])
            const names = ["Soups", "Starters", "Tandoor", "Curries", "Biryani", "Breads", "Rice", "Desserts", "Drinks"]
            MenuHooks.setCategories(names)
            const screen = createTemporaryObject(categoriesComponent, root)
            tryCompare(findByName(screen, "categoryList"), "count", 9)
            mouseClick(findByName(screen, "sortButton"))
            const sort = screen.sortDialog
            tryCompare(sort, "opened", true)
            const rows = sort.rows
            tryCompare(rows, "count", 9)
            verify(Painted.frame(rows))
            verify(rows.contentHeight > rows.height, "the dialog holds every row: nothing to scroll")
            const bar = findByName(sort.contentItem, "sortScrollBar") || rows.ScrollBar.vertical
            verify(bar.visible)
            compare(Painted.outside(bar, sort.contentItem), "")
            const first = rows.itemAtIndex(0)
            mousePress(rows, 40, first.height / 2)
            for (let i = 0; i < 60 && !rows.atYEnd; ++i)
                mouseMove(rows, 40, rows.height - 4)
            verify(rows.atYEnd, "the list does not move on under a dragged row")
            mouseMove(rows, 40, rows.height - 2)
            mouseRelease(rows, 40, rows.height - 2)
            compare(MenuHooks.categoryNames(), names.slice(1).concat(["Soups"]))
            mouseClick(findByName(sort.footer, "sortDone"))
            tryCompare(sort, "opened", false)
        }

        function test_narrowCategoriesShowCardsAndTheEmptyPanel() {
            MenuHooks.setCategories([])
            // The server has none: an empty list loaded, not a failed load.
            Rig.script("GET", "/api/v1/item-categories", 200, '{"status": true, "item_categories": []}')
            const screen = createTemporaryObject(narrowCategoriesComponent, root)
            verify(screen.narrow)
            tryCompare(findByName(screen, "emptyText"), "text", "No item categories added yet")
            tryVerify(() => findByName(screen, "emptyAddButton").visible)
        }

        function test_addMenuItemPage() {
            Rig.signIn(["Admin"], [])
            MenuHooks.serveChanges()
            MenuHooks.setDishes(["Paneer Tikka", "Chicken 65"])
            MenuHooks.setMenus(["Lunch", "Dinner"])
            const page = createTemporaryObject(pageComponent, root)
            tryCompare(findByName(page, "viewItemsButton"), "text", "View Items (2)")

            // Add Menu: the language changes the label; the menu goes to the server.
            mouseClick(findByName(page, "addMenuButton"))
            const menuDialog = page.addMenuDialog
            tryCompare(menuDialog, "opened", true)
            menuDialog.form.chooseLanguage(4)
            compare(findByName(menuDialog.contentItem, "menuNameLabel").text, "Menu Name (Arabic (العربية)) *")
            typeInto(findByName(menuDialog.contentItem, "menuNameField"), "Brunch")
            mouseClick(findByName(menuDialog.footer, "saveMenuButton"))
            tryCompare(menuDialog, "visible", false)
            tryCompare(Rig, "lastBannerText", "Menu \"Brunch\" created successfully")
            compare(Rig.lastBody("POST", "/api/v1/menus"), "{\"menu_name\":\"Brunch\",\"timing\":\"10:00 AM - 11:00 PM\"}")

            // The form: a name, a Dine In price typed in its stepper, Save.
            const view = page.itemView
            verify(view)
            verify(view.sideBySide)
            const flick = findByName(page, "pageFlick")
            const save = findByName(view, "saveItemButton")
            bringIntoView(flick, save)
            mouseClick(save)
            tryCompare(Rig, "lastBannerText", "Please enter Item Name")
            const nameField = findByName(view, "itemNameField")
            bringIntoView(flick, nameField)
            typeInto(nameField, "Masala Dosa")
            const dineIn = findByName(findByName(view, "dineInRow"), "stepperField")
            bringIntoView(flick, dineIn)
            // An own price not typed says what is charged there, whole, and holds no number.
            const pickupRow = findByName(view, "pickupRow")
            const unpriced = findByName(pickupRow, "stepperPlaceholder")
            compare(findByName(pickupRow, "stepperField").text, "")
            verify(unpriced.visible)
            compare(unpriced.text, "Same as base")
            verify(!unpriced.truncated, "the placeholder is cut")
            typeInto(dineIn, "95.5")
            const egg = findByName(view, "itemType_Egg")
            bringIntoView(flick, egg)
            mouseClick(egg)
            bringIntoView(flick, save)
            mouseClick(save)
            tryCompare(Rig, "lastBannerText", "Dish \"Masala Dosa\" added successfully")
            const body = JSON.parse(Rig.lastBody("POST", "/api/v1/menu-items"))
            compare(body.name, "Masala Dosa")
            compare(body.type, "egg")
            compare(body.menu_id, 5)
            compare(body.order_type_prices[0].order_type_name, "Dine In")
            compare(body.order_type_prices[0].price, "95.50")
            // A new, empty form, with nothing left over from the one before.
            tryVerify(() => page.itemView && page.itemView !== view)
            compare(findByName(page.itemView, "itemNameField").text, "")
            verify(Painted.frame(page.itemView))
            verify(gapUnderChoices(page.itemView) <= 10, "a gap of " + gapUnderChoices(page.itemView) + " under the choices")
            tryCompare(findByName(page, "viewItemsButton"), "text", "View Items (3)")
        }

        // A note under one choice (no category yet) leaves both labels and boxes in line.
        function test_fullFormChoicesStayAligned() {
            Rig.signIn(["Admin"], [])
            MenuHooks.setMenus(["Lunch"])
            MenuHooks.setCategories([])
            MenuHooks.clearPosCategories()
            const page = createTemporaryObject(pageComponent, root)
            const view = page.itemView
            const note = findByName(view, "categoryNote")
            tryVerify(() => note.visible)
            verify(!findByName(view, "menuNote").visible)
            const top = (name) => findByName(view, name).mapToItem(view, 0, 0).y
            compare(top("menuChoiceLabel"), top("categoryChoiceLabel"))
            compare(top("menuChoice"), top("categoryChoice"))
            // A note that shows and goes again leaves no gap behind; neither does the new form
            // that a saved dish leaves.
            MenuHooks.setCategories(["Soups"])
            tryVerify(() => !note.visible)
            verify(Painted.frame(view))
            const below = top("itemTypeLabel")
            view.form.chooseMenu(-1)
            tryVerify(() => findByName(view, "menuNote").visible && top("itemTypeLabel") > below)
            view.form.chooseMenu(0)
            tryVerify(() => top("itemTypeLabel") === below, 2000, "a gap stays under the choices")
            verify(gapUnderChoices(view) <= 10)
            compare(findByName(view, "imageHint").text,
                    "JPEG, PNG, GIF or another picture this computer opens.\nIt is scaled to at most 1200 × 1200 pixels and sent as a JPEG.")
        }

        function test_bulkUploadSheet() {
            Rig.signIn(["Admin"], [])
            MenuHooks.setCategories(["Burgers", "Starters"])
            const page = createTemporaryObject(pageComponent, root)
            mouseClick(findByName(page, "bulkUploadButton"))
            const drawer = page.bulkSheet
            tryCompare(drawer, "position", 1)
            compare(drawer.width, 520)
            const start = findByName(drawer.contentItem, "startUploadButton")
            verify(!start.enabled)
            compare(findByName(drawer.contentItem, "fileSummary").text, "Select a CSV file to begin")
            compare(findByName(drawer.contentItem, "categoriesTitle").text, "Categories (2):")
            compare(findByName(drawer.contentItem, "stationSummary").text, "Kitchen station: Main Kitchen")
            const station = findByName(drawer.contentItem, "station_Grill & Tandoor Station")
            const flick = findByName(drawer.contentItem, "sheetFlick")
            flick.contentY = station.mapToItem(flick.contentItem, 0, 0).y - 100
            mouseClick(station)
            compare(findByName(drawer.contentItem, "stationSummary").text, "Kitchen station: Grill & Tandoor Station")
            mouseClick(findByName(drawer.contentItem, "closeSheet"))
            tryCompare(drawer, "opened", false)
        }

        // A refusal of the whole file is painted in the sheet and holds "Start Upload" back
        // until another file is picked.
        function test_bulkUploadSheetKeepsAFileRefusal() {
            Rig.signIn(["Admin"], [])
            const why = "The file could not be read as CSV: it is not UTF-8 text."
            Rig.script("POST", "/api/v1/menu-items/bulk-import", 422,
                       JSON.stringify({ status: false, message: why, errors: { file: [why] } }))
            const page = createTemporaryObject(pageComponent, root)
            mouseClick(findByName(page, "bulkUploadButton"))
            const drawer = page.bulkSheet
            tryCompare(drawer, "position", 1)
            const sheet = drawer.contentItem
            const flick = findByName(sheet, "sheetFlick")
            const summary = findByName(sheet, "fileSummary")
            const start = findByName(sheet, "startUploadButton")
            const box = findByName(sheet, "fileRefusalBox")

            Rig.nextFile(Rig.writeFile("latin1.csv", "4974656d204e616d650a436166e90a"))
            bringIntoView(flick, findByName(sheet, "fileArea"))
            mouseClick(findByName(sheet, "fileArea"))
            tryCompare(summary, "text", "File selected: latin1.csv")
            bringIntoView(flick, start)
            mouseClick(start)
            tryCompare(summary, "text", "File refused: latin1.csv")
            compare(Rig.requestCount("POST", "/api/v1/menu-items/bulk-import"), 1)
            verify(!start.enabled)
            bringIntoView(flick, box)
            verify(Painted.frame(sheet))
            compare(Painted.drawnText(box), why)
            compare(Painted.problem(box, findByName(sheet, "fileRefusalText")), "")
            compare(Painted.outside(findByName(sheet, "fileRefusalText"), box), "")
            // The banner going does not take the refusal with it.
            Rig.clearBanners()
            mouseClick(start)
            compare(Rig.requestCount("POST", "/api/v1/menu-items/bulk-import"), 1)

            Rig.nextFile(Rig.writeFile("menu.csv", "4974656d204e616d650a5465610a"))
            bringIntoView(flick, findByName(sheet, "fileArea"))
            mouseClick(findByName(sheet, "fileArea"))
            tryCompare(summary, "text", "File selected: menu.csv")
            verify(start.enabled)
            verify(!box.visible)
            drawer.close()
            tryCompare(drawer, "opened", false)
        }
    }
}
