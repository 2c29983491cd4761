import QtQuick
import QtQuick.Controls
import Quenmora

// The filter bar of a report: one card whose controls flow left to right and wrap. The period
// controls come first (preset dropdown, start and end date, and for reports with a daily window
// the start and end time); the report's own controls follow as children.
Rectangle {
    id: bar
    objectName: "reportFilterBar"
    required property var report
    default property alias extras: flow.data
    implicitHeight: flow.implicitHeight + 24
    radius: AppTheme.radius3xl
    color: "white"
    border.width: 1
    border.color: AppTheme.divider

    Flow {
        id: flow
        x: 12; y: 12
        width: bar.width - 24
        spacing: AppTheme.spacingLg

        ComboBox {
            id: presets
            objectName: "presetDropdown"
            PopupStack.member: true
            delegate: DropDownEntry { comboBox: presets }
            implicitHeight: 38
            width: 170
            model: bar.report.dateRangeTypes
            currentIndex: model.indexOf(bar.report.dateRangeType)
            font.family: AppTheme.bodyFont
            font.pixelSize: AppTheme.fontBody
            onActivated: index => bar.report.chooseDateRangeType(model[index])
            topInset: 0; bottomInset: 0
        }
        ReportPickerButton {
            objectName: "startDateButton"
            iconName: "calendar"
            text: bar.report.startDateText
            onClicked: { datePicker.forStart = true; datePicker.openOn(bar.report.startPickerDate) }
        }
        Label {
            height: 38
            verticalAlignment: Text.AlignVCenter
            text: "to"
            color: AppTheme.textSecondary
        }
        ReportPickerButton {
            objectName: "endDateButton"
            iconName: "calendar"
            text: bar.report.endDateText
            onClicked: { datePicker.forStart = false; datePicker.openOn(bar.report.endPickerDate) }
        }
        ReportPickerButton {
            objectName: "startTimeButton"
            visible: bar.report.hasTimeWindow
            iconName: "clock"
            text: bar.report.startTimeText
            onClicked: { timePicker.forStart = true; timePicker.openAt(bar.report.startHour, bar.report.startMinute) }
        }
        Label {
            visible: bar.report.hasTimeWindow
            height: 38
            verticalAlignment: Text.AlignVCenter
            text: "to"
            color: AppTheme.textSecondary
        }
        ReportPickerButton {
            objectName: "endTimeButton"
            visible: bar.report.hasTimeWindow
            iconName: "clock"
            text: bar.report.endTimeText
            onClicked: { timePicker.forStart = false; timePicker.openAt(bar.report.endHour, bar.report.endMinute) }
        }
        Label {
            objectName: "overnightNote"
            visible: text.length > 0
            height: 38
            verticalAlignment: Text.AlignVCenter
            text: bar.report.timeWindowNote
            color: AppTheme.amber700
            font.pixelSize: AppTheme.fontSmall
        }
    }

    ReportDatePicker {
        id: datePicker
        property bool forStart: true
        firstDate: bar.report.pickerFirstDate
        lastDate: bar.report.pickerLastDate
        onPicked: isoDate => forStart ? bar.report.pickStartDate(isoDate) : bar.report.pickEndDate(isoDate)
    }
    ReportTimePicker {
        id: timePicker
        property bool forStart: true
        onPicked: (hour, minute) => forStart ? bar.report.pickStartTime(hour, minute) : bar.report.pickEndTime(hour, minute)
    }
}
