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

    // The navigator's moves, decided by the page stack: the navigation service's requests in
    // their order, the shell built ahead in the build area, the shell of a session ended with it.
    RestaurantPageStack {
        id: pages
        objectName: "pageStack"
        buildArea: shellBuildArea
        loginPage: loginPage
        onMoveRequested: (how, page) => {
            if (how === RestaurantPageStack.Push)
                navigator.push(page)
            else if (how === RestaurantPageStack.ReplaceTop)
                navigator.replace(navigator.currentItem, page)
            else if (how === RestaurantPageStack.ReplaceAll)
                navigator.replace(null, page)
            else if (page)
                navigator.pop(page)
            else
                navigator.pop()
        }
    }
    Item {
        id: shellBuildArea
        objectName: "shellBuildArea"
        anchors.fill: navigator
        visible: false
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
