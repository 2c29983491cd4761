import QtQuick
import QtQuick.Controls
import Quenmora

// The ribbon: the order type, the assigned table, "Change" and the drafts chip.
Rectangle {
    id: ribbon
    property var model
    implicitHeight: 56
    radius: 14
    color: "white"
    border.color: AppTheme.divider

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        StrokeIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 18; height: 18
            name: ribbon.model.orderTypeIcon
            color: AppTheme.selection
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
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
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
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
