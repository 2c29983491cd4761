import QtQuick
import QtQuick.Controls
import Quenmora

// The circle with a member's initial in the role's colours.
Rectangle {
    property alias text: letter.text
    property color textColor
    radius: width / 2
    implicitWidth: 36
    implicitHeight: implicitWidth
    Label {
        id: letter
        anchors.centerIn: parent
        color: parent.textColor
        font.family: AppTheme.titleFont
        font.pixelSize: parent.width * 0.42
        font.weight: Font.ExtraBold
    }
}
