import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// A quick second tap, with a mouse or a finger, does not act on what the first one opened or
// closed, and a double tap on a button that writes is one tap, also when the first tap's answer
// came before the second.
Item {
    id: root
    width: 800
    height: 600

    property int behindTaps: 0
    property int counterTaps: 0
    property int writes: 0
    property int mouseAreaWrites: 0

    // What lies beneath the sheet's close button.
    Button {
        id: behind
        x: 300; y: 300; width: 200; height: 60
        text: "Behind"
        onClicked: root.behindTaps++
    }
    Button {
        id: opener
        x: 20; y: 20; width: 160; height: 60
        text: "Open"
        onClicked: sheet.open()
    }
    Button {
        id: counter
        x: 20; y: 500; width: 160; height: 60
        text: "Count"
        onClicked: root.counterTaps++
    }
    // A button that writes: each tap it takes sends a write.
    Button {
        id: writer
        x: 600; y: 20; width: 160; height: 60
        text: "Save"
        OneTap.writes: true
        onClicked: root.writes++
    }
    // A card's stage button, drawn as a rectangle that takes taps.
    Rectangle {
        x: 600; y: 500; width: 160; height: 60
        MouseArea {
            id: stageArea
            anchors.fill: parent
            OneTap.writes: true
            onClicked: root.mouseAreaWrites++
        }
    }
    Popup {
        id: sheet
        parent: Overlay.overlay
        PopupStack.member: true
        x: 250; y: 250; width: 300; height: 200
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        Button {
            id: closer
            x: 50 - sheet.leftPadding; y: 50 - sheet.topPadding; width: 200; height: 60
            text: "Done"
            onClicked: sheet.close()
        }
    }
    // A popup that does not register itself: the stack knows nothing of it.
    Popup {
        id: stranger
        parent: Overlay.overlay
        x: 20; y: 200; width: 100; height: 100
        modal: true
        closePolicy: Popup.CloseOnEscape
    }

    SignalSpy { id: hidden; target: sheet; signalName: "aboutToHide" }

    TestCase {
        name: "DoubleTap"
        when: windowShown

        readonly property int interval: Rig.doubleClickInterval()

        function initTestCase() { RestaurantPopupStack.install() }
        function init() {
            root.behindTaps = 0
            root.counterTaps = 0
            root.writes = 0
            root.mouseAreaWrites = 0
            hidden.clear()
        }
        function cleanup() {
            sheet.close()
            stranger.close()
            tryCompare(sheet, "visible", false)
            tryCompare(stranger, "visible", false)
            // Past any burst of the test before.
            Rig.tapAt(root, 790, 590, 10 * interval)
        }
        // A tap with the mouse or a finger.
        function tapWith(finger, item, x, y, after) {
            if (finger)
                Rig.touchAt(item, x, y, after)
            else
                Rig.tapAt(item, x, y, after)
        }

        function test_secondTapOnTheOpener_data() {
            return [
                { tag: "double click: the sheet stays", finger: false, after: 0.3, open: true },
                { tag: "double touch: the sheet stays", finger: true, after: 0.3, open: true },
                { tag: "two clicks: the second one outside closes it", finger: false, after: 2.25, open: false },
                { tag: "two touches: the second one outside closes it", finger: true, after: 2.25, open: false }
            ]
        }
        function test_secondTapOnTheOpener(data) {
            tapWith(data.finger, opener, 80, 30, 10 * interval)
            verify(sheet.visible)
            wait(100)  // the window draws between the taps (their times are their own)
            tapWith(data.finger, opener, 80, 30, data.after * interval)
            compare(hidden.count, data.open ? 0 : 1)
            if (data.open)
                tryCompare(sheet, "opened", true)
        }

        function test_doubleTapOnACloserDoesNotTapBeneathIt_data() {
            return [{ tag: "mouse", finger: false }, { tag: "finger", finger: true }]
        }
        function test_doubleTapOnACloserDoesNotTapBeneathIt(data) {
            tapWith(data.finger, opener, 80, 30, 10 * interval)
            tryCompare(sheet, "opened", true)
            // The sheet's button lies over "Behind"; the second tap comes once the sheet is gone.
            const at = closer.mapToItem(root, 100, 30)
            verify(behind.contains(behind.mapFromItem(root, at.x, at.y)))
            tapWith(data.finger, root, at.x, at.y, 10 * interval)
            compare(hidden.count, 1)
            tryCompare(sheet, "visible", false)
            tapWith(data.finger, root, at.x, at.y, 0.4 * interval)
            tapWith(data.finger, root, at.x, at.y, 0.4 * interval)
            compare(root.behindTaps, 0)
            // A tap after the burst is taken.
            tapWith(data.finger, root, at.x, at.y, 2.25 * interval)
            compare(root.behindTaps, 1)
        }

        function test_quickTapsThatChangeNoPopupAllCount() {
            Rig.tapAt(counter, 80, 30, 10 * interval)
            wait(100)
            Rig.tapAt(counter, 80, 30, 0.25 * interval)
            wait(100)
            Rig.tapAt(counter, 80, 30, 0.25 * interval)
            compare(root.counterTaps, 3)
        }

        // A burst on a button that writes is one tap: the second press comes within the
        // double-click time, after the first tap's work is done (here at once), anywhere on the
        // button (a finger's taps land a little apart); a tap after the burst writes again.
        function test_aDoubleTapOnAWritingButtonIsOneTap_data() {
            return [
                { tag: "button, mouse", finger: false, area: false },
                { tag: "button, finger", finger: true, area: false },
                { tag: "mouse area, mouse", finger: false, area: true },
                { tag: "mouse area, finger", finger: true, area: true }
            ]
        }
        function test_aDoubleTapOnAWritingButtonIsOneTap(data) {
            const target = data.area ? stageArea : writer
            const count = () => data.area ? root.mouseAreaWrites : root.writes
            tapWith(data.finger, target, 40, 30, 10 * interval)
            compare(count(), 1)
            wait(50)
            tapWith(data.finger, target, 120, 40, 0.5 * interval)
            compare(count(), 1)
            // A triple tap too.
            tapWith(data.finger, target, 60, 20, 0.5 * interval)
            compare(count(), 1)
            tapWith(data.finger, target, 80, 30, 2.25 * interval)
            compare(count(), 2)
        }

        // Quick taps on two buttons (one that writes) are each taken.
        function test_quickTapsOnTwoButtonsAreBothTaken() {
            Rig.tapAt(writer, 80, 30, 10 * interval)
            Rig.tapAt(counter, 80, 30, 0.25 * interval)
            Rig.tapAt(writer, 80, 30, 0.25 * interval)
            compare(root.counterTaps, 1)
            compare(root.writes, 1)
        }

        // The popups known to the stack are those that registered themselves: Escape closes the
        // registered sheet, and passes over one that did not register.
        function test_onlyRegisteredPopupsAreStacked() {
            sheet.open()
            tryCompare(sheet, "opened", true)
            stranger.open()
            tryCompare(stranger, "opened", true)
            verify(RestaurantPopupStack.closeTopmost(root))
            tryCompare(sheet, "visible", false)
            verify(stranger.visible)
            verify(!RestaurantPopupStack.closeTopmost(root))
        }
    }
}
