import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The reservations screen's summary card and toolbar, and a failed load's notice.
Column {
    id: header
    property QtObject screenModel
    signal newReservation()
    spacing: AppTheme.spacingXl
    topPadding: AppTheme.spacingXl
    bottomPadding: AppTheme.spacingMd

    Rectangle {
        width: header.width
        radius: AppTheme.radius4xl
        implicitHeight: hero.implicitHeight + 32
        SlateFill { anchors.fill: parent; radius: parent.radius }
        Column {
            id: hero
            x: 16; y: 16
            width: parent.width - 32
            spacing: AppTheme.spacingXl
            RowLayout {
                width: parent.width
                Column {
                    objectName: "reservationsTitle"
                    Layout.fillWidth: true
                    Label { width: parent.width; text: "Table Reservations & Guest Bookings"; color: "white"; font.pixelSize: AppTheme.fontTitleLarge; font.weight: Font.ExtraBold; wrapMode: Text.Wrap }
                    Label { width: parent.width; text: "Manage guest table bookings, guest counts, meal slots, and special requests"; color: AppTheme.lineStrong; wrapMode: Text.Wrap }
                }
                SlateButton {
                    objectName: "syncReservations"
                    filled: false; fillColor: AppTheme.onDarkFill; borderColor: AppTheme.onDarkLine; labelColor: "white"
                    text: header.screenModel.syncText
                    onClicked: header.screenModel.sync()
                }
                SlateButton {
                    objectName: "newReservation"
                    visible: header.screenModel.canCreate
                    filled: false; fillColor: "white"; borderColor: "white"; labelColor: AppTheme.primary
                    text: "+ New Reservation"
                    onClicked: header.newReservation()
                }
            }
            Flow {
                width: parent.width
                spacing: AppTheme.spacingLg
                Repeater {
                    model: header.screenModel.summaryTiles
                    Rectangle {
                        required property var modelData
                        width: Math.max(120, (hero.width - 40) / 5)
                        height: 58
                        radius: AppTheme.radiusXl
                        color: AppTheme.onDarkWash
                        Column {
                            anchors.centerIn: parent
                            Label { objectName: "tileValue"; anchors.horizontalCenter: parent.horizontalCenter; text: modelData.value; color: "white"; font.pixelSize: AppTheme.fontTitle; font.bold: true }
                            Label { anchors.horizontalCenter: parent.horizontalCenter; text: modelData.label; color: AppTheme.lineStrong; font.pixelSize: AppTheme.fontCaption }
                        }
                    }
                }
            }
        }
    }
    Flow {
        width: header.width
        spacing: AppTheme.spacingLg
        ComboBox {
            id: dateFilter
            objectName: "dateFilter"
            PopupStack.member: true
            delegate: DropDownEntry { comboBox: dateFilter }
            width: 200
            model: header.screenModel.dateFilters
            textRole: "label"
            valueRole: "value"
            // Re-read once the entries exist.
            currentIndex: count > 0 ? indexOfValue(header.screenModel.dateFilter) : -1
            onActivated: header.screenModel.dateFilter = currentValue
        }
        TextField {
            objectName: "reservationSearch"
            width: 220
            placeholderText: "Search guest, phone..."
            text: header.screenModel.searchText
            onTextEdited: header.screenModel.searchText = text
            ToolButton {
                visible: header.screenModel.searchText.trim() !== ""
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "×"
                onClicked: header.screenModel.searchText = ""
            }
        }
        // Every status chip in sight, on a line of their own, wrapping where the screen is narrow.
        Flow {
            objectName: "statusChips"
            width: header.width
            spacing: AppTheme.spacingSm
            Repeater {
                model: header.screenModel.chips
                delegate: AbstractButton {
                    id: chip
                    required property var modelData
                    objectName: "chip_" + modelData.key
                    implicitHeight: 36
                    implicitWidth: chipRow.implicitWidth + 20
                    background: Rectangle {
                        radius: 18
                        color: chip.modelData.selected ? "transparent" : "white"
                        border.color: chip.modelData.selected ? "transparent" : AppTheme.divider
                        SlateFill { anchors.fill: parent; radius: parent.radius; visible: chip.modelData.selected }
                    }
                    contentItem: Row {
                        id: chipRow
                        spacing: AppTheme.spacingSm
                        leftPadding: AppTheme.spacingLg
                        Label { anchors.verticalCenter: parent.verticalCenter; text: chip.modelData.label; color: chip.modelData.selected ? "white" : AppTheme.textBody }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            radius: AppTheme.radiusMd; color: chip.modelData.color
                            width: Math.max(18, countLabel.implicitWidth + 8); height: 18
                            Label { id: countLabel; anchors.centerIn: parent; text: chip.modelData.count; color: "white"; font.pixelSize: AppTheme.fontCaption; font.bold: true }
                        }
                    }
                    onClicked: header.screenModel.statusFilter = modelData.key
                }
            }
        }
    }

    // A load that failed: the reason and a retry, above whatever list is held.
    ListLoadBox {
        width: header.width
        notice: header.screenModel.loadNotice
        onRetry: header.screenModel.sync()
    }
}
