import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// One of today's orders: avatar, guest and status; type and time; number, count line, amount
// and payment badge; the line chips; "View details" and "Receipt" or "Mark Paid".
Rectangle {
    id: card
    property int row: -1
    property var cardData: ({})
    readonly property var d: cardData || ({})
    readonly property color tone: ({ green: AppTheme.green600, blue: AppTheme.blue600, teal: AppTheme.teal600, rose: AppTheme.rose600 })[d.statusTone] || AppTheme.amber600
    readonly property string typeIcon: d.orderType === 1 ? "bag" : (d.orderType === 2 ? "rider" : "cutlery")
    signal detailsRequested(int index)
    signal receiptRequested(int index)
    signal markPaidRequested(int index)

    objectName: "dashboardOrderCard"
    implicitHeight: body.implicitHeight + 28
    radius: AppTheme.radius4xl
    color: "white"
    border.width: 1
    border.color: AppTheme.divider

    ColumnLayout {
        id: body
        x: 14; y: 14
        width: parent.width - 28
        spacing: AppTheme.spacingLg

        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingLg
            Rectangle {
                objectName: "avatar"
                Layout.preferredWidth: 40; Layout.preferredHeight: 40
                radius: 20
                color: AppTheme.primary
                Label {
                    objectName: "avatarText"
                    anchors.centerIn: parent
                    visible: card.d.orderType === 0
                    text: card.d.avatar || ""
                    color: "white"
                    font.bold: true
                    font.pixelSize: AppTheme.fontSmall
                }
                StrokeIcon { anchors.centerIn: parent; visible: card.d.orderType !== 0; width: 20; height: 20; name: card.typeIcon; color: "white" }
            }
            Label { objectName: "guestName"; Layout.fillWidth: true; text: card.d.guest || ""; font.bold: true; font.pixelSize: AppTheme.fontSubheading; elide: Text.ElideRight; color: AppTheme.textPrimary }
            Rectangle {
                objectName: "statusBadge"
                Layout.preferredHeight: 26
                Layout.preferredWidth: statusRow.implicitWidth + 18
                radius: 13
                color: Qt.rgba(card.tone.r, card.tone.g, card.tone.b, 0.12)
                Row {
                    id: statusRow
                    anchors.centerIn: parent
                    spacing: AppTheme.spacingXs
                    StrokeIcon { anchors.verticalCenter: parent.verticalCenter; width: 13; height: 13; name: card.d.statusIcon || "clock"; color: card.tone }
                    Label { objectName: "statusText"; text: card.d.statusText || ""; font.pixelSize: AppTheme.fontSmall; font.bold: true; color: card.tone }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingMd
            Repeater {
                model: [
                    { label: "Type", icon: card.typeIcon, value: card.d.typeLabel || "" },
                    { label: "Order Time", icon: "calendar", value: card.d.timeLabel || "" }
                ]
                delegate: Rectangle {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 50
                    radius: AppTheme.radiusXl
                    color: AppTheme.surfaceSubtle
                    border.width: 1
                    border.color: AppTheme.lineFaint
                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: AppTheme.spacingMd
                        spacing: 1
                        Row {
                            spacing: 5
                            StrokeIcon { width: 13; height: 13; name: modelData.icon; color: AppTheme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                            Label { text: modelData.label; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textMuted }
                        }
                        Flickable {
                            Layout.fillWidth: true
                            Layout.preferredHeight: value.implicitHeight
                            contentWidth: value.implicitWidth
                            flickableDirection: Flickable.HorizontalFlick
                            interactive: contentWidth > width
                            clip: true
                            Label { id: value; text: modelData.value; font.bold: true; font.pixelSize: AppTheme.fontBody; color: AppTheme.textPrimary }
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingMd
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacing2xs
                Label { objectName: "orderNumber"; text: card.d.orderNumber || ""; font.bold: true; font.pixelSize: AppTheme.fontSubheading; color: AppTheme.textPrimary }
                Label { objectName: "summaryLine"; Layout.fillWidth: true; text: card.d.summary || ""; color: AppTheme.textSecondary; elide: Text.ElideRight; maximumLineCount: 1 }
            }
            ColumnLayout {
                spacing: AppTheme.spacingXs
                Label { objectName: "amountText"; Layout.alignment: Qt.AlignRight; text: card.d.amount || ""; font.bold: true; font.pixelSize: AppTheme.fontHeading; color: AppTheme.textPrimary }
                Row {
                    Layout.alignment: Qt.AlignRight
                    spacing: 5
                    visible: (card.d.paymentBadge || "") !== ""
                    readonly property color shade: card.d.settled ? AppTheme.green600 : AppTheme.danger
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 7; height: 7; radius: 3.5; color: parent.shade }
                    Label { objectName: "paymentBadge"; text: card.d.paymentBadge || ""; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: parent.shade }
                }
            }
        }

        ListView {
            objectName: "lineStrip"
            visible: (card.d.lines || []).length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? 32 : 0
            orientation: ListView.Horizontal
            spacing: AppTheme.spacingSm
            clip: true
            model: card.d.lines || []
            delegate: Rectangle {
                required property var modelData
                height: 32
                // A chip longer than the strip ends in an ellipsis.
                width: Math.min(chip.implicitWidth + 16, ListView.view.width)
                radius: AppTheme.radiusMd
                color: AppTheme.surfaceSubtle
                border.width: 1
                border.color: AppTheme.lineFaint
                Label {
                    id: chip
                    objectName: "lineChip"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 16)
                    text: modelData
                    elide: Text.ElideRight
                    font.pixelSize: AppTheme.fontSmall
                    color: AppTheme.textBody
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingLg
            component CardButton: MixedCaseButton {
                id: btn
                property string iconName
                property bool filled: false
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                flat: true
                contentItem: Item {
                    implicitHeight: 20
                    Row {
                        anchors.centerIn: parent
                        spacing: AppTheme.spacingSm
                        StrokeIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; name: btn.iconName; color: btn.filled ? "white" : AppTheme.textBody }
                        Label { anchors.verticalCenter: parent.verticalCenter; text: btn.text; font.bold: true; color: btn.filled ? "white" : AppTheme.textBody }
                    }
                }
                background: Rectangle { radius: AppTheme.radiusLg; color: btn.filled ? AppTheme.primary : AppTheme.surfaceMuted; border.width: btn.filled ? 0 : 1; border.color: AppTheme.divider }
            }
            CardButton {
                objectName: "viewDetailsButton"
                text: "View details"
                iconName: "eye"
                onClicked: card.detailsRequested(card.row)
            }
            CardButton {
                objectName: "mainActionButton"
                // A cancelled order takes no payment: its card has no main action.
                visible: card.d.mainAction === "receipt" || card.d.mainAction === "pay"
                text: card.d.mainAction === "receipt" ? "Receipt" : "Mark Paid"
                iconName: card.d.mainAction === "receipt" ? "receipt" : "card"
                filled: true
                onClicked: card.d.mainAction === "receipt" ? card.receiptRequested(card.row) : card.markPaidRequested(card.row)
            }
        }
    }
}
