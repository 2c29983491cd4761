import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

Item {
    id: root
    width: 1280
    height: 900

    Component { id: expenseScreen; RestaurantExpenseReportView { viewportHeight: 880 } }
    Component { id: cancelledScreen; RestaurantCancelledOrdersReportView { viewportHeight: 880 } }
    Component { id: removedScreen; RestaurantRemovedKotItemsReportView { viewportHeight: 880 } }
    Component { id: taxScreen; RestaurantTaxReportView { viewportHeight: 880 } }

    TestCase {
        name: "AuditScreens"
        when: windowShown

        function init() { Rig.signIn(["Admin"], []) }

        function make(component, width) {
            const screen = createTemporaryObject(component, root, { width: width })
            verify(screen)
            return screen
        }
        function choose(combo, index) {
            mouseClick(combo)
            tryVerify(() => combo.popup.opened)
            const entry = combo.popup.contentItem.itemAtIndex(index)
            verify(entry)
            mouseClick(entry)
            tryVerify(() => !combo.popup.opened)
        }
        function type(text) {
            for (const ch of text)
                keyClick(ch)
        }

        function test_screensAreWiredToTheirSubViews() {
            for (const id of [27, 28, 29, 30])
                verify(RestaurantMainRouter.contentFor(4, id).source.length > 0, "sub-view " + id)
        }

        function test_cancelledOrdersMainPath() {
            const path = "/api/v1/reports/cancelled-orders"
            const before = Rig.requestCount("GET", path)
            const s = make(cancelledScreen, 1100)
            // The first load goes out once the screen is built.
            tryVerify(() => Rig.requestCount("GET", path) === before + 1)
            tryCompare(s.report.rows, "count", 2)
            compare(Rig.lastQuery("GET", path), "start_date=2025-05-12&end_date=2025-05-14&date_range_type=current_week")
            compare(findChild(s, "voidedCard").value, "2 Orders")
            compare(findChild(s, "lostRevenueCard").value, "₹650.00")
            compare(findChild(s, "primaryReasonCard").value, "Guest left")
            tryVerify(() => findChild(s, "cancelledRow") !== null)
            verify(findChild(s, "reasonStrip").visible)

            // The canceller filter narrows the list on the screen, without a request.
            choose(findChild(s, "staffDropdown"), 2)
            compare(s.report.rows.count, 1)
            compare(Rig.requestCount("GET", path), before + 1)

            Rig.clearBanners()
            const file = Rig.saveTo("cancelled.csv")
            mouseClick(findChild(s, "exportButton"))
            tryVerify(() => Rig.lastBanner === "success: Cancelled orders report exported successfully to CSV: " + file)
            // Its times carry their year.
            verify(Rig.fileText(file).indexOf("2025-05-14 09:00") >= 0, Rig.fileText(file))
        }

        function test_cancelledOrdersNarrowShowsCards() {
            const s = make(cancelledScreen, 700)
            tryCompare(s.report.rows, "count", 2)
            tryVerify(() => findChild(s, "cancelledCard") !== null)
            verify(findChild(s, "cancelledRow") === null)
        }

        function test_removedItemsMainPath() {
            const path = "/api/v1/reports/removed-kot-items"
            const before = Rig.requestCount("GET", path)
            const s = make(removedScreen, 1100)
            tryVerify(() => Rig.requestCount("GET", path) === before + 1)
            tryCompare(s.report.rows, "count", 2)
            compare(Rig.lastQuery("GET", path), "start_date=2025-05-12&end_date=2025-05-14&date_range_type=current_week")
            compare(findChild(s, "removedItemsCard").value, "3 Items")
            compare(findChild(s, "topServerCard").value, "Ravi")
            const search = findChild(s, "reportSearch")
            search.forceActiveFocus()
            type("dosa")
            compare(s.report.rows.count, 1)
            tryVerify(() => findChild(s, "removedRow") !== null)
            // The period dropdown offers "All Time" last and reloads with it.
            const presets = findChild(s, "presetDropdown")
            choose(presets, 8)
            tryVerify(() => Rig.lastQuery("GET", path).indexOf("date_range_type=all_time") >= 0)
        }

        function test_taxMainPath() {
            const path = "/api/v1/reports/tax"
            const before = Rig.requestCount("GET", path)
            const s = make(taxScreen, 1100)
            tryVerify(() => Rig.requestCount("GET", path) === before + 1)
            compare(Rig.lastQuery("GET", path),
                    "start_date=2025-05-01&end_date=2025-05-14&date_range_type=current_month&start_time=00:00:00&end_time=23:59:59&tab=byTaxType")
            tryCompare(s.report.rows, "count", 1)
            compare(findChild(s, "taxCard").value, "₹30.00")
            // The revenue figure includes tax, and its caption says so.
            // Not called gross: the sales report's gross also holds delivery fees.
            compare(findChild(s, "revenueCard").subtitle, "Dishes after discounts, tax in; no delivery fees")
            compare(findChild(s, "revenueCard").tag, "SALES WITH TAX")
            verify(findChild(s, "todayBanner").visible)

            // A tab tap selects it and loads again with its key.
            mouseClick(findChild(s, "tab_byOrder"))
            tryVerify(() => Rig.requestCount("GET", path) === before + 2)
            verify(Rig.lastQuery("GET", path).indexOf("tab=byOrder") >= 0)
            tryCompare(s.report.rows, "count", 2)
            const search = findChild(s, "reportSearch")
            search.forceActiveFocus()
            type("a7")
            compare(s.report.rows.count, 1)
            compare(Rig.requestCount("GET", path), before + 2)

            Rig.clearBanners()
            const file = Rig.saveTo("tax.csv")
            mouseClick(findChild(s, "exportButton"))
            tryVerify(() => Rig.lastBanner === "success: Tax report exported successfully to CSV: " + file)
        }

        function test_expenseMainPath() {
            const path = "/api/v1/reports/expenses"
            const before = Rig.requestCount("GET", path)
            const s = make(expenseScreen, 1100)
            tryVerify(() => Rig.requestCount("GET", path) === before + 1)
            tryCompare(s.report, "filteredCount", 3)
            compare(Rig.lastQuery("GET", path), "date_range_type=all")
            compare(findChild(s, "grossCard").value, "₹900.00")
            compare(findChild(s, "outstandingCard").value, "₹300.00")
            compare(findChild(s, "headsCard").value, "3 Categories")

            mouseClick(findChild(s, "tab_outstandingPaymentReport"))
            compare(s.report.rows.count, 1)
            tryVerify(() => findChild(s, "payButton") !== null)
            const puts = Rig.requestCount("PUT", "/api/v1/expenses/1")
            // "Pay" asks first; nothing is sent until the answer.
            mouseClick(findChild(s, "payButton"))
            const ask = findChild(s, "settleDialog")
            tryCompare(ask, "opened", true)
            compare(findChild(ask.contentItem, "settleQuestion").text,
                    "Mark voucher \"Chicken\" of ₹300.00 as settled & paid?")
            // The voucher holds its method: none is asked for.
            verify(!findChild(ask.contentItem, "settleMethod").visible)
            compare(Rig.requestCount("PUT", "/api/v1/expenses/1"), puts)
            mouseClick(findChild(ask.footer, "settleCancel"))
            tryCompare(ask, "visible", false)
            compare(Rig.requestCount("PUT", "/api/v1/expenses/1"), puts)
            mouseClick(findChild(s, "payButton"))
            tryCompare(ask, "opened", true)
            mouseClick(findChild(ask.footer, "settleConfirm"))
            tryVerify(() => Rig.requestCount("PUT", "/api/v1/expenses/1") === puts + 1)
            // Its method goes in the form the server keeps, not as the label on screen.
            compare(JSON.parse(Rig.lastBody("PUT", "/api/v1/expenses/1")).payment_method, "upi")
            tryCompare(ask, "visible", false)
            // The settled voucher reloads the report; the filters below act on that reload.
            tryVerify(() => Rig.requestCount("GET", path) === before + 2)
            tryVerify(() => !s.report.loading)

            mouseClick(findChild(s, "tab_expenseSummaryReport"))
            compare(s.report.rows.count, 3)
            choose(findChild(s, "categoryDropdown"), 2)
            compare(s.report.filteredCount, 1)
        }

        function test_taxReportWithTheServerDownSaysSo() {
            const path = "/api/v1/reports/tax"
            Hooks.breakRoute(path)
            const s = make(taxScreen, 1100)
            tryVerify(() => s.report.loadFailed)
            // Not "no taxes" with ₹0.00: the failure, where the figures would stand.
            const failure = findChild(s, "reportLoadFailure")
            verify(failure && failure.visible)
            compare(findChild(failure, "loadErrorText").text, "Could not load the report: Service Unavailable")
            verify(!findChild(s, "taxCard").visible)
            tryVerify(() => findChild(s, "tableFooter") === null || !findChild(s, "tableFooter").visible)
            const empty = findChild(s, "emptyState")
            verify(empty === null || !empty.visible)
            Hooks.restoreRoute(path)
            mouseClick(findChild(failure, "retryButton"))
            tryVerify(() => s.report.showsFigures)
            verify(findChild(s, "taxCard").visible)
            compare(findChild(s, "taxCard").value, "₹30.00")
        }

        function test_dropDownTextsAreNotCut() {
            const s = make(cancelledScreen, 1100)
            tryCompare(s.report.rows, "count", 2)
            for (const name of ["reasonDropdown", "staffDropdown", "presetDropdown"]) {
                const box = findChild(s, name)
                const text = box.contentItem
                const room = text.width - text.leftPadding - text.rightPadding
                verify(text.contentWidth <= room + 0.5,
                       name + ": \"" + box.displayText + "\" needs " + text.contentWidth + " and has " + room)
            }
        }

        function test_expenseNarrowShowsCards() {
            const s = make(expenseScreen, 560)
            tryCompare(s.report, "filteredCount", 3)
            tryVerify(() => findChild(s, "expenseCard") !== null)
            verify(findChild(s, "expenseRow") === null)
        }
    }
}
