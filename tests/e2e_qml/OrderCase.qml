import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// A test case of orders against the stand-in (an E2eCase): orders placed as another terminal
// places them, what the stand-in holds of one, its next answer spoilt, the POS at an order type,
// the ongoing sheet's cards, the payment dialog, the cart's lines as painted, and the receipt
// printed on the paired printer.
E2eCase {
    // The dialog's money text: whole rupees without decimals, else two.
    function money(x) { return Math.round(x * 100) % 100 === 0 ? String(Math.round(x)) : x.toFixed(2) }
    function rupees(x) { return "₹" + x.toFixed(2) }
    // An order the stand-in takes as another terminal sends it; lines are [dish id, quantity].
    function place(header, lines) {
        const body = Object.assign({"actions": ["kot"], "customer": {"name": "Walk-in Guest"},
                                    "items": lines.map(l => ({"item_id": l[0], "quantity": l[1]}))}, header)
        const answer = StandIn.send("POST", "/api/v1/pos/orders", body)
        verify(answer && answer.status, JSON.stringify(answer))
        return answer.order
    }
    function serverOrder(id) { return StandIn.read("/api/v1/orders/" + id).order }
    function freeTables() {
        return StandIn.read("/api/v1/pos/tables").tables.filter(
            t => !t.active_order && t.available_status === "available" && t.status === "active")
    }
    // What the stand-in does with the next request to the path: its answer lost ("cut"), or
    // a refusal.
    function nextAnswer(method, path, how) {
        const answer = StandIn.send("POST", "/api/v1/test/next-answer", Object.assign({"method": method, "path": path}, how))
        verify(answer && answer.status, JSON.stringify(answer))
    }
    // What the stand-in holds of an order, in a few words: its lines, total, what it received
    // and each payment recorded for it, and its kitchen tickets.
    function held(id) {
        const o = serverOrder(id)
        const payments = StandIn.read("/api/v1/payments?all=true").data.filter(p => p.order_id === id).reverse()
        return {lines: o.items.map(i => i.item_name + " x" + i.quantity),
                total: o.total, paid: o.amount_paid, payment: o.payment_status,
                payments: payments.map(p => p.payment_method + " " + p.amount),
                tickets: o.kots.length}
    }
    // The receipt's dish lines as the paper prints them: quantity, name, line total.
    function paperItems(id) {
        return serverOrder(id).items.map(i => i.quantity + " " + i.item_name + " " + (i.quantity * i.price).toFixed(2)).sort()
    }

    function openPos(type) {
        openApp("cashier")
        openFromSidebar("POS Terminal")
        if (type === "pickup") {
            tap(waitForText("Choose Pickup"))
            tryVerify(() => shown("posOrderTypeModal") === null)
        }
        return shown("posCartSidebar")
    }
    // The ongoing sheet's card of the order, once the sheet has read the server's list.
    function ongoingCard(order) {
        const sidebar = shown("posCartSidebar")
        const reads = StandIn.requestCount("GET", "/api/v1/pos/orders")
        tap("ongoingButton", sidebar)
        const sheet = openedPopup("posOngoingSheet")
        waitForRequests("GET", "/api/v1/pos/orders", reads + 1)
        const name = "ongoing_" + order.formatted_order_number
        waitFor(name, sheet)
        return {sheet: sheet, card: () => shown(name, sheet)}
    }
    // A card's button ("editAdd", "billAndPay"); the sheet closes.
    function onCard(ongoing, button) {
        tap(button, ongoing.card)
        tryVerify(() => !ongoing.sheet.visible, waitLimit)
    }
    function paymentDialog() {
        let dialog = null
        tryVerify(() => (dialog = findChild(app, "posPaymentDialog")) !== null && dialog.opened, waitLimit,
                  "no payment dialog; banners " + JSON.stringify(StandIn.banners()))
        return dialog
    }
    // The lines of the cart as painted: "<name> x<quantity>", and whether "−" takes a tap.
    function cartLines(sidebar) {
        const out = []
        for (let i = 0; ; ++i) {
            const line = shown("cartLine_" + i, sidebar)
            if (!line)
                return out
            out.push(shown("lineName", line).text + " x" + shown("lineQuantity", line).text
                     + (shown("lineMinus", line).enabled ? "" : " (sent)"))
        }
    }
    // "Print Receipt" of the success view, then "Print Receipt" of the preview on the paired
    // printer: the preview's number, lines and grand total, and the paper's text.
    function printReceipt(dialog) {
        Rig.pairPrinter("Counter", "00:11:22:33:44:55")
        Rig.clearPrinted()
        tap("printReceiptButton", dialog)
        const preview = openedPopup("posReceiptPreview")
        const card = waitFor("receiptCard", preview)
        const grand = shown("totalRow_GRAND TOTAL", card)
        const painted = {number: shown("numberRow", card).leftText,
                         lines: [],
                         grandTotal: grand.children[1].text}
        const names = []
        const walk = item => {
            if (item.visible && item.objectName === "lineName")
                names.push(item.text)
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(card)
        painted.lines = names.sort()
        tap("printButton", preview)
        // The printer picker lists the paired printer the first time.
        tryVerify(() => Rig.printedText().indexOf("TOTAL") >= 0 || (findChild(app, "thermalPrinterPicker") && findChild(app, "thermalPrinterPicker").opened),
                  serverWaitLimit)
        const picker = findChild(app, "thermalPrinterPicker")
        if (picker && picker.opened) {
            const list = findChild(picker, "thermalPrinterPickerList")
            tryVerify(() => list.itemAtIndex(0) !== null && !picker.enter.running)
            tap(list.itemAtIndex(0))
        }
        tryVerify(() => Rig.printedText().indexOf("Thank you!") >= 0, serverWaitLimit,
                  "nothing printed: " + Rig.printedHex() + " banners " + JSON.stringify(StandIn.banners())
                  + " picker " + (picker ? picker.opened : "none") + " overlay " + RestaurantLoadingOverlay.message)
        return {painted: painted, paper: Rig.printedText()}
    }
    // The paper's text from the order number to the total, blank runs squeezed.
    function paperLines(paper) {
        return paper.split("\n").map(l => l.replace(/ +/g, " ").trim()).filter(l => l !== "")
    }
}
