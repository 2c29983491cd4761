import QtQuick
import QtQuick.Controls
import Quenmora

// A filter-bar button 38 high: a small icon (a calendar or a clock) and the given text.
AbstractButton {
    id: button
    property string iconName: "calendar"
    implicitHeight: 38
    implicitWidth: row.implicitWidth + 24
    hoverEnabled: true
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    background: Rectangle {
        radius: AppTheme.radiusLg
        color: button.hovered ? AppTheme.surfaceMuted : AppTheme.surfaceSubtle
        border.width: 1
        border.color: AppTheme.divider
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: AppTheme.spacingMd
            StrokeIcon {
                width: 16; height: 16
                anchors.verticalCenter: parent.verticalCenter
                name: button.iconName
                color: AppTheme.textSecondary
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                color: AppTheme.textPrimary
                font.family: AppTheme.bodyFont
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
        }
    }
}
