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
    radius: AppTheme.radius2xl
    color: "white"
    border.color: AppTheme.divider

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.spacingXl
        spacing: AppTheme.spacingMd
        RowLayout {
            Layout.fillWidth: true
            SlateButton {
                objectName: "tableChip"
                enabled: card.canUpdate
                filled: false
                fillColor: card.card.hasTable ? AppTheme.surfaceMuted : AppTheme.amber100
                borderColor: card.card.hasTable ? AppTheme.lineStrong : AppTheme.amber300
                labelColor: card.card.hasTable ? AppTheme.textPrimary : AppTheme.amber800
                text: card.card.hasTable ? card.card.tableCode + "  · Change" : "▦ Set Table"
                onClicked: card.tableRequested()
            }
            Rectangle {
                radius: AppTheme.radiusLg
                color: "transparent"
                border.color: card.card.statusColor
                implicitWidth: badge.implicitWidth + 14; implicitHeight: 22
                Label { id: badge; objectName: "statusBadge"; anchors.centerIn: parent; text: card.card.statusLabel; color: card.card.statusColor; font.pixelSize: AppTheme.fontCaption; font.bold: true }
            }
            Item { Layout.fillWidth: true }
            Column {
                Label { anchors.right: parent.right; text: card.card.guestsText; font.bold: true }
                Label { anchors.right: parent.right; text: card.card.dateLine; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            radius: AppTheme.radiusLg
            color: AppTheme.surfaceSubtle
            implicitHeight: guest.implicitHeight + 16
            Column {
                id: guest
                x: 10; y: 8
                width: parent.width - 20
                RowLayout {
                    width: parent.width
                    Label { Layout.fillWidth: true; text: card.card.customerName; font.bold: true; elide: Text.ElideRight }
                    Rectangle {
                        radius: AppTheme.radiusSm; color: AppTheme.divider
                        implicitWidth: slot.implicitWidth + 10; implicitHeight: 18
                        Label { id: slot; anchors.centerIn: parent; text: card.card.slotType; font.pixelSize: AppTheme.fontTiny }
                    }
                }
                Label { width: parent.width; text: card.card.contact; color: AppTheme.textSecondary; elide: Text.ElideRight }
            }
        }
        Label {
            Layout.fillWidth: true
            visible: card.card.requests !== ""
            text: card.card.requests
            font.italic: true
            color: AppTheme.textSubdued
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
                PopupStack.member: true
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
                contentItem: StrokeIcon { name: "trash"; color: AppTheme.red500 }
                ToolTip.visible: hovered
                ToolTip.text: "Cancel & Delete Booking"
                onClicked: card.deleteRequested()
            }
        }
    }
}
