import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The receipt or kitchen ticket on a paper-like card, with its print button.
Popup {
    id: preview
    objectName: "posReceiptPreview"
    PopupStack.member: true
    readonly property alias model: rm
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: 370
    height: 583
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Image { source: "qrc:/qt/qml/Quenmora/assets/business_tools/order_detail.png" }

    // Opens with the caller's inputs: order a RestaurantOrder or null, lines a list or null.
    function openFor(isKot, order, lines, kotNumber) {
        rm.isKot = isKot
        rm.order = order === undefined ? null : order
        rm.items = lines === undefined ? null : lines
        rm.kotNumber = kotNumber === undefined ? null : kotNumber
        rm.refresh()
        open()
    }

    PosReceiptPreviewModel { id: rm; onCloseRequested: preview.close() }

    component Mono: Label {
        font.family: AppTheme.receiptFont
        font.pixelSize: AppTheme.fontCaption
        color: AppTheme.receiptInk
        wrapMode: Text.Wrap
    }
    component Divider: Rectangle {
        property bool strong: false
        Layout.fillWidth: true
        Layout.topMargin: AppTheme.spacingXs
        Layout.bottomMargin: AppTheme.spacingXs
        implicitHeight: strong ? 2 : 1
        color: strong ? AppTheme.receiptInkStrong : AppTheme.receiptInkFaint
    }
    component Pair: RowLayout {
        property alias leftText: l.text
        property alias rightText: r.text
        property bool bold: false
        Layout.fillWidth: true
        Mono { id: l; Layout.fillWidth: true; font.bold: parent.bold }
        Mono { id: r; horizontalAlignment: Text.AlignRight; font.bold: parent.bold }
    }
    component Field: RowLayout {
        property alias label: fl.text
        property alias value: fv.text
        property bool boldValue: false
        property bool italic: false
        property color valueColor: AppTheme.receiptInk
        Layout.fillWidth: true
        spacing: AppTheme.spacingSm
        Mono { id: fl; Layout.alignment: Qt.AlignTop }
        Mono { id: fv; Layout.fillWidth: true; font.bold: parent.boldValue; font.italic: parent.italic; color: parent.valueColor }
    }

    contentItem: Item {
        // The card sits inside the paper.
        ListView {
            id: card
            objectName: "receiptCard"
            anchors.fill: parent
            anchors.leftMargin: 32
            anchors.rightMargin: 32
            anchors.topMargin: 56
            anchors.bottomMargin: 78
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // Lines are made while the preview shows.
            model: preview.visible ? rm.lines : null
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            header: ColumnLayout {
                width: card.width
                spacing: AppTheme.spacing2xs
                Mono { objectName: "restaurantTitle"; Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: rm.restaurantTitle; font.bold: true; font.pixelSize: AppTheme.fontBodyLarge }
                Mono { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: rm.branchLine; font.pixelSize: AppTheme.fontMicro }
                Mono { objectName: "receiptHeading"; Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: rm.heading; font.bold: true; font.pixelSize: AppTheme.fontTiny }
                Divider {}
                Pair { objectName: "numberRow"; leftText: rm.numberText; rightText: rm.tableLabel; bold: true }
                Pair { leftText: rm.typeText; rightText: rm.paxText }
                Pair { leftText: rm.dateText; rightText: rm.timeText }
                Divider {}
                Field { label: "Customer:"; value: rm.customerName; boldValue: true }
                Field { visible: rm.phone !== ""; label: "Phone:"; value: rm.phone }
                Field { visible: rm.waiter !== ""; label: "Waiter:"; value: rm.waiter }
                Field { visible: rm.address !== ""; label: "Address:"; value: rm.address }
                Field { objectName: "riderRow"; visible: rm.showsRider; label: "Rider:"; value: rm.riderText }
                Field { visible: rm.note !== ""; label: "Note:"; value: rm.note; italic: true; valueColor: AppTheme.amber700 }
                Divider {}
                RowLayout {
                    Layout.fillWidth: true
                    Mono { text: "QTY"; font.bold: true; Layout.preferredWidth: 34 }
                    Mono { text: "ITEM"; font.bold: true; Layout.fillWidth: true }
                    Mono { visible: !rm.isKot; text: "AMOUNT"; font.bold: true }
                }
                Divider {}
                Mono {
                    objectName: "noItems"
                    visible: card.count === 0
                    text: "No items found for this order"
                    font.italic: true
                }
            }

            delegate: RowLayout {
                required property var modelData
                width: card.width
                spacing: AppTheme.spacingSm
                RoundedPicture {
                    visible: modelData.picture !== ""
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    Layout.alignment: Qt.AlignTop
                    radius: AppTheme.radiusSm
                    source: modelData.picture
                }
                Mono { text: modelData.quantity; Layout.preferredWidth: 28; Layout.alignment: Qt.AlignTop }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Mono { objectName: "lineName"; Layout.fillWidth: true; text: modelData.name }
                    Mono { visible: modelData.variation !== ""; Layout.fillWidth: true; text: modelData.variation; font.pixelSize: AppTheme.fontTiny }
                    Mono { visible: modelData.note !== ""; Layout.fillWidth: true; text: modelData.note; font.italic: true; font.pixelSize: AppTheme.fontTiny; color: AppTheme.amber700 }
                }
                Mono { visible: modelData.amount !== ""; text: modelData.amount; Layout.alignment: Qt.AlignTop }
            }

            footer: ColumnLayout {
                width: card.width
                spacing: AppTheme.spacing2xs
                Divider { visible: !rm.isKot }
                Repeater {
                    model: rm.totals
                    delegate: ColumnLayout {
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 0
                        Divider { visible: modelData.grand; strong: true }
                        RowLayout {
                            objectName: "totalRow_" + modelData.label
                            Layout.fillWidth: true
                            Mono { text: modelData.label; Layout.fillWidth: true; font.bold: modelData.grand; font.pixelSize: modelData.grand ? AppTheme.fontBody : AppTheme.fontCaption }
                            Mono { text: modelData.value; font.bold: modelData.grand; font.pixelSize: modelData.grand ? AppTheme.fontBody : AppTheme.fontCaption }
                        }
                    }
                }
                Divider {}
                Mono { objectName: "receiptFooter"; Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: rm.footer; font.bold: true }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 36
            spacing: AppTheme.spacingXl
            PosButton {
                objectName: "printButton"
                width: 142; height: 31
                filled: true
                iconName: "print"
                text: rm.printButtonText
                onClicked: rm.print()
            }
            PosButton {
                objectName: "closeButton"
                width: 142; height: 31
                iconName: "close"
                text: "Close"
                onClicked: preview.close()
            }
        }
    }
}
