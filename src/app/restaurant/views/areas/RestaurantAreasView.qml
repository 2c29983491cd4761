import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Sub-view 6: the dining areas with their table counts, a search, and the add, edit, delete
// and table-sheet actions; a table when 640 wide or more, else cards. Pulled down, it reloads.
Item {
    id: screen
    property string screenName: "RestaurantAreasView"
    property Item mainScreen
    property real viewportHeight: 0
    readonly property alias screenModel: areas
    readonly property alias areaDialog: areaDialog
    readonly property alias tablesSheet: sheet
    implicitHeight: viewportHeight > 0 ? viewportHeight : 900

    RestaurantAreasScreen { id: areas; availableWidth: list.width }
    RestaurantAreaForm { id: areaForm; onFinished: (ok) => { if (ok) { areaDialog.close(); deleteDialog.close() } } }
    Component.onCompleted: Qt.callLater(areas.load)

    function openAdd() { areaForm.openForAdd(); areaDialog.open() }
    function openEdit(id, name) { areaForm.openForEdit(id, name); areaDialog.open() }
    function openDelete(id, name) { areaForm.openForEdit(id, name); deleteDialog.open() }
    function openSheet(id, name) { sheet.openFor(id, name) }

    ListView {
        id: list
        objectName: "areasList"
        anchors.fill: parent
        anchors.leftMargin: AppTheme.spacing3xl
        anchors.rightMargin: AppTheme.spacing3xl
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        reuseItems: true
        currentIndex: -1
        keyNavigationEnabled: false
        property bool refreshing: false
        // The header grows or shrinks as the areas load (a failed load's notice): a list at its
        // top stays there instead of moving by the difference.
        property bool atTop: true
        onContentYChanged: atTop = contentY <= originY + 1
        onOriginYChanged: if (atTop && !dragging) contentY = originY
        model: areas
        spacing: areas.narrow ? 10 : 0
        onDragEnded: {
            if (!refreshing && contentY < originY - 70) {
                refreshing = true
                areas.refresh(function() { list.refreshing = false })
            }
        }
        header: Column {
            width: list.width
            spacing: AppTheme.spacingXl
            topPadding: AppTheme.spacingXl
            bottomPadding: AppTheme.spacingLg
            Rectangle {
                width: parent.width
                radius: AppTheme.radius3xl
                color: "white"
                border.color: AppTheme.divider
                implicitHeight: head.implicitHeight + 28
                Column {
                    id: head
                    x: 14; y: 14
                    width: parent.width - 28
                    spacing: AppTheme.spacingXl
                    RowLayout {
                        width: parent.width
                        Label { text: "Areas"; font.pixelSize: AppTheme.fontHeadline; font.weight: Font.ExtraBold; color: AppTheme.textPrimary }
                        Rectangle {
                            radius: AppTheme.radiusLg; color: AppTheme.divider
                            implicitWidth: badge.implicitWidth + 14; implicitHeight: 22
                            Label { id: badge; objectName: "areasBadge"; anchors.centerIn: parent; text: areas.totalCountText; font.pixelSize: AppTheme.fontSmall }
                        }
                        Item { Layout.fillWidth: true }
                        SlateButton { objectName: "addArea"; visible: !areas.narrow && areas.canCreate; implicitHeight: 40; text: "+ Add Area"; onClicked: screen.openAdd() }
                    }
                    TextField {
                        id: search
                        objectName: "areaSearch"
                        width: areas.narrow ? parent.width : 280
                        placeholderText: "Search areas by name..."
                        leftPadding: 30
                        text: areas.searchText
                        onTextEdited: areas.searchText = text
                        Label { x: 8; anchors.verticalCenter: parent.verticalCenter; text: "⌕"; color: AppTheme.textMuted }
                        ToolButton {
                            objectName: "clearSearch"
                            visible: areas.query !== ""
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: "×"
                            onClicked: areas.searchText = ""
                        }
                    }
                    SlateButton { objectName: "addAreaNarrow"; visible: areas.narrow && areas.canCreate; width: parent.width; implicitHeight: 40; text: "+ Add Area"; onClicked: screen.openAdd() }
                }
            }
            RowLayout {
                visible: !areas.narrow && areas.contentState === "items"
                width: parent.width
                spacing: 0
                component HeaderCell: Label { font.pixelSize: AppTheme.fontSmall; font.bold: true; color: AppTheme.textSecondary; leftPadding: AppTheme.spacingXl }
                HeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 5; text: "AREA NAME" }
                HeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 4; text: "NUMBER OF TABLES" }
                HeaderCell { Layout.fillWidth: true; Layout.preferredWidth: 3; text: "ACTION"; horizontalAlignment: Text.AlignRight; rightPadding: AppTheme.spacingXl }
            }
            ListLoadBox {
                width: parent.width
                notice: areas.loadNotice
                onRetry: areas.load()
            }
        }
        footer: Item {
            width: list.width
            height: areas.contentState === "items" ? (areas.narrow ? 20 : 56) : 240
            RowLayout {
                visible: areas.contentState === "items" && !areas.narrow
                anchors.left: parent.left; anchors.right: parent.right
                anchors.top: parent.top; anchors.topMargin: AppTheme.spacingXl
                Label { objectName: "showingText"; text: areas.showingText; color: AppTheme.textSecondary; leftPadding: AppTheme.spacingXl }
                Item { Layout.fillWidth: true }
                Label { objectName: "totalText"; text: areas.totalText; color: AppTheme.textSecondary; rightPadding: AppTheme.spacingXl }
            }
            Column {
                anchors.centerIn: parent
                visible: areas.contentState === "loading"
                spacing: AppTheme.spacingMd
                BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: parent.visible }
                Label { text: "Loading areas..."; color: AppTheme.textSecondary }
            }
            Column {
                objectName: "areasEmpty"
                anchors.centerIn: parent
                visible: areas.contentState === "empty"
                spacing: AppTheme.spacingLg
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "🍽"; font.pixelSize: AppTheme.fontDisplayLarge; color: AppTheme.textMuted }
                Label { objectName: "areasEmptyText"; anchors.horizontalCenter: parent.horizontalCenter; text: areas.emptyText; color: AppTheme.textSecondary }
                SlateButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: areas.query === "" && areas.canCreate
                    text: "+ Add Area"
                    onClicked: screen.openAdd()
                }
            }
        }
        delegate: Loader {
            id: rowLoader
            required property string areaId
            required property string name
            required property string tableLabel
            width: list.width
            sourceComponent: areas.narrow ? cardRow : tableRow
            Component {
                id: tableRow
                Rectangle {
                    height: 56
                    color: "white"
                    border.color: AppTheme.lineFaint
                    RowLayout {
                        anchors.fill: parent
                        spacing: 0
                        Label {
                            Layout.fillWidth: true; Layout.preferredWidth: 5
                            leftPadding: AppTheme.spacingXl
                            text: rowLoader.name; font.bold: true; color: AppTheme.textPrimary; elide: Text.ElideRight
                            TapHandler { onTapped: screen.openSheet(rowLoader.areaId, rowLoader.name) }
                        }
                        Item {
                            Layout.fillWidth: true; Layout.preferredWidth: 4
                            implicitHeight: 30
                            AbstractButton {
                                objectName: "tablesPill"
                                anchors.verticalCenter: parent.verticalCenter
                                x: 12
                                implicitHeight: 30
                                implicitWidth: pillText.implicitWidth + 24
                                background: Rectangle { radius: 15; color: AppTheme.surfaceMuted; border.color: AppTheme.divider }
                                contentItem: Label { id: pillText; text: "▦ " + rowLoader.tableLabel + "  ›"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; color: AppTheme.textBody }
                                onClicked: screen.openSheet(rowLoader.areaId, rowLoader.name)
                            }
                        }
                        Row {
                            Layout.fillWidth: true; Layout.preferredWidth: 3
                            layoutDirection: Qt.RightToLeft
                            rightPadding: AppTheme.spacingXl
                            spacing: AppTheme.spacingSm
                            SlateButton { objectName: "deleteArea"; visible: areas.canDelete; filled: false; labelColor: AppTheme.red500; fillColor: AppTheme.red50; borderColor: AppTheme.red200; iconName: "trash"; implicitWidth: 36; onClicked: screen.openDelete(rowLoader.areaId, rowLoader.name) }
                            SlateButton { objectName: "updateArea"; visible: areas.canUpdate; filled: false; iconName: "pencil"; text: "Update"; onClicked: screen.openEdit(rowLoader.areaId, rowLoader.name) }
                        }
                    }
                }
            }
            Component {
                id: cardRow
                Rectangle {
                    height: 112
                    radius: AppTheme.radius2xl
                    color: "white"
                    border.color: AppTheme.divider
                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: AppTheme.spacingXl
                        RowLayout {
                            Layout.fillWidth: true
                            Label { text: "▦"; font.pixelSize: AppTheme.fontTitleLarge; color: AppTheme.selection }
                            Column {
                                Layout.fillWidth: true
                                Label { text: rowLoader.name; font.bold: true; elide: Text.ElideRight; width: parent.width }
                                Label { text: rowLoader.tableLabel + " • Tap to view"; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
                            }
                            Label { text: "›"; font.pixelSize: AppTheme.fontTitleLarge; color: AppTheme.textMuted }
                            TapHandler { onTapped: screen.openSheet(rowLoader.areaId, rowLoader.name) }
                        }
                        Rectangle { Layout.fillWidth: true; height: 1; color: AppTheme.divider }
                        RowLayout {
                            Layout.fillWidth: true
                            SlateButton { objectName: "updateArea"; visible: areas.canUpdate; Layout.fillWidth: true; filled: false; iconName: "pencil"; text: "Update"; onClicked: screen.openEdit(rowLoader.areaId, rowLoader.name) }
                            SlateButton { objectName: "deleteArea"; visible: areas.canDelete; filled: false; labelColor: AppTheme.red500; fillColor: AppTheme.red50; borderColor: AppTheme.red200; iconName: "trash"; implicitWidth: 36; onClicked: screen.openDelete(rowLoader.areaId, rowLoader.name) }
                        }
                    }
                }
            }
        }
        ScrollBar.vertical: MarginScrollBar { view: list }
    }
    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 6; width: 34; height: 34
        running: list.refreshing
        visible: running
    }

    Dialog {
        id: areaDialog
        objectName: "areaDialog"
        PopupStack.member: true
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(420, parent ? parent.width - 32 : 420)
        modal: true
        // A tap outside leaves it open; Escape closes it, unless a change is on its way.
        closePolicy: areaForm.busy ? Popup.NoAutoClose : Popup.CloseOnEscape
        onOpened: nameField.forceActiveFocus()
        header: RowLayout {
            Label { Layout.fillWidth: true; Layout.margins: AppTheme.spacing3xl; text: areaForm.title; font.pixelSize: AppTheme.fontTitle; font.weight: Font.ExtraBold }
            ToolButton { text: "✕"; enabled: !areaForm.busy; onClicked: areaDialog.close() }
        }
        contentItem: ColumnLayout {
            spacing: AppTheme.spacingSm
            Label { text: "Area Name"; font.weight: Font.DemiBold; color: AppTheme.textBody }
            TextField {
                id: nameField
                objectName: "areaNameField"
                Layout.fillWidth: true
                enabled: !areaForm.busy
                placeholderText: areaForm.hint
                text: areaForm.name
                onTextEdited: areaForm.name = text
            }
            Label { objectName: "areaNameError"; visible: text !== ""; text: areaForm.nameError; color: AppTheme.danger; font.pixelSize: AppTheme.fontSmall }
        }
        footer: RowLayout {
            Item { Layout.fillWidth: true }
            SlateButton { Layout.bottomMargin: AppTheme.spacing3xl; filled: false; enabled: !areaForm.busy; text: "Cancel"; onClicked: areaDialog.close() }
            SlateButton {
                objectName: "saveArea"
                Layout.rightMargin: AppTheme.spacing3xl; Layout.bottomMargin: AppTheme.spacing3xl
                enabled: !areaForm.busy
                text: areaForm.busy ? "…" : "Save"
                OneTap.writes: true
                onClicked: areaForm.save()
            }
        }
    }

    Dialog {
        id: deleteDialog
        objectName: "deleteAreaDialog"
        PopupStack.member: true
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(400, parent ? parent.width - 32 : 400)
        modal: true
        // A tap outside leaves it open; Escape closes it, unless a change is on its way.
        closePolicy: areaForm.busy ? Popup.NoAutoClose : Popup.CloseOnEscape
        title: "Delete Area?"
        Label { objectName: "deleteAreaText"; width: parent.width; wrapMode: Text.Wrap; text: areaForm.deleteMessage }
        footer: RowLayout {
            Item { Layout.fillWidth: true }
            SlateButton { Layout.bottomMargin: AppTheme.spacing3xl; filled: false; enabled: !areaForm.busy; text: "Cancel"; onClicked: deleteDialog.close() }
            SlateButton {
                objectName: "confirmDeleteArea"
                Layout.rightMargin: AppTheme.spacing3xl; Layout.bottomMargin: AppTheme.spacing3xl
                enabled: !areaForm.busy
                filled: false; labelColor: "white"; fillColor: AppTheme.red500; borderColor: AppTheme.red500
                text: areaForm.busy ? "…" : "Delete"
                OneTap.writes: true
                onClicked: areaForm.confirmDelete()
            }
        }
    }

    AreaTablesSheet { id: sheet }
}
