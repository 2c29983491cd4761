import QtQuick
import QtQuick.Controls
import Quenmora

// One sidebar entry: the icon alone (with a tooltip) while collapsed, the icon and the label
// with a dot when selected while expanded; hover and selection change the look over 180 ms.
Item {
    id: item
    property string label
    property string icon
    property bool isCollapsed: true
    property bool isSelected: false
    property bool isHovered: hover.hovered
    signal tapped()

    implicitHeight: 46
    clip: true

    Rectangle {
        id: ground
        anchors.fill: parent
        anchors.leftMargin: AppTheme.spacing2xs
        anchors.rightMargin: AppTheme.spacing2xs
        radius: AppTheme.radiusXl
        color: item.isSelected ? Qt.rgba(0xE5 / 255, 0xA9 / 255, 0x3C / 255, 0.16)
             : item.isHovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
        border.width: item.isSelected ? 1 : 0
        border.color: Qt.rgba(0xE5 / 255, 0xA9 / 255, 0x3C / 255, 0.35)
        Behavior on color { ColorAnimation { duration: 180 } }
    }

    // Laid out at a fixed width so that it keeps its shape while the sidebar's width animates;
    // the label keeps room for the dot, so that selecting an entry does not cut its label.
    Row {
        x: item.isCollapsed ? (item.width - 22) / 2 : 14
        anchors.verticalCenter: parent.verticalCenter
        width: item.isCollapsed ? 22 : 196
        spacing: AppTheme.spacingLg
        StrokeIcon {
            width: 22
            height: 22
            name: item.icon
            color: item.isSelected ? AppTheme.accent : item.isHovered ? "white" : AppTheme.sidebarText
            Behavior on color { ColorAnimation { duration: 180 } }
        }
        Label {
            objectName: "entryLabel"
            visible: !item.isCollapsed
            width: 196 - 22 - 10 - 10 - 6
            anchors.verticalCenter: parent.verticalCenter
            text: item.label
            elide: Text.ElideRight
            color: item.isSelected ? AppTheme.accent : item.isHovered ? "white" : AppTheme.sidebarText
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontBodyLarge
            font.weight: item.isSelected ? Font.Bold : Font.DemiBold
        }
        Rectangle {
            visible: !item.isCollapsed && item.isSelected
            width: 6; height: 6; radius: 3
            color: AppTheme.accent
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: item.tapped() }
    SidebarToolTip {
        objectName: "entryTip"
        text: item.label
        shown: item.isCollapsed && hover.hovered
    }
}
