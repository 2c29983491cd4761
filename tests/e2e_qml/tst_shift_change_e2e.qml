import QtQuick
import QtTest
import Quenmora
import QuenmoraTest

// A shift change against the stand-in: one user signs out and another signs in on the same
// window. The next user's screens ask the stand-in for what they ask in a fresh start, each once,
// and none paints a failure.
Item {
    id: root
    width: 1440
    height: 900

    E2eCase {
        id: e2e
        name: "ShiftChangeEndToEnd"
        frame: root

        function cleanup() { closeApp() }

        // Types the role's e-mail and password on the sign-in page and signs in: the shell shown
        // and settled.
        function signInAs(role) {
            tryVerify(() => currentPage() && currentPage().objectName === "RestaurantLoginScreen" && !navigator().busy,
                      waitLimit, "no sign-in page")
            const page = currentPage()
            typeInto(findChild(findChild(page, "emailField"), "input"), StandIn.email(role))
            typeInto(findChild(findChild(page, "passwordField"), "input"), StandIn.password(role))
            tap("signInButton", page)
            tryVerify(() => currentPage().objectName === "RestaurantDesktopShell" && !navigator().busy, serverWaitLimit)
            settle()
        }
        function signOut() {
            openFromSidebar("Settings")
            settle()
            tap("directoryLogout")
            tap("confirmLogout")
            tryVerify(() => currentPage().objectName === "RestaurantLoginScreen" && !navigator().busy, serverWaitLimit)
            verify(StandIn.requestsEnded())
        }

        // The content of the shown screen built, a frame drawn (loads started after the first
        // frame have started), every request answered and recorded.
        function settle() {
            const area = waitFor("mainContentArea", currentPage())
            tryVerify(() => {
                const loader = findChild(area, area.content.placement === RestaurantMainRouter.Fills ? "fillingContent"
                                                                                                     : "scrolledContent")
                return loader && loader.status === Loader.Ready && String(loader.source) === String(area.screenUrl)
            }, waitLimit, "the screen is not built")
            verify(Painted.frame(currentPage()))
            verify(StandIn.requestsEnded())
            let last = -1
            tryVerify(() => {
                const now = StandIn.requestCount("", "*")
                const same = now === last
                last = now
                return same
            }, serverWaitLimit)
        }
        function noFailurePainted(where) {
            const failure = shownWhere(item => typeof item.text === "string"
                                       && /Could not load|Failed to load|asked for again/.test(item.text))
            verify(failure === null, where + ": " + (failure ? failure.text : ""))
            const errors = StandIn.banners().filter(b => b.startsWith("error: "))
            compare(errors, [], where)
        }

        // Signs in as the role and opens every destination of the sidebar in turn, then four
        // reports: what the stand-in was asked meanwhile, per destination (the sign-in first),
        // sorted.
        function walk(role) {
            StandIn.clearBanners()
            let mark = StandIn.requestCount("", "*")
            const asked = {}
            const take = (where) => {
                const lines = StandIn.requestLines(mark)
                mark += lines.length
                asked[where] = lines.sort()
            }
            signInAs(role)
            take("sign-in")
            noFailurePainted("sign-in")
            const entries = waitFor("sidebarEntries")
            tryVerify(() => entries.count > 0 && shown("sidebarEntry" + (entries.count - 1), entries) !== null, waitLimit)
            const labels = []
            for (let i = 0; i < entries.count; ++i)
                labels.push(shown("sidebarEntry" + i, entries).label)
            // The reports that once painted a false failure after a shift change come last (the
            // sales, tax, cancelled orders and removed ticket items reports).
            const screens = labels.concat([23, 30, 28, 29])
            for (const label of screens) {
                if (typeof label === "number")
                    openFromDirectory(label)
                else
                    openFromSidebar(label)
                // A destination the role may not open says so; the dialog is closed.
                const denied = findChild(app, "accessDeniedDialog")
                if (denied.visible) {
                    tryVerify(() => denied.opened, waitLimit)
                    tap("accessDeniedOk")
                    tryVerify(() => !denied.visible, waitLimit)
                    take(label + " (refused)")
                    continue
                }
                settle()
                take(label)
                noFailurePainted(label)
            }
            return asked
        }

        // The POS asks for the delivery platforms with its first load, and its order-type chooser
        // asks again when they have not come by the time it is made: once or twice in any start.
        function oncePerRace(lines) {
            const racing = "GET /api/v1/pos/delivery-platforms"
            return lines.filter((line, i) => line !== racing || lines.indexOf(line) === i)
        }

        // The requests a screen sent more than once.
        function repeats(lines) {
            const once = oncePerRace(lines)
            return once.filter((line, i) => once.indexOf(line) !== i)
        }

        function test_theNextUserAsksWhatAFreshStartAsks() {
            openSignedOut()
            const fresh = walk("admin")
            // A fresh start asks each screen's things once (the POS asked for its categories and
            // its order number beside the load that brings them).
            for (const where of Object.keys(fresh))
                compare(repeats(fresh[where]), [], "fresh start, " + where)
            signOut()
            // Another user after the shift change: no screen asks for a thing more often than in
            // the fresh start (a second shell asked for everything twice).
            const cashier = walk("cashier")
            for (const where of Object.keys(cashier)) {
                const usual = repeats(fresh[where] || [])
                compare(repeats(cashier[where]).filter(line => usual.indexOf(line) < 0), [], "cashier, " + where)
            }
            signOut()
            const again = walk("admin")
            compare(Object.keys(again), Object.keys(fresh))
            for (const where of Object.keys(fresh))
                compare(oncePerRace(again[where]), oncePerRace(fresh[where]), where)
            // One shell: the page stack holds it alone, and none waits built.
            compare(navigator().depth, 1)
            verify(!findChild(app, "pageStack").built)
        }
    }
}
