import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora

Item {
    id: root
    width: 1200
    height: 900

    Component { id: loginComponent; RestaurantLoginScreen { anchors.fill: parent } }
    Component { id: registerComponent; RestaurantRegisterScreen { anchors.fill: parent } }
    Component { id: forgotComponent; RestaurantForgotPasswordScreen { anchors.fill: parent } }

    TestCase {
        name: "AuthScreens"
        when: windowShown

        function find(item, name) { return findChild(item, name) }

        function test_signInValidatesOnlyWhenSubmitted() {
            const screen = createTemporaryObject(loginComponent, root)
            verify(screen)
            const email = find(screen, "emailField")
            compare(find(email, "errorLabel").visible, false)
            mouseClick(find(screen, "signInButton"))
            tryCompare(screen.form, "emailError", "Please enter your email address")
            compare(screen.form.passwordError, "Please enter your password")
            compare(find(email, "errorLabel").text, "Please enter your email address")
            verify(find(email, "errorLabel").visible)
            // Typing does not re-validate.
            find(email, "input").forceActiveFocus()
            keyClick(Qt.Key_A)
            compare(screen.form.email, "a")
            compare(screen.form.emailError, "Please enter your email address")
            mouseClick(find(screen, "signInButton"))
            tryCompare(screen.form, "emailError", "Please enter a valid email address")
        }

        function test_demoLoginOnlyFills() {
            const screen = createTemporaryObject(loginComponent, root)
            mouseClick(find(screen, "demoButton"))
            compare(screen.form.email, RestaurantAuthRules.demoEmail)
            verify(screen.form.password.length > 0)
            compare(find(find(screen, "emailField"), "input").text, RestaurantAuthRules.demoEmail)
            // The password stays hidden.
            compare(find(find(screen, "passwordField"), "input").echoMode, TextInput.Password)
            tryCompare(RestaurantSnackbarQueue, "message", "Demo Credentials filled: " + RestaurantAuthRules.demoEmail)
            compare(screen.form.isLoading, false)
        }

        function test_eyeButtonShowsThePassword() {
            const screen = createTemporaryObject(loginComponent, root)
            const field = find(screen, "passwordField")
            compare(find(field, "input").echoMode, TextInput.Password)
            mouseClick(find(field, "eyeButton"))
            compare(find(field, "input").echoMode, TextInput.Normal)
            compare(screen.form.obscurePassword, false)
        }

        function test_rememberMeStartsTicked() {
            const screen = createTemporaryObject(loginComponent, root)
            compare(screen.form.rememberMe, true)
            mouseClick(find(screen, "rememberMe"))
            compare(screen.form.rememberMe, false)
        }

        function test_linksPushTheirPagesOnce() {
            const screen = createTemporaryObject(loginComponent, root)
            RestaurantNavigationService.setFirstPage("RestaurantLoginScreen")
            mouseClick(find(screen, "signUpLink"))
            mouseClick(find(screen, "signUpLink"))
            compare(RestaurantNavigationService.pages, ["RestaurantLoginScreen", "RestaurantRegisterScreen"])
            RestaurantNavigationService.setFirstPage("RestaurantLoginScreen")
            mouseClick(find(screen, "forgotLink"))
            compare(RestaurantNavigationService.topPage, "RestaurantForgotPasswordScreen")
            mouseClick(find(screen, "guestButton"))
            compare(RestaurantNavigationService.pages, ["RestaurantDesktopShell"])
        }

        function test_cardSplitsOver800() {
            const screen = createTemporaryObject(loginComponent, root, { width: 801 })
            screen.anchors.fill = undefined
            screen.width = 801
            screen.height = 900
            verify(screen.split)
            const panel = find(screen, "authPanel")
            const form = find(screen, "authForm")
            verify(form.x > 0)
            fuzzyCompare(panel.width / find(screen, "authCard").width, 5 / 11, 0.001)
            screen.width = 800
            verify(!screen.split)
            tryCompare(form, "x", 0)
            verify(form.y >= panel.height)
        }

        function test_registerValidation() {
            const screen = createTemporaryObject(registerComponent, root)
            if (!screen.form.registrationAvailable) {
                // No admin-creation token in this build: the page says so and a tap sends nothing.
                verify(find(screen, "registrationUnavailable").visible)
                mouseClick(find(screen, "registerButton"))
                tryCompare(RestaurantSnackbarQueue, "message", RestaurantAuthRules.registrationUnavailableMessage)
                screen.form.validate()
            } else {
                mouseClick(find(screen, "registerButton"))
            }
            const e = screen.form.errors
            compare(e.restaurantName, "Please enter restaurant name")
            compare(e.ownerName, "Please enter manager or owner name")
            compare(e.email, "Please enter email address")
            compare(e.phone, "Please enter valid 10-digit mobile number")
            compare(e.password, "Password must be at least 6 characters")
            compare(e.confirmPassword, "Please confirm password")
            compare(find(find(screen, "phoneField"), "errorLabel").text, "Please enter valid 10-digit mobile number")
        }

        function test_registerSignInLinkReplacesThePage() {
            const screen = createTemporaryObject(registerComponent, root)
            RestaurantNavigationService.setFirstPage("RestaurantLoginScreen")
            RestaurantNavigationService.navigateToWidget("RestaurantRegisterScreen")
            mouseClick(find(screen, "signInLink"))
            compare(RestaurantNavigationService.pages, ["RestaurantLoginScreen", "RestaurantLoginScreen"])
        }

        function test_resetValidation() {
            const screen = createTemporaryObject(forgotComponent, root)
            mouseClick(find(screen, "sendButton"))
            compare(screen.form.emailError, "Please enter your email address")
            verify(find(screen, "sendButton").visible)
            verify(!find(screen, "sentNotice").visible)
        }
    }
}
