import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Orders and bills register (tab 3, sub-view 3): the header with the search, the status filter
// and the result pill, then today's orders newest first in 3, 2 or 1 columns.
Item {
    id: screen
    objectName: "ordersScreen"
    property string screenName: "RestaurantOrdersView"
    property real viewportHeight: 0
    property int refreshKind: RestaurantMainRouter.None
    property Item mainScreen
    readonly property alias register: vm
    implicitHeight: viewportHeight > 0 ? viewportHeight : 900

    RestaurantOrdersRegister {
        id: vm
        onReceiptRequested: (order) => preview.openFor(false, order)
        onPaymentRequested: (request) => payment.show(request.existingOrderId, request.customAmount, request.customOrderNumber, undefined, request.order)
    }

    // A settled payment reaches the cards through the controller's order list.
    PosPaymentDialog {
        id: payment
        onReceiptRequested: (order, lines) => preview.openFor(false, order, lines)
    }
    PosReceiptPreview { id: preview }

    Component.onCompleted: Qt.callLater(vm.load)

    ServiceCardRows {
        id: grid
        objectName: "orderGrid"
        anchors.fill: parent
        anchors.leftMargin: AppTheme.spacingXl
        anchors.rightMargin: AppTheme.spacingXl
        source: vm
        columns: vm.gridColumns(usableWidth)
        refreshKind: screen.refreshKind
        header: Column {
            width: grid.usableWidth
            spacing: AppTheme.spacing2xl
            Item { width: 1; height: 2 }
            AppScreenWrapper.Card {
                id: headCard
                width: parent.width
                readonly property bool oneRow: vm.headerInOneRow(width)
                implicitHeight: headBody.implicitHeight + 32
                ColumnLayout {
                    id: headBody
                    width: parent.width
                    spacing: AppTheme.spacingXl
                    GridLayout {
                        Layout.fillWidth: true
                        columns: headCard.oneRow ? 3 : 2
                        columnSpacing: AppTheme.spacingXl
                        rowSpacing: AppTheme.spacingXl
                        RowLayout {
                            Layout.columnSpan: headCard.oneRow ? 1 : 2
                            Layout.fillWidth: !headCard.oneRow
                            spacing: AppTheme.spacingXl
                            Rectangle {
                                Layout.preferredWidth: 44; Layout.preferredHeight: 44
                                radius: 22
                                color: AppTheme.indigo50
                                StrokeIcon { anchors.centerIn: parent; width: 22; height: 22; name: "receipt"; color: AppTheme.indigo600 }
                            }
                            ColumnLayout {
                                spacing: AppTheme.spacing2xs
                                Label { text: "Orders & Billing Register"; font.pixelSize: AppTheme.fontTitle; font.bold: true; color: AppTheme.textPrimary }
                                Label { text: "View receipts, track status & manage billing"; color: AppTheme.textSecondary }
                            }
                        }
                        Item {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 44
                            TextField {
                                id: search
                                objectName: "orderSearch"
                                anchors.fill: parent
                                placeholderText: "Search order, customer, table..."
                                leftPadding: 34
                                rightPadding: 30
                                onTextEdited: vm.searchQuery = text
                                Connections {
                                    target: vm
                                    function onFilterChanged() { if (vm.searchQuery === "" && search.text !== "") search.clear() }
                                }
                            }
                            StrokeIcon { x: 10; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; name: "search"; color: AppTheme.textMuted }
                            ToolButton {
                                objectName: "clearSearch"
                                visible: vm.searchQuery !== ""
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                width: 30; height: 30
                                contentItem: StrokeIcon { name: "close"; color: AppTheme.textSecondary }
                                onClicked: { search.clear(); vm.searchQuery = "" }
                            }
                        }
                        ComboBox {
                            id: filter
                            objectName: "statusFilter"
                            PopupStack.member: true
                            Layout.preferredHeight: 44
                            Layout.preferredWidth: 170
                            model: vm.filterEntries
                            textRole: "label"
                            valueRole: "value"
                            currentIndex: Math.max(0, vm.filterEntries.findIndex(e => e.value === vm.statusFilter))
                            onActivated: (i) => vm.statusFilter = vm.filterEntries[i].value
                            readonly property bool unpaid: vm.statusFilter === "unpaid"
                            background: Rectangle {
                                radius: AppTheme.radiusLg
                                color: "white"
                                border.width: filter.unpaid ? 1.5 : 1.2
                                border.color: filter.unpaid ? AppTheme.red500 : AppTheme.lineStrong
                            }
                            contentItem: Label {
                                leftPadding: AppTheme.spacingXl
                                verticalAlignment: Text.AlignVCenter
                                text: (filter.unpaid ? "● " : (vm.statusFilter === "completed" ? "● " : "")) + filter.displayText
                                font.bold: filter.unpaid
                                color: filter.unpaid ? AppTheme.red500 : (vm.statusFilter === "completed" ? AppTheme.emerald500 : AppTheme.textPrimary)
                            }
                            delegate: DropDownEntry {
                                readonly property string value: filter.valueAt(index)
                                comboBox: filter
                                label: (value === "unpaid" || value === "completed" ? "● " : "") + filter.textAt(index)
                                font.bold: value === "unpaid"
                                labelColor: value === "unpaid" ? AppTheme.red500 : (value === "completed" ? AppTheme.emerald500 : AppTheme.textPrimary)
                            }
                        }
                    }
                    Rectangle {
                        objectName: "resultPill"
                        visible: vm.showResultPill
                        Layout.preferredHeight: visible ? 26 : 0
                        Layout.preferredWidth: pillText.implicitWidth + 36
                        radius: 13
                        color: AppTheme.indigo50
                        Row {
                            anchors.centerIn: parent
                            spacing: AppTheme.spacingSm
                            StrokeIcon { width: 14; height: 14; name: "layers"; color: AppTheme.indigo600; anchors.verticalCenter: parent.verticalCenter }
                            Label { id: pillText; text: vm.resultPill; font.bold: true; font.pixelSize: AppTheme.fontSmall; color: AppTheme.indigo600 }
                        }
                    }
                }
            }
            Item { width: 1; height: 2 }
            ListLoadBox {
                width: parent.width
                notice: vm.loadNotice
                onRetry: vm.load()
            }
        }
        footer: Item {
            width: grid.usableWidth
            height: vm.count > 0 ? 20 : 320
            Column {
                objectName: "emptyState"
                anchors.centerIn: parent
                visible: vm.count === 0 && !vm.loadNotice.listUnknown
                spacing: AppTheme.spacingMd
                StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 110; height: 110; name: "receipt"; color: AppTheme.lineStrong }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "No orders found"; font.bold: true; font.pixelSize: AppTheme.fontHeadingSmall; color: AppTheme.textPrimary }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "Try adjusting your search or filter"; color: AppTheme.textSecondary }
                MixedCaseButton {
                    objectName: "clearFilters"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: vm.showResultPill
                    text: "↻ Clear Filters"
                    onClicked: vm.clearFilters()
                }
            }
        }
        card: RegisterOrderCard {
            canPrint: vm.canPrint
            canSettle: vm.canSettle
            onReceiptRequested: (i) => vm.receipt(i)
            onMarkPaidRequested: (i) => vm.markPaid(i)
        }
    }
}
