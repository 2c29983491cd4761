import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// Every list screen against a server that is down or refuses: when its first load fails, when a
// load fails while a list from before is held (the screen opened again, or "Live Data" tapped),
// and when the server refuses the user (403). The screen says what failed where the list would
// be, with "Retry"; never an empty list ("No ... found", "0 Members") or old figures as current.
Item {
    id: root
    width: 1300
    height: 860

    Component { id: staffComponent; RestaurantStaffView { width: 1200; viewportHeight: 820 } }
    Component { id: paymentsComponent; RestaurantPaymentsView { width: 1200; viewportHeight: 820 } }
    Component { id: duesComponent; RestaurantDuePaymentsView { width: 1200; viewportHeight: 820 } }
    Component { id: customersComponent; RestaurantCustomersView { width: 1200; viewportHeight: 820 } }
    Component { id: deliveryComponent; RestaurantDeliveryView { width: 1200; viewportHeight: 820 } }
    Component { id: reservationsComponent; RestaurantReservationsView { width: 1200; viewportHeight: 820 } }
    Component { id: tablesComponent; RestaurantTablesView { width: 1200; viewportHeight: 820 } }
    Component { id: areasComponent; RestaurantAreasView { width: 1200; viewportHeight: 820 } }
    Component { id: qrComponent; RestaurantQRCodesView { width: 1200; viewportHeight: 820 } }
    Component { id: waiterComponent; RestaurantWaiterRequestsView { width: 1200; viewportHeight: 820 } }
    Component { id: kotComponent; RestaurantKotView { width: 1200; viewportHeight: 820 } }
    Component { id: ordersComponent; RestaurantOrdersView { width: 1200; viewportHeight: 820 } }
    Component { id: expensesComponent; RestaurantExpensesView { width: 1200; height: 820 } }
    Component { id: expenseCategoriesComponent; RestaurantExpenseCategoriesView { width: 1200; height: 820 } }
    Component { id: menuComponent; RestaurantMenuView { width: 1200; height: 820 } }
    Component { id: categoriesComponent; RestaurantCategoriesView { width: 1200; height: 820 } }
    Component { id: settingsComponent; RestaurantSettingsView { width: 1200; height: 820 } }
    Component { id: branchesComponent; RestaurantBranchManagementView { width: 1200; height: 820 } }
    Component { id: rolesComponent; RestaurantRolePermissionsView { width: 1200; height: 820; viewportHeight: 820 } }
    Component { id: dashboardComponent; RestaurantDashboardView { width: 1200 } }
    Component { id: billSheetComponent; PosOrderBillSheet {} }
    Component { id: salesReportComponent; RestaurantSalesReportView { width: 1200; viewportHeight: 820 } }
    Component { id: itemReportComponent; RestaurantItemReportView { width: 1200; viewportHeight: 820 } }
    Component { id: categoryReportComponent; RestaurantCategoryReportView { width: 1200; viewportHeight: 820 } }
    Component { id: deliveryReportComponent; RestaurantDeliveryReportView { width: 1200; viewportHeight: 820 } }
    Component { id: taxReportComponent; RestaurantTaxReportView { width: 1200; viewportHeight: 820 } }
    Component { id: expenseReportComponent; RestaurantExpenseReportView { width: 1200; viewportHeight: 820 } }
    Component { id: cancelledReportComponent; RestaurantCancelledOrdersReportView { width: 1200; viewportHeight: 820 } }
    Component { id: removedReportComponent; RestaurantRemovedKotItemsReportView { width: 1200; viewportHeight: 820 } }

    readonly property string refusal: JSON.stringify({ status: false, success: false,
        message: "You do not have permission to perform this action. Required: Show Staff." })

    TestCase {
        name: "ListLoadFailures"
        when: windowShown

        // The screens, each with the requests its loads send (the first one its list's own), a
        // good answer to each, a text a loaded list shows, and its "nothing found" item.
        function screens() {
            const staff = { status: true, data: [{ id: 1, name: "Asha Rao", role_display_name: "Waiter" }] }
            return [
                { tag: "staff", component: staffComponent, subject: "the staff list", shows: "Asha Rao",
                  empty: "staffEmptyState", routes: { "/api/v1/staff": staff } },
                { tag: "payments", component: paymentsComponent, subject: "the payments", shows: "ORD-11",
                  empty: "paymentsEmpty", routes: { "/api/v1/payments": { success: true, data: [
                      { order_id: 11, order_number: "ORD-11", amount: 450, payment_method: "cash",
                        created_at: "2024-03-05T10:00:00" }] } } },
                { tag: "due payments", component: duesComponent, subject: "the due payments", shows: "Asha Rao",
                  empty: "dueEmpty", routes: { "/api/v1/payments/due": { success: true, data: [
                      { order_id: 21, amount: 500, status: "due", created_at: "2020-01-01T10:00:00",
                        order: { order_number: "ORD-21", total: 500, customer: { name: "Asha Rao", phone: "9876500001" } } }] } } },
                { tag: "customers", component: customersComponent, subject: "the customers", shows: "Asha Rao",
                  empty: "customersEmpty", routes: {
                      "/api/v1/customers": { status: true, customers: [{ id: 1, name: "Asha Rao", phone: "9876500001" }] },
                      "/api/v1/pos/customers": { status: true, customers: [] } } },
                { tag: "delivery executives", component: deliveryComponent, subject: "the delivery executives",
                  shows: "Oren Vask", empty: "ridersEmpty", routes: {
                      "/api/v1/delivery-executives": { success: true, data: [
                          { id: 7, name: "Oren Vask", phone: "9811122334", status: "available" }] },
                      "/api/v1/delivery-executives/phone-codes": { success: true, data: ["+91"] },
                      "/api/v1/orders": { status: true, orders: [] } } },
                { tag: "reservations", component: reservationsComponent, subject: "the reservations", shows: "Meera Shah",
                  empty: "reservationsEmpty", routes: { "/api/v1/reservations": { status: true, reservations: [
                      { id: 3, customer_name: "Meera Shah", party_size: 2, status: "confirmed",
                        reservation_date: "2099-01-01", reservation_time: "19:00" }] },
                      "/api/v1/tables": { status: true, tables: [] } } },
                { tag: "tables", component: tablesComponent, subject: "the tables", shows: "T7", empty: "emptyPanel",
                  routes: { "/api/v1/tables": { status: true, tables: [
                      { id: 7, table_code: "T7", area_name: "Main Hall", seating_capacity: 4, status: "available" }] },
                      "/api/v1/areas": { status: true, areas: [{ id: 1, area_name: "Main Hall" }] },
                      "/api/v1/pos/tables": { status: true, tables: [] },
                      "/api/v1/reservations": { status: true, reservations: [] } } },
                { tag: "areas", component: areasComponent, subject: "the areas", shows: "Rooftop", empty: "areasEmpty",
                  routes: { "/api/v1/areas": { status: true, areas: [{ id: 4, area_name: "Rooftop" }] },
                            "/api/v1/tables": { status: true, tables: [] } } },
                { tag: "table QR codes", component: qrComponent, subject: "the tables", shows: "T7", empty: "qrEmpty",
                  routes: { "/api/v1/tables": { status: true, tables: [
                      { id: 7, table_code: "T7", area_name: "Main Hall", seating_capacity: 4, status: "available",
                        table_order_url: "https://cafe.example/t/7" }] },
                      "/api/v1/areas": { status: true, areas: [{ id: 1, area_name: "Main Hall" }] },
                      "/api/v1/pos/tables": { status: true, tables: [] } } },
                { tag: "waiter calls", component: waiterComponent, subject: "the waiter calls", shows: "T9",
                  empty: "emptyState", routes: { "/api/v1/waiter-requests": { status: true, requests_list: [
                      { id: 5, table_code: "T9", request_type: "Call Waiter", status: "pending",
                        created_at: "2024-03-05T10:00:00" }] } } },
                { tag: "kitchen tickets", component: kotComponent, subject: "the kitchen tickets", shows: "KOT #41",
                  empty: "emptyState", routes: { "/api/v1/kots": { status: true, kots: [
                      { id: 41, kot_number: "41", status: "pending", order: { order_number: "ORD-41", order_type: "dine_in" },
                        items: [{ id: 1, item_name: "Dal", quantity: 1 }] }] },
                      "/api/v1/orders": { status: true, orders: [] }, "/api/v1/pos/orders": { status: true, orders: [] } } },
                { tag: "orders", component: ordersComponent, subject: "the orders", shows: "ORD-55", empty: "emptyState",
                  routes: { "/api/v1/orders": { status: true, orders: [
                      { id: 55, order_number: "ORD-55", status: "pending", total: 120, order_type: "Dine In" }] } } },
                { tag: "expenses", component: expensesComponent, subject: "the expenses", shows: "Ice for the bar",
                  empty: "", routes: { "/api/v1/expenses": { success: true, data: [
                      { id: 1, expense_title: "Ice for the bar", amount: 120, expense_date: "2024-03-05",
                        payment_status: "paid" }] },
                      "/api/v1/expense-categories": { success: true, data: [] },
                      "/api/v1/expenses/payment-methods": { success: true, data: [] } } },
                { tag: "expense categories", component: expenseCategoriesComponent, subject: "the expense categories",
                  shows: "Utilities", empty: "", routes: {
                      "/api/v1/expense-categories": { success: true, data: [{ id: 1, name: "Utilities" }] } } },
                { tag: "menu items", component: menuComponent, subject: "the menu items", shows: "Dal Makhani",
                  empty: "emptyPanel", routes: {
                      "/api/v1/pos/items": { status: true, menu_items: [{ id: 1, item_name: "Dal Makhani", price: 240 }] },
                      "/api/v1/menu-items": { status: true, data: [] },
                      "/api/v1/pos/menus": { status: true, menus: [] }, "/api/v1/menus": { status: true, menus: [] },
                      "/api/v1/pos/categories": { status: true, categories: [] } } },
                { tag: "item categories", component: categoriesComponent, subject: "the item categories", shows: "Starters",
                  empty: "emptyPanel", routes: {
                      "/api/v1/item-categories": { status: true, item_categories: [{ id: 1, category_name: "Starters" }] },
                      "/api/v1/pos/items": { status: true, menu_items: [] }, "/api/v1/menu-items": { status: true, data: [] },
                      "/api/v1/pos/menus": { status: true, menus: [] }, "/api/v1/menus": { status: true, menus: [] },
                      "/api/v1/pos/categories": { status: true, categories: [] } } },
                { tag: "taxes", component: settingsComponent, subject: "the taxes", shows: "GST 5%", empty: "noTaxes",
                  tab: true, routes: {
                      "/api/v1/taxes": { status: true, taxes: [{ id: 1, tax_name: "GST 5%", tax_percent: 5 }] },
                      "/api/v1/menu-items/form-options": { status: false },
                      "/api/v1/settings": { status: true, restaurant: { name: "Spice" } } } },
                { tag: "branches", component: branchesComponent, subject: "the branches", shows: "MG Road",
                  empty: "branchEmpty", routes: { "/api/v1/branches": { status: true, branches: [{ id: 3, name: "MG Road" }] } } },
                { tag: "roles", component: rolesComponent, subject: "the roles and their permissions", shows: "Cashier",
                  empty: "", routes: { "/api/v1/roles": { status: true, data: [{ id: 2, name: "cashier", display_name: "Cashier" }] },
                      "/api/v1/staff/roles": { status: false }, "/api/v1/roles/2/permissions": { status: true, permissions: [] },
                      "/api/v1/permissions": { status: true, data: [] } } },
                { tag: "dashboard", component: dashboardComponent, subject: "today's figures", shows: "Live Data",
                  empty: "", dashboard: true, routes: { "/api/v1/dashboard": { status: true },
                      "/api/v1/orders": { status: true, orders: [] } } }
            ]
        }

        function init() {
            Hooks.forgetLists()
            Rig.useScriptedServer()
            Rig.clearBanners()
        }
        function cleanup() { verify(StandIn.requestsEnded()) }

        // Every route of the screen answers well, is down, or refuses.
        function serve(screen, how) {
            for (const path in screen.routes) {
                if (how === "down")
                    Rig.drop("GET", path)
                else if (how === "refused")
                    Rig.script("GET", path, 403, root.refusal)
                else
                    Rig.script("GET", path, 200, JSON.stringify(screen.routes[path]))
            }
        }
        function textShown(item, text) {
            if (!item || !item.visible)
                return false
            if (item.text === text && item.width > 0 && item.height > 0)
                return true
            for (let i = 0; i < item.children.length; ++i) {
                if (textShown(item.children[i], text))
                    return true
            }
            return false
        }
        // The screen, loaded: the dashboard loads when "Live Data" is tapped, the others when opened.
        function open(screen) {
            const item = createTemporaryObject(screen.component, root)
            verify(item)
            if (screen.tab)
                item.viewModel.tabIndex = 1
            if (screen.dashboard) {
                const chip = findChild(item, "liveDataChip")
                tryVerify(() => chip.enabled, 10000)
                mouseClick(chip)
            }
            requestsEnded()
            return item
        }
        // The screen's requests ended; a time-out says what the server received by then.
        function requestsEnded() {
            verify(StandIn.requestsEnded(10000), "a request is still open; the server's last requests: "
                   + Rig.requestLines().slice(-4).join(", ") + "; the wire: " + Rig.wireState())
        }
        function notice(item) {
            const box = findChild(item, "listLoadNotice")
            tryVerify(() => box && box.visible, 5000, "the failure is shown")
            // Drawn once the list around it has laid itself out again.
            const label = findChild(box, "loadErrorText")
            tryVerify(() => Painted.problem(box, label) === "", 5000, "the failure can be read")
            compare(Painted.problem(findChild(box, "retryButton")), "")
            return findChild(box, "loadErrorText").text
        }
        // The visible texts of the item that hold a figure of nothing, in any of its forms: a
        // count ("0", "0 Members", "Total: 0 Customers", "Showing 0 customers"), a sum ("₹0",
        // "(₹0)", "Paid: ₹0", "₹0.00"), a ratio ("0 / 0"), a rate ("0%"). A list that did not load
        // has no figures.
        function zeroCounts(item) {
            const zeroFigure = /(^|[\s:(\/·•])₹?0(\.0+)?(?=$|[\s)\/·•,%])/
            const found = []
            const look = (i) => {
                if (!i || !i.visible || i.opacity === 0)
                    return
                if (typeof i.text === "string" && i.width > 0 && i.height > 0 && zeroFigure.test(i.text.trim()))
                    found.push(i.text)
                for (let k = 0; k < i.children.length; ++k)
                    look(i.children[k])
            }
            look(item)
            return found
        }
        function nothingFoundHidden(screen, item) {
            if (screen.empty === "")
                return
            const empty = findChild(item, screen.empty)
            verify(!empty || !empty.visible, "no \"nothing found\" stands in for the list")
        }

        function test_firstLoadFails_data() { return screens() }
        function test_firstLoadFails(screen) {
            serve(screen, "down")
            const item = open(screen)
            const text = notice(item)
            verify(text.startsWith("Could not reach the server to load " + screen.subject + ". "), text)
            verify(text.indexOf("Showing") < 0, text)
            nothingFoundHidden(screen, item)
            // No count in the header or the footer either.
            compare(zeroCounts(item), [], "counts of a list that did not load")
            // Nothing to print of tables that did not load.
            if (screen.tag === "table QR codes")
                verify(!findChild(item, "printAll").enabled)
            if (screen.dashboard)
                compare(findChild(item, "liveDataText").text, "Offline")
            // No count and no "All Clear" of a list never loaded.
            if (screen.tag === "staff" || screen.tag === "waiter calls")
                verify(textShown(item, "Not loaded"))
            // No rate is summed from taxes never loaded.
            if (screen.tag === "taxes")
                verify(textShown(item, "Total Active Tax Rate: not loaded"))
            // No roles stand in for those never loaded: no count, no role chip, no cell to toggle.
            if (screen.tag === "roles") {
                compare(findChild(item, "roleCountPill").text, "Not loaded")
                compare(findChild(item, "focusChips").count, 0)
                verify(!findChild(item, "matrixRows").visible, "the matrix is shown")
                verify(!findChild(item, "rolesEmptyState").visible, "\"No Roles Found\" is shown")
            }

            // "Retry" once the server is back: the list, and the failure gone.
            serve(screen, "up")
            const box = findChild(item, "listLoadNotice")
            mouseClick(findChild(box, "retryButton"))
            tryVerify(() => !box.visible, 5000)
            tryVerify(() => textShown(item, screen.shows), 5000, "the list shows")
        }

        // Each report with the server down: its failure with "Retry" where the figures stand,
        // and no figure of nothing beside it (a card, a tab's count, a total).
        function test_reportFirstLoadFails_data() {
            return [
                { tag: "sales report", component: salesReportComponent, path: "/api/v1/reports/sales" },
                { tag: "item report", component: itemReportComponent, path: "/api/v1/reports/items" },
                { tag: "category report", component: categoryReportComponent, path: "/api/v1/reports/categories" },
                { tag: "delivery app report", component: deliveryReportComponent, path: "/api/v1/reports/delivery-apps" },
                { tag: "tax report", component: taxReportComponent, path: "/api/v1/reports/tax" },
                { tag: "expense report", component: expenseReportComponent, path: "/api/v1/reports/expenses" },
                { tag: "cancelled orders report", component: cancelledReportComponent, path: "/api/v1/reports/cancelled-orders" },
                { tag: "removed items report", component: removedReportComponent, path: "/api/v1/reports/removed-kot-items" }
            ]
        }
        function test_reportFirstLoadFails(report) {
            Rig.drop("GET", report.path)
            const item = createTemporaryObject(report.component, root)
            verify(item)
            requestsEnded()
            const failure = findChild(item, "reportLoadFailure")
            tryVerify(() => failure && failure.visible, 5000, "the failure is shown")
            verify(findChild(failure, "loadErrorText").text.startsWith("Could not load the report"),
                   findChild(failure, "loadErrorText").text)
            compare(Painted.problem(findChild(failure, "retryButton")), "")
            compare(zeroCounts(item), [], "figures of a report that did not load")
        }

        // Every editor of a stored record, with the requests its loads send and good answers to
        // them; the buttons that save; what asks for a save whatever the screen offers; and
        // whether the screen offers the editing once the record has loaded.
        function editors() {
            const png = "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
                        + "0000000d49444154789c63f8cfc0f01f00050001ff89993d1d0000000049454e44ae426082"
            const base = [
                { tag: "restaurant settings", component: settingsComponent, notice: "settingsLoadNotice",
                  routes: { "/api/v1/restaurant-settings": { status: true, restaurant: {
                                name: "Spice Route", email: "hi@spice.in", phone_number: "9876543210", address: "MG Road",
                                upi_id: "spice@upi" } },
                            "/api/v1/taxes": { status: true, taxes: [] } },
                  saves: ["saveChanges", "saveRestaurantSettings", "logoButton"],
                  // Save, and the logo's upload (which sends the form with the picture).
                  saveAnyway: item => {
                      item.viewModel.submitSave()
                      verify(item.viewModel.adoptLogo(Rig.writeFile("editor-logo.png", png)))
                      item.viewModel.submitLogoUpload()
                  },
                  offered: item => textShown(item, "Save Changes") && findChild(item, "nameField").text === "Spice Route" },
                { tag: "role permissions", component: rolesComponent, notice: "listLoadNotice",
                  routes: { "/api/v1/roles": { status: true, data: [{ id: 2, name: "cashier", display_name: "Cashier" }] },
                            "/api/v1/staff/roles": { status: false },
                            "/api/v1/roles/2/permissions": { status: true, assigned_permission_ids: [2] },
                            "/api/v1/permissions": { status: true, data: [] } },
                  // The cells, and the role dialog's delete and copy of a role.
                  saves: ["toggle_1_2", "toggle_2_2", "toggle_3_2", "roleRow_1", "roleRow_2", "roleRow_3"],
                  saveAnyway: item => {
                      item.viewModel.toggle(2, 2)
                      const dialog = findChild(item, "manageRolesDialog")
                      compare(dialog.model.copyOptions.length, 1, "roles to copy")
                      compare(dialog.model.tableRows.length, 0, "roles to delete")
                      dialog.model.deleteRole(2)
                  },
                  offered: item => findChild(item, "toggle_2_2") !== null && findChild(item, "toggle_2_2").visible },
                { tag: "order bill sheet", component: billSheetComponent, notice: "detailsLoadFailure",
                  open: sheet => {
                      sheet.show(42, 525, "ORD-42", null, null)
                      tryCompare(sheet, "opened", true)
                      return sheet.contentItem
                  },
                  routes: { "/api/v1/orders/42": { status: true, order: {
                                id: 42, order_number: "ORD-42", order_type: "dine_in", status: "pending", order_status: "placed",
                                payment_status: "unpaid", sub_total: 500, total_tax_amount: 25, total: 525,
                                items: [{ id: 901, item_name: "Thali", quantity: 1, price: 500, amount: 500 }] } } },
                  // The status step, the waiter, the line's removal, the cancellation and the deletion.
                  saves: ["advanceButton", "waiterField", "deleteLine_0", "cancelAction", "deleteAction"],
                  saveAnyway: sheet => {
                      const m = sheet.model
                      m.advanceStatus()
                      m.chooseWaiter(1)
                      m.deleteLine(901)
                      m.cancelOrder(1, "Guest left")
                      m.deleteOrder()
                      // Closing offers no move to the kitchen of an order whose status is unknown.
                      m.requestClose()
                      tryCompare(sheet, "visible", false)
                      sheet.open()
                      tryCompare(sheet, "opened", true)
                  },
                  offered: sheet => findChild(sheet.contentItem, "advanceButton") !== null
                                    && findChild(sheet.contentItem, "advanceButton").visible }
            ]
            const rows = []
            for (const editor of base) {
                rows.push(Object.assign({}, editor, { tag: editor.tag + ", server down", how: "down" }))
                rows.push(Object.assign({}, editor, { tag: editor.tag + ", refused", how: "refused" }))
            }
            return rows
        }
        // An editor whose record did not load offers no Save, and sends nothing however a save is
        // asked for: saved, its empty form would send blanks over what the server holds. It says
        // what failed with "Retry", and once "Retry" has loaded the record, the editing is offered.
        function test_editorLoadFails_data() { return editors() }
        function test_editorLoadFails(editor) {
            Rig.signIn(["Admin"], [])
            serve(editor, editor.how)
            const item = createTemporaryObject(editor.component, root)
            verify(item)
            // A sheet opens for its record; the screens load theirs when made.
            const shown = editor.open ? editor.open(item) : item
            requestsEnded()
            for (const name of editor.saves) {
                const button = findChild(shown, name)
                verify(!button || !button.visible || !button.enabled, name + " is offered")
            }
            editor.saveAnyway(item)
            requestsEnded()
            compare(Rig.requestLines().filter(line => !line.startsWith("GET ")), [], "sent from a record that did not load")
            const box = findChild(shown, editor.notice)
            tryVerify(() => box && box.visible, 5000, "the failure is shown")
            tryVerify(() => Painted.problem(box, findChild(box, "loadErrorText")) === "", 5000, "the failure can be read")
            compare(Painted.problem(findChild(box, "retryButton")), "")

            serve(editor, "up")
            mouseClick(findChild(box, "retryButton"))
            tryVerify(() => !box.visible, 5000)
            tryVerify(() => editor.offered(item), 5000, "the editing is offered once the record has loaded")
        }

        function test_refreshFails_data() { return screens() }
        function test_refreshFails(screen) {
            serve(screen, "up")
            let item = open(screen)
            tryVerify(() => textShown(item, screen.shows), 5000, "the list shows")
            serve(screen, "down")
            if (screen.dashboard) {
                mouseClick(findChild(item, "liveDataChip"))
                requestsEnded()
            } else {
                item.destroy()
                item = open(screen)
            }
            const text = notice(item)
            verify(text.startsWith("Could not reach the server to load " + screen.subject + ". "), text)
            verify(new RegExp(" Showing " + screen.subject + " as loaded at \\d{1,2}:\\d\\d (AM|PM)\\.$").test(text), text)
            if (screen.dashboard) {
                compare(findChild(item, "liveDataText").text, "Offline")
                verify(findChild(item, "figuresLoadedAt").text.startsWith("Loaded at "))
            } else {
                verify(textShown(item, screen.shows), "the list from before stays")
            }
        }

        function test_refused_data() { return screens() }
        function test_refused(screen) {
            serve(screen, "refused")
            const item = open(screen)
            const text = notice(item)
            verify(text.startsWith("You do not have the right to see " + screen.subject + ". "), text)
            nothingFoundHidden(screen, item)
        }
    }
}
