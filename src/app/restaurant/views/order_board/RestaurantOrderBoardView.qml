import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The customer pickup board (sub-view 4): the clock, the type filter and the staff controls,
// "NOW PREPARING" and "READY FOR PICKUP" side by side from 720 wide (else stacked), and the
// notice line. Runs on its own sample tokens.
Rectangle {
    id: screen
    objectName: "orderBoardScreen"
    property string screenName: "RestaurantOrderBoardView"
    property Item mainScreen
    readonly property alias board: vm
    color: AppTheme.surfaceSubtle

    RestaurantOrderBoardModel { id: vm }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.spacing3xl
        spacing: AppTheme.spacingXl

        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingXl
            Label { text: "Customer Order Board"; font.pixelSize: AppTheme.fontHeadline; font.weight: Font.Black; color: AppTheme.textPrimary }
            Rectangle {
                Layout.preferredHeight: 24
                Layout.preferredWidth: liveRow.implicitWidth + 18
                radius: 12
                color: AppTheme.green100
                Row {
                    id: liveRow
                    anchors.centerIn: parent
                    spacing: AppTheme.spacingSm
                    Rectangle { width: 8; height: 8; radius: 4; color: AppTheme.emerald500; anchors.verticalCenter: parent.verticalCenter }
                    Label { text: "LIVE SYNC"; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.emerald700 }
                }
            }
            Item { Layout.fillWidth: true }
            ColumnLayout {
                spacing: 0
                Label { objectName: "clock"; Layout.alignment: Qt.AlignRight; text: vm.clock; font.pixelSize: AppTheme.fontTitleLarge; font.bold: true; color: AppTheme.textPrimary }
                Label { Layout.alignment: Qt.AlignRight; text: vm.date; color: AppTheme.textSecondary }
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: AppTheme.spacingMd
            Label { text: "FILTER:"; font.bold: true; color: AppTheme.textSecondary; height: 34; verticalAlignment: Text.AlignVCenter }
            Repeater {
                model: ["ALL", "Dine In", "Takeaway"]
                delegate: Rectangle {
                    required property string modelData
                    objectName: "filter_" + modelData
                    readonly property bool selected: vm.filter === modelData
                    width: chipLabel.implicitWidth + 24; height: 34; radius: 17
                    color: selected ? AppTheme.textPrimary : "white"
                    border.width: selected ? 0 : 1
                    border.color: AppTheme.divider
                    Behavior on color { ColorAnimation { duration: 140 } }
                    Label { id: chipLabel; anchors.centerIn: parent; text: modelData; font.bold: parent.selected; color: parent.selected ? "white" : AppTheme.textBody }
                    MouseArea { anchors.fill: parent; onClicked: vm.filter = modelData }
                }
            }
            Item { width: 16; height: 1 }
            Rectangle {
                objectName: "chime"
                width: chimeLabel.implicitWidth + 24; height: 34; radius: 17
                color: vm.chime ? AppTheme.green100 : AppTheme.surfaceMuted
                Label { id: chimeLabel; anchors.centerIn: parent; text: vm.chime ? "🔊 Chime Active" : "🔇 Muted"; font.bold: true; color: vm.chime ? AppTheme.emerald700 : AppTheme.textSecondary }
                MouseArea { anchors.fill: parent; onClicked: vm.chime = !vm.chime }
            }
            MixedCaseButton { objectName: "newOrder"; height: 34; text: "+ New Order"; onClicked: vm.addNewOrder() }
            MixedCaseButton { objectName: "markReady"; height: 34; text: "Mark Ready"; highlighted: true; onClicked: vm.markReady() }
        }

        GridLayout {
            id: columnsArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            columns: vm.sideBySide(screen.width - 32) ? 2 : 1
            columnSpacing: AppTheme.spacing2xl
            rowSpacing: AppTheme.spacing2xl
            PickupColumn {
                objectName: "preparingColumn"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 1
                title: "NOW PREPARING"
                subtitle: "Orders currently being prepared in kitchen"
                accent: AppTheme.amber600
                icon: "pot"
                countText: vm.preparingCount
                tokens: vm.preparing
                ready: false
                emptyText: "No orders currently cooking"
            }
            PickupColumn {
                objectName: "readyColumn"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 1
                title: "READY FOR PICKUP"
                subtitle: "Please collect your food at designated counter"
                accent: AppTheme.emerald500
                icon: "checkCircle"
                countText: vm.readyCount
                tokens: vm.ready
                ready: true
                emptyText: "No orders waiting for collection"
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            radius: AppTheme.radiusLg
            color: AppTheme.textPrimary
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: AppTheme.spacingLg
                anchors.rightMargin: AppTheme.spacingLg
                spacing: AppTheme.spacingLg
                Rectangle {
                    Layout.preferredHeight: 22
                    Layout.preferredWidth: noticeBadge.implicitWidth + 14
                    radius: AppTheme.radiusSm
                    color: AppTheme.amber500
                    Label { id: noticeBadge; anchors.centerIn: parent; text: "NOTICE"; font.bold: true; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textPrimary }
                }
                Label {
                    Layout.fillWidth: true
                    text: "When your order number appears on the Ready board, please present your token or receipt at the pickup counter. Thank you!"
                    color: "white"
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }

    CompactToastView {
        toast: vm.notice
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        z: 10
    }
}
