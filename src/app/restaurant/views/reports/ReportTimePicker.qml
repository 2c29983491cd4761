import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The modal time-of-day picker: hour, minute and AM/PM wheels. "OK" hands the time (24-hour)
// to picked(); "Cancel" or a tap outside changes nothing.
Popup {
    id: picker
    objectName: "reportTimePicker"
    signal picked(int hour, int minute)

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: 300
    padding: 16
    background: Rectangle { radius: 18; color: "white" }

    function openAt(hour, minute) {
        hours.currentIndex = (hour % 12 + 11) % 12
        minutes.currentIndex = minute
        half.currentIndex = hour >= 12 ? 1 : 0
        open()
    }
    function chosenHour() {
        const h12 = hours.currentIndex + 1
        return (h12 % 12) + (half.currentIndex === 1 ? 12 : 0)
    }

    component Wheel: Tumbler {
        Layout.preferredWidth: 64
        Layout.preferredHeight: 150
        visibleItemCount: 3
        delegate: Component {
            Label {
                required property var modelData
                required property int index
                text: typeof modelData === "number" ? String(modelData).padStart(2, "0") : modelData
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                opacity: 1.0 - Math.abs(Tumbler.displacement) / 2
                font.pixelSize: 20
                font.weight: Font.Bold
                color: AppTheme.textPrimary
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 12
        Label {
            text: "Select time"
            font.family: AppTheme.titleFont
            font.pixelSize: 15
            font.weight: Font.Bold
            color: AppTheme.textPrimary
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Wheel { id: hours; objectName: "hourWheel"; model: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12] }
            Label { text: ":"; font.pixelSize: 20; font.weight: Font.Bold }
            Wheel { id: minutes; objectName: "minuteWheel"; model: 60 }
            Wheel { id: half; objectName: "halfWheel"; model: ["AM", "PM"]; wrap: false }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                objectName: "timePickerCancel"
                text: "Cancel"
                flat: true
                font.capitalization: Font.MixedCase
                onClicked: picker.close()
            }
            Button {
                objectName: "timePickerOk"
                text: "OK"
                flat: true
                font.capitalization: Font.MixedCase
                onClicked: { const h = picker.chosenHour(); const m = minutes.currentIndex; picker.close(); picker.picked(h, m) }
            }
        }
    }
}
