import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// The orders register: today's orders newest first, the filter and its result pill, "Receipt"
// opening the order's receipt and "Mark Paid" settling it through the payment dialog.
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
            ServiceHooks.reset()
        }

        function cardsOf(grid) {
            return findAll(grid.contentItem, "orderCard", []).sort((a, b) => a.index - b.index)
        }

        // The item as drawn now, rendered on its own.
        function grabbed(item) {
            let image = null
            verify(item.grabToImage(r => image = r.image))
            tryVerify(() => image !== null)
            return image
        }

        // The receipt card's text stands upright: its font is a regular face, not an italic one.
        function test_receiptCardIsUpright() {
            ServiceHooks.setOrders(["57:#57:0:420.5:IIIIIIIIIIII"])
            const screen = createTemporaryObject(screenComponent, root)
            const preview = findChild(screen, "posReceiptPreview")
            const grid = findByName(screen, "orderGrid")
            tryVerify(() => cardsOf(grid).length === 1)
            mouseClick(findByName(cardsOf(grid)[0], "receiptButton"))
            tryCompare(preview, "opened", true)
            tryVerify(() => !preview.enter || !preview.enter.running)
            let name = null
            const look = (item) => {
                if (!item || name)
                    return
                if (item.text === "IIIIIIIIIIII" && item.visible)
                    name = item
                const kids = item.children !== undefined ? item.children : []
                for (let i = 0; i < kids.length; ++i)
                    look(kids[i])
                if (item.contentItem && item.contentItem !== item)
                    look(item.contentItem)
            }
            look(preview.contentItem)
            verify(name)
            verify(Painted.frame(name))
            // Upright letters keep their ink's centre in place from top to bottom; italic ones lean
            // it to the right towards the top.
            const lean = ServiceHooks.inkLean(grabbed(name))
            verify(Math.abs(lean) < 0.08, "the name leans by " + lean.toFixed(3) + " pixels a row")
            preview.close()
            tryCompare(preview, "visible", false)
        }

        // A cook may print but not take payments: no "Mark Paid" (a settled order still says
        // "Paid ✓"); a role that may do neither gets neither.
        function test_actionsFollowThePermissions() {
            ServiceHooks.setOrders(["57:#57:0:420.5:Asha", "58:#58:1:250:Ravi"])
            Rig.signIn(["Chef"], ["Show Order", "Update Order", "Print KOT / Bill"])
            const screen = createTemporaryObject(screenComponent, root)
            const grid = findByName(screen, "orderGrid")
            tryVerify(() => findAll(grid.contentItem, "orderCard", []).length === 2)
            let cards = cardsOf(grid)
            verify(findByName(cards[0], "markPaidButton").visible)  // "Paid ✓" of #58
            verify(!findByName(cards[1], "markPaidButton").visible)
            verify(findByName(cards[1], "receiptButton").visible)
            Rig.signIn(["Chef"], ["Show Order"])
            tryVerify(() => !findByName(cardsOf(grid)[1], "receiptButton").visible)
            Rig.signIn(["Admin"], [])
            tryVerify(() => findByName(cardsOf(grid)[1], "markPaidButton").visible)
        }

        function test_filterReceiptAndMarkPaid() {
            ServiceHooks.setOrders(["57:#57:0:420.5:Asha", "58:#58:1:250:Ravi"])
            ServiceHooks.acceptPayment(57)
            const screen = createTemporaryObject(screenComponent, root)
            const preview = findChild(screen, "posReceiptPreview")
            const payment = findChild(screen, "posPaymentDialog")
            const grid = findByName(screen, "orderGrid")
            tryVerify(() => findAll(grid.contentItem, "orderCard", []).length === 2)
            compare(grid.columns, 3)
            let cards = cardsOf(grid)
            // Newest first: #58 (paid) then #57.
            compare(findByName(cards[0], "orderNumber").text, "#58")
            compare(findByName(cards[0], "markPaidButton").text, "Paid ✓")
            compare(findByName(cards[1], "totalText").text, "₹421")
            compare(findByName(cards[1], "paymentChip").children[0].text, "Unpaid")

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
            // The list lays the cards out again at its next layout.
            tryVerify(() => cardsOf(grid).length === 2)
            cards = cardsOf(grid)

            // "Paid ✓" does nothing; "Mark Paid" opens the payment dialog for the order.
            mouseClick(findByName(cards[0], "markPaidButton"))
            verify(StandIn.requestsEnded())
            verify(!payment.visible)
            verify(!preview.visible)
            mouseClick(findByName(cards[1], "markPaidButton"))
            tryCompare(payment, "opened", true)
            compare(payment.model.existingOrderId, 57)
            compare(payment.model.customAmount, 420.5)
            compare(payment.model.customOrderNumber, "#57")
            compare(findChild(payment.contentItem, "paymentSubtitle").text, "Order #57")
            const confirm = findChild(payment.contentItem, "confirmButton")
            compare(confirm.text, "Complete • ₹420.50")
            mouseClick(confirm)
            tryVerify(() => findChild(payment.contentItem, "successView").visible)
            compare(Rig.requestCount("POST", "/api/v1/pos/orders/57/pay"), 1)
            compare(JSON.parse(Rig.lastBody("POST", "/api/v1/pos/orders/57/pay")).amount, 420.5)
            // The card shows the order settled.
            tryVerify(() => {
                const card = cardsOf(grid).find(c => findByName(c, "orderNumber").text === "#57")
                return card !== undefined && findByName(card, "markPaidButton").text === "Paid ✓"
            })

            // "Print Receipt" opens the paid order's receipt.
            mouseClick(findChild(payment.contentItem, "printReceiptButton"))
            tryCompare(payment, "visible", false)
            tryCompare(preview, "opened", true)
            compare(preview.model.isKot, false)
            compare(preview.model.numberText, "#57")
            compare(preview.model.customerName, "Asha")
            preview.close()
            tryCompare(preview, "visible", false)

            // "Receipt" opens the card's order in the preview.
            cards = cardsOf(grid)
            mouseClick(findByName(cards[0], "receiptButton"))
            tryCompare(preview, "opened", true)
            compare(preview.model.numberText, "#58")
            compare(preview.model.customerName, "Ravi")
            compare(findChild(preview.contentItem, "printButton").text, "Print Receipt")
            preview.close()
            tryCompare(preview, "visible", false)
        }

        // Each card shows its own order at every moment of a list change: an order added on top,
        // one settled, one gone, the list shorter and longer again. The cards are read as drawn
        // (their labels) right after each change and again once painted.
        function test_cardsFollowTheListAsItChanges() {
            const row = (id, paid, total, name) => id + ":#" + id + ":" + paid + ":" + total + ":" + name
            const lists = [
                [row(11, 0, 110, "Asha"), row(12, 0, 120, "Ravi"), row(13, 1, 130, "Meera"), row(14, 0, 140, "Kabir")],
                [row(11, 0, 110, "Asha"), row(12, 0, 120, "Ravi"), row(13, 1, 130, "Meera"), row(14, 0, 140, "Kabir"),
                 row(15, 1, 378, "Zoya")],
                [row(11, 0, 110, "Asha"), row(12, 1, 120, "Ravi"), row(13, 1, 130, "Meera"), row(14, 0, 140, "Kabir"),
                 row(15, 1, 378, "Zoya")],
                [row(11, 0, 110, "Asha"), row(13, 1, 130, "Meera"), row(15, 1, 378, "Zoya")],
                [row(13, 1, 130, "Meera")],
                [row(21, 0, 210, "Dev"), row(22, 0, 220, "Ira"), row(23, 0, 230, "Neel"), row(24, 1, 240, "Om"),
                 row(25, 0, 250, "Pia"), row(26, 0, 260, "Raj"), row(27, 1, 270, "Sam")],
            ]
            ServiceHooks.setOrders(lists[0])
            const screen = createTemporaryObject(screenComponent, root)
            const grid = findByName(screen, "orderGrid")
            tryVerify(() => cardsOf(grid).length === 4)

            // Newest first: the last of a list is the first card. Every card shown stands for the
            // order at its place; all are shown once the view has laid out (whole is true).
            const expectCards = (list, when, whole) => {
                const want = list.slice().reverse().map(t => t.split(":"))
                const cards = cardsOf(grid)
                if (whole)
                    compare(cards.length, want.length, when)
                for (const card of cards) {
                    const where = when + ", card " + card.index
                    verify(card.index < want.length, where + " is shown past the end of the list")
                    const [id, number, paid, total, name] = want[card.index]
                    compare(findByName(card, "orderNumber").text, number, where)
                    compare(findByName(card, "totalText").text, "₹" + total, where)
                    compare(findByName(card, "paymentChip").children[0].text, paid === "1" ? "UPI" : "Unpaid", where)
                    compare(findByName(card, "markPaidButton").text, paid === "1" ? "Paid ✓" : "☐ Mark Paid", where)
                    verify(findAll(card, "", []).some(l => l.text === name), where + ": " + name)
                }
            }
            expectCards(lists[0], "first list", true)
            for (let n = 1; n < lists.length; ++n) {
                ServiceHooks.setOrders(lists[n])
                expectCards(lists[n], "at once after change " + n, false)
                tryVerify(() => cardsOf(grid).length === lists[n].length)
                verify(Painted.frame(grid))
                expectCards(lists[n], "painted after change " + n, true)
            }
        }
    }
}
