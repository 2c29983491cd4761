import QtQuick
import QtQuick.Controls
import Quenmora

// Draws the message banner queue: one pill at a time, 24 above the window's bottom edge,
// sliding in and out; it floats above the page and any open dialog and can be swiped down.
Popup {
    id: banner
    PopupStack.member: true
    readonly property var queue: RestaurantSnackbarQueue
    readonly property bool onScreen: queue.phase === RestaurantSnackbarQueue.Entering
                                     || queue.phase === RestaurantSnackbarQueue.Shown
    property real slide: onScreen ? 0 : 1
    Behavior on slide {
        NumberAnimation { duration: banner.queue.slideMs; easing.type: Easing.OutCirc }
    }

    parent: Overlay.overlay
    z: 100000
    modal: false
    dim: false
    focus: false
    closePolicy: Popup.NoAutoClose
    padding: 0
    margins: 0
    background: null
    visible: queue.phase !== RestaurantSnackbarQueue.Hidden
    width: pill.width
    height: pill.height
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - 24 - height + slide * (height + 40) : 0
    opacity: 1 - slide * 0.6

    contentItem: Item {
        implicitWidth: pill.width
        implicitHeight: pill.height

        SoftShadow {
            anchors.fill: pill
            anchors.margins: -spread
            color: Qt.rgba(0, 0, 0, 0.25)
            radius: AppTheme.radius7xl
            blur: 14
            offsetY: 4
        }

        Rectangle {
            id: pill
            objectName: "bannerPill"
            readonly property real maxWidth: Math.min(440, (banner.parent ? banner.parent.width : 440) - 32)
            width: Math.min(maxWidth, measure.implicitWidth + 40)
            height: text.implicitHeight + 20
            radius: AppTheme.radius7xl
            color: banner.queue.fill
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.12)
            y: drag.active ? Math.max(0, drag.translation.y) : 0

            Text {
                id: measure
                visible: false
                text: banner.queue.message
                font: text.font
            }
            Text {
                id: text
                objectName: "bannerText"
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing5xl
                anchors.rightMargin: AppTheme.spacing5xl
                anchors.topMargin: AppTheme.spacingLg
                anchors.bottomMargin: AppTheme.spacingLg
                text: banner.queue.message
                color: "white"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                font.family: AppTheme.titleFont
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
                font.letterSpacing: 0.2
            }

            DragHandler {
                id: drag
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                onActiveChanged: if (!active && translation.y > 24) banner.queue.dismiss()
            }
        }
    }
}
