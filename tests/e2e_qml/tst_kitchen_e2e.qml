import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// The kitchen display and the orders register against the stand-in: the chef starts cooking a
// ticket; the cashier settles an order from its register card.
Item {
    id: root
    width: 1440
    height: 900

    E2eCase {
        name: "KitchenAndRegisterEndToEnd"
        frame: root

        function cleanup() { closeApp() }

        // A pickup order sent to the kitchen by the stand-in's admin: its answer.
        function placeOrder(itemId, quantity) {
            compare(StandIn.start(), "")
            const made = StandIn.send("POST", "/api/v1/pos/orders", {
                "order_type": "pickup", "order_type_id": 2, "actions": ["kot"], "create_kot": true, "is_kot": 1,
                "send_kot": true, "customer": {"name": "Walk-in Guest"},
                "items": [{"item_id": itemId, "quantity": quantity}]})
            verify(made.success, JSON.stringify(made))
            return made
        }

        function test_chefStartsCooking() {
            const made = placeOrder(4, 2)
            openApp("chef")
            openFromSidebar("Live KOT")
            tap("syncButton")
            typeInto("kotSearch", String(made.kot.kot_number))
            // The card of this ticket (the search finds every number that holds its digits, the
            // orders' too).
            let card = null
            tryVerify(() => {
                card = shownWhere(item => item.objectName === "kotCard" && item.cardData.ticketId === String(made.kot.id))
                return card !== null
            }, waitLimit, "no card of ticket " + made.kot.id)
            compare(shown("displayNumber", card).text, "KOT #" + made.kot.kot_number)

            const path = "/api/v1/kots/" + made.kot.id + "/status"
            tap("stageButton", card)
            waitForRequests("", path, 1)
            compare(StandIn.lastBody("", path), {"kot_status": "in_kitchen", "status": "in_kitchen"})
            const stored = StandIn.read("/api/v1/orders/" + made.order.id).order
            compare(stored.kots.map(k => k.id + " " + k.status), [made.kot.id + " in_kitchen"])
            compare(stored.order_status, "preparing")
        }

        // Each stage double-tapped: one step per accepted answer, read back from the server after
        // each; the second tap of each pair lands while the step waits and sends nothing.
        function test_doubleTappedStagesStepOnceEach() {
            const made = placeOrder(4, 1)
            openApp("chef")
            openFromSidebar("Live KOT")
            tap("syncButton")
            typeInto("kotSearch", String(made.kot.kot_number))
            // The card of this ticket (the search finds every number that holds its digits).
            let card = null
            tryVerify(() => {
                card = shownWhere(item => item.objectName === "kotCard" && item.cardData.ticketId === String(made.kot.id))
                return card !== null
            }, waitLimit, "no card of ticket " + made.kot.id)
            const path = "/api/v1/kots/" + made.kot.id + "/status"
            const steps = [["Start Cooking", "in_kitchen", "preparing"], ["Food is Ready", "food_ready", "food_ready"],
                           ["Serve Order", "served", "served"]]
            for (let i = 0; i < steps.length; ++i) {
                // The board reloads after each step: a loaded machine may take longer than the default wait.
                tryVerify(() => shown("stageLabel", card) !== null && shown("stageLabel", card).text === steps[i][0],
                          waitLimit, "the card does not read " + steps[i][0])
                tryVerify(() => shown("stageBusy", card) === null, waitLimit, "the stage button is still busy")
                tapRepeatedly("stageButton", 2, card)
                waitForRequests("", path, i + 1)
                verify(StandIn.requestsEnded())
                compare(StandIn.requestCount("", path), i + 1, steps[i][0])
                compare(StandIn.lastBody("", path).status, steps[i][1])
                const stored = StandIn.read("/api/v1/orders/" + made.order.id).order
                compare(stored.kots.map(k => k.status), [steps[i][1]], steps[i][0])
                compare(stored.order_status, steps[i][2], steps[i][0])
            }
            tryVerify(() => shown("stageLabel", card) !== null && shown("stageLabel", card).text === "Completed",
                      waitLimit, "the card does not read Completed")
        }

        function test_registerCardSettlesAnOrder() {
            const made = placeOrder(1, 3)
            openApp("cashier")
            openFromSidebar("Orders & Bills")
            // The newest order leads the register. (Typing in the register's search loses the
            // keyboard to the list when its length changes, so the card is found by its number.)
            const number = waitForText(made.order.formatted_order_number, waitFor("orderGrid"))
            let card = number
            while (card.objectName !== "orderCard")
                card = card.parent
            const path = "/api/v1/pos/orders/" + made.order.id + "/pay"
            tap("markPaidButton", card)
            const dialog = openedPopup("posPaymentDialog")
            compare(shown("paymentSubtitle", dialog).text, "Order " + made.order.formatted_order_number)
            tap("tabUpi", dialog)
            tap("confirmButton", dialog)
            waitFor("successView", dialog)
            waitForRequests("POST", path, 1)
            compare(StandIn.lastBody("POST", path), {"amount": 189, "payment_method": "upi"})
            const stored = StandIn.read("/api/v1/orders/" + made.order.id).order
            compare(stored.payment_status, "paid")
            compare(stored.payments.map(p => p.payment_method + " " + p.amount), ["upi 189"])
            // The card shows the order paid.
            tap("successClose", dialog)
            tryCompare(shown("markPaidButton", card), "text", "Paid ✓")
        }
    }
}
