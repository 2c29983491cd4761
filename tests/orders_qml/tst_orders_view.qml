import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// The orders register: today's orders newest first, the filter and its result pill, and what
// "Receipt" and "Mark Paid" hand to the checkout dialogs.
Item {
    id: root
    width: 1440; height: 900

    Component { id: screenComponent; RestaurantOrdersView { width: root.width; viewportHeight: root.height } }

    TestCase {
        name: "OrdersView"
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
            if (item.objectName === name && item.visible)
                out.push(item)
            const kids = item.children !== undefined ? item.children : []
            for (let i = 0; i < kids.length; ++i)
                findAll(kids[i], name, out)
            return out
        }

        function init() {
            ServiceHooks.startServer()
        }

        function test_filterReceiptAndMarkPaid() {
            ServiceHooks.setOrders(["57:#57:0:420.5:Asha", "58:#58:1:250:Ravi"])
            const screen = createTemporaryObject(screenComponent, root)
            const receipts = []
            const payments = []
            screen.openReceipt = (order) => receipts.push(order)
            screen.openPayment = (request) => payments.push(request)
            const grid = findByName(screen, "orderGrid")
            tryVerify(() => findAll(grid.contentItem, "orderCard", []).length === 2)
            compare(grid.columns, 3)
            const cards = findAll(grid.contentItem, "orderCard", []).sort((a, b) => a.index - b.index)
            // Newest first: #58 (paid) then #57.
            compare(findByName(cards[0], "orderNumber").text, "#58")
            compare(findByName(cards[0], "markPaidButton").text, "Paid ✓")
            compare(findByName(cards[1], "totalText").text, "₹421")
            compare(findByName(cards[1], "paymentChip").children[0].text, "Unpaid")

            mouseClick(findByName(cards[0], "markPaidButton"))
            mouseClick(findByName(cards[1], "markPaidButton"))
            tryCompare(payments, "length", 1)
            compare(payments[0].existingOrderId, 57)
            compare(payments[0].customAmount, 420.5)
            compare(payments[0].customOrderNumber, "#57")

            mouseClick(findByName(cards[1], "receiptButton"))
            compare(receipts.length, 1)
            compare(receipts[0].id, "57")

            // "Unpaid" leaves one order; the pill counts it.
            screen.register.statusFilter = "unpaid"
            tryCompare(screen.register, "count", 1)
            const pill = findByName(grid.headerItem, "resultPill")
            verify(pill.visible)
            compare(screen.register.resultPill, "1 result")
            screen.register.statusFilter = "ready"
            tryCompare(screen.register, "count", 0)
            const clear = findByName(grid.footerItem, "clearFilters")
            verify(clear.visible)
            mouseClick(clear)
            tryCompare(screen.register, "count", 2)
            verify(!pill.visible)
        }
    }
}
