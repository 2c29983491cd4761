import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// The customer directory against the stand-in: a customer added by the cashier.
Item {
    id: root
    width: 1440
    height: 900

    E2eCase {
        name: "PeopleEndToEnd"
        frame: root

        function cleanup() { closeApp() }

        function test_customerIsAdded() {
            openApp("cashier")
            openFromDirectory(12)
            tap("addCustomerButton")
            const dialog = openedPopup("customerFormDialog")
            typeInto("nameField", "Kavya Menon", dialog)
            typeInto("phoneField", "9876501234", dialog)
            typeInto("emailField", "kavya@example.test", dialog)
            typeInto("addressField", "12 Lake Road", dialog)
            const sent = StandIn.requestCount("POST", "/api/v1/customers")
            tap("saveCustomerButton", dialog)
            waitForRequests("POST", "/api/v1/customers", sent + 1)
            compare(StandIn.lastBody("POST", "/api/v1/customers"),
                    {"delivery_address": "12 Lake Road", "email": "kavya@example.test", "name": "Kavya Menon",
                     "phone": "9876501234", "phone_code": "91"})
            waitForBanner("success: Kavya Menon added to customers")
            const stored = StandIn.read("/api/v1/customers").customers.filter(c => c.name === "Kavya Menon")
            compare(stored.map(c => [c.phone, c.email, c.delivery_address, c.total_orders].join(" | ")),
                    ["9876501234 | kavya@example.test | 12 Lake Road | 0"])
            // The directory lists the new customer.
            tryVerify(() => !dialog.visible)
            waitForText("Kavya Menon", waitFor("customerList"))
        }
    }
}
