import QtQuick
import QtQuick.Controls
import Quenmora

// The compact folder card of the report totals: a back panel, over it the folder front with the
// title and icon badge at the top and the value over the subtitle at the bottom, and the front's
// outline stroked over everything. 108 high; as wide as it is given.
Item {
    id: card
    property color backColor: AppTheme.violet50
    property color borderColor: AppTheme.violet200
    property color firstColor: AppTheme.cardFill
    property color secondColor: AppTheme.violet100
    property string icon
    property color accentColor: AppTheme.violet600
    property string title
    property color titleColor: AppTheme.violet800
    property string subtitle
    property string value
    property color valueColor: AppTheme.violet950
    implicitHeight: 108

    Rectangle {
        width: card.width
        height: card.height - 3
        radius: AppTheme.radius3xl
        color: card.backColor
        border.width: 1
        border.color: card.borderColor
    }
    Item {
        id: front
        y: 5
        width: card.width
        height: card.height - 5
        FolderFrontPanel {
            anchors.fill: parent
            firstColor: card.firstColor
            secondColor: card.secondColor
        }
        Item {
            anchors.fill: parent
            anchors.leftMargin: AppTheme.spacing2xl; anchors.rightMargin: AppTheme.spacing2xl
            anchors.topMargin: AppTheme.spacingLg; anchors.bottomMargin: AppTheme.spacingLg
            Label {
                objectName: "cardTitle"
                y: 3
                width: parent.width - badge.width - 8
                text: card.title
                elide: Text.ElideRight
                color: card.titleColor
                font.family: AppTheme.titleFont
                font.pixelSize: AppTheme.fontSmall
                font.weight: Font.Bold
            }
            Rectangle {
                id: badge
                anchors.right: parent.right
                y: 8
                width: 14.5 + 11; height: width
                radius: 7
                color: Qt.rgba(card.accentColor.r, card.accentColor.g, card.accentColor.b, 0.16)
                StrokeIcon { anchors.centerIn: parent; width: 14.5; height: 14.5; name: card.icon; color: card.accentColor }
            }
            Column {
                anchors.bottom: parent.bottom
                width: parent.width
                spacing: 1
                Label {
                    objectName: "cardValue"
                    width: parent.width
                    text: card.value
                    elide: Text.ElideRight
                    color: card.valueColor
                    font.family: AppTheme.titleFont
                    font.pixelSize: AppTheme.fontReportCardValue
                    font.weight: Font.ExtraBold
                }
                Label {
                    width: parent.width
                    text: card.subtitle
                    elide: Text.ElideRight
                    color: Qt.rgba(card.titleColor.r, card.titleColor.g, card.titleColor.b, 0.85)
                    font.family: AppTheme.bodyFont
                    font.pixelSize: AppTheme.fontCaption
                    font.weight: Font.DemiBold
                }
            }
        }
        FolderBorderPainter {
            anchors.fill: parent
            color: card.borderColor
            strokeWidth: 1
        }
    }
}
