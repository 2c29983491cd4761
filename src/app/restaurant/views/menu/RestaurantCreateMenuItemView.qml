import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The full-page item creation form: the product information card and the pricing card, side by
// side from 800 wide, stacked below. The page makes a new form after every saved dish.
Item {
    id: view
    signal cancelRequested()
    signal saved(string name)
    readonly property alias form: form
    readonly property bool sideBySide: width >= 800
    implicitHeight: sideBySide ? Math.max(info.implicitHeight, pricing.implicitHeight) : info.implicitHeight + 20 + pricing.implicitHeight

    RestaurantDishForm {
        id: form
        page: true
        onSaved: (name) => view.saved(name)
    }
    Component.onCompleted: form.start()

    component FieldLabel: Label { font.bold: true; font.pixelSize: AppTheme.fontBody; color: AppTheme.textPrimary }

    Rectangle {
        id: info
        width: view.sideBySide ? (view.width - 20) * 5 / 9 : view.width
        implicitHeight: infoColumn.implicitHeight + 32
        height: implicitHeight
        radius: AppTheme.radiusXl
        color: AppTheme.cardFill
        border.color: AppTheme.divider

        ColumnLayout {
            id: infoColumn
            x: 16; y: 16
            width: parent.width - 32
            spacing: AppTheme.spacingMd

            Row {
                spacing: AppTheme.spacingMd
                StrokeIcon { name: "menuCard"; color: AppTheme.selection; width: 20; height: 20; anchors.verticalCenter: parent.verticalCenter }
                Label { text: "Add Dish"; font.pixelSize: AppTheme.fontHeading; font.bold: true }
            }
            FieldLabel { text: "Item Name *" }
            TextField {
                objectName: "itemNameField"
                Layout.fillWidth: true
                placeholderText: "e.g. Margherita Pizza"
                text: form.name
                onTextEdited: form.name = text
            }
            FieldLabel { text: "Item Description (English)" }
            TextArea {
                objectName: "itemDescriptionField"
                Layout.fillWidth: true
                Layout.preferredHeight: 84
                wrapMode: TextEdit.Wrap
                placeholderText: "e.g., A classic Italian pizza with fresh tomatoes and basil."
                text: form.description
                onTextChanged: if (text !== form.description) form.description = text
            }
            // The menu and the category choice side by side, each with its note under it. Plain
            // columns: a note that shows and goes again leaves no gap behind, and the two labels
            // and boxes stay in line.
            Item {
                id: choices
                Layout.fillWidth: true
                implicitHeight: Math.max(menuColumn.height, categoryColumn.height)
                readonly property real half: (width - 12) / 2
                Column {
                    id: menuColumn
                    width: choices.half
                    spacing: 5
                    FieldLabel { objectName: "menuChoiceLabel"; text: "Choose Menu" }
                    ComboBox {
                        id: menuChoice
                        objectName: "menuChoice"
                        PopupStack.member: true
                        delegate: DropDownEntry { comboBox: menuChoice }
                        width: parent.width
                        model: ["--"].concat(form.menuOptions.map(m => m.name))
                        currentIndex: form.selectedMenuIndex + 1
                        onActivated: (i) => form.chooseMenu(i - 1)
                    }
                    Label { objectName: "menuNote"; visible: text.length > 0; width: parent.width; text: form.menuNote; wrapMode: Text.Wrap; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                }
                Column {
                    id: categoryColumn
                    x: choices.half + 12
                    width: choices.half
                    spacing: 5
                    FieldLabel { objectName: "categoryChoiceLabel"; text: "Item Category" }
                    Row {
                        width: parent.width
                        spacing: AppTheme.spacingSm
                        ComboBox {
                            id: categoryChoice
                            objectName: "categoryChoice"
                            PopupStack.member: true
                            delegate: DropDownEntry { comboBox: categoryChoice }
                            width: parent.width - 50
                            model: ["--"].concat(form.categoryOptions.map(c => c.name))
                            currentIndex: form.selectedCategoryIndex + 1
                            onActivated: (i) => form.chooseCategory(i - 1)
                        }
                        Button {
                            objectName: "quickAddCategoryButton"
                            width: 44
                            anchors.verticalCenter: parent.verticalCenter
                            onClicked: quickAdd.openEmpty()
                            StrokeIcon { anchors.centerIn: parent; name: "gear"; color: AppTheme.textPrimary; width: 18; height: 18 }
                        }
                    }
                    Label { objectName: "categoryNote"; visible: text.length > 0; width: parent.width; text: form.categoryNote; wrapMode: Text.Wrap; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                }
            }
            FieldLabel { objectName: "itemTypeLabel"; text: "Item Type" }
            GridLayout {
                Layout.fillWidth: true
                columns: 3
                columnSpacing: AppTheme.spacingMd
                rowSpacing: AppTheme.spacingMd
                Repeater {
                    model: form.foodTypeOptions
                    delegate: Rectangle {
                        id: typeCard
                        required property var modelData
                        readonly property bool selected: form.foodType === modelData.type
                        objectName: "itemType_" + modelData.label
                        Layout.fillWidth: true
                        height: 40
                        radius: AppTheme.radiusMd
                        border.width: selected ? 2 : 1
                        border.color: selected ? AppTheme.selection : AppTheme.divider
                        Row {
                            anchors.centerIn: parent
                            spacing: AppTheme.spacingSm
                            Rectangle {
                                visible: typeCard.modelData.symbol === "dot"
                                width: 14; height: 14; radius: AppTheme.radius2xs
                                border.color: typeCard.modelData.color; border.width: 2
                                anchors.verticalCenter: parent.verticalCenter
                                Rectangle { anchors.centerIn: parent; width: 6; height: 6; radius: 3; color: typeCard.modelData.color }
                            }
                            Rectangle {
                                visible: typeCard.modelData.symbol === "egg"
                                width: 11; height: 14; radius: AppTheme.radiusSm
                                color: AppTheme.amber200; border.color: AppTheme.amber600
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            StrokeIcon {
                                visible: typeCard.modelData.symbol === "drink" || typeCard.modelData.symbol === "halal"
                                name: typeCard.modelData.symbol === "drink" ? "glass" : "cutlery"
                                color: typeCard.modelData.color
                                width: 16; height: 16
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Label { text: typeCard.modelData.label; font.bold: typeCard.selected }
                        }
                        MouseArea { anchors.fill: parent; onClicked: form.foodType = typeCard.modelData.type }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingXl
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    FieldLabel { text: "Preparation Time" }
                    TextField {
                        objectName: "preparationField"
                        Layout.fillWidth: true
                        placeholderText: "Minutes"
                        inputMethodHints: Qt.ImhDigitsOnly
                        rightPadding: 30
                        text: form.preparationText
                        onTextEdited: form.preparationText = text
                        Column {
                            anchors.right: parent.right; anchors.rightMargin: AppTheme.spacingSm
                            anchors.verticalCenter: parent.verticalCenter
                            Label {
                                objectName: "preparationUp"
                                text: "▲"; font.pixelSize: AppTheme.fontMicro; width: 18; height: 14; horizontalAlignment: Text.AlignHCenter
                                MouseArea { anchors.fill: parent; onClicked: form.preparationUp() }
                            }
                            Label {
                                objectName: "preparationDown"
                                text: "▼"; font.pixelSize: AppTheme.fontMicro; width: 18; height: 14; horizontalAlignment: Text.AlignHCenter
                                MouseArea { anchors.fill: parent; onClicked: form.preparationDown() }
                            }
                        }
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    FieldLabel { text: "Is Available" }
                    ComboBox {
                        id: availableChoice
                        objectName: "availableChoice"
                        PopupStack.member: true
                        delegate: DropDownEntry { comboBox: availableChoice }
                        Layout.fillWidth: true
                        model: ["Yes", "No"]
                        currentIndex: form.inStock ? 0 : 1
                        onActivated: (i) => form.inStock = i === 0
                    }
                }
            }
            FieldLabel { text: "Item Image" }
            Rectangle {
                Layout.fillWidth: true
                height: 48
                radius: AppTheme.radiusMd
                border.color: AppTheme.divider
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: AppTheme.spacingSm; anchors.rightMargin: AppTheme.spacingMd
                    spacing: AppTheme.spacingMd
                    MixedCaseButton { objectName: "chooseFileButton"; text: "Choose File"; flat: true; onClicked: form.pickPhoto() }
                    Label { objectName: "imageLabel"; Layout.fillWidth: true; text: form.imageLabel; elide: Text.ElideMiddle; color: AppTheme.textSecondary }
                    Image {
                        visible: form.photoPreview.length > 0
                        Layout.preferredWidth: 32; Layout.preferredHeight: 32
                        sourceSize: Qt.size(64, 64)
                        fillMode: Image.PreserveAspectCrop
                        source: form.photoPreview
                    }
                }
            }
            Label {
                objectName: "imageHint"
                Layout.fillWidth: true
                text: form.imageHint
                font.pixelSize: AppTheme.fontCaption
                color: AppTheme.textSecondary
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: AppTheme.spacingSm
                spacing: AppTheme.spacingLg
                MixedCaseButton {
                    objectName: "saveItemButton"
                    Layout.fillWidth: true
                    highlighted: true
                    enabled: !form.saving
                    text: form.saving ? "" : "Save"
                    OneTap.writes: true
                    onClicked: form.save()
                    BusyIndicator { anchors.centerIn: parent; width: 22; height: 22; running: form.saving; visible: running }
                }
                MixedCaseButton {
                    objectName: "cancelItemButton"
                    Layout.fillWidth: true
                    enabled: !form.saving
                    text: "Cancel"
                    onClicked: view.cancelRequested()
                }
            }
        }
    }

    MenuPricingCard {
        id: pricing
        form: form
        x: view.sideBySide ? info.width + 20 : 0
        y: view.sideBySide ? 0 : info.height + 20
        width: view.sideBySide ? view.width - info.width - 20 : view.width
        height: implicitHeight
    }

    Dialog {
        id: quickAdd
        objectName: "quickAddDialog"
        PopupStack.member: true
        function openEmpty() { quickName.text = ""; open() }
        anchors.centerIn: Overlay.overlay
        width: Math.min(400, view.width - 32)
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        focus: true
        title: "Quick Add Category"
        onOpened: quickName.forceActiveFocus()
        ColumnLayout {
            width: parent.width
            Label { text: "Category Name" }
            TextField {
                id: quickName
                objectName: "quickAddName"
                Layout.fillWidth: true
                placeholderText: "e.g. Pasta & Risotto"
            }
        }
        footer: DialogButtonBox {
            MixedCaseButton { text: "Cancel"; flat: true; onClicked: quickAdd.close() }
            MixedCaseButton {
                objectName: "quickAddSave"
                text: "Add"
                highlighted: true
                onClicked: if (form.quickAddCategory(quickName.text)) quickAdd.close()
            }
        }
    }
}
