import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Merges other tables' running orders into the present table's bill.
Dialog {
    id: dialog
    objectName: "posMergeDialog"
    PopupStack.member: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(540, parent ? parent.width - 32 : 540)
    padding: AppTheme.spacing3xl
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    PosMergeModel { id: mm; onCloseRequested: dialog.close() }
    readonly property alias model: mm
    onAboutToShow: mm.begin()

    contentItem: ColumnLayout {
        spacing: AppTheme.spacingLg
        RowLayout {
            StrokeIcon { width: 20; height: 20; name: "swap"; color: AppTheme.selection }
            Label { Layout.fillWidth: true; text: "Merge Tables"; font.family: AppTheme.titleFont; font.pixelSize: AppTheme.fontHeading; font.weight: Font.ExtraBold }
            PosButton { implicitWidth: 30; implicitHeight: 28; iconName: "close"; onClicked: dialog.close() }
        }
        Label { Layout.fillWidth: true; wrapMode: Text.Wrap; text: "Select tables with active orders to merge into the current bill:" }
        ListView {
            id: list
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(280, Math.max(80, contentHeight))
            clip: true
            spacing: AppTheme.spacingSm
            // Rows are made while the dialog shows: closed, it makes none as the tables change.
            model: dialog.visible ? mm.candidates : null
            delegate: Rectangle {
                required property var modelData
                objectName: "mergeRow_" + modelData.id
                width: list.width
                height: 52
                radius: AppTheme.radiusLg
                color: modelData.checked ? Qt.rgba(0.227, 0.329, 0.388, 0.10) : "white"
                border.color: modelData.checked ? AppTheme.selection : AppTheme.divider
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: AppTheme.spacingXs
                    anchors.rightMargin: AppTheme.spacingXl
                    spacing: AppTheme.spacingXs
                    CheckBox { objectName: "mergeCheck"; checked: modelData.checked; onClicked: mm.toggle(modelData.id) }
                    // The texts start right beside the box.
                    Column {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                        spacing: 0
                        Label { objectName: "mergeTitle"; width: parent.width; text: modelData.title; font.weight: Font.Bold; elide: Text.ElideRight; horizontalAlignment: Text.AlignLeft }
                        Label { width: parent.width; text: modelData.bill; font.pixelSize: AppTheme.fontCaption; color: AppTheme.textSecondary; elide: Text.ElideRight; horizontalAlignment: Text.AlignLeft }
                    }
                }
                TapHandler { onTapped: mm.toggle(modelData.id) }
            }
            Label { anchors.centerIn: parent; visible: list.count === 0; text: "No tables with active unpaid orders right now."; color: AppTheme.textSecondary }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            PosButton { text: "Cancel"; onClicked: dialog.close() }
            PosButton { objectName: "mergeButton"; OneTap.writes: true; filled: true; text: mm.mergeButtonText; enabled: mm.canMerge; onClicked: mm.merge() }
        }
    }
}
