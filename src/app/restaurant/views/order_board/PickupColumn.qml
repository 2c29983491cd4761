import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// One column of the pickup board: its title, subtitle and count, and its tokens as tiles that
// scroll inside the column.
Rectangle {
    id: column
    property string title
    property string subtitle
    property color accent
    property string icon
    property string countText
    property var tokens: []
    property bool ready: false
    property string emptyText
    radius: AppTheme.radius3xl
    color: "white"
    border.width: 1
    border.color: AppTheme.divider

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.spacing2xl
        spacing: AppTheme.spacingLg
        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingLg
            StrokeIcon { Layout.preferredWidth: 24; Layout.preferredHeight: 24; name: column.icon; color: column.accent }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label { text: column.title; font.pixelSize: AppTheme.fontHeading; font.weight: Font.Black; color: column.accent }
                Label { Layout.fillWidth: true; text: column.subtitle; color: AppTheme.textSecondary; elide: Text.ElideRight }
            }
            Rectangle {
                Layout.preferredHeight: 26
                Layout.preferredWidth: countLabel.implicitWidth + 16
                radius: 13
                color: column.accent
                Label { id: countLabel; objectName: "countBadge"; anchors.centerIn: parent; text: column.countText; font.bold: true; font.pixelSize: AppTheme.fontSmall; color: "white" }
            }
        }
        GridView {
            id: tiles
            objectName: "tokenGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            readonly property real maxTile: column.ready ? 210 : 185
            readonly property int perRow: Math.max(1, Math.ceil((width + 14) / (maxTile + 14)))
            cellWidth: Math.floor(width / perRow)
            cellHeight: (cellWidth - 14) / (column.ready ? 1.2 : 1.25) + 14
            model: column.tokens
            delegate: Item {
                required property var modelData
                width: tiles.cellWidth
                height: tiles.cellHeight
                Rectangle {
                    objectName: "tokenTile"
                    width: parent.width - 14
                    height: parent.height - 14
                    radius: AppTheme.radius2xl
                    color: column.ready ? AppTheme.emerald50 : AppTheme.amber50
                    border.width: 1
                    border.color: column.ready ? AppTheme.emerald200 : AppTheme.amber200
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 16
                        spacing: AppTheme.spacingMd
                        Label { objectName: "tokenText"; anchors.horizontalCenter: parent.horizontalCenter; text: modelData.token; font.pixelSize: column.ready ? AppTheme.fontDisplayHuge : AppTheme.fontDisplay; font.weight: Font.Black; color: AppTheme.textPrimary }
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(parent.width, badge.implicitWidth + 16)
                            height: 24
                            radius: 12
                            color: column.ready ? AppTheme.emerald500 : AppTheme.divider
                            Label { id: badge; objectName: "tokenBadge"; anchors.centerIn: parent; width: Math.min(implicitWidth, parent.width - 12); text: modelData.badge; elide: Text.ElideRight; font.pixelSize: AppTheme.fontSmall; font.bold: true; color: column.ready ? "white" : AppTheme.textBody }
                        }
                    }
                }
            }
        }
    }
    Column {
        anchors.centerIn: parent
        visible: column.tokens.length === 0
        spacing: AppTheme.spacingMd
        StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; name: column.icon; color: AppTheme.lineStrong }
        Label { objectName: "emptyText"; text: column.emptyText; color: AppTheme.textSecondary }
    }
}
