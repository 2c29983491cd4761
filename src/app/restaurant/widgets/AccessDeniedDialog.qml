import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quenmora

// The modal alert of a refused permission check: a red crossed shield, the title, the text and
// one red "OK" button.
Dialog {
    id: dialog
    objectName: "accessDeniedDialog"
    PopupStack.member: true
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
    header: RowLayout {
        spacing: AppTheme.spacingLg
        Item { Layout.preferredWidth: 14 }
        Rectangle {
            Layout.topMargin: AppTheme.spacing4xl
            Layout.preferredWidth: 38; Layout.preferredHeight: 38
            radius: 19
            color: AppTheme.red100
            StrokeIcon { anchors.centerIn: parent; width: 20; height: 20; name: "shieldOff"; color: AppTheme.danger }
        }
        Label {
            objectName: "accessDeniedTitle"
            Layout.topMargin: AppTheme.spacing4xl
            text: dialog.title
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.ExtraBold
            color: AppTheme.textPrimary
        }
    }
    Label {
        objectName: "accessDeniedText"
        width: parent ? parent.width : 360
        text: dialog.message
        wrapMode: Text.Wrap
        font.family: AppTheme.bodyFont
        color: AppTheme.textPrimary
    }
    footer: DialogButtonBox {
        MixedCaseButton {
            objectName: "accessDeniedOk"
            text: "OK"
            highlighted: true
            Material.background: AppTheme.danger
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
