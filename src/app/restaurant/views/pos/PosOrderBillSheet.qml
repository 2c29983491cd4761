import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The order bill sheet: a panel sliding in from the right with one server order, its status
// stepper, waiter, lines, summary and actions.
Popup {
    id: sheet
    objectName: "posOrderBillSheet"
    PopupStack.member: true
    readonly property alias model: bill
    // The opener's change callback: it reloads its own list.
    signal orderChanged()

    parent: Overlay.overlay
    modal: true
    dim: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? Math.min(480, parent.width) : 480
    height: parent ? parent.height : 800
    x: parent ? parent.width - width : 0
    y: 0
    padding: 0
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.5)
        Accessible.name: "Dismiss"
    }
    enter: Transition { NumberAnimation { property: "x"; from: sheet.parent ? sheet.parent.width : 0; duration: 350; easing.type: Easing.OutQuart } }
    background: Rectangle {
        color: "white"
        radius: 28
        // Only the left corners are rounded.
        Rectangle { anchors.right: parent.right; width: 28; height: parent.height; color: "white" }
    }

    // Opens for the server order orderId (a whole number or null), with what the opener knows.
    function show(orderId, amount, fallbackOrderNumber, fallbackTable, fallbackCustomer) {
        bill.orderId = orderId === undefined ? null : orderId
        bill.amount = amount === undefined ? null : amount
        bill.fallbackOrderNumber = fallbackOrderNumber === undefined ? null : fallbackOrderNumber
        bill.fallbackTable = fallbackTable === undefined ? null : fallbackTable
        bill.fallbackCustomer = fallbackCustomer === undefined ? null : fallbackCustomer
        bill.start()
        open()
    }
    onClosed: bill.finish()

    PosOrderBillSheetModel {
        id: bill
        onCloseRequested: sheet.close()
        onOrderChanged: sheet.orderChanged()
        onKotNoticeRequested: kotNotice.open()
        onReceiptRequested: (order, lines) => preview.openFor(false, order, lines)
        onPaymentRequested: (id, amount, number, paid, order) => payment.show(id, amount, number, paid, order)
    }

    readonly property color orange: AppTheme.orange600
    readonly property color green: AppTheme.green600

    component Chip: Rectangle {
        property alias text: chipLabel.text
        property string iconName
        implicitWidth: chipRow.implicitWidth + 16
        implicitHeight: 30
        radius: AppTheme.radiusMd
        color: AppTheme.surfaceMuted
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: AppTheme.spacingXs
            StrokeIcon { visible: parent.parent.iconName !== ""; width: 14; height: 14; anchors.verticalCenter: parent.verticalCenter; name: parent.parent.iconName; color: AppTheme.textSecondary }
            Label { id: chipLabel; anchors.verticalCenter: parent.verticalCenter; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; color: AppTheme.textSecondary }
        }
    }
    component UtilityButton: AbstractButton {
        id: ub
        property string iconName
        property color tint: AppTheme.selection
        property color fill: "white"
        property bool loading: false
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: 52
        enabled: !loading
        background: Rectangle { radius: AppTheme.radiusXl; color: ub.fill; border.color: Qt.rgba(ub.tint.r, ub.tint.g, ub.tint.b, 0.35) }
        contentItem: Item {
            BusyIndicator { anchors.centerIn: parent; visible: ub.loading; running: visible; width: 20; height: 20 }
            Column {
                visible: !ub.loading
                anchors.centerIn: parent
                spacing: AppTheme.spacing2xs
                StrokeIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 18; height: 18; name: ub.iconName; color: ub.tint }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: ub.text; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; color: ub.tint }
            }
        }
    }

    contentItem: Item {
        BusyIndicator {
            objectName: "sheetSpinner"
            anchors.centerIn: parent
            visible: bill.showsOnlySpinner
            running: visible
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: AppTheme.spacing4xl
            visible: !bill.showsOnlySpinner
            spacing: AppTheme.spacingXl

            ListView {
                id: body
                objectName: "billBody"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: bill.lines
                spacing: 0
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                header: ColumnLayout {
                    width: body.width
                    spacing: AppTheme.spacingXl

                    RowLayout {
                        Layout.fillWidth: true
                        Item { Layout.fillWidth: true }
                        ToolButton {
                            objectName: "sheetClose"
                            contentItem: StrokeIcon { name: "close"; color: AppTheme.textSecondary }
                            onClicked: bill.requestClose()
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: AppTheme.spacingXs
                            Label { objectName: "sheetTitle"; text: bill.title; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontHeadline; font.weight: Font.ExtraBold }
                            Rectangle {
                                visible: bill.kotBadge !== ""
                                implicitWidth: badge.implicitWidth + 12
                                implicitHeight: 22
                                radius: AppTheme.radiusSm
                                color: AppTheme.amber100
                                Label { id: badge; objectName: "kotBadge"; anchors.centerIn: parent; text: bill.kotBadge; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; color: AppTheme.amber700 }
                            }
                        }
                        ColumnLayout {
                            spacing: AppTheme.spacing2xs
                            RowLayout {
                                Layout.alignment: Qt.AlignRight
                                StrokeIcon { width: 18; height: 18; name: bill.typeIcon; color: AppTheme.selection }
                                Label { objectName: "typeText"; text: bill.typeText; font.weight: Font.Bold }
                            }
                            Label { objectName: "dateTimeText"; Layout.alignment: Qt.AlignRight; text: bill.dateTimeText; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary }
                        }
                    }

                    LoadErrorBox {
                        objectName: "detailsLoadFailure"
                        Layout.fillWidth: true
                        visible: bill.detailsFailed
                        text: bill.detailsFailedText
                        onRetry: bill.retryDetails()
                    }

                    // The header chips wrap onto a second line rather than run past the edge.
                    Flow {
                        id: chips
                        objectName: "billChips"
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingMd
                        PosButton { objectName: "tableButton"; text: bill.tableText; implicitHeight: 34; onClicked: bill.showTable() }
                        Label {
                            objectName: "customerLink"
                            height: 34
                            verticalAlignment: Text.AlignVCenter
                            text: bill.customerLinkText
                            color: sheet.green
                            font.underline: true
                            font.weight: Font.DemiBold
                            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: bill.showCustomer() }
                        }
                        ComboBox {
                            id: waiterField
                            objectName: "waiterField"
                            PopupStack.member: true
                            width: 140
                            height: 34
                            model: bill.waiterEntries
                            textRole: "label"
                            currentIndex: bill.waiterIndex
                            displayText: currentIndex > 0 ? currentText : "Waiter"
                            enabled: bill.editable
                            onActivated: (index) => bill.chooseWaiter(index)
                            delegate: DropDownEntry { comboBox: waiterField }
                        }
                        Chip { objectName: "billChip"; text: bill.billChip }
                        Chip { objectName: "posChip"; text: "POS"; iconName: "shop" }
                    }

                    Rectangle {
                        objectName: "statusCard"
                        Layout.fillWidth: true
                        implicitHeight: statusColumn.implicitHeight + 24
                        radius: AppTheme.radius2xl
                        color: AppTheme.surfaceSubtle
                        border.color: AppTheme.divider
                        ColumnLayout {
                            id: statusColumn
                            anchors.fill: parent
                            anchors.margins: AppTheme.spacingXl
                            spacing: AppTheme.spacingXl
                            RowLayout {
                                Label { Layout.fillWidth: true; text: "Set Order Status"; font.weight: Font.Bold }
                                Rectangle {
                                    implicitWidth: statusChip.implicitWidth + 14
                                    implicitHeight: 24
                                    radius: 12
                                    color: AppTheme.divider
                                    Label { id: statusChip; objectName: "statusChip"; anchors.centerIn: parent; text: bill.statusChip; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold }
                                }
                            }
                            RowLayout {
                                objectName: "stepper"
                                Layout.fillWidth: true
                                spacing: AppTheme.spacingXs
                                Repeater {
                                    model: bill.steps
                                    delegate: RowLayout {
                                        required property var modelData
                                        required property int index
                                        Layout.fillWidth: index > 0
                                        spacing: AppTheme.spacingXs
                                        Rectangle {
                                            visible: index > 0
                                            Layout.fillWidth: true
                                            implicitHeight: 3
                                            radius: AppTheme.radius2xs
                                            color: index > 0 && bill.bars[index - 1] ? AppTheme.primary : AppTheme.divider
                                        }
                                        ColumnLayout {
                                            objectName: "step_" + index
                                            property bool reached: modelData.reached
                                            spacing: AppTheme.spacingXs
                                            Rectangle {
                                                Layout.alignment: Qt.AlignHCenter
                                                width: 36; height: 36; radius: 18
                                                color: modelData.reached ? AppTheme.primary : AppTheme.divider
                                                StrokeIcon { anchors.centerIn: parent; width: 18; height: 18; name: modelData.icon; color: modelData.reached ? "white" : AppTheme.textMuted }
                                            }
                                            Label {
                                                Layout.alignment: Qt.AlignHCenter
                                                text: modelData.label
                                                font.pixelSize: AppTheme.fontTiny
                                                font.weight: modelData.reached ? Font.Bold : Font.Normal
                                                color: modelData.reached ? AppTheme.textPrimary : AppTheme.textMuted
                                            }
                                        }
                                    }
                                }
                            }
                            PosButton {
                                objectName: "advanceButton"
                                OneTap.writes: true
                                visible: bill.showsAdvance
                                Layout.alignment: Qt.AlignRight
                                text: bill.advanceText + "  →"
                                iconName: bill.advanceToKitchen && !bill.isUpdatingStatus ? "pot" : ""
                                filled: bill.advanceToKitchen
                                tint: bill.advanceToKitchen ? sheet.orange : AppTheme.selection
                                enabled: !bill.isUpdatingStatus
                                onClicked: bill.advanceStatus()
                                BusyIndicator { visible: bill.isUpdatingStatus; running: visible; width: 18; height: 18; anchors.verticalCenter: parent.verticalCenter; anchors.left: parent.left; anchors.leftMargin: AppTheme.spacingSm }
                            }
                        }
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: AppTheme.spacingXs
                        spacing: AppTheme.spacingSm
                        Label { Layout.fillWidth: true; Layout.preferredWidth: 4; text: "ITEM NAME"; font.pixelSize: AppTheme.fontTiny; font.weight: Font.Bold; color: AppTheme.textSecondary }
                        Label { Layout.fillWidth: true; Layout.preferredWidth: 1; text: "QTY"; font.pixelSize: AppTheme.fontTiny; font.weight: Font.Bold; color: AppTheme.textSecondary }
                        Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "PRICE"; font.pixelSize: AppTheme.fontTiny; font.weight: Font.Bold; color: AppTheme.textSecondary }
                        Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: "AMOUNT"; font.pixelSize: AppTheme.fontTiny; font.weight: Font.Bold; color: AppTheme.textSecondary }
                        Label { Layout.preferredWidth: 44; text: "ACTION"; font.pixelSize: AppTheme.fontTiny; font.weight: Font.Bold; color: AppTheme.textSecondary }
                    }
                    Label {
                        objectName: "noItems"
                        visible: body.count === 0
                        text: "No items in order"
                        color: AppTheme.textSecondary
                    }
                }

                delegate: RowLayout {
                    required property var modelData
                    required property int index
                    width: body.width
                    height: 48
                    spacing: AppTheme.spacingSm
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 4
                        spacing: 0
                        Label { Layout.fillWidth: true; text: modelData.name; elide: Text.ElideRight; font.weight: Font.DemiBold }
                        Label { visible: modelData.variation !== ""; text: modelData.variation; font.pixelSize: AppTheme.fontTiny; color: sheet.green }
                    }
                    Label { Layout.fillWidth: true; Layout.preferredWidth: 1; text: modelData.quantity }
                    Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: modelData.price }
                    Label { Layout.fillWidth: true; Layout.preferredWidth: 2; text: modelData.amount; font.weight: Font.Bold }
                    // A paid or cancelled order keeps its lines: no delete is offered.
                    Item { visible: !modelData.removable; Layout.preferredWidth: 44 }
                    ToolButton {
                        objectName: "deleteLine_" + index
                        visible: modelData.removable
                        Layout.preferredWidth: 44
                        contentItem: StrokeIcon { name: "trash"; color: AppTheme.danger }
                        onClicked: {
                            const question = bill.lineDeleteQuestion(index)
                            if (question !== "")
                                lineDialog.openFor(bill.lineIdAt(index), question)
                        }
                    }
                }

                footer: Rectangle {
                    width: body.width
                    implicitHeight: summary.implicitHeight + 24
                    radius: AppTheme.radius2xl
                    color: AppTheme.surfaceSubtle
                    border.color: AppTheme.divider
                    ColumnLayout {
                        id: summary
                        objectName: "summaryCard"
                        anchors.fill: parent
                        anchors.margins: AppTheme.spacingXl
                        spacing: AppTheme.spacingSm
                        Repeater {
                            model: bill.summaryRows
                            delegate: ColumnLayout {
                                required property var modelData
                                Layout.fillWidth: true
                                Rectangle { visible: modelData.bold; Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.divider }
                                RowLayout {
                                    Layout.fillWidth: true
                                    Label { Layout.fillWidth: true; text: modelData.label; font.pixelSize: modelData.bold ? AppTheme.fontHeadingSmall : AppTheme.fontBody; font.weight: modelData.bold ? Font.ExtraBold : Font.Normal }
                                    Label { objectName: "summary_" + modelData.label; text: modelData.value; font.pixelSize: modelData.bold ? AppTheme.fontHeadingSmall : AppTheme.fontBody; font.weight: modelData.bold ? Font.ExtraBold : Font.DemiBold }
                                }
                            }
                        }
                    }
                }
            }

            PosButton {
                objectName: "addPaymentButton"
                visible: bill.showsAddPayment
                Layout.fillWidth: true
                implicitHeight: 52
                filled: true
                tint: sheet.green
                iconName: "wallet"
                text: "Add Payment"
                onClicked: bill.openPayment()
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingMd
                UtilityButton { objectName: "printAction"; text: "PRINT"; iconName: "print"; onClicked: bill.printReceipt() }
                UtilityButton { objectName: "whatsAppAction"; OneTap.writes: true; text: "WhatsApp"; iconName: "chat"; tint: sheet.green; fill: AppTheme.green50; loading: bill.isSendingWhatsApp; onClicked: bill.sendWhatsApp() }
                UtilityButton { objectName: "cancelAction"; visible: bill.showsCancel; text: "Cancel"; iconName: "close"; tint: AppTheme.danger; fill: AppTheme.red50; onClicked: if (bill.hasOrderId) cancelSheet.openFresh() }
                UtilityButton { objectName: "deleteAction"; visible: bill.showsDelete; text: "Delete"; iconName: "trash"; tint: AppTheme.danger; fill: AppTheme.red50; loading: bill.isDeleting; onClicked: if (bill.hasOrderId) deleteDialog.open() }
            }
        }
    }

    component Confirm: Dialog {
        id: confirm
        PopupStack.member: true
        property string heading
        property string question
        property string confirmText
        property color confirmTint: AppTheme.danger
        signal confirmed()
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(420, parent ? parent.width - 32 : 420)
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: Rectangle { radius: AppTheme.radius4xl; color: "white" }
        contentItem: ColumnLayout {
            spacing: AppTheme.spacing2xl
            Label { Layout.fillWidth: true; text: confirm.heading; font.pixelSize: AppTheme.fontHeading; font.weight: Font.ExtraBold; color: confirm.confirmTint; wrapMode: Text.Wrap }
            Label { objectName: "question"; Layout.fillWidth: true; text: confirm.question; wrapMode: Text.Wrap; color: AppTheme.textSecondary }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                PosButton { objectName: "confirmNo"; text: "Cancel"; onClicked: confirm.close() }
                PosButton { objectName: "confirmYes"; OneTap.writes: true; text: confirm.confirmText; filled: true; tint: confirm.confirmTint; onClicked: { confirm.close(); confirm.confirmed() } }
            }
        }
    }

    Confirm {
        id: deleteDialog
        objectName: "deleteOrderDialog"
        heading: bill.deleteTitle
        question: "Are you sure you want to delete this order? This action will permanently remove it from the system."
        confirmText: "Delete Permanently"
        onConfirmed: bill.deleteOrder()
    }

    // A line's question keeps the line's server id from the moment it opened.
    Confirm {
        id: lineDialog
        objectName: "deleteLineDialog"
        property var lineId: null
        function openFor(id, text) { lineId = id; question = text; open() }
        heading: "Delete Item?"
        confirmText: "Delete"
        onConfirmed: bill.deleteLine(lineId)
    }

    Dialog {
        id: kotNotice
        objectName: "kotNotice"
        PopupStack.member: true
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(420, parent ? parent.width - 32 : 420)
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: Rectangle { radius: AppTheme.radius4xl; color: "white" }
        contentItem: ColumnLayout {
            spacing: AppTheme.spacing2xl
            RowLayout {
                StrokeIcon { width: 24; height: 24; name: "pot"; color: sheet.orange }
                Label { text: "Move Order to KOT?"; font.pixelSize: AppTheme.fontHeading; font.weight: Font.ExtraBold }
            }
            Label { Layout.fillWidth: true; wrapMode: Text.Wrap; color: AppTheme.textSecondary; text: "This order has not been moved to KOT yet. Do you want to move it to KOT now?" }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                PosButton { objectName: "closeAnyway"; text: "Close Anyway"; tint: AppTheme.textSecondary; onClicked: { kotNotice.close(); sheet.close() } }
                PosButton { objectName: "moveToKot"; OneTap.writes: true; text: "Move Order to KOT"; filled: true; tint: sheet.orange; onClicked: { kotNotice.close(); bill.moveToKitchenAndClose() } }
            }
        }
    }

    Popup {
        id: cancelSheet
        objectName: "cancelSheet"
        PopupStack.member: true
        property var reasonId: null
        function openFresh() { reasonId = bill.firstReasonId; comments.text = ""; open() }
        parent: Overlay.overlay
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        width: parent ? Math.min(parent.width, 560) : 560
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? parent.height - height : 0
        padding: AppTheme.spacing5xl
        background: Rectangle {
            color: "white"
            radius: AppTheme.radius6xl
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 22; color: "white" }
        }
        // Up to the window's height; the content scrolls when longer.
        height: parent ? Math.min(cancelColumn.implicitHeight + topPadding + bottomPadding, parent.height) : 600
        contentItem: Flickable {
            contentHeight: cancelColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: cancelColumn
                width: parent.width
                spacing: AppTheme.spacingLg
                RowLayout {
                    Label { Layout.fillWidth: true; text: bill.cancelTitle; font.pixelSize: AppTheme.fontHeading; font.weight: Font.ExtraBold; color: AppTheme.danger }
                    ToolButton {
                        objectName: "cancelSheetClose"
                        contentItem: StrokeIcon { name: "close"; color: AppTheme.textSecondary }
                        onClicked: cancelSheet.close()
                    }
                }
                Label { text: "Select Cancellation Reason:"; font.weight: Font.Bold }
                // In a column of their own: a layout must not hold items a model change replaced
                // while the sheet was closed.
                Column {
                    Layout.fillWidth: true
                    Repeater {
                        model: bill.cancelReasons
                        delegate: RadioButton {
                            required property var modelData
                            objectName: "reason_" + modelData.id
                            text: modelData.label
                            checked: cancelSheet.reasonId === modelData.id
                            onClicked: cancelSheet.reasonId = modelData.id
                        }
                    }
                }
                Label { visible: bill.cancelReasons.length === 0; text: "Customer Request / Mistake"; color: AppTheme.textSecondary }
                TextArea {
                    id: comments
                    objectName: "cancelComments"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 64
                    wrapMode: TextEdit.Wrap
                    placeholderText: "Enter reason for cancellation..."
                    Label { anchors.bottom: parent.top; text: "Comments (Optional)"; font.pixelSize: AppTheme.fontTiny; color: AppTheme.textSecondary }
                }
                PosButton {
                    objectName: "confirmCancel"
                    OneTap.writes: true
                    Layout.fillWidth: true
                    implicitHeight: 46
                    filled: true
                    tint: AppTheme.danger
                    text: "Confirm Cancel Order"
                    onClicked: { const id = cancelSheet.reasonId; const text = comments.text; cancelSheet.close(); bill.cancelOrder(id, text) }
                }
            }
        }
    }

    PosPaymentDialog {
        id: payment
        onClosed: bill.paymentClosed()
        onReceiptRequested: (order, lines) => preview.openFor(false, order, lines)
    }
    PosReceiptPreview { id: preview }
}
