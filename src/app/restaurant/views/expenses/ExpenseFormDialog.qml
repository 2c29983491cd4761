import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The add and edit voucher form; its entries and checks live in the form object.
Dialog {
    id: dialog
    objectName: "expenseFormDialog"
    PopupStack.member: true
    property RestaurantExpenseForm form
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 24 : 560, 560)
    height: Math.min(parent ? parent.height - 24 : 640, 640)
    modal: true
    background: Rectangle { color: "white"; radius: AppTheme.radiusXl }
    header: RowLayout {
        spacing: AppTheme.spacingLg
        Rectangle {
            Layout.leftMargin: AppTheme.spacing3xl; Layout.topMargin: AppTheme.spacing3xl
            width: 34; height: 34; radius: AppTheme.radiusMd
            color: dialog.form && dialog.form.isEdit ? AppTheme.blue100 : AppTheme.rose50
            StrokeIcon {
                anchors.centerIn: parent; width: 18; height: 18
                name: dialog.form && dialog.form.isEdit ? "pencil" : "receipt"
                color: dialog.form && dialog.form.isEdit ? AppTheme.blue700 : AppTheme.rose700
            }
        }
        Label {
            objectName: "formTitle"
            Layout.fillWidth: true; Layout.topMargin: AppTheme.spacing3xl
            text: dialog.form && dialog.form.isEdit ? "Edit Expense Voucher" : "Add Expense"
            font.pixelSize: AppTheme.fontHeading; font.bold: true; elide: Text.ElideRight
        }
        AdminButton { Layout.rightMargin: AppTheme.spacingLg; Layout.topMargin: AppTheme.spacingLg; kind: "plain"; iconName: "close"; toolTipText: "Close"; onClicked: dialog.close() }
    }

    component FieldLabel: Label { font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.textSecondary }
    component DateTile: Column {
        property string label
        property date value
        property bool empty: isNaN(value.getTime())
        signal picked(date d)
        spacing: AppTheme.spacingXs
        Layout.fillWidth: true
        Layout.preferredWidth: 120
        FieldLabel { text: parent.label }
        Rectangle {
            width: parent.width; height: 40; radius: AppTheme.radiusMd; border.color: AppTheme.divider; color: AppTheme.surfaceSubtle
            Label { x: 10; anchors.verticalCenter: parent.verticalCenter; text: dialog.form ? dialog.form.dateTileText(value) : "--"; color: empty ? AppTheme.textMuted : AppTheme.textPrimary }
            
            TapHandler { onTapped: { picker.target = parent.parent; picker.open() } }
        }
    }

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        ColumnLayout {
            width: dialog.availableWidth - 16
            spacing: AppTheme.spacingLg
            FieldLabel { text: "Expense Title *" }
            AdminTextField {
                objectName: "titleField"
                Layout.fillWidth: true
                placeholderText: form && form.isEdit ? "" : "e.g. Fresh Dairy Procurement"
                text: form ? form.title : ""
                onTextEdited: form.title = text
            }
            RowLayout {
                spacing: AppTheme.spacingLg
                ColumnLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: 3
                    FieldLabel { text: "Category *" }
                    ComboBox {
                        id: categoryField
                        objectName: "categoryField"
                        PopupStack.member: true
                        delegate: DropDownEntry { comboBox: categoryField }
                        Layout.fillWidth: true
                        model: form ? form.categoryChoices : []
                        displayText: form ? form.category : ""
                        onActivated: form.category = currentText
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: 2
                    FieldLabel { text: "Amount (₹) *" }
                    AdminTextField {
                        objectName: "amountField"
                        Layout.fillWidth: true
                        leftPadding: 28
                        Label { x: 10; anchors.verticalCenter: parent.verticalCenter; text: "₹ " }
                        placeholderText: form && form.isEdit ? "" : "500.00"
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        text: form ? form.amount : ""
                        onTextEdited: form.amount = text
                    }
                }
            }
            RowLayout {
                spacing: AppTheme.spacingLg
                DateTile { label: form && form.isEdit ? "Expense Date" : "Expense Date *"; value: form ? form.expenseDate : new Date(NaN); onPicked: (d) => form.expenseDate = d }
                DateTile { label: "Payment Date"; value: form ? form.paymentDate : new Date(NaN); onPicked: (d) => form.paymentDate = d }
                DateTile { label: "Due Date"; value: form ? form.dueDate : new Date(NaN); onPicked: (d) => form.dueDate = d }
            }
            RowLayout {
                spacing: AppTheme.spacingLg
                ColumnLayout {
                    Layout.fillWidth: true
                    FieldLabel { text: "Payment Status *" }
                    ComboBox {
                        id: statusField
                        objectName: "statusField"
                        PopupStack.member: true
                        Layout.fillWidth: true
                        model: form ? form.statusChoices : []
                        displayText: form ? form.status.charAt(0).toUpperCase() + form.status.slice(1) : ""
                        delegate: DropDownEntry {
                            comboBox: statusField
                            label: { const status = statusField.textAt(index); return status.charAt(0).toUpperCase() + status.slice(1) }
                        }
                        onActivated: form.status = currentText
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    FieldLabel { text: "Payment Method" }
                    ComboBox {
                        id: methodField
                        objectName: "methodField"
                        PopupStack.member: true
                        delegate: DropDownEntry { comboBox: methodField }
                        Layout.fillWidth: true
                        model: form ? form.methodChoices : []
                        displayText: form ? form.method : ""
                        onActivated: form.method = currentText
                    }
                }
            }
            FieldLabel { text: "Paid To / Vendor Name" }
            AdminTextField {
                objectName: "paidToField"
                Layout.fillWidth: true
                placeholderText: form && form.isEdit ? "" : "e.g. Kisan Mandi / Bharat Gas"
                text: form ? form.paidTo : ""
                onTextEdited: form.paidTo = text
            }
            FieldLabel { text: "Description (Optional)" }
            TextArea {
                id: descriptionField
                objectName: "descriptionField"
                leftPadding: AppTheme.spacingXl; rightPadding: AppTheme.spacingXl
                background: Rectangle { radius: AppTheme.radiusLg; color: AppTheme.surfaceSubtle; border.color: descriptionField.activeFocus ? AppTheme.selection : AppTheme.divider; border.width: descriptionField.activeFocus ? 2 : 1 }
                Layout.fillWidth: true
                Layout.preferredHeight: 64
                wrapMode: TextEdit.Wrap
                placeholderText: form && form.isEdit ? "" : "Additional details or voucher note..."
                text: form ? form.description : ""
                onTextChanged: if (form && form.description !== text) form.description = text
            }
        }
    }

    footer: Row {
        layoutDirection: Qt.RightToLeft
        spacing: AppTheme.spacingMd
        padding: AppTheme.spacing3xl
        AdminButton {
            objectName: "saveExpenseButton"
            text: dialog.form && dialog.form.isEdit ? "Save Changes" : "Save Expense"
            kind: "filled"
            accent: AppTheme.primary
            // Sent, or accepted and closing: no second voucher.
            busy: dialog.form ? dialog.form.saving : false
            OneTap.writes: true
            onClicked: dialog.form.save()
        }
        AdminButton { text: "Cancel"; kind: "plain"; onClicked: dialog.close() }
    }

    Dialog {
        id: picker
        PopupStack.member: true
        property Item target
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: "Pick a date"
        readonly property date shown: target && !target.empty ? target.value : new Date()
        ColumnLayout {
            RowLayout {
                SpinBox { id: dayBox; from: 1; to: 31; value: picker.shown.getDate() }
                SpinBox { id: monthBox; from: 1; to: 12; value: picker.shown.getMonth() + 1 }
                SpinBox { id: yearBox; from: 2020; to: 2035; value: Math.min(2035, Math.max(2020, picker.shown.getFullYear())) }
            }
        }
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: if (target) target.picked(new Date(yearBox.value, monthBox.value - 1, Math.min(dayBox.value, new Date(yearBox.value, monthBox.value, 0).getDate()), 12, 0))
    }
}
