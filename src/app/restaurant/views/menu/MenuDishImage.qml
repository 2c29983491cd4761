import QtQuick
import QtQuick.Controls
import Quenmora

// A square dish photo; the placeholder for no address and for a picture that fails to load.
// The address comes already normalised from the view model.
Rectangle {
    id: box
    property string source: ""
    property real side: 82
    width: side; height: side
    radius: AppTheme.radiusLg
    color: AppTheme.surfaceSubtle
    border.color: AppTheme.divider
    clip: true

    Image {
        id: picture
        objectName: "photoPicture"
        anchors.fill: parent
        anchors.margins: 1
        source: box.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        visible: status === Image.Ready
    }
    BusyIndicator {
        anchors.centerIn: parent
        width: 16; height: 16
        running: picture.status === Image.Loading
        visible: running
    }
    StrokeIcon {
        objectName: "photoPlaceholder"
        anchors.centerIn: parent
        width: box.side * 0.4; height: width
        name: "burger"
        color: AppTheme.textMuted
        visible: picture.status !== Image.Ready && picture.status !== Image.Loading
    }
}
