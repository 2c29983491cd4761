import QtQuick
import Quenmora

// The application's logo in a square tile (a restaurant icon when the image cannot be loaded).
Rectangle {
    id: tile
    property real size: 38
    width: size
    height: size
    radius: size * 0.28
    color: Qt.rgba(1, 1, 1, 0.10)
    border.color: Qt.rgba(1, 1, 1, 0.14)
    Image {
        id: img
        anchors.centerIn: parent
        width: tile.size * 0.72
        height: width
        source: "qrc:/qt/qml/Quenmora/assets/app_icons_logo/App_Logo.png"
        fillMode: Image.PreserveAspectFit
        sourceSize: Qt.size(width, height)
    }
    StrokeIcon {
        anchors.centerIn: parent
        visible: img.status === Image.Error
        width: tile.size * 0.6
        height: width
        name: "cutlery"
        color: AppTheme.accent
    }
}
