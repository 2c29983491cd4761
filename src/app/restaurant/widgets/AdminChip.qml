import QtQuick
import QtQuick.Controls
import Quenmora

// A selectable pill of a filter row; selected: filled accent ground with white bold text.
AbstractButton {
    id: chip
    property bool selected: false
    property color accent: AppTheme.selection
    property string badgeText
    property bool starred: false
    // A coloured dot before the text (e.g. a status); none while transparent.
    property color dotColor: "transparent"
    hoverEnabled: true
    implicitHeight: 32
    implicitWidth: row.implicitWidth + 24
    font.capitalization: Font.MixedCase
    background: Rectangle {
        radius: AppTheme.radius3xl
        color: chip.selected ? chip.accent : (chip.hovered ? Qt.rgba(0, 0, 0, 0.04) : "white")
        border.width: 1
        border.color: chip.selected ? chip.accent : AppTheme.divider
        Behavior on color { ColorAnimation { duration: 150 } }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: AppTheme.spacingSm
            Rectangle {
                visible: chip.dotColor.a > 0
                width: 8; height: 8; radius: 4
                color: chip.dotColor
                anchors.verticalCenter: parent.verticalCenter
            }
            StrokeIcon {
                visible: chip.starred
                name: "star"
                width: 14; height: 14
                color: chip.selected ? "white" : chip.accent
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: chip.text
                color: chip.selected ? "white" : AppTheme.textPrimary
                font.family: AppTheme.bodyFont
                font.pixelSize: AppTheme.fontBody
                font.weight: chip.selected ? Font.Bold : Font.Medium
                font.capitalization: Font.MixedCase
                anchors.verticalCenter: parent.verticalCenter
            }
            Rectangle {
                visible: chip.badgeText.length > 0
                radius: 8
                height: 16
                width: Math.max(16, countLabel.implicitWidth + 8)
                color: chip.selected ? Qt.rgba(1, 1, 1, 0.25) : Qt.rgba(0, 0, 0, 0.06)
                anchors.verticalCenter: parent.verticalCenter
                Label {
                    id: countLabel
                    anchors.centerIn: parent
                    text: chip.badgeText
                    font.pixelSize: AppTheme.fontCaption
                    font.weight: Font.Bold
                    color: chip.selected ? "white" : AppTheme.textSecondary
                }
            }
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
