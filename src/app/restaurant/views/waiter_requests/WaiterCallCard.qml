import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// One table call: the table badge and age, the request with its look and the order's amount,
// the waiter, then "Resolved" or "Mark Attended", and "Order" while the table has an order.
Rectangle {
    id: cardRoot
    property var card: ({})
    // "Mark Attended" only for a user who may update waiter requests.
    property bool canAttend: true
    signal attend(string requestId)
    signal order(string requestId)
    objectName: "callCard"
    radius: 14
    color: "white"
    border.width: 1
    border.color: "#E2E8F0"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            Rectangle {
                Layout.preferredHeight: 26
                Layout.preferredWidth: tableText.implicitWidth + 18
                radius: 8
                color: card.badgeGround || "#E2E8F0"
                Label { id: tableText; anchors.centerIn: parent; text: card.tableCode || ""; font.bold: true; color: card.badgeText || "#3A5463" }
            }
            Item { Layout.fillWidth: true }
            StrokeIcon { Layout.preferredWidth: 14; Layout.preferredHeight: 14; name: "clock"; color: card.clockColor || "#94A3B8" }
            Label { objectName: "timeAgo"; text: card.timeAgo || ""; font.pixelSize: 12; color: card.clockColor || "#94A3B8" }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            StrokeIcon { Layout.preferredWidth: 18; Layout.preferredHeight: 18; name: card.typeIcon || "bell"; color: card.typeColor || "#3A5463" }
            Label { Layout.fillWidth: true; text: card.requestType || ""; font.bold: true; color: "#0F172A"; elide: Text.ElideRight }
            Label { objectName: "amount"; visible: (card.amount || "") !== ""; text: card.amount || ""; font.bold: true; color: "#0F172A" }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            StrokeIcon { Layout.preferredWidth: 14; Layout.preferredHeight: 14; name: "person"; color: "#64748B" }
            Label { Layout.fillWidth: true; text: card.waiter || ""; color: "#475569"; elide: Text.ElideRight; maximumLineCount: 1 }
            Rectangle {
                visible: card.reserved === true
                Layout.preferredHeight: 18
                Layout.preferredWidth: reservedText.implicitWidth + 10
                radius: 4
                color: "#FEF3C7"
                Label { id: reservedText; anchors.centerIn: parent; text: "Reserved"; font.pixelSize: 10; font.bold: true; color: "#B45309" }
            }
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Rectangle {
                visible: card.resolved === true
                Layout.fillWidth: true
                Layout.preferredHeight: 34
                radius: 8
                color: "#D1FAE5"
                Label { anchors.centerIn: parent; text: "✓ Resolved"; font.bold: true; color: "#047857" }
            }
            MixedCaseButton {
                objectName: "markAttended"
                visible: card.resolved !== true && cardRoot.canAttend
                Layout.fillWidth: true
                Layout.preferredHeight: 38
                text: "✓ Mark Attended"
                // Waiting for the server: busy, no tap.
                enabled: card.attendBusy !== true
                contentItem: Label { text: parent.text; color: "white"; font.bold: true; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                background: Rectangle { radius: 8; color: "#10B981"; opacity: parent.enabled ? 1 : 0.6 }
                onClicked: cardRoot.attend(card.requestId)
            }
            MixedCaseButton {
                objectName: "orderButton"
                visible: card.hasActiveOrder === true
                Layout.preferredHeight: 38
                text: "Order"
                flat: true
                background: Rectangle { radius: 8; color: "#F1F5F9"; border.width: 1; border.color: "#E2E8F0" }
                onClicked: cardRoot.order(card.requestId)
            }
        }
    }
}
