import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// Money on screen against the stand-in's records, after an order is edited, two tables are
// merged, a balance goes on account and an older order is settled.
Item {
    id: root
    width: 1440
    height: 900

    E2eCase {
        name: "OrderMoneyEndToEnd"
        frame: root

        function init() { compare(StandIn.start(), "") }
        function cleanup() { closeApp() }

        // The dialog's money text: whole rupees without decimals, else two.
        function money(x) { return Math.round(x * 100) % 100 === 0 ? String(Math.round(x)) : x.toFixed(2) }
        function near(a, b) { return Math.abs(a - b) < 0.005 }
        // An order the stand-in takes as the POS sends it; lines are [dish id, quantity].
        function place(header, lines) {
            const body = Object.assign({"actions": ["kot"], "customer": {"name": "Walk-in Guest"},
                                        "items": lines.map(l => ({"item_id": l[0], "quantity": l[1]}))}, header)
            const answer = StandIn.send("POST", "/api/v1/pos/orders", body)
            verify(answer && answer.status, JSON.stringify(answer))
            return answer.order
        }
        function serverOrder(id) { return StandIn.read("/api/v1/orders/" + id).order }
        // Tables free of orders, on the stand-in's floor.
        function freeTables() {
            return StandIn.read("/api/v1/pos/tables").tables.filter(
                t => !t.active_order && t.available_status === "available" && t.status === "active")
        }
        function stripTexts(dialog) {
            const strip = waitFor("summaryStrip", dialog)
            let texts = []
            const walk = item => {
                if (item.visible && item.text !== undefined && item.text !== "")
                    texts.push(item.text)
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(strip)
            return texts
        }

        // Editing an ongoing order: a line the kitchen has stays in the cart (the same warning as
        // "−"), so what the cart shows before the KOT is what the server bills after it, and the
        // ongoing sheet shows the server's total.
        function test_sentLineStaysWhileEditing() {
            const placed = place({"order_type": "pickup"}, [[1, 1], [8, 1]])
            openApp("cashier")
            openFromSidebar("POS Terminal")
            tap(waitForText("Choose Pickup"))
            tryVerify(() => shown("posOrderTypeModal") === null)
            const sidebar = shown("posCartSidebar")
            tap("ongoingButton", sidebar)
            let sheet = openedPopup("posOngoingSheet")
            const cardName = "ongoing_" + placed.formatted_order_number
            waitFor(cardName, sheet)
            tap("editAdd", () => shown(cardName, sheet))
            tryVerify(() => !sheet.visible)
            tryVerify(() => StandIn.cartCount() === 2)

            const samosa = shownWhere(item => item.objectName.startsWith("cartLine_")
                                      && shownText("Samosa (2 pcs)", item) !== null, sidebar)
            verify(samosa)
            StandIn.clearBanners()
            tap("lineDelete", samosa)
            waitForBanner("warning: Cannot decrease below originally ordered quantity")
            compare(StandIn.cartCount(), 2)
            verify(shownText("Samosa (2 pcs)", sidebar))

            tap("addButton", dishTile("Egg Bhurji"))
            tryVerify(() => StandIn.cartCount() === 3)
            const painted = shown("totalText", sidebar).text
            const sent = StandIn.requestCount("POST", "/api/v1/pos/orders")
            tap("kotButton", sidebar)
            waitForRequests("POST", "/api/v1/pos/orders", sent + 1)
            waitForBanner("success: Order " + placed.formatted_order_number + " updated!")

            const stored = serverOrder(placed.id)
            compare(stored.items.map(i => i.item_name + " x" + i.quantity).sort(),
                    ["Dal Makhani x1", "Egg Bhurji x1", "Samosa (2 pcs) x1"])
            compare(painted, "₹" + stored.total.toFixed(2))
            tryVerify(() => StandIn.cartCount() === 0)

            tap("ongoingButton", sidebar)
            sheet = openedPopup("posOngoingSheet")
            const after = waitFor("ongoing_" + placed.formatted_order_number, sheet)
            verify(waitForText("₹" + stored.total.toFixed(2), after))
        }

        // "Merge Tables" merges the bills on the stand-in, and "Bill" then settles the one merged
        // order of the present table for what the server holds.
        function test_mergedTablesAreBilledAsOne() {
            const free = freeTables()
            verify(free.length >= 2, JSON.stringify(free))
            const target = free[free.length - 2], source = free[free.length - 1]
            const first = place({"order_type": "dine_in", "table_id": target.id}, [[8, 1]])
            const second = place({"order_type": "dine_in", "table_id": source.id}, [[13, 2], [1, 1]])

            openApp("cashier")
            openFromSidebar("POS Terminal")
            tap("orderType_0")
            const tables = openedPopup("posTableDialog")
            tap("tableCard_" + target.table_code, tables.contentItem)
            tryVerify(() => !tables.visible)
            const sidebar = shown("posCartSidebar")
            tap("changeOrMerge", sidebar)
            const merge = openedPopup("posMergeDialog")
            tap("mergeRow_" + source.id, merge.contentItem)
            const merges = StandIn.requestCount("POST", "/api/v1/pos/tables/merge")
            tap("mergeButton", merge.contentItem)
            tryVerify(() => !merge.visible)
            waitForRequests("POST", "/api/v1/pos/tables/merge", merges + 1)
            waitForBanner("success: Tables merged successfully!")

            // The server: one order on the target holding both bills; the source order closed, its table free.
            const kept = serverOrder(first.id)
            compare(kept.items.length, 3)
            verify(Math.abs(kept.total - first.total - second.total) < 0.015, kept.total)
            compare(serverOrder(second.id).status, "merged")
            const floor = StandIn.read("/api/v1/pos/tables").tables
            verify(!floor.filter(t => t.id === source.id)[0].active_order)
            compare(floor.filter(t => t.id === target.id)[0].active_order.id, first.id)

            StandIn.clearBanners()
            tap("billButton", sidebar)
            let dialog = null
            tryVerify(() => (dialog = findChild(app, "posPaymentDialog")) !== null && dialog.opened, waitLimit,
                      "no payment dialog; banners " + JSON.stringify(StandIn.banners()))
            tryCompare(shown("confirmButton", dialog), "text", "Complete • ₹" + money(kept.total), waitLimit)
            compare(shown("paymentSubtitle", dialog).text, "Dine-In • Table " + target.table_code)
            tap("paymentCancel", dialog)
            tryVerify(() => !dialog.visible)
        }

        // A table the server holds two open orders on (a server that does not merge): "Bill"
        // bills neither alone, it lists both to settle each.
        function test_tableWithTwoOrdersListsThem() {
            const free = freeTables()
            verify(free.length >= 3, JSON.stringify(free))
            const table = free[free.length - 3]
            const one = place({"order_type": "dine_in", "table_id": table.id}, [[8, 1]])
            const two = place({"order_type": "dine_in", "table_id": table.id}, [[13, 1]])

            openApp("cashier")
            openFromSidebar("POS Terminal")
            tap("orderType_0")
            const tables = openedPopup("posTableDialog")
            tap("tableCard_" + table.table_code, tables.contentItem)
            tryVerify(() => !tables.visible)
            const pays = StandIn.requestCount("POST", "/api/v1/pos/orders/*")
            tap("billButton", shown("posCartSidebar"))
            const sheet = openedPopup("posOngoingSheet")
            compare(waitFor("ongoingTableTitle", sheet).text, "Running orders of Table " + table.table_code)
            for (const o of [one, two])
                verify(waitFor("ongoing_" + o.formatted_order_number, sheet))
            tryVerify(() => shownWhere(item => item.objectName.startsWith("ongoing_")
                                       && item.objectName !== "ongoing_" + one.formatted_order_number
                                       && item.objectName !== "ongoing_" + two.formatted_order_number, sheet) === null)
            verify(findChild(app, "posPaymentDialog") === null || !findChild(app, "posPaymentDialog").opened)
            compare(StandIn.requestCount("POST", "/api/v1/pos/orders/*"), pays)
        }

        // Part paid, then the balance put on the customer's account from Due Payments: the
        // dialog describes the order itself, says the balance went on account, and the server
        // keeps one due record of the balance.
        function test_balanceGoesOnAccountOnce() {
            const fatima = StandIn.read("/api/v1/pos/customers?search=Fatima").customers[0]
            const placed = place({"order_type": "pickup", "customer_id": fatima.id, "customer": {"name": fatima.name}},
                                 [[10, 2], [13, 1]])
            const payPath = "/api/v1/pos/orders/" + placed.id + "/pay"
            verify(StandIn.send("POST", payPath, {"payment_method": "due"}).status)
            verify(StandIn.send("POST", payPath, {"payment_method": "cash", "amount": 200}).status)
            const before = serverOrder(placed.id)
            const balance = before.total - before.amount_paid

            openApp("cashier")
            openFromDirectory(22)
            tap(waitForText(placed.formatted_order_number, waitFor("dueList")))
            const sheet = openedPopup("posOrderBillSheet")
            tap("addPaymentButton", sheet)
            const dialog = openedPopup("posPaymentDialog")
            compare(shown("paymentSubtitle", dialog).text, "Order " + placed.formatted_order_number)
            compare(stripTexts(dialog), ["Items", "3 items", "Subtotal", "₹" + before.sub_total.toFixed(2),
                                         "Tax (GST)", "₹" + before.total_tax_amount.toFixed(2)])
            tryCompare(shown("confirmButton", dialog), "text", "Complete • ₹" + money(balance), waitLimit)
            tap("tabDue", dialog)
            compare(waitFor("dueCustomer", dialog).text, fatima.name)
            compare(shown("dueDebit", dialog).text, "₹" + balance.toFixed(2))
            tap("confirmButton", dialog)
            waitFor("successView", dialog)
            compare(shown("successTitle", dialog).text, "Added to Customer Account")
            compare(shown("receivedLine", dialog).text, "₹" + money(balance) + " put on the account of " + fatima.name)

            const dues = StandIn.read("/api/v1/payments/due?all=true").data.filter(d => d.order_id === placed.id)
            compare(dues.length, 1)
            verify(near(dues[0].amount, balance), dues[0].amount)
            const after = serverOrder(placed.id)
            compare(after.payment_status, "due")
            verify(near(after.amount_paid, 200))
            tap("successClose", dialog)
            tryVerify(() => !dialog.visible)
        }

        // A balance owed since an earlier day, settled from Due Payments: the dialog shows that
        // order's customer, units, subtotal, tax and balance, as the server holds them.
        function test_olderDueIsDescribedAsItself() {
            const today = new Date().toISOString().slice(0, 10)
            const older = StandIn.read("/api/v1/payments/due?all=true").data.filter(d => d.created_at.slice(0, 10) < today)
            verify(older.length > 0)
            const held = serverOrder(older[0].order_id)
            const units = held.items.reduce((n, i) => n + i.quantity, 0)

            openApp("cashier")
            openFromDirectory(22)
            tap(waitForText(held.formatted_order_number, waitFor("dueList")))
            const sheet = openedPopup("posOrderBillSheet")
            tap("addPaymentButton", sheet)
            const dialog = openedPopup("posPaymentDialog")
            compare(stripTexts(dialog), ["Items", units + " items", "Subtotal", "₹" + held.sub_total.toFixed(2),
                                         held.total_tax_amount > 0 ? "Tax (GST)" : "Tax (0% GST)",
                                         "₹" + held.total_tax_amount.toFixed(2)])
            tryCompare(shown("confirmButton", dialog), "text", "Complete • ₹" + money(held.total - held.amount_paid), waitLimit)
            tap("tabDue", dialog)
            compare(waitFor("dueCustomer", dialog).text, held.customer.name)
            tap("paymentCancel", dialog)
            tryVerify(() => !dialog.visible)
        }
    }
}
