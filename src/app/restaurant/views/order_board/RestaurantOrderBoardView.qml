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
    color: "#F8FAFC"

    RestaurantOrderBoardModel { id: vm }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Label { text: "Customer Order Board"; font.pixelSize: 22; font.weight: Font.Black; color: "#0F172A" }
            Rectangle {
                Layout.preferredHeight: 24
                Layout.preferredWidth: liveRow.implicitWidth + 18
                radius: 12
                color: "#DCFCE7"
                Row {
                    id: liveRow
                    anchors.centerIn: parent
                    spacing: 6
                    Rectangle { width: 8; height: 8; radius: 4; color: "#10B981"; anchors.verticalCenter: parent.verticalCenter }
                    Label { text: "LIVE SYNC"; font.pixelSize: 11; font.bold: true; color: "#047857" }
                }
            }
            Item { Layout.fillWidth: true }
            ColumnLayout {
                spacing: 0
                Label { objectName: "clock"; Layout.alignment: Qt.AlignRight; text: vm.clock; font.pixelSize: 20; font.bold: true; color: "#0F172A" }
                Label { Layout.alignment: Qt.AlignRight; text: vm.date; color: "#64748B" }
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: 8
            Label { text: "FILTER:"; font.bold: true; color: "#64748B"; height: 34; verticalAlignment: Text.AlignVCenter }
            Repeater {
                model: ["ALL", "Dine In", "Takeaway"]
                delegate: Rectangle {
                    required property string modelData
                    objectName: "filter_" + modelData
                    readonly property bool selected: vm.filter === modelData
                    width: chipLabel.implicitWidth + 24; height: 34; radius: 17
                    color: selected ? "#0F172A" : "white"
                    border.width: selected ? 0 : 1
                    border.color: "#E2E8F0"
                    Behavior on color { ColorAnimation { duration: 140 } }
                    Label { id: chipLabel; anchors.centerIn: parent; text: modelData; font.bold: parent.selected; color: parent.selected ? "white" : "#334155" }
                    MouseArea { anchors.fill: parent; onClicked: vm.filter = modelData }
                }
            }
            Item { width: 16; height: 1 }
            Rectangle {
                objectName: "chime"
                width: chimeLabel.implicitWidth + 24; height: 34; radius: 17
                color: vm.chime ? "#DCFCE7" : "#F1F5F9"
                Label { id: chimeLabel; anchors.centerIn: parent; text: vm.chime ? "🔊 Chime Active" : "🔇 Muted"; font.bold: true; color: vm.chime ? "#047857" : "#64748B" }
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
            columnSpacing: 14
            rowSpacing: 14
            PickupColumn {
                objectName: "preparingColumn"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 1
                title: "NOW PREPARING"
                subtitle: "Orders currently being prepared in kitchen"
                accent: "#D97706"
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
                accent: "#10B981"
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
            radius: 10
            color: "#0F172A"
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 10
                Rectangle {
                    Layout.preferredHeight: 22
                    Layout.preferredWidth: noticeBadge.implicitWidth + 14
                    radius: 6
                    color: "#F59E0B"
                    Label { id: noticeBadge; anchors.centerIn: parent; text: "NOTICE"; font.bold: true; font.pixelSize: 11; color: "#0F172A" }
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
