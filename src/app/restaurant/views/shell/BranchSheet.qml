import QtQuick
import QtQuick.Controls
import Quenmora

// The branch switcher: "Select Active Branch" and one row per branch, the current ones dark
// with a check mark. A tap switches (without waiting) and closes the sheet.
BottomSheet {
    id: sheet
    objectName: "branchSheet"
    property var rows: []
    property string emptyText
    signal picked(int index)
    title: "Select Active Branch"

    Repeater {
        model: sheet.rows
        delegate: AbstractButton {
            required property var modelData
            required property int index
            objectName: "branchRow" + index
            width: sheet.width - 32
            height: 52
            onClicked: { sheet.picked(index); sheet.close() }
            background: Rectangle {
                radius: AppTheme.radius2xl
                color: modelData.isCurrent ? AppTheme.primary : (parent.hovered ? AppTheme.surfaceMuted : AppTheme.surfaceSubtle)
                border.color: modelData.isCurrent ? AppTheme.primary : AppTheme.divider
            }
            contentItem: Item {
                StrokeIcon {
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20; height: 20
                    name: "shop"
                    color: modelData.isCurrent ? "white" : AppTheme.selection
                }
                Label {
                    x: 46
                    width: parent.width - 90
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.name
                    elide: Text.ElideRight
                    color: modelData.isCurrent ? "white" : AppTheme.textPrimary
                    font.family: AppTheme.titleFont
                    font.pixelSize: AppTheme.fontBodyLarge
                    font.weight: modelData.isCurrent ? Font.Bold : Font.DemiBold
                }
                StrokeIcon {
                    visible: modelData.isCurrent
                    anchors.right: parent.right
                    anchors.rightMargin: AppTheme.spacing2xl
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20; height: 20
                    name: "checkCircle"
                    color: AppTheme.accent
                }
            }
        }
    }
    Label {
        objectName: "branchSheetEmpty"
        visible: sheet.rows.length === 0 && sheet.emptyText.length > 0
        width: sheet.width - 32
        horizontalAlignment: Text.AlignHCenter
        text: sheet.emptyText
        color: AppTheme.textSecondary
        font.family: AppTheme.titleFont
        topPadding: AppTheme.spacingXl
        bottomPadding: AppTheme.spacingXl
    }
}
