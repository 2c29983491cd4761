import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quenmora

// A list that could not be loaded: the reason and a "Retry" button (never an empty list).
Rectangle {
    id: box
    property string message
    // The whole line shown; by default the list's failure with its reason.
    property string text: "Could not load the list: " + box.message
    // A list from before is still shown (amber): it is not current.
    property bool warning: false
    signal retry()
    objectName: "loadErrorBox"
    implicitHeight: row.implicitHeight + 24
    radius: AppTheme.radiusXl
    color: warning ? AppTheme.amber50 : AppTheme.red50
    border.color: warning ? AppTheme.amber300 : AppTheme.red300
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: AppTheme.spacingXl
        spacing: AppTheme.spacingLg
        StrokeIcon { Layout.preferredWidth: 22; Layout.preferredHeight: 22; name: "alert"; color: box.warning ? AppTheme.amber700 : AppTheme.danger }
        Label {
            objectName: "loadErrorText"
            Layout.fillWidth: true
            text: box.text
            wrapMode: Text.Wrap
            color: box.warning ? AppTheme.amber800 : AppTheme.red800
        }
        AdminButton {
            objectName: "retryButton"
            text: "Retry"
            iconName: "refresh"
            onClicked: box.retry()
        }
    }
}
