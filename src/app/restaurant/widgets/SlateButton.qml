import QtQuick
import QtQuick.Controls

// The floor screens' buttons: filled with the slate gradient and a white label, or outlined
// (label, fill and border colours can be given). Texts keep their letter case.
AbstractButton {
    id: button
    property bool filled: true
    property color labelColor: filled ? "white" : "#334155"
    property color fillColor: "#F8FAFC"
    property color borderColor: "#CBD5E1"
    property int fontSize: 13
    implicitHeight: 32
    implicitWidth: label.implicitWidth + 24
    font.capitalization: Font.MixedCase
    opacity: enabled ? 1 : 0.45
    background: Rectangle {
        radius: 8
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
    contentItem: Label {
        id: label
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
