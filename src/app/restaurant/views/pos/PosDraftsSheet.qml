import QtQuick
import QtQuick.Controls
import Quenmora

// The draft orders beside the POS.
Drawer {
    id: sheet
    objectName: "posDraftsSheet"
    edge: Qt.RightEdge
    width: Math.min(420, parent ? parent.width : 420)
    height: parent ? parent.height : 600
    parent: Overlay.overlay

    ListView {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8
        model: RestaurantController.draftOrders
        header: Label {
            text: "Draft Orders"
            font.family: AppTheme.titleFont
            font.pixelSize: 18
            font.weight: Font.ExtraBold
            bottomPadding: 12
        }
        delegate: Label {
            required property var record
            text: record.orderNumber
        }
    }
}
