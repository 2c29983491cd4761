import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The password reset screen: asks the backend to e-mail a reset link.
AuthPageFrame {
    id: screen
    objectName: "RestaurantForgotPasswordScreen"
    property alias form: resetForm

    RestaurantForgotPasswordForm { id: resetForm }

    Label {
        text: "Forgot Password"
        color: "white"
        font.family: AppTheme.titleFont
        font.pixelSize: AppTheme.fontDisplaySmall
        font.weight: Font.ExtraBold
    }
    Label {
        objectName: "instructions"
        Layout.topMargin: AppTheme.spacingSm
        Layout.fillWidth: true
        text: resetForm.emailSent
              ? "Check your email inbox for a link to reset your account password. If you don't receive it shortly, check your spam folder."
              : "Enter your registered email address below and we'll send you instructions to reset your account password."
        color: Qt.rgba(1, 1, 1, 0.65)
        wrapMode: Text.Wrap
        font.family: AppTheme.titleFont
        font.pixelSize: AppTheme.fontBodyLarge
    }

    AuthFieldLabel { Layout.topMargin: AppTheme.spacing6xl; text: "Registered Email Address"; visible: !resetForm.emailSent }
    AuthTextField {
        id: emailField
        objectName: "emailField"
        visible: !resetForm.emailSent
        icon: "mail"
        placeholder: "owner@royalspice.in"
        inputMethodHints: Qt.ImhEmailCharactersOnly
        errorText: resetForm.emailError
        text: resetForm.email
        onEdited: resetForm.email = text
        onAccepted: resetForm.submit()
    }
    AuthPrimaryButton {
        objectName: "sendButton"
        visible: !resetForm.emailSent
        Layout.topMargin: AppTheme.spacing4xl
        Layout.fillWidth: true
        text: "Send Reset Instructions"
        busy: resetForm.isLoading
        OneTap.writes: true
        onClicked: resetForm.submit()
    }
    Rectangle {
        objectName: "sentNotice"
        visible: resetForm.emailSent
        Layout.topMargin: AppTheme.spacing6xl
        Layout.fillWidth: true
        implicitHeight: noticeRow.implicitHeight + 28
        radius: AppTheme.radius2xl
        color: Qt.rgba(0x10 / 255, 0xB9 / 255, 0x81 / 255, 0.15)
        border.color: Qt.rgba(0x10 / 255, 0xB9 / 255, 0x81 / 255, 0.40)
        RowLayout {
            id: noticeRow
            anchors.fill: parent
            anchors.margins: AppTheme.spacing2xl
            spacing: AppTheme.spacingXl
            StrokeIcon { Layout.preferredWidth: 22; Layout.preferredHeight: 22; name: "mailOpen"; color: AppTheme.authNoticeIcon }
            Label {
                Layout.fillWidth: true
                text: "Reset instructions sent! Please check your email inbox."
                color: "white"
                wrapMode: Text.Wrap
                font.family: AppTheme.titleFont
                font.pixelSize: AppTheme.fontBodyLarge
                font.weight: Font.DemiBold
            }
        }
    }
    Button {
        objectName: "backLink"
        Layout.topMargin: AppTheme.spacing4xl
        Layout.alignment: Qt.AlignHCenter
        flat: true
        onClicked: resetForm.backToSignIn()
        background: Item {}
        contentItem: Row {
            spacing: AppTheme.spacingSm
            StrokeIcon { width: 16; height: 16; name: "arrowLeft"; color: AppTheme.authLink; anchors.verticalCenter: parent.verticalCenter }
            Label {
                text: "Back to Sign In"
                color: AppTheme.authLink
                font.family: AppTheme.titleFont
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.Bold
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
