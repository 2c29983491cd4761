import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The booking sheet: a new table reservation.
Popup {
    id: sheet
    objectName: "bookingSheet"
    PopupStack.member: true
    readonly property alias form: booking
    parent: Overlay.overlay
    modal: true
    dim: true
    padding: 0
    width: parent ? Math.min(parent.width, 520) : 520
    height: parent ? Math.min(parent.height - 20, body.implicitHeight + 40) : 700
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle { radius: AppTheme.radius6xl; color: "white" }

    RestaurantBookingForm { id: booking; onCloseRequested: sheet.close() }
    function openNew() { booking.open(); open() }

    component ChoiceChip: AbstractButton {
        id: chip
        property bool chosen
        implicitHeight: 34
        implicitWidth: chipLabel.implicitWidth + 24
        background: Rectangle {
            radius: 17
            color: chip.chosen ? "transparent" : AppTheme.surfaceMuted
            SlateFill { anchors.fill: parent; radius: parent.radius; visible: chip.chosen }
        }
        contentItem: Label { id: chipLabel; text: chip.text; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; color: chip.chosen ? "white" : AppTheme.textBody }
    }

    contentItem: Flickable {
        contentHeight: body.implicitHeight + 20
        clip: true
        ColumnLayout {
            id: body
            objectName: "bookingBody"
            x: 20; y: 16
            width: sheet.width - 40
            spacing: AppTheme.spacingLg
            RowLayout {
                Layout.fillWidth: true
                Column {
                    Layout.fillWidth: true
                    Label { text: "New Table Reservation"; font.pixelSize: AppTheme.fontTitle; font.weight: Font.ExtraBold }
                    Label { text: "Create guest table booking entry"; color: AppTheme.textSecondary }
                }
                ToolButton { text: "✕"; onClicked: sheet.close() }
            }
            TextField { objectName: "guestName"; Layout.fillWidth: true; placeholderText: "Guest / Host Name"; text: booking.name; onTextEdited: booking.name = text }
            RowLayout {
                Layout.fillWidth: true
                TextField { objectName: "guestPhone"; Layout.fillWidth: true; placeholderText: "Phone Number"; inputMethodHints: Qt.ImhDialableCharactersOnly; text: booking.phone; onTextEdited: booking.phone = text }
                TextField { objectName: "guestEmail"; Layout.fillWidth: true; placeholderText: "Email (Optional)"; inputMethodHints: Qt.ImhEmailCharactersOnly; text: booking.email; onTextEdited: booking.email = text }
            }
            Label { text: "Number of Guests:"; font.bold: true }
            // Every choice in sight, on as many lines as the sheet's width needs.
            Flow {
                objectName: "guestChoices"
                Layout.fillWidth: true
                spacing: AppTheme.spacingSm
                Repeater {
                    model: booking.guestChoices
                    delegate: ChoiceChip {
                        required property var modelData
                        objectName: "guests_" + modelData.value
                        text: modelData.label
                        chosen: booking.guests === modelData.value
                        onClicked: booking.guests = modelData.value
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                SlateButton {
                    objectName: "bookingDate"
                    filled: false
                    text: "📅 " + booking.dateText
                    onClicked: datePicker.open()
                }
                Repeater {
                    model: booking.slotTypes
                    ChoiceChip { required property string modelData; text: modelData; chosen: booking.slotType === modelData; onClicked: booking.slotType = modelData }
                }
            }
            Label { text: "Dining Time Slot:"; font.bold: true }
            Flow {
                objectName: "slotChoices"
                Layout.fillWidth: true
                spacing: AppTheme.spacingSm
                Repeater {
                    model: booking.timeSlots
                    delegate: ChoiceChip {
                        required property string modelData
                        objectName: "slot_" + modelData
                        text: modelData
                        chosen: booking.timeSlot === modelData
                        onClicked: booking.timeSlot = modelData
                    }
                }
            }
            ComboBox {
                id: bookingTable
                objectName: "bookingTable"
                PopupStack.member: true
                delegate: DropDownEntry { comboBox: bookingTable }
                Layout.fillWidth: true
                model: booking.tableChoices
                textRole: "label"
                valueRole: "value"
                currentIndex: Math.max(0, indexOfValue(booking.tableCode))
                displayText: currentIndex <= 0 && booking.tableCode === "" ? "Assign Table (Optional)" : currentText
                onActivated: booking.tableCode = currentValue
            }
            TextField { objectName: "guestRequests"; Layout.fillWidth: true; placeholderText: "Special Requests (e.g. Window side, Birthday cake)"; text: booking.requests; onTextEdited: booking.requests = text }
            SlateButton {
                objectName: "confirmBooking"
                OneTap.writes: true
                Layout.fillWidth: true
                implicitHeight: 44
                text: "Confirm & Reserve Table"
                enabled: !booking.saving
                onClicked: booking.save()
            }
            // The sheet stands on the window's bottom edge, where the banners show (a missing
            // name or phone says so there): the button stays above them.
            Item { objectName: "bannerClearance"; Layout.preferredHeight: AppTheme.bannerClearance; Layout.fillWidth: true }
        }
    }

    ReservationDatePicker {
        id: datePicker
        date: booking.date
        earliest: booking.earliestDate
        latest: booking.latestDate
        onPicked: (d) => booking.date = d
    }
}
