import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The add and edit dialogs of a tax rate; the view model checks the input and sends it. The
// dialog, with what was typed, stays open until the server has accepted it.
Dialog {
    id: dialog
    objectName: "taxDialog"
    PopupStack.member: true
    property RestaurantSettingsModel vm
    property var taxId: null
    readonly property bool editing: taxId !== null
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: vm && vm.taxSaving ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(420, parent ? parent.width - 48 : 420)
    title: editing ? "Edit Tax" : "Add New Tax"
    // One tax sent per opening: a tap while the dialog closes sends nothing more.
    onAboutToShow: vm.openTaxForm()

    function openAdd() {
        taxId = null
        nameField.text = ""
        percentField.text = "5.0"
        open()
    }
    function openEdit(id, name, percent) {
        taxId = id
        nameField.text = name
        percentField.text = vm.percentFieldText(percent)
        open()
    }

    Connections {
        target: dialog.vm
        function onTaxSaved() { dialog.close() }
    }

    ColumnLayout {
        width: parent ? parent.width : 360
        enabled: !dialog.vm.taxSaving
        spacing: AppTheme.spacingMd
        AdminFieldLabel { text: "Tax Name" }
        AdminTextField {
            id: nameField
            objectName: "taxName"
            Layout.fillWidth: true
            placeholderText: dialog.editing ? "" : "e.g. CGST 2.5%, SGST 2.5%, VAT 5%"
        }
        AdminFieldLabel { text: "Tax Percentage (%)" }
        AdminTextField {
            id: percentField
            objectName: "taxPercent"
            Layout.fillWidth: true
            placeholderText: dialog.editing ? "" : "e.g. 2.5, 5, 18"
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            rightPadding: 30
            Label { text: "%"; anchors.right: parent.right; anchors.rightMargin: AppTheme.spacingXl; anchors.verticalCenter: parent.verticalCenter; color: AppTheme.textSecondary }
        }
    }
    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: AppTheme.spacingMd
        padding: AppTheme.spacing3xl
        AdminButton {
            objectName: "saveTax"
            OneTap.writes: true
            text: dialog.editing ? "Save" : "Create Tax"
            kind: "filled"
            busy: dialog.vm.taxSaving
            onClicked: {
                if (dialog.editing)
                    dialog.vm.submitEditTax(dialog.taxId, nameField.text, percentField.text)
                else
                    dialog.vm.submitAddTax(nameField.text, percentField.text)
            }
        }
        AdminButton { objectName: "cancelTax"; text: "Cancel"; kind: "plain"; active: !dialog.vm.taxSaving; onClicked: dialog.close() }
    }
}
