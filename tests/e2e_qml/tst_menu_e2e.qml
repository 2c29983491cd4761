import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// The menu editor against the stand-in: a dish added from the menu items screen.
Item {
    id: root
    width: 1440
    height: 900

    E2eCase {
        name: "MenuEndToEnd"
        frame: root

        function cleanup() { closeApp() }

        // The delete dialog says what the server does with a category that holds dishes: it
        // keeps it.
        function test_categoryDeleteDialogSaysWhatHappens() {
            openApp("admin")
            const loads = StandIn.requestCount("GET", "/api/v1/item-categories")
            openFromDirectory(20)
            const list = waitFor("categoryList")
            // The screen reloads the dishes, then the categories: the rows are made again then.
            waitForRequests("GET", "/api/v1/item-categories", loads + 1)
            const deleteButton = () => {
                for (let p = shownText("Desserts", list); p && p !== list; p = p.parent) {
                    const button = shown("deleteCategory", p)
                    if (button)
                        return button
                }
                return null
            }
            // Looked up again until it is tapped, should the rows be made again meanwhile.
            tap(deleteButton)
            const dialog = openedPopup("deleteCategoryDialog")
            const text = shown("deleteCategoryText", dialog)
            compare(Painted.drawnText(text), "Are you sure you want to delete \"Desserts\"? A category that still holds "
                    + "menu items is not deleted: move or delete its menu items first.")
            compare(Painted.outside(text, dialog.contentItem.parent), "")
            const sent = StandIn.requestCount("DELETE", "/api/v1/item-categories/*")
            tap("confirmDeleteCategory", dialog)
            waitForRequests("DELETE", "/api/v1/item-categories/*", sent + 1)
            tryVerify(() => StandIn.banners().some(b => b.startsWith("error: The category still holds")), serverWaitLimit,
                      JSON.stringify(StandIn.banners()))
            verify(StandIn.read("/api/v1/item-categories").item_categories.some(c => c.category_name === "Desserts"))
            waitForText("Desserts", list)
        }

        function test_dishIsAdded() {
            openApp("admin")
            openFromSidebar("Menu Hub")
            // The form takes its menus and categories as loaded when it opens: wait for them.
            waitForText("Desserts", waitFor("categoryChip_all").parent)
            tryVerify(() => waitFor("menuSelector").count > 1)
            tap("addMenuItemButton")
            const panel = openedPopup("menuItemPanel")
            typeInto("nameField", "Mango Kulfi", panel)
            choose("menuBox", "All Day", panel)
            choose("categoryBox", "Desserts", panel)
            tap("foodType_Veg", panel)
            typeInto("priceField", "90", panel)
            const sent = StandIn.requestCount("POST", "/api/v1/menu-items")
            tap("saveButton", panel)
            waitForRequests("POST", "/api/v1/menu-items", sent + 1)
            const body = StandIn.lastBody("POST", "/api/v1/menu-items")
            compare([body.item_name, body.menu_id, body.item_category_id, body.price, body.type],
                    ["Mango Kulfi", 1, 6, "90.00", "veg"])
            waitForBanner("success: Dish \"Mango Kulfi\" created successfully!")
            const stored = StandIn.read("/api/v1/menu-items").menu_items.filter(d => d.item_name === "Mango Kulfi")
            compare(stored.map(d => d.category_name + " " + d.price + " " + d.type + " " + d.is_available),
                    ["Desserts 90 veg true"])
            // The catalogue shows it.
            tryVerify(() => !panel.visible)
            waitForText("Mango Kulfi", waitFor("dishGrid"))
        }

        // A portion priced per order type on the full dish form: the stand-in holds what was typed,
        // and the POS tile shows, at each order type, the price the stand-in holds for it.
        function test_portionPricesReachThePos() {
            openApp("admin")
            openFromDirectory(19)
            const page = waitFor("menusPage")
            tryVerify(() => page.itemView !== null, waitLimit)
            typeInto("itemNameField", "Kesar Thali", page)
            tap("hasVariationsBox", page)
            const card = waitFor("variationCard", page)
            typeInto("stepperField", "200", waitFor("variationPriceStepper", card))
            typeInto("stepperField", "210", waitFor("variationDineInRow", card))
            typeInto("stepperField", "190", waitFor("variationPickupRow", card))
            const platformRow = waitFor("platformRow", card)
            const platform = platformRow.name.trim()
            typeInto("stepperField", "240", platformRow)
            // Every other platform holds no price, and says so whole.
            const others = []
            const collect = (item) => {
                if (!item || !item.visible)
                    return
                if (item.objectName === "platformRow" && item !== platformRow)
                    others.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    collect(item.children[i])
            }
            collect(card)
            verify(others.length > 0)
            for (const other of others) {
                compare(shown("stepperField", other).text, "", other.name)
                const unpriced = waitFor("stepperPlaceholder", other)
                compare(Painted.drawnText(unpriced), "Same as base")
                verify(!unpriced.truncated, "the placeholder of " + other.name + " is cut")
            }
            const sent = StandIn.requestCount("POST", "/api/v1/menu-items")
            tap("saveItemButton", page)
            waitForRequests("POST", "/api/v1/menu-items", sent + 1)
            waitForBanner("success: Dish \"Kesar Thali\" created successfully!")

            // What the stand-in holds: the portion's price and its own prices.
            const held = StandIn.read("/api/v1/menu-items").menu_items.filter(d => d.item_name === "Kesar Thali")
            compare(held.length, 1)
            const portion = held[0].variations[0]
            compare(portion.variation + " " + portion.price, "Regular 200")
            const own = {}
            for (const p of portion.order_type_prices)
                own[p.order_type_name] = p.price
            compare(own["Dine In"], 210)
            compare(own["Pickup"], 190)
            compare(own[platform], 240)
            // The stand-in has no own delivery price of the portion: its price stands.
            verify(own["Delivery"] === undefined)

            // The POS paints the held price at each order type.
            openFromSidebar("POS Terminal")
            const paintsPrice = (price) => {
                const shownPrice = () => {
                    const tile = dishTile("Kesar Thali")
                    const label = tile ? shown("priceText", tile) : null
                    return label ? Painted.drawnText(label) : ""
                }
                tryVerify(() => shownPrice() === "₹" + price, waitLimit, "the tile paints " + shownPrice() + ", not ₹" + price)
                const tile = dishTile("Kesar Thali")
                compare(Painted.problem(tile, shown("priceText", tile)), "")
            }
            tap(waitForText("Choose Pickup"))
            tryVerify(() => shown("posOrderTypeModal") === null)
            paintsPrice(own["Pickup"])
            tap("posChangeChip")
            // Looked up by name, so a chooser that lays its rows out again is tapped where it stands.
            tap("orderType_0", waitFor("posOrderTypeModal"))
            const tables = openedPopup("posTableDialog")
            tap("tableCard_T6", tables.contentItem)
            tryVerify(() => !tables.visible)
            paintsPrice(own["Dine In"])
            tap("posChangeChip")
            tap("orderType_2", waitFor("posOrderTypeModal"))
            tap("platform_0", waitFor("posOrderTypeModal"))
            tryVerify(() => shown("posOrderTypeModal") === null)
            paintsPrice(portion.price)
        }
    }
}
