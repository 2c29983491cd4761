import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The expense report (sub-view 27): four bubble cards, the three report tabs, the filter bar
// (period, dates, category, search, export), then the active tab as a table (960 wide and
// more) or as cards.
ReportPage {
    id: screen
    objectName: "expenseReportScreen"
    report: RestaurantExpenseReportModel { id: vm }
    wide: vm.wide
    readonly property string tab: vm.activeTab

    component ReportTab: AbstractButton {
        id: tabButton
        property string key
        property string iconName
        property string countText
        property color accent
        readonly property bool selected: vm.activeTab === key
        objectName: "tab_" + key
        implicitHeight: 42
        implicitWidth: tabRow.implicitWidth + 24
        onClicked: vm.chooseTab(key)
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        background: Rectangle {
            radius: AppTheme.radiusXl
            color: tabButton.selected ? "white" : "transparent"
            border.width: tabButton.selected ? 1 : 0
            border.color: AppTheme.divider
            Behavior on color { ColorAnimation { duration: 180 } }
        }
        contentItem: Item {
            Row {
                id: tabRow
                anchors.centerIn: parent
                spacing: AppTheme.spacingMd
                StrokeIcon { width: 16; height: 16; anchors.verticalCenter: parent.verticalCenter; name: tabButton.iconName; color: tabButton.selected ? tabButton.accent : AppTheme.textMuted }
                Label { anchors.verticalCenter: parent.verticalCenter; text: tabButton.text; font.pixelSize: AppTheme.fontBody; font.weight: tabButton.selected ? Font.Bold : Font.Normal; color: tabButton.selected ? AppTheme.textPrimary : AppTheme.textSecondary }
                Rectangle {
                    visible: tabButton.countText.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeText.implicitWidth + 12; height: 20; radius: 10
                    color: tabButton.selected ? Qt.rgba(tabButton.accent.r, tabButton.accent.g, tabButton.accent.b, 0.15) : AppTheme.divider
                    Label { id: badgeText; objectName: "tabCount"; anchors.centerIn: parent; text: tabButton.countText; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; color: tabButton.selected ? tabButton.accent : AppTheme.textSecondary }
                }
            }
        }
    }

    component CategoryChip: Rectangle {
        property string name
        property color tint
        implicitWidth: Math.min(chipText.implicitWidth + 14, 160)
        implicitHeight: 22
        radius: AppTheme.radiusSm
        color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
        border.width: 1
        border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.3)
        Label { id: chipText; anchors.centerIn: parent; width: Math.min(implicitWidth, 146); text: parent.name; elide: Text.ElideRight; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; color: parent.tint }
    }

    component StatusBadge: Rectangle {
        property string text
        property color ink
        property color fill
        implicitWidth: statusText.implicitWidth + 14
        implicitHeight: 22
        radius: 11
        color: fill
        Label { id: statusText; anchors.centerIn: parent; text: parent.text; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; color: parent.ink }
    }

    component PayButton: AbstractButton {
        objectName: "payButton"
        implicitHeight: 28
        implicitWidth: payRow.implicitWidth + 16
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        background: Rectangle { radius: AppTheme.radiusMd; color: AppTheme.emerald100 }
        contentItem: Item {
            Row {
                id: payRow
                anchors.centerIn: parent
                spacing: AppTheme.spacingXs
                StrokeIcon { width: 13; height: 13; anchors.verticalCenter: parent.verticalCenter; name: "check"; color: AppTheme.emerald500 }
                Label { anchors.verticalCenter: parent.verticalCenter; text: "Pay"; font.pixelSize: AppTheme.fontSmall; font.weight: Font.Bold; color: AppTheme.emerald500 }
            }
        }
    }

    header: Column {
        width: screen.list.width
        spacing: AppTheme.spacing3xl
        Item { width: 1; height: 4 }
        ReportTitle { width: parent.width; title: "Expense Reports"; line: vm.periodLine }
        GridLayout {
            visible: vm.showsFigures
            width: parent.width
            columns: vm.wide ? 4 : (vm.medium ? 2 : 1)
            columnSpacing: AppTheme.spacingXl
            rowSpacing: AppTheme.spacingLg
            ReportBubbleCard {
                objectName: "grossCard"
                Layout.fillWidth: true; Layout.preferredWidth: 1
                accentColor: AppTheme.rose400; icon: "wallet"
                title: "Total Expenses"; value: vm.grossText; subtitle: "Gross expenses incurred"
            }
            ReportBubbleCard {
                objectName: "outstandingCard"
                Layout.fillWidth: true; Layout.preferredWidth: 1
                accentColor: AppTheme.amber400; icon: "clipboardPending"
                title: "Outstanding Dues"; value: vm.outstandingText; subtitle: vm.pendingVouchersText
            }
            ReportBubbleCard {
                objectName: "paidCard"
                Layout.fillWidth: true; Layout.preferredWidth: 1
                accentColor: AppTheme.emerald400; icon: "checkCircle"
                title: "Paid Expenses"; value: vm.paidText; subtitle: "Cleared settlements"
            }
            ReportBubbleCard {
                objectName: "headsCard"
                Layout.fillWidth: true; Layout.preferredWidth: 1
                accentColor: AppTheme.sky400; icon: "shapes"
                title: "Expense Heads"; value: vm.categoriesText; subtitle: "Active expense types"
            }
        }
        Rectangle {
            width: parent.width
            height: tabs.implicitHeight + 12
            radius: AppTheme.radius2xl
            color: AppTheme.surfaceMuted
            Flow {
                id: tabs
                x: 6; y: 6
                width: parent.width - 12
                spacing: AppTheme.spacingXs
                ReportTab { key: "outstandingPaymentReport"; iconName: "clipboardPending"; text: "Outstanding Payments"; countText: vm.pendingCountText; accent: AppTheme.amber500 }
                ReportTab { key: "expenseSummaryReport"; iconName: "pie"; text: "Category Summary"; countText: vm.summaryCountText; accent: AppTheme.blue500 }
                ReportTab { key: "allExpensesReport"; iconName: "receipt"; text: "All Expenses Log"; countText: vm.filteredCountText; accent: AppTheme.emerald500 }
            }
        }
        ReportFilterBar {
            width: parent.width
            report: vm
            ReportChoice {
                objectName: "categoryDropdown"
                model: vm.categoryOptions
                shownIndex: vm.categoryIndex
                onChosen: option => vm.chooseCategory(option)
            }
            ReportSearchBox {
                width: 175
                placeholderText: "Search title / vendor..."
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
                visible: screen.tab === "outstandingPaymentReport"
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 3; text: "EXPENSE / TITLE" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "CATEGORY" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "PAYMENT MODE" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "DUE DATE" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 1; text: "STATUS"; alignCenter: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "PAYMENT DUE"; alignRight: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 1; text: "ACTION"; alignCenter: true }
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                spacing: AppTheme.spacingMd
                visible: screen.tab === "expenseSummaryReport"
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 4; text: "EXPENSE CATEGORY" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "VOUCHERS / BILLS"; alignCenter: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 4; text: "PERCENTAGE OF TOTAL" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 3; text: "TOTAL SPENT"; alignRight: true }
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                spacing: AppTheme.spacingMd
                visible: screen.tab === "allExpensesReport"
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 3; text: "EXPENSE VOUCHER" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "DATE" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "CATEGORY" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "PAYMENT MODE" }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 1; text: "STATUS"; alignCenter: true }
                ReportTableHeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "AMOUNT"; alignRight: true }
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
                icon: vm.emptyIcon
                title: vm.emptyTitle
                message: vm.emptyMessage
            }
            Rectangle {
                objectName: "tableFooter"
                visible: vm.wide && vm.rows.count > 0
                width: parent.width
                height: visible ? 48 : 0
                radius: AppTheme.radiusXl
                color: screen.tab === "outstandingPaymentReport" ? AppTheme.rose50 : AppTheme.surfaceMuted
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                    readonly property color ink: screen.tab === "outstandingPaymentReport" ? AppTheme.rose600 : AppTheme.textPrimary
                    StrokeIcon { Layout.preferredWidth: 16; Layout.preferredHeight: 16; name: "receipt"; color: parent.ink }
                    Label { Layout.fillWidth: true; text: vm.footerText; color: parent.ink; font.weight: Font.Bold; font.pixelSize: AppTheme.fontSmall }
                    Label { text: vm.footerAmountText; color: parent.ink; font.weight: Font.ExtraBold }
                }
            }
        }
    }

    wideRow: Component {
        Item {
            readonly property var row: parent ? parent.row : ({})
            readonly property int place: parent ? parent.index : 0
            objectName: "expenseRow"
            height: 58
            Rectangle { anchors.fill: parent; color: place % 2 === 1 ? AppTheme.surfaceSubtle : "white" }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.divider }
            // Outstanding payments
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                spacing: AppTheme.spacingMd
                visible: screen.tab === "outstandingPaymentReport"
                Column {
                    Layout.fillWidth: true; Layout.preferredWidth: 3
                    Label { width: parent.width; text: row.title || ""; elide: Text.ElideRight; font.weight: Font.Bold }
                    Row { spacing: AppTheme.spacingXs; StrokeIcon { width: 12; height: 12; name: "shop"; color: AppTheme.textMuted } Label { text: row.vendorText || ""; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary } }
                }
                Item { Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.fillHeight: true; CategoryChip { anchors.verticalCenter: parent.verticalCenter; name: row.categoryName || ""; tint: row.color || AppTheme.textSecondary } }
                RowLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: 2
                    StrokeIcon { Layout.preferredWidth: 14; Layout.preferredHeight: 14; name: row.methodIcon || "banknotes"; color: AppTheme.textSecondary }
                    Label { Layout.fillWidth: true; text: row.methodText || ""; elide: Text.ElideRight; font.pixelSize: AppTheme.fontSmall }
                }
                Column {
                    Layout.fillWidth: true; Layout.preferredWidth: 2
                    Row {
                        spacing: AppTheme.spacingXs
                        StrokeIcon { width: 13; height: 13; name: row.overdue ? "alert" : "calendar"; color: row.overdue ? AppTheme.red500 : AppTheme.textSecondary }
                        Label { text: row.dueText || ""; font.pixelSize: AppTheme.fontSmall; font.weight: row.overdue ? Font.Bold : Font.Normal; color: row.overdue ? AppTheme.red500 : AppTheme.textPrimary }
                    }
                    Label { visible: !!row.overdue; text: "Past due date"; font.pixelSize: AppTheme.fontTiny; color: AppTheme.red500 }
                }
                Item {
                    Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.fillHeight: true
                    StatusBadge { anchors.centerIn: parent; text: row.dueStatusText || ""; ink: row.overdue ? AppTheme.danger : AppTheme.amber600; fill: row.overdue ? AppTheme.red100 : AppTheme.amber100 }
                }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 2; horizontalAlignment: Text.AlignRight; text: row.amountText || ""; font.weight: Font.Bold; color: row.overdue ? AppTheme.danger : AppTheme.amber600 }
                Item {
                    Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.fillHeight: true
                    PayButton { anchors.centerIn: parent; visible: vm.canSettle; onClicked: settleDialog.ask(place) }
                }
            }
            // Category summary
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                spacing: AppTheme.spacingMd
                visible: screen.tab === "expenseSummaryReport"
                RowLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: 4
                    Rectangle { Layout.preferredWidth: 10; Layout.preferredHeight: 10; radius: 5; color: row.color || AppTheme.textSecondary }
                    Label { Layout.fillWidth: true; text: row.name || ""; elide: Text.ElideRight; font.weight: Font.Bold }
                }
                Item {
                    Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.fillHeight: true
                    StatusBadge { anchors.centerIn: parent; text: row.billsText || ""; ink: AppTheme.textSubdued; fill: AppTheme.surfaceMuted }
                }
                RowLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: 4
                    Rectangle {
                        Layout.fillWidth: true; Layout.preferredHeight: 6; radius: 3; color: AppTheme.divider
                        Rectangle { width: parent.width * (row.share || 0); height: parent.height; radius: 3; color: row.color || AppTheme.textSecondary }
                    }
                    Label { text: row.percentText || ""; font.pixelSize: AppTheme.fontSmall; font.weight: Font.Bold; color: row.color || AppTheme.textSecondary }
                }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 3; horizontalAlignment: Text.AlignRight; text: row.totalText || ""; font.weight: Font.Bold }
            }
            // All expenses
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing3xl; anchors.rightMargin: AppTheme.spacing3xl
                spacing: AppTheme.spacingMd
                visible: screen.tab === "allExpensesReport"
                Column {
                    Layout.fillWidth: true; Layout.preferredWidth: 3
                    Label { width: parent.width; text: row.title || ""; elide: Text.ElideRight; font.weight: Font.Bold }
                    Row { spacing: AppTheme.spacingXs; StrokeIcon { width: 12; height: 12; name: "shop"; color: AppTheme.textMuted } Label { text: row.vendorText || ""; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary } }
                }
                RowLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: 2
                    StrokeIcon { Layout.preferredWidth: 13; Layout.preferredHeight: 13; name: "calendar"; color: AppTheme.textSecondary }
                    Label { Layout.fillWidth: true; text: row.dateText || ""; font.pixelSize: AppTheme.fontSmall }
                }
                Item { Layout.fillWidth: true; Layout.preferredWidth: 2; Layout.fillHeight: true; CategoryChip { anchors.verticalCenter: parent.verticalCenter; name: row.categoryName || ""; tint: row.color || AppTheme.textSecondary } }
                RowLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: 2
                    StrokeIcon { Layout.preferredWidth: 14; Layout.preferredHeight: 14; name: row.methodIcon || "banknotes"; color: AppTheme.textSecondary }
                    Label { Layout.fillWidth: true; text: row.methodText || ""; elide: Text.ElideRight; font.pixelSize: AppTheme.fontSmall }
                }
                Item {
                    Layout.fillWidth: true; Layout.preferredWidth: 1; Layout.fillHeight: true
                    StatusBadge { anchors.centerIn: parent; text: row.statusText || ""; ink: row.paid ? AppTheme.emerald700 : AppTheme.amber600; fill: row.paid ? AppTheme.emerald100 : AppTheme.amber100 }
                }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 2; horizontalAlignment: Text.AlignRight; text: row.amountText || ""; font.weight: Font.Bold }
            }
        }
    }

    narrowRow: Component {
        Item {
            readonly property var row: parent ? parent.row : ({})
            readonly property int place: parent ? parent.index : 0
            objectName: "expenseCard"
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
                    // Outstanding and all-expenses cards
                    RowLayout {
                        visible: screen.tab !== "expenseSummaryReport"
                        Layout.fillWidth: true
                        Column {
                            Layout.fillWidth: true
                            Label { width: parent.width; text: row.title || ""; elide: Text.ElideRight; font.weight: Font.Bold }
                            Label { visible: (row.vendorLine || "") !== ""; text: row.vendorLine || ""; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                        }
                        Label { text: row.amountText || ""; font.weight: Font.ExtraBold; color: screen.tab === "outstandingPaymentReport" ? AppTheme.danger : AppTheme.textPrimary }
                    }
                    RowLayout {
                        visible: screen.tab !== "expenseSummaryReport"
                        Layout.fillWidth: true
                        CategoryChip { name: row.categoryName || ""; tint: row.color || AppTheme.textSecondary }
                        Label {
                            Layout.fillWidth: true
                            text: screen.tab === "outstandingPaymentReport" ? (row.dueShortText || "") : (row.dateText || "")
                            font.pixelSize: AppTheme.fontSmall
                            font.weight: screen.tab === "outstandingPaymentReport" && row.overdue ? Font.Bold : Font.Normal
                            color: screen.tab === "outstandingPaymentReport" && row.overdue ? AppTheme.red500 : AppTheme.textSecondary
                        }
                        PayButton { visible: screen.tab === "outstandingPaymentReport" && vm.canSettle; onClicked: settleDialog.ask(place) }
                        StatusBadge {
                            visible: screen.tab === "allExpensesReport"
                            text: row.statusText || ""
                            ink: row.paid ? AppTheme.emerald700 : AppTheme.amber600
                            fill: row.paid ? AppTheme.emerald100 : AppTheme.amber100
                        }
                    }
                    // Category summary cards
                    RowLayout {
                        visible: screen.tab === "expenseSummaryReport"
                        Layout.fillWidth: true
                        Rectangle { Layout.preferredWidth: 10; Layout.preferredHeight: 10; radius: 5; color: row.color || AppTheme.textSecondary }
                        Label { Layout.fillWidth: true; text: row.name || ""; elide: Text.ElideRight; font.weight: Font.Bold }
                        Label { text: row.totalText || ""; font.weight: Font.ExtraBold }
                    }
                    Rectangle {
                        visible: screen.tab === "expenseSummaryReport"
                        Layout.fillWidth: true; Layout.preferredHeight: 6; radius: 3; color: AppTheme.divider
                        Rectangle { width: parent.width * (row.share || 0); height: parent.height; radius: 3; color: row.color || AppTheme.textSecondary }
                    }
                    RowLayout {
                        visible: screen.tab === "expenseSummaryReport"
                        Layout.fillWidth: true
                        Label { Layout.fillWidth: true; text: row.recordedText || ""; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                        Label { text: row.percentOfTotalText || ""; font.pixelSize: AppTheme.fontSmall; font.weight: Font.Bold; color: row.color || AppTheme.textSecondary }
                    }
                }
            }
        }
    }

    // "Pay" asks before it settles: the voucher, its amount and, for a voucher that holds no
    // payment method, how it was paid.
    Dialog {
        id: settleDialog
        objectName: "settleDialog"
        PopupStack.member: true
        property string voucherId
        property bool needsMethod: false
        function ask(place) {
            const q = vm.settleQuestion(place)
            if (!q.id)
                return
            voucherId = q.id
            title = q.title
            questionText.text = q.question
            needsMethod = q.needsMethod
            methodBox.model = q.methods
            methodBox.currentIndex = -1
            open()
        }
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(440, parent ? parent.width - 48 : 440)
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        // One settlement per opening: a tap while the dialog closes sends nothing more.
        RestaurantSubmission { id: settleOnce }
        onAboutToShow: settleOnce.restart()
        contentItem: ColumnLayout {
            spacing: AppTheme.spacingXl
            Label { id: questionText; objectName: "settleQuestion"; Layout.fillWidth: true; wrapMode: Text.Wrap; color: AppTheme.textSecondary }
            Label { visible: settleDialog.needsMethod; text: "Paid by"; font.pixelSize: AppTheme.fontSmall; font.weight: Font.Bold }
            ComboBox {
                id: methodBox
                objectName: "settleMethod"
                PopupStack.member: true
                visible: settleDialog.needsMethod
                Layout.fillWidth: true
                displayText: currentIndex < 0 ? "Choose a payment method" : currentText
                delegate: DropDownEntry { comboBox: methodBox }
            }
        }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            spacing: AppTheme.spacingMd
            padding: AppTheme.spacing3xl
            AdminButton {
                objectName: "settleConfirm"
                OneTap.writes: true
                text: "Mark Paid"
                kind: "filled"
                active: (!settleDialog.needsMethod || methodBox.currentIndex >= 0) && !settleOnce.busy
                onClicked: {
                    if (!settleOnce.begin())
                        return
                    const method = settleDialog.needsMethod ? methodBox.currentText : ""
                    settleDialog.close()
                    vm.settle(settleDialog.voucherId, method)
                }
            }
            AdminButton { objectName: "settleCancel"; text: "Cancel"; kind: "plain"; onClicked: settleDialog.close() }
        }
    }
}
