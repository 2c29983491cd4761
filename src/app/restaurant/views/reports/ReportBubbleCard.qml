import QtQuick
import QtQuick.Controls
import Quenmora

// The creative bubble card of the report totals: the speech bubble, the icon tag over its left
// edge, and the title, value and subtitle. 92 high; as wide as it is given.
Item {
    id: card
    property color accentColor: AppTheme.sky400
    property string icon
    property string title
    property string value
    property string subtitle
    implicitHeight: 92

    CreativeBubbleCardPainter {
        anchors.fill: parent
        fillColor: "white"
        borderColor: AppTheme.divider
        accentColor: card.accentColor
    }
    SoftShadow {
        anchors.fill: tag
        anchors.margins: -spread
        color: Qt.rgba(card.accentColor.r, card.accentColor.g, card.accentColor.b, 0.08)
        radius: 18
        blur: 5
        offsetY: 2
    }
    Rectangle {
        id: tag
        x: 2; y: 18
        width: 36; height: 50
        radius: 18
        color: "white"
        border.width: 1.8
        border.color: Qt.rgba(card.accentColor.r, card.accentColor.g, card.accentColor.b, 0.38)
        Rectangle {
            anchors.centerIn: parent
            width: 26; height: 38
            radius: 13
            color: Qt.rgba(card.accentColor.r, card.accentColor.g, card.accentColor.b, 0.12)
            StrokeIcon { anchors.centerIn: parent; width: 15.5; height: 15.5; name: card.icon; color: card.accentColor }
        }
    }
    Column {
        x: 45
        width: card.width - 45 - 14
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -2
        spacing: 0
        Label {
            objectName: "cardTitle"
            width: parent.width
            text: card.title
            elide: Text.ElideRight
            color: card.accentColor
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontSmall
            font.weight: Font.Bold
        }
        Item { width: 1; height: 2 }
        Label {
            objectName: "cardValue"
            width: parent.width
            text: card.value
            elide: Text.ElideRight
            color: AppTheme.textPrimary
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontHeading
            font.weight: Font.ExtraBold
        }
        Item { width: 1; height: 1 }
        Label {
            width: parent.width
            text: card.subtitle
            elide: Text.ElideRight
            color: AppTheme.textSecondary
            font.family: AppTheme.bodyFont
            font.pixelSize: AppTheme.fontTiny
            font.weight: Font.Medium
        }
    }
}
