import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// Rows of a list, each with a dropdown on the popup stack, removed while presses arrive: before
// their removal, while their objects go (from the row's own destruction, and while they wait for
// their deletion), and after. The stack never reads a row that goes (a dropdown that never made
// its list would make it in a context that is gone), and a popup that closes takes no press.
Item {
    id: root
    width: 800
    height: 600

    property int writes: 0
    // Presses sent from within a row's destruction.
    property bool pressWhileGoing: false
    property int pressedWhileGoing: 0

    ListModel { id: rows }

    ListView {
        id: list
        x: 0; y: 0; width: 800; height: 480
        model: rows
        delegate: Item {
            id: row
            required property int index
            required property string name
            width: list.width
            height: 60
            ComboBox {
                objectName: "picker_" + row.name
                PopupStack.member: true
                x: 10; width: 200
                model: ["Pending", "Confirmed", "Cancelled"]
            }
            Component.onDestruction: {
                if (root.pressWhileGoing) {
                    Rig.tapAt(root, 700, 560, 10 * Rig.doubleClickInterval())
                    root.pressedWhileGoing++
                }
            }
        }
    }

    // A confirmation whose button writes and closes it; beneath the button lies nothing that acts.
    Dialog {
        id: confirm
        PopupStack.member: true
        parent: Overlay.overlay
        x: 200; y: 150; width: 400; height: 240
        modal: true
        Button {
            id: confirmButton
            width: 200; height: 60
            text: "Cancel Booking"
            OneTap.writes: true
            onClicked: { root.writes++; confirm.close() }
        }
    }

    TestCase {
        name: "RowPopups"
        when: windowShown

        readonly property int interval: Rig.doubleClickInterval()

        function initTestCase() { RestaurantPopupStack.install() }
        function init() {
            root.pressWhileGoing = false
            root.pressedWhileGoing = 0
            root.writes = 0
            rows.clear()
            for (let i = 0; i < 6; ++i)
                rows.append({"name": "r" + i})
            // The list takes its model's changes when it is laid out.
            list.forceLayout()
            verify(picker("r5") !== null)
        }
        function cleanup() {
            confirm.close()
            tryCompare(confirm, "visible", false)
            Rig.tapAt(root, 790, 590, 10 * interval)
        }
        // The dropdown of the row shown for the name (a list's rows that went may linger a while).
        function picker(name) {
            const shown = list.itemAtIndex(rowIndex(name))
            return shown ? shown.children[0] : null
        }
        function rowIndex(name) {
            for (let i = 0; i < rows.count; ++i)
                if (rows.get(i).name === name)
                    return i
            return -1
        }

        function test_rowsGoWhilePressesArrive_data() {
            // A list that reuses its rows keeps those removed in its pool, whole, for a while.
            return [{tag: "rows made anew", reuse: false}, {tag: "rows reused", reuse: true}]
        }
        function test_rowsGoWhilePressesArrive(data) {
            list.reuseItems = data.reuse
            // Before: presses, one opening a row's list; then rows whose dropdowns never made
            // their lists (no press came since they were made).
            Rig.tapAt(root, 700, 560, 10 * interval)
            const open = picker("r1")
            Rig.tapAt(open, 100, 20, 10 * interval)
            tryCompare(open.popup, "opened", true)
            rows.append({"name": "n1"})
            rows.append({"name": "n2"})
            list.forceLayout()
            verify(picker("n2") !== null)
            // During: a row goes whose dropdown never made its list, with presses while its objects
            // wait for their deletion; then rows go with a press from within their destruction.
            rows.remove(rowIndex("n2"))
            list.forceLayout()
            Rig.tapAt(root, 700, 560, 10 * interval)
            Rig.tapAt(root, 700, 560, 0.2 * interval)
            root.pressWhileGoing = true
            rows.remove(rowIndex("n1"))
            rows.remove(rowIndex("r1"))
            list.forceLayout()
            root.pressWhileGoing = false
            Rig.tapAt(root, 700, 560, 10 * interval)
            if (data.reuse) {
                // The rows wait in the pool, whole: none went.
                compare(root.pressedWhileGoing, 0)
                RestaurantPopupStack.closeTopmost(root)
            } else {
                compare(root.pressedWhileGoing, 2)
                // The list of a row that goes is not among the open popups.
                verify(!RestaurantPopupStack.closeTopmost(root))
            }
            tryVerify(() => !open || !open.popup || !open.popup.visible)
            // After: their objects are deleted; the remaining rows' dropdowns work as before.
            wait(1)
            Rig.tapAt(root, 700, 560, 10 * interval)
            const other = picker("r2")
            Rig.tapAt(other, 100, 20, 10 * interval)
            tryCompare(other.popup, "opened", true)
            verify(RestaurantPopupStack.closeTopmost(root))
            tryCompare(other.popup, "visible", false)
        }

        // Taps on a confirmation's button while it closes, each its own tap (past the double-click
        // time of the one before): the first tap's write is the only one.
        function test_aClosingPopupTakesNoPress() {
            confirm.open()
            tryCompare(confirm, "opened", true)
            const at = confirmButton.mapToItem(root, 100, 30)
            Rig.tapAt(root, at.x, at.y, 10 * interval)
            compare(root.writes, 1)
            verify(confirm.visible)
            Rig.tapAt(root, at.x, at.y, 10 * interval)
            Rig.tapAt(root, at.x, at.y, 10 * interval)
            compare(root.writes, 1)
            tryCompare(confirm, "visible", false)
            // Opened again, it takes a tap.
            confirm.open()
            tryCompare(confirm, "opened", true)
            Rig.tapAt(root, at.x, at.y, 10 * interval)
            compare(root.writes, 2)
        }
    }
}
