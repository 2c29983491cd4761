import QtQuick
import QtQuick.Controls
import Quenmora

// The ribbon: the order type, the assigned table, "Change" and the drafts chip.
Rectangle {
    id: ribbon
    property var model
    implicitHeight: 56
    radius: AppTheme.radius2xl
    color: "white"
    border.color: AppTheme.divider

    Row {
        anchors.left: parent.left
        anchors.leftMargin: AppTheme.spacing2xl
        anchors.verticalCenter: parent.verticalCenter
        spacing: AppTheme.spacingLg
        StrokeIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 18; height: 18
            name: ribbon.model.orderTypeIcon
            color: AppTheme.selection
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: AppTheme.spacing2xs
            Label {
                objectName: "posOrderTypeLine"
                text: ribbon.model.orderTypeLine
                font.family: AppTheme.titleFont
                font.pixelSize: AppTheme.fontBodyLarge
                font.weight: Font.Bold
                color: AppTheme.textPrimary
            }
            Label {
                objectName: "posTableLine"
                visible: text !== ""
                text: ribbon.model.tableLine
                font.family: AppTheme.bodyFont
                font.pixelSize: AppTheme.fontSmall
                font.weight: Font.DemiBold
                color: AppTheme.emerald500
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: AppTheme.spacingXl
        anchors.verticalCenter: parent.verticalCenter
        spacing: AppTheme.spacingMd
        PosButton {
            objectName: "posChangeChip"
            text: "Change"
            iconName: "swap"
            implicitHeight: 32
            onClicked: ribbon.model.openOrderTypeChooser()
        }
        PosButton {
            objectName: "posDraftsChip"
            visible: ribbon.model.showsDraftsChip
            text: ribbon.model.draftsChipText
            iconName: "draft"
            tint: AppTheme.amber500
            implicitHeight: 32
            onClicked: ribbon.model.openDrafts()
        }
    }
}
