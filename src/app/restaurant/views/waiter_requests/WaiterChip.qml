import QtQuick
import QtQuick.Controls
import Quenmora

// A filter chip of the waiter-call board: filled dark with bold white text when selected.
Rectangle {
    id: chip
    property string label
    property bool selected: false
    signal tapped()
    width: text.implicitWidth + 24
    height: 32
    radius: 16
    color: selected ? AppTheme.textPrimary : "white"
    border.width: selected ? 0 : 1
    border.color: AppTheme.divider
    Label { id: text; anchors.centerIn: parent; text: chip.label; font.bold: chip.selected; color: chip.selected ? "white" : AppTheme.textBody }
    MouseArea { anchors.fill: parent; onClicked: chip.tapped() }
}
