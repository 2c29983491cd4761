import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The titled card of both settings tabs: an icon badge, the title above the subtitle, an
// optional control at the right end, and the content below.
Rectangle {
    id: card
    property string title
    property string subtitle
    property string iconName
    property Component trailing
    default property alias content: body.data
    radius: AppTheme.radius3xl
    color: AppTheme.cardFill
    border.color: AppTheme.divider
    implicitHeight: column.implicitHeight + 40

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: AppTheme.spacing5xl
        spacing: AppTheme.spacing3xl
        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingXl
            Rectangle {
                Layout.preferredWidth: 40; Layout.preferredHeight: 40
                radius: AppTheme.radiusXl
                color: Qt.rgba(0.23, 0.33, 0.39, 0.1)
                StrokeIcon { anchors.centerIn: parent; width: 20; height: 20; name: card.iconName; color: AppTheme.selection }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacing2xs
                Label {
                    objectName: "cardTitle"
                    Layout.fillWidth: true
                    text: card.title
                    font.family: AppTheme.titleFont
                    font.pixelSize: AppTheme.fontHeadingSmall
                    font.weight: Font.Bold
                    color: AppTheme.textPrimary
                    elide: Text.ElideRight
                }
                Label {
                    Layout.fillWidth: true
                    text: card.subtitle
                    font.family: AppTheme.bodyFont
                    font.pixelSize: AppTheme.fontSmall
                    color: AppTheme.textSecondary
                    wrapMode: Text.Wrap
                }
            }
            Loader { sourceComponent: card.trailing; active: card.trailing !== null }
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: AppTheme.spacingXl
        }
    }
}
