import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The add and edit table forms, and the delete confirmation the edit form's "Delete" opens.
Item {
    id: root
    readonly property alias form: formModel
    readonly property alias dialog: dialog
    readonly property alias deleteDialog: confirm

    RestaurantTableForm { id: formModel; onCloseRequested: dialog.close() }

    function openAdd() { formModel.openForAdd(); dialog.open() }
    function openEdit(tableId) { if (formModel.openForEdit(tableId)) dialog.open() }

    component FieldLabel: Label { font.pixelSize: AppTheme.fontBody; font.weight: Font.DemiBold; color: AppTheme.textBody }
    component ErrorText: Label { visible: text !== ""; color: AppTheme.danger; font.pixelSize: AppTheme.fontSmall }
    component RadioPill: AbstractButton {
        id: pill
        property color tint
        property bool chosen
        Layout.fillWidth: true
        implicitHeight: 38
        background: Rectangle {
            radius: AppTheme.radiusLg
            color: pill.chosen ? Qt.rgba(pill.tint.r, pill.tint.g, pill.tint.b, 0.1) : "white"
            border.color: pill.chosen ? pill.tint : AppTheme.lineStrong
        }
        contentItem: Row {
            spacing: AppTheme.spacingMd
            leftPadding: AppTheme.spacingXl
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 16; height: 16; radius: 8
                border.color: pill.chosen ? pill.tint : AppTheme.textMuted
                border.width: 2
                Rectangle { anchors.centerIn: parent; width: 8; height: 8; radius: 4; color: pill.tint; visible: pill.chosen }
            }
            Label { anchors.verticalCenter: parent.verticalCenter; text: pill.text; color: pill.chosen ? pill.tint : AppTheme.textBody }
        }
    }

    Dialog {
        id: dialog
        objectName: "tableFormDialog"
        PopupStack.member: true
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(440, parent ? parent.width - 32 : 440)
        height: Math.min(implicitHeight, parent ? parent.height - 32 : 640)
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        header: RowLayout {
            Label {
                Layout.fillWidth: true
                Layout.margins: AppTheme.spacing3xl
                text: formModel.title
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.ExtraBold
            }
            ToolButton { text: "✕"; onClicked: dialog.close() }
        }
        contentItem: Flickable {
            implicitHeight: fields.implicitHeight
            contentHeight: fields.implicitHeight
            clip: true
            ColumnLayout {
                id: fields
                width: parent.width
                spacing: AppTheme.spacingSm
                FieldLabel { text: "Choose Area" }
                ComboBox {
                    id: areaChoice
                    objectName: "areaChoice"
                    PopupStack.member: true
                    delegate: DropDownEntry { comboBox: areaChoice }
                    Layout.fillWidth: true
                    model: formModel.areaChoices
                    textRole: "name"
                    valueRole: "id"
                    enabled: formModel.canSave
                    currentIndex: indexOfValue(formModel.areaId)
                    onActivated: formModel.areaId = currentValue
                }
                ErrorText { objectName: "areaNotice"; text: formModel.areaNotice }
                FieldLabel { text: "Table Code" }
                TextField {
                    objectName: "codeField"
                    Layout.fillWidth: true
                    placeholderText: formModel.isEdit ? "" : "e.g. T-01, T-02, P-01"
                    text: formModel.code
                    onTextEdited: formModel.code = text
                }
                ErrorText { objectName: "codeError"; text: formModel.codeError }
                FieldLabel { text: "Seating Capacity" }
                TextField {
                    objectName: "capacityField"
                    Layout.fillWidth: true
                    placeholderText: formModel.isEdit ? "" : "e.g. 4, 6"
                    inputMethodHints: Qt.ImhDigitsOnly
                    text: formModel.capacity
                    onTextEdited: formModel.capacity = text
                }
                ErrorText { objectName: "capacityError"; text: formModel.capacityError }
                FieldLabel { visible: formModel.isEdit; text: "Table Availability" }
                ComboBox {
                    id: availabilityChoice
                    objectName: "availabilityChoice"
                    PopupStack.member: true
                    delegate: DropDownEntry { comboBox: availabilityChoice }
                    visible: formModel.isEdit
                    Layout.fillWidth: true
                    model: ["Available", "Running (Occupied)", "Reserved", "Billed"]
                    currentIndex: root.form.availability
                    onActivated: (index) => root.form.availability = index
                }
                FieldLabel { text: "Status" }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingLg
                    RadioPill { objectName: "activePill"; text: "Active"; tint: AppTheme.emerald500; chosen: formModel.active; onClicked: formModel.active = true }
                    RadioPill { objectName: "inactivePill"; text: "Inactive"; tint: AppTheme.red500; chosen: !formModel.active; onClicked: formModel.active = false }
                }
            }
        }
        footer: RowLayout {
            spacing: AppTheme.spacingMd
            SlateButton {
                objectName: "deleteTable"
                visible: formModel.isEdit && formModel.canDelete
                Layout.leftMargin: AppTheme.spacing3xl
                Layout.bottomMargin: AppTheme.spacing3xl
                filled: false
                labelColor: "white"
                fillColor: AppTheme.red500
                borderColor: AppTheme.red500
                text: "Delete"
                onClicked: { dialog.close(); confirm.open() }
            }
            Item { Layout.fillWidth: true }
            SlateButton {
                Layout.bottomMargin: AppTheme.spacing3xl
                filled: false
                text: "Close"
                onClicked: dialog.close()
            }
            SlateButton {
                objectName: "saveTable"
                OneTap.writes: true
                Layout.rightMargin: AppTheme.spacing3xl
                Layout.bottomMargin: AppTheme.spacing3xl
                enabled: formModel.canSave && !formModel.saving
                text: "Save"
                onClicked: formModel.save()
            }
        }
    }

    Dialog {
        id: confirm
        objectName: "deleteTableDialog"
        PopupStack.member: true
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(400, parent ? parent.width - 32 : 400)
        modal: true
        title: "Delete Table?"
        Label { width: parent.width; wrapMode: Text.Wrap; text: formModel.deleteMessage }
        footer: RowLayout {
            Item { Layout.fillWidth: true }
            SlateButton { Layout.bottomMargin: AppTheme.spacing3xl; filled: false; text: "Cancel"; onClicked: confirm.close() }
            SlateButton {
                objectName: "confirmDeleteTable"
                Layout.rightMargin: AppTheme.spacing3xl
                Layout.bottomMargin: AppTheme.spacing3xl
                filled: false
                labelColor: "white"
                fillColor: AppTheme.red500
                borderColor: AppTheme.red500
                text: "Delete"
                OneTap.writes: true
                onClicked: { confirm.close(); formModel.confirmDelete() }
            }
        }
    }
}
