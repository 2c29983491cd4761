import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// The areas, table QR codes and reservations screens: each one's main path.
Item {
    id: root
    width: 1440; height: 900

    Component { id: areasComponent; RestaurantAreasView { width: root.width; viewportHeight: root.height } }
    Component { id: qrComponent; RestaurantQRCodesView { width: root.width; viewportHeight: root.height } }
    Component { id: reservationsComponent; RestaurantReservationsView { width: root.width; viewportHeight: root.height } }

    TestCase {
        name: "FloorViews"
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
            if (item.objectName === name)
                out.push(item)
            const kids = item.children !== undefined ? item.children : []
            for (let i = 0; i < kids.length; ++i)
                findAll(kids[i], name, out)
            return out
        }

        function test_areasSearchSheetAndAddDialog() {
            Rig.signIn(["Admin"], [])
            FloorHooks.setAreas(["Main Hall", "Terrace"])
            FloorHooks.setTables([["1", "T1", "Main Hall", 1, 300], ["2", "R1", "Terrace", 0, 0]])
            const screen = createTemporaryObject(areasComponent, root)
            const list = findByName(screen, "areasList")
            tryCompare(list, "count", 2)
            compare(findByName(list.footerItem, "totalText").text, "Total 2 Areas")
            const search = findByName(list.headerItem, "areaSearch")
            mouseClick(search)
            keyClick(Qt.Key_T); keyClick(Qt.Key_E); keyClick(Qt.Key_R)
            tryCompare(list, "count", 1)
            compare(findByName(list.footerItem, "showingText").text, "Showing 1 areas")

            // The tables pill opens the area's sheet with its one table.
            tryVerify(() => findByName(list.itemAtIndex(0), "tablesPill") !== null)
            mouseClick(findByName(list.itemAtIndex(0), "tablesPill"))
            const sheet = screen.tablesSheet.sheet
            tryCompare(sheet, "opened", true)
            compare(findByName(sheet.contentItem, "sheetTablesText").text, "1 Tables")
            mouseClick(findByName(sheet.contentItem, "sheetAddTable"))
            const add = screen.tablesSheet.addDialog
            tryCompare(add, "opened", true)
            mouseClick(findByName(add.footer, "saveAreaTable"))
            verify(add.opened)
            add.close()
            tryCompare(add, "visible", false)
            sheet.close()
            tryCompare(sheet, "visible", false)

            // "Add Area" with a blank name shows its message and stays open.
            mouseClick(findByName(list.headerItem, "addArea"))
            const dialog = screen.areaDialog
            tryCompare(dialog, "opened", true)
            mouseClick(findByName(dialog.footer, "saveArea"))
            tryCompare(findByName(dialog.contentItem, "areaNameError"), "text", "Please enter area name")
            verify(dialog.opened)
            dialog.close()
        }

        function test_qrCardsCopyTheirPayload() {
            FloorHooks.setAreas(["Main Hall"])
            FloorHooks.setTables([["1", "T 1", "Main Hall", 0, 0], ["2", "T2", "Main Hall", 1, 0]])
            const screen = createTemporaryObject(qrComponent, root)
            const list = findByName(screen, "qrList")
            tryCompare(list, "count", 2)
            tryVerify(() => findAll(list.itemAtIndex(1), "qrCard", []).length === 2)
            const codes = findAll(list.itemAtIndex(1), "qrCode", [])
            compare(codes[0].text, "restaurant://table/T%201?area=Main%20Hall")
            verify(codes[0].encodable)
            mouseClick(findAll(list.itemAtIndex(1), "qrCopy", [])[0])
            tryCompare(Rig, "lastBannerText", "Table link copied")
            // "Download" asks the app's save dialog for a file and writes the picture there.
            const saved = Rig.saveTo("table-qr")
            mouseClick(findAll(list.itemAtIndex(1), "qrDownload", [])[0])
            tryCompare(Rig, "lastBannerText", "T 1 QR downloaded")
            compare(Rig.suggestedSaveNames(), ["QR-T_1.png"])
            verify(Rig.fileExists(saved + ".png"))
            // An area with no tables leaves the empty state.
            screen.screenModel.selectedAreaId = "99"
            tryCompare(list, "count", 0)
            verify(findByName(list.footerItem, "qrEmpty").visible)
        }

        function test_reservationsFilterAndBook() {
            Rig.signIn(["Admin"], [])
            FloorHooks.setTables([["1", "T1", "Main Hall", 0, 0]])
            FloorHooks.setReservations([["1", "Asha", "Confirmed", 2], ["2", "Ravi", "Pending", 3]])
            const screen = createTemporaryObject(reservationsComponent, root)
            const grid = findByName(screen, "reservationsGrid")
            tryCompare(grid, "count", 2)
            mouseClick(findByName(grid.headerItem, "chip_Pending"))
            tryCompare(grid, "count", 1)
            mouseClick(findByName(grid.headerItem, "chip_all"))
            tryCompare(grid, "count", 2)

            mouseClick(findByName(grid.headerItem, "newReservation"))
            const sheet = screen.bookingSheet
            tryCompare(sheet, "opened", true)
            mouseClick(findByName(sheet.contentItem, "confirmBooking"))
            tryCompare(Rig, "lastBannerText", "Please enter guest name")
            verify(sheet.opened)
            sheet.close()
        }
    }
}
