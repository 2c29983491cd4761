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
            let last = null, button = null
            tryVerify(() => {
                button = deleteButton()
                const settled = button !== null && button === last
                last = button
                return settled
            }, waitLimit, "no delete button for Desserts")
            tap(button)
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
    }
}
