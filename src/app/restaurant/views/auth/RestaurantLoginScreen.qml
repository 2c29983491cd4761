import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quenmora

// The sign-in screen: a page of its own before sign-in, or the main screen's content while
// nobody is signed in.
AuthPageFrame {
    id: screen
    objectName: "RestaurantLoginScreen"
    property alias form: loginForm

    RestaurantLoginForm { id: loginForm }

    RowLayout {
        spacing: AppTheme.spacingLg
        Image {
            id: brandLogo
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            source: "qrc:/qt/qml/Quenmora/assets/app_icons_logo/App_Logo.png"
            fillMode: Image.PreserveAspectFit
            sourceSize: Qt.size(36, 36)
            visible: status !== Image.Error
        }
        StrokeIcon {
            Layout.preferredWidth: 30
            Layout.preferredHeight: 30
            visible: brandLogo.status === Image.Error
            name: "cutlery"
            color: AppTheme.authBrand
        }
        Label {
            text: "Quenmora ERP"
            color: AppTheme.authBrand
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.ExtraBold
        }
    }
    Label {
        Layout.topMargin: AppTheme.spacing6xl
        text: "Sign In"
        color: "white"
        font.family: AppTheme.titleFont
        font.pixelSize: AppTheme.fontDisplaySmall
        font.weight: Font.ExtraBold
    }
    Label {
        Layout.topMargin: AppTheme.spacingSm
        Layout.fillWidth: true
        text: "Welcome back! Enter your credentials to access your restaurant terminal."
        color: Qt.rgba(1, 1, 1, 0.65)
        wrapMode: Text.Wrap
        font.family: AppTheme.titleFont
        font.pixelSize: AppTheme.fontBodyLarge
    }

    AuthFieldLabel { Layout.topMargin: AppTheme.spacing6xl; text: "Email Address" }
    AuthTextField {
        id: emailField
        objectName: "emailField"
        icon: "mail"
        placeholder: RestaurantAuthRules.demoEmail
        inputMethodHints: Qt.ImhEmailCharactersOnly
        errorText: loginForm.emailError
        text: loginForm.email
        onEdited: loginForm.email = text
        onAccepted: passwordField.focusInput()
    }
    AuthFieldLabel { Layout.topMargin: AppTheme.spacing2xl; text: "Password" }
    AuthTextField {
        id: passwordField
        objectName: "passwordField"
        icon: "lock"
        placeholder: "••••••••"
        secret: true
        revealed: !loginForm.obscurePassword
        onRevealedChanged: loginForm.obscurePassword = !revealed
        errorText: loginForm.passwordError
        text: loginForm.password
        onEdited: loginForm.password = text
        onAccepted: loginForm.submit()
    }

    RowLayout {
        Layout.topMargin: AppTheme.spacingLg
        Layout.fillWidth: true
        CheckBox {
            id: remember
            objectName: "rememberMe"
            checked: loginForm.rememberMe
            onToggled: loginForm.rememberMe = checked
            Material.accent: AppTheme.authButtonStart
            Material.foreground: "white"
            text: "Remember Me"
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontBody
        }
        Item { Layout.fillWidth: true }
        AuthLink {
            objectName: "forgotLink"
            text: "Forgot Password?"
            onClicked: loginForm.openForgotPassword()
        }
    }

    AuthPrimaryButton {
        objectName: "signInButton"
        Layout.topMargin: AppTheme.spacing2xl
        Layout.fillWidth: true
        text: "Sign In"
        busy: loginForm.isLoading
        enabled: !busy && loginForm.waitSeconds === 0
        OneTap.writes: true
        onClicked: loginForm.submit()
    }
    // The server's wait after too many failed sign-ins, counted down until the e-mail may try again.
    Label {
        objectName: "signInWait"
        Layout.topMargin: AppTheme.spacingMd
        Layout.fillWidth: true
        visible: loginForm.waitSeconds > 0
        text: loginForm.waitText
        color: AppTheme.amber300
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.family: AppTheme.titleFont
        font.pixelSize: AppTheme.fontBody
        font.weight: Font.DemiBold
    }
    Button {
        objectName: "demoButton"
        Layout.topMargin: AppTheme.spacingLg
        Layout.fillWidth: true
        implicitHeight: 48
        flat: true
        onClicked: loginForm.fillDemoCredentials()
        background: Rectangle {
            radius: AppTheme.radius2xl
            color: parent.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
            border.color: Qt.rgba(1, 1, 1, 0.25)
        }
        contentItem: Item {
            Row {
                spacing: AppTheme.spacingMd
                anchors.centerIn: parent
                StrokeIcon { width: 18; height: 18; name: "bolt"; color: AppTheme.authBrand; anchors.verticalCenter: parent.verticalCenter }
                Label {
                    text: "Demo Login"
                    color: "white"
                    font.family: AppTheme.titleFont
                    font.pixelSize: AppTheme.fontBodyLarge
                    font.weight: Font.Bold
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
    Row {
        Layout.topMargin: AppTheme.spacing3xl
        Label {
            text: "Don't have an account?"
            color: Qt.rgba(1, 1, 1, 0.65)
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontBody
        }
        AuthLink {
            objectName: "signUpLink"
            text: "  Sign Up"
            onClicked: loginForm.openSignUp()
        }
    }
    Button {
        objectName: "guestButton"
        Layout.topMargin: AppTheme.spacingSm
        Layout.alignment: Qt.AlignHCenter
        flat: true
        onClicked: loginForm.continueAsGuest()
        background: Item {}
        contentItem: Row {
            spacing: AppTheme.spacingSm
            Label {
                text: "Continue as Guest to Dashboard"
                color: AppTheme.authBrand
                font.family: AppTheme.titleFont
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.Bold
                anchors.verticalCenter: parent.verticalCenter
            }
            StrokeIcon { width: 16; height: 16; name: "arrowRight"; color: AppTheme.authBrand; anchors.verticalCenter: parent.verticalCenter }
        }
    }
}
