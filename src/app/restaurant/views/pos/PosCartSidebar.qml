import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The cart: the editing banner, the customer, the order header, guests or rider, the lines,
// the bill and the four order buttons.
Rectangle {
    id: sidebar
    objectName: "posCartSidebar"
    radius: 16
    color: "white"
    border.color: AppTheme.divider

    // The dialogs of the table choice and the merge; the checkout screens connect to the
    // model's paymentRequested and receiptPreviewRequested.
    signal tableSelectionRequested()
    signal tableMergeRequested()
    signal ongoingOrdersRequested()

    PosCartModel { id: cart; onOngoingOrdersRequested: sidebar.ongoingOrdersRequested() }
    readonly property alias model: cart

    Flickable {
        anchors.fill: parent
        anchors.margins: 12
        contentHeight: body.implicitHeight
        clip: true
        ColumnLayout {
            id: body
            width: parent.width
            spacing: 10

            Rectangle {
                objectName: "editingBanner"
                visible: cart.isEditing
                Layout.fillWidth: true
                Layout.preferredHeight: 64
                radius: 12
                color: "#FEF3C7"
                border.color: "#F59E0B"
                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 10
                    StrokeIcon { width: 18; height: 18; name: "note"; color: "#B45309" }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        RowLayout {
                            Label { text: cart.editingTitle; font.weight: Font.Bold; color: "#92400E" }
                            Label { visible: text !== ""; text: cart.editingKotText; font.pixelSize: 10; color: "#92400E" }
                        }
                        Label { text: "New items will update this ongoing order & single bill"; font.pixelSize: 10; color: "#92400E" }
                    }
                    PosButton { text: "Cancel"; tint: AppTheme.danger; implicitHeight: 28; onClicked: cart.cancelEditing() }
                }
            }

            RowLayout {
                objectName: "customerRow"
                Layout.fillWidth: true
                spacing: 10
                Rectangle {
                    width: 34; height: 34; radius: 17
                    color: "#E2E8F0"
                    Label { anchors.centerIn: parent; visible: cart.hasCustomer; text: cart.customerLetter; font.weight: Font.Bold }
                    StrokeIcon { anchors.centerIn: parent; visible: !cart.hasCustomer; width: 18; height: 18; name: "person"; color: AppTheme.selection }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: cart.hasCustomer ? cart.customerName : "Add Customer Details"
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        font.weight: Font.Bold
                    }
                    Label { visible: cart.hasCustomer && cart.customerPhone !== ""; text: cart.customerPhone; font.pixelSize: 11; color: AppTheme.textSecondary }
                }
                PosButton { objectName: "customerEdit"; implicitWidth: 32; implicitHeight: 30; iconName: cart.hasCustomer ? "pencil" : "chevronRight"; onClicked: customerDialog.open() }
                PosButton { visible: cart.hasCustomer; implicitWidth: 32; implicitHeight: 30; iconName: "close"; tint: AppTheme.danger; onClicked: cart.clearCustomer() }
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppTheme.divider }

            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                StrokeIcon { width: 16; height: 16; name: "receipt"; color: AppTheme.selection }
                Label {
                    objectName: "orderNumberLabel"
                    text: cart.orderNumberText
                    font.weight: Font.Bold
                    ToolTip.text: cart.orderNumberTooltip
                    ToolTip.visible: numberHover.hovered
                    HoverHandler { id: numberHover }
                }
                Rectangle {
                    width: chipLabel.implicitWidth + 14; height: 22; radius: 11
                    color: "#EEF2F6"
                    Label { id: chipLabel; objectName: "orderTypeChip"; anchors.centerIn: parent; text: cart.orderTypeChip; font.pixelSize: 11; font.weight: Font.Bold }
                }
                PosButton { visible: cart.isDineIn; implicitWidth: 30; implicitHeight: 28; iconName: "gear"; ToolTip.text: "Select / Change Table"; ToolTip.visible: hovered; onClicked: sidebar.tableSelectionRequested() }
                Item { Layout.fillWidth: true }
                PosButton {
                    objectName: "changeOrMerge"
                    implicitHeight: 28
                    iconName: "swap"
                    text: cart.isDineIn ? "Merge Tables" : "Change"
                    onClicked: cart.isDineIn ? sidebar.tableMergeRequested() : cart.openOrderTypeChooser()
                }
            }

            RowLayout {
                visible: cart.isDineIn
                Layout.fillWidth: true
                Label { Layout.fillWidth: true; text: "Pax"; font.weight: Font.Bold }
                PosButton { objectName: "paxMinus"; implicitWidth: 30; implicitHeight: 28; iconName: "minus"; onClicked: cart.decreasePax() }
                Label {
                    objectName: "paxCount"
                    Layout.preferredWidth: 30
                    horizontalAlignment: Text.AlignHCenter
                    text: cart.paxCount
                    font.weight: Font.Bold
                    TapHandler { onTapped: paxDialog.open() }
                }
                PosButton { objectName: "paxPlus"; implicitWidth: 30; implicitHeight: 28; iconName: "plus"; onClicked: cart.increasePax() }
            }

            RowLayout {
                visible: cart.isDelivery
                Layout.fillWidth: true
                StrokeIcon { width: 18; height: 18; name: "moped"; color: AppTheme.selection }
                ComboBox {
                    Layout.fillWidth: true
                    model: cart.riderEntries
                    textRole: "label"
                    currentIndex: cart.riderIndex
                    onActivated: (i) => cart.chooseRider(i)
                }
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppTheme.divider }

            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: cart.lines.count === 0 ? 150 : Math.min(250, lines.contentHeight)
                Column {
                    visible: cart.lines.count === 0
                    anchors.centerIn: parent
                    spacing: 6
                    Image { anchors.horizontalCenter: parent.horizontalCenter; width: 70; height: 70; fillMode: Image.PreserveAspectFit; source: "qrc:/qt/qml/Quenmora/assets/business_tools/carts.png" }
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: "No items in cart"; font.weight: Font.Bold }
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: "Select items from the menu to build order"; font.pixelSize: 11; color: AppTheme.textSecondary }
                }
                ListView {
                    id: lines
                    objectName: "posCartLines"
                    anchors.fill: parent
                    clip: true
                    spacing: 6
                    model: cart.lines
                    delegate: PosCartLine {
                        width: lines.width
                        onNoteRequested: { noteDialog.cartIndex = index; noteDialog.open() }
                        onDecreaseRequested: cart.decreaseLine(index)
                        onIncreaseRequested: cart.increaseLine(index)
                        onRemoveRequested: cart.removeLine(index)
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppTheme.divider }

            PosBill { Layout.fillWidth: true; cart: cart }
        }
    }

    PosNoteDialog { id: noteDialog }
    PosPaxDialog { id: paxDialog }
    PosCustomerModal { id: customerDialog }
}
