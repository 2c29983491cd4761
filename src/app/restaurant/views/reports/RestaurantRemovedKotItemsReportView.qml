import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The removed kitchen ticket items report (sub-view 29): four figure cards, the strip of top
// reasons and staff, the filter bar (period, reason, staff, search, export), then the removed
// items as a table (960 wide and more) or as cards.
ReportPage {
    id: screen
    objectName: "removedKotItemsReportScreen"
    report: RestaurantRemovedKotItemsReportModel { id: vm }
    wide: vm.wide

    component Chip: Rectangle {
        property string text
        property bool alert: false
        width: chipLabel.implicitWidth + 16; height: 26
        radius: 13
        color: alert ? AppTheme.rose50 : AppTheme.surfaceMuted
        Label { id: chipLabel; anchors.centerIn: parent; text: parent.text; font.pixelSize: AppTheme.fontSmall; color: parent.alert ? AppTheme.rose700 : AppTheme.textBody }
    }

    header: Column {
        width: screen.list.width
        spacing: AppTheme.spacing3xl
        Item { width: 1; height: 4 }
        ReportTitle { width: parent.width; title: "Removed KOT Item Report"; line: vm.periodLine }
        GridLayout {
            visible: vm.showsFigures
            width: parent.width
            columns: vm.wide ? 4 : (vm.medium ? 2 : 1)
            columnSpacing: AppTheme.spacingXl
            rowSpacing: AppTheme.spacingLg
            ReportStatCard {
                objectName: "removedItemsCard"
                Layout.fillWidth: true; Layout.preferredWidth: 1
                icon: "trash"; alert: true; tag: "ITEMS VOIDED"
                title: "Removed Items"; value: vm.removedItemsText; subtitle: "Voided kitchen punch items"
            }
            ReportStatCard {
                objectName: "wasteCard"
                Layout.fillWidth: true; Layout.preferredWidth: 1
                icon: "rupee"; alert: true; tag: "WASTED VALUE"
                title: "Total Waste Cost"; value: vm.wasteText; subtitle: "Uncollected item amount"
            }
            ReportStatCard {
                objectName: "topReasonCard"
                Layout.fillWidth: true; Layout.preferredWidth: 1
                icon: "alert"; tag: "TOP KOT REASON"
                title: "Primary Reason"; value: vm.topReason; subtitle: vm.topReasonNote
            }
            ReportStatCard {
                objectName: "topServerCard"
                Layout.fillWidth: true; Layout.preferredWidth: 1
                icon: "person"; tag: "TOP SERVER"
                title: "Most Voided By"; value: vm.topRemover; subtitle: vm.topRemoverNote
            }
        }
        Rectangle {
            objectName: "insightStrip"
            visible: (vm.reasonChips.length > 0 || vm.staffChips.length > 0) && vm.showsFigures
            width: parent.width
            height: visible ? insights.implicitHeight + 24 : 0
            radius: AppTheme.radius2xl
            color: "white"
            border.width: 1
            border.color: AppTheme.divider
            Flow {
                id: insights
                x: 12; y: 12
                width: parent.width - 24
                spacing: AppTheme.spacingMd
                Label { height: 26; verticalAlignment: Text.AlignVCenter; text: "Top KOT Void Reasons:"; font.weight: Font.Bold }
                Repeater { model: vm.reasonChips; delegate: Chip { required property string modelData; text: modelData; alert: true } }
                Label { visible: vm.staffChips.length > 0; height: 26; verticalAlignment: Text.AlignVCenter; text: "Top Servers:"; font.weight: Font.Bold }
                Repeater { model: vm.staffChips; delegate: Chip { required property string modelData; text: modelData } }
            }
        }
        ReportFilterBar {
            width: parent.width
            report: vm
            ReportChoice {
                objectName: "reasonDropdown"
                model: vm.reasonOptions
                shownIndex: vm.reasonIndex
                onChosen: option => vm.chooseReason(option)
            }
            ReportChoice {
                objectName: "staffDropdown"
                model: vm.staffOptions
                shownIndex: vm.staffIndex
                onChosen: option => vm.chooseStaff(option)
            }
            ReportSearchBox {
                width: 175
                placeholderText: "Search item / KOT..."
                onTextEdited: vm.searchQuery = text
            }
            ReportExportButton { report: vm }
        }
        Rectangle {
            visible: vm.wide && vm.rows.count > 0 && vm.showsFigures
            width: parent.width
            height: visible ? 44 : 0
            radius: AppTheme.radiusXl
            color: AppTheme.surfaceMuted
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                spacing: AppTheme.spacingMd
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "KOT NUMBER" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "ORDER NUMBER" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 3; text: "ITEM NAME" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "REMOVED BY" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "TABLE" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 3; text: "CANCELLATION REASON" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 1; text: "QTY"; alignCenter: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "REMOVED TIME" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "TOTAL PRICE"; alignRight: true }
            }
        }
    }

    footer: Component {
        Column {
            width: screen.list.width
            topPadding: AppTheme.spacingXs
            bottomPadding: AppTheme.spacing5xl
            ReportEmptyState {
                visible: vm.rows.count === 0
                width: parent.width
                icon: "checkCircle"
                title: "No Removed KOT Items Found"
                message: "No kitchen tickets match your selected date or search filter."
            }
            Rectangle {
                objectName: "tableFooter"
                visible: vm.wide && vm.rows.count > 0
                width: parent.width
                height: visible ? 48 : 0
                radius: AppTheme.radiusXl
                color: AppTheme.rose50
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                    Label { Layout.fillWidth: true; text: vm.footerText; color: AppTheme.rose600; font.weight: Font.Bold; font.pixelSize: AppTheme.fontSmall; elide: Text.ElideRight }
                    Label { text: vm.wasteText; color: AppTheme.rose600; font.weight: Font.ExtraBold }
                }
            }
        }
    }

    wideRow: Component {
        Item {
            readonly property var row: parent ? parent.row : ({})
            readonly property int place: parent ? parent.index : 0
            objectName: "removedRow"
            height: 60
            Rectangle { anchors.fill: parent; color: place % 2 === 1 ? AppTheme.surfaceSubtle : "white" }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.divider }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                spacing: AppTheme.spacingMd
                RowLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: 2
                    StrokeIcon { Layout.preferredWidth: 14; Layout.preferredHeight: 14; name: "receipt"; color: AppTheme.textSecondary }
                    Label { Layout.fillWidth: true; text: row.kotNumber || ""; elide: Text.ElideRight; font.weight: Font.Bold }
                }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: row.orderNumber || ""; elide: Text.ElideRight }
                Column {
                    Layout.fillWidth: true; Layout.preferredWidth: 3
                    Label { width: parent.width; text: row.itemName || ""; elide: Text.ElideRight; font.weight: Font.Bold }
                    Label { visible: (row.variationName || "") !== ""; width: parent.width; text: row.variationName || ""; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                }
                RowLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: 2
                    spacing: AppTheme.spacingSm
                    ReportAvatar { size: 28; photo: row.photo || ""; initial: row.initial || "S" }
                    Column {
                        Layout.fillWidth: true
                        Label { width: parent.width; text: row.removedBy || ""; elide: Text.ElideRight; font.pixelSize: AppTheme.fontSmall; font.weight: Font.Bold }
                        Label { text: row.role || ""; font.pixelSize: AppTheme.fontTiny; color: AppTheme.textSecondary }
                    }
                }
                Item {
                    Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.fillHeight: true
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(tableLabel.implicitWidth + 14, parent.width); height: 22; radius: AppTheme.radiusSm; color: AppTheme.surfaceMuted
                        Label { id: tableLabel; anchors.centerIn: parent; text: row.tableText || ""; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; color: AppTheme.textBody }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true; Layout.preferredWidth: 3
                    Layout.preferredHeight: reasonText.implicitHeight + 10
                    radius: AppTheme.radiusSm
                    color: AppTheme.rose50
                    Label { id: reasonText; x: 6; y: 5; width: parent.width - 12; text: row.reason || ""; wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight; font.pixelSize: AppTheme.fontSmall; color: AppTheme.rose700 }
                }
                Item {
                    Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.fillHeight: true
                    Rectangle {
                        anchors.centerIn: parent
                        width: 26; height: 26; radius: 13; color: AppTheme.rose100
                        Label { anchors.centerIn: parent; text: row.quantity !== undefined ? row.quantity : ""; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; color: AppTheme.rose600 }
                    }
                }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: row.removedText || ""; font.pixelSize: AppTheme.fontSmall; elide: Text.ElideRight }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 2; horizontalAlignment: Text.AlignRight; text: row.amountText || ""; color: AppTheme.rose600; font.weight: Font.Bold }
            }
        }
    }

    narrowRow: Component {
        Item {
            readonly property var row: parent ? parent.row : ({})
            objectName: "removedCard"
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
                        Label { text: row.kotNumber || ""; font.weight: Font.Bold }
                        Chip { text: row.tableText || "" }
                        Item { Layout.fillWidth: true }
                        Label { text: row.amountText || ""; color: AppTheme.rose600; font.weight: Font.ExtraBold }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Column {
                            Layout.fillWidth: true
                            Label { width: parent.width; text: row.itemName || ""; elide: Text.ElideRight; font.weight: Font.Bold }
                            Label { visible: (row.variationName || "") !== ""; text: row.variationName || ""; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                        }
                        Chip { text: "Qty: " + (row.quantity !== undefined ? row.quantity : ""); alert: true }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        Layout.preferredHeight: cardReason.implicitHeight + 12
                        radius: AppTheme.radiusMd
                        color: AppTheme.rose50
                        Label { id: cardReason; x: 8; y: 6; width: parent.width - 16; text: "Reason: " + (row.reason || ""); wrapMode: Text.WordWrap; font.pixelSize: AppTheme.fontSmall; color: AppTheme.rose700 }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingSm
                        ReportAvatar { size: 24; photo: row.photo || ""; initial: row.initial || "S" }
                        Label { Layout.fillWidth: true; text: "Removed by: " + (row.removedBy || "") + " (" + (row.role || "") + ")"; elide: Text.ElideRight; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                        Label { text: row.removedText || ""; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                    }
                }
            }
        }
    }
}
