import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quenmora

// The full-width gradient button of the sign-in pages; shows a small white ring while busy.
AbstractButton {
    id: button
    property bool busy: false
    implicitHeight: 50
    enabled: !busy
    hoverEnabled: true
    background: GradientBox {
        radius: AppTheme.radius2xl
        startColor: AppTheme.authButtonStart
        endColor: AppTheme.authButtonEnd
        opacity: button.enabled ? (button.hovered ? 0.92 : 1) : 0.75
    }
    contentItem: Item {
        Label {
            anchors.centerIn: parent
            visible: !button.busy
            text: button.text
            color: "white"
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontSubheading
            font.weight: Font.Bold
        }
        BusyIndicator {
            objectName: "busyRing"
            anchors.centerIn: parent
            visible: button.busy
            running: visible
            width: 26
            height: 26
            Material.accent: "white"
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
