import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// The add and edit panel of a branch, sliding in from the right edge. It stays open until the
// server accepted the save; its primary button is busy while the save runs.
Popup {
    id: panel
    objectName: "branchPanel"
    PopupStack.member: true
    property RestaurantBranchManagementModel vm
    parent: Overlay.overlay
    modal: true
    dim: true
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.54) }
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width * 0.9, 500) : 500
    height: parent ? parent.height : 700
    x: parent ? parent.width - width : 0
    y: 0
    padding: 0
    enter: Transition { NumberAnimation { property: "x"; from: panel.parent ? panel.parent.width : 0; duration: 320; easing.type: Easing.OutCubic } }
    background: Rectangle { color: "white" }

    contentItem: ColumnLayout {
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: AppTheme.spacing5xl
            spacing: AppTheme.spacingXl
            StrokeIcon { width: 24; height: 24; name: "storefront"; color: AppTheme.selection }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: AppTheme.spacing2xs
                Label { objectName: "panelTitle"; text: panel.vm.panelTitle; font.weight: Font.Bold; font.pixelSize: AppTheme.fontTitle; color: AppTheme.textPrimary }
                Label { text: panel.vm.panelSubtitle; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
            }
            AdminButton { iconName: "close"; kind: "plain"; onClicked: panel.close() }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: AppTheme.divider }
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: form.implicitHeight + 40
            clip: true
            ColumnLayout {
                id: form
                x: 20; y: 20
                width: parent.width - 40
                spacing: AppTheme.spacingLg
                AdminFieldLabel { text: "Branch Name *" }
                AdminTextField { objectName: "branchName"; Layout.fillWidth: true; text: panel.vm.name; onTextEdited: panel.vm.name = text }
                AdminFieldLabel { text: "Address" }
                TextArea {
                    objectName: "branchAddress"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 80
                    wrapMode: TextEdit.Wrap
                    text: panel.vm.address
                    onTextChanged: if (text !== panel.vm.address) panel.vm.address = text
                    background: Rectangle { radius: AppTheme.radiusLg; color: AppTheme.surfaceSubtle; border.color: AppTheme.divider }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingXl
                    ColumnLayout {
                        Layout.fillWidth: true
                        AdminFieldLabel { text: "Latitude" }
                        AdminTextField { objectName: "branchLat"; Layout.fillWidth: true; text: panel.vm.lat; onTextEdited: panel.vm.lat = text }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        AdminFieldLabel { text: "Longitude" }
                        AdminTextField { objectName: "branchLng"; Layout.fillWidth: true; text: panel.vm.lng; onTextEdited: panel.vm.lng = text }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label { text: "Mark as Active"; font.weight: Font.DemiBold; color: AppTheme.textPrimary }
                        Label { text: "Enable or disable this branch"; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                    }
                    Switch { objectName: "branchActive"; checked: panel.vm.isActive; onToggled: panel.vm.isActive = checked }
                }
                ColumnLayout {
                    visible: !panel.vm.isEdit
                    Layout.fillWidth: true
                    spacing: AppTheme.spacingSm
                    RowLayout {
                        Layout.fillWidth: true
                        Rectangle { Layout.fillWidth: true; height: 1; color: AppTheme.divider }
                        Label { text: "CLONE OPTIONS"; font.pixelSize: AppTheme.fontCaption; font.weight: Font.Bold; color: AppTheme.textSecondary }
                        Rectangle { Layout.fillWidth: true; height: 1; color: AppTheme.divider }
                    }
                    Label { text: "Select what to copy from the current branch"; font.pixelSize: AppTheme.fontSmall; color: AppTheme.textSecondary }
                    Repeater {
                        model: panel.vm.cloneLabels
                        delegate: CheckBox {
                            required property int index
                            required property string modelData
                            objectName: "clone" + index
                            text: modelData
                            font.capitalization: Font.MixedCase
                            checked: { panel.vm.name; return panel.vm.cloneAt(index) }
                            onToggled: panel.vm.setClone(index, checked)
                        }
                    }
                }
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: AppTheme.divider }
        Row {
            Layout.alignment: Qt.AlignRight
            Layout.margins: AppTheme.spacing3xl
            spacing: AppTheme.spacingMd
            AdminButton { objectName: "cancelBranch"; text: "Cancel"; kind: "plain"; onClicked: panel.close() }
            AdminButton { objectName: "saveBranch"; OneTap.writes: true; text: panel.vm.saveText; kind: "filled"; busy: panel.vm.busy; onClicked: panel.vm.submit() }
        }
    }
}
