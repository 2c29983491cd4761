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
    radius: AppTheme.radius2xl
    color: "white"
    border.width: 1
    border.color: AppTheme.divider

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.spacingXl
        spacing: AppTheme.spacingSm
        RowLayout {
            Layout.fillWidth: true
            Rectangle {
                Layout.preferredHeight: 26
                Layout.preferredWidth: tableText.implicitWidth + 18
                radius: AppTheme.radiusMd
                color: card.badgeGround || AppTheme.divider
                Label { id: tableText; anchors.centerIn: parent; text: card.tableCode || ""; font.bold: true; color: card.badgeText || AppTheme.selection }
            }
            Item { Layout.fillWidth: true }
            StrokeIcon { Layout.preferredWidth: 14; Layout.preferredHeight: 14; name: "clock"; color: card.clockColor || AppTheme.textMuted }
            Label { objectName: "timeAgo"; text: card.timeAgo || ""; font.pixelSize: AppTheme.fontSmall; color: card.clockColor || AppTheme.textMuted }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingSm
            StrokeIcon { Layout.preferredWidth: 18; Layout.preferredHeight: 18; name: card.typeIcon || "bell"; color: card.typeColor || AppTheme.selection }
            Label { Layout.fillWidth: true; text: card.requestType || ""; font.bold: true; color: AppTheme.textPrimary; elide: Text.ElideRight }
            Label { objectName: "amount"; visible: (card.amount || "") !== ""; text: card.amount || ""; font.bold: true; color: AppTheme.textPrimary }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingSm
            StrokeIcon { Layout.preferredWidth: 14; Layout.preferredHeight: 14; name: "person"; color: AppTheme.textSecondary }
            Label { Layout.fillWidth: true; text: card.waiter || ""; color: AppTheme.textSubdued; elide: Text.ElideRight; maximumLineCount: 1 }
            Rectangle {
                visible: card.reserved === true
                Layout.preferredHeight: 18
                Layout.preferredWidth: reservedText.implicitWidth + 10
                radius: AppTheme.radiusXs
                color: AppTheme.amber100
                Label { id: reservedText; anchors.centerIn: parent; text: "Reserved"; font.pixelSize: AppTheme.fontTiny; font.bold: true; color: AppTheme.amber700 }
            }
        }
        Item { Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingMd
            Rectangle {
                visible: card.resolved === true
                Layout.fillWidth: true
                Layout.preferredHeight: 34
                radius: AppTheme.radiusMd
                color: AppTheme.emerald100
                Label { anchors.centerIn: parent; text: "✓ Resolved"; font.bold: true; color: AppTheme.emerald700 }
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
                background: Rectangle { radius: AppTheme.radiusMd; color: AppTheme.emerald500; opacity: parent.enabled ? 1 : 0.6 }
                OneTap.writes: true
                onClicked: cardRoot.attend(card.requestId)
            }
            MixedCaseButton {
                objectName: "orderButton"
                visible: card.hasActiveOrder === true
                Layout.preferredHeight: 38
                text: "Order"
                flat: true
                background: Rectangle { radius: AppTheme.radiusMd; color: AppTheme.surfaceMuted; border.width: 1; border.color: AppTheme.divider }
                onClicked: cardRoot.order(card.requestId)
            }
        }
    }
}
