import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// One dish in the catalogue grid (154 high).
Rectangle {
    id: card
    property var catalogue
    property string itemId
    property string name
    property string priceText
    property string categoryLabel
    property string descriptionText
    property string preparationText
    property string imageSource
    property color foodColor
    property bool available
    signal editRequested()
    signal deleteRequested()

    height: 154
    radius: AppTheme.radius2xl
    color: AppTheme.cardFill
    border.color: AppTheme.divider

    RowLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.spacingXl
        spacing: AppTheme.spacingXl
        MenuDishImage { side: 82; source: card.imageSource; Layout.alignment: Qt.AlignTop }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: AppTheme.spacingXs
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingSm
                MenuFoodTypeMark { markColor: card.foodColor }
                Label {
                    Layout.fillWidth: true
                    text: card.name
                    elide: Text.ElideRight
                    font.bold: true
                    font.pixelSize: AppTheme.fontSubheading
                    color: AppTheme.textPrimary
                }
                Switch {
                    objectName: "availabilitySwitch"
                    checked: card.available
                    enabled: card.catalogue.canUpdate
                    OneTap.writes: true
                    onToggled: { checked = Qt.binding(() => card.available); card.catalogue.toggleAvailability(card.itemId) }
                    scale: 0.8
                    Layout.preferredHeight: 24
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingMd
                Rectangle {
                    radius: AppTheme.radiusXs
                    color: AppTheme.surfaceMuted
                    implicitWidth: Math.min(categoryText.implicitWidth + 10, 160)
                    implicitHeight: categoryText.implicitHeight + 4
                    Label { id: categoryText; anchors.centerIn: parent; width: parent.width - 10; text: card.categoryLabel; elide: Text.ElideRight; font.pixelSize: AppTheme.fontTiny; color: AppTheme.textSecondary }
                }
                Label { visible: card.preparationText !== ""; text: "⏱ " + card.preparationText; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                Item { Layout.fillWidth: true }
            }
            Label {
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: card.descriptionText
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
                font.pixelSize: AppTheme.fontSmall
                color: AppTheme.textSecondary
            }
            RowLayout {
                Layout.fillWidth: true
                Label { objectName: "priceText"; text: card.priceText; font.bold: true; font.pixelSize: AppTheme.fontSubheading; color: AppTheme.textPrimary; Layout.fillWidth: true }
                ToolButton {
                    objectName: "editButton"
                    visible: card.catalogue.canUpdate
                    icon.source: ""
                    contentItem: StrokeIcon { name: "pencil"; color: AppTheme.selection; implicitWidth: 18; implicitHeight: 18 }
                    onClicked: card.editRequested()
                }
                ToolButton {
                    objectName: "deleteButton"
                    visible: card.catalogue.canDelete
                    contentItem: StrokeIcon { name: "trash"; color: AppTheme.danger; implicitWidth: 18; implicitHeight: 18 }
                    onClicked: card.deleteRequested()
                }
            }
        }
    }
}
