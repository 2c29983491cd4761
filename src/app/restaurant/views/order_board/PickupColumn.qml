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
    radius: 16
    color: "white"
    border.width: 1
    border.color: "#E2E8F0"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            StrokeIcon { Layout.preferredWidth: 24; Layout.preferredHeight: 24; name: column.icon; color: column.accent }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label { text: column.title; font.pixelSize: 17; font.weight: Font.Black; color: column.accent }
                Label { Layout.fillWidth: true; text: column.subtitle; color: "#64748B"; elide: Text.ElideRight }
            }
            Rectangle {
                Layout.preferredHeight: 26
                Layout.preferredWidth: countLabel.implicitWidth + 16
                radius: 13
                color: column.accent
                Label { id: countLabel; objectName: "countBadge"; anchors.centerIn: parent; text: column.countText; font.bold: true; font.pixelSize: 12; color: "white" }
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
                    radius: 14
                    color: column.ready ? "#ECFDF5" : "#FFFBEB"
                    border.width: 1
                    border.color: column.ready ? "#A7F3D0" : "#FDE68A"
                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 16
                        spacing: 8
                        Label { objectName: "tokenText"; anchors.horizontalCenter: parent.horizontalCenter; text: modelData.token; font.pixelSize: column.ready ? 44 : 36; font.weight: Font.Black; color: "#0F172A" }
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(parent.width, badge.implicitWidth + 16)
                            height: 24
                            radius: 12
                            color: column.ready ? "#10B981" : "#E2E8F0"
                            Label { id: badge; objectName: "tokenBadge"; anchors.centerIn: parent; width: Math.min(implicitWidth, parent.width - 12); text: modelData.badge; elide: Text.ElideRight; font.pixelSize: 12; font.bold: true; color: column.ready ? "white" : "#334155" }
                        }
                    }
                }
            }
        }
    }
    Column {
        anchors.centerIn: parent
        visible: column.tokens.length === 0
        spacing: 8
        StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; name: column.icon; color: "#CBD5E1" }
        Label { objectName: "emptyText"; text: column.emptyText; color: "#64748B" }
    }
}
