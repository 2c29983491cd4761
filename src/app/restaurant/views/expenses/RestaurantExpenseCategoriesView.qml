import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Expense categories: search, refresh, add, edit and delete; a table when wide, cards otherwise.
// Sized to the page it scrolls in, so its list creates only the rows in view.
Item {
    id: screen
    objectName: "expenseCategoriesScreen"
    width: parent ? parent.width : 800
    readonly property Item page: {
        let p = parent
        while (p && !p.hasOwnProperty("contentY"))
            p = p.parent
        return p
    }
    implicitHeight: Math.max(480, (page ? page.height : 800) - 20)
    height: implicitHeight
    readonly property bool wide: width >= 680

    RestaurantExpenseCategoriesModel { id: vm }
    RestaurantExpenseCategoryForm { id: categoryForm; onFinished: (accepted) => { if (accepted) sheet.close() } }
    Component.onCompleted: Qt.callLater(vm.open)

    // An action of a table row: its icon alone, named by its tool tip.
    component RowAction: AdminButton {
        kind: "plain"
        implicitHeight: 32
        implicitWidth: 32
    }
    // An action of a card: icon and text.
    component CardAction: AdminButton {
        implicitHeight: 30
        font.pixelSize: AppTheme.fontSmall
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.spacingXl
        spacing: AppTheme.spacingLg

        // Header card: title and buttons, then the search
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: headerColumn.implicitHeight + 28
            radius: AppTheme.radius2xl; color: "white"; border.color: AppTheme.divider
            Column {
                id: headerColumn
                x: 14; y: 14
                width: parent.width - 28
                spacing: AppTheme.spacingXl
                Flow {
                    id: band
                    width: parent.width
                    spacing: AppTheme.spacingLg
                    Column {
                        width: screen.wide ? Math.max(260, band.width - buttons.width - 20) : band.width
                        spacing: AppTheme.spacingXs
                        Row {
                            spacing: AppTheme.spacingMd
                            Label { text: "Expense Categories"; font.pixelSize: AppTheme.fontHeadline; font.bold: true; color: AppTheme.textPrimary }
                            Rectangle {
                                radius: AppTheme.radiusLg; color: AppTheme.rose50; height: 24; width: badge.implicitWidth + 16
                                anchors.verticalCenter: parent.verticalCenter
                                Label { id: badge; objectName: "categoryCount"; anchors.centerIn: parent; text: vm.badgeText; color: AppTheme.rose700; font.bold: true }
                            }
                        }
                        Label { width: parent.width; wrapMode: Text.Wrap; text: "Classify and manage your expense voucher categories"; color: AppTheme.textSecondary }
                    }
                    Row {
                        id: buttons
                        spacing: AppTheme.spacingMd
                        AdminButton {
                            objectName: "refreshButton"
                            iconName: "refresh"
                            toolTipText: "Refresh"
                            busy: vm.refreshing
                            onClicked: vm.refresh()
                        }
                        AdminButton {
                            objectName: "addCategoryButton"
                            visible: vm.canManage
                            text: "Add Expense Category"
                            iconName: "plus"
                            kind: "filled"
                            accent: AppTheme.primary
                            onClicked: { categoryForm.startAdd(); sheet.open() }
                        }
                    }
                }
                Rectangle { width: parent.width; height: 1; color: AppTheme.divider }
                AdminTextField {
                    id: search
                    objectName: "categorySearch"
                    width: parent.width
                    iconName: "search"
                    clearable: true
                    placeholderText: "Search categories..."
                    text: vm.searchText
                    onTextChanged: vm.searchText = text
                }
            }
        }

        Item {
            visible: vm.loadingOnly
            Layout.fillWidth: true
            Layout.fillHeight: true
            Column {
                anchors.centerIn: parent
                spacing: AppTheme.spacingMd
                BusyIndicator { running: parent.visible; anchors.horizontalCenter: parent.horizontalCenter; width: 28; height: 28 }
                Label { text: "Loading categories from server..."; color: AppTheme.textSecondary }
            }
        }

        ListLoadBox {
            Layout.fillWidth: true
            notice: vm.loadNotice
            onRetry: vm.refresh()
        }

        Rectangle {
            visible: !vm.loadingOnly
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: AppTheme.radiusXl; color: "white"; border.color: AppTheme.divider
            clip: true
            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 1
                spacing: 0
                RowLayout {
                    visible: screen.wide
                    Layout.fillWidth: true
                    Layout.margins: AppTheme.spacingLg
                    Label { text: "CATEGORY"; Layout.fillWidth: true; Layout.preferredWidth: 400; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.textSecondary }
                    Label { text: "DESCRIPTION"; Layout.fillWidth: true; Layout.preferredWidth: 500; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.textSecondary }
                    Label { text: "STATUS"; Layout.fillWidth: true; Layout.preferredWidth: 200; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.textSecondary }
                    Label { text: "CREATED ON"; Layout.fillWidth: true; Layout.preferredWidth: 200; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.textSecondary }
                    Label { visible: vm.canManage; text: "ACTION"; Layout.preferredWidth: 90; horizontalAlignment: Text.AlignRight; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.textSecondary }
                }
                Rectangle { visible: screen.wide; Layout.fillWidth: true; height: 1; color: AppTheme.divider }
                ListView {
                    id: list
                    objectName: "categoryList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    spacing: screen.wide ? 0 : 10
                    model: vm
                    delegate: screen.wide ? tableRow : card
                    Column {
                        visible: list.count === 0 && !vm.loadNotice.listUnknown
                        anchors.centerIn: parent
                        spacing: AppTheme.spacingXs
                        
                        Label { text: "No expense categories found"; anchors.horizontalCenter: parent.horizontalCenter; font.bold: true }
                        Label { text: "Add a category to get started"; anchors.horizontalCenter: parent.horizontalCenter; color: AppTheme.textSecondary }
                    }
                }
                Rectangle { visible: screen.wide; Layout.fillWidth: true; height: 1; color: AppTheme.divider }
                RowLayout {
                    visible: screen.wide
                    Layout.fillWidth: true
                    Layout.margins: AppTheme.spacingLg
                    Label { text: vm.footerShownText; color: AppTheme.textSecondary; Layout.fillWidth: true }
                    Label { text: vm.footerTotalText; font.bold: true }
                }
            }
        }
    }

    component StatusBadge: Rectangle {
        property bool active
        property string label
        radius: AppTheme.radiusLg; height: 22; width: statusText.implicitWidth + 22
        color: active ? AppTheme.emerald100 : AppTheme.surfaceMuted
        Row {
            anchors.centerIn: parent
            spacing: AppTheme.spacingXs
            Rectangle { width: 6; height: 6; radius: 3; color: active ? AppTheme.emerald500 : AppTheme.textMuted; anchors.verticalCenter: parent.verticalCenter }
            Label { id: statusText; text: label; font.pixelSize: AppTheme.fontCaption; color: active ? AppTheme.emerald500 : AppTheme.textMuted }
        }
    }
    component Initial: Rectangle {
        property string letter
        width: 34; height: 34; radius: AppTheme.radiusMd; color: AppTheme.rose50
        Label { anchors.centerIn: parent; text: letter; font.bold: true; color: AppTheme.rose700 }
    }

    Component {
        id: tableRow
        Rectangle {
            width: ListView.view.width
            height: 58
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.divider }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacingLg; anchors.rightMargin: AppTheme.spacingLg
                RowLayout {
                    Layout.fillWidth: true; Layout.preferredWidth: 400
                    Initial { letter: model.initial }
                    Column {
                        Layout.fillWidth: true
                        Label { width: parent.width; text: model.name; elide: Text.ElideRight; font.bold: true }
                        Label { text: "ID: #" + model.categoryId; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                    }
                }
                Label {
                    Layout.fillWidth: true; Layout.preferredWidth: 500
                    text: model.description.length > 0 ? model.description : "—"
                    font.italic: model.description.length === 0
                    color: model.description.length > 0 ? AppTheme.textPrimary : AppTheme.textMuted
                    maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
                }
                Item { Layout.fillWidth: true; Layout.preferredWidth: 200; implicitHeight: 22; StatusBadge { active: model.isActive; label: model.statusText } }
                Label { Layout.fillWidth: true; Layout.preferredWidth: 200; text: model.createdText.length > 0 ? model.createdText : "—" }
                Row {
                    visible: vm.canManage
                    Layout.preferredWidth: 90
                    layoutDirection: Qt.RightToLeft
                    spacing: AppTheme.spacingXs
                    RowAction { objectName: "deleteAction"; visible: vm.canManage; iconName: "trash"; kind: "danger"; toolTipText: "Delete"; onClicked: screen.confirmDelete(index) }
                    RowAction { objectName: "editAction"; visible: vm.canManage; iconName: "pencil"; toolTipText: "Update"; onClicked: screen.edit(index) }
                }
            }
        }
    }

    Component {
        id: card
        Rectangle {
            width: ListView.view.width
            height: cardColumn.implicitHeight + 20
            radius: AppTheme.radiusXl; border.color: AppTheme.divider
            Column {
                id: cardColumn
                x: 10; y: 10; width: parent.width - 20
                spacing: AppTheme.spacingMd
                RowLayout {
                    width: parent.width
                    Initial { letter: model.initial }
                    Column {
                        Layout.fillWidth: true
                        Label { width: parent.width; text: model.name; elide: Text.ElideRight; font.bold: true }
                        Label { text: "ID: #" + model.categoryId; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                    }
                    StatusBadge { active: model.isActive; label: model.statusText }
                }
                Rectangle {
                    visible: model.description.length > 0
                    width: parent.width; height: descText.implicitHeight + 12; radius: AppTheme.radiusMd; color: AppTheme.surfaceSubtle
                    Label { id: descText; x: 6; y: 6; width: parent.width - 12; text: model.description; wrapMode: Text.Wrap }
                }
                Label { visible: model.createdText.length > 0; text: "Created: " + model.createdText; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                Rectangle { visible: vm.canManage; width: parent.width; height: 1; color: AppTheme.divider }
                Row {
                    visible: vm.canManage
                    anchors.right: parent.right
                    spacing: AppTheme.spacingSm
                    CardAction { objectName: "editAction"; text: "Update"; iconName: "pencil"; onClicked: screen.edit(index) }
                    CardAction { objectName: "deleteAction"; text: "Delete"; iconName: "trash"; kind: "danger"; onClicked: screen.confirmDelete(index) }
                }
            }
        }
    }

    function edit(row) {
        categoryForm.startEdit(vm.categoryAt(row))
        sheet.open()
    }
    property var deleteTarget
    function confirmDelete(row) {
        deleteTarget = vm.categoryAt(row)
        deleteDialog.message = vm.deleteMessage(row)
        deleteDialog.open()
    }

    BottomSheet {
        id: sheet
        objectName: "categorySheet"
        ColumnLayout {
            // Inside the sheet's side padding: the close button and Save stay in sight.
            width: parent ? parent.width - parent.leftPadding - parent.rightPadding : 500
            spacing: AppTheme.spacingMd
            RowLayout {
                Rectangle {
                    width: 34; height: 34; radius: AppTheme.radiusMd
                    color: categoryForm.isEdit ? AppTheme.blue100 : AppTheme.rose50
                    StrokeIcon { anchors.centerIn: parent; width: 18; height: 18; name: categoryForm.isEdit ? "pencil" : "plus"; color: categoryForm.isEdit ? AppTheme.blue700 : AppTheme.rose700 }
                }
                Label { text: categoryForm.isEdit ? "Edit Expense Category" : "Add Expense Category"; font.bold: true; font.pixelSize: AppTheme.fontHeading; Layout.fillWidth: true }
                AdminButton { objectName: "closeCategorySheet"; kind: "plain"; iconName: "close"; toolTipText: "Close"; onClicked: sheet.close() }
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: AppTheme.divider }
            Row { Label { text: "Category Name" } Label { text: " *"; color: AppTheme.danger } }
            TextField {
                objectName: "categoryNameField"
                Layout.fillWidth: true
                placeholderText: categoryForm.isEdit ? "Category name" : "e.g. Packaging Materials"
                text: categoryForm.name
                onTextEdited: categoryForm.name = text
            }
            Label { visible: categoryForm.nameError.length > 0; text: categoryForm.nameError; color: AppTheme.danger; font.pixelSize: AppTheme.fontSmall }
            Label { text: "Description" }
            TextArea {
                objectName: "categoryDescriptionField"
                Layout.fillWidth: true
                Layout.preferredHeight: 70
                wrapMode: TextEdit.Wrap
                placeholderText: categoryForm.isEdit ? "Brief description..." : "Brief description for this category..."
                text: categoryForm.description
                onTextChanged: if (categoryForm.description !== text) categoryForm.description = text
            }
            RowLayout {
                Item { Layout.fillWidth: true }
                AdminButton { text: "Cancel"; kind: "plain"; onClicked: sheet.close() }
                AdminButton { objectName: "saveCategoryButton"; OneTap.writes: true; text: categoryForm.isEdit ? "Save Changes" : "Save"; kind: "filled"; accent: AppTheme.primary; onClicked: categoryForm.save() }
            }
        }
    }

    Dialog {
        id: deleteDialog
        objectName: "deleteCategoryDialog"
        PopupStack.member: true
        property string message
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        // A set width: sized by its footer and content, the dialog's width was a binding loop.
        width: Math.min(420, parent ? parent.width - 48 : 420)
        title: "Delete Expense Category?"
        Label { objectName: "deleteCategoryQuestion"; width: parent ? parent.width : 360; wrapMode: Text.Wrap; text: deleteDialog.message }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            spacing: AppTheme.spacingMd
            padding: AppTheme.spacing3xl
            AdminButton { objectName: "confirmDelete"; OneTap.writes: true; text: "Delete"; kind: "filled"; accent: AppTheme.danger; onClicked: vm.deleteCategory(screen.deleteTarget) }
            AdminButton { objectName: "cancelDelete"; text: "Cancel"; kind: "plain"; onClicked: deleteDialog.close() }
        }
        Connections { target: vm; function onDeleteFinished(accepted) { if (accepted) deleteDialog.close() } }
    }
}
