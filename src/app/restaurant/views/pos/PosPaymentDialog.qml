import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// "Payment Checkout": summary, Cash / UPI / Due, confirmation and the success view.
Popup {
    id: dialog
    objectName: "posPaymentDialog"
    PopupStack.member: true
    readonly property alias model: pm
    // "Print Receipt": the paid order and its lines, for the receipt preview.
    signal receiptRequested(var order, var lines)

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(560, parent ? parent.width - 32 : 560)
    padding: AppTheme.spacing5xl
    // A press outside closes it once it is open: the second tap of a double-tapped "Bill" lands
    // while it opens and leaves it open.
    closePolicy: opened ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.CloseOnEscape
    background: Rectangle { radius: AppTheme.radius5xl; color: "white" }

    // Opens for an order on the server (existingOrderId, customAmount, customOrderNumber and, when
    // the caller knows them, paidAmount: what was already received, and order: the order itself)
    // or, with no arguments, for the cart or the selected table's order.
    function show(existingOrderId, customAmount, customOrderNumber, paidAmount, order) {
        pm.existingOrderId = existingOrderId === undefined ? null : existingOrderId
        pm.customAmount = customAmount === undefined ? null : customAmount
        pm.customOrderNumber = customOrderNumber === undefined ? null : customOrderNumber
        pm.paidAmount = paidAmount === undefined ? null : paidAmount
        pm.order = order === undefined ? null : order
        pm.start()
        open()
    }
    onClosed: pm.finish()

    PosLostOrderDialog {
        id: lostOrder
        onChosen: (orderId) => pm.takeCandidate(orderId)
        onSentAsNew: pm.sendAsNewOrder()
    }
    PosPaymentDialogModel {
        id: pm
        onCandidatesOffered: (question, candidates) => lostOrder.offer(question, candidates)
        onCloseRequested: dialog.close()
        onReceiptRequested: (order, lines) => dialog.receiptRequested(order, lines)
    }

    readonly property color green: AppTheme.green600
    readonly property color amber: AppTheme.amber600

    component SummaryItem: ColumnLayout {
        property string label
        property string value
        property bool green: false
        spacing: AppTheme.spacing2xs
        Label { text: parent.label; font.pixelSize: AppTheme.fontTiny; color: AppTheme.textSecondary }
        Label { text: parent.value; font.pixelSize: AppTheme.fontBody; font.weight: Font.Bold; color: parent.green ? dialog.green : AppTheme.textPrimary }
    }
    component MethodTab: AbstractButton {
        id: tab
        property string iconName
        readonly property bool selected: pm.selectedMethod === text
        // Three equal shares of the row.
        Layout.fillWidth: true
        Layout.preferredWidth: 100
        implicitHeight: 44
        background: Rectangle {
            radius: AppTheme.radiusXl
            color: tab.selected ? AppTheme.selection : AppTheme.surfaceSubtle
            border.color: tab.selected ? AppTheme.selection : AppTheme.divider
        }
        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: AppTheme.spacingSm
                StrokeIcon { width: 18; height: 18; anchors.verticalCenter: parent.verticalCenter; name: tab.iconName; color: tab.selected ? "white" : AppTheme.textSecondary }
                Label { anchors.verticalCenter: parent.verticalCenter; text: tab.text; font.weight: Font.Bold; color: tab.selected ? "white" : AppTheme.textPrimary }
            }
        }
        onClicked: pm.selectMethod(text)
    }

    contentItem: Item {
        implicitHeight: pm.isPaymentDone ? success.implicitHeight : payment.implicitHeight

        ColumnLayout {
            id: payment
            objectName: "paymentView"
            visible: !pm.isPaymentDone
            width: parent.width
            spacing: AppTheme.spacing2xl

            RowLayout {
                spacing: AppTheme.spacingLg
                Rectangle {
                    width: 40; height: 40; radius: AppTheme.radiusXl; color: AppTheme.iconTileFill
                    StrokeIcon { anchors.centerIn: parent; width: 22; height: 22; name: "wallet"; color: AppTheme.selection }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label { text: "Payment Checkout"; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontTitle; font.weight: Font.ExtraBold }
                    Label { objectName: "paymentSubtitle"; Layout.fillWidth: true; text: pm.subtitle; elide: Text.ElideRight; maximumLineCount: 1; color: AppTheme.textSecondary }
                }
                ToolButton {
                    objectName: "paymentClose"
                    contentItem: StrokeIcon { name: "close"; color: AppTheme.textSecondary }
                    onClicked: dialog.close()
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: strip.implicitHeight + 20
                radius: AppTheme.radiusXl
                color: AppTheme.surfaceSubtle
                border.color: AppTheme.divider
                RowLayout {
                    id: strip
                    objectName: "summaryStrip"
                    anchors.fill: parent
                    anchors.margins: AppTheme.spacingLg
                    spacing: AppTheme.spacingXl
                    Repeater {
                        model: pm.summaryItems
                        delegate: RowLayout {
                            required property var modelData
                            required property int index
                            spacing: AppTheme.spacingXl
                            Rectangle { visible: index > 0; width: 1; Layout.fillHeight: true; color: AppTheme.divider }
                            SummaryItem { label: modelData.label; value: modelData.value; green: modelData.green }
                        }
                    }
                    Item { Layout.fillWidth: true }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingLg
                MethodTab { objectName: "tabCash"; text: "Cash"; iconName: "banknotes" }
                MethodTab { objectName: "tabUpi"; text: "UPI"; iconName: "qr" }
                MethodTab { objectName: "tabDue"; text: "Due"; iconName: "wallet" }
            }

            StackLayout {
                Layout.fillWidth: true
                currentIndex: pm.selectedMethod === "UPI" ? 1 : pm.selectedMethod === "Due" ? 2 : 0

                ColumnLayout {
                    objectName: "cashBody"
                    spacing: AppTheme.spacingLg
                    RowLayout {
                        Label { Layout.fillWidth: true; text: "Cash Tendered Amount:"; font.weight: Font.Bold }
                        Label {
                            objectName: "clearLink"
                            visible: pm.amountText !== ""
                            text: "Clear"
                            color: AppTheme.danger
                            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: pm.clearAmount() }
                        }
                    }
                    TextField {
                        id: amountField
                        objectName: "amountField"
                        Layout.fillWidth: true
                        leftPadding: 30
                        font.pixelSize: AppTheme.fontTitleLarge
                        font.weight: Font.Bold
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        text: pm.amountText
                        onTextEdited: pm.amountText = text
                        Label { anchors.left: parent.left; anchors.leftMargin: AppTheme.spacingLg; anchors.verticalCenter: parent.verticalCenter; text: "₹"; font.pixelSize: AppTheme.fontTitleLarge; color: AppTheme.textSecondary }
                        ToolButton {
                            objectName: "backspaceButton"
                            visible: pm.amountText !== ""
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            contentItem: StrokeIcon { name: "collapse"; color: AppTheme.textSecondary }
                            onClicked: pm.backspace()
                        }
                    }
                    AbstractButton {
                        objectName: "exactChip"
                        visible: pm.exactChipShown
                        implicitHeight: 32
                        implicitWidth: chipRow.implicitWidth + 20
                        background: Rectangle {
                            radius: AppTheme.radius3xl
                            color: pm.exactChipActive ? AppTheme.selection : AppTheme.surfaceMuted
                        }
                        contentItem: Item {
                            Row {
                                id: chipRow
                                anchors.centerIn: parent
                                spacing: AppTheme.spacingXs
                                StrokeIcon { width: 14; height: 14; anchors.verticalCenter: parent.verticalCenter; name: "bolt"; color: pm.exactChipActive ? "white" : AppTheme.accent }
                                Label { anchors.verticalCenter: parent.verticalCenter; text: pm.exactChipText; color: pm.exactChipActive ? "white" : AppTheme.textPrimary; font.weight: Font.DemiBold }
                            }
                        }
                        onClicked: pm.useExactAmount()
                    }
                    RowLayout {
                        objectName: "statusLine"
                        visible: pm.statusKind !== ""
                        Label { Layout.fillWidth: true; text: pm.statusLabel; color: pm.statusKind === "change" ? dialog.green : dialog.amber; font.weight: Font.DemiBold; wrapMode: Text.WordWrap }
                        Label { objectName: "statusValue"; text: pm.statusValue; color: pm.statusKind === "change" ? dialog.green : dialog.amber; font.weight: Font.Bold }
                    }
                }

                RowLayout {
                    objectName: "upiBody"
                    spacing: AppTheme.spacing2xl
                    Rectangle {
                        objectName: "upiQrSquare"
                        Layout.preferredWidth: 128
                        Layout.preferredHeight: 128
                        Layout.alignment: Qt.AlignTop
                        color: "white"
                        radius: AppTheme.radiusMd
                        border.color: AppTheme.divider
                        QrCodeView {
                            id: qr
                            objectName: "upiQr"
                            anchors.centerIn: parent
                            width: 112; height: 112
                            visible: pm.upiPayload !== ""
                            text: pm.upiPayload
                        }
                        Rectangle {
                            visible: qr.visible
                            anchors.centerIn: parent
                            width: 20; height: 20; radius: 10
                            color: "white"
                            Label { anchors.centerIn: parent; text: "₹"; font.pixelSize: AppTheme.fontSmall; font.weight: Font.Bold; color: dialog.green }
                        }
                        StrokeIcon {
                            visible: !qr.visible
                            anchors.centerIn: parent
                            width: 72; height: 72
                            name: "qr"
                            color: AppTheme.textMuted
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: AppTheme.spacingMd
                        Rectangle {
                            implicitWidth: badge.implicitWidth + 14
                            implicitHeight: 20
                            radius: 10
                            color: AppTheme.green100
                            Label { id: badge; anchors.centerIn: parent; text: "DYNAMIC POS QR • AUTO VERIFY"; font.pixelSize: AppTheme.fontMicro; font.weight: Font.Bold; color: dialog.green }
                        }
                        Label { text: "Scan & Pay via Any UPI App"; font.weight: Font.Bold; font.pixelSize: AppTheme.fontBodyLarge }
                        Flow {
                            Layout.fillWidth: true
                            spacing: AppTheme.spacingSm
                            Repeater {
                                model: ["GPay", "PhonePe", "Paytm", "BHIM", "Cred"]
                                delegate: Rectangle {
                                    required property string modelData
                                    implicitWidth: appLabel.implicitWidth + 14
                                    implicitHeight: 22
                                    radius: AppTheme.radiusSm
                                    color: AppTheme.surfaceMuted
                                    Label { id: appLabel; anchors.centerIn: parent; text: modelData; font.pixelSize: AppTheme.fontTiny }
                                }
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            StrokeIcon { width: 16; height: 16; name: "check"; color: dialog.green }
                            Label { objectName: "upiPayee"; Layout.fillWidth: true; text: pm.upiPayeeText; elide: Text.ElideRight; color: AppTheme.textSecondary }
                            Rectangle {
                                implicitWidth: upiAmount.implicitWidth + 12
                                implicitHeight: 22
                                radius: AppTheme.radiusSm
                                color: AppTheme.iconTileFill
                                Label { id: upiAmount; anchors.centerIn: parent; text: pm.upiAmountText; font.weight: Font.Bold }
                            }
                        }
                    }
                }

                ColumnLayout {
                    objectName: "dueBody"
                    spacing: AppTheme.spacingMd
                    Label { text: "Customer Due / Khata Ledger"; font.weight: Font.Bold; font.pixelSize: AppTheme.fontBodyLarge }
                    Label { text: "Bill amount will be added to Customer Account"; color: AppTheme.textSecondary }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: dueCard.implicitHeight + 20
                        radius: AppTheme.radiusXl
                        color: AppTheme.surfaceSubtle
                        border.color: AppTheme.divider
                        GridLayout {
                            id: dueCard
                            anchors.fill: parent
                            anchors.margins: AppTheme.spacingLg
                            columns: 2
                            Label { text: "Customer Name:"; color: AppTheme.textSecondary }
                            Label { objectName: "dueCustomer"; Layout.fillWidth: true; text: pm.dueCustomerName; font.weight: Font.Bold }
                            Label { visible: pm.duePhone !== ""; text: "Phone:"; color: AppTheme.textSecondary }
                            Label { visible: pm.duePhone !== ""; text: pm.duePhone }
                            Label { text: "Debit Amount:"; color: AppTheme.textSecondary }
                            Label { objectName: "dueDebit"; text: pm.dueDebitText; font.weight: Font.Bold; color: AppTheme.danger }
                        }
                    }
                }
            }

            Label {
                objectName: "paymentError"
                visible: pm.errorText !== ""
                Layout.fillWidth: true
                text: pm.errorText
                wrapMode: Text.Wrap
                color: AppTheme.danger
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingLg
                PosButton { objectName: "paymentCancel"; text: "Cancel"; Layout.preferredWidth: 120; onClicked: dialog.close() }
                PosButton {
                    objectName: "confirmButton"
                    OneTap.writes: true
                    Layout.fillWidth: true
                    implicitHeight: 44
                    filled: true
                    tint: dialog.green
                    iconName: pm.isProcessing ? "" : "check"
                    text: pm.confirmText
                    enabled: pm.canConfirm
                    onClicked: pm.confirm()
                    BusyIndicator { visible: pm.isProcessing; running: visible; width: 20; height: 20; anchors.verticalCenter: parent.verticalCenter; anchors.left: parent.left; anchors.leftMargin: AppTheme.spacingXl }
                }
            }
        }

        ColumnLayout {
            id: success
            objectName: "successView"
            visible: pm.isPaymentDone
            width: parent.width
            spacing: AppTheme.spacingXl
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 72; height: 72; radius: 36
                color: AppTheme.green100
                StrokeIcon { anchors.centerIn: parent; width: 40; height: 40; name: "check"; color: dialog.green }
            }
            Label { Layout.alignment: Qt.AlignHCenter; objectName: "successTitle"; text: pm.successTitle; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontTitleLarge; font.weight: Font.ExtraBold }
            Label { objectName: "receivedLine"; Layout.alignment: Qt.AlignHCenter; text: pm.receivedLine; color: AppTheme.textSecondary }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                StrokeIcon { width: 18; height: 18; name: pm.methodIcon; color: dialog.green }
                Label { objectName: "recordedNote"; text: pm.recordedNote; color: dialog.green; font.weight: Font.DemiBold }
            }
            Label {
                visible: pm.errorText !== ""
                Layout.fillWidth: true
                text: pm.errorText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.danger
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingLg
                PosButton { objectName: "successClose"; text: "Close"; Layout.fillWidth: true; Layout.preferredWidth: 1; onClicked: dialog.close() }
                PosButton {
                    objectName: "printReceiptButton"
                    text: "Print Receipt"
                    iconName: "print"
                    filled: true
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    onClicked: pm.printReceipt()
                }
            }
        }
    }
}
