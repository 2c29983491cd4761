import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quenmora

// Sub-view 8: the dish catalogue. One virtual grid (one column in list mode) scrolls the
// header, the filters and the dishes together and refreshes when pulled down.
Item {
    id: screen
    property string screenName: "RestaurantMenuView"
    property Item mainScreen
    readonly property alias itemPanel: panel

    RestaurantMenuCatalogue { id: catalogueModel }

    Component.onCompleted: catalogueModel.load()

    GridView {
        id: grid
        objectName: "dishGrid"
        anchors.fill: parent
        anchors.leftMargin: AppTheme.spacing3xl
        anchors.rightMargin: AppTheme.spacing3xl
        readonly property int columns: catalogueModel.isGridView ? catalogueModel.gridColumns(width) : 1
        property bool refreshing: false
        cellWidth: Math.floor(width / columns)
        cellHeight: catalogueModel.isGridView ? 164 : 86
        model: catalogueModel
        // No dish is current: a current dish made anew by every key of the search would take
        // the keys from the search field in the header.
        currentIndex: -1
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        header: Item {
            width: grid.width
            height: head.implicitHeight + 28 + (loads.visible ? loads.height + 12 : 0)
            MenuCatalogueHeader {
                id: head
                y: 12
                width: parent.width
                catalogue: catalogueModel
                onAddRequested: catalogueModel.whenAllowed("Create Menu Item", () => panel.openAdd())
            }
            ListLoadBox {
                id: loads
                y: head.y + head.implicitHeight + 12
                width: parent.width
                notice: catalogueModel.loadNotice
                onRetry: catalogueModel.load()
            }
        }
        footer: Item {
            width: grid.width
            height: catalogueModel.contentState === "items" ? 20 : 260
            BusyIndicator {
                objectName: "catalogueSpinner"
                anchors.centerIn: parent
                running: catalogueModel.contentState === "loading"
                visible: running
            }
            Column {
                objectName: "emptyPanel"
                anchors.centerIn: parent
                spacing: AppTheme.spacingSm
                visible: catalogueModel.contentState === "empty"
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "🍽"; font.pixelSize: AppTheme.fontDisplayLarge; color: AppTheme.textMuted }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "No Menu Items Found"; font.bold: true; font.pixelSize: AppTheme.fontHeading; color: AppTheme.textPrimary }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "Try adjusting your filters or search keywords"; color: AppTheme.textSecondary }
            }
        }
        delegate: Item {
            id: cell
            required property int index
            required property string itemId
            required property string name
            required property string priceText
            required property string categoryLabel
            required property string descriptionText
            required property string preparationText
            required property string imageSource
            required property color foodColor
            required property bool isAvailable
            required property var record
            width: grid.cellWidth
            height: grid.cellHeight
            Loader {
                width: parent.width - 10
                sourceComponent: catalogueModel.isGridView ? cardComponent : rowComponent
            }
            Component {
                id: cardComponent
                MenuDishCard {
                    catalogue: catalogueModel
                    itemId: cell.itemId; name: cell.name; priceText: cell.priceText; categoryLabel: cell.categoryLabel
                    descriptionText: cell.descriptionText; preparationText: cell.preparationText
                    imageSource: cell.imageSource; foodColor: cell.foodColor; available: cell.isAvailable
                    onEditRequested: catalogueModel.whenAllowed("Update Menu Item", () => panel.openEdit(cell.record))
                    onDeleteRequested: deleteDialog.ask(cell.itemId, cell.name)
                }
            }
            Component {
                id: rowComponent
                MenuDishRow {
                    catalogue: catalogueModel
                    itemId: cell.itemId; name: cell.name; priceText: cell.priceText; categoryLabel: cell.categoryLabel
                    descriptionText: cell.descriptionText; preparationText: cell.preparationText
                    imageSource: cell.imageSource; foodColor: cell.foodColor; available: cell.isAvailable
                    onEditRequested: catalogueModel.whenAllowed("Update Menu Item", () => panel.openEdit(cell.record))
                    onDeleteRequested: deleteDialog.ask(cell.itemId, cell.name)
                }
            }
        }
        onDragEnded: {
            if (!refreshing && contentY < originY - 70) {
                refreshing = true
                catalogueModel.refresh(function() { grid.refreshing = false })
            }
        }
        ScrollBar.vertical: MarginScrollBar { view: grid }
    }
    BusyIndicator {
        objectName: "refreshIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 6
        width: 34; height: 34
        running: grid.refreshing
        visible: running
    }

    WriteDialog {
        id: deleteDialog
        objectName: "deleteDialog"
        property string itemId
        property string itemName
        function ask(id, name) { itemId = id; itemName = name; open() }
        anchors.centerIn: Overlay.overlay
        focus: true
        // Never 0 wide, not even before the screen has its width: the wrapped message would loop.
        width: screen.width > 0 ? Math.min(420, screen.width - 40) : 420
        modal: true
        title: "🗑 Delete Menu Item"
        Label {
            width: parent.width
            text: catalogueModel.deleteMessage(deleteDialog.itemName)
            wrapMode: Text.Wrap
        }
        footer: DialogButtonBox {
            Button { text: "Cancel"; flat: true; font.capitalization: Font.MixedCase; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
            Button {
                objectName: "confirmDelete"
                OneTap.writes: true
                text: "Delete"
                font.capitalization: Font.MixedCase
                Material.background: AppTheme.danger; Material.foreground: "white"
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onConfirmed: catalogueModel.deleteItem(itemId, itemName)
    }

    MenuItemPanel { id: panel }
}
