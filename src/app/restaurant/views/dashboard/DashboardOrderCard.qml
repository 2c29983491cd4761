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
    readonly property color tone: ({ green: "#16A34A", blue: "#2563EB", teal: "#0D9488", rose: "#E11D48" })[d.statusTone] || "#D97706"
    readonly property string typeIcon: d.orderType === 1 ? "bag" : (d.orderType === 2 ? "rider" : "cutlery")
    signal detailsRequested(int index)
    signal receiptRequested(int index)
    signal markPaidRequested(int index)

    objectName: "dashboardOrderCard"
    implicitHeight: body.implicitHeight + 28
    radius: 18
    color: "white"
    border.width: 1
    border.color: "#E2E8F0"

    ColumnLayout {
        id: body
        x: 14; y: 14
        width: parent.width - 28
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Rectangle {
                objectName: "avatar"
                Layout.preferredWidth: 40; Layout.preferredHeight: 40
                radius: 20
                color: "#1A2A31"
                Label {
                    objectName: "avatarText"
                    anchors.centerIn: parent
                    visible: card.d.orderType === 0
                    text: card.d.avatar || ""
                    color: "white"
                    font.bold: true
                    font.pixelSize: 12
                }
                StrokeIcon { anchors.centerIn: parent; visible: card.d.orderType !== 0; width: 20; height: 20; name: card.typeIcon; color: "white" }
            }
            Label { objectName: "guestName"; Layout.fillWidth: true; text: card.d.guest || ""; font.bold: true; font.pixelSize: 15; elide: Text.ElideRight; color: "#0F172A" }
            Rectangle {
                objectName: "statusBadge"
                Layout.preferredHeight: 26
                Layout.preferredWidth: statusRow.implicitWidth + 18
                radius: 13
                color: Qt.rgba(card.tone.r, card.tone.g, card.tone.b, 0.12)
                Row {
                    id: statusRow
                    anchors.centerIn: parent
                    spacing: 4
                    StrokeIcon { anchors.verticalCenter: parent.verticalCenter; width: 13; height: 13; name: card.d.statusIcon || "clock"; color: card.tone }
                    Label { objectName: "statusText"; text: card.d.statusText || ""; font.pixelSize: 12; font.bold: true; color: card.tone }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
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
                    radius: 12
                    color: "#F8FAFC"
                    border.width: 1
                    border.color: "#EEF2F6"
                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 8
                        spacing: 1
                        Row {
                            spacing: 5
                            StrokeIcon { width: 13; height: 13; name: modelData.icon; color: "#64748B"; anchors.verticalCenter: parent.verticalCenter }
                            Label { text: modelData.label; font.pixelSize: 11; color: "#94A3B8" }
                        }
                        Flickable {
                            Layout.fillWidth: true
                            Layout.preferredHeight: value.implicitHeight
                            contentWidth: value.implicitWidth
                            flickableDirection: Flickable.HorizontalFlick
                            interactive: contentWidth > width
                            clip: true
                            Label { id: value; text: modelData.value; font.bold: true; font.pixelSize: 13; color: "#0F172A" }
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { objectName: "orderNumber"; text: card.d.orderNumber || ""; font.bold: true; font.pixelSize: 15; color: "#0F172A" }
                Label { objectName: "summaryLine"; Layout.fillWidth: true; text: card.d.summary || ""; color: "#64748B"; elide: Text.ElideRight; maximumLineCount: 1 }
            }
            ColumnLayout {
                spacing: 4
                Label { objectName: "amountText"; Layout.alignment: Qt.AlignRight; text: card.d.amount || ""; font.bold: true; font.pixelSize: 17; color: "#0F172A" }
                Row {
                    Layout.alignment: Qt.AlignRight
                    spacing: 5
                    visible: (card.d.paymentBadge || "") !== ""
                    readonly property color shade: card.d.settled ? "#16A34A" : "#DC2626"
                    Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 7; height: 7; radius: 3.5; color: parent.shade }
                    Label { objectName: "paymentBadge"; text: card.d.paymentBadge || ""; font.pixelSize: 11; font.bold: true; color: parent.shade }
                }
            }
        }

        ListView {
            objectName: "lineStrip"
            visible: (card.d.lines || []).length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? 32 : 0
            orientation: ListView.Horizontal
            spacing: 6
            clip: true
            model: card.d.lines || []
            delegate: Rectangle {
                required property var modelData
                height: 32
                width: chip.implicitWidth + 16
                radius: 8
                color: "#F8FAFC"
                border.width: 1
                border.color: "#EEF2F6"
                Label { id: chip; anchors.centerIn: parent; text: modelData; font.pixelSize: 12; color: "#334155" }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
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
                        spacing: 6
                        StrokeIcon { anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; name: btn.iconName; color: btn.filled ? "white" : "#334155" }
                        Label { anchors.verticalCenter: parent.verticalCenter; text: btn.text; font.bold: true; color: btn.filled ? "white" : "#334155" }
                    }
                }
                background: Rectangle { radius: 10; color: btn.filled ? "#1A2A31" : "#F1F5F9"; border.width: btn.filled ? 0 : 1; border.color: "#E2E8F0" }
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
