import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// "Simulate Table Call Bell": table, area and request type, then "Ring Table Bell". Every
// opening starts from the first table, its area and "Water & Glasses"; the areas are the
// restaurant's, and choosing a table chooses its area.
BottomSheet {
    id: sheet
    objectName: "raiseCallSheet"
    property QtObject board
    title: "Simulate Table Call Bell"

    function openSheet() {
        board.openRaiseCall()
        tableBox.currentIndex = board.raiseCallTables.length > 0 ? 0 : -1
        areaBox.currentIndex = board.raiseCallAreaOf(tableBox.currentText)
        typeBox.currentIndex = 0
        open()
    }

    Label { x: 20; width: parent.width - 40; text: "Trigger an instant test notification for staff response"; color: AppTheme.textSecondary; wrapMode: Text.Wrap }
    Label { x: 20; text: "Table Number"; font.bold: true; color: AppTheme.textBody }
    ComboBox {
        PopupStack.member: true
        id: tableBox; objectName: "tableBox"; x: 20; width: parent.width - 40
        model: sheet.board ? sheet.board.raiseCallTables : []
        delegate: DropDownEntry { comboBox: tableBox }
        // The tables arrive after the sheet opened: the first is chosen.
        onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = 0
        onCurrentTextChanged: if (sheet.board) areaBox.currentIndex = sheet.board.raiseCallAreaOf(currentText)
        displayText: count > 0 ? currentText : "Loading tables..."
    }
    Label { x: 20; text: "Dining Area"; font.bold: true; color: AppTheme.textBody }
    ComboBox {
        PopupStack.member: true
        id: areaBox; objectName: "areaBox"; x: 20; width: parent.width - 40
        model: sheet.board ? sheet.board.raiseCallAreas : []
        delegate: DropDownEntry { comboBox: areaBox }
    }
    Label { x: 20; text: "Service Request Type"; font.bold: true; color: AppTheme.textBody }
    ComboBox {
        PopupStack.member: true
        id: typeBox; objectName: "typeBox"; x: 20; width: parent.width - 40
        model: sheet.board ? sheet.board.raiseCallTypes() : []
        delegate: DropDownEntry { comboBox: typeBox }
    }
    Item { width: 1; height: 6 }
    MixedCaseButton {
        objectName: "ringBell"
        OneTap.writes: true
        x: 20
        width: parent.width - 40
        height: 46
        text: "Ring Table Bell"
        // A table to call from, and no call of this opening raised yet.
        enabled: tableBox.currentIndex >= 0 && !(sheet.board && sheet.board.raiseCallBusy)
        contentItem: Label { text: parent.text; color: "white"; font.bold: true; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
        background: Rectangle { radius: AppTheme.radiusLg; color: AppTheme.amber600; opacity: parent.enabled ? 1 : 0.5 }
        onClicked: {
            sheet.board.raiseCall(tableBox.currentText, areaBox.currentText, typeBox.currentText)
            sheet.close()
        }
    }
}
