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

    Connections {
        target: RestaurantNavigationService
        function onPushRequested(screen) { navigator.push(root.pageFor(screen)) }
        function onReplaceTopRequested(screen) { navigator.replace(navigator.currentItem, root.pageFor(screen)) }
        function onReplaceAllRequested(screen) { navigator.replace(null, root.pageFor(screen)) }
        function onPopRequested() { navigator.pop() }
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
