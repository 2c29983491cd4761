import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// The POS against the stand-in: a pickup order built by taps goes to the kitchen.
Item {
    id: root
    width: 1440
    height: 900

    E2eCase {
        name: "PosEndToEnd"
        frame: root

        function cleanup() { closeApp() }

        function test_pickupOrderGoesToTheKitchen() {
            openApp("cashier")
            openFromSidebar("POS Terminal")
            tap(waitForText("Choose Pickup"))
            tryVerify(() => shown("posOrderTypeModal") === null)
            tap("addButton", dishTile("Samosa (2 pcs)"))
            tap("plusButton", dishTile("Samosa (2 pcs)"))
            tap("addButton", dishTile("Egg Bhurji"))
            const sidebar = shown("posCartSidebar")
            tryCompare(shown("totalText", sidebar), "text", "₹283.50")
            compare(Painted.outside(shown("kotButton", sidebar), sidebar), "")
            compare(Painted.problem(shown("kotButton", sidebar)), "")

            const sent = StandIn.requestCount("POST", "/api/v1/pos/orders")
            tap("kotButton", sidebar)
            waitForRequests("POST", "/api/v1/pos/orders", sent + 1)
            const body = StandIn.lastBody("POST", "/api/v1/pos/orders")
            compare(body.order_type, "pickup")
            compare(body.items.map(i => i.item_id + "x" + i.quantity), ["1x2", "5x1"])

            // The stand-in stored it as a ticket for the kitchen, priced by its own menu.
            const stored = newestOrder()
            // The banner names it as every screen does.
            waitForBanner("success: Order " + stored.formatted_order_number + " processed successfully!")
            compare(stored.order_type_name, "Pickup")
            compare(stored.status, "kot")
            compare(stored.items.map(i => i.item_name + " x" + i.quantity), ["Samosa (2 pcs) x2", "Egg Bhurji x1"])
            compare(stored.total, 283.5)
            compare(stored.kots.length, 1)
            // The cart is empty for the next order.
            tryVerify(() => StandIn.cartCount() === 0)

            // The order runs: the ongoing sheet draws its card; a search that matches nothing
            // empties the list, the order's number brings the card back.
            tap("ongoingButton", sidebar)
            const sheet = openedPopup("posOngoingSheet")
            // The card shows the order's number as the POS writes it ("ORD-36" for order 36).
            const isCard = item => item.objectName.startsWith("ongoing_") && item.objectName.endsWith("-" + stored.order_number)
            tryVerify(() => shownWhere(isCard, sheet) !== null, waitLimit, "no card for order " + stored.order_number)
            const card = shownWhere(isCard, sheet)
            compare(Painted.problem(card, shownText(card.objectName.slice(8), card)), "")
            typeInto(editableIn(sheet.contentItem), "zzz")
            tryVerify(() => shownWhere(isCard, sheet) === null)
            verify(waitForText("No matching ongoing orders", sheet))
            typeInto(editableIn(sheet.contentItem), String(stored.order_number))
            tryVerify(() => shownWhere(isCard, sheet) !== null, waitLimit, "the search for its number hides the card")
            const again = shownWhere(isCard, sheet)
            compare(Painted.problem(again, shownText(again.objectName.slice(8), again)), "")
        }

        // The demo's "Rice & Biryani" is listed in the category drop-down as written, "&" and all,
        // and is chosen from there.
        function test_categoryDropDownShowsNamesAsWritten() {
            openApp("cashier")
            openFromSidebar("POS Terminal")
            tap(waitForText("Choose Pickup"))
            tryVerify(() => shown("posOrderTypeModal") === null)
            const box = tap("posCategoryDropdown")
            tryVerify(() => box.popup.opened, waitLimit, "the category list does not open")
            const index = box.find("Rice & Biryani")
            verify(index > 0, "no entry for the category")
            const list = box.popup.contentItem
            list.positionViewAtIndex(index, ListView.Contain)
            tryVerify(() => list.itemAtIndex(index) !== null, waitLimit)
            const entry = list.itemAtIndex(index)
            waitForRest(entry)
            compare(Painted.drawnText(entry), "Rice & Biryani")
            compare(Painted.problem(entry, Painted.text(entry)), "")
            tap(entry)
            tryCompare(box, "displayText", "Rice & Biryani", waitLimit)
            tryVerify(() => shownText("Veg Biryani", waitFor("posDishGrid")) !== null, waitLimit)
            verify(shownText("Samosa (2 pcs)", waitFor("posDishGrid")) === null)
        }

        // Dine-in opens the stand-in's tables; a search narrows the cards to its matches and
        // clearing it brings the others back.
        function test_tableDialogSearchesTheTables() {
            openApp("cashier")
            openFromSidebar("POS Terminal")
            tap("orderType_0")
            const dialog = openedPopup("posTableDialog")
            const first = waitFor("tableCard_T1", dialog.contentItem)
            compare(Painted.problem(first, shownText("T1", first)), "")
            typeInto("tableSearch", "terr", dialog.contentItem)
            tryVerify(() => shown("tableCard_T1", dialog.contentItem) === null)
            for (const code of ["R1", "R2", "R3"])
                verify(waitFor("tableCard_" + code, dialog.contentItem))
            typeInto("tableSearch", "", dialog.contentItem)
            verify(waitFor("tableCard_T1", dialog.contentItem))
        }
    }
}
