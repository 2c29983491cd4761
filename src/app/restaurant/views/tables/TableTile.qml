import QtQuick
import QtQuick.Controls
import Quenmora

// One table of the compact grid: code, seats and the running bill or "Reserved".
Rectangle {
    id: tile
    property var cell
    signal tapped()
    radius: AppTheme.radiusXl
    color: cell.gridFill
    border.color: cell.gridBorder
    border.width: 1.2
    Column {
        anchors.centerIn: parent
        spacing: AppTheme.spacing2xs
        Label { anchors.horizontalCenter: parent.horizontalCenter; text: tile.cell.tableCode; font.pixelSize: AppTheme.fontTitleLarge; font.bold: true; color: tile.cell.gridText }
        Label { anchors.horizontalCenter: parent.horizontalCenter; text: tile.cell.seatsText; font.pixelSize: AppTheme.fontCaption; color: tile.cell.gridText }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: tile.cell.tileChip !== ""
            radius: AppTheme.radiusMd
            color: "white"
            width: chip.implicitWidth + 12
            height: 18
            Label { id: chip; anchors.centerIn: parent; text: tile.cell.tileChip; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: tile.cell.gridText }
        }
    }
    TapHandler { onTapped: tile.tapped() }
}
