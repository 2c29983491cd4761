import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Expense vouchers: header totals, search and filters, and the list as cards or a table.
// Sized to the page it scrolls in, so its list creates only the rows in view.
Item {
    id: screen
    objectName: "expensesScreen"
    width: parent ? parent.width : 800
    readonly property Item page: {
        let p = parent
        while (p && !p.hasOwnProperty("contentY"))
            p = p.parent
        return p
    }
    implicitHeight: Math.max(520, (page ? page.height : 800) - 20)
    height: implicitHeight
    readonly property bool wide: width >= 768

    RestaurantExpensesModel { id: vm }
    RestaurantExpenseForm { id: voucherForm; onFinished: (accepted) => { if (accepted) formDialog.close() } }
    Component.onCompleted: Qt.callLater(vm.open)

    // An action of a table row: its icon alone, named by its tool tip.
    component RowAction: AdminButton {
        kind: "plain"
        implicitHeight: 32
        implicitWidth: 32
    }
    // An action of a card: icon and text.
    component CardAction: AdminButton {
        implicitHeight: 30
        font.pixelSize: AppTheme.fontSmall
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.spacingXl
        spacing: AppTheme.spacingLg

        // Header card: title and buttons, the search and the filters
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: filterColumn.implicitHeight + 28
            radius: AppTheme.radius2xl; color: "white"; border.color: AppTheme.divider
            Column {
                id: filterColumn
                x: 14; y: 14
                width: parent.width - 28
                spacing: AppTheme.spacingXl
                // Header: title, totals and the screen's buttons
                Flow {
                    id: band
                    width: parent.width
                    spacing: AppTheme.spacingLg
                    Column {
                        width: screen.wide ? Math.max(260, band.width - buttons.width - 20) : band.width
                        spacing: AppTheme.spacingXs
                        Row {
                            spacing: AppTheme.spacingMd
                            Label { text: "Expenses"; font.pixelSize: AppTheme.fontHeadline; font.bold: true; color: AppTheme.textPrimary }
                            Rectangle {
                                radius: AppTheme.radiusLg; color: AppTheme.rose50; height: 24; width: totalLabel.implicitWidth + 16
                                anchors.verticalCenter: parent.verticalCenter
                                Label { id: totalLabel; anchors.centerIn: parent; objectName: "totalText"; text: vm.totalText; color: AppTheme.rose700; font.bold: true }
                            }
                        }
                        Row {
                            spacing: 0
                            Label { text: vm.countText; color: AppTheme.textSecondary }
                            Label { text: vm.paidText; color: AppTheme.emerald600 }
                            Label { text: vm.pendingText; color: AppTheme.danger; visible: text.length > 0 }
                        }
                    }
                    Row {
                        id: buttons
                        spacing: AppTheme.spacingMd
                        AdminButton {
                            objectName: "refreshButton"
                            iconName: "refresh"
                            toolTipText: "Refresh"
                            busy: vm.refreshing
                            onClicked: vm.refresh()
                        }
                        AdminButton { objectName: "exportButton"; text: "Export"; iconName: "download"; onClicked: vm.exportList() }
                        AdminButton {
                            objectName: "filterButton"
                            text: vm.filterButtonText
                            iconName: "filter"
                            accent: vm.showFilters || vm.activeFiltersCount > 0 ? AppTheme.primary : AppTheme.selection
                            onClicked: vm.showFilters = !vm.showFilters
                        }
                        AdminButton {
                            objectName: "addExpenseButton"
                            visible: vm.canManage
                            text: "Add Expense"
                            iconName: "plus"
                            kind: "filled"
                            accent: AppTheme.primary
                            onClicked: { voucherForm.startAdd(new Date()); formDialog.open() }
                        }
                    }
                }
                Rectangle { width: parent.width; height: 1; color: AppTheme.divider }
                RowLayout {
                    width: parent.width
                    AdminTextField {
                        id: search
                        objectName: "searchField"
                        Layout.fillWidth: true
                        iconName: "search"
                        clearable: true
                        placeholderText: "Search expense by title, vendor, or category..."
                        text: vm.searchText
                        onTextChanged: vm.searchText = text
                    }
                    AdminButton {
                        objectName: "resetFilters"
                        visible: vm.activeFiltersCount > 0
                        text: "Reset"
                        kind: "danger"
                        onClicked: vm.resetFilters()
                    }
                }
                Row {
                    visible: vm.showFilters
                    spacing: AppTheme.spacingXl
                    Column {
                        Label { text: "Payment Status"; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                        ComboBox {
                            id: statusFilter
                            objectName: "statusFilter"
                            PopupStack.member: true
                            delegate: DropDownEntry { comboBox: statusFilter }
                            width: 180
                            textRole: "text"; valueRole: "value"
                            model: [{ text: "All Statuses", value: "All" }, { text: "Paid Only", value: "Paid" }, { text: "Pending Only", value: "Pending" }]
                            currentIndex: indexOfValue(vm.selectedStatus)
                            onActivated: vm.selectedStatus = currentValue
                        }
                    }
                    Column {
                        Label { text: "Payment Method"; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                        ComboBox {
                            id: methodFilter
                            objectName: "methodFilter"
                            PopupStack.member: true
                            width: 180
                            model: vm.methodFilters
                            displayText: vm.methodFilterText(currentText)
                            delegate: DropDownEntry { comboBox: methodFilter; label: vm.methodFilterText(methodFilter.textAt(index)) }
                            currentIndex: vm.methodFilters.indexOf(vm.selectedMethod)
                            onActivated: vm.selectedMethod = currentText
                        }
                    }
                }
                ListView {
                    objectName: "categoryChips"
                    width: parent.width
                    height: 34
                    orientation: ListView.Horizontal
                    spacing: AppTheme.spacingSm
                    clip: true
                    model: vm.categories
                    delegate: Rectangle {
                        readonly property bool selected: modelData === vm.selectedCategory
                        height: 30; radius: 15
                        width: chipText.implicitWidth + 24
                        color: selected ? AppTheme.accent : AppTheme.surfaceMuted
                        Label { id: chipText; anchors.centerIn: parent; text: modelData; color: selected ? "white" : AppTheme.textPrimary; font.bold: selected }
                        TapHandler { onTapped: vm.selectedCategory = modelData }
                    }
                }
            }
        }

        ListLoadBox {
            Layout.fillWidth: true
            notice: vm.loadNotice
            onRetry: vm.refresh()
        }

        Item {
            visible: vm.loadingOnly
            Layout.fillWidth: true
            Layout.fillHeight: true
            Column {
                anchors.centerIn: parent
                spacing: AppTheme.spacingMd
                BusyIndicator { running: parent.visible; anchors.horizontalCenter: parent.horizontalCenter; width: 28; height: 28 }
                Label { text: "Loading expenses from server..."; color: AppTheme.textSecondary }
            }
        }

        // The list: a table when wide, cards otherwise.
        Rectangle {
            objectName: "expenseListCard"
            visible: !vm.loadingOnly
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: AppTheme.radiusXl; color: "white"; border.color: AppTheme.divider
            clip: true
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 1
                spacing: 0
                RowLayout {
                    visible: screen.wide
                    Layout.fillWidth: true
                    Layout.leftMargin: AppTheme.spacingLg; Layout.rightMargin: AppTheme.spacingLg
                    height: 34
                    spacing: AppTheme.spacingSm
                    Item { implicitWidth: 36 }
                    Repeater {
                        model: [["TITLE", 3], ["CATEGORY", 2], ["AMOUNT", 2], ["EXPENSE DATE", 2], ["STATUS", 2],
                                ["PAYMENT DATE", 2], ["DUE DATE", 2], ["METHOD", 2]]
                        Label { text: modelData[0]; Layout.fillWidth: true; Layout.preferredWidth: modelData[1] * 100; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.textSecondary }
                    }
                    Label { visible: vm.canManage; text: "ACTION"; Layout.preferredWidth: 72; horizontalAlignment: Text.AlignRight; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.textSecondary }
                }
                Rectangle { visible: screen.wide; Layout.fillWidth: true; height: 1; color: AppTheme.divider }
                ListView {
                    id: list
                    objectName: "expenseList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: screen.wide ? 0 : 10
                    model: vm
                    delegate: screen.wide ? tableRow : card
                    Column {
                        visible: list.count === 0 && !vm.loadNotice.listUnknown
                        anchors.centerIn: parent
                        spacing: AppTheme.spacingSm
                        
                        Label { text: "No expense vouchers found"; color: AppTheme.textSecondary }
                    }
                }
                Rectangle { visible: screen.wide; Layout.fillWidth: true; height: 1; color: AppTheme.divider }
                // Placed by anchors: a row layout hidden while the list loaded kept the total's
                // width of "₹0" and cut the loaded total.
                Item {
                    visible: screen.wide
                    Layout.fillWidth: true
                    Layout.margins: AppTheme.spacingLg
                    implicitHeight: Math.max(footerCount.implicitHeight, footerTotal.implicitHeight)
                    Label {
                        id: footerCount
                        anchors.left: parent.left
                        anchors.right: footerTotal.left
                        anchors.rightMargin: AppTheme.spacingMd
                        anchors.verticalCenter: parent.verticalCenter
                        text: vm.footerCountText
                        elide: Text.ElideRight
                        color: AppTheme.textSecondary
                    }
                    Label {
                        id: footerTotal
                        objectName: "footerTotal"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: vm.footerTotalText
                        font.bold: true
                    }
                }
            }
        }
    }

    component Badge: Rectangle {
        property bool paid
        property string label
        radius: AppTheme.radiusLg; height: 22; width: badgeText.implicitWidth + 22
        color: paid ? AppTheme.emerald100 : AppTheme.red100
        Row {
            anchors.centerIn: parent
            spacing: AppTheme.spacingXs
            Rectangle { width: 6; height: 6; radius: 3; color: paid ? AppTheme.emerald500 : AppTheme.red500; anchors.verticalCenter: parent.verticalCenter }
            Label { id: badgeText; text: label; font.pixelSize: AppTheme.fontTiny; font.bold: true; color: paid ? AppTheme.emerald500 : AppTheme.red500 }
        }
    }

    Component {
        id: tableRow
        Rectangle {
            width: ListView.view.width
            height: 52
            color: hover.hovered ? AppTheme.surfaceSubtle : "white"
            HoverHandler { id: hover }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.divider }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacingLg; anchors.rightMargin: AppTheme.spacingLg
                spacing: AppTheme.spacingSm
                RowAction { objectName: "viewAction"; iconName: "eye"; toolTipText: "View"; onClicked: screen.showDetails(index) }
                Column {
                    Layout.fillWidth: true; Layout.preferredWidth: 300
                    Label { width: parent.width; text: model.title; elide: Text.ElideRight; font.bold: true }
                    Label { visible: model.paidTo.length > 0; width: parent.width; text: "Paid to: " + model.paidTo; elide: Text.ElideRight; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 200; text: model.categoryName; elide: Text.ElideRight }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 200; text: model.amountText; font.bold: true }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 200; text: model.dateText }
                Item { Layout.fillWidth: true; Layout.preferredWidth: 200; implicitHeight: 22; Badge { paid: model.isPaid; label: model.badgeText } }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 200; text: model.paymentDateText }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 200; objectName: "dueDate_" + index; text: model.dueDateText.length > 0 ? model.dueDateText : "--"; color: model.dueDateAlert ? AppTheme.danger : model.dueDateText.length > 0 ? AppTheme.textPrimary : AppTheme.textMuted }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 200; text: model.methodText; elide: Text.ElideRight }
                Row {
                    visible: vm.canManage
                    Layout.preferredWidth: 72
                    layoutDirection: Qt.RightToLeft
                    spacing: AppTheme.spacingXs
                    RowAction { objectName: "deleteAction"; visible: vm.canManage; iconName: "trash"; kind: "danger"; toolTipText: "Delete Expense"; onClicked: screen.confirmDelete(index) }
                    RowAction { objectName: "editAction"; visible: vm.canManage; iconName: "pencil"; toolTipText: "Edit Expense"; onClicked: screen.edit(index) }
                }
            }
        }
    }

    Component {
        id: card
        Rectangle {
            width: ListView.view.width
            height: cardColumn.implicitHeight + 20
            radius: AppTheme.radiusXl; border.color: AppTheme.divider
            Column {
                id: cardColumn
                x: 10; y: 10; width: parent.width - 20
                spacing: AppTheme.spacingMd
                RowLayout {
                    width: parent.width
                    Rectangle { width: 32; height: 32; radius: AppTheme.radiusMd; color: AppTheme.rose50; Label { anchors.centerIn: parent; text: "₹"; color: AppTheme.rose700; font.bold: true } }
                    Column {
                        Layout.fillWidth: true
                        Label { width: parent.width; text: model.title; font.bold: true; elide: Text.ElideRight }
                        Label { width: parent.width; text: "• " + model.categoryName; elide: Text.ElideRight; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                    }
                    Column {
                        Label { anchors.right: parent.right; text: model.amountText; font.bold: true }
                        Label { anchors.right: parent.right; text: model.dateText; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                    }
                }
                Rectangle {
                    width: parent.width; height: 34; radius: AppTheme.radiusMd; color: AppTheme.surfaceSubtle
                    Row { x: 8; anchors.verticalCenter: parent.verticalCenter; spacing: AppTheme.spacingXs
                        Label { text: "Status: "; anchors.verticalCenter: parent.verticalCenter }
                        Badge { paid: model.isPaid; label: model.badgeText }
                    }
                    Label { anchors.right: parent.right; anchors.rightMargin: AppTheme.spacingMd; anchors.verticalCenter: parent.verticalCenter; text: model.methodText }
                }
                Rectangle { width: parent.width; height: 1; color: AppTheme.divider }
                Row {
                    anchors.right: parent.right
                    spacing: AppTheme.spacingSm
                    CardAction { objectName: "viewAction"; text: "View"; iconName: "eye"; onClicked: screen.showDetails(index) }
                    CardAction { objectName: "editAction"; visible: vm.canManage; text: "Edit"; iconName: "pencil"; onClicked: screen.edit(index) }
                    CardAction { objectName: "deleteAction"; visible: vm.canManage; text: "Delete"; iconName: "trash"; kind: "danger"; onClicked: screen.confirmDelete(index) }
                }
            }
        }
    }

    function edit(row) {
        voucherForm.startEdit(vm.expenseAt(row))
        formDialog.open()
    }
    function showDetails(row) {
        details.expense = vm.expenseAt(row)
        details.open()
    }
    function confirmDelete(row) {
        deleteDialog.expense = vm.expenseAt(row)
        deleteDialog.open()
    }

    ExpenseFormDialog { id: formDialog; form: voucherForm }
    ExpenseDetailsDialog { id: details; source: vm }
    Dialog {
        id: deleteDialog
        objectName: "deleteExpenseDialog"
        PopupStack.member: true
        property var expense
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        // A set width: sized by its footer and content, the dialog's width was a binding loop.
        width: Math.min(420, parent ? parent.width - 48 : 420)
        title: "Delete Expense?"
        Label {
            objectName: "deleteExpenseQuestion"
            width: parent ? parent.width : 360
            wrapMode: Text.Wrap
            text: vm.deleteQuestion(deleteDialog.expense)
        }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            spacing: AppTheme.spacingMd
            padding: AppTheme.spacing3xl
            AdminButton { objectName: "confirmDelete"; OneTap.writes: true; text: "Delete"; kind: "filled"; accent: AppTheme.danger; onClicked: vm.deleteExpense(deleteDialog.expense) }
            AdminButton { objectName: "cancelDelete"; text: "Cancel"; kind: "plain"; onClicked: deleteDialog.close() }
        }
        Connections { target: vm; function onDeleteFinished(accepted) { if (accepted) deleteDialog.close() } }
    }
}
