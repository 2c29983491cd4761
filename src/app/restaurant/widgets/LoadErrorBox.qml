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
    radius: 12
    color: warning ? "#FFFBEB" : "#FEF2F2"
    border.color: warning ? "#FCD34D" : "#FCA5A5"
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10
        StrokeIcon { Layout.preferredWidth: 22; Layout.preferredHeight: 22; name: "alert"; color: box.warning ? "#B45309" : AppTheme.danger }
        Label {
            objectName: "loadErrorText"
            Layout.fillWidth: true
            text: box.text
            wrapMode: Text.Wrap
            color: box.warning ? "#92400E" : "#991B1B"
        }
        AdminButton {
            objectName: "retryButton"
            text: "Retry"
            iconName: "refresh"
            onClicked: box.retry()
        }
    }
}
