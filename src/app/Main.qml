import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quenmora

// App's entry screen, loaded by the desktop host: the start-up (session restore, then the first
// page), the global navigator, the loading overlay and the message banner.
Page {
    id: root
    objectName: "appRoot"
    title: "Quenmora - Restaurant Management System"
    font.family: AppTheme.bodyFont
    Material.theme: Material.Light
    Material.primary: AppTheme.primary
    Material.accent: AppTheme.accent
    background: Rectangle { color: AppTheme.pageBackground }

    // The global navigator: whole pages, moved only by the navigation service.
    StackView {
        id: navigator
        objectName: "navigator"
        anchors.fill: parent
        focus: true
    }

    // Only the sign-in page is read with this file: the others (the shell brings every screen
    // with it) are read when first opened, so that the sign-in screen is drawn without them.
    Component { id: loginPage; RestaurantLoginScreen {} }

    function pageFor(screen) {
        switch (screen) {
        case "RestaurantRegisterScreen": return Qt.resolvedUrl("restaurant/views/auth/RestaurantRegisterScreen.qml")
        case "RestaurantForgotPasswordScreen": return Qt.resolvedUrl("restaurant/views/auth/RestaurantForgotPasswordScreen.qml")
        case "RestaurantDesktopShell": return Qt.resolvedUrl("restaurant/views/shell/RestaurantDesktopShell.qml")
        default: return loginPage
        }
    }

    // The requests in the order they came; one for the shell waits until the shell is built.
    property var requests: []
    function navigate(how, screen) {
        // A new first page makes whatever was still waiting moot.
        if (how === "replaceAll")
            requests = []
        requests.push({ how: how, screen: screen })
        runRequests()
    }
    function runRequests() {
        while (requests.length > 0) {
            const request = requests[0]
            let page = null
            if (request.screen === "RestaurantDesktopShell") {
                page = shellBuild.take()
                if (!page)
                    return
            } else if (request.how !== "pop") {
                page = root.pageFor(request.screen)
            }
            requests.shift()
            if (request.how === "push")
                navigator.push(page)
            else if (request.how === "replaceTop")
                navigator.replace(navigator.currentItem, page)
            else if (request.how === "replaceAll")
                navigator.replace(null, page)
            else
                navigator.pop()
        }
    }

    Connections {
        target: RestaurantNavigationService
        function onPushRequested(screen) { root.navigate("push", screen) }
        function onReplaceTopRequested(screen) { root.navigate("replaceTop", screen) }
        function onReplaceAllRequested(screen) { root.navigate("replaceAll", screen) }
        function onPopRequested() { root.navigate("pop", "") }
    }

    // The shell is built in slices between frames, the window drawing meanwhile: as soon as a user
    // is signed in (while the sign-in's own loads run), else when it is asked for. It is shown
    // once whole; a shell shown and then left is destroyed (RestaurantDesktopShell).
    Item {
        id: shellBuild
        objectName: "shellBuild"
        visible: false
        property Component component: null
        property var incubator: null
        // A shell is whole and waits to be shown.
        property bool built: false
        // Whether a user is signed in, followed by hand, not bound: starting or discarding a build
        // changes the shell model again while its change is being told, which a binding would
        // take for a loop. A shell built for a user who signed out is not shown to the next one.
        property bool signedIn: false
        Component.onCompleted: signedIn = RestaurantShellModel.isLoggedIn
        Connections {
            target: RestaurantShellModel
            function onChanged() {
                const now = RestaurantShellModel.isLoggedIn
                if (now === shellBuild.signedIn)
                    return
                shellBuild.signedIn = now
                if (now)
                    shellBuild.start()
                else
                    shellBuild.discard()
            }
        }

        function start() {
            if (incubator)
                return
            if (!component)
                component = Qt.createComponent(root.pageFor("RestaurantDesktopShell"), Component.Asynchronous)
            if (component.status === Component.Loading) {
                component.statusChanged.connect(shellBuild.start)
                return
            }
            if (component.status !== Component.Ready) {
                console.warn(component.errorString())
                return
            }
            // Built at the navigator's size (and kept at it), so that its layout and painted
            // pictures are made while it waits rather than in the frame that first shows it.
            const size = { width: Qt.binding(() => navigator.width), height: Qt.binding(() => navigator.height) }
            const started = component.incubateObject(shellBuild, size, Qt.Asynchronous)
            incubator = started
            if (started.status === Component.Ready) {
                built = true
                return
            }
            const build = shellBuild
            started.onStatusChanged = (status) => {
                // Nothing to do once the app's page is gone (its build ends with it).
                if (!build)
                    return
                if (build.incubator !== started) {
                    // Discarded while it was built.
                    if (status === Component.Ready)
                        started.object.destroy()
                } else if (status === Component.Error) {
                    build.incubator = null
                } else if (status === Component.Ready) {
                    build.built = true
                    root.runRequests()
                }
            }
        }
        function discard() {
            const dropped = incubator
            incubator = null
            built = false
            if (dropped && dropped.status === Component.Ready)
                dropped.object.destroy()
        }
        // The built shell, handed over once; null while it is being built (its build started).
        function take() {
            start()
            if (!built)
                return null
            const shell = incubator.object
            incubator = null
            built = false
            return shell
        }
    }

    Connections {
        target: RestaurantAppStartup
        function onReadyChanged() {
            if (RestaurantAppStartup.ready)
                RestaurantNavigationService.setFirstPage(RestaurantAppStartup.firstScreen)
        }
    }

    // Escape and the mouse's Back button stand in for the platform's back request: an open popup
    // closes (the top-most, and nothing else); else the shell hands it to its main screen and any
    // other page is popped (the only page stays).
    function handleBackRequest() {
        if (RestaurantPopupStack.closeTopmost(root))
            return
        const page = navigator.currentItem
        if (page && page.handleBack)
            page.handleBack()
        else
            RestaurantNavigationService.back()
    }
    Keys.onEscapePressed: root.handleBackRequest()
    MouseArea {
        anchors.fill: parent
        z: 1000
        acceptedButtons: Qt.BackButton
        onClicked: root.handleBackRequest()
    }

    // A refused permission check anywhere shows the "Access Denied" alert.
    Connections {
        target: RestaurantShellModel
        function onAccessDenied(title, text) { accessDenied.showFor(title, text) }
    }
    AccessDeniedDialog { id: accessDenied }
    ThermalPrinterPicker {}
    LoadingOverlayHost {}
    RestaurantSnackbarOverlay {}

    Component.onCompleted: {
        // Escape closes the top-most popup first, wherever the keyboard focus is.
        RestaurantPopupStack.install()
        if (RestaurantAppStartup.ready)
            RestaurantNavigationService.setFirstPage(RestaurantAppStartup.firstScreen)
        else
            RestaurantAppStartup.start()
    }
}
