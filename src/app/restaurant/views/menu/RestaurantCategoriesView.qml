import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quenmora

// Sub-view 20: item categories with their dish counts, a search, the table (from 640 wide) or
// cards, the add, rename and delete dialogs and the sort dialog. Sized to the visible area of
// the page it scrolls in, so its list creates only the rows in view.
Item {
    id: screen
    objectName: "categoriesScreen"
    property string screenName: "RestaurantCategoriesView"
    property real viewportHeight: 800
    width: parent ? parent.width : 800
    implicitHeight: Math.max(480, viewportHeight)
    height: implicitHeight
    readonly property bool narrow: categories.isNarrow(width)
    readonly property alias nameDialog: nameDialog
    readonly property alias deleteDialog: deleteDialog
    readonly property alias sortDialog: sortDialog

    RestaurantCategoriesModel { id: categories }
    Component.onCompleted: Qt.callLater(categories.open)

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.spacing3xl
        spacing: AppTheme.spacingXl

        ListLoadBox {
            Layout.fillWidth: true
            notice: categories.loadNotice
            onRetry: categories.open()
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 28
            radius: AppTheme.radiusXl
            color: AppTheme.cardFill
            border.color: AppTheme.divider
            ColumnLayout {
                id: header
                x: 14; y: 14
                width: parent.width - 28
                spacing: AppTheme.spacingXl
                Label { text: "Item Categories"; font.pixelSize: AppTheme.fontHeadline; font.bold: true; color: AppTheme.textPrimary }
                GridLayout {
                    Layout.fillWidth: true
                    columns: screen.narrow ? 2 : 4
                    columnSpacing: AppTheme.spacingLg
                    rowSpacing: AppTheme.spacingLg
                    TextField {
                        id: search
                        objectName: "categorySearch"
                        Layout.columnSpan: screen.narrow ? 2 : 1
                        Layout.fillWidth: screen.narrow
                        Layout.preferredWidth: screen.narrow ? -1 : 280
                        placeholderText: "Search categories by name..."
                        leftPadding: 30
                        text: categories.searchText
                        onTextEdited: categories.searchText = text
                        StrokeIcon { x: 6; anchors.verticalCenter: parent.verticalCenter; name: "search"; color: AppTheme.textMuted; width: 16; height: 16 }
                        ToolButton {
                            objectName: "clearSearch"
                            visible: categories.query.length > 0
                            anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                            text: "✕"
                            onClicked: categories.searchText = ""
                        }
                    }
                    Item { visible: !screen.narrow; Layout.fillWidth: true }
                    MixedCaseButton {
                        objectName: "sortButton"
                        Layout.fillWidth: screen.narrow
                        text: "Sort Categories"
                        onClicked: sortDialog.open()
                    }
                    MixedCaseButton {
                        objectName: "addCategoryButton"
                        visible: categories.canCreate
                        Layout.fillWidth: screen.narrow
                        text: "Add Item Category"
                        highlighted: true
                        onClicked: nameDialog.openForAdd()
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: AppTheme.radiusXl
            color: screen.narrow ? "transparent" : AppTheme.cardFill
            border.color: screen.narrow ? "transparent" : AppTheme.divider
            clip: true
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 1
                spacing: 0
                RowLayout {
                    visible: !screen.narrow && categories.count > 0
                    Layout.fillWidth: true
                    Layout.margins: AppTheme.spacingXl
                    Label { text: "ITEM CATEGORY"; Layout.fillWidth: true; Layout.preferredWidth: 5; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.textSecondary }
                    Label { text: "ALL MENU ITEMS"; Layout.fillWidth: true; Layout.preferredWidth: 3; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.textSecondary }
                    Label { text: "ACTION"; Layout.fillWidth: true; Layout.preferredWidth: 3; horizontalAlignment: Text.AlignRight; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.textSecondary }
                }
                Rectangle { visible: !screen.narrow && categories.count > 0; Layout.fillWidth: true; height: 1; color: AppTheme.divider }
                ListView {
                    id: list
                    objectName: "categoryList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: screen.narrow ? 8 : 0
                    model: categories
                    delegate: screen.narrow ? cardDelegate : rowDelegate
                    ScrollBar.vertical: ScrollBar {}
                }
                Rectangle { visible: !screen.narrow && categories.count > 0; Layout.fillWidth: true; height: 1; color: AppTheme.divider }
                RowLayout {
                    visible: !screen.narrow && categories.count > 0
                    Layout.fillWidth: true
                    Layout.margins: AppTheme.spacingXl
                    Label { objectName: "shownText"; text: categories.shownText; color: AppTheme.textSecondary; Layout.fillWidth: true }
                    Label { objectName: "totalText"; text: categories.totalText; font.bold: true }
                }
            }
            Column {
                objectName: "emptyPanel"
                visible: categories.count === 0 && !categories.loadNotice.listUnknown
                anchors.centerIn: parent
                spacing: AppTheme.spacingMd
                StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "shapes"; color: AppTheme.textMuted; width: 40; height: 40 }
                Label { objectName: "emptyText"; anchors.horizontalCenter: parent.horizontalCenter; text: categories.emptyText; color: AppTheme.textSecondary }
                MixedCaseButton {
                    objectName: "emptyAddButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: categories.emptyOffersAdd && categories.canCreate
                    text: "Add Item Category"
                    onClicked: nameDialog.openForAdd()
                }
            }
        }
    }

    Component {
        id: rowDelegate
        Rectangle {
            id: row
            required property string categoryId
            required property string name
            required property string countText
            width: ListView.view.width
            height: 52
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.divider }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacingXl; anchors.rightMargin: AppTheme.spacingXl
                Label { text: row.name; Layout.fillWidth: true; Layout.preferredWidth: 5; elide: Text.ElideRight; font.bold: true }
                Label { text: row.countText; Layout.fillWidth: true; Layout.preferredWidth: 3; color: AppTheme.textSecondary }
                Row {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 3
                    layoutDirection: Qt.RightToLeft
                    spacing: AppTheme.spacingSm
                    ToolButton {
                        objectName: "deleteCategory"
                        visible: categories.canDelete
                        ToolTip.visible: hovered; ToolTip.text: "Delete"
                        onClicked: deleteDialog.ask(row.categoryId, row.name)
                        StrokeIcon { anchors.centerIn: parent; name: "trash"; color: AppTheme.danger; width: 18; height: 18 }
                    }
                    MixedCaseButton {
                        objectName: "updateCategory"
                        visible: categories.canUpdate
                        text: "✎ Update"
                        flat: true
                        onClicked: nameDialog.openForRename(row.categoryId, row.name)
                    }
                }
            }
        }
    }

    Component {
        id: cardDelegate
        Rectangle {
            id: card
            required property string categoryId
            required property string name
            required property string countText
            width: ListView.view.width
            height: cardColumn.implicitHeight + 24
            radius: AppTheme.radiusXl
            color: AppTheme.cardFill
            border.color: AppTheme.divider
            Column {
                id: cardColumn
                x: 12; y: 12
                width: parent.width - 24
                spacing: AppTheme.spacingSm
                Label { width: parent.width; text: card.name; font.bold: true; elide: Text.ElideRight }
                Label { text: card.countText; color: AppTheme.textSecondary }
                Rectangle { width: parent.width; height: 1; color: AppTheme.divider }
                RowLayout {
                    width: parent.width
                    MixedCaseButton {
                        objectName: "updateCategory"
                        visible: categories.canUpdate
                        Layout.fillWidth: true
                        text: "✎ Update"
                        onClicked: nameDialog.openForRename(card.categoryId, card.name)
                    }
                    ToolButton {
                        objectName: "deleteCategory"
                        visible: categories.canDelete
                        onClicked: deleteDialog.ask(card.categoryId, card.name)
                        StrokeIcon { anchors.centerIn: parent; name: "trash"; color: AppTheme.danger; width: 18; height: 18 }
                    }
                }
            }
        }
    }

    // The add and the rename dialog: checked only when "Save" is pressed.
    Dialog {
        id: nameDialog
        objectName: "categoryNameDialog"
        PopupStack.member: true
        property string categoryId
        property bool renaming: false
        property string error
        // Counts the openings: the answer to an earlier opening's save leaves this one alone.
        property int opening: 0
        function openForAdd() { renaming = false; categoryId = ""; nameField.text = ""; error = ""; begin() }
        function openForRename(id, name) { renaming = true; categoryId = id; nameField.text = name; error = ""; begin() }
        function begin() { ++opening; once.restart(); open() }
        function save() {
            error = categories.nameError(nameField.text)
            if (error.length > 0)
                return
            // One save at a time: the dialog stays open, with the name, until the server took it.
            if (!once.begin())
                return
            categories.saveName(renaming ? categoryId : "", nameField.text, opening)
        }
        Connections {
            target: categories
            function onNameSaved(opening, accepted) {
                if (opening !== nameDialog.opening)
                    return
                once.end(accepted)
                if (accepted)
                    nameDialog.close()
            }
        }
        anchors.centerIn: Overlay.overlay
        width: Math.min(440, screen.width - 32)
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        focus: true
        onOpened: nameField.forceActiveFocus()
        RestaurantSubmission { id: once }
        header: RowLayout {
            Label { Layout.fillWidth: true; Layout.margins: AppTheme.spacing3xl; text: nameDialog.renaming ? "Item Category" : "Add Item Category"; font.pixelSize: AppTheme.fontTitle; font.bold: true }
            ToolButton { text: "✕"; onClicked: nameDialog.close() }
        }
        ColumnLayout {
            width: parent.width
            spacing: AppTheme.spacingSm
            Label { text: "Category Name"; font.bold: true }
            TextField {
                id: nameField
                objectName: "categoryNameField"
                Layout.fillWidth: true
                placeholderText: "e.g. Burgers, Starters, Beverages"
                onAccepted: nameDialog.save()
            }
            Label { objectName: "categoryNameError"; visible: nameDialog.error.length > 0; text: nameDialog.error; color: AppTheme.danger; font.pixelSize: AppTheme.fontSmall }
        }
        footer: DialogButtonBox {
            MixedCaseButton { text: "Close"; flat: true; onClicked: nameDialog.close() }
            MixedCaseButton { objectName: "saveCategoryButton"; OneTap.writes: true; text: "Save"; highlighted: true; enabled: !once.busy; onClicked: nameDialog.save() }
        }
    }

    Dialog {
        id: deleteDialog
        objectName: "deleteCategoryDialog"
        PopupStack.member: true
        property string categoryId
        property string categoryName
        function ask(id, name) { categoryId = id; categoryName = name; deleteOnce.restart(); open() }
        anchors.centerIn: Overlay.overlay
        width: Math.min(440, screen.width - 32)
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        focus: true
        title: "Delete Item Category?"
        RestaurantSubmission { id: deleteOnce }
        Label {
            objectName: "deleteCategoryText"
            width: parent.width
            text: categories.deleteMessage(deleteDialog.categoryName)
            wrapMode: Text.Wrap
        }
        footer: DialogButtonBox {
            MixedCaseButton { text: "Cancel"; flat: true; onClicked: deleteDialog.close() }
            MixedCaseButton {
                objectName: "confirmDeleteCategory"
                OneTap.writes: true
                text: "Delete"
                Material.background: AppTheme.danger
                Material.foreground: "white"
                enabled: !deleteOnce.busy
                onClicked: {
                    if (!deleteOnce.begin())
                        return
                    categories.deleteCategory(deleteDialog.categoryId)
                    deleteDialog.close()
                }
            }
        }
    }

    CategorySortDialog {
        id: sortDialog
        width: Math.min(460, screen.width - 32)
    }
}
