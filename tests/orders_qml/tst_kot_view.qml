import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// The kitchen board: the tickets of the sync, the stage chips, the search, the stage button,
// the cancel confirmation and the details dialog.
Item {
    id: root
    width: 1440; height: 900

    Component { id: screenComponent; RestaurantKotView { width: root.width; viewportHeight: root.height } }

    TestCase {
        name: "KotView"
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
        function findAll(item, name, out) {
            if (!item)
                return out
            if (item.objectName === name && item.visible)
                out.push(item)
            const kids = item.children !== undefined ? item.children : []
            for (let i = 0; i < kids.length; ++i)
                findAll(kids[i], name, out)
            return out
        }

        function init() {
            ServiceHooks.reset()
        }

        // One ticket a row: each key that changes the tickets shown changes the rows too, and the
        // search keeps every key of the word.
        function test_searchKeepsTheKeysAsTheRowsChange() {
            ServiceHooks.serveTickets(["101:pending:T1:Paneer Tikka", "102:in_kitchen:T4:Dal Makhani",
                                       "103:served:T5:Masala Chai"])
            const screen = createTemporaryObject(screenComponent, root)
            screen.width = 600
            const grid = findByName(screen, "kotGrid")
            tryCompare(screen.board, "count", 3)
            compare(grid.columns, 1)
            tryCompare(grid, "count", 3)
            const search = findByName(grid.headerItem, "kotSearch")
            mouseClick(search)
            for (const key of "paneer")
                keyClick(key)
            tryCompare(grid, "count", 1)
            verify(Painted.frame(grid))
            compare(search.text, "paneer")
            verify(search.activeFocus, "the search lost the keys")
            for (let i = 0; i < 6; ++i)
                keyClick(Qt.Key_Backspace)
            tryCompare(grid, "count", 3)
            compare(search.text, "")
            verify(search.activeFocus, "the search lost the keys")
        }

        // At 800 wide (the window narrow, the sidebar beside the board) every stage chip is drawn
        // whole inside the board, the last ones too, and takes its tap.
        function test_everyStageChipShowsWhenNarrow() {
            ServiceHooks.serveTickets(["101:pending:T1:Paneer Tikka", "102:in_kitchen:T4:Dal Makhani",
                                       "103:food_ready:T6:Naan", "104:served:T5:Masala Chai", "105:cancelled:T7:Lassi"])
            const screen = createTemporaryObject(screenComponent, root)
            screen.width = 640
            const grid = findByName(screen, "kotGrid")
            tryCompare(screen.board, "count", 4)
            verify(Painted.frame(grid))
            for (const label of ["All Tickets", "New Orders", "Cooking", "Ready for Pickup", "Served", "Cancelled"]) {
                const chip = findByName(grid.headerItem, "chip_" + label)
                verify(chip, label)
                compare(Painted.outside(chip, screen), "", label)
                compare(Painted.problem(chip, Painted.text(chip)), "", label)
            }
            mouseClick(findByName(grid.headerItem, "chip_Served"))
            tryCompare(screen.board, "count", 1)
        }

        // The search's text is drawn whole, its line inside the field's text box (a box lower
        // than the line cut the letters' tops), at 1440 and at 800 wide.
        function test_searchTextShowsWhole_data() {
            return [{ tag: "1440 wide", width: 1273 }, { tag: "800 wide", width: 640 }]
        }
        function test_searchTextShowsWhole(data) {
            ServiceHooks.serveTickets(["101:pending:T1:Paneer Tikka"])
            const screen = createTemporaryObject(screenComponent, root)
            screen.width = data.width
            const grid = findByName(screen, "kotGrid")
            tryCompare(screen.board, "count", 1)
            const search = findByName(grid.headerItem, "kotSearch")
            mouseClick(search)
            for (const key of "Tgyp")
                keyClick(key)
            verify(Painted.frame(grid))
            compare(search.text, "Tgyp")
            const box = search.height - search.topPadding - search.bottomPadding
            verify(search.contentHeight <= box + 0.5, "a line " + search.contentHeight + " high in a box " + box + " high")
            const line = search.positionToRectangle(0)
            verify(line.y >= search.topPadding - 0.5 && line.y + line.height <= search.height - search.bottomPadding + 0.5,
                   "the line at " + line.y + ".." + (line.y + line.height) + " of " + search.topPadding + ".." + (search.height - search.bottomPadding))
            compare(Painted.outside(search, screen), "")
        }

        function test_syncFilterAndAdvance() {
            ServiceHooks.serveTickets(["101:pending:T1:Paneer Tikka", "102:in_kitchen:T4:Dal Makhani",
                                       "103:served:T5:Masala Chai"])
            ServiceHooks.acceptTicketChanges(101)
            const screen = createTemporaryObject(screenComponent, root)
            verify(screen)
            const grid = findByName(screen, "kotGrid")
            tryCompare(screen.board, "count", 3)
            tryVerify(() => findAll(grid.contentItem, "kotCard", []).length === 3)
            compare(grid.columns, 4)

            // "Cooking" lists the one preparing ticket.
            const cooking = findByName(grid.headerItem, "chip_Cooking")
            verify(cooking)
            mouseClick(cooking)
            tryCompare(screen.board, "count", 1)
            wait(20)
            const allChip = findByName(grid.headerItem, "chip_All Tickets")
            mouseClick(allChip)
            tryCompare(screen.board, "count", 3)

            // The search, with its clear button.
            const search = findByName(grid.headerItem, "kotSearch")
            mouseClick(search)
            keyClick(Qt.Key_P); keyClick(Qt.Key_A); keyClick(Qt.Key_N)
            tryCompare(screen.board, "count", 1)
            // The field kept every key.
            verify(Painted.frame(grid))
            compare(search.text, "pan")
            verify(search.activeFocus, "the search lost the keys")
            const clear = findByName(grid.headerItem, "clearSearch")
            mouseClick(clear)
            tryCompare(screen.board, "count", 3)
            compare(search.text, "")

            // "Start Cooking" moves the new ticket on and tells the server.
            const cards = findAll(grid.contentItem, "kotCard", [])
            const first = cards.find(c => c.cardData.ticketId === "101")
            verify(first)
            const stage = findByName(first, "stageButton")
            compare(stage.label, "Start Cooking")
            mouseClick(stage)
            compare(ServiceHooks.ticketStatus("101"), 1)
            tryCompare(stage, "label", "Food is Ready")
            tryVerify(() => Rig.requestCount("PUT", "/api/v1/kots/101/status") === 1)
            tryVerify(() => Rig.banners.indexOf("success: KOT #101: Preparing") >= 0)

            // The served ticket offers no cancel and no line removal.
            const served = findAll(grid.contentItem, "kotCard", []).find(c => c.cardData.ticketId === "103")
            compare(findByName(served, "stageButton").label, "Completed")
            compare(findByName(served, "cancelButton").visible, false)
            compare(findByName(served, "removeLineButton").visible, false)
        }

        function test_cancelAndDetails() {
            ServiceHooks.serveTickets(["101:pending:T1:Paneer Tikka"])
            ServiceHooks.acceptTicketChanges(101)
            const screen = createTemporaryObject(screenComponent, root)
            const grid = findByName(screen, "kotGrid")
            tryCompare(screen.board, "count", 1)
            tryVerify(() => findAll(grid.contentItem, "kotCard", []).length === 1)
            const card = findAll(grid.contentItem, "kotCard", [])[0]

            mouseClick(findByName(card, "numberRow"))
            const details = screen.detailsDialog
            tryCompare(details, "opened", true)
            compare(details.ticket.displayNumber, "KOT #101")
            compare(details.ticket.caption, "KITCHEN LINE ITEMS (1)")
            details.close()
            tryCompare(details, "visible", false)

            mouseClick(findByName(card, "cancelButton"))
            const dialog = screen.cancelDialog
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "Cancel KOT #101?")
            mouseClick(findByName(dialog.footer, "confirmCancel"))
            compare(ServiceHooks.ticketStatus("101"), 4)
            tryVerify(() => Rig.requestCount("POST", "/api/v1/kots/101/cancel") === 1)
            tryVerify(() => Rig.banners.indexOf("info: KOT #101 cancelled") >= 0)
            // Cancelled tickets leave "All Tickets"; the empty state shows without "Clear Filters".
            tryCompare(screen.board, "count", 0)
            compare(screen.board.contentState, "empty")
            compare(findByName(grid.footerItem, "clearFilters").visible, false)
        }

        // The stage button is drawn so it can be read in every stage of a card: "Start Cooking",
        // "Food is Ready", "Serve Order", "Completed" and "Ticket Cancelled".
        function test_stageButtonPaintedInEveryStage() {
            ServiceHooks.serveTickets(["101:pending:T1:Paneer Tikka", "102:in_kitchen:T2:Dal Makhani",
                                       "103:food_ready:T3:Naan", "104:served:T4:Masala Chai",
                                       "105:cancelled:T5:Lassi"])
            const screen = createTemporaryObject(screenComponent, root)
            const grid = findByName(screen, "kotGrid")
            tryCompare(screen.board, "count", 4)
            tryVerify(() => findAll(grid.contentItem, "kotCard", []).length === 4)
            tryCompare(screen.board, "isSyncing", false)
            const expectPainted = (ticketId, label) => {
                let card = null
                tryVerify(() => (card = findAll(grid.contentItem, "kotCard", []).find(c => c.cardData.ticketId === ticketId)) !== undefined)
                verify(Painted.frame(card))
                const stage = findByName(card, "stageButton")
                const text = findByName(stage, "stageLabel")
                compare(text.text.indexOf(label) >= 0, true, text.text)
                compare(Painted.problem(stage, text), "", ticketId + " " + label)
                compare(Painted.outside(text, stage), "", ticketId)
            }
            expectPainted("101", "Start Cooking")
            expectPainted("102", "Food is Ready")
            expectPainted("103", "Serve Order")
            expectPainted("104", "Completed")
            screen.board.selectedStatus = 4
            tryCompare(screen.board, "count", 1)
            expectPainted("105", "Ticket Cancelled")
        }

        // The cooking note: the field has the keys as the dialog opens; a long note scrolls inside
        // its box with the caret in view; the dialog says the note stays on this screen.
        function test_noteDialogTakesTypingAndScrolls() {
            ServiceHooks.serveTickets(["101:in_kitchen:T1:Paneer Tikka"])
            const screen = createTemporaryObject(screenComponent, root)
            const grid = findByName(screen, "kotGrid")
            tryVerify(() => findAll(grid.contentItem, "kotCard", []).length === 1)
            tryCompare(screen.board, "isSyncing", false)
            const card = findAll(grid.contentItem, "kotCard", [])[0]
            mouseClick(findByName(card, "editNoteButton"))
            const dialog = screen.noteDialog
            tryCompare(dialog, "opened", true)
            const field = findByName(dialog.contentItem, "noteField")
            tryVerify(() => field.activeFocus, 5000, "the note field has no keyboard focus")
            keyClick(Qt.Key_L); keyClick(Qt.Key_E); keyClick(Qt.Key_S); keyClick(Qt.Key_S)
            compare(field.text, "less")
            const scope = findByName(dialog.contentItem, "noteScope")
            verify(scope.visible)
            verify(scope.text.indexOf("kept on this screen only") >= 0, scope.text)

            // Ten lines: the box keeps its height, the note scrolls, the caret stays inside.
            const box = findByName(dialog.contentItem, "noteBox")
            const height = box.height
            for (let i = 0; i < 10; ++i) {
                keyClick(Qt.Key_Return)
                keyClick(Qt.Key_O); keyClick(Qt.Key_I); keyClick(Qt.Key_L)
            }
            compare(box.height, height)
            const scroll = findByName(dialog.contentItem, "noteScroll")
            verify(scroll.contentHeight > scroll.height, "the long note does not scroll")
            const caret = () => field.mapToItem(box, field.cursorRectangle.x, field.cursorRectangle.y)
            tryVerify(() => caret().y >= 0 && caret().y + field.cursorRectangle.height <= box.height,
                      5000, "the caret is outside the box at " + caret().y)
            verify(caret().x >= 0 && caret().x <= box.width)
            mouseClick(findByName(dialog.footer, "saveNote"))
            tryCompare(dialog, "visible", false)
            tryVerify(() => findAll(grid.contentItem, "kotCard", [])[0].cardData.lines[0].note.indexOf("less\noil") === 0)
        }

        // "Sync Live" tells the last load's outcome: "Offline" once a load failed, live again after
        // a good one.
        function test_syncMarkerFollowsTheLoads() {
            ServiceHooks.serveTickets(["101:pending:T1:Paneer Tikka"])
            const screen = createTemporaryObject(screenComponent, root)
            const grid = findByName(screen, "kotGrid")
            tryCompare(screen.board, "count", 1)
            const label = findByName(grid.headerItem, "syncLabel")
            tryCompare(label, "text", "Sync Live")
            ServiceHooks.failLoads(true)
            mouseClick(findByName(grid.headerItem, "syncButton"))
            tryCompare(label, "text", "Offline")
            // The board keeps its tickets.
            compare(screen.board.count, 1)
            ServiceHooks.failLoads(false)
            mouseClick(findByName(grid.headerItem, "syncButton"))
            tryCompare(label, "text", "Sync Live")
        }

        // The print button and "Print KOT Slip" open the ticket's preview with its own table,
        // type, waiter and number, not the POS's order; its print sends those to the printer.
        function test_reprintOpensTheTicketPreview() {
            ServiceHooks.serveTickets(["101:in_kitchen:T4:Dal Makhani:Ravi"])
            ServiceHooks.selectOtherOrderOnPos()
            ServiceHooks.connectPrinter()
            tryVerify(() => ServiceHooks.printerConnected())
            const screen = createTemporaryObject(screenComponent, root)
            const preview = findChild(screen, "posReceiptPreview")
            const grid = findByName(screen, "kotGrid")
            tryVerify(() => findAll(grid.contentItem, "kotCard", []).length === 1)
            tryCompare(screen.board, "isSyncing", false)
            verify(Painted.frame(grid))
            const card = findAll(grid.contentItem, "kotCard", [])[0]

            mouseClick(findByName(card, "printButton"))
            tryCompare(preview, "opened", true)
            const m = preview.model
            compare(m.isKot, true)
            compare(m.heading, "*** KITCHEN ORDER TICKET (KOT) ***")
            compare(m.restaurantTitle, "SPICE HUB")
            compare(m.numberText, "KOT #101")
            compare(m.tableLabel, "T4")
            compare(m.typeText, "Type: Dine In")
            // The order's own guests, not the POS's two.
            compare(m.paxText, "Pax: 4")
            compare(m.waiter, "Ravi")
            compare(m.note, "")
            compare(m.lines.length, 1)
            compare(m.lines[0].name, "Dal Makhani")
            const print = findChild(preview.contentItem, "printButton")
            compare(print.text, "Print KOT")
            mouseClick(print)
            tryCompare(preview, "visible", false)
            tryVerify(() => Rig.banners.indexOf("success: KOT sent to kitchen printer!") >= 0)
            const paper = ServiceHooks.printed()
            for (const text of ["SPICE HUB", "KOT #101", "T4", "Type: dineIn", "Pax: 4", "Waiter: Ravi", "Dal Makhani"])
                verify(paper.indexOf(text) >= 0, text)
            verify(paper.indexOf("extra spicy") < 0)
            verify(paper.indexOf("takeaway") < 0)

            // "Print KOT Slip" closes the details and opens the same preview.
            mouseClick(findByName(card, "numberRow"))
            const details = screen.detailsDialog
            tryCompare(details, "opened", true)
            mouseClick(findChild(details.contentItem, "printSlip"))
            tryCompare(details, "visible", false)
            tryCompare(preview, "opened", true)
            compare(preview.model.numberText, "KOT #101")
            compare(preview.model.tableLabel, "T4")
            preview.close()
            tryCompare(preview, "visible", false)
        }
    }
}
