import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// Orders after their first ticket, against the stand-in: a payment whose answer is lost or
// refused, a dish sent in two tickets, a part-paid order edited and billed, a merged bill paid
// and printed, an order paid on another terminal, a new order whose answer is lost. Each row is
// one order's history; for each, what the screen paints, the receipt's bytes where one prints,
// and what the stand-in holds afterwards.
Item {
    id: root
    width: 1440
    height: 900

    OrderCase {
        id: t
        name: "OrderHistoryEndToEnd"
        frame: root

        function init() { compare(StandIn.start(), "") }
        function cleanup() { closeApp() }

        // One row per order history. run() takes the order through it and gives back what was
        // painted, printed and stored; want() says what each should be.
        function test_histories_data() {
            return [
                {tag: "part payment whose answer is lost",
                 run: () => {
                     const placed = place({"order_type": "pickup"}, [[8, 1]])
                     openPos("pickup")
                     const ongoing = ongoingCard(placed)
                     // Another terminal adds to the order after this one listed it: the bill
                     // asked here is a part of what the server now holds.
                     verify(StandIn.send("POST", "/api/v1/pos/orders",
                                         {"order_id": placed.id, "actions": ["kot"], "items": [{"item_id": 1, "quantity": 2}]}).status)
                     onCard(ongoing, "billAndPay")
                     const dialog = paymentDialog()
                     tryCompare(shown("confirmButton", dialog), "text", "Complete • ₹" + money(placed.total), waitLimit)
                     const path = "/api/v1/pos/orders/" + placed.id + "/pay"
                     nextAnswer("POST", path, {"cut": true})
                     const pays = StandIn.requestCount("POST", path)
                     tap("confirmButton", dialog)
                     waitForRequests("POST", path, pays + 1)
                     const error = waitFor("paymentError", dialog)
                     tryVerify(() => shown("confirmButton", dialog).text !== "Complete • ₹" + money(placed.total), serverWaitLimit)
                     return {painted: {error: error.text, button: shown("confirmButton", dialog).text,
                                       success: shown("successView", dialog) !== null},
                             held: Object.assign(held(placed.id), {markedPaid: StandIn.requestCount("POST", "/api/v1/orders/" + placed.id + "/status")}),
                             placed: placed}
                 },
                 want: r => ({painted: {error: rupees(r.placed.total) + " was recorded for Order " + r.placed.formatted_order_number
                                               + " before its answer was lost. " + rupees(r.held.total - r.placed.total)
                                               + " is still due.",
                                        button: "Complete • ₹" + money(r.held.total - r.placed.total),
                                        success: false},
                              held: {lines: ["Dal Makhani x1", "Samosa (2 pcs) x2"], total: r.held.total, paid: r.placed.total,
                                     payment: "partial", payments: ["cash " + r.placed.total], tickets: r.held.tickets, markedPaid: 0}})},

                {tag: "payment refused with a reason",
                 run: () => {
                     const placed = place({"order_type": "pickup"}, [[8, 1]])
                     openPos("pickup")
                     const ongoing = ongoingCard(placed)
                     onCard(ongoing, "billAndPay")
                     const dialog = paymentDialog()
                     const path = "/api/v1/pos/orders/" + placed.id + "/pay"
                     nextAnswer("POST", path, {"status": 422, "message": "Amount exceeds what is due"})
                     const pays = StandIn.requestCount("POST", path)
                     tap("confirmButton", dialog)
                     waitForRequests("POST", path, pays + 1)
                     const error = waitFor("paymentError", dialog)
                     verify(StandIn.requestsEnded())
                     return {painted: {error: error.text, button: shown("confirmButton", dialog).text,
                                       success: shown("successView", dialog) !== null},
                             held: Object.assign(held(placed.id), {markedPaid: StandIn.requestCount("POST", "/api/v1/orders/" + placed.id + "/status")}),
                             placed: placed}
                 },
                 want: r => ({painted: {error: "The payment for Order " + r.placed.formatted_order_number
                                               + " was not settled: Amount exceeds what is due",
                                        button: "Complete • ₹" + money(r.placed.total), success: false},
                              held: {lines: ["Dal Makhani x1"], total: r.placed.total, paid: 0, payment: "unpaid", payments: [],
                                     tickets: r.held.tickets, markedPaid: 0}})},

                {tag: "a dish in two tickets, then edited",
                 run: () => {
                     const placed = place({"order_type": "pickup"}, [[1, 1]])
                     const sidebar = openPos("pickup")
                     onCard(ongoingCard(placed), "editAdd")
                     tryVerify(() => StandIn.cartCount() === 1)
                     tap("linePlus", waitFor("cartLine_0", sidebar))
                     tap("linePlus", waitFor("cartLine_0", sidebar))
                     tryVerify(() => StandIn.cartCount() === 3)
                     let sent = StandIn.requestCount("POST", "/api/v1/pos/orders")
                     tap("kotButton", sidebar)
                     waitForRequests("POST", "/api/v1/pos/orders", sent + 1)
                     waitForBanner("success: Order " + placed.formatted_order_number + " updated!")
                     tryVerify(() => StandIn.cartCount() === 0)
                     // Loaded again: one Samosa line, all of it with the kitchen; the card counts plates.
                     const again = ongoingCard(placed)
                     const counted = shown("ongoingItems", again.card()).text
                     onCard(again, "editAdd")
                     tryVerify(() => StandIn.cartCount() === 3)
                     const loaded = cartLines(sidebar)
                     StandIn.clearBanners()
                     sent = StandIn.requestCount("POST", "/api/v1/pos/orders")
                     tap("kotButton", sidebar)
                     waitForBanner("info: No new items added to send to Kitchen")
                     verify(StandIn.requestsEnded())
                     const idle = StandIn.requestCount("POST", "/api/v1/pos/orders") - sent
                     // One more: exactly one goes.
                     tap("linePlus", waitFor("cartLine_0", sidebar))
                     const painted = shown("totalText", sidebar).text
                     tap("kotButton", sidebar)
                     waitForRequests("POST", "/api/v1/pos/orders", sent + 1)
                     waitForBanner("success: Order " + placed.formatted_order_number + " updated!")
                     return {painted: {counted: counted, loaded: loaded, idleRequests: idle, total: painted,
                                       lastSent: StandIn.lastBody("POST", "/api/v1/pos/orders").items.map(i => i.name + " x" + i.quantity)},
                             held: held(placed.id), placed: placed}
                 },
                 want: r => ({painted: {counted: "3 items", loaded: ["Samosa (2 pcs) x1 (sent)", "Samosa (2 pcs) x2 (sent)"], idleRequests: 0,
                                        total: rupees(r.held.total),
                                        lastSent: ["Samosa (2 pcs) x1"]},
                              held: {lines: ["Samosa (2 pcs) x1", "Samosa (2 pcs) x2", "Samosa (2 pcs) x1"], total: r.placed.total * 4,
                                     paid: 0, payment: "unpaid", payments: [], tickets: 3}})},

                {tag: "part-paid, then edited, then billed",
                 run: () => {
                     const placed = place({"order_type": "pickup"}, [[8, 1]])
                     verify(StandIn.send("POST", "/api/v1/pos/orders/" + placed.id + "/pay", {"payment_method": "cash", "amount": 100}).status)
                     const sidebar = openPos("pickup")
                     // The ongoing sheet's card says what was paid and what is owed.
                     const ongoing = ongoingCard(placed)
                     const card = {items: shown("ongoingItems", ongoing.card()).text, total: shown("ongoingTotal", ongoing.card()).text,
                                   paid: shown("ongoingPaid", ongoing.card()).text, balance: shown("ongoingBalance", ongoing.card()).text}
                     onCard(ongoing, "editAdd")
                     tryVerify(() => StandIn.cartCount() === 1)
                     tap("addButton", dishTile("Samosa (2 pcs)"))
                     tryVerify(() => StandIn.cartCount() === 2)
                     tap("billButton", sidebar)
                     const dialog = paymentDialog()
                     const asked = shown("confirmButton", dialog).text
                     // Short cash: the button offers the part it records, then the exact amount again.
                     typeInto("amountField", "50", dialog)
                     const shortCash = {status: shown("statusValue", dialog).text, button: shown("confirmButton", dialog).text}
                     tap("exactChip", dialog)
                     tryCompare(shown("confirmButton", dialog), "text", asked)
                     tap("confirmButton", dialog)
                     waitFor("successView", dialog)
                     const received = shown("receivedLine", dialog).text
                     const receipt = printReceipt(dialog)
                     return {painted: {card: card, asked: asked, shortCash: shortCash, received: received, receipt: receipt.painted},
                             paper: paperLines(receipt.paper), held: held(placed.id), placed: placed}
                 },
                 want: r => ({painted: {card: {items: "1 item", total: rupees(r.placed.total), paid: "₹100.00", balance: rupees(r.placed.total - 100)},
                                        asked: "Complete • ₹" + money(r.held.total - 100),
                                        shortCash: {status: rupees(r.held.total - 150), button: "Pay ₹50 of ₹" + money(r.held.total - 100)},
                                        received: "₹" + money(r.held.total - 100) + " received via Cash",
                                        receipt: {number: r.placed.formatted_order_number, lines: ["Dal Makhani", "Samosa (2 pcs)"],
                                                  grandTotal: rupees(r.held.total)}},
                              paper: {number: r.placed.formatted_order_number, lines: paperItems(r.placed.id),
                                      total: "TOTAL " + r.held.total.toFixed(2)},
                              held: {lines: ["Dal Makhani x1", "Samosa (2 pcs) x1"], total: r.held.total, paid: r.held.total, payment: "paid",
                                     payments: ["cash 100", "cash " + (r.held.total - 100)], tickets: 1}})},

                {tag: "merged, then paid, then printed",
                 run: () => {
                     const free = freeTables()
                     verify(free.length >= 2, JSON.stringify(free))
                     const target = free[0], source = free[1]
                     const first = place({"order_type": "dine_in", "table_id": target.id}, [[8, 1]])
                     const second = place({"order_type": "dine_in", "table_id": source.id}, [[13, 2], [1, 1]])
                     const sidebar = openPos("dineIn")
                     tap("orderType_0")
                     const tables = openedPopup("posTableDialog")
                     tap("tableCard_" + target.table_code, tables.contentItem)
                     tryVerify(() => !tables.visible)
                     tap("changeOrMerge", sidebar)
                     const merge = openedPopup("posMergeDialog")
                     tap("mergeRow_" + source.id, merge.contentItem)
                     tap("mergeButton", merge.contentItem)
                     tryVerify(() => !merge.visible)
                     waitForBanner("success: Tables merged successfully!")
                     tap("billButton", sidebar)
                     const dialog = paymentDialog()
                     const asked = shown("confirmButton", dialog).text
                     tap("confirmButton", dialog)
                     waitFor("successView", dialog)
                     const received = shown("receivedLine", dialog).text
                     const receipt = printReceipt(dialog)
                     return {painted: {asked: asked, received: received, receipt: receipt.painted},
                             paper: paperLines(receipt.paper), held: held(first.id), placed: first}
                 },
                 want: r => ({painted: {asked: "Complete • ₹" + money(r.held.total), received: "₹" + money(r.held.total) + " received via Cash",
                                        receipt: {number: r.placed.formatted_order_number,
                                                  lines: serverOrder(r.placed.id).items.map(i => i.item_name).sort(),
                                                  grandTotal: rupees(r.held.total)}},
                              paper: {number: r.placed.formatted_order_number, lines: paperItems(r.placed.id),
                                      total: "TOTAL " + r.held.total.toFixed(2)},
                              held: {lines: r.held.lines, total: r.held.total, paid: r.held.total, payment: "paid",
                                     payments: ["cash " + r.held.total], tickets: r.held.tickets}})},

                // "Settle & Free" of a running table's bill takes its order to the payment
                // dialog; the table is free only once the server recorded the payment.
                {tag: "a running table settled and freed from the tables screen",
                 run: () => {
                     const table = freeTables()[0]
                     const placed = place({"order_type": "dine_in", "table_id": table.id}, [[8, 1], [1, 2]])
                     const serverState = () => StandIn.read("/api/v1/pos/tables").tables.filter(x => x.id === table.id)[0].available_status
                     openApp("cashier")
                     openFromSidebar("Tables & QR")
                     const card = () => shownWhere(i => i.cell !== undefined && i.cell !== null && i.cell.tableCode === table.table_code
                                                        && typeof i.actionRequested === "function")
                     const state = () => shown("stateLabel", card).text
                     tryVerify(() => card() !== null && state() === "Running", waitLimit, "no running card of " + table.table_code)
                     tap(() => shownWhere(i => i.objectName === "cardButton" && i.text === "Show Order", card))
                     const bill = openedPopup("tableBillDialog")
                     const reads = StandIn.requestCount("GET", "/api/v1/pos/orders")
                     StandIn.clearBanners()
                     tap("billSettle", bill)
                     waitForRequests("GET", "/api/v1/pos/orders", reads + 1)
                     const dialog = paymentDialog()
                     const asked = shown("confirmButton", dialog).text
                     // Nothing is freed while the payment is open.
                     const whileAsked = {card: state(), server: serverState(), banners: StandIn.banners()}
                     const path = "/api/v1/pos/orders/" + placed.id + "/pay"
                     const pays = StandIn.requestCount("POST", path)
                     tap("confirmButton", dialog)
                     waitForRequests("POST", path, pays + 1)
                     waitFor("successView", dialog)
                     const received = shown("receivedLine", dialog).text
                     tryVerify(() => state() === "Available", waitLimit, "the card still reads " + state())
                     const banner = StandIn.banners().filter(b => b.indexOf("Table " + table.table_code) >= 0)
                     const receipt = printReceipt(dialog)
                     return {painted: {whileAsked: whileAsked, asked: asked, received: received, card: state(), banner: banner,
                                       receipt: receipt.painted},
                             server: serverState(), paper: paperLines(receipt.paper), held: held(placed.id), placed: placed,
                             table: table}
                 },
                 want: r => ({painted: {whileAsked: {card: "Running", server: "running", banners: []},
                                        asked: "Complete • ₹" + money(r.placed.total),
                                        received: "₹" + money(r.placed.total) + " received via Cash", card: "Available",
                                        banner: ["success: Table " + r.table.table_code + " marked Available: ₹" + money(r.placed.total)
                                                 + " received via Cash for Order " + r.placed.formatted_order_number],
                                        receipt: {number: r.placed.formatted_order_number, lines: ["Dal Makhani", "Samosa (2 pcs)"],
                                                  grandTotal: rupees(r.placed.total)}},
                              server: "available",
                              paper: {number: r.placed.formatted_order_number, lines: paperItems(r.placed.id),
                                      total: "TOTAL " + r.placed.total.toFixed(2)},
                              held: {lines: ["Dal Makhani x1", "Samosa (2 pcs) x2"], total: r.placed.total, paid: r.placed.total,
                                     payment: "paid", payments: ["cash " + r.placed.total], tickets: 1}})},

                {tag: "paid on another terminal, then settled from the register",
                 run: () => {
                     const placed = place({"order_type": "pickup"}, [[1, 1]])
                     const sidebar = openPos("pickup")
                     // The POS cart holds lines of another bill meanwhile.
                     tap("addButton", dishTile("Dal Makhani"))
                     tap("plusButton", dishTile("Dal Makhani"))
                     tryVerify(() => StandIn.cartCount() === 2)
                     openFromSidebar("Orders & Bills")
                     let card = waitForText(placed.formatted_order_number, waitFor("orderGrid"))
                     while (card.objectName !== "orderCard")
                         card = card.parent
                     tap("markPaidButton", card)
                     const dialog = paymentDialog()
                     const strip = []
                     const walk = item => {
                         if (item.visible && item.text !== undefined && item.text !== "")
                             strip.push(item.text)
                         for (let i = 0; i < item.children.length; ++i)
                             walk(item.children[i])
                     }
                     walk(waitFor("summaryStrip", dialog))
                     // Another terminal takes the money first.
                     verify(StandIn.send("POST", "/api/v1/pos/orders/" + placed.id + "/pay", {"payment_method": "cash", "amount": placed.total}).status)
                     const path = "/api/v1/pos/orders/" + placed.id + "/pay"
                     const pays = StandIn.requestCount("POST", path)
                     tap("confirmButton", dialog)
                     waitForRequests("POST", path, pays + 1)
                     const error = waitFor("paymentError", dialog)
                     verify(StandIn.requestsEnded())
                     return {painted: {strip: strip, error: error.text, success: shown("successView", dialog) !== null},
                             held: held(placed.id), placed: placed}
                 },
                 want: r => ({painted: {strip: ["Items", "1 item", "Subtotal", rupees(r.placed.sub_total),
                                                "Tax (GST)", rupees(r.placed.total_tax_amount)],
                                        error: "Order " + r.placed.formatted_order_number + " is paid already: nothing was taken.",
                                        success: false},
                              held: {lines: ["Samosa (2 pcs) x1"], total: r.placed.total, paid: r.placed.total, payment: "paid",
                                     payments: ["cash " + r.placed.total], tickets: r.held.tickets}})},

                {tag: "new order whose answer is lost after the server placed it",
                 run: () => {
                     const sidebar = openPos("pickup")
                     const before = StandIn.read("/api/v1/orders?date_range=today").orders.map(o => o.id)
                     tap("addButton", dishTile("Egg Bhurji"))
                     tryVerify(() => StandIn.cartCount() === 1)
                     nextAnswer("POST", "/api/v1/pos/orders", {"cut": true})
                     const sent = StandIn.requestCount("POST", "/api/v1/pos/orders")
                     StandIn.clearBanners()
                     tap("kotButton", sidebar)
                     waitForRequests("POST", "/api/v1/pos/orders", sent + 1)
                     // The server's orders are read back at once: the order placed is found.
                     tryVerify(() => StandIn.banners().some(b => b.indexOf("was not sent again") >= 0), serverWaitLimit,
                               JSON.stringify(StandIn.banners()))
                     tryVerify(() => StandIn.cartCount() === 0)
                     tryVerify(() => shown("kotButton", sidebar).enabled)
                     // A second tap on the emptied cart sends nothing.
                     tap("kotButton", sidebar)
                     const made = StandIn.read("/api/v1/orders?date_range=today").orders.filter(o => before.indexOf(o.id) < 0)
                     return {painted: {found: StandIn.banners().filter(b => b.indexOf("was not sent again") >= 0)[0]},
                             sent: StandIn.requestCount("POST", "/api/v1/pos/orders") - sent,
                             held: made.map(o => held(o.id)), made: made}
                 },
                 want: r => ({painted: {found: "info: Order " + r.made[0].formatted_order_number + " was placed from this cart before its answer was lost: it was not sent again."},
                              sent: 1,
                              held: [{lines: ["Egg Bhurji x1"], total: r.made[0].total, paid: 0, payment: "unpaid", payments: [], tickets: 1}]})},

                {tag: "new order lost before the server read it, then confirmed and sent again",
                 run: () => {
                     const sidebar = openPos("pickup")
                     const before = StandIn.read("/api/v1/orders?date_range=today").orders.map(o => o.id)
                     tap("addButton", dishTile("Jeera Rice"))
                     tryVerify(() => StandIn.cartCount() === 1)
                     nextAnswer("POST", "/api/v1/pos/orders", {"cut": true, "carry_out": false})
                     const sent = StandIn.requestCount("POST", "/api/v1/pos/orders")
                     StandIn.clearBanners()
                     tap("kotButton", sidebar)
                     waitForRequests("POST", "/api/v1/pos/orders", sent + 1)
                     // Read back at once: nothing recorded, and the cashier is asked.
                     const confirm = openedPopup("confirmSendAgain")
                     const question = waitFor("confirmQuestion", confirm).text
                     const kept = cartLines(sidebar)
                     compare(StandIn.requestCount("POST", "/api/v1/pos/orders"), sent + 1)
                     tap("confirmAction", confirm)
                     waitForRequests("POST", "/api/v1/pos/orders", sent + 2)
                     tryVerify(() => StandIn.cartCount() === 0, serverWaitLimit)
                     const made = StandIn.read("/api/v1/orders?date_range=today").orders.filter(o => before.indexOf(o.id) < 0)
                     return {painted: {question: question, kept: kept}, sent: StandIn.requestCount("POST", "/api/v1/pos/orders") - sent,
                             held: made.map(o => held(o.id)), made: made}
                 },
                 want: r => ({painted: {question: "Nothing was recorded: no order made from this cart is on the server. Send it as a new order?",
                                        kept: ["Jeera Rice x1"]},
                              sent: 2,
                              held: [{lines: ["Jeera Rice x1"], total: r.made[0].total, paid: 0, payment: "unpaid", payments: [], tickets: 1}]})},
            ]
        }
        function test_histories(row) {
            const got = row.run()
            const want = row.want(got)
            // Side by side, for the record of the run.
            console.log("history \"" + row.tag + "\": got " + JSON.stringify({painted: got.painted, paper: got.paper, held: got.held, sent: got.sent,
                                                                               server: got.server})
                        + " want " + JSON.stringify(want))
            compare(got.painted, want.painted, "painted")
            if (want.paper) {
                const text = got.paper.join("\n")
                verify(text.indexOf(want.paper.number) >= 0, "the paper names " + want.paper.number + ": " + JSON.stringify(got.paper))
                const printedLines = got.paper.filter(l => /^\d+ .* \d+\.\d\d$/.test(l)).sort()
                compare(printedLines, want.paper.lines, "printed lines")
                verify(got.paper.indexOf(want.paper.total) >= 0, "the paper totals " + want.paper.total + ": " + JSON.stringify(got.paper))
            }
            if (want.sent !== undefined)
                compare(got.sent, want.sent, "orders sent")
            if (want.server !== undefined)
                compare(got.server, want.server, "the table at the stand-in")
            compare(got.held, want.held, "held by the stand-in")
        }
    }
}
