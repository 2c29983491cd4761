import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// A figure card of the audit reports: an icon tile, an optional tag at the top right, the
// title, the value and a footnote. The alert accent tints the tile and the value rose.
Rectangle {
    id: card
    property string icon
    property string tag
    property string title
    property string value
    property string subtitle
    property bool alert: false
    readonly property color accent: alert ? AppTheme.rose600 : AppTheme.textBody
    implicitHeight: 96
    radius: AppTheme.radius3xl
    color: "white"
    border.width: 1
    border.color: alert ? AppTheme.rose200 : AppTheme.divider

    RowLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.spacing2xl
        spacing: AppTheme.spacingXl
        Rectangle {
            Layout.preferredWidth: 44; Layout.preferredHeight: 44
            radius: AppTheme.radiusXl
            color: card.alert ? AppTheme.rose50 : AppTheme.surfaceMuted
            StrokeIcon { anchors.centerIn: parent; width: 20; height: 20; name: card.icon; color: card.accent }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacing2xs
            RowLayout {
                Layout.fillWidth: true
                Label {
                    Layout.fillWidth: true
                    text: card.title
                    elide: Text.ElideRight
                    color: AppTheme.textSecondary
                    font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; font.letterSpacing: 0.4
                }
                Rectangle {
                    visible: card.tag.length > 0
                    Layout.preferredWidth: tagText.implicitWidth + 12; Layout.preferredHeight: 18
                    radius: 9
                    color: card.alert ? AppTheme.rose100 : AppTheme.surfaceMuted
                    Label { id: tagText; anchors.centerIn: parent; text: card.tag; font.pixelSize: AppTheme.fontMicro; font.weight: Font.Bold; color: card.accent }
                }
            }
            Label {
                objectName: "cardValue"
                Layout.fillWidth: true
                text: card.value
                elide: Text.ElideRight
                color: card.alert ? card.accent : AppTheme.textPrimary
                font.family: AppTheme.titleFont
                font.pixelSize: AppTheme.fontTitleLarge; font.weight: Font.ExtraBold
            }
            Label {
                objectName: "cardSubtitle"
                Layout.fillWidth: true
                text: card.subtitle
                elide: Text.ElideRight
                color: AppTheme.textSecondary
                font.pixelSize: AppTheme.fontCaption
            }
        }
    }
}
