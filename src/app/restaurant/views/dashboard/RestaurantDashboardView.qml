import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The dashboard (tab 0): today's statistic cards with the "Live Data" chip, the month's sales
// bars beside the payment split, today's top dishes and tables, and today's order cards with
// the details sheet, the receipt preview and the payment dialog.
Item {
    id: screen
    objectName: "dashboardScreen"
    property string screenName: "RestaurantDashboardView"
    property Item mainScreen
    readonly property alias model: vm
    // The checkout dialogs, for tests.
    readonly property alias paymentDialog: payment
    readonly property alias receiptPreview: preview
    readonly property alias detailsSheet: sheet
    implicitHeight: body.implicitHeight + 24

    RestaurantDashboardModel {
        id: vm
        onReceiptRequested: (order) => preview.openFor(false, order, null, null)
        onPaymentRequested: (request) => payment.show(request.existingOrderId, request.customAmount, request.customOrderNumber, undefined, request.order)
    }

    Column {
        id: body
        x: 12
        y: 4
        width: screen.width - 24
        spacing: AppTheme.spacing3xl

        // ---- Statistics ----
        Column {
            width: parent.width
            spacing: AppTheme.spacingSm
            Item {
                width: parent.width
                height: Math.max(statsHeading.implicitHeight, chip.height + 6)
                DashboardHeading { id: statsHeading; anchors.bottom: parent.bottom; title: "Quick Action" }
                AbstractButton {
                    id: chip
                    objectName: "liveDataChip"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: AppTheme.spacingSm
                    enabled: !vm.syncing
                    height: 30
                    width: chipRow.implicitWidth + 24
                    background: Rectangle { radius: height / 2; color: "white"; border.width: 1; border.color: Qt.rgba(0, 0, 0, 0.08) }
                    contentItem: Item {
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: AppTheme.spacingSm
                            StrokeIcon { visible: !vm.syncing; anchors.verticalCenter: parent.verticalCenter; width: 14; height: 14; name: "refresh"; color: vm.loadNotice.shown ? AppTheme.danger : AppTheme.emerald500 }
                            BusyIndicator { visible: vm.syncing; running: vm.syncing; anchors.verticalCenter: parent.verticalCenter; width: 12; height: 12; padding: 0 }
                            Label { objectName: "liveDataText"; anchors.verticalCenter: parent.verticalCenter; text: vm.chipText; font.bold: true; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textPrimary }
                        }
                    }
                    onClicked: vm.refresh()
                }
                Label {
                    objectName: "figuresLoadedAt"
                    anchors.right: chip.left
                    anchors.rightMargin: AppTheme.spacingLg
                    anchors.verticalCenter: chip.verticalCenter
                    text: vm.loadNotice.loadedText
                    font.pixelSize: AppTheme.fontSmall
                    color: AppTheme.textSecondary
                }
            }
            ListLoadBox {
                width: parent.width
                notice: vm.loadNotice
                onRetry: vm.refresh()
            }
            Grid {
                id: stats
                objectName: "statGrid"
                width: parent.width
                columns: vm.statColumns(width)
                columnSpacing: AppTheme.spacing2xl
                rowSpacing: columns === 1 ? 12 : 14
                Repeater {
                    model: vm.statCards
                    DashboardStatCard {
                        required property var modelData
                        width: (stats.width - stats.columnSpacing * (stats.columns - 1)) / stats.columns
                        stat: modelData
                    }
                }
            }
        }

        // ---- Sales and payments ----
        Grid {
            id: pair
            objectName: "salesPaymentPair"
            width: parent.width
            readonly property bool wide: vm.sideBySide(width)
            columns: wide ? 2 : 1
            columnSpacing: AppTheme.spacing3xl
            rowSpacing: AppTheme.spacing3xl
            DashboardSalesCard { vm: vm; width: pair.wide ? (pair.width - 16) / 2 : pair.width }
            DashboardPaymentCard { vm: vm; width: pair.wide ? (pair.width - 16) / 2 : pair.width }
        }

        // ---- Top dishes and tables ----
        Item {
            id: tops
            objectName: "topLists"
            width: parent.width
            readonly property bool wide: vm.sideBySide(width)
            readonly property real half: (width - 16) / 2
            readonly property real cardHeight: Math.max(dishes.implicitHeight, tables.implicitHeight)
            implicitHeight: wide ? dishesHeading.implicitHeight + 6 + cardHeight
                                 : dishesHeading.implicitHeight + 6 + dishes.implicitHeight + 16
                                   + tablesHeading.implicitHeight + 6 + tables.implicitHeight
            height: implicitHeight
            DashboardHeading { id: dishesHeading; title: "Top Dishes Today" }
            DashboardTopCard {
                id: dishes
                objectName: "topDishesCard"
                y: dishesHeading.implicitHeight + 6
                width: tops.wide ? tops.half : tops.width
                height: tops.wide ? tops.cardHeight : implicitHeight
                title: "Top Selling Items"
                chip: vm.dishesChip
                rows: vm.topDishes
                dishes: true
                emptyText: vm.dishesEmptyText
            }
            DashboardHeading {
                id: tablesHeading
                title: "Top Tables Today"
                x: tops.wide ? tops.half + 16 : 0
                y: tops.wide ? 0 : dishes.y + dishes.height + 16
            }
            DashboardTopCard {
                id: tables
                objectName: "topTablesCard"
                x: tablesHeading.x
                y: tablesHeading.y + tablesHeading.implicitHeight + 6
                width: tops.wide ? tops.half : tops.width
                height: tops.wide ? tops.cardHeight : implicitHeight
                title: "Top Revenue Tables"
                chip: vm.tablesChip
                rows: vm.topTables
                dishes: false
                emptyText: vm.tablesEmptyText
            }
        }

        // ---- Today's orders ----
        Column {
            id: orders
            width: parent.width
            spacing: AppTheme.spacingSm
            Item {
                width: parent.width
                height: ordersHeading.implicitHeight
                DashboardHeading {
                    id: ordersHeading
                    title: "Today's Orders"
                    Rectangle {
                        width: totalChip.implicitWidth + 14
                        height: 20
                        radius: 10
                        color: AppTheme.surfaceMuted
                        Label { id: totalChip; objectName: "totalChip"; anchors.centerIn: parent; text: vm.totalChip; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.textBody }
                    }
                }
                MixedCaseButton {
                    objectName: "viewAllOrders"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: -3
                    flat: true
                    text: "View All Orders"
                    onClicked: vm.viewAllOrders()
                }
            }
            Rectangle {
                objectName: "ordersLoading"
                visible: vm.ordersState === "loading"
                width: parent.width
                height: visible ? 90 : 0
                radius: AppTheme.radius4xl
                color: "white"
                border.width: 1
                border.color: AppTheme.divider
                Row {
                    anchors.centerIn: parent
                    spacing: AppTheme.spacingLg
                    BusyIndicator { running: parent.parent.visible; width: 22; height: 22; padding: 0; anchors.verticalCenter: parent.verticalCenter }
                    Label { anchors.verticalCenter: parent.verticalCenter; text: "Fetching today's live orders..."; color: AppTheme.textSecondary }
                }
            }
            Rectangle {
                objectName: "ordersEmpty"
                visible: vm.ordersState === "empty"
                width: parent.width
                height: visible ? emptyBody.implicitHeight + 40 : 0
                radius: AppTheme.radius4xl
                color: "white"
                border.width: 1
                border.color: AppTheme.divider
                Column {
                    id: emptyBody
                    anchors.centerIn: parent
                    width: parent.width - 40
                    spacing: AppTheme.spacingMd
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 56; height: 56; radius: 28
                        color: AppTheme.surfaceMuted
                        StrokeIcon { anchors.centerIn: parent; width: 26; height: 26; name: "receipt"; color: AppTheme.textMuted }
                    }
                    Label { anchors.horizontalCenter: parent.horizontalCenter; text: "No orders placed today"; font.bold: true; font.pixelSize: AppTheme.fontSubheading; color: AppTheme.textPrimary }
                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: "Live orders placed via POS or QR ordering will appear here in real-time."
                        color: AppTheme.textSecondary
                    }
                }
            }
            Grid {
                id: cards
                objectName: "orderCards"
                visible: vm.ordersState === "cards"
                width: parent.width
                columns: vm.orderColumns(width)
                columnSpacing: AppTheme.spacing2xl
                rowSpacing: columns === 1 ? 12 : 14
                readonly property real cardWidth: (width - columnSpacing * (columns - 1)) / columns
                // The first cards are made in the frame after the figures, so that the window is
                // not held for both at once; later loads update them in place.
                property bool opened: false
                Connections {
                    target: cards.opened || vm.ordersState !== "cards" ? null : cards.Window.window
                    function onFrameSwapped() { cards.opened = true }
                }
                Repeater {
                    model: cards.opened ? vm : null
                    DashboardOrderCard {
                        width: cards.cardWidth
                        row: index
                        cardData: vm.revision >= 0 ? vm.rowData(index) : ({})
                        onDetailsRequested: (i) => sheet.openFor(vm.details(i))
                        onReceiptRequested: (i) => vm.receipt(i)
                        onMarkPaidRequested: (i) => vm.markPaid(i)
                    }
                }
            }
        }
    }

    DashboardOrderSheet {
        id: sheet
        onPrintRequested: (order) => vm.receiptOf(order)
    }
    PosPaymentDialog {
        id: payment
        onReceiptRequested: (order, lines) => preview.openFor(false, order, lines)
    }
    PosReceiptPreview { id: preview }
}
