import QtQuick
import QtQuick.Controls
import Quenmora

// The order-type chooser over the POS screen.
Rectangle {
    id: chooser
    objectName: "posOrderTypeModal"
    signal closeRequested()
    color: Qt.rgba(0.06, 0.09, 0.16, 0.55)
    MouseArea { anchors.fill: parent }

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 560)
        height: column.implicitHeight + 40
        radius: 20
        color: "white"
        Column {
            id: column
            anchors.centerIn: parent
            width: parent.width - 40
            spacing: 12
            Label {
                text: "Select Order Type"
                font.family: AppTheme.titleFont
                font.pixelSize: 18
                font.weight: Font.ExtraBold
            }
            Repeater {
                model: [{ label: "Dine In", type: RestaurantEnums.dineIn, icon: "shop" },
                        { label: "Pickup / Takeaway", type: RestaurantEnums.takeaway, icon: "bag" },
                        { label: "Delivery", type: RestaurantEnums.delivery, icon: "van" }]
                delegate: PosButton {
                    required property var modelData
                    objectName: "orderType_" + modelData.type
                    width: column.width
                    implicitHeight: 48
                    text: modelData.label
                    iconName: modelData.icon
                    onClicked: {
                        RestaurantController.setOrderType(modelData.type)
                        chooser.closeRequested()
                    }
                }
            }
        }
    }
}
