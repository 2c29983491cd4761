import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// One area's tables: tiles with status, seats, open order and bill, the hand-over to the POS,
// the server's QR picture of a table, and the add-table dialog for the area.
Item {
    id: root
    readonly property alias model: sheetModel
    readonly property alias sheet: sheet
    readonly property alias addDialog: addDialog
    readonly property alias qrModal: qrModal

    RestaurantAreaTablesSheet {
        id: sheetModel
        onAdded: (ok) => { if (ok) { addDialog.close(); sheet.open() } }
    }
    function openFor(id, name) { sheetModel.openFor(id, name); sheet.open() }
    function openAdd() { sheet.close(); sheetModel.openAddTable(); addDialog.open() }

    Popup {
        id: sheet
        objectName: "areaTablesSheet"
        PopupStack.member: true
        parent: Overlay.overlay
        modal: true
        dim: true
        padding: 0
        width: parent ? Math.min(parent.width, 760) : 760
        height: parent ? Math.min(parent.height * 0.86, 140 + (sheetModel.count === 0 ? 220
                         : Math.ceil(sheetModel.count / sheetModel.columns(width)) * 170 + 28)) : 600
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? parent.height - height : 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: Rectangle { color: "white"; radius: AppTheme.radius6xl }
        contentItem: ColumnLayout {
            spacing: 0
            Rectangle { Layout.alignment: Qt.AlignHCenter; Layout.topMargin: AppTheme.spacingLg; width: 44; height: 5; radius: 3; color: AppTheme.lineStrong }
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: AppTheme.spacing3xl
                spacing: AppTheme.spacingLg
                Label { text: "▦"; font.pixelSize: AppTheme.fontHeadline; color: AppTheme.selection }
                Column {
                    Layout.fillWidth: true
                    Label { width: parent.width; text: sheetModel.areaName; font.pixelSize: AppTheme.fontTitle; font.weight: Font.ExtraBold; elide: Text.ElideRight }
                    Row {
                        Label { objectName: "sheetTablesText"; text: sheetModel.tablesText; color: AppTheme.textSecondary }
                        Label { text: sheetModel.availableText; color: AppTheme.emerald500 }
                        Label { text: sheetModel.runningText; color: AppTheme.selection }
                    }
                }
                SlateButton { objectName: "sheetAddTable"; visible: sheetModel.canAddTable; text: "+ Add Table"; onClicked: root.openAdd() }
                ToolButton { text: "✕"; onClicked: sheet.close() }
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: AppTheme.divider }
            GridView {
                id: tiles
                objectName: "areaTiles"
                visible: sheetModel.count > 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.margins: AppTheme.spacing2xl
                clip: true
                readonly property int columns: sheetModel.columns(sheet.width)
                cellWidth: Math.floor(width / columns)
                cellHeight: columns === 1 ? 164 : 160
                model: sheetModel
                delegate: Item {
                    id: cell
                    required property var tile
                    width: tiles.cellWidth
                    height: tiles.cellHeight
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 5
                        radius: AppTheme.radiusXl
                        color: "white"
                        border.color: cell.tile.running ? AppTheme.selection : cell.tile.available ? AppTheme.emerald500 : AppTheme.divider
                        clip: true
                        Rectangle { width: parent.width; height: 4; color: cell.tile.statusColor }
                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: AppTheme.spacingLg
                            anchors.topMargin: AppTheme.spacingXl
                            spacing: AppTheme.spacingSm
                            RowLayout {
                                Layout.fillWidth: true
                                Column {
                                    Layout.fillWidth: true
                                    Label { width: parent.width; text: cell.tile.tableCode; font.bold: true; font.pixelSize: AppTheme.fontSubheading; elide: Text.ElideRight }
                                    Label { text: cell.tile.seatsText; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
                                }
                                ToolButton {
                                    objectName: "tileQr"
                                    visible: cell.tile.qrCodeUrl !== ""
                                    text: "▦"
                                    onClicked: qrModal.show(cell.tile)
                                }
                                Label { text: "● " + cell.tile.statusLabel; color: cell.tile.statusColor; font.pixelSize: AppTheme.fontSmall; font.bold: true }
                            }
                            RowLayout {
                                Layout.fillWidth: true
                                Label { visible: cell.tile.hasOrder; text: cell.tile.orderText; font.bold: true }
                                Label { visible: cell.tile.hasOrder && cell.tile.orderStatus !== ""; text: cell.tile.orderStatus; font.pixelSize: AppTheme.fontTiny; color: cell.tile.statusColor }
                                Label { visible: !cell.tile.hasOrder; text: "✓ Ready for guests"; color: AppTheme.emerald600 }
                                Item { Layout.fillWidth: true }
                                Label { text: cell.tile.hasOrder ? cell.tile.billText : "Available"; color: cell.tile.hasOrder ? AppTheme.textPrimary : AppTheme.textMuted; font.bold: cell.tile.hasOrder }
                            }
                            Item { Layout.fillHeight: true }
                            SlateButton {
                                objectName: "tileHandOff"
                                Layout.fillWidth: true
                                text: cell.tile.actionLabel
                                onClicked: { sheet.close(); sheetModel.handOff(cell.tile.tableId) }
                            }
                        }
                    }
                }
            }
            Column {
                objectName: "areaSheetEmpty"
                visible: sheetModel.count === 0
                Layout.fillWidth: true
                Layout.margins: AppTheme.spacing7xl
                spacing: AppTheme.spacingMd
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "▦"; font.pixelSize: AppTheme.fontDisplay; color: AppTheme.textMuted }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: sheetModel.emptyText; font.bold: true }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "Add a table to this area to begin taking orders & managing seats."; color: AppTheme.textSecondary }
                SlateButton { anchors.horizontalCenter: parent.horizontalCenter; visible: sheetModel.canAddTable; text: "Add First Table"; onClicked: root.openAdd() }
            }
        }
    }

    Popup {
        id: qrModal
        objectName: "tableQrModal"
        PopupStack.member: true
        property var tile: ({})
        function show(t) { tile = t; open() }
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: 340
        modal: true
        background: Rectangle { radius: AppTheme.radius3xl; color: "white" }
        contentItem: ColumnLayout {
            spacing: AppTheme.spacingLg
            RowLayout {
                Layout.fillWidth: true
                Label { Layout.fillWidth: true; text: qrModal.tile.qrTitle || ""; font.bold: true; font.pixelSize: AppTheme.fontHeadingSmall }
                ToolButton { text: "✕"; onClicked: qrModal.close() }
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 196; height: 196; radius: AppTheme.radiusLg; color: "white"; border.color: AppTheme.divider
                Image {
                    id: qrImage
                    anchors.centerIn: parent
                    width: 180; height: 180
                    fillMode: Image.PreserveAspectFit
                    source: qrModal.opened ? (qrModal.tile.qrCodeUrl || "") : ""
                }
                Column {
                    anchors.centerIn: parent
                    visible: qrImage.status === Image.Error
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: "⚠"; font.pixelSize: AppTheme.fontDisplaySmall; color: AppTheme.textMuted }
                    Label { text: "QR Image not available"; color: AppTheme.textSecondary }
                }
                BusyIndicator { anchors.centerIn: parent; running: qrImage.status === Image.Loading }
            }
            Label { Layout.alignment: Qt.AlignHCenter; text: qrModal.tile.qrLine || ""; color: AppTheme.textSubdued }
            SlateButton { Layout.fillWidth: true; text: "Close"; onClicked: qrModal.close() }
        }
    }

    Dialog {
        id: addDialog
        objectName: "addTableInAreaDialog"
        PopupStack.member: true
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(400, parent ? parent.width - 32 : 400)
        modal: true
        // A tap outside leaves it open; Escape closes it, unless the table is on its way.
        closePolicy: sheetModel.saving ? Popup.NoAutoClose : Popup.CloseOnEscape
        onOpened: codeField.forceActiveFocus()
        header: RowLayout {
            Label { Layout.fillWidth: true; Layout.margins: AppTheme.spacing3xl; text: sheetModel.addTitle; font.pixelSize: AppTheme.fontHeading; font.weight: Font.ExtraBold; elide: Text.ElideRight }
            ToolButton { text: "✕"; enabled: !sheetModel.saving; onClicked: addDialog.close() }
        }
        contentItem: ColumnLayout {
            spacing: AppTheme.spacingSm
            Label { text: "Table Code / Number"; font.weight: Font.DemiBold; color: AppTheme.textBody }
            TextField {
                id: codeField
                objectName: "areaTableCode"
                Layout.fillWidth: true
                enabled: !sheetModel.saving
                placeholderText: "e.g. T-01, Rooftop-1"
                text: sheetModel.code
                onTextEdited: sheetModel.code = text
            }
            Label { visible: text !== ""; text: sheetModel.codeError; color: AppTheme.danger; font.pixelSize: AppTheme.fontSmall }
            Label { text: "Seating Capacity"; font.weight: Font.DemiBold; color: AppTheme.textBody }
            RowLayout {
                ToolButton { objectName: "seatMinus"; text: "−"; enabled: !sheetModel.saving && sheetModel.seats > 1; onClicked: sheetModel.removeSeat() }
                Label { objectName: "seatsText"; text: sheetModel.seatsText; font.bold: true }
                ToolButton { objectName: "seatPlus"; text: "+"; enabled: !sheetModel.saving; onClicked: sheetModel.addSeat() }
            }
        }
        footer: RowLayout {
            Item { Layout.fillWidth: true }
            SlateButton { Layout.bottomMargin: AppTheme.spacing3xl; filled: false; enabled: !sheetModel.saving; text: "Cancel"; onClicked: addDialog.close() }
            SlateButton {
                objectName: "saveAreaTable"
                Layout.rightMargin: AppTheme.spacing3xl; Layout.bottomMargin: AppTheme.spacing3xl
                enabled: !sheetModel.saving
                text: sheetModel.saving ? "…" : "Save Table"
                OneTap.writes: true
                onClicked: sheetModel.saveTable()
            }
        }
    }
}
