import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// A running table's bill as it stood when the dialog opened: the open order's lines, else the
// open tickets, else a note; "+ Add Items" hands the table to the POS, "Settle & Free" takes its
// order to the payment dialog (the table is freed once the payment is recorded).
Popup {
    id: dialog
    objectName: "tableBillDialog"
    PopupStack.member: true
    property QtObject screenModel
    property var bill: ({})
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(480, parent ? parent.width - 32 : 480)
    // As tall as its content, at most 560 (and the window): the lines scroll beyond that.
    height: Math.min(560, implicitContentHeight, parent ? parent.height - 32 : 560)
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { radius: AppTheme.radius4xl; color: "white" }

    function openFor(tableId) {
        bill = screenModel.runningBill(tableId)
        if (bill.tableId !== undefined)
            open()
    }

    contentItem: ColumnLayout {
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: AppTheme.spacing3xl
            spacing: AppTheme.spacingLg
            Rectangle {
                radius: AppTheme.radiusLg
                color: AppTheme.surfaceMuted
                implicitWidth: Math.max(44, codeBadge.implicitWidth + 14)
                implicitHeight: 44
                Label { id: codeBadge; anchors.centerIn: parent; text: dialog.bill.tableCode || ""; font.bold: true }
            }
            Column {
                Layout.fillWidth: true
                Label { text: "Table Order Details"; font.pixelSize: AppTheme.fontHeading; font.weight: Font.ExtraBold; color: AppTheme.textPrimary }
                Label { text: dialog.bill.subtitle || ""; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
            }
            ToolButton { objectName: "closeBill"; text: "✕"; onClicked: dialog.close() }
        }
        Flickable {
            objectName: "billBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: body.implicitHeight
            Layout.leftMargin: AppTheme.spacing3xl
            Layout.rightMargin: AppTheme.spacing3xl
            contentHeight: body.implicitHeight
            clip: true
            Column {
                id: body
                width: parent.width
                spacing: AppTheme.spacingMd
                Label {
                    objectName: "billHeading"
                    visible: dialog.bill.form !== "note"
                    text: dialog.bill.heading || ""
                    font.bold: true
                    color: AppTheme.textBody
                }
                Repeater {
                    model: dialog.bill.form === "order" ? dialog.bill.lines : []
                    RowLayout {
                        required property var modelData
                        width: body.width
                        Rectangle {
                            radius: AppTheme.radiusSm; color: AppTheme.surfaceMuted
                            implicitWidth: qty.implicitWidth + 10; implicitHeight: 22
                            Label { id: qty; anchors.centerIn: parent; text: modelData.quantity; font.pixelSize: AppTheme.fontSmall; font.bold: true }
                        }
                        Label { Layout.fillWidth: true; text: modelData.name; elide: Text.ElideRight }
                        Label { objectName: "lineAmount"; text: modelData.amount; font.bold: true }
                    }
                }
                Repeater {
                    model: dialog.bill.form === "tickets" ? dialog.bill.tickets : []
                    Rectangle {
                        required property var modelData
                        width: body.width
                        radius: AppTheme.radiusLg
                        color: AppTheme.surfaceSubtle
                        border.color: AppTheme.divider
                        implicitHeight: ticketColumn.implicitHeight + 16
                        Column {
                            id: ticketColumn
                            x: 10; y: 8
                            width: parent.width - 20
                            spacing: 3
                            RowLayout {
                                width: parent.width
                                Label { text: modelData.number; font.bold: true }
                                Item { Layout.fillWidth: true }
                                Label { text: modelData.status; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontSmall }
                            }
                            Repeater {
                                model: modelData.lines
                                Label { required property string modelData; text: modelData; color: AppTheme.textBody }
                            }
                        }
                    }
                }
                Label {
                    objectName: "billNote"
                    visible: dialog.bill.form === "note"
                    width: body.width
                    wrapMode: Text.Wrap
                    text: dialog.bill.note || ""
                    color: AppTheme.textSubdued
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: AppTheme.spacing3xl
            Label { text: "Current Running Bill:"; font.bold: true; color: AppTheme.textBody }
            Item { Layout.fillWidth: true }
            Label { objectName: "billTotal"; text: dialog.bill.billText || ""; font.pixelSize: AppTheme.fontTitle; font.weight: Font.ExtraBold; color: AppTheme.textPrimary }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: AppTheme.spacing3xl
            Layout.rightMargin: AppTheme.spacing3xl
            Layout.bottomMargin: AppTheme.spacing3xl
            spacing: AppTheme.spacingLg
            SlateButton {
                objectName: "billAddItems"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 40
                filled: false
                text: "+ Add Items"
                onClicked: {
                    dialog.screenModel.handOff(dialog.bill.tableId)
                    dialog.close()
                }
            }
            SlateButton {
                objectName: "billSettle"
                OneTap.writes: true
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 40
                text: "Settle & Free"
                onClicked: {
                    const id = dialog.bill.tableId
                    dialog.close()
                    dialog.screenModel.settleAndFree(id)
                }
            }
        }
    }
}
