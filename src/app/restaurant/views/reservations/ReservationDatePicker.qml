import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// A month calendar between two dates; picked(date) on a tap of an allowed day.
Popup {
    id: picker
    objectName: "reservationDatePicker"
    PopupStack.member: true
    property date date
    property date earliest
    property date latest
    property int month: date.getMonth()
    property int year: date.getFullYear()
    signal picked(date day)
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: 320
    onOpened: { month = date.getMonth(); year = date.getFullYear() }
    function dayOnly(d) { return new Date(d.getFullYear(), d.getMonth(), d.getDate()) }
    contentItem: ColumnLayout {
        RowLayout {
            Layout.fillWidth: true
            ToolButton { text: "‹"; onClicked: { if (picker.month === 0) { picker.month = 11; picker.year-- } else picker.month-- } }
            Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignHCenter; font.bold: true; text: Qt.locale("en_IN").standaloneMonthName(picker.month) + " " + picker.year }
            ToolButton { text: "›"; onClicked: { if (picker.month === 11) { picker.month = 0; picker.year++ } else picker.month++ } }
        }
        DayOfWeekRow { Layout.fillWidth: true; locale: Qt.locale("en_IN") }
        MonthGrid {
            id: grid
            Layout.fillWidth: true
            month: picker.month
            year: picker.year
            locale: Qt.locale("en_IN")
            delegate: Label {
                required property var model
                readonly property bool allowed: picker.dayOnly(model.date) >= picker.dayOnly(picker.earliest)
                                                && picker.dayOnly(model.date) <= picker.dayOnly(picker.latest)
                horizontalAlignment: Text.AlignHCenter
                text: model.day
                opacity: model.month === grid.month ? (allowed ? 1 : 0.3) : 0
                font.bold: picker.dayOnly(model.date).getTime() === picker.dayOnly(picker.date).getTime()
            }
            onClicked: (d) => {
                if (picker.dayOnly(d) >= picker.dayOnly(picker.earliest) && picker.dayOnly(d) <= picker.dayOnly(picker.latest)) {
                    picker.picked(d)
                    picker.close()
                }
            }
        }
    }
}
