import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// Leaving a screen gives back what it held: after several screen changes in a row, one release,
// when the screens left are gone and the shown screen's answers have been taken. A screen left
// while its load runs takes the answer that arrives after it closed without a fault, and opened
// again shows what it showed before.
Item {
    id: root
    width: 1400
    height: 900
    // The shell watched, and the dishes its catalogue grid showed at the last release.
    property Item watched
    property int dishesAtRelease: -1

    Component { id: shellComponent; RestaurantDesktopShell { anchors.fill: parent } }

    SignalSpy { id: releases; target: RestaurantScreenMemory; signalName: "released" }
    Connections {
        target: RestaurantScreenMemory
        function onReleased() {
            const grid = root.watched ? testCase.findChild(root.watched, "dishGrid") : null
            root.dishesAtRelease = grid ? grid.count : -1
        }
    }

    TestCase {
        id: testCase
        name: "ScreenMemory"
        when: windowShown

        function init() {
            failOnWarning(/qrc:\/qt\/qml\/Quenmora\//)
            Hooks.forgetLists()
            Rig.useScriptedServer()
            Hooks.signOut()
            Hooks.select(0, null)
            root.watched = null
        }
        function cleanup() { verify(StandIn.requestsEnded()) }

        // The dish catalogue's requests, the dishes answered after delayMs.
        function serveMenu(delayMs) {
            Rig.script("GET", "/api/v1/pos/items", 200, JSON.stringify({ status: true, menu_items: [
                { id: 1, item_name: "Dal Makhani", price: 240 }, { id: 2, item_name: "Veg Biryani", price: 180 }] }),
                delayMs)
            Rig.script("GET", "/api/v1/menu-items", 200, JSON.stringify({ status: true, data: [] }), delayMs)
            Rig.script("GET", "/api/v1/pos/menus", 200, JSON.stringify({ status: true, menus: [] }))
            Rig.script("GET", "/api/v1/pos/categories", 200, JSON.stringify({ status: true, categories: [] }))
        }
        function serveTables() {
            Rig.script("GET", "/api/v1/tables", 200, JSON.stringify({ status: true, tables: [] }))
            Rig.script("GET", "/api/v1/areas", 200, JSON.stringify({ status: true, areas: [] }))
            Rig.script("GET", "/api/v1/pos/tables", 200, JSON.stringify({ status: true, tables: [] }))
            Rig.script("GET", "/api/v1/reservations", 200, JSON.stringify({ status: true, reservations: [] }))
        }
        function makeShell() {
            Hooks.signIn(["Admin"], [])
            const shell = createTemporaryObject(shellComponent, root)
            verify(shell)
            // A new main screen opens on the dashboard first.
            tryVerify(() => findChild(shell, "scrolledContent").item !== null)
            wait(30)
            return shell
        }
        // The catalogue's grid once its screen is built.
        function dishGrid(shell) {
            tryVerify(() => findChild(shell, "dishGrid") !== null)
            return findChild(shell, "dishGrid")
        }
        // The dishes the catalogue grid paints, by name.
        function shownDishes(shell) {
            const grid = findChild(shell, "dishGrid")
            if (!grid)
                return []
            const names = []
            for (let i = 0; i < grid.count; ++i) {
                const cell = grid.itemAtIndex(i)
                names.push(cell ? cell.name : "")
            }
            return names
        }

        function test_oneReleaseAfterTheLastOfSeveralScreenChanges() {
            serveMenu(0)
            serveTables()
            const shell = makeShell()
            tryVerify(() => !RestaurantScreenMemory.releasePending)
            releases.clear()
            // Three screens in a row, all before the release could run (a screen built slowly on a
            // loaded machine would otherwise let it run in between).
            Hooks.select(4, 5)
            Hooks.select(4, 8)
            Hooks.select(4, 5)
            tryVerify(() => findChild(shell, "tablesList") !== null)
            releases.wait(5000)
            compare(releases.count, 1)
            // The screens left are gone; the one shown stays.
            verify(findChild(shell, "dishGrid") === null)
            verify(findChild(shell, "tablesList").visible)
            wait(RestaurantScreenMemory.settleMs * 2)
            compare(releases.count, 1)
        }

        function test_theScreenLeftIsGoneByTheRelease() {
            serveMenu(0)
            serveTables()
            const shell = makeShell()
            Hooks.select(4, 8)
            tryCompare(dishGrid(shell), "count", 2)
            tryVerify(() => !RestaurantScreenMemory.releasePending)
            releases.clear()
            Hooks.select(4, 5)
            releases.wait(5000)
            compare(releases.count, 1)
            verify(findChild(shell, "dishGrid") === null)
            verify(findChild(shell, "tablesList").visible)
        }

        function test_releaseWaitsForTheShownScreensAnswers() {
            const shell = makeShell()
            tryVerify(() => !RestaurantScreenMemory.releasePending)
            // The catalogue opened with its dishes answered well after the release's wait: the
            // release comes once they are taken (what they replace is freed by then).
            Rig.clearRequests()
            serveMenu(RestaurantScreenMemory.settleMs * 8)
            root.watched = shell
            root.dishesAtRelease = -1
            releases.clear()
            Hooks.select(4, 8)
            tryVerify(() => Rig.requestCount("GET", "/api/v1/pos/items") === 1)
            releases.wait(10000)
            compare(root.dishesAtRelease, 2)
            verify(StandIn.requestsEnded())
        }

        function test_menuLeftWhileItsDishesLoad() {
            serveMenu(0)
            serveTables()
            const shell = makeShell()
            Hooks.select(4, 8)
            tryCompare(dishGrid(shell), "count", 2)
            tryVerify(() => shownDishes(shell).join() === "Dal Makhani,Veg Biryani")

            // Opened again with the dishes answered late, and left before they arrive.
            serveMenu(700)
            Rig.clearRequests()
            Hooks.select(4, 5)
            tryVerify(() => findChild(shell, "tablesList") !== null)
            Hooks.select(4, 8)
            tryVerify(() => Rig.requestCount("GET", "/api/v1/pos/items") === 1)
            Hooks.select(4, 5)
            tryVerify(() => findChild(shell, "dishGrid") === null)
            tryVerify(() => findChild(shell, "tablesList") !== null)
            // The answer arrives with the screen gone, and the release runs after it.
            tryVerify(() => StandIn.requestsEnded(), 5000)
            tryVerify(() => !RestaurantScreenMemory.releasePending, 10000)

            // Back on the catalogue: the same dishes, painted, and after the release still.
            serveMenu(0)
            releases.clear()
            Hooks.select(4, 8)
            releases.wait(5000)
            tryCompare(dishGrid(shell), "count", 2)
            tryVerify(() => shownDishes(shell).join() === "Dal Makhani,Veg Biryani")
            // Painted once the screen built in the background is shown and laid out.
            tryVerify(() => {
                const cell = dishGrid(shell).itemAtIndex(0)
                return cell && cell.visible && cell.width > 0 && cell.height > 0
            }, 5000, "the first dish is painted")
        }
    }
}
