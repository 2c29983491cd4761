import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The tax selection box of the edit panel.
ColumnLayout {
    id: box
    property RestaurantDishForm form
    spacing: AppTheme.spacingMd

    RowLayout {
        Layout.fillWidth: true
        StrokeIcon { name: "receipt"; width: 18; height: 18; color: AppTheme.selection }
        Label { text: "Applicable Taxes & GST"; font.bold: true; Layout.fillWidth: true; color: AppTheme.textPrimary }
        Rectangle {
            radius: AppTheme.radiusLg
            color: box.form.taxBadgeSelected ? AppTheme.green100 : AppTheme.amber100
            implicitWidth: badge.implicitWidth + 14; implicitHeight: badge.implicitHeight + 6
            Label { id: badge; objectName: "taxBadge"; anchors.centerIn: parent; text: box.form.taxBadge; font.pixelSize: AppTheme.fontCaption
                    color: box.form.taxBadgeSelected ? AppTheme.green700 : AppTheme.amber700 }
        }
    }
    Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: "Select GST/taxes for this dish. Uncheck all to disable taxes."; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
    BusyIndicator { visible: box.form.taxListState === "loading"; running: visible; Layout.preferredWidth: 24; Layout.preferredHeight: 24 }
    Label { visible: box.form.taxListState === "empty"; text: "No taxes found in system. Configure in Settings > Taxes."; color: AppTheme.textSecondary; wrapMode: Text.Wrap; Layout.fillWidth: true }
    Repeater {
        model: box.form.taxListState === "rows" ? box.form.taxRows : []
        delegate: Rectangle {
            required property var modelData
            Layout.fillWidth: true
            implicitHeight: 44
            radius: AppTheme.radiusLg
            color: modelData.selected ? AppTheme.green50 : "transparent"
            border.color: modelData.selected ? AppTheme.green600 : AppTheme.divider
            MouseArea { anchors.fill: parent; onClicked: box.form.tapTax(parent.modelData.id, parent.modelData.selected) }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacingXs; anchors.rightMargin: AppTheme.spacingLg
                CheckBox {
                    checked: parent.parent.modelData.selected
                    onToggled: box.form.setTaxChecked(parent.parent.modelData.id, checked)
                }
                Label { text: parent.parent.modelData.name; font.bold: parent.parent.modelData.selected; Layout.fillWidth: true; color: AppTheme.textPrimary }
                Rectangle {
                    radius: AppTheme.radiusMd
                    color: parent.parent.modelData.selected ? AppTheme.green600 : AppTheme.surfaceMuted
                    implicitWidth: pct.implicitWidth + 12; implicitHeight: pct.implicitHeight + 4
                    Label { id: pct; anchors.centerIn: parent; text: parent.parent.parent.modelData.percentText; font.pixelSize: AppTheme.fontCaption
                            color: parent.parent.parent.modelData.selected ? "white" : AppTheme.textBody }
                }
            }
        }
    }
}
