import QtQuick
import QtQuick.Controls
import Quenmora

// The main screen's page frame: transparent, the content padded and centred, as wide as the
// space allows (or the largest width given). `AppScreenWrapper.Card` is the frosted card that
// module screens put their headers and panels in.
Item {
    id: frame
    default property alias content: body.data
    property real padLeft: 12
    property real padTop: 4
    property real padRight: 12
    property real padBottom: 8
    property real maxContentWidth: Infinity

    Item {
        id: body
        readonly property real room: frame.width - frame.padLeft - frame.padRight
        width: Math.min(room, frame.maxContentWidth)
        height: frame.height - frame.padTop - frame.padBottom
        x: frame.padLeft + (room - width) / 2
        y: frame.padTop
    }

    component Card: Item {
        id: cardRoot
        default property alias content: cardBody.data
        implicitWidth: cardBody.childrenRect.width + 32
        implicitHeight: cardBody.childrenRect.height + 32
        SoftShadow {
            anchors.fill: cardFill
            anchors.margins: -spread
            color: Qt.rgba(0, 0, 0, 0.04)
            radius: AppTheme.radius4xl
            blur: 14
            offsetY: 4
        }
        Rectangle {
            id: cardFill
            anchors.fill: parent
            radius: AppTheme.radius4xl
            color: Qt.rgba(1, 1, 1, 0.85)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.60)
        }
        Item {
            id: cardBody
            anchors.fill: parent
            anchors.margins: AppTheme.spacing3xl
        }
    }
}
