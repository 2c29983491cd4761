import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The add and edit rider form: name, dialling code with phone, status. It closes only when the
// server accepted; on a refusal it stays open with what was entered.
Dialog {
    id: dialog
    objectName: "riderFormDialog"
    PopupStack.member: true
    property QtObject form
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(460 + 36, parent ? parent.width - 32 : 496)
    height: Math.min(implicitHeight, parent ? parent.height - 32 : 600)
    padding: AppTheme.spacing4xl
    onClosed: form.dismiss()

    Connections {
        target: dialog.form
        function onCloseRequested() { dialog.close() }
        // The chosen code leads the choices.
        function onChanged() { codeBox.currentIndex = 0 }
    }

    header: RowLayout {
        spacing: AppTheme.spacingMd
        StrokeIcon {
            Layout.leftMargin: AppTheme.spacing4xl; Layout.topMargin: AppTheme.spacing3xl
            Layout.preferredWidth: 20; Layout.preferredHeight: 20
            name: dialog.form && dialog.form.isEdit ? "pencil" : "personAdd"
            color: AppTheme.selection
        }
        Label {
            Layout.topMargin: AppTheme.spacing3xl
            Layout.fillWidth: true
            text: dialog.form ? dialog.form.title : ""
            font.pixelSize: AppTheme.fontTitle; font.weight: Font.Bold
        }
    }

    contentItem: Flickable {
        implicitHeight: fields.implicitHeight
        contentHeight: fields.implicitHeight
        clip: true
        Column {
            id: fields
            width: parent.width
            spacing: AppTheme.spacingMd
            AdminFieldLabel { text: "Executive Name *" }
            AdminTextField {
                objectName: "riderName"
                width: parent.width
                iconName: "person"
                placeholderText: dialog.form && dialog.form.isEdit ? "" : "e.g. Oren Vask"
                text: dialog.form ? dialog.form.name : ""
                onTextChanged: if (dialog.form) dialog.form.name = text
            }
            AdminFieldLabel { text: "Phone Number *"; topPadding: AppTheme.spacingSm }
            RowLayout {
                width: parent.width
                spacing: AppTheme.spacingMd
                ComboBox {
                    id: codeBox
                    objectName: "riderCode"
                    PopupStack.member: true
                    delegate: DropDownEntry { comboBox: codeBox }
                    Layout.preferredWidth: 95
                    model: dialog.form ? dialog.form.codeChoices : []
                    currentIndex: 0
                    onActivated: dialog.form.phoneCode = currentText
                }
                AdminTextField {
                    objectName: "riderPhone"
                    Layout.fillWidth: true
                    iconName: "phone"
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    placeholderText: dialog.form && dialog.form.isEdit ? "" : "9811122334"
                    text: dialog.form ? dialog.form.phone : ""
                    onTextChanged: if (dialog.form) dialog.form.phone = text
                }
            }
            AdminFieldLabel { text: "Status *"; topPadding: AppTheme.spacingSm }
            ComboBox {
                id: statusBox
                objectName: "riderStatus"
                PopupStack.member: true
                delegate: DropDownEntry { comboBox: statusBox }
                width: parent.width
                textRole: "label"
                valueRole: "value"
                model: dialog.form ? dialog.form.statusChoices : []
                currentIndex: dialog.form ? indexOfValue(dialog.form.status) : 0
                onActivated: dialog.form.status = currentValue
            }
        }
    }

    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: AppTheme.spacingMd
        padding: AppTheme.spacing3xl
        AdminButton {
            objectName: "saveRiderButton"
            text: dialog.form ? dialog.form.saveText : ""
            kind: "filled"
            accent: AppTheme.primary
            busy: dialog.form ? dialog.form.saving : false
            OneTap.writes: true
            onClicked: dialog.form.save()
        }
        AdminButton { text: "Cancel"; onClicked: dialog.close() }
    }
}
