import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// Where a report's figures stand while they are not the period's own: the load running, or
// its failure with "Retry". Hidden once the figures are shown.
Item {
    id: box
    required property var report
    objectName: "reportLoadBox"
    visible: !report.showsFigures
    implicitHeight: visible ? (report.loadFailed ? failure.implicitHeight : busy.implicitHeight + 32) : 0

    ColumnLayout {
        id: busy
        objectName: "reportLoading"
        visible: box.report.loading
        anchors.centerIn: parent
        spacing: AppTheme.spacingMd
        BusyIndicator { Layout.alignment: Qt.AlignHCenter; running: busy.visible }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: box.report.loadStateText
            color: AppTheme.textSecondary
        }
    }
    LoadErrorBox {
        id: failure
        objectName: "reportLoadFailure"
        visible: box.report.loadFailed
        width: box.width
        text: box.report.loadStateText
        onRetry: box.report.loadReport()
    }
}
