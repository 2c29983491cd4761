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
        // A dish of this test's own, priced 300 with own prices for Dine In and Pickup (300) and
        // Delivery (330), on the "All Day" menu.
        function addDish(name) {
            compare(StandIn.start(), "")
            const menu = idOf(StandIn.read("/api/v1/pos/menus").menus, "menu_name", "All Day")
            const category = idOf(StandIn.read("/api/v1/pos/categories").categories, "category_name", "Rice & Biryani")
            const answer = StandIn.send("POST", "/api/v1/menu-items", {
                "item_name": name, "price": "300.00", "type": "veg", "description": "Saffron rice",
                "item_category_id": category, "menu_id": menu, "preparation_time": 20,
                "order_type_prices": [{ "order_type_name": "Dine In", "price": "300.00" },
                                      { "order_type_name": "Pickup", "price": "300.00" },
                                      { "order_type_name": "Delivery", "price": "330.00" }] })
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

        function test_basePriceReachesTheTillAtEveryOrderType() {
            const name = "Owner Pulao"
            const id = addDish(name)
            openApp("admin")
            const panel = editPanelOf(name)

            // Every price the till may charge is in the panel, as the stand-in holds it.
            const ownPrices = waitFor("ownPrices", panel)
            for (const [label, text] of [["Dine In", "300"], ["Pickup", "300"], ["Delivery", "330"]]) {
                const field = waitFor("ownPrice_" + label, ownPrices)
                compare(field.text, text)
                compare(Painted.outside(field, panel.contentItem), "")
            }

            typeInto("priceField", "340", panel)
            // The panel says, before anything is sent, which own prices stay.
            const note = waitFor("priceNote", panel)
            compare(Painted.drawnText(note),
                    "Dine In (₹300), Pickup (₹300) and Delivery (₹330) keep their own prices: the POS charges those, not ₹340.")
            const sent = StandIn.requestCount("POST", "/api/v1/menu-items/" + id)
            tap("saveButton", panel)
            const question = openedPopup("priceQuestion")
            compare(StandIn.requestCount("POST", "/api/v1/menu-items/" + id), sent)
            tap("priceFollow", question)
            waitForRequests("POST", "/api/v1/menu-items/" + id, sent + 1)
            waitForBanner("success: Dish \"" + name + "\" updated successfully!")
            tryVerify(() => !panel.visible)

            // The stand-in holds what the owner saved: the prices that were the base price moved
            // with it, the delivery price stayed.
            const stored = held(id)
            compare(stored.price, 340)
            compare(stored.own["Dine In"], 340)
            compare(stored.own["Pickup"], 340)
            compare(stored.own["Delivery"], 330)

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
            charges(stored.own["Pickup"])
            tap("posChangeChip")
            tap("orderType_0", waitFor("posOrderTypeModal"))
            const tables = openedPopup("posTableDialog")
            tap("tableCard_T6", tables.contentItem)
            tryVerify(() => !tables.visible)
            charges(stored.own["Dine In"])
            tap("posChangeChip")
            tap("orderType_2", waitFor("posOrderTypeModal"))
            tap("platform_0", waitFor("posOrderTypeModal"))
            tryVerify(() => shown("posOrderTypeModal") === null)
            charges(stored.own["Delivery"])
        }
    }
}
