import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

Item {
    id: root
    width: 1440
    height: 900

    Component { id: posComponent; RestaurantPosView {} }
    // The POS as the main screen builds it: a little per frame.
    Component { id: buildingPos; Loader { asynchronous: true; width: 1300; height: 800; sourceComponent: posComponent } }

    TestCase {
        id: testCase
        name: "PosScreen"
        when: windowShown

        function init() {
            Hooks.reset()
            Hooks.setDishes(6)
        }

        function makeScreen(w) {
            const view = createTemporaryObject(posComponent, root, { width: w, height: 800 })
            verify(view)
            verify(Painted.frame(view))
            return view
        }
        function tile(view, row) {
            return findChild(view, "posTile_" + row)
        }

        function test_tapAddChangesTheCartCount() {
            const view = makeScreen(1300)
            verify(!findChild(view, "posSwitchBar").visible)
            tryVerify(() => tile(view, 0) !== null)
            compare(findChild(tile(view, 0), "priceText").text, "₹101")
            mouseClick(findChild(tile(view, 0), "addButton"))
            compare(Hooks.cartCount(), 1)
            tryCompare(findChild(tile(view, 0), "quantityText"), "text", "1")
            verify(findChild(tile(view, 0), "stepper").visible)
            mouseClick(findChild(tile(view, 0), "plusButton"))
            compare(Hooks.cartCount(), 2)
            mouseClick(findChild(tile(view, 0), "minusButton"))
            compare(Hooks.cartCount(), 1)
            compare(view.model.cartButtonText, "Cart & Bill (1)")
        }

        function test_gridColumnsFollowTheWidth() {
            const view = makeScreen(1300)
            const grid = findChild(view, "posDishGrid")
            // 1300 - 360 - 14 = 926 wide: 5 columns of 177.2
            tryVerify(() => tile(view, 5) !== null)
            compare(Math.round(tile(view, 0).width * 10) / 10, 177.2)
            compare(tile(view, 4).y, tile(view, 0).y)
            verify(tile(view, 5).y > tile(view, 0).y)
            compare(tile(view, 0).height, 232)
        }

        function test_narrowLayoutSwitchesPanels() {
            const view = makeScreen(800)
            const bar = findChild(view, "posSwitchBar")
            verify(bar.visible)
            tryVerify(() => tile(view, 0) !== null)
            mouseClick(findChild(tile(view, 0), "addButton"))
            const cartSwitch = findChild(view, "posCartSwitch")
            compare(cartSwitch.text, "Cart & Bill (1)")
            compare(findChild(view, "posMenuSwitch").text, "Menu (6)")
            const sidebar = findChild(view, "posCartSidebar")
            const menu = findChild(view, "posMenuPanel")
            verify(menu.visible && !sidebar.visible)
            mouseClick(cartSwitch)
            tryCompare(sidebar, "visible", true)
            compare(menu.visible, false)
            mouseClick(findChild(view, "posMenuSwitch"))
            tryCompare(menu, "visible", true)
            compare(sidebar.visible, false)
        }

        function test_searchFiltersTheGridAndShowsTheEmptyNotice() {
            const view = makeScreen(1300)
            const field = findChild(view, "posSearchField")
            field.forceActiveFocus()
            keyClick("4")
            const grid = findChild(view, "posDishGrid")
            tryCompare(grid, "count", 1)
            compare(findChild(view, "posMenuSwitch").text, "Menu (1)")
            keyClick("x")
            tryCompare(findChild(view, "posEmptyNotice"), "visible", true)
            mouseClick(findChild(view, "posResetButton"))
            compare(field.text, "")
            tryCompare(grid, "count", 6)
        }

        // Opening the POS makes none of its sheets; a sheet is made at its first opening and the
        // same one opens again.
        function test_sheetsAreMadeAtTheirFirstOpening() {
            const view = makeScreen(1300)
            for (const name of ["posPaymentDialog", "posReceiptPreview", "posOngoingSheet", "posDraftsSheet",
                                "posMergeDialog", "posItemSheet", "posNoteDialog"])
                compare(findChild(view, name), null, name)
            tryVerify(() => tile(view, 1) !== null)
            mouseClick(findChild(tile(view, 1), "tileArea"), 20, 20)
            const sheet = findChild(view, "posItemSheet")
            verify(sheet)
            tryCompare(sheet, "opened", true)
            compare(sheet.model.name, "Dish 2")
            sheet.close()
            tryCompare(sheet, "visible", false)
            mouseClick(findChild(tile(view, 3), "tileArea"), 20, 20)
            compare(findChild(view, "posItemSheet"), sheet)
            tryCompare(sheet, "opened", true)
            compare(sheet.model.name, "Dish 4")
            sheet.close()
            tryCompare(sheet, "visible", false)
        }

        // The POS left while it is being built, then the catalogue arrives: nothing of the
        // screen is left over, and the POS opened again shows the new dishes.
        function test_leftWhileItBuildsThenTheCatalogueArrives() {
            const loader = createTemporaryObject(buildingPos, root)
            compare(loader.status, Loader.Loading)
            wait(0)
            loader.active = false
            compare(loader.item, null)
            Hooks.setDishes(40)
            wait(50)
            compare(findChild(root, "RestaurantPosView"), null)
            loader.active = true
            tryCompare(loader, "status", Loader.Ready)
            tryVerify(() => findChild(loader.item, "posDishGrid").count === 40)
            tryVerify(() => findChild(loader.item, "posTile_0") !== null)
        }

        function test_sheetAddsTheChosenPortion() {
            const view = makeScreen(1300)
            tryVerify(() => tile(view, 1) !== null)
            mouseClick(findChild(tile(view, 1), "tileArea"), 20, 20)
            const sheet = findChild(view, "posItemSheet")
            tryCompare(sheet, "opened", true)
            compare(sheet.model.addLabel, "Add  •  ₹121")
            mouseClick(findChild(sheet.contentItem, "sheetPlus"))
            mouseClick(findChild(sheet.contentItem, "sheetPlus"))
            compare(sheet.model.addLabel, "Add  •  ₹362")
            mouseClick(findChild(sheet.contentItem, "sheetAdd"))
            tryCompare(sheet, "visible", false)
            compare(Hooks.cartCount(), 3)
            tryCompare(findChild(tile(view, 1), "quantityText"), "text", "3")
        }

        function test_chooserCoversTheScreenUntilATypeIsChosen() {
            const view = makeScreen(1300)
            mouseClick(findChild(view, "posChangeChip"))
            const modal = findChild(view, "posOrderTypeModal")
            tryVerify(() => findChild(view, "posOrderTypeModal") !== null)
            let layer = null
            tryVerify(() => (layer = findChild(view, "posOrderTypeLayer")) !== null && layer.opened)
            tryVerify(() => findChild(layer.contentItem, "orderType_1") !== null)
            verify(Painted.frame(layer.contentItem))
            mouseClick(findChild(layer.contentItem, "orderType_1"))
            tryVerify(() => findChild(view, "posOrderTypeModal") === null)
            compare(findChild(view, "posOrderTypeLine").text, "Order Type: Pickup / Takeaway")
        }

        // The three cards side by side when wide, one under another when narrow, and placed again
        // when the screen is resized with the chooser open: each has its own place and size.
        function test_chooserCardsArePlacedAtEveryWidth() {
            const view = makeScreen(1300)
            mouseClick(findChild(view, "posChangeChip"))
            let layer = null
            tryVerify(() => (layer = findChild(view, "posOrderTypeLayer")) !== null && layer.opened)
            const cards = () => [2, 0, 1].map(t => findChild(layer.contentItem, "orderType_" + t))
            const placed = (sideBySide) => {
                const c = cards()
                if (c.some(card => !card || card.width <= 0 || card.height <= 0))
                    return false
                const at = c.map(card => card.mapToItem(view, 0, 0))
                for (let i = 1; i < c.length; ++i) {
                    const apart = sideBySide ? at[i].y === at[0].y && at[i].x >= at[i - 1].x + c[i - 1].width
                                             : at[i].x === at[0].x && at[i].y >= at[i - 1].y + c[i - 1].height
                    if (!apart)
                        return false
                }
                return true
            }
            tryVerify(() => placed(true), 5000, "three cards side by side at 1300")
            view.width = 600
            tryVerify(() => placed(false), 5000, "cards one under another at 600")
            view.width = 1300
            tryVerify(() => placed(true), 5000, "side by side again at 1300")
            verify(Painted.frame(layer.contentItem))
        }

        function test_noteAndGuestDialogs() {
            const view = makeScreen(1300)
            tryVerify(() => tile(view, 0) !== null)
            mouseClick(findChild(tile(view, 0), "addButton"))
            const sidebar = findChild(view, "posCartSidebar")
            mouseClick(findChild(sidebar, "paxCount"))
            const pax = findChild(sidebar, "posPaxDialog")
            tryCompare(pax, "opened", true)
            const field = findChild(pax.contentItem, "paxField")
            compare(field.text, "3")
            field.text = "150"
            mouseClick(findChild(pax.contentItem, "paxSave"))
            compare(Hooks.paxCount(), 100)
        }

        function test_cartLinesAndBill() {
            const view = makeScreen(1300)
            tryVerify(() => tile(view, 0) !== null)
            mouseClick(findChild(tile(view, 0), "addButton"))
            mouseClick(findChild(tile(view, 0), "plusButton"))
            const sidebar = findChild(view, "posCartSidebar")
            tryVerify(() => findChild(sidebar, "cartLine_0") !== null)
            const line = findChild(sidebar, "cartLine_0")
            compare(findChild(line, "lineTotal").text, "₹202")
            compare(findChild(line, "lineQuantity").text, "2")
            compare(findChild(sidebar, "totalText").text, "₹202.00")
            compare(findChild(sidebar, "orderTypeChip").text, "No Table")
            mouseClick(findChild(line, "lineMinus"))
            compare(Hooks.cartCount(), 1)
            // Every change of the cart draws its lines anew.
            tryVerify(() => findChild(sidebar, "cartLine_0") !== null && findChild(findChild(sidebar, "cartLine_0"), "lineQuantity").text === "1")
            mouseClick(findChild(findChild(sidebar, "cartLine_0"), "noteChip"))
            const note = findChild(sidebar, "posNoteDialog")
            tryCompare(note, "opened", true)
            findChild(note.contentItem, "noteField").text = "  less oil "
            mouseClick(findChild(note.contentItem, "noteSave"))
            compare(Hooks.lineNote(0), "less oil")
            tryCompare(Rig, "lastBannerText", "Note saved!")
        }

        function test_twentyThousandDishesCreateOnlyVisibleTiles() {
            Hooks.setDishes(20000)
            const view = makeScreen(1300)
            const grid = findChild(view, "posDishGrid")
            tryCompare(grid, "count", 20000)
            verify(grid.contentItem.children.length < 80)
            grid.positionViewAtEnd()
            tryVerify(() => tile(view, 19999) !== null)
            verify(grid.contentItem.children.length < 80)
        }
    }
}
