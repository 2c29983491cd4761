import QtQuick
import QtQuick.Controls
import Quenmora

// The content area of the main screen: the screen of the selected tab or sub-view, placed as
// the router says (filling, scrolling, always scrollable), with its pull-to-refresh. A module
// screen that is not built yet shows a placeholder with its title.
Item {
    id: area
    objectName: "mainContentArea"
    property bool active: true
    property Item mainScreen
    readonly property var model: RestaurantShellModel
    readonly property var content: model.content
    readonly property url screenUrl: urlOf(content)
    // Whether each placement shows the content. A loader's file is read from the content at once,
    // never from a part of it already changed beside a part not yet changed: a screen is never
    // made, loads and all, in the placement it is leaving.
    readonly property bool fills: area.active && area.content.placement === RestaurantMainRouter.Fills
    readonly property bool scrolls: area.active && area.content.placement !== RestaurantMainRouter.Fills
    function urlOf(content) {
        return content.isDirectory ? Qt.resolvedUrl("ModuleDirectoryView.qml")
                                   : content.source ? content.source : Qt.resolvedUrl("ModulePlaceholder.qml")
    }
    clip: true

    function prepare(item) {
        if (!item)
            return
        // The screen left is deleted by now or soon: what it held goes back a moment later.
        RestaurantScreenMemory.screenShown()
        if (item.hasOwnProperty("screenName"))
            item.screenName = Qt.binding(() => area.content.screen)
        if (item.hasOwnProperty("screenTitle"))
            item.screenTitle = Qt.binding(() => area.content.title)
        if (item.hasOwnProperty("mainScreen"))
            item.mainScreen = area.mainScreen
        // A scrolled screen that scrolls its own long list sizes itself to the visible area.
        if (item.hasOwnProperty("viewportHeight"))
            item.viewportHeight = Qt.binding(() => scroller.height - 20)
        // A screen that scrolls its own list also takes the pull-to-refresh of its placement.
        if (item.hasOwnProperty("refreshKind"))
            item.refreshKind = Qt.binding(() => area.content.refresh)
        if (area.content.takesRoleName && item.hasOwnProperty("initialRoleName"))
            item.initialRoleName = area.model.selectedRoleName
    }

    // Fills: placed directly; the screen manages its own scrolling.
    Loader {
        id: filling
        objectName: "fillingContent"
        anchors.fill: parent
        active: area.fills
        // Built a little per frame, so that a large screen never holds the window up; shown
        // (and taking taps) once it is whole.
        asynchronous: true
        visible: status === Loader.Ready
        source: area.active && area.content.placement === RestaurantMainRouter.Fills ? area.urlOf(area.content) : ""
        onLoaded: area.prepare(item)
    }

    PullToRefresh {
        id: scroller
        anchors.fill: parent
        // Whether it shows the screen, as its own visibility follows the shell's.
        readonly property bool holds: area.scrolls
        visible: holds
        alwaysScrollable: area.content.placement === RestaurantMainRouter.AlwaysScroll
        refreshKind: area.content.refresh
        Loader {
            id: scrolled
            objectName: "scrolledContent"
            width: scroller.width
            // As the scroller holds the screen, not its effective visibility: a shell built
            // before it is shown builds its screen with it.
            active: scroller.holds
            source: area.active && area.content.placement !== RestaurantMainRouter.Fills ? area.urlOf(area.content) : ""
            onLoaded: area.prepare(item)
        }
    }
}
