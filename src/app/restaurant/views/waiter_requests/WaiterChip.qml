import QtQuick
import QtQuick.Controls

// A filter chip of the waiter-call board: filled dark with bold white text when selected.
Rectangle {
    id: chip
    property string label
    property bool selected: false
    signal tapped()
    width: text.implicitWidth + 24
    height: 32
    radius: 16
    color: selected ? "#0F172A" : "white"
    border.width: selected ? 0 : 1
    border.color: "#E2E8F0"
    Label { id: text; anchors.centerIn: parent; text: chip.label; font.bold: chip.selected; color: chip.selected ? "white" : "#334155" }
    MouseArea { anchors.fill: parent; onClicked: chip.tapped() }
}
