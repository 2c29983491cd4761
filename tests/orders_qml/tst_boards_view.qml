import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// The customer pickup board and the customer-facing display: their main paths.
Item {
    id: root
    width: 1440; height: 900

    Component { id: pickupComponent; RestaurantOrderBoardView { anchors.fill: parent } }
    Component { id: displayComponent; RestaurantCustomerDisplayView { anchors.fill: parent } }

    TestCase {
        name: "Boards"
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
            ServiceHooks.reset()
        }

        function test_pickupBoard() {
            const screen = createTemporaryObject(pickupComponent, root)
            const preparing = findByName(screen, "preparingColumn")
            const ready = findByName(screen, "readyColumn")
            compare(findByName(preparing, "countBadge").text, "5 COOKING")
            compare(findByName(ready, "countBadge").text, "3 READY")
            // Side by side at 1440.
            tryVerify(() => ready.x > preparing.x)
            mouseClick(findByName(screen, "filter_Takeaway"))
            compare(findByName(preparing, "countBadge").text, "2 COOKING")
            mouseClick(findByName(screen, "markReady"))
            compare(screen.board.notice.message, "Token #104 is now ready for collection")
            compare(findByName(ready, "countBadge").text, "1 READY")
            mouseClick(findByName(screen, "filter_ALL"))
            compare(findByName(ready, "countBadge").text, "4 READY")
            mouseClick(findByName(screen, "newOrder"))
            compare(findByName(preparing, "countBadge").text, "5 COOKING")
            // The clock ticks every second.
            const clock = findByName(screen, "clock")
            const first = clock.text
            tryVerify(() => clock.text !== first, 3000)
        }

        function test_customerDisplay() {
            const screen = createTemporaryObject(displayComponent, root)
            compare(findByName(screen, "headerChip").label, "DEMO #1048")
            compare(findByName(screen, "totalText").text, "₹1,302.00")
            verify(findByName(screen, "discountRow").visible)
            mouseClick(findByName(screen, "showPaymentQr"))
            compare(screen.display.mode, "billed")
            tryCompare(findByName(screen, "paymentView"), "opacity", 1)
            compare(findByName(screen, "amountDue").text, "Amount Due:  ₹1,302.00")
            mouseClick(findByName(screen, "returnToCart"))
            compare(screen.display.mode, "cart")
        }
    }
}
