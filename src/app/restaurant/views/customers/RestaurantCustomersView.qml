import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The customer directory: header with import, export, reload and add, the search as typed, and
// the customers as a table (wide) or cards; a tap opens the order history. Sized to the page it
// scrolls in: the list creates only the rows in view and scrolls with the header.
Item {
    id: screen
    objectName: "customersScreen"
    property string screenName: "RestaurantCustomersView"
    property real viewportHeight: 0
    property int refreshKind: RestaurantMainRouter.None
    implicitWidth: 800
    implicitHeight: viewportHeight > 0 ? viewportHeight : 900
    readonly property bool wide: vm.useTable(list.width)
    readonly property var ratios: [3, 3, 2, 1, 1, 2]
    // Narrow tables shrink the text columns; the figures and the two actions keep their room.
    readonly property int nameWidth: 134
    readonly property int phoneWidth: 94
    readonly property int ordersWidth: 48
    readonly property int spentWidth: 84
    readonly property int actionsWidth: 176
    // Below this the e-mail column gives its room to the names (the order history shows it).
    readonly property bool showEmail: list.width >= 760

    RestaurantCustomersModel { id: vm }
    RestaurantCustomerForm { id: form }
    Component.onCompleted: Qt.callLater(vm.open)

    function openHistory(row) { history.openFor(vm.customerAt(row)) }
    function edit(row) { form.startEdit(vm.customerAt(row)); formDialog.open() }
    function confirmDelete(row) {
        deleteDialog.customer = vm.customerAt(row)
        deleteDialog.question = vm.deleteQuestion(deleteDialog.customer)
        deleteDialog.open()
    }

    component HeadCell: Label {
        property int share: 1
        property int minWidth: 0
        Layout.fillWidth: true
        Layout.preferredWidth: share * 100
        Layout.minimumWidth: minWidth
        font.pixelSize: AppTheme.fontCaption
        font.weight: Font.Bold
        color: AppTheme.textSecondary
    }
    component Avatar: Rectangle {
        property string letter
        width: 34; height: 34; radius: 17
        color: AppTheme.indigo100
        Label { anchors.centerIn: parent; text: parent.letter; font.weight: Font.Bold; color: AppTheme.indigo800 }
    }
    component ActionChip: AdminButton {
        property bool destructive: false
        kind: destructive ? "danger" : "outlined"
        accent: AppTheme.textSecondary
        implicitHeight: 30
        font.pixelSize: AppTheme.fontSmall
    }

    ListView {
        id: list
        objectName: "customerList"
        anchors.fill: parent
        anchors.margins: AppTheme.spacingXl
        clip: true
        spacing: screen.wide ? 0 : 10
        model: vm.loadingOnly ? null : vm
        // No row is current: a current row made anew as the search narrows the list would take
        // the keys from the search field in the header (a new model makes row 0 current again).
        currentIndex: -1
        onModelChanged: currentIndex = -1
        delegate: screen.wide ? tableRow : card
        ScrollBar.vertical: MarginScrollBar { view: list }

        header: Column {
            width: list.width
            spacing: AppTheme.spacingXl
            bottomPadding: AppTheme.spacingXl
            Rectangle {
                width: parent.width
                height: headerColumn.implicitHeight + 28
                radius: AppTheme.radius2xl
                color: "white"
                border.color: AppTheme.divider
                Column {
                    id: headerColumn
                    x: 14; y: 14
                    width: parent.width - 28
                    spacing: AppTheme.spacingXl
                    Flow {
                        id: band
                        width: parent.width
                        spacing: AppTheme.spacingXl
                        Column {
                            width: Math.max(240, band.width - tools.width - 12)
                            Row {
                                spacing: AppTheme.spacingMd
                                Label { text: "Customers"; font.pixelSize: AppTheme.fontHeadline; font.weight: Font.Bold; color: AppTheme.textPrimary }
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    radius: AppTheme.radiusLg; height: 22; width: badge.implicitWidth + 14
                                    color: AppTheme.indigo50
                                    Label { id: badge; objectName: "loadedBadge"; anchors.centerIn: parent; text: vm.loadedCountText; font.weight: Font.Bold; color: AppTheme.indigo800 }
                                }
                            }
                            Label { width: parent.width; wrapMode: Text.Wrap; text: "Manage guest profiles, loyalty visits & order spend history"; color: AppTheme.textSecondary }
                        }
                        Row {
                            id: tools
                            spacing: AppTheme.spacingMd
                            AdminButton { objectName: "importButton"; visible: vm.canCreate; text: "Import"; iconName: "upload"; onClicked: { importer.reset(); importDialog.open() } }
                            AdminButton { objectName: "exportButton"; text: "Export"; iconName: "download"; onClicked: vm.exportCsv() }
                            AdminButton {
                                objectName: "refreshButton"
                                iconName: "refresh"
                                busy: vm.refreshing
                                toolTipText: "Refresh"
                                onClicked: vm.refresh()
                            }
                            AdminButton {
                                objectName: "addCustomerButton"
                                visible: vm.canCreate
                                text: "Add Customer"
                                iconName: "plus"
                                kind: "filled"
                                accent: AppTheme.primary
                                onClicked: { form.startAdd(); formDialog.open() }
                            }
                        }
                    }
                    Rectangle { width: parent.width; height: 1; color: AppTheme.divider }
                    AdminTextField {
                        objectName: "customerSearch"
                        width: parent.width
                        iconName: "search"
                        clearable: true
                        placeholderText: "Search by name, phone or email..."
                        text: vm.searchText
                        onTextChanged: vm.searchText = text
                    }
                }
            }
            Column {
                visible: vm.loadingOnly
                width: parent.width
                spacing: AppTheme.spacingMd
                topPadding: 40
                BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: vm.loadingOnly }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "Loading customers..."; color: AppTheme.textSecondary }
            }
            ListLoadBox {
                width: parent.width
                notice: vm.loadNotice
                onRetry: vm.refresh()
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
                    HeadCell { text: "CUSTOMER"; share: screen.ratios[0]; minWidth: screen.nameWidth }
                    HeadCell { text: "EMAIL"; share: screen.ratios[1]; visible: screen.showEmail }
                    HeadCell { text: "PHONE"; share: screen.ratios[2]; minWidth: screen.phoneWidth }
                    HeadCell { text: "ORDERS"; share: screen.ratios[3]; minWidth: screen.ordersWidth; horizontalAlignment: Text.AlignHCenter }
                    HeadCell { text: "SPENT"; share: screen.ratios[4]; minWidth: screen.spentWidth; horizontalAlignment: Text.AlignRight }
                    HeadCell { text: "ACTION"; share: screen.ratios[5]; minWidth: screen.actionsWidth; horizontalAlignment: Text.AlignRight }
                }
            }
        }

        footer: Column {
            width: list.width
            visible: !vm.loadingOnly
            Rectangle {
                // A failed load shows its error above, not this notice.
                visible: list.count === 0 && !vm.loadNotice.listUnknown
                width: parent.width
                height: empty.implicitHeight
                color: "white"
                border.color: AppTheme.divider
                radius: screen.wide ? 0 : 12
                EmptyNotice {
                    id: empty
                    objectName: "customersEmpty"
                    width: parent.width
                    iconName: "people"
                    title: "No customers found"
                    subtitle: "Add your first customer to get started"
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
            TapHandler { onTapped: screen.openHistory(index) }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacing2xl; anchors.rightMargin: AppTheme.spacing2xl
                spacing: AppTheme.spacingMd
                RowLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[0] * 100
                    Layout.minimumWidth: screen.nameWidth
                    spacing: AppTheme.spacingMd
                    Avatar { letter: model.initial }
                    Label { Layout.fillWidth: true; text: model.name; elide: Text.ElideRight; font.weight: Font.DemiBold }
                }
                Label { visible: screen.showEmail; Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[1] * 100; text: model.emailCell; elide: Text.ElideRight; color: AppTheme.textSecondary }
                Label { Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[2] * 100; Layout.minimumWidth: screen.phoneWidth; text: model.phoneCell; elide: Text.ElideRight }
                Item {
                    Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[3] * 100
                    Layout.minimumWidth: screen.ordersWidth
                    implicitHeight: 22
                    Rectangle {
                        anchors.centerIn: parent
                        radius: AppTheme.radiusLg; height: 22; width: ordersLabel.implicitWidth + 14
                        color: AppTheme.surfaceMuted
                        Label { id: ordersLabel; anchors.centerIn: parent; text: model.orders; font.weight: Font.Bold }
                    }
                }
                Label { Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[4] * 100; Layout.minimumWidth: screen.spentWidth; text: model.spendText; horizontalAlignment: Text.AlignRight; font.weight: Font.Bold }
                Row {
                    Layout.fillWidth: true; Layout.preferredWidth: screen.ratios[5] * 100
                    Layout.minimumWidth: Math.max(screen.actionsWidth, implicitWidth)
                    layoutDirection: Qt.RightToLeft
                    spacing: AppTheme.spacingSm
                    ActionChip { objectName: "deleteChip"; visible: vm.canDelete; text: "Delete"; iconName: "trash"; destructive: true; onClicked: screen.confirmDelete(index) }
                    ActionChip { objectName: "updateChip"; visible: vm.canUpdate; text: "Update"; iconName: "pencil"; onClicked: screen.edit(index) }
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
            TapHandler { onTapped: screen.openHistory(index) }
            Column {
                id: cardColumn
                x: 12; y: 12
                width: parent.width - 24
                spacing: AppTheme.spacingMd
                RowLayout {
                    width: parent.width
                    spacing: AppTheme.spacingLg
                    Avatar { letter: model.initial }
                    Column {
                        Layout.fillWidth: true
                        Label { width: parent.width; text: model.name; font.weight: Font.Bold; elide: Text.ElideRight }
                        Label { visible: model.email.length > 0; width: parent.width; text: model.email; elide: Text.ElideRight; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                    }
                    Column {
                        Label { anchors.right: parent.right; text: model.spendText; font.weight: Font.Bold }
                        Label { anchors.right: parent.right; text: model.orders + " orders"; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                    }
                }
                Row {
                    visible: model.phone.length > 0
                    spacing: AppTheme.spacingSm
                    StrokeIcon { width: 14; height: 14; name: "phone"; color: AppTheme.textMuted; anchors.verticalCenter: parent.verticalCenter }
                    Label { text: model.phone }
                }
                Rectangle { width: parent.width; height: 1; color: AppTheme.divider }
                RowLayout {
                    width: parent.width
                    spacing: AppTheme.spacingSm
                    ActionChip { Layout.fillWidth: true; Layout.preferredWidth: 1; text: "Orders"; iconName: "receipt"; onClicked: screen.openHistory(index) }
                    ActionChip { objectName: "updateChip"; visible: vm.canUpdate; Layout.fillWidth: true; Layout.preferredWidth: 1; text: "Update"; iconName: "pencil"; onClicked: screen.edit(index) }
                    ActionChip { objectName: "deleteChip"; visible: vm.canDelete; Layout.fillWidth: true; Layout.preferredWidth: 1; text: "Delete"; iconName: "trash"; destructive: true; onClicked: screen.confirmDelete(index) }
                }
            }
        }
    }

    CustomerFormDialog { id: formDialog; form: form }
    CustomerOrdersDialog { id: history }
    RestaurantCustomerImport { id: importer }
    CustomerImportDialog { id: importDialog; importer: importer }
    AdminConfirmDialog {
        id: deleteDialog
        objectName: "deleteCustomerDialog"
        property var customer
        titleText: "Delete Customer?"
        onAccepted: vm.deleteCustomer(customer)
    }
}
