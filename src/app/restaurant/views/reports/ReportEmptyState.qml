import QtQuick
import QtQuick.Controls
import Quenmora

// The empty state of a report list: a large icon, the title and the message, centred.
Rectangle {
    id: empty
    objectName: "emptyState"
    property string icon: "checkCircle"
    property string title
    property string message
    implicitHeight: column.implicitHeight + 48
    radius: AppTheme.radius3xl
    color: "white"
    border.width: 1
    border.color: AppTheme.divider
    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: AppTheme.spacingMd
        StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; name: empty.icon; color: AppTheme.textMuted }
        Label {
            objectName: "emptyTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: empty.title
            font.weight: Font.Bold
            color: AppTheme.textPrimary
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: empty.message
            font.pixelSize: AppTheme.fontSmall
            color: AppTheme.textSecondary
        }
    }
}
