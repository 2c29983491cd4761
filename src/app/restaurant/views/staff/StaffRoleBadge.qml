import QtQuick
import QtQuick.Controls
import Quenmora

// A member's role as a small rounded pill in the role's colours.
Rectangle {
    id: badge
    property string roleName
    property color textColor
    property color groundColor
    radius: AppTheme.radiusMd
    color: groundColor
    implicitHeight: 22
    implicitWidth: Math.min(label.implicitWidth + 16, 180)
    Label {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, badge.width - 12)
        text: badge.roleName
        elide: Text.ElideRight
        color: badge.textColor
        font.family: AppTheme.bodyFont
        font.pixelSize: AppTheme.fontSmall
        font.weight: Font.Bold
    }
}
