import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The order placed from the cart had its answer lost, and more than one of the server's new
// orders could be it: the cashier chooses it, or sends the cart as a new order. Nothing is sent
// until then.
Dialog {
    id: dialog
    objectName: "lostOrderDialog"
    PopupStack.member: true
    property string question
    // Maps of "id" and "text", one per order that could be it.
    property var candidates: []
    signal chosen(string orderId)
    signal sentAsNew()
    function offer(text, offered) {
        question = text
        candidates = offered
        open()
    }
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(520, parent ? parent.width - 48 : 520)
    title: "Which order is this cart?"
    contentItem: ColumnLayout {
        spacing: AppTheme.spacingMd
        Label {
            objectName: "lostOrderQuestion"
            Layout.fillWidth: true
            text: dialog.question
            wrapMode: Text.Wrap
            color: AppTheme.textSecondary
            font.family: AppTheme.bodyFont
        }
        ListView {
            objectName: "lostOrderCandidates"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 280)
            clip: true
            spacing: AppTheme.spacingSm
            model: dialog.candidates
            delegate: AdminButton {
                objectName: "lostOrderCandidate" + index
                width: ListView.view.width
                text: modelData.text
                kind: "plain"
                onClicked: {
                    dialog.close()
                    dialog.chosen(modelData.id)
                }
            }
        }
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: AppTheme.spacingMd
        padding: AppTheme.spacing3xl
        AdminButton {
            objectName: "lostOrderSendNew"
            OneTap.writes: true
            text: "None of These: Send as New"
            kind: "filled"
            onClicked: {
                dialog.close()
                dialog.sentAsNew()
            }
        }
        AdminButton {
            objectName: "lostOrderCancel"
            text: "Cancel"
            kind: "plain"
            onClicked: dialog.close()
        }
    }
}
