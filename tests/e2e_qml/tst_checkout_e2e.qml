import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// Checkout against the stand-in: a pickup bill paid in cash from the POS's payment dialog.
Item {
    id: root
    width: 1440
    height: 900

    E2eCase {
        name: "CheckoutEndToEnd"
        frame: root

        function cleanup() { closeApp() }

        function test_pickupBillPaidInCash() {
            openApp("cashier")
            openFromSidebar("POS Terminal")
            tap(waitForText("Choose Pickup"))
            tryVerify(() => shown("posOrderTypeModal") === null)
            tap("addButton", dishTile("Masala Dosa"))
            const paid = StandIn.requestCount("POST", "/api/v1/pos/orders/*")
            tap("billButton")

            const dialog = openedPopup("posPaymentDialog")
            typeInto("amountField", "126", dialog)
            tap("confirmButton", dialog)
            waitFor("successView", dialog)
            compare(shown("receivedLine", dialog).text, "₹126 received via Cash")
            waitForRequests("POST", "/api/v1/pos/orders/*", paid + 1)
            compare(StandIn.lastBody("POST", "/api/v1/pos/orders/*"), {"amount": 126, "payment_method": "cash"})

            // One payment of the bill's amount, and the order paid.
            const stored = newestOrder()
            compare(stored.items.map(i => i.item_name + " x" + i.quantity), ["Masala Dosa x1"])
            compare(stored.payment_status, "paid")
            compare(stored.payments.map(p => p.payment_method + " " + p.amount), ["cash 126"])
            compare(stored.amount_due, 0)
            tap("successClose", dialog)
            tryVerify(() => !dialog.visible)
        }
    }
}
