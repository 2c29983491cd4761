import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// "Manage Role": the roles with a delete action for each role that is not a default one, and
// the form that creates a role, optionally starting from another role's permissions.
Dialog {
    id: dialog
    objectName: "manageRolesDialog"
    PopupStack.member: true
    property alias matrix: vm.matrix
    readonly property alias model: vm
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(600, parent ? parent.width - 32 : 600)
    height: Math.min(implicitHeight, parent ? parent.height - 32 : implicitHeight)
    padding: AppTheme.spacing5xl

    RestaurantRoleManagementModel {
        id: vm
        onCreated: dialog.close()
    }

    header: RowLayout {
        spacing: AppTheme.spacingLg
        Item { Layout.preferredWidth: 10 }
        Rectangle {
            Layout.topMargin: AppTheme.spacing4xl
            Layout.preferredWidth: 38; Layout.preferredHeight: 38
            radius: AppTheme.radiusLg
            color: Qt.rgba(0.008, 0.518, 0.780, 0.12)
            StrokeIcon { anchors.centerIn: parent; width: 20; height: 20; name: "shield"; color: AppTheme.sky600 }
        }
        Label {
            Layout.topMargin: AppTheme.spacing4xl
            text: "Manage Role"
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.ExtraBold
            color: AppTheme.textPrimary
        }
    }

    contentItem: Flickable {
        implicitHeight: body.implicitHeight
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        ColumnLayout {
            id: body
            width: parent.width
            spacing: AppTheme.spacingMd

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: table.implicitHeight
                radius: AppTheme.radiusXl
                border.width: 1
                border.color: AppTheme.divider
                color: "white"
                Column {
                    id: table
                    width: parent.width
                    RowLayout {
                        width: parent.width - 24
                        x: 12
                        height: 38
                        Label { text: "#"; Layout.preferredWidth: 30; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; color: AppTheme.textMuted }
                        Label { text: "ROLE"; Layout.fillWidth: true; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; color: AppTheme.textMuted }
                        Label { text: "ACTION"; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; color: AppTheme.textMuted }
                    }
                    Rectangle { width: parent.width; height: 1; color: AppTheme.divider }
                    Repeater {
                        model: vm.tableRows
                        delegate: RowLayout {
                            required property var modelData
                            objectName: "roleRow_" + modelData.roleId
                            width: table.width - 24
                            x: 12
                            height: 42
                            Label { text: String(modelData.position); Layout.preferredWidth: 30; color: AppTheme.textSecondary }
                            Label {
                                Layout.fillWidth: true
                                text: modelData.label
                                elide: Text.ElideRight
                                font.weight: Font.DemiBold
                                color: AppTheme.textPrimary
                            }
                            Label {
                                visible: modelData.isDefault
                                text: "Default role can not be deleted."
                                font.italic: true
                                font.pixelSize: AppTheme.fontSmall
                                color: AppTheme.textMuted
                            }
                            AdminButton {
                                objectName: "deleteRole"
                                visible: !modelData.isDefault
                                iconName: "trash"
                                kind: "danger"
                                implicitHeight: 30
                                toolTipText: "Delete Role"
                                OneTap.writes: true
                                onClicked: vm.deleteRole(modelData.roleId)
                            }
                        }
                    }
                }
            }

            Label {
                Layout.topMargin: AppTheme.spacingXl
                text: "Add New Role"
                font.family: AppTheme.titleFont
                font.pixelSize: AppTheme.fontSubheading
                font.weight: Font.ExtraBold
                color: AppTheme.textPrimary
            }
            AdminFieldLabel { text: "Display Name *" }
            AdminTextField {
                objectName: "roleNameField"
                Layout.fillWidth: true
                placeholderText: "Enter Display Name"
                text: vm.roleName
                onTextEdited: vm.roleName = text
            }
            AdminFieldLabel { text: "Copy permissions from role (optional)"; Layout.topMargin: AppTheme.spacingXs }
            ComboBox {
                id: copyFromRole
                objectName: "copyFromRole"
                PopupStack.member: true
                delegate: DropDownEntry { comboBox: copyFromRole }
                Layout.fillWidth: true
                model: vm.copyOptions
                textRole: "text"
                currentIndex: {
                    const options = vm.copyOptions
                    for (let i = 0; i < options.length; ++i)
                        if (options[i].value === vm.copyFromRoleId)
                            return i
                    return 0
                }
                onActivated: (i) => vm.copyFromRoleId = vm.copyOptions[i].value
            }
        }
    }

    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: AppTheme.spacingMd
        padding: AppTheme.spacing3xl
        AdminButton {
            objectName: "createRole"
            OneTap.writes: true
            text: "Create Role"
            kind: "filled"
            busy: vm.busy
            onClicked: vm.create()
        }
        AdminButton {
            objectName: "cancelManageRoles"
            text: "Cancel"
            kind: "outlined"
            onClicked: dialog.close()
        }
    }
}
