import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quenmora

// The add and edit panels of a dish, at the right edge of the window. The panel keeps one form
// for its whole life, so that no binding ever sees it go; each opening starts it afresh. The
// panel closes when the server took the dish; a refused save keeps it open with what was typed.
Popup {
    id: panel
    objectName: "menuItemPanel"
    PopupStack.member: true
    readonly property RestaurantDishForm form: RestaurantDishForm { onCloseRequested: panel.close() }
    readonly property bool isEdit: form.isEdit
    readonly property real windowWidth: parent ? (Overlay.overlay ? Overlay.overlay.width : parent.width) : 800

    function openAdd() { form.openForAdd(); open() }
    function openEdit(item) { form.openForEdit(item); open() }

    parent: Overlay.overlay
    modal: true
    // The panel takes the keys while open: Escape closes it and does not also go back.
    focus: true
    dim: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: parent ? parent.width - width : 0
    y: 0
    width: isEdit ? 450 : (windowWidth > 500 ? 520 : windowWidth * 0.9)
    height: parent ? parent.height : 600
    padding: 0
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, panel.isEdit ? 0.54 : 0.5) }
    enter: Transition {
        NumberAnimation { property: panel.isEdit ? "opacity" : "x"; from: panel.isEdit ? 0 : panel.windowWidth; to: panel.isEdit ? 1 : panel.windowWidth - panel.width; duration: 300; easing.type: Easing.OutCubic }
    }
    // What the closed opening still runs (a save, a photo pick) no longer reaches the form.
    onClosed: form.closed()
    // Each opening starts with no field focused (the field typed in last time would show its
    // focus line); the panel keeps the keys, so Escape still closes it.
    onAboutToShow: openingFocus.forceActiveFocus()

    background: Rectangle { color: AppTheme.cardFill; radius: panel.isEdit ? 16 : 0 }

    // Asked on "Update Item" when a changed price leaves own prices as they were.
    Dialog {
        id: priceQuestion
        objectName: "priceQuestion"
        PopupStack.member: true
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.CloseOnEscape
        width: Math.min(460, parent ? parent.width - 48 : 460)
        visible: panel.opened && panel.form.priceQuestion.length > 0
        title: "Own Prices Stay"
        // Escape goes back to the form, as "Go Back" does.
        onClosed: if (panel.form.priceQuestion.length > 0) panel.form.answerPriceQuestion(0)
        Column {
            width: parent ? parent.width : 400
            spacing: AppTheme.spacingLg
            Label {
                objectName: "priceQuestionText"
                width: parent.width
                text: panel.form.priceQuestion
                wrapMode: Text.Wrap
                color: AppTheme.textPrimary
            }
            Label {
                objectName: "priceQuestionHint"
                width: parent.width
                text: panel.form.priceQuestionHint
                wrapMode: Text.Wrap
                color: AppTheme.textSecondary
                font.pixelSize: AppTheme.fontSmall
            }
        }
        footer: Flow {
            layoutDirection: Qt.RightToLeft
            spacing: AppTheme.spacingMd
            padding: AppTheme.spacingXl
            MixedCaseButton {
                objectName: "priceFollow"
                OneTap.writes: true
                visible: panel.form.priceFollowText.length > 0
                text: panel.form.priceFollowText
                onClicked: panel.form.answerPriceQuestion(2)
            }
            MixedCaseButton { objectName: "priceKeep"; OneTap.writes: true; text: "Keep Them"; onClicked: panel.form.answerPriceQuestion(1) }
            MixedCaseButton { objectName: "priceBack"; text: "Go Back"; flat: true; onClicked: panel.form.answerPriceQuestion(0) }
        }
    }

    contentItem: ColumnLayout {
        spacing: 0
        Item { id: openingFocus; objectName: "openingFocus"; Layout.preferredHeight: 0; Layout.preferredWidth: 0 }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: AppTheme.spacing4xl
            StrokeIcon { name: panel.isEdit ? "pencil" : "burger"; width: 20; height: 20; color: AppTheme.selection }
            Label { objectName: "panelTitle"; text: panel.isEdit ? "Edit Menu Item" : "Add Menu Item"; font.pixelSize: AppTheme.fontTitle; font.bold: true; Layout.fillWidth: true; color: AppTheme.textPrimary }
            ToolButton { objectName: "closeButton"; visible: panel.isEdit; text: "✕"; onClicked: panel.close() }
        }
        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            ColumnLayout {
                width: scroller.availableWidth - 36
                x: 18
                spacing: AppTheme.spacingLg

                Label { text: "Item Name *"; font.bold: true }
                TextField {
                    objectName: "nameField"
                    Layout.fillWidth: true
                    placeholderText: panel.isEdit ? "" : "e.g. Butter Chicken / Paneer Tikka"
                    text: panel.form.name
                    onTextEdited: panel.form.name = text
                }

                Label { text: "Dish Photo"; font.bold: true }
                RowLayout {
                    spacing: AppTheme.spacingXl
                    MenuDishImage { objectName: "photoBox"; side: 100; source: panel.form.photoPreview }
                    ColumnLayout {
                        Button { objectName: "uploadPhoto"; text: panel.isEdit ? "Upload New" : "Upload Image"; font.capitalization: Font.MixedCase; onClicked: panel.form.pickPhoto() }
                        Button {
                            objectName: "removePhoto"
                            text: "Remove Photo"
                            font.capitalization: Font.MixedCase
                            visible: panel.form.canRemovePhoto
                            Material.foreground: AppTheme.danger
                            onClicked: panel.form.removePhoto()
                        }
                    }
                }

                GridLayout {
                    Layout.fillWidth: true
                    columns: panel.isEdit ? 1 : 2
                    columnSpacing: AppTheme.spacingLg
                    Label { text: panel.isEdit ? "Category *" : "Choose Menu *"; font.bold: true; Layout.row: 0; Layout.column: 0 }
                    ComboBox {
                        id: firstChoice
                        objectName: panel.isEdit ? "categoryBox" : "menuBox"
                        PopupStack.member: true
                        delegate: DropDownEntry { comboBox: firstChoice }
                        Layout.row: 1; Layout.column: 0; Layout.fillWidth: true
                        model: (panel.isEdit ? panel.form.categoryOptions : panel.form.menuOptions)
                        textRole: "name"; valueRole: "id"
                        currentIndex: (panel.isEdit ? panel.form.selectedCategoryIndex : panel.form.selectedMenuIndex)
                        onActivated: (i) => { if (panel.isEdit) panel.form.selectedCategoryId = valueAt(i); else panel.form.selectedMenuId = valueAt(i) }
                    }
                    Label { text: panel.isEdit ? "Menu" : "Item Category *"; font.bold: true; Layout.row: panel.isEdit ? 2 : 0; Layout.column: panel.isEdit ? 0 : 1 }
                    ComboBox {
                        id: secondChoice
                        objectName: panel.isEdit ? "menuBox" : "categoryBox"
                        PopupStack.member: true
                        delegate: DropDownEntry { comboBox: secondChoice }
                        Layout.row: panel.isEdit ? 3 : 1; Layout.column: panel.isEdit ? 0 : 1; Layout.fillWidth: true
                        model: (panel.isEdit ? panel.form.menuOptions : panel.form.categoryOptions)
                        textRole: "name"; valueRole: "id"
                        currentIndex: (panel.isEdit ? panel.form.selectedMenuIndex : panel.form.selectedCategoryIndex)
                        onActivated: (i) => { if (panel.isEdit) panel.form.selectedMenuId = valueAt(i); else panel.form.selectedCategoryId = valueAt(i) }
                    }
                }

                Label { text: panel.isEdit ? "Food Type" : "Dietary / Food Type *"; font.bold: true }
                Flow {
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingMd
                    Repeater {
                        model: panel.form.foodTypeOptions
                        delegate: Rectangle {
                            required property var modelData
                            readonly property bool selected: panel.form.foodType === modelData.type
                            objectName: "foodType_" + modelData.label
                            radius: 16
                            height: 32
                            width: optRow.implicitWidth + 22
                            color: selected ? Qt.rgba(modelData.color.r, modelData.color.g, modelData.color.b, 0.15) : "transparent"
                            border.width: selected ? 1.5 : 1
                            border.color: selected ? modelData.color : AppTheme.lineStrong
                            Row {
                                id: optRow
                                anchors.centerIn: parent
                                spacing: AppTheme.spacingSm
                                Rectangle { width: 8; height: 8; radius: 4; color: parent.parent.modelData.color; anchors.verticalCenter: parent.verticalCenter }
                                Label { text: parent.parent.modelData.label; font.bold: parent.parent.selected; color: parent.parent.selected ? parent.parent.modelData.color : AppTheme.textSecondary }
                            }
                            MouseArea { anchors.fill: parent; onClicked: panel.form.setFoodType(parent.modelData.type) }
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingLg
                    ColumnLayout {
                        Layout.fillWidth: true
                        Label { text: panel.isEdit ? "Base Price *" : "Base Price (₹) *"; font.bold: true }
                        TextField {
                            objectName: "priceField"
                            Layout.fillWidth: true
                            placeholderText: panel.isEdit ? "" : "0.00"
                            leftPadding: 30
                            Label { x: 10; anchors.verticalCenter: parent.verticalCenter; text: "₹"; color: AppTheme.textSecondary }
                            text: panel.form.priceText
                            onTextEdited: panel.form.priceText = text
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Label { text: panel.isEdit ? "Prep Time (mins)" : "Prep Time (Minutes)"; font.bold: true }
                        TextField {
                            objectName: "prepField"
                            Layout.fillWidth: true
                            placeholderText: panel.isEdit ? "" : "15"
                            text: panel.form.preparationText
                            onTextEdited: panel.form.preparationText = text
                        }
                    }
                }

                // Every price the POS may charge for the dish: its own price per order type (and
                // any other own price it holds); an empty row charges the base price.
                ColumnLayout {
                    objectName: "ownPrices"
                    visible: panel.isEdit
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingSm
                    Label { text: "Prices by Order Type"; font.bold: true }
                    Repeater {
                        model: panel.isEdit ? panel.form.ownPriceRows : []
                        delegate: RowLayout {
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            Label { text: modelData.label; Layout.preferredWidth: 120; elide: Text.ElideRight; color: AppTheme.textPrimary }
                            TextField {
                                objectName: "ownPrice_" + modelData.label
                                Layout.fillWidth: true
                                leftPadding: 26
                                Label { x: 8; anchors.verticalCenter: parent.verticalCenter; text: "₹"; color: AppTheme.textSecondary }
                                placeholderText: panel.form.ownPricePlaceholder
                                text: modelData.text
                                onTextEdited: panel.form.setOwnPrice(index, text)
                            }
                        }
                    }
                }
                Label {
                    objectName: "priceNote"
                    visible: text.length > 0
                    Layout.fillWidth: true
                    text: panel.form.priceNote
                    wrapMode: Text.Wrap
                    color: AppTheme.amber800
                    font.pixelSize: AppTheme.fontSmall
                }

                Switch {
                    visible: panel.isEdit
                    text: "In Stock"
                    checked: panel.form.inStock
                    onToggled: panel.form.inStock = checked
                }
                Switch {
                    visible: panel.isEdit
                    text: "Show on Customer Menu (QR)"
                    checked: panel.form.showOnCustomerSite
                    onToggled: panel.form.showOnCustomerSite = checked
                }
                Label { visible: panel.isEdit; text: "Make visible to customers scanning QR code"; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }

                RowLayout {
                    Layout.fillWidth: true
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label { text: panel.isEdit ? "Variations (Optional)" : "Portion / Size Variations"; font.bold: true }
                        Label { visible: !panel.isEdit; text: "Add portion options (e.g. Half, Full, Regular, Large)"; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
                    }
                    Switch {
                        objectName: "variationsSwitch"
                        checked: panel.form.variationsOn
                        onToggled: panel.form.variationsOn = checked
                    }
                }
                // The rows stay while variations are off (hidden), and are drawn anew only when
                // one is added or removed: a key typed in a row never rebuilds the field.
                Repeater {
                    model: panel.form.variationRowModel
                    delegate: ColumnLayout {
                        id: variationRow
                        required property var row
                        required property int index
                        // A portion's own prices show when it has some, or on request.
                        property bool ownOpen: row.ownCount > 0
                        visible: panel.form.variationsOn
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingXs
                    RowLayout {
                        Layout.fillWidth: true
                        TextField {
                            objectName: "variationName_" + variationRow.index
                            Layout.fillWidth: true
                            Layout.preferredWidth: 3
                            placeholderText: panel.isEdit ? "E.g. Half, Full, Large" : "Variation (e.g. Half / Large)"
                            text: variationRow.row.name
                            onTextEdited: panel.form.setVariationName(variationRow.index, text)
                        }
                        TextField {
                            objectName: "variationPrice_" + variationRow.index
                            Layout.fillWidth: true
                            Layout.preferredWidth: 2
                            placeholderText: "Price"
                            leftPadding: 26
                            Label { x: 8; anchors.verticalCenter: parent.verticalCenter; text: "₹"; color: AppTheme.textSecondary }
                            text: variationRow.row.price
                            onTextEdited: panel.form.setVariationPrice(variationRow.index, text)
                        }
                        ToolButton {
                            contentItem: StrokeIcon { name: "trash"; color: AppTheme.danger; implicitWidth: 16; implicitHeight: 16 }
                            onClicked: panel.form.removeVariationRow(variationRow.index)
                        }
                    }
                    Button {
                        objectName: "variationOwnToggle_" + variationRow.index
                        visible: panel.isEdit && !variationRow.ownOpen
                        flat: true
                        text: "Prices by Order Type"
                        font.capitalization: Font.MixedCase
                        font.pixelSize: AppTheme.fontSmall
                        onClicked: variationRow.ownOpen = true
                    }
                    Repeater {
                        model: panel.isEdit && variationRow.ownOpen ? variationRow.row.own : []
                        delegate: RowLayout {
                            required property var modelData
                            required property int index
                            Layout.fillWidth: true
                            Layout.leftMargin: AppTheme.spacingXl
                            Label { text: modelData.label; Layout.preferredWidth: 110; elide: Text.ElideRight; color: AppTheme.textSecondary }
                            TextField {
                                objectName: "variationOwnPrice_" + variationRow.index + "_" + modelData.label
                                Layout.fillWidth: true
                                leftPadding: 26
                                Label { x: 8; anchors.verticalCenter: parent.verticalCenter; text: "₹"; color: AppTheme.textSecondary }
                                placeholderText: "Same as the portion"
                                text: modelData.text
                                onTextEdited: panel.form.setVariationOwnPrice(variationRow.index, index, text)
                            }
                        }
                    }
                    }
                }
                Button {
                    visible: panel.form.variationsOn
                    text: "Add Another Variation"
                    flat: true
                    font.capitalization: Font.MixedCase
                    onClicked: panel.form.addVariationRow()
                }

                Label { text: "Item Description & Ingredients"; font.bold: true }
                TextArea {
                    objectName: "descriptionField"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 64
                    wrapMode: TextEdit.Wrap
                    placeholderText: "Brief description of dish ingredients and flavor..."
                    text: panel.form.description
                    onTextChanged: if (text !== panel.form.description) panel.form.description = text
                }

                Rectangle {
                    visible: !panel.isEdit
                    Layout.fillWidth: true
                    radius: AppTheme.radiusLg
                    border.color: AppTheme.divider
                    implicitHeight: switches.implicitHeight + 12
                    ColumnLayout {
                        id: switches
                        anchors.fill: parent
                        anchors.margins: AppTheme.spacingSm
                        Switch {
                            text: "In Stock / Available for Orders"
                            checked: panel.form.inStock
                            onToggled: panel.form.inStock = checked
                        }
                        Rectangle { Layout.fillWidth: true; height: 1; color: AppTheme.divider }
                        Switch {
                            text: "Show on Customer / QR Website"
                            checked: panel.form.showOnCustomerSite
                            onToggled: panel.form.showOnCustomerSite = checked
                        }
                    }
                }

                MenuTaxBox {
                    visible: panel.isEdit
                    Layout.fillWidth: true
                    form: panel.form
                }
                Item { Layout.preferredHeight: 8 }
            }
        }
        // The footer sizes its buttons itself: the edit panel's "Cancel" and "Update Item" share
        // the width one to two, the add panel's stand at their own width on the right. (Layout
        // stretch bound to the panel's kind kept the sizes of the previous opening.) Both draw
        // their own background, which shows with every scene graph (the style's raised button
        // draws nothing with the software one).
        Item {
            id: footer
            Layout.fillWidth: true
            Layout.margins: AppTheme.spacing2xl
            implicitHeight: Math.max(cancelButton.implicitHeight, saveButton.implicitHeight)
            readonly property real third: (width - 10) / 3
            Button {
                id: cancelButton
                objectName: "cancelButton"
                anchors.right: saveButton.left
                anchors.rightMargin: AppTheme.spacingLg
                width: panel.isEdit ? footer.third : implicitWidth
                text: "Cancel"
                font.capitalization: Font.MixedCase
                contentItem: Label {
                    text: cancelButton.text
                    font: cancelButton.font
                    color: AppTheme.textPrimary
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitHeight: 40
                    radius: AppTheme.radiusLg
                    color: cancelButton.down ? AppTheme.divider : AppTheme.surfaceMuted
                    border.color: AppTheme.divider
                }
                onClicked: panel.close()
            }
            Button {
                id: saveButton
                objectName: "saveButton"
                anchors.right: parent.right
                width: panel.isEdit ? 2 * footer.third : Math.max(implicitWidth, 140)
                text: panel.form.saving ? "" : (panel.isEdit ? "Update Item" : "Save Menu Item")
                font.capitalization: Font.MixedCase
                font.bold: true
                enabled: !panel.form.saving
                contentItem: Label {
                    text: saveButton.text
                    font: saveButton.font
                    color: "white"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    implicitHeight: 40
                    radius: AppTheme.radiusLg
                    color: !saveButton.enabled ? AppTheme.selection : (saveButton.down ? AppTheme.selection : AppTheme.primary)
                }
                OneTap.writes: true
                onClicked: panel.form.save()
                BusyIndicator { anchors.centerIn: parent; width: 22; height: 22; running: panel.form.saving; visible: running }
            }
        }
    }
}
