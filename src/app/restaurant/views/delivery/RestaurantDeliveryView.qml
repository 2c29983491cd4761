import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Delivery executives: the header with counts, refresh, export and add; the search with status
// chips; the riders as a table (wide) or cards with their order count, status and actions.
// Sized to the page it scrolls in: the list creates only the rows in view.
Item {
    id: screen
    objectName: "deliveryScreen"
    property string screenName: "RestaurantDeliveryView"
    property real viewportHeight: 0
    property int refreshKind: RestaurantMainRouter.None
    implicitWidth: 800
    implicitHeight: viewportHeight > 0 ? viewportHeight : 900
    readonly property bool wide: vm.useTable(list.width)
    readonly property var ratios: [3, 3, 2, 2, 2]

    RestaurantDeliveryModel { id: vm; onDeleteFinished: (accepted) => { if (accepted) deleteDialog.close() } }
    RestaurantDeliveryExecutiveForm { id: form }
    Component.onCompleted: Qt.callLater(vm.open)

    function edit(row) { form.startEdit(vm.executiveAt(row)); formDialog.open() }
    function confirmDelete(row) {
        const rider = vm.executiveAt(row)
        vm.askDelete(rider)
        deleteDialog.question = vm.deleteQuestion(rider)
        deleteDialog.open()
    }
    function showOrders(row) {
        const rider = vm.executiveAt(row)
        ordersDialog.openFor(rider, vm.orderCards(rider), vm.ordersHeading(rider))
    }

    component HeadCell: Label {
        property int share: 1
        Layout.fillWidth: true
        Layout.preferredWidth: share * 100
        font.pixelSize: AppTheme.fontCaption
        font.weight: Font.Bold
        color: AppTheme.textSecondary
    }
    component Avatar: Rectangle {
        property string letter
        width: 34; height: 34; radius: 17
        color: AppTheme.blue100
        Label { anchors.centerIn: parent; text: parent.letter; font.weight: Font.Bold; color: AppTheme.blue700 }
    }
    component Badge: Rectangle {
        property color tint
        property string label
        radius: AppTheme.radiusLg
        implicitHeight: 22
        implicitWidth: badgeLabel.implicitWidth + 16
        color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
        border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.4)
        Label { id: badgeLabel; anchors.centerIn: parent; text: parent.label; color: parent.tint; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold }
    }
    component CountChip: AbstractButton {
        id: chip
        implicitHeight: 26
        implicitWidth: chipRow.implicitWidth + 14
        background: Rectangle { radius: AppTheme.radiusMd; color: chip.hovered ? AppTheme.indigo100 : AppTheme.indigo50 }
        contentItem: Item {
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: AppTheme.spacingXs
                Label { text: chip.text; font.pixelSize: AppTheme.fontSmall; font.weight: Font.Bold; color: AppTheme.indigo800 }
                StrokeIcon { width: 12; height: 12; name: "link"; color: AppTheme.indigo800; anchors.verticalCenter: parent.verticalCenter }
            }
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
    component ActionButton: AdminButton {
        property bool destructive: false
        kind: destructive ? "danger" : "outlined"
        accent: AppTheme.textSecondary
        implicitHeight: 30
        font.pixelSize: AppTheme.fontSmall
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: vm.loadingOnly
        running: visible
    }

    ListView {
        id: list
        objectName: "riderList"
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
            Flow {
                id: band
                width: parent.width
                spacing: AppTheme.spacingXl
                Column {
                    width: Math.max(240, band.width - tools.width - 12)
                    Row {
                        spacing: AppTheme.spacingMd
                        Label { text: "Delivery Executive"; font.pixelSize: AppTheme.fontHeadline; font.weight: Font.Bold; color: AppTheme.textPrimary }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            radius: AppTheme.radiusLg; height: 22; width: totalChip.implicitWidth + 14
                            color: AppTheme.indigo50
                            Label { id: totalChip; objectName: "totalChip"; anchors.centerIn: parent; text: vm.totalChipText; font.weight: Font.Bold; color: AppTheme.indigo800 }
                        }
                    }
                    Label { objectName: "summaryText"; text: vm.summaryText; color: AppTheme.textSecondary }
                }
                Row {
                    id: tools
                    spacing: AppTheme.spacingMd
                    AdminButton { objectName: "refreshButton"; iconName: "refresh"; toolTipText: "Refresh"; onClicked: vm.refresh() }
                    AdminButton { objectName: "exportButton"; text: "Export"; iconName: "download"; onClicked: vm.exportCsv() }
                    AdminButton {
                        objectName: "addExecutiveButton"
                        visible: vm.canManage
                        text: "Add Executive"
                        iconName: "plus"
                        kind: "filled"
                        accent: AppTheme.primary
                        onClicked: { form.startAdd(); formDialog.open() }
                    }
                }
            }
            AdminTextField {
                objectName: "riderSearch"
                width: parent.width
                iconName: "search"
                clearable: true
                placeholderText: "Search by executive name or phone number..."
                text: vm.searchText
                onTextChanged: vm.searchText = text
            }
            ListView {
                objectName: "statusChips"
                width: parent.width
                height: 34
                orientation: ListView.Horizontal
                spacing: AppTheme.spacingMd
                clip: true
                model: ["All", "Available", "On Delivery", "Inactive"]
                delegate: AdminChip {
                    required property string modelData
                    objectName: "chip_" + modelData
                    text: modelData
                    dotColor: vm.chipDotColor(modelData) || "transparent"
                    selected: vm.statusFilter === modelData
                    onClicked: vm.statusFilter = modelData
                }
            }
            ListLoadBox {
                width: parent.width
                notice: vm.loadNotice
                onRetry: vm.refresh()
            }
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
                    HeadCell { text: "NAME"; share: screen.ratios[0] }
                    HeadCell { text: "PHONE"; share: screen.ratios[1] }
                    HeadCell { text: "TOTAL ORDER"; share: screen.ratios[2] }
                    HeadCell { text: "STATUS"; share: screen.ratios[3] }
                    HeadCell { text: "ACTION"; share: screen.ratios[4]; horizontalAlignment: Text.AlignRight }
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
                    objectName: "ridersEmpty"
                    width: parent.width
                    iconName: "moped"
                    title: "No delivery executives found"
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
            color: "white"
            border.color: AppTheme.divider
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing2xl; anchors.rightMargin: AppTheme.spacing2xl
                spacing: AppTheme.spacingMd
                RowLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[0] * 100
                    spacing: AppTheme.spacingMd
                    Avatar { letter: model.initial }
                    Label { Layout.fillWidth: true; text: model.name; elide: Text.ElideRight; font.weight: Font.DemiBold }
                }
                Row {
                    Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[1] * 100
                    spacing: AppTheme.spacingSm
                    StrokeIcon { width: 14; height: 14; name: "phone"; color: AppTheme.textMuted; anchors.verticalCenter: parent.verticalCenter }
                    Label { text: model.phoneText }
                }
                Item {
                    Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[2] * 100
                    implicitHeight: 26
                    CountChip { objectName: "ordersChip"; text: model.orderCountText; onClicked: screen.showOrders(index) }
                }
                Item {
                    Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[3] * 100
                    implicitHeight: 22
                    Badge { tint: model.badgeColor; label: model.badgeText }
                }
                Row {
                    Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[4] * 100
                    layoutDirection: Qt.RightToLeft
                    spacing: AppTheme.spacingSm
                    ActionButton { objectName: "deleteButton"; visible: vm.canManage; text: "Delete"; iconName: "trash"; destructive: true; onClicked: screen.confirmDelete(index) }
                    ActionButton { objectName: "updateButton"; visible: vm.canManage; text: "Update"; iconName: "pencil"; onClicked: screen.edit(index) }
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
                    spacing: AppTheme.spacingLg
                    Avatar { letter: model.initial }
                    Label { Layout.fillWidth: true; text: model.name; elide: Text.ElideRight; font.weight: Font.Bold }
                    CountChip { text: model.orderCountText; onClicked: screen.showOrders(index) }
                }
                RowLayout {
                    width: parent.width
                    StrokeIcon { Layout.preferredWidth: 14; Layout.preferredHeight: 14; name: "phone"; color: AppTheme.textMuted }
                    Label { Layout.fillWidth: true; text: model.phoneText }
                    Badge { tint: model.badgeColor; label: model.badgeText }
                }
                Rectangle { visible: vm.canManage; width: parent.width; height: 1; color: AppTheme.divider }
                Row {
                    visible: vm.canManage
                    anchors.right: parent.right
                    spacing: AppTheme.spacingSm
                    ActionButton { objectName: "updateButton"; text: "Update"; iconName: "pencil"; onClicked: screen.edit(index) }
                    ActionButton { objectName: "deleteButton"; text: "Delete"; iconName: "trash"; destructive: true; onClicked: screen.confirmDelete(index) }
                }
            }
        }
    }

    DeliveryExecutiveFormDialog { id: formDialog; form: form }
    DeliveryOrdersDialog { id: ordersDialog }
    Dialog {
        id: deleteDialog
        objectName: "deleteRiderDialog"
        PopupStack.member: true
        property string question
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(440, parent ? parent.width - 32 : 440)
        onClosed: vm.cancelDelete()
        header: RowLayout {
            spacing: AppTheme.spacingLg
            StrokeIcon { Layout.leftMargin: AppTheme.spacing4xl; Layout.topMargin: AppTheme.spacing3xl; Layout.preferredWidth: 20; Layout.preferredHeight: 20; name: "trash"; color: AppTheme.red500 }
            Label { Layout.topMargin: AppTheme.spacing3xl; Layout.fillWidth: true; text: "Delete Executive?"; font.pixelSize: AppTheme.fontTitle; font.weight: Font.Bold }
        }
        Label { width: parent ? parent.width : 380; wrapMode: Text.Wrap; text: deleteDialog.question; color: AppTheme.textSecondary }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            spacing: AppTheme.spacingMd
            padding: AppTheme.spacing3xl
            AdminButton { objectName: "confirmDeleteRider"; OneTap.writes: true; text: "Delete"; kind: "filled"; accent: AppTheme.red500; onClicked: vm.confirmDelete() }
            AdminButton { text: "Cancel"; kind: "plain"; onClicked: deleteDialog.close() }
        }
    }
}
