import QtQuick
import QtQuick.Controls
import QtTest
import Quenmora
import QuenmoraTest

Item {
    id: root
    width: 1000
    height: 700

    ThermalPrinterPicker { id: picker }
    LoadingOverlayHost { id: overlayHost }

    TestCase {
        name: "PrinterPicker"
        when: windowShown

        function cleanup() {
            if (ThermalPrinter.pickerOpen)
                ThermalPrinter.cancelPicker()
            tryVerify(() => !picker.visible)
            RestaurantLoadingOverlay.hide()
        }

        function test_receiptPrintedThroughThePickerIntoTheFile() {
            PrinterHooks.useService("file")
            PrinterHooks.printReceipt()
            tryVerify(() => picker.opened)
            compare(findChild(picker, "thermalPrinterPickerTitle").text, "Select Thermal Printer")
            const list = findChild(picker, "thermalPrinterPickerList")
            tryVerify(() => list.itemAtIndex(0) !== null)
            verify(!findChild(picker, "thermalPrinterPickerEmpty").visible)
            const row = list.itemAtIndex(0)
            compare(row.modelData.name, "Ticket file")
            compare(row.modelData.address, PrinterHooks.filePath())
            tryVerify(() => row.width > 0 && !picker.enter.running)
            mouseClick(row)
            tryVerify(() => !ThermalPrinter.pickerOpen)
            tryVerify(() => !picker.visible)
            tryCompare(PrinterHooks, "finished", true)
            verify(PrinterHooks.printed)
            verify(PrinterHooks.fileHoldsTheReceipt())
            // The overlay ends with the success mark and does not block the screens.
            compare(RestaurantLoadingOverlay.state, RestaurantLoadingOverlay.Success)
            compare(RestaurantLoadingOverlay.message, "Receipt Printed")
            verify(!overlayHost.modal)
        }

        function test_noPairedPrinterAndCancel() {
            PrinterHooks.useService("none")
            PrinterHooks.printReceipt()
            tryVerify(() => picker.opened)
            const empty = findChild(picker, "thermalPrinterPickerEmpty")
            tryVerify(() => empty.visible)
            compare(empty.text, "No paired bluetooth printers found.\nPlease pair your printer in Bluetooth Settings first.")
            // "Cancel" is written as it stands, not in capitals.
            const cancel = findChild(picker, "thermalPrinterPickerCancel")
            compare(cancel.text, "Cancel")
            compare(cancel.font.capitalization, Font.MixedCase)
            mouseClick(cancel)
            tryVerify(() => !picker.visible)
            verify(!ThermalPrinter.pickerOpen)
            tryCompare(PrinterHooks, "finished", true)
            verify(!PrinterHooks.printed)
            verify(!PrinterHooks.isConnected())
        }

        function test_tapOutsideClosesThePicker() {
            PrinterHooks.useService("file")
            PrinterHooks.printReceipt()
            tryVerify(() => picker.opened)
            mouseClick(root, 5, 5)
            tryVerify(() => !picker.visible)
            verify(!ThermalPrinter.pickerOpen)
            tryCompare(PrinterHooks, "finished", true)
            verify(!PrinterHooks.printed)
            verify(!PrinterHooks.fileExists())
        }
    }
}
