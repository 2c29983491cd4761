import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The catalogue's header, stat badges and filter panel.
ColumnLayout {
    id: header
    property var catalogue
    signal addRequested()
    spacing: AppTheme.spacingXl
    // A narrow header stacks what stands side by side when wide.
    readonly property bool narrow: catalogue ? catalogue.headerNarrow(width) : false

    component Badge: Rectangle {
        property string label
        property string value
        property color tint
        radius: AppTheme.radiusXl
        color: AppTheme.cardFill
        border.color: AppTheme.divider
        implicitWidth: badgeRow.implicitWidth + 24
        implicitHeight: 56
        RowLayout {
            id: badgeRow
            anchors.centerIn: parent
            spacing: AppTheme.spacingLg
            Rectangle { width: 30; height: 30; radius: 15; color: Qt.rgba(parent.parent.tint.r, parent.parent.tint.g, parent.parent.tint.b, 0.15)
                StrokeIcon { anchors.centerIn: parent; width: 16; height: 16; name: "burger"; color: parent.parent.parent.tint } }
            ColumnLayout {
                spacing: 0
                Label { text: value; font.bold: true; font.pixelSize: AppTheme.fontHeadingSmall; color: AppTheme.textPrimary }
                Label { text: label; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
            }
        }
    }

    GridLayout {
        Layout.fillWidth: true
        columns: header.narrow ? 1 : 2
        rowSpacing: AppTheme.spacingLg
        ColumnLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacing2xs
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingMd
                Label { objectName: "catalogueTitle"; Layout.fillWidth: header.narrow; Layout.maximumWidth: implicitWidth; text: "Menu Items & Catalog"; elide: Text.ElideRight; font.pixelSize: AppTheme.fontHeadline; font.bold: true; color: AppTheme.textPrimary }
                Rectangle {
                    radius: AppTheme.radiusLg; color: AppTheme.amber100
                    implicitWidth: pill.implicitWidth + 14; implicitHeight: pill.implicitHeight + 4
                    Label { id: pill; objectName: "dishesPill"; anchors.centerIn: parent; text: header.catalogue.dishesPill; font.pixelSize: AppTheme.fontCaption; color: AppTheme.amber800 }
                }
            }
            Label {
                Layout.fillWidth: true
                text: "Manage menu dishes, portions, live prices & customer website visibility"
                wrapMode: Text.Wrap
                color: AppTheme.textSecondary
            }
        }
        Button {
            objectName: "addMenuItemButton"
            Layout.alignment: header.narrow ? Qt.AlignLeft : Qt.AlignRight | Qt.AlignVCenter
            text: "Add Menu Item"
            visible: header.catalogue.canCreate
            font.capitalization: Font.MixedCase
            highlighted: true
            onClicked: header.addRequested()
        }
    }

    Flickable {
        Layout.fillWidth: true
        Layout.preferredHeight: 56
        contentWidth: badges.implicitWidth
        clip: true
        flickableDirection: Flickable.HorizontalFlick
        RowLayout {
            id: badges
            spacing: AppTheme.spacingLg
            Badge { label: "Total Items"; value: header.catalogue.countBadge(header.catalogue.totalCount); tint: AppTheme.selection }
            Badge { label: "Vegetarian"; value: header.catalogue.countBadge(header.catalogue.vegCount); tint: AppTheme.green600 }
            Badge { label: "Non-Veg"; value: header.catalogue.countBadge(header.catalogue.nonVegCount); tint: AppTheme.rose600 }
        }
    }

    Rectangle {
        objectName: "filterCard"
        Layout.fillWidth: true
        radius: AppTheme.radius2xl
        color: AppTheme.cardFill
        border.color: AppTheme.divider
        implicitHeight: filters.implicitHeight + 24
        ColumnLayout {
            id: filters
            anchors.fill: parent
            anchors.margins: AppTheme.spacingXl
            spacing: AppTheme.spacingLg
            // Wide: the search, the menu choice and the view switches on one line; narrow: the
            // search on a line of its own.
            GridLayout {
                objectName: "filterRow"
                Layout.fillWidth: true
                columns: header.narrow ? 3 : 4
                columnSpacing: AppTheme.spacingMd
                rowSpacing: AppTheme.spacingMd
                TextField {
                    id: search
                    objectName: "searchField"
                    Layout.fillWidth: true
                    Layout.columnSpan: header.narrow ? 3 : 1
                    placeholderText: "Search dishes by name, ingredients, or description..."
                    text: header.catalogue.searchText
                    onTextEdited: header.catalogue.searchText = text
                    leftPadding: 34
                    StrokeIcon { x: 10; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; name: "eye"; color: AppTheme.textMuted; visible: false }
                    Label { x: 12; anchors.verticalCenter: parent.verticalCenter; text: "🔍"; color: AppTheme.textMuted }
                    ToolButton {
                        objectName: "clearSearch"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: search.text !== ""
                        text: "✕"
                        // The keys stay with the field, ready for the next word.
                        focusPolicy: Qt.NoFocus
                        onClicked: { search.text = ""; header.catalogue.searchText = ""; search.forceActiveFocus() }
                    }
                }
                ComboBox {
                    id: menuBox
                    objectName: "menuSelector"
                    PopupStack.member: true
                    delegate: DropDownEntry { comboBox: menuBox }
                    Layout.preferredWidth: 190
                    Layout.fillWidth: header.narrow
                    model: header.catalogue.menuEntries
                    textRole: "name"
                    valueRole: "id"
                    currentIndex: {
                        const entries = header.catalogue.menuEntries
                        for (let i = 0; i < entries.length; ++i)
                            if (entries[i].id === header.catalogue.selectedMenuId)
                                return i
                        return 0
                    }
                    onActivated: (index) => header.catalogue.selectedMenuId = valueAt(index)
                }
                ToolButton {
                    objectName: "gridToggle"
                    ToolTip.text: "Grid View"; ToolTip.visible: hovered
                    contentItem: StrokeIcon { name: "dashboard"; implicitWidth: 18; implicitHeight: 18; color: header.catalogue.isGridView ? AppTheme.accent : AppTheme.textSecondary }
                    onClicked: header.catalogue.isGridView = true
                }
                ToolButton {
                    objectName: "listToggle"
                    ToolTip.text: "Table / List View"; ToolTip.visible: hovered
                    contentItem: StrokeIcon { name: "menu"; implicitWidth: 18; implicitHeight: 18; color: !header.catalogue.isGridView ? AppTheme.accent : AppTheme.textSecondary }
                    onClicked: header.catalogue.isGridView = false
                }
            }
            Flickable {
                Layout.fillWidth: true
                Layout.preferredHeight: 34
                contentWidth: chips.implicitWidth
                clip: true
                flickableDirection: Flickable.HorizontalFlick
                Row {
                    id: chips
                    spacing: AppTheme.spacingMd
                    Repeater {
                        model: header.catalogue.categoryChips
                        delegate: Rectangle {
                            required property var modelData
                            readonly property bool selected: modelData.selected
                            objectName: "categoryChip_" + modelData.id
                            radius: 16
                            height: 32
                            width: chipText.implicitWidth + 24
                            color: selected ? AppTheme.accent : AppTheme.surfaceMuted
                            Label { id: chipText; anchors.centerIn: parent; text: parent.modelData.name; color: parent.selected ? "white" : AppTheme.textBody; font.bold: parent.selected }
                            MouseArea { anchors.fill: parent; onClicked: header.catalogue.selectedCategoryId = parent.modelData.id }
                        }
                    }
                }
            }
            Flickable {
                Layout.fillWidth: true
                Layout.preferredHeight: 32
                contentWidth: pills.implicitWidth
                clip: true
                flickableDirection: Flickable.HorizontalFlick
                Row {
                    id: pills
                    spacing: AppTheme.spacingMd
                    Label { text: "Diet Type:"; anchors.verticalCenter: parent.verticalCenter; color: AppTheme.textSecondary }
                    Repeater {
                        model: header.catalogue.foodTypePills
                        delegate: Rectangle {
                            required property var modelData
                            readonly property bool selected: header.catalogue.selectedFoodType === modelData.value
                            readonly property color tone: modelData.dotColor !== undefined ? modelData.dotColor : AppTheme.accent
                            objectName: "foodPill_" + modelData.value
                            radius: 15
                            height: 30
                            width: pillRow.implicitWidth + 22
                            color: selected ? Qt.rgba(tone.r, tone.g, tone.b, 0.15) : "transparent"
                            border.color: selected ? tone : AppTheme.divider
                            Row {
                                id: pillRow
                                anchors.centerIn: parent
                                spacing: AppTheme.spacingSm
                                Rectangle { visible: parent.parent.modelData.dotColor !== undefined; width: 8; height: 8; radius: 4; color: parent.parent.tone; anchors.verticalCenter: parent.verticalCenter }
                                Label { text: parent.parent.modelData.label; font.bold: parent.parent.selected; color: AppTheme.textBody }
                            }
                            MouseArea { anchors.fill: parent; onClicked: header.catalogue.selectedFoodType = parent.modelData.value }
                        }
                    }
                }
            }
        }
    }
}
