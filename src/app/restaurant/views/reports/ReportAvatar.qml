import QtQuick
import QtQuick.Controls
import Quenmora

// A person's avatar: the photo when its web address loads, else the initial in a circle.
Item {
    id: avatar
    property string photo
    property string initial: "S"
    property real size: 28
    width: size; height: size
    Image {
        id: image
        anchors.fill: parent
        source: avatar.photo
        sourceSize.width: avatar.size * 2
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        visible: status === Image.Ready
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: image.visible ? "transparent" : AppTheme.divider
        border.width: 1
        border.color: AppTheme.lineStrong
        Label {
            anchors.centerIn: parent
            visible: !image.visible
            text: avatar.initial
            font.pixelSize: avatar.size * 0.42
            font.weight: Font.Bold
            color: AppTheme.textBody
        }
    }
}
