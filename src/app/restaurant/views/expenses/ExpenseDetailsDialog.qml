import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The read-only view of one voucher.
Dialog {
    id: dialog
    objectName: "expenseDetailsDialog"
    PopupStack.member: true
    property var expense
    property RestaurantExpensesModel source
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 24 : 520, 520)
    modal: true
    background: Rectangle { color: "white"; radius: AppTheme.radiusXl }
    title: "Expense Details"
    standardButtons: Dialog.Close
    readonly property var rows: expense && source ? source.detailRows(expense) : []

    ColumnLayout {
        width: parent.width
        spacing: 0
        Repeater {
            model: dialog.rows
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacingSm
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: AppTheme.spacingSm
                    Label { text: modelData.label; color: AppTheme.textSecondary; Layout.preferredWidth: 150 }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignRight
                        wrapMode: Text.Wrap
                        text: modelData.value
                        font.bold: modelData.kind === "amount"
                        font.underline: modelData.kind === "link"
                        color: modelData.kind === "amount" ? AppTheme.rose700 : modelData.kind === "muted" ? AppTheme.textMuted
                             : modelData.kind === "badge" ? (modelData.value === "PAID" ? AppTheme.emerald500 : AppTheme.red500) : AppTheme.textPrimary
                    }
                }
                Rectangle { visible: index < dialog.rows.length - 1; Layout.fillWidth: true; height: 1; color: AppTheme.divider }
            }
        }
    }
}
