import QtQuick
import QtTest
import Quenmora
import QuenmoraTest
import "../e2e_qml"

// Every button that writes, tapped as a hurried finger does, against the stand-in: each row opens
// its screen, readies a record of its own, taps the button two or three times at once and, where
// the button sits in a form that closes, once more after the server answered; then each request
// the write sends arrived exactly once, and the stand-in's records are as after one tap. The same
// rows are tapped again as a double tap whose second tap comes after the first one's answer has
// arrived (and within the double-click time): one request, the records as after one tap.
Item {
    id: root
    width: 1440
    height: 900

    E2eCase {
        id: table
        name: "OneRequestPerTap"
        frame: root

        function cleanup() { closeApp() }

        // ---- Helpers of the rows ---------------------------------------------------------------

        // A pickup order with one line sent to the kitchen by the stand-in's admin: its answer.
        function placeOrder(itemId) {
            compare(StandIn.start(), "")
            const made = StandIn.send("POST", "/api/v1/pos/orders", {
                "order_type": "pickup", "order_type_id": 2, "actions": ["kot"], "create_kot": true, "is_kot": 1,
                "send_kot": true, "customer": {"name": "Walk-in Guest"},
                "items": [{"item_id": itemId, "quantity": 1}, {"item_id": 5, "quantity": 1}]})
            verify(made.success, JSON.stringify(made))
            return made
        }
        // The POS with the pickup cart of one dish.
        function posWithADish(dish) {
            openFromSidebar("POS Terminal")
            tap(waitForText("Choose Pickup"))
            tryVerify(() => shown("posOrderTypeModal") === null)
            tap("addButton", dishTile(dish))
            tryVerify(() => StandIn.cartCount() === 1)
            return shown("posCartSidebar")
        }
        // The kitchen board showing the ticket's card.
        function kitchenCard(kotId, kotNumber) {
            openFromSidebar("Live KOT")
            tap("syncButton")
            typeInto("kotSearch", String(kotNumber))
            let card = null
            tryVerify(() => (card = shownWhere(item => item.objectName === "kotCard" && item.cardData.ticketId === String(kotId))) !== null,
                      waitLimit, "no card of ticket " + kotId)
            return card
        }
        // The first shown item named so whose text (or label) holds the text.
        function shownNamedWith(name, text, from) {
            return shownWhere(item => item.objectName === name && JSON.stringify(item.cardData || item.card || item.modelData || {}).indexOf(text) >= 0, from)
        }
        function unique(word) { return word + " " + Date.now() % 1000000 }
        // An order the stand-in takes as the POS sends it; lines are [dish id, quantity].
        function place(header, lines) {
            compare(StandIn.start(), "")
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

        // ---- The table -------------------------------------------------------------------------

        function test_oneRequestPerTap_data() {
            return [
                {tag: "POS: KOT", role: "cashier", requests: [["POST", "/api/v1/pos/orders"]],
                 prepare: t => {
                     const sidebar = t.posWithADish("Samosa (2 pcs)")
                     return {button: t.waitFor("kotButton", sidebar), orders: t.todaysOrderCount()}
                 },
                 check: (t, c) => {
                     t.compare(t.todaysOrderCount(), c.orders + 1)
                     t.compare(t.newestOrder().kots.length, 1)
                 }},
                {tag: "POS: KOT & Print", role: "cashier", requests: [["POST", "/api/v1/pos/orders"]],
                 prepare: t => {
                     const sidebar = t.posWithADish("Egg Bhurji")
                     return {button: t.waitFor("kotPrintButton", sidebar), orders: t.todaysOrderCount()}
                 },
                 check: (t, c) => {
                     t.compare(t.todaysOrderCount(), c.orders + 1)
                     const preview = t.openedPopup("posReceiptPreview")
                     preview.close()
                 }},
                {tag: "POS: Bill, then payment Complete", role: "cashier",
                 requests: [["POST", "/api/v1/pos/orders"], ["POST", "/api/v1/pos/orders/*"]],
                 prepare: t => {
                     t.posWithADish("Masala Dosa")
                     t.tapRepeatedly("billButton", 2)
                     const dialog = t.openedPopup("posPaymentDialog")
                     t.tap("exactChip", dialog)
                     return {button: t.waitFor("confirmButton", dialog), popup: dialog}
                 },
                 check: (t, c) => {
                     const stored = t.newestOrder()
                     t.compare(stored.payments.length, 1)
                     t.compare(stored.payment_status, "paid")
                     t.tap("successClose", c.popup)
                 }},
                // Each stage of a ticket, double-tapped: one step, read back from the server.
                {tag: "Kitchen: Start Cooking", role: "chef", taps: 2, requests: [["", "/api/v1/kots/*"]],
                 prepare: t => t.kitchenStage(null),
                 check: (t, c) => t.compare(t.ticketStatus(c.made), "in_kitchen")},
                {tag: "Kitchen: Food is Ready", role: "chef", taps: 2, requests: [["", "/api/v1/kots/*"]],
                 prepare: t => t.kitchenStage("in_kitchen"),
                 check: (t, c) => t.compare(t.ticketStatus(c.made), "food_ready")},
                {tag: "Kitchen: Serve Order", role: "chef", taps: 2, requests: [["", "/api/v1/kots/*"]],
                 prepare: t => t.kitchenStage("food_ready"),
                 check: (t, c) => t.compare(t.ticketStatus(c.made), "served")},
                {tag: "POS: Merge Tables", role: "cashier", requests: [["POST", "/api/v1/pos/tables/merge"]],
                 prepare: t => {
                     const free = t.freeTables()
                     t.verify(free.length >= 2, JSON.stringify(free))
                     const target = free[free.length - 2], source = free[free.length - 1]
                     const first = t.place({"order_type": "dine_in", "table_id": target.id}, [[8, 1]])
                     const second = t.place({"order_type": "dine_in", "table_id": source.id}, [[13, 1]])
                     t.openFromSidebar("POS Terminal")
                     t.tap("orderType_0")
                     const tables = t.openedPopup("posTableDialog")
                     t.tap("tableCard_" + target.table_code, tables.contentItem)
                     t.tryVerify(() => !tables.visible)
                     t.tap("changeOrMerge", t.shown("posCartSidebar"))
                     const merge = t.openedPopup("posMergeDialog")
                     t.tap("mergeRow_" + source.id, merge.contentItem)
                     return {button: t.waitFor("mergeButton", merge.contentItem), popup: merge, first: first, second: second}
                 },
                 check: (t, c) => {
                     t.compare(t.serverOrder(c.second.id).status, "merged")
                     t.compare(t.serverOrder(c.first.id).items.length, 2)
                 }},
                {tag: "Kitchen: ticket Cancel", role: "chef", requests: [["POST", "/api/v1/kots/*"]],
                 prepare: t => {
                     const made = t.placeOrder(4)
                     const card = t.kitchenCard(made.kot.id, made.kot.kot_number)
                     t.tap("cancelButton", card)
                     const dialog = t.openedPopup("cancelDialog")
                     return {button: t.waitFor("confirmCancel", dialog.footer), popup: dialog, made: made}
                 },
                 check: (t, c) => t.compare(t.ticketStatus(c.made), "cancelled")},
                {tag: "Kitchen: remove item", role: "chef", requests: [["POST", "/api/v1/kots/items/*"]],
                 prepare: t => {
                     const made = t.placeOrder(4)
                     const card = t.kitchenCard(made.kot.id, made.kot.kot_number)
                     t.tap("removeLineButton", card)
                     const dialog = t.openedPopup("removeDialog")
                     return {button: t.waitFor("confirmRemove", dialog.footer), popup: dialog, made: made}
                 },
                 check: (t, c) => {
                     const stored = StandIn.read("/api/v1/orders/" + c.made.order.id).order
                     t.compare(stored.items.filter(i => i.status !== "cancelled").length, 1)
                 }},
                // The waiter-call board.
                {tag: "Waiter calls: Mark Attended", role: "waiter", requests: [["POST", "/api/v1/waiter-requests/*"]],
                 prepare: t => {
                     const call = t.openCall()
                     t.callCard(call.table_code)
                     return {button: t.buttonIn(i => i.objectName === "callCard" && i.card && i.card.tableCode === call.table_code,
                                                "markAttended"), call: call}
                 },
                 check: (t, c) => t.compare(t.callResolved(c.call.id), true)},
                {tag: "Waiter calls: Resolve All", role: "waiter", requests: [["POST", "/api/v1/waiter-requests/*"]],
                 prepare: t => {
                     const call = t.openCall()
                     t.callCard(call.table_code)
                     return {button: t.waitFor("resolveAll"), call: call}
                 },
                 check: (t, c) => t.compare(t.callResolved(c.call.id), true)},
                {tag: "Waiter calls: Simulate Call", role: "waiter", requests: [["POST", "/api/v1/waiter-requests*"]],
                 prepare: t => {
                     StandIn.send("POST", "/api/v1/waiter-requests/complete", {})
                     t.openFromDirectory(11)
                     t.tap("simulateCall")
                     const sheet = t.openedPopup("raiseCallSheet")
                     t.tryVerify(() => t.waitFor("tableBox", sheet).currentIndex === 0)
                     t.choose("typeBox", "Clean Table", sheet)
                     return {button: t.waitFor("ringBell", sheet), popup: sheet, table: t.waitFor("tableBox", sheet).currentText}
                 },
                 check: (t, c) => {
                     const open = StandIn.read("/api/v1/waiter-requests").requests_list.filter(r => !r.is_resolved)
                     t.compare(open.map(r => r.table_code + " " + r.request_type), [c.table + " Clean Table"])
                 }},
                {tag: "POS: customer Save", role: "cashier", requests: [["POST", "/api/v1/pos/customers"]],
                 prepare: t => {
                     t.posWithADish("Samosa (2 pcs)")
                     t.tap("customerEdit")
                     const dialog = t.openedPopup("posCustomerModal")
                     const name = t.unique("Tap Guest")
                     t.typeInto("customerName", name, dialog)
                     t.typeInto("customerPhone", "98" + String(Date.now()).slice(-8), dialog)
                     return {button: t.waitFor("customerSave", dialog), popup: dialog, name: name}
                 },
                 check: (t, c) => t.compare(StandIn.read("/api/v1/customers?search=" + encodeURIComponent(c.name)).customers
                                            .filter(x => x.name === c.name).length, 1)},
                {tag: "POS: draft Delete", role: "admin", requests: [["DELETE", "/api/v1/orders/*"]],
                 prepare: t => {
                     compare(StandIn.start(), "")
                     const draft = StandIn.send("POST", "/api/v1/pos/orders", {
                         "order_type": "pickup", "order_type_id": 2, "actions": ["draft"], "customer": {"name": "Walk-in Guest"},
                         "items": [{"item_id": 1, "quantity": 1}]})
                     t.verify(draft.success, JSON.stringify(draft))
                     t.openFromSidebar("POS Terminal")
                     t.tap(t.waitForText("Choose Pickup"))
                     t.tap("posDraftsChip")
                     const sheet = t.openedPopup("posDraftsSheet")
                     let card = null
                     t.tryVerify(() => (card = t.shownWhere(i => i.objectName.startsWith("draft_")
                                                                && i.objectName.endsWith(String(draft.order.order_number)), sheet)) !== null,
                                 t.waitLimit, "no card of draft " + draft.order.order_number)
                     t.tap("deleteDraft", card)
                     const confirm = t.openedPopup("confirmDraftDelete")
                     return {button: t.waitFor("confirmAction", confirm), popup: confirm, draft: draft}
                 },
                 check: (t, c) => t.compare(StandIn.read("/api/v1/orders/" + c.draft.order.id).order, undefined)},
                {tag: "Orders register: Mark Paid, then payment Complete", role: "cashier",
                 requests: [["POST", "/api/v1/pos/orders/*"]],
                 prepare: t => {
                     const made = t.placeOrder(1)
                     t.openFromSidebar("Orders & Bills")
                     let card = t.waitForText(made.order.formatted_order_number, t.waitFor("orderGrid"))
                     while (card.objectName !== "orderCard")
                         card = card.parent
                     t.tapRepeatedly(t.waitFor("markPaidButton", card), 2)
                     const dialog = t.openedPopup("posPaymentDialog")
                     t.tap("tabUpi", dialog)
                     return {button: t.waitFor("confirmButton", dialog), popup: dialog, made: made}
                 },
                 check: (t, c) => {
                     const stored = StandIn.read("/api/v1/orders/" + c.made.order.id).order
                     t.compare(stored.payments.length, 1)
                     t.tap("successClose", c.popup)
                 }},
                // Menu management.
                {tag: "Menu Hub: dish Save", role: "admin", requests: [["POST", "/api/v1/menu-items"]],
                 prepare: t => {
                     t.openFromSidebar("Menu Hub")
                     t.waitForText("Desserts", t.waitFor("categoryChip_all").parent)
                     t.tryVerify(() => t.waitFor("menuSelector").count > 1)
                     t.tap("addMenuItemButton")
                     const panel = t.openedPopup("menuItemPanel")
                     const name = t.unique("Tap Kulfi")
                     t.typeInto("nameField", name, panel)
                     t.choose("menuBox", "All Day", panel)
                     t.choose("categoryBox", "Desserts", panel)
                     t.tap("foodType_Veg", panel)
                     t.typeInto("priceField", "90", panel)
                     return {button: t.waitFor("saveButton", panel), popup: panel, name: name}
                 },
                 check: (t, c) => t.compare(StandIn.read("/api/v1/menu-items").menu_items.filter(d => d.item_name === c.name).length, 1)},
                {tag: "Menu Hub: dish Delete", role: "admin", requests: [["DELETE", "/api/v1/menu-items/*"]],
                 prepare: t => {
                     compare(StandIn.start(), "")
                     const name = t.unique("Tap Halwa")
                     const made = StandIn.send("POST", "/api/v1/menu-items", {"item_name": name, "menu_id": 1, "item_category_id": 6,
                                                                             "price": "80", "type": "veg"})
                     t.verify(made.success, JSON.stringify(made))
                     t.openFromSidebar("Menu Hub")
                     const grid = t.waitFor("dishGrid")
                     t.typeInto("searchField", name)
                     let card = null
                     t.tryVerify(() => (card = t.shownWhere(i => i.deleteRequested !== undefined && i.name === name, grid)) !== null,
                                 t.waitLimit, "no card of " + name)
                     t.tap("deleteButton", card)
                     const dialog = t.openedPopup("deleteDialog")
                     return {button: t.waitFor("confirmDelete", dialog.footer), popup: dialog, name: name}
                 },
                 check: (t, c) => t.compare(StandIn.read("/api/v1/menu-items").menu_items.filter(d => d.item_name === c.name).length, 0)},
                {tag: "Item Categories: Save", role: "admin", requests: [["POST", "/api/v1/item-categories"]],
                 prepare: t => {
                     t.openFromDirectory(20)
                     t.tap("addCategoryButton")
                     const dialog = t.openedPopup("categoryNameDialog")
                     const name = t.unique("Tap Sides")
                     t.typeInto("categoryNameField", name, dialog)
                     return {button: t.waitFor("saveCategoryButton", dialog.footer), popup: dialog, name: name}
                 },
                 check: (t, c) => t.compare(t.categoriesNamed(c.name), 1)},
                {tag: "Item Categories: Delete", role: "admin", requests: [["DELETE", "/api/v1/item-categories/*"]],
                 prepare: t => {
                     compare(StandIn.start(), "")
                     const name = t.unique("Tap Gone")
                     t.verify(StandIn.send("POST", "/api/v1/item-categories", {"category_name": name}).success)
                     t.openFromDirectory(20)
                     const list = t.waitFor("categoryList")
                     t.typeInto("categorySearch", name)
                     t.tryVerify(() => list.count === 1)
                     t.tap("deleteCategory", list)
                     const dialog = t.openedPopup("deleteCategoryDialog")
                     return {button: t.waitFor("confirmDeleteCategory", dialog.footer), popup: dialog, name: name}
                 },
                 check: (t, c) => t.compare(t.categoriesNamed(c.name), 0)},
                {tag: "Menus: Save Menu", role: "admin", requests: [["POST", "/api/v1/menus"]],
                 prepare: t => {
                     t.openFromDirectory(19)
                     t.tap("addMenuButton")
                     const dialog = t.openedPopup("addMenuDialog")
                     const name = t.unique("Tap Brunch")
                     t.typeInto("menuNameField", name, dialog)
                     return {button: t.waitFor("saveMenuButton", dialog.footer), popup: dialog, name: name}
                 },
                 check: (t, c) => t.compare(StandIn.read("/api/v1/menus").menus.filter(m => m.menu_name === c.name).length, 1)},
                {tag: "Menus: Bulk Upload", role: "admin", requests: [["POST", "/api/v1/menu-items/bulk-import"]],
                 prepare: t => {
                     const name = t.unique("Tap Lassi")
                     const path = Rig.writeFile("taps.csv", t.hex("Item Name,Item Category,Menu Slot,Price\n" + name + ",Drinks,All Day,60\n"))
                     t.openFromDirectory(19)
                     t.tap("bulkUploadButton")
                     const sheet = t.openedPopup("bulkUploadSheet")
                     Rig.nextFile(path)
                     t.tap("fileArea", sheet)
                     t.waitForText("taps.csv", sheet)
                     return {button: t.waitFor("startUploadButton", sheet), popup: sheet, name: name}
                 },
                 check: (t, c) => t.compare(StandIn.read("/api/v1/menu-items").menu_items.filter(d => d.item_name === c.name).length, 1)},
                // People.
                {tag: "Customers: Save", role: "admin", requests: [["POST", "/api/v1/customers"]],
                 prepare: t => {
                     t.openFromDirectory(12)
                     t.tap("addCustomerButton")
                     const dialog = t.openedPopup("customerFormDialog")
                     const name = t.unique("Tap Customer")
                     t.typeInto("nameField", name, dialog)
                     t.typeInto("phoneField", "97" + String(Date.now()).slice(-8), dialog)
                     return {button: t.waitFor("saveCustomerButton", dialog), popup: dialog, name: name}
                 },
                 check: (t, c) => t.compare(StandIn.read("/api/v1/customers").customers.filter(x => x.name === c.name).length, 1)},
                {tag: "Delivery executives: Save", role: "admin", requests: [["POST", "/api/v1/delivery-executives"]],
                 prepare: t => {
                     t.openFromDirectory(14)
                     t.tap("addExecutiveButton")
                     const dialog = t.openedPopup("riderFormDialog")
                     const name = t.unique("Tap Rider")
                     t.typeInto("riderName", name, dialog)
                     t.typeInto("riderPhone", "96" + String(Date.now()).slice(-8), dialog)
                     return {button: t.waitFor("saveRiderButton", dialog), popup: dialog, name: name}
                 },
                 check: (t, c) => t.compare(t.listed("/api/v1/delivery-executives?all=true", ["data", "delivery_executives"])
                                            .filter(x => x.name === c.name).length, 1)},
                // Floor and reservations.
                {tag: "Tables: Save", role: "admin", requests: [["POST", "/api/v1/tables"]],
                 prepare: t => {
                     t.openFromSidebar("Tables & QR")
                     t.tap("addTableButton")
                     const dialog = t.openedPopup("tableFormDialog")
                     const code = "TT" + String(Date.now()).slice(-4)
                     t.typeInto("codeField", code, dialog)
                     t.typeInto("capacityField", "2", dialog)
                     return {button: t.waitFor("saveTable", dialog), popup: dialog, code: code}
                 },
                 check: (t, c) => t.compare(StandIn.read("/api/v1/tables").tables.filter(x => x.table_code === c.code).length, 1)},
                // A table's QR code: "Regenerate" asks first; its confirmation writes.
                {tag: "QR codes: Regenerate", role: "admin", requests: [["POST", "/api/v1/qrcodes/regenerate/*"]],
                 prepare: t => {
                     t.openFromDirectory(7)
                     let card = null
                     t.tryVerify(() => (card = t.shownWhere(i => i.objectName === "qrCard" && i.modelData.hasLink === true)) !== null,
                                 t.waitLimit, "no QR card with its link")
                     const tableId = card.modelData.tableId, link = card.modelData.payload
                     t.tap(t.waitFor("qrRegenerate", card))
                     const dialog = t.openedPopup("regenerateConfirm")
                     t.verify(t.shown("confirmQuestion", dialog).text.indexOf("stops working") > 0)
                     return {button: t.waitFor("confirmAction", dialog.footer), popup: dialog, tableId: tableId, link: link}
                 },
                 check: (t, c) => {
                     const table = t.listed("/api/v1/tables", ["tables", "data"]).filter(x => String(x.id) === c.tableId)[0]
                     t.verify(table.table_order_url && table.table_order_url !== c.link, JSON.stringify(table))
                 }},
                {tag: "Areas: Save", role: "admin", requests: [["POST", "/api/v1/areas"]],
                 prepare: t => {
                     t.openFromDirectory(6)
                     t.tap("addArea")
                     const dialog = t.openedPopup("areaDialog")
                     const name = t.unique("Tap Patio")
                     t.typeInto("areaNameField", name, dialog)
                     return {button: t.waitFor("saveArea", dialog), popup: dialog, name: name}
                 },
                 check: (t, c) => t.compare(t.listed("/api/v1/areas", ["areas", "data"]).filter(x => x.area_name === c.name).length, 1)},
                {tag: "Reservations: Confirm & Reserve Table", role: "admin", requests: [["POST", "/api/v1/reservations"]],
                 prepare: t => {
                     t.openFromSidebar("Reservations")
                     t.tap("newReservation")
                     const sheet = t.openedPopup("bookingSheet")
                     const name = t.unique("Tap Booking")
                     t.typeInto("guestName", name, sheet)
                     t.typeInto("guestPhone", "95" + String(Date.now()).slice(-8), sheet)
                     return {button: t.waitFor("confirmBooking", sheet), popup: sheet, name: name}
                 },
                 check: (t, c) => t.compare(t.listed("/api/v1/reservations", ["reservations", "data"])
                                            .filter(x => x.customer_name === c.name).length, 1)},
                // Money.
                {tag: "Expenses: Save Expense", role: "admin", requests: [["POST", "/api/v1/expenses"]],
                 prepare: t => {
                     t.openFromDirectory(15)
                     t.tap("addExpenseButton")
                     const dialog = t.openedPopup("expenseFormDialog")
                     const title = t.unique("Tap Ice")
                     t.typeInto("titleField", title, dialog)
                     t.choose("categoryField", "Utilities", dialog)
                     t.typeInto("amountField", "950", dialog)
                     return {button: t.waitFor("saveExpenseButton", dialog), popup: dialog, title: title}
                 },
                 check: (t, c) => t.compare(StandIn.read("/api/v1/expenses").data.filter(e => e.expense_title === c.title)
                                            .map(e => e.amount), [950])},
                {tag: "Expense report: Pay", role: "admin", requests: [["PUT", "/api/v1/expenses/*"]],
                 prepare: t => {
                     compare(StandIn.start(), "")
                     const title = t.unique("Tap Gas")
                     const utilities = StandIn.read("/api/v1/expense-categories").data.filter(x => x.name === "Utilities")[0]
                     const made = StandIn.send("POST", "/api/v1/expenses", {"expense_title": title, "expense_category_id": utilities.id,
                                               "amount": 300, "payment_status": "pending", "expense_date": Qt.formatDate(new Date(), "yyyy-MM-dd")})
                     t.verify(made.success, JSON.stringify(made))
                     t.openFromDirectory(27)
                     t.tap("tab_outstandingPaymentReport")
                     let row = null
                     t.tryVerify(() => (row = t.shownWhere(i => (i.objectName === "expenseRow" || i.objectName === "expenseCard")
                                                           && t.shownText(title, i) !== null)) !== null, t.waitLimit, "no row of " + title)
                     // "Pay" asks first; the dialog's "Mark Paid" is the button that writes.
                     t.tap(t.waitFor("payButton", row))
                     const dialog = t.openedPopup("settleDialog")
                     t.choose("settleMethod", "Cash", dialog)
                     return {button: t.waitFor("settleConfirm", dialog.footer), popup: dialog, title: title}
                 },
                 check: (t, c) => t.compare(StandIn.read("/api/v1/expenses").data.filter(e => e.expense_title === c.title)
                                            .map(e => e.payment_status), ["paid"])},
                // Administration.
                {tag: "Staff: add", role: "admin", requests: [["POST", "/api/v1/staff"]],
                 prepare: t => {
                     t.openFromSidebar("Staff & Roles")
                     t.tap("addStaff")
                     const dialog = t.openedPopup("staffFormDialog")
                     const stamp = String(Date.now()).slice(-6)
                     t.typeInto("staffName", "Tap Waiter " + stamp, dialog)
                     t.typeInto("staffEmail", "tap" + stamp + "@quenmora.test", dialog)
                     t.typeInto("staffPhone", "94" + String(Date.now()).slice(-8), dialog)
                     t.typeInto("staffPassword", "tables-2468", dialog)
                     t.choose("staffRole", "Waiter", dialog)
                     return {button: t.waitFor("saveStaff", dialog), popup: dialog, email: "tap" + stamp + "@quenmora.test"}
                 },
                 check: (t, c) => t.compare(StandIn.read("/api/v1/staff").data.filter(x => x.email === c.email).length, 1)},
                {tag: "Staff: role change", role: "admin", requests: [["PUT", "/api/v1/staff/*"]],
                 prepare: t => {
                     compare(StandIn.start(), "")
                     const stamp = String(Date.now()).slice(-6)
                     const email = "role" + stamp + "@quenmora.test"
                     const made = StandIn.send("POST", "/api/v1/staff", {"name": "Tap Cook " + stamp, "email": email,
                                               "phone": "93" + String(Date.now()).slice(-8), "phone_code": "91", "role": "waiter",
                                               "password": "tables-2468", "password_confirmation": "tables-2468"})
                     t.verify(made.success, JSON.stringify(made))
                     const member = StandIn.read("/api/v1/staff").data.filter(x => x.email === email)[0]
                     t.openFromSidebar("Staff & Roles")
                     t.waitFor("staffRow_" + member.id)
                     t.tap("updateStaff", () => t.shown("staffRow_" + member.id))
                     const dialog = t.openedPopup("staffFormDialog")
                     t.choose("staffRole", "Chef", dialog)
                     // The details, then the role: one request each.
                     return {button: t.waitFor("saveStaff", dialog), popup: dialog, id: member.id,
                             requests: [["PUT", "/api/v1/staff/" + member.id], ["PUT", "/api/v1/staff/" + member.id + "/role"]]}
                 },
                 check: (t, c) => t.compare(StandIn.read("/api/v1/staff").data.filter(x => x.id === c.id).map(x => x.role_name), ["chef"])},
                {tag: "Roles: Create Role", role: "admin", requests: [["POST", "/api/v1/roles"]],
                 prepare: t => {
                     t.openFromSidebar("Staff & Roles")
                     t.tap("openRoles")
                     t.tap("manageRole")
                     const dialog = t.openedPopup("manageRolesDialog")
                     const name = "Tap Host " + String(Date.now()).slice(-5)
                     t.typeInto("roleNameField", name, dialog)
                     return {button: t.waitFor("createRole", dialog), popup: dialog, name: name}
                 },
                 check: (t, c) => t.compare(t.listed("/api/v1/roles", ["data", "roles"])
                                            .filter(r => (r.display_name || r.name) === c.name).length, 1)},
                {tag: "Settings: tax Create Tax", role: "admin", requests: [["POST", "/api/v1/taxes"]],
                 prepare: t => {
                     t.openFromDirectory(18)
                     t.tap("taxesTab")
                     t.tap("addTax")
                     const dialog = t.openedPopup("taxDialog")
                     const name = t.unique("Tap Cess")
                     t.typeInto("taxName", name, dialog)
                     t.typeInto("taxPercent", "1", dialog)
                     return {button: t.waitFor("saveTax", dialog), popup: dialog, name: name}
                 },
                 check: (t, c) => t.compare(t.listed("/api/v1/taxes", ["taxes", "data"]).filter(x => x.tax_name === c.name).length, 1)},
                {tag: "Settings: Save Changes", role: "admin", requests: [["POST", "/api/v1/restaurant-settings"]],
                 prepare: t => {
                     t.openFromDirectory(18)
                     const field = t.waitFor("addressField")
                     t.tryVerify(() => t.editableIn(field).text.length > 0)
                     const address = t.unique("12 Tap Road")
                     t.typeInto("addressField", address)
                     return {button: t.waitFor("saveChanges"), address: address}
                 },
                 check: (t, c) => t.compare(JSON.stringify(StandIn.read("/api/v1/restaurant-settings")).indexOf(c.address) >= 0, true)},
                {tag: "Settings: logo Upload Now", role: "admin", requests: [["POST", "/api/v1/restaurant-settings"]],
                 prepare: t => {
                     const png = "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
                                 + "0000000d49444154789c63f8cfc0f01f00050001ff89993d1d0000000049454e44ae426082"
                     Rig.nextPicture(Rig.writeFile("taplogo.png", png))
                     t.openFromDirectory(18)
                     t.tryVerify(() => t.editableIn(t.waitFor("nameField")).text.length > 0)
                     t.tap("logoButton")
                     const sheet = t.openedPopup("logoSheet")
                     t.tap("chooseGallery", sheet)
                     const confirm = t.openedPopup("logoConfirm")
                     return {button: t.waitFor("uploadNow", confirm), popup: confirm}
                 },
                 check: (t, c) => {
                     const sent = StandIn.lastBody("POST", "/api/v1/restaurant-settings")
                     t.compare(sent.files.length, 1)
                 }},
                {tag: "Branches: Save Branch", role: "admin", requests: [["POST", "/api/v1/branches"]],
                 prepare: t => {
                     t.openFromSidebar("Branch Management")
                     t.tap("addBranch")
                     const panel = t.openedPopup("branchPanel")
                     const name = t.unique("HSR Layout")
                     t.typeInto("branchName", name, panel)
                     return {button: t.waitFor("saveBranch", panel), popup: panel, name: name}
                 },
                 check: (t, c) => t.compare(t.listed("/api/v1/branches", ["branches", "data"]).filter(b => b.name === c.name).length, 1)},
                {tag: "Branches: Switch", role: "admin", requests: [["POST", "/api/v1/branches/switch"]],
                 prepare: t => {
                     t.openFromSidebar("Branch Management")
                     // The list is drawn anew when its load lands: pick the card once the loads are over.
                     t.tryVerify(() => StandIn.requestsEnded(), t.waitLimit, "the branch list still loads")
                     let card = null
                     t.tryVerify(() => (card = t.shownWhere(i => i.objectName === "branchCard" && t.shown("switchBranch", i) !== null)) !== null,
                                 t.waitLimit, "no branch to switch to")
                     const name = t.shown("branchName", card).text
                     return {button: t.buttonIn(i => i.objectName === "branchCard" && t.shownText(name, i) !== null, "switchBranch"),
                             name: name}
                 },
                 check: (t, c) => {
                     // The server keeps the branch with the app's session: the switch named that branch, and the
                     // app shows it current.
                     const branch = t.listed("/api/v1/branches", ["branches", "data"]).filter(b => b.name === c.name)[0]
                     t.compare(StandIn.lastBody("POST", "/api/v1/branches/switch").branch_id, branch.id)
                     t.tryVerify(() => t.shownWhere(i => i.objectName === "branchCard" && t.shownText(c.name, i) !== null
                                                         && t.shown("switchBranch", i) === null) !== null)
                 }},
            ]
        }

        function test_oneRequestPerTap(row) {
            openApp(row.role)
            const ctx = row.prepare(table)
            const requests = ctx.requests || row.requests
            const before = requests.map(r => StandIn.requestCount(r[0], r[1]))
            tapRepeatedly(ctx.button, row.taps || 3)
            requests.forEach((r, i) => waitForRequests(r[0], r[1], before[i] + 1))
            verify(StandIn.requestsEnded())
            // The server has answered: a tap on the button while its form closes.
            if (ctx.popup && ctx.popup.visible && ctx.button.visible) {
                mouseClick(ctx.button)
                verify(StandIn.requestsEnded())
            }
            requests.forEach((r, i) => compare(StandIn.requestCount(r[0], r[1]), before[i] + 1, row.tag + ": " + r.join(" ")))
            if (row.check)
                row.check(table, ctx)
        }

        // A double tap whose second tap comes after the first one's answer has arrived, within the
        // double-click time (the taps' own times): the second is part of the same tap.
        function test_doubleTapAfterTheAnswer_data() { return test_oneRequestPerTap_data() }
        function test_doubleTapAfterTheAnswer(row) {
            openApp(row.role)
            const ctx = row.prepare(table)
            const requests = ctx.requests || row.requests
            const before = requests.map(r => StandIn.requestCount(r[0], r[1]))
            const interval = Rig.doubleClickInterval()
            const button = restingTarget(ctx.button)
            const window = root.Window.contentItem
            const at = button.mapToItem(window, button.width / 2, button.height / 2)
            Rig.tapAt(window, at.x, at.y, 10 * interval)
            requests.forEach((r, i) => waitForRequests(r[0], r[1], before[i] + 1))
            verify(StandIn.requestsEnded())
            Rig.tapAt(window, at.x, at.y, interval / 2)
            verify(StandIn.requestsEnded())
            requests.forEach((r, i) => compare(StandIn.requestCount(r[0], r[1]), before[i] + 1, row.tag + ": " + r.join(" ")))
            if (row.check)
                row.check(table, ctx)
        }

        // An editor that stays open once saved (the settings page), tapped as a finger that is a
        // little slow: three taps, each after the answer to the one before, the last one later
        // than the double-click time after the second. One save: the form sends again only once
        // it has been edited, and then once more.
        function test_slowTapsOnAnEditorThatStaysOpen_data() {
            return test_oneRequestPerTap_data().filter(r => r.tag === "Settings: Save Changes")
        }
        function test_slowTapsOnAnEditorThatStaysOpen(row) {
            openApp(row.role)
            const ctx = row.prepare(table)
            const requests = ctx.requests || row.requests
            const before = requests.map(r => StandIn.requestCount(r[0], r[1]))
            const interval = Rig.doubleClickInterval()
            const button = restingTarget(ctx.button)
            const window = root.Window.contentItem
            const at = button.mapToItem(window, button.width / 2, button.height / 2)
            for (const after of [10 * interval, 250, interval + 50]) {
                Rig.tapAt(window, at.x, at.y, after)
                requests.forEach((r, i) => waitForRequests(r[0], r[1], before[i] + 1))
                verify(StandIn.requestsEnded())
            }
            requests.forEach((r, i) => compare(StandIn.requestCount(r[0], r[1]), before[i] + 1, row.tag + ": " + r.join(" ")))
            if (row.check)
                row.check(table, ctx)
            // Edited: it saves again.
            const address = unique("14 Tap Road")
            typeInto("addressField", address)
            Rig.tapAt(window, at.x, at.y, 10 * interval)
            requests.forEach((r, i) => waitForRequests(r[0], r[1], before[i] + 2))
            verify(StandIn.requestsEnded())
            requests.forEach((r, i) => compare(StandIn.requestCount(r[0], r[1]), before[i] + 2, row.tag + ": " + r.join(" ")))
            row.check(table, {address: address})
        }

        // ---- Taps while a row goes ------------------------------------------------------------

        // The writes that take a row away (or change what a list shows of it): the rows above
        // that do, and these.
        function rowRemovals() {
            return [
                {tag: "Reservations: Cancel Booking", role: "admin", requests: [["DELETE", "/api/v1/reservations/*"]],
                 prepare: t => {
                     const booking = t.booking(t.unique("Tap Guest"))
                     t.openFromSidebar("Reservations")
                     t.typeInto("reservationSearch", booking.name)
                     t.tap(t.buttonBeside("reservationsGrid", booking.name, "deleteBooking"))
                     const dialog = t.openedPopup("cancelBookingDialog")
                     return {button: t.waitFor("confirmCancelBooking", dialog.footer), popup: dialog, id: booking.id}
                 },
                 check: (t, c) => t.compare(t.listed("/api/v1/reservations", ["reservations", "data"])
                                            .filter(r => r.id === c.id).length, 0)},
                // The entry of a booking's status list: the card is drawn anew once the status is taken.
                {tag: "Reservations: status change", role: "admin", requests: [["PUT", "/api/v1/reservations/*"]],
                 prepare: t => {
                     const booking = t.booking(t.unique("Tap Party"))
                     t.openFromSidebar("Reservations")
                     t.typeInto("reservationSearch", booking.name)
                     const picker = t.tap(t.buttonBeside("reservationsGrid", booking.name, "statusPicker"))
                     t.tryVerify(() => picker.popup.opened, t.waitLimit, "the status list does not open")
                     return {button: t.waitForText("🟢 Confirmed", picker.popup.contentItem), popup: picker.popup, id: booking.id}
                 },
                 check: (t, c) => t.compare(t.listed("/api/v1/reservations", ["reservations", "data"])
                                            .filter(r => r.id === c.id).map(r => r.reservation_status), ["Confirmed"])},
                {tag: "Tables: Delete", role: "admin", requests: [["DELETE", "/api/v1/tables/*"]],
                 prepare: t => {
                     compare(StandIn.start(), "")
                     const code = "TD" + String(Date.now()).slice(-4)
                     const terrace = StandIn.read("/api/v1/areas").areas.find(a => a.area_name === "Terrace")
                     t.verify(StandIn.send("POST", "/api/v1/tables", {"table_code": code, "area_id": terrace.id,
                                                                      "seating_capacity": 2, "status": "active"}).status)
                     t.openFromSidebar("Tables & QR")
                     t.tap(t.buttonBeside("tablesList", code, "editTableButton"))
                     const form = t.openedPopup("tableFormDialog")
                     t.tap("deleteTable", form)
                     const dialog = t.openedPopup("deleteTableDialog")
                     return {button: t.waitFor("confirmDeleteTable", dialog.footer), popup: dialog, code: code}
                 },
                 check: (t, c) => t.compare(StandIn.read("/api/v1/tables").tables.filter(x => x.table_code === c.code).length, 0)},
                {tag: "Areas: Delete", role: "admin", requests: [["DELETE", "/api/v1/areas/*"]],
                 prepare: t => {
                     compare(StandIn.start(), "")
                     const name = t.unique("Tap Courtyard")
                     t.verify(StandIn.send("POST", "/api/v1/areas", {"area_name": name}).status)
                     t.openFromDirectory(6)
                     t.tap(t.buttonBeside("areasList", name, "deleteArea"))
                     const dialog = t.openedPopup("deleteAreaDialog")
                     return {button: t.waitFor("confirmDeleteArea", dialog), popup: dialog, name: name}
                 },
                 check: (t, c) => t.compare(t.listed("/api/v1/areas", ["areas", "data"]).filter(x => x.area_name === c.name).length, 0)},
                {tag: "Customers: Delete", role: "admin", requests: [["DELETE", "/api/v1/customers/*"]],
                 prepare: t => {
                     compare(StandIn.start(), "")
                     const name = t.unique("Tap Regular")
                     t.verify(StandIn.send("POST", "/api/v1/customers", {"name": name, "phone": "93" + String(Date.now()).slice(-8),
                                                                         "phone_code": "91"}).status)
                     t.openFromDirectory(12)
                     t.typeInto("customerSearch", name)
                     t.tap(t.buttonBeside("customerList", name, "deleteChip"))
                     const dialog = t.openedPopup("deleteCustomerDialog")
                     return {button: t.waitFor("confirmAction", dialog.footer), popup: dialog, name: name}
                 },
                 check: (t, c) => t.compare(StandIn.read("/api/v1/customers").customers.filter(x => x.name === c.name).length, 0)},
                {tag: "Delivery executives: Delete", role: "admin", requests: [["DELETE", "/api/v1/delivery-executives/*"]],
                 prepare: t => {
                     compare(StandIn.start(), "")
                     const name = t.unique("Tap Courier")
                     t.verify(StandIn.send("POST", "/api/v1/delivery-executives", {"name": name, "phone": "92" + String(Date.now()).slice(-8),
                                                                                   "phone_code": "91", "status": "available"}).status)
                     t.openFromDirectory(14)
                     t.tap(t.buttonBeside("riderList", name, "deleteButton"))
                     const dialog = t.openedPopup("deleteRiderDialog")
                     return {button: t.waitFor("confirmDeleteRider", dialog.footer), popup: dialog, name: name}
                 },
                 check: (t, c) => t.compare(t.listed("/api/v1/delivery-executives?all=true", ["data", "delivery_executives"])
                                            .filter(x => x.name === c.name).length, 0)},
                {tag: "Staff: Delete", role: "admin", requests: [["DELETE", "/api/v1/staff/*"]],
                 prepare: t => {
                     const member = t.staffMember("Tap Host")
                     t.openFromSidebar("Staff & Roles")
                     t.waitFor("staffRow_" + member.id)
                     t.tap("deleteStaff", () => t.shown("staffRow_" + member.id))
                     const dialog = t.openedPopup("deleteStaffDialog")
                     return {button: t.waitFor("confirmDeleteStaff", dialog.footer), popup: dialog, id: member.id}
                 },
                 check: (t, c) => t.compare(StandIn.read("/api/v1/staff").data.filter(x => x.id === c.id).length, 0)},
                // A role's delete button writes at once, in its row of the roles dialog.
                {tag: "Roles: Delete", role: "admin", requests: [["DELETE", "/api/v1/roles/*"]],
                 prepare: t => {
                     compare(StandIn.start(), "")
                     const made = StandIn.send("POST", "/api/v1/roles", {"display_name": "Tap Runner " + String(Date.now()).slice(-5),
                                                                         "permission_ids": []})
                     t.verify(made.data && made.data.id, JSON.stringify(made))
                     t.openFromSidebar("Staff & Roles")
                     t.tap("openRoles")
                     t.tap("manageRole")
                     const dialog = t.openedPopup("manageRolesDialog")
                     const row = () => t.shown("roleRow_" + made.data.id, dialog)
                     t.tryVerify(() => row() !== null, t.waitLimit, "no row of role " + made.data.id)
                     return {button: () => row() ? t.shown("deleteRole", row()) : null, id: made.data.id}
                 },
                 check: (t, c) => t.compare(t.listed("/api/v1/roles", ["data", "roles"]).filter(r => r.id === c.id).length, 0)},
                {tag: "Expenses: Delete", role: "admin", requests: [["DELETE", "/api/v1/expenses/*"]],
                 prepare: t => {
                     compare(StandIn.start(), "")
                     const title = t.unique("Tap Gas")
                     const utilities = StandIn.read("/api/v1/expense-categories").data.filter(x => x.name === "Utilities")[0]
                     t.verify(StandIn.send("POST", "/api/v1/expenses", {"expense_title": title, "expense_category_id": utilities.id,
                                           "amount": 120, "payment_status": "paid",
                                           "expense_date": Qt.formatDate(new Date(), "yyyy-MM-dd")}).success)
                     t.openFromDirectory(15)
                     t.tap(t.buttonBeside("expenseList", title, "deleteAction"))
                     const dialog = t.openedPopup("deleteExpenseDialog")
                     return {button: t.waitFor("confirmDelete", dialog.footer), popup: dialog, title: title}
                 },
                 check: (t, c) => t.compare(StandIn.read("/api/v1/expenses").data.filter(e => e.expense_title === c.title).length, 0)},
                {tag: "Expense categories: Delete", role: "admin", requests: [["DELETE", "/api/v1/expense-categories/*"]],
                 prepare: t => {
                     compare(StandIn.start(), "")
                     const name = t.unique("Tap Linen")
                     t.verify(StandIn.send("POST", "/api/v1/expense-categories", {"name": name, "description": "", "is_active": 1}).success)
                     t.openFromDirectory(21)
                     t.tap(t.buttonBeside("categoryList", name, "deleteAction"))
                     const dialog = t.openedPopup("deleteCategoryDialog")
                     return {button: t.waitFor("confirmDelete", dialog.footer), popup: dialog, name: name}
                 },
                 check: (t, c) => t.compare(StandIn.read("/api/v1/expense-categories").data.filter(x => x.name === c.name).length, 0)},
                {tag: "Settings: tax Delete", role: "admin", requests: [["DELETE", "/api/v1/taxes/*"]],
                 prepare: t => {
                     compare(StandIn.start(), "")
                     const name = t.unique("Tap Levy")
                     t.verify(StandIn.send("POST", "/api/v1/taxes", {"tax_name": name, "percent": 1}).status)
                     t.openFromDirectory(18)
                     t.tap("taxesTab")
                     t.tap(t.buttonBeside("taxList", name, "deleteTax"))
                     const dialog = t.openedPopup("deleteTaxDialog")
                     return {button: t.waitFor("confirmAction", dialog.footer), popup: dialog, name: name}
                 },
                 check: (t, c) => t.compare(t.listed("/api/v1/taxes", ["taxes", "data"]).filter(x => x.tax_name === c.name).length, 0)},
                {tag: "Branches: Delete", role: "admin", requests: [["DELETE", "/api/v1/branches/*"]],
                 prepare: t => {
                     compare(StandIn.start(), "")
                     const name = t.unique("Tap Annexe")
                     t.verify(StandIn.send("POST", "/api/v1/branches", {"name": name, "address": "1 Tap Lane", "lat": 12.97, "lng": 77.59,
                                                                        "is_active": true}).status)
                     t.openFromSidebar("Branch Management")
                     t.tryVerify(() => StandIn.requestsEnded(), t.waitLimit, "the branch list still loads")
                     t.tap(t.buttonBeside("branchGrid", name, "deleteBranch"))
                     const dialog = t.openedPopup("deleteBranchDialog")
                     return {button: t.waitFor("confirmAction", dialog.footer), popup: dialog, name: name}
                 },
                 check: (t, c) => t.compare(t.listed("/api/v1/branches", ["branches", "data"]).filter(b => b.name === c.name).length, 0)},
            ]
        }
        readonly property var removingRows: ["POS: draft Delete", "Menu Hub: dish Delete", "Item Categories: Delete",
                                             "Kitchen: ticket Cancel", "Kitchen: remove item", "Waiter calls: Mark Attended",
                                             "Waiter calls: Resolve All"]
        // Those whose button writes at once in its row, or in a list that the first tap's answer
        // draws anew beneath it: the test runner's later taps, each a tap of its own, would land on
        // the next row's button, or open the new row's list and take one of its entries (taps
        // the user meant).
        readonly property var directRows: ["Waiter calls: Mark Attended", "Waiter calls: Resolve All", "Roles: Delete",
                                           "Reservations: status change"]

        // Three taps where the button was, 90 and 340 ms after the first, while its row goes (its
        // confirmation closes, the answer lands, the list is drawn anew): as a finger's, each
        // press carries its time; as the test runner's, each is a tap of its own (past the
        // double-click time of the one before). One request, the records as after one tap.
        function test_tapsWhileTheRowGoes_data() {
            const rows = test_oneRequestPerTap_data().filter(r => removingRows.indexOf(r.tag) >= 0).concat(rowRemovals())
            const out = []
            for (const r of rows) {
                out.push(Object.assign({}, r, {tag: r.tag + ", a finger", runner: false}))
                if (directRows.indexOf(r.tag) < 0)
                    out.push(Object.assign({}, r, {tag: r.tag + ", the test runner", runner: true}))
            }
            return out
        }
        function test_tapsWhileTheRowGoes(row) {
            openApp(row.role)
            const ctx = row.prepare(table)
            const requests = ctx.requests || row.requests
            const before = requests.map(r => StandIn.requestCount(r[0], r[1]))
            const button = restingTarget(ctx.button)
            const window = root.Window.contentItem
            const at = button.mapToItem(window, button.width / 2, button.height / 2)
            const started = Date.now()
            let last = 0
            for (const t of [0, 90, 340]) {
                wait(Math.max(0, started + t - Date.now()))
                if (row.runner)
                    mouseClick(window, at.x, at.y)
                else
                    Rig.tapAt(window, at.x, at.y, t === 0 ? 10 * Rig.doubleClickInterval() : t - last)
                last = t
            }
            requests.forEach((r, i) => waitForRequests(r[0], r[1], before[i] + 1))
            verify(StandIn.requestsEnded())
            requests.forEach((r, i) => compare(StandIn.requestCount(r[0], r[1]), before[i] + 1, row.tag + ": " + r.join(" ")))
            if (row.check)
                row.check(table, ctx)
        }

        // A booking for tomorrow evening at T4, made at the stand-in: its id and name.
        function booking(name) {
            compare(StandIn.start(), "")
            const table = StandIn.read("/api/v1/tables").tables.find(t => t.table_code === "T4")
            const made = StandIn.send("POST", "/api/v1/reservations", {
                "table_id": table.id, "customer_name": name, "customer_phone": "98" + String(Date.now()).slice(-8),
                "phone_code": "91", "party_size": 2, "slot_type": "Dinner",
                "date": Qt.formatDate(new Date(Date.now() + 86400000), "yyyy-MM-dd"), "time": "20:00:00",
                "reservation_status": "Pending"})
            verify(made.reservation && made.reservation.id !== undefined, JSON.stringify(made))
            return {id: made.reservation.id, name: name}
        }
        // A waiter made at the stand-in: the staff list's record of them.
        function staffMember(word) {
            compare(StandIn.start(), "")
            const stamp = String(Date.now()).slice(-6)
            const email = "gone" + stamp + "@quenmora.test"
            const made = StandIn.send("POST", "/api/v1/staff", {"name": word + " " + stamp, "email": email,
                                      "phone": "91" + String(Date.now()).slice(-8), "phone_code": "91", "role": "waiter",
                                      "password": "tables-2468", "password_confirmation": "tables-2468"})
            verify(made.success, JSON.stringify(made))
            return StandIn.read("/api/v1/staff").data.filter(x => x.email === email)[0]
        }

        // A ticket at the stage (null: new), and the board with its card; its stage button.
        function kitchenStage(stage) {
            const made = placeOrder(4)
            if (stage)
                verify(StandIn.send("PUT", "/api/v1/kots/" + made.kot.id + "/status", {"status": stage}).success)
            const card = kitchenCard(made.kot.id, made.kot.kot_number)
            tryVerify(() => shown("stageBusy", card) === null)
            return {button: waitFor("stageButton", card), made: made}
        }
        function ticketStatus(made) {
            return StandIn.read("/api/v1/orders/" + made.order.id).order.kots.filter(k => k.id === made.kot.id)[0].status
        }
        // One open call, of the first table, alone on the board: the server's record of it.
        function openCall() {
            compare(StandIn.start(), "")
            verify(StandIn.send("POST", "/api/v1/waiter-requests/complete", {}).success)
            const table = StandIn.read("/api/v1/pos/tables").tables[0]
            const raised = StandIn.send("POST", "/api/v1/waiter-requests/call", {"table_id": table.id, "request_type": "Water & Glasses"})
            verify(raised.success, JSON.stringify(raised))
            return raised.request
        }
        // A finder of the button of that name in the shown card that passes the test: a list draws
        // its cards anew when a load lands, so the button is looked up again until it is tapped.
        function buttonIn(isCard, name) {
            return () => {
                const card = shownWhere(isCard)
                return card ? shown(name, card) : null
            }
        }
        function callCard(tableCode) {
            openFromDirectory(11)
            let card = null
            tryVerify(() => (card = shownWhere(item => item.objectName === "callCard" && item.card && item.card.tableCode === tableCode)) !== null,
                      waitLimit, "no call card of " + tableCode)
            return card
        }
        function callResolved(id) {
            return StandIn.read("/api/v1/waiter-requests").requests_list.filter(r => r.id === id)[0].is_resolved
        }
        function categoriesNamed(name) {
            const answer = StandIn.read("/api/v1/item-categories")
            const list = answer.data || answer.categories || answer.item_categories || []
            return list.filter(c => (c.category_name || c.name) === name).length
        }
        // The text's UTF-8 bytes in hex.
        function hex(text) {
            const bytes = unescape(encodeURIComponent(text))
            let out = ""
            for (let i = 0; i < bytes.length; ++i)
                out += ("0" + bytes.charCodeAt(i).toString(16)).slice(-2)
            return out
        }
        // The first list among the keys of the stand-in's answer.
        function listed(path, keys) {
            const answer = StandIn.read(path)
            for (const k of keys)
                if (answer && Array.isArray(answer[k]))
                    return answer[k]
            return []
        }
        // Today's orders at the stand-in.
        function todaysOrderCount() {
            return StandIn.read("/api/v1/orders?date_range=today").orders.length
        }
    }
}
