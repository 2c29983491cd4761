import QtQuick
import QtQuick.Controls
import Quenmora

// A small square button of the sidebar (branch, person, collapse and expand).
AbstractButton {
    id: button
    property string iconName
    property string tip
    implicitWidth: 38
    implicitHeight: 38
    hoverEnabled: true
    opacity: enabled ? 1 : 0.4
    background: Rectangle {
        radius: 11
        color: button.hovered ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(1, 1, 1, 0.07)
        border.color: Qt.rgba(1, 1, 1, 0.10)
        Behavior on color { ColorAnimation { duration: 180 } }
    }
    contentItem: Item {
        StrokeIcon {
            anchors.centerIn: parent
            width: 19; height: 19
            name: button.iconName
            color: button.hovered ? "white" : AppTheme.sidebarText
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    SidebarToolTip {
        text: button.tip
        shown: button.hovered && button.enabled
    }
}
