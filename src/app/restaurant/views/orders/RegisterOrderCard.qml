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
    radius: AppTheme.radius3xl
    color: "white"
    border.width: 1
    border.color: AppTheme.divider

    MouseArea { anchors.fill: parent; enabled: card.canPrint; onClicked: card.receiptRequested(card.index) }

    ColumnLayout {
        id: body
        x: 14; y: 14
        width: parent.width - 28
        spacing: AppTheme.spacingLg

        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingLg
            Rectangle {
                Layout.preferredWidth: 40; Layout.preferredHeight: 40
                radius: 20
                color: AppTheme.surfaceMuted
                StrokeIcon { anchors.centerIn: parent; width: 20; height: 20; name: d.orderType === 0 ? "cutlery" : (d.orderType === 1 ? "bag" : "moped"); color: AppTheme.textBody }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacing2xs
                Label { Layout.fillWidth: true; text: d.customer || ""; font.bold: true; elide: Text.ElideRight; color: AppTheme.textPrimary }
                Label { visible: (d.phone || "") !== ""; text: d.phone || ""; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
            }
            Rectangle {
                objectName: "statusBadge"
                Layout.preferredHeight: 26
                Layout.preferredWidth: statusText.implicitWidth + 20
                radius: 13
                color: d.statusGround || AppTheme.surfaceMuted
                Label { id: statusText; anchors.centerIn: parent; text: d.statusLabel || ""; font.pixelSize: AppTheme.fontSmall; font.bold: true; color: d.statusTextColor || AppTheme.textSecondary }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingMd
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
                    radius: AppTheme.radiusLg
                    color: AppTheme.surfaceSubtle
                    border.width: 1
                    border.color: AppTheme.lineFaint
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: AppTheme.spacingMd
                        spacing: AppTheme.spacingSm
                        StrokeIcon { Layout.preferredWidth: 16; Layout.preferredHeight: 16; name: modelData.icon; color: AppTheme.textSecondary }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            Label { text: modelData.label; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textMuted }
                            Label { Layout.fillWidth: true; text: modelData.value; font.bold: true; font.pixelSize: AppTheme.fontBody; elide: Text.ElideRight; color: AppTheme.textPrimary }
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
                RowLayout {
                    spacing: AppTheme.spacingMd
                    Label { objectName: "orderNumber"; text: d.orderNumber || ""; font.bold: true; font.pixelSize: AppTheme.fontSubheading; color: AppTheme.textPrimary }
                    Rectangle {
                        visible: (d.kotTag || "") !== ""
                        Layout.preferredHeight: 22
                        Layout.preferredWidth: Math.min(180, kotText.implicitWidth + 14)
                        radius: AppTheme.radiusSm
                        color: AppTheme.amber100
                        Label { id: kotText; x: 7; width: parent.width - 14; anchors.verticalCenter: parent.verticalCenter; text: d.kotTag || ""; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.amber800; elide: Text.ElideRight }
                    }
                }
                Label { Layout.fillWidth: true; objectName: "countText"; text: d.countText || ""; color: AppTheme.textSecondary; elide: Text.ElideRight; maximumLineCount: 1 }
            }
            ColumnLayout {
                spacing: AppTheme.spacingXs
                Label { Layout.alignment: Qt.AlignRight; objectName: "totalText"; text: d.totalText || ""; font.bold: true; font.pixelSize: AppTheme.fontHeading; color: AppTheme.textPrimary }
                Rectangle {
                    objectName: "paymentChip"
                    Layout.alignment: Qt.AlignRight
                    Layout.preferredHeight: 22
                    Layout.preferredWidth: chipText.implicitWidth + 16
                    radius: 11
                    color: d.settled ? AppTheme.emerald500 : AppTheme.red500
                    Label { id: chipText; anchors.centerIn: parent; text: d.paymentChip || ""; color: "white"; font.pixelSize: AppTheme.fontCaption; font.bold: true }
                }
            }
        }

        ListView {
            objectName: "lineStrip"
            visible: (d.lines || []).length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? 38 : 0
            orientation: ListView.Horizontal
            spacing: AppTheme.spacingMd
            clip: true
            model: d.lines || []
            delegate: Rectangle {
                required property var modelData
                height: 38
                width: chipRow.implicitWidth + 10
                radius: AppTheme.radiusMd
                color: AppTheme.surfaceSubtle
                border.width: 1
                border.color: AppTheme.lineFaint
                Row {
                    id: chipRow
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: AppTheme.spacingSm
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
                        StrokeIcon { anchors.centerIn: parent; width: 18; height: 18; name: "cutlery"; color: AppTheme.textMuted; visible: photo.status !== Image.Ready }
                    }
                    Label { anchors.verticalCenter: parent.verticalCenter; text: modelData.text; color: AppTheme.textBody; font.pixelSize: AppTheme.fontSmall }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingLg
            MixedCaseButton {
                objectName: "receiptButton"
                visible: card.canPrint
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "🧾 Receipt"
                flat: true
                background: Rectangle { radius: AppTheme.radiusLg; color: AppTheme.surfaceMuted; border.width: 1; border.color: AppTheme.divider }
                onClicked: card.receiptRequested(card.index)
            }
            MixedCaseButton {
                objectName: "markPaidButton"
                visible: d.settled || card.canSettle
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: d.settled ? "Paid ✓" : "☐ Mark Paid"
                contentItem: Label { text: parent.text; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; color: "white"; font.bold: true }
                background: Rectangle { radius: AppTheme.radiusLg; color: d.settled ? AppTheme.emerald500 : AppTheme.textPrimary }
                onClicked: if (!d.settled) card.markPaidRequested(card.index)
            }
        }
    }
}
