import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// "Simulate Table Call Bell": table, area and request type, then "Ring Table Bell". Every
// opening starts from the first table, "Main Dining Hall" and "Water & Glasses".
BottomSheet {
    id: sheet
    objectName: "raiseCallSheet"
    property QtObject board
    property var tables: []
    title: "Simulate Table Call Bell"

    function openSheet() {
        tables = board.raiseCallTables()
        tableBox.currentIndex = 0
        areaBox.currentIndex = 0
        typeBox.currentIndex = 0
        open()
    }

    Label { x: 20; width: parent.width - 40; text: "Trigger an instant test notification for staff response"; color: "#64748B"; wrapMode: Text.Wrap }
    Label { x: 20; text: "Table Number"; font.bold: true; color: "#334155" }
    ComboBox {
        id: tableBox; objectName: "tableBox"; x: 20; width: parent.width - 40
        model: sheet.tables
        delegate: DropDownEntry { comboBox: tableBox }
    }
    Label { x: 20; text: "Dining Area"; font.bold: true; color: "#334155" }
    ComboBox {
        id: areaBox; objectName: "areaBox"; x: 20; width: parent.width - 40
        model: sheet.board ? sheet.board.raiseCallAreas() : []
        delegate: DropDownEntry { comboBox: areaBox }
    }
    Label { x: 20; text: "Service Request Type"; font.bold: true; color: "#334155" }
    ComboBox {
        id: typeBox; objectName: "typeBox"; x: 20; width: parent.width - 40
        model: sheet.board ? sheet.board.raiseCallTypes() : []
        delegate: DropDownEntry { comboBox: typeBox }
    }
    Item { width: 1; height: 6 }
    MixedCaseButton {
        objectName: "ringBell"
        x: 20
        width: parent.width - 40
        height: 46
        text: "Ring Table Bell"
        contentItem: Label { text: parent.text; color: "white"; font.bold: true; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
        background: Rectangle { radius: 10; color: "#D97706" }
        onClicked: {
            sheet.board.raiseCall(tableBox.currentText, areaBox.currentText, typeBox.currentText)
            sheet.close()
        }
    }
}
