import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Sub-view 19: the Add Menu Item page. Its header links to the catalogue, opens the bulk upload
// sheet and the Add Menu dialog; below it the item creation form, made anew after each save.
// The page scrolls by itself and reloads the catalogue when pulled down.
Item {
    id: page
    objectName: "menusPage"
    property string screenName: "RestaurantMenusView"
    property Item mainScreen
    readonly property alias addMenuDialog: addMenuDialog
    readonly property alias bulkSheet: bulkSheet
    readonly property Item itemView: formLoader.item

    RestaurantMenusPage { id: pageModel }
    Component.onCompleted: pageModel.open()

    Flickable {
        id: flick
        objectName: "pageFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        property bool refreshing: false
        onDragEnded: {
            if (!refreshing && contentY < originY - 70) {
                refreshing = true
                pageModel.refresh(function() { flick.refreshing = false })
            }
        }
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 16; y: 16
            width: flick.width - 32
            spacing: AppTheme.spacing3xl

            Flow {
                Layout.fillWidth: true
                spacing: AppTheme.spacingXl
                Column {
                    width: Math.min(implicitWidth, column.width)
                    spacing: AppTheme.spacingXs
                    Row {
                        spacing: AppTheme.spacingMd
                        Label { text: "Add Menu Item"; font.pixelSize: AppTheme.fontHeadline; font.bold: true; color: AppTheme.textPrimary }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            radius: 9; height: 20; width: badge.implicitWidth + 14; color: AppTheme.amber100
                            Label { id: badge; anchors.centerIn: parent; text: "Item Creation"; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.amber700 }
                        }
                    }
                    Label { text: "Configure dish details, portions, pricing & menu assignment"; color: AppTheme.textSecondary }
                }
                Row {
                    spacing: AppTheme.spacingMd
                    MixedCaseButton { objectName: "viewItemsButton"; text: pageModel.viewItemsText; onClicked: pageModel.openCatalogue() }
                    MixedCaseButton { objectName: "bulkUploadButton"; visible: pageModel.canImport; text: "Bulk Upload"; onClicked: bulkSheet.openFresh() }
                    MixedCaseButton { objectName: "addMenuButton"; visible: pageModel.canAddMenu; text: "Add Menu"; highlighted: true; onClicked: addMenuDialog.openFresh() }
                }
            }

            Loader {
                id: formLoader
                Layout.fillWidth: true
                Layout.preferredHeight: item ? item.implicitHeight : 0
                sourceComponent: formComponent
            }
        }
    }
    BusyIndicator {
        objectName: "refreshIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 6
        width: 34; height: 34
        running: flick.refreshing
        visible: running
    }

    Component {
        id: formComponent
        RestaurantCreateMenuItemView {
            onCancelRequested: pageModel.cancel()
            onSaved: (name) => {
                pageModel.itemSaved(name)
                // A new, empty form in place of the saved one.
                formLoader.sourceComponent = null
                formLoader.sourceComponent = formComponent
            }
        }
    }

    AddMenuDialog { id: addMenuDialog; width: Math.min(440, page.width - 32) }
    MenuBulkUploadSheet { id: bulkSheet }
}
