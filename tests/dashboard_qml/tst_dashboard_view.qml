import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// The dashboard: today's cards with their actions, the details sheet and its receipt, the
// "Live Data" chip, the permission checks and the layout at two widths.
Item {
    id: root
    width: 1440; height: 2200
    // The shell's back request (Escape) as the screen's host sees it.
    property int backRequests: 0
    focus: true
    Keys.onEscapePressed: backRequests++

    Component { id: screenComponent; RestaurantDashboardView { width: root.width } }
    Component { id: narrowComponent; RestaurantDashboardView { width: 800 } }

    SignalSpy { id: denied; target: DashboardHooks.admin; signalName: "permissionDenied" }

    TestCase {
        name: "DashboardView"
        when: windowShown

        function visibleCards(screen) {
            const grid = findChild(screen, "orderCards")
            const out = []
            for (let i = 0; i < grid.children.length; ++i)
                if (grid.children[i].objectName === "dashboardOrderCard")
                    out.push(grid.children[i])
            return out.sort((a, b) => a.row - b.row)
        }

        function init() {
            // No QML warning or TypeError from the screens.
            failOnWarning(/qrc:\/qt\/qml\/Quenmora\//)
            DashboardHooks.startServer()
            denied.clear()
        }

        function test_cardsDialogsAndLiveData() {
            DashboardHooks.setOrders(["57:#57:0:420.5:Asha:Table 12", "58:#58:1:250:Ravi:"])
            DashboardHooks.setDashboard('{"breakdowns":{"payment_methods":[{"payment_method":"Cash","total_amount":600},'
                                        + '{"payment_method":"UPI","total_amount":400}],'
                                        + '"top_menu_items":[{"item_name":"Dal","total_earnings":1234567.5}]}}')
            const screen = createTemporaryObject(screenComponent, root)
            tryVerify(() => visibleCards(screen).length === 2)
            // Clicked where they are drawn: laid out in a frame first.
            verify(Painted.frame(screen))
            const cards = visibleCards(screen)
            compare(findChild(cards[0], "avatarText").text, "T12")
            compare(findChild(cards[0], "statusText").text, "KOT")
            compare(findChild(cards[0], "paymentBadge").text, "UNPAID")
            compare(findChild(cards[0], "amountText").text, "₹420.50")
            compare(findChild(cards[0], "summaryLine").text, "1 item • Table 12 • Asha")
            compare(findChild(cards[0], "mainActionButton").text, "Mark Paid")
            compare(findChild(cards[1], "mainActionButton").text, "Receipt")
            compare(findChild(cards[1], "paymentBadge").text, "UPI")
            compare(findChild(screen, "totalChip").text, "2 Total")
            compare(findChild(screen, "paymentHeadline").text, "₹1,000")
            compare(findChild(screen, "methodsPill").text, "2 Methods")
            const dishes = findChild(screen, "topDishesCard")
            compare(findChild(dishes, "countChip").text, "1 Dish")
            tryCompare(findChild(dishes, "topAmount"), "text", "₹12,34,568")

            // "Mark Paid": the payment dialog for the order's server id.
            mouseClick(findChild(cards[0], "mainActionButton"))
            tryCompare(screen.paymentDialog, "opened", true)
            compare(screen.paymentDialog.model.existingOrderId, 57)
            compare(screen.paymentDialog.model.subtitle, "Order #57")
            screen.paymentDialog.close()
            tryCompare(screen.paymentDialog, "visible", false)

            // "Receipt" of the paid card.
            mouseClick(findChild(cards[1], "mainActionButton"))
            tryCompare(screen.receiptPreview, "opened", true)
            screen.receiptPreview.close()
            tryCompare(screen.receiptPreview, "visible", false)

            // "View details", then "Print Receipt" hands over to the receipt preview.
            mouseClick(findChild(cards[0], "viewDetailsButton"))
            const sheet = screen.detailsSheet
            tryCompare(sheet, "opened", true)
            compare(findChild(sheet.contentItem, "sheetOrderTitle").text, "Order #57")
            compare(findChild(sheet.contentItem, "sheetTotal").text, "₹420.50")
            compare(findChild(sheet.contentItem, "statusChip").children[0].text, "KOT")
            compare(findChild(sheet.contentItem, "itemsNote").text, "1 item(s) • Net Bill")
            mouseClick(findChild(sheet.contentItem, "sheetPrintButton"))
            tryCompare(sheet, "visible", false)
            tryCompare(screen.receiptPreview, "opened", true)
            compare(screen.receiptPreview.model.order.id, "57")
            screen.receiptPreview.close()
            tryCompare(screen.receiptPreview, "visible", false)

            // "Live Data": syncing while the reload runs; a second tap sends nothing.
            const chip = findChild(screen, "liveDataChip")
            mouseClick(chip)
            compare(findChild(screen, "liveDataText").text, "Syncing...")
            verify(!chip.enabled)
            mouseClick(chip)
            tryCompare(findChild(screen, "liveDataText"), "text", "Live Data", 5000)
            compare(Rig.requestCount("GET", "/api/v1/dashboard"), 1)
            compare(findChild(screen, "statGrid").children[0].stat.value, "2")

            mouseClick(findChild(screen, "viewAllOrders"))
            compare(Rig.selectedTabIndex(), 3)
        }

        // Escape closes the details sheet and nothing else.
        function test_escapeClosesOnlyTheSheet() {
            DashboardHooks.setOrders(["57:#57:0:420.5:Asha:Table 12"])
            const screen = createTemporaryObject(screenComponent, root)
            tryVerify(() => visibleCards(screen).length === 1)
            root.forceActiveFocus()
            root.backRequests = 0
            mouseClick(findChild(visibleCards(screen)[0], "viewDetailsButton"))
            tryCompare(screen.detailsSheet, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(screen.detailsSheet, "visible", false)
            compare(root.backRequests, 0)
        }

        // A cancelled order's card offers no payment and owes none; the walk-in name is not
        // repeated.
        function test_cancelledCardHasNoPayment() {
            DashboardHooks.setOrders(["59:#59:2:90:Walk-in Guest:", "60:#60:0:120:Walk-in Guest:T3"])
            const screen = createTemporaryObject(screenComponent, root)
            tryVerify(() => visibleCards(screen).length === 2)
            const cards = visibleCards(screen)
            compare(findChild(cards[0], "statusText").text, "Cancelled")
            verify(!findChild(cards[0], "mainActionButton").visible)
            // Nothing is owed on a cancelled order: no red "UNPAID" is painted.
            verify(!findChild(cards[0], "paymentBadge").visible)
            compare(findChild(cards[1], "paymentBadge").text, "UNPAID")
            verify(findChild(cards[1], "paymentBadge").visible)
            const details = findChild(cards[0], "viewDetailsButton")
            verify(details.width > cards[0].width * 0.8)
            compare(findChild(cards[0], "guestName").text, "Walk-in Guest")
            compare(findChild(cards[0], "summaryLine").text, "1 item")
            compare(findChild(cards[1], "summaryLine").text, "1 item • T3")
            compare(findChild(cards[1], "mainActionButton").text, "Mark Paid")
            verify(findChild(cards[1], "mainActionButton").visible)
        }

        // A role without the payment and print permissions is offered neither main action (nor
        // the sheet's "Print Receipt"); the orders list, a module of the shell, is refused on a tap.
        function test_refusedActionsOpenNothing() {
            Rig.signIn(["Cashier"], [])
            DashboardHooks.setOrders(["57:#57:0:420.5:Asha:", "58:#58:1:250:Ravi:"])
            const screen = createTemporaryObject(screenComponent, root)
            tryVerify(() => visibleCards(screen).length === 2)
            const cards = visibleCards(screen)
            verify(!findChild(cards[0], "mainActionButton").visible)
            verify(!findChild(cards[1], "mainActionButton").visible)
            mouseClick(findChild(cards[0], "viewDetailsButton"))
            tryCompare(screen.detailsSheet, "opened", true)
            verify(!findChild(screen.detailsSheet.contentItem, "sheetPrintButton").visible)
            screen.detailsSheet.close()
            tryCompare(screen.detailsSheet, "visible", false)
            mouseClick(findChild(screen, "viewAllOrders"))
            tryCompare(denied, "count", 1)
            verify(denied.signalArguments[0][2].indexOf("Required: Show Order") >= 0)
            verify(StandIn.requestsEnded())
            verify(!screen.paymentDialog.visible)
            verify(!screen.receiptPreview.visible)
            compare(Rig.selectedTabIndex(), 0)

            // Each permission brings its own action back.
            Rig.signIn(["Cashier"], ["Settle Payment"])
            tryVerify(() => visibleCards(screen)[0].d.mainAction === "pay")
            verify(findChild(visibleCards(screen)[0], "mainActionButton").visible)
            verify(!findChild(visibleCards(screen)[1], "mainActionButton").visible)
            Rig.signIn(["Cashier"], ["Print KOT / Bill"])
            tryVerify(() => findChild(visibleCards(screen)[1], "mainActionButton").visible)
            verify(!findChild(visibleCards(screen)[0], "mainActionButton").visible)
        }

        function test_statesAndNarrowLayout() {
            const screen = createTemporaryObject(narrowComponent, root)
            verify(findChild(screen, "ordersEmpty").visible)
            compare(findChild(screen, "paymentEmpty").visible, true)
            compare(findChild(findChild(screen, "topTablesCard"), "countChip").text, "0 Tables")
            // 800 wide (less the margins): two statistic columns, the pair stacked, two card columns.
            compare(findChild(screen, "statGrid").columns, 2)
            compare(findChild(screen, "salesPaymentPair").columns, 1)
            const bars = findChild(screen, "salesBars")
            compare(bars.count, 7)

            // A month of days from the server: the strip opens at its end.
            let days = []
            for (let d = 1; d <= 28; ++d)
                days.push('{"date":"2026-03-' + (d < 10 ? "0" : "") + d + '","formatted_date":"' + d + ' Mar","total_sales":' + (d * 100) + '}')
            DashboardHooks.startServer('{"status":true,"sales_chart":{"daily_sales_data":[' + days.join(",") + ']}}')
            mouseClick(findChild(screen, "liveDataChip"))
            tryCompare(bars, "count", 28, 5000)
            tryVerify(() => bars.contentX > 0 && bars.atXEnd)
            tryCompare(findChild(screen, "liveDataText"), "text", "Live Data", 5000)

            DashboardHooks.setOrders(["51:#51:0:1:A:", "52:#52:0:1:B:", "53:#53:0:1:C:", "54:#54:0:1:D:",
                                      "55:#55:0:1:E:", "56:#56:0:1:F:", "57:#57:0:1:G:"])
            tryVerify(() => visibleCards(screen).length === 6)
            compare(findChild(screen, "totalChip").text, "7 Total")
            compare(findChild(screen, "orderCards").columns, 2)
            verify(!findChild(screen, "ordersEmpty").visible)
        }

        // The details sheet shows each field whole (a long date goes on to a second line), and
        // one chip for a status both texts give.
        function test_detailsSheetShowsWholeFieldsAndOneChipPerStatus() {
            DashboardHooks.setOrders(["57:#57:0:420.5:Asha Venkataraman Krishnamurthy:Rooftop Terrace 12"])
            DashboardHooks.setOrderTexts(0, "billed", "BILLED", "08:30 PM")
            const screen = createTemporaryObject(screenComponent, root)
            tryVerify(() => visibleCards(screen).length === 1)
            mouseClick(findChild(visibleCards(screen)[0], "viewDetailsButton"))
            const sheet = screen.detailsSheet
            tryCompare(sheet, "opened", true)
            const content = sheet.contentItem
            compare(findChild(content, "orderStatusChip").children[0].text, "BILLED")
            verify(!findChild(content, "statusChip").visible)
            verify(Painted.frame(content))
            for (const name of ["guestField", "tableField", "guestsField", "waiterField", "dateField", "itemsField"]) {
                const field = findChild(content, name)
                const value = findChild(field, "fieldValue")
                compare(Painted.outside(value, field), "", name)
            }
            compare(findChild(findChild(content, "dateField"), "fieldValue").text, "08:30 PM • 16 Dec 2025")
            sheet.close()
            tryCompare(sheet, "visible", false)
        }

        // Top dishes show whole rows only: four in the box, a scroll bar for the rest.
        function test_topRowsAreWholeWithAScrollBar() {
            const dishes = ['{"item_name":"Dal","total_earnings":500}', '{"item_name":"Naan","total_earnings":400}',
                            '{"item_name":"Lassi","total_earnings":300}', '{"item_name":"Chai","total_earnings":200}',
                            '{"item_name":"Samosa","total_earnings":100}']
            DashboardHooks.setDashboard('{"breakdowns":{"top_menu_items":[' + dishes.join(",") + '],'
                                        + '"top_tables":[{"table_code":"T1","total_price":90}]}}')
            const screen = createTemporaryObject(screenComponent, root)
            const card = findChild(screen, "topDishesCard")
            const list = findChild(card, "topRows")
            tryCompare(list, "count", 5)
            verify(Painted.frame(screen))
            verify(findChild(card, "topRowsScrollBar").visible)
            const whole = () => {
                for (let i = 0; i < list.count; ++i) {
                    const row = list.itemAtIndex(i)
                    if (!row)
                        continue
                    const top = row.y - list.contentY
                    const bottom = top + row.height
                    if (bottom > 0 && top < list.height && (top < -0.5 || bottom > list.height + 0.5))
                        return "row " + i + " is cut: " + top + " to " + bottom + " of " + list.height
                }
                return ""
            }
            compare(whole(), "")
            // Scrolled to its end, the last row shows whole too.
            list.positionViewAtEnd()
            tryVerify(() => list.atYEnd)
            compare(whole(), "")
            compare(Painted.outside(list.itemAtIndex(4), list), "")
            // One table: no scroll bar.
            verify(!findChild(findChild(screen, "topTablesCard"), "topRowsScrollBar").visible)
        }

        // A line chip longer than its card ends in an ellipsis inside the card.
        function test_longLineChipEndsInAnEllipsis() {
            DashboardHooks.setOrders(["61:#61:0:1197:Meera:T2"])
            DashboardHooks.setLineName(0, "Paneer Butter Masala with Garlic Naan, Jeera Rice and a Sweet Lassi (Family Pack)")
            const screen = createTemporaryObject(screenComponent, root)
            tryVerify(() => visibleCards(screen).length === 1)
            const card = visibleCards(screen)[0]
            const strip = findChild(card, "lineStrip")
            tryVerify(() => findChild(strip, "lineChip") !== null)
            verify(Painted.frame(card))
            const chip = findChild(strip, "lineChip")
            verify(chip.truncated, "the chip is not cut with an ellipsis")
            compare(Painted.outside(chip, strip), "")
            compare(findChild(card, "amountText").text, "₹1,197.00")
        }

        // A month's strip that narrows (the sidebar opening) keeps today's bar in view.
        function test_salesStripKeepsTodayInViewWhenItNarrows() {
            let days = []
            for (let d = 1; d <= 28; ++d)
                days.push('{"date":"2026-03-' + (d < 10 ? "0" : "") + d + '","formatted_date":"' + d + ' Mar","total_sales":' + (d * 100) + '}')
            DashboardHooks.setDashboard('{"sales_chart":{"daily_sales_data":[' + days.join(",") + ']}}')
            const screen = createTemporaryObject(screenComponent, root)
            const bars = findChild(screen, "salesBars")
            tryCompare(bars, "count", 28)
            const todayLabel = () => {
                const kids = bars.contentItem.children
                for (let i = 0; i < kids.length; ++i)
                    if (kids[i].objectName === "salesBar" && kids[i].modelData.isToday)
                        return findChild(kids[i], "barLabel")
                return null
            }
            tryVerify(() => bars.atXEnd)
            // Every day label that shows shows whole: none is cut at the strip's left edge.
            const cutLabels = () => {
                const kids = bars.contentItem.children
                const cut = []
                for (let i = 0; i < kids.length; ++i) {
                    if (kids[i].objectName !== "salesBar")
                        continue
                    const label = findChild(kids[i], "barLabel")
                    const at = label.mapToItem(bars, 0, 0)
                    if (at.x + label.width > 0 && at.x < bars.width && Painted.outside(label, bars) !== "")
                        cut.push(label.text + " " + Painted.outside(label, bars))
                }
                return cut.join("; ")
            }
            for (const width of [1100, 900, 1440, 1000]) {
                screen.width = width
                verify(Painted.frame(screen))
                tryVerify(() => todayLabel() !== null && Painted.outside(todayLabel(), bars) === "",
                          5000, "today's bar is cut at width " + width)
                compare(todayLabel().text, "Today")
                tryVerify(() => bars.atXEnd)
                compare(cutLabels(), "", "at width " + width)
            }
        }
    }
}
