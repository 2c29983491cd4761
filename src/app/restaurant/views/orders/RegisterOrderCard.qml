import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// One order of the register: customer, status badge, type and time, number with its tickets,
// count, total and payment chip, the line strip, "Receipt" and "Mark Paid" / "Paid ✓".
Rectangle {
    id: card
    property int index: -1
    property var cardData: ({})
    readonly property var d: cardData || ({})
    // The actions follow the user's permissions; a settled order still says "Paid ✓".
    property bool canPrint: true
    property bool canSettle: true
    signal receiptRequested(int index)
    signal markPaidRequested(int index)

    objectName: "orderCard"
    implicitHeight: body.implicitHeight + 28
    radius: 16
    color: "white"
    border.width: 1
    border.color: "#E2E8F0"

    MouseArea { anchors.fill: parent; enabled: card.canPrint; onClicked: card.receiptRequested(card.index) }

    ColumnLayout {
        id: body
        x: 14; y: 14
        width: parent.width - 28
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Rectangle {
                Layout.preferredWidth: 40; Layout.preferredHeight: 40
                radius: 20
                color: "#F1F5F9"
                StrokeIcon { anchors.centerIn: parent; width: 20; height: 20; name: d.orderType === 0 ? "cutlery" : (d.orderType === 1 ? "bag" : "moped"); color: "#334155" }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { Layout.fillWidth: true; text: d.customer || ""; font.bold: true; elide: Text.ElideRight; color: "#0F172A" }
                Label { visible: (d.phone || "") !== ""; text: d.phone || ""; font.pixelSize: 12; color: "#64748B" }
            }
            Rectangle {
                objectName: "statusBadge"
                Layout.preferredHeight: 26
                Layout.preferredWidth: statusText.implicitWidth + 20
                radius: 13
                color: d.statusGround || "#F1F5F9"
                Label { id: statusText; anchors.centerIn: parent; text: d.statusLabel || ""; font.pixelSize: 12; font.bold: true; color: d.statusTextColor || "#64748B" }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: [
                    { label: "Type", icon: d.orderType === 0 ? "cutlery" : (d.orderType === 1 ? "bag" : "moped"), value: d.typeText || "" },
                    { label: "Date & Time", icon: "calendar", value: d.dateTime || "" }
                ]
                delegate: Rectangle {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 50
                    radius: 10
                    color: "#F8FAFC"
                    border.width: 1
                    border.color: "#EEF2F6"
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 8
                        spacing: 6
                        StrokeIcon { Layout.preferredWidth: 16; Layout.preferredHeight: 16; name: modelData.icon; color: "#64748B" }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Label { text: modelData.label; font.pixelSize: 11; color: "#94A3B8" }
                            Label { Layout.fillWidth: true; text: modelData.value; font.bold: true; font.pixelSize: 13; elide: Text.ElideRight; color: "#0F172A" }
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
                RowLayout {
                    spacing: 8
                    Label { objectName: "orderNumber"; text: d.orderNumber || ""; font.bold: true; font.pixelSize: 15; color: "#0F172A" }
                    Rectangle {
                        visible: (d.kotTag || "") !== ""
                        Layout.preferredHeight: 22
                        Layout.preferredWidth: Math.min(180, kotText.implicitWidth + 14)
                        radius: 6
                        color: "#FEF3C7"
                        Label { id: kotText; x: 7; width: parent.width - 14; anchors.verticalCenter: parent.verticalCenter; text: d.kotTag || ""; font.pixelSize: 11; font.bold: true; color: "#92400E"; elide: Text.ElideRight }
                    }
                }
                Label { Layout.fillWidth: true; objectName: "countText"; text: d.countText || ""; color: "#64748B"; elide: Text.ElideRight; maximumLineCount: 1 }
            }
            ColumnLayout {
                spacing: 4
                Label { Layout.alignment: Qt.AlignRight; objectName: "totalText"; text: d.totalText || ""; font.bold: true; font.pixelSize: 17; color: "#0F172A" }
                Rectangle {
                    objectName: "paymentChip"
                    Layout.alignment: Qt.AlignRight
                    Layout.preferredHeight: 22
                    Layout.preferredWidth: chipText.implicitWidth + 16
                    radius: 11
                    color: d.settled ? "#10B981" : "#EF4444"
                    Label { id: chipText; anchors.centerIn: parent; text: d.paymentChip || ""; color: "white"; font.pixelSize: 11; font.bold: true }
                }
            }
        }

        ListView {
            objectName: "lineStrip"
            visible: (d.lines || []).length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? 38 : 0
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            model: d.lines || []
            delegate: Rectangle {
                required property var modelData
                height: 38
                width: chipRow.implicitWidth + 10
                radius: 8
                color: "#F8FAFC"
                border.width: 1
                border.color: "#EEF2F6"
                Row {
                    id: chipRow
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Item {
                        width: 38; height: 38
                        Image {
                            id: photo
                            anchors.fill: parent
                            source: modelData.imageUrl
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                            visible: status === Image.Ready
                        }
                        StrokeIcon { anchors.centerIn: parent; width: 18; height: 18; name: "cutlery"; color: "#94A3B8"; visible: photo.status !== Image.Ready }
                    }
                    Label { anchors.verticalCenter: parent.verticalCenter; text: modelData.text; color: "#334155"; font.pixelSize: 12 }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            MixedCaseButton {
                objectName: "receiptButton"
                visible: card.canPrint
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "🧾 Receipt"
                flat: true
                background: Rectangle { radius: 10; color: "#F1F5F9"; border.width: 1; border.color: "#E2E8F0" }
                onClicked: card.receiptRequested(card.index)
            }
            MixedCaseButton {
                objectName: "markPaidButton"
                visible: d.settled || card.canSettle
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: d.settled ? "Paid ✓" : "☐ Mark Paid"
                contentItem: Label { text: parent.text; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; color: "white"; font.bold: true }
                background: Rectangle { radius: 10; color: d.settled ? "#10B981" : "#0F172A" }
                onClicked: if (!d.settled) card.markPaidRequested(card.index)
            }
        }
    }
}
