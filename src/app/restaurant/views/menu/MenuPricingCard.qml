import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// "Pricing Details": a single price with its order-type and platform prices, or the variation
// cards, as "Has Variations" says. Every value lives in the form's view model.
Rectangle {
    id: card
    property RestaurantDishForm form
    implicitHeight: content.implicitHeight + 32
    radius: AppTheme.radiusXl
    color: AppTheme.cardFill
    border.color: AppTheme.divider

    component OrderTypeRow: Rectangle {
        id: typeRow
        property string label
        property color dot: "transparent"
        property real value
        signal edited(real value)
        height: 52
        radius: AppTheme.radiusMd
        border.color: AppTheme.divider
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: AppTheme.spacingLg; anchors.rightMargin: AppTheme.spacingMd
            spacing: AppTheme.spacingMd
            Rectangle { visible: typeRow.dot.a > 0; width: 8; height: 8; radius: 4; color: typeRow.dot }
            Label { Layout.fillWidth: true; text: typeRow.label }
            MenuPriceStepper {
                objectName: "orderTypeStepper"
                // Wide enough to say "Same as base" when it holds no price.
                Layout.preferredWidth: 150
                blankAtZero: true
                value: typeRow.value
                onEdited: (v) => typeRow.edited(v)
            }
        }
    }

    Column {
        id: content
        x: 16; y: 16
        width: parent.width - 32
        spacing: AppTheme.spacingXl

        Row {
            spacing: AppTheme.spacingMd
            StrokeIcon { name: "rupee"; color: AppTheme.selection; width: 20; height: 20; anchors.verticalCenter: parent.verticalCenter }
            Label { text: "Pricing Details"; font.pixelSize: AppTheme.fontHeading; font.bold: true }
        }
        Rectangle {
            width: parent.width
            height: variationsBox.implicitHeight + 16
            radius: AppTheme.radiusMd
            color: AppTheme.surfaceSubtle
            border.color: AppTheme.divider
            RowLayout {
                id: variationsBox
                x: 8; y: 8
                width: parent.width - 16
                CheckBox {
                    objectName: "hasVariationsBox"
                    checked: card.form.variationsOn
                    onToggled: card.form.variationsOn = checked
                }
                Column {
                    Layout.fillWidth: true
                    Label { text: "Has Variations"; font.bold: true }
                    Label {
                        width: parent.width
                        text: "Enable this if the item has multiple variations with different prices (e.g., size, flavor)."
                        wrapMode: Text.Wrap; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary
                    }
                }
            }
        }

        // Single price.
        Column {
            objectName: "singlePriceBlock"
            visible: !card.form.variationsOn
            width: parent.width
            spacing: AppTheme.spacingLg
            Label { text: "Base Set Price"; font.bold: true }
            MenuPriceStepper {
                objectName: "basePriceStepper"
                width: parent.width
                value: card.form.basePrice
                onEdited: (v) => card.form.basePrice = v
            }
            Label { text: "Order Types Pricing"; font.bold: true }
            OrderTypeRow {
                objectName: "dineInRow"
                width: parent.width
                label: "Dine In"; dot: AppTheme.violet600
                value: card.form.dineInPrice
                onEdited: (v) => card.form.dineInPrice = v
            }
            OrderTypeRow {
                objectName: "pickupRow"
                width: parent.width
                label: "Pickup"
                value: card.form.pickupPrice
                onEdited: (v) => card.form.pickupPrice = v
            }
            MenuPlatformRows { width: parent.width; prices: card.form.platforms }
        }

        // Variations.
        Column {
            objectName: "variationsBlock"
            visible: card.form.variationsOn
            width: parent.width
            spacing: AppTheme.spacingLg
            Repeater {
                model: card.form.variations
                delegate: Rectangle {
                    id: variation
                    required property int index
                    required property string title
                    required property string variationName
                    required property real price
                    required property string priceText
                    required property real dineInPrice
                    required property real pickupPrice
                    required property bool open
                    required property bool removable
                    required property var platforms
                    objectName: "variationCard"
                    width: parent.width
                    height: variationColumn.implicitHeight + 20
                    radius: AppTheme.radiusLg
                    border.color: AppTheme.divider
                    Column {
                        id: variationColumn
                        x: 10; y: 10
                        width: parent.width - 20
                        spacing: AppTheme.spacingLg
                        RowLayout {
                            width: parent.width
                            StrokeIcon { name: variation.open ? "chevronDown" : "chevronRight"; color: AppTheme.textSecondary; width: 16; height: 16 }
                            Label { objectName: "variationTitle"; text: variation.title; font.bold: true; Layout.fillWidth: true }
                            Label { objectName: "variationPrice"; text: variation.priceText; color: AppTheme.textSecondary }
                            ToolButton {
                                objectName: "removeVariation"
                                visible: variation.removable
                                onClicked: card.form.variations.remove(variation.index)
                                StrokeIcon { anchors.centerIn: parent; name: "close"; color: AppTheme.danger; width: 16; height: 16 }
                            }
                            TapHandler { onTapped: card.form.variations.toggle(variation.index) }
                        }
                        Column {
                            visible: variation.open
                            width: parent.width
                            spacing: AppTheme.spacingLg
                            Rectangle { width: parent.width; height: 1; color: AppTheme.divider }
                            RowLayout {
                                width: parent.width
                                spacing: AppTheme.spacingLg
                                Column {
                                    Layout.fillWidth: true
                                    spacing: AppTheme.spacingXs
                                    Label { text: "Variation Name" }
                                    TextField {
                                        objectName: "variationNameField"
                                        width: parent.width
                                        placeholderText: "e.g., Small, Medium"
                                        text: variation.variationName
                                        onTextEdited: card.form.variations.setName(variation.index, text)
                                    }
                                }
                                Column {
                                    spacing: AppTheme.spacingXs
                                    Label { text: "Price" }
                                    MenuPriceStepper {
                                        objectName: "variationPriceStepper"
                                        value: variation.price
                                        onEdited: (v) => card.form.variations.setPrice(variation.index, v)
                                    }
                                }
                            }
                            Label { text: "Order Types Pricing"; font.bold: true }
                            OrderTypeRow {
                                objectName: "variationDineInRow"
                                width: parent.width
                                label: "Dine In"; dot: AppTheme.violet600
                                value: variation.dineInPrice
                                onEdited: (v) => card.form.variations.setDineInPrice(variation.index, v)
                            }
                            OrderTypeRow {
                                objectName: "variationPickupRow"
                                width: parent.width
                                label: "Pickup"
                                value: variation.pickupPrice
                                onEdited: (v) => card.form.variations.setPickupPrice(variation.index, v)
                            }
                            MenuPlatformRows { width: parent.width; prices: variation.platforms }
                        }
                    }
                }
            }
            MixedCaseButton {
                objectName: "addVariationButton"
                text: "+ Add Variation"
                flat: true
                onClicked: card.form.variations.add()
            }
        }
    }
}
