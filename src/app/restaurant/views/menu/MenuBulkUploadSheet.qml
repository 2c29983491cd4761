import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// "Bulk Upload Menu Items": a side sheet from the right with the instructions, what the system
// already holds, the file, the kitchen station and "Start Upload". Every opening starts afresh.
Drawer {
    id: drawer
    objectName: "bulkUploadSheet"
    PopupStack.member: true
    edge: Qt.RightEdge
    modal: true
    focus: true
    dragMargin: 0
    width: sheet.sheetWidth(Overlay.overlay ? Overlay.overlay.width : 1000)
    height: Overlay.overlay ? Overlay.overlay.height : 800
    enter: Transition { NumberAnimation { property: "position"; to: 1; duration: 300; easing.type: Easing.OutCubic } }
    readonly property alias sheet: sheet
    function openFresh() { sheet.reset(); open() }

    RestaurantBulkImportSheet {
        id: sheet
        onCloseRequested: drawer.close()
    }

    component SheetCard: Rectangle {
        default property alias content: cardColumn.data
        property string number
        property string title
        width: parent ? parent.width : 100
        height: cardColumn.implicitHeight + 28
        radius: AppTheme.radiusXl
        color: AppTheme.cardFill
        border.color: AppTheme.divider
        Column {
            id: cardColumn
            x: 14; y: 14
            width: parent.width - 28
            spacing: AppTheme.spacingMd
            Row {
                spacing: AppTheme.spacingMd
                visible: title.length > 0
                Rectangle {
                    visible: number.length > 0
                    width: 22; height: 22; radius: 11; color: AppTheme.selection
                    Label { anchors.centerIn: parent; text: number; color: "white"; font.bold: true; font.pixelSize: AppTheme.fontSmall }
                }
                Label { text: title; font.bold: true; font.pixelSize: AppTheme.fontSubheading }
            }
        }
    }
    component Chip: Rectangle {
        property alias text: chipLabel.text
        property color tint: AppTheme.surfaceMuted
        radius: AppTheme.radiusMd; height: 24; width: chipLabel.implicitWidth + 14; color: tint
        Label { id: chipLabel; anchors.centerIn: parent; font.pixelSize: AppTheme.fontSmall }
    }
    component ColumnRow: RowLayout {
        property var column
        width: parent ? parent.width : 100
        spacing: AppTheme.spacingMd
        Chip { text: column.name; tint: column.required ? AppTheme.green100 : AppTheme.surfaceMuted }
        Label { Layout.fillWidth: true; text: column.description; wrapMode: Text.Wrap; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
        Label { visible: column.required; text: "Required"; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.green700 }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: AppTheme.spacing3xl
            Column {
                Layout.fillWidth: true
                Label { text: "Bulk Upload Menu Items"; font.pixelSize: AppTheme.fontTitle; font.bold: true }
                Label { text: "Import menu items from a CSV file"; color: AppTheme.textSecondary }
            }
            MixedCaseButton { objectName: "sampleButton"; text: "Sample"; flat: true; onClicked: sheet.saveTemplate() }
            ToolButton { objectName: "closeSheet"; text: "✕"; onClicked: drawer.close() }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: AppTheme.divider }
        Flickable {
            objectName: "sheetFlick"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: cards.implicitHeight + 32
            clip: true
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: cards
                x: 16; y: 16
                width: parent.width - 32
                spacing: AppTheme.spacingXl

                SheetCard {
                    number: "1"; title: "Import Instructions"
                    Label { text: "Required Columns in the CSV file:"; font.bold: true }
                    Repeater { model: sheet.requiredColumns; delegate: ColumnRow { required property var modelData; column: modelData } }
                    Label { text: "Optional Columns:"; font.bold: true }
                    Repeater { model: sheet.optionalColumns; delegate: ColumnRow { required property var modelData; column: modelData } }
                }
                SheetCard {
                    title: "Available In System"
                    Label { objectName: "categoriesTitle"; text: sheet.categoriesTitle; font.bold: true }
                    Flow { width: parent.width; spacing: AppTheme.spacingSm; Repeater { model: sheet.categoryNames; delegate: Chip { required property string modelData; text: modelData } } }
                    Label { objectName: "menusTitle"; text: sheet.menusTitle; font.bold: true }
                    Flow { width: parent.width; spacing: AppTheme.spacingSm; Repeater { model: sheet.menuNames; delegate: Chip { required property string modelData; text: modelData } } }
                    Label {
                        width: parent.width
                        wrapMode: Text.Wrap
                        font.pixelSize: AppTheme.fontSmall
                        color: AppTheme.textSecondary
                        text: "💡 You can use existing categories and menus or specify new ones in CSV that will be automatically created."
                    }
                }
                SheetCard {
                    number: "2"; title: "Upload File"
                    Rectangle {
                        objectName: "fileArea"
                        width: parent.width
                        height: 120
                        radius: AppTheme.radiusLg
                        color: AppTheme.surfaceSubtle
                        border.color: sheet.fileRefusal.length > 0 ? AppTheme.red500 : sheet.hasFile ? AppTheme.emerald500 : AppTheme.divider
                        MouseArea { anchors.fill: parent; onClicked: sheet.pickFile() }
                        Column {
                            anchors.centerIn: parent
                            spacing: AppTheme.spacingXs
                            visible: !sheet.hasFile
                            StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "upload"; color: AppTheme.textMuted; width: 28; height: 28 }
                            Label { anchors.horizontalCenter: parent.horizontalCenter; text: "Choose CSV File"; font.bold: true }
                            Label { anchors.horizontalCenter: parent.horizontalCenter; objectName: "fileHint"; text: "Supports .csv saved as UTF-8 (Max 10 MB)"; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                        }
                        Column {
                            anchors.centerIn: parent
                            spacing: AppTheme.spacingXs
                            visible: sheet.hasFile
                            StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; name: sheet.fileRefusal.length > 0 ? "alert" : "checkCircle"; color: sheet.fileRefusal.length > 0 ? AppTheme.red500 : AppTheme.emerald500; width: 26; height: 26 }
                            Label { objectName: "chosenFileName"; anchors.horizontalCenter: parent.horizontalCenter; text: sheet.fileName; font.bold: true }
                            Label { objectName: "chosenFileSize"; anchors.horizontalCenter: parent.horizontalCenter; text: sheet.fileSizeText; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                            MixedCaseButton {
                                objectName: "removeFileButton"
                                anchors.horizontalCenter: parent.horizontalCenter
                                flat: true
                                text: "Remove file"
                                onClicked: sheet.removeFile()
                            }
                        }
                    }
                }
                SheetCard {
                    number: "3"; title: "Select Kitchen Station"
                    Repeater {
                        model: sheet.stations
                        delegate: Rectangle {
                            id: stationRow
                            required property string modelData
                            readonly property bool chosen: modelData === sheet.station
                            objectName: "station_" + modelData
                            width: parent.width
                            height: 40
                            radius: AppTheme.radiusMd
                            color: chosen ? AppTheme.indigo50 : "transparent"
                            border.color: chosen ? AppTheme.selection : AppTheme.divider
                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: AppTheme.spacingLg
                                Label { text: stationRow.chosen ? "◉" : "○"; color: AppTheme.selection }
                                Label { Layout.fillWidth: true; text: stationRow.modelData; font.bold: stationRow.chosen }
                            }
                            MouseArea { anchors.fill: parent; onClicked: sheet.selectStation(stationRow.modelData) }
                        }
                    }
                }
                SheetCard {
                    Row {
                        spacing: AppTheme.spacingSm
                        StrokeIcon { name: sheet.fileRefusal.length > 0 ? "alert" : "checkCircle"; color: sheet.fileRefusal.length > 0 ? AppTheme.red500 : sheet.hasFile ? AppTheme.emerald500 : AppTheme.textMuted; width: 16; height: 16 }
                        Label { objectName: "fileSummary"; text: sheet.fileSummary }
                    }
                    Row {
                        spacing: AppTheme.spacingSm
                        StrokeIcon { name: "checkCircle"; color: AppTheme.emerald500; width: 16; height: 16 }
                        Label { objectName: "stationSummary"; text: sheet.stationSummary }
                    }
                    Rectangle {
                        objectName: "fileRefusalBox"
                        visible: sheet.fileRefusal.length > 0
                        width: parent.width
                        height: visible ? refusalText.implicitHeight + 20 : 0
                        radius: AppTheme.radiusMd
                        color: AppTheme.red50
                        border.color: AppTheme.red200
                        Label {
                            id: refusalText
                            objectName: "fileRefusalText"
                            x: 10; y: 10
                            width: parent.width - 20
                            text: sheet.fileRefusal
                            wrapMode: Text.Wrap
                            color: AppTheme.red800
                        }
                    }
                    Rectangle {
                        objectName: "importResult"
                        visible: sheet.skippedRows.length > 0
                        width: parent.width
                        height: visible ? resultColumn.implicitHeight + 20 : 0
                        radius: AppTheme.radiusMd
                        color: AppTheme.amber50
                        border.color: AppTheme.amber300
                        Column {
                            id: resultColumn
                            x: 10; y: 10
                            width: parent.width - 20
                            spacing: AppTheme.spacingXs
                            Label { objectName: "importResultText"; width: parent.width; text: sheet.resultText; font.bold: true; color: AppTheme.amber800; wrapMode: Text.Wrap }
                            Repeater {
                                model: sheet.skippedRows
                                delegate: Label {
                                    required property string modelData
                                    width: resultColumn.width
                                    text: "• " + modelData
                                    wrapMode: Text.Wrap
                                    font.pixelSize: AppTheme.fontSmall
                                    color: AppTheme.amber900
                                }
                            }
                        }
                    }
                    MixedCaseButton {
                        objectName: "startUploadButton"
                        width: parent.width
                        highlighted: true
                        enabled: sheet.canUpload
                        text: sheet.uploading ? "Uploading..." : "Start Upload"
                        OneTap.writes: true
                        onClicked: sheet.startUpload()
                        BusyIndicator { x: 8; anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20; running: sheet.uploading; visible: running }
                    }
                }
            }
        }
    }
}
