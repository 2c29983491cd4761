import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The number of guests of the order.
Dialog {
    id: dialog
    objectName: "posPaxDialog"
    PopupStack.member: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(340, parent ? parent.width - 32 : 340)
    padding: AppTheme.spacing4xl
    title: "Number of Guests (Pax)"
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    PosPaxDialogModel { id: pax }
    onAboutToShow: { paxField.text = pax.initialText; paxField.forceActiveFocus() }

    contentItem: ColumnLayout {
        spacing: AppTheme.spacing2xl
        TextField {
            id: paxField
            objectName: "paxField"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            inputMethodHints: Qt.ImhDigitsOnly
            font.pixelSize: AppTheme.fontFigure
            font.weight: Font.Bold
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: AppTheme.spacingMd
            PosButton { objectName: "paxCancel"; text: "Cancel"; onClicked: dialog.close() }
            PosButton {
                objectName: "paxSave"
                text: "Save"
                filled: true
                onClicked: { pax.save(paxField.text); dialog.close() }
            }
        }
    }
}
