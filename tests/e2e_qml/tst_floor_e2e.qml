import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// The floor against the stand-in: a table added to an area from the tables screen.
Item {
    id: root
    width: 1440
    height: 900

    E2eCase {
        name: "FloorEndToEnd"
        frame: root

        function cleanup() {
            root.width = 1440
            closeApp()
        }

        // The button named so in the row (or card) that shows the text.
        function rowButton(list, text, name) {
            for (let p = waitForText(text, list); p && p !== list; p = p.parent) {
                const button = shown(name, p)
                if (button)
                    return button
            }
            return null
        }
        // The QR card of a table, once the list shows it and it stays (the list is made again
        // when the tables arrive).
        function qrCard(code) {
            const list = waitFor("qrList")
            let card = null, last = null
            tryVerify(() => {
                card = shownWhere(item => item.objectName === "qrCard" && item.modelData.tableCode === code, list)
                if (!card)
                    list.flick(0, -2000)
                const settled = card !== null && card === last
                last = card
                return settled
            }, waitLimit, "no QR card of " + code)
            return card
        }

        // Opened after a screen that loads only the POS tables, the QR cards still carry each
        // table's ordering link from the server, and a table switched off is not "Available".
        function test_qrCardsCarryTheServerLinks() {
            openApp("admin")
            openFromDirectory(10)
            waitForRequests("GET", "/api/v1/pos/tables", 1)
            const tableLoads = StandIn.requestCount("GET", "/api/v1/tables")
            const areaLoads = StandIn.requestCount("GET", "/api/v1/areas")
            openFromDirectory(7)
            waitForRequests("GET", "/api/v1/tables", tableLoads + 1)
            waitForRequests("GET", "/api/v1/areas", areaLoads + 1)
            const stored = StandIn.read("/api/v1/tables").tables
            const t1 = stored.find(t => t.table_code === "T1")
            verify(t1.table_order_url.startsWith("http"))
            tryVerify(() => {
                const code = shown("qrCode", qrCard("T1"))
                return code !== null && code.text === t1.table_order_url
            }, serverWaitLimit, "the T1 card does not carry its link")
            tap("qrCopy", qrCard("T1"))
            waitForBanner("success: Table link copied")
            compare(Rig.clipboard(), t1.table_order_url)
            const off = qrCard("P1")
            compare(stored.find(t => t.table_code === "P1").status, "inactive")
            verify(shownText("Inactive", off) !== null)
            verify(shownText("Available", off) === null)
        }

        // The delete dialog says what the server does with an area that has tables: it keeps it.
        function test_areaDeleteDialogSaysWhatHappens() {
            openApp("admin")
            openFromDirectory(6)
            const list = waitFor("areasList")
            tap(rowButton(list, "Terrace", "deleteArea"))
            const dialog = openedPopup("deleteAreaDialog")
            const text = shown("deleteAreaText", dialog)
            compare(Painted.drawnText(text), "Are you sure you want to delete \"Terrace\"? An area that still has tables "
                    + "is not deleted: move or delete its tables first.")
            compare(Painted.outside(text, dialog.contentItem.parent), "")
            const sent = StandIn.requestCount("DELETE", "/api/v1/areas/*")
            tap("confirmDeleteArea", dialog)
            waitForRequests("DELETE", "/api/v1/areas/*", sent + 1)
            waitForBanner("error: The area still has tables; move or delete them first.")
            verify(StandIn.read("/api/v1/areas").areas.some(a => a.area_name === "Terrace"))
            waitForText("Terrace", list)
        }

        function test_tableIsAdded() {
            openApp("admin")
            openFromSidebar("Tables & QR")
            tap("addTableButton")
            const dialog = openedPopup("tableFormDialog")
            typeInto("codeField", "E7", dialog)
            typeInto("capacityField", "6", dialog)
            const sent = StandIn.requestCount("POST", "/api/v1/tables")
            tap("saveTable", dialog)
            waitForRequests("POST", "/api/v1/tables", sent + 1)
            compare(StandIn.lastBody("POST", "/api/v1/tables"),
                    {"area_id": "1", "seating_capacity": 6, "status": "active", "table_code": "E7"})
            const stored = StandIn.read("/api/v1/tables").tables.filter(t => t.table_code === "E7")
            compare(stored.map(t => t.area_name + " " + t.seating_capacity + " " + t.status + " " + t.available_status),
                    ["Main Hall 6 active available"])
            // The tables screen lists it.
            tryVerify(() => !dialog.visible)
            waitForText("E7", waitFor("tablesList"))

            // In a narrow window the header's compact button adds tables, inside the window.
            root.width = 700
            tryVerify(() => shown("addTableButton") === null)
            const compact = waitFor("addTableButtonNarrow")
            compare(Painted.outside(compact, root), "")
            tap(compact)
            tryVerify(() => openedPopup("tableFormDialog").opened)
            openedPopup("tableFormDialog").close()
            root.width = 1440
        }
    }
}
