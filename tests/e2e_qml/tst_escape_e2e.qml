import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// One Escape closes the top-most thing only: each sheet, panel, picker and dialog of the report,
// menu, floor and settings screens, opened in the app against the stand-in (the keys going where
// the app sends them), takes one Escape to close; the popups under it and the screen stay.
Item {
    id: root
    width: 1440
    height: 900

    E2eCase {
        name: "OneEscapeClosesOneThing"
        frame: root

        // One run of the app serves every row: each row goes to its screen from where the
        // last one left it.
        function cleanupTestCase() { closeApp() }

        // Each row: the screen (a sidebar label or a directory screen id), then the taps that open
        // the popups one over the other, each with the popup it opens (none: a tap that opens
        // nothing; "list of <name>": that drop-down's list).
        function test_escapeClosesTheTopmostOnly_data() {
            return [
                { tag: "sales report: dish breakdown", screen: 23, period: "Last 7 Days",
                  steps: [["breakdownButton", "breakdownSheet"]] },
                { tag: "sales report: period list", screen: 23, steps: [["presetDropdown", "list of presetDropdown"]] },
                { tag: "sales report: date picker", screen: 23, steps: [["startDateButton", "reportDatePicker"]] },
                { tag: "item report: time picker", screen: 24, steps: [["endTimeButton", "reportTimePicker"]] },
                { tag: "tax report: date picker", screen: 30, steps: [["endDateButton", "reportDatePicker"]] },
                { tag: "menu items: add panel", screen: "Menu Hub", steps: [["addMenuItemButton", "menuItemPanel"]] },
                { tag: "menus: add menu", screen: 19, steps: [["addMenuButton", "addMenuDialog"]] },
                { tag: "menus: bulk upload", screen: 19, steps: [["bulkUploadButton", "bulkUploadSheet"]] },
                { tag: "categories: sort", screen: 20, steps: [["sortButton", "sortDialog"]] },
                { tag: "categories: add", screen: 20, steps: [["addCategoryButton", "categoryNameDialog"]] },
                { tag: "tables: table form", screen: "Tables & QR", steps: [["addTableButton", "tableFormDialog"]] },
                { tag: "tables: actions sheet", screen: "Tables & QR", steps: [["moreButton", "tableActionsSheet"]] },
                { tag: "areas: area form", screen: 6, steps: [["addArea", "areaDialog"]] },
                { tag: "areas: delete confirmation", screen: 6, steps: [["deleteArea", "deleteAreaDialog"]] },
                { tag: "areas: tables sheet", screen: 6, steps: [["tablesPill", "areaTablesSheet"]] },
                { tag: "areas: add-table dialog (in place of the sheet)", screen: 6,
                  steps: [["tablesPill", ""], ["sheetAddTable", "addTableInAreaDialog"]] },
                { tag: "reservations: booking, its date picker over it", screen: "Reservations",
                  steps: [["newReservation", "bookingSheet"], ["bookingDate", "reservationDatePicker"]] },
                { tag: "reservations: table sheet", screen: "Reservations", steps: [["tableChip", "assignTableSheet"]] },
                { tag: "settings: logo sheet", screen: 18, steps: [["logoButton", "logoSheet"]] },
                { tag: "settings: tax dialog", screen: 18, steps: [["taxesTab", ""], ["addTax", "taxDialog"]] },
                { tag: "branches: branch panel", screen: "Branch Management", steps: [["addBranch", "branchPanel"]] },
                // The POS opens on the chooser; Pickup closes it, "Change" opens it again.
                { tag: "POS: order-type chooser", screen: "POS Terminal",
                  steps: [["orderType_1", ""], ["changeOrMerge", "posOrderTypeLayer"]] },
            ]
        }
        function test_escapeClosesTheTopmostOnly(data) {
            if (!app)
                openApp("admin")
            if (typeof data.screen === "string")
                openFromSidebar(data.screen)
            else
                openFromDirectory(data.screen)
            const screen = RestaurantShellModel.content.screen
            tryVerify(() => !navigator().busy, waitLimit)
            // The screen's first loads end first (an answer that arrives while a drop-down opens
            // closes it).
            verify(StandIn.requestsEnded())
            if (data.period)
                choose("presetDropdown", data.period)  // a period with days: the demo's orders are of the past days

            const open = []
            for (const step of data.steps) {
                const opener = tap(step[0])
                if (step[1] === "")
                    continue
                let popup = null
                if (step[1].startsWith("list of ")) {
                    popup = opener.popup
                    tryVerify(() => popup.opened, waitLimit, "the list of " + step[0] + " does not open")
                } else {
                    popup = openedPopup(step[1])
                }
                open.push(popup)
            }

            // One Escape each: the top-most closes, the rest and the screen stay.
            while (open.length > 0) {
                const top = open.pop()
                keyClick(Qt.Key_Escape)
                const name = top.objectName
                // (A popup made for its opening goes with its closing.)
                tryVerify(() => !top || !top.visible, waitLimit, "Escape left " + name + " open")
                for (const under of open)
                    verify(under.opened, under.objectName + " closed with the one over it")
                compare(RestaurantShellModel.content.screen, screen)
                verify(RestaurantShellModel.isLoggedIn)
            }
        }
    }
}
