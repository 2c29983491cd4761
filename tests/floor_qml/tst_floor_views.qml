import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// The areas, table QR codes and reservations screens: each one's main path; and the list screens' scroll
// bars, which keep clear of their headers and rows.
Item {
    id: root
    width: 1440; height: 900

    Component { id: areasComponent; RestaurantAreasView { width: root.width; viewportHeight: root.height } }
    Component { id: qrComponent; RestaurantQRCodesView { width: root.width; viewportHeight: root.height } }
    Component { id: reservationsComponent; RestaurantReservationsView { width: root.width; viewportHeight: root.height } }
    // The other list screens, for their scroll bars.
    Component { id: tablesComponent; RestaurantTablesView { width: root.width; viewportHeight: root.height } }
    Component { id: customersComponent; RestaurantCustomersView { width: root.width; viewportHeight: root.height } }
    Component { id: paymentsComponent; RestaurantPaymentsView { width: root.width; viewportHeight: root.height } }
    Component { id: duePaymentsComponent; RestaurantDuePaymentsView { width: root.width; viewportHeight: root.height } }
    Component { id: deliveryComponent; RestaurantDeliveryView { width: root.width; viewportHeight: root.height } }
    // Short enough that their headers alone overflow them.
    Component { id: salesReportComponent; RestaurantSalesReportView { width: root.width; height: 320; viewportHeight: 320 } }
    Component { id: waiterCallsComponent; RestaurantWaiterRequestsView { width: root.width; height: 320; viewportHeight: 320 } }
    Component { id: kotComponent; RestaurantKotView { width: root.width; height: 320; viewportHeight: 320 } }
    Component { id: ordersComponent; RestaurantOrdersView { width: root.width; height: 320; viewportHeight: 320 } }
    Component { id: menuComponent; RestaurantMenuView { width: root.width; height: 320 } }
    RestaurantSnackbarOverlay { id: banners }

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
        // The screens' own loads keep the lists each test sets.
        function cleanup() {
            Rig.script("GET", "/api/v1/tables", 404, JSON.stringify({ status: false }))
            Rig.script("GET", "/api/v1/areas", 404, JSON.stringify({ status: false }))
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
            compare(findByName(list.footerItem, "showingText").text, "Showing 1 area")

            // The tables pill opens the area's sheet with its one table.
            tryVerify(() => findByName(list.itemAtIndex(0), "tablesPill") !== null)
            mouseClick(findByName(list.itemAtIndex(0), "tablesPill"))
            const sheet = screen.tablesSheet.sheet
            tryCompare(sheet, "opened", true)
            compare(findByName(sheet.contentItem, "sheetTablesText").text, "1 Table")
            mouseClick(findByName(sheet.contentItem, "sheetAddTable"))
            const add = screen.tablesSheet.addDialog
            tryCompare(add, "opened", true)
            mouseClick(findByName(add.footer, "saveAreaTable"))
            verify(add.opened)
            // A refused table, or one whose answer was lost and is not on the server, leaves the
            // dialog open with the code typed; the dialog closes once the server has the table.
            const code = findByName(add.contentItem, "areaTableCode")
            mouseClick(code)
            for (const c of "R2")
                keyClick(c)
            Rig.clearBanners()
            Rig.script("POST", "/api/v1/tables", 422, JSON.stringify({ status: false, message: "The table code has already been taken." }))
            mouseClick(findByName(add.footer, "saveAreaTable"))
            tryCompare(Rig, "lastBannerText", "The table code has already been taken.")
            verify(add.opened)
            compare(code.text, "R2")
            Rig.clearBanners()
            Rig.script("GET", "/api/v1/tables", 200, JSON.stringify({ status: true, tables: [] }))
            Rig.drop("POST", "/api/v1/tables")
            mouseClick(findByName(add.footer, "saveAreaTable"))
            tryVerify(() => Rig.lastBannerText.startsWith("Table R2 was not saved: the server does not have it"))
            verify(add.opened)
            compare(code.text, "R2")
            Rig.script("POST", "/api/v1/tables", 200, JSON.stringify({ status: true }))
            mouseClick(findByName(add.footer, "saveAreaTable"))
            tryCompare(add, "opened", false)
            tryCompare(sheet, "opened", true)
            sheet.close()
            tryCompare(sheet, "visible", false)

            // "Add Area" with a blank name shows its message and stays open.
            mouseClick(findByName(list.headerItem, "addArea"))
            const dialog = screen.areaDialog
            tryCompare(dialog, "opened", true)
            mouseClick(findByName(dialog.footer, "saveArea"))
            tryCompare(findByName(dialog.contentItem, "areaNameError"), "text", "Please enter area name")
            verify(dialog.opened)
            // A refused name keeps the dialog open with what was typed; a saved one closes it.
            const name = findByName(dialog.contentItem, "areaNameField")
            mouseClick(name)
            for (const c of "Roof")
                keyClick(c)
            Rig.clearBanners()
            Rig.script("POST", "/api/v1/areas", 422, JSON.stringify({ status: false, message: "An area with this name exists already." }))
            mouseClick(findByName(dialog.footer, "saveArea"))
            tryCompare(Rig, "lastBannerText", "An area with this name exists already.")
            verify(dialog.opened)
            compare(name.text, "Roof")
            Rig.script("POST", "/api/v1/areas", 200, JSON.stringify({ status: true }))
            mouseClick(findByName(dialog.footer, "saveArea"))
            tryCompare(dialog, "opened", false)
        }

        // The screen loads its tables: a card without the server's link draws no code and offers
        // nothing to copy, save or print; with it, the code carries the link, and copy and
        // download use it. A switched-off table reads "Inactive".
        function test_qrCardsCarryTheServerLinks() {
            FloorHooks.setAreas(["Main Hall"])
            // What a screen that loads only the POS tables leaves: no links.
            FloorHooks.setTables([["1", "T 1", "Main Hall", 0, 0], ["2", "T2", "Main Hall", 0, 0]])
            Rig.script("GET", "/api/v1/tables", 500, JSON.stringify({ status: false, message: "Server Error" }))
            Rig.script("GET", "/api/v1/areas", 200, JSON.stringify({ status: true, areas: [{ id: 1, area_name: "Main Hall" }] }))
            Rig.clearRequests()
            let screen = createTemporaryObject(qrComponent, root)
            let list = findByName(screen, "qrList")
            tryCompare(list, "count", 2)
            tryVerify(() => Rig.requestCount("GET", "/api/v1/tables") === 1)
            // The tables did not load: the notice with "Retry", and the cards say their links are
            // not loaded (not that the server has none); nothing to print.
            tryVerify(() => findAll(list.itemAtIndex(1), "qrLinkNote", []).length === 2
                      && findAll(list.itemAtIndex(1), "qrLinkNote", [])[0].text === "The table's ordering link is not loaded")
            verify(findByName(list.headerItem, "listLoadNotice").visible)
            verify(!findByName(list.headerItem, "printAll").enabled)
            let card = findAll(list.itemAtIndex(1), "qrCard", [])[0]
            const note = findByName(card, "qrLinkNote")
            verify(note.visible)
            verify(!findByName(card, "qrCode").visible)
            compare(Painted.problem(card, note), "")
            for (const name of ["qrCopy", "qrDownload", "qrPrint"])
                verify(!findByName(card, name).enabled, name)
            verify(findByName(card, "qrRegenerate").enabled)

            Rig.script("GET", "/api/v1/tables", 200, JSON.stringify({ status: true, tables: [
                { id: 1, table_code: "T 1", area_name: "Main Hall", table_order_url: "https://order.example/t/a1" },
                { id: 2, table_code: "T2", area_name: "Main Hall", status: "inactive", table_order_url: "https://order.example/t/b2" }] }))
            screen = createTemporaryObject(qrComponent, root)
            list = findByName(screen, "qrList")
            tryVerify(() => {
                const codes = findAll(list.itemAtIndex(1), "qrCode", [])
                return codes.length === 2 && codes[0].visible && codes[0].text === "https://order.example/t/a1"
            })
            const codes = findAll(list.itemAtIndex(1), "qrCode", [])
            verify(codes[0].encodable)
            compare(codes[1].text, "https://order.example/t/b2")
            card = findAll(list.itemAtIndex(1), "qrCard", [])[1]
            verify(findAll(card, "qrLinkNote", [])[0].visible === false)
            const labels = findAll(list.itemAtIndex(1), "qrStatus", [])
            compare(labels.map(l => l.text), ["Available", "Inactive"])
            mouseClick(findAll(list.itemAtIndex(1), "qrCopy", [])[0])
            tryCompare(Rig, "lastBannerText", "Table link copied")
            compare(Rig.clipboard(), "https://order.example/t/a1")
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

        // A busy day's counts widen the status chips: each is still drawn whole, "No Show" last.
        function test_everyStatusChipShowsOnABusyDay() {
            Rig.signIn(["Admin"], [])
            const bookings = []
            const statuses = ["Confirmed", "Checked In", "Pending", "Cancelled", "No Show"]
            for (let i = 0; i < 750; ++i)
                bookings.push([String(1000 + i), "Guest " + i, statuses[i % statuses.length], 2])
            FloorHooks.setReservations(bookings)
            const screen = createTemporaryObject(reservationsComponent, root)
            const grid = findByName(screen, "reservationsGrid")
            tryVerify(() => grid.count > 0)
            verify(Painted.frame(grid))
            for (const key of ["all", "Confirmed", "Checked_In", "Pending", "Cancelled", "No_Show"]) {
                const chip = findByName(grid.headerItem, "chip_" + key)
                verify(chip, key)
                compare(Painted.problem(chip, Painted.text(chip)), "", key)
                compare(Painted.outside(chip, screen), "", key)
            }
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
            // The chips are drawn anew for the new filter: tapped once they are laid out.
            verify(Painted.frame(grid))
            mouseClick(findByName(grid.headerItem, "chip_all"))
            tryCompare(grid, "count", 2)
            // Every status chip is drawn whole inside the screen ("No Show" last).
            verify(Painted.frame(grid))
            for (const key of ["all", "Confirmed", "Checked_In", "Pending", "Cancelled", "No_Show"]) {
                const chip = findByName(grid.headerItem, "chip_" + key)
                verify(chip, key)
                compare(Painted.problem(chip, Painted.text(chip)), "", key)
                compare(Painted.outside(chip, screen), "", key)
            }

            mouseClick(findByName(grid.headerItem, "newReservation"))
            const sheet = screen.bookingSheet
            tryCompare(sheet, "opened", true)
            const confirm = findByName(sheet.contentItem, "confirmBooking")
            mouseClick(confirm)
            tryCompare(Rig, "lastBannerText", "Please enter guest name")
            verify(sheet.opened)
            // The banner shows below the button, never over it.
            tryCompare(RestaurantSnackbarQueue, "phase", RestaurantSnackbarQueue.Shown)
            tryCompare(banners, "slide", 0)
            const pill = findByName(banners.contentItem, "bannerPill")
            const button = confirm.mapToItem(root, 0, 0)
            const drawn = pill.mapToItem(root, 0, 0)
            verify(button.y + confirm.height <= drawn.y,
                   "the banner (from y " + drawn.y + ") covers the button (to y " + (button.y + confirm.height) + ")")

            // A refused booking, or one whose answer was lost and is not on the server, leaves the
            // sheet open with what was typed; the sheet closes once the server has the booking.
            const guest = findByName(sheet.contentItem, "guestName")
            mouseClick(guest)
            for (const c of "Asha")
                keyClick(c)
            const phone = findByName(sheet.contentItem, "guestPhone")
            mouseClick(phone)
            for (const c of "98450")
                keyClick(c)
            Rig.clearBanners()
            Rig.script("POST", "/api/v1/reservations", 422, JSON.stringify({ status: false, message: "Slot full" }))
            mouseClick(confirm)
            tryCompare(Rig, "lastBannerText", "Slot full")
            verify(sheet.opened)
            compare(guest.text, "Asha")
            Rig.clearBanners()
            Rig.script("GET", "/api/v1/reservations", 200, JSON.stringify({ status: true, reservations: [] }))
            Rig.drop("POST", "/api/v1/reservations")
            mouseClick(confirm)
            tryVerify(() => Rig.lastBannerText.startsWith("Reservation for Asha was not saved: the server does not have it"))
            verify(sheet.opened)
            compare(guest.text, "Asha")
            compare(phone.text, "98450")
            Rig.script("POST", "/api/v1/reservations", 200, JSON.stringify({ status: true }))
            mouseClick(confirm)
            tryCompare(sheet, "opened", false)
        }

        // The header and the rows stand clear of the list's scroll bar, which keeps to the margin
        // beside them, at the widths the screens take: beside the open sidebar of an 800-wide
        // window, and 800 and 1440 wide. Each screen is given more rows than it shows.
        function test_nothingOverlapsTheScrollBar_data() {
            const screens = ["reservations", "tables", "areas", "areasReloadFailed", "qrCodes", "customers", "payments", "duePayments",
                             "delivery", "salesReport", "waiterCalls", "kot", "orders", "menu"]
            const widths = [{ tag: "800 window, sidebar open", width: 562 }, { tag: "800 wide", width: 800 },
                            { tag: "1440 wide", width: 1440 }]
            const rows = []
            for (const screen of screens)
                for (const w of widths)
                    rows.push({ tag: screen + ", " + w.tag, screen: screen, width: w.width })
            return rows
        }
        function test_nothingOverlapsTheScrollBar(data) {
            const rectOf = (item) => {
                const p = item.mapToItem(null, 0, 0)
                return { left: p.x, top: p.y, right: p.x + item.width, bottom: p.y + item.height }
            }
            const overlap = (a, b) => {
                const r = rectOf(a), s = rectOf(b)
                return Math.min(r.right, s.right) - Math.max(r.left, s.left) > 0.5
                    && Math.min(r.bottom, s.bottom) - Math.max(r.top, s.top) > 0.5
            }
            const many = (make) => {
                const out = []
                for (let i = 0; i < 30; ++i)
                    out.push(make(i))
                return out
            }
            const serve = (path, body) => Rig.script("GET", path, 200, JSON.stringify(body))
            const tables = () => {
                Rig.script("GET", "/api/v1/tables", 404, JSON.stringify({ status: false }))
                FloorHooks.setAreas(["Main Hall"])
                FloorHooks.setTables(many(i => [String(i + 1), "T" + (i + 1), "Main Hall", i % 4, 0]))
            }
            // Per screen: its component, its list, how it is given its rows, and the named parts of
            // its header to check besides the header itself.
            const screens = {
                reservations: { component: reservationsComponent, list: "reservationsGrid", fill: () => {
                    FloorHooks.setReservations(many(i => [String(1000 + i), "Guest " + i, "Confirmed", 2]))
                    // The reload fails: its notice joins the header, the bookings held stay.
                    Rig.script("GET", "/api/v1/reservations", 503, JSON.stringify({ status: false, message: "Down" }))
                }, parts: ["reservationsTitle", "syncReservations", "newReservation", "dateFilter",
                           "reservationSearch", "statusChips", "listLoadNotice"] },
                tables: { component: tablesComponent, list: "tablesList", fill: tables },
                areas: { component: areasComponent, list: "areasList", fill: () => serve("/api/v1/areas", {
                    status: true, areas: many(i => ({ id: i + 1, area_name: "Area " + i })) }) },
                // The reload fails: its notice joins the header, the areas held stay.
                areasReloadFailed: { component: areasComponent, list: "areasList", fill: () => {
                    FloorHooks.setAreas(many(i => "Area " + i))
                    Rig.script("GET", "/api/v1/areas", 503, JSON.stringify({ status: false, message: "Down" }))
                }, notice: true, parts: ["areaSearch", "listLoadNotice"] },
                qrCodes: { component: qrComponent, list: "qrList", fill: tables },
                customers: { component: customersComponent, list: "customerList", fill: () => serve("/api/v1/customers", {
                    status: true, customers: many(i => ({ id: i + 1, name: "Guest " + i, phone: "98765" + (10000 + i),
                                                           total_orders: i, total_spent: 100 * i })) }) },
                payments: { component: paymentsComponent, list: "paymentList", fill: () => serve("/api/v1/payments", {
                    success: true, data: many(i => ({ order_id: i + 1, order_number: "ORD-" + (i + 1), amount: 100 + i,
                                                      payment_method: "cash", created_at: "2024-03-05T10:00:00" })) }) },
                duePayments: { component: duePaymentsComponent, list: "dueList", fill: () => serve("/api/v1/payments/due", {
                    success: true, data: many(i => ({ order_id: i + 1, amount: 100 + i, status: "due", created_at: "2024-03-05T10:00:00",
                                                      order: { order_number: "ORD-" + (i + 1), total: 100 + i,
                                                               customer: { name: "Guest " + i, phone: "9876500001" } } })) }) },
                delivery: { component: deliveryComponent, list: "riderList", fill: () => serve("/api/v1/delivery-executives", {
                    success: true, data: many(i => ({ id: i + 1, name: "Rider " + i, phone: "98111" + (22000 + i), status: "available" })),
                    meta: { total_count: 30, available_count: 30, on_delivery_count: 0 } }) },
                // No rows: their headers alone fill more than the screens show.
                salesReport: { component: salesReportComponent, list: "reportList", fill: () => {}, short: true },
                waiterCalls: { component: waiterCallsComponent, list: "waiterList", fill: () => {}, short: true },
                kot: { component: kotComponent, list: "kotGrid", fill: () => {}, short: true },
                orders: { component: ordersComponent, list: "orderGrid", fill: () => {}, short: true },
                menu: { component: menuComponent, list: "dishGrid", fill: () => {}, short: true }
            }
            const kind = screens[data.screen]
            Rig.signIn(["Admin"], [])
            kind.fill()
            const window = root.Window.window
            const wide = window.width
            window.width = Math.max(wide, data.width)
            root.width = data.width
            const screen = createTemporaryObject(kind.component, root)
            const list = findByName(screen, kind.list)
            verify(list)
            tryVerify(() => list.headerItem && list.ScrollBar.vertical.size < 1)
            if (data.screen === "reservations") {
                tryCompare(list, "count", 30)
                tryVerify(() => findByName(list.headerItem, "listLoadNotice").visible)
                tryCompare(screen.screenModel, "syncText", "⟳ Sync")
            } else if (kind.notice) {
                tryCompare(list, "count", 30)
                tryVerify(() => findByName(list.headerItem, "listLoadNotice").visible)
            } else if (!kind.short) {
                tryVerify(() => list.count > 0)
            }
            verify(Painted.frame(list))
            const bar = list.ScrollBar.vertical
            verify(bar.visible && bar.size < 1, "the list overflows, so its scroll bar shows")
            compare(Painted.outside(bar, screen), "")
            const header = list.headerItem
            const parts = [header].concat((kind.parts || []).map(name => findByName(header, name)))
            // The rows in view (not those made ahead below it).
            const rows = []
            for (let i = 0; i < list.count; ++i) {
                const row = list.itemAtIndex(i)
                if (row && row.visible && rectOf(row).bottom <= rectOf(list).bottom)
                    rows.push(row)
            }
            verify(kind.short || rows.length > 0)
            const problems = []
            for (const part of parts.concat(rows)) {
                if (!part) {
                    problems.push("a part is not made")
                    continue
                }
                const what = part === header ? "the header" : part.objectName || "row " + rows.indexOf(part)
                if (overlap(part, bar))
                    problems.push(what + " lies under the scroll bar")
                // A short screen's header may run past its bottom; it keeps to the screen's sides.
                const out = kind.short ? (rectOf(part).left < rectOf(screen).left - 0.5
                                          || rectOf(part).right > rectOf(screen).right + 0.5 ? what + " runs past a side" : "")
                                       : Painted.outside(part, screen)
                if (out !== "")
                    problems.push(out)
            }
            if (data.screen === "reservations") {
                // The title keeps to its side of the buttons.
                for (const button of ["syncReservations", "newReservation"])
                    if (overlap(findByName(header, "reservationsTitle"), findByName(header, button)))
                        problems.push("the title runs under " + button)
            }
            compare(problems.join("\n"), "")
            window.width = wide
            root.width = wide
        }

        // The booking sheet shows every guest count and time slot whole, the chosen "07:30 PM"
        // too, in a window 1440 wide and in one 800 wide.
        function test_bookingChoicesShowWhole_data() {
            return [{ tag: "1440 wide", width: 1440 }, { tag: "800 wide", width: 800 }]
        }
        function test_bookingChoicesShowWhole(data) {
            Rig.signIn(["Admin"], [])
            const window = root.Window.window
            const wide = window.width
            window.width = data.width
            root.width = data.width
            const screen = createTemporaryObject(reservationsComponent, root)
            const grid = findByName(screen, "reservationsGrid")
            tryVerify(() => findByName(grid.headerItem, "newReservation") !== null)
            mouseClick(findByName(grid.headerItem, "newReservation"))
            const sheet = screen.bookingSheet
            tryCompare(sheet, "opened", true)
            verify(Painted.frame(sheet.contentItem))
            const names = []
            for (const n of [1, 2, 4, 6, 8, 10, 12, 16, 20])
                names.push("guests_" + n)
            for (const slot of sheet.form.timeSlots)
                names.push("slot_" + slot)
            const problems = []
            for (const name of names) {
                const chip = findByName(sheet.contentItem, name)
                if (!chip) {
                    problems.push(name + " not made")
                    continue
                }
                for (const container of [findByName(sheet.contentItem, "bookingBody"), sheet.contentItem]) {
                    const out = Painted.outside(chip, container)
                    if (out !== "")
                        problems.push(name + ": " + out)
                }
                const label = Painted.text(chip)
                if (Painted.outside(label, chip) !== "")
                    problems.push(name + ": " + Painted.outside(label, chip))
            }
            compare(problems.join("\n"), "")
            compare(Painted.problem(findByName(sheet.contentItem, "slot_07:30 PM")), "")
            sheet.close()
            tryCompare(sheet, "visible", false)
            window.width = wide
            root.width = wide
        }
    }
}
