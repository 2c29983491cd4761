import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

Item {
    id: root
    width: 1000
    height: 700

    RestaurantSnackbarOverlay { id: overlay }
    Dialog {
        id: dialog
        parent: Overlay.overlay
        modal: true
        anchors.centerIn: parent
        width: 500; height: 680
        title: "A dialog"
    }

    TestCase {
        name: "Banner"
        when: windowShown

        function init() { Rig.clearBanners() }
        function cleanup() { dialog.close(); Rig.clearBanners() }

        function pill() { return findChild(overlay.contentItem, "bannerPill") }

        function test_stylesAndPlacement() {
            Hooks.banner("success", "Saved")
            tryCompare(RestaurantSnackbarQueue, "phase", RestaurantSnackbarQueue.Shown)
            tryCompare(overlay, "slide", 0)
            compare(pill().color, Qt.color("#065F46"))
            compare(findChild(overlay.contentItem, "bannerText").text, "Saved")
            // Centred, 24 above the bottom edge, only as wide as the text needs.
            fuzzyCompare(overlay.x + overlay.width / 2, root.width / 2, 1)
            fuzzyCompare(overlay.y + overlay.height, root.height - 24, 1)
            verify(pill().width < 200)
            Hooks.banner("error", "Failed")
            tryCompare(RestaurantSnackbarQueue, "message", "Failed")
            compare(pill().color, Qt.color("#991B1B"))
            Hooks.banner("info", "Logged out successfully.")
            tryCompare(RestaurantSnackbarQueue, "message", "Logged out successfully.")
            compare(pill().color, Qt.color("#1E293B"))
            Hooks.banner("warning", "")
            tryCompare(RestaurantSnackbarQueue, "message", "Cannot decrease below originally ordered quantity")
            compare(pill().color, Qt.color("#9A3412"))
        }

        function test_longTextWrapsInside440() {
            Hooks.banner("info", "A very long message that goes on and on about what the operation did and why it ended the way it did, well past one line")
            tryCompare(RestaurantSnackbarQueue, "phase", RestaurantSnackbarQueue.Shown)
            compare(pill().width, 440)
            verify(pill().height > 40)
            compare(findChild(overlay.contentItem, "bannerText").horizontalAlignment, Text.AlignHCenter)
        }

        function test_aboveAnOpenDialog() {
            dialog.open()
            tryCompare(dialog, "opened", true)
            Hooks.banner("success", "Saved while a dialog is open")
            tryCompare(RestaurantSnackbarQueue, "phase", RestaurantSnackbarQueue.Shown)
            verify(overlay.visible)
            verify(overlay.z > dialog.z)
            // The pill is what the window shows at its place: nothing of the dialog covers it.
            const centre = pill().mapToItem(Overlay.overlay, pill().width / 2, pill().height / 2)
            const top = Overlay.overlay.childAt(centre.x, centre.y)
            verify(top === overlay.contentItem.parent || top === overlay.background || top === overlay.contentItem
                   || (top && top.toString().indexOf("QQuickPopupItem") >= 0 && top !== dialog.contentItem.parent))
        }

        function test_swipeDownDismisses() {
            Hooks.banner("success", "Swipe me")
            tryCompare(RestaurantSnackbarQueue, "phase", RestaurantSnackbarQueue.Shown)
            tryCompare(overlay, "slide", 0)
            const p = pill()
            mouseDrag(p, p.width / 2, p.height / 2, 0, 60)
            tryCompare(RestaurantSnackbarQueue, "phase", RestaurantSnackbarQueue.Hidden)
        }
    }
}
