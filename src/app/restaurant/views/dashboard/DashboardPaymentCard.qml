import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// "Payment Method": today's collections, the number of methods and one row per method with
// its amount and share; the rows light up under the pointer.
Column {
    id: section
    property var vm
    spacing: AppTheme.spacingSm

    DashboardHeading { title: "Payment Method" }

    Rectangle {
        width: section.width
        height: 260
        radius: AppTheme.radius6xl
        color: "white"
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.05)

        ColumnLayout {
            anchors.fill: parent
            anchors.leftMargin: AppTheme.spacing4xl
            anchors.rightMargin: AppTheme.spacing4xl
            anchors.topMargin: AppTheme.spacing3xl
            anchors.bottomMargin: AppTheme.spacing3xl
            spacing: AppTheme.spacingXl
            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: AppTheme.spacing2xs
                    Label {
                        objectName: "paymentHeadline"
                        Layout.fillWidth: true
                        text: section.vm.paymentHeadline
                        elide: Text.ElideRight
                        font.pixelSize: AppTheme.fontHeadline
                        font.weight: Font.ExtraBold
                        color: AppTheme.textPrimary
                    }
                    Label { text: "Total collections today"; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                }
                Rectangle {
                    Layout.preferredHeight: 26
                    Layout.preferredWidth: pill.implicitWidth + 18
                    radius: 13
                    color: AppTheme.surfaceMuted
                    Label { id: pill; objectName: "methodsPill"; anchors.centerIn: parent; text: section.vm.methodsPill; font.pixelSize: AppTheme.fontSmall; font.bold: true; color: AppTheme.textBody }
                }
            }
            ListView {
                id: rows
                objectName: "paymentRows"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: count > 0
                clip: true
                boundsBehavior: Flickable.DragAndOvershootBounds
                model: section.vm.paymentRows
                delegate: Column {
                    id: entry
                    required property var modelData
                    required property int index
                    width: rows.width
                    Rectangle {
                        visible: entry.index > 0
                        x: 14
                        width: parent.width - 28
                        height: 0.8
                        color: Qt.rgba(0, 0, 0, 0.10)
                    }
                    Rectangle {
                        id: row
                        objectName: "paymentRow"
                        readonly property color accent: entry.modelData.accent
                        readonly property bool hovered: hover.containsMouse
                        width: parent.width
                        height: body.implicitHeight + 14
                        radius: AppTheme.radiusLg
                        color: hovered ? Qt.rgba(0, 0, 0, 0.03) : "transparent"
                        Behavior on color { ColorAnimation { duration: 140 } }
                        MouseArea { id: hover; anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.NoButton }
                        RowLayout {
                            id: body
                            x: 8
                            width: parent.width - 16
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: AppTheme.spacingLg
                            Rectangle { Layout.preferredWidth: 8; Layout.preferredHeight: 8; radius: 4; color: row.accent }
                            StrokeIcon { objectName: "paymentIcon"; Layout.preferredWidth: 16; Layout.preferredHeight: 16; name: entry.modelData.icon; color: AppTheme.textSecondary }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 1
                                Label { Layout.fillWidth: true; text: entry.modelData.title; font.bold: true; elide: Text.ElideRight; color: AppTheme.textPrimary }
                                Label { Layout.fillWidth: true; text: entry.modelData.subtitle; font.pixelSize: AppTheme.fontCaption; elide: Text.ElideRight; color: AppTheme.textMuted }
                            }
                            ColumnLayout {
                                spacing: 3
                                Label { Layout.alignment: Qt.AlignRight; text: entry.modelData.amount; font.bold: true; color: AppTheme.textPrimary }
                                Rectangle {
                                    Layout.alignment: Qt.AlignRight
                                    Layout.preferredHeight: 20
                                    Layout.preferredWidth: share.implicitWidth + 14
                                    radius: 10
                                    color: Qt.rgba(row.accent.r, row.accent.g, row.accent.b, row.hovered ? 0.18 : 0.10)
                                    Behavior on color { ColorAnimation { duration: 140 } }
                                    Label { id: share; objectName: "paymentShare"; anchors.centerIn: parent; text: entry.modelData.share; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: row.accent }
                                }
                            }
                        }
                    }
                }
            }
            Column {
                objectName: "paymentEmpty"
                visible: rows.count === 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: AppTheme.spacingMd
                Item { width: 1; height: Math.max(0, (parent.height - 70) / 2) }
                StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 36; height: 36; name: "wallet"; color: AppTheme.lineStrong }
                Label { anchors.horizontalCenter: parent.horizontalCenter; objectName: "paymentEmptyText"; text: section.vm.paymentEmptyText; color: AppTheme.textSecondary }
            }
        }
    }
}
