import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The running orders: bill one, or load it into the cart to add items.
Drawer {
    id: sheet
    objectName: "posOngoingSheet"
    PopupStack.member: true
    edge: Qt.RightEdge
    parent: Overlay.overlay
    width: parent && parent.width > 520 ? 460 : (parent ? parent.width * 0.92 : 460)
    height: parent ? parent.height : 600
    signal paymentRequested(var existingOrderId, var customAmount, var order)

    PosOngoingOrdersModel {
        id: om
        onCloseRequested: sheet.close()
        onPaymentRequested: (existingOrderId, customAmount, order) => sheet.paymentRequested(existingOrderId, customAmount, order)
        onDiscardAsked: (question) => { confirmDiscard.question = question; confirmDiscard.open() }
    }
    // Items not sent to the kitchen leave the cart only once the cashier confirms it.
    AdminConfirmDialog {
        id: confirmDiscard
        objectName: "confirmCartDiscard"
        titleText: "Empty the Cart?"
        actionText: "Load Order"
        iconName: "receipt"
        onAccepted: om.editOrderAnyway()
    }
    readonly property alias model: om
    // Opens on the running orders of one table (its code), to settle each of them.
    property string pendingTable: ""
    function openForTable(tableCode) { pendingTable = tableCode; open() }
    onAboutToShow: {
        search.text = ""
        if (pendingTable !== "")
            om.beginForTable(pendingTable)
        else
            om.begin()
        pendingTable = ""
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.spacing3xl
        spacing: AppTheme.spacingLg
        RowLayout {
            objectName: "ongoingHeader"
            Layout.fillWidth: true
            StrokeIcon { width: 22; height: 22; name: "table"; color: AppTheme.selection }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label { Layout.fillWidth: true; elide: Text.ElideRight; text: "Ongoing Orders"; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontTitle; font.weight: Font.ExtraBold }
                Label { objectName: "ongoingCount"; Layout.fillWidth: true; elide: Text.ElideRight; text: om.countText; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
            }
            PosButton { implicitWidth: 32; implicitHeight: 30; iconName: "swap"; ToolTip.text: "Refresh Ongoing Orders"; ToolTip.visible: hovered; onClicked: om.refresh() }
            PosButton { objectName: "ongoingClose"; implicitWidth: 32; implicitHeight: 30; iconName: "close"; onClicked: sheet.close() }
        }
        Label {
            objectName: "ongoingTableTitle"
            visible: om.tableTitle !== ""
            Layout.fillWidth: true
            text: om.tableTitle
            wrapMode: Text.WordWrap
            font.weight: Font.Bold
            color: AppTheme.amber600
        }
        TextField { id: search; Layout.fillWidth: true; placeholderText: "Search order #, table, customer..."; onTextEdited: om.setSearchText(text) }
        Row {
            spacing: AppTheme.spacingSm
            Repeater {
                model: [["All Orders", "all"], ["Dine-In", "dine_in"], ["Delivery", "delivery"], ["Takeaway", "pickup"]]
                delegate: PosButton {
                    required property var modelData
                    implicitHeight: 28; fontSize: AppTheme.fontCaption
                    text: modelData[0]
                    filled: om.filter === modelData[1]
                    onClicked: om.setFilter(modelData[1])
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            BusyIndicator { anchors.centerIn: parent; running: om.showsBusy; visible: running }
            Column {
                anchors.centerIn: parent
                visible: !om.showsBusy && list.count === 0
                spacing: AppTheme.spacingXs
                StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 32; height: 32; name: "receipt"; color: AppTheme.textMuted }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: om.emptyText; font.weight: Font.Bold }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "Active running orders will appear here"; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
            }
            ListView {
                id: list
                anchors.fill: parent
                clip: true
                spacing: AppTheme.spacingXl
                // Cards are made while the sheet shows: closed, it makes none as the orders change.
                model: sheet.visible ? om.cards : null
                delegate: Rectangle {
                    required property var row
                    objectName: "ongoing_" + row.number
                    width: list.width
                    height: cardBody.implicitHeight + 20
                    radius: AppTheme.radiusXl
                    border.width: row.editing ? 2 : 1
                    border.color: row.editing ? AppTheme.selection : AppTheme.divider
                    ColumnLayout {
                        id: cardBody
                        x: 10; y: 10
                        width: parent.width - 20
                        spacing: AppTheme.spacingSm
                        RowLayout {
                            Label { text: row.number; font.weight: Font.ExtraBold }
                            Label { visible: row.table !== ""; text: row.table; color: AppTheme.emerald500; font.weight: Font.Bold }
                            Label { visible: row.kot !== ""; text: row.kot; color: AppTheme.amber600; font.pixelSize: AppTheme.fontCaption }
                            Item { Layout.fillWidth: true }
                            Label { text: row.type; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                        }
                        RowLayout {
                            Label { Layout.fillWidth: true; text: row.customer; elide: Text.ElideRight }
                            Label { objectName: "ongoingItems"; text: row.itemsText; font.pixelSize: AppTheme.fontCaption }
                        }
                        Label { Layout.fillWidth: true; visible: row.lines.length > 0; text: row.lines.join("  ·  "); elide: Text.ElideRight; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppTheme.divider }
                        RowLayout {
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                Label { text: "Total Bill"; font.pixelSize: AppTheme.fontTiny; color: AppTheme.textSecondary }
                                Label { objectName: "ongoingTotal"; text: row.totalText; font.weight: Font.ExtraBold }
                            }
                            ColumnLayout {
                                visible: row.paidText !== ""
                                spacing: 0
                                Label { text: "Paid"; font.pixelSize: AppTheme.fontTiny; color: AppTheme.textSecondary }
                                Label { objectName: "ongoingPaid"; text: row.paidText; color: AppTheme.green600; font.weight: Font.Bold }
                            }
                            ColumnLayout {
                                visible: row.balanceText !== ""
                                spacing: 0
                                Label { text: "Balance"; font.pixelSize: AppTheme.fontTiny; color: AppTheme.textSecondary }
                                Label { objectName: "ongoingBalance"; text: row.balanceText; color: AppTheme.amber600; font.weight: Font.ExtraBold }
                            }
                            PosButton { objectName: "billAndPay"; text: "Bill & Pay"; tint: AppTheme.green600; onClicked: om.billAndPay(row.source) }
                            PosButton {
                                objectName: "editAdd"
                                filled: true
                                tint: row.editing ? AppTheme.amber600 : AppTheme.selection
                                text: row.editing ? "Editing Cart" : "Edit / Add"
                                onClicked: om.editOrder(row.source)
                            }
                        }
                    }
                }
            }
        }
    }
}
