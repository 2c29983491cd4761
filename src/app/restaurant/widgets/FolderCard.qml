import QtQuick
import Quenmora

// The folder-shaped card of the shell: the painted folder behind, the content padded and
// clipped to a rounded rectangle (the clip does not follow the tab).
Item {
    id: card
    default property alias content: inner.data
    property real tabWidth: 280
    property real tabHeight: 36
    property real radius: 26
    property real padLeft: 14
    property real padTop: 10
    property real padRight: 14
    property real padBottom: 12

    FolderTabPainter {
        id: painter
        objectName: "folderPainter"
        anchors.fill: parent
        anchors.margins: -shadowMargin
        shadowMargin: 24
        radius: card.radius
        tabWidth: card.tabWidth
        tabHeight: card.tabHeight
    }

    Rectangle {
        id: clipBox
        anchors.fill: parent
        anchors.leftMargin: card.padLeft
        anchors.topMargin: card.padTop
        anchors.rightMargin: card.padRight
        anchors.bottomMargin: card.padBottom
        color: "transparent"
        radius: card.radius
        clip: true
        Item {
            id: inner
            anchors.fill: parent
        }
    }
}
