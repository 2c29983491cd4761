import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// Expenses against the stand-in: an expense recorded from the expenses screen.
Item {
    id: root
    width: 1440
    height: 900

    E2eCase {
        name: "MoneyEndToEnd"
        frame: root

        function cleanup() { closeApp() }

        function test_expenseIsRecorded() {
            openApp("admin")
            openFromDirectory(15)
            tap("addExpenseButton")
            const dialog = openedPopup("expenseFormDialog")
            typeInto("titleField", "Ice for the bar", dialog)
            choose("categoryField", "Utilities", dialog)
            typeInto("amountField", "450.50", dialog)
            typeInto("paidToField", "Polar Ice Co", dialog)
            const sent = StandIn.requestCount("POST", "/api/v1/expenses")
            tap("saveExpenseButton", dialog)
            waitForRequests("POST", "/api/v1/expenses", sent + 1)
            const body = StandIn.lastBody("POST", "/api/v1/expenses")
            const utilities = StandIn.read("/api/v1/expense-categories").data.filter(c => c.name === "Utilities")[0]
            compare([body.expense_title, body.expense_category_id, body.amount, body.paid_to, body.payment_status],
                    ["Ice for the bar", utilities.id, 450.5, "Polar Ice Co", "paid"])
            waitForBanner("success: Expense added successfully.")
            const stored = StandIn.read("/api/v1/expenses").data.filter(e => e.expense_title === "Ice for the bar")
            compare(stored.map(e => [e.category_name, e.amount, e.paid_to, e.payment_method].join(" | ")),
                    ["Utilities | 450.5 | Polar Ice Co | cash"])
            tryVerify(() => !dialog.visible)
            waitForText("Ice for the bar", waitFor("expenseList"))
        }
    }
}
