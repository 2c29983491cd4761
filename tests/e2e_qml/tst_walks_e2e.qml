import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// Screen walks against the stand-in: panels and dialogs opened, closed and opened again, and the
// POS window taken across its wide/narrow boundary with lines, a customer and open dialogs. They
// look for objects that outlive their screen (the sanitizer run, `make sanitize`, walks them too).
Item {
    id: root
    width: 1440
    height: 900

    E2eCase {
        name: "ScreenWalks"
        frame: root

        function cleanup() {
            root.width = 1440
            closeApp()
        }

        // Opens the popup with a tap on `opener`, closes it with a tap on `closer` (a name or a
        // text inside it; none: its close icon), twice.
        function openCloseTwice(opener, popupName, closer) {
            for (let round = 0; round < 2; ++round) {
                tap(opener)
                const popup = openedPopup(popupName)
                if (closer)
                    tap(shown(closer, popup) || waitForText(closer, popup))
                else
                    tap(shownWhere(item => item.iconName === "close", popup))
                tryVerify(() => !popup.visible, 5000, popupName + " does not close")
            }
        }
        // The window across the POS's wide/narrow boundary and back.
        function swapWidths() {
            for (const width of [800, 1440, 800, 1440]) {
                root.width = width
                verify(Painted.frame(root))
                tryVerify(() => (shown("posSwitchBar") !== null) === (width === 800))
            }
        }

        // The POS with two lines and a customer (pickup).
        function openPosWithACart() {
            openApp("cashier")
            openFromSidebar("POS Terminal")
            tap(waitForText("Choose Pickup"))
            tryVerify(() => shown("posOrderTypeModal") === null)
            tap("addButton", dishTile("Samosa (2 pcs)"))
            tap("addButton", dishTile("Egg Bhurji"))
            tryVerify(() => StandIn.cartCount() === 2)
            tap("customerEdit")
            const customers = openedPopup("posCustomerModal")
            typeInto("customerName", "Walk Test", customers)
            typeInto("customerPhone", "9800012345", customers)
            tap("customerSave", customers)
            tryVerify(() => !customers.visible)
        }

        function test_posPanelsReopen() {
            openPosWithACart()
            openCloseTwice("noteChip", "posNoteDialog", "noteCancel")
            openCloseTwice("posDraftsChip", "posDraftsSheet")
            openCloseTwice("ongoingButton", "posOngoingSheet")
            openCloseTwice("billButton", "posPaymentDialog", "paymentCancel")
            tap("posChangeChip")
            waitFor("posOrderTypeModal")
            tap("chooserClose")
            tryVerify(() => shown("posOrderTypeModal") === null)
            compare(StandIn.cartCount(), 2)
        }

        function test_posAcrossTheWideNarrowBoundary() {
            openPosWithACart()
            openCloseTwice("noteChip", "posNoteDialog", "noteCancel")
            swapWidths()
            // The order-type chooser open while the window narrows and widens.
            tap("posChangeChip")
            waitFor("posOrderTypeModal")
            swapWidths()
            tap("chooserClose")
            tryVerify(() => shown("posOrderTypeModal") === null)
            // A note dialog open while the window narrows: the cart keeps its lines.
            tap("noteChip")
            openedPopup("posNoteDialog")
            swapWidths()
            compare(StandIn.cartCount(), 2)
            const sidebar = waitFor("posCartSidebar")
            compare(Painted.outside(shown("kotButton", sidebar), sidebar), "")
        }

        function test_backOfficePanelsReopen() {
            openApp("admin")
            openFromSidebar("Menu Hub")
            waitForText("Desserts", waitFor("categoryChip_all").parent)
            openCloseTwice("addMenuItemButton", "menuItemPanel", "cancelButton")

            openFromSidebar("Tables & QR")
            openCloseTwice("addTableButton", "tableFormDialog", "Close")

            openFromDirectory(12)
            openCloseTwice("addCustomerButton", "customerFormDialog", "Cancel")

            openFromDirectory(15)
            openCloseTwice("addExpenseButton", "expenseFormDialog", "Cancel")

            openFromSidebar("Staff & Roles")
            openCloseTwice("addStaff", "staffFormDialog", "cancelStaffForm")

            openFromSidebar("Settings")
            openCloseTwice("directoryLogout", "confirmLogoutDialog", "cancelLogout")
            verify(RestaurantShellModel.isLoggedIn)
        }
    }
}
