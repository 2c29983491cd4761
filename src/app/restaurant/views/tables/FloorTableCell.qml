import QtQuick
import QtQuick.Controls
import Quenmora

// One table of the floor plan: a round or long table with its chairs, in the state's colours.
Item {
    id: cellItem
    property var cell
    signal tapped()
    readonly property real tableWidth: cell.round ? 68 : 82
    readonly property real tableHeight: cell.round ? 68 : 60

    component Chair: Rectangle { width: 14; height: 14; radius: 7; color: AppTheme.lineStrong; border.color: "white"; border.width: 1.5 }
    Chair { anchors.horizontalCenter: parent.horizontalCenter; y: 8 }
    Chair { anchors.horizontalCenter: parent.horizontalCenter; y: parent.height - 22 }
    Chair { visible: cellItem.cell.chairLeft; anchors.verticalCenter: parent.verticalCenter; x: 8 }
    Chair { visible: cellItem.cell.chairRight; anchors.verticalCenter: parent.verticalCenter; x: parent.width - 22 }
    Rectangle {
        anchors.centerIn: parent
        width: cellItem.tableWidth
        height: cellItem.tableHeight
        radius: cellItem.cell.round ? width / 2 : AppTheme.radiusXl
        color: cellItem.cell.floorFill
        border.color: cellItem.cell.floorBorder
        border.width: 2
        Column {
            anchors.centerIn: parent
            Label { anchors.horizontalCenter: parent.horizontalCenter; text: cellItem.cell.tableCode; font.bold: true; color: cellItem.cell.floorText }
            Label { anchors.horizontalCenter: parent.horizontalCenter; text: cellItem.cell.floorLabel; font.pixelSize: AppTheme.fontCaption; color: cellItem.cell.floorText }
        }
    }
    TapHandler { onTapped: cellItem.tapped() }
}
