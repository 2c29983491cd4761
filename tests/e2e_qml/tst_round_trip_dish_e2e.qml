import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// The dish editor of the Menu Hub in the round-trip table (RoundTripCase): a dish the stand-in
// holds, every field it keeps set to something other than its default, saved with no change and
// then with one field changed, read back from the stand-in's tables (the dish, its portions, its
// own prices, its taxes and its add-on groups).
Item {
    id: root
    width: 1440
    height: 900

    RoundTripCase {
        name: "DishRoundTrip"
        frame: root

        function cleanup() { closeApp() }

        // Every field the edit panel shows, and no other: the body keys it may send.
        readonly property var dishKeys: ["name", "item_name", "price", "description", "type", "item_category_id",
            "category_id", "menu_id", "is_available", "show_on_customer_site", "preparation_time",
            "preparation_minutes", "has_variations", "variations", "taxes", "order_type_prices"]

        function one(list, test, what) {
            const found = list.filter(test)
            verify(found.length === 1, what + " is not held once: " + JSON.stringify(list))
            return found[0]
        }
        // The dish as the stand-in stores it, with what hangs off it.
        function dishRecord(id) {
            const rows = StandIn.rows("SELECT * FROM menu_items WHERE id = ?", [id])
            if (rows.length !== 1)
                return {}
            const dish = rows[0]
            const of = (sql) => StandIn.rows(sql, [id])
            dish.variations = of("SELECT id, variation, price FROM menu_item_variations WHERE menu_item_id = ? ORDER BY id")
            dish.variation_prices = of("SELECT variation_id, order_type_id, price FROM menu_item_variation_prices "
                                       + "WHERE menu_item_id = ? ORDER BY variation_id, order_type_id")
            dish.variation_platform_prices = of("SELECT variation_id, delivery_platform_id, price FROM "
                                                + "menu_item_variation_platform_prices WHERE menu_item_id = ? "
                                                + "ORDER BY variation_id, delivery_platform_id")
            dish.order_type_prices = of("SELECT order_type_id, price FROM menu_item_prices WHERE menu_item_id = ? "
                                        + "ORDER BY order_type_id")
            dish.platform_prices = of("SELECT delivery_platform_id, price FROM menu_item_platform_prices "
                                      + "WHERE menu_item_id = ? ORDER BY delivery_platform_id")
            dish.taxes = of("SELECT tax_id FROM menu_item_taxes WHERE menu_item_id = ? ORDER BY tax_id")
            dish.modifier_groups = of("SELECT group_id FROM menu_item_modifier_groups WHERE menu_item_id = ? "
                                      + "ORDER BY group_id")
            return dish
        }
        // The dish's edit panel, from a Menu Hub opened afresh, the dish found by its name (the
        // search typed as keys: its first word).
        function dishPanel(name) {
            openFromSidebar("Dashboard")
            openFromSidebar("Menu Hub")
            const grid = waitFor("dishGrid")
            typeInto("searchField", name.split(" ")[0])
            tap(() => {
                for (let p = shownText(name, grid); p && p !== grid; p = p.parent) {
                    const button = shown("editButton", p)
                    if (button)
                        return button
                }
                return null
            })
            return openedPopup("menuItemPanel")
        }
        function changePreparation(minutes) {
            return (rec, editor) => {
                typeInto("prepField", String(minutes), editor)
                return {"preparation_time": minutes}
            }
        }

        // A new dish at the stand-in, as its admin: on the Breakfast menu, in Desserts.
        function seedDish(fields) {
            const menu = one(StandIn.read("/api/v1/pos/menus").menus, m => m.menu_name === "Breakfast", "Breakfast")
            const category = one(StandIn.read("/api/v1/pos/categories").categories,
                                 c => c.category_name === "Desserts", "Desserts")
            const answer = StandIn.send("POST", "/api/v1/menu-items", Object.assign({
                "type": "veg", "item_category_id": category.id, "menu_id": menu.id, "preparation_time": 12,
                "description": "A dish of the round trip"}, fields))
            verify(answer && answer.status === true, JSON.stringify(answer))
            return {id: answer.menu_item.id, name: fields.item_name}
        }
        function removeDish(rec) {
            const answer = StandIn.send("DELETE", "/api/v1/menu-items/" + rec.id, undefined)
            verify(answer && answer.status === true, JSON.stringify(answer))
        }
        // A portion's price typed key by key; the stand-in then holds it in place of the old one.
        function changePortionPrice(index, text) {
            return (rec, editor) => {
                const portions = dishRecord(rec.id).variations
                typeInto("variationPrice_" + index, text, editor)
                portions[index].price = Number(text)
                return {"variations": portions}
            }
        }
        // A portion's own price for an order type (the one it holds at `was`) typed key by key.
        function changePortionOwnPrice(index, label, was, text) {
            return (rec, editor) => {
                const held = dishRecord(rec.id)
                typeInto("variationOwnPrice_" + index + "_" + label, text, editor)
                const own = held.variation_prices.filter(p => p.variation_id === held.variations[index].id
                                                         && p.price === was)
                verify(own.length === 1, JSON.stringify(held.variation_prices))
                own[0].price = Number(text)
                return {"variation_prices": held.variation_prices}
            }
        }

        function test_roundTrip_data() {
            return [
                {
                    tag: "dish panel",
                    seed: () => {
                        const name = "Trip Thali · थाली"
                        const menu = one(StandIn.read("/api/v1/pos/menus").menus, m => m.menu_name === "Breakfast", "Breakfast")
                        const category = one(StandIn.read("/api/v1/pos/categories").categories,
                                             c => c.category_name === "Desserts", "Desserts")
                        const taxes = StandIn.rows("SELECT id FROM taxes ORDER BY id")
                        verify(taxes.length >= 2)
                        const answer = StandIn.send("POST", "/api/v1/menu-items", {
                            "item_name": name, "price": "250.50", "description": "Rice, two curries and a sweet · मीठा",
                            "type": "egg", "item_category_id": category.id, "menu_id": menu.id, "is_available": 0,
                            "show_on_customer_site": 0, "preparation_time": 0, "has_variations": 1,
                            "variations": [{ "variation": "Half", "price": "150.25",
                                             "order_type_prices": [{ "order_type_name": "Dine In", "price": "160.00" }] },
                                           { "variation": "Full", "price": "250.50" }],
                            "taxes": [taxes[1].id],
                            "order_type_prices": [{ "order_type_name": "Dine In", "price": "260.00" },
                                                  { "order_type_name": "Pickup", "price": "255.75" },
                                                  { "order_type_name": "Delivery", "price": "280.00" },
                                                  { "order_type_name": "TiffinGo", "price": "300.00" }] })
                        verify(answer && answer.status === true, JSON.stringify(answer))
                        return {id: answer.menu_item.id, name: name}
                    },
                    read: (rec) => dishRecord(rec.id),
                    edit: (rec) => dishPanel(rec.name),
                    change: changePreparation(25),
                    save: (rec, editor) => tap("saveButton", editor),
                    write: (rec) => ["POST", "/api/v1/menu-items/" + rec.id],
                    shows: dishKeys,
                    remove: (rec) => {
                        const answer = StandIn.send("DELETE", "/api/v1/menu-items/" + rec.id, undefined)
                        verify(answer && answer.status === true, JSON.stringify(answer))
                    }
                },
                {
                    // Priced by its portions only: stored without a base price, which the
                    // catalogue shows as its lowest portion's.
                    tag: "dish panel, portions and no base price",
                    seed: () => seedDish({"item_name": "Trip Kebab Platter", "price": "0.00", "has_variations": 1,
                                          "variations": [{ "variation": "Half", "price": "220.00" },
                                                         { "variation": "Full", "price": "380.50" }]}),
                    read: (rec) => dishRecord(rec.id),
                    edit: (rec) => dishPanel(rec.name),
                    change: changePortionPrice(1, "395.50"),
                    save: (rec, editor) => tap("saveButton", editor),
                    write: (rec) => ["POST", "/api/v1/menu-items/" + rec.id],
                    shows: dishKeys,
                    remove: removeDish
                },
                {
                    // Each portion with its own prices (order types and a delivery platform),
                    // beside the dish's own.
                    tag: "dish panel, portions with their own prices",
                    seed: () => seedDish({"item_name": "Trip Biryani Handi", "price": "0.00", "has_variations": 1,
                                          "variations": [
                                              { "variation": "Half", "price": "240.00",
                                                "order_type_prices": [{ "order_type_name": "Dine In", "price": "255.00" },
                                                                      { "order_type_name": "Pickup", "price": "245.50" },
                                                                      { "order_type_name": "TiffinGo", "price": "270.00" }] },
                                              { "variation": "Full", "price": "420.00",
                                                "order_type_prices": [{ "order_type_name": "Delivery", "price": "450.00" }] }],
                                          "order_type_prices": [{ "order_type_name": "Dine In", "price": "260.00" }]}),
                    read: (rec) => dishRecord(rec.id),
                    edit: (rec) => dishPanel(rec.name),
                    change: changePortionOwnPrice(0, "Dine In", 255, "265.50"),
                    save: (rec, editor) => tap("saveButton", editor),
                    write: (rec) => ["POST", "/api/v1/menu-items/" + rec.id],
                    shows: dishKeys,
                    remove: removeDish
                },
                {
                    // A demo dish with an add-on group, which the panel neither shows nor sends.
                    tag: "dish panel, add-on groups kept",
                    seed: () => {
                        // The active branch's: the one the app shows.
                        const listed = one(StandIn.read("/api/v1/menu-items").menu_items,
                                           d => d.item_name === "Masala Dosa", "Masala Dosa")
                        const held = StandIn.rows("SELECT * FROM menu_items WHERE id = ?", [listed.id])[0]
                        verify(StandIn.rows("SELECT group_id FROM menu_item_modifier_groups WHERE menu_item_id = ?",
                                            [held.id]).length > 0)
                        return {id: held.id, name: held.item_name, held: held}
                    },
                    read: (rec) => dishRecord(rec.id),
                    edit: (rec) => dishPanel(rec.name),
                    change: changePreparation(14),
                    save: (rec, editor) => tap("saveButton", editor),
                    write: (rec) => ["POST", "/api/v1/menu-items/" + rec.id],
                    shows: dishKeys,
                    // The demo dish as it was: its minutes back.
                    remove: (rec) => {
                        const h = rec.held
                        const taxes = StandIn.rows("SELECT tax_id FROM menu_item_taxes WHERE menu_item_id = ? ORDER BY tax_id",
                                                   [h.id]).map(t => t.tax_id)
                        const answer = StandIn.send("POST", "/api/v1/menu-items/" + h.id, {
                            "item_name": h.item_name, "price": String(h.price), "description": h.description, "type": h.type,
                            "item_category_id": h.category_id, "menu_id": h.menu_id, "is_available": h.is_available,
                            "show_on_customer_site": h.show_on_customer_site, "preparation_time": h.preparation_time,
                            "taxes": taxes })
                        verify(answer && answer.status === true, JSON.stringify(answer))
                    }
                }
            ]
        }
        function test_roundTrip(row) { roundTrip(row) }
    }
}
