import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The main screen beside the shell's sidebar: the sign-in form while the shell has seen nobody
// signed in; while its user is signed in, the top bar, the content of the selected tab or
// sub-view, and the bottom bar; nothing once that user has signed out (RestaurantShellSession).
FocusScope {
    id: screen
    objectName: "RestaurantMainScreen"
    readonly property var model: RestaurantShellModel
    // Part of the profile card (the picker pill before the avatar).
    property bool isAvatarPickerOpen: false
    focus: true

    // Every new main screen opens on the dashboard, whatever the controller held before.
    Component.onCompleted: Qt.callLater(screen.model.resetToDashboard)

    RestaurantShellSession { id: session }

    Loader {
        id: signIn
        anchors.fill: parent
        active: session.showsSignIn
        sourceComponent: RestaurantLoginScreen {}
    }

    AppScreenWrapper {
        id: page
        anchors.fill: parent
        visible: session.showsContent
        padLeft: 12; padTop: 4; padRight: 12; padBottom: 8

        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            MainTopBar {
                Layout.fillWidth: true
                onBranchChipTapped: headerBranchSheet.open()
            }
            Item { Layout.preferredHeight: 12 }
            MainContentArea {
                id: content
                Layout.fillWidth: true
                Layout.fillHeight: true
                active: session.showsContent
                mainScreen: screen
            }
            Item { Layout.preferredHeight: 10; visible: bottomBar.visible }
            MainBottomBar {
                id: bottomBar
                Layout.fillWidth: true
                visible: screen.model.showsBottomBar
            }
        }
    }

    BranchSheet {
        id: headerBranchSheet
        rows: screen.model.headerBranchRows
        emptyText: screen.model.headerBranchEmptyText
        onOpened: screen.model.refreshBranches()
        onPicked: (index) => screen.model.switchToHeaderBranch(index)
    }

    ConfirmLogoutDialog { id: confirmLogout; onConfirmed: screen.model.logout() }
    function confirmAndLogout() { confirmLogout.open() }

    // The back request (the shell passes Escape and the mouse's Back button on).
    function handleBack() {
        if (!screen.model.isLoggedIn)
            return RestaurantNavigationService.back()
        if (screen.model.handleBack())
            RestaurantNavigationService.back()
    }
}
