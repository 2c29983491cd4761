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
        onDraftsRequested: draftsSheet.open()
    }
    readonly property alias model: screenModel

    Component.onCompleted: Qt.callLater(screenModel.start)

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
        anchors.topMargin: 10
        width: parent.width
        spacing: 8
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

    Loader {
        id: content
        objectName: "posContent"
        anchors.top: view.wide ? ribbon.bottom : switchBar.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sourceComponent: view.wide ? wideContent : screenModel.compactTab === 0 ? menuOnly : cartOnly
    }

    Component {
        id: wideContent
        Item {
            PosMenuPanel {
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: parent.width - 360 - 14
            }
            PosCartSidebar {
                id: wideCart
                onTableSelectionRequested: tableDialog.open()
                onTableMergeRequested: mergeDialog.open()
                onOngoingOrdersRequested: ongoingSheet.open()
                Connections {
                    target: wideCart.model
                    function onReceiptPreviewRequested(order, lines) { receiptPreview.openFor(false, order, lines) }
                    function onPaymentRequested(existingOrderId, customAmount) { paymentDialog.show(existingOrderId, customAmount) }
                }
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: 360
            }
        }
    }
    Component { id: menuOnly; PosMenuPanel {} }
    Component {
        id: cartOnly
        PosCartSidebar {
            id: compactCart
            onTableSelectionRequested: tableDialog.open()
            onTableMergeRequested: mergeDialog.open()
            onOngoingOrdersRequested: ongoingSheet.open()
            Connections {
                target: compactCart.model
                function onReceiptPreviewRequested(order, lines) { receiptPreview.openFor(false, order, lines) }
                function onPaymentRequested(existingOrderId, customAmount) { paymentDialog.show(existingOrderId, customAmount) }
            }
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
    PosMergeTablesDialog { id: mergeDialog }
    PosOngoingOrdersSheet {
        id: ongoingSheet
        onPaymentRequested: (existingOrderId, customAmount) => paymentDialog.show(existingOrderId, customAmount)
    }

    // Checkout: the payment dialog and the receipt preview.
    PosPaymentDialog {
        id: paymentDialog
        onReceiptRequested: (order, lines) => receiptPreview.openFor(false, order, lines)
    }
    PosReceiptPreview { id: receiptPreview }

    PosDraftsSheet { id: draftsSheet }
}
