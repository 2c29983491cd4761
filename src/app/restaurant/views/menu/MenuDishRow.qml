import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// One dish in the catalogue list.
Rectangle {
    id: row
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

    height: 76
    radius: AppTheme.radiusXl
    color: AppTheme.cardFill
    border.color: AppTheme.divider

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: AppTheme.spacingXl
        anchors.rightMargin: AppTheme.spacingMd
        spacing: AppTheme.spacingLg
        MenuFoodTypeMark { markColor: row.foodColor }
        MenuDishImage { side: 48; source: row.imageSource }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacing2xs
            RowLayout {
                spacing: AppTheme.spacingMd
                Layout.fillWidth: true
                Label { text: row.name; font.bold: true; elide: Text.ElideRight; Layout.maximumWidth: 260; color: AppTheme.textPrimary }
                Label { text: row.categoryLabel; font.pixelSize: AppTheme.fontTiny; color: AppTheme.textSecondary; elide: Text.ElideRight; Layout.maximumWidth: 140 }
                Label { visible: row.preparationText !== ""; text: "⏱ " + row.preparationText; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
            }
            Label { Layout.fillWidth: true; text: row.descriptionText; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
        }
        Label { objectName: "priceText"; text: row.priceText; font.bold: true; color: AppTheme.textPrimary }
        Switch {
            objectName: "availabilitySwitch"
            checked: row.available
            enabled: row.catalogue.canUpdate
            OneTap.writes: true
            onToggled: { checked = Qt.binding(() => row.available); row.catalogue.toggleAvailability(row.itemId) }
            scale: 0.8
        }
        ToolButton {
            objectName: "editButton"
            visible: row.catalogue.canUpdate
            contentItem: StrokeIcon { name: "pencil"; color: AppTheme.selection; implicitWidth: 18; implicitHeight: 18 }
            onClicked: row.editRequested()
        }
        ToolButton {
            objectName: "deleteButton"
            visible: row.catalogue.canDelete
            contentItem: StrokeIcon { name: "trash"; color: AppTheme.danger; implicitWidth: 18; implicitHeight: 18 }
            onClicked: row.deleteRequested()
        }
    }
}
