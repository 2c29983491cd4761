import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// What the owner saves is what the till charges: a dish's base price edited in the Menu Hub, next
// to its own order-type prices, and the POS at each order type, tile and cart. And what is typed is
// what is saved: every field that takes money or a count, typed as a person types, read back from
// the stand-in and from what the POS charges.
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

        // ---- Every field that takes money or a count, typed as a person types ----

        // A dish of this test's own on the "All Day" menu, in "Rice & Biryani", as its fields say.
        function seedDish(name, fields) {
            compare(StandIn.start(), "")
            const menu = idOf(StandIn.read("/api/v1/pos/menus").menus, "menu_name", "All Day")
            const category = idOf(StandIn.read("/api/v1/pos/categories").categories, "category_name", "Rice & Biryani")
            const answer = StandIn.send("POST", "/api/v1/menu-items", Object.assign({
                "item_name": name, "price": "300.00", "type": "veg", "description": "Typed as a person types",
                "item_category_id": category, "menu_id": menu, "preparation_time": 20}, fields))
            verify(answer && answer.status, JSON.stringify(answer))
            return answer.menu_item.id
        }
        // The dish of that name as the stand-in holds it (by name: the add forms make their own).
        function heldDish(name) {
            const found = StandIn.read("/api/v1/menu-items").menu_items.filter(d => d.item_name === name)
            compare(found.length, 1, name + " is not held once")
            return found[0]
        }
        // Takes a record of the row away again: the stand-in serves the later tests as it was.
        function removeAt(path) {
            const answer = StandIn.send("DELETE", path, undefined)
            verify(answer && answer.status === true, "DELETE " + path + ": " + JSON.stringify(answer))
        }
        function removeDish(name) {
            const found = StandIn.read("/api/v1/menu-items").menu_items.filter(d => d.item_name === name)
            for (const d of found)
                removeAt("/api/v1/menu-items/" + d.id)
        }
        // The row's order paid, as the till pays one: its table (if any) is free again.
        function payOrder(order) {
            const answer = StandIn.send("POST", "/api/v1/pos/orders/" + order.id + "/pay", {"amount": order.total, "payment_method": "cash"})
            verify(answer && answer.status === true, JSON.stringify(answer))
        }
        // An own price of the dish (or of its portion at `portion`) by the name it is held under.
        function ownOf(dish, label, portion) {
            const list = portion === undefined ? dish.order_type_prices : dish.variations[portion].order_type_prices
            const found = list.filter(p => p.order_type_name === label)
            return found.length === 1 ? found[0].price : undefined
        }
        // How the bill writes an amount.
        function rupees(x) { return "₹" + x.toFixed(2) }

        // The POS at an order type: "pickup", "dine_in" (table T6) or "delivery" (through the
        // platform of that name).
        function chooseOrderType(kind, platform) {
            openFromSidebar("POS Terminal")
            const modal = waitFor("posOrderTypeModal")
            if (kind === "pickup") {
                tap(waitForText("Choose Pickup", modal))
            } else if (kind === "dine_in") {
                tap("orderType_0", modal)
                const tables = openedPopup("posTableDialog")
                tap("tableCard_T6", tables.contentItem)
                tryVerify(() => !tables.visible)
            } else {
                tap("orderType_2", modal)
                tap(() => shownWhere(item => item.objectName.startsWith("platform_")
                                     && shownText(platform, item) !== null, waitFor("posOrderTypeModal")))
            }
            tryVerify(() => shown("posOrderTypeModal") === null)
        }
        // One of the dish in the cart (its portion at `portion`, chosen on its sheet), found by
        // the POS search.
        function addToCart(name, portion) {
            typeInto("posSearchField", name)
            tap("addButton", dishTile(name))
            if (portion !== undefined) {
                const sheet = openedPopup("posItemSheet")
                tap("sheetVariation_" + portion, sheet.contentItem)
                tap("sheetAdd", sheet.contentItem)
                tryVerify(() => !sheet.visible)
            }
        }
        // What the bill charges for the one line in the cart (its lines show whole rupees), as
        // painted.
        function subtotalOf(name) {
            const sidebar = shown("posCartSidebar")
            tryVerify(() => shownWhere(item => item.objectName.startsWith("cartLine_") && shownText(name, item) !== null,
                                       sidebar) !== null, waitLimit, "no cart line of " + name)
            compare(StandIn.cartCount(), 1)
            const row = waitFor("subtotalRow", sidebar)
            return Painted.drawnText(shownText(row.value, row))
        }
        // The dish's charge at the order type.
        function chargedFor(name, kind, portion, platform) {
            chooseOrderType(kind, platform)
            addToCart(name, portion)
            return subtotalOf(name)
        }

        // The dish's edit panel in the Menu Hub, found by its name.
        function dishPanel(name) {
            return editPanelOf(name)
        }
        // The add panel, a dish named and placed on "All Day" in "Rice & Biryani".
        function addPanel(name) {
            openFromSidebar("Menu Hub")
            waitForText("Desserts", waitFor("categoryChip_all").parent)
            tryVerify(() => waitFor("menuSelector").count > 1)
            tap("addMenuItemButton")
            const panel = openedPopup("menuItemPanel")
            typeInto("nameField", name, panel)
            choose("menuBox", "All Day", panel)
            choose("categoryBox", "Rice & Biryani", panel)
            return panel
        }
        function savePanel(panel, name, verb) {
            tap("saveButton", panel)
            waitForBanner("success: Dish \"" + name + "\" " + verb + " successfully!")
            tryVerify(() => !panel.visible)
        }
        // The full dish form of the Add Menu Item page, the dish named (on the first menu and
        // category, as the form chooses them).
        function dishForm(name) {
            openFromDirectory(19)
            const page = waitFor("menusPage")
            tryVerify(() => page.itemView !== null, waitLimit)
            typeInto("itemNameField", name, page)
            return page
        }
        function saveForm(page, name) {
            tap("saveItemButton", page)
            waitForBanner("success: Dish \"" + name + "\" created successfully!")
        }
        // The first platform row of a block, and its platform's name.
        function firstPlatformRow(block) {
            return waitFor("platformRow", block)
        }

        // One row per field. open(row) makes what the row needs and opens the field's form, giving
        // back a context with `field` (a function finding the field, or its holder); save(ctx) saves
        // as the user does; stored(ctx) reads back what the stand-in holds; charged(ctx), when the
        // POS charges what was typed, gives what its cart paints.
        function test_typedAsAPersonTypes_data() {
            const panelEdit = (tag, name, fields, fieldName, text, stored, charge) => ({
                tag: tag, text: text, expected: Number(text),
                open: () => {
                    seedDish(name, fields)
                    openApp("admin")
                    const panel = dishPanel(name)
                    return { panel: panel, field: () => shown(fieldName, panel) }
                },
                save: (ctx) => savePanel(ctx.panel, name, "updated"),
                stored: () => stored(heldDish(name)),
                charge: charge ? () => chargedFor(name, charge.kind, charge.portion, charge.platform) : null,
                charged: rupees(Number(text)),
                remove: () => removeDish(name)
            })
            const formRow = (tag, name, holder, text, stored, charge, before) => ({
                tag: tag, text: text, expected: Number(text),
                open: () => {
                    openApp("admin")
                    const page = dishForm(name)
                    if (before)
                        before(page)
                    return { page: page, field: () => holder(page) }
                },
                save: (ctx) => saveForm(ctx.page, name),
                stored: () => stored(heldDish(name)),
                charge: charge ? () => chargedFor(name, charge.kind, charge.portion, charge.platform) : null,
                charged: rupees(Number(text)),
                remove: () => removeDish(name)
            })
            const variationCard = (page) => waitFor("variationCard", page)
            const withBase = (page) => typeInto("stepperField", "300", waitFor("basePriceStepper", page))
            const withVariations = (page) => tap("hasVariationsBox", page)
            const platformName = () => StandIn.read("/api/v1/pos/delivery-platforms").delivery_platforms
                .filter(p => p.is_active)[0].name.trim()
            const portions = { "price": "0.00", "has_variations": 1,
                               "variations": [{ "variation": "Half", "price": "160.00",
                                                "order_type_prices": [{ "order_type_name": "Dine In", "price": "170.00" }] },
                                              { "variation": "Full", "price": "280.00" }] }
            return [
                // The Menu Hub's dish panel, editing.
                panelEdit("dish panel: base price", "Typed Pulao", {}, "priceField", "95.50",
                          d => d.price, { kind: "pickup" }),
                panelEdit("dish panel: own Pickup price", "Typed Veg Pulao",
                          { "order_type_prices": [{ "order_type_name": "Pickup", "price": "320.00" }] },
                          "ownPrice_Pickup", "289.50", d => ownOf(d, "Pickup"), { kind: "pickup" }),
                panelEdit("dish panel: own Dine In price", "Typed Kashmiri Pulao",
                          { "order_type_prices": [{ "order_type_name": "Dine In", "price": "310.00" }] },
                          "ownPrice_Dine In", "345", d => ownOf(d, "Dine In"), { kind: "dine_in" }),
                panelEdit("dish panel: a portion's price", "Typed Biryani Handi",
                          { "price": "0.00", "has_variations": 1, "variations": [{ "variation": "Half", "price": "160.00" },
                                                                               { "variation": "Full", "price": "280.00" }] },
                          "variationPrice_0", "175.50", d => d.variations[0].price, { kind: "pickup", portion: 0 }),
                panelEdit("dish panel: a portion's own price", "Typed Dum Biryani", portions,
                          "variationOwnPrice_0_Dine In", "185", d => ownOf(d, "Dine In", 0), { kind: "dine_in", portion: 0 }),
                panelEdit("dish panel: preparation minutes", "Typed Khichdi", {}, "prepField", "25",
                          d => d.preparation_time, null),
                // The Menu Hub's dish panel, adding.
                {
                    tag: "add panel: base price", text: "149.50", expected: 149.5, charged: "₹149.50",
                    open: () => { openApp("admin"); const panel = addPanel("Typed Lemon Rice")
                                  return { panel: panel, field: () => shown("priceField", panel) } },
                    save: (ctx) => savePanel(ctx.panel, "Typed Lemon Rice", "created"),
                    stored: () => heldDish("Typed Lemon Rice").price,
                    charge: () => chargedFor("Typed Lemon Rice", "pickup"),
                    remove: () => removeDish("Typed Lemon Rice")
                },
                {
                    tag: "add panel: a portion's price", text: "310", expected: 310, charged: "₹310.00",
                    open: () => { openApp("admin"); const panel = addPanel("Typed Curd Rice")
                                  tap("variationsSwitch", panel)
                                  return { panel: panel, field: () => shown("variationPrice_1", panel) } },
                    save: (ctx) => savePanel(ctx.panel, "Typed Curd Rice", "created"),
                    stored: () => heldDish("Typed Curd Rice").variations[1].price,
                    charge: () => chargedFor("Typed Curd Rice", "pickup", 1),
                    remove: () => removeDish("Typed Curd Rice")
                },
                {
                    tag: "add panel: preparation minutes", text: "35", expected: 35, charged: "",
                    open: () => { openApp("admin"); const panel = addPanel("Typed Tomato Rice")
                                  typeInto("priceField", "120", panel)
                                  return { panel: panel, field: () => shown("prepField", panel) } },
                    save: (ctx) => savePanel(ctx.panel, "Typed Tomato Rice", "created"),
                    stored: () => heldDish("Typed Tomato Rice").preparation_time,
                    charge: null,
                    remove: () => removeDish("Typed Tomato Rice")
                },
                // The full dish form of the Add Menu Item page.
                formRow("dish form: base price", "Typed Saffron Rice", page => waitFor("basePriceStepper", page), "210.50",
                        d => d.price, { kind: "pickup" }),
                formRow("dish form: Dine In price", "Typed Ghee Rice", page => waitFor("dineInRow", page), "345.50",
                        d => ownOf(d, "Dine In"), { kind: "dine_in" }, withBase),
                formRow("dish form: Pickup price", "Typed Jeera Rice", page => waitFor("pickupRow", page), "289",
                        d => ownOf(d, "Pickup"), { kind: "pickup" }, withBase),
                // A platform's own price is kept for that platform: the till, like the stand-in,
                // charges by order type, so what is read back is what is stored.
                formRow("dish form: a platform's price", "Typed Peas Pulao",
                        page => firstPlatformRow(waitFor("singlePriceBlock", page)), "333.50",
                        d => ownOf(d, platformName()), null, withBase),
                formRow("dish form: a portion's price", "Typed Veg Handi", page => waitFor("variationPriceStepper", variationCard(page)),
                        "240.50", d => d.variations[0].price, { kind: "pickup", portion: 0 }, withVariations),
                formRow("dish form: a portion's Dine In price", "Typed Corn Pulao",
                        page => waitFor("variationDineInRow", variationCard(page)), "255",
                        d => ownOf(d, "Dine In", 0), { kind: "dine_in", portion: 0 },
                        page => { withVariations(page); typeInto("stepperField", "200", waitFor("variationPriceStepper", variationCard(page))) }),
                formRow("dish form: a portion's Pickup price", "Typed Mint Pulao",
                        page => waitFor("variationPickupRow", variationCard(page)), "215.50",
                        d => ownOf(d, "Pickup", 0), { kind: "pickup", portion: 0 },
                        page => { withVariations(page); typeInto("stepperField", "200", waitFor("variationPriceStepper", variationCard(page))) }),
                formRow("dish form: a portion's platform price", "Typed Tawa Pulao",
                        page => firstPlatformRow(variationCard(page)), "260",
                        d => ownOf(d, platformName(), 0), null,
                        page => { withVariations(page); typeInto("stepperField", "200", waitFor("variationPriceStepper", variationCard(page))) }),
                formRow("dish form: preparation minutes", "Typed Bisi Bele Bath", page => waitFor("preparationField", page), "18",
                        d => d.preparation_time, null, withBase),
                // Money and counts of the other screens.
                {
                    tag: "expense amount", text: "450.50", expected: 450.5, charged: "",
                    open: () => {
                        openApp("admin")
                        openFromDirectory(15)
                        tap("addExpenseButton")
                        const dialog = openedPopup("expenseFormDialog")
                        typeInto("titleField", "Typed ice for the bar", dialog)
                        choose("categoryField", "Utilities", dialog)
                        return { dialog: dialog, field: () => shown("amountField", dialog) }
                    },
                    save: (ctx) => { tap("saveExpenseButton", ctx.dialog); waitForBanner("success: Expense added successfully.") },
                    stored: () => StandIn.read("/api/v1/expenses").data.filter(e => e.expense_title === "Typed ice for the bar")
                                  .map(e => e.amount)[0],
                    charge: null,
                    remove: () => StandIn.read("/api/v1/expenses").data.filter(e => e.expense_title === "Typed ice for the bar")
                                  .forEach(e => removeAt("/api/v1/expenses/" + e.id))
                },
                {
                    tag: "table seats", text: "6", expected: 6, charged: "",
                    open: () => {
                        openApp("admin")
                        openFromSidebar("Tables & QR")
                        tap("addTableButton")
                        const dialog = openedPopup("tableFormDialog")
                        typeInto("codeField", "TP6", dialog)
                        return { dialog: dialog, field: () => shown("capacityField", dialog) }
                    },
                    save: (ctx) => { tap("saveTable", ctx.dialog); tryVerify(() => !ctx.dialog.visible, serverWaitLimit) },
                    stored: () => StandIn.read("/api/v1/tables").tables.filter(t => t.table_code === "TP6")
                                  .map(t => t.seating_capacity)[0],
                    charge: null,
                    remove: () => StandIn.read("/api/v1/tables").tables.filter(t => t.table_code === "TP6")
                                  .forEach(t => removeAt("/api/v1/tables/" + t.id))
                },
                {
                    tag: "tax rate", text: "6.5", expected: 6.5, charged: "",
                    open: () => {
                        openApp("admin")
                        openFromDirectory(18)
                        tap("taxesTab")
                        tap("addTax")
                        const dialog = openedPopup("taxDialog")
                        typeInto("taxName", "Typed Cess", dialog)
                        return { dialog: dialog, field: () => shown("taxPercent", dialog) }
                    },
                    save: (ctx) => { tap("saveTax", ctx.dialog); tryVerify(() => !ctx.dialog.visible, serverWaitLimit) },
                    stored: () => StandIn.read("/api/v1/taxes").taxes.filter(t => t.tax_name === "Typed Cess")
                                  .map(t => t.tax_percent)[0],
                    charge: null,
                    remove: () => StandIn.read("/api/v1/taxes").taxes.filter(t => t.tax_name === "Typed Cess")
                                  .forEach(t => removeAt("/api/v1/taxes/" + t.id))
                },
                {
                    tag: "payment cash", text: "200", expected: 200, charged: "₹74.00",
                    open: () => {
                        openApp("cashier")
                        chooseOrderType("pickup")
                        addToCart("Masala Dosa")
                        tap("billButton")
                        const dialog = openedPopup("posPaymentDialog")
                        return { dialog: dialog, field: () => shown("amountField", dialog) }
                    },
                    // The change handed back is what the dialog says before the payment.
                    save: (ctx) => {
                        ctx.change = Painted.drawnText(waitFor("statusValue", ctx.dialog))
                        tap("confirmButton", ctx.dialog)
                        waitFor("successView", ctx.dialog)
                    },
                    // The stand-in holds the bill paid; the cash tendered was 200.
                    stored: (ctx) => {
                        const order = newestOrder()
                        compare(order.payments.map(p => p.payment_method + " " + p.amount), ["cash " + order.total])
                        return order.total + Number(ctx.change.replace("₹", ""))
                    },
                    charge: (ctx) => ctx.change
                },
                {
                    tag: "delivery fee", text: "45.50", expected: 45.5, charged: "",
                    open: () => {
                        openApp("cashier")
                        chooseOrderType("delivery", StandIn.read("/api/v1/pos/delivery-platforms").delivery_platforms
                                        .filter(p => p.is_active)[0].name.trim())
                        addToCart("Masala Dosa")
                        return { field: () => shown("feeInput", shown("posCartSidebar")) }
                    },
                    save: (ctx) => {
                        ctx.total = Painted.drawnText(shown("totalText", shown("posCartSidebar")))
                        const sent = StandIn.requestCount("POST", "/api/v1/pos/orders")
                        tap("kotButton", shown("posCartSidebar"))
                        waitForRequests("POST", "/api/v1/pos/orders", sent + 1)
                        tryVerify(() => StandIn.cartCount() === 0, serverWaitLimit)
                    },
                    stored: (ctx) => {
                        const order = newestOrder()
                        compare(ctx.total, "₹" + order.total.toFixed(2))
                        ctx.order = order
                        return order.delivery_fee
                    },
                    charge: null,
                    remove: (ctx) => { if (ctx.order) payOrder(ctx.order) }
                },
                {
                    tag: "guests at a table", text: "4", expected: 4, charged: "",
                    open: () => {
                        openApp("cashier")
                        chooseOrderType("dine_in")
                        addToCart("Masala Dosa")
                        tap("paxCount", shown("posCartSidebar"))
                        const dialog = openedPopup("posPaxDialog")
                        return { dialog: dialog, field: () => shown("paxField", dialog) }
                    },
                    save: (ctx) => {
                        tap("paxSave", ctx.dialog)
                        tryVerify(() => !ctx.dialog.visible)
                        const sent = StandIn.requestCount("POST", "/api/v1/pos/orders")
                        tap("kotButton", shown("posCartSidebar"))
                        waitForRequests("POST", "/api/v1/pos/orders", sent + 1)
                        tryVerify(() => StandIn.cartCount() === 0, serverWaitLimit)
                    },
                    stored: (ctx) => { ctx.order = newestOrder(); return ctx.order.number_of_pax },
                    charge: null,
                    remove: (ctx) => { if (ctx.order) payOrder(ctx.order) }
                },
            ]
        }
        function test_typedAsAPersonTypes(row) {
            let ctx = {}
            try {
                ctx = row.open()
                typeAsPerson(ctx.field, row.text)
                row.save(ctx)
                verify(StandIn.requestsEnded())
                compare(row.stored(ctx), row.expected, row.tag + ": what the stand-in holds")
                if (row.charge)
                    compare(row.charge(ctx), row.charged, row.tag + ": what the POS charges")
            } finally {
                if (row.remove)
                    row.remove(ctx)
            }
        }
    }
}
