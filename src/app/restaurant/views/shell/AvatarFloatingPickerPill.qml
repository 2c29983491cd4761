import QtQuick
import QtQuick.Controls
import Quenmora

// The picker pill before the avatar: "Camera" (only where a camera can take the picture) and
// "Gallery". A hovered button fills with its colour and shows its label.
Rectangle {
    id: pill
    objectName: "avatarPickerPill"
    signal camera()
    signal gallery()
    property bool isCameraHovered: cameraButton.hovered
    property bool isGalleryHovered: galleryButton.hovered
    implicitWidth: row.implicitWidth + 12
    implicitHeight: 44
    radius: 22
    color: "white"
    border.color: AppTheme.divider

    Row {
        id: row
        anchors.centerIn: parent
        spacing: AppTheme.spacingSm
        PickerButton {
            id: cameraButton
            objectName: "cameraButton"
            text: "Camera"
            iconName: "camera"
            tint: AppTheme.teal600
            tip: "Camera"
            visible: RestaurantShellModel.cameraAvailable
            onClicked: pill.camera()
        }
        PickerButton {
            id: galleryButton
            objectName: "galleryButton"
            text: "Gallery"
            iconName: "image"
            tint: AppTheme.indigo600
            tip: "Gallery"
            onClicked: pill.gallery()
        }
    }

    component PickerButton: AbstractButton {
        id: b
        property string iconName
        property color tint
        property string tip
        hoverEnabled: true
        implicitHeight: 32
        implicitWidth: inner.implicitWidth + 2 * side
        readonly property real side: hovered ? 12 : 8
        Behavior on implicitWidth { NumberAnimation { duration: 180 } }
        ToolTip.visible: hovered
        ToolTip.delay: 300
        ToolTip.text: tip
        background: Rectangle {
            radius: AppTheme.radius3xl
            color: b.hovered ? b.tint : "transparent"
            Behavior on color { ColorAnimation { duration: 180 } }
        }
        contentItem: Item {
            Row {
                id: inner
                anchors.centerIn: parent
                spacing: AppTheme.spacingSm
                StrokeIcon { width: 17; height: 17; name: b.iconName; color: b.hovered ? "white" : b.tint; anchors.verticalCenter: parent.verticalCenter }
                Label {
                    visible: b.hovered
                    text: b.text
                    color: "white"
                    font.family: AppTheme.titleFont
                    font.pixelSize: AppTheme.fontSmall
                    font.weight: Font.Bold
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
}
