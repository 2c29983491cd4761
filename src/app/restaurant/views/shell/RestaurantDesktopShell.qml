import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The page in which the user works after sign-in: the dark sidebar with the main destinations,
// and the folder card holding the one-line top bar and the main screen.
FocusScope {
    id: shell
    objectName: "RestaurantDesktopShell"
    readonly property var model: RestaurantShellModel
    // The back request (Escape, the mouse's Back button) closes the top-most popup when one is
    // open, and only that; else it goes to the main screen.
    function handleBack() {
        if (!RestaurantPopupStack.closeTopmost(shell))
            mainScreen.handleBack()
    }
    Keys.onEscapePressed: shell.handleBack()
    // Built by the app's page for the navigator, which hands back what it did not build itself.
    StackView.onRemoved: shell.destroy()

    GradientBox {
        anchors.fill: parent
        startColor: AppTheme.shellGradientStart
        endColor: AppTheme.shellGradientEnd
    }

    Rectangle {
        id: sidebar
        objectName: "sidebar"
        x: 12
        y: 12
        width: shell.model.sidebarWidth
        height: shell.height - 24
        radius: AppTheme.radius7xl
        clip: true
        Behavior on width { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
        gradient: Gradient {
            GradientStop { position: 0; color: AppTheme.sidebarTop }
            GradientStop { position: 1; color: AppTheme.sidebarBottom }
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: AppTheme.spacingXl
            spacing: AppTheme.spacingLg

            // Header: the logo (and the brand lines when expanded) leads to the dashboard.
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingLg
                Item {
                    Layout.fillWidth: shell.model.isSidebarCollapsed
                    Layout.preferredHeight: 38
                    Layout.preferredWidth: 38
                    AppLogoTile {
                        objectName: "sidebarLogo"
                        anchors.horizontalCenter: shell.model.isSidebarCollapsed ? parent.horizontalCenter : undefined
                        size: 38
                        TapHandler { onTapped: shell.model.selectDashboard() }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                    }
                }
                Column {
                    visible: !shell.model.isSidebarCollapsed
                    Layout.fillWidth: true
                    Label {
                        text: "Quenmora"
                        color: "white"
                        font.family: AppTheme.titleFont
                        font.pixelSize: AppTheme.fontHeadingSmall
                        font.weight: Font.ExtraBold
                    }
                    Label {
                        text: "Restaurant ERP"
                        color: AppTheme.accent
                        font.family: AppTheme.titleFont
                        font.pixelSize: AppTheme.fontCaption
                        font.weight: Font.Bold
                    }
                    TapHandler { onTapped: shell.model.selectDashboard() }
                }
                SidebarIconButton {
                    objectName: "collapseButton"
                    visible: !shell.model.isSidebarCollapsed
                    iconName: "collapse"
                    tip: "Collapse Sidebar"
                    onClicked: shell.model.toggleSidebar()
                }
            }
            SidebarIconButton {
                objectName: "expandButton"
                visible: shell.model.isSidebarCollapsed
                Layout.alignment: Qt.AlignHCenter
                iconName: "expand"
                tip: "Expand Sidebar"
                onClicked: shell.model.toggleSidebar()
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Qt.rgba(1, 1, 1, 0.10) }

            ListView {
                id: entries
                objectName: "sidebarEntries"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: AppTheme.spacingXs
                boundsBehavior: Flickable.StopAtBounds
                model: RestaurantShellRules.sidebar()
                delegate: SidebarNavItem {
                    required property var modelData
                    required property int index
                    objectName: "sidebarEntry" + index
                    width: entries.width
                    label: modelData.label
                    icon: modelData.icon
                    isCollapsed: shell.model.isSidebarCollapsed
                    isSelected: RestaurantShellRules.highlighted(index, shell.model.selectedTabIndex, shell.model.activeSubViewId)
                    onTapped: shell.model.selectSidebarEntry(index)
                }
            }

            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Qt.rgba(1, 1, 1, 0.10) }

            // Footer: the branch button (with the branch's name when expanded) and the person button.
            GridLayout {
                Layout.fillWidth: true
                columns: shell.model.isSidebarCollapsed ? 1 : 3
                columnSpacing: AppTheme.spacingMd
                rowSpacing: AppTheme.spacingMd
                // Branches belong to a signed-in session: signed out, the button is disabled.
                SidebarIconButton {
                    objectName: "branchButton"
                    Layout.alignment: Qt.AlignHCenter
                    enabled: shell.model.isLoggedIn
                    iconName: "shop"
                    tip: shell.model.isSidebarCollapsed ? shell.model.sidebarBranchName : ""
                    onClicked: branchSheet.open()
                }
                Label {
                    objectName: "footerBranchName"
                    visible: !shell.model.isSidebarCollapsed
                    Layout.fillWidth: true
                    Layout.maximumWidth: 100
                    text: shell.model.sidebarBranchName
                    elide: Text.ElideRight
                    color: AppTheme.sidebarText
                    font.family: AppTheme.titleFont
                    font.pixelSize: AppTheme.fontSmall
                    font.weight: Font.DemiBold
                }
                SidebarIconButton {
                    objectName: "profileButton"
                    Layout.alignment: Qt.AlignHCenter
                    iconName: "person"
                    onClicked: shell.model.openProfile()
                }
            }
        }
    }

    FolderCard {
        id: folder
        objectName: "folderCard"
        x: sidebar.x + sidebar.width + 14
        y: 12
        width: shell.width - x - 12
        height: shell.height - 24
        tabWidth: 280
        tabHeight: 36

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            // The one-line top bar, in the folder's tab.
            RowLayout {
                objectName: "shellTopBar"
                Layout.fillWidth: true
                Layout.preferredHeight: 28
                spacing: AppTheme.spacingMd
                ToolButton {
                    objectName: "toggleSidebarButton"
                    visible: !shell.model.hasSubView
                    implicitWidth: 30
                    implicitHeight: 28
                    onClicked: shell.model.toggleSidebar()
                    ToolTip.visible: hovered
                    ToolTip.delay: 300
                    ToolTip.text: "Toggle Sidebar"
                    contentItem: StrokeIcon { name: "menu"; color: AppTheme.primary }
                    background: Item {}
                }
                AbstractButton {
                    objectName: "backPill"
                    visible: shell.model.hasSubView
                    implicitHeight: 26
                    implicitWidth: backRow.implicitWidth + 20
                    onClicked: shell.model.closeSubView()
                    background: Rectangle { radius: 13; color: AppTheme.primary }
                    contentItem: Item {
                        Row {
                            id: backRow
                            anchors.centerIn: parent
                            spacing: AppTheme.spacingSm
                            StrokeIcon { width: 15; height: 15; name: "arrowLeft"; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                            Label {
                                text: "Restaurant"
                                color: "white"
                                font.family: AppTheme.titleFont
                                font.pixelSize: AppTheme.fontBody
                                font.weight: Font.Bold
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                    }
                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
                Label {
                    visible: !shell.model.hasSubView
                    text: "Restaurant"
                    color: AppTheme.primary
                    font.family: AppTheme.titleFont
                    font.pixelSize: AppTheme.fontHeadingSmall
                    font.weight: Font.ExtraBold
                }
                Item { Layout.fillWidth: true }
            }

            RestaurantMainScreen {
                id: mainScreen
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
    }

    BranchSheet {
        id: branchSheet
        rows: shell.model.shellBranchRows
        onOpened: shell.model.refreshBranches()
        onPicked: (index) => shell.model.switchToShellBranch(index)
    }
}
