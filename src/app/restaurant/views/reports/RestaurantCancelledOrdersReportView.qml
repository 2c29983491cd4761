import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The cancelled orders report (sub-view 28): three figure cards, the ranking of reasons, the
// filter bar (period, reason, canceller, search, export), then the orders as a table (960 wide
// and more) or as cards.
ReportPage {
    id: screen
    objectName: "cancelledOrdersReportScreen"
    report: RestaurantCancelledOrdersReportModel { id: vm }
    wide: vm.wide

    header: Column {
        width: screen.list.width
        spacing: AppTheme.spacing3xl
        Item { width: 1; height: 4 }
        ReportTitle { width: parent.width; title: "Cancelled Order Report"; line: vm.periodLine }
        GridLayout {
            visible: vm.showsFigures
            width: parent.width
            columns: vm.wide ? 3 : (vm.medium ? 2 : 1)
            columnSpacing: AppTheme.spacingXl
            rowSpacing: AppTheme.spacingLg
            ReportStatCard {
                objectName: "voidedCard"
                Layout.fillWidth: true; Layout.preferredWidth: 1
                icon: "receipt"; alert: true
                title: "TOTAL VOIDED"; value: vm.voidedText; subtitle: "Voided order bills"
            }
            ReportStatCard {
                objectName: "lostRevenueCard"
                Layout.fillWidth: true; Layout.preferredWidth: 1
                icon: "rupee"; alert: true
                title: "LOST REVENUE"; value: vm.lostRevenueText; subtitle: "Uncollected sales value"
            }
            ReportStatCard {
                objectName: "primaryReasonCard"
                Layout.fillWidth: true; Layout.preferredWidth: 1
                Layout.columnSpan: !vm.wide && vm.medium ? 2 : 1
                icon: "alert"
                title: "PRIMARY REASON"; value: vm.primaryReason; subtitle: vm.primaryReasonLine
            }
        }
        Rectangle {
            objectName: "reasonStrip"
            visible: vm.topReasons.length > 0 && vm.showsFigures
            width: parent.width
            height: visible ? strip.implicitHeight + 24 : 0
            radius: AppTheme.radius2xl
            color: "white"
            border.width: 1
            border.color: AppTheme.divider
            RowLayout {
                id: strip
                x: 12; y: 12
                width: parent.width - 24
                spacing: AppTheme.spacingXl
                StrokeIcon { Layout.preferredWidth: 18; Layout.preferredHeight: 18; name: "barChart"; color: AppTheme.rose600 }
                Label { text: "Top Void Reasons:"; font.weight: Font.Bold; color: AppTheme.textPrimary }
                Flow {
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingMd
                    Repeater {
                        model: vm.topReasons
                        delegate: Rectangle {
                            required property var modelData
                            objectName: "reasonChip"
                            width: chipRow.implicitWidth + 16; height: 28
                            radius: 14
                            color: AppTheme.surfaceSubtle
                            border.width: 1
                            border.color: AppTheme.divider
                            Row {
                                id: chipRow
                                anchors.centerIn: parent
                                spacing: AppTheme.spacingSm
                                Rectangle {
                                    width: 18; height: 18; radius: 9; color: AppTheme.textBody
                                    anchors.verticalCenter: parent.verticalCenter
                                    Label { anchors.centerIn: parent; text: modelData.rank; color: "white"; font.pixelSize: AppTheme.fontTiny; font.weight: Font.Bold }
                                }
                                Label { anchors.verticalCenter: parent.verticalCenter; text: modelData.reason; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textPrimary }
                                Rectangle {
                                    width: countText.implicitWidth + 10; height: 18; radius: 9; color: AppTheme.rose100
                                    anchors.verticalCenter: parent.verticalCenter
                                    Label { id: countText; anchors.centerIn: parent; text: modelData.count; color: AppTheme.rose600; font.pixelSize: AppTheme.fontTiny; font.weight: Font.Bold }
                                }
                            }
                        }
                    }
                }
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
                placeholderText: "Search order / reason..."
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
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "ORDER NO." }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "ORDER DATE" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "CANCELLED TIME" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 3; text: "CUSTOMER" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "TABLE / TYPE" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 3; text: "CANCELLATION REASON" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 3; text: "CANCELLED BY" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "ORDER TOTAL"; alignRight: true }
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
                title: "No Cancelled Orders Recorded"
                message: "No voided transactions found for the selected filter criteria."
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
                    StrokeIcon { Layout.preferredWidth: 16; Layout.preferredHeight: 16; name: "cart"; color: AppTheme.rose600 }
                    Label { Layout.fillWidth: true; text: vm.footerText; color: AppTheme.rose600; font.weight: Font.Bold; font.pixelSize: AppTheme.fontSmall }
                    Label { text: vm.lostRevenueText; color: AppTheme.rose600; font.weight: Font.ExtraBold }
                }
            }
        }
    }

    component TypeBadge: Rectangle {
        property string text
        implicitWidth: Math.min(typeLabel.implicitWidth + 14, 150)
        implicitHeight: 22
        radius: AppTheme.radiusSm
        color: AppTheme.surfaceMuted
        Label { id: typeLabel; anchors.centerIn: parent; width: Math.min(implicitWidth, 136); text: parent.text; elide: Text.ElideRight; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; color: AppTheme.textBody }
    }

    wideRow: Component {
        Item {
            readonly property var row: parent ? parent.row : ({})
            readonly property int place: parent ? parent.index : 0
            objectName: "cancelledRow"
            height: 64
            Rectangle { anchors.fill: parent; color: place % 2 === 1 ? AppTheme.surfaceSubtle : "white" }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.divider }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                spacing: AppTheme.spacingMd
                RowLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: 2
                    StrokeIcon { Layout.preferredWidth: 14; Layout.preferredHeight: 14; name: "receipt"; color: AppTheme.textSecondary }
                    Label { Layout.fillWidth: true; text: row.orderNumber || ""; elide: Text.ElideRight; font.weight: Font.Bold }
                }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: row.orderDateText || ""; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                RowLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: 2
                    StrokeIcon { Layout.preferredWidth: 14; Layout.preferredHeight: 14; name: "clock"; color: AppTheme.rose600 }
                    Label { Layout.fillWidth: true; text: row.cancelledText || ""; font.pixelSize: AppTheme.fontSmall; elide: Text.ElideRight }
                }
                Column {
                    Layout.fillWidth: true; Layout.preferredWidth: 3
                    Label { width: parent.width; text: row.customerName || ""; elide: Text.ElideRight; font.weight: Font.Bold }
                    Label { visible: (row.customerPhone || "") !== ""; width: parent.width; text: row.customerPhone || ""; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                }
                Column {
                    Layout.fillWidth: true; Layout.preferredWidth: 2
                    spacing: AppTheme.spacing2xs
                    TypeBadge { text: row.typeText || "" }
                    Row {
                        visible: (row.waiterName || "") !== ""
                        spacing: AppTheme.spacingXs
                        ReportAvatar { visible: (row.waiterPhoto || "") !== ""; size: 16; photo: row.waiterPhoto || ""; initial: row.waiterInitial || "S" }
                        Label { text: "Waiter: " + (row.waiterName || ""); font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary; elide: Text.ElideRight }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true; Layout.preferredWidth: 3
                    Layout.preferredHeight: reasonText.implicitHeight + 10
                    radius: AppTheme.radiusSm
                    color: AppTheme.rose50
                    Label { id: reasonText; x: 6; y: 5; width: parent.width - 12; text: row.reason || ""; wrapMode: Text.WordWrap; maximumLineCount: 2; elide: Text.ElideRight; font.pixelSize: AppTheme.fontSmall; color: AppTheme.rose700 }
                }
                RowLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: 3
                    spacing: AppTheme.spacingMd
                    ReportAvatar { size: 28; photo: row.cancellerPhoto || ""; initial: row.cancellerInitial || "S" }
                    Column {
                        Layout.fillWidth: true
                        Label { width: parent.width; text: row.cancelledBy || ""; elide: Text.ElideRight; font.weight: Font.Bold }
                        TypeBadge { text: row.role || "" }
                    }
                }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 2; horizontalAlignment: Text.AlignRight; text: row.amountText || ""; color: AppTheme.danger; font.weight: Font.ExtraBold }
            }
        }
    }

    narrowRow: Component {
        Item {
            readonly property var row: parent ? parent.row : ({})
            objectName: "cancelledCard"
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
                        Label { text: row.orderNumber || ""; font.weight: Font.Bold }
                        TypeBadge { text: row.typeText || "" }
                        Item { Layout.fillWidth: true }
                        Label { text: row.amountText || ""; color: AppTheme.danger; font.weight: Font.ExtraBold }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Label { Layout.fillWidth: true; text: "Guest: " + (row.customerName || ""); elide: Text.ElideRight; font.pixelSize: AppTheme.fontSmall }
                        Label { text: row.cancelledText || ""; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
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
                        ReportAvatar { size: 26; photo: row.cancellerPhoto || ""; initial: row.cancellerInitial || "S" }
                        Label {
                            Layout.fillWidth: true
                            text: "Cancelled by: " + (row.cancelledBy || "") + " (" + (row.role || "") + ")"
                                  + ((row.waiterName || "") !== "" ? "   Waiter: " + row.waiterName : "")
                            elide: Text.ElideRight
                            font.pixelSize: AppTheme.fontSmall
                            color: AppTheme.textSecondary
                        }
                    }
                }
            }
        }
    }
}
