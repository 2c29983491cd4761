import QtQuick
import QtQuick.Controls
import Quenmora

// An empty list's notice: an icon above a line and an optional second line.
Column {
    id: notice
    property string iconName: "receipt"
    property string title
    property string subtitle
    property color iconColor: AppTheme.textMuted
    spacing: AppTheme.spacingSm
    topPadding: 28
    bottomPadding: 28
    StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; name: notice.iconName; color: notice.iconColor }
    Label {
        objectName: "emptyTitle"
        width: notice.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: notice.title
        font.pixelSize: AppTheme.fontSubheading
        font.weight: Font.Bold
        color: AppTheme.textPrimary
    }
    Label {
        objectName: "emptySubtitle"
        visible: text.length > 0
        width: notice.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: notice.subtitle
        color: AppTheme.textSecondary
    }
}
