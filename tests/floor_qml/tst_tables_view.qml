import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// The tables screen: cards by area, a card button, the running bill, the actions sheet and the
// add form without areas.
Item {
    id: root
    width: 1440; height: 900

    Component { id: screenComponent; RestaurantTablesView { width: root.width; viewportHeight: root.height } }

    TestCase {
        name: "TablesView"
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
            if (item.objectName === name)
                out.push(item)
            const kids = item.children !== undefined ? item.children : []
            for (let i = 0; i < kids.length; ++i)
                findAll(kids[i], name, out)
            return out
        }

        function test_cardsBillSheetAndForm() {
            Rig.signIn(["Admin"], [])
            FloorHooks.setAreas([])
            FloorHooks.setTables([["1", "T1", "Main Hall", 0, 0], ["2", "T2", "Main Hall", 1, 480], ["3", "R1", "Terrace", 0, 0]])
            const screen = createTemporaryObject(screenComponent, root)
            verify(screen)
            const list = findByName(screen, "tablesList")
            verify(list)
            tryCompare(list, "count", 4)  // two sections, one row of cards each
            const sections = findAll(list.contentItem, "sectionTitle", []).filter(s => s.visible).map(s => s.text)
            compare(sections.sort(), ["Main Hall", "Terrace"])

            // "Reserve" on T1 (the second button of its card).
            tryVerify(() => findAll(list.itemAtIndex(1), "cardButton", []).length === 4)
            const buttons = findAll(list.itemAtIndex(1), "cardButton", [])
            compare(buttons.map(b => b.text), ["Open POS", "Reserve", "Show Order", "New KOT"])
            Rig.clearRequests()
            mouseClick(buttons[1])
            // Shown here only: nothing goes to the server, and the words say so.
            tryCompare(Rig, "lastBannerText", "Table T1 shown as Reserved on this terminal until the next refresh")
            compare(Rig.lastBanner.split(":")[0], "info")
            compare(FloorHooks.tableStatus("1"), 2)
            compare(Rig.requestLines(), [])

            // "Show Order" on T2: the running bill with its note and total.
            const showOrder = () => findAll(list.itemAtIndex(1), "cardButton", []).filter(b => b.text === "Show Order")[0]
            tryVerify(() => showOrder() !== undefined)
            mouseClick(showOrder())
            const bill = screen.billDialog
            tryCompare(bill, "opened", true)
            compare(findByName(bill.contentItem, "billTotal").text, "₹480")
            compare(findByName(bill.contentItem, "billNote").text, "Table is occupied. Current running bill is ₹480.")
            // "Settle & Free" while the server holds no unpaid order of T2: freed at once.
            Rig.script("GET", "/api/v1/pos/orders", 200, JSON.stringify({ status: true, orders: [] }))
            mouseClick(findByName(bill.contentItem, "billSettle"))
            tryCompare(bill, "visible", false)
            tryCompare(Rig, "lastBannerText", "Table T2 marked Available: the server holds no unpaid order for it")
            compare(FloorHooks.tableStatus("2"), 0)
            compare(Rig.requestCount("POST", "/api/v1/pos/orders/41/pay"), 0)

            // The actions sheet of R1 in the grid: "Billed".
            mouseClick(findByName(list.headerItem, "view_grid"))
            tryCompare(list, "count", 4)
            screen.openCell(screen.screenModel.cell("3"))
            const sheet = screen.actionsSheet
            tryCompare(sheet, "opened", true)
            mouseClick(findByName(sheet.contentItem, "quickStatus_Billed"))
            tryCompare(sheet, "visible", false)
            tryCompare(Rig, "lastBannerText", "Table R1 shown as Billed on this terminal until the next refresh")
            compare(FloorHooks.tableStatus("3"), 3)

            // Without areas the add form cannot save.
            mouseClick(findByName(list.headerItem, "addTableButton"))
            const dialog = screen.tableForm.dialog
            tryCompare(dialog, "opened", true)
            verify(!findByName(dialog.footer, "saveTable").enabled)
            tryCompare(findByName(dialog.contentItem, "areaNotice"), "text", "Add an area first")
            dialog.close()
        }

        // "Settle & Free" of a table whose order is unpaid: the payment dialog for that order, and
        // the table freed only once the server recorded the payment; nothing freed while the
        // table's orders cannot be read, nor while the payment is open or refused.
        function test_settleAndFreeWaitsForThePayment() {
            Rig.signIn(["Admin"], [])
            FloorHooks.setTables([["2", "T2", "Main Hall", 1, 480]])
            const screen = createTemporaryObject(screenComponent, root)
            const list = findByName(screen, "tablesList")
            tryCompare(list, "count", 2)
            const settle = () => {
                const show = () => findAll(list.itemAtIndex(1), "cardButton", []).filter(b => b.text === "Show Order")[0]
                tryVerify(() => show() !== undefined)
                mouseClick(show())
                tryCompare(screen.billDialog, "opened", true)
                mouseClick(findByName(screen.billDialog.contentItem, "billSettle"))
                tryCompare(screen.billDialog, "visible", false)
            }

            // The orders cannot be read: nothing is settled or freed.
            Rig.script("GET", "/api/v1/pos/orders", 503, JSON.stringify({ status: false, message: "Service Unavailable" }))
            settle()
            tryCompare(Rig, "lastBannerText", "Could not read the orders of table T2 from the server: nothing was settled, and the table stays as it is.")
            compare(FloorHooks.tableStatus("2"), 1)
            verify(!screen.paymentDialog.visible)

            // The unpaid order goes to the payment dialog; the table stays taken while it is open.
            const order = { id: 41, order_number: 41, formatted_order_number: "ORD-41", order_type: "dine_in",
                            table_code: "T2", status: "kot", total: 480, payment_status: "unpaid", items: [] }
            Rig.script("GET", "/api/v1/pos/orders", 200, JSON.stringify({ status: true, orders: [order] }))
            settle()
            const dialog = screen.paymentDialog
            tryCompare(dialog, "opened", true)
            compare(findByName(dialog.contentItem, "paymentSubtitle").text.indexOf("ORD-41") >= 0, true)
            compare(FloorHooks.tableStatus("2"), 1)

            // Refused: still taken.
            Rig.script("POST", "/api/v1/pos/orders/41/pay", 422, JSON.stringify({ status: false, message: "Till closed" }))
            mouseClick(findByName(dialog.contentItem, "confirmButton"))
            tryVerify(() => findByName(dialog.contentItem, "paymentError") !== null && findByName(dialog.contentItem, "paymentError").visible)
            compare(FloorHooks.tableStatus("2"), 1)

            // Recorded: freed, and the banner says what the server recorded.
            Rig.script("POST", "/api/v1/pos/orders/41/pay", 200, JSON.stringify({
                status: true, message: "Payment recorded",
                order: Object.assign({}, order, { status: "paid", payment_status: "paid", is_paid: 1, amount_paid: 480 }) }))
            mouseClick(findByName(dialog.contentItem, "confirmButton"))
            tryVerify(() => findByName(dialog.contentItem, "successView").visible)
            tryCompare(Rig, "lastBannerText", "Table T2 marked Available: ₹480 received via Cash for Order ORD-41")
            compare(FloorHooks.tableStatus("2"), 0)
            compare(JSON.parse(Rig.lastBody("POST", "/api/v1/pos/orders/41/pay")).amount, 480)
            dialog.close()
        }

        // The running bill is as tall as its lines (up to its bound): none is cut off below the
        // first two.
        function test_runningBillShowsEveryLine() {
            Rig.signIn(["Admin"], [])
            FloorHooks.setTables([["2", "T2", "Main Hall", 1, 735]])
            const line = (name, quantity, price) => ({ item_name: name, quantity: quantity, price: price })
            FloorHooks.setOrders(JSON.stringify([{ id: 29, order_number: 29, formatted_order_number: "ORD-29",
                order_type: "dine_in", table_code: "T2", status: "kot", total: 735,
                items: [line("Chicken 65", 1, 300), line("Jeera Rice", 1, 160), line("Butter Naan", 3, 60),
                        line("Sweet Lassi", 1, 95)] }]))
            const screen = createTemporaryObject(screenComponent, root)
            const list = findByName(screen, "tablesList")
            tryCompare(list, "count", 2)
            const show = () => findAll(list.itemAtIndex(1), "cardButton", []).filter(b => b.text === "Show Order")[0]
            tryVerify(() => show() !== undefined)
            mouseClick(show())
            const bill = screen.billDialog
            tryCompare(bill, "opened", true)
            const amounts = findAll(bill.contentItem, "lineAmount", [])
            compare(amounts.map(a => a.text), ["₹300", "₹160", "₹180", "₹95"])
            const body = findByName(bill.contentItem, "billBody")
            for (const amount of amounts)
                compare(Painted.outside(amount, body), "", amount.text)
            FloorHooks.setOrders("[]")
            bill.close()
        }

        function test_handOffOpensThePos() {
            Rig.signIn(["Admin"], [])
            Rig.setSelectedTabIndex(4)
            FloorHooks.setTables([["1", "T1", "Main Hall", 0, 0]])
            const screen = createTemporaryObject(screenComponent, root)
            const list = findByName(screen, "tablesList")
            tryCompare(list, "count", 2)
            tryVerify(() => findAll(list.itemAtIndex(1), "cardButton", []).length === 2)
            const open = findAll(list.itemAtIndex(1), "cardButton", []).filter(b => b.text === "Open POS")[0]
            mouseClick(open)
            compare(Rig.selectedTabIndex(), 1)
        }
    }
}
