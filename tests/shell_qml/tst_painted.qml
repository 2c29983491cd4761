import QtQuick
import QtQuick.Controls
import QtTest
import QuenmoraTest

// The checks of what is drawn that the screens' tests rely on.
Item {
    id: root
    width: 600
    height: 400

    Button {
        id: plain
        x: 10; y: 10
        text: "Accept"
    }
    Button {
        id: whiteOnWhite
        x: 10; y: 70
        text: "Accept"
        background: Rectangle { color: "white" }
        contentItem: Text { text: whiteOnWhite.text; color: "white"; font.pixelSize: 16 }
    }
    Rectangle {
        id: pill
        objectName: "pill"
        x: 10; y: 130
        width: 120; height: 32
        radius: 16
        color: "#1E293B"
        Text {
            id: fits
            anchors.centerIn: parent
            text: "Saved"
            color: "white"
        }
        Text {
            id: runsOut
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "A message far too long for the pill it sits in"
            color: "white"
            visible: false
        }
    }
    Rectangle {
        id: darkCard
        x: 300; y: 10
        width: 200; height: 60
        color: "#065F46"
        Text { id: onDark; anchors.centerIn: parent; text: "Ready"; color: "white"; font.pixelSize: 18 }
        Text { id: hidden; anchors.centerIn: parent; text: "Ready"; color: "white"; visible: false }
        Text { id: empty; text: "" }
        Item {
            x: 0; y: 0; width: 40; height: 20; clip: true
            Text { id: clippedAway; x: 50; text: "Far"; color: "white" }
        }
    }

    TestCase {
        name: "Painted"
        when: windowShown

        function init() {
            fits.visible = true
            runsOut.visible = false
        }

        function test_readableLabels() {
            compare(Painted.problem(plain), "")
            compare(Painted.problem(darkCard, onDark), "")
            compare(Painted.problem(pill, fits), "")
        }

        function test_unreadableLabels() {
            verify(Painted.problem(whiteOnWhite).indexOf("does not stand out") >= 0, Painted.problem(whiteOnWhite))
            verify(Painted.problem(darkCard, hidden).indexOf("not visible") >= 0)
            verify(Painted.problem(darkCard, empty).indexOf("no size") >= 0)
            verify(Painted.problem(darkCard, clippedAway).indexOf("clipped away") >= 0)
        }

        function test_outside() {
            compare(Painted.outside(fits, pill), "")
            runsOut.visible = true
            const says = Painted.outside(runsOut, pill)
            verify(says.indexOf("runs past pill") >= 0, says)
            verify(says.indexOf("left by") >= 0 && says.indexOf("right by") >= 0, says)
            compare(Painted.outside(pill, root), "")
            verify(Painted.outside(root, pill) !== "")
        }
    }
}
