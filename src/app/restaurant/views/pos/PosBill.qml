import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The bill under the cart lines and the four order buttons. The tax rows stay folded into the
// total until asked for, which leaves the lines room for five at 1440x900.
ColumnLayout {
    id: bill
    property var cart
    property bool taxesShown: false
    spacing: AppTheme.spacingXs

    component BillRow: RowLayout {
        property string label
        property string value
        Layout.fillWidth: true
        Label { Layout.fillWidth: true; text: parent.label; elide: Text.ElideRight; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
        Label { text: parent.value; font.pixelSize: AppTheme.fontSmall; font.weight: Font.DemiBold }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: AppTheme.spacing3xl
        BillRow { Layout.preferredWidth: 1; label: "Item(s)"; value: bill.cart.itemsText }
        BillRow { objectName: "subtotalRow"; Layout.preferredWidth: 1; label: "Sub Total"; value: bill.cart.subtotalText }
    }
    RowLayout {
        visible: bill.cart.isDelivery
        Layout.fillWidth: true
        Label { text: "Delivery Fee"; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
        Label { visible: bill.cart.isFreeDelivery; text: "(Free Delivery)"; font.pixelSize: AppTheme.fontCaption; color: AppTheme.green600 }
        Item { Layout.fillWidth: true }
        Rectangle {
            objectName: "feeBox"
            width: 68; height: 26; radius: AppTheme.radiusSm
            border.color: AppTheme.divider
            Row {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacingSm
                Label { anchors.verticalCenter: parent.verticalCenter; text: "₹" }
                TextInput {
                    id: feeInput
                    objectName: "feeInput"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 48
                    horizontalAlignment: TextInput.AlignRight
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: bill.cart.initialFeeText
                    onTextEdited: bill.cart.setFeeText(text)
                    // The box shows the fee charged, also when a platform chosen elsewhere set it.
                    Connections {
                        target: bill.cart
                        function onFeeChanged() { feeInput.text = bill.cart.shownFeeText(feeInput.text) }
                    }
                }
            }
        }
    }
    Repeater {
        model: bill.taxesShown ? bill.cart.taxRows : []
        delegate: BillRow { required property var modelData; objectName: "taxRow"; label: modelData.label; value: modelData.value }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 34
        radius: AppTheme.radiusMd
        color: AppTheme.surfaceMuted
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: AppTheme.spacingLg
            anchors.rightMargin: AppTheme.spacingLg
            spacing: AppTheme.spacingMd
            Label { text: "Total"; font.pixelSize: AppTheme.fontSubheading; font.weight: Font.ExtraBold }
            // Shows or folds the tax rows.
            AbstractButton {
                id: taxToggle
                objectName: "taxToggle"
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                implicitWidth: Math.ceil(taxSummary.implicitWidth) + 18
                implicitHeight: 24
                hoverEnabled: true
                onClicked: bill.taxesShown = !bill.taxesShown
                contentItem: Item {
                    Label {
                        id: taxSummary
                        objectName: "taxSummary"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width - 16)
                        text: bill.cart.taxSummaryText
                        elide: Text.ElideRight
                        font.pixelSize: AppTheme.fontCaption
                        font.underline: taxToggle.hovered
                        color: AppTheme.selection
                    }
                    StrokeIcon {
                        anchors.left: taxSummary.right
                        anchors.leftMargin: AppTheme.spacing2xs
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14; height: 14
                        rotation: bill.taxesShown ? 180 : 0
                        name: "chevronDown"
                        color: AppTheme.selection
                    }
                }
            }
            Item { Layout.fillWidth: true }
            Label { objectName: "totalText"; text: bill.cart.totalText; font.pixelSize: AppTheme.fontHeadingSmall; font.weight: Font.ExtraBold }
        }
    }
    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: AppTheme.spacingSm
        rowSpacing: AppTheme.spacingSm
        PosButton {
            objectName: "kotButton"
            OneTap.writes: true
            Layout.fillWidth: true; Layout.preferredWidth: 1; implicitHeight: 38
            filled: true; tint: AppTheme.textBody
            text: bill.cart.isSendingKot ? "…" : "KOT"
            enabled: bill.cart.canSendKot
            ToolTip.text: "Send KOT to Kitchen"; ToolTip.visible: hovered
            onClicked: bill.cart.sendKot()
        }
        PosButton {
            objectName: "kotPrintButton"
            OneTap.writes: true
            Layout.fillWidth: true; Layout.preferredWidth: 1; implicitHeight: 38
            filled: true; tint: AppTheme.green600
            text: bill.cart.isSendingKotPrint ? "…" : "KOT & Print"
            enabled: bill.cart.canSendKot
            ToolTip.text: "Send KOT & Print Receipt"; ToolTip.visible: hovered
            onClicked: bill.cart.sendKotPrint()
        }
        PosButton {
            objectName: "billButton"
            Layout.fillWidth: true; Layout.preferredWidth: 1; implicitHeight: 38
            filled: true; tint: AppTheme.violet600
            text: "Bill"
            ToolTip.text: "Generate Bill & Collect Payment"; ToolTip.visible: hovered
            onClicked: bill.cart.bill()
        }
        PosButton {
            objectName: "ongoingButton"
            Layout.fillWidth: true; Layout.preferredWidth: 1; implicitHeight: 38
            filled: true; tint: bill.cart.isEditing ? AppTheme.amber600 : AppTheme.blue600
            iconName: "table"
            text: bill.cart.ongoingButtonText
            endRoom: bill.cart.isEditing ? 28 : 0
            onClicked: bill.cart.openOngoingOrders()
            // While an ongoing order is extended, the badge ends that instead.
            Rectangle {
                objectName: "cancelEditBadge"
                visible: bill.cart.isEditing
                anchors.right: parent.right
                anchors.rightMargin: AppTheme.spacingSm
                anchors.verticalCenter: parent.verticalCenter
                width: 22; height: 22; radius: 11
                color: Qt.rgba(1, 1, 1, 0.25)
                StrokeIcon { anchors.centerIn: parent; width: 12; height: 12; name: "close"; color: "white" }
                MouseArea { anchors.fill: parent; onClicked: bill.cart.cancelEditing() }
            }
        }
    }
}
