import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The item report (sub-view 24): two folder cards, the filter bar with the dish search and the
// export, then the dishes as a sortable table (900 wide and more) or as cards.
ReportPage {
    id: screen
    objectName: "itemReportScreen"
    report: RestaurantItemReportModel { id: vm }
    wide: vm.wide

    component SortHeader: AbstractButton {
        id: sortButton
        property var reportModel
        property string column
        property bool alignRight: false
        property bool alignCenter: false
        readonly property bool active: reportModel.sortColumn === column
        objectName: "sort_" + column
        onClicked: reportModel.toggleSort(column)
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        contentItem: Item {
            Row {
                spacing: AppTheme.spacingXs
                anchors.verticalCenter: parent.verticalCenter
                x: sortButton.alignRight ? parent.width - width : (sortButton.alignCenter ? (parent.width - width) / 2 : 0)
                ReportTableHeaderCell {
                    text: sortButton.text
                    color: sortButton.active ? AppTheme.textPrimary : AppTheme.textSecondary
                    font.weight: sortButton.active ? Font.ExtraBold : Font.Bold
                }
                StrokeIcon {
                    objectName: "sortIcon"
                    width: 13; height: 13
                    anchors.verticalCenter: parent.verticalCenter
                    name: { reportModel.sortColumn; reportModel.sortAscending; return reportModel.sortIcon(sortButton.column) }
                    color: sortButton.active ? AppTheme.textPrimary : AppTheme.textMuted
                }
            }
        }
    }

    component Photo: Item {
        property string source
        property real size: 34
        property real corner: 8
        width: size; height: size
        Image {
            id: image
            anchors.fill: parent
            source: parent.source
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            visible: status === Image.Ready
        }
        Rectangle {
            anchors.fill: parent
            visible: image.status !== Image.Ready
            radius: parent.corner
            color: AppTheme.surfaceMuted
            StrokeIcon { anchors.centerIn: parent; width: parent.width * 0.5; height: width; name: "cutlery"; color: AppTheme.textMuted }
        }
    }

    header: Column {
        width: screen.list.width
        spacing: AppTheme.spacing3xl
        Item { width: 1; height: 4 }
        ReportTitle { width: parent.width; title: "Item Report"; line: vm.periodLine }
        GridLayout {
            visible: vm.showsFigures
            width: parent.width
            columns: vm.wide ? 2 : 1
            columnSpacing: AppTheme.spacingXl
            rowSpacing: AppTheme.spacingLg
            ReportFolderCard {
                objectName: "revenueCard"
                Layout.fillWidth: true
                Layout.row: vm.wide ? 0 : 1
                Layout.column: 0
                title: "Total Revenue"
                subtitle: "Sum of all item sales"
                value: vm.totalRevenueText
                icon: "rupee"
            }
            ReportFolderCard {
                objectName: "quantityCard"
                Layout.fillWidth: true
                Layout.row: 0
                Layout.column: vm.wide ? 1 : 0
                title: "Quantity Sold"
                subtitle: "Total ordered volume"
                value: vm.totalQuantityText
                icon: "cart"
                backColor: AppTheme.emerald50; borderColor: AppTheme.emerald200; secondColor: AppTheme.emerald100
                accentColor: AppTheme.emerald600; titleColor: AppTheme.emerald700; valueColor: AppTheme.emerald900
            }
        }
        ReportFilterBar {
            width: parent.width
            report: vm
            ReportSearchBox {
                width: 180
                clearButton: true
                placeholderText: "Search dish name..."
                onTextChanged: vm.searchQuery = text
            }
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
                spacing: AppTheme.spacingMd
                SortHeader { Layout.preferredWidth: 34; Layout.fillWidth: true; Layout.fillHeight: true; reportModel: vm; text: "ITEM NAME"; column: "item_name" }
                SortHeader { Layout.preferredWidth: 20; Layout.fillWidth: true; Layout.fillHeight: true; reportModel: vm; text: "CATEGORY NAME"; column: "category_name" }
                SortHeader { Layout.preferredWidth: 15; Layout.fillWidth: true; Layout.fillHeight: true; reportModel: vm; text: "QUANTITY SOLD"; column: "quantity_sold"; alignCenter: true }
                SortHeader { Layout.preferredWidth: 15; Layout.fillWidth: true; Layout.fillHeight: true; reportModel: vm; text: "SELLING PRICE"; column: "price"; alignCenter: true }
                SortHeader { Layout.preferredWidth: 16; Layout.fillWidth: true; Layout.fillHeight: true; reportModel: vm; text: "TOTAL REVENUE"; column: "total_revenue"; alignRight: true }
            }
        }
    }

    wideRow: Component {
        Item {
            readonly property var row: parent ? parent.row : ({})
            objectName: "itemRow"
            height: 56
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.divider }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                spacing: AppTheme.spacingMd
                RowLayout {
                    Layout.preferredWidth: 34; Layout.fillWidth: true
                    spacing: AppTheme.spacingLg
                    Photo { source: row.imageUrl || "" }
                    Label {
                        Layout.fillWidth: true
                        text: row.itemName || ""
                        elide: Text.ElideRight
                        color: AppTheme.textPrimary
                        font.weight: Font.Bold
                    }
                }
                Label { Layout.preferredWidth: 20; Layout.fillWidth: true; text: row.categoryName || ""; elide: Text.ElideRight; color: AppTheme.textSecondary }
                Item {
                    Layout.preferredWidth: 15; Layout.fillWidth: true; Layout.fillHeight: true
                    Rectangle {
                        anchors.centerIn: parent
                        width: qty.implicitWidth + 20; height: 24; radius: 12
                        color: AppTheme.blue50
                        Label { id: qty; anchors.centerIn: parent; text: row.quantityText || ""; color: AppTheme.blue600; font.weight: Font.Bold; font.pixelSize: AppTheme.fontSmall }
                    }
                }
                Label { Layout.preferredWidth: 15; Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; text: row.priceText || ""; color: AppTheme.textPrimary }
                Label { Layout.preferredWidth: 16; Layout.fillWidth: true; horizontalAlignment: Text.AlignRight; text: row.revenueText || ""; color: AppTheme.textPrimary; font.weight: Font.Bold }
            }
        }
    }

    narrowRow: Component {
        Item {
            readonly property var row: parent ? parent.row : ({})
            objectName: "itemCard"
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
                    spacing: AppTheme.spacingLg
                    RowLayout {
                        spacing: AppTheme.spacingXl
                        Photo { source: row.imageUrl || ""; size: 44; corner: 10 }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: AppTheme.spacing2xs
                            Label { Layout.fillWidth: true; text: row.itemName || ""; elide: Text.ElideRight; font.weight: Font.Bold; color: AppTheme.textPrimary }
                            Label { Layout.fillWidth: true; text: row.categoryName || ""; elide: Text.ElideRight; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
                        }
                    }
                    Rectangle { Layout.fillWidth: true; height: 1; color: AppTheme.divider }
                    RowLayout {
                        Layout.fillWidth: true
                        ColumnLayout {
                            spacing: AppTheme.spacing2xs
                            Label { text: "Quantity Sold"; color: AppTheme.textMuted; font.pixelSize: AppTheme.fontCaption }
                            Label { text: row.quantityText || ""; font.weight: Font.Bold; color: AppTheme.textPrimary }
                        }
                        Item { Layout.fillWidth: true }
                        ColumnLayout {
                            spacing: AppTheme.spacing2xs
                            Label { text: "Selling Price"; color: AppTheme.textMuted; font.pixelSize: AppTheme.fontCaption }
                            Label { text: row.priceText || ""; font.weight: Font.Bold; color: AppTheme.textPrimary }
                        }
                        Item { Layout.fillWidth: true }
                        ColumnLayout {
                            spacing: AppTheme.spacing2xs
                            Label { Layout.alignment: Qt.AlignRight; text: "Total Revenue"; color: AppTheme.textMuted; font.pixelSize: AppTheme.fontCaption }
                            Label { Layout.alignment: Qt.AlignRight; text: row.revenueText || ""; font.weight: Font.ExtraBold; font.pixelSize: AppTheme.fontSubheading; color: AppTheme.violet800 }
                        }
                    }
                }
            }
        }
    }
}
