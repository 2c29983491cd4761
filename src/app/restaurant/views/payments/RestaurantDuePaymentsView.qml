import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Customers' outstanding balances: filter chips with counts, search, the records most urgent
// first as a table (wide) or cards, each opening its order's bill panel for settling. Pulling
// the list down reloads the dues.
Item {
    id: screen
    objectName: "duePaymentsScreen"
    property string screenName: "RestaurantDuePaymentsView"
    property real viewportHeight: 0
    property int refreshKind: RestaurantMainRouter.None
    property bool refreshing: false
    implicitWidth: 800
    implicitHeight: viewportHeight > 0 ? viewportHeight : 900
    readonly property bool wide: vm.useTable(list.width)
    readonly property var ratios: [1, 3, 2, 3, 2, 3]

    RestaurantDuePaymentsModel { id: vm }
    Component.onCompleted: Qt.callLater(vm.open)

    function openOrder(row) {
        const a = vm.orderArgs(row)
        bill.show(a.orderId, a.amount, a.orderNumber, null, a.customer)
    }

    component HeadCell: Label {
        property int share: 1
        Layout.fillWidth: true
        Layout.preferredWidth: share * 100
        font.pixelSize: AppTheme.fontCaption
        font.weight: Font.Bold
        color: AppTheme.textSecondary
    }
    component StatusBadge: Rectangle {
        property color tint
        property string label
        property string iconName
        radius: 12
        implicitHeight: 24
        implicitWidth: badgeRow.implicitWidth + 16
        color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
        border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.3)
        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: AppTheme.spacingXs
            StrokeIcon { width: 13; height: 13; name: parent.parent.iconName; color: parent.parent.tint; anchors.verticalCenter: parent.verticalCenter }
            Label { text: parent.parent.label; color: parent.parent.tint; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; anchors.verticalCenter: parent.verticalCenter }
        }
    }
    component SettledTag: Row {
        spacing: AppTheme.spacingXs
        StrokeIcon { width: 14; height: 14; name: "check"; color: AppTheme.emerald500; anchors.verticalCenter: parent.verticalCenter }
        Label { text: "Settled"; color: AppTheme.emerald500; font.weight: Font.Bold; anchors.verticalCenter: parent.verticalCenter }
    }

    ListView {
        id: list
        objectName: "dueList"
        anchors.fill: parent
        anchors.margins: AppTheme.spacingXl
        clip: true
        spacing: screen.wide ? 0 : 12
        model: vm.loadingOnly ? null : vm
        // No row is current: a current row made anew as the search narrows the list would take
        // the keys from the search field in the header (a new model makes row 0 current again).
        currentIndex: -1
        onModelChanged: currentIndex = -1
        delegate: screen.wide ? tableRow : card
        boundsBehavior: screen.refreshKind !== RestaurantMainRouter.None ? Flickable.DragAndOvershootBounds
                                                                         : Flickable.StopAtBounds
        ScrollBar.vertical: MarginScrollBar { view: list }
        onDragEnded: {
            if (screen.refreshKind !== RestaurantMainRouter.None && !screen.refreshing && contentY < originY - 70) {
                screen.refreshing = true
                RestaurantShellModel.refresh(screen.refreshKind, function() { screen.refreshing = false })
            }
        }

        header: Column {
            width: list.width
            spacing: AppTheme.spacingXl
            bottomPadding: AppTheme.spacingXl
            Flow {
                id: toolbar
                width: parent.width
                spacing: AppTheme.spacingXl
                ListView {
                    objectName: "filterChips"
                    width: Math.min(contentWidth, toolbar.width)
                    height: 36
                    orientation: ListView.Horizontal
                    spacing: AppTheme.spacingMd
                    clip: true
                    model: [["all", "All Accounts", vm.countBadge(vm.allCount), AppTheme.textSecondary],
                            ["overdue", "Overdue", vm.countBadge(vm.overdueCount), AppTheme.red500],
                            ["upcoming", "Upcoming", vm.countBadge(vm.upcomingCount), AppTheme.blue500]]
                    delegate: AdminChip {
                        objectName: "chip_" + modelData[0]
                        text: modelData[1]
                        badgeText: String(modelData[2])
                        selected: vm.filter === modelData[0]
                        accent: AppTheme.selection
                        onClicked: vm.filter = modelData[0]
                    }
                }
                AdminTextField {
                    objectName: "dueSearch"
                    width: toolbar.width >= 620 ? 280 : toolbar.width
                    iconName: "search"
                    clearable: vm.hasKey
                    placeholderText: "Search customer, phone..."
                    text: vm.searchText
                    onTextChanged: vm.searchText = text
                }
            }
            BusyIndicator {
                objectName: "dueSpinner"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: vm.loadingOnly
                running: visible
            }
            ListLoadBox {
                width: parent.width
                notice: vm.loadNotice
                onRetry: vm.reload()
            }
            Rectangle {
                visible: screen.wide && !vm.loadingOnly
                width: parent.width
                height: 40
                color: AppTheme.surfaceSubtle
                border.color: AppTheme.divider
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: AppTheme.spacing2xl; anchors.rightMargin: AppTheme.spacing2xl
                    spacing: AppTheme.spacingMd
                    HeadCell { text: "#"; share: screen.ratios[0] }
                    HeadCell { text: "CUSTOMER"; share: screen.ratios[1] }
                    HeadCell { text: "ORDER"; share: screen.ratios[2] }
                    HeadCell { text: "AMOUNT"; share: screen.ratios[3] }
                    HeadCell { text: "STATUS"; share: screen.ratios[4] }
                    HeadCell { text: "ACTION"; share: screen.ratios[5]; horizontalAlignment: Text.AlignRight }
                }
            }
        }

        footer: Column {
            width: list.width
            visible: !vm.loadingOnly
            Rectangle {
                visible: list.count === 0 && !vm.loadNotice.listUnknown
                width: parent.width
                height: empty.implicitHeight
                color: "white"
                border.color: AppTheme.divider
                radius: screen.wide ? 0 : 12
                EmptyNotice {
                    id: empty
                    objectName: "dueEmpty"
                    width: parent.width
                    iconName: "checkCircle"
                    iconColor: AppTheme.emerald500
                    title: "No records match your criteria"
                    subtitle: vm.emptySubtitle
                }
            }
            Rectangle {
                visible: screen.wide
                width: parent.width
                height: 44
                color: AppTheme.surfaceSubtle
                border.color: AppTheme.divider
                Label { objectName: "footerShown"; x: 14; anchors.verticalCenter: parent.verticalCenter; text: vm.footerShownText; color: AppTheme.textSecondary }
                Row {
                    anchors.right: parent.right; anchors.rightMargin: AppTheme.spacing2xl; anchors.verticalCenter: parent.verticalCenter
                    spacing: AppTheme.spacingSm
                    Rectangle { width: 8; height: 8; radius: 4; color: AppTheme.red500; anchors.verticalCenter: parent.verticalCenter }
                    Label { objectName: "pendingText"; text: vm.pendingText; font.weight: Font.Bold }
                }
            }
        }
    }

    Component {
        id: tableRow
        Rectangle {
            width: ListView.view.width
            height: 64
            color: hover.hovered ? AppTheme.surfaceSubtle : (model.isOverdue ? Qt.rgba(0.937, 0.267, 0.267, 0.02) : "white")
            border.color: AppTheme.divider
            HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: screen.openOrder(index) }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing2xl; anchors.rightMargin: AppTheme.spacing2xl
                spacing: AppTheme.spacingMd
                Label { Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[0] * 100; text: model.position; color: AppTheme.textSecondary }
                Column {
                    Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[1] * 100
                    Label { width: parent.width; text: model.customerName; font.weight: Font.Bold; elide: Text.ElideRight }
                    Row {
                        spacing: AppTheme.spacingXs
                        StrokeIcon { width: 12; height: 12; name: "phone"; color: AppTheme.textMuted; anchors.verticalCenter: parent.verticalCenter }
                        Label { text: model.phone; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                    }
                }
                Column {
                    Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[2] * 100
                    Label {
                        text: model.orderNumber; color: AppTheme.blue600; font.underline: true; font.weight: Font.DemiBold
                        TapHandler { onTapped: screen.openOrder(index) }
                    }
                    Label { text: model.dateText; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                }
                Column {
                    Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[3] * 100
                    Label { text: model.orderTotalText; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                    Label { text: model.balanceText; font.weight: Font.Bold; color: model.balanceColor }
                }
                Item {
                    Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[4] * 100
                    implicitHeight: 24
                    StatusBadge { tint: model.urgencyColor; label: model.urgencyLabel; iconName: model.statusIcon }
                }
                Item {
                    Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[5] * 100
                    implicitHeight: 36
                    SettledTag { visible: model.isPaid; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter }
                    AdminButton {
                        objectName: "remindButton"
                        visible: !model.isPaid
                        anchors.right: parent.right
                        iconName: "chat"
                        foreground: AppTheme.whatsApp
                        toolTipText: "Open order"
                        onClicked: screen.openOrder(index)
                    }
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
                spacing: AppTheme.spacingLg
                RowLayout {
                    width: parent.width
                    Column {
                        Layout.fillWidth: true
                        Label { width: parent.width; text: model.customerName; font.weight: Font.Bold; elide: Text.ElideRight }
                        Label { text: model.phone; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                    }
                    Rectangle {
                        radius: AppTheme.radiusSm; color: AppTheme.surfaceMuted
                        implicitWidth: numberLabel.implicitWidth + 14; implicitHeight: 26
                        Label { id: numberLabel; anchors.centerIn: parent; text: model.orderNumber; font.pixelSize: AppTheme.fontSmall }
                        TapHandler { onTapped: screen.openOrder(index) }
                    }
                }
                RowLayout {
                    width: parent.width
                    Column {
                        Layout.fillWidth: true
                        Label { text: "Total Bill"; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                        Label { text: model.cardTotalText; font.weight: Font.Bold }
                    }
                    Column {
                        Label { anchors.right: parent.right; text: "Pending Due"; font.pixelSize: AppTheme.fontCaption; color: AppTheme.orange500 }
                        Label { anchors.right: parent.right; text: model.cardBalanceText; font.weight: Font.Bold; color: model.balanceColor }
                    }
                }
                Rectangle { width: parent.width; height: 1; color: AppTheme.divider }
                Rectangle {
                    visible: model.isPaid
                    width: parent.width; height: 36; radius: AppTheme.radiusMd
                    color: AppTheme.emerald50
                    SettledTag { anchors.centerIn: parent }
                }
                AdminButton {
                    visible: !model.isPaid
                    width: parent.width
                    text: "Remind"
                    iconName: "chat"
                    foreground: AppTheme.whatsApp
                    onClicked: screen.openOrder(index)
                }
            }
        }
    }

    PosOrderBillSheet {
        id: bill
        onOrderChanged: vm.reload()
    }
}
