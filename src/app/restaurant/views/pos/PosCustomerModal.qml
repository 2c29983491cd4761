import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The customer of the order: search the restaurant's customers, add one, or reset to walk-in.
Dialog {
    id: dialog
    objectName: "posCustomerModal"
    PopupStack.member: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(580, parent ? parent.width - 32 : 580)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    PosCustomerModel { id: customerModel; onCloseRequested: dialog.close() }
    onClosed: customerModel.end()
    readonly property var cm: customerModel
    // Every opening starts afresh from the selected customer.
    onAboutToShow: {
        customerModel.begin()
        searchField.text = ""
        nameField.text = customerModel.initialName
        phoneField.text = customerModel.initialPhone
        emailField.text = customerModel.initialEmail
        addressField.text = customerModel.initialAddress
    }

    contentItem: Flickable {
        implicitHeight: Math.min(form.implicitHeight, dialog.parent ? dialog.parent.height - 120 : 600)
        contentHeight: form.implicitHeight
        clip: true
        ColumnLayout {
            id: form
            width: parent.width
            spacing: AppTheme.spacingMd
            RowLayout {
                StrokeIcon { width: 20; height: 20; name: "person"; color: AppTheme.selection }
                Label { Layout.fillWidth: true; text: "Customer Details"; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontHeading; font.weight: Font.ExtraBold }
                PosButton { implicitWidth: 30; implicitHeight: 28; iconName: "close"; onClicked: dialog.close() }
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppTheme.divider }
            Label { text: "Search Existing Customer:"; font.weight: Font.Bold }
            TextField {
                id: searchField
                objectName: "customerSearch"
                Layout.fillWidth: true
                placeholderText: "Search by name or phone..."
                onTextEdited: dialog.cm.setSearchText(text)
                BusyIndicator { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20; running: dialog.cm && dialog.cm.isSearching; visible: running }
            }
            ListView {
                visible: count > 0
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(150, contentHeight)
                clip: true
                model: dialog.cm ? dialog.cm.results : []
                delegate: ItemDelegate {
                    required property var modelData
                    required property int index
                    width: ListView.view.width
                    contentItem: Column {
                        Label { text: modelData.name; font.weight: Font.Bold }
                        Label { visible: modelData.phoneLine !== ""; text: modelData.phoneLine; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                    }
                    onClicked: dialog.cm.chooseResult(index)
                }
            }
            Label { text: "Or Add New Customer:"; font.weight: Font.Bold }
            Label { text: "Customer Name" }
            TextField { id: nameField; objectName: "customerName"; Layout.fillWidth: true; placeholderText: "e.g. Tavin Orlo" }
            Label { text: "Phone Number" }
            RowLayout {
                Layout.fillWidth: true
                ComboBox {
                    id: phoneCodeBox
                    PopupStack.member: true
                    Layout.preferredHeight: 48
                    delegate: DropDownEntry { comboBox: phoneCodeBox }
                    model: dialog.cm ? dialog.cm.phoneCodes : []
                    currentIndex: dialog.cm ? dialog.cm.phoneCodeIndex : 0
                    onActivated: dialog.cm.choosePhoneCode(currentText)
                }
                TextField { id: phoneField; objectName: "customerPhone"; Layout.fillWidth: true; inputMethodHints: Qt.ImhDialableCharactersOnly; placeholderText: "e.g. 98765 43210" }
            }
            Label { text: "Email Address (Optional)" }
            TextField { id: emailField; Layout.fillWidth: true; inputMethodHints: Qt.ImhEmailCharactersOnly; placeholderText: "e.g. guest@example.com" }
            Label { text: "Delivery Address (Optional)" }
            TextArea { id: addressField; Layout.fillWidth: true; Layout.preferredHeight: 56; wrapMode: TextEdit.Wrap; placeholderText: "Flat / Street / Landmark" }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppTheme.divider }
            RowLayout {
                Layout.fillWidth: true
                PosButton { visible: dialog.cm && dialog.cm.hasSelectedCustomer; text: "Reset to Walk-in"; tint: AppTheme.danger; onClicked: dialog.cm.resetToWalkIn() }
                Item { Layout.fillWidth: true }
                PosButton { text: "Cancel"; onClicked: dialog.close() }
                PosButton {
                    objectName: "customerSave"
                    OneTap.writes: true
                    filled: true
                    text: dialog.cm && dialog.cm.isSaving ? "…" : "Save Customer"
                    enabled: dialog.cm && !dialog.cm.isSaving
                    onClicked: dialog.cm.save(nameField.text, phoneField.text, emailField.text, addressField.text)
                }
            }
        }
    }
}
