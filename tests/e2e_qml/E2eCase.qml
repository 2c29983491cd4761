import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

// A test case of the app against the stand-in: the app (Main.qml) loaded into `frame`, signed in
// with a role, its screens reached through the shell, and the helpers the end-to-end tests share.
// Every test file's root item holds the frame; the stand-in runs for the whole test run.
TestCase {
    id: e2e
    when: windowShown
    property Item frame
    readonly property Item app: loader.item
    // The longest wait for the app (a screen, a popup, a tap's effect), and for the stand-in's
    // records; longer in a slower (sanitized) build. Only a failure waits that long: generous, for
    // a machine busy with other work (the shell's first showing took over 5 s at a load of 20).
    readonly property int waitLimit: 30000 * StandIn.slowdown
    readonly property int serverWaitLimit: 60000 * StandIn.slowdown

    Loader {
        id: loader
        parent: e2e.frame
        anchors.fill: parent
        active: false
        source: "qrc:/qt/qml/Quenmora/Main.qml"
    }

    // The app signed in as the role ("admin", "cashier", "waiter", "chef"), the shell shown.
    function openApp(role) {
        compare(StandIn.start(), "")
        compare(StandIn.signIn(role), "")
        StandIn.clearBanners()
        loader.active = true
        tryVerify(() => app && RestaurantAppStartup.ready, waitLimit)
        // The start-up chose its first page once for the run; a later run of the app opens the shell.
        if (RestaurantNavigationService.pages[0] !== "RestaurantDesktopShell")
            RestaurantNavigationService.setFirstPage("RestaurantDesktopShell")
        tryVerify(() => currentPage() && currentPage().objectName === "RestaurantDesktopShell" && !navigator().busy, waitLimit)
        return currentPage()
    }
    // The app with no one signed in: the sign-in page.
    function openSignedOut() {
        compare(StandIn.start(), "")
        compare(StandIn.signOut(), "")
        StandIn.clearBanners()
        loader.active = true
        tryVerify(() => app && RestaurantAppStartup.ready, waitLimit)
        if (RestaurantNavigationService.pages[0] !== "RestaurantLoginScreen")
            RestaurantNavigationService.setFirstPage("RestaurantLoginScreen")
        tryVerify(() => currentPage() && currentPage().objectName === "RestaurantLoginScreen" && !navigator().busy, waitLimit)
        return currentPage()
    }
    function closeApp() {
        loader.active = false
    }

    function navigator() { return findChild(app, "navigator") }
    function currentPage() { return navigator() ? navigator().currentItem : null }

    // The first shown item named so, anywhere in the window (popups included), or null.
    function shown(name, from) {
        return shownIn(itemOf(from), name)
    }
    // The item to search: the window, an item, or a popup's own item (its header and footer too).
    // A function is asked for it at each look: a row or card of a list that draws its rows anew
    // when a load lands is found again, not searched as it was.
    function itemOf(from) {
        if (typeof from === "function") {
            from = from()
            if (!from)
                return null
        }
        if (!from)
            return e2e.frame.Window.contentItem
        if (from.opened !== undefined && from.contentItem)
            return from.contentItem.parent
        return from
    }
    // The popup (dialog, sheet) of that name once it is open.
    function openedPopup(name) {
        let popup = null
        tryVerify(() => (popup = findChild(app, name)) !== null && popup.opened, waitLimit, "no popup " + name + " is open")
        return popup
    }
    function shownIn(item, name) {
        if (!item || !item.visible)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children
        for (let i = 0; kids && i < kids.length; ++i) {
            const found = shownIn(kids[i], name)
            if (found)
                return found
        }
        return null
    }
    // The first shown item for which the test holds.
    function shownWhere(test, from) {
        return whereIn(itemOf(from), test)
    }
    function whereIn(item, test) {
        if (!item || !item.visible)
            return null
        if (test(item))
            return item
        const kids = item.children
        for (let i = 0; kids && i < kids.length; ++i) {
            const found = whereIn(kids[i], test)
            if (found)
                return found
        }
        return null
    }

    // Waits for the item to be shown and hands it back.
    function waitFor(name, from) {
        tryVerify(() => shown(name, from) !== null, waitLimit, "nothing named " + name + " is shown")
        return shown(name, from)
    }
    // The first shown item whose text is exactly the given one.
    function shownText(text, from) {
        return textIn(itemOf(from), text)
    }
    function textIn(item, text) {
        if (!item || !item.visible)
            return null
        if (item.text === text)
            return item
        const kids = item.children
        for (let i = 0; kids && i < kids.length; ++i) {
            const found = textIn(kids[i], text)
            if (found)
                return found
        }
        return null
    }
    function waitForText(text, from) {
        tryVerify(() => shownText(text, from) !== null, waitLimit, "no text \"" + text + "\" is shown")
        return shownText(text, from)
    }

    // A tap at the middle of a shown, enabled item (named, or the item itself), once it has come
    // to rest inside the window (layouts and opening popups move it for a few frames).
    function tap(target, from) {
        const item = restingTarget(target, from)
        mouseClick(item)
        return item
    }
    // Taps the item `times` times at once, as a hurried finger or a mouse double- or triple-click
    // does: nothing of the app runs between the taps but the taps' own handling. The taps land on
    // the window where the item was (on whatever the first tap put there), each on another point,
    // so that no two make a double click.
    function tapRepeatedly(target, times, from) {
        const item = restingTarget(target, from)
        const window = e2e.frame.Window.contentItem
        const points = []
        for (let i = 0; i < times; ++i)
            points.push(item.mapToItem(window, item.width * (0.25 + 0.5 * i / Math.max(1, times - 1)), item.height / 2))
        for (const p of points)
            mouseClick(window, p.x, p.y)
        return item
    }
    // The target (an item, its name, or a function that finds it), shown, enabled and at rest. A
    // target named or found is looked up again while it settles: a list that draws its rows anew
    // when a load lands replaces it.
    function restingTarget(target, from) {
        const find = typeof target === "string" ? () => shown(target, from) : typeof target === "function" ? target : null
        let item = find ? null : target
        tryVerify(() => {
            if (find)
                item = find()
            return item !== null && item !== undefined && item.visible && item.enabled !== false
        }, waitLimit, "nothing to tap, or not enabled: " + target)
        return waitForRest(item, find)
    }
    // The button named so in the row (or card) of a list (the list's name) that shows the text;
    // looked up afresh at each call, for a list that draws its rows again when a load lands.
    function buttonBeside(list, text, name) {
        return () => {
            const l = shown(list)
            if (!l)
                return null
            for (let p = shownText(text, l); p && p !== l; p = p.parent) {
                const button = shown(name, p)
                if (button)
                    return button
            }
            return null
        }
    }
    // Scrolls the lists and pages around the item until it is in their view.
    function bringIntoView(item) {
        for (let flick = flickableOf(item); flick; flick = flickableOf(flick)) {
            if (!flick.contentItem || flick.contentHeight <= flick.height)
                continue
            const top = item.mapToItem(flick.contentItem, 0, 0).y
            if (top < flick.contentY || top + item.height > flick.contentY + flick.height)
                flick.contentY = Math.max(0, Math.min(top - 40, flick.contentHeight - flick.height))
        }
    }
    function waitForRest(item, refind) {
        const window = e2e.frame.Window
        let last = null
        const trail = []
        const rests = () => {
            if (refind)
                item = refind()
            if (!item) {
                trail.push("gone")
                return false
            }
            let p = null
            try {
                bringIntoView(item)
                p = item.mapToItem(null, item.width / 2, item.height / 2)
            } catch (e) {
                // The item went while it moved (its list drew its rows anew).
                trail.push(String(e))
                last = null
                return false
            }
            const here = Math.round(p.x) + "," + Math.round(p.y) + "," + Math.round(item.width)
            trail.push(here)
            // Laid out too: an item its layout has not placed yet has no size (a busy machine may
            // not draw a frame between two looks), and a tap at its place lands on whatever the
            // layout then puts there.
            const resting = here === last && item.width > 0 && item.height > 0
                            && p.x >= 0 && p.y >= 0 && p.x < window.width && p.y < window.height
            last = here
            return resting
        }
        // Waited for by hand, so that the failure says where the item was last seen.
        const deadline = Date.now() + waitLimit
        let resting = rests()
        while (!resting && Date.now() < deadline) {
            wait(50)
            resting = rests()
        }
        verify(resting, "does not come to rest inside the window " + window.width + "x" + window.height + ": "
               + item + " at " + trail.slice(-6).join(" "))
        return item
    }
    // Taps the field (a text input, or an item holding one) and types the text over what it holds.
    function typeInto(target, text, from) {
        const field = editableIn(typeof target === "string" ? waitFor(target, from) : target)
        verify(field, "nothing to type into: " + target)
        tap(field)
        // Keys go to the item with the keyboard focus, which a screen still settling may hold a
        // moment longer: the typing is repeated once when it did not reach the field.
        for (let attempt = 0; attempt < 2; ++attempt) {
            field.forceActiveFocus()
            tryVerify(() => field.activeFocus, waitLimit, "the field takes no keyboard focus: " + target)
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
            if (field.text === text)
                break
            wait(100)
        }
        compare(field.text, text)
        return field
    }
    // Types the text into a field as a person does: taps it, clears what it holds (all selected,
    // Delete), types the text key by key with a slip put right (a wrong key, Backspace, the right
    // one), takes it all back with Backspace from its end, and pastes it whole (Ctrl+V). The field
    // (an item holding one, its name in `from`, or a function that finds it) is looked up afresh
    // at each look: a field drawn anew under the keys is seen as it then is. Gives back the field.
    function typeAsPerson(target, text, from) {
        const field = () => {
            const holder = typeof target === "function" ? target() : typeof target === "string" ? shown(target, from) : target
            return holder ? editableIn(holder) : null
        }
        const named = typeof target === "string" ? target : typeof target === "function" ? "the field" : String(target)
        tap(field)
        if (!field().activeFocus)
            field().forceActiveFocus()
        tryVerify(() => field() && field().activeFocus, waitLimit, "the field takes no keyboard focus: " + named)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        keyClick(Qt.Key_Delete)
        tryVerify(() => field() && field().text === "", waitLimit, named + " is not cleared: " + (field() ? field().text : "gone"))
        const last = text[text.length - 1]
        for (let i = 0; i < text.length - 1; ++i)
            keyClick(text[i])
        keyClick(last === "7" ? "8" : "7")
        keyClick(Qt.Key_Backspace)
        keyClick(last)
        compare(field() ? field().text : "gone", text, named + ", typed key by key")
        verify(field().activeFocus, named + " lost the keys while typed in")
        keyClick(Qt.Key_End)
        for (let i = 0; i < text.length; ++i)
            keyClick(Qt.Key_Backspace)
        compare(field() ? field().text : "gone", "", named + ", taken back with Backspace")
        clipboardSource.text = text
        clipboardSource.selectAll()
        clipboardSource.copy()
        keyClick(Qt.Key_V, Qt.ControlModifier)
        compare(field() ? field().text : "gone", text, named + ", pasted")
        return field()
    }
    // What typeAsPerson puts on the clipboard is copied from here.
    TextInput { id: clipboardSource; visible: false }

    function editableIn(item) {
        if (!item || (item.cursorPosition !== undefined && item.selectAll !== undefined))
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = editableIn(item.children[i])
            if (found)
                return found
        }
        return null
    }

    // Picks the entry of that text from a combo box's list.
    function choose(target, text, from) {
        const combo = tap(target, from)
        tryVerify(() => combo.popup.opened, waitLimit, "the list of " + target + " does not open")
        tap(waitForText(text, combo.popup))
        tryCompare(combo, "displayText", text, waitLimit)
        // Until its list has faded out, it takes the next tap.
        tryVerify(() => !combo.popup.visible, waitLimit)
        return combo
    }

    // Opens a destination of the shell's sidebar by its label ("POS Terminal", "Reports", ...).
    function openFromSidebar(label) {
        // The page stack takes no taps while it moves a page in.
        tryVerify(() => !navigator().busy, waitLimit, "the page stack is still moving")
        const entries = waitFor("sidebarEntries")
        // The list lays its entries out at the next frame.
        tryVerify(() => entries.count > 0 && shown("sidebarEntry" + (entries.count - 1), entries) !== null, waitLimit)
        for (let i = 0; i < entries.count; ++i) {
            const entry = shown("sidebarEntry" + i, entries)
            if (entry.label === label) {
                tap(entry)
                return
            }
        }
        fail("no sidebar entry " + label)
    }
    // Opens an entry of the module directory (the shell's Settings destination) by its screen id.
    function openFromDirectory(subViewId) {
        openFromSidebar("Settings")
        tap("entry_" + subViewId)
    }
    function flickableOf(item) {
        for (let p = item.parent; p; p = p.parent)
            if (p.contentY !== undefined && p.contentHeight !== undefined && p.contentItem !== undefined)
                return p
        return null
    }

    // The POS tile of the dish of that name.
    function dishTile(name) {
        const grid = waitFor("posDishGrid")
        // The grid makes tiles only for the dishes in and near its view: one further down is
        // brought into the view first.
        tryVerify(() => {
            if (shownText(name, grid) !== null)
                return true
            for (let row = 0; row < grid.count; ++row) {
                const dish = grid.model.dish(row)
                if (dish && dish.name === name) {
                    grid.positionViewAtIndex(row, GridView.Contain)
                    break
                }
            }
            return shownText(name, grid) !== null
        }, waitLimit, "no dish " + name)
        for (let p = shownText(name, grid); p; p = p.parent)
            if (p.objectName.startsWith("posTile_"))
                return p
        return null
    }
    // Today's order the stand-in stored last.
    function newestOrder() {
        const orders = StandIn.read("/api/v1/orders?date_range=today").orders
        verify(orders.length > 0)
        return orders.reduce((a, b) => (b.id > a.id ? b : a))
    }

    // The requests sent to a path since `before` (a count taken earlier), once they arrived.
    function waitForRequests(method, path, count) {
        tryVerify(() => StandIn.requestCount(method, path) >= count, serverWaitLimit,
                  method + " " + path + ": " + StandIn.requestCount(method, path) + " of " + count + " requests")
    }
    function waitForBanner(text) {
        tryVerify(() => StandIn.banners().indexOf(text) >= 0, serverWaitLimit,
                  "no banner \"" + text + "\" among " + JSON.stringify(StandIn.banners()))
    }
}
