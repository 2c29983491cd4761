import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The restaurant sign-up screen: registers a restaurant with its administrator, who is then
// signed in.
AuthPageFrame {
    id: screen
    objectName: "RestaurantRegisterScreen"
    property alias form: registerForm

    RestaurantRegisterForm { id: registerForm }

    Label {
        text: "Create Account"
        color: "white"
        font.family: AppTheme.titleFont
        font.pixelSize: AppTheme.fontDisplaySmall
        font.weight: Font.ExtraBold
    }
    Label {
        Layout.topMargin: AppTheme.spacingSm
        Layout.fillWidth: true
        text: "Register your restaurant to start live table POS, billing & reporting."
        color: Qt.rgba(1, 1, 1, 0.65)
        wrapMode: Text.Wrap
        font.family: AppTheme.titleFont
        font.pixelSize: AppTheme.fontBodyLarge
    }
    Label {
        objectName: "registrationUnavailable"
        visible: !registerForm.registrationAvailable
        Layout.topMargin: AppTheme.spacingXl
        Layout.fillWidth: true
        text: RestaurantAuthRules.registrationUnavailableMessage
        color: AppTheme.authBrand
        wrapMode: Text.Wrap
        font.family: AppTheme.titleFont
        font.pixelSize: AppTheme.fontBody
        font.weight: Font.DemiBold
    }

    AuthFieldLabel { Layout.topMargin: AppTheme.spacing4xl; text: "Restaurant Name" }
    AuthTextField {
        id: restaurantField
        objectName: "restaurantNameField"
        icon: "shop"
        placeholder: "e.g. Royal Spice Bistro"
        errorText: registerForm.errors.restaurantName || ""
        text: registerForm.restaurantName
        onEdited: registerForm.restaurantName = text
        onAccepted: ownerField.focusInput()
    }
    AuthFieldLabel { Layout.topMargin: AppTheme.spacingXl; text: "Manager / Owner Name" }
    AuthTextField {
        id: ownerField
        objectName: "ownerNameField"
        icon: "person"
        placeholder: "e.g. Tavin Orlo"
        errorText: registerForm.errors.ownerName || ""
        text: registerForm.ownerName
        onEdited: registerForm.ownerName = text
        onAccepted: emailField.focusInput()
    }
    AuthFieldLabel { Layout.topMargin: AppTheme.spacingXl; text: "Official Email Address" }
    AuthTextField {
        id: emailField
        objectName: "emailField"
        icon: "mail"
        placeholder: "owner@royalspice.in"
        inputMethodHints: Qt.ImhEmailCharactersOnly
        errorText: registerForm.errors.email || ""
        text: registerForm.email
        onEdited: registerForm.email = text
        onAccepted: phoneField.focusInput()
    }
    AuthFieldLabel { Layout.topMargin: AppTheme.spacingXl; text: "Phone Number" }
    AuthTextField {
        id: phoneField
        objectName: "phoneField"
        icon: "phone"
        placeholder: "e.g. 9876543210"
        inputMethodHints: Qt.ImhDialableCharactersOnly
        errorText: registerForm.errors.phone || ""
        text: registerForm.phone
        onEdited: registerForm.phone = text
        onAccepted: passwordField.focusInput()
    }
    AuthFieldLabel { Layout.topMargin: AppTheme.spacingXl; text: "Password" }
    AuthTextField {
        id: passwordField
        objectName: "passwordField"
        icon: "lock"
        placeholder: "Minimum 6 characters"
        secret: true
        revealed: !registerForm.obscurePassword
        onRevealedChanged: registerForm.obscurePassword = !revealed
        errorText: registerForm.errors.password || ""
        text: registerForm.password
        onEdited: registerForm.password = text
        onAccepted: confirmField.focusInput()
    }
    AuthFieldLabel { Layout.topMargin: AppTheme.spacingXl; text: "Confirm Password" }
    AuthTextField {
        id: confirmField
        objectName: "confirmPasswordField"
        icon: "lock"
        placeholder: "Re-enter password"
        secret: true
        revealed: !registerForm.obscureConfirmPassword
        onRevealedChanged: registerForm.obscureConfirmPassword = !revealed
        errorText: registerForm.errors.confirmPassword || ""
        text: registerForm.confirmPassword
        onEdited: registerForm.confirmPassword = text
        onAccepted: registerForm.submit()
    }

    AuthPrimaryButton {
        objectName: "registerButton"
        Layout.topMargin: AppTheme.spacing4xl
        Layout.fillWidth: true
        text: "Register Restaurant"
        busy: registerForm.isLoading
        OneTap.writes: true
        onClicked: registerForm.submit()
    }
    Row {
        Layout.topMargin: AppTheme.spacing3xl
        Label {
            text: "Already have an account?"
            color: Qt.rgba(1, 1, 1, 0.65)
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontBody
        }
        AuthLink {
            objectName: "signInLink"
            text: "  Sign In"
            onClicked: registerForm.openSignIn()
        }
    }
}
