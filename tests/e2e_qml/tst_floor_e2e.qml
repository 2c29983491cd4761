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
