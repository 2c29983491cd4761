import QtQuick
import QtQuick.Controls
import Quenmora

// A small tinted button of the profile card.
AbstractButton {
    id: button
    property string iconName
    property color tint: AppTheme.selection
    implicitHeight: 34
    implicitWidth: row.implicitWidth + 22
    hoverEnabled: true
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    background: Rectangle {
        radius: 11
        color: Qt.rgba(button.tint.r, button.tint.g, button.tint.b, button.hovered ? 0.18 : 0.10)
        border.color: Qt.rgba(button.tint.r, button.tint.g, button.tint.b, 0.25)
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: AppTheme.spacingSm
            StrokeIcon { width: 15; height: 15; name: button.iconName; color: button.tint; anchors.verticalCenter: parent.verticalCenter }
            Label {
                text: button.text
                color: button.tint
                font.family: AppTheme.titleFont
                font.pixelSize: AppTheme.fontSmall
                font.weight: Font.Bold
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
