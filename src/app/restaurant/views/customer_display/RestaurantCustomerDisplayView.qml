import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The customer-facing display (sub-view 32): the cart as the cashier builds it (or a sample
// order while the cart is empty) with its bill summary, and a payment view with the drawn
// pattern and the thank-you message.
Rectangle {
    id: screen
    objectName: "customerDisplayScreen"
    property string screenName: "RestaurantCustomerDisplayView"
    property Item mainScreen
    readonly property alias display: vm
    color: AppTheme.surfaceSubtle

    RestaurantCustomerDisplayModel { id: vm }

    component ModeTab: Rectangle {
        id: tab
        property string label
        property string icon
        property bool selected: false
        signal tapped()
        width: tabRow.implicitWidth + 24
        height: 34
        radius: 17
        color: selected ? "white" : "transparent"
        Behavior on color { ColorAnimation { duration: 160 } }
        Row {
            id: tabRow
            anchors.centerIn: parent
            spacing: AppTheme.spacingSm
            StrokeIcon { width: 16; height: 16; name: tab.icon; color: tab.selected ? AppTheme.indigo600 : AppTheme.textMuted; anchors.verticalCenter: parent.verticalCenter }
            Label { text: tab.label; font.bold: tab.selected; color: tab.selected ? AppTheme.textPrimary : AppTheme.textMuted }
        }
        MouseArea { anchors.fill: parent; onClicked: tab.tapped() }
    }
    component Chip: Rectangle {
        property string label
        property color tint
        width: chipText.implicitWidth + 14
        height: 22
        radius: AppTheme.radiusSm
        color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
        Label { id: chipText; anchors.centerIn: parent; text: parent.label; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: parent.tint }
    }
    component SummaryRow: RowLayout {
        property string label
        property string value
        Label { text: parent.label; color: AppTheme.textSecondary; Layout.fillWidth: true }
        Label { text: parent.value; font.bold: true; color: AppTheme.textPrimary }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.spacing3xl
        spacing: AppTheme.spacingXl

        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingLg
            Label { text: "Customer Display"; font.pixelSize: AppTheme.fontTitleLarge; font.weight: Font.Black; color: AppTheme.textPrimary }
            Rectangle {
                Layout.preferredHeight: 22
                Layout.preferredWidth: live.implicitWidth + 18
                radius: 11
                color: AppTheme.green100
                Row {
                    id: live
                    anchors.centerIn: parent
                    spacing: 5
                    Rectangle { width: 7; height: 7; radius: AppTheme.radiusXs; color: AppTheme.emerald500; anchors.verticalCenter: parent.verticalCenter }
                    Label { text: "LIVE"; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.emerald700 }
                }
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                Layout.preferredHeight: 42
                Layout.preferredWidth: tabs.implicitWidth + 8
                radius: 21
                color: AppTheme.divider
                Row {
                    id: tabs
                    anchors.centerIn: parent
                    spacing: AppTheme.spacing2xs
                    ModeTab { objectName: "cartTab"; label: "Cart"; icon: "cart"; selected: vm.mode !== "billed"; onTapped: vm.mode = "cart" }
                    ModeTab { objectName: "payTab"; label: "Pay QR"; icon: "qr"; selected: vm.mode === "billed"; onTapped: vm.mode = "billed" }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            GridLayout {
                id: cartView
                objectName: "cartView"
                anchors.fill: parent
                opacity: vm.mode === "billed" ? 0 : 1
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 220 } }
                columns: vm.sideBySide(width) ? 2 : 1
                columnSpacing: AppTheme.spacing2xl
                rowSpacing: AppTheme.spacing2xl

                Rectangle {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 6
                    Layout.preferredHeight: 3
                    radius: AppTheme.radius3xl
                    color: "white"
                    border.width: 1
                    border.color: AppTheme.divider
                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: AppTheme.spacing2xl
                        spacing: AppTheme.spacingMd
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: AppTheme.spacingMd
                            Chip { objectName: "headerChip"; label: vm.headerChip; tint: vm.isLive ? AppTheme.emerald500 : AppTheme.indigo600 }
                            Chip { objectName: "typeChip"; label: vm.orderTypeChip; tint: AppTheme.amber600 }
                            Label { visible: !vm.isLive; text: "(Preview)"; font.italic: true; color: AppTheme.textMuted }
                            Item { Layout.fillWidth: true }
                            Label { text: "ITEMS ORDERED"; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.textMuted }
                        }
                        ListView {
                            id: lineList
                            objectName: "displayLines"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            clip: true
                            model: vm.lines
                            delegate: Column {
                                required property var modelData
                                required property int index
                                width: lineList.width
                                Rectangle { visible: index > 0; width: parent.width; height: 1; color: AppTheme.surfaceMuted }
                                RowLayout {
                                    width: parent.width
                                    spacing: AppTheme.spacingLg
                                    Rectangle {
                                        Layout.preferredWidth: 36; Layout.preferredHeight: 36
                                        Layout.alignment: Qt.AlignTop
                                        Layout.topMargin: AppTheme.spacingMd
                                        radius: AppTheme.radiusMd; color: AppTheme.surfaceMuted
                                        Label { anchors.centerIn: parent; text: modelData.quantityText; font.bold: true; color: AppTheme.textPrimary }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        Layout.topMargin: AppTheme.spacingMd; Layout.bottomMargin: AppTheme.spacingMd
                                        spacing: AppTheme.spacingXs
                                        RowLayout {
                                            spacing: AppTheme.spacingSm
                                            Label { text: modelData.name; font.bold: true; color: AppTheme.textPrimary }
                                            Rectangle {
                                                visible: modelData.variation !== ""
                                                Layout.preferredHeight: 18
                                                Layout.preferredWidth: varText.implicitWidth + 10
                                                radius: AppTheme.radiusXs; color: AppTheme.surfaceMuted
                                                Label { id: varText; anchors.centerIn: parent; text: modelData.variation; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                                            }
                                        }
                                        Flow {
                                            Layout.fillWidth: true
                                            visible: modelData.addOns.length > 0
                                            spacing: AppTheme.spacingXs
                                            Repeater {
                                                model: modelData.addOns
                                                delegate: Chip { required property string modelData; label: modelData; tint: AppTheme.indigo600 }
                                            }
                                        }
                                        Label { visible: modelData.note !== ""; text: "Note: " + modelData.note; font.italic: true; color: AppTheme.textMuted; font.pixelSize: AppTheme.fontSmall }
                                    }
                                    ColumnLayout {
                                        Layout.alignment: Qt.AlignTop
                                        Layout.topMargin: AppTheme.spacingMd
                                        spacing: 0
                                        Label { Layout.alignment: Qt.AlignRight; text: modelData.total; font.bold: true; color: AppTheme.textPrimary }
                                        Label { Layout.alignment: Qt.AlignRight; text: modelData.each; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textMuted }
                                    }
                                }
                            }
                        }
                    }
                }

                Rectangle {
                    objectName: "summaryPanel"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 4
                    Layout.preferredHeight: 2
                    Layout.minimumHeight: summary.implicitHeight + 28
                    radius: AppTheme.radius3xl
                    color: "white"
                    border.width: 1
                    border.color: AppTheme.divider
                    ColumnLayout {
                        id: summary
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: AppTheme.spacing2xl
                        spacing: AppTheme.spacingLg
                        RowLayout {
                            spacing: AppTheme.spacingMd
                            StrokeIcon { Layout.preferredWidth: 18; Layout.preferredHeight: 18; name: "receipt"; color: AppTheme.indigo600 }
                            Label { text: "Order Summary"; font.bold: true; font.pixelSize: AppTheme.fontHeadingSmall; color: AppTheme.textPrimary }
                        }
                        SummaryRow { objectName: "subtotalRow"; label: "Subtotal"; value: vm.subtotal; Layout.fillWidth: true }
                        RowLayout {
                            objectName: "discountRow"
                            visible: vm.discount !== ""
                            Layout.fillWidth: true
                            Label { text: "Discount"; color: AppTheme.textSecondary }
                            Chip { label: "PROMO"; tint: AppTheme.emerald500 }
                            Item { Layout.fillWidth: true }
                            Label { text: vm.discount; font.bold: true; color: AppTheme.emerald500 }
                        }
                        SummaryRow { label: "CGST (2.5%)"; value: vm.cgst; Layout.fillWidth: true }
                        SummaryRow { label: "SGST (2.5%)"; value: vm.sgst; Layout.fillWidth: true }
                        Rectangle { Layout.fillWidth: true; height: 1; color: AppTheme.divider }
                        RowLayout {
                            Layout.fillWidth: true
                            ColumnLayout {
                                spacing: 0
                                Label { text: "TOTAL PAYABLE"; font.bold: true; color: AppTheme.textPrimary }
                                Label { text: "Incl. all taxes"; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textMuted }
                            }
                            Item { Layout.fillWidth: true }
                            Label { objectName: "totalText"; text: vm.total; font.pixelSize: AppTheme.fontFigure; font.weight: Font.Black; color: AppTheme.textPrimary }
                        }
                        MixedCaseButton {
                            objectName: "showPaymentQr"
                            Layout.fillWidth: true
                            text: "Show Payment QR"
                            highlighted: true
                            onClicked: vm.mode = "billed"
                        }
                    }
                }
            }

            Flickable {
                id: payView
                objectName: "paymentView"
                anchors.fill: parent
                opacity: vm.mode === "billed" ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 220 } }
                contentHeight: payColumn.implicitHeight + 20
                clip: true
                Column {
                    id: payColumn
                    width: Math.min(580, payView.width)
                    x: (payView.width - width) / 2
                    spacing: AppTheme.spacing2xl
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 72; height: 72; radius: 36
                        color: AppTheme.emerald50; border.width: 3; border.color: AppTheme.emerald500
                        StrokeIcon { anchors.centerIn: parent; width: 34; height: 34; name: "check"; color: AppTheme.emerald500 }
                    }
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: "Thank You for Visiting!"; font.pixelSize: AppTheme.fontHeadline; font.weight: Font.Black; color: AppTheme.textPrimary }
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: "We hope you enjoyed your experience"; color: AppTheme.textSecondary }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: dueText.implicitWidth + 32; height: 44; radius: AppTheme.radiusXl
                        color: AppTheme.indigo50
                        Label { id: dueText; objectName: "amountDue"; anchors.centerIn: parent; text: "Amount Due:  " + vm.amountDue; font.bold: true; font.pixelSize: AppTheme.fontHeadingSmall; color: AppTheme.indigo900 }
                    }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 240; height: qrColumn.implicitHeight + 32; radius: AppTheme.radius3xl
                        color: "white"; border.width: 1; border.color: AppTheme.divider
                        Column {
                            id: qrColumn
                            anchors.centerIn: parent
                            spacing: AppTheme.spacingLg
                            PatternQrPainter { objectName: "qrPattern"; width: 175; height: 175; anchors.horizontalCenter: parent.horizontalCenter }
                            Label { anchors.horizontalCenter: parent.horizontalCenter; text: "Scan with any UPI App"; font.bold: true; color: AppTheme.textPrimary }
                            Label { anchors.horizontalCenter: parent.horizontalCenter; text: "GPay  •  PhonePe  •  Paytm  •  BHIM"; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                        }
                    }
                    MixedCaseButton {
                        objectName: "returnToCart"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "← Return to Cart"
                        onClicked: vm.mode = "cart"
                    }
                }
            }
        }

        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Thank you for dining with us  •  Please verify your order above"
            color: AppTheme.textMuted
        }
    }
}
