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
            compare(findChild(dishes, "countChip").text, "1 Dishes")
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

        function test_refusedActionsOpenNothing() {
            Rig.signIn(["Cashier"], [])
            DashboardHooks.setOrders(["57:#57:0:420.5:Asha:", "58:#58:1:250:Ravi:"])
            const screen = createTemporaryObject(screenComponent, root)
            tryVerify(() => visibleCards(screen).length === 2)
            const cards = visibleCards(screen)
            mouseClick(findChild(cards[0], "mainActionButton"))
            mouseClick(findChild(cards[1], "mainActionButton"))
            mouseClick(findChild(screen, "viewAllOrders"))
            tryCompare(denied, "count", 3)
            verify(denied.signalArguments[0][2].indexOf("Required: Settle Payment") >= 0)
            verify(denied.signalArguments[1][2].indexOf("Required: Print KOT / Bill") >= 0)
            verify(denied.signalArguments[2][2].indexOf("Required: Show Order") >= 0)
            verify(StandIn.requestsEnded())
            verify(!screen.paymentDialog.visible)
            verify(!screen.receiptPreview.visible)
            compare(Rig.selectedTabIndex(), 0)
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
    }
}
