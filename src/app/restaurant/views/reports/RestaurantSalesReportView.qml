import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The sales and revenue ledger (sub-view 23): the headline card with four figures, the
// payment-channel and settlement panels, the filter bar with the ledger search, then one row
// per day (a table 900 wide and more, else cards); each day opens its dish breakdown.
ReportPage {
    id: screen
    objectName: "salesReportScreen"
    report: RestaurantSalesReportModel { id: vm }
    wide: vm.wide

    function openBreakdown(index) { breakdownSheet.showDay(vm.breakdown(index)) }

    SalesBreakdownSheet { id: breakdownSheet }

    component Tile: ColumnLayout {
        id: tile
        property string icon
        property string label
        property string value
        property string caption
        property color captionColor: AppTheme.textMuted
        spacing: AppTheme.spacingXs
        RowLayout {
            spacing: AppTheme.spacingSm
            StrokeIcon { Layout.preferredWidth: 16; Layout.preferredHeight: 16; name: tile.icon; color: AppTheme.lineStrong }
            Label { text: tile.label; color: AppTheme.lineStrong; font.pixelSize: AppTheme.fontSmall; font.weight: Font.DemiBold }
        }
        Label { objectName: "tileValue"; text: tile.value; color: "white"; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontHeadline; font.weight: Font.ExtraBold }
        Label { objectName: "tileCaption"; text: tile.caption; color: tile.captionColor; font.pixelSize: AppTheme.fontCaption }
    }

    component Pill: Rectangle {
        id: pill
        property alias text: pillLabel.text
        property color tint: AppTheme.blue600
        implicitWidth: pillLabel.implicitWidth + 16
        implicitHeight: 22
        radius: 11
        color: Qt.rgba(tint.r, tint.g, tint.b, 0.10)
        Label { id: pillLabel; anchors.centerIn: parent; color: pill.tint; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold }
    }

    component DueBadge: Rectangle {
        id: dueBadge
        property bool due: false
        property alias text: dueLabel.text
        implicitWidth: dueLabel.implicitWidth + 16
        implicitHeight: 22
        radius: 11
        color: due ? AppTheme.orange50 : AppTheme.emerald50
        Label { id: dueLabel; anchors.centerIn: parent; color: dueBadge.due ? AppTheme.orange600 : AppTheme.emerald600; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold }
    }

    component Panel: Rectangle {
        id: panel
        default property alias content: panelBody.data
        property string icon
        property string title
        property string subtitle
        property string badge
        property color badgeColor: AppTheme.selection
        implicitHeight: panelBody.implicitHeight + 84
        radius: AppTheme.radius4xl
        color: "white"
        border.width: 1
        border.color: AppTheme.divider
        RowLayout {
            x: 16; y: 16
            width: parent.width - 32
            spacing: AppTheme.spacingLg
            Rectangle {
                Layout.preferredWidth: 36; Layout.preferredHeight: 36; radius: AppTheme.radiusLg
                color: AppTheme.surfaceMuted
                StrokeIcon { anchors.centerIn: parent; width: 18; height: 18; name: panel.icon; color: AppTheme.selection }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Label { text: panel.title; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontSubheading; font.weight: Font.ExtraBold; color: AppTheme.textPrimary }
                Label { text: panel.subtitle; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
            }
            Rectangle {
                objectName: "panelBadge"
                Layout.preferredHeight: 24
                Layout.preferredWidth: badgeLabel.implicitWidth + 18
                radius: 12
                color: Qt.rgba(panel.badgeColor.r, panel.badgeColor.g, panel.badgeColor.b, 0.12)
                Label { id: badgeLabel; anchors.centerIn: parent; text: panel.badge; color: panel.badgeColor; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold }
            }
        }
        ColumnLayout {
            id: panelBody
            x: 16; y: 68
            width: parent.width - 32
            spacing: AppTheme.spacingLg
        }
    }

    header: Column {
        width: screen.list.width
        spacing: AppTheme.spacing3xl
        Item { width: 1; height: 4 }

        // Headline card.
        Rectangle {
            objectName: "heroCard"
            width: parent.width
            height: hero.implicitHeight + 40
            radius: AppTheme.radius5xl
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: AppTheme.primary }
                GradientStop { position: 1; color: AppTheme.selection }
            }
            ColumnLayout {
                id: hero
                x: 20; y: 20
                width: parent.width - 40
                spacing: AppTheme.spacing3xl
                RowLayout {
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingLg
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingXs
                        RowLayout {
                            spacing: AppTheme.spacingMd
                            Label { text: "Sales & Revenue Ledger"; color: "white"; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontTitleLarge; font.weight: Font.ExtraBold }
                            Rectangle {
                                Layout.preferredHeight: 22; Layout.preferredWidth: audited.implicitWidth + 16; radius: 11
                                color: Qt.rgba(0.9, 0.66, 0.24, 0.2)
                                Label { id: audited; anchors.centerIn: parent; text: "Audited Data"; color: AppTheme.accent; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold }
                            }
                        }
                        Label { objectName: "periodLine"; Layout.fillWidth: true; wrapMode: Text.WordWrap; text: vm.periodLine; color: AppTheme.lineStrong; font.pixelSize: AppTheme.fontSmall }
                    }
                    ReportExportButton {
                        objectName: "exportCsvButton"
                        text: "Export CSV"
                        report: vm
                    }
                }
                GridLayout {
                    visible: vm.showsFigures
                    Layout.fillWidth: true
                    columns: vm.wide ? 7 : 2
                    columnSpacing: AppTheme.spacing3xl
                    rowSpacing: AppTheme.spacing3xl
                    Tile { Layout.fillWidth: true; Layout.preferredWidth: 1; icon: "trendUp"; label: "Gross Sales Revenue"; value: vm.grossSalesText; caption: vm.grossSalesCaption }
                    Rectangle { visible: vm.wide; Layout.fillHeight: true; width: 1; color: Qt.rgba(1, 1, 1, 0.15) }
                    Tile { Layout.fillWidth: true; Layout.preferredWidth: 1; icon: "receipt"; label: "Total Orders"; value: vm.totalOrdersText; caption: vm.totalOrdersCaption }
                    Rectangle { visible: vm.wide; Layout.fillHeight: true; width: 1; color: Qt.rgba(1, 1, 1, 0.15) }
                    Tile { Layout.fillWidth: true; Layout.preferredWidth: 1; icon: "wallet"; label: "Net Collected"; value: vm.netCollectedText; caption: "Traditional & gateways" }
                    Rectangle { visible: vm.wide; Layout.fillHeight: true; width: 1; color: Qt.rgba(1, 1, 1, 0.15) }
                    Tile {
                        objectName: "outstandingTile"
                        Layout.fillWidth: true; Layout.preferredWidth: 1
                        icon: "clipboardPending"; label: "Outstanding Dues"; value: vm.outstandingText
                        caption: vm.outstandingCaption
                        captionColor: vm.hasOutstanding ? AppTheme.orange400 : AppTheme.textMuted
                    }
                }
            }
        }

        // Analysis panels.
        GridLayout {
            visible: vm.showsFigures
            width: parent.width
            columns: vm.wide ? 2 : 1
            columnSpacing: AppTheme.spacing3xl
            rowSpacing: AppTheme.spacing3xl
            Panel {
                objectName: "channelPanel"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                icon: "banknotes"
                title: "Payment Channel Split"
                subtitle: "Cash, UPI, Card & Gateways"
                badge: vm.collectedTotalText
                Repeater {
                    model: vm.channels
                    delegate: ColumnLayout {
                        required property var modelData
                        objectName: "channel_" + modelData.label
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingXs
                        RowLayout {
                            Layout.fillWidth: true
                            Rectangle { Layout.preferredWidth: 8; Layout.preferredHeight: 8; radius: 4; color: modelData.colour }
                            Label { Layout.fillWidth: true; text: modelData.label; color: AppTheme.textPrimary; font.pixelSize: AppTheme.fontBody }
                            Label { objectName: "channelAmount"; text: modelData.amountText; color: AppTheme.textPrimary; font.pixelSize: AppTheme.fontBody; font.weight: Font.Bold }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            height: 5; radius: 3
                            color: AppTheme.surfaceMuted
                            Rectangle { width: parent.width * modelData.share; height: parent.height; radius: 3; color: modelData.colour }
                        }
                    }
                }
            }
            Panel {
                objectName: "healthPanel"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                icon: "checkCircle"
                title: "Settlement & Audit Health"
                subtitle: "Outstanding dues & reconciliation"
                badge: vm.healthBadge
                badgeColor: vm.hasOutstanding ? AppTheme.orange600 : AppTheme.emerald600
                RowLayout {
                    Layout.fillWidth: true
                    Label { Layout.fillWidth: true; text: "Unsettled Customer Dues"; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontBody }
                    Label { text: vm.outstandingText; color: vm.hasOutstanding ? AppTheme.orange600 : AppTheme.textPrimary; font.weight: Font.Bold }
                }
                Rectangle { Layout.fillWidth: true; height: 1; color: AppTheme.divider }
                RowLayout {
                    Layout.fillWidth: true
                    Label { Layout.fillWidth: true; text: "Dues Pending Orders"; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontBody }
                    Label { objectName: "duesPending"; text: vm.duesPendingText; color: AppTheme.textPrimary; font.weight: Font.Bold }
                }
            }
        }

        ReportFilterBar {
            width: parent.width
            report: vm
            ReportSearchBox {
                width: 170
                placeholderText: "Filter date or amount..."
                onTextChanged: vm.searchQuery = text
            }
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
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 14; text: "DATE" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 10; text: "ORDERS"; alignCenter: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 12; text: "GROSS SALES"; alignRight: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 30; text: "TRADITIONAL PAYMENTS" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 12; text: "ONLINE GATEWAYS" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 12; text: "SETTLEMENT / DUE"; alignCenter: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 10; text: "ACTION"; alignCenter: true }
            }
        }
    }

    wideRow: Component {
        Item {
            id: line
            readonly property var row: parent ? parent.row : ({})
            readonly property int rowIndex: parent ? parent.index : -1
            objectName: "ledgerRow"
            height: 62
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.divider }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                spacing: AppTheme.spacingMd
                ColumnLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: 14
                    spacing: 1
                    Label { text: line.row.dateText || ""; font.weight: Font.Bold; color: AppTheme.textPrimary }
                    Label { text: line.row.weekday || ""; color: AppTheme.textMuted; font.pixelSize: AppTheme.fontCaption }
                }
                Item {
                    Layout.fillWidth: true; Layout.preferredWidth: 10; Layout.fillHeight: true
                    Pill { anchors.centerIn: parent; text: line.row.ordersText || "" }
                }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 12; horizontalAlignment: Text.AlignRight; text: line.row.grossText || ""; font.weight: Font.Bold }
                Flow {
                    Layout.fillWidth: true; Layout.preferredWidth: 30
                    spacing: AppTheme.spacingXs
                    Pill { text: line.row.cashText || ""; tint: AppTheme.emerald600 }
                    Pill { text: line.row.upiText || ""; tint: AppTheme.blue600 }
                    Pill { text: line.row.cardText || ""; tint: AppTheme.violet600 }
                }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 12; text: line.row.onlineText || "" }
                Item {
                    Layout.fillWidth: true; Layout.preferredWidth: 12; Layout.fillHeight: true
                    DueBadge { anchors.centerIn: parent; due: line.row.hasDue || false; text: line.row.dueText || "" }
                }
                Item {
                    Layout.fillWidth: true; Layout.preferredWidth: 10; Layout.fillHeight: true
                    Button {
                        objectName: "breakdownButton"
                        anchors.centerIn: parent
                        text: "Breakdown"
                        flat: true
                        font.capitalization: Font.MixedCase
                        onClicked: screen.openBreakdown(line.rowIndex)
                    }
                }
            }
        }
    }

    narrowRow: Component {
        Item {
            id: card
            readonly property var row: parent ? parent.row : ({})
            readonly property int rowIndex: parent ? parent.index : -1
            objectName: "ledgerCard"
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
                        Layout.fillWidth: true
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 1
                            Label { text: card.row.dateText || ""; font.weight: Font.Bold; color: AppTheme.textPrimary }
                            Label { text: card.row.weekday || ""; color: AppTheme.textMuted; font.pixelSize: AppTheme.fontCaption }
                        }
                        ColumnLayout {
                            spacing: AppTheme.spacingXs
                            Label { Layout.alignment: Qt.AlignRight; text: card.row.grossText || ""; font.weight: Font.ExtraBold; font.pixelSize: AppTheme.fontSubheading }
                            DueBadge { Layout.alignment: Qt.AlignRight; due: card.row.hasDue || false; text: card.row.dueText || "" }
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingSm
                        Pill { text: card.row.ordersText || "" }
                        Pill { text: card.row.cashText || ""; tint: AppTheme.emerald600 }
                        Pill { text: card.row.upiText || ""; tint: AppTheme.blue600 }
                        Pill { text: card.row.cardText || ""; tint: AppTheme.violet600 }
                    }
                    Button {
                        objectName: "breakdownButton"
                        Layout.fillWidth: true
                        text: "View Itemized Breakdown"
                        font.capitalization: Font.MixedCase
                        onClicked: screen.openBreakdown(card.rowIndex)
                    }
                }
            }
        }
    }
}
