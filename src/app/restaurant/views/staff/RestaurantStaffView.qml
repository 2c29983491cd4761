import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Sub-view 13: the staff directory. It takes the visible height and scrolls its own list, so
// only the rows in view are built.
Item {
    id: screen
    objectName: "staffView"
    property Item mainScreen
    property real viewportHeight: 720
    readonly property alias viewModel: vm
    implicitHeight: Math.max(420, viewportHeight - 24)

    RestaurantStaffDirectoryModel { id: vm }
    Component.onCompleted: vm.start()

    function openAdd() {
        formDialog.form.beginAdd()
        formDialog.open()
    }
    function openEdit(staffId) {
        if (formDialog.form.beginEdit(staffId))
            formDialog.open()
    }
    function confirmDelete(staffId, name) {
        deleteDialog.staffId = staffId
        deleteDialog.staffName = name
        deleteDialog.open()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: AppTheme.spacingXl
        anchors.rightMargin: AppTheme.spacingXl
        anchors.topMargin: AppTheme.spacingXs
        spacing: AppTheme.spacing2xl

        StaffHeaderCard {
            Layout.fillWidth: true
            viewModel: vm
            onAddRequested: screen.openAdd()
        }

        ListLoadBox {
            Layout.fillWidth: true
            notice: vm.loadNotice
            onRetry: vm.refresh()
        }

        Item {
            id: listArea
            objectName: "staffListArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            readonly property bool wide: vm.usesTable(width)

            Column {
                objectName: "staffLoading"
                visible: vm.showsLoadingOnly
                anchors.centerIn: parent
                spacing: AppTheme.spacingXl
                BusyIndicator { anchors.horizontalCenter: parent.horizontalCenter; running: parent.visible }
                Label {
                    text: "Loading staff directory from server..."
                    color: AppTheme.textSecondary
                    font.family: AppTheme.bodyFont
                }
            }

            StaffTable {
                anchors.fill: parent
                visible: !vm.showsLoadingOnly && listArea.wide
                viewModel: vm
                onEditRequested: (staffId) => screen.openEdit(staffId)
                onDeleteRequested: (staffId, name) => screen.confirmDelete(staffId, name)
            }

            StaffCards {
                anchors.fill: parent
                visible: !vm.showsLoadingOnly && !listArea.wide
                viewModel: vm
                onEditRequested: (staffId) => screen.openEdit(staffId)
                onDeleteRequested: (staffId, name) => screen.confirmDelete(staffId, name)
            }
        }
    }

    StaffFormDialog { id: formDialog }

    Dialog {
        id: deleteDialog
        objectName: "deleteStaffDialog"
        PopupStack.member: true
        property string staffId
        property string staffName
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(440, parent ? parent.width - 48 : 440)
        header: RowLayout {
            spacing: AppTheme.spacingLg
            Item { Layout.preferredWidth: 14 }
            Rectangle {
                Layout.topMargin: AppTheme.spacing4xl
                Layout.preferredWidth: 38; Layout.preferredHeight: 38
                radius: 19
                color: AppTheme.red100
                StrokeIcon { anchors.centerIn: parent; width: 20; height: 20; name: "trash"; color: AppTheme.danger }
            }
            Label {
                Layout.topMargin: AppTheme.spacing4xl
                text: "Delete Staff Member?"
                font.family: AppTheme.titleFont
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.ExtraBold
                color: AppTheme.textPrimary
            }
        }
        Label {
            objectName: "deleteStaffQuestion"
            width: parent ? parent.width : 380
            text: vm.deleteQuestion(deleteDialog.staffName)
            wrapMode: Text.Wrap
            color: AppTheme.textSecondary
            font.family: AppTheme.bodyFont
        }
        footer: Row {
            layoutDirection: Qt.RightToLeft
            spacing: AppTheme.spacingMd
            padding: AppTheme.spacing3xl
            AdminButton {
                objectName: "confirmDeleteStaff"
                OneTap.writes: true
                text: "Delete"
                kind: "filled"
                accent: AppTheme.danger
                onClicked: {
                    deleteDialog.close()
                    vm.deleteMember(deleteDialog.staffId)
                }
            }
            AdminButton {
                objectName: "cancelDeleteStaff"
                text: "Cancel"
                kind: "plain"
                onClicked: deleteDialog.close()
            }
        }
    }
}
