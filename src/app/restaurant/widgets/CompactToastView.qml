import QtQuick
import QtQuick.Controls
import Quenmora

// The pill of a CompactToast: centred, dark, the icon in the toast's colour and one line of
// white text.
Rectangle {
    id: pill
    property CompactToast toast
    objectName: "compactToast"
    visible: toast !== null && toast.showing
    width: Math.min(parent ? parent.width - 40 : 420, row.implicitWidth + 32)
    height: 40
    radius: 20
    color: "#1A2A31"
    Row {
        id: row
        anchors.centerIn: parent
        width: Math.min(implicitWidth, pill.width - 32)
        spacing: 8
        StrokeIcon { width: 16; height: 16; anchors.verticalCenter: parent.verticalCenter; name: pill.toast ? pill.toast.icon : ""; color: pill.toast ? pill.toast.color : "white" }
        Label {
            objectName: "toastText"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, pill.width - 56)
            text: pill.toast ? pill.toast.message : ""
            color: "white"
            font.pixelSize: 12
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
    }
}
