import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// A booking's table: pick a table from the floor, or take the table away.
BottomSheet {
    id: sheet
    objectName: "assignTableSheet"
    property QtObject screenModel
    property string bookingId
    property var info: ({})
    title: info.title || ""

    function openFor(id) { bookingId = id; info = screenModel.assignSheet(id); open() }
    Connections {
        target: sheet.screenModel
        function onTablesChanged() { if (sheet.opened) sheet.info = sheet.screenModel.assignSheet(sheet.bookingId) }
    }

    Label { x: 20; width: parent.width - 40; text: sheet.info.subtitle || ""; color: AppTheme.textSecondary; elide: Text.ElideRight }
    Label { x: 20; text: "Select a Table from Layout:"; font.bold: true }
    Flow {
        x: 20
        width: parent.width - 40
        spacing: AppTheme.spacingMd
        Repeater {
            model: sheet.info.tiles || []
            AbstractButton {
                id: tile
                required property var modelData
                objectName: "assignTile"
                width: 96; height: 70
                background: Rectangle {
                    radius: AppTheme.radiusLg
                    color: tile.modelData.chosen ? "transparent" : AppTheme.surfaceSubtle
                    border.color: tile.modelData.chosen ? "transparent" : AppTheme.divider
                    SlateFill { anchors.fill: parent; radius: parent.radius; visible: tile.modelData.chosen }
                }
                contentItem: Column {
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: "▦ " + tile.modelData.tableCode; font.bold: true; color: tile.modelData.chosen ? "white" : AppTheme.textPrimary }
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: tile.modelData.seatsText; font.pixelSize: AppTheme.fontCaption; color: tile.modelData.chosen ? AppTheme.lineStrong : AppTheme.textSecondary }
                }
                OneTap.writes: true
                onClicked: { sheet.screenModel.assignTable(sheet.bookingId, modelData.tableCode); sheet.close() }
            }
        }
    }
    SlateButton {
        objectName: "unassignTable"
        visible: sheet.info.canUnassign === true
        x: 20
        width: parent.width - 40
        filled: false; labelColor: AppTheme.red500; borderColor: AppTheme.red500; fillColor: "white"
        text: "Unassign Table"
        OneTap.writes: true
        onClicked: { sheet.screenModel.unassignTable(sheet.bookingId); sheet.close() }
    }
}
