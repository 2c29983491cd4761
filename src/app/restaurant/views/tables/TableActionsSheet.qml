import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// A table's actions: the four statuses, the POS for this table and a new QR code.
BottomSheet {
    id: sheet
    objectName: "tableActionsSheet"
    property QtObject screenModel
    property var cell: ({})
    // "Regenerate QR Code": the screen asks first.
    signal regenerateRequested(string tableId)
    title: cell.sheetTitle !== undefined ? cell.sheetTitle : ""

    function openFor(c) { cell = c; open() }

    RowLayout {
        width: parent.width - 40
        x: 20
        Label { text: "Change Availability Status:"; color: AppTheme.textSubdued; font.pixelSize: AppTheme.fontBody }
        Item { Layout.fillWidth: true }
        Rectangle {
            radius: AppTheme.radiusLg
            color: AppTheme.surfaceMuted
            implicitWidth: persons.implicitWidth + 16
            implicitHeight: 24
            Label { id: persons; anchors.centerIn: parent; text: sheet.cell.personsText !== undefined ? sheet.cell.personsText : ""; font.pixelSize: AppTheme.fontSmall }
        }
    }
    RowLayout {
        width: parent.width - 40
        x: 20
        spacing: AppTheme.spacingMd
        Repeater {
            model: sheet.screenModel.quickStatusButtons
            AbstractButton {
                id: statusButton
                required property var modelData
                readonly property bool marked: sheet.cell.status === modelData.status
                readonly property color tint: modelData.color
                objectName: "quickStatus_" + modelData.label
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 40
                text: modelData.label
                background: Rectangle {
                    radius: AppTheme.radiusLg
                    color: statusButton.marked ? Qt.rgba(statusButton.tint.r, statusButton.tint.g, statusButton.tint.b, 0.15) : "white"
                    border.color: statusButton.marked ? statusButton.modelData.color : AppTheme.divider
                    border.width: statusButton.marked ? 1.4 : 1
                }
                contentItem: Label {
                    text: statusButton.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: statusButton.marked ? statusButton.modelData.color : AppTheme.textBody
                    font.bold: statusButton.marked
                }
                onClicked: {
                    sheet.screenModel.quickStatus(sheet.cell.tableId, modelData.status)
                    sheet.close()
                }
            }
        }
    }
    SlateButton {
        objectName: "sheetOpenPos"
        x: 20
        width: parent.width - 40
        implicitHeight: 42
        text: sheet.cell.openPosLabel !== undefined ? sheet.cell.openPosLabel : ""
        onClicked: {
            sheet.screenModel.handOff(sheet.cell.tableId)
            sheet.close()
        }
    }
    SlateButton {
        objectName: "sheetRegenerateQr"
        visible: sheet.screenModel ? sheet.screenModel.canUpdate : false
        x: 20
        width: parent.width - 40
        implicitHeight: 42
        filled: false
        text: "Regenerate QR Code"
        onClicked: {
            const id = sheet.cell.tableId
            sheet.close()
            sheet.regenerateRequested(id)
        }
    }
}
