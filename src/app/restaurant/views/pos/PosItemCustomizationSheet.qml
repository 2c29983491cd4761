import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The customisation sheet: one dish with a portion and a quantity; "Add  •  ₹<total>" puts
// one line into the cart and closes the sheet.
BottomSheet {
    id: sheet
    objectName: "posItemSheet"
    readonly property alias model: sm
    width: parent ? Math.min(parent.width - 32, 520) : 520
    restY: parent ? parent.height - height - 20 : 0
    height: Math.min(body.implicitHeight + contentTop + contentBottom, parent ? parent.height - 40 : 600)
    background: Rectangle { radius: AppTheme.radius6xl; color: "white" }

    PosItemSheetModel {
        id: sm
        onAdded: sheet.close()
    }

    ColumnLayout {
        id: body
        width: sheet.width - 32
        spacing: AppTheme.spacingXl
        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacing2xl
            Rectangle {
                Layout.preferredWidth: 120
                Layout.preferredHeight: 120
                Layout.alignment: Qt.AlignTop
                radius: AppTheme.radius2xl
                color: AppTheme.surfaceMuted
                clip: true
                Image {
                    id: picture
                    anchors.fill: parent
                    fillMode: Image.PreserveAspectCrop
                    source: sm.pictureSource
                    visible: status === Image.Ready
                }
                StrokeIcon {
                    anchors.centerIn: parent
                    visible: picture.status !== Image.Ready
                    width: 32; height: 32
                    name: sm.placeholderIcon
                    color: AppTheme.textMuted
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: AppTheme.spacingMd
                Flow {
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingSm
                    Rectangle {
                        height: 24
                        width: foodRow.implicitWidth + 14
                        radius: 12
                        color: Qt.rgba(sm.foodColor.r, sm.foodColor.g, sm.foodColor.b, 0.10)
                        border.color: Qt.rgba(sm.foodColor.r, sm.foodColor.g, sm.foodColor.b, 0.35)
                        Row {
                            id: foodRow
                            anchors.centerIn: parent
                            spacing: 5
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 13; height: 13
                                color: "transparent"
                                border.width: 1.5
                                border.color: sm.foodColor
                                radius: AppTheme.radius2xs
                                Rectangle {
                                    anchors.centerIn: parent
                                    width: 5.5; height: 5.5
                                    radius: sm.foodMarkIsDot ? 2.75 : 0
                                    color: sm.foodColor
                                }
                            }
                            Label {
                                objectName: "sheetFoodLabel"
                                text: sm.foodLabel
                                font.pixelSize: AppTheme.fontCaption
                                font.weight: Font.Bold
                                color: sm.foodColor
                            }
                        }
                    }
                    Rectangle {
                        visible: sm.categoryName !== ""
                        height: 24
                        width: categoryLabel.implicitWidth + 14
                        radius: 12
                        color: AppTheme.surfaceMuted
                        border.color: AppTheme.divider
                        Label {
                            id: categoryLabel
                            objectName: "sheetCategory"
                            anchors.centerIn: parent
                            text: sm.categoryName
                            font.pixelSize: AppTheme.fontCaption
                            color: AppTheme.textSecondary
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        Layout.fillWidth: true
                        text: sm.name
                        wrapMode: Text.Wrap
                        font.family: AppTheme.titleFont
                        font.pixelSize: AppTheme.fontHeading
                        font.weight: Font.Bold
                        color: AppTheme.textPrimary
                    }
                    Label {
                        objectName: "sheetUnitPrice"
                        text: sm.unitPriceText
                        font.family: AppTheme.titleFont
                        font.pixelSize: AppTheme.fontHeadingSmall
                        font.weight: Font.ExtraBold
                        color: AppTheme.selection
                    }
                }
                Label {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: sm.descriptionText
                    wrapMode: Text.Wrap
                    font.pixelSize: AppTheme.fontSmall
                    color: AppTheme.textSecondary
                }
                RowLayout {
                    spacing: AppTheme.spacingMd
                    PosButton {
                        objectName: "sheetMinus"
                        implicitWidth: 34
                        iconName: "minus"
                        enabled: sm.canDecrease
                        onClicked: sm.decrease()
                    }
                    Label {
                        objectName: "sheetQuantity"
                        Layout.preferredWidth: 26
                        horizontalAlignment: Text.AlignHCenter
                        text: sm.quantity
                        font.pixelSize: AppTheme.fontSubheading
                        font.weight: Font.Bold
                    }
                    PosButton {
                        objectName: "sheetPlus"
                        implicitWidth: 34
                        iconName: "plus"
                        onClicked: sm.increase()
                    }
                    Item { Layout.preferredWidth: 6 }
                    PosButton {
                        objectName: "sheetAdd"
                        filled: true
                        text: sm.addLabel
                        onClicked: sm.add()
                    }
                }
            }
        }

        ColumnLayout {
            visible: sm.hasVariations
            Layout.fillWidth: true
            spacing: AppTheme.spacingSm
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppTheme.divider }
            RowLayout {
                spacing: AppTheme.spacingMd
                Label {
                    text: "Select Portion / Variation"
                    font.family: AppTheme.titleFont
                    font.pixelSize: AppTheme.fontBody
                    font.weight: Font.Bold
                    color: AppTheme.textPrimary
                }
                Rectangle {
                    width: requiredLabel.implicitWidth + 10
                    height: 18
                    radius: AppTheme.radiusSm
                    color: AppTheme.amber100
                    Label { id: requiredLabel; anchors.centerIn: parent; text: "Required"; font.pixelSize: AppTheme.fontTiny; color: AppTheme.amber700 }
                }
            }
            Repeater {
                model: sm.variations
                delegate: Rectangle {
                    required property var modelData
                    required property int index
                    objectName: "sheetVariation_" + index
                    Layout.fillWidth: true
                    Layout.preferredHeight: 40
                    radius: AppTheme.radiusLg
                    color: modelData.selected ? Qt.rgba(0.227, 0.329, 0.388, 0.08) : "white"
                    border.color: modelData.selected ? AppTheme.selection : AppTheme.divider
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: AppTheme.spacingMd
                        anchors.rightMargin: AppTheme.spacingXl
                        RadioButton {
                            checked: modelData.selected
                            onClicked: sm.selectVariation(index)
                        }
                        Label {
                            Layout.fillWidth: true
                            text: modelData.name
                            font.weight: modelData.selected ? Font.Bold : Font.Normal
                        }
                        Label { text: modelData.priceText; font.weight: Font.DemiBold }
                    }
                    TapHandler { onTapped: sm.selectVariation(index) }
                }
            }
        }
    }
}
