import QtQuick
import QtQuick.Controls
import Quenmora

// The pill of a CompactToast: centred, dark, the icon in the toast's colour and one line of
// white text. The pill is as wide as the icon and the whole text need, at most the width it is
// given; a longer text is cut with an ellipsis inside the pill.
Rectangle {
    id: pill
    property CompactToast toast
    readonly property real padding: AppTheme.spacing3xl
    readonly property real iconSize: 16
    readonly property real gap: 8
    readonly property real widest: parent ? parent.width - 40 : 420

    objectName: "compactToast"
    visible: toast !== null && toast.showing
    // The text's own width (not its laid-out one), so that the widths do not feed each other.
    width: Math.min(widest, padding * 2 + iconSize + gap + message.implicitWidth)
    height: 40
    radius: 20
    color: AppTheme.primary

    StrokeIcon {
        id: icon
        x: pill.padding
        width: pill.iconSize; height: pill.iconSize
        anchors.verticalCenter: parent.verticalCenter
        name: pill.toast ? pill.toast.icon : ""
        color: pill.toast ? pill.toast.color : "white"
    }
    Label {
        id: message
        objectName: "toastText"
        x: icon.x + icon.width + pill.gap
        width: pill.width - x - pill.padding
        anchors.verticalCenter: parent.verticalCenter
        text: pill.toast ? pill.toast.message : ""
        color: "white"
        font.pixelSize: AppTheme.fontSmall
        font.weight: Font.DemiBold
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
