import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// One directory entry: the tinted icon, the title with its badge, the subtitle and a chevron.
// A tap opens the module behind the entry's permission check.
AbstractButton {
    id: row
    property var entry: ({})
    property bool isLast: false
    objectName: "entry_" + entry.subViewId
    implicitHeight: 64
    hoverEnabled: true
    onClicked: RestaurantShellModel.openDirectoryEntry(entry.subViewId, entry.permission)
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    background: Rectangle {
        color: row.hovered ? AppTheme.surfaceSubtle : "transparent"
        radius: AppTheme.radius4xl
        Rectangle {
            visible: !row.isLast
            anchors.bottom: parent.bottom
            x: 66
            width: parent.width - 80
            height: 1
            color: AppTheme.divider
        }
    }
    contentItem: RowLayout {
        spacing: AppTheme.spacingXl
        Item { Layout.preferredWidth: 2 }
        Rectangle {
            Layout.preferredWidth: 38; Layout.preferredHeight: 38
            radius: 11
            color: Qt.rgba(row.entry.accent.r, row.entry.accent.g, row.entry.accent.b, 0.12)
            StrokeIcon { anchors.centerIn: parent; width: 20; height: 20; name: row.entry.icon; color: row.entry.accent }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacing2xs
            Item {
                id: titleLine
                Layout.fillWidth: true
                implicitHeight: Math.max(title.implicitHeight, badge.visible ? badge.implicitHeight : 0)
                Label {
                    id: title
                    objectName: "entryTitle"
                    width: Math.min(implicitWidth, titleLine.width - (badge.visible ? badge.width + 8 : 0))
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.entry.title
                    elide: Text.ElideRight
                    color: AppTheme.textPrimary
                    font.family: AppTheme.titleFont
                    font.pixelSize: AppTheme.fontBodyLarge
                    font.weight: Font.Bold
                }
                Rectangle {
                    id: badge
                    objectName: "entryBadge"
                    visible: row.entry.badgeText.length > 0
                    x: title.width + 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeLabel.implicitWidth + 14
                    height: 20
                    implicitHeight: 20
                    radius: 10
                    color: Qt.rgba(row.entry.badgeColor.r, row.entry.badgeColor.g, row.entry.badgeColor.b, 0.14)
                    Label {
                        id: badgeLabel
                        anchors.centerIn: parent
                        text: row.entry.badgeText
                        color: row.entry.badgeColor
                        font.family: AppTheme.titleFont
                        font.pixelSize: AppTheme.fontCaption
                        font.weight: Font.Bold
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                text: row.entry.subtitle
                elide: Text.ElideRight
                color: AppTheme.textSecondary
                font.family: AppTheme.bodyFont
                font.pixelSize: AppTheme.fontSmall
            }
        }
        StrokeIcon { Layout.preferredWidth: 18; Layout.preferredHeight: 18; name: "chevronRight"; color: AppTheme.textMuted }
        Item { Layout.preferredWidth: 4 }
    }
}
