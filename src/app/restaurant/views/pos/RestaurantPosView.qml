import QtQuick
import QtQuick.Controls
import Quenmora

// The POS screen: the ribbon over the menu panel and the cart (side by side above 900 wide,
// one at a time with a switch bar below that), and the order-type chooser over everything
// while the controller asks for it.
Item {
    id: view
    objectName: "RestaurantPosView"
    property string screenName
    property Item mainScreen
    readonly property bool wide: PosRules.isWideLayout(width)

    PosScreenModel {
        id: screenModel
        onDraftsRequested: draftsSheet.ready().open()
    }
    readonly property alias model: screenModel

    PosTopRibbon {
        id: ribbon
        width: parent.width
        model: screenModel
    }

    Row {
        id: switchBar
        objectName: "posSwitchBar"
        visible: !view.wide
        anchors.top: ribbon.bottom
        anchors.topMargin: AppTheme.spacingLg
        width: parent.width
        spacing: AppTheme.spacingMd
        PosButton {
            objectName: "posMenuSwitch"
            width: (switchBar.width - 8) / 2
            text: screenModel.menuButtonText
            iconName: "cutlery"
            filled: screenModel.compactTab === 0
            onClicked: screenModel.showMenuPanel()
        }
        PosButton {
            objectName: "posCartSwitch"
            width: (switchBar.width - 8) / 2
            text: screenModel.cartButtonText
            iconName: "receipt"
            filled: screenModel.compactTab === 1
            onClicked: screenModel.showCartPanel()
        }
    }

    // The menu and the cart live as long as the screen: a resize or a tap on the switch bar lays
    // them out again or hides one, never takes one down with its open dialogs and tooltips.
    Item {
        id: content
        objectName: "posContent"
        anchors.top: view.wide ? ribbon.bottom : switchBar.bottom
        anchors.topMargin: AppTheme.spacingLg
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        PosMenuPanel {
            visible: view.wide || screenModel.compactTab === 0
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: view.wide ? parent.width - 360 - 14 : parent.width
        }
        PosCartSidebar {
            id: cartSidebar
            visible: view.wide || screenModel.compactTab === 1
            onTableSelectionRequested: tableDialog.open()
            onTableMergeRequested: mergeDialog.ready().open()
            onOngoingOrdersRequested: ongoingSheet.ready().open()
            Connections {
                target: cartSidebar.model
                function onReceiptPreviewRequested(order, lines) { receiptPreview.ready().openFor(false, order, lines) }
                function onPaymentRequested(existingOrderId, customAmount, order) { paymentDialog.ready().show(existingOrderId, customAmount, undefined, undefined, order) }
                function onTableOrdersRequested(tableCode) { ongoingSheet.ready().openForTable(tableCode) }
            }
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: view.wide ? 360 : parent.width
        }
    }

    Loader {
        objectName: "posOrderTypeChooser"
        anchors.fill: parent
        z: 10
        active: screenModel.showOrderTypeModal
        sourceComponent: PosOrderTypeModal {
            onCloseRequested: screenModel.closeOrderTypeChooser()
            onTableSelectionDue: tableDelay.restart()
        }
    }

    // Dine In leads on to the tables, a moment after the chooser has gone.
    Timer { id: tableDelay; interval: 200; onTriggered: tableDialog.open() }
    PosTableSelectionDialog { id: tableDialog }
    // The sheets below are made at their first opening.
    OnDemand {
        id: mergeDialog
        sourceComponent: PosMergeTablesDialog {}
    }
    OnDemand {
        id: ongoingSheet
        sourceComponent: PosOngoingOrdersSheet {
            onPaymentRequested: (existingOrderId, customAmount, order) => paymentDialog.ready().show(existingOrderId, customAmount, undefined, undefined, order)
        }
    }

    // Checkout: the payment dialog and the receipt preview.
    OnDemand {
        id: paymentDialog
        sourceComponent: PosPaymentDialog {
            onReceiptRequested: (order, lines) => receiptPreview.ready().openFor(false, order, lines)
        }
    }
    OnDemand {
        id: receiptPreview
        sourceComponent: PosReceiptPreview {}
    }

    OnDemand {
        id: draftsSheet
        sourceComponent: PosDraftsSheet {}
    }
}
