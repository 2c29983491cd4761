import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The add and edit forms of a staff member. The dialog waits for the server with its save
// button busy, closes when the change was accepted and keeps what was typed when refused.
Dialog {
    id: dialog
    objectName: "staffFormDialog"
    PopupStack.member: true
    readonly property alias form: vm
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: vm.busy ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(540, parent ? parent.width - 32 : 540)
    height: Math.min(implicitHeight, parent ? parent.height - 32 : implicitHeight)
    padding: AppTheme.spacing5xl

    RestaurantStaffFormModel {
        id: vm
        onSaved: dialog.close()
    }

    header: RowLayout {
        spacing: AppTheme.spacingLg
        Item { Layout.preferredWidth: 10 }
        Rectangle {
            Layout.topMargin: AppTheme.spacing4xl
            Layout.preferredWidth: 38; Layout.preferredHeight: 38
            radius: AppTheme.radiusLg
            color: Qt.rgba(0.227, 0.329, 0.388, 0.12)
            StrokeIcon { anchors.centerIn: parent; width: 20; height: 20; name: vm.isEdit ? "pencil" : "personAdd"; color: AppTheme.selection }
        }
        Label {
            objectName: "staffFormTitle"
            Layout.topMargin: AppTheme.spacing4xl
            text: vm.title
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.ExtraBold
            color: AppTheme.textPrimary
        }
    }

    contentItem: Flickable {
        implicitHeight: fields.implicitHeight
        contentHeight: fields.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        ColumnLayout {
            id: fields
            width: parent.width
            spacing: AppTheme.spacingSm

            AdminFieldLabel { text: "Staff Name *" }
            AdminTextField {
                objectName: "staffName"
                Layout.fillWidth: true
                iconName: "person"
                placeholderText: vm.isEdit ? "" : "e.g. John Doe"
                text: vm.name
                onTextEdited: vm.name = text
            }
            AdminFieldLabel { text: "Email Address *"; Layout.topMargin: AppTheme.spacingSm }
            AdminTextField {
                objectName: "staffEmail"
                Layout.fillWidth: true
                iconName: "mail"
                inputMethodHints: Qt.ImhEmailCharactersOnly
                placeholderText: vm.isEdit ? "" : "e.g. john.doe@restaurant.com"
                text: vm.email
                onTextEdited: vm.email = text
            }
            AdminFieldLabel { text: "Phone Number *"; Layout.topMargin: AppTheme.spacingSm }
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingMd
                ComboBox {
                    id: staffDialCode
                    objectName: "staffDialCode"
                    PopupStack.member: true
                    delegate: DropDownEntry { comboBox: staffDialCode }
                    Layout.preferredWidth: 95
                    model: vm.dialCodes
                    currentIndex: Math.max(0, vm.dialCodes.indexOf(vm.dialCode))
                    onActivated: (i) => vm.dialCode = vm.dialCodes[i]
                }
                AdminTextField {
                    objectName: "staffPhone"
                    Layout.fillWidth: true
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    placeholderText: vm.isEdit ? "" : "9876543210"
                    text: vm.phone
                    onTextEdited: vm.phone = text
                }
            }

            AdminFieldLabel { visible: !vm.isEdit; text: "Login Password *"; Layout.topMargin: AppTheme.spacingSm }
            PasswordRow { visible: !vm.isEdit; form: vm; hint: "Enter login password" }

            AdminFieldLabel { text: "Staff Role *"; Layout.topMargin: AppTheme.spacingSm }
            ComboBox {
                id: staffRole
                objectName: "staffRole"
                PopupStack.member: true
                delegate: DropDownEntry { comboBox: staffRole }
                visible: !vm.roleLocked
                Layout.fillWidth: true
                model: vm.roleList
                currentIndex: vm.roleList.indexOf(vm.role)
                displayText: currentIndex < 0 ? vm.rolePrompt : currentText
                onActivated: (i) => vm.role = vm.roleList[i]
            }
            Rectangle {
                objectName: "staffRoleLocked"
                visible: vm.roleLocked
                Layout.fillWidth: true
                implicitHeight: lockedRow.implicitHeight + 16
                radius: AppTheme.radiusLg
                color: AppTheme.surfaceSubtle
                border.width: 1
                border.color: AppTheme.divider
                RowLayout {
                    id: lockedRow
                    anchors.fill: parent
                    anchors.margins: AppTheme.spacingMd
                    spacing: AppTheme.spacingMd
                    StaffRoleBadge {
                        readonly property var colors: vm.roleColours(vm.role)
                        roleName: vm.role
                        textColor: colors.text
                        groundColor: colors.background
                    }
                    Label {
                        Layout.fillWidth: true
                        text: vm.roleLockNote
                        wrapMode: Text.Wrap
                        color: AppTheme.amber600
                        font.pixelSize: AppTheme.fontSmall
                    }
                }
            }

            AdminFieldLabel { visible: vm.isEdit; text: "New Password (Optional)"; Layout.topMargin: AppTheme.spacingSm }
            PasswordRow { visible: vm.isEdit; form: vm; hint: "Leave blank to keep existing password" }
            Label {
                visible: vm.isEdit
                text: "Leave blank to keep existing password"
                color: AppTheme.textMuted
                font.pixelSize: AppTheme.fontSmall
            }
        }
    }

    component PasswordRow: AdminTextField {
        property string hint
        property RestaurantStaffFormModel form
        objectName: "staffPassword"
        Layout.fillWidth: true
        iconName: "lock"
        rightPadding: 40
        placeholderText: hint
        echoMode: form.obscurePassword ? TextInput.Password : TextInput.Normal
        passwordCharacter: "•"
        text: form.password
        onTextEdited: form.password = text
        AbstractButton {
            objectName: "togglePasswordVisibility"
            width: 28; height: 28
            x: parent.width - width - 8
            anchors.verticalCenter: parent.verticalCenter
            contentItem: StrokeIcon { name: form.obscurePassword ? "eyeOff" : "eye"; color: AppTheme.textSecondary }
            onClicked: form.obscurePassword = !form.obscurePassword
        }
    }

    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: AppTheme.spacingMd
        padding: AppTheme.spacing3xl
        AdminButton {
            objectName: "saveStaff"
            text: vm.saveText
            kind: "filled"
            busy: vm.busy
            OneTap.writes: true
            onClicked: vm.submit()
        }
        AdminButton {
            objectName: "cancelStaffForm"
            text: "Cancel"
            kind: "plain"
            active: !vm.busy
            onClicked: dialog.close()
        }
    }
}
