import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The modal time-of-day picker: hour, minute and AM/PM wheels, moved by dragging, by the mouse
// wheel or by the arrow keys (left and right go from wheel to wheel), or a time typed in the
// field below them. "OK" (or Enter in the field) hands the time (24-hour) to picked();
// "Cancel", Escape or a tap outside changes nothing.
Popup {
    id: picker
    objectName: "reportTimePicker"
    PopupStack.member: true
    signal picked(int hour, int minute)

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: 300
    padding: AppTheme.spacing3xl
    background: Rectangle { radius: AppTheme.radius4xl; color: "white" }

    function openAt(hour, minute) {
        showTime(hour, minute)
        typed.text = ""
        typed.invalid = false
        open()
        hours.forceActiveFocus()
    }
    function showTime(hour, minute) {
        hours.currentIndex = (hour % 12 + 11) % 12
        minutes.currentIndex = minute
        half.currentIndex = hour >= 12 ? 1 : 0
    }
    function chosenHour() {
        const h12 = hours.currentIndex + 1
        return (h12 % 12) + (half.currentIndex === 1 ? 12 : 0)
    }
    function choose(hour, minute) {
        close()
        picked(hour, minute)
    }

    component Wheel: Tumbler {
        id: wheel
        property real carried: 0
        Layout.preferredWidth: 64
        Layout.preferredHeight: 150
        visibleItemCount: 3
        focusPolicy: Qt.StrongFocus
        function step(by) { currentIndex = RestaurantDatePickerRules.stepped(currentIndex, count, by, wrap) }
        Keys.onUpPressed: step(-1)
        Keys.onDownPressed: step(1)
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            onWheel: (event) => {
                const turn = RestaurantDatePickerRules.wheelTurn(wheel.carried, event.angleDelta.y)
                wheel.carried = turn.left
                if (turn.steps !== 0)
                    wheel.step(turn.steps)
                event.accepted = true
            }
        }
        Rectangle {
            anchors.fill: parent
            visible: wheel.activeFocus
            color: "transparent"
            radius: AppTheme.radiusLg
            border.width: 1.5
            border.color: AppTheme.selection
        }
        delegate: Component {
            Label {
                required property var modelData
                required property int index
                text: typeof modelData === "number" ? String(modelData).padStart(2, "0") : modelData
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                opacity: 1.0 - Math.abs(Tumbler.displacement) / 2
                font.pixelSize: AppTheme.fontTitleLarge
                font.weight: Font.Bold
                color: AppTheme.textPrimary
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: AppTheme.spacingXl
        Label {
            text: "Select time"
            font.family: AppTheme.titleFont
            font.pixelSize: AppTheme.fontSubheading
            font.weight: Font.Bold
            color: AppTheme.textPrimary
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Wheel { id: hours; objectName: "hourWheel"; model: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]; KeyNavigation.right: minutes }
            Label { text: ":"; font.pixelSize: AppTheme.fontTitleLarge; font.weight: Font.Bold }
            Wheel { id: minutes; objectName: "minuteWheel"; model: 60; KeyNavigation.left: hours; KeyNavigation.right: half }
            Wheel { id: half; objectName: "halfWheel"; model: ["AM", "PM"]; wrap: false; KeyNavigation.left: minutes; KeyNavigation.right: typed }
        }
        TextField {
            id: typed
            objectName: "typedTime"
            property bool invalid: false
            Layout.fillWidth: true
            placeholderText: "Or type a time, e.g. 05:16 AM"
            inputMethodHints: Qt.ImhPreferNumbers
            KeyNavigation.left: half
            onTextEdited: invalid = false
            onAccepted: {
                const t = RestaurantDatePickerRules.typedTimeOf(text)
                invalid = t.hour === undefined
                if (!invalid) {
                    picker.showTime(t.hour, t.minute)
                    picker.choose(t.hour, t.minute)
                }
            }
            color: invalid ? AppTheme.danger : AppTheme.textPrimary
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: AppTheme.spacingMd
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
                onClicked: picker.choose(picker.chosenHour(), minutes.currentIndex)
            }
        }
    }
}
