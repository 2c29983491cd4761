import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Sub-view 5: the tables by area in cards, a compact grid or a floor plan. As high as the
// shell's viewport; one list scrolls the header away and creates only the rows in view.
Item {
    id: screen
    property string screenName: "RestaurantTablesView"
    property Item mainScreen
    property real viewportHeight: 0
    readonly property alias screenModel: tables
    readonly property alias actionsSheet: sheet
    readonly property alias billDialog: bill
    readonly property alias paymentDialog: payment
    readonly property alias tableForm: form
    implicitHeight: viewportHeight > 0 ? viewportHeight : 900

    RestaurantTablesScreen {
        id: tables
        availableWidth: list.width
        payment: payment.model
        onPaymentRequested: (request) => payment.show(request.existingOrderId, request.customAmount, request.customOrderNumber, undefined, request.order)
    }
    Component.onCompleted: Qt.callLater(tables.load)

    function openCell(cell) { sheet.openFor(cell) }
    function cardAction(cell, action) {
        if (action === RestaurantTablesScreen.ShowOrder)
            bill.openFor(cell.tableId)
        else
            tables.cardAction(cell.tableId, action)
    }

    ListView {
        id: list
        objectName: "tablesList"
        anchors.fill: parent
        anchors.leftMargin: AppTheme.spacing3xl
        anchors.rightMargin: AppTheme.spacing3xl
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        currentIndex: -1
        keyNavigationEnabled: false
        model: tables
        header: TablesHeader {
            width: list.width
            screenModel: tables
            onAddRequested: form.openAdd()
        }
        footer: Item {
            width: list.width
            height: tables.empty ? 240 : 20
            Column {
                objectName: "emptyPanel"
                visible: tables.empty
                anchors.centerIn: parent
                spacing: AppTheme.spacingLg
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "🍽"; font.pixelSize: AppTheme.fontDisplayLarge; color: AppTheme.textMuted }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "No tables match the selected filters"; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSubheading }
                SlateButton {
                    objectName: "emptyAddTable"
                    visible: tables.canCreate
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Add Table"
                    onClicked: form.openAdd()
                }
            }
        }
        delegate: Item {
            id: row
            required property string kind
            required property string title
            required property string countText
            required property var cells
            width: list.width
            height: kind === "section" ? 48
                    : tables.viewType === "list" ? tables.cardHeight + tables.gap
                    : cellWidth + tables.gap
            readonly property real cellWidth: (width - tables.gap * (tables.columns - 1)) / tables.columns
            RowLayout {
                visible: row.kind === "section"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.bottomMargin: AppTheme.spacingLg
                spacing: AppTheme.spacingMd
                Label { objectName: "sectionTitle"; text: row.title; font.pixelSize: AppTheme.fontHeading; font.weight: Font.ExtraBold; color: AppTheme.textPrimary }
                Rectangle {
                    radius: AppTheme.radiusLg
                    color: AppTheme.divider
                    implicitWidth: countLabel.implicitWidth + 14
                    implicitHeight: 22
                    Label { id: countLabel; objectName: "sectionCount"; anchors.centerIn: parent; text: row.countText; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textBody }
                }
            }
            Rectangle {
                visible: row.kind === "tables" && tables.viewType === "layout"
                anchors.fill: parent
                anchors.bottomMargin: tables.gap / 2
                radius: AppTheme.radiusLg
                color: AppTheme.surfaceSubtle
            }
            Row {
                visible: row.kind === "tables"
                spacing: tables.gap
                Repeater {
                    model: row.kind === "tables" ? row.cells : []
                    Loader {
                        id: cellLoader
                        required property var modelData
                        width: row.cellWidth
                        height: tables.viewType === "list" ? tables.cardHeight : row.cellWidth
                        sourceComponent: tables.viewType === "grid" ? tileComponent
                                         : tables.viewType === "layout" ? floorComponent : cardComponent
                        Component {
                            id: cardComponent
                            TableCard {
                                cell: cellLoader.modelData
                                canEdit: tables.canUpdate
                                onActionRequested: (action) => screen.cardAction(cell, action)
                                onEditRequested: form.openEdit(cell.tableId)
                                onMoreRequested: screen.openCell(cell)
                            }
                        }
                        Component {
                            id: tileComponent
                            TableTile { cell: cellLoader.modelData; onTapped: screen.openCell(cell) }
                        }
                        Component {
                            id: floorComponent
                            FloorTableCell { cell: cellLoader.modelData; onTapped: screen.openCell(cell) }
                        }
                    }
                }
            }
        }
        ScrollBar.vertical: MarginScrollBar { view: list }
    }

    TableActionsSheet { id: sheet; screenModel: tables; onRegenerateRequested: (id) => regenerateConfirm.ask(id) }
    // A new QR code replaces the table's printed ones: asked first, one regeneration per confirmation.
    AdminConfirmDialog {
        id: regenerateConfirm
        objectName: "regenerateConfirm"
        property string tableId
        iconName: "refresh"
        function ask(id) {
            const texts = tables.regenerateAsk(id)
            if (texts.title === undefined)
                return
            tableId = id
            titleText = texts.title
            question = texts.question
            actionText = texts.action
            open()
        }
        onAccepted: tables.regenerateQr(tableId)
    }
    TableBillDialog { id: bill; screenModel: tables }
    // "Settle & Free": the table's order is paid here; its payment frees the table.
    PosPaymentDialog {
        id: payment
        onClosed: tables.paymentClosed()
        onReceiptRequested: (order, lines) => preview.openFor(false, order, lines)
    }
    PosReceiptPreview { id: preview }
    TableFormDialog { id: form }
}
