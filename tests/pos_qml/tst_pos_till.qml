import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// The POS as a cashier uses it at the till: the cart keeps to its panel with every order type
// at the window sizes the POS supports, the order buttons stay where the pointer left them, the
// chooser leads on to the tables, dishes with portions ask for one, and the fee box, the item
// sheet and the drafts sheet show what is charged, offered and about to be deleted.
Item {
    id: root
    width: 1440
    height: 900

    Component { id: posComponent; RestaurantPosView {} }

    TestCase {
        id: testCase
        name: "PosTill"
        when: windowShown

        // The POS body inside the shell of a 1440x900 window, and of one 800 wide.
        readonly property var wideBody: ({ width: 1273, height: 665 })
        readonly property var narrowBody: ({ width: 634, height: 665 })

        function init() {
            Hooks.reset()
            Hooks.setDishes(6)
        }

        function makeScreen(size) {
            const view = createTemporaryObject(posComponent, root, { width: size.width, height: size.height })
            verify(view)
            verify(Painted.frame(view))
            return view
        }
        // Taps the named item once it is laid out and drawn (not one still being taken down).
        function tap(parent, name) {
            tryVerify(() => findChild(parent, name) !== null)
            verify(Painted.frame(parent))
            wait(0)
            const item = findChild(parent, name)
            verify(item, name)
            mouseClick(item)
        }
        // The order-type chooser's part of that name, once the chooser shows (it is a popup of
        // the screen: its parts are under the popup's own item).
        function chooserPart(view, name) {
            let layer = null
            tryVerify(() => (layer = findChild(view, "posOrderTypeLayer")) !== null && layer.opened)
            let part = null
            tryVerify(() => (part = findChild(layer.contentItem, name)) !== null)
            verify(Painted.frame(layer.contentItem))
            return part
        }
        // The cart: beside the menu when wide, behind "Cart & Bill" when narrow.
        function cartOf(view) {
            verify(Painted.frame(view))
            wait(0)
            if (!view.wide) {
                tap(view, "posCartSwitch")
                tryVerify(() => findChild(view, "posCartSidebar") !== null)
                wait(0)
            }
            const sidebar = findChild(view, "posCartSidebar")
            verify(sidebar)
            verify(Painted.frame(sidebar))
            return sidebar
        }

        // Every shown control and text of the panel drawn inside it (inside a scrolling list of the
        // panel only its width counts), every text inside its own item, a note inside its chip,
        // and each order button's label readable on the button.
        function problemsIn(panel) {
            const out = []
            function isControl(item) {
                return item.text !== undefined || item.displayText !== undefined || item.clicked !== undefined
            }
            function walk(item, list) {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (!child.visible || child.opacity === 0 || child.width <= 0 || child.height <= 0)
                        continue
                    if (isControl(child)) {
                        let problem = Painted.outside(child, panel)
                        if (problem !== "" && list) {
                            const r = child.mapToItem(panel, 0, 0, child.width, child.height)
                            if (r.x >= -0.5 && r.x + r.width <= panel.width + 0.5)
                                problem = ""
                        }
                        if (problem !== "")
                            out.push(problem)
                        // A text cut to its item (elided or wrapped), not running past it.
                        if (child.elide !== undefined && Painted.outside(child, child) !== "")
                            out.push(Painted.outside(child, child))
                    }
                    if (child.objectName === "noteChip") {
                        const problem = Painted.outside(findChild(child, "buttonLabel"), child)
                        if (problem !== "")
                            out.push(problem)
                    }
                    walk(child, list || (child.clip && child.objectName !== "cartFrame"))
                }
            }
            walk(panel, false)
            for (const name of ["kotButton", "kotPrintButton", "billButton", "ongoingButton"]) {
                const problem = Painted.problem(findChild(panel, name))
                if (problem !== "")
                    out.push(problem)
            }
            return out
        }

        function test_cartKeepsToItsPanel_data() {
            const rows = []
            const types = [["dine-in", 0], ["pickup", 1], ["delivery", 2]]
            for (const size of [["1440x900", wideBody], ["800 wide", narrowBody]]) {
                for (const type of types) {
                    for (const lengthy of [false, true])
                        rows.push({ tag: type[0] + " at " + size[0] + (lengthy ? ", long texts" : ""), size: size[1], type: type[1], lengthy: lengthy })
                }
            }
            return rows
        }
        function test_cartKeepsToItsPanel(data) {
            Hooks.buildOrder(data.type, 3, data.lengthy)
            const view = makeScreen(data.size)
            const sidebar = cartOf(view)
            tryCompare(findChild(sidebar, "posCartLines"), "count", 3)
            verify(Painted.frame(sidebar))
            compare(problemsIn(sidebar).join("\n"), "")
            // With the whole width of the narrow window, nothing of the header is cut.
            if (!view.wide) {
                verify(!findChild(findChild(sidebar, "changeOrMerge"), "buttonLabel").truncated)
                verify(!findChild(sidebar, "orderTypeChip").truncated)
            }
            // A short portion shows whole, and the ongoing order's number keeps clear of the badge
            // that ends the editing.
            compare(findChild(findChild(sidebar, "cartLine_1"), "linePortion").truncated, false)
            const badge = findChild(sidebar, "cancelEditBadge")
            if (badge.visible) {
                const label = findChild(findChild(sidebar, "ongoingButton"), "buttonLabel")
                const end = label.mapToItem(sidebar, label.width, 0).x
                verify(end <= badge.mapToItem(sidebar, 0, 0).x + 0.5, end + " over the badge")
            }
            // Tall enough: the whole cart shows without scrolling the panel.
            const frame = findChild(sidebar, "cartFrame")
            verify(frame, "cartFrame")
            verify(frame.contentHeight <= frame.height + 0.5, frame.contentHeight + " in " + frame.height)
        }

        // The cart's header shows its texts whole at both window sizes, with or without a table:
        // the button goes to a line of its own when the row has no room for it.
        function test_cartHeaderShowsItsTextsWhole_data() {
            const rows = []
            for (const size of [["1440x900", wideBody], ["800 wide", narrowBody]]) {
                rows.push({ tag: "dine-in, no table, " + size[0], size: size[1], type: 0, table: false, chip: "No Table", button: "Merge Tables" })
                rows.push({ tag: "dine-in at T5, " + size[0], size: size[1], type: 0, table: true, chip: "T5", button: "Merge Tables" })
                rows.push({ tag: "pickup, " + size[0], size: size[1], type: 1, table: true, chip: "Pickup", button: "Change" })
                rows.push({ tag: "delivery, " + size[0], size: size[1], type: 2, table: true, chip: "Delivery", button: "Change" })
            }
            return rows
        }
        function test_cartHeaderShowsItsTextsWhole(data) {
            Hooks.buildOrder(data.type, 1, false)
            if (!data.table)
                Hooks.dropTable()
            const view = makeScreen(data.size)
            const sidebar = cartOf(view)
            verify(Painted.frame(sidebar))
            const chip = findChild(sidebar, "orderTypeChip")
            const button = findChild(sidebar, "changeOrMerge")
            const label = findChild(button, "buttonLabel")
            const number = findChild(sidebar, "orderNumberLabel")
            compare(chip.text, data.chip)
            compare(label.text, data.button)
            for (const text of [chip, label, number]) {
                verify(!text.truncated, text.text + " cut to " + text.width)
                compare(Painted.outside(text, sidebar), "")
            }
            compare(Painted.outside(chip, chip.parent), "")
            compare(Painted.outside(button, sidebar), "")
            compare(Painted.problem(button, label), "")
            // The button keeps to the right edge of the header, on its line or the next.
            const header = findChild(sidebar, "orderHeaderRow")
            const right = button.mapToItem(header, button.width, 0).x
            verify(Math.abs(right - header.width) <= 0.5, right + " of " + header.width)
        }

        // The customer's name (and "Add Customer Details") opens the customer's details as the
        // chevron beside it does.
        function test_customerNameOpensTheDetails() {
            Hooks.buildOrder(1, 1, false)
            const view = makeScreen(wideBody)
            const sidebar = cartOf(view)
            const customers = findChild(sidebar, "posCustomerModal")
            mouseClick(findChild(sidebar, "customerNameLabel"))
            tryCompare(customers, "opened", true)
            customers.close()
            tryCompare(customers, "visible", false)
            mouseClick(findChild(sidebar, "customerClear"))
            const name = findChild(sidebar, "customerNameLabel")
            tryCompare(name, "text", "Add Customer Details")
            verify(Painted.frame(sidebar))
            mouseClick(name)
            tryCompare(customers, "opened", true)
            customers.close()
            tryCompare(customers, "visible", false)
        }

        // What of the cart's lines sticks out of the part of the list the user sees: every control
        // of every line (mark, name, portion, unit price, total, note, stepper, delete) inside the
        // list's width and left of its scroll bar when one shows, the mark at its size, the texts
        // inside their items. The scroll bar shows only when the lines do not all fit.
        function lineProblems(sidebar, when) {
            const list = findChild(sidebar, "posCartLines")
            const out = []
            const bar = list.ScrollBar.vertical
            // Drawn is what counts: a bar fading out after the lines stopped overflowing still covers them.
            const drawn = () => bar.visible && bar.opacity > 0 && bar.contentItem.opacity > 0
            // The bar fades in or out once the lines changed: where it comes to rest is checked.
            const overflows = () => list.contentHeight > list.height + 0.5
            tryVerify(() => drawn() === overflows(), 5000,
                      when + ": scroll bar " + (drawn() ? "shown" : "hidden") + " for " + list.contentHeight + " in " + list.height)
            const barShown = drawn()
            const seen = barShown ? bar.mapToItem(list, 0, 0).x : list.width
            const names = ["lineMark", "lineName", "linePortion", "lineEach", "lineTotal", "noteChip",
                           "lineMinus", "lineQuantity", "linePlus", "lineDelete"]
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                verify(Painted.frame(list))
                const line = list.itemAtIndex(i)
                if (!line) {
                    out.push(when + ": line " + i + " not made")
                    continue
                }
                for (const name of names) {
                    const item = findChild(line, name)
                    if (!item) {
                        out.push(when + ": line " + i + " has no " + name)
                        continue
                    }
                    if (!item.visible)
                        continue
                    const r = item.mapToItem(list, 0, 0, item.width, item.height)
                    if (r.x < -0.5 || r.x + r.width > seen + 0.5)
                        out.push(when + ": line " + i + " " + name + " at " + r.x + ".." + (r.x + r.width) + " of " + seen)
                    if (item.elide !== undefined && Painted.outside(item, item) !== "")
                        out.push(when + ": line " + i + " " + Painted.outside(item, item))
                }
                const mark = findChild(line, "lineMark")
                if (mark && (mark.width !== 13 || mark.height !== 13))
                    out.push(when + ": line " + i + " mark " + mark.width + "x" + mark.height)
                const total = findChild(line, "lineTotal")
                if (total && Painted.problem(line, total) !== "")
                    out.push(when + ": line " + i + " total " + Painted.problem(line, total))
            }
            list.positionViewAtBeginning()
            return out
        }

        // The window goes narrow and wide again twice, with the narrow POS showing the menu or the
        // cart: back at 1440x900 the cart is laid out as it was fresh, its lines inside the list,
        // the header's button and the fee box whole.
        function test_cartLinesKeepToTheListAcrossSwaps_data() {
            return [
                { tag: "pickup, two lines, narrow showing the menu", type: 1, lines: 2, narrowCart: false },
                { tag: "pickup, six lines, narrow showing the cart", type: 1, lines: 6, narrowCart: true },
                { tag: "delivery, six lines, narrow showing the menu", type: 2, lines: 6, narrowCart: false },
                { tag: "dine-in, six lines, narrow showing the menu", type: 0, lines: 6, narrowCart: false },
            ]
        }
        function test_cartLinesKeepToTheListAcrossSwaps(data) {
            Hooks.buildOrder(data.type, data.lines, false)
            const view = makeScreen(wideBody)
            const sidebar = cartOf(view)
            tryCompare(findChild(sidebar, "posCartLines"), "count", data.lines)
            const button = findChild(findChild(sidebar, "changeOrMerge"), "buttonLabel")
            const fee = findChild(sidebar, "feeBox")
            // "Change" shows whole; "Merge Tables" may give way to the order number and the
            // table, but no more than it did fresh.
            const freshWidth = button.width
            function wholeHeader(when) {
                const out = []
                if (data.type !== 0 && button.truncated)
                    out.push(when + ": " + button.text + " cut to " + button.width)
                if (Math.abs(button.width - freshWidth) > 0.5)
                    out.push(when + ": " + button.text + " " + button.width + " wide, fresh " + freshWidth)
                if (data.type === 2 && (fee.width !== 68 || fee.height !== 26))
                    out.push(when + ": fee box " + fee.width + "x" + fee.height)
                return out
            }
            const problems = lineProblems(sidebar, "fresh").concat(wholeHeader("fresh"), problemsIn(sidebar))
            for (let round = 1; round <= 2; ++round) {
                view.width = narrowBody.width
                verify(Painted.frame(view))
                if (data.narrowCart) {
                    compare(cartOf(view), sidebar)
                    problems.push(...lineProblems(sidebar, "narrow " + round))
                }
                view.width = wideBody.width
                verify(Painted.frame(view))
                compare(cartOf(view), sidebar)
                problems.push(...lineProblems(sidebar, "swap " + round), ...wholeHeader("swap " + round),
                              ...problemsIn(sidebar))
            }
            compare(problems.join("\n"), "")
        }

        // At 1440x900 six lines leave five in sight with the bill and the buttons pinned under
        // them, also while an order is extended, whose banner shows its whole title.
        function test_fiveLinesInSightAt1440x900_data() {
            return [
                { tag: "new dine-in order", type: 0, editing: false },
                { tag: "new delivery order", type: 2, editing: false },
                { tag: "editing a dine-in order", type: 0, editing: true },
                { tag: "editing a pickup order", type: 1, editing: true },
            ]
        }
        function test_fiveLinesInSightAt1440x900(data) {
            Hooks.buildOrder(data.type, 6, false)
            if (data.editing)
                Hooks.editOrder("ORD-2024-000057", "101 / 102")
            const view = makeScreen(wideBody)
            const sidebar = cartOf(view)
            const list = findChild(sidebar, "posCartLines")
            tryCompare(list, "count", 6)
            verify(Painted.frame(sidebar))
            let whole = 0
            for (let i = 0; i < list.count; ++i) {
                const line = list.itemAtIndex(i)
                if (!line || !line.visible)
                    continue
                const r = line.mapToItem(list, 0, 0, line.width, line.height)
                if (r.y >= -0.5 && r.y + r.height <= list.height + 0.5)
                    ++whole
            }
            verify(whole >= 5, whole + " whole lines in sight in " + list.height)
            // The panel itself does not scroll: the bill and the buttons sit at its foot.
            const frame = findChild(sidebar, "cartFrame")
            verify(frame.contentHeight <= frame.height + 0.5, frame.contentHeight + " in " + frame.height)
            const ongoing = findChild(sidebar, "ongoingButton")
            fuzzyCompare(ongoing.mapToItem(sidebar, 0, ongoing.height).y, sidebar.height - 12, 1)
            compare(Painted.problem(findChild(sidebar, "kotButton")), "")
            compare(Painted.outside(findChild(sidebar, "totalText"), sidebar), "")
            // The taxes folded into the total show their rows when asked, and fold again.
            const toggle = findChild(sidebar, "taxToggle")
            compare(Painted.drawnText(toggle), "incl. Tax ₹35.95")
            compare(Painted.problem(toggle), "")
            mouseClick(toggle)
            tryVerify(() => findChild(sidebar, "taxRow") !== null)
            verify(Painted.frame(sidebar))
            const rows = Array.from(findChild(sidebar, "posBill").children).filter(c => c.objectName === "taxRow")
            compare(rows.map(r => r.label + " " + r.value).join(", "), "CGST (2.5%) ₹17.98, SGST (2.5%) ₹17.98")
            for (const row of rows)
                compare(Painted.outside(row, sidebar), "")
            fuzzyCompare(ongoing.mapToItem(sidebar, 0, ongoing.height).y, sidebar.height - 12, 1)
            mouseClick(toggle)
            tryVerify(() => findChild(sidebar, "taxRow") === null)
            if (data.editing) {
                const title = findChild(sidebar, "editingTitle")
                compare(title.text, "Editing Order ORD-2024-000057")
                verify(!title.truncated, title.text + " cut to " + title.width + " of " + title.implicitWidth + " in " + title.parent.width)
                compare(Painted.outside(title, findChild(sidebar, "editingBanner")), "")
            }
        }

        // The bill and the buttons stay at the foot: more lines scroll above them, and an
        // emptied cart leaves "Bill" where "KOT" was pressed from.
        function test_orderButtonsStayWhereThePointerIs() {
            Hooks.buildOrder(0, 1, false)
            const view = makeScreen(wideBody)
            const sidebar = cartOf(view)
            const kot = findChild(sidebar, "kotButton")
            const bill = findChild(sidebar, "billButton")
            const foot = sidebar.height - 12
            const kotY = kot.mapToItem(sidebar, 0, 0).y
            const billY = bill.mapToItem(sidebar, 0, 0).y
            const ongoing = findChild(sidebar, "ongoingButton")
            fuzzyCompare(ongoing.mapToItem(sidebar, 0, ongoing.height).y, foot, 1)
            for (let row = 1; row < 6; ++row)
                mouseClick(findChild(findChild(view, "posTile_" + (row === 1 ? 0 : row)), row === 1 ? "plusButton" : "addButton"))
            tryCompare(findChild(sidebar, "posCartLines"), "count", 5)
            verify(Painted.frame(sidebar))
            compare(kot.mapToItem(sidebar, 0, 0).y, kotY)
            Hooks.reset()
            verify(Painted.frame(sidebar))
            compare(bill.mapToItem(sidebar, 0, 0).y, billY)
            compare(kot.mapToItem(sidebar, 0, 0).y, kotY)
        }

        function test_dineInLeadsToTheTableDialog() {
            Hooks.buildOrder(1, 0, false)
            const view = makeScreen(wideBody)
            mouseClick(findChild(view, "posChangeChip"))
            mouseClick(chooserPart(view, "orderType_0"))
            tryVerify(() => findChild(view, "posOrderTypeModal") === null)
            tryCompare(findChild(view, "posTableDialog"), "opened", true)
            compare(findChild(view, "posOrderTypeLine").text, "Order Type: Dine In")
        }

        // The fee box shows the fee the total charges, also when a platform set it.
        function test_feeBoxShowsTheFeeCharged() {
            Hooks.setPlatforms()
            Hooks.buildOrder(1, 1, false)
            const view = makeScreen(wideBody)
            const sidebar = cartOf(view)
            tap(view, "posChangeChip")
            mouseClick(chooserPart(view, "orderType_2"))
            mouseClick(chooserPart(view, "platform_1"))
            tryVerify(() => findChild(view, "posOrderTypeModal") === null)
            compare(Hooks.deliveryFee(), 40)
            tryCompare(findChild(sidebar, "feeInput"), "text", "40")
            // A platform without a fee after Pickup: nothing is charged, and the box says so.
            tap(sidebar, "changeOrMerge")
            mouseClick(chooserPart(view, "orderType_1"))
            tryVerify(() => findChild(view, "posOrderTypeModal") === null)
            tap(sidebar, "changeOrMerge")
            mouseClick(chooserPart(view, "orderType_2"))
            mouseClick(chooserPart(view, "platform_0"))
            tryVerify(() => findChild(view, "posOrderTypeModal") === null)
            compare(Hooks.deliveryFee(), 0)
            compare(findChild(sidebar, "feeInput").text, "0")
        }

        // "Add" and "+" on a dish with portions open the sheet: the line carries the portion.
        function test_dishWithPortionsAsksForThePortion() {
            const view = makeScreen(wideBody)
            tryVerify(() => findChild(view, "posTile_1") !== null)
            mouseClick(findChild(findChild(view, "posTile_1"), "addButton"))
            // The sheet is made at its first opening.
            const sheet = findChild(view, "posItemSheet")
            tryCompare(sheet, "opened", true)
            compare(Hooks.cartCount(), 0)
            tap(sheet.contentItem, "sheetVariation_1")
            tap(sheet.contentItem, "sheetAdd")
            tryCompare(sheet, "visible", false)
            compare(Hooks.cartCount(), 1)
            compare(Hooks.firstLineVariation(), "Full")
            tryVerify(() => findChild(findChild(view, "posTile_1"), "plusButton").visible)
            mouseClick(findChild(findChild(view, "posTile_1"), "plusButton"))
            tryCompare(sheet, "opened", true)
            compare(Hooks.cartCount(), 1)
            tap(sheet.contentItem, "sheetVariation_1")
            tap(sheet.contentItem, "sheetAdd")
            tryCompare(sheet, "visible", false)
            compare(Hooks.cartCount(), 2)
            compare(findChild(view, "posCartLines").count, 1)
        }

        // The sheet is tall enough for its last portion.
        function test_itemSheetShowsEveryPortion() {
            const view = makeScreen(wideBody)
            tryVerify(() => findChild(view, "posTile_1") !== null)
            mouseClick(findChild(findChild(view, "posTile_1"), "tileArea"), 20, 20)
            const sheet = findChild(view, "posItemSheet")
            tryCompare(sheet, "opened", true)
            verify(Painted.frame(sheet.contentItem))
            const last = findChild(sheet.contentItem, "sheetVariation_1")
            const inWindow = last.mapToItem(null, 0, last.height).y
            verify(inWindow <= root.height, inWindow + " below the window")
            const bottom = last.mapToItem(sheet.contentItem, 0, last.height).y
            verify(bottom <= sheet.contentItem.height - sheet.contentBottom + 0.5, bottom + " below " + (sheet.contentItem.height - sheet.contentBottom))
        }

        // Wide to narrow and back while the cart is in use: a tooltip shown, a dialog open, a
        // refused KOT on its way. The cart lives through every swap with its dialog still open.
        function test_swappingLayoutsWhileTheCartIsInUse() {
            Hooks.answerCustomerSearch()
            Hooks.buildOrder(0, 3, false)
            const view = makeScreen(wideBody)
            const cart = cartOf(view)
            const customers = findChild(cart, "posCustomerModal")
            const guests = findChild(cart, "posPaxDialog")
            for (let round = 0; round < 6; ++round) {
                for (const size of [wideBody, narrowBody]) {
                    view.width = size.width
                    verify(Painted.frame(view))
                    // A dialog opened before the swap is still open, the search's results kept.
                    if (customers.opened) {
                        compare(customers.cm.results.length, 2)
                        customers.close()
                        tryCompare(customers, "visible", false)
                    }
                    if (guests.opened) {
                        guests.close()
                        tryCompare(guests, "visible", false)
                    }
                    const sidebar = cartOf(view)
                    compare(sidebar, cart)
                    const kot = findChild(sidebar, "kotButton")
                    mouseMove(kot, kot.width / 2, kot.height / 2)
                    mouseClick(kot)
                    mouseMove(findChild(sidebar, "orderNumberLabel"), 4, 4)
                    mouseClick(findChild(sidebar, "customerEdit"))
                    tryCompare(customers, "opened", true)
                    const search = findChild(customers.contentItem, "customerSearch")
                    search.forceActiveFocus()
                    keyClick("a")
                    tryVerify(() => customers.cm.results.length === 2, 3000)
                    if (round % 2 === 1) {
                        customers.close()
                        tryCompare(customers, "visible", false)
                        guests.open()
                        tryCompare(guests, "opened", true)
                    }
                    wait(round * 20)
                }
            }
            view.width = wideBody.width
            compare(cartOf(view), cart)
            compare(Hooks.cartCount(), 3)
        }

        // The tables change while the table dialog is closed (its pills are made anew), then the
        // window is resized: the closed dialog follows the window's width without reaching the
        // pills that were replaced.
        function test_resizingAfterTheTablesChangedWhileTheDialogWasClosed() {
            Hooks.buildOrder(0, 1, false)
            const view = makeScreen(wideBody)
            const dialog = findChild(view, "posTableDialog")
            tryVerify(() => findChild(dialog.contentItem, "pill_All") !== null)
            const window = view.Window.window
            const width = window.width
            for (let round = 0; round < 3; ++round) {
                Hooks.buildOrder(0, 1, round % 2 === 0)
                wait(0)
                window.width = 800
                verify(Painted.frame(view))
                window.width = width
                verify(Painted.frame(view))
            }
            dialog.open()
            tryCompare(dialog, "opened", true)
            verify(findChild(dialog.contentItem, "pill_All").visible)
            dialog.close()
        }

        // Opening the drafts reads them again: a draft placed meanwhile (on another terminal)
        // leaves the sheet and the chip, so Resume is never offered for it.
        function test_draftsDropADraftPlacedMeanwhile() {
            Hooks.setDraft()
            const view = makeScreen(wideBody)
            const chip = findChild(view, "posDraftsChip")
            compare(chip.text, "Drafts (1)")
            verify(chip.visible)
            Rig.script("GET", "/api/v1/orders", 200, JSON.stringify({ status: true, orders: [
                { id: 77, formatted_order_number: "ORD-77", status: "kot", order_type: "takeaway" }] }))
            mouseClick(chip)
            const sheet = findChild(view, "posDraftsSheet")
            tryCompare(sheet, "opened", true)
            tryVerify(() => Rig.requestLines().some(l => l.indexOf("GET /api/v1/orders") === 0))
            tryCompare(chip, "visible", false)
            verify(Painted.frame(sheet.contentItem))
            compare(findChild(sheet.contentItem, "deleteDraft"), null)
            sheet.close()
            tryCompare(sheet, "visible", false)
        }

        function test_deletingADraftAsksFirst() {
            Hooks.setDraft()
            const view = makeScreen(wideBody)
            mouseClick(findChild(view, "posDraftsChip"))
            const sheet = findChild(view, "posDraftsSheet")
            tryCompare(sheet, "opened", true)
            tryVerify(() => findChild(sheet.contentItem, "deleteDraft") !== null)
            mouseClick(findChild(sheet.contentItem, "deleteDraft"))
            const confirm = findChild(sheet, "confirmDraftDelete")
            tryCompare(confirm, "opened", true)
            compare(findChild(confirm.contentItem, "confirmQuestion").text, "Delete draft ORD-77? Its items are not kept anywhere else.")
            mouseClick(findChild(confirm.footer, "confirmCancel"))
            tryCompare(confirm, "visible", false)
            compare(Rig.requestCount("DELETE", "/api/v1/orders/77"), 0)
            mouseClick(findChild(sheet.contentItem, "deleteDraft"))
            tryCompare(confirm, "opened", true)
            mouseClick(findChild(confirm.footer, "confirmAction"))
            tryVerify(() => Rig.requestCount("DELETE", "/api/v1/orders/77") === 1)
        }

        // Cancel while a bill's order waits for the server: the wait ends at once, KOT and
        // KOT & Print take a tap again (drawn live, and a tap goes to the server), and the cart stays.
        function test_cancelWhileTheBillWaitsFreesTheOrderButtons() {
            Hooks.buildOrder(1, 2, false)
            Rig.script("POST", "/api/v1/pos/orders", 200, '{"status":true}', 600000)
            const view = makeScreen(wideBody)
            const sidebar = cartOf(view)
            const kot = findChild(sidebar, "kotButton")
            const kotPrint = findChild(sidebar, "kotPrintButton")
            tap(sidebar, "billButton")
            let dialog = null
            tryVerify(() => (dialog = findChild(view, "posPaymentDialog")) !== null && dialog.opened)
            mouseClick(findChild(dialog.contentItem, "confirmButton"))
            tryVerify(() => Rig.requestCount("POST", "/api/v1/pos/orders") === 1)
            verify(!kot.enabled)
            verify(!kotPrint.enabled)
            mouseClick(findChild(dialog.contentItem, "paymentCancel"))
            tryCompare(dialog, "visible", false)
            tryCompare(kot, "enabled", true)
            compare(kotPrint.enabled, true)
            waitForRendering(sidebar)
            compare(Painted.problem(kot), "")
            compare(Painted.problem(kotPrint), "")
            compare(Hooks.cartCount(), 2)
            // The cart that got no answer is looked for among the server's orders first.
            Rig.script("GET", "/api/v1/orders", 200, '{"status":true,"orders":[]}')
            mouseClick(kot)
            tryCompare(Rig, "lastBanner", "warning: Nothing was recorded: no order made from this cart is on the server. "
                                          + "Send it again?")
            tryCompare(kot, "enabled", true)
            compare(Rig.requestCount("POST", "/api/v1/pos/orders"), 1)
        }
    }
}
