import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// What the owner saves is what the till charges: a dish's base price edited in the Menu Hub, next
// to its own order-type prices, and the POS at each order type, tile and cart.
Item {
    id: root
    width: 1440
    height: 900

    E2eCase {
        name: "DishPricesEndToEnd"
        frame: root

        function cleanup() { closeApp() }

        function idOf(list, key, name) {
            const found = list.filter(e => e[key] === name)
            verify(found.length === 1, name + " is not held once: " + JSON.stringify(list))
            return found[0].id
        }
        // A dish of this test's own, priced 300, on the "All Day" menu, with the own prices given.
        function addDish(name, own) {
            compare(StandIn.start(), "")
            const menu = idOf(StandIn.read("/api/v1/pos/menus").menus, "menu_name", "All Day")
            const category = idOf(StandIn.read("/api/v1/pos/categories").categories, "category_name", "Rice & Biryani")
            const answer = StandIn.send("POST", "/api/v1/menu-items", {
                "item_name": name, "price": "300.00", "type": "veg", "description": "Saffron rice",
                "item_category_id": category, "menu_id": menu, "preparation_time": 20,
                "order_type_prices": Object.keys(own).map(k => ({ "order_type_name": k, "price": own[k].toFixed(2) })) })
            verify(answer && answer.status, JSON.stringify(answer))
            return answer.menu_item.id
        }
        function held(id) {
            const found = StandIn.read("/api/v1/menu-items").menu_items.filter(d => d.id === id)
            compare(found.length, 1)
            const own = {}
            for (const p of found[0].order_type_prices)
                own[p.order_type_name] = p.price
            return { price: found[0].price, own: own }
        }
        function editPanelOf(name) {
            openFromSidebar("Menu Hub")
            const grid = waitFor("dishGrid")
            typeInto("searchField", name)
            const edit = () => {
                for (let p = shownText(name, grid); p && p !== grid; p = p.parent) {
                    const button = shown("editButton", p)
                    if (button)
                        return button
                }
                return null
            }
            tap(edit)
            return openedPopup("menuItemPanel")
        }

        // A dish without own prices, and one with own prices whose moving the owner confirms or
        // declines: the stand-in holds what was saved, and the POS charges it at each order type
        // (delivery through a platform), on the tile and in the cart.
        function test_basePriceReachesTheTillAtEveryOrderType_data() {
            const own = { "Dine In": 300, "Pickup": 300, "Delivery": 330 }
            const note = "Dine In (₹300), Pickup (₹300) and Delivery (₹330) keep their own prices: the POS charges those, not ₹340."
            return [
                { tag: "base price only", name: "Jeera Pulao", own: {}, note: "", answer: "",
                  charged: { "Dine In": 340, "Pickup": 340, "Delivery": 340 } },
                { tag: "own prices moved", name: "Owner Pulao", own: own, note: note, answer: "priceFollow",
                  charged: { "Dine In": 340, "Pickup": 340, "Delivery": 330 } },
                { tag: "own prices kept", name: "Kashmiri Pulao", own: own, note: note, answer: "priceKeep",
                  charged: own },
            ]
        }
        function test_basePriceReachesTheTillAtEveryOrderType(row) {
            const name = row.name
            const id = addDish(name, row.own)
            openApp("admin")
            const panel = editPanelOf(name)

            // Every price the till may charge is in the panel, as the stand-in holds it; a row
            // without an own price is empty.
            const ownPrices = waitFor("ownPrices", panel)
            for (const label of ["Dine In", "Pickup", "Delivery"]) {
                const field = waitFor("ownPrice_" + label, ownPrices)
                compare(field.text, row.own[label] === undefined ? "" : String(row.own[label]))
                compare(Painted.outside(field, panel.contentItem), "")
            }

            typeInto("priceField", "340", panel)
            // The panel says, before anything is sent, which own prices stay.
            if (row.note.length > 0)
                compare(Painted.drawnText(waitFor("priceNote", panel)), row.note)
            else
                verify(shown("priceNote", panel) === null, "a note for a dish without own prices")
            const sent = StandIn.requestCount("POST", "/api/v1/menu-items/" + id)
            tap("saveButton", panel)
            if (row.answer.length > 0) {
                const question = openedPopup("priceQuestion")
                compare(Painted.drawnText(waitFor("priceQuestionText", question)), row.note)
                // What each answer does, beside the answers.
                compare(Painted.drawnText(waitFor("priceQuestionHint", question)),
                        "\"Update Matching Prices\" gives the own prices that were the old price the new one; "
                        + "\"Keep Them\" saves them as they are.")
                compare(Painted.drawnText(waitFor("priceFollow", question)), "Update Matching Prices")
                compare(StandIn.requestCount("POST", "/api/v1/menu-items/" + id), sent)
                tap(row.answer, question)
            }
            waitForRequests("POST", "/api/v1/menu-items/" + id, sent + 1)
            waitForBanner("success: Dish \"" + name + "\" updated successfully!")
            tryVerify(() => !panel.visible)

            // The stand-in holds what the owner saved.
            const stored = held(id)
            compare(stored.price, 340)
            for (const label of ["Dine In", "Pickup", "Delivery"]) {
                const expected = row.answer === "priceFollow" && row.own[label] === 300 ? 340 : row.own[label]
                compare(stored.own[label], expected, label)
            }

            // The POS's menu chips are its menus, not the Menu Hub's categories.
            openFromSidebar("POS Terminal")
            const chips = waitFor("posMenuChips")
            waitForText("All Day", chips)
            verify(shownText("Rice & Biryani", chips) === null)

            const charges = (price) => {
                const tilePrice = () => {
                    const tile = dishTile(name)
                    const label = tile ? shown("priceText", tile) : null
                    return label ? Painted.drawnText(label) : ""
                }
                tryVerify(() => tilePrice() === "₹" + price, waitLimit, "the tile paints " + tilePrice() + ", not ₹" + price)
                const line = () => shownWhere(item => item.objectName.startsWith("cartLine_") && shownText(name, item) !== null,
                                               shown("posCartSidebar"))
                const lineTotal = () => line() ? Painted.drawnText(shown("lineTotal", line())) : ""
                tryVerify(() => lineTotal() === "₹" + price, waitLimit, "the cart charges " + lineTotal() + ", not ₹" + price)
            }
            tap(waitForText("Choose Pickup"))
            tryVerify(() => shown("posOrderTypeModal") === null)
            tap("addButton", dishTile(name))
            charges(row.charged["Pickup"])
            tap("posChangeChip")
            tap("orderType_0", waitFor("posOrderTypeModal"))
            const tables = openedPopup("posTableDialog")
            tap("tableCard_T6", tables.contentItem)
            tryVerify(() => !tables.visible)
            charges(row.charged["Dine In"])
            tap("posChangeChip")
            tap("orderType_2", waitFor("posOrderTypeModal"))
            tap("platform_0", waitFor("posOrderTypeModal"))
            tryVerify(() => shown("posOrderTypeModal") === null)
            charges(row.charged["Delivery"])
        }
    }
}
