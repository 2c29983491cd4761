import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

Item {
    id: root
    width: 1200
    height: 800

    Component { id: paymentsComponent; RestaurantPaymentsView {} }
    Component { id: duesComponent; RestaurantDuePaymentsView {} }
    Component { id: customersComponent; RestaurantCustomersView {} }
    Component { id: deliveryComponent; RestaurantDeliveryView {} }

    TestCase {
        name: "PeopleScreens"
        when: windowShown

        function init() {
            Rig.signIn(["Admin"], [])
            Hooks.serve()
        }
        // The shown items of that name under item.
        function shownNamed(item, name) {
            const out = []
            const walk = (it) => {
                if (!it || !it.visible)
                    return
                if (it.objectName === name)
                    out.push(it)
                for (let i = 0; i < it.children.length; ++i)
                    walk(it.children[i])
            }
            walk(item)
            return out
        }
        function find(item, name) { return findChild(item, name) }
        // A delegate of the list, once it is made.
        function rowOf(list, i) {
            tryVerify(() => list.itemAtIndex(i) !== null)
            return list.itemAtIndex(i)
        }
        function typeText(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_paymentsSearchExportAndOpenOrder() {
            const screen = createTemporaryObject(paymentsComponent, root, { width: 1100, viewportHeight: 760 })
            const list = find(screen, "paymentList")
            tryCompare(list, "count", 2)
            compare(find(screen, "footerTotal").text, "Total 2 Records")
            const search = find(screen, "paymentSearch")
            search.forceActiveFocus()
            typeText("upi")
            tryCompare(list, "count", 1)
            compare(find(screen, "footerShown").text, "Showing 1 payment")
            mouseClick(find(screen, "exportButton"))
            verify(Rig.clipboard().indexOf("1,ORD-12,99.50,UPI,TXN42,") > 0)

            // The refresh control reads the ledger again.
            compare(Rig.requestCount("GET", "/api/v1/payments"), 1)
            mouseClick(find(screen, "refreshButton"))
            tryVerify(() => Rig.requestCount("GET", "/api/v1/payments") === 2)

            // A row opens the order's bill panel.
            const row = rowOf(list, 0)
            mouseClick(row, 30, row.height / 2)
            const sheet = find(screen, "posOrderBillSheet")
            tryCompare(sheet, "opened", true)
            compare(sheet.model.fallbackOrderNumber, "ORD-12")
            sheet.close()
        }

        function test_paymentsCardsWhenNarrow() {
            const screen = createTemporaryObject(paymentsComponent, root, { width: 700, viewportHeight: 760 })
            const list = find(screen, "paymentList")
            tryCompare(list, "count", 2)
            verify(!screen.wide)
            verify(!find(screen, "footerShown").visible)
        }

        function test_duesChipsAndSettle() {
            const screen = createTemporaryObject(duesComponent, root, { width: 1100, viewportHeight: 760 })
            const list = find(screen, "dueList")
            tryCompare(list, "count", 2)
            compare(find(screen, "pendingText").text, "2 Pending Accounts (₹800)")
            // A name typed key by key stays whole in the search, which keeps the keys.
            const search = find(screen, "dueSearch")
            mouseClick(search)
            typeText("asha")
            tryCompare(list, "count", 1)
            verify(Painted.frame(list))
            compare(search.text, "asha")
            verify(search.activeFocus, "the search lost the keys")
            search.text = ""
            tryCompare(list, "count", 2)
            mouseClick(find(screen, "chip_overdue"))
            tryCompare(list, "count", 1)
            compare(find(screen, "footerShown").text, "Showing 1 of 2 records")
            mouseClick(find(screen, "chip_upcoming"))
            tryCompare(list, "count", 1)
            mouseClick(find(screen, "chip_all"))
            tryCompare(list, "count", 2)

            // The first row's action opens the order's bill panel for settling.
            const remind = find(rowOf(list, 0), "remindButton")
            verify(remind.visible)
            mouseClick(remind)
            const sheet = find(screen, "posOrderBillSheet")
            tryCompare(sheet, "opened", true)
            compare(sheet.model.fallbackOrderNumber, "ORD-21")
            compare(sheet.model.fallbackCustomer, "Asha Rao")
            sheet.close()
        }

        function test_customersSearchAddAndDelete() {
            const screen = createTemporaryObject(customersComponent, root, { width: 1100, viewportHeight: 760 })
            const list = find(screen, "customerList")
            tryCompare(list, "count", 2)
            compare(find(screen, "loadedBadge").text, "2")
            const search = find(screen, "customerSearch")
            search.forceActiveFocus()
            typeText("bil")
            tryCompare(list, "count", 1)
            // The field kept every key.
            verify(Painted.frame(list))
            compare(search.text, "bil")
            verify(search.activeFocus, "the search lost the keys")
            compare(find(screen, "footerTotal").text, "Total: 1 Customer")
            compare(find(screen, "loadedBadge").text, "2")

            // Delete the one shown, after the confirmation.
            mouseClick(find(rowOf(list, 0), "deleteChip"))
            const confirm = find(screen, "deleteCustomerDialog")
            tryCompare(confirm, "opened", true)
            mouseClick(findChild(confirm.footer, "confirmAction"))
            tryCompare(list, "count", 0)
            compare(Rig.requestCount("DELETE", "/api/v1/customers/2"), 1)
            tryCompare(confirm, "visible", false)

            // The add form refuses a blank name, then sends the customer.
            mouseClick(find(screen, "addCustomerButton"))
            const dialog = find(screen, "customerFormDialog")
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog.footer, "saveCustomerButton"))
            verify(StandIn.requestsEnded())
            verify(dialog.visible)
            compare(Rig.requestCount("POST", "/api/v1/customers"), 0)
            dialog.form.name = "Tavin Orlo"
            dialog.form.phone = "+91 98765 43210"
            mouseClick(findChild(dialog.footer, "saveCustomerButton"))
            tryCompare(dialog, "visible", false)
            tryVerify(() => Rig.requestCount("POST", "/api/v1/customers") === 1)
            const body = JSON.parse(Rig.lastBody("POST", "/api/v1/customers"))
            compare(body.name, "Tavin Orlo")
            compare(body.phone, "9876543210")
        }

        function test_customerHistory() {
            const screen = createTemporaryObject(customersComponent, root, { width: 500, viewportHeight: 760 })
            const list = find(screen, "customerList")
            tryCompare(list, "count", 2)
            const card = rowOf(list, 0)
            mouseClick(card, card.width / 2, 20)
            const dialog = find(screen, "customerOrdersDialog")
            tryCompare(dialog, "opened", true)
            const history = findChild(dialog.contentItem, "historyList") || dialog.contentItem
            tryCompare(history, "count", 1)
            compare(findChild(dialog.header, "idBadge").text, "ID #1")
            dialog.close()
        }

        function test_deliveryAddAndOrders() {
            const screen = createTemporaryObject(deliveryComponent, root, { width: 1100, viewportHeight: 760 })
            const list = find(screen, "riderList")
            tryCompare(list, "count", 2)
            compare(find(screen, "totalChip").text, "2 Total")
            compare(find(screen, "summaryText").text, "1 available • 1 on road dispatch")
            mouseClick(find(screen, "chip_On Delivery"))
            tryCompare(list, "count", 1)
            mouseClick(find(screen, "chip_All"))
            tryCompare(list, "count", 2)

            // The count chip opens the rider's orders: today's one of the four the server counts,
            // and the modal says so.
            compare(findChild(rowOf(list, 0), "ordersChip").text, "4 Orders")
            mouseClick(find(rowOf(list, 0), "ordersChip"))
            const orders = find(screen, "riderOrdersDialog")
            tryCompare(orders, "opened", true)
            compare(findChild(orders.header, "ordersCountChip").text, "1 of 4 Orders")
            compare(findChild(orders.header, "ordersSubtitle").text, "Today's delivery orders")
            tryCompare(findChild(orders.contentItem, "riderOrderList"), "count", 1)
            orders.close()
            tryCompare(orders, "visible", false)
            // A rider without orders: none listed, none counted.
            mouseClick(find(rowOf(list, 1), "ordersChip"))
            tryCompare(orders, "opened", true)
            compare(findChild(orders.header, "ordersCountChip").text, "0 Orders")
            compare(findChild(orders.header, "ordersSubtitle").text, "Assigned Delivery Orders")
            verify(findChild(orders.contentItem, "riderOrdersEmpty").visible)
            orders.close()
            tryCompare(orders, "visible", false)

            mouseClick(find(screen, "addExecutiveButton"))
            const dialog = find(screen, "riderFormDialog")
            tryCompare(dialog, "opened", true)
            dialog.form.name = "Kabir"
            dialog.form.phone = "98111-22334"
            dialog.form.phoneCode = "+44"
            mouseClick(findChild(dialog.footer, "saveRiderButton"))
            tryCompare(dialog, "visible", false)
            const body = JSON.parse(Rig.lastBody("POST", "/api/v1/delivery-executives"))
            compare(body.name, "Kabir")
            compare(body.phone, "9811122334")
            compare(body.phone_code, "44")
            compare(body.status, "available")
        }
    
        // A cashier may add customers but neither update nor delete them, and sees riders without
        // managing them: the screens offer only what the role may do, in the table and in cards.
        function test_actionsFollowThePermissions_data() {
            return [
                { tag: "customers as a table", component: customersComponent, width: 1100, list: "customerList",
                  add: ["addCustomerButton", "importButton"], actions: ["updateChip", "deleteChip"] },
                { tag: "customers as cards", component: customersComponent, width: 500, list: "customerList",
                  add: ["addCustomerButton", "importButton"], actions: ["updateChip", "deleteChip"] },
                { tag: "riders as a table", component: deliveryComponent, width: 1100, list: "riderList",
                  add: ["addExecutiveButton"], actions: ["updateButton", "deleteButton"] },
                { tag: "riders as cards", component: deliveryComponent, width: 600, list: "riderList",
                  add: ["addExecutiveButton"], actions: ["updateButton", "deleteButton"] },
            ]
        }
        function test_actionsFollowThePermissions(data) {
            const customers = data.list === "customerList"
            Rig.signIn(["Cashier"], ["Show Customer", "Create Customer", "Show Delivery"])
            const screen = createTemporaryObject(data.component, root, { width: data.width, viewportHeight: 760 })
            const list = find(screen, data.list)
            tryCompare(list, "count", 2)
            rowOf(list, 1)
            verify(Painted.frame(screen))
            for (const name of data.add)
                compare(find(screen, name).visible, customers, name)
            for (const name of data.actions)
                compare(shownNamed(list, name).length, 0, name)

            Rig.signIn(["Cashier"], ["Show Customer", "Update Customer", "Delete Customer", "Manage Delivery"])
            for (const name of data.add)
                tryCompare(find(screen, name), "visible", !customers, 5000, name)
            for (const name of data.actions)
                tryCompare(shownNamed(list, name), "length", 2, 5000, name)
        }
    }
}
