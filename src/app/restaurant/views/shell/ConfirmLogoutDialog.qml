import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quenmora

// The sign-out confirmation; "Logout" confirms, "Cancel" or a dismissal keeps the session.
Dialog {
    id: dialog
    objectName: "confirmLogoutDialog"
    PopupStack.member: true
    signal confirmed()
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(440, parent ? parent.width - 48 : 440)
    header: RowLayout {
        spacing: AppTheme.spacingLg
        Item { Layout.preferredWidth: 14 }
        Rectangle {
            Layout.topMargin: AppTheme.spacing4xl
            Layout.preferredWidth: 38; Layout.preferredHeight: 38
            radius: 19
            color: AppTheme.red100
            StrokeIcon { anchors.centerIn: parent; width: 20; height: 20; name: "logout"; color: AppTheme.danger }
        }
        Label {
            Layout.topMargin: AppTheme.spacing4xl
            text: "Confirm Logout"
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.ExtraBold
            color: AppTheme.textPrimary
        }
    }
    Label {
        width: parent ? parent.width : 380
        text: "Are you sure you want to log out from this restaurant terminal? Your session token will be revoked securely."
        wrapMode: Text.Wrap
        color: AppTheme.textSecondary
        font.family: AppTheme.bodyFont
    }
    footer: DialogButtonBox {
        MixedCaseButton {
            objectName: "cancelLogout"
            text: "Cancel"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        MixedCaseButton {
            objectName: "confirmLogout"
            OneTap.writes: true
            text: "Logout"
            highlighted: true
            Material.background: AppTheme.danger
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
    onAccepted: dialog.confirmed()
}
