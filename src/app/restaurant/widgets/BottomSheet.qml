import QtQuick
import QtQuick.Controls
import Quenmora

// A modal sheet rising from the bottom edge, with a grab handle; dismissed by a tap outside,
// Escape or a drag down.
Popup {
    id: sheet
    PopupStack.member: true
    default property alias content: body.data
    property string title
    // Where the content starts below the handle and title, and the room left under it: a sheet
    // that sizes itself to its content adds both.
    readonly property int contentTop: 62
    readonly property int contentBottom: 16
    parent: Overlay.overlay
    modal: true
    dim: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width, 560) : 560
    x: parent ? (parent.width - width) / 2 : 0
    // Where the open sheet rests; the opening slides it there from below the window every time
    // (an animation to the present y would leave a sheet opened again where its closing left it).
    property real restY: parent ? parent.height - height : 0
    y: restY
    // Content that grows once the sheet is open (its height follows it) keeps the sheet inside.
    onOpened: y = restY
    onRestYChanged: if (opened) y = restY
    height: Math.min(body.implicitHeight + 80, parent ? parent.height * 0.8 : 600)
    padding: 0
    enter: Transition { NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; to: sheet.restY; duration: 220; easing.type: Easing.OutCubic } }
    exit: Transition { NumberAnimation { property: "y"; to: sheet.parent ? sheet.parent.height : 0; duration: 180; easing.type: Easing.InCubic } }
    background: Rectangle {
        color: "white"
        radius: AppTheme.radius6xl
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 22; color: "white" }
    }
    contentItem: Item {
        Rectangle {
            id: handle
            width: 44; height: 5; radius: 3
            color: AppTheme.lineStrong
            anchors.horizontalCenter: parent.horizontalCenter
            y: 10
            DragHandler {
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                onActiveChanged: if (!active && translation.y > 40) sheet.close()
            }
        }
        Label {
            id: titleLabel
            y: 26
            x: 20
            text: sheet.title
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontHeading
            font.weight: Font.ExtraBold
            color: AppTheme.textPrimary
        }
        Flickable {
            anchors.fill: parent
            anchors.topMargin: sheet.contentTop
            anchors.bottomMargin: sheet.contentBottom
            contentHeight: body.implicitHeight
            clip: true
            Column {
                id: body
                width: parent.width
                spacing: AppTheme.spacingMd
                leftPadding: AppTheme.spacing3xl
                rightPadding: AppTheme.spacing3xl
            }
        }
    }
}
