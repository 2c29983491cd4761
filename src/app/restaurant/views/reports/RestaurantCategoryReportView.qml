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
        spacing: 16
        Item { width: 1; height: 4 }
        ReportTitle { width: parent.width; title: "Category Report"; line: vm.periodLine }
        GridLayout {
            visible: vm.showsFigures
            width: parent.width
            columns: vm.wide ? 3 : 2
            columnSpacing: 12
            rowSpacing: 10
            ReportFolderCard {
                objectName: "revenueCard"
                Layout.fillWidth: true
                Layout.columnSpan: vm.wide ? 1 : 2
                Layout.preferredWidth: 1
                title: "Category Revenue"; subtitle: "Gross category sales"; value: vm.revenueText; icon: "pie"
                accentColor: "#7C3AED"; backColor: "#F5F3FF"; borderColor: "#DDD6FE"; secondColor: "#EDE9FE"
                titleColor: "#5B21B6"; valueColor: "#2E1065"
            }
            ReportFolderCard {
                objectName: "quantityCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                title: "Quantity Sold"; subtitle: "Total ordered volume"; value: vm.quantityText; icon: "shapes"
                accentColor: "#059669"; backColor: "#ECFDF5"; borderColor: "#A7F3D0"; secondColor: "#D1FAE5"
                titleColor: "#047857"; valueColor: "#064E3B"
            }
            ReportFolderCard {
                objectName: "categoriesCard"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                title: "Item Categories"; subtitle: "Active menu sections"; value: vm.categoriesText; icon: "layers"
                accentColor: "#2563EB"; backColor: "#EFF6FF"; borderColor: "#BFDBFE"; secondColor: "#DBEAFE"
                titleColor: "#1D4ED8"; valueColor: "#172554"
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
            radius: 12
            color: "#F1F5F9"
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16; anchors.rightMargin: 16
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
                anchors.leftMargin: 16; anchors.rightMargin: 16
                Label { Layout.fillWidth: true; Layout.preferredWidth: 50; text: row.name || ""; elide: Text.ElideRight; font.weight: Font.Bold; color: AppTheme.textPrimary }
                Item {
                    Layout.fillWidth: true; Layout.preferredWidth: 25; Layout.fillHeight: true
                    Rectangle {
                        anchors.centerIn: parent
                        width: qty.implicitWidth + 20; height: 24; radius: 12
                        color: "#ECFDF5"
                        Label { id: qty; anchors.centerIn: parent; text: row.quantityText || ""; color: "#059669"; font.weight: Font.Bold; font.pixelSize: 12 }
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
                radius: 16
                color: "white"
                border.width: 1
                border.color: AppTheme.divider
                ColumnLayout {
                    id: content
                    x: 14; y: 14
                    width: parent.width - 28
                    spacing: 8
                    RowLayout {
                        Layout.fillWidth: true
                        Label { Layout.fillWidth: true; text: row.name || ""; elide: Text.ElideRight; font.weight: Font.Bold; color: AppTheme.textPrimary }
                        Label { text: row.amountText || ""; font.weight: Font.ExtraBold; color: AppTheme.textPrimary }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Label { Layout.fillWidth: true; text: row.unitsText || ""; color: AppTheme.textSecondary; font.pixelSize: 12 }
                        Label { objectName: "shareText"; text: row.shareText || ""; color: "#7C3AED"; font.pixelSize: 12; font.weight: Font.Bold }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        height: 6; radius: 3
                        color: "#EDE9FE"
                        Rectangle { width: parent.width * (row.shareFill || 0); height: parent.height; radius: 3; color: "#7C3AED" }
                    }
                }
            }
        }
    }
}
