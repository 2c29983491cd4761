import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The modal date picker of the report screens: a month grid limited to firstDate..lastDate
// ("yyyy-MM-dd"). "OK" hands the chosen day to picked(); "Cancel" or a tap outside changes
// nothing.
Popup {
    id: picker
    objectName: "reportDatePicker"
    PopupStack.member: true
    property string firstDate
    property string lastDate
    property string selected
    property int year: 2020
    property int month: 1
    signal picked(string isoDate)

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: 328
    padding: AppTheme.spacing3xl
    background: Rectangle { radius: AppTheme.radius4xl; color: "white" }

    // Opens on the given day (already held inside the range by the view model).
    function openOn(isoDate) {
        const ym = RestaurantDatePickerRules.yearMonth(isoDate)
        year = ym.year
        month = ym.month
        selected = isoDate
        open()
    }
    function step(by) {
        const ym = RestaurantDatePickerRules.stepMonth(year, month, by, firstDate, lastDate)
        if (ym.year !== undefined) { year = ym.year; month = ym.month }
    }

    contentItem: ColumnLayout {
        spacing: AppTheme.spacingLg
        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "previousMonth"
                onClicked: picker.step(-1)
                contentItem: StrokeIcon { implicitWidth: 18; implicitHeight: 18; name: "chevronLeft"; color: AppTheme.textPrimary }
            }
            Label {
                objectName: "monthTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: RestaurantDatePickerRules.monthTitle(picker.year, picker.month)
                font.family: AppTheme.titleFont
                font.pixelSize: AppTheme.fontSubheading
                font.weight: Font.Bold
                color: AppTheme.textPrimary
            }
            ToolButton {
                objectName: "nextMonth"
                onClicked: picker.step(1)
                contentItem: StrokeIcon { implicitWidth: 18; implicitHeight: 18; name: "chevronRight"; color: AppTheme.textPrimary }
            }
        }
        Grid {
            Layout.alignment: Qt.AlignHCenter
            columns: 7
            spacing: AppTheme.spacing2xs
            Repeater {
                model: RestaurantDatePickerRules.weekdayInitials()
                delegate: Label {
                    required property string modelData
                    width: 40; height: 24
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: modelData
                    color: AppTheme.textMuted
                    font.pixelSize: AppTheme.fontSmall
                    font.weight: Font.Bold
                }
            }
            Repeater {
                model: RestaurantDatePickerRules.monthGrid(picker.year, picker.month, picker.firstDate, picker.lastDate)
                delegate: AbstractButton {
                    id: day
                    required property var modelData
                    objectName: "day_" + modelData.iso
                    width: 40; height: 36
                    enabled: modelData.enabled
                    opacity: modelData.inMonth ? 1 : 0.35
                    onClicked: picker.selected = modelData.iso
                    background: Rectangle {
                        radius: 18
                        color: day.modelData.iso === picker.selected ? AppTheme.selection : (day.hovered ? AppTheme.surfaceMuted : "transparent")
                    }
                    contentItem: Label {
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: day.modelData.day
                        color: !day.enabled ? AppTheme.lineStrong : (day.modelData.iso === picker.selected ? "white" : AppTheme.textPrimary)
                        font.pixelSize: AppTheme.fontBody
                    }
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: AppTheme.spacingMd
            Button {
                objectName: "datePickerCancel"
                text: "Cancel"
                flat: true
                font.capitalization: Font.MixedCase
                onClicked: picker.close()
            }
            Button {
                objectName: "datePickerOk"
                text: "OK"
                flat: true
                font.capitalization: Font.MixedCase
                onClicked: { const d = picker.selected; picker.close(); picker.picked(d) }
            }
        }
    }
}
