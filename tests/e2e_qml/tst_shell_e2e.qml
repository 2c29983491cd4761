import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// The shell against the stand-in: a sign-in typed on its page, a destination opened, the sign-out.
Item {
    id: root
    width: 1440
    height: 900

    E2eCase {
        name: "ShellEndToEnd"
        frame: root

        function cleanup() { closeApp() }

        function test_signInOpenAndSignOut() {
            const page = openSignedOut()
            const logins = StandIn.requestCount("POST", "/api/v1/auth/login")
            typeInto(findChild(findChild(page, "emailField"), "input"), StandIn.email("cashier"))
            typeInto(findChild(findChild(page, "passwordField"), "input"), StandIn.password("cashier"))
            tap("signInButton", page)
            waitForRequests("POST", "/api/v1/auth/login", logins + 1)
            compare(StandIn.lastBody("POST", "/api/v1/auth/login").email, "cashier@quenmora.test")
            tryVerify(() => currentPage().objectName === "RestaurantDesktopShell")
            waitForBanner("success: Welcome back, Arjun Mehta! Logged in successfully.")
            compare(findChild(currentPage(), "restaurantNameLine").text, "Saffron Table")

            // A destination of the sidebar: the orders register shows today's orders.
            openFromSidebar("Orders & Bills")
            waitForText(newestOrder().formatted_order_number, waitFor("ordersScreen"))

            // The sign-out from the module directory ends the session at the stand-in.
            const logouts = StandIn.requestCount("POST", "/api/v1/auth/logout")
            openFromSidebar("Settings")
            tap("directoryLogout")
            tap("confirmLogout")
            waitForRequests("POST", "/api/v1/auth/logout", logouts + 1)
            waitForBanner("info: Logged out successfully.")
            verify(!RestaurantShellModel.isLoggedIn)
            // The shell asks for a sign-in in place of the screen.
            waitFor("RestaurantLoginScreen", currentPage())
        }

        // After five failed sign-ins for an e-mail the stand-in asks it to wait: the form counts
        // the wait down under the button, which stays off for that e-mail meanwhile.
        function test_signInWaitIsCountedDown() {
            const page = openSignedOut()
            const emailInput = findChild(findChild(page, "emailField"), "input")
            typeInto(emailInput, "guesser@nowhere.test")
            typeInto(findChild(findChild(page, "passwordField"), "input"), "wrong-password")
            let sent = StandIn.requestCount("POST", "/api/v1/auth/login")
            for (let i = 0; i < 6; ++i) {
                tap("signInButton", page)
                waitForRequests("POST", "/api/v1/auth/login", ++sent)
                tryVerify(() => !page.form.isLoading, waitLimit)
            }
            tryVerify(() => StandIn.banners().some(b => /^error: Too many failed sign-ins\. Try again in (30|2\d) seconds\.$/.test(b)),
                      serverWaitLimit, JSON.stringify(StandIn.banners()))
            const wait = waitFor("signInWait", page)
            verify(/^Too many failed sign-ins\. Try again in 0:(30|2\d)\.$/.test(wait.text), wait.text)
            compare(findChild(page, "signInButton").enabled, false)
            const first = page.form.waitSeconds
            tryVerify(() => page.form.waitSeconds < first, waitLimit)
            tryVerify(() => wait.text === "Too many failed sign-ins. Try again in 0:"
                                           + String(page.form.waitSeconds).padStart(2, "0") + ".", waitLimit, wait.text)
            // Another account is not held up by this one's wait.
            typeInto(emailInput, StandIn.email("cashier"))
            tryVerify(() => shown("signInWait", page) === null, waitLimit)
            compare(findChild(page, "signInButton").enabled, true)
        }
    }
}
