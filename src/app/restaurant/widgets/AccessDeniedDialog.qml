import QtQuick
import QtQuick.Controls
import Quenmora

// The modal alert of a refused permission check, with one "OK" button.
Dialog {
    id: dialog
    objectName: "accessDeniedDialog"
    property string message
    function showFor(titleText, messageText) {
        title = titleText
        message = messageText
        open()
    }
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(420, parent ? parent.width - 48 : 420)
    title: "Access Denied"
    standardButtons: Dialog.Ok
    Label {
        objectName: "accessDeniedText"
        width: parent ? parent.width : 360
        text: dialog.message
        wrapMode: Text.Wrap
        font.family: AppTheme.bodyFont
        color: AppTheme.textPrimary
    }
}
