import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

Item {
    id: root
    width: 1280
    height: 900

    Component { id: itemScreen; RestaurantItemReportView { viewportHeight: 880 } }
    Component { id: salesScreen; RestaurantSalesReportView { viewportHeight: 880 } }
    Component { id: categoryScreen; RestaurantCategoryReportView { viewportHeight: 880 } }
    Component { id: deliveryScreen; RestaurantDeliveryReportView { viewportHeight: 880 } }
    Component { id: hubScreen; RestaurantReportsView { } }

    TestCase {
        id: t
        name: "ReportScreens"
        when: windowShown

        function init() { Rig.signIn(["Admin"], []) }
        // A test that made the sales route answer otherwise leaves it as scripted.
        function cleanup() { Hooks.restoreRoute("/api/v1/reports/sales") }

        function make(component, width) {
            const screen = createTemporaryObject(component, root, { width: width })
            verify(screen)
            return screen
        }
        // Picks an entry of a combo box the way a user does: open it, tap the entry.
        function choose(combo, index) {
            mouseClick(combo)
            tryVerify(() => combo.popup.opened)
            const entry = combo.popup.contentItem.itemAtIndex(index)
            verify(entry)
            mouseClick(entry)
            tryVerify(() => !combo.popup.opened)
        }

        function test_screensAreWiredToTheirSubViews() {
            for (const id of [17, 23, 24, 25, 26])
                verify(RestaurantMainRouter.contentFor(4, id).source.length > 0, "sub-view " + id)
        }

        function test_itemReportMainPath() {
            const path = "/api/v1/reports/items"
            const before = Rig.requestCount("GET", path)
            const s = make(itemScreen, 1100)
            tryCompare(s.report.rows, "count", 2)
            // The first load goes out once the screen is built.
            tryVerify(() => Rig.requestCount("GET", path) === before + 1)
            compare(Rig.lastQuery("GET", path),
                    "start_date=2025-05-14&end_date=2025-05-14&date_range_type=today&start_time=00:00&end_time=23:59")
            compare(findChild(s, "revenueCard").value, "₹1,480.00")
            compare(findChild(s, "quantityCard").value, "16 Units")
            tryVerify(() => findChild(s, "itemRow") !== null)
            verify(findChild(s, "itemCard") === null)

            // Header taps sort: a new column starts descending, the second tap ascends.
            compare(s.report.rows.get(0).itemName, "Chicken Tikka")
            mouseClick(findChild(s, "sort_item_name"))
            compare(s.report.rows.get(0).itemName, "Chicken Tikka")
            mouseClick(findChild(s, "sort_item_name"))
            compare(s.report.rows.get(0).itemName, "Butter Naan")

            // The search narrows the loaded rows without a request.
            const search = findChild(s, "reportSearch")
            search.forceActiveFocus()
            keyClick(Qt.Key_N); keyClick(Qt.Key_A); keyClick(Qt.Key_A); keyClick(Qt.Key_N)
            compare(s.report.rows.count, 1)
            compare(Rig.requestCount("GET", path), before + 1)

            Rig.clearBanners()
            const file = Rig.saveTo("items.csv")
            mouseClick(findChild(s, "exportButton"))
            tryVerify(() => Rig.lastBanner === "success: Item report CSV exported successfully: " + file)
            verify(Rig.fileText(file).indexOf("Butter Naan,Breads,12,40.00,480.00") >= 0, Rig.fileText(file))

            // A preset reloads with its period type.
            choose(findChild(s, "presetDropdown"), 2)
            tryCompare(s.report, "dateRangeType", "Last Week")
            tryVerify(() => Rig.requestCount("GET", path) === before + 2)
        }

        function test_itemReportNarrowShowsCards() {
            const s = make(itemScreen, 760)
            tryCompare(s.report.rows, "count", 2)
            tryVerify(() => findChild(s, "itemCard") !== null)
            verify(findChild(s, "itemRow") === null)
        }

        function test_datePickAndTimePick() {
            const path = "/api/v1/reports/items"
            const s = make(itemScreen, 1100)
            tryCompare(s.report.rows, "count", 2)
            tryVerify(() => Rig.requestCount("GET", path) > 0)
            verify(StandIn.requestsEnded())
            const before = Rig.requestCount("GET", path)

            mouseClick(findChild(s, "startDateButton"))
            const picker = findChild(s, "reportDatePicker")
            tryVerify(() => picker.opened)
            compare(findChild(picker.contentItem, "monthTitle").text, "May 2025")
            mouseClick(findChild(picker.contentItem, "day_2025-05-10"))
            mouseClick(findChild(picker.contentItem, "datePickerOk"))
            tryVerify(() => Rig.requestCount("GET", path) === before + 1)
            verify(Rig.lastQuery("GET", path).startsWith("start_date=2025-05-10&end_date=2025-05-14&date_range_type=today"))
            compare(findChild(s, "startDateButton").text, "10-05-2025")

            // A cancelled pick changes nothing.
            tryVerify(() => !picker.visible)
            mouseClick(findChild(s, "endDateButton"))
            tryVerify(() => picker.opened)
            mouseClick(findChild(picker.contentItem, "datePickerCancel"))
            tryVerify(() => !picker.visible)
            compare(Rig.requestCount("GET", path), before + 1)

            mouseClick(findChild(s, "startTimeButton"))
            const clock = findChild(s, "reportTimePicker")
            tryVerify(() => clock.opened)
            findChild(clock.contentItem, "hourWheel").currentIndex = 8     // 9
            findChild(clock.contentItem, "minuteWheel").currentIndex = 5
            mouseClick(findChild(clock.contentItem, "timePickerOk"))
            tryVerify(() => Rig.requestCount("GET", path) === before + 2)
            verify(Rig.lastQuery("GET", path).indexOf("start_time=09:05&end_time=23:59") > 0, Rig.lastQuery("GET", path))
            compare(findChild(s, "startTimeButton").text, "9:05 AM")
            tryVerify(() => !clock.visible)
        }

        function test_salesLedgerAndBreakdown() {
            const path = "/api/v1/reports/sales"
            const s = make(salesScreen, 1200)
            tryCompare(s.report.rows, "count", 2)
            compare(Rig.lastQuery("GET", path), "start_date=2025-05-01&end_date=2025-05-14&start_time=00:00&end_time=23:59")
            compare(findChild(findChild(s, "outstandingTile"), "tileCaption").text, "Pending settlements")
            compare(findChild(findChild(s, "outstandingTile"), "tileValue").text, "₹250.00")
            // Orders with dues: the one day with dues holds two of them.
            compare(findChild(findChild(s, "healthPanel"), "duesPending").text, "2 orders")
            tryVerify(() => findChild(s, "ledgerRow") !== null)

            mouseClick(findChild(findChild(s, "ledgerRow"), "breakdownButton"))
            const sheet = findChild(s, "breakdownSheet")
            tryVerify(() => sheet.opened)
            compare(findChild(sheet.contentItem, "breakdownSubtitle").text, "01 May, 2025 · 3 Orders")
            compare(findChild(sheet.contentItem, "breakdownQuantity").text, "Total Quantity Sold: 4 units")
            compare(findChild(sheet.contentItem, "breakdownTotal").text, "₹504.00")
            // The day's ₹1,200.00 is named beside its dishes, with what lies between.
            compare(findChild(sheet.contentItem, "breakdownTotalLabel").text, "Dishes Total")
            const rest = findChild(sheet.contentItem, "breakdownOtherCharges")
            compare(rest.text, "Delivery fees & other charges: ₹696.00")
            const day = findChild(sheet.contentItem, "breakdownDayTotal")
            compare(day.text, "Day's Gross Sales: ₹1,200.00")
            waitForRendering(sheet.contentItem)
            compare(Painted.problem(rest, rest), "")
            compare(Painted.problem(day, day), "")
            mouseClick(findChild(sheet.contentItem, "closeBreakdown"))
            tryVerify(() => !sheet.visible)

            Rig.clearBanners()
            const file = Rig.saveTo("ledger.csv")
            mouseClick(findChild(s, "exportCsvButton"))
            tryVerify(() => Rig.lastBanner === "success: Sales ledger CSV exported for 01-05-2025 to 14-05-2025: " + file)
            verify(Rig.fileText(file).startsWith("Sales & Revenue Ledger,"))
        }

        // A period without sales says so where the rows would stand, at both widths.
        function test_emptyPeriodSaysSo() {
            const path = "/api/v1/reports/sales"
            Hooks.answerRoute(path, '{"sales": []}')
            for (const width of [1200, 760]) {
                const s = make(salesScreen, width)
                tryVerify(() => s.report.showsFigures)
                compare(s.report.rows.count, 0)
                const note = findChild(s, "noRowsState")
                tryVerify(() => note !== null && note.visible)
                compare(findChild(note, "emptyTitle").text, "No sales in this period")
                // Scrolled down to it (the narrow header is taller), again while the list still
                // lays itself out.
                const title = findChild(note, "emptyTitle")
                tryVerify(() => {
                    s.list.contentY = Math.max(s.list.originY, s.list.originY + s.list.contentHeight - s.list.height)
                    return Painted.problem(note, title) === ""
                }, 5000, Painted.problem(note, title))
                verify(Painted.frame(s))
                compare(Painted.problem(note, title), "")
            }
            Hooks.restoreRoute(path)
            const s = make(salesScreen, 1200)
            tryCompare(s.report.rows, "count", 2)
            verify(!findChild(s, "noRowsState").visible)
        }

        // A window whose start is later than its end is shown as running past midnight.
        function test_overnightWindowIsSaid() {
            const s = make(itemScreen, 1100)
            tryCompare(s.report.rows, "count", 2)
            const note = findChild(s, "overnightNote")
            verify(!note.visible)
            s.report.pickStartTime(5, 16)
            s.report.pickEndTime(1, 0)
            tryVerify(() => note.visible)
            compare(note.text, "Overnight window: each day from 5:16 AM to midnight and from midnight to 1:00 AM")
            compare(Painted.problem(note, note), "")
            s.report.pickEndTime(23, 59)
            tryVerify(() => !note.visible)
        }

        // A role that may read reports but not export them is offered no export on any report.
        function test_exportOnlyWithItsPermission_data() {
            return [
                { tag: "sales", component: salesScreen, button: "exportCsvButton" },
                { tag: "items", component: itemScreen, button: "exportButton" },
                { tag: "categories", component: categoryScreen, button: "exportButton" },
                { tag: "delivery apps", component: deliveryScreen, button: "exportButton" },
            ]
        }
        function test_exportOnlyWithItsPermission(data) {
            Rig.signIn(["Cashier"], ["Show Reports"])
            const s = make(data.component, 1200)
            tryVerify(() => s.report.showsFigures)
            const button = findChild(s, data.button)
            verify(button)
            verify(!button.visible)
            Rig.signIn(["Cashier"], ["Show Reports", "Export Reports"])
            tryVerify(() => button.visible)
        }

        function test_salesLedgerNarrow() {
            const s = make(salesScreen, 760)
            tryCompare(s.report.rows, "count", 2)
            tryVerify(() => findChild(s, "ledgerCard") !== null)
            verify(findChild(s, "ledgerRow") === null)
        }

        function test_categoryReport() {
            const s = make(categoryScreen, 760)
            tryCompare(s.report.rows, "count", 2)
            compare(findChild(s, "categoriesCard").value, "2 Categories")
            tryVerify(() => findChild(s, "categoryCard") !== null)
            compare(findChild(findChild(s, "categoryCard"), "shareText").text, "68% of total")
        }

        function test_deliveryPlatformFilter() {
            Hooks.setPlatforms(["TiffinGo", "Zing Eats"])
            const s = make(deliveryScreen, 1200)
            tryCompare(s.report.rows, "count", 2)
            compare(findChild(s, "deliveryCard4").value, "₹1,140.00")   // 820 derived + 320
            tryVerify(() => findChild(s, "platformRow") !== null)
            choose(findChild(s, "platformDropdown"), 2)
            compare(s.report.selectedPlatform, "Zing Eats")
            compare(s.report.rows.count, 1)
            // Every card follows the filter, though the answer's summary is of all platforms.
            const shown = ["2", "₹400.00", "₹80.00", "₹80.00", "₹320.00"]
            for (let i = 0; i < shown.length; ++i)
                compare(findChild(s, "deliveryCard" + i).value, shown[i], "card " + i)
            Hooks.setPlatforms([])
        }

        function test_failedLoadSaysSoWhereTheFiguresStand() {
            const path = "/api/v1/reports/items"
            const s = make(itemScreen, 1100)
            tryVerify(() => s.report.showsFigures)
            compare(findChild(s, "revenueCard").value, "₹1,480.00")
            tryVerify(() => findChild(s, "itemRow") !== null)

            // The server goes away and another period is chosen: its title, and no figures under it.
            Hooks.breakRoute(path)
            choose(findChild(s, "presetDropdown"), 4)
            tryCompare(s.report, "dateRangeType", "Current Month")
            tryVerify(() => s.report.loadFailed)
            compare(findChild(s, "periodLine").text, s.report.periodLine)
            verify(s.report.periodLine.indexOf("01-05-2025 to 14-05-2025") >= 0, s.report.periodLine)
            verify(!findChild(s, "revenueCard").visible)
            verify(!findChild(s, "quantityCard").visible)
            compare(s.list.count, 0)
            const failure = findChild(s, "reportLoadFailure")
            verify(failure.visible)
            compare(findChild(failure, "loadErrorText").text, "Could not load the report: Service Unavailable")
            // Nothing to export.
            const exportButton = findChild(s, "exportButton")
            verify(!exportButton.enabled)
            Rig.clearBanners()
            const file = Rig.saveTo("nothing.csv")
            s.report.exportCsv()
            tryVerify(() => Rig.lastBanner === "error: Nothing to export: the report has not loaded for this period")
            compare(Rig.fileText(file), "")

            // "Retry" once the server is back: the period's own figures.
            Hooks.restoreRoute(path)
            mouseClick(findChild(failure, "retryButton"))
            tryVerify(() => s.report.showsFigures)
            verify(findChild(s, "revenueCard").visible)
            tryCompare(s.list, "count", 2)
            verify(!failure.visible)
            verify(exportButton.enabled)
        }

        function test_timePickerWheelKeysAndTyping() {
            const path = "/api/v1/reports/items"
            const s = make(itemScreen, 1100)
            tryVerify(() => s.report.showsFigures)
            const before = Rig.requestCount("GET", path)
            mouseClick(findChild(s, "startTimeButton"))
            const clock = findChild(s, "reportTimePicker")
            tryVerify(() => clock.opened)
            const hours = findChild(clock.contentItem, "hourWheel")
            const minutes = findChild(clock.contentItem, "minuteWheel")
            // The arrow keys move the focused wheel: 12 AM down five steps is 5 AM.
            tryVerify(() => hours.activeFocus)
            for (let i = 0; i < 5; ++i)
                keyClick(Qt.Key_Down)
            compare(hours.currentIndex, 4)
            keyClick(Qt.Key_Right)
            verify(minutes.activeFocus)
            // The mouse wheel: sixteen notches towards the user.
            for (let i = 0; i < 16; ++i)
                mouseWheel(minutes, minutes.width / 2, minutes.height / 2, 0, -120)
            compare(minutes.currentIndex, 16)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Down)
            mouseClick(findChild(clock.contentItem, "timePickerOk"))
            tryVerify(() => Rig.requestCount("GET", path) === before + 1)
            verify(Rig.lastQuery("GET", path).indexOf("start_time=05:16&") > 0, Rig.lastQuery("GET", path))
            tryVerify(() => !clock.visible)

            // A time typed and Enter.
            mouseClick(findChild(s, "endTimeButton"))
            tryVerify(() => clock.opened)
            const typed = findChild(clock.contentItem, "typedTime")
            typed.forceActiveFocus()
            for (const ch of "5:20 pm")
                keyClick(ch)
            keyClick(Qt.Key_Return)
            tryVerify(() => Rig.requestCount("GET", path) === before + 2)
            verify(Rig.lastQuery("GET", path).indexOf("end_time=17:20") > 0, Rig.lastQuery("GET", path))
            compare(findChild(s, "endTimeButton").text, "5:20 PM")
            tryVerify(() => !clock.visible)
        }

        function test_deliveryReportLoadsItsPlatforms() {
            Hooks.setPlatforms([])
            const s = make(deliveryScreen, 1200)
            // The platforms come with the report, without the POS having loaded them.
            tryCompare(s.report.platformOptions, "length", 3)
            compare(s.report.platformOptions, ["All Platforms", "TiffinGo", "Zing Eats"])
            Hooks.setPlatforms([])
        }

        function test_hubChips() {
            const s = make(hubScreen, 1100)
            const tax = findChild(s, "chip_Tax & GST Report")
            verify(!tax.selected)
            mouseClick(tax)
            verify(tax.selected)
            verify(!findChild(s, "chip_Sales Summary").selected)
            mouseClick(tax)
            verify(tax.selected)
        }
    }
}
