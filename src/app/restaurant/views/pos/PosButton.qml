import QtQuick
import QtQuick.Controls
import Quenmora

// A POS button whose text shows exactly as written: outlined, or filled in its colour.
AbstractButton {
    id: button
    property string iconName
    property bool filled: false
    property color tint: AppTheme.selection
    property color textColor: filled ? "white" : tint
    property int fontSize: AppTheme.fontBody
    // Room kept free at the right end for something drawn over the button (a badge).
    property real endRoom: 0
    // A small chip: a smaller icon and less room at the ends.
    property real iconSize: 16
    property real sidePadding: 12
    implicitHeight: 36
    // Whole pixels: a layout that rounds the width down would otherwise cut the text. The icon's
    // room follows its name, not its visibility, which is false too while the button is hidden:
    // a layout would keep the smaller width after the button is shown again.
    readonly property real iconRoom: iconName !== "" ? icon.width + row.spacing : 0
    implicitWidth: Math.ceil(iconRoom + label.implicitWidth + 2 * sidePadding)
    hoverEnabled: true
    opacity: enabled ? 1 : 0.4
    background: Rectangle {
        radius: AppTheme.radiusLg
        color: button.filled ? (button.down ? Qt.darker(button.tint, 1.15) : button.tint)
                             : (button.hovered ? Qt.rgba(button.tint.r, button.tint.g, button.tint.b, 0.08) : "white")
        border.width: button.filled ? 0 : 1
        border.color: Qt.rgba(button.tint.r, button.tint.g, button.tint.b, 0.35)
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: -button.endRoom / 2
            spacing: button.iconSize < 16 ? 4 : 6
            StrokeIcon {
                id: icon
                visible: button.iconName !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: button.iconSize; height: button.iconSize
                name: button.iconName
                color: button.textColor
            }
            Label {
                id: label
                objectName: "buttonLabel"
                anchors.verticalCenter: parent.verticalCenter
                // A button narrower than its text cuts the text with an ellipsis.
                width: Math.max(0, Math.min(implicitWidth, button.width - 2 * button.sidePadding - button.endRoom - button.iconRoom))
                elide: Text.ElideRight
                text: button.text
                font.family: AppTheme.titleFont
                font.pixelSize: button.fontSize
                font.weight: Font.Bold
                font.capitalization: Font.MixedCase
                color: button.textColor
            }
        }
    }
}
