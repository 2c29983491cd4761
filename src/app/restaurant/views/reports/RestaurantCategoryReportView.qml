import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The category report (sub-view 25): three folder cards, the filter bar with the export, then
// the categories as a table (900 wide and more) or as cards with their share bars.
ReportPage {
    id: screen
    objectName: "categoryReportScreen"
    report: RestaurantCategoryReportModel { id: vm }
    wide: vm.wide

    header: Column {
        width: screen.list.width
        spacing: AppTheme.spacing3xl
        Item { width: 1; height: 4 }
        ReportTitle { width: parent.width; title: "Category Report"; line: vm.periodLine }
        GridLayout {
            visible: vm.showsFigures
            width: parent.width
            columns: vm.wide ? 3 : 2
            columnSpacing: AppTheme.spacingXl
            rowSpacing: AppTheme.spacingLg
            ReportFolderCard {
                objectName: "revenueCard"
                Layout.fillWidth: true
                Layout.columnSpan: vm.wide ? 1 : 2
                Layout.preferredWidth: 1
                title: "Category Revenue"; subtitle: "Gross category sales"; value: vm.revenueText; icon: "pie"
                accentColor: AppTheme.violet600; backColor: AppTheme.violet50; borderColor: AppTheme.violet200; secondColor: AppTheme.violet100
                titleColor: AppTheme.violet800; valueColor: AppTheme.violet950
            }
            ReportFolderCard {
                objectName: "quantityCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                title: "Quantity Sold"; subtitle: "Total ordered volume"; value: vm.quantityText; icon: "shapes"
                accentColor: AppTheme.emerald600; backColor: AppTheme.emerald50; borderColor: AppTheme.emerald200; secondColor: AppTheme.emerald100
                titleColor: AppTheme.emerald700; valueColor: AppTheme.emerald900
            }
            ReportFolderCard {
                objectName: "categoriesCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                title: "Item Categories"; subtitle: "Active menu sections"; value: vm.categoriesText; icon: "layers"
                accentColor: AppTheme.blue600; backColor: AppTheme.blue50; borderColor: AppTheme.blue200; secondColor: AppTheme.blue100
                titleColor: AppTheme.blue700; valueColor: AppTheme.blue950
            }
        }
        ReportFilterBar {
            width: parent.width
            report: vm
            ReportExportButton { report: vm }
        }
        Rectangle {
            visible: vm.wide && vm.showsFigures
            width: parent.width
            height: visible ? 44 : 0
            radius: AppTheme.radiusXl
            color: AppTheme.surfaceMuted
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 50; text: "ITEM CATEGORY" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 25; text: "QUANTITY SOLD"; alignCenter: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 25; text: "AMOUNT"; alignRight: true }
            }
        }
    }

    wideRow: Component {
        Item {
            readonly property var row: parent ? parent.row : ({})
            objectName: "categoryRow"
            height: 52
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.divider }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                Label { Layout.fillWidth: true; Layout.preferredWidth: 50; text: row.name || ""; elide: Text.ElideRight; font.weight: Font.Bold; color: AppTheme.textPrimary }
                Item {
                    Layout.fillWidth: true; Layout.preferredWidth: 25; Layout.fillHeight: true
                    Rectangle {
                        anchors.centerIn: parent
                        width: qty.implicitWidth + 20; height: 24; radius: 12
                        color: AppTheme.emerald50
                        Label { id: qty; anchors.centerIn: parent; text: row.quantityText || ""; color: AppTheme.emerald600; font.weight: Font.Bold; font.pixelSize: AppTheme.fontSmall }
                    }
                }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 25; horizontalAlignment: Text.AlignRight; text: row.amountText || ""; font.weight: Font.Bold; color: AppTheme.textPrimary }
            }
        }
    }

    narrowRow: Component {
        Item {
            readonly property var row: parent ? parent.row : ({})
            objectName: "categoryCard"
            height: cardBody.height + 10
            Rectangle {
                id: cardBody
                width: parent.width
                height: content.implicitHeight + 28
                radius: AppTheme.radius3xl
                color: "white"
                border.width: 1
                border.color: AppTheme.divider
                ColumnLayout {
                    id: content
                    x: 14; y: 14
                    width: parent.width - 28
                    spacing: AppTheme.spacingMd
                    RowLayout {
                        Layout.fillWidth: true
                        Label { Layout.fillWidth: true; text: row.name || ""; elide: Text.ElideRight; font.weight: Font.Bold; color: AppTheme.textPrimary }
                        Label { text: row.amountText || ""; font.weight: Font.ExtraBold; color: AppTheme.textPrimary }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Label { Layout.fillWidth: true; text: row.unitsText || ""; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
                        Label { objectName: "shareText"; text: row.shareText || ""; color: AppTheme.violet600; font.pixelSize: AppTheme.fontSmall; font.weight: Font.Bold }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        height: 6; radius: 3
                        color: AppTheme.violet100
                        Rectangle { width: parent.width * (row.shareFill || 0); height: parent.height; radius: 3; color: AppTheme.violet600 }
                    }
                }
            }
        }
    }
}
