import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The tax report (sub-view 30): today's tax, three figure cards, the filter bar (period, dates,
// daily window, order search, export), the three tabs, then the active tab's table (960 wide
// and more) or cards.
ReportPage {
    id: screen
    objectName: "taxReportScreen"
    report: RestaurantTaxReportModel { id: vm }
    wide: vm.wide
    readonly property string tab: vm.activeTab

    component ReportTab: AbstractButton {
        id: tabButton
        property string key
        property string iconName
        readonly property bool selected: vm.activeTab === key
        objectName: "tab_" + key
        implicitHeight: 44
        implicitWidth: tabRow.implicitWidth + 24
        onClicked: vm.chooseTab(key)
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        contentItem: Item {
            Row {
                id: tabRow
                anchors.centerIn: parent
                spacing: AppTheme.spacingMd
                StrokeIcon { width: 16; height: 16; anchors.verticalCenter: parent.verticalCenter; name: tabButton.iconName; color: tabButton.selected ? AppTheme.selection : AppTheme.textMuted }
                Label { anchors.verticalCenter: parent.verticalCenter; text: tabButton.text; font.weight: tabButton.selected ? Font.Bold : Font.Normal; color: tabButton.selected ? AppTheme.selection : AppTheme.textSecondary; font.pixelSize: AppTheme.fontBody }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 3; radius: 1.5; visible: tabButton.selected; color: AppTheme.selection }
        }
    }

    header: Column {
        width: screen.list.width
        spacing: AppTheme.spacing3xl
        Item { width: 1; height: 4 }
        ReportTitle { width: parent.width; title: "Tax Report"; line: vm.periodLine }
        Rectangle {
            objectName: "todayBanner"
            visible: vm.showsTodayBanner && vm.showsFigures
            width: parent.width
            height: visible ? bannerColumn.implicitHeight + 28 : 0
            radius: AppTheme.radius3xl
            color: AppTheme.green50
            border.width: 1
            border.color: AppTheme.green200
            Column {
                id: bannerColumn
                x: 14; y: 14
                width: parent.width - 28
                spacing: AppTheme.spacingLg
                RowLayout {
                    width: parent.width
                    StrokeIcon { Layout.preferredWidth: 18; Layout.preferredHeight: 18; name: "shield"; color: AppTheme.emerald600 }
                    Label { Layout.fillWidth: true; text: "Today's Tax Summary"; font.weight: Font.Bold; color: AppTheme.emerald800 }
                    Rectangle {
                        Layout.preferredWidth: auditLabel.implicitWidth + 14; Layout.preferredHeight: 20; radius: 10; color: AppTheme.green100
                        Label { id: auditLabel; anchors.centerIn: parent; text: "ACTIVE AUDIT"; font.pixelSize: AppTheme.fontTiny; font.weight: Font.Bold; color: AppTheme.emerald700 }
                    }
                }
                RowLayout {
                    width: parent.width
                    spacing: AppTheme.spacingLg
                    Repeater {
                        model: [["Today's Tax Collection", vm.todayTaxText], ["Today's Invoices", vm.todayOrdersText]]
                        delegate: Rectangle {
                            required property var modelData
                            Layout.fillWidth: true; Layout.preferredWidth: 1
                            Layout.preferredHeight: 58
                            radius: AppTheme.radiusLg
                            color: "white"
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                x: 12
                                Label { text: modelData[0]; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                                Label { objectName: "todayValue"; text: modelData[1]; font.pixelSize: AppTheme.fontHeading; font.weight: Font.ExtraBold; color: AppTheme.emerald800 }
                            }
                        }
                    }
                }
            }
        }
        GridLayout {
            visible: vm.showsFigures
            width: parent.width
            columns: vm.wide ? 3 : (vm.medium ? 2 : 1)
            columnSpacing: AppTheme.spacingXl
            rowSpacing: AppTheme.spacingLg
            ReportStatCard {
                objectName: "taxCard"
                Layout.fillWidth: true; Layout.preferredWidth: 1
                icon: "wallet"; tag: "FISCAL COLLECTED"
                title: "Total Taxes"; value: vm.taxTotalText; subtitle: "CGST + SGST statutory share"
            }
            ReportStatCard {
                objectName: "revenueCard"
                Layout.fillWidth: true; Layout.preferredWidth: 1
                icon: "rupee"; tag: vm.amountTotalTag
                title: "Total Revenue"; value: vm.amountTotalText; subtitle: vm.amountTotalCaption
            }
            ReportStatCard {
                objectName: "ordersCard"
                Layout.fillWidth: true; Layout.preferredWidth: 1
                Layout.columnSpan: !vm.wide && vm.medium ? 2 : 1
                icon: "receipt"; tag: "AUDITED ORDERS"
                title: "Total Orders"; value: vm.ordersTotalText; subtitle: "Billed invoices with tax punch"
            }
        }
        ReportFilterBar {
            width: parent.width
            report: vm
            ReportSearchBox {
                width: 170
                placeholderText: "Search order/tax..."
                onTextEdited: vm.searchQuery = text
            }
            ReportExportButton { report: vm }
        }
        Flow {
            width: parent.width
            spacing: AppTheme.spacingXs
            ReportTab { key: "byTaxType"; iconName: "pie"; text: "Tax Breakdown by Tax Type" }
            ReportTab { key: "byDate"; iconName: "calendar"; text: "Tax Breakdown by Date" }
            ReportTab { key: "byOrder"; iconName: "receipt"; text: "Tax Details by Order" }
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
                visible: screen.tab === "byTaxType"
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 4; text: "TAX NAME" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "TAX RATE (%)"; alignCenter: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 3; text: "TOTAL TAX AMOUNT"; alignRight: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "ITEMS COUNT"; alignCenter: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "ORDERS COUNT"; alignCenter: true }
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                spacing: AppTheme.spacingMd
                visible: screen.tab === "byDate"
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "DATE" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "TOTAL TAX" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "TOTAL REVENUE" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 1; text: "ORDERS"; alignCenter: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 1; text: "ITEMS"; alignCenter: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 4; text: "TAX BREAKDOWN (CGST & SGST)" }
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                spacing: AppTheme.spacingMd
                visible: screen.tab === "byOrder"
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "ORDER #" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "DATE & TIME" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "SUBTOTAL" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 3; text: "TAX BREAKDOWN (CGST & SGST)" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "TOTAL TAX" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "TOTAL AMOUNT"; alignRight: true }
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
                icon: screen.tab === "byDate" ? "calendar" : (screen.tab === "byOrder" ? "search" : "receipt")
                title: vm.emptyTitle
                message: vm.emptyMessage
            }
            Rectangle {
                objectName: "tableFooter"
                visible: vm.wide && vm.rows.count > 0 && screen.tab !== "byOrder"
                width: parent.width
                height: visible ? 48 : 0
                radius: AppTheme.radiusXl
                color: AppTheme.surfaceMuted
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                    spacing: AppTheme.spacingMd
                    visible: screen.tab === "byTaxType"
                    Label { Layout.fillWidth: true; Layout.preferredWidth: 6; text: "TOTAL TAX ACCRUAL"; font.weight: Font.Bold; font.pixelSize: AppTheme.fontSmall }
                    Label { Layout.fillWidth: true; Layout.preferredWidth: 3; horizontalAlignment: Text.AlignRight; text: vm.taxTotalText; font.weight: Font.ExtraBold }
                    Label { Layout.fillWidth: true; Layout.preferredWidth: 2; horizontalAlignment: Text.AlignHCenter; text: vm.itemsTotal; font.weight: Font.Bold }
                    Label { Layout.fillWidth: true; Layout.preferredWidth: 2; horizontalAlignment: Text.AlignHCenter; text: vm.ordersTotal; font.weight: Font.Bold }
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                    spacing: AppTheme.spacingMd
                    visible: screen.tab === "byDate"
                    Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "TOTAL"; font.weight: Font.Bold; font.pixelSize: AppTheme.fontSmall }
                    Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: vm.taxTotalText; font.weight: Font.ExtraBold }
                    Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: vm.amountTotalText; font.weight: Font.ExtraBold }
                    Label { Layout.fillWidth: true; Layout.preferredWidth: 1; horizontalAlignment: Text.AlignHCenter; text: vm.ordersTotal; font.weight: Font.Bold }
                    Label { Layout.fillWidth: true; Layout.preferredWidth: 1; horizontalAlignment: Text.AlignHCenter; text: vm.itemsTotal; font.weight: Font.Bold }
                    Label { Layout.fillWidth: true; Layout.preferredWidth: 4; text: vm.blendedRateText; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                }
            }
        }
    }

    component Badge: Rectangle {
        property string text
        property color tint: AppTheme.blue50
        property color ink: AppTheme.blue700
        implicitWidth: badgeLabel.implicitWidth + 14
        implicitHeight: 22
        radius: AppTheme.radiusSm
        color: tint
        Label { id: badgeLabel; anchors.centerIn: parent; text: parent.text; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; color: parent.ink }
    }

    wideRow: Component {
        Item {
            readonly property var row: parent ? parent.row : ({})
            objectName: "taxRow"
            height: 54
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.divider }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                spacing: AppTheme.spacingMd
                visible: screen.tab === "byTaxType"
                RowLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: 4
                    StrokeIcon { Layout.preferredWidth: 16; Layout.preferredHeight: 16; name: "shield"; color: AppTheme.blue600 }
                    Label { Layout.fillWidth: true; text: row.name || ""; elide: Text.ElideRight; font.weight: Font.Bold }
                }
                Item { Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.fillHeight: true; Badge { anchors.centerIn: parent; text: row.rateText || "" } }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 3; horizontalAlignment: Text.AlignRight; text: row.amountText || ""; font.weight: Font.Bold }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 2; horizontalAlignment: Text.AlignHCenter; text: row.items !== undefined ? row.items : "" }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 2; horizontalAlignment: Text.AlignHCenter; text: row.orders !== undefined ? row.orders : "" }
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                spacing: AppTheme.spacingMd
                visible: screen.tab === "byDate"
                Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: row.dateText || ""; font.weight: Font.Bold }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: row.taxText || "" }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: row.grossText || "" }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 1; horizontalAlignment: Text.AlignHCenter; text: row.orders !== undefined ? row.orders : "" }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 1; horizontalAlignment: Text.AlignHCenter; text: row.items !== undefined ? row.items : "" }
                Row {
                    Layout.fillWidth: true; Layout.preferredWidth: 4
                    spacing: AppTheme.spacingSm
                    Badge { text: row.cgstText || "" }
                    Badge { text: row.sgstText || ""; tint: AppTheme.violet50; ink: AppTheme.violet700 }
                }
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                spacing: AppTheme.spacingMd
                visible: screen.tab === "byOrder"
                RowLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: 2
                    StrokeIcon { Layout.preferredWidth: 14; Layout.preferredHeight: 14; name: "receipt"; color: AppTheme.textSecondary }
                    Label { Layout.fillWidth: true; text: row.orderNumber || ""; elide: Text.ElideRight; font.weight: Font.Bold }
                }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: row.dateText || ""; font.pixelSize: AppTheme.fontSmall }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: row.subtotalText || "" }
                Label {
                    Layout.fillWidth: true; Layout.preferredWidth: 3
                    textFormat: Text.StyledText
                    text: (row.cgstText || "") + "<font color='" + AppTheme.textMuted + "'> | </font>" + (row.sgstText || "")
                    font.pixelSize: AppTheme.fontSmall
                    elide: Text.ElideRight
                }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: row.taxText || "" }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 2; horizontalAlignment: Text.AlignRight; text: row.amountText || ""; font.weight: Font.Bold }
            }
        }
    }

    narrowRow: Component {
        Item {
            readonly property var row: parent ? parent.row : ({})
            objectName: "taxRowCard"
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
                        Label {
                            Layout.fillWidth: true
                            text: screen.tab === "byTaxType" ? (row.name || "") : (screen.tab === "byDate" ? (row.dateText || "") : (row.orderNumber || ""))
                            elide: Text.ElideRight
                            font.weight: Font.Bold
                        }
                        Badge { visible: screen.tab === "byTaxType"; text: row.rateText || "" }
                        Label {
                            visible: screen.tab !== "byTaxType"
                            text: screen.tab === "byDate" ? (row.taxText || "") : (row.amountText || "")
                            font.weight: Font.ExtraBold
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            Layout.fillWidth: true
                            text: screen.tab === "byTaxType" ? "Total Tax Amount" : (screen.tab === "byDate" ? (row.revenueLine || "") : (row.taxLine || ""))
                            font.pixelSize: AppTheme.fontSmall
                            color: AppTheme.textSecondary
                            elide: Text.ElideRight
                        }
                        Label {
                            text: screen.tab === "byTaxType" ? (row.amountText || "") : (screen.tab === "byDate" ? (row.countsLine || "") : (row.dateText || ""))
                            font.pixelSize: AppTheme.fontSmall
                            font.weight: screen.tab === "byTaxType" ? Font.Bold : Font.Normal
                        }
                    }
                }
            }
        }
    }
}
