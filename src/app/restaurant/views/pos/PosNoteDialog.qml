import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// A cart line's cooking or serving note.
Dialog {
    id: dialog
    objectName: "posNoteDialog"
    PopupStack.member: true
    property alias cartIndex: nm.cartIndex
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(460, parent ? parent.width - 32 : 460)
    padding: AppTheme.spacing4xl
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    PosNoteDialogModel { id: nm }
    onAboutToShow: noteField.text = nm.initialNote

    header: RowLayout {
        spacing: AppTheme.spacingMd
        Item { Layout.preferredWidth: 10 }
        StrokeIcon { Layout.topMargin: AppTheme.spacing2xl; width: 20; height: 20; name: "note"; color: AppTheme.selection }
        Label {
            Layout.topMargin: AppTheme.spacing2xl
            Layout.fillWidth: true
            text: "Item Cooking Note"
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontHeadingSmall
            font.weight: Font.ExtraBold
        }
        ToolButton {
            Layout.topMargin: AppTheme.spacingMd
            objectName: "noteClose"
            contentItem: StrokeIcon { name: "close"; color: AppTheme.textSecondary }
            onClicked: dialog.close()
        }
    }
    contentItem: ColumnLayout {
        spacing: AppTheme.spacing2xl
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
            spacing: AppTheme.spacingMd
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
