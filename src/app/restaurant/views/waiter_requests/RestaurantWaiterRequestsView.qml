import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quenmora

// Waiter call requests (sub-view 11): the hero card, the search with the polling interval, the
// status and zone chips, then the calls by area as table cards; the raise-call sheet, the
// table order sheet or the order's bill sheet, and the compact toast. Polls while shown.
Item {
    id: screen
    objectName: "waiterScreen"
    property string screenName: "RestaurantWaiterRequestsView"
    property real viewportHeight: 0
    property Item mainScreen
    readonly property alias board: vm
    readonly property alias raiseSheet: raiseSheet
    readonly property alias orderSheet: summarySheet
    readonly property alias billSheet: billSheet
    implicitHeight: viewportHeight > 0 ? viewportHeight : 900

    RestaurantWaiterBoard { id: vm; columns: vm.gridColumns(list.width) }

    Component.onCompleted: Qt.callLater(vm.start)
    Component.onDestruction: vm.stop()

    function openOrder(requestId) {
        const sheet = vm.orderSheet(requestId)
        if (sheet.kind === "bill")
            billSheet.show(sheet.orderId, sheet.amount, sheet.fallbackOrderNumber, sheet.fallbackTable)
        else if (sheet.kind === "summary")
            summarySheet.show(sheet)
    }

    ListView {
        id: list
        objectName: "waiterList"
        anchors.fill: parent
        anchors.leftMargin: AppTheme.spacingXl
        anchors.rightMargin: AppTheme.spacingXl
        clip: true
        spacing: AppTheme.spacingXl
        currentIndex: -1
        keyNavigationEnabled: false
        boundsBehavior: Flickable.StopAtBounds
        model: vm
        header: Column {
            width: list.width
            spacing: AppTheme.spacing2xl
            Item { width: 1; height: 2 }
            AppScreenWrapper.Card {
                width: parent.width
                implicitHeight: hero.implicitHeight + 32
                ColumnLayout {
                    id: hero
                    width: parent.width
                    spacing: AppTheme.spacingXl
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingXl
                        Rectangle {
                            Layout.preferredWidth: 48; Layout.preferredHeight: 48
                            radius: 24
                            color: vm.pending === 0 ? AppTheme.emerald100 : AppTheme.amber100
                            StrokeIcon { anchors.centerIn: parent; width: 24; height: 24; name: vm.pending === 0 ? "bell" : "bellRing"; color: vm.pending === 0 ? AppTheme.emerald500 : AppTheme.amber600 }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: AppTheme.spacing2xs
                            RowLayout {
                                spacing: AppTheme.spacingMd
                                Label { text: "Waiter Call Requests"; font.pixelSize: AppTheme.fontTitle; font.bold: true; color: AppTheme.textPrimary }
                                Rectangle {
                                    objectName: "heroBadge"
                                    Layout.preferredHeight: 22
                                    Layout.preferredWidth: heroBadge.implicitWidth + 16
                                    radius: 11
                                    color: vm.pending === 0 ? AppTheme.emerald100 : AppTheme.amber100
                                    Label { id: heroBadge; anchors.centerIn: parent; text: vm.heroBadge; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: vm.pending === 0 ? AppTheme.emerald700 : AppTheme.amber700 }
                                }
                            }
                            Label { Layout.fillWidth: true; text: "Real-time guest bell alerts & table assistance tracking"; color: AppTheme.textSecondary; elide: Text.ElideRight }
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingMd
                        Rectangle {
                            objectName: "liveMarker"
                            width: liveRow.implicitWidth + 20; height: 34; radius: 17
                            color: vm.isLive ? AppTheme.green50 : AppTheme.red50
                            Row {
                                id: liveRow
                                anchors.centerIn: parent
                                spacing: AppTheme.spacingSm
                                Rectangle {
                                    objectName: "liveDot"
                                    width: 8; height: 8; radius: 4; color: vm.isLive ? AppTheme.emerald500 : AppTheme.danger
                                    anchors.verticalCenter: parent.verticalCenter
                                    SequentialAnimation on scale {
                                        running: vm.isLive
                                        loops: Animation.Infinite
                                        NumberAnimation { from: 0.85; to: 1.15; duration: 1400; easing.type: Easing.InOutQuad }
                                        NumberAnimation { from: 1.15; to: 0.85; duration: 1400; easing.type: Easing.InOutQuad }
                                    }
                                }
                                Label { objectName: "liveLabel"; text: vm.liveLabel; font.bold: true; color: vm.isLive ? AppTheme.emerald700 : AppTheme.red700 }
                            }
                        }
                        MixedCaseButton {
                            objectName: "syncButton"
                            height: 34
                            flat: true
                            contentItem: Row {
                                spacing: AppTheme.spacingSm
                                BusyIndicator { visible: vm.isSyncing; running: visible; width: 16; height: 16; Material.accent: AppTheme.amber600; anchors.verticalCenter: parent.verticalCenter }
                                StrokeIcon { visible: !vm.isSyncing; width: 16; height: 16; name: "expand"; color: AppTheme.textBody; anchors.verticalCenter: parent.verticalCenter }
                                Label { text: "Sync"; color: AppTheme.textBody; anchors.verticalCenter: parent.verticalCenter }
                            }
                            onClicked: vm.sync()
                        }
                        MixedCaseButton {
                            objectName: "simulateCall"
                            visible: vm.canUpdate
                            height: 34
                            text: "Simulate Call"
                            onClicked: raiseSheet.openSheet()
                        }
                        MixedCaseButton {
                            objectName: "resolveAll"
                            visible: vm.pending >= 1 && vm.canUpdate
                            height: 34
                            flat: true
                            text: "✓✓ Resolve All"
                            enabled: !vm.resolveAllBusy
                            Material.foreground: AppTheme.emerald500
                            background: Rectangle { radius: AppTheme.radiusMd; border.width: 1; border.color: AppTheme.emerald500; color: "transparent" }
                            OneTap.writes: true
                            onClicked: vm.resolveAll()
                        }
                    }
                }
            }
            AppScreenWrapper.Card {
                width: parent.width
                implicitHeight: toolbar.implicitHeight + 32
                ColumnLayout {
                    id: toolbar
                    width: parent.width
                    spacing: AppTheme.spacingLg
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingLg
                        Item {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 40
                            TextField {
                                id: search
                                objectName: "waiterSearch"
                                anchors.fill: parent
                                placeholderText: "Search table number, waiter, or service type..."
                                leftPadding: 32
                                rightPadding: 30
                                onTextEdited: vm.searchQuery = text
                            }
                            StrokeIcon { x: 8; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; name: "search"; color: AppTheme.textMuted }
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
                        StrokeIcon { Layout.preferredWidth: 16; Layout.preferredHeight: 16; name: "clock"; color: AppTheme.textSecondary }
                        ComboBox {
                            id: interval
                            objectName: "pollInterval"
                            PopupStack.member: true
                            delegate: DropDownEntry { comboBox: interval }
                            Layout.preferredWidth: 90
                            Layout.preferredHeight: 40
                            model: vm.pollChoices
                            textRole: "label"
                            valueRole: "seconds"
                            currentIndex: Math.max(0, vm.pollChoices.findIndex(c => c.seconds === vm.pollSeconds))
                            onActivated: (i) => vm.pollSeconds = vm.pollChoices[i].seconds
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingMd
                        Repeater {
                            model: vm.statusChips
                            delegate: WaiterChip {
                                required property var modelData
                                objectName: "status_" + modelData.value
                                label: modelData.label
                                selected: modelData.selected
                                onTapped: vm.statusFilter = modelData.value
                            }
                        }
                        Rectangle { width: 1; height: 30; color: AppTheme.lineStrong }
                        Repeater {
                            model: vm.zoneChips
                            delegate: WaiterChip {
                                required property var modelData
                                objectName: "zone_" + modelData.label
                                label: modelData.label
                                selected: modelData.selected
                                onTapped: vm.zoneFilter = modelData.value
                            }
                        }
                    }
                }
            }
            Item { width: 1; height: 2 }
            ListLoadBox {
                width: parent.width
                notice: vm.loadNotice
                onRetry: vm.sync()
            }
        }
        footer: Item {
            width: list.width
            height: vm.contentState === "calls" ? 20 : 300
            Column {
                objectName: "loadingState"
                anchors.centerIn: parent
                visible: vm.contentState === "loading"
                spacing: AppTheme.spacingLg
                BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: parent.visible }
                Label { text: "Fetching live waiter requests from server..."; color: AppTheme.textSecondary }
            }
            Column {
                objectName: "emptyState"
                anchors.centerIn: parent
                visible: vm.contentState === "empty"
                spacing: AppTheme.spacingMd
                StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 56; height: 56; name: "bell"; color: AppTheme.lineStrong }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "No Active Waiter Calls"; font.bold: true; font.pixelSize: AppTheme.fontHeadingSmall; color: AppTheme.textPrimary }
                Label { objectName: "emptyLine"; anchors.horizontalCenter: parent.horizontalCenter; text: vm.emptyLine; color: AppTheme.textSecondary }
                MixedCaseButton { anchors.horizontalCenter: parent.horizontalCenter; visible: vm.canUpdate; text: "Simulate Call Bell"; onClicked: raiseSheet.openSheet() }
            }
        }
        delegate: Item {
            id: row
            required property string kind
            required property string area
            required property string countText
            required property var cards
            width: list.width
            height: kind === "area" ? 30 : 175
            RowLayout {
                visible: row.kind === "area"
                anchors.fill: parent
                spacing: AppTheme.spacingMd
                Label { objectName: "areaTitle"; text: row.area; font.bold: true; font.pixelSize: AppTheme.fontSubheading; color: AppTheme.textPrimary }
                Rectangle {
                    Layout.preferredHeight: 22
                    Layout.preferredWidth: areaCount.implicitWidth + 14
                    radius: 11
                    color: AppTheme.surfaceMuted
                    Label { id: areaCount; objectName: "areaCount"; anchors.centerIn: parent; text: row.countText; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.textSubdued }
                }
                Item { Layout.fillWidth: true }
            }
            Row {
                visible: row.kind === "cards"
                spacing: AppTheme.spacing2xl
                Repeater {
                    model: row.kind === "cards" ? row.cards : []
                    delegate: WaiterCallCard {
                        required property var modelData
                        width: (row.width - 14 * (vm.columns - 1)) / vm.columns
                        height: 175
                        card: modelData
                        canAttend: vm.canUpdate
                        onAttend: (id) => vm.markAttended(id)
                        onOrder: (id) => screen.openOrder(id)
                    }
                }
            }
        }
        ScrollBar.vertical: MarginScrollBar { view: list }
    }

    CompactToastView {
        toast: vm.toast
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.spacing5xl
        z: 10
    }

    RaiseCallSheet {
        id: raiseSheet
        board: vm
    }

    WaiterOrderSheet {
        id: summarySheet
        board: vm
    }

    // A change made in the bill sheet (a payment, a status, a line) reloads the board.
    PosOrderBillSheet {
        id: billSheet
        onOrderChanged: vm.sync()
    }
}
