import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Sub-view 10: table bookings with their figures, date and status filters, search, and the
// card actions; the booking and table sheets. One grid scrolls the header away and creates
// only the cards in view.
Item {
    id: screen
    property string screenName: "RestaurantReservationsView"
    property Item mainScreen
    property real viewportHeight: 0
    readonly property alias screenModel: bookings
    readonly property alias bookingSheet: bookingSheet
    readonly property alias assignSheet: assignSheet
    implicitHeight: viewportHeight > 0 ? viewportHeight : 900

    RestaurantReservationsScreen { id: bookings; availableWidth: grid.width }
    Component.onCompleted: Qt.callLater(bookings.load)

    GridView {
        id: grid
        objectName: "reservationsGrid"
        anchors.fill: parent
        anchors.leftMargin: AppTheme.spacing3xl
        anchors.rightMargin: AppTheme.spacing3xl
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        currentIndex: -1
        keyNavigationEnabled: false
        // The header grows or shrinks as the bookings load (its chips, a failed load's notice): a
        // grid at its top stays there instead of moving by the difference.
        property bool atTop: true
        onContentYChanged: atTop = contentY <= originY + 1
        onOriginYChanged: if (atTop) contentY = originY
        cellWidth: Math.floor(width / bookings.columns)
        cellHeight: 249
        model: bookings
        header: ReservationsHeader {
            width: grid.width
            screenModel: bookings
            onNewReservation: bookingSheet.openNew()
        }
        footer: Item {
            width: grid.width
            height: bookings.emptyPanel ? 220 : 20
            Column {
                objectName: "reservationsEmpty"
                visible: bookings.emptyPanel
                anchors.centerIn: parent
                spacing: AppTheme.spacingMd
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "📅"; font.pixelSize: AppTheme.fontDisplay }
                Label { objectName: "emptyTitle"; anchors.horizontalCenter: parent.horizontalCenter; text: bookings.emptyTitle; font.bold: true; font.pixelSize: AppTheme.fontHeadingSmall }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: bookings.emptyText; color: AppTheme.textSecondary }
                SlateButton {
                    objectName: "showAllBookings"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: bookings.showAllText !== ""
                    text: bookings.showAllText
                    onClicked: bookings.showAll()
                }
            }
        }
        delegate: Item {
            id: cell
            required property var card
            width: grid.cellWidth
            height: grid.cellHeight
            ReservationCard {
                objectName: "reservationCard"
                x: 7; y: 7
                width: parent.width - 14
                height: 235
                card: cell.card
                statusChoices: bookings.statusChoices
                canUpdate: bookings.canUpdate
                canDelete: bookings.canDelete
                onTableRequested: assignSheet.openFor(cell.card.id)
                onStatusChosen: (value) => bookings.changeStatus(cell.card.id, value)
                onDeleteRequested: { confirm.bookingId = cell.card.id; confirm.open() }
            }
        }
        ScrollBar.vertical: MarginScrollBar { objectName: "reservationsScrollBar"; view: grid }
    }

    Dialog {
        id: confirm
        objectName: "cancelBookingDialog"
        PopupStack.member: true
        property string bookingId
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(420, parent ? parent.width - 32 : 420)
        modal: true
        title: "Cancel Reservation?"
        Label { width: parent.width; wrapMode: Text.Wrap; text: bookings.deleteMessage(confirm.bookingId) }
        footer: RowLayout {
            Item { Layout.fillWidth: true }
            SlateButton { Layout.bottomMargin: AppTheme.spacing3xl; filled: false; text: "Back"; onClicked: confirm.close() }
            SlateButton {
                objectName: "confirmCancelBooking"
                Layout.rightMargin: AppTheme.spacing3xl; Layout.bottomMargin: AppTheme.spacing3xl
                filled: false; labelColor: "white"; fillColor: AppTheme.red500; borderColor: AppTheme.red500
                text: "Cancel Booking"
                OneTap.writes: true
                onClicked: { bookings.cancelBooking(confirm.bookingId); confirm.close() }
            }
        }
    }

    BookingSheet { id: bookingSheet }
    AssignTableSheet { id: assignSheet; screenModel: bookings }
}
