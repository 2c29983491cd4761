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
    radius: 12
    color: "#FFFFFF"
    border.color: "#E2E8F0"

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 8
        spacing: 10
        MenuFoodTypeMark { markColor: row.foodColor }
        MenuDishImage { side: 48; source: row.imageSource }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            RowLayout {
                spacing: 8
                Layout.fillWidth: true
                Label { text: row.name; font.bold: true; elide: Text.ElideRight; Layout.maximumWidth: 260; color: "#0F172A" }
                Label { text: row.categoryLabel; font.pixelSize: 10; color: "#64748B"; elide: Text.ElideRight; Layout.maximumWidth: 140 }
                Label { visible: row.preparationText !== ""; text: "⏱ " + row.preparationText; font.pixelSize: 11; color: "#64748B" }
            }
            Label { Layout.fillWidth: true; text: row.descriptionText; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; font.pixelSize: 12; color: "#64748B" }
        }
        Label { objectName: "priceText"; text: row.priceText; font.bold: true; color: "#0F172A" }
        Switch {
            objectName: "availabilitySwitch"
            checked: row.available
            enabled: row.catalogue.canUpdate
            onToggled: { checked = Qt.binding(() => row.available); row.catalogue.toggleAvailability(row.itemId) }
            scale: 0.8
        }
        ToolButton {
            objectName: "editButton"
            visible: row.catalogue.canUpdate
            contentItem: StrokeIcon { name: "pencil"; color: "#3A5463"; implicitWidth: 18; implicitHeight: 18 }
            onClicked: row.editRequested()
        }
        ToolButton {
            objectName: "deleteButton"
            visible: row.catalogue.canDelete
            contentItem: StrokeIcon { name: "trash"; color: "#DC2626"; implicitWidth: 18; implicitHeight: 18 }
            onClicked: row.deleteRequested()
        }
    }
}
