import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The staff directory's header: title with the member count, the four actions, the search
// field and the role chips.
AppScreenWrapper.Card {
    id: card
    property RestaurantStaffDirectoryModel viewModel
    signal addRequested()
    implicitHeight: content.implicitHeight + 32

    ColumnLayout {
        id: content
        width: card.width - 32
        spacing: AppTheme.spacingXl

        GridLayout {
            Layout.fillWidth: true
            columns: card.width >= 760 ? 2 : 1
            columnSpacing: AppTheme.spacing3xl
            rowSpacing: AppTheme.spacingLg
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingXs
                RowLayout {
                    spacing: AppTheme.spacingLg
                    Label {
                        text: "Staff"
                        font.family: AppTheme.titleFont
                        font.pixelSize: AppTheme.fontHeadline
                        font.weight: Font.ExtraBold
                        color: AppTheme.textPrimary
                    }
                    Rectangle {
                        radius: AppTheme.radiusLg
                        color: Qt.rgba(0.227, 0.329, 0.388, 0.12)
                        implicitWidth: countPill.implicitWidth + 16
                        implicitHeight: 22
                        Label {
                            id: countPill
                            objectName: "staffCountPill"
                            anchors.centerIn: parent
                            text: card.viewModel.membersText
                            font.pixelSize: AppTheme.fontSmall
                            font.weight: Font.Bold
                            color: AppTheme.selection
                        }
                    }
                }
                Label {
                    text: "Manage staff members and roles"
                    color: AppTheme.textSecondary
                    font.family: AppTheme.bodyFont
                }
            }
            Flow {
                Layout.fillWidth: card.width < 760
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                spacing: AppTheme.spacingMd
                AdminButton {
                    objectName: "refreshStaff"
                    text: "Refresh"
                    iconName: "refresh"
                    busy: card.viewModel.isLoading
                    // A refresh stays possible while one runs.
                    enabled: true
                    onClicked: card.viewModel.refresh()
                }
                AdminButton {
                    objectName: "exportStaff"
                    text: "Export"
                    iconName: "download"
                    onClicked: card.viewModel.exportToClipboard()
                }
                AdminButton {
                    objectName: "openRoles"
                    visible: card.viewModel.canManageRoles
                    text: "Roles & Permissions"
                    iconName: "shield"
                    onClicked: card.viewModel.openRolesAndPermissions()
                }
                AdminButton {
                    objectName: "addStaff"
                    visible: card.viewModel.offersAdd
                    text: "Add Staff"
                    iconName: "plus"
                    kind: "filled"
                    onClicked: card.addRequested()
                }
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.divider }

        AdminTextField {
            objectName: "staffSearch"
            Layout.fillWidth: true
            iconName: "search"
            clearable: true
            placeholderText: "Search by staff member (name, email, phone or role)..."
            onTextChanged: card.viewModel.searchText = text
        }

        ListView {
            objectName: "roleChips"
            Layout.fillWidth: true
            implicitHeight: 34
            orientation: ListView.Horizontal
            spacing: AppTheme.spacingMd
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: card.viewModel.filterChips
            delegate: AdminChip {
                required property string modelData
                objectName: "roleChip_" + modelData
                text: modelData
                selected: card.viewModel.selectedRole === modelData
                onClicked: card.viewModel.selectedRole = modelData
            }
        }
    }
}
