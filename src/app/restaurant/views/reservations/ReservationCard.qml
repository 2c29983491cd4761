import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// One booking: its table, status, guests and time, guest, requests, status picker and delete.
Rectangle {
    id: card
    property var card: ({})
    property var statusChoices: []
    // The table and status controls, and the delete button, follow the user's permissions.
    property bool canUpdate: true
    property bool canDelete: true
    signal tableRequested()
    signal statusChosen(string value)
    signal deleteRequested()
    radius: 14
    color: "white"
    border.color: "#E2E8F0"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            SlateButton {
                objectName: "tableChip"
                enabled: card.canUpdate
                filled: false
                fillColor: card.card.hasTable ? "#F1F5F9" : "#FEF3C7"
                borderColor: card.card.hasTable ? "#CBD5E1" : "#FCD34D"
                labelColor: card.card.hasTable ? "#0F172A" : "#92400E"
                text: card.card.hasTable ? card.card.tableCode + "  · Change" : "▦ Set Table"
                onClicked: card.tableRequested()
            }
            Rectangle {
                radius: 10
                color: "transparent"
                border.color: card.card.statusColor
                implicitWidth: badge.implicitWidth + 14; implicitHeight: 22
                Label { id: badge; objectName: "statusBadge"; anchors.centerIn: parent; text: card.card.statusLabel; color: card.card.statusColor; font.pixelSize: 11; font.bold: true }
            }
            Item { Layout.fillWidth: true }
            Column {
                Label { anchors.right: parent.right; text: card.card.guestsText; font.bold: true }
                Label { anchors.right: parent.right; text: card.card.dateLine; color: "#64748B"; font.pixelSize: 12 }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            radius: 10
            color: "#F8FAFC"
            implicitHeight: guest.implicitHeight + 16
            Column {
                id: guest
                x: 10; y: 8
                width: parent.width - 20
                RowLayout {
                    width: parent.width
                    Label { Layout.fillWidth: true; text: card.card.customerName; font.bold: true; elide: Text.ElideRight }
                    Rectangle {
                        radius: 6; color: "#E2E8F0"
                        implicitWidth: slot.implicitWidth + 10; implicitHeight: 18
                        Label { id: slot; anchors.centerIn: parent; text: card.card.slotType; font.pixelSize: 10 }
                    }
                }
                Label { width: parent.width; text: card.card.contact; color: "#64748B"; elide: Text.ElideRight }
            }
        }
        Label {
            Layout.fillWidth: true
            visible: card.card.requests !== ""
            text: card.card.requests
            font.italic: true
            color: "#475569"
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            ComboBox {
                id: picker
                objectName: "statusPicker"
                enabled: card.canUpdate
                delegate: DropDownEntry { comboBox: picker }
                Layout.fillWidth: true
                model: card.statusChoices
                textRole: "label"
                valueRole: "value"
                currentIndex: indexOfValue(card.card.status)
                displayText: currentIndex < 0 ? card.card.statusLabel : currentText
                onActivated: card.statusChosen(currentValue)
            }
            ToolButton {
                objectName: "deleteBooking"
                visible: card.canDelete
                contentItem: StrokeIcon { name: "trash"; color: "#EF4444" }
                ToolTip.visible: hovered
                ToolTip.text: "Cancel & Delete Booking"
                onClicked: card.deleteRequested()
            }
        }
    }
}
