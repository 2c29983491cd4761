import QtQuick
import QtQuick.Controls
import Quenmora

// The floor screens' buttons: filled with the slate gradient and a white label, or outlined
// (label, fill and border colours can be given). Texts keep their letter case.
AbstractButton {
    id: button
    property bool filled: true
    property color labelColor: filled ? "white" : AppTheme.textBody
    property color fillColor: AppTheme.surfaceSubtle
    property color borderColor: AppTheme.lineStrong
    property int fontSize: AppTheme.fontBody
    // A drawn icon before the text (or alone).
    property string iconName: ""
    implicitHeight: 32
    implicitWidth: content.implicitWidth + 24
    font.capitalization: Font.MixedCase
    opacity: enabled ? 1 : 0.45
    background: Rectangle {
        radius: AppTheme.radiusMd
        color: button.filled ? "transparent" : button.fillColor
        border.width: button.filled ? 0 : 1
        border.color: button.borderColor
        SlateFill { anchors.fill: parent; radius: parent.radius; visible: button.filled }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "black"
            opacity: button.pressed ? 0.12 : 0
        }
    }
    contentItem: Item {
        id: content
        readonly property bool hasIcon: button.iconName !== ""
        readonly property bool hasText: button.text !== ""
        implicitWidth: (hasIcon ? 16 : 0) + (hasIcon && hasText ? 6 : 0) + (hasText ? label.implicitWidth : 0)
        implicitHeight: Math.max(16, label.implicitHeight)
        Row {
            anchors.centerIn: parent
            spacing: AppTheme.spacingSm
            StrokeIcon {
                visible: content.hasIcon
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                name: button.iconName
                color: button.labelColor
            }
            Label {
                id: label
                visible: content.hasText
                width: Math.min(implicitWidth, Math.max(0, content.width - (content.hasIcon ? 22 : 0)))
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font.pixelSize: button.fontSize
                font.weight: Font.DemiBold
                font.capitalization: Font.MixedCase
                color: button.labelColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }
    }
}
