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
