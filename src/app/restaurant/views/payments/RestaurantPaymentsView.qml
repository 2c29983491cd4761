import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Payments received: search, refresh, export to the clipboard, and the list as a table (wide)
// or cards, each opening its order's bill panel. The list is read afresh on every opening. Sized to the page it scrolls in: the list creates only
// the rows in view and scrolls with the header.
Item {
    id: screen
    objectName: "paymentsScreen"
    property string screenName: "RestaurantPaymentsView"
    property real viewportHeight: 0
    property int refreshKind: RestaurantMainRouter.None
    implicitWidth: 800
    implicitHeight: viewportHeight > 0 ? viewportHeight : 900
    readonly property bool wide: vm.useTable(list.width)
    readonly property var ratios: [1, 2, 3, 3, 2, 3]

    RestaurantPaymentsModel { id: vm }
    Component.onCompleted: Qt.callLater(vm.open)

    function openOrder(row) {
        const a = vm.orderArgs(row)
        bill.show(a.orderId, a.amount, a.orderNumber, null, null)
    }

    BusyIndicator {
        objectName: "paymentsSpinner"
        anchors.centerIn: parent
        visible: vm.loadingOnly
        running: visible
    }

    component HeadCell: Label {
        property int share: 1
        Layout.fillWidth: true
        Layout.preferredWidth: share * 100
        font.pixelSize: AppTheme.fontCaption
        font.weight: Font.Bold
        color: AppTheme.textSecondary
    }
    component OrderLink: Label {
        signal activated()
        color: AppTheme.blue600
        font.weight: Font.DemiBold
        font.underline: true
        elide: Text.ElideRight
        TapHandler { onTapped: parent.activated() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
    component MethodCell: Row {
        property string iconName
        property color tint
        property string label
        spacing: AppTheme.spacingSm
        StrokeIcon { width: 16; height: 16; name: parent.iconName; color: parent.tint; anchors.verticalCenter: parent.verticalCenter }
        Label { text: parent.label; anchors.verticalCenter: parent.verticalCenter }
    }

    ListView {
        id: list
        objectName: "paymentList"
        anchors.fill: parent
        anchors.margins: AppTheme.spacingXl
        visible: !vm.loadingOnly
        clip: true
        spacing: screen.wide ? 0 : 10
        model: vm
        delegate: screen.wide ? tableRow : card
        ScrollBar.vertical: MarginScrollBar { view: list }

        header: Column {
            width: list.width
            spacing: AppTheme.spacingXl
            bottomPadding: AppTheme.spacingXl
            // Title band with the search and the export.
            Rectangle {
                width: parent.width
                height: band.implicitHeight + 28
                radius: AppTheme.radius2xl
                color: "white"
                border.color: AppTheme.divider
                Flow {
                    id: band
                    x: 14; y: 14
                    width: parent.width - 28
                    spacing: AppTheme.spacingXl
                    Column {
                        width: Math.max(220, band.width - tools.width - 12)
                        Label { text: "Payments"; font.pixelSize: AppTheme.fontHeadline; font.weight: Font.Bold; color: AppTheme.textPrimary }
                        Label { text: "All collected payments across orders"; color: AppTheme.textSecondary }
                    }
                    Row {
                        id: tools
                        spacing: AppTheme.spacingMd
                        AdminTextField {
                            objectName: "paymentSearch"
                            width: Math.min(280, band.width - refreshButton.width - exportButton.width - 16)
                            iconName: "search"
                            clearable: vm.hasKey
                            placeholderText: "Search payments..."
                            text: vm.searchText
                            onTextChanged: vm.searchText = text
                        }
                        AdminButton {
                            id: refreshButton
                            objectName: "refreshButton"
                            iconName: "refresh"
                            busy: vm.loading
                            toolTipText: "Refresh"
                            onClicked: vm.reload()
                        }
                        AdminButton {
                            id: exportButton
                            objectName: "exportButton"
                            text: "Export"
                            iconName: "download"
                            onClicked: vm.exportCsv()
                        }
                    }
                }
            }
            ListLoadBox {
                width: parent.width
                notice: vm.loadNotice
                onRetry: vm.reload()
            }
            // Table head.
            Rectangle {
                visible: screen.wide
                width: parent.width
                height: 40
                color: AppTheme.surfaceSubtle
                border.color: AppTheme.divider
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: AppTheme.spacing2xl; anchors.rightMargin: AppTheme.spacing2xl
                    spacing: AppTheme.spacingMd
                    HeadCell { text: "S.NO"; share: screen.ratios[0] }
                    HeadCell { text: "AMOUNT"; share: screen.ratios[1] }
                    HeadCell { text: "PAYMENT METHOD"; share: screen.ratios[2] }
                    HeadCell { text: "TRANSACTION ID"; share: screen.ratios[3] }
                    HeadCell { text: "ORDER NUMBER"; share: screen.ratios[4] }
                    HeadCell { text: "DATE & TIME"; share: screen.ratios[5]; horizontalAlignment: Text.AlignRight }
                }
            }
        }

        footer: Column {
            width: list.width
            Rectangle {
                visible: list.count === 0 && !vm.loadNotice.listUnknown
                width: parent.width
                height: empty.implicitHeight
                color: "white"
                border.color: AppTheme.divider
                radius: screen.wide ? 0 : 12
                EmptyNotice {
                    id: empty
                    objectName: "paymentsEmpty"
                    width: parent.width
                    iconName: "receipt"
                    title: "No payment records found"
                }
            }
            Rectangle {
                visible: screen.wide
                width: parent.width
                height: 44
                color: AppTheme.surfaceSubtle
                border.color: AppTheme.divider
                Label { objectName: "footerShown"; x: 14; anchors.verticalCenter: parent.verticalCenter; text: vm.footerShownText; color: AppTheme.textSecondary }
                Label { objectName: "footerTotal"; anchors.right: parent.right; anchors.rightMargin: AppTheme.spacing2xl; anchors.verticalCenter: parent.verticalCenter; text: vm.footerTotalText; font.weight: Font.Bold }
            }
        }
    }

    Component {
        id: tableRow
        Rectangle {
            width: ListView.view.width
            height: 56
            color: hover.hovered ? AppTheme.surfaceSubtle : "white"
            border.color: AppTheme.divider
            HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: screen.openOrder(index) }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing2xl; anchors.rightMargin: AppTheme.spacing2xl
                spacing: AppTheme.spacingMd
                Label { Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[0] * 100; text: model.serial; color: AppTheme.textSecondary }
                Label { Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[1] * 100; text: model.amountText; font.weight: Font.Bold }
                MethodCell { Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[2] * 100; iconName: model.methodIcon; tint: model.methodColor; label: model.methodLabel }
                Label { Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[3] * 100; text: model.transactionCell; elide: Text.ElideRight; font.family: AppTheme.monoFont; font.pixelSize: AppTheme.fontSmall }
                OrderLink { Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[4] * 100; text: model.orderNumber; onActivated: screen.openOrder(index) }
                Column {
                    Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[5] * 100
                    Label { anchors.right: parent.right; text: model.dateText }
                    Label { anchors.right: parent.right; text: model.timeText; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                }
            }
        }
    }

    Component {
        id: card
        Rectangle {
            width: ListView.view.width
            height: cardColumn.implicitHeight + 24
            radius: AppTheme.radiusXl
            color: "white"
            border.color: AppTheme.divider
            Column {
                id: cardColumn
                x: 12; y: 12
                width: parent.width - 24
                spacing: AppTheme.spacingMd
                RowLayout {
                    width: parent.width
                    Label { text: "#" + model.serial; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary; Layout.fillWidth: true }
                    Label { text: model.amountText; font.pixelSize: AppTheme.fontTitle; font.weight: Font.Bold }
                }
                RowLayout {
                    width: parent.width
                    Label { text: "Payment Method"; color: AppTheme.textSecondary; Layout.fillWidth: true }
                    MethodCell { iconName: model.methodIcon; tint: model.methodColor; label: model.methodLabel }
                }
                RowLayout {
                    width: parent.width
                    Label { text: "Transaction ID"; color: AppTheme.textSecondary; Layout.fillWidth: true }
                    Rectangle {
                        radius: AppTheme.radiusSm; color: AppTheme.surfaceMuted
                        implicitWidth: chip.implicitWidth + 12; implicitHeight: 22
                        Label { id: chip; anchors.centerIn: parent; text: model.transactionChip; font.family: AppTheme.monoFont; font.pixelSize: AppTheme.fontCaption }
                    }
                }
                RowLayout {
                    width: parent.width
                    Label { text: "Order Number"; color: AppTheme.textSecondary; Layout.fillWidth: true }
                    OrderLink { text: model.orderNumber; onActivated: screen.openOrder(index) }
                }
                Rectangle { width: parent.width; height: 1; color: AppTheme.divider }
                RowLayout {
                    width: parent.width
                    Label { text: "Date & Time"; color: AppTheme.textSecondary; Layout.fillWidth: true }
                    Column {
                        Label { anchors.right: parent.right; text: model.cardDateText }
                        Label { anchors.right: parent.right; text: model.timeText; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                    }
                }
            }
        }
    }

    PosOrderBillSheet {
        id: bill
        onOrderChanged: vm.reload()
    }
}
