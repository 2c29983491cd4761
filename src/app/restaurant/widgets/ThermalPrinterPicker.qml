import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quenmora

// The printer picker "Select Thermal Printer": opened by the run's printer while a print has
// no connected printer. A tap on a printer connects to it; Cancel or a tap outside closes it.
Dialog {
    id: dialog
    objectName: "thermalPrinterPicker"
    PopupStack.member: true
    readonly property var printer: ThermalPrinter
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Follows the printer's picker state; a close by the user (Cancel, a tap outside, Escape)
    // tells the printer.
    Connections {
        target: dialog.printer
        function onPickerChanged() {
            if (dialog.printer.pickerOpen)
                dialog.open()
            else
                dialog.close()
        }
    }
    onClosed: if (printer.pickerOpen) printer.cancelPicker()
    background: Rectangle { radius: AppTheme.radius3xl; color: "white" }

    header: RowLayout {
        spacing: AppTheme.spacingLg
        Item { Layout.preferredWidth: 12 }
        StrokeIcon {
            Layout.topMargin: AppTheme.spacing4xl
            width: 22; height: 22
            name: "print"
            color: AppTheme.primary
        }
        Label {
            objectName: "thermalPrinterPickerTitle"
            Layout.topMargin: AppTheme.spacing4xl
            text: dialog.printer.pickerTitle
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
            color: AppTheme.textPrimary
        }
    }

    contentItem: Item {
        implicitWidth: 380
        implicitHeight: dialog.printer.pickerLoading || dialog.printer.pickerShowsEmptyText
                        ? 120 : Math.min(devices.contentHeight, 360)
        BusyIndicator {
            anchors.centerIn: parent
            visible: dialog.printer.pickerLoading
            running: visible
        }
        Label {
            objectName: "thermalPrinterPickerEmpty"
            anchors.centerIn: parent
            width: parent.width
            visible: dialog.printer.pickerShowsEmptyText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: dialog.printer.pickerEmptyLines.join("\n")
            color: AppTheme.textSecondary
        }
        ListView {
            id: devices
            objectName: "thermalPrinterPickerList"
            anchors.fill: parent
            clip: true
            visible: !dialog.printer.pickerLoading && !dialog.printer.pickerShowsEmptyText
            model: dialog.printer.pickerLoading ? [] : dialog.printer.pairedDevices
            delegate: ItemDelegate {
                required property var modelData
                required property int index
                objectName: "thermalPrinterRow" + index
                width: ListView.view.width
                onClicked: dialog.printer.choosePrinter(modelData.address)
                contentItem: RowLayout {
                    spacing: AppTheme.spacingXl
                    StrokeIcon { width: 20; height: 20; name: "bluetooth"; color: AppTheme.selection }
                    ColumnLayout {
                        spacing: AppTheme.spacing2xs
                        Layout.fillWidth: true
                        Label {
                            text: modelData.name
                            font.weight: Font.DemiBold
                            color: AppTheme.textPrimary
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                        }
                        Label {
                            text: modelData.address
                            font.pixelSize: AppTheme.fontCaption
                            color: AppTheme.textSecondary
                            elide: Text.ElideMiddle
                            Layout.fillWidth: true
                        }
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: AppTheme.divider
                    visible: index < devices.count - 1
                }
            }
        }
    }

    footer: DialogButtonBox {
        MixedCaseButton {
            objectName: "thermalPrinterPickerCancel"
            text: "Cancel"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
