import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The tax selection box of the edit panel.
ColumnLayout {
    id: box
    property RestaurantDishForm form
    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        StrokeIcon { name: "receipt"; width: 18; height: 18; color: "#3A5463" }
        Label { text: "Applicable Taxes & GST"; font.bold: true; Layout.fillWidth: true; color: "#0F172A" }
        Rectangle {
            radius: 10
            color: box.form.taxBadgeSelected ? "#DCFCE7" : "#FEF3C7"
            implicitWidth: badge.implicitWidth + 14; implicitHeight: badge.implicitHeight + 6
            Label { id: badge; objectName: "taxBadge"; anchors.centerIn: parent; text: box.form.taxBadge; font.pixelSize: 11
                    color: box.form.taxBadgeSelected ? "#15803D" : "#B45309" }
        }
    }
    Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: "Select GST/taxes for this dish. Uncheck all to disable taxes."; color: "#64748B"; font.pixelSize: 12 }
    BusyIndicator { visible: box.form.taxListState === "loading"; running: visible; Layout.preferredWidth: 24; Layout.preferredHeight: 24 }
    Label { visible: box.form.taxListState === "empty"; text: "No taxes found in system. Configure in Settings > Taxes."; color: "#64748B"; wrapMode: Text.Wrap; Layout.fillWidth: true }
    Repeater {
        model: box.form.taxListState === "rows" ? box.form.taxRows : []
        delegate: Rectangle {
            required property var modelData
            Layout.fillWidth: true
            implicitHeight: 44
            radius: 10
            color: modelData.selected ? "#F0FDF4" : "transparent"
            border.color: modelData.selected ? "#16A34A" : "#E2E8F0"
            MouseArea { anchors.fill: parent; onClicked: box.form.tapTax(parent.modelData.id, parent.modelData.selected) }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 4; anchors.rightMargin: 10
                CheckBox {
                    checked: parent.parent.modelData.selected
                    onToggled: box.form.setTaxChecked(parent.parent.modelData.id, checked)
                }
                Label { text: parent.parent.modelData.name; font.bold: parent.parent.modelData.selected; Layout.fillWidth: true; color: "#0F172A" }
                Rectangle {
                    radius: 8
                    color: parent.parent.modelData.selected ? "#16A34A" : "#F1F5F9"
                    implicitWidth: pct.implicitWidth + 12; implicitHeight: pct.implicitHeight + 4
                    Label { id: pct; anchors.centerIn: parent; text: parent.parent.parent.modelData.percentText; font.pixelSize: 11
                            color: parent.parent.parent.modelData.selected ? "white" : "#334155" }
                }
            }
        }
    }
}
