import QtQuick
import QtQuick.Controls
import Quenmora

// The cart beside the menu: its lines with their notes and the guest count.
Rectangle {
    id: sidebar
    objectName: "posCartSidebar"
    radius: 16
    color: "white"
    border.color: AppTheme.divider

    Row {
        id: head
        x: 14; y: 12
        width: parent.width - 28
        spacing: 8
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: head.width - guests.width - 8
            text: "Cart"
            font.family: AppTheme.titleFont
            font.pixelSize: 16
            font.weight: Font.ExtraBold
        }
        PosButton {
            id: guests
            objectName: "posGuestsButton"
            implicitHeight: 30
            iconName: "people"
            text: RestaurantController.paxCount
            onClicked: paxDialog.open()
        }
    }

    ListView {
        id: lines
        objectName: "posCartLines"
        anchors.top: head.bottom
        anchors.topMargin: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        x: 12
        width: parent.width - 24
        clip: true
        spacing: 6
        model: RestaurantController.cartItems
        delegate: Rectangle {
            required property var record
            required property int index
            width: lines.width
            height: 44
            radius: 10
            color: "#F8FAFC"
            Label {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 130
                elide: Text.ElideRight
                text: record.menuItem.name + "  ×" + record.quantity
                font.pixelSize: 13
            }
            Label {
                anchors.right: noteButton.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: PosRules.wholeRupees(record.totalPrice)
                font.weight: Font.Bold
            }
            PosButton {
                id: noteButton
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 32; implicitHeight: 30
                iconName: "note"
                onClicked: { noteDialog.cartIndex = index; noteDialog.open() }
            }
        }
    }

    PosNoteDialog { id: noteDialog }
    PosPaxDialog { id: paxDialog }
}
