import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

Item {
    id: root
    width: 1300
    height: 860

    Loader {
        id: app
        anchors.fill: parent
        active: false
        source: "qrc:/qt/qml/Quenmora/Main.qml"
    }

    TestCase {
        name: "App"
        when: windowShown

        function navigator() { return findChild(app.item, "navigator") }

        function test_startWithoutASessionShowsTheSignInPage() {
            Hooks.signOut()
            app.active = true
            tryVerify(() => app.item && RestaurantAppStartup.ready)
            tryCompare(RestaurantNavigationService, "pages", ["RestaurantLoginScreen"])
            tryVerify(() => navigator().currentItem && navigator().currentItem.objectName === "RestaurantLoginScreen")
            const login = navigator().currentItem

            // The sign-up link pushes its page over the sign-in page; Escape goes back.
            tryVerify(() => !navigator().busy)
            mouseClick(findChild(login, "signUpLink"))
            tryVerify(() => navigator().currentItem.objectName === "RestaurantRegisterScreen")
            compare(navigator().depth, 2)
            navigator().currentItem.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            tryCompare(navigator(), "depth", 1)
            compare(RestaurantNavigationService.pages, ["RestaurantLoginScreen"])
            tryVerify(() => !navigator().busy)

            // "Forgot Password?" then "Back to Sign In": two sign-in pages.
            mouseClick(findChild(navigator().currentItem, "forgotLink"))
            tryVerify(() => navigator().currentItem.objectName === "RestaurantForgotPasswordScreen")
            tryVerify(() => !navigator().busy)
            mouseClick(findChild(navigator().currentItem, "backLink"))
            tryVerify(() => navigator().currentItem.objectName === "RestaurantLoginScreen" && !navigator().busy)
            compare(navigator().depth, 2)

            // The guest entry: the shell with the sign-in form inside.
            mouseClick(findChild(navigator().currentItem, "guestButton"))
            tryVerify(() => navigator().currentItem.objectName === "RestaurantDesktopShell" && !navigator().busy)
            compare(navigator().depth, 1)
            verify(findChild(navigator().currentItem, "RestaurantLoginScreen"))
            app.active = false
        }
    }
}
