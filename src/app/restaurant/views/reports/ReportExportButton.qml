import QtQuick
import QtQuick.Controls
import Quenmora

// The export control of a report (its screen model): a download icon and its label, offered
// only to a user who may export reports.
AbstractButton {
    id: button
    required property var report
    objectName: "exportButton"
    text: "Export"
    visible: report.canExport
    enabled: report.showsFigures
    onClicked: report.exportCsv()
    implicitHeight: 38
    implicitWidth: row.implicitWidth + 28
    // Nothing to export while the figures are not the period's own.
    opacity: enabled ? 1 : 0.45
    hoverEnabled: true
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    background: Rectangle {
        radius: AppTheme.radiusLg
        color: button.hovered ? AppTheme.selectionHover : AppTheme.selection
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: AppTheme.spacingMd
            StrokeIcon { width: 16; height: 16; anchors.verticalCenter: parent.verticalCenter; name: "download"; color: "white" }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                color: "white"
                font.family: AppTheme.bodyFont
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.Bold
            }
        }
    }
}
