import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// A quick second tap does not act on what the first one opened or closed.
Item {
    id: root
    width: 800
    height: 600

    property int behindTaps: 0
    property int counterTaps: 0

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
    Popup {
        id: sheet
        parent: Overlay.overlay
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

    SignalSpy { id: hidden; target: sheet; signalName: "aboutToHide" }

    TestCase {
        name: "DoubleTap"
        when: windowShown

        function initTestCase() { RestaurantPopupStack.install() }
        function init() {
            root.behindTaps = 0
            root.counterTaps = 0
            hidden.clear()
        }
        function cleanup() {
            sheet.close()
            tryCompare(sheet, "visible", false)
            // Past any burst of the test before.
            Hooks.tapAt(root, 790, 590, 1000)
        }

        function test_secondTapOnTheOpener_data() {
            return [
                { tag: "double tap: the sheet stays", after: 120, open: true },
                { tag: "two taps: the second one outside closes it", after: 900, open: false }
            ]
        }
        function test_secondTapOnTheOpener(data) {
            Hooks.tapAt(opener, 80, 30, 1000)
            verify(sheet.visible)
            wait(100)  // the window draws between the taps (their times are their own)
            Hooks.tapAt(opener, 80, 30, data.after)
            compare(hidden.count, data.open ? 0 : 1)
            if (data.open)
                tryCompare(sheet, "opened", true)
        }

        function test_doubleTapOnACloserDoesNotTapBeneathIt() {
            Hooks.tapAt(opener, 80, 30, 1000)
            tryCompare(sheet, "opened", true)
            // The sheet's button lies over "Behind"; the second tap comes once the sheet is gone.
            const at = closer.mapToItem(root, 100, 30)
            verify(behind.contains(behind.mapFromItem(root, at.x, at.y)))
            Hooks.tapAt(root, at.x, at.y, 1000)
            compare(hidden.count, 1)
            tryCompare(sheet, "visible", false)
            Hooks.tapAt(root, at.x, at.y, 150)
            Hooks.tapAt(root, at.x, at.y, 150)
            compare(root.behindTaps, 0)
            // A tap after the burst is taken.
            Hooks.tapAt(root, at.x, at.y, 900)
            compare(root.behindTaps, 1)
        }

        function test_quickTapsThatChangeNoPopupAllCount() {
            Hooks.tapAt(counter, 80, 30, 1000)
            wait(100)
            Hooks.tapAt(counter, 80, 30, 100)
            wait(100)
            Hooks.tapAt(counter, 80, 30, 100)
            compare(root.counterTaps, 3)
        }
    }
}
