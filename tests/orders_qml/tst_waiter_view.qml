import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// The waiter-call board: the calls of the first load by area, the chips, "Mark Attended" with
// its toast, the raise-call sheet and the table order sheet.
Item {
    id: root
    width: 1440; height: 900

    Component { id: screenComponent; RestaurantWaiterRequestsView { width: root.width; viewportHeight: root.height } }

    TestCase {
        name: "WaiterView"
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

        // The chips are made again whenever the rows change: click one once its row has placed it.
        function clickChip(list, name) {
            let chip = null
            tryVerify(() => {
                chip = findAll(list.headerItem, name, [])[0]
                return chip !== undefined && !isPolishScheduled(chip.parent)
            })
            mouseClick(chip)
        }

        function init() {
            ServiceHooks.reset()
        }

        function test_boardAttendRaiseAndOrder() {
            ServiceHooks.serveCalls(["1:T1:Terrace:Water & Glasses:0::", "2:T2::Bill Generation:0:ord_x:249.6",
                                     "3:T3:Terrace:Call Waiter:1::"])
            const screen = createTemporaryObject(screenComponent, root)
            const list = findByName(screen, "waiterList")
            // Active calls only, by area: Terrace (T1), Main Dining Hall (T2).
            tryVerify(() => findAll(list.contentItem, "callCard", []).length === 2)
            compare(screen.board.heroBadge, "2 Active")
            const areas = findAll(list.contentItem, "areaTitle", []).map(a => a.text)
            compare(areas.sort(), ["Main Dining Hall", "Terrace"])
            compare(screen.board.pollSeconds, 10)
            verify(screen.board.isPolling)

            // "All Logs" adds the resolved call.
            clickChip(list, "status_all")
            tryVerify(() => findAll(list.contentItem, "callCard", []).length === 3)
            clickChip(list, "zone_Terrace")
            tryVerify(() => findAll(list.contentItem, "callCard", []).length === 2)
            screen.board.zoneFilter = "all"
            tryVerify(() => findAll(list.contentItem, "callCard", []).length === 3)

            // The bill call has an order and its amount.
            const cards = findAll(list.contentItem, "callCard", [])
            const billCard = cards.find(c => c.card.tableCode === "T2")
            compare(findByName(billCard, "amount").text, "₹250")
            verify(findByName(billCard, "orderButton").visible)
            mouseClick(findByName(billCard, "orderButton"))
            const sheet = screen.orderSheet
            tryCompare(sheet, "opened", true)
            // No order of the table is listed: no dishes are made up, the request's total stands.
            compare(sheet.values.heading, "Ordered Dishes (0)")
            compare(sheet.values.subtotal, "₹249.60")
            compare(sheet.values.tax, "₹0.00")
            compare(sheet.values.total, "₹249.60")
            compare(sheet.values.serverLine.indexOf("Main Dining Hall • Server: "), 0)
            verify(!findByName(sheet.contentItem, "orderBadges").visible)
            sheet.close()
            tryCompare(sheet, "visible", false)

            // The table's order, known by a local id: its number, stage and type, and its dishes.
            ServiceHooks.setOrders(["ord_9:#61:0:480:Asha:T2"])
            mouseClick(findByName(billCard, "orderButton"))
            tryCompare(sheet, "opened", true)
            const badges = findByName(sheet.contentItem, "orderBadges")
            verify(badges.visible)
            tryVerify(() => findAll(badges, "orderBadge", []).length === 3)
            compare(findAll(badges, "orderBadge", []).map(b => b.text), ["Order #61", "In Kitchen", "Dine In"])
            compare(sheet.values.heading, "Ordered Dishes (1)")
            sheet.close()
            tryCompare(sheet, "visible", false)

            // "Mark Attended": resolved at once, the server asked, the toast once it accepted.
            const waterCard = findAll(list.contentItem, "callCard", []).find(c => c.card.tableCode === "T1")
            mouseClick(findByName(waterCard, "markAttended"))
            compare(screen.board.pending, 1)
            tryCompare(screen.board.toast, "message", "Table T1 marked attended")
            verify(Rig.requestCount("POST", "/api/v1/waiter-requests/complete") >= 1)

            // The raise-call sheet offers the restaurant's tables, loaded as it opens (this
            // terminal has not loaded them), and sends the chosen request type with the call.
            mouseClick(findByName(list.headerItem, "simulateCall"))
            tryCompare(screen.raiseSheet, "opened", true)
            const tableBox = findByName(screen.raiseSheet.contentItem, "tableBox")
            tryCompare(tableBox, "currentText", "T7")
            compare(screen.board.raiseCallTables, ["T7", "T8"])
            const typeBox = findByName(screen.raiseSheet.contentItem, "typeBox")
            typeBox.currentIndex = typeBox.find("Clean Table")
            mouseClick(findByName(screen.raiseSheet.contentItem, "ringBell"))
            tryVerify(() => Rig.lastBody("POST", "/api/v1/waiter-requests/call") !== "")
            compare(JSON.parse(Rig.lastBody("POST", "/api/v1/waiter-requests/call")), { table_id: 7, request_type: "Clean Table" })
            tryCompare(screen.board.toast, "message", "Bell alert triggered for T7: Clean Table")
        }

        // A role that may see the calls but not change them is offered no "Mark Attended",
        // "Simulate Call" or "Resolve All".
        function test_actionsFollowThePermissions() {
            ServiceHooks.serveCalls(["1:T1:Terrace:Water & Glasses:0::", "2:T2::Call Waiter:0::"])
            Rig.signIn(["Cashier"], ["Show Order"])
            const screen = createTemporaryObject(screenComponent, root)
            const list = findByName(screen, "waiterList")
            tryVerify(() => findAll(list.contentItem, "callCard", []).length === 2)
            for (const card of findAll(list.contentItem, "callCard", []))
                verify(!findByName(card, "markAttended").visible)
            verify(!findByName(list.headerItem, "simulateCall").visible)
            verify(!findByName(list.headerItem, "resolveAll").visible)
            Rig.signIn(["Cashier"], ["Show Order", "Update Waiter Request"])
            tryVerify(() => findByName(list.headerItem, "simulateCall").visible)
            verify(findByName(list.headerItem, "resolveAll").visible)
            for (const card of findAll(list.contentItem, "callCard", []))
                verify(findByName(card, "markAttended").visible)
        }

        // A refused "Mark Attended" or "Simulate Call" shows no success: the server's message is
        // the banner, the call is open again and the simulated call is gone.
        function test_refusedChangesSayWhy() {
            ServiceHooks.serveCalls(["1:T1:Terrace:Water & Glasses:0::"])
            ServiceHooks.refuseCallChanges()
            const screen = createTemporaryObject(screenComponent, root)
            const list = findByName(screen, "waiterList")
            tryVerify(() => findAll(list.contentItem, "callCard", []).length === 1)
            const denied = "error: You do not have permission to perform this action. Required: Update Waiter Request."

            mouseClick(findByName(findAll(list.contentItem, "callCard", [])[0], "markAttended"))
            tryCompare(Rig, "banners", [denied])
            compare(screen.board.pending, 1)
            const card = findAll(list.contentItem, "callCard", [])[0]
            verify(findByName(card, "markAttended").visible)

            mouseClick(findByName(list.headerItem, "simulateCall"))
            tryCompare(screen.raiseSheet, "opened", true)
            tryCompare(findByName(screen.raiseSheet.contentItem, "tableBox"), "currentText", "T7")
            mouseClick(findByName(screen.raiseSheet.contentItem, "ringBell"))
            tryCompare(Rig, "banners", [denied, denied])
            tryCompare(screen.board, "pending", 1)
            compare(findAll(list.contentItem, "callCard", []).length, 1)
            // No success toast was shown for either.
            compare(screen.board.toast.message, "")
        }

        // The toast's pill holds its whole text, drawn so it can be read, on the board's white page.
        function test_toastIsReadableInItsPill() {
            ServiceHooks.serveCalls(["1:T1:Terrace:Water & Glasses:0::"])
            const screen = createTemporaryObject(screenComponent, root)
            const list = findByName(screen, "waiterList")
            tryVerify(() => findAll(list.contentItem, "callCard", []).length === 1)
            mouseClick(findByName(findAll(list.contentItem, "callCard", [])[0], "markAttended"))
            tryCompare(screen.board.toast, "message", "Table T1 marked attended")
            const pill = findByName(screen, "compactToast")
            tryVerify(() => pill.visible)
            const text = findByName(pill, "toastText")
            verify(Painted.frame(pill))
            compare(Painted.outside(text, pill), "")
            compare(Painted.problem(pill, text), "")
            compare(text.truncated, false)
        }

        // "Live Sync" tells the last load's outcome: "Offline" once a load failed, live again after
        // a good one.
        function test_liveMarkerFollowsTheLoads() {
            ServiceHooks.serveCalls(["1:T1:Terrace:Water & Glasses:0::"])
            const screen = createTemporaryObject(screenComponent, root)
            const list = findByName(screen, "waiterList")
            tryVerify(() => findAll(list.contentItem, "callCard", []).length === 1)
            const label = findByName(list.headerItem, "liveLabel")
            compare(label.text, "Live Sync")
            ServiceHooks.failLoads(true)
            mouseClick(findByName(list.headerItem, "syncButton"))
            tryCompare(label, "text", "Offline")
            compare(findAll(list.contentItem, "callCard", []).length, 1)
            ServiceHooks.failLoads(false)
            mouseClick(findByName(list.headerItem, "syncButton"))
            tryCompare(label, "text", "Live Sync")
        }

        function test_intervalChoiceAndClose() {
            const screen = createTemporaryObject(screenComponent, root)
            const list = findByName(screen, "waiterList")
            tryCompare(screen.board, "contentState", "empty")
            compare(findByName(list.footerItem, "emptyLine").text, "No waiter requests match the current filters")
            const interval = findByName(list.headerItem, "pollInterval")
            compare(interval.currentText, "10s")
            interval.activated(4)
            compare(screen.board.pollSeconds, 60)
            compare(interval.currentText, "1m")
            screen.destroy()
            wait(0)
        }

        // A call naming its order by a server id opens that order's bill sheet with the call's
        // total and table; a change made there reloads the board.
        function test_orderOpensTheBillSheet() {
            ServiceHooks.serveCalls(["4:T4::Bill Generation:0:17:480"])
            ServiceHooks.serveBillOrder(17)
            const screen = createTemporaryObject(screenComponent, root)
            const list = findByName(screen, "waiterList")
            tryVerify(() => findAll(list.contentItem, "callCard", []).length === 1)
            // No poll comes in between.
            screen.board.pollSeconds = 60
            mouseClick(findByName(findAll(list.contentItem, "callCard", [])[0], "orderButton"))
            const sheet = screen.billSheet
            tryCompare(sheet, "opened", true)
            verify(!screen.orderSheet.visible)
            compare(sheet.model.orderId, 17)
            compare(sheet.model.amount, 480)
            compare(sheet.model.fallbackTable, "T4")
            compare(sheet.model.fallbackOrderNumber, null)
            compare(sheet.model.fallbackCustomer, null)
            tryVerify(() => Rig.requestCount("GET", "/api/v1/orders/17") === 1 && !sheet.model.isLoading)
            tryCompare(findChild(sheet.contentItem, "sheetTitle"), "text", "Order #0017")

            const loads = Rig.requestCount("GET", "/api/v1/waiter-requests")
            mouseClick(findChild(sheet.contentItem, "advanceButton"))
            tryVerify(() => Rig.requestCount("PUT", "/api/v1/orders/17/status") === 1)
            tryCompare(findChild(sheet.contentItem, "statusChip"), "text", "Order Confirmed")
            tryVerify(() => Rig.requestCount("GET", "/api/v1/waiter-requests") === loads + 1)
        }
    }
}
