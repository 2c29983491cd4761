import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// Writes whose answer confirms nothing, on the real screens against the stand-in: the stand-in
// carries the request out (or not) and then spoils its answer (the connection cut, an HTML page,
// a gateway's 504, a JSON 500). Each row: what the screen paints, the receipt where one prints,
// and what the stand-in holds: exactly one effect, counted in writes sent and records held.
// What a row made is paid or deleted afterwards, for the cases that follow.
Item {
    id: root
    width: 1440
    height: 900

    OrderCase {
        id: t
        name: "UnknownOutcomesEndToEnd"
        frame: root

        // Orders and vouchers a row made: paid or deleted once it has ended.
        property var madeOrders: []
        property var madeTitles: []

        function init() {
            compare(StandIn.start(), "")
            madeOrders = []
            madeTitles = []
        }
        function cleanup() {
            closeApp()
            // A printer's notice outlives the app closed under it: it is not left over the next
            // case's screen.
            RestaurantLoadingOverlay.hide()
            for (const id of madeOrders) {
                const o = serverOrder(id)
                if (o && o.amount_due > 0 && o.status !== "cancelled")
                    verify(StandIn.send("POST", "/api/v1/pos/orders/" + id + "/pay", {"payment_method": "cash", "amount": o.amount_due}).status)
            }
            for (const title of madeTitles)
                for (const e of vouchers(title))
                    verify(StandIn.send("DELETE", "/api/v1/expenses/" + e.id, undefined).status)
        }

        // The answers spoilt after the stand-in carried the request out, and a request lost
        // before it read it.
        readonly property var htmlPage: ({"answer_status": 200, "answer_type": "text/html",
                                          "answer_body": "<!DOCTYPE html><html><body><h1>Welcome</h1></body></html>"})
        readonly property var gatewayPage: ({"answer_status": 504, "answer_type": "text/html",
                                             "answer_body": "<html><head><title>504 Gateway Time-out</title></head><body><h1>504 Gateway Time-out</h1></body></html>"})
        readonly property var json500: ({"answer_status": 500, "answer_type": "application/json",
                                         "answer_body": "{\"success\": false, \"message\": \"Server Error\"}"})
        readonly property var cutAfter: ({"cut": true})
        readonly property var cutBefore: ({"cut": true, "carry_out": false})
        // How the app tells a cut connection.
        readonly property string cutWords: "Connection error: The server closed the connection before the whole answer arrived"

        function keep(orders) {
            for (const o of orders)
                madeOrders.push(o.id)
            return orders
        }
        function todayIds() { return StandIn.read("/api/v1/orders?date_range=today").orders.map(o => o.id) }
        // Today's orders that were not there before, oldest first.
        function madeSince(before) {
            return StandIn.read("/api/v1/orders?date_range=today").orders.filter(o => before.indexOf(o.id) < 0)
                   .sort((a, b) => a.id - b.id)
        }
        function vouchers(title) {
            return StandIn.read("/api/v1/expenses?search=" + encodeURIComponent(title)).data.filter(e => e.expense_title === title)
        }
        function header(sidebar) { return shown("orderNumberLabel", sidebar).text }
        function ticketsOf(id) { return serverOrder(id).kots }
        // How many shown items in `from` paint exactly the text.
        function textCount(text, from) {
            let n = 0
            const walk = item => {
                if (!item || !item.visible)
                    return
                if (item.text === text)
                    ++n
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            walk(itemOf(from))
            return n
        }

        // ---- The kitchen board -------------------------------------------------------------

        // The chef's board with the ticket's card found; the card is looked up afresh each time.
        function kitchenCard(ticket) {
            openApp("chef")
            openFromSidebar("Live KOT")
            tap("syncButton")
            typeInto("kotSearch", String(ticket.kot_number))
            const card = () => shownWhere(item => item.objectName === "kotCard" && item.cardData.ticketId === String(ticket.id))
            tryVerify(() => card() !== null, waitLimit, "no card of ticket " + ticket.id)
            return card
        }
        function stageOf(card) {
            const label = shown("stageLabel", card)
            return label ? label.text : ""
        }
        function badgeOf(card) {
            const badge = shown("stageBadge", card)
            const texts = []
            const walk = item => {
                if (item.visible && item.text)
                    texts.push(item.text)
                for (let i = 0; i < item.children.length; ++i)
                    walk(item.children[i])
            }
            if (badge)
                walk(badge)
            return texts.join(" ")
        }

        // ---- The expenses screen -----------------------------------------------------------

        function expenseForm(title, amount) {
            openApp("admin")
            openFromDirectory(15)
            tap("addExpenseButton")
            const dialog = openedPopup("expenseFormDialog")
            typeInto("titleField", title, dialog)
            choose("categoryField", "Utilities", dialog)
            typeInto("amountField", amount, dialog)
            typeInto("paidToField", "Bharat Gas Agency", dialog)
            return dialog
        }

        // One row per kind of write. run() takes it through the screens with its answer spoilt
        // and gives back what was painted, printed, sent and held; want() what each should be.
        function test_unknownOutcomes_data() {
            const newOrderByKot = (spoil) => () => {
                const sidebar = openPos("pickup")
                tap("addButton", dishTile("Chicken 65"))
                tryVerify(() => StandIn.cartCount() === 1)
                const shownBefore = header(sidebar)
                const before = todayIds()
                nextAnswer("POST", "/api/v1/pos/orders", spoil)
                const sent = StandIn.requestCount("POST", "/api/v1/pos/orders")
                StandIn.clearBanners()
                tap("kotButton", sidebar)
                waitForRequests("POST", "/api/v1/pos/orders", sent + 1)
                // Read back at once: the order placed is found, and the cart is done with.
                tryVerify(() => StandIn.cartCount() === 0, serverWaitLimit, JSON.stringify(StandIn.banners()))
                verify(StandIn.requestsEnded())
                const banners = StandIn.banners()
                const after = header(sidebar)
                // Another tap on the emptied cart sends nothing.
                tap("kotButton", sidebar)
                verify(StandIn.requestsEnded())
                const made = keep(madeSince(before))
                return {painted: {header: shownBefore, banners: banners, after: after},
                        sent: StandIn.requestCount("POST", "/api/v1/pos/orders") - sent,
                        held: made.map(o => held(o.id)), made: made}
            }
            const placedByKot = r => ({painted: {header: "Order " + r.made[0].formatted_order_number,
                                                 banners: ["info: Order " + r.made[0].formatted_order_number
                                                           + " was placed from this cart before its answer was lost: it was not sent again."],
                                                 after: "New Order"},
                                       sent: 1,
                                       held: [{lines: ["Chicken 65 x1"], total: r.made[0].total, paid: 0, payment: "unpaid",
                                               payments: [], tickets: 1}]})
            const expense = (title, spoil) => () => {
                madeTitles.push(title)
                const dialog = expenseForm(title, "555")
                nextAnswer("POST", "/api/v1/expenses", spoil)
                const sent = StandIn.requestCount("POST", "/api/v1/expenses")
                StandIn.clearBanners()
                tap("saveExpenseButton", dialog)
                waitForRequests("POST", "/api/v1/expenses", sent + 1)
                tryVerify(() => StandIn.banners().length > 0, serverWaitLimit)
                // Saved: the form closes. Not saved: it stays, holding what was typed.
                if (StandIn.banners()[0].indexOf("was not saved") < 0)
                    tryVerify(() => !dialog.visible, waitLimit)
                else
                    tryVerify(() => !dialog.form.saving, waitLimit)
                verify(StandIn.requestsEnded())
                const first = {banners: StandIn.banners(), open: dialog.opened,
                               kept: dialog.opened ? [shown("titleField", dialog).text, shown("amountField", dialog).text] : []}
                // Saved again, where the form is still open.
                if (dialog.opened) {
                    StandIn.clearBanners()
                    tap("saveExpenseButton", dialog)
                    waitForRequests("POST", "/api/v1/expenses", sent + 2)
                    tryVerify(() => !dialog.visible, serverWaitLimit, JSON.stringify(StandIn.banners()))
                    verify(StandIn.requestsEnded())
                }
                tryVerify(() => !dialog.visible, waitLimit)
                tryVerify(() => textCount(title, waitFor("expenseList")) > 0, waitLimit)
                return {painted: {first: first, again: first.open ? StandIn.banners() : [], listed: textCount(title, waitFor("expenseList"))},
                        sent: StandIn.requestCount("POST", "/api/v1/expenses") - sent,
                        held: vouchers(title).map(e => [e.amount, e.paid_to, e.payment_status].join(" | "))}
            }
            return [
                {tag: "new order by KOT, a 504 page after the server placed it", run: newOrderByKot(gatewayPage), want: placedByKot},
                {tag: "new order by KOT, a JSON 500 after the server placed it", run: newOrderByKot(json500), want: placedByKot},

                {tag: "new order by Bill and Complete, an HTML page after the server placed it",
                 run: () => {
                     const sidebar = openPos("pickup")
                     tap("addButton", dishTile("Veg Biryani"))
                     tryVerify(() => StandIn.cartCount() === 1)
                     const shownBefore = header(sidebar)
                     const before = todayIds()
                     tap("billButton", sidebar)
                     const dialog = paymentDialog()
                     const asked = shown("confirmButton", dialog).text
                     nextAnswer("POST", "/api/v1/pos/orders", htmlPage)
                     const sent = StandIn.requestCount("POST", "/api/v1/pos/orders")
                     const pays = StandIn.requestCount("POST", "/api/v1/pos/orders/*")
                     StandIn.clearBanners()
                     tap("confirmButton", dialog)
                     waitFor("successView", dialog)
                     verify(StandIn.requestsEnded())
                     const painted = {header: shownBefore, asked: asked, received: shown("receivedLine", dialog).text,
                                      banners: StandIn.banners()}
                     const receipt = printReceipt(dialog)
                     painted.receipt = receipt.painted
                     const made = keep(madeSince(before))
                     return {painted: painted, paper: paperLines(receipt.paper),
                             sent: StandIn.requestCount("POST", "/api/v1/pos/orders") - sent,
                             paid: StandIn.requestCount("POST", "/api/v1/pos/orders/*") - pays,
                             held: made.map(o => held(o.id)), made: made}
                 },
                 want: r => {
                     const o = r.made[0]
                     return {painted: {header: "Order " + o.formatted_order_number, asked: "Complete • ₹" + money(o.total),
                                       received: "₹" + money(o.total) + " received via Cash",
                                       banners: ["info: Order " + o.formatted_order_number
                                                 + " was placed from this cart before its answer was lost: it was not sent again.",
                                                 "success: Payment of " + rupees(o.total) + " settled for Order " + o.formatted_order_number + " via Cash!"],
                                       receipt: {number: o.formatted_order_number, lines: ["Veg Biryani"], grandTotal: rupees(o.total)}},
                             paper: {number: o.formatted_order_number, lines: paperItems(o.id), total: "TOTAL " + o.total.toFixed(2)},
                             sent: 1, paid: 1,
                             held: [{lines: ["Veg Biryani x1"], total: o.total, paid: o.total, payment: "paid",
                                     payments: ["cash " + o.total], tickets: r.held[0].tickets}]}
                 }},

                {tag: "Edit / Add then KOT, the answer cut after the server added the dish",
                 run: () => {
                     const placed = keep([place({"order_type": "pickup"}, [[8, 1]])])[0]
                     const sidebar = openPos("pickup")
                     onCard(ongoingCard(placed), "editAdd")
                     tryVerify(() => StandIn.cartCount() === 1)
                     tap("addButton", dishTile("Tandoori Roti"))
                     tryVerify(() => StandIn.cartCount() === 2)
                     const shownBefore = header(sidebar)
                     nextAnswer("POST", "/api/v1/pos/orders", cutAfter)
                     const sent = StandIn.requestCount("POST", "/api/v1/pos/orders")
                     StandIn.clearBanners()
                     tap("kotButton", sidebar)
                     waitForRequests("POST", "/api/v1/pos/orders", sent + 1)
                     tryVerify(() => StandIn.cartCount() === 0, serverWaitLimit, JSON.stringify(StandIn.banners()))
                     verify(StandIn.requestsEnded())
                     const banners = StandIn.banners()
                     // Its bill asks for each dish once.
                     const ongoing = ongoingCard(placed)
                     const card = {items: shown("ongoingItems", ongoing.card()).text, total: shown("ongoingTotal", ongoing.card()).text}
                     onCard(ongoing, "billAndPay")
                     const dialog = paymentDialog()
                     const asked = shown("confirmButton", dialog).text
                     tap("confirmButton", dialog)
                     waitFor("successView", dialog)
                     const receipt = printReceipt(dialog)
                     return {painted: {header: shownBefore, banners: banners, card: card, asked: asked, receipt: receipt.painted},
                             paper: paperLines(receipt.paper),
                             sent: StandIn.requestCount("POST", "/api/v1/pos/orders") - sent,
                             held: held(placed.id), placed: placed, tickets: ticketsOf(placed.id)}
                 },
                 want: r => ({painted: {header: "Order " + r.placed.formatted_order_number,
                                        banners: ["info: The server has Tandoori Roti ×1 added (ticket #" + r.tickets[1].kot_number
                                                  + ") to Order " + r.placed.formatted_order_number + ": it was not sent again."],
                                        card: {items: "2 items", total: rupees(r.held.total)},
                                        asked: "Complete • ₹" + money(r.held.total),
                                        receipt: {number: r.placed.formatted_order_number, lines: ["Dal Makhani", "Tandoori Roti"],
                                                  grandTotal: rupees(r.held.total)}},
                              paper: {number: r.placed.formatted_order_number, lines: paperItems(r.placed.id),
                                      total: "TOTAL " + r.held.total.toFixed(2)},
                              sent: 1,
                              held: {lines: ["Dal Makhani x1", "Tandoori Roti x1"], total: r.held.total, paid: r.held.total,
                                     payment: "paid", payments: ["cash " + r.held.total], tickets: 2}})},

                {tag: "an open order paid, a JSON 500 after the server recorded the payment",
                 run: () => {
                     const placed = keep([place({"order_type": "pickup"}, [[8, 2]])])[0]
                     openPos("pickup")
                     onCard(ongoingCard(placed), "billAndPay")
                     const dialog = paymentDialog()
                     const asked = shown("confirmButton", dialog).text
                     const path = "/api/v1/pos/orders/" + placed.id + "/pay"
                     nextAnswer("POST", path, json500)
                     const pays = StandIn.requestCount("POST", path)
                     StandIn.clearBanners()
                     tap("confirmButton", dialog)
                     waitForRequests("POST", path, pays + 1)
                     waitFor("successView", dialog)
                     verify(StandIn.requestsEnded())
                     const painted = {asked: asked, received: shown("receivedLine", dialog).text, banners: StandIn.banners()}
                     const receipt = printReceipt(dialog)
                     painted.receipt = receipt.painted
                     return {painted: painted, paper: paperLines(receipt.paper), sent: StandIn.requestCount("POST", path) - pays,
                             held: Object.assign(held(placed.id), {markedPaid: StandIn.requestCount("POST", "/api/v1/orders/" + placed.id + "/status")}),
                             placed: placed}
                 },
                 want: r => {
                     const n = r.placed.formatted_order_number, total = r.placed.total
                     return {painted: {asked: "Complete • ₹" + money(total), received: "₹" + money(total) + " received via Cash",
                                       banners: ["success: " + rupees(total) + " was recorded for Order " + n + " before its answer was lost."
                                                 + " Payment of " + rupees(total) + " settled for Order " + n + " via Cash!"],
                                       receipt: {number: n, lines: ["Dal Makhani"], grandTotal: rupees(total)}},
                             paper: {number: n, lines: paperItems(r.placed.id), total: "TOTAL " + total.toFixed(2)},
                             sent: 1,
                             held: {lines: ["Dal Makhani x2"], total: total, paid: total, payment: "paid",
                                    payments: ["cash " + total], tickets: 1, markedPaid: 0}}
                 }},

                {tag: "marked paid from the register in cash, a 504 page after the server recorded the payment",
                 run: () => {
                     const placed = keep([place({"order_type": "pickup"}, [[16, 3]])])[0]
                     openApp("cashier")
                     openFromSidebar("Orders & Bills")
                     const card = () => {
                         const grid = shown("orderGrid")
                         let c = grid ? shownText(placed.formatted_order_number, grid) : null
                         while (c && c.objectName !== "orderCard")
                             c = c.parent
                         return c
                     }
                     tryVerify(() => card() !== null, waitLimit, "no register card of " + placed.formatted_order_number)
                     tap("markPaidButton", card)
                     const dialog = paymentDialog()
                     tap("tabCash", dialog)
                     const asked = shown("confirmButton", dialog).text
                     const subtitle = shown("paymentSubtitle", dialog).text
                     const path = "/api/v1/pos/orders/" + placed.id + "/pay"
                     nextAnswer("POST", path, gatewayPage)
                     const pays = StandIn.requestCount("POST", path)
                     StandIn.clearBanners()
                     tap("confirmButton", dialog)
                     waitForRequests("POST", path, pays + 1)
                     waitFor("successView", dialog)
                     verify(StandIn.requestsEnded())
                     const painted = {subtitle: subtitle, asked: asked,
                                      received: shown("receivedLine", dialog).text, banners: StandIn.banners()}
                     const receipt = printReceipt(dialog)
                     painted.receipt = receipt.painted
                     tryVerify(() => card() && shown("markPaidButton", card()).text === "Paid ✓", waitLimit)
                     painted.card = shown("markPaidButton", card()).text
                     return {painted: painted, paper: paperLines(receipt.paper), sent: StandIn.requestCount("POST", path) - pays,
                             held: Object.assign(held(placed.id), {markedPaid: StandIn.requestCount("POST", "/api/v1/orders/" + placed.id + "/status")}),
                             placed: placed}
                 },
                 want: r => {
                     const n = r.placed.formatted_order_number, total = r.placed.total
                     return {painted: {subtitle: "Order " + n, asked: "Complete • ₹" + money(total),
                                       received: "₹" + money(total) + " received via Cash",
                                       banners: ["success: " + rupees(total) + " was recorded for Order " + n + " before its answer was lost."
                                                 + " Payment of " + rupees(total) + " settled for Order " + n + " via Cash!"],
                                       receipt: {number: n, lines: ["Masala Chai"], grandTotal: rupees(total)},
                                       card: "Paid ✓"},
                             paper: {number: n, lines: paperItems(r.placed.id), total: "TOTAL " + total.toFixed(2)},
                             sent: 1,
                             held: {lines: ["Masala Chai x3"], total: total, paid: total, payment: "paid",
                                    payments: ["cash " + total], tickets: 1, markedPaid: 0}}
                 }},

                {tag: "a kitchen step, an HTML page after the server took it",
                 run: () => {
                     const placed = keep([place({"order_type": "pickup"}, [[18, 1]])])[0]
                     const ticket = ticketsOf(placed.id)[0]
                     const card = kitchenCard(ticket)
                     const before = stageOf(card)
                     const path = "/api/v1/kots/" + ticket.id + "/status"
                     nextAnswer("PUT", path, htmlPage)
                     StandIn.clearBanners()
                     tap("stageButton", card)
                     waitForRequests("", path, 1)
                     tryVerify(() => StandIn.banners().length > 0, serverWaitLimit)
                     verify(StandIn.requestsEnded())
                     return {painted: {before: before, banners: StandIn.banners(), after: stageOf(card), badge: badgeOf(card)},
                             sent: StandIn.requestCount("", path),
                             held: ticketsOf(placed.id).map(k => k.status), ticket: ticket}
                 },
                 want: r => ({painted: {before: "Start Cooking", banners: ["success: KOT #" + r.ticket.kot_number + ": " + "Preparing"],
                                        after: "Food is Ready", badge: "In Kitchen"},
                              sent: 1, held: ["in_kitchen"]})},

                {tag: "two kitchen boards, one out of date",
                 run: () => {
                     const placed = keep([place({"order_type": "pickup"}, [[10, 1]])])[0]
                     const ticket = ticketsOf(placed.id)[0]
                     const card = kitchenCard(ticket)
                     const before = stageOf(card)
                     const path = "/api/v1/kots/" + ticket.id + "/status"
                     // Another board takes the ticket to ready meanwhile.
                     verify(StandIn.send("PUT", path, {"status": "in_kitchen"}).status)
                     verify(StandIn.send("PUT", path, {"status": "food_ready"}).status)
                     const sent = StandIn.requestCount("", path)
                     StandIn.clearBanners()
                     tap("stageButton", card)
                     waitForRequests("", path, sent + 1)
                     // Refused: the board reads the tickets again and shows what the server holds.
                     tryVerify(() => stageOf(card) === "Serve Order", serverWaitLimit, stageOf(card))
                     verify(StandIn.requestsEnded())
                     return {painted: {before: before, banners: StandIn.banners(), after: stageOf(card), badge: badgeOf(card)},
                             sent: StandIn.requestCount("", path) - sent,
                             held: ticketsOf(placed.id).map(k => k.status), ticket: ticket}
                 },
                 want: r => ({painted: {before: "Start Cooking",
                                        banners: ["error: KOT #" + r.ticket.kot_number + ": KOT #" + r.ticket.kot_number
                                                  + " is ready already. The board is read again."],
                                        after: "Serve Order", badge: "Ready"},
                              sent: 1, held: ["food_ready"]})},

                {tag: "an expense saved, the answer cut after the server saved it",
                 run: expense("Gas cylinder refill", cutAfter),
                 want: r => ({painted: {first: {banners: ["success: Expense \"Gas cylinder refill\" was saved before its answer was lost: it was not sent again."],
                                                open: false, kept: []},
                                        again: [], listed: 1},
                              sent: 1, held: ["555 | Bharat Gas Agency | paid"]})},
                {tag: "an expense saved, lost before the server read it, then saved again",
                 run: expense("Diesel for the generator", cutBefore),
                 want: r => ({painted: {first: {banners: ["error: Expense \"Diesel for the generator\" was not saved: the server does not have it ("
                                                          + cutWords + "). Save again?"],
                                                open: true, kept: ["Diesel for the generator", "555"]},
                                        again: ["success: Expense added successfully."], listed: 1},
                              sent: 2, held: ["555 | Bharat Gas Agency | paid"]})},

                {tag: "another till's identical open order beside a KOT whose answer is cut",
                 run: () => {
                     const sidebar = openPos("pickup")
                     tap("addButton", dishTile("Tandoori Roti"))
                     tap("plusButton", dishTile("Tandoori Roti"))
                     tryVerify(() => StandIn.cartCount() === 2)
                     verify(StandIn.requestsEnded())
                     // Another till places the same dishes for another customer while this
                     // cart is filled.
                     const other = keep([place({"order_type": "pickup"}, [[14, 2]])])[0]
                     const before = todayIds()
                     nextAnswer("POST", "/api/v1/pos/orders", cutAfter)
                     const sent = StandIn.requestCount("POST", "/api/v1/pos/orders")
                     StandIn.clearBanners()
                     tap("kotButton", sidebar)
                     waitForRequests("POST", "/api/v1/pos/orders", sent + 1)
                     tryVerify(() => StandIn.cartCount() === 0, serverWaitLimit, JSON.stringify(StandIn.banners()))
                     verify(StandIn.requestsEnded())
                     const banners = StandIn.banners()
                     const mine = keep(madeSince(before))
                     verify(mine.length === 1, JSON.stringify(mine))
                     // Paying the order found pays this cart's, not the other customer's.
                     onCard(ongoingCard(mine[0]), "billAndPay")
                     const dialog = paymentDialog()
                     StandIn.clearBanners()
                     tap("confirmButton", dialog)
                     waitFor("successView", dialog)
                     verify(StandIn.requestsEnded())
                     const received = shown("receivedLine", dialog).text
                     const paid = StandIn.banners()
                     tap("successClose", dialog)
                     tryVerify(() => !dialog.visible)
                     return {painted: {banners: banners, paid: paid, received: received, cart: cartLines(sidebar)},
                             sent: StandIn.requestCount("POST", "/api/v1/pos/orders") - sent,
                             held: {mine: held(mine[0].id), other: held(other.id)}, mine: mine[0], other: other}
                 },
                 want: r => ({painted: {banners: ["info: Order " + r.mine.formatted_order_number
                                                  + " was placed from this cart before its answer was lost: it was not sent again."],
                                        paid: ["success: Payment of " + rupees(r.mine.total) + " settled for Order "
                                               + r.mine.formatted_order_number + " via Cash!"],
                                        received: "₹" + money(r.mine.total) + " received via Cash", cart: []},
                              sent: 1,
                              held: {mine: {lines: ["Tandoori Roti x2"], total: r.mine.total, paid: r.mine.total, payment: "paid",
                                            payments: ["cash " + r.mine.total], tickets: 1},
                                     other: {lines: ["Tandoori Roti x2"], total: r.other.total, paid: 0, payment: "unpaid",
                                             payments: [], tickets: 1}}})},

                {tag: "another till's identical open order beside a Bill and Complete lost before the server read it",
                 run: () => {
                     const sidebar = openPos("pickup")
                     tap("addButton", dishTile("Veg Biryani"))
                     tryVerify(() => StandIn.cartCount() === 1)
                     verify(StandIn.requestsEnded())
                     const other = keep([place({"order_type": "pickup"}, [[11, 1]])])[0]
                     const before = todayIds()
                     tap("billButton", sidebar)
                     const dialog = paymentDialog()
                     const asked = shown("confirmButton", dialog).text
                     nextAnswer("POST", "/api/v1/pos/orders", cutBefore)
                     const sent = StandIn.requestCount("POST", "/api/v1/pos/orders")
                     const pays = StandIn.requestCount("POST", "/api/v1/pos/orders/*")
                     StandIn.clearBanners()
                     tap("confirmButton", dialog)
                     waitForRequests("POST", "/api/v1/pos/orders", sent + 1)
                     const error = waitFor("paymentError", dialog)
                     verify(StandIn.requestsEnded())
                     const first = {error: error.text, button: shown("confirmButton", dialog).text,
                                    success: shown("successView", dialog) !== null,
                                    paid: StandIn.requestCount("POST", "/api/v1/pos/orders/*") - pays}
                     // Confirmed again: the cart goes as a new order, and that is what is paid.
                     tap("confirmButton", dialog)
                     waitFor("successView", dialog)
                     verify(StandIn.requestsEnded())
                     const painted = {asked: asked, first: first, received: shown("receivedLine", dialog).text}
                     const receipt = printReceipt(dialog)
                     painted.receipt = receipt.painted
                     const mine = keep(madeSince(before))
                     return {painted: painted, paper: paperLines(receipt.paper),
                             sent: StandIn.requestCount("POST", "/api/v1/pos/orders") - sent,
                             held: {mine: mine.map(o => held(o.id)), other: held(other.id)}, mine: mine, other: other}
                 },
                 want: r => {
                     const o = r.mine[0]
                     return {painted: {asked: "Complete • ₹" + money(o.total),
                                       first: {error: "Nothing was recorded: no order made from this cart is on the server. Send it as a new order?"
                                                      + " Confirm again to send it.",
                                               button: "Complete • ₹" + money(o.total), success: false, paid: 0},
                                       received: "₹" + money(o.total) + " received via Cash",
                                       receipt: {number: o.formatted_order_number, lines: ["Veg Biryani"], grandTotal: rupees(o.total)}},
                             paper: {number: o.formatted_order_number, lines: paperItems(o.id), total: "TOTAL " + o.total.toFixed(2)},
                             sent: 2,
                             held: {mine: [{lines: ["Veg Biryani x1"], total: o.total, paid: o.total, payment: "paid",
                                            payments: ["cash " + o.total], tickets: r.held.mine[0].tickets}],
                                    other: {lines: ["Veg Biryani x1"], total: r.other.total, paid: 0, payment: "unpaid",
                                            payments: [], tickets: 1}}}
                 }},

                {tag: "a cart changed after an unknown outcome",
                 run: () => {
                     const sidebar = openPos("pickup")
                     tap("addButton", dishTile("Chicken 65"))
                     tryVerify(() => StandIn.cartCount() === 1)
                     verify(StandIn.requestsEnded())
                     const before = todayIds()
                     // The order is placed and its answer cut; the read-back that follows is cut too.
                     nextAnswer("POST", "/api/v1/pos/orders", cutAfter)
                     nextAnswer("GET", "/api/v1/orders", cutAfter)
                     const sent = StandIn.requestCount("POST", "/api/v1/pos/orders")
                     StandIn.clearBanners()
                     tap("kotButton", sidebar)
                     waitForRequests("POST", "/api/v1/pos/orders", sent + 1)
                     tryVerify(() => StandIn.banners().length > 0, serverWaitLimit)
                     verify(StandIn.requestsEnded())
                     const first = {banners: StandIn.banners(), kept: cartLines(sidebar), header: header(sidebar)}
                     tap("addButton", dishTile("Masala Chai"))
                     tryVerify(() => StandIn.cartCount() === 2)
                     StandIn.clearBanners()
                     tap("kotButton", sidebar)
                     tryVerify(() => StandIn.cartCount() === 0, serverWaitLimit, JSON.stringify(StandIn.banners()))
                     verify(StandIn.requestsEnded())
                     const made = keep(madeSince(before))
                     return {painted: {first: first, then: StandIn.banners(), after: header(sidebar)},
                             sent: StandIn.requestCount("POST", "/api/v1/pos/orders") - sent,
                             held: made.map(o => held(o.id)), made: made}
                 },
                 want: r => {
                     const n = r.made[0].formatted_order_number
                     return {painted: {first: {banners: ["error: No confirmation from the server (" + cutWords + "), and its orders could not be read:"
                                                          + " the order may have been placed. Nothing is sent for this cart until it is read back."],
                                                kept: ["Chicken 65 x1"], header: "Order " + n},
                                       then: ["info: Order " + n + " was placed from this cart before its answer was lost: what was added since goes to it.",
                                              "success: Order " + n + " updated!"],
                                       after: "New Order"},
                             sent: 2,
                             held: [{lines: ["Chicken 65 x1", "Masala Chai x1"], total: r.held[0].total, paid: 0, payment: "unpaid",
                                     payments: [], tickets: 2}]}
                 }},
            ]
        }
        function test_unknownOutcomes(row) {
            const got = row.run()
            const want = row.want(got)
            console.log("unknown outcome \"" + row.tag + "\": got " + JSON.stringify({painted: got.painted, paper: got.paper, sent: got.sent,
                                                                                      paid: got.paid, held: got.held})
                        + " want " + JSON.stringify(want))
            compare(got.painted, want.painted, "painted")
            if (want.paper) {
                const text = got.paper.join("\n")
                verify(text.indexOf(want.paper.number) >= 0, "the paper names " + want.paper.number + ": " + JSON.stringify(got.paper))
                const printedLines = got.paper.filter(l => /^\d+ .* \d+\.\d\d$/.test(l)).sort()
                compare(printedLines, want.paper.lines, "printed lines")
                verify(got.paper.indexOf(want.paper.total) >= 0, "the paper totals " + want.paper.total + ": " + JSON.stringify(got.paper))
            }
            compare(got.sent, want.sent, "writes sent")
            if (want.paid !== undefined)
                compare(got.paid, want.paid, "payments sent")
            compare(got.held, want.held, "held by the stand-in")
        }
    }
}
