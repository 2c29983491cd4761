import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quenmora

// The menu panel: search, category dropdown and "Reset"; the menu chips; the dish grid with
// its pull-down refresh.
Item {
    id: panel
    objectName: "posMenuPanel"
    clip: true

    PosMenuPanelModel {
        id: pm
        onSearchCleared: searchField.text = ""
    }
    readonly property alias model: pm
    Connections {
        target: pm.grid
        function onSheetRequested(row) { panel.openSheet(row) }
    }

    function openSheet(row) {
        const shown = sheet.ready()
        shown.model.dish = pm.grid.dish(row)
        shown.open()
    }

    Row {
        id: tools
        width: parent.width
        height: 36
        spacing: AppTheme.spacingMd
        Rectangle {
            id: searchBox
            width: tools.width - categoryBox.width - resetButton.width - 16
            height: 36
            radius: AppTheme.radiusLg
            color: "white"
            border.color: searchField.activeFocus ? AppTheme.selection : AppTheme.divider
            TapHandler { onTapped: searchField.forceActiveFocus() }
            StrokeIcon {
                id: searchIcon
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 16; height: 16
                name: "search"
                color: AppTheme.textSecondary
            }
            TextField {
                id: searchField
                objectName: "posSearchField"
                anchors.left: searchIcon.right
                anchors.right: clearMark.visible ? clearMark.left : parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: AppTheme.spacingXs
                anchors.rightMargin: AppTheme.spacingSm
                text: pm.initialSearchText
                placeholderText: "Search your menu item here"
                font.family: AppTheme.bodyFont
                font.pixelSize: AppTheme.fontBody
                background: null
                topPadding: 0; bottomPadding: 0
                onTextEdited: pm.setSearchText(text)
            }
            StrokeIcon {
                id: clearMark
                objectName: "posSearchClear"
                visible: pm.showsClearMark
                anchors.right: parent.right
                anchors.rightMargin: AppTheme.spacingLg
                anchors.verticalCenter: parent.verticalCenter
                width: 14; height: 14
                name: "close"
                color: AppTheme.textSecondary
                TapHandler { onTapped: pm.clearSearch() }
            }
        }
        ComboBox {
            id: categoryBox
            objectName: "posCategoryDropdown"
            PopupStack.member: true
            delegate: DropDownEntry { comboBox: categoryBox }
            width: Math.max(140, Math.min(185, tools.width * 0.25))
            height: 36
            model: pm.categoryEntries
            textRole: "label"
            valueRole: "value"
            currentIndex: pm.shownCategoryIndex
            font.family: AppTheme.bodyFont
            font.pixelSize: AppTheme.fontSmall
            onActivated: pm.chooseCategory(currentValue)
            background: Rectangle {
                radius: AppTheme.radiusLg
                color: "white"
                border.color: pm.categoryHighlighted ? AppTheme.primary : AppTheme.divider
            }
        }
        PosButton {
            id: resetButton
            objectName: "posResetButton"
            height: 36
            text: "Reset"
            onClicked: pm.reset()
        }
    }

    ListView {
        id: chips
        objectName: "posMenuChips"
        anchors.top: tools.bottom
        anchors.topMargin: AppTheme.spacingLg
        width: parent.width
        height: 30
        orientation: ListView.Horizontal
        spacing: AppTheme.spacingMd
        clip: true
        model: pm.menuChips
        delegate: Rectangle {
            required property var modelData
            height: 30
            width: chipRow.implicitWidth + 20
            radius: 15
            color: modelData.selected ? AppTheme.selection : "white"
            border.color: modelData.selected ? AppTheme.selection : AppTheme.divider
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: AppTheme.spacingSm
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.name
                    font.family: AppTheme.titleFont
                    font.pixelSize: AppTheme.fontSmall
                    font.weight: modelData.selected ? Font.Bold : Font.Medium
                    color: modelData.selected ? "white" : AppTheme.textPrimary
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    height: 18
                    width: Math.max(18, countLabel.implicitWidth + 10)
                    radius: 9
                    color: modelData.selected ? Qt.rgba(1, 1, 1, 0.25) : AppTheme.surfaceMuted
                    Label {
                        id: countLabel
                        anchors.centerIn: parent
                        text: modelData.count
                        font.pixelSize: AppTheme.fontTiny
                        font.weight: Font.Bold
                        color: modelData.selected ? "white" : AppTheme.textSecondary
                    }
                }
            }
            TapHandler { onTapped: pm.selectMenu(modelData.id) }
        }
    }

    Item {
        id: gridArea
        anchors.top: chips.bottom
        anchors.topMargin: AppTheme.spacingLg
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        readonly property int columns: PosRules.gridColumns(width)

        GridView {
            id: grid
            objectName: "posDishGrid"
            // One spacing wider than the area, so that every cell holds a tile and its gap.
            width: gridArea.width + 10
            height: gridArea.height
            cellWidth: (gridArea.width + 10) / gridArea.columns - 0.001
            cellHeight: 232 + 10
            model: pm.grid
            cacheBuffer: 240
            // Tiles that leave are kept for the next ones to come (a search keystroke rebinds
            // tiles instead of making them anew).
            reuseItems: true
            boundsBehavior: Flickable.DragAndOvershootBounds
            property bool refreshing: false
            onDragEnded: {
                if (!refreshing && contentY < originY - 70) {
                    refreshing = true
                    pm.refresh(function() { grid.refreshing = false })
                }
            }
            delegate: PosMenuTile {
                width: PosRules.tileWidth(gridArea.width)
                height: 232
                onOpenRequested: panel.openSheet(index)
                onAddRequested: pm.grid.add(index)
                onIncreaseRequested: pm.grid.increase(index)
                onDecreaseRequested: pm.grid.decrease(index)
            }
        }
        BusyIndicator {
            objectName: "posRefreshIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            width: 34; height: 34
            Material.accent: AppTheme.selection
            running: grid.refreshing
            visible: grid.refreshing || grid.contentY < grid.originY - 20
        }

        Column {
            objectName: "posEmptyNotice"
            visible: pm.showsEmptyNotice
            anchors.centerIn: parent
            spacing: AppTheme.spacingMd
            StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 40; name: "box"; color: AppTheme.textMuted }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "No record found"
                font.family: AppTheme.titleFont
                font.pixelSize: AppTheme.fontSubheading
                font.weight: Font.Bold
                color: AppTheme.textPrimary
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: AppTheme.spacingSm
                StrokeIcon { width: 14; height: 14; name: "check"; color: AppTheme.green600 }
                Label { text: "Displaying all items."; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
            }
        }
    }

    OnDemand { id: sheet; sourceComponent: PosItemCustomizationSheet {} }
}
