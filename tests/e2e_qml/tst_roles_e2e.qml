import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// A screen offers only what the signed-in role may do: signed in to the stand-in as its cashier
// and its waiter, each screen shows its lists but none of the add, edit, delete, export or pay
// buttons the role lacks the permission for; the administrator sees every one of them.
Item {
    id: root
    width: 1440
    height: 900

    E2eCase {
        name: "ActionsFollowTheRole"
        frame: root
        property string role: ""

        function cleanupTestCase() { closeApp() }

        // Each screen (a sidebar label or a directory screen id), what shows once it has loaded,
        // the actions the role is offered and the ones it is not.
        readonly property var screens: [
            { tag: "expenses", role: "cashier", screen: 15, ready: "viewAction", offered: ["exportButton"],
              withheld: ["addExpenseButton", "editAction", "deleteAction"] },
            { tag: "expense categories", role: "cashier", screen: 21, list: "categoryList", offered: ["refreshButton"],
              withheld: ["addCategoryButton", "editAction", "deleteAction"] },
            { tag: "areas", role: "cashier", screen: 6, ready: "tablesPill", offered: [],
              withheld: ["addArea", "updateArea", "deleteArea"] },
            { tag: "tables", role: "cashier", screen: "Tables & QR", ready: "moreButton", offered: [],
              withheld: ["addTableButton", "editTableButton"] },
            { tag: "table QR codes", role: "cashier", screen: 7, ready: "qrDownload", offered: ["qrPrint"],
              withheld: ["qrRegenerate"] },
            { tag: "customers", role: "cashier", screen: 12, list: "customerList", offered: ["addCustomerButton", "importButton"],
              withheld: ["updateChip", "deleteChip"] },
            { tag: "delivery executives", role: "cashier", screen: 14, ready: "ordersChip", offered: ["exportButton"],
              withheld: ["addExecutiveButton", "updateButton", "deleteButton"] },
            { tag: "menus", role: "cashier", screen: 19, ready: "viewItemsButton", offered: [],
              withheld: ["addMenuButton", "bulkUploadButton"] },
            { tag: "item categories", role: "cashier", screen: 20, list: "categoryList", offered: ["sortButton"],
              withheld: ["addCategoryButton", "updateCategory", "deleteCategory"] },
            { tag: "item report", role: "cashier", screen: 24, ready: "presetDropdown", offered: [],
              withheld: ["exportButton"] },
            { tag: "reservations", role: "waiter", screen: "Reservations", ready: "tableChip",
              offered: ["newReservation", "statusPicker"], withheld: ["deleteBooking"] },
        ]

        function visit(row, as) {
            if (!app || role !== as) {
                closeApp()
                openApp(as)
                role = as
            }
            if (typeof row.screen === "string")
                openFromSidebar(row.screen)
            else
                openFromDirectory(row.screen)
            tryVerify(() => !navigator().busy, waitLimit)
            verify(StandIn.requestsEnded())
        }

        function test_aRoleIsOfferedOnlyItsActions_data() { return screens }
        // The screen's list, or the item shown once it has loaded.
        function waitForLoad(row) {
            if (row.list) {
                const list = waitFor(row.list)
                tryVerify(() => list.count > 0, waitLimit, row.list + " shows no rows")
            } else {
                waitFor(row.ready)
            }
        }

        function test_aRoleIsOfferedOnlyItsActions(row) {
            visit(row, row.role)
            waitForLoad(row)
            for (const name of row.offered)
                waitFor(name)
            // The lists have loaded and drawn their rows: what is not there now is not offered.
            verify(Painted.frame(root))
            for (const name of row.withheld)
                compare(shown(name), null, name + " is offered to the " + row.role)
        }

        // The same screens signed in as the administrator offer every one of those actions.
        function test_theAdministratorIsOfferedEveryAction_data() { return screens }
        function test_theAdministratorIsOfferedEveryAction(row) {
            visit(row, "admin")
            waitForLoad(row)
            for (const name of row.offered.concat(row.withheld))
                waitFor(name)
        }

        // The dashboard's takings are report data: a role without "Show Reports" sees them hidden,
        // never as ₹0.00 beside orders it can see paid; a role with it sees the figures.
        function test_takingsFollowTheRole_data() {
            return [{ tag: "chef", role: "chef", hidden: true }, { tag: "waiter", role: "waiter", hidden: true },
                    { tag: "cashier", role: "cashier", hidden: false }]
        }
        function test_takingsFollowTheRole(row) {
            closeApp()
            role = ""
            openApp(row.role)
            role = row.role
            const total = waitFor("monthTotal")
            verify(StandIn.requestsEnded())
            const values = []
            const collect = item => {
                if (!item || !item.visible)
                    return
                if (item.objectName === "statValue")
                    values.push(item.text)
                for (let i = 0; i < item.children.length; ++i)
                    collect(item.children[i])
            }
            tryVerify(() => { values.length = 0; collect(root); return values.length === 4 && values[0] !== "0" }, waitLimit,
                      "the statistic cards: " + JSON.stringify(values))
            if (row.hidden) {
                compare(values[1], "Hidden")
                compare(values[3], "Hidden")
                compare(total.text, "Hidden")
                verify(shownText("Not shown to your role", waitFor("paymentEmptyText").parent) !== null)
            } else {
                verify(values[1].startsWith("₹") && values[1] !== "₹0.00", values[1])
                verify(total.text.startsWith("₹") && total.text !== "₹0.00", total.text)
            }
            verify(values.indexOf("₹0.00") < 0, JSON.stringify(values))
        }
    }
}
