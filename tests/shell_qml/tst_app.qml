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

        function startOnTheSignInPage() {
            Hooks.signOut()
            app.active = true
            tryVerify(() => app.item && RestaurantAppStartup.ready)
            tryVerify(() => navigator().currentItem && navigator().currentItem.objectName === "RestaurantLoginScreen"
                      && !navigator().busy)
            return findChild(app.item, "pageStack")
        }
        function buildArea() { return findChild(app.item, "shellBuildArea") }

        // A sign-in builds the shell, its first screen with it, while the sign-in's own loads
        // run; it is shown only when asked for, as it was built, and destroyed once left.
        function test_theShellIsBuiltWhileTheSignInEnds() {
            const shelf = startOnTheSignInPage()
            verify(!shelf.built)
            Hooks.signIn(["Admin"], [])
            tryVerify(() => shelf.built)
            compare(navigator().currentItem.objectName, "RestaurantLoginScreen")
            const shell = findChild(buildArea(), "RestaurantDesktopShell")
            verify(shell)
            verify(findChild(shell, "dashboardScreen"))

            RestaurantNavigationService.replaceAllWith("RestaurantDesktopShell")
            tryVerify(() => navigator().currentItem === shell && !navigator().busy)
            compare(navigator().depth, 1)
            verify(!shelf.built)
            compare(buildArea().children.length, 0)

            RestaurantNavigationService.replaceAllWith("RestaurantLoginScreen")
            tryVerify(() => navigator().currentItem.objectName === "RestaurantLoginScreen" && !navigator().busy)
            tryVerify(() => !findChild(app.item, "RestaurantDesktopShell"))
            Hooks.signOut()
            app.active = false
        }

        // A sign-out ends the shell with the session: the sign-in page replaces it and the shell
        // is destroyed; the next user's sign-in builds one shell of their own.
        function test_aSignOutEndsTheShell() {
            failOnWarning(/qrc:\/qt\/qml\/Quenmora\//)
            const stack = startOnTheSignInPage()
            Hooks.signIn(["Admin"], [])
            RestaurantNavigationService.replaceAllWith("RestaurantDesktopShell")
            tryVerify(() => navigator().currentItem.objectName === "RestaurantDesktopShell" && !navigator().busy)
            Hooks.signOut()
            tryVerify(() => navigator().currentItem.objectName === "RestaurantLoginScreen" && !navigator().busy)
            compare(navigator().depth, 1)
            compare(RestaurantNavigationService.pages, ["RestaurantLoginScreen"])
            tryVerify(() => findChild(app.item, "RestaurantDesktopShell") === null)

            Hooks.signIn(["Waiter"], [])
            tryVerify(() => stack.built)
            RestaurantNavigationService.replaceAllWith("RestaurantDesktopShell")
            tryVerify(() => navigator().currentItem.objectName === "RestaurantDesktopShell" && !navigator().busy)
            compare(navigator().depth, 1)
            verify(!stack.built && !stack.building)
            compare(buildArea().children.length, 0)
            Hooks.signOut()
            app.active = false
        }

        // The app's page closed while the shell is being built: the build ends with it, touching
        // nothing of the page, and the next page builds its own.
        function test_closingThePageWhileTheShellIsBuilt() {
            failOnWarning(/qrc:\/qt\/qml\/Quenmora\//)
            for (let pause = 0; pause < 20; pause += 5) {
                startOnTheSignInPage()
                Hooks.signIn(["Admin"], [])
                wait(pause)
                Hooks.signOut()
                app.active = false
                wait(30)
            }
            const shelf = startOnTheSignInPage()
            Hooks.signIn(["Admin"], [])
            tryVerify(() => shelf.built)
            RestaurantNavigationService.replaceAllWith("RestaurantDesktopShell")
            tryVerify(() => navigator().currentItem.objectName === "RestaurantDesktopShell" && !navigator().busy)
            Hooks.signOut()
            app.active = false
        }

        // A shell built for a user who then signs out, before it was shown or while it was being
        // built, is destroyed: the next user's sign-in builds one of their own.
        function test_aShellNotShownGoesWithTheSignOut() {
            const shelf = startOnTheSignInPage()
            Hooks.signIn(["Admin"], [])
            tryVerify(() => shelf.built)
            const first = findChild(buildArea(), "RestaurantDesktopShell")
            verify(first)
            Hooks.signOut()
            verify(!shelf.built)
            tryVerify(() => findChild(buildArea(), "RestaurantDesktopShell") === null)

            // Signed out while the build runs: nothing is left behind once it ends.
            Hooks.signIn(["Waiter"], [])
            verify(shelf.building || shelf.built)
            Hooks.signOut()
            verify(!shelf.building && !shelf.built)
            // The window draws on (a build would go on between frames): nothing comes of it.
            for (let i = 0; i < 3; ++i)
                verify(Painted.frame(app.item))
            verify(!shelf.built)
            tryVerify(() => findChild(buildArea(), "RestaurantDesktopShell") === null)

            Hooks.signIn(["Waiter"], [])
            tryVerify(() => shelf.built)
            RestaurantNavigationService.replaceAllWith("RestaurantDesktopShell")
            tryVerify(() => navigator().currentItem.objectName === "RestaurantDesktopShell" && !navigator().busy)
            verify(navigator().currentItem !== first)
            RestaurantNavigationService.replaceAllWith("RestaurantLoginScreen")
            tryVerify(() => navigator().currentItem.objectName === "RestaurantLoginScreen" && !navigator().busy)
            Hooks.signOut()
            app.active = false
        }

        // Asked for before it is whole, the shell comes first and what was asked after it follows
        // in order; asked for again, the shell in the stack is shown again; a new first page
        // replaces it, and the next request builds another.
        function test_aRequestForTheShellWaitsForItsBuild() {
            const shelf = startOnTheSignInPage()
            RestaurantNavigationService.replaceAllWith("RestaurantDesktopShell")
            RestaurantNavigationService.navigateToWidget("RestaurantRegisterScreen")
            verify(!shelf.built)
            compare(navigator().currentItem.objectName, "RestaurantLoginScreen")
            tryVerify(() => navigator().depth === 2 && navigator().currentItem.objectName === "RestaurantRegisterScreen"
                      && !navigator().busy)
            compare(navigator().get(0).objectName, "RestaurantDesktopShell")

            const first = navigator().get(0)
            RestaurantNavigationService.replaceAllWith("RestaurantDesktopShell")
            tryVerify(() => navigator().depth === 1 && navigator().currentItem === first && !navigator().busy)
            verify(!shelf.built && !shelf.building)

            RestaurantNavigationService.replaceAllWith("RestaurantLoginScreen")
            tryVerify(() => navigator().depth === 1 && navigator().currentItem.objectName === "RestaurantLoginScreen"
                      && !navigator().busy)
            tryVerify(() => findChild(app.item, "RestaurantDesktopShell") === null)
            RestaurantNavigationService.replaceAllWith("RestaurantDesktopShell")
            tryVerify(() => navigator().currentItem.objectName === "RestaurantDesktopShell" && !navigator().busy)
            compare(navigator().depth, 1)
            app.active = false
        }
    }
}
