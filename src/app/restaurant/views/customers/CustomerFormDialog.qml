import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The add and edit customer form: four fields that scroll inside the dialog.
Dialog {
    id: dialog
    objectName: "customerFormDialog"
    PopupStack.member: true
    property QtObject form
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(440, parent ? parent.width - 32 : 440)
    height: Math.min(implicitHeight, parent ? parent.height * 0.88 : 600)
    padding: AppTheme.spacing4xl

    Connections { target: dialog.form; function onCloseRequested() { dialog.close() } }

    header: RowLayout {
        spacing: AppTheme.spacingMd
        Label {
            Layout.leftMargin: AppTheme.spacing4xl; Layout.topMargin: AppTheme.spacing3xl
            Layout.fillWidth: true
            text: dialog.form ? dialog.form.title : ""
            font.pixelSize: AppTheme.fontTitle; font.weight: Font.Bold
        }
        AdminButton { Layout.rightMargin: AppTheme.spacingLg; Layout.topMargin: AppTheme.spacingLg; kind: "plain"; iconName: "close"; onClicked: dialog.close() }
    }

    component Field: Column {
        property alias label: fieldLabel.text
        property alias field: input
        property string hint
        property int lines: 1
        width: parent ? parent.width : 380
        spacing: AppTheme.spacingSm
        AdminFieldLabel { id: fieldLabel }
        TextArea {
            id: input
            width: parent.width
            placeholderText: parent.hint
            wrapMode: TextEdit.Wrap
            implicitHeight: Math.max(40, parent.lines * 22 + 18)
            background: Rectangle { radius: AppTheme.radiusLg; color: AppTheme.surfaceSubtle; border.color: input.activeFocus ? AppTheme.selection : AppTheme.divider; border.width: input.activeFocus ? 2 : 1 }
            Keys.onReturnPressed: (event) => { event.accepted = parent.lines === 1 }
        }
    }

    contentItem: Flickable {
        implicitHeight: fields.implicitHeight
        contentHeight: fields.implicitHeight
        clip: true
        Column {
            id: fields
            width: parent.width
            spacing: AppTheme.spacingXl
            Field {
                objectName: "nameField"
                label: dialog.form && dialog.form.isEdit ? "Full Name" : "Full Name *"
                hint: dialog.form && dialog.form.isEdit ? "" : "e.g. Tavin Orlo"
                field.text: dialog.form ? dialog.form.name : ""
                field.onTextChanged: if (dialog.form) dialog.form.name = field.text
            }
            Field {
                objectName: "phoneField"
                label: dialog.form && dialog.form.isEdit ? "Phone Number" : "Phone Number *"
                hint: dialog.form && dialog.form.isEdit ? "" : "e.g. +91 9876543210"
                field.inputMethodHints: Qt.ImhDialableCharactersOnly
                field.text: dialog.form ? dialog.form.phone : ""
                field.onTextChanged: if (dialog.form) dialog.form.phone = field.text
            }
            Field {
                objectName: "emailField"
                label: "Email Address"
                hint: dialog.form && dialog.form.isEdit ? "" : "e.g. tavin.orlo@example.com"
                field.inputMethodHints: Qt.ImhEmailCharactersOnly
                field.text: dialog.form ? dialog.form.email : ""
                field.onTextChanged: if (dialog.form) dialog.form.email = field.text
            }
            Field {
                objectName: "addressField"
                label: "Delivery Address"
                hint: dialog.form && dialog.form.isEdit ? "" : "Street, City, Pincode"
                lines: 2
                field.text: dialog.form ? dialog.form.address : ""
                field.onTextChanged: if (dialog.form) dialog.form.address = field.text
            }
        }
    }

    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: AppTheme.spacingMd
        padding: AppTheme.spacing3xl
        AdminButton {
            objectName: "saveCustomerButton"
            text: dialog.form ? dialog.form.saveText : ""
            kind: "filled"
            accent: AppTheme.primary
            busy: dialog.form ? dialog.form.saving : false
            OneTap.writes: true
            onClicked: dialog.form.save()
        }
        AdminButton { text: "Cancel"; kind: "plain"; onClicked: dialog.close() }
    }
}
