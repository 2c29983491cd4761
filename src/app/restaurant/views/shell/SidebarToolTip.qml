import QtQuick
import QtQuick.Controls

// A tooltip of the sidebar: beside its control on the right, so that it covers no other
// control of the sidebar.
ToolTip {
    id: tip
    property bool shown: false
    x: parent ? parent.width + 10 : 0
    y: parent ? (parent.height - height) / 2 : 0
    delay: 300
    visible: shown && text.length > 0
}
