import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

Item {
    id: root
    width: 1440
    height: 900

    Component { id: paymentComponent; PosPaymentDialog {} }
    Component { id: previewComponent; PosReceiptPreview {} }
    Component { id: receiptSpy; SignalSpy { signalName: "receiptRequested" } }

    TestCase {
        name: "PosCheckout"
        when: windowShown

        function init() { Hooks.reset() }
        function cleanup() { CheckoutHooks.reset() }

        function openPayment(id, amount, number) {
            const dialog = createTemporaryObject(paymentComponent, root)
            verify(dialog)
            dialog.show(id, amount, number)
            tryCompare(dialog, "opened", true)
            return dialog
        }
        function part(dialog, name) { return findChild(dialog.contentItem, name) }

        // Cash above the bill: the change shows, the bill total is paid, and "Print Receipt"
        // hands the paid order on.
        function test_cashPaymentAndReceipt() {
            CheckoutHooks.serveOrder()
            const dialog = openPayment(57, 450, "57")
            compare(part(dialog, "paymentSubtitle").text, "Order #57")
            const field = part(dialog, "amountField")
            compare(field.text, "450")
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_5)
            keyClick(Qt.Key_0)
            keyClick(Qt.Key_0)
            compare(dialog.model.amountText, "500")
            verify(part(dialog, "statusLine").visible)
            compare(part(dialog, "statusValue").text, "₹50.00")
            const confirm = part(dialog, "confirmButton")
            compare(confirm.text, "Complete • ₹450")
            mouseClick(confirm)
            tryVerify(() => part(dialog, "successView").visible)
            verify(!part(dialog, "paymentView").visible)
            compare(part(dialog, "receivedLine").text, "₹450 received via Cash")
            compare(JSON.parse(Rig.lastBody("POST", "/api/v1/pos/orders/57/pay")).amount, 450)

            const spy = createTemporaryObject(receiptSpy, root, { target: dialog })
            mouseClick(part(dialog, "printReceiptButton"))
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0].id, "57")
            compare(spy.signalArguments[0][1].length, 1)
            tryCompare(dialog, "visible", false)
        }

        // Short cash is the part payment the button names: what was tendered is sent and
        // recorded, and the dialog asks for what is left.
        function test_shortCashIsAPartPayment() {
            CheckoutHooks.serveOrder()
            Rig.script("POST", "/api/v1/pos/orders/57/pay", 200, JSON.stringify({
                status: true, is_paid: 0, payment_status: 0,
                order: { id: 57, order_number: 57, total: 450, amount_paid: 400, payment_status: "partial" } }))
            const dialog = openPayment(57, 450, "57")
            dialog.model.amountText = "400"
            compare(part(dialog, "statusValue").text, "₹50.00")
            compare(part(dialog, "confirmButton").text, "Pay ₹400 of ₹450")
            mouseClick(part(dialog, "confirmButton"))
            tryCompare(part(dialog, "paymentError"), "visible", true)
            compare(part(dialog, "paymentError").text, "Part payment of ₹400.00 recorded for Order #57: ₹50.00 is still due.")
            compare(JSON.parse(Rig.lastBody("POST", "/api/v1/pos/orders/57/pay")).amount, 400)
            compare(Rig.requestCount("POST", "/api/v1/pos/orders/57/pay"), 1)
            tryCompare(part(dialog, "confirmButton"), "text", "Complete • ₹50")
            verify(!part(dialog, "successView").visible)
        }

        // The UPI tab's QR, grabbed from the screen, reads back as the local payment link.
        function test_upiQrDecodes() {
            CheckoutHooks.setRestaurant("Cafe One", "cafe.one@okaxis")
            const dialog = openPayment(undefined, 450, undefined)
            mouseClick(part(dialog, "tabUpi"))
            compare(part(dialog, "confirmButton").text, "Payment Done")
            const square = part(dialog, "upiQrSquare")
            tryVerify(() => findChild(square, "upiQr").visible)
            compare(part(dialog, "upiPayee").text, "cafe.one@okaxis")
            verify(Painted.frame(square))
            const path = Rig.tempPath("upi.png")
            let saved = false
            verify(square.grabToImage(result => { saved = result.saveToFile(path) }))
            tryVerify(() => saved)
            compare(CheckoutHooks.decodeQr(path), "upi://pay?pa=cafe.one@okaxis&pn=Cafe%20One&am=450.00")
        }

        function test_dueTab() {
            CheckoutHooks.serveOrder()
            const dialog = openPayment(57, 450, "57")
            mouseClick(part(dialog, "tabDue"))
            compare(part(dialog, "dueCustomer").text, "Asha")
            compare(part(dialog, "dueDebit").text, "₹450.00")
            mouseClick(part(dialog, "confirmButton"))
            tryVerify(() => part(dialog, "successView").visible)
            compare(part(dialog, "recordedNote").text, "Added to due")
        }

        // The preview of an order prints it and closes.
        function test_receiptPreviewPrints() {
            CheckoutHooks.serveOrder()
            CheckoutHooks.connectPrinter()
            tryVerify(() => CheckoutHooks.printerConnected())
            const preview = createTemporaryObject(previewComponent, root)
            preview.openFor(false, CheckoutHooks.listedOrder(), null)
            tryCompare(preview, "opened", true)
            compare(preview.model.numberText, "#57")
            compare(preview.model.customerName, "Asha")
            const print = findChild(preview.contentItem, "printButton")
            compare(print.text, "Print Receipt")
            mouseClick(print)
            tryCompare(preview, "visible", false)
            verify(CheckoutHooks.printed().indexOf("Biryani") >= 0)
            compare(Rig.lastBannerText, "Receipt printed successfully!")
        }

        // The receipt of an order just paid, and of the cart: its title, number, a line, the
        // grand total and the footer are drawn inside the card, each where it can be read.
        function test_receiptCardIsDrawn_data() {
            return [{ tag: "paid order", paid: true, line: "Biryani" },
                    { tag: "cart", paid: false, line: "Dish 1" }]
        }
        function test_receiptCardIsDrawn(data) {
            const preview = createTemporaryObject(previewComponent, root)
            if (data.paid) {
                CheckoutHooks.serveOrder()
                const dialog = openPayment(57, 450, "57")
                mouseClick(part(dialog, "confirmButton"))
                tryVerify(() => part(dialog, "successView").visible)
                dialog.receiptRequested.connect((order, lines) => preview.openFor(false, order, lines))
                mouseClick(part(dialog, "printReceiptButton"))
                tryCompare(dialog, "visible", false)
            } else {
                Hooks.setDishes(2)
                Hooks.buildOrder(1, 2, false)
                preview.openFor(false, null, null)
            }
            tryCompare(preview, "opened", true)
            tryVerify(() => !preview.enter || !preview.enter.running)
            const card = findChild(preview.contentItem, "receiptCard")
            tryVerify(() => card.count > 0 && card.headerItem && card.footerItem)
            const title = findChild(card.headerItem, "restaurantTitle")
            const number = findChild(card.headerItem, "numberRow").children[0]
            const total = findChild(card.footerItem, "totalRow_GRAND TOTAL").children[0]
            const footer = findChild(card.footerItem, "receiptFooter")
            compare(number.text, data.paid ? "#57" : preview.model.numberText)
            compare(total.text, "GRAND TOTAL")
            compare(footer.text, "THANK YOU FOR DINING WITH US!")
            card.positionViewAtBeginning()
            for (const label of [title, number]) {
                verify(Painted.frame(card))
                compare(Painted.outside(label, card), "")
                compare(Painted.problem(card, label), "")
            }
            const line = findChild(card.itemAtIndex(0), "lineName")
            verify(line, "the first line is laid out in the card")
            compare(line.text, data.line)
            compare(Painted.outside(line, card), "")
            compare(Painted.problem(card, line), "")
            card.positionViewAtEnd()
            for (const label of [total, footer]) {
                verify(Painted.frame(card))
                compare(Painted.outside(label, card), "")
                compare(Painted.problem(card, label), "")
            }
        }
    }
}
