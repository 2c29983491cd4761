import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// "Import Customers": pick a comma-separated file, see how many rows it holds, import them and
// read which rows the server refused and why.
Dialog {
    id: dialog
    objectName: "customerImportDialog"
    PopupStack.member: true
    property QtObject importer
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(440, parent ? parent.width - 32 : 440)
    height: Math.min(implicitHeight, parent ? parent.height * 0.88 : 640)
    padding: AppTheme.spacing4xl
    closePolicy: importer && importer.running ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    header: RowLayout {
        Label {
            Layout.leftMargin: AppTheme.spacing4xl; Layout.topMargin: AppTheme.spacing3xl
            Layout.fillWidth: true
            text: "Import Customers"
            font.pixelSize: AppTheme.fontTitle; font.weight: Font.Bold
        }
        AdminButton { Layout.rightMargin: AppTheme.spacingLg; Layout.topMargin: AppTheme.spacingLg; kind: "plain"; iconName: "close"; enabled: !dialog.importer.running; onClicked: dialog.close() }
    }

    contentItem: Flickable {
        implicitHeight: body.implicitHeight
        contentHeight: body.implicitHeight
        clip: true
        Column {
            id: body
            width: parent.width
            spacing: AppTheme.spacingXl
            Rectangle {
                objectName: "dropZone"
                width: parent.width
                height: 120
                radius: AppTheme.radiusXl
                color: zoneHover.hovered ? AppTheme.surfaceMuted : AppTheme.surfaceSubtle
                border.color: AppTheme.divider
                HoverHandler { id: zoneHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: dialog.importer.pickFile() }
                Column {
                    anchors.centerIn: parent
                    spacing: AppTheme.spacingSm
                    StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 28; height: 28; name: "upload"; color: AppTheme.selection }
                    Label {
                        objectName: "fileLabel"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: dialog.importer.fileName.length > 0 ? dialog.importer.fileName : "Select .csv file"
                        font.weight: Font.Bold
                    }
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: "Tap to browse file from device"; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                }
            }
            Label {
                objectName: "fileSummary"
                visible: text.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                text: dialog.importer.fileError.length > 0 ? dialog.importer.fileError
                      : dialog.importer.rowCount > 0 ? dialog.importer.rowCount + " customers to import" : ""
                color: dialog.importer.fileError.length > 0 ? AppTheme.danger : AppTheme.textPrimary
            }
            Rectangle {
                width: parent.width
                height: note.implicitHeight + 20
                radius: AppTheme.radiusLg
                color: AppTheme.blue50
                RowLayout {
                    x: 10; y: 10
                    width: parent.width - 20
                    StrokeIcon { Layout.preferredWidth: 16; Layout.preferredHeight: 16; Layout.alignment: Qt.AlignTop; name: "alert"; color: AppTheme.blue600 }
                    Label {
                        id: note
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "Use a comma-separated file whose first line names the columns. Required columns: Name, Phone. Optional: Email, Address."
                        font.pixelSize: AppTheme.fontSmall
                        color: AppTheme.blue900
                    }
                }
            }
            BusyIndicator { visible: dialog.importer.running; running: visible; anchors.horizontalCenter: parent.horizontalCenter }
            Label {
                objectName: "importResult"
                visible: text.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                text: dialog.importer.resultText
                font.weight: Font.Bold
            }
            Repeater {
                model: dialog.importer.refusals
                Label {
                    width: body.width
                    wrapMode: Text.Wrap
                    text: modelData
                    font.pixelSize: AppTheme.fontSmall
                    color: AppTheme.danger
                }
            }
        }
    }

    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: AppTheme.spacingMd
        padding: AppTheme.spacing3xl
        AdminButton {
            objectName: "importRowsButton"
            text: "Import"
            kind: "filled"
            accent: AppTheme.primary
            active: dialog.importer.canImport
            busy: dialog.importer.running
            OneTap.writes: true
            onClicked: dialog.importer.startImport()
        }
        AdminButton { text: dialog.importer.resultText.length > 0 ? "Close" : "Cancel"; kind: "plain"; enabled: !dialog.importer.running; onClicked: dialog.close() }
    }
}
