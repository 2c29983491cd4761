import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Sub-view 34: the roles against the permissions; every cell grants or revokes one permission
// of one role. It takes the visible height; the rows scroll inside the matrix (only the rows in
// view are built) and a wide matrix scrolls sideways.
Item {
    id: screen
    objectName: "rolePermissionsView"
    property Item mainScreen
    property real viewportHeight: 720
    property string initialRoleName
    readonly property alias viewModel: vm
    implicitHeight: Math.max(480, viewportHeight - 24)

    RestaurantRolePermissionsModel {
        id: vm
        initialRoleName: screen.initialRoleName
    }
    Component.onCompleted: vm.start()

    function openManageRoles() {
        manageRoles.model.reset()
        manageRoles.open()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: AppTheme.spacingXl
        anchors.rightMargin: AppTheme.spacingXl
        anchors.topMargin: AppTheme.spacingXs
        spacing: AppTheme.spacingXl

        // Header.
        AppScreenWrapper.Card {
            id: headerCard
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 32
            GridLayout {
                id: header
                width: headerCard.width - 32
                columns: vm.headerInOneRow(width) ? 2 : 1
                columnSpacing: AppTheme.spacing3xl
                rowSpacing: AppTheme.spacingLg
                RowLayout {
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingXl
                    Rectangle {
                        implicitWidth: 44; implicitHeight: 44
                        radius: AppTheme.radiusXl
                        color: Qt.rgba(0.008, 0.518, 0.780, 0.12)
                        StrokeIcon { anchors.centerIn: parent; name: "shield"; color: AppTheme.sky600; width: 24; height: 24 }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 3
                        RowLayout {
                            spacing: AppTheme.spacingLg
                            Label {
                                text: "Roles & Permissions"
                                font.family: AppTheme.titleFont
                                font.pixelSize: AppTheme.fontRolesTitle
                                font.weight: Font.ExtraBold
                                color: AppTheme.textPrimary
                            }
                            Rectangle {
                                radius: AppTheme.radiusLg
                                implicitWidth: rolePill.implicitWidth + 16
                                implicitHeight: 22
                                color: Qt.rgba(0.008, 0.518, 0.780, 0.12)
                                Label {
                                    id: rolePill
                                    objectName: "roleCountPill"
                                    anchors.centerIn: parent
                                    text: vm.roleCountText
                                    font.pixelSize: AppTheme.fontSmall
                                    font.weight: Font.Bold
                                    color: AppTheme.sky600
                                }
                            }
                        }
                        Label {
                            objectName: "matrixSubtitle"
                            Layout.fillWidth: true
                            text: vm.subtitle
                            elide: Text.ElideRight
                            color: AppTheme.textSecondary
                            font.family: AppTheme.bodyFont
                        }
                    }
                }
                Row {
                    Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                    spacing: AppTheme.spacingMd
                    AdminButton {
                        objectName: "refreshPermissions"
                        iconName: "refresh"
                        toolTipText: "Refresh Permissions"
                        busy: vm.content === RestaurantRolePermissionsModel.Loading
                        onClicked: vm.refresh()
                    }
                    AdminButton {
                        objectName: "staffRoster"
                        text: "Staff Roster"
                        iconName: "people"
                        onClicked: vm.openStaffRoster()
                    }
                    AdminButton {
                        objectName: "manageRole"
                        text: "Manage Role"
                        iconName: "shieldCheck"
                        kind: "filled"
                        onClicked: screen.openManageRoles()
                    }
                }
            }
        }

        ListLoadBox {
            Layout.fillWidth: true
            notice: vm.loadNotice
            onRetry: vm.refresh()
        }

        // Controls: the focused role and the filter.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingLg
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingLg
                Label {
                    text: "Focus Role:"
                    font.family: AppTheme.bodyFont
                    font.weight: Font.DemiBold
                    color: AppTheme.textSecondary
                }
                ListView {
                    objectName: "focusChips"
                    Layout.fillWidth: true
                    implicitHeight: 34
                    orientation: ListView.Horizontal
                    spacing: AppTheme.spacingMd
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: vm.roleChips
                    header: Item {
                        width: allChip.width + 8
                        height: 34
                        AdminChip {
                            id: allChip
                            objectName: "allRolesChip"
                            text: "All Roles (Matrix)"
                            selected: vm.allRolesSelected
                            onClicked: vm.selectedRoleId = null
                        }
                    }
                    delegate: AdminChip {
                        required property var modelData
                        objectName: "roleChip_" + modelData.roleId
                        text: modelData.label
                        badgeText: String(modelData.count)
                        selected: modelData.selected
                        starred: modelData.highlighted
                        accent: modelData.highlighted ? AppTheme.sky600 : AppTheme.selection
                        onClicked: vm.selectedRoleId = modelData.roleId
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingLg
                AdminTextField {
                    objectName: "permissionFilter"
                    Layout.preferredWidth: 260
                    implicitHeight: 38
                    iconName: "search"
                    clearable: true
                    placeholderText: "Filter permissions..."
                    onTextChanged: vm.searchQuery = text
                }
                ListView {
                    objectName: "categoryChips"
                    Layout.fillWidth: true
                    implicitHeight: 34
                    orientation: ListView.Horizontal
                    spacing: AppTheme.spacingMd
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: vm.categories
                    delegate: AdminChip {
                        required property string modelData
                        objectName: "categoryChip_" + modelData
                        text: modelData
                        selected: vm.selectedCategory === modelData
                        onClicked: vm.selectedCategory = modelData
                    }
                }
            }
        }

        // Content.
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.bottomMargin: AppTheme.spacingMd

            BusyIndicator {
                objectName: "rolesLoading"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 40
                visible: vm.content === RestaurantRolePermissionsModel.Loading
                running: visible
            }

            Column {
                objectName: "rolesEmptyState"
                visible: vm.content === RestaurantRolePermissionsModel.Empty
                anchors.horizontalCenter: parent.horizontalCenter
                y: 30
                spacing: AppTheme.spacingLg
                StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "shield"; color: AppTheme.textMuted; width: 56; height: 56 }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "No Roles Found"
                    font.family: AppTheme.titleFont
                    font.pixelSize: AppTheme.fontHeading
                    font.weight: Font.Bold
                    color: AppTheme.textPrimary
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Click Manage Role to create your first role"
                    color: AppTheme.textSecondary
                }
                AdminButton {
                    objectName: "emptyManageRole"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Manage Role"
                    iconName: "shieldCheck"
                    kind: "filled"
                    onClicked: screen.openManageRoles()
                }
            }

            RolePermissionMatrix {
                anchors.fill: parent
                visible: vm.content === RestaurantRolePermissionsModel.Matrix
                viewModel: vm
            }
        }
    }

    ManageRolesDialog {
        id: manageRoles
        matrix: vm
    }
}
