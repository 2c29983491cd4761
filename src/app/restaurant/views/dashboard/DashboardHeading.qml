import QtQuick
import QtQuick.Controls
import Quenmora

// The heading label above a dashboard section: a white label with the title and an optional
// trailing badge, and a small pointer under it, 20 in from its left edge.
Item {
    id: heading
    property string title
    default property alias badge: badgeSlot.data
    implicitWidth: label.width
    implicitHeight: label.height + 6

    Rectangle {
        id: label
        width: row.implicitWidth + 28
        height: row.implicitHeight + 14
        radius: AppTheme.radiusLg
        color: "white"
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.08)
        Row {
            id: row
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: AppTheme.spacingMd
            Label {
                objectName: "headingTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: heading.title
                font.bold: true
                font.pixelSize: AppTheme.fontBodyLarge
                color: AppTheme.textPrimary
            }
            Item {
                id: badgeSlot
                anchors.verticalCenter: parent.verticalCenter
                visible: children.length > 0
                width: childrenRect.width
                height: childrenRect.height
            }
        }
    }
    DashboardPointer {
        x: 20
        y: label.height - 1
        width: 12
        height: 7
        fillColor: "white"
        borderColor: Qt.rgba(0, 0, 0, 0.08)
    }
}
