import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quenmora

// Kitchen tickets (tab 2, sub-view 2): the header with the sync button, the stage chips and the
// search, then the tickets as cards in 4, 3, 2 or 1 columns; the card's dialogs and the preview
// a reprint opens.
Item {
    id: screen
    objectName: "kotScreen"
    property string screenName: "RestaurantKotView"
    property real viewportHeight: 0
    property int refreshKind: RestaurantMainRouter.None
    property Item mainScreen
    readonly property alias board: vm
    readonly property alias detailsDialog: details
    readonly property alias noteDialog: noteDialog
    readonly property alias removeDialog: removeDialog
    readonly property alias cancelDialog: cancelDialog
    implicitHeight: viewportHeight > 0 ? viewportHeight : 900

    RestaurantKotBoard {
        id: vm
        onPreviewRequested: (order, lines, kotNumber) => preview.openFor(true, order, lines, kotNumber)
    }

    // After the first frame.
    Component.onCompleted: Qt.callLater(vm.sync)

    ServiceCardRows {
        id: grid
        objectName: "kotGrid"
        anchors.fill: parent
        anchors.leftMargin: AppTheme.spacingXl
        anchors.rightMargin: AppTheme.spacingXl
        source: vm
        columns: vm.gridColumns(usableWidth)
        refreshKind: screen.refreshKind
        header: Column {
            width: grid.usableWidth
            spacing: AppTheme.spacing2xl
            Item { width: 1; height: 2 }
            AppScreenWrapper.Card {
                width: parent.width
                implicitHeight: headRow.implicitHeight + 32
                RowLayout {
                    id: headRow
                    width: parent.width
                    spacing: AppTheme.spacingXl
                    Rectangle {
                        Layout.preferredWidth: 44; Layout.preferredHeight: 44
                        radius: AppTheme.radiusXl
                        color: AppTheme.orange50
                        StrokeIcon { anchors.centerIn: parent; width: 26; height: 26; name: "pot"; color: AppTheme.orange600 }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: AppTheme.spacing2xs
                        Label { Layout.fillWidth: true; text: "Kitchen Display System (KDS)"; font.pixelSize: AppTheme.fontTitle; font.bold: true; color: AppTheme.textPrimary; elide: Text.ElideRight }
                        Label { Layout.fillWidth: true; text: "Real-time kitchen order preparation and ticket dispatch manager"; color: AppTheme.textSecondary; elide: Text.ElideRight }
                    }
                    MixedCaseButton {
                        objectName: "syncButton"
                        Layout.preferredHeight: 40
                        contentItem: Row {
                            spacing: AppTheme.spacingSm
                            BusyIndicator { visible: vm.isSyncing; running: visible; width: 18; height: 18; anchors.verticalCenter: parent.verticalCenter }
                            StrokeIcon { visible: !vm.isSyncing; width: 16; height: 16; name: vm.isLive ? "bolt" : "alert"; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                            Label { objectName: "syncLabel"; text: vm.syncLabel; color: "white"; font.bold: true; anchors.verticalCenter: parent.verticalCenter }
                        }
                        background: Rectangle { radius: AppTheme.radiusLg; color: vm.isLive || vm.isSyncing ? AppTheme.textPrimary : AppTheme.red700 }
                        onClicked: vm.sync()
                    }
                }
            }
            RowLayout {
                width: parent.width
                spacing: AppTheme.spacingXl
                // Every stage chip stays in sight: they wrap onto a second line where the row is
                // too narrow for them all.
                Flow {
                    id: chipList
                    objectName: "stageChips"
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    Layout.alignment: Qt.AlignTop
                    spacing: AppTheme.spacingMd
                    Repeater {
                        model: vm.chips
                        delegate: Rectangle {
                            required property var modelData
                            objectName: "chip_" + modelData.label
                            width: chipRow.implicitWidth + 24
                            height: 36
                            radius: 18
                            color: modelData.selected ? AppTheme.textPrimary : "white"
                            border.width: modelData.selected ? 0 : 1
                            border.color: AppTheme.divider
                            Behavior on color { ColorAnimation { duration: 150 } }
                            Row {
                                id: chipRow
                                anchors.centerIn: parent
                                spacing: AppTheme.spacingMd
                                Label {
                                    text: modelData.label
                                    font.bold: modelData.selected
                                    color: modelData.selected ? "white" : AppTheme.textBody
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                Rectangle {
                                    width: Math.max(22, countText.implicitWidth + 12); height: 20; radius: 10
                                    color: modelData.selected ? AppTheme.textBody : AppTheme.surfaceMuted
                                    anchors.verticalCenter: parent.verticalCenter
                                    Label { id: countText; anchors.centerIn: parent; text: modelData.count; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: modelData.selected ? "white" : AppTheme.textSubdued }
                                }
                            }
                            MouseArea { anchors.fill: parent; onClicked: vm.selectedStatus = modelData.status }
                        }
                    }
                }
                Item {
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: 210
                    Layout.preferredHeight: 38
                    TextField {
                        id: search
                        objectName: "kotSearch"
                        anchors.fill: parent
                        placeholderText: "Search KOT / Table..."
                        leftPadding: 28
                        rightPadding: AppTheme.spacing7xl
                        // The style's padding leaves less than a line in 38: the line is centred instead.
                        topPadding: 0
                        bottomPadding: 0
                        verticalAlignment: TextInput.AlignVCenter
                        onTextEdited: vm.searchQuery = text
                        Connections {
                            target: vm
                            function onFilterChanged() { if (vm.searchQuery === "" && search.text !== "") search.clear() }
                        }
                    }
                    StrokeIcon { x: 8; anchors.verticalCenter: parent.verticalCenter; width: 16; height: 16; name: "search"; color: AppTheme.textMuted }
                    ToolButton {
                        objectName: "clearSearch"
                        visible: vm.searchQuery !== ""
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 28; height: 28
                        contentItem: StrokeIcon { name: "close"; color: AppTheme.textSecondary }
                        onClicked: { search.clear(); vm.searchQuery = "" }
                    }
                }
            }
            Item { width: 1; height: 2 }
            ListLoadBox {
                width: parent.width
                notice: vm.loadNotice
                onRetry: vm.sync()
            }
        }
        footer: Item {
            width: grid.usableWidth
            height: vm.contentState === "tickets" ? 20 : 320
            Column {
                objectName: "loadingState"
                anchors.centerIn: parent
                visible: vm.contentState === "loading"
                spacing: AppTheme.spacingLg
                BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; width: 34; height: 34; running: parent.visible }
                Label { text: "Loading live kitchen tickets..."; color: AppTheme.textSecondary }
            }
            Column {
                objectName: "emptyState"
                anchors.centerIn: parent
                visible: vm.contentState === "empty"
                spacing: AppTheme.spacingMd
                StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 96; height: 96; name: "pot"; color: AppTheme.lineStrong }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "No kitchen tickets in this queue"; font.bold: true; font.pixelSize: AppTheme.fontHeadingSmall; color: AppTheme.textPrimary }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "All kitchen orders have been processed or match criteria"; color: AppTheme.textSecondary }
                MixedCaseButton {
                    objectName: "clearFilters"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: vm.showClearFilters
                    text: "↻ Clear Filters"
                    onClicked: { search.clear(); vm.clearFilters() }
                }
            }
        }
        card: KotTicketCard {
            onDetailsRequested: (id) => details.show(id)
            onNoteRequested: (id, pos, key, text, note) => noteDialog.ask(id, pos, key, text, note)
            onRemoveRequested: (id, pos, key, text) => removeDialog.ask(id, pos, key, text)
            onCancelRequested: (id, number) => cancelDialog.ask(id, number)
            onPrintRequested: (id) => vm.printTicket(id)
            onAdvanceRequested: (id, fromStage) => vm.advance(id, fromStage)
        }
    }

    KotDetailsDialog {
        id: details
        board: vm
        onPrintRequested: (id) => vm.printTicket(id)
    }

    // The ticket preview of a reprint, with its print button.
    PosReceiptPreview { id: preview }

    Dialog {
        id: noteDialog
        objectName: "noteDialog"
        PopupStack.member: true
        property string ticketId
        property int position: -1
        property string lineKey
        property string lineText
        function ask(id, pos, key, text, note) {
            ticketId = id; position = pos; lineKey = key; lineText = text
            noteField.text = note
            open()
        }
        anchors.centerIn: Overlay.overlay
        width: Math.min(440, screen.width - 40)
        modal: true
        title: vm.noteTitle(lineText)
        // Typed keys go to the note at once, the caret after what it holds.
        onOpened: {
            noteField.cursorPosition = noteField.length
            noteField.forceActiveFocus()
        }
        Column {
            width: parent.width
            spacing: AppTheme.spacingMd
            // Three lines high; a longer note scrolls inside the box, which follows the caret.
            Rectangle {
                objectName: "noteBox"
                width: parent.width
                height: 90
                radius: AppTheme.radiusMd
                border.width: 1
                border.color: noteField.activeFocus ? AppTheme.selection : AppTheme.lineStrong
                ScrollView {
                    id: noteScroll
                    objectName: "noteScroll"
                    anchors.fill: parent
                    anchors.margins: 1
                    clip: true
                    TextArea {
                        id: noteField
                        objectName: "noteField"
                        wrapMode: TextEdit.Wrap
                        placeholderText: "Add special cooking instructions..."
                        leftPadding: AppTheme.spacingLg; rightPadding: AppTheme.spacingLg; topPadding: AppTheme.spacingMd; bottomPadding: AppTheme.spacingMd
                        background: null
                    }
                }
            }
            Label {
                objectName: "noteScope"
                width: parent.width
                text: vm.noteScopeText
                wrapMode: Text.Wrap
                font.pixelSize: AppTheme.fontSmall
                color: AppTheme.textSecondary
            }
        }
        footer: DialogButtonBox {
            MixedCaseButton { text: "Cancel"; flat: true; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
            MixedCaseButton { objectName: "saveNote"; text: "Save Note"; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
        }
        onAccepted: vm.saveNote(ticketId, position, lineKey, noteField.text)
    }

    WriteDialog {
        id: removeDialog
        objectName: "removeDialog"
        property string ticketId
        property int position: -1
        property string lineKey
        property string lineText
        function ask(id, pos, key, text) { ticketId = id; position = pos; lineKey = key; lineText = text; open() }
        anchors.centerIn: Overlay.overlay
        width: Math.min(420, screen.width - 40)
        modal: true
        title: "Remove Item?"
        Label { width: parent.width; text: vm.removeMessage(removeDialog.lineText); wrapMode: Text.Wrap }
        footer: DialogButtonBox {
            MixedCaseButton { text: "Keep"; flat: true; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
            MixedCaseButton {
                objectName: "confirmRemove"
                OneTap.writes: true
                text: "Remove"
                Material.background: AppTheme.danger; Material.foreground: "white"
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onConfirmed: vm.removeLine(ticketId, position, lineKey)
    }

    WriteDialog {
        id: cancelDialog
        objectName: "cancelDialog"
        property string ticketId
        property string kotNumber
        function ask(id, number) { ticketId = id; kotNumber = number; open() }
        anchors.centerIn: Overlay.overlay
        width: Math.min(440, screen.width - 40)
        modal: true
        title: vm.cancelTitle(kotNumber)
        Label {
            width: parent.width
            text: "Are you sure you want to cancel this kitchen order? All items will be removed from the kitchen queue."
            wrapMode: Text.Wrap
        }
        footer: DialogButtonBox {
            MixedCaseButton { text: "Keep Order"; flat: true; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
            MixedCaseButton {
                objectName: "confirmCancel"
                OneTap.writes: true
                text: "Cancel KOT"
                Material.background: AppTheme.danger; Material.foreground: "white"
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onConfirmed: vm.cancelTicket(ticketId)
    }
}
