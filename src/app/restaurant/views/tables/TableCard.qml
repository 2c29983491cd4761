import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// One table of the card list: code, status, seats, the running bill or the readiness text,
// and the two buttons of its state with the "more" button.
Rectangle {
    id: card
    property var cell
    // The edit button is offered only to a user who may change tables.
    property bool canEdit: true
    signal actionRequested(int action)
    signal editRequested()
    signal moreRequested()
    radius: AppTheme.radius2xl
    color: "white"
    border.color: AppTheme.divider

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: AppTheme.spacingXl
        spacing: AppTheme.spacingMd
        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingSm
            Rectangle {
                radius: AppTheme.radiusSm
                color: AppTheme.surfaceMuted
                implicitWidth: codeLabel.implicitWidth + 14
                implicitHeight: 24
                Label { id: codeLabel; anchors.centerIn: parent; text: card.cell.tableCode; font.bold: true; color: AppTheme.textPrimary }
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                radius: 12
                color: Qt.rgba(0, 0, 0, 0.03)
                border.color: card.cell.stateColor
                implicitWidth: stateRow.implicitWidth + 14
                implicitHeight: 24
                Row {
                    id: stateRow
                    anchors.centerIn: parent
                    spacing: 5
                    Rectangle { width: 7; height: 7; radius: AppTheme.radiusXs; color: card.cell.stateColor; anchors.verticalCenter: parent.verticalCenter }
                    Label { objectName: "stateLabel"; text: card.cell.stateLabel; color: card.cell.stateColor; font.pixelSize: AppTheme.fontSmall; font.bold: true }
                }
            }
            ToolButton {
                objectName: "editTableButton"
                visible: card.canEdit
                implicitWidth: 28; implicitHeight: 28
                contentItem: StrokeIcon { name: "pencil"; color: AppTheme.textSecondary }
                ToolTip.visible: hovered
                ToolTip.text: "Edit Table"
                onClicked: card.editRequested()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Label { text: card.cell.seatsText; color: AppTheme.textSecondary; font.pixelSize: AppTheme.fontBody }
            Item { Layout.fillWidth: true }
            Rectangle {
                visible: card.cell.kotChip !== ""
                radius: AppTheme.radiusMd
                color: AppTheme.amber100
                implicitWidth: kotLabel.implicitWidth + 12
                implicitHeight: 20
                Label { id: kotLabel; objectName: "kotChip"; anchors.centerIn: parent; text: card.cell.kotChip; font.pixelSize: AppTheme.fontCaption; font.bold: true; color: AppTheme.amber800 }
            }
            Label { objectName: "middleText"; text: card.cell.middleText; color: card.cell.middleColor; font.bold: card.cell.running; font.pixelSize: AppTheme.fontBody }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: AppTheme.divider }
        RowLayout {
            Layout.fillWidth: true
            spacing: AppTheme.spacingMd
            Repeater {
                model: [card.cell.first, card.cell.second]
                SlateButton {
                    required property var modelData
                    objectName: "cardButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: modelData.label
                    filled: modelData.primary
                    labelColor: modelData.release ? AppTheme.red500 : (filled ? "white" : AppTheme.textBody)
                    fillColor: modelData.release ? AppTheme.red50 : AppTheme.surfaceSubtle
                    borderColor: modelData.release ? AppTheme.red200 : AppTheme.lineStrong
                    onClicked: card.actionRequested(modelData.action)
                }
            }
            SlateButton {
                objectName: "moreButton"
                filled: false
                text: "⋮"
                implicitWidth: 32
                onClicked: card.moreRequested()
            }
        }
    }
}
