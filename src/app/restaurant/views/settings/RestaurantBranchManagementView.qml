import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Sub-view 31: the restaurant's branches as a grid of cards built as they scroll into view,
// with the add and edit panel, deleting (never the current branch) and switching.
Item {
    id: screen
    objectName: "branchView"
    property Item mainScreen
    readonly property alias viewModel: vm

    RestaurantBranchManagementModel {
        id: vm
        onSaved: panel.close()
    }
    Component.onCompleted: vm.start()

    function openAdd() { vm.beginAdd(); panel.open() }
    function openEdit(row) { if (vm.beginEdit(row)) panel.open() }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.spacing3xl
        spacing: AppTheme.spacing3xl

        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacing2xs
                Label { text: "Branch Management"; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontHeadline; font.weight: Font.ExtraBold; color: AppTheme.textPrimary }
                Label { objectName: "branchCount"; text: vm.countText; color: AppTheme.textSecondary }
            }
            AdminButton { objectName: "addBranch"; visible: vm.canManage; text: "Add Branch"; iconName: "plus"; kind: "filled"; onClicked: screen.openAdd() }
        }

        ListLoadBox {
            Layout.fillWidth: true
            notice: vm.loadNotice
            onRetry: vm.start()
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                objectName: "branchEmpty"
                visible: grid.count === 0 && !vm.loadNotice.listUnknown
                anchors.centerIn: parent
                spacing: AppTheme.spacingLg
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64; height: 64; radius: 32; color: AppTheme.divider
                    StrokeIcon { anchors.centerIn: parent; width: 30; height: 30; name: "storefront"; color: AppTheme.textSecondary }
                }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "No Branches Yet"; font.weight: Font.Bold; font.pixelSize: AppTheme.fontHeading; color: AppTheme.textPrimary }
                Label { anchors.horizontalCenter: parent.horizontalCenter; text: "Create your first branch to get started"; color: AppTheme.textSecondary }
                AdminButton { anchors.horizontalCenter: parent.horizontalCenter; objectName: "addFirstBranch"; visible: vm.canManage; text: "Add First Branch"; iconName: "plus"; kind: "filled"; onClicked: screen.openAdd() }
            }

            GridView {
                id: grid
                objectName: "branchGrid"
                anchors.fill: parent
                visible: count > 0
                clip: true
                model: vm.branches
                readonly property int columns: vm.columns(width)
                cellWidth: width / columns
                cellHeight: 106 + 16
                footer: Item { height: 8 }
                delegate: Item {
                    id: cell
                    required property int index
                    required property var record
                    readonly property var card: { record; return vm.card(index) }
                    width: grid.cellWidth
                    height: grid.cellHeight
                    Rectangle {
                        objectName: "branchCard"
                        x: 0; y: 0
                        width: parent.width - (grid.columns > 1 ? 16 : 0)
                        height: 106
                        radius: AppTheme.radius3xl
                        color: AppTheme.cardFill
                        border.width: cell.card.current ? 1.8 : 1
                        border.color: cell.card.current ? AppTheme.primary : AppTheme.divider
                        Behavior on border.width { NumberAnimation { duration: 200 } }
                        RowLayout {
                            anchors.fill: parent
                            anchors.margins: AppTheme.spacing2xl
                            spacing: AppTheme.spacingXl
                            Rectangle {
                                Layout.preferredWidth: 48; Layout.preferredHeight: 48
                                radius: AppTheme.radiusXl
                                color: cell.card.current ? AppTheme.selection : AppTheme.divider
                                StrokeIcon { anchors.centerIn: parent; width: 24; height: 24; name: "storefront"; color: cell.card.current ? "white" : AppTheme.textSecondary }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 3
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: AppTheme.spacingSm
                                    // Whole pixels: a layout rounds widths down, which would cut a name a fraction too wide.
                                    Label {
                                        objectName: "branchName"
                                        Layout.fillWidth: true
                                        Layout.preferredWidth: Math.ceil(implicitWidth)
                                        Layout.maximumWidth: Math.ceil(implicitWidth)
                                        text: cell.card.name; elide: Text.ElideRight; font.weight: Font.Bold; color: AppTheme.textPrimary
                                    }
                                    Rectangle {
                                        implicitWidth: badge.implicitWidth + 12; implicitHeight: 18; radius: 9
                                        color: cell.card.current ? AppTheme.blue100 : cell.card.active ? AppTheme.green100 : AppTheme.surfaceMuted
                                        Label { id: badge; objectName: "branchBadge"; anchors.centerIn: parent; text: cell.card.badge; font.pixelSize: AppTheme.fontTiny; font.weight: Font.Bold
                                                color: cell.card.current ? AppTheme.blue700 : cell.card.active ? AppTheme.green800 : AppTheme.textSecondary }
                                    }
                                    Item { Layout.fillWidth: true }
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: AppTheme.spacingXs
                                    StrokeIcon { width: 14; height: 14; name: "mapPin"; color: AppTheme.textMuted }
                                    Label { Layout.fillWidth: true; text: cell.card.address; elide: Text.ElideRight; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                                }
                                RowLayout {
                                    visible: cell.card.coordinates.length > 0
                                    Layout.fillWidth: true
                                    spacing: AppTheme.spacingXs
                                    StrokeIcon { width: 12; height: 12; name: "verified"; color: AppTheme.textMuted }
                                    Label { Layout.fillWidth: true; text: cell.card.coordinates; elide: Text.ElideRight; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textMuted }
                                }
                            }
                            AdminButton { objectName: "switchBranch"; OneTap.writes: true; visible: !cell.card.current; text: "Switch"; iconName: "swap"; active: !vm.switching; onClicked: vm.switchTo(cell.index) }
                            AdminButton { objectName: "editBranch"; visible: vm.canManage; iconName: "pencil"; kind: "plain"; toolTipText: "Edit Branch"; implicitWidth: 36; implicitHeight: 36; onClicked: screen.openEdit(cell.index) }
                            AdminButton {
                                objectName: "deleteBranch"
                                visible: vm.canManage
                                iconName: "trash"; kind: "danger"; toolTipText: "Delete Branch"; implicitWidth: 36; implicitHeight: 36
                                onClicked: {
                                    if (!vm.mayDelete(cell.index))
                                        return
                                    deleteDialog.branchId = cell.card.id
                                    deleteDialog.question = vm.deleteQuestion(cell.index)
                                    deleteDialog.open()
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    BranchPanel { id: panel; vm: vm }

    AdminConfirmDialog {
        id: deleteDialog
        objectName: "deleteBranchDialog"
        property var branchId
        titleText: "Delete Branch"
        onAccepted: vm.deleteBranch(branchId)
    }
}
