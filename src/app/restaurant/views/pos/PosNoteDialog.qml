import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// A cart line's cooking or serving note.
Dialog {
    id: dialog
    objectName: "posNoteDialog"
    property alias cartIndex: nm.cartIndex
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(460, parent ? parent.width - 32 : 460)
    padding: 18
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    PosNoteDialogModel { id: nm }
    onAboutToShow: noteField.text = nm.initialNote

    header: RowLayout {
        spacing: 8
        Item { Layout.preferredWidth: 10 }
        StrokeIcon { Layout.topMargin: 14; width: 20; height: 20; name: "note"; color: AppTheme.selection }
        Label {
            Layout.topMargin: 14
            Layout.fillWidth: true
            text: "Item Cooking Note"
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontHeadingSmall
            font.weight: Font.ExtraBold
        }
        ToolButton {
            Layout.topMargin: 8
            objectName: "noteClose"
            contentItem: StrokeIcon { name: "close"; color: AppTheme.textSecondary }
            onClicked: dialog.close()
        }
    }
    contentItem: ColumnLayout {
        spacing: 14
        TextArea {
            id: noteField
            objectName: "noteField"
            Layout.fillWidth: true
            Layout.preferredHeight: 84
            wrapMode: TextEdit.Wrap
            placeholderText: "Enter cooking or serving instructions..."
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            PosButton { objectName: "noteCancel"; text: "Cancel"; onClicked: dialog.close() }
            PosButton {
                objectName: "noteSave"
                text: "Save Note"
                filled: true
                onClicked: { nm.save(noteField.text); dialog.close() }
            }
        }
    }
}
