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
